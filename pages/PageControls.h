#pragma once
// The pages' side of the services the calculation uses: it reaches the
// lists, ticks and edits of the input pages by their ids. Each page
// registers its controls when it is built; a control of a page not built
// yet answers like an empty control (index 0, no text, unticked).

#include "widgets/VclControls.h"
#include "design/Services.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <map>

namespace brevanto {

class PageControlServices : public PageServices {
public:
    void RegisterList(ListId id, QComboBox* list) { lists_[id] = list; }
    void RegisterCheck(CheckId id, QAbstractButton* box) { checks_[id] = box; }
    void RegisterEdit(EditId id, QLineEdit* edit) { edits_[id] = edit; }
    void RegisterPage(PageId id, std::function<void()> clearInitialised) { pages_[id] = std::move(clearInitialised); }
    // Cube-strength words of the concrete page ("Würfel", " N/mm²").
    std::function<QString(int entry)> cubeText;
    // Shows the result window modally (nothing while it is unset).
    std::function<void()> resultWindow;

    int ItemIndex(ListId list) const override;
    void SetItemIndex(ListId list, int index) override;
    QString Text(ListId list) const override;
    QString ItemText(ListId list, int index) const override;
    void SetText(ListId list, const QString& text) override;
    void ClearItems(ListId list) override;
    void AddItem(ListId list, const QString& text) override;
    bool IsChecked(CheckId box) const override;
    void SetChecked(CheckId box, bool checked) override;
    void SetText(EditId edit, const QString& text) override;
    QString CubeText() const override { return cubeText ? cubeText(0) : QString(); }
    QString CubeUnitText() const override { return cubeText ? cubeText(1) : QString(); }
    void ClearPageInitialised(PageId page) override;
    void ShowResultWindow() override { if (resultWindow) resultWindow(); }

private:
    QComboBox* list(ListId id) const;
    std::map<ListId, QPointer<QComboBox>> lists_;
    std::map<CheckId, QPointer<QAbstractButton>> checks_;
    std::map<EditId, QPointer<QLineEdit>> edits_;
    std::map<PageId, std::function<void()>> pages_;
};

} // namespace brevanto
