// The main window's side of the 3D details: a picked value text opens its
// input (an edge distance only while its edge is ticked), and the model
// follows the controls that are not in the state (the loads panel, the
// kind of edge stirrups).
#include "app/MainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "view3d/DetailTable.h"
#include "view3d/View3DPanel.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

class View3DPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm00_Haupt>(dir.path() + "/");
        form->FormShow();
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        settle();
    }
    void TearDown() override { form.reset(); }
    static void settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    const view3d::DetailTable& rebuilt()
    {
        form->viewer3D()->Clear3DModel();
        form->viewer3D()->Build3DModel();
        return form->viewer3D()->builder().details();
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm00_Haupt> form;
};

TEST_F(View3DPick, ValueTextsOpenTheirInputsAndAnUntickedEdgeNothing)
{
    form->CategoryPanel1->expand();
    form->GLSceneViewer1Picked(view3d::kPickLengthText);
    EXPECT_FALSE(form->CategoryPanel2->collapsed());
    EXPECT_EQ(form->focusWidget(), Form02_SchieneSchraube->CB_Lange);

    ASSERT_FALSE(Form03_Beton->ChB_Randabstand3->isChecked());
    EXPECT_FALSE(rebuilt().edgeC12.built);
    QWidget* before = form->focusWidget();
    form->GLSceneViewer1Picked(view3d::kPickEdgeC12Text);
    EXPECT_TRUE(form->CategoryPanel3->collapsed());
    EXPECT_EQ(form->focusWidget(), before);
    form->GLSceneViewer1Picked("");
    EXPECT_EQ(form->focusWidget(), before);

    Form03_Beton->ChB_Randabstand3->setChecked(true);
    settle();
    EXPECT_TRUE(rebuilt().edgeC12.built);
    form->GLSceneViewer1Picked(view3d::kPickEdgeC12Text);
    EXPECT_FALSE(form->CategoryPanel3->collapsed());
    EXPECT_EQ(form->focusWidget(), Form03_Beton->E_Randabstand3);

    form->GLSceneViewer1Picked(view3d::kPickThicknessText);
    EXPECT_EQ(form->focusWidget(), Form03_Beton->E_BetonDicke);
}

TEST_F(View3DPick, LoadTextsOnlyWhileTheLoadsPanelIsOpen)
{
    form->CategoryPanel7->expand();
    settle();
    EXPECT_GE(rebuilt().lastLoadLabel, 0);
    form->CategoryPanel7->collapse();
    settle();
    EXPECT_EQ(rebuilt().lastLoadLabel, -1);
    EXPECT_TRUE(rebuilt().loadArrowsBuilt);
}

} // namespace
