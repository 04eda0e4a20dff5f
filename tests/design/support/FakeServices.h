#pragma once
// Recording stand-in for the windows around the calculation. It keeps the
// state of every control the calculation touches, records each call that
// changes something (reads are not recorded) in order in `calls`, and lets a
// test preset list items, indices and ticks through the public members.
//
//   FakeServices fake(&ds);
//   fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10"}, 2);
//   RunSomething(ds, fake.sv);
//   EXPECT_EQ(fake.calls, QStringList({"ClearMessageList", ...}));
//
// The result window behaves as if "continue" was pressed: it takes over the
// bolt size of the current profile into the bolt list (unless the list shows
// "auto"), enables the report commands and then runs onResultContinue, where
// a test can place the bolt positioning and the checks.

#include "design/DesignState.h"
#include "design/Services.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace brevanto {

class FakeServices : public PageServices,
                     public ShellServices,
                     public DrawingServices,
                     public View3DServices,
                     public ReportServices {
public:
    struct List {
        QStringList items;
        int index = 0; // -1 when nothing is selected
        QString text;  // shown while no item is selected
    };

    explicit FakeServices(DesignState* state = nullptr)
        : state(state)
    {
        for (int p = 0; p <= static_cast<int>(PageId::Form10_1_KonsolenBelastung); ++p)
            pageInitialised[static_cast<PageId>(p)] = true;
    }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // ---- set-up by the test (not recorded, no handlers run)
    void PresetList(ListId id, const QStringList& items, int index)
    {
        lists[id] = List{items, index, {}};
    }
    void PresetItemIndex(ListId id, int index) { lists[id].index = index; }
    void PresetChecked(CheckId id, bool value) { checks[id] = value; }

    // ---- PageServices
    int ItemIndex(ListId id) const override
    {
        auto it = lists.find(id);
        return it == lists.end() ? 0 : it->second.index;
    }
    void SetItemIndex(ListId id, int index) override
    {
        record(QStringLiteral("SetItemIndex(%1, %2)").arg(ControlName(id)).arg(index));
        lists[id].index = index;
    }
    QString Text(ListId id) const override
    {
        auto it = lists.find(id);
        if (it == lists.end()) return {};
        const List& l = it->second;
        return l.index >= 0 && l.index < l.items.size() ? l.items[l.index] : l.text;
    }
    QString ItemText(ListId id, int index) const override
    {
        auto it = lists.find(id);
        if (it == lists.end() || index < 0 || index >= it->second.items.size()) return {};
        return it->second.items[index];
    }
    void SetText(ListId id, const QString& text) override
    {
        record(QStringLiteral("SetText(%1, %2)").arg(ControlName(id), text));
        List& l = lists[id];
        l.text = text;
        l.index = static_cast<int>(l.items.indexOf(text));
    }
    void ClearItems(ListId id) override
    {
        record(QStringLiteral("ClearItems(%1)").arg(ControlName(id)));
        lists[id] = List{{}, -1, {}};
    }
    void AddItem(ListId id, const QString& text) override
    {
        record(QStringLiteral("AddItem(%1, %2)").arg(ControlName(id), text));
        lists[id].items.append(text);
    }
    bool IsChecked(CheckId id) const override
    {
        auto it = checks.find(id);
        return it != checks.end() && it->second;
    }
    void SetChecked(CheckId id, bool value) override
    {
        record(QStringLiteral("SetChecked(%1, %2)").arg(ControlName(id)).arg(value ? 1 : 0));
        const bool changed = IsChecked(id) != value;
        checks[id] = value;
        if (changed && onClick) onClick(id, value);
    }
    void SetText(EditId id, const QString& text) override
    {
        record(QStringLiteral("SetText(%1, %2)").arg(ControlName(id), text));
        edits[id] = text;
    }
    QString CubeText() const override { return cubeText; }
    QString CubeUnitText() const override { return cubeUnitText; }
    void ClearPageInitialised(PageId page) override
    {
        record(QStringLiteral("ClearPageInitialised(%1)").arg(PageName(page)));
        pageInitialised[page] = false;
    }
    void ShowResultWindow() override
    {
        record(QStringLiteral("ShowResultWindow"));
        if (state && ItemIndex(ListId::Form02_CB_Durchmesser) != 0)
            lists[ListId::Form02_CB_Durchmesser].index = state->Durchmesser[state->Schienenprofil];
        reportCommandsEnabled = true;
        if (onResultContinue) onResultContinue();
    }

    // ---- ShellServices
    void ClearMessageList() override
    {
        record(QStringLiteral("ClearMessageList"));
        messages.clear();
    }
    void AddMessage(const QString& text) override
    {
        record(QStringLiteral("AddMessage(%1)").arg(text));
        messages.append(text);
    }
    void SetReportCommandsEnabled(bool enabled) override
    {
        record(QStringLiteral("SetReportCommandsEnabled(%1)").arg(enabled ? 1 : 0));
        reportCommandsEnabled = enabled;
    }
    void SetCategoryPanelHeight(int panel, int heightPx) override
    {
        record(QStringLiteral("SetCategoryPanelHeight(%1, %2)").arg(panel).arg(heightPx));
        panelHeights[panel] = heightPx;
    }
    void AdvanceProgress(int step) override
    {
        record(QStringLiteral("AdvanceProgress(%1)").arg(step));
        progress += step;
    }
    void SetAdditionalConcreteTick(bool value) override
    {
        record(QStringLiteral("SetAdditionalConcreteTick(%1)").arg(value ? 1 : 0));
        const bool changed = additionalConcreteTick != value;
        additionalConcreteTick = value;
        if (changed && onAdditionalConcreteClick) onAdditionalConcreteClick(value);
    }
    void ClearOptionPagesFilled() override
    {
        record(QStringLiteral("ClearOptionPagesFilled"));
        optionPagesFilled = false;
    }

    // ---- DrawingServices
    void RedrawChannelViews() override
    {
        record(QStringLiteral("RedrawChannelViews"));
        if (onRedrawChannelViews) onRedrawChannelViews();
    }
    void RedrawBracketViews() override
    {
        record(QStringLiteral("RedrawBracketViews"));
        if (onRedrawBracketViews) onRedrawBracketViews();
    }

    // ---- View3DServices
    void Clear3DModel() override { record(QStringLiteral("Clear3DModel")); }
    void Build3DModel() override { record(QStringLiteral("Build3DModel")); }

    // ---- ReportServices
    void ClearPageInitialised() override
    {
        record(QStringLiteral("ClearReportPageInitialised"));
        reportPageInitialised = false;
    }

    // Calls that changed something, in order, with their arguments.
    QStringList calls;

    // State of the controls and windows.
    DesignState* state;
    std::map<ListId, List> lists;
    std::map<CheckId, bool> checks;
    std::map<EditId, QString> edits;
    QString cubeText = QStringLiteral("Würfel");
    QString cubeUnitText = QStringLiteral(" N/mm²");
    std::map<PageId, bool> pageInitialised;
    QStringList messages;
    bool reportCommandsEnabled = false;
    std::map<int, int> panelHeights;
    int progress = 0;
    bool additionalConcreteTick = false;
    bool optionPagesFilled = true;
    bool reportPageInitialised = true;

    // Handlers a test may plug in for what the real windows do on their own.
    std::function<void(CheckId, bool)> onClick;          // click handler of a page tick
    std::function<void(bool)> onAdditionalConcreteClick; // click handler of ChB_zusBeton
    std::function<void()> onResultContinue;              // rest of the "continue" button
    std::function<void()> onRedrawChannelViews;
    std::function<void()> onRedrawBracketViews;

    // The bundle handed to the calculation.
    Services sv{*this, *this, *this, *this, *this};

private:
    void record(const QString& call) { calls.append(call); }
};

} // namespace brevanto
