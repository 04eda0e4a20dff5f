#pragma once
// Lets the event loop run until it has nothing left to do: no posted event,
// no timer due, no window-system event. A test that asserts what did NOT
// happen (no second redraw, no further paint) waits for this instead of a
// fixed time: once the loop is idle, nothing queued can still happen.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>

namespace brevanto::test {

// True once the loop found nothing to handle several times in a row;
// false when it was still busy after `limitMs` milliseconds (something
// keeps queueing work, as a redraw that asks for another one).
inline bool ProcessEventsUntilIdle(int limitMs = 10000)
{
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    const QDeadlineTimer deadline(limitMs);
    int quiet = 0;
    while (!deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents();
        if (loop->processEvents(QEventLoop::AllEvents))
            quiet = 0;
        else if (++quiet == 3)
            return true;
    }
    return false;
}

} // namespace brevanto::test
