#include "design/support/FakeServices.h"

#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;

// The calculation's tests read the fake's call log and control state; these
// pin the few behaviours they rely on.

TEST(FakeServices, RecordsChangingCallsInOrderThroughTheBundle)
{
    FakeServices fake;
    Services& sv = fake.sv;
    sv.shell.ClearMessageList();
    sv.shell.AddMessage(QStringLiteral("Die Betondicke ist zu klein!"));
    (void)sv.pages.IsChecked(CheckId::Form03_ChB_Randabstand3); // reads are not recorded
    sv.pages.SetText(EditId::Form02_E_Lange, QStringLiteral("200"));
    sv.drawing.RedrawChannelViews();
    sv.view3d.Clear3DModel();
    sv.view3d.Build3DModel();
    sv.report.ClearPageInitialised();
    sv.pages.ClearPageInitialised(PageId::Form03_Beton);

    EXPECT_EQ(fake.calls, QStringList({
                              "ClearMessageList",
                              "AddMessage(Die Betondicke ist zu klein!)",
                              "SetText(Form02_SchieneSchraube.E_Lange, 200)",
                              "RedrawChannelViews",
                              "Clear3DModel",
                              "Build3DModel",
                              "ClearReportPageInitialised",
                              "ClearPageInitialised(Form03_Beton)",
                          }));
    EXPECT_EQ(fake.messages, QStringList({"Die Betondicke ist zu klein!"}));
    EXPECT_EQ(fake.edits[EditId::Form02_E_Lange], "200");
    EXPECT_FALSE(fake.reportPageInitialised);
    EXPECT_FALSE(fake.pageInitialised[PageId::Form03_Beton]);
    EXPECT_TRUE(fake.pageInitialised[PageId::Form02_SchieneSchraube]);
}

TEST(FakeServices, ListsBehaveLikeDropDownLists)
{
    FakeServices fake;
    PageServices& pages = fake.sv.pages;
    // Unset lists show item 0: "Alle Schienen" and "auto".
    EXPECT_EQ(pages.ItemIndex(ListId::Form02_CB_Schienenprofil), 0);

    fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12"}, 3);
    EXPECT_EQ(pages.Text(ListId::Form02_CB_Durchmesser), "M12");
    EXPECT_EQ(pages.ItemText(ListId::Form02_CB_Durchmesser, 1), "M8");
    EXPECT_EQ(pages.ItemText(ListId::Form02_CB_Durchmesser, 9), "");
    pages.SetText(ListId::Form02_CB_Durchmesser, QStringLiteral("M10"));
    EXPECT_EQ(pages.ItemIndex(ListId::Form02_CB_Durchmesser), 2);

    pages.ClearItems(ListId::Form03_CB_Beton);
    pages.AddItem(ListId::Form03_CB_Beton, QStringLiteral("C12/15"));
    pages.AddItem(ListId::Form03_CB_Beton, QStringLiteral("C16/20"));
    EXPECT_EQ(pages.ItemIndex(ListId::Form03_CB_Beton), -1);
    pages.SetItemIndex(ListId::Form03_CB_Beton, 1);
    EXPECT_EQ(pages.Text(ListId::Form03_CB_Beton), "C16/20");
    EXPECT_EQ(fake.calls.last(), "SetItemIndex(Form03_Beton.CB_Beton, 1)");
}

TEST(FakeServices, TicksRunTheirClickHandlerOnlyWhenTheyChange)
{
    FakeServices fake;
    QStringList clicks;
    fake.onClick = [&](CheckId id, bool v) { clicks << ControlName(id) + (v ? "+" : "-"); };
    fake.onAdditionalConcreteClick = [&](bool v) { clicks << (v ? "zusBeton+" : "zusBeton-"); };

    fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
    fake.sv.pages.SetChecked(CheckId::Form03_ChB_Randabstand4, true);  // no change
    fake.sv.pages.SetChecked(CheckId::Form03_ChB_Randabstand3, true);  // change
    fake.sv.shell.SetAdditionalConcreteTick(false);                    // no change
    fake.sv.shell.SetAdditionalConcreteTick(true);                     // change

    EXPECT_EQ(clicks, QStringList({"Form03_Beton.ChB_Randabstand3+", "zusBeton+"}));
    EXPECT_EQ(fake.calls.size(), 4);
}

TEST(FakeServices, ResultWindowActsAsIfContinueWasPressed)
{
    auto ds = std::make_unique<DesignState>();
    ds->Schienenprofil = 4;
    ds->Durchmesser[4] = 5;
    FakeServices fake(ds.get());
    int continued = 0;
    fake.onResultContinue = [&] { ++continued; };

    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 3);
    fake.sv.pages.ShowResultWindow();
    EXPECT_EQ(fake.ItemIndex(ListId::Form02_CB_Durchmesser), 5); // takes over the run's size
    EXPECT_TRUE(fake.reportCommandsEnabled);
    EXPECT_EQ(continued, 1);

    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0); // "auto" stays "auto"
    fake.sv.pages.ShowResultWindow();
    EXPECT_EQ(fake.ItemIndex(ListId::Form02_CB_Durchmesser), 0);
    EXPECT_EQ(fake.calls, QStringList({"ShowResultWindow", "ShowResultWindow"}));
}
