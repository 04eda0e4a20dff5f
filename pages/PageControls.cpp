/*
 * Carries the calculation's reads and writes to the page widgets by looking up the id in a map of
 * registered controls; a write to an id without a live control is dropped silently.
 */
#include "pages/PageControls.h"

namespace brevanto {

QComboBox* PageControlServices::list(ListId id) const
{
    const auto it = lists_.find(id);
    // The stored QPointer turns null when its widget is destroyed, so callers get nullptr for a
    // deleted list as for an unregistered one.
    return it == lists_.end() ? nullptr : it->second.data();
}

int PageControlServices::ItemIndex(ListId id) const
{
    QComboBox* l = list(id);
    // A registered list with no current entry gives -1, not 0, for example after ClearItems.
    return l ? l->currentIndex() : 0;
}

void PageControlServices::SetItemIndex(ListId id, int index)
{
    if (QComboBox* l = list(id)) l->setCurrentIndex(index);
}

QString PageControlServices::Text(ListId id) const
{
    QComboBox* l = list(id);
    return l ? l->currentText() : QString();
}

QString PageControlServices::ItemText(ListId id, int index) const
{
    QComboBox* l = list(id);
    return l ? l->itemText(index) : QString();
}

void PageControlServices::SetText(ListId id, const QString& text)
{
    // A drop-down list shows the entry of that text, or none.
    if (QComboBox* l = list(id)) l->setCurrentIndex(l->findText(text));
}

void PageControlServices::ClearItems(ListId id)
{
    if (QComboBox* l = list(id)) l->clear();
}

void PageControlServices::AddItem(ListId id, const QString& text)
{
    // Qt makes the first entry added to an empty list current, so the index goes from -1 to 0.
    if (QComboBox* l = list(id)) l->addItem(text);
}

bool PageControlServices::IsChecked(CheckId id) const
{
    const auto it = checks_.find(id);
    return it != checks_.end() && it->second && it->second->isChecked();
}

void PageControlServices::SetChecked(CheckId id, bool checked)
{
    const auto it = checks_.find(id);
    if (it != checks_.end() && it->second) it->second->setChecked(checked);
}

void PageControlServices::SetText(EditId id, const QString& text)
{
    const auto it = edits_.find(id);
    if (it != edits_.end() && it->second) it->second->setText(text);
}

void PageControlServices::ClearPageInitialised(PageId page)
{
    const auto it = pages_.find(page);
    // The function is tested first because calling an empty std::function throws.
    if (it != pages_.end() && it->second) it->second();
}

} // namespace brevanto
