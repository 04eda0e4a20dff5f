// The bracket variant commands of the main window: tabs, panels, menu items,
// the channel page's bracket inputs, the variant's defaults, the edge
// defaults (kept on a restore under the write guard), the return to no
// bracket, and the variant recorded for the position.
#include "app/MainWindow.h"
#include "widgets/CategoryPanel.h"
#include "widgets/VclControls.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/common/StringGrid.h"
#include "project/DataModule.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace brevanto;

namespace {

struct Variants : test::ProgramFixture {
    QList<int> recorded;

    void SetUp() override
    {
        createProgram();
        form->seams.setPositionVariant = [this](int v) { recorded << v; };
        startProgram();
    }
    DesignState& ds() { return form->ds; }
    bool tab(int i) const { return form->PageControl1->isTabVisible(i); }
};

TEST_F(Variants, GeneralBracketFromThe3DTabShowsTheBracketTab)
{
    form->PageControl1->setCurrentIndex(2);
    Form03_Beton->E_Randabstand4->setText("250");
    ds().Randabstand4 = 250;
    form->KonsoleV3Click();
    EXPECT_EQ(ds().KonBerJ, 3);
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    EXPECT_FALSE(tab(0));
    EXPECT_TRUE(tab(1));
    EXPECT_TRUE(tab(2));
    EXPECT_FALSE(form->KonsoleV3->isEnabled());
    EXPECT_TRUE(form->KonsoleV0->isEnabled());
    EXPECT_TRUE(form->CategoryPanel9->isVisibleTo(form));
    EXPECT_FALSE(form->CategoryPanel9->collapsed());
    EXPECT_FALSE(form->CategoryPanel7->isVisibleTo(form));
    EXPECT_TRUE(Form09_3_Konsolenabmessungen->GrB_Schrauben3->isVisibleTo(form));
    EXPECT_EQ(Form09_3_Konsolenabmessungen->StrGrid_3_Kon->RowCount(), 3);
    EXPECT_EQ(ds().Lasttyp, LoadArrangement::Any);
    EXPECT_EQ(ds().AnzahlLast, 2);
    // The edge default of a bracket.
    EXPECT_FLOAT_EQ(ds().Randabstand4, 100);
    EXPECT_EQ(Form03_Beton->E_Randabstand4->text(), "100");
    EXPECT_TRUE(Form03_Beton->ChB_Randabstand4->isChecked());
    EXPECT_EQ(recorded, QList<int>({3}));
}

TEST_F(Variants, SlabEdgeBracketSetsBothEdgesAndCentresTheBolts)
{
    ds().KonB = 200;
    ds().KonBoltDs = 100;
    ds().KonBoltAnz = 3;
    form->KonsoleV2Click();
    EXPECT_FLOAT_EQ(ds().KonBoltX[1], 0);
    EXPECT_FLOAT_EQ(ds().KonBoltX[3], 200);
    EXPECT_FLOAT_EQ(ds().Randabstand3, 100);
    EXPECT_TRUE(Form03_Beton->ChB_Randabstand3->isChecked());
    EXPECT_FLOAT_EQ(ds().KonAr1, 80);
    EXPECT_FLOAT_EQ(ds().KonH, 70);
    EXPECT_EQ(ds().Lasttyp, LoadArrangement::Continuous);
    // The load panel is closed; of its boxes only variant 2's is shown in it.
    EXPECT_FALSE(Form10_2_KonsolenBelastung->GrB_KonsoleBelastung->isHidden());
    EXPECT_TRUE(Form10_1_KonsolenBelastung->GrB_KonsoleBelastung->isHidden());
}

// A bracket chosen from the menu puts its edges in place: the concrete row
// of the file holds the edges the design is run with, typed before on
// another bracket's position or not, so that the file opened afresh
// designs the same.
TEST_F(Variants, TheFileHoldsTheEdgesABracketChosenPutsInPlace)
{
    const auto stored = [this] {
        std::pair<double, double> edges{-1, -1};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edges");
            db.setDatabaseName(data->workingFile());
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare("SELECT Randabstand3, Randabstand4 FROM Menu03_Beton WHERE PositionNames = ?");
                q.addBindValue(Form01_Projektverwaltung->CurrentPositionName());
                if (q.exec() && q.next()) edges = {q.value(0).toDouble(), q.value(1).toDouble()};
            }
        }
        QSqlDatabase::removeDatabase("edges");
        return edges;
    };
    const struct {
        int variant;
        const char* typed; // edges 3 and 4 typed afterwards, none for the last
    } steps[] = {{2, "150"}, {3, "160"}, {2, nullptr}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.variant);
        (form->*(step.variant == 2 ? &TForm00_Haupt::KonsoleV2Click : &TForm00_Haupt::KonsoleV3Click))();
        EXPECT_EQ(stored(), std::make_pair(double(ds().Randabstand3), double(ds().Randabstand4)));
        EXPECT_FLOAT_EQ(ds().Randabstand4, 100);
        if (!step.typed) continue;
        Form03_Beton->E_Randabstand3->setText(step.typed);
        Form03_Beton->E_Randabstand3Exit();
        Form03_Beton->E_Randabstand4->setText(step.typed);
        Form03_Beton->E_Randabstand4Exit();
        ASSERT_EQ(stored(), std::make_pair(double(ds().Randabstand3), double(ds().Randabstand4)));
    }
}

TEST_F(Variants, StoredVariantKeepsThePositionsEdges)
{
    ds().Randabstand4 = 250;
    Form03_Beton->E_Randabstand4->setText("250");
    {
        TDataModule1::RowWriteGuard hold(*data);
        form->KonsoleV1Click();
    }
    EXPECT_FLOAT_EQ(ds().Randabstand4, 250);
    EXPECT_EQ(Form03_Beton->E_Randabstand4->text(), "250");
    EXPECT_TRUE(recorded.isEmpty()); // a restore records nothing
}

TEST_F(Variants, NoBracketResetsTheLoadsAndTheSlidingTick)
{
    form->KonsoleV1Click();
    Form09_1_Konsolenabmessungen->ChB_Kon_Dx->setChecked(true);
    ASSERT_EQ(ds().VerschibDefEnable, 1);
    Form07_Belastung->ChB_VerschibDef->blockSignals(true);
    Form07_Belastung->ChB_VerschibDef->setChecked(false);
    Form07_Belastung->ChB_VerschibDef->blockSignals(false);
    form->PageControl1->setCurrentIndex(2);
    form->KonsoleV0Click();
    EXPECT_EQ(ds().KonBerJ, 0);
    EXPECT_EQ(ds().Lasttyp, LoadArrangement::Single);
    EXPECT_EQ(ds().AnzahlLast, 1);
    EXPECT_EQ(ds().VerschibDefEnable, 0);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(tab(1));
    EXPECT_FALSE(form->CategoryPanel9->isVisibleTo(form));
    EXPECT_TRUE(form->CategoryPanel7->isVisibleTo(form));
    EXPECT_FALSE(form->KonsoleV0->isEnabled());
    EXPECT_EQ(recorded, QList<int>({1, 0}));
}

// Every input of the bracket panels lies inside its panel, for each
// variant: none is cut off at the panel's lower edge.
TEST_F(Variants, EveryBracketInputLiesInsideItsPanel)
{
    const std::function<void()> choose[] = {[this] { form->KonsoleV1Click(); }, [this] { form->KonsoleV2Click(); },
                                            [this] { form->KonsoleV3Click(); }};
    for (int v = 0; v < 3; ++v) {
        choose[v]();
        for (CategoryPanel* panel : {form->CategoryPanel9, form->CategoryPanel10}) {
            QWidget* content = panel->content();
            int inputs = 0;
            for (QWidget* w : content->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(content) || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w)))
                    continue;
                ++inputs;
                const int bottom = w->mapTo(content, QPoint(0, w->height() - 1)).y();
                EXPECT_LT(bottom, content->height())
                    << "variant " << v + 1 << ", " << w->objectName().toStdString();
            }
            EXPECT_GT(inputs, 0) << "variant " << v + 1;
        }
    }
}

} // namespace
