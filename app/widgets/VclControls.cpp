/*
 * Ties Qt signals and events to single replaceable callbacks. The controls look at their callback
 * when the signal arrives, so it may be set or changed after construction, and an empty one is
 * skipped.
 */
#include "app/widgets/VclControls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace brevanto {

namespace {
// The watched widget is its parent and deletes it.
class ExitFilter : public QObject {
public:
    ExitFilter(QWidget* w, Handler h) : QObject(w), handler_(std::move(h)) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && handler_) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Switching windows or opening a popup does not count as leaving the field.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                handler_();
        }
        return false;
    }

private:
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
    // activated comes from the user's choice, not from setting the index in code.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnChange)
            OnChange();
    });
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
    // Keys raise no itemClicked, so a moved row is detected by comparing before and after.
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && OnClick)
        OnClick();
}

} // namespace brevanto
