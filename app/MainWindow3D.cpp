// The main window's side of the 3D view: the tab change, the wheel and the
// pick that leads from a part of the model to its input.
#include "app/LabelInputOpener.h"
#include "app/MainWindow.h"
#include "view3d/BracketTable.h"
#include "view3d/Camera.h"
#include "view3d/DetailTable.h"
#include "view3d/ModelBuilder.h"
#include "view3d/View3DPanel.h"

#include <QTabWidget>

#include <array>

namespace brevanto {

namespace {
constexpr int kTab3D = 2;
} // namespace

void TForm00_Haupt::PageControl1Change(int tab)
{
    // The zoom buttons and the DXF button act on the 2D drawings only.
    if (tab == kTab3D) {
        Panel_Zoom->hide();
    } else {
        Panel_Zoom->show();
        FormResize();
    }
}

void TForm00_Haupt::FormMouseWheelDown()
{
    ds.SceneScale = view3d::WheelScale(ds.SceneScale, true);
    viewer3D_->SceneScaleChanged();
}

void TForm00_Haupt::FormMouseWheelUp()
{
    ds.SceneScale = view3d::WheelScale(ds.SceneScale, false);
    viewer3D_->SceneScaleChanged();
}

void TForm00_Haupt::GLSceneViewer1Picked(const std::string& pickTag)
{
    // The channel leads to the profile list of the channel page, a value
    // text to the input of its value; an edge distance only while its edge
    // is ticked.
    struct Row {
        const char* tag;
        int panel;
        const char* focus;
        bool guarded;
        CheckId tick;
    };
    static constexpr Row rows[] = {
        {view3d::kPickChannel, 2, "CB_Schienenprofil", false, CheckId::Form03_ChB_Randabstand3},
        {view3d::kPickLengthText, 2, "CB_Lange", false, CheckId::Form03_ChB_Randabstand3},
        {view3d::kPickThicknessText, 3, "E_BetonDicke", false, CheckId::Form03_ChB_Randabstand3},
        {view3d::kPickEdgeC12Text, 3, "E_Randabstand3", true, CheckId::Form03_ChB_Randabstand3},
        {view3d::kPickEdgeC11Text, 3, "E_Randabstand4", true, CheckId::Form03_ChB_Randabstand4},
        {view3d::kPickEdgeC21Text, 3, "E_Randabstand1", true, CheckId::Form03_ChB_Randabstand1},
        {view3d::kPickEdgeC22Text, 3, "E_Randabstand2", true, CheckId::Form03_ChB_Randabstand2},
    };
    auto open = [this](int panel, const char* focus) {
        LabelTarget target;
        target.panel = panel;
        target.focus = focus;
        LabelInputOpener(ds, [this](int n) { return categoryPanel(n); }).Execute(target);
    };
    for (const Row& row : rows) {
        if (pickTag != row.tag) continue;
        if (row.guarded && !sv_.pages.IsChecked(row.tick)) return;
        open(row.panel, row.focus);
        return;
    }

    // A value text of the bracket leads to its input only while its variant
    // is the active one: the fixture thickness on the channel page, the
    // bracket's dimensions and bolts on panel 9, its loads on panel 10.
    struct BracketRow {
        int variant;
        int panel;
        std::array<const char*, 8> inputs;
    };
    static constexpr BracketRow bracketRows[] = {
        {1, 2, {"E_Anbauteildicke"}},
        {1, 9, {"E_KonB", "E_KonDS", "E_KonAr1", "E_KonAr2", "E_KonH"}},
        {1, 10, {"E_KonAz", "E_KonAx", "E_KonNd", "E_KonVyd", "E_KonVxd"}},
        {2, 2, {"E_Anbauteildicke"}},
        {2, 9, {"E_2_KonAr1", "E_2_KonAr2", "E_2_KonB", "E_2_KonH", "E_2_KonA", "E_2_KonDS"}},
        {2, 10, {"E_2_KonAz", "E_2_KonAy", "E_2_KonNd", "E_2_KonVyd", "E_2_KonVxd"}},
        {3, 2, {"E_Anbauteildicke"}},
        {3, 9, {"E_3_KonAr1", "E_3_KonAr2", "E_3_KonB", "E_3_KonX", "StrGrid_3_Kon"}},
        {3, 10, {"E_3_KonAx", "E_3_KonAy", "E_3_KonNd", "E_3_KonMzd", "E_3_KonVyd", "E_3_KonMyd", "E_3_KonVxd",
                 "E_3_KonMxd"}},
    };
    for (const BracketRow& row : bracketRows) {
        if (row.variant != ds.KonBerJ) continue;
        for (const char* input : row.inputs)
            if (input && pickTag == view3d::BracketPickTag(row.variant, input)) {
                open(row.panel, input);
                return;
            }
    }
}

} // namespace brevanto
