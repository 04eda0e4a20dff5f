#include "app/DesktopOpener.h"

#include <QProcess>
#include <memory>

namespace brevanto {

void OpenWithDesktop(QObject* owner, const QString& file, std::function<void()> nothingOpens)
{
    auto* opener = new QProcess(owner);
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    // Said once, whichever of the two signs comes.
    auto said = std::make_shared<bool>(false);
    const auto fail = [said, nothingOpens] {
        if (*said || !nothingOpens)
            return;
        *said = true;
        nothingOpens();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        fail();
        opener->deleteLater();
    });
    // xdg-open returns at once on a desktop that starts the program itself,
    // and only after the program on one where it runs the program directly.
    // Killed (the program ending before it), it says nothing.
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, fail](int code, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && code != 0)
                             fail();
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {file});
}

} // namespace brevanto
