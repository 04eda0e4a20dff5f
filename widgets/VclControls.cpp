#include "widgets/VclControls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace brevanto {

namespace {
class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* w, Handler h) : QObject(w), type_(w->metaObject()), handler_(std::move(h)) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A widget that has the focus loses it in QWidget's destructor, when
        // its own class and the page around it are gone already (its type
        // has fallen back to QWidget): nothing is left to commit then.
        if (e->type() == QEvent::FocusOut && handler_ && watched->metaObject() == type_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                handler_();
        }
        return false;
    }

private:
    const QMetaObject* type_; // the widget's class while it is whole
    Handler handler_;
};
} // namespace

void InstallExitHandler(QWidget* w, Handler onExit)
{
    w->installEventFilter(new ExitFilter(w, std::move(onExit)));
}

VclCheckBox::VclCheckBox(QWidget* parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            OnClick();
    });
}

VclComboBox::VclComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) {
        const int shown = shownAtPopup_;
        shownAtPopup_ = -1;
        if (index != shown && OnChange)
            OnChange();
    });
}

void VclComboBox::showPopup()
{
    shownAtPopup_ = currentIndex();
    QComboBox::showPopup();
}

VclRadioButton::VclRadioButton(QWidget* parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && OnClick)
            OnClick();
    });
}

VclEdit::VclEdit(QWidget* parent) : QLineEdit(parent) {}

void VclEdit::keyPressEvent(QKeyEvent* e)
{
    if (OnKeyPress) {
        // Pasting arrives as the control character Ctrl+V, so the key filters
        // decide on it like on any other key.
        char16_t key = 0;
        if (e->matches(QKeySequence::Paste))
            key = 0x16;
        else if (e->key() == Qt::Key_Backspace)
            key = 8;
        else if (e->text().size() == 1 && e->text().at(0).isPrint())
            key = e->text().at(0).unicode();
        if (key != 0) {
            const char16_t typed = key;
            OnKeyPress(key);
            if (key == 0) {
                e->accept();
                return;
            }
            if (key != typed && key != 8 && key != 0x16) {
                insert(QString(QChar(key)));
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void VclEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && OnClick)
        OnClick();
}

VclListBox::VclListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void VclListBox::keyPressEvent(QKeyEvent* e)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && OnClick)
        OnClick();
}

} // namespace brevanto
