#include "widgets/KeyPreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

namespace brevanto {

KeyPreview::KeyPreview(QWidget* window, std::function<void(char16_t&)> onKeyPress)
    : QObject(window), window_(window), onKeyPress_(std::move(onKeyPress))
{
    qApp->installEventFilter(this);
}

namespace {
// True while a grid cell editor holds the focus: Enter there commits the cell.
bool InCellEditor(QWidget* w)
{
    // Cell editors live on the viewport of their view; the view itself has
    // the focus while no cell is being edited.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p->parentWidget()))
            if (view->viewport() == p)
                return true;
    return false;
}
} // namespace

bool KeyPreview::eventFilter(QObject* obj, QEvent* e)
{
    if (!enabled || e->type() != QEvent::KeyPress || !onKeyPress_)
        return false;
    auto* w = qobject_cast<QWidget*>(obj);
    // A key press travels up the parents of the focused control; only its
    // first delivery is previewed.
    QWidget* focus = QApplication::focusWidget();
    if (!w || w->window() != window_ || (focus ? w != focus : w != window_))
        return false;
    if (InCellEditor(w))
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    char16_t key = 0;
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
        key = 13;
    else if (!ke->text().isEmpty())
        key = ke->text().at(0).unicode();
    if (key == 0)
        return false;
    onKeyPress_(key);
    return key == 0;
}

} // namespace brevanto
