/*
 * Lays the usable entries of the settings file's Online section over a default-constructed
 * OnlineSettings, so that a missing or unusable entry leaves that field's default standing.
 */
#include "app/OnlineSettings.h"

#include "app/IniFile.h"
#include "app/Settings.h"

namespace brevanto {

OnlineSettings ReadOnlineSettings(const QString& programFolder)
{
    OnlineSettings s;
    const IniFile ini = IniFile::Load(SettingsFilePath(programFolder));
    const auto text = [&](const char* key, QString& field) {
        const std::optional<QString> v = ini.value(QStringLiteral("Online"), QLatin1String(key));
        // An entry of blanks counts as missing, so it cannot empty a default.
        if (v && !v->trimmed().isEmpty())
            field = v->trimmed();
    };
    const auto port = [&](const char* key, int& field) {
        const std::optional<QString> v = ini.value(QStringLiteral("Online"), QLatin1String(key));
        int p = 0;
        // The range is tested only after a successful parse: 65535 is taken, 0 and 65536 keep the
        // default.
        if (v && ParseSettingsInt(*v, p) && p > 0 && p < 65536)
            field = p;
    };
    text("ProbeHost", s.probeHost);
    port("ProbePort", s.probePort);
    text("UpdateHost", s.updateHost);
    port("UpdatePort", s.updatePort);
    text("UpdateUser", s.updateUser);
    text("UpdatePassword", s.updatePassword);
    return s;
}

} // namespace brevanto
