#pragma once
// Closes every modal window that comes up while it lives and records the
// texts of message boxes, so that a test never waits on a box.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace brevanto::test {

class ModalBoxWatcher {
public:
    ModalBoxWatcher()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(w))
                texts << box->windowTitle() + QLatin1String(": ") + box->text();
            else
                texts << w->objectName();
            w->close();
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

} // namespace brevanto::test
