#pragma once
// Whether the computer can reach the internet: a TCP connection to a known
// web host. Every online command asks first and stops when it cannot.

#include <QString>
#include <functional>

class QObject;

namespace brevanto {

// Longest wait for the probe's answer.
inline constexpr int kInternetProbeTimeoutMs = 3000;

// Connects to host:port; true once the connection stands. Waits at most
// `timeoutMs`, handling the window events meanwhile, so windows keep
// painting.
bool ProbeConnection(const QString& host, int port, int timeoutMs = kInternetProbeTimeoutMs);

// The same without waiting: `done(online)` runs on the calling thread's
// event loop when the probe has an answer. `context` ends the probe early
// when it is destroyed.
void ProbeConnectionAsync(QObject* context, const QString& host, int port,
                          std::function<void(bool online)> done,
                          int timeoutMs = kInternetProbeTimeoutMs);

// The no-internet message of a language (0 German, every other English).
QString NoInternetText(int language);

// What an offline result does: collapse the splash window, then show the
// message in an error box captioned "Veltrino".
struct OfflineNotice {
    std::function<void()> collapseSplash;
    std::function<void(const QString& text)> showError;
    void operator()(int language) const;
};

// 0 when the computer is online; 1 after the offline notice.
int CheckInternetConnection(const QString& host, int port, int language,
                            const OfflineNotice& offline);

} // namespace brevanto
