#pragma once
// The progress window: a borderless window with one progress bar that the
// longer jobs show (load layout, result tree, report, bracket switch). It
// has no logic beyond its bar; the position never leaves 0..maximum, so a
// job that steps more often than planned leaves the bar full.

#include <QProgressBar>
#include <QWidget>

namespace brevanto {

class ProgressBarPosition : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;
    // Moves the bar on by `step`, held within minimum..maximum.
    void StepBy(int step);
};

class TFormProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit TFormProgressBar(QWidget* parent = nullptr);

    // Maximum `maximum`, position 0, shown centred on the screen without
    // taking the input from other windows.
    void Start(int maximum);
    // Hides the window; the bar keeps its position until the next Start.
    void Finish();

    ProgressBarPosition* ProgressBar1;
};

// The one progress window of the program (nullptr until it is created).
extern TFormProgressBar* FormProgressBar;

} // namespace brevanto
