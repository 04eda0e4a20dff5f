#pragma once
// The one renderer of the report: paints a page of the page model on any
// QPainter whose device is a whole sheet of paper (preview, printer, PDF,
// image). It scales report units (96 per inch) to the device's resolution,
// moves the origin to the printable area 10 mm in from the corner and sets
// every text in Liberation Sans (Arial's metrics), with WenQuanYi Micro Hei
// for Chinese characters.

#include "report/ReportModel.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <utility>

class QIODevice;
class QPainter;

namespace brevanto {

inline constexpr const char* kReportTextFamily = "Liberation Sans";
inline constexpr const char* kReportChineseFamily = "WenQuanYi Micro Hei";

// The font of a text on a device `deviceScale` times finer than report
// units: the point size divided by that factor, since the painter is scaled
// by it already. Chinese text lists the Chinese family after the text
// family; other text names the text family alone.
QFont ReportFont(const QString& text, float pointSize, bool bold, double deviceScale = 1.0);

// Where the letters of a cell stand when it is painted with `text` (its
// text with the placeholders resolved): the tight box of the glyphs in
// page units, turned as the cell is turned; empty for a blank text.
QRectF ReportTextInk(const ReportTextCell& cell, const QString& text);

// The room the letters of a cell take when it is painted with `text`: each
// line's advance from its first to its last letter by the font's ascent plus
// descent, and the ink wherever a glyph reaches past that, united and turned
// as the cell is turned. A reader of the printed
// page (and a PDF reader's word boxes) sees each word this large: a line or
// another text inside it runs into the word even where it misses the glyphs.
QRectF ReportTextCells(const ReportTextCell& cell, const QString& text);

// The box that holds everything the items of a page from index `first` on
// put on the paper: the ink of their texts, their lines, shapes and
// pictures; empty when there is none.
QRectF ReportItemsExtent(const ReportPage& page, size_t first);

// Paints page `pageIndex` of `doc`, its texts as they stand (the build
// numbered the pages, NumberPages). The painter's device is a full page:
// its origin is the paper's top-left corner.
void RenderReportPage(QPainter& painter, const ReportDocument& doc, int pageIndex);

// The pages `first` to `last` (1-based, 0 for the first or the last page)
// kept within a document of `count` pages: a range past the end ends at, or
// keeps, the last page.
std::pair<int, int> ReportPageRange(int count, int first, int last);

// Writes the document as PDF (A4, 96 dpi, no margins, one PDF page per
// page) onto `out`, which must be open for writing: pages `first` to `last`
// (1-based, 0 for the first or the last page), each with its own page
// number. False when the PDF could not be made.
bool WriteReportPdf(const ReportDocument& doc, QIODevice& out, int first = 0, int last = 0);

// Why a PDF file was not written.
enum class PdfFileError { None, FolderMissing, NameIsFolder, ReadOnly, WriteFailed };

struct PdfFileResult {
    PdfFileError error = PdfFileError::None;
    QString detail; // the system's reason for WriteFailed
    bool ok() const { return error == PdfFileError::None; }
};

// Writes the document to `path` through a temporary file that replaces the
// file only once it is complete: on any failure an earlier file stays as it
// was and no temporary file is left behind.
PdfFileResult WriteReportPdfFile(const ReportDocument& doc, const QString& path, int first = 0,
                                 int last = 0);

} // namespace brevanto
