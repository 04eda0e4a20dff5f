// A bracket position prints its own T-bolt forces: the loads of the report
// (short and long form), the lip and bolt proofs and the bracket's actions
// are the bolt forces of the position's own bracket analysis, whatever
// position was designed, chosen or copied before. A project of the real
// program: a channel with a large load and two brackets, one of them added
// as a copy of the channel, designed in every order and printed to PDF
// after each run; every row read back computes.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/PrintedReport.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/app/support/ProofRows.h"
#include "pages/support/LocaleScope.h"
#include "widgets/VclControls.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace brevanto;
namespace rows = brevanto::testing::proof_rows;

namespace {

struct BracketActions : test::ProgramFixture {
    // The German engineer's computer: loads typed with a decimal comma.
    LocaleScope locale{"de_DE"};
    TForm_FR* report = nullptr;
    // The tensions of the designed profile's loads as the run left them.
    std::vector<float> designedTensions;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(createProgram());
        report = Form_FR;
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            designedTensions.clear();
            const DesignState& d = form->ds;
            for (int k = 1; k <= d.AnzahlLast; ++k)
                designedTensions.push_back(d.KraftN[d.Schienenprofil][k]);
            FormErgebnis->BitBtn_WeiterClick();
        };
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        AddPositionsAsOffered();
    }

    // A position added (a copy of the current one) and chosen.
    void AddAndChoose()
    {
        TForm01_Projektverwaltung* list = Form01_Projektverwaltung;
        list->VST_Form01ColumnClick(2, 0);
        Choose(list->StrGrid.RowCount() - 1);
    }
    void Choose(int row) { Form01_Projektverwaltung->VST_Form01ColumnClick(0, row); }

    // The bracket's design forces Nd, Vyd and Vxd typed on its load page.
    static void BracketForces(TForm10_KonsolenBelastungBase* page, const char* nd, const char* vyd, const char* vxd)
    {
        const std::pair<VclEdit*, float DesignState::*> edits[] = {
            {page->E_Nd, &DesignState::KonNd}, {page->E_Vyd, &DesignState::KonVyd}, {page->E_Vxd, &DesignState::KonVxd}};
        const char* values[] = {nd, vyd, vxd};
        for (int i = 0; i < 3; ++i) {
            edits[i].first->setText(QString::fromLatin1(values[i]));
            page->ForceExit(edits[i].first, edits[i].second);
        }
    }

    // The bolt forces of the current bracket position's run: the forces of
    // its bracket analysis for the bolt size the run settled on, a bolt in
    // compression carrying no tension.
    std::vector<float> BoltForces() const
    {
        const DesignState& d = form->ds;
        const int size = d.Durchmesser[d.Schienenprofil];
        std::vector<float> forces;
        for (int k = 1; k <= d.KonBoltAnz; ++k)
            forces.push_back(std::max(0.0f, d.BracketBoltForces[size][k]));
        return forces;
    }

    // Row k of a load table, "k x N Vy Vx": N and Vx captured.
    static QRegularExpression LoadRow(size_t k)
    {
        const QString num = QStringLiteral("-?\\d+[.,]\\d\\d");
        return QRegularExpression(QStringLiteral("\\b%1 %2 (%2) %2 (%2)").arg(k).arg(num));
    }

    // Short (2) or long form (1) through F2 / F3, as PDF text.
    QString Print(int kind)
    {
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        EXPECT_TRUE(test::PrintReportToPdf(form, report, kind, path)) << errorBoxes.join('\n').toStdString();
        return rows::Flat(path);
    }

    // Every action printed for the loads of the current position equals
    // its bolt force, the shear along the channel the share `vx` of each
    // bolt; every proof row computes.
    void ExpectOwnActions(const std::vector<float>& own, float vx, const std::string& where)
    {
        const auto& T = report->ReportTexts;
        const DesignState& d = form->ds;
        // Two decimals with the decimal separator the report writes.
        const auto two = [](float v) { return QString::number(static_cast<double>(v), 'f', 2).replace('.', DecimalSeparator()); };

        const QString shortForm = Print(ReportVariant::Short);
        // The load table: "1 x N Vy Vx" per load.
        for (size_t k = 0; k < own.size(); ++k) {
            const auto m = LoadRow(k + 1).match(shortForm, shortForm.indexOf(T[791]));
            ASSERT_TRUE(m.hasMatch()) << where;
            EXPECT_EQ(m.captured(1), two(own[k])) << where << " short form, load " << k + 1;
            EXPECT_EQ(m.captured(2), two(vx)) << where << " short form, load " << k + 1;
        }
        // The decisive load's proofs: each tension action is that load's force.
        const std::vector<rows::Shown> shortRows = rows::ShortFormRows(
            shortForm, T[869], QString::number(4) + T[847], d.AllowedUtilisation);
        const int n = d.DecisiveLoad[d.Schienenprofil];
        ASSERT_GE(n, 1);
        ASSERT_GE(shortRows.size(), 5u) << where;
        // The load's rows close the list: lips, bolt (tension), bolt, lips
        // (shear), the channel's flexure.
        const QString decisive = two(own[static_cast<size_t>(n - 1)]);
        const size_t lips = shortRows.size() - 5;
        EXPECT_EQ(shortRows[lips].action, decisive) << where << " short form lips";
        EXPECT_EQ(shortRows[lips + 1].action, decisive) << where << " short form bolt";

        // The long form: the decisive load's lip and bolt proofs.
        const QString longForm = Print(ReportVariant::Long);
        const std::vector<rows::ProofBlock> blocks = rows::LongFormBlocks(longForm, T[766], T[841].mid(2));
        for (const int heading : {819, 820}) {
            const QString title = T[heading] + QString::number(n) + QStringLiteral(")");
            const auto block = std::find_if(blocks.begin(), blocks.end(),
                                            [&](const rows::ProofBlock& b) { return b.heading == title; });
            ASSERT_NE(block, blocks.end()) << where << " " << title.toStdString();
            if (block->decisive) {
                EXPECT_EQ(block->shown.action, decisive) << where << " " << title.toStdString();
            }
        }
        for (size_t k = 0; k < own.size(); ++k) {
            const auto m = LoadRow(k + 1).match(longForm, longForm.indexOf(T[791]));
            ASSERT_TRUE(m.hasMatch()) << where;
            EXPECT_EQ(m.captured(1), two(own[k])) << where << " long form, load " << k + 1;
            EXPECT_EQ(m.captured(2), two(vx)) << where << " long form, load " << k + 1;
        }
    }
};

TEST_F(BracketActions, EachBracketPositionPrintsItsOwnBoltForcesWhateverWasDesignedBefore)
{
    ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 2);
    // Position 1: a channel with one large characteristic load, Ng 12,75
    // and Nq 8,5 kN: NEd = 1,35 * 12,75 + 1,5 * 8,5 = 29,96 kN.
    TForm07_Belastung* loads = Form07_Belastung;
    loads->ChB_Bemes->setChecked(false);
    for (const auto& [column, value] : {std::pair{5, "12,75"}, std::pair{6, "8,5"}}) {
        loads->StrGrid->SetCells(column, 1, QString::fromLatin1(value));
        loads->StrGrid->SetCol(column);
        loads->StrGrid->SetRow(1);
        loads->CommitGridCell();
    }
    ASSERT_NEAR(form->ds.KraftN[form->ds.Schienenprofil][1], 29.9625f, 1e-4);

    // Position 2, a copy of the channel: the bracket on the slab top.
    AddAndChoose();
    form->KonsoleV1Click();
    BracketForces(Form10_1_KonsolenBelastung, "8", "4", "1");
    // Position 3, a copy of the bracket: the general bracket, lightly loaded.
    AddAndChoose();
    form->KonsoleV3Click();
    BracketForces(Form10_3_KonsolenBelastung, "0,5", "0,5", "0");
    ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 4);

    // Each bracket's own bolt forces, from its first run.
    std::map<int, std::vector<float>> own;
    for (const int row : {2, 3}) {
        Choose(row);
        form->SpBtn_CalcClick();
        own[row] = BoltForces();
        ASSERT_EQ(own[row].size(), 2u);
        EXPECT_EQ(designedTensions, own[row]) << "the run designs with the bolt forces";
    }
    ASSERT_NE(own[2], own[3]);

    // The shear along the channel is shared equally by the two bolts:
    // Vxd / 2 = 1 / 2 = 0,50 kN on the slab top, 0 / 2 on the general
    // bracket (the channel's load list holds no shear along it).
    const std::map<int, float> alongChannel = {{2, 0.5f}, {3, 0.0f}};
    int orders[] = {1, 2, 3};
    do {
        std::string order;
        for (const int row : orders) {
            order += std::to_string(row);
            Choose(row);
            form->SpBtn_CalcClick();
            ASSERT_TRUE(form->Langform->isEnabled()) << errorBoxes.join('\n').toStdString();
            if (row == 1)
                continue;
            EXPECT_EQ(BoltForces(), own[row]) << "order " << order;
            ExpectOwnActions(own[row], alongChannel.at(row), "order " + order + ", position " + std::to_string(row));
        }
    } while (std::next_permutation(std::begin(orders), std::end(orders)));

    // A language switch redraws the channel views: the bracket keeps its own
    // forces through it.
    Choose(1);
    form->SpBtn_CalcClick();
    Choose(2);
    form->SpBtn_CalcClick();
    form->Chinesisch1Click();
    form->Deutsch1Click();
    EXPECT_EQ(BoltForces(), own[2]);
    ExpectOwnActions(own[2], alongChannel.at(2), "after a language switch");
}

// A bracket position chosen takes its own T-bolt loads into the design
// state (which the 3D view and the load list read) once its rows stand,
// not those of the bracket chosen before it. Two slab-top brackets alike
// but for Vxd, 1 and 3 kN: each of the two bolts takes half of it along
// the channel, 0,5 and 1,5 kN.
TEST_F(BracketActions, AChosenBracketPositionTakesUpItsOwnBoltLoads)
{
    AddAndChoose();
    form->KonsoleV1Click();
    BracketForces(Form10_1_KonsolenBelastung, "8", "4", "1");
    AddAndChoose();
    BracketForces(Form10_1_KonsolenBelastung, "8", "4", "3");
    ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 4);
    const std::map<int, float> alongChannel = {{2, 0.5f}, {3, 1.5f}};
    for (const int row : {2, 3, 2}) {
        Choose(row);
        QApplication::processEvents(); // the paint the choice asks for
        const DesignState& d = form->ds;
        ASSERT_EQ(d.KonBoltAnz, 2);
        ASSERT_EQ(d.AnzahlLast, 2);
        for (int k = 1; k <= 2; ++k)
            EXPECT_FLOAT_EQ(d.KraftVx[k], alongChannel.at(row)) << "position " << row << ", bolt " << k;
    }
}

// The concrete class sets the modular ratio of the bracket's cracked
// section: a class chosen from the list moves the T-bolt forces the state
// keeps (every bolt size) to those the next run designs with.
TEST_F(BracketActions, AConcreteClassChosenMovesTheKeptBoltForcesToThoseTheRunFinds)
{
    form->KonsoleV1Click();
    BracketForces(Form10_1_KonsolenBelastung, "8", "4", "1");
    const auto allSizes = [this] {
        const DesignState& d = form->ds;
        std::vector<float> forces;
        for (int size = 1; size < static_cast<int>(kBoltSizeRows); ++size)
            for (int k = 1; k <= d.KonBoltAnz; ++k) forces.push_back(d.BracketBoltForces[size][k]);
        return forces;
    };
    const std::vector<float> before = allSizes();
    TForm03_Beton* concrete = Form03_Beton;
    ASSERT_GT(concrete->CB_Beton->count(), 8);
    concrete->CB_Beton->setCurrentIndex(concrete->CB_Beton->currentIndex() == 0 ? 8 : 0);
    concrete->CB_BetonChange();
    QApplication::processEvents(); // the redraw the choice asks for
    const std::vector<float> chosen = allSizes();
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled()) << errorBoxes.join('\n').toStdString();
    const std::vector<float> designed = allSizes();
    ASSERT_NE(designed, before) << "the bracket's bolt forces do not depend on the concrete";
    EXPECT_EQ(chosen, designed);
}

// A bracket whose plate reaches beyond the 400 mm to which the bracket tab
// cuts the edges: its T-bolt forces are those of the plate as the tab
// shows it (front part 450 mm, edge c1,1 1000 mm: 400 mm bear, 50 mm
// overhang), for the run and for the report printed after it alike.
TEST_F(BracketActions, APlateBeyondTheDrawnEdgePrintsTheBoltForcesItsRunDesignedWith)
{
    form->KonsoleV1Click();
    TForm03_Beton* concrete = Form03_Beton;
    concrete->ChB_Randabstand4->setChecked(true);
    concrete->ChB_Randabstand4Click();
    concrete->E_Randabstand4->setText(QStringLiteral("1000"));
    concrete->E_Randabstand4Exit();
    TForm09_1_Konsolenabmessungen* dims = Form09_1_Konsolenabmessungen;
    dims->E_KonAr2->setText(QStringLiteral("450"));
    dims->E_KonAr2Exit();
    BracketForces(Form10_1_KonsolenBelastung, "8", "4", "1");
    ASSERT_EQ(form->ds.Randabstand4, 1000.0f);
    ASSERT_EQ(form->ds.KonAr2, 450.0f);
    EXPECT_EQ(form->ds.KonAr2OverEdge, 50.0f);
    EXPECT_EQ(form->ds.KonDepthInMember, 400.0f + form->ds.KonAr1);

    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled()) << errorBoxes.join('\n').toStdString();
    const std::vector<float> designed = BoltForces();
    ASSERT_EQ(designed.size(), 2u);
    EXPECT_EQ(designedTensions, designed) << "the run designs with the bolt forces";
    const DesignState& d = form->ds;
    const float peak = std::abs(d.BracketPeakCompression[d.Durchmesser[d.Schienenprofil]]);
    ASSERT_GT(peak, 0.0f);
    ExpectOwnActions(designed, 0.5f, "after the run");
    EXPECT_EQ(BoltForces(), designed) << "the report's build left other bolt forces";
    // The short form's remark names the peak compression under the plate
    // the run analysed.
    const QString shortForm = Print(ReportVariant::Short);
    const QString printed = QString::number(static_cast<double>(peak), 'f', 2).replace('.', DecimalSeparator())
                            + QStringLiteral(" N/mm");
    EXPECT_TRUE(shortForm.contains(printed)) << printed.toStdString();
}

} // namespace
