#pragma once
// Services of the windows that are not built yet: pages, drawings and 3D
// view. They answer with empty values and draw nothing; each window
// takes its part over when it is built.

#include "design/Services.h"

namespace brevanto {

class NullPageServices : public PageServices {
public:
    int ItemIndex(ListId) const override { return 0; }
    void SetItemIndex(ListId, int) override {}
    QString Text(ListId) const override { return {}; }
    QString ItemText(ListId, int) const override { return {}; }
    void SetText(ListId, const QString&) override {}
    void ClearItems(ListId) override {}
    void AddItem(ListId, const QString&) override {}
    bool IsChecked(CheckId) const override { return false; }
    void SetChecked(CheckId, bool) override {}
    void SetText(EditId, const QString&) override {}
    QString CubeText() const override { return {}; }
    QString CubeUnitText() const override { return {}; }
    void ClearPageInitialised(PageId) override {}
    void ShowResultWindow() override {}
};

class NullDrawingServices : public DrawingServices {
public:
    void RedrawChannelViews() override {}
    void RedrawBracketViews() override {}
};

class NullView3DServices : public View3DServices {
public:
    void Clear3DModel() override {}
    void Build3DModel() override {}
};

} // namespace brevanto
