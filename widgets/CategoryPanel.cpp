/*
 * Builds a scrolling column of panels whose content shows or hides under a clickable header. A
 * click and a call from code both end in setCollapsed, which stores the new state, updates the
 * widgets, runs the matching handler and, after an expansion, has the group collapse the rest.
 * Those collapses pass through setCollapsed too, so handlers can nest; the stored state and the
 * two running flags end the recursion.
 */
#include "widgets/CategoryPanel.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brevanto {

CategoryPanel::CategoryPanel(CategoryPanelGroup* group, QWidget* parent)
    : QWidget(parent), group_(group), header_(new QToolButton(this)), content_(new QWidget(this))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    header_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header_->setArrowType(Qt::RightArrow);
    header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header_->setFixedHeight(26);
    header_->setFocusPolicy(Qt::NoFocus);
    header_->setAutoRaise(false);
    header_->setProperty("categoryHeader", true);
    QFont f = header_->font();
    f.setBold(true);
    header_->setFont(f);
    lay->addWidget(header_);
    lay->addWidget(content_);
    content_->setFixedHeight(200);
    content_->hide();
    connect(header_, &QToolButton::clicked, this, [this] { setCollapsed(!collapsed_); });
}

void CategoryPanel::setCaption(const QString& caption)
{
    header_->setText(caption);
}

QString CategoryPanel::caption() const
{
    return header_->text();
}

void CategoryPanel::setContentHeight(int h)
{
    content_->setFixedHeight(h);
}

void CategoryPanel::setPanelHeight(int h)
{
    // With the 26 pixel header, h = 126 leaves 100 for the content; h below 26 gives 0.
    setContentHeight(std::max(0, h - header_->height()));
}

void CategoryPanel::setPanelHeightHolding(int h)
{
    setPanelHeight(h);
    // A caption or an edit below the panel's edge could not be reached.
    int bottom = 0;
    // isVisible() would be false for every child while the panel is collapsed; isHidden() looks at
    // the child's own flag. A child at y 150 and 30 high gives bottom 180, so the content becomes
    // at least 184.
    for (const QWidget* w : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) bottom = std::max(bottom, w->geometry().bottom() + 1);
    if (bottom + 4 > content_->height()) setContentHeight(bottom + 4);
}

int CategoryPanel::contentHeight() const
{
    return content_->height();
}

void CategoryPanel::run(const std::function<void()>& handler, bool& running)
{
    if (!handler || running)
        return;
    running = true;
    // Clears the flag when the handler throws as well; otherwise it would never run again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running};
    handler();
}

void CategoryPanel::setCollapsed(bool collapsed)
{
    if (collapsed == collapsed_)
        return;
    // Stored before the handler runs, so a nested call for the same state returns at once.
    collapsed_ = collapsed;
    content_->setVisible(!collapsed);
    header_->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    if (collapsed) {
        run(OnCollapse, inCollapse_);
        return;
    }
    // If the handler opens another panel, that one's collapseOthers closes this one, and the check
    // below then leaves the new panel open.
    run(OnExpand, inExpand_);
    // Whatever the handler did: while this panel stays open, the others close.
    if (!collapsed_ && group_)
        group_->collapseOthers(this);
}

CategoryPanelGroup::CategoryPanelGroup(QWidget* parent)
    : QScrollArea(parent), column_(new QWidget), layout_(new QVBoxLayout(column_))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    layout_->addStretch(1);
    setWidget(column_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

CategoryPanel* CategoryPanelGroup::addPanel(const QString& objectName)
{
    auto* p = new CategoryPanel(this, column_);
    p->setObjectName(objectName);
    // Goes before the stretch, which stays last and keeps the panels at the top: the first panel
    // gets index 0, the second index 1.
    layout_->insertWidget(layout_->count() - 1, p);
    panels_.push_back(p);
    return p;
}

void CategoryPanelGroup::collapseOthers(CategoryPanel* keep)
{
    for (CategoryPanel* p : panels_)
        if (p != keep)
            p->setCollapsed(true);
}

bool CategoryPanelGroup::allCollapsed() const
{
    for (const CategoryPanel* p : panels_)
        if (!p->collapsed())
            return false;
    return true;
}

} // namespace brevanto
