/*
 * Shows error messages in a modal box and turns exceptions into such messages. Events pass through
 * notify, which runs them under RunGuarded, so an exception from a handler ends in a box instead
 * of leaving the event loop.
 */
#include "app/widgets/ErrorBox.h"

#include <QMessageBox>
#include <exception>

namespace brevanto {

namespace {
// Created at first use; while it is empty, the real message box appears.
std::function<void(const QString&)>& BoxOverride()
{
    static std::function<void(const QString&)> box;
    return box;
}
} // namespace

void ShowErrorBox(const QString& message)
{
    if (BoxOverride()) {
        BoxOverride()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Veltrino"), message, QMessageBox::Ok);
    box.exec();
}

void SetErrorBoxForTesting(std::function<void(const QString&)> box)
{
    BoxOverride() = std::move(box);
}

bool RunGuarded(const std::function<bool()>& body, bool fallback)
{
    try {
        return body();
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        // Such an exception carries no known text, so the box stays empty.
        ShowErrorBox(QString());
    }
    return fallback;
}

BrevantoApplication::BrevantoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool BrevantoApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace brevanto
