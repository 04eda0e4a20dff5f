#pragma once
// Shows a window and makes it the active one on every display the tests run
// on: Qt's offscreen platform, an X server under a window manager, and a
// bare X server, where no window manager hands out the input focus and a
// window only gets it when it asks for it itself once it is on screen.

#include <QApplication>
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

} // namespace brevanto::test
