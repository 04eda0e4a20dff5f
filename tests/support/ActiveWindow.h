#pragma once
// Shows a window and makes it the active one on every display the tests run
// on: Qt's offscreen platform, an X server under a window manager, and a
// bare X server, where no window manager hands out the input focus and a
// window only gets it when it asks for it itself once it is on screen.

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QTest>
#include <QWidget>

namespace brevanto::test {

// True when `window` is on screen and active within `ms` milliseconds.
inline bool ShowActive(QWidget* window, int ms = 5000)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window, ms))
        return false;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window, ms);
}

// Waits until a window manager, if there is one, has placed and sized the
// shown `window`: its geometry stays the same over a few rounds of events.
// On Qt's offscreen platform, where no one moves a window, at once.
inline bool Settle(QWidget* window, int ms = 5000)
{
    if (!QTest::qWaitForWindowExposed(window, ms))
        return false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return true;
    QRect last = window->frameGeometry();
    int unchanged = 0;
    QElapsedTimer clock;
    clock.start();
    while (unchanged < 3 && clock.elapsed() < ms) {
        QTest::qWait(30);
        const QRect now = window->frameGeometry();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
    }
    return unchanged >= 3;
}

// Shows `window` and waits until it is placed and sized (Settle).
inline bool ShowSettled(QWidget* window, int ms = 5000)
{
    window->show();
    return Settle(window, ms);
}

} // namespace brevanto::test
