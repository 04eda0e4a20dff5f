#pragma once
// The picture library the build puts beside the program (build/app/), loaded
// as the program loads it, for the tests that read the pictures it holds.
#include "app/PictureLibrary.h"

#include <QCoreApplication>

namespace brevanto::test {

inline ModuleHandle BuiltLibrary()
{
    return LoadResourceLibrary(kPictureLibraryFile, QCoreApplication::applicationDirPath() + "/../app/");
}

} // namespace brevanto::test
