#pragma once
// The picture library "Veltrino_Bib.rcc" (and the 3D library
// "Veltrino_Bib3D.rcc"): Qt binary resource files beside the program, holding
// named resources by type: ":/BITMAP/<name>", ":/PNG/<name>", ":/ICON/<name>",
// ":/VCLSTYLE/<name>". A library that is missing means no pictures; a name
// asked of a loaded library that it does not hold is an error.

#include "design/DesignState.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace brevanto {

inline constexpr const char* kPictureLibraryFile = "Veltrino_Bib.rcc";
inline constexpr const char* kLibrary3DFile = "Veltrino_Bib3D.rcc";

// Registers the resource file found in the executable's folder or else in
// the program folder; returns a non-null handle when it was loaded. The file
// stays registered for the life of the process.
ModuleHandle LoadResourceLibrary(const char* fileName, const QString& programFolder);

// Resource of a type and name in a loaded library. With a null handle the
// result is empty; a name the library does not hold throws std::runtime_error.
QIcon LoadGlyph(ModuleHandle lib, const QString& name);            // BITMAP
QPixmap LoadPicture(ModuleHandle lib, const QString& type, const QString& name, QSize size);

// The visual styles of the library, in the order of the options window.
QStringList VisualStyleNames();
// Activates the named style (Fusion with the style's palette and style sheet)
// on the whole application. Null handle: nothing happens.
void ApplyVisualStyle(ModuleHandle lib, const QString& name);

} // namespace brevanto
