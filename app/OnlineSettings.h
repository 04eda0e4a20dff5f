#pragma once
// Addresses the program reaches on the internet: the host whose reachability
// tells whether the computer is online, and the update server with its
// account. They stand in the section "Online" of the settings file, which
// the settings write leaves alone; a missing key takes its built-in default.

#include <QString>

namespace brevanto {

struct OnlineSettings {
    QString probeHost = QStringLiteral("example.com"); // a web host that answers on port 80
    int probePort = 80;
    QString updateHost = QStringLiteral("update.veltrino.example");
    int updatePort = 21;
    QString updateUser = QStringLiteral("veltrino");
    QString updatePassword = QStringLiteral("k7m2q9x4v1z");
};

// Reads the section "Online" of the settings file in `programFolder`.
OnlineSettings ReadOnlineSettings(const QString& programFolder);

} // namespace brevanto
