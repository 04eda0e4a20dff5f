/*
 * Reports messages and escaped exceptions in modal boxes, each kind with a replaceable function
 * that takes over when set. Events reach their receivers through notify and RunGuarded, so a
 * throwing handler leads to an error box and the event loop carries on.
 */
#include "widgets/ErrorBox.h"

#include <QMessageBox>
#include <exception>

namespace brevanto {

namespace {
using Box = std::function<void(const QString&)>;
// A static inside a function is made at the first call, whatever the order of static
// initialisation elsewhere.
Box& ErrorOverride()
{
    static Box box;
    return box;
}
Box& WarningOverride()
{
    static Box box;
    return box;
}

void ShowBox(const Box& override, QMessageBox::Icon icon, const QString& message,
             const QString& caption = QStringLiteral("Veltrino"))
{
    // A replacement gets the message alone, without icon or caption.
    if (override) {
        override(message);
        return;
    }
    QMessageBox box(icon, caption, message, QMessageBox::Ok);
    box.exec();
}
} // namespace

void ShowErrorBox(const QString& message) { ShowBox(ErrorOverride(), QMessageBox::Critical, message); }
void SetErrorBoxForTesting(Box box) { ErrorOverride() = std::move(box); }
void ShowWarningBox(const QString& message) { ShowBox(WarningOverride(), QMessageBox::Warning, message); }
void ShowWarningBox(const QString& message, const QString& caption)
{
    ShowBox(WarningOverride(), QMessageBox::Warning, message, caption);
}
void SetWarningBoxForTesting(Box box) { WarningOverride() = std::move(box); }

bool RunGuarded(const std::function<bool()>& body, bool fallback)
{
    try {
        return body();
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        // The thrown object has no known type to take a text from, so the message is empty.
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
