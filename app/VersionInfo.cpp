/*
 * Answers from strings compiled in through the macros of Version.h; keys must match in upper and
 * lower case.
 */
#include "app/VersionInfo.h"

#include "Version.h"

namespace brevanto {

QString GetVersionInfoString(const QString& key)
{
    if (key == QLatin1String("FileVersion"))
        return QStringLiteral(BREVANTO_FILE_VERSION);
    if (key == QLatin1String("Comments"))
        return QStringLiteral(BREVANTO_BUILD_NUMBER);
    return {};
}

} // namespace brevanto
