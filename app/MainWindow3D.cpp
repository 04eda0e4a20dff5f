// The main window's side of the 3D view: the tab change, the wheel and the
// pick that leads from a part of the model to its input.
#include "app/LabelInputOpener.h"
#include "app/MainWindow.h"
#include "view3d/Camera.h"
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
    // The channel leads to the profile list of the channel page.
    if (pickTag == view3d::kPickChannel) {
        LabelTarget target;
        target.panel = 2;
        target.focus = "CB_Schienenprofil";
        LabelInputOpener(ds, [this](int n) { return categoryPanel(n); }).Execute(target);
    }
}

} // namespace brevanto
