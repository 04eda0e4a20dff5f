#pragma once
// Where the program keeps its settings file and its working folders.

#include <QString>

namespace brevanto {

// Environment variable that points the program folder elsewhere (tests, or
// several independent set-ups on one machine).
inline constexpr const char* kProgramFolderEnv = "BREVANTO_PROGRAM_DIR";

// The folder of the executable when it is writable, otherwise the user's
// application-data folder; always ends in "/". The folder itself and its
// sub-folders "Projects/", "Dxf/", "Pdf/" and "Update/" are created when
// missing.
QString ProgramFolder();

// The folder the executable was started from, ending in "/": the resource
// files are installed beside it.
QString ExecutableFolder();

} // namespace brevanto
