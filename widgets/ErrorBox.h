#pragma once
// The standard error box: an error that escapes an event handler ends that
// handler, is shown to the user, and the program goes on.

#include <QApplication>
#include <QString>
#include <functional>

namespace brevanto {

// Shows the error box with the error's text (caption "Veltrino", error icon).
void ShowErrorBox(const QString& message);

// Replaces the box (tests record the messages instead of blocking on a box);
// an empty function restores the real box.
void SetErrorBoxForTesting(std::function<void(const QString&)> box);

// The warning box of the pages (caption "Veltrino", warning icon); tests
// replace it like the error box.
void ShowWarningBox(const QString& message);
// The same box under another caption.
void ShowWarningBox(const QString& message, const QString& caption);
void SetWarningBoxForTesting(std::function<void(const QString&)> box);

// Runs `body`; an exception that escapes it is shown in the error box and
// `fallback` is returned instead.
bool RunGuarded(const std::function<bool()>& body, bool fallback = false);

// The application object: every event is delivered through RunGuarded.
class BrevantoApplication : public QApplication {
    Q_OBJECT
public:
    BrevantoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace brevanto
