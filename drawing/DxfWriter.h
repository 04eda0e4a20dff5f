#pragma once
// The ASCII DXF file of the drawing: a TABLES section with the one fixed
// viewport "*ACTIVE", an ENTITIES section of LINE, CIRCLE and ARC records on
// layer 0 with decimal handles counting from 1, and EOF. Every group code and
// value stands on a line of its own ending in CR LF; reals carry six
// significant digits and a "." whatever the C library's locale says, since
// CAD readers reject "148,839".

#include "drawing/DxfContent.h"

#include <QString>

#include <string>
#include <vector>

namespace brevanto {

// A real as "%g" writes it in the C locale: six significant digits, trailing
// zeros and point dropped, exponent form below 1e-4 and from 1e6 on.
std::string FormatDxfReal(double value);

// The whole file, head to "EOF".
std::string DxfFileText(const std::vector<DxfEntity>& entities);

// False when a coordinate, radius or angle is infinite or NaN: readers would
// take "nan" silently as a point somewhere.
bool DxfContentFinite(const std::vector<DxfEntity>& entities);

enum class DxfWriteStatus {
    Written,
    InvalidDrawing, // no profile to draw, or a value that is not a number
    FolderMissing, // the folder of the name does not exist
    NameIsFolder,  // the name is an existing folder
    WriteFailed,   // the system refused to create, write or rename the file
};

struct DxfWriteResult {
    DxfWriteStatus status = DxfWriteStatus::Written;
    QString systemError; // the system's reason for WriteFailed
};

// Writes the drawing to a temporary file beside `fileName` and renames it over
// the name only once every byte is on disk: a failure leaves an existing file
// as it was and no temporary file behind. Shows nothing; the caller reports.
DxfWriteResult WriteDxfFile(const QString& fileName, const std::vector<DxfEntity>& entities);

} // namespace brevanto
