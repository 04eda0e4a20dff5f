/*
 * Shows a bar in a frameless window that stays on top: Start sets the range and shows it, StepBy
 * moves the bar, Finish hides the window.
 */
#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace brevanto {

TFormProgressBar* FormProgressBar = nullptr;

void ProgressBarPosition::StepBy(int step)
{
    // In 64 bits, so that no step can wrap the position round.
    const long long next = static_cast<long long>(value()) + step;
    // setValue ignores values outside the range, so the clamp is what fills the bar: 95 of 100
    // plus 10 gives 100.
    setValue(static_cast<int>(std::clamp<long long>(next, minimum(), maximum())));
}

TFormProgressBar::TFormProgressBar(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormProgressBar"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    ProgressBar1 = new ProgressBarPosition(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    resize(498 + 2, 48 + 2);
}

void TFormProgressBar::Start(int maximum)
{
    // A maximum of 0 or less gives the range 0..0, which QProgressBar shows as a busy indicator.
    ProgressBar1->setRange(0, std::max(maximum, 0));
    ProgressBar1->setValue(0);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
    show();
    raise();
}

void TFormProgressBar::Finish()
{
    hide();
}

} // namespace brevanto
