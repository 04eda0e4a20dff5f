// The 3D tab of the main window: the zoom column leaves while it is shown,
// the wheel scales the scene from any tab within its bounds, a picked
// channel opens the profile list, and the tab works with or without OpenGL.
#include "app/MainWindow.h"
#include "tests/app/MainWindowTestSupport.h"
#include "widgets/CategoryPanel.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"
#include "view3d/View3DPanel.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

class View3DTab : public brevanto::testing::MainWindowTest {
protected:
    void wheel(int angle)
    {
        const QPointF at(700, 400);
        QWheelEvent e(at, form->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->windowHandle(), &e);
    }
};

TEST_F(View3DTab, TheZoomColumnAndTheDxfButtonLeaveOnTheThreeDTab)
{
    form->PageControl1->setCurrentIndex(2);
    settle();
    EXPECT_FALSE(form->Panel_Zoom->isVisible());
    EXPECT_FALSE(form->SpBtn_Dxf->isVisible());
    EXPECT_TRUE(form->GLSceneViewer1->isVisible());
    // With OpenGL the viewer draws, without it a note says why.
    auto* viewer = form->viewer3D();
    auto* note = viewer->findChild<QLabel*>("L_NoOpenGL");
    EXPECT_TRUE((viewer->renderer() != nullptr) != (note != nullptr));
    if (note) {
        EXPECT_FALSE(note->text().isEmpty());
    }
    form->PageControl1->setCurrentIndex(0);
    settle();
    EXPECT_TRUE(form->Panel_Zoom->isVisible());
    EXPECT_TRUE(form->SpBtn_Dxf->isVisible());
}

TEST_F(View3DTab, WheelStepsScaleTheSceneWithinItsBoundsOnEveryTab)
{
    form->ds.SceneScale = 1.0f;
    for (int i = 0; i < 30; ++i) wheel(-120); // down
    EXPECT_EQ(form->ds.SceneScale, 2.9999993f);
    form->PageControl1->setCurrentIndex(2);
    settle();
    form->ds.SceneScale = 1.0f;
    wheel(3 * 120); // three steps up in one event
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 0.7f);
    for (int i = 0; i < 30; ++i) wheel(120);
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 0.6f);
    // A fine wheel sends parts of a step: two halves make one step down.
    form->ds.SceneScale = 1.0f;
    wheel(-60);
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 1.0f);
    wheel(-60);
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 1.1f);
}

TEST_F(View3DTab, APickedChannelOpensTheProfileList)
{
    CategoryPanel* panel = form->categoryPanel(2);
    if (!panel->collapsed()) panel->collapse();
    form->GLSceneViewer1Picked(view3d::kPickChannel);
    settle();
    EXPECT_FALSE(panel->collapsed());
    // The window's focus, which the application's follows once the window
    // is active (on a bare X server nothing activates it).
    QWidget* focus = form->focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), "CB_Schienenprofil");
    // The empty background leads nowhere.
    form->categoryPanel(3)->expand();
    settle();
    form->GLSceneViewer1Picked("");
    settle();
    EXPECT_FALSE(form->categoryPanel(3)->collapsed());
}

TEST_F(View3DTab, ManyResizesKeepTheDrawnScaleInItsBounds)
{
    form->PageControl1->setCurrentIndex(2);
    settle();
    for (int i = 0; i < 100; ++i) form->resize(1300 + (i % 2) * 100, 900);
    settle();
    if (auto* r = form->viewer3D()->renderer()) {
        const view3d::Mat4 p = r->camera().Projection(1.5f);
        EXPECT_TRUE(view3d::IsFinite(p));
        // The drawn scale is at most 3: the picture is no more than three
        // times the size of scale 1.
        view3d::Camera unit;
        unit.SetScale(1);
        EXPECT_LE(p(1, 1), unit.Projection(1.5f)(1, 1) * 3.0001f);
    }
    EXPECT_TRUE(std::isfinite(form->ds.SceneScale));
}

} // namespace
