#pragma once
// Opens a local file with the program the desktop has for its kind, through
// xdg-open, without waiting for that program.

#include <QString>
#include <functional>

class QObject;

namespace brevanto {

// Hands `file` to xdg-open. When nothing can open it (xdg-open is missing,
// or ends with a non-zero code: no program for the kind, or the program
// failed), `nothingOpens` is called later on the interface thread. The
// opener lives as a child of `owner`.
void OpenWithDesktop(QObject* owner, const QString& file, std::function<void()> nothingOpens);

} // namespace brevanto
