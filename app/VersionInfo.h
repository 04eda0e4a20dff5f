#pragma once

#include <QString>

namespace brevanto {

// A named string of the program's version info: "FileVersion" (four parts,
// e.g. "1.1.0.4") and "Comments" (the build number as one integer, which the
// update check compares); any other key gives empty text.
QString GetVersionInfoString(const QString& key);

} // namespace brevanto
