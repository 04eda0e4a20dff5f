/*
 * Keeps the page form itself hidden and stacks its group boxes in a side panel; context callbacks
 * that are unset are skipped.
 */
#include "pages/common/PageForm.h"

#include "widgets/CategoryPanel.h"

namespace brevanto {

PageForm::PageForm(const QString& objectName, PageContext context) : ctx_(std::move(context))
{
    setObjectName(objectName);
    hide();
}

QLabel* PageForm::makeLabel(QWidget* parent, const char* name, int x, int y, int w, const QString& text)
{
    QLabel* l = make<QLabel>(parent, name);
    // 3 px above and below the 16 px label centre it on a 22 px control row.
    l->setGeometry(x, y + 3, w, 16);
    l->setText(text);
    return l;
}

void PageForm::DockInto(int panelNumber, std::initializer_list<QWidget*> boxes, DockOpening opening)
{
    CategoryPanel* panel = ctx_.panel ? ctx_.panel(panelNumber) : nullptr;
    if (panel && opening == DockOpening::Expanded) panel->expand();
    int top = 0;
    for (QWidget* box : boxes) {
        if (panel) box->setParent(panel->content());
        box->move(0, top);
        // Changing the parent hides a widget in Qt, so each box must be shown again.
        box->show();
        top += box->height();
    }
    // Boxes 100 and 60 high sit at 0 and 100 and give a content height of 164.
    if (panel) panel->setContentHeight(top + 4);
    docked_ = true;
    if (panel) panel->collapse();
}

void PageForm::FocusIfShown(QWidget* w)
{
    if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void PageForm::FocusSink() const
{
    if (ctx_.focusSink) ctx_.focusSink();
}

void PageForm::KeyPreview(bool on) const
{
    if (ctx_.keyPreview) ctx_.keyPreview(on);
}

} // namespace brevanto
