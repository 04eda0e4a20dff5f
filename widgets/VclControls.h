#pragma once
// Controls that keep the event rules the windows of this program are built
// on, which differ from Qt's signals:
//  - an exit handler runs on every loss of focus to another control, also
//    when nothing was changed (editingFinished fires only after a change);
//  - a check box runs its click handler whenever its tick changes, also when
//    code sets the tick;
//  - setting the selected entry of a list from code runs nothing; only the
//    user's choice runs the change or click handler;
//  - a radio button runs its click handler when it becomes checked, by the
//    user or by code, never when it is unchecked;
//  - an edit sees every typed character first in its key-press handler,
//    which may swallow it, and a click into it runs its click handler.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

namespace brevanto {

using Handler = std::function<void()>;

// Runs `onExit` whenever `w` loses the focus to another control of the
// program. Focus lost because another window became active or a pop-up
// opened is not an exit: the focus comes back to the same control.
void InstallExitHandler(QWidget* w, Handler onExit);

class VclCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VclCheckBox(QWidget* parent = nullptr);
    // Runs after every change of the tick, by the user or by setChecked.
    Handler OnClick;
};

class VclComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit VclComboBox(QWidget* parent = nullptr);
    // Runs when the user chooses an entry other than the one shown;
    // setCurrentIndex runs nothing, nor does choosing the shown entry again.
    Handler OnChange;

    void showPopup() override;

private:
    int shownAtPopup_ = -1;
};

class VclRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit VclRadioButton(QWidget* parent = nullptr);
    // Runs when the button becomes checked (user or setChecked(true)).
    Handler OnClick;
};

// Key handler of an edit: gets the typed character (Backspace 8, Ctrl+V as
// 0x16) and sets it to 0 to swallow the key.
using KeyPressHandler = std::function<void(char16_t&)>;

class VclEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit VclEdit(QWidget* parent = nullptr);
    KeyPressHandler OnKeyPress;
    // Runs after a left click into the edit has been handled.
    Handler OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class VclListBox : public QListWidget {
    Q_OBJECT
public:
    explicit VclListBox(QWidget* parent = nullptr);
    // Runs when the user clicks an entry or moves the selection with the
    // keyboard; setCurrentRow runs nothing.
    Handler OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace brevanto
