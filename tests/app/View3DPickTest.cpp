// The main window's side of the 3D details: a picked value text opens its
// input (an edge distance only while its edge is ticked), and the model
// follows the controls that are not in the state (the loads panel, the
// kind of edge stirrups); a bracket's value text opens its input only while
// its variant is active.
#include "app/MainWindow.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/support/ProgramFixture.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "view3d/DetailTable.h"
#include "view3d/View3DPanel.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "project/DataModule.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

// The 3D model built anew from the window's state.
const view3d::DetailTable& Rebuilt(TForm00_Haupt& form)
{
    form.viewer3D()->Clear3DModel();
    form.viewer3D()->Build3DModel();
    return form.viewer3D()->builder().details();
}

class View3DPick : public brevanto::testing::MainWindowTest {
protected:
    const view3d::DetailTable& rebuilt() { return Rebuilt(*form); }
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

// The bracket variants need the project's tables for their pages: the
// program's objects, wired as its start wires them (the data module's scratch
// project in the program folder).
class View3DBracketPick : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(createProgram());
        form->FormShow();
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        settle();
    }
    static void settle() { brevanto::testing::MainWindowTest::settle(); }
    // The pick tag of a text of the model just built.
    std::string tagOf(int id) { return form->viewer3D()->builder().scene()[id].pickTag; }
    const view3d::BracketVariantParts& bracket(int variant)
    {
        Rebuilt(*form);
        return form->viewer3D()->builder().bracket()[variant];
    }
    QString focused() const { return form->focusWidget() ? form->focusWidget()->objectName() : QString(); }
};

TEST_F(View3DBracketPick, TheWidthTextOpensTheWidthOfTheActiveVariant)
{
    const std::pair<void (TForm00_Haupt::*)(), const char*> variants[] = {
        {&TForm00_Haupt::KonsoleV1Click, "E_KonB"},
        {&TForm00_Haupt::KonsoleV2Click, "E_2_KonB"},
        {&TForm00_Haupt::KonsoleV3Click, "E_3_KonB"},
    };
    int variant = 0;
    for (const auto& [command, input] : variants) {
        ++variant;
        (form->*command)();
        settle();
        form->CategoryPanel1->expand();
        const std::string tag = tagOf(bracket(variant).width.texts.at(0));
        form->GLSceneViewer1Picked(tag);
        EXPECT_FALSE(form->CategoryPanel9->collapsed()) << variant;
        EXPECT_EQ(focused(), input) << variant;
    }
}

TEST_F(View3DBracketPick, AnotherVariantsTextLeadsNowhereAndALoadTextOpensTheLoadPanel)
{
    form->KonsoleV2Click();
    settle();
    form->CategoryPanel1->expand();
    QWidget* before = form->focusWidget();
    form->GLSceneViewer1Picked(view3d::BracketPickTag(1, "E_KonB"));
    form->GLSceneViewer1Picked(view3d::BracketPickTag(1, "E_Anbauteildicke"));
    EXPECT_TRUE(form->CategoryPanel9->collapsed());
    EXPECT_TRUE(form->CategoryPanel2->collapsed());
    EXPECT_EQ(form->focusWidget(), before);

    // The N label of variant 2 with the load panel collapsed.
    ASSERT_TRUE(form->CategoryPanel10->collapsed());
    form->GLSceneViewer1Picked(tagOf(bracket(2).labels.texts.at(0)));
    EXPECT_FALSE(form->CategoryPanel10->collapsed());
    EXPECT_EQ(focused(), "E_2_KonNd");
    // The plate thickness leads to the channel page.
    form->GLSceneViewer1Picked(tagOf(bracket(2).section.texts.back()));
    EXPECT_EQ(focused(), "E_Anbauteildicke");

    // Variant 3: the first-bolt text leads to the bolt grid.
    form->KonsoleV3Click();
    settle();
    form->GLSceneViewer1Picked(tagOf(bracket(3).endDistance.texts.at(0)));
    EXPECT_EQ(focused(), "StrGrid_3_Kon");
}

// Every value text and load label of each variant's model leads to the
// input its tag names, on the panel that holds it.
TEST_F(View3DBracketPick, EveryBracketTextFocusesItsInput)
{
    void (TForm00_Haupt::*commands[3])() = {&TForm00_Haupt::KonsoleV1Click, &TForm00_Haupt::KonsoleV2Click,
                                            &TForm00_Haupt::KonsoleV3Click};
    for (int variant = 1; variant <= 3; ++variant) {
        (form->*commands[variant - 1])();
        settle();
        const view3d::BracketVariantParts& v = bracket(variant);
        std::vector<std::string> tags;
        for (const view3d::BracketPart* p : {&v.width, &v.spacing, &v.endDistance, &v.section, &v.loadPoint, &v.labels})
            for (int id : p->texts)
                if (!tagOf(id).empty()) tags.push_back(tagOf(id));
        // The pick targets of the variant's builders, two bolts.
        const std::size_t targets[3] = {11, 12, 15};
        EXPECT_EQ(tags.size(), targets[variant - 1]) << variant;
        for (const std::string& tag : tags) {
            form->CategoryPanel1->expand();
            form->GLSceneViewer1Picked(tag);
            EXPECT_EQ(focused().toStdString(), tag.substr(2)) << tag;
        }
    }
}

} // namespace
