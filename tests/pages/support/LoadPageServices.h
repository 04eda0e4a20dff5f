#pragma once
// The recording services of the tests, with the load page's own list and
// sliding-range edit behind the ids the calculation asks for.
#include "tests/design/support/FakeServices.h"
#include "pages/Form07_Belastung.h"

namespace brevanto {

// The calculation reads the arrangement from the page's own list and writes
// the sliding range into the page's edit.
class LoadPageServices : public FakeServices {
public:
    using FakeServices::FakeServices;
    using FakeServices::SetText;
    TForm07_Belastung* page = nullptr;

    int ItemIndex(ListId id) const override
    {
        return id == ListId::Form07_CB_Lasttyp && page ? page->CB_Lasttyp->currentIndex() : FakeServices::ItemIndex(id);
    }
    QString Text(ListId id) const override
    {
        return id == ListId::Form07_CB_Lasttyp && page ? page->CB_Lasttyp->currentText() : FakeServices::Text(id);
    }
    QString ItemText(ListId id, int index) const override
    {
        return id == ListId::Form07_CB_Lasttyp && page ? page->CB_Lasttyp->itemText(index)
                                                       : FakeServices::ItemText(id, index);
    }
    void SetItemIndex(ListId id, int index) override
    {
        if (id == ListId::Form07_CB_Lasttyp && page) page->CB_Lasttyp->setCurrentIndex(index);
        else FakeServices::SetItemIndex(id, index);
    }
    void SetText(EditId id, const QString& text) override
    {
        FakeServices::SetText(id, text);
        if (id == EditId::Form07_E_VerschibDef && page) page->E_VerschibDef->setText(text);
    }
};

} // namespace brevanto
