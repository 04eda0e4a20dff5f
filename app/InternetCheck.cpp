/*
 * Tests whether a TCP connection to a host can be made, and shows a notice when it cannot.
 * ProbeConnectionAsync does the work with a socket and a timer and answers through a callback;
 * ProbeConnection wraps it in a local event loop for callers that need the result at once.
 * CheckInternetConnection builds on that and turns the answer into 0 or 1.
 */
#include "app/InternetCheck.h"

#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace brevanto {

void ProbeConnectionAsync(QObject* context, const QString& host, int port,
                          std::function<void(bool online)> done, int timeoutMs)
{
    auto* socket = new QTcpSocket(context);
    // A child of the socket, so that deleting the socket removes the timer too.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // The first answer counts: connected, an error or the time-out. The
    // socket's connections hold the only references, so a probe still
    // waiting when its context goes (the program closing) frees everything.
    auto finish = std::make_shared<std::function<void(bool)>>();
    *finish = [socket, done = std::move(done)](bool online) mutable {
        if (!done)
            return;
        // Emptying `done` first makes the answer final: the timer can still fire until the
        // deferred deletion, and then returns above. The socket's signals are disconnected before
        // abort(), so closing it brings no further answer. The callback comes last, when the probe
        // needs nothing more.
        auto callback = std::move(done);
        done = nullptr;
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        callback(online);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish] { if (*finish) (*finish)(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish] { if (*finish) (*finish)(false); });
    QObject::connect(timer, &QTimer::timeout, socket, [finish] { if (*finish) (*finish)(false); });
    // Timer and connections are ready before connecting, so an early error is not missed.
    timer->start(timeoutMs);
    socket->connectToHost(host, static_cast<quint16>(port));
}

bool ProbeConnection(const QString& host, int port, int timeoutMs)
{
    QEventLoop loop;
    bool online = false, answered = false;
    ProbeConnectionAsync(&loop, host, port, [&](bool result) {
        online = result;
        answered = true;
        loop.quit();
    }, timeoutMs);
    // If the answer came during the call above, quit() had no running loop to end, and exec()
    // would then wait for a quit that has already passed.
    if (!answered)
        loop.exec();
    return online;
}

QString NoInternetText(int language)
{
    return language == 0 ? QStringLiteral("Der Rechner zur Zeit kein Internet-Zugang hat")
                         : QStringLiteral("The computer currently has no Internet access");
}

void OfflineNotice::operator()(int language) const
{
    // The splash goes first so that it does not stand in front of the message; a function that was
    // not set is skipped.
    if (collapseSplash)
        collapseSplash();
    if (showError)
        showError(NoInternetText(language));
}

int CheckInternetConnection(const QString& host, int port, int language,
                            const OfflineNotice& offline)
{
    if (ProbeConnection(host, port))
        return 0;
    offline(language);
    return 1;
}

} // namespace brevanto
