#pragma once
// The splash window: a borderless start picture with the program's title,
// its version and a small animation, shown while the program starts. Its
// timer counts from the window's creation; when it fires the splash goes and
// the main window appears.

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

namespace brevanto {

struct DesignState;

class TForm_VideoLaden : public QWidget {
    Q_OBJECT
public:
    // `ds` gives the language and the picture library.
    explicit TForm_VideoLaden(const DesignState& ds, QWidget* parent = nullptr);

    void FormShow();
    void Timer_VideoLadenTimer();

    // Shows the main window when the timer fires.
    std::function<void()> showMainWindow;

    QLabel* Image_Load;
    QWidget* Image_Gif;
    QLabel* L_ProgName;
    QLabel* L_Ver;
    QTimer Timer_VideoLaden;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const DesignState& ds_;
};

extern TForm_VideoLaden* Form_VideoLaden;

} // namespace brevanto
