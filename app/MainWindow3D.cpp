// The main window's side of the 3D view: the tab change, the wheel and the
// pick that leads from a part of the model to its input.
#include "app/LabelInputOpener.h"
#include "app/MainWindow.h"
#include "view3d/Camera.h"
#include "view3d/DetailTable.h"
#include "view3d/ModelBuilder.h"
#include "view3d/View3DPanel.h"

#include <QTabWidget>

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
    for (const Row& row : rows) {
        if (pickTag != row.tag) continue;
        if (row.guarded && !sv_.pages.IsChecked(row.tick)) return;
        LabelTarget target;
        target.panel = row.panel;
        target.focus = row.focus;
        LabelInputOpener(ds, [this](int n) { return categoryPanel(n); }).Execute(target);
        return;
    }
}

} // namespace brevanto
