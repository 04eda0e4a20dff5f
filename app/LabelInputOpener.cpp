#include "app/LabelInputOpener.h"

#include "widgets/CategoryPanel.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "pages/common/StringGrid.h"

#include <QLineEdit>

namespace brevanto {

LabelInputOpener::LabelInputOpener(DesignState& ds, std::function<CategoryPanel*(int)> panel)
    : ds_(ds), panel_(std::move(panel))
{
}

void LabelInputOpener::Execute(const LabelTarget& t)
{
    CategoryPanel* panel = t.leadsNowhere() ? nullptr : panel_(t.panel);
    if (!panel) return;
    const bool opened = panel->collapsed();
    if (opened) panel->expand();
    if (t.collapsePanel1) {
        if (CategoryPanel* first = panel_(1)) first->collapse();
    }
    // On a panel that was open already, the focus step waits for results
    // that are not valid; a click that opens the panel takes it there.
    if (t.focusOnlyWithoutResults && !opened && ds_.ResultsValid != 0) return;

    QWidget* page = panel->content();
    const auto find = [page](std::string_view name) -> QWidget* {
        if (name.empty()) return nullptr;
        return page->findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    };
    if (auto* list = qobject_cast<VclComboBox*>(find(t.list))) {
        list->setCurrentIndex(t.listItem);
        if (list->OnChange) list->OnChange();
    }
    for (std::string_view name : {t.enable1, t.enable2})
        if (QWidget* w = find(name)) w->setEnabled(true);
    if (auto* box = qobject_cast<VclCheckBox*>(find(t.tick))) {
        // A change of the tick runs the click handler (the check box rule);
        // a tick-and-run calls it once more.
        box->setChecked(true);
        if (t.tickMode == LabelTarget::Tick::AndRunAgain && box->OnClick) box->OnClick();
    }

    QWidget* target = find(t.focus);
    if (target && !t.focusHidden.empty() && !target->isVisibleTo(panel)) target = find(t.focusHidden);
    if (!target) return;
    if (auto* grid = qobject_cast<StringGrid*>(target); grid && t.gridRow > 0) {
        const auto* design = qobject_cast<QAbstractButton*>(find("ChB_Bemes"));
        grid->SetRow(t.gridRow);
        grid->SetCol(t.gridCol(design && design->isChecked()));
    }
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

} // namespace brevanto
