// A bracket position is its own: the loads its printed member drawing shows
// are the forces its bracket analysis put at its T-bolts, labelled as the
// design values they are, never the characteristic load list it copied
// from a channel position or the one a position shown before left behind;
// and its bracket page's sliding tick alone decides how far the bracket
// slides, so that the position designs and prints the same whether it was
// just made, chosen again after others, or reopened after a restart.
//
// A project of four positions built through the real windows: a channel
// with one characteristic load that may slide by 60 mm; the slab-top
// bracket added as its copy; a general bracket added as a copy of the
// channel as well; a channel with three characteristic loads. Each is
// designed and printed (both forms, the PDF read back) in several orders,
// then again after Save, a restart and Open, and after a language switch.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "tests/app/support/PrintedReport.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/report/support/PdfTools.h"
#include "widgets/VclControls.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace brevanto;

namespace {

// What one design run of a position showed and printed.
struct Printed {
    QStringList resultWindow; // every row of the result window's tree
    QString shortForm, longForm;
    QString page1Short, page1Long; // page 1: input data and the member drawing
    std::vector<float> boltTensions; // the tensions the run designed with
};

void AddTree(QStringList& out, QTreeWidgetItem* item, int depth)
{
    QString line(depth, QLatin1Char('>'));
    for (int c = 0; c < item->columnCount(); ++c) line += QLatin1Char('|') + item->text(c);
    out << line;
    for (int i = 0; i < item->childCount(); ++i) AddTree(out, item->child(i), depth + 1);
}

// Two printed texts alike line for line; else the lines that differ.
::testing::AssertionResult SameText(const QString& now, const QString& before)
{
    const QStringList a = now.split(QLatin1Char('\n')), b = before.split(QLatin1Char('\n'));
    QStringList differ;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && differ.size() < 12; ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<none>"), y = i < b.size() ? b[i] : QStringLiteral("<none>");
        if (x != y) differ << QStringLiteral("line %1: now \"%2\", before \"%3\"").arg(i + 1).arg(x, y);
    }
    if (differ.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ.join(QLatin1Char('\n')).toStdString();
}

// The load labels of the member drawing: "Ng1=12,75kN", "Vyd2=1,88kN".
const QRegularExpression kCharacteristicLabel(QStringLiteral("\\b(Ng|Nq|Vyg|Vyq|Vxg|Vxq)\\d+="));
const QRegularExpression kDesignLabel(QStringLiteral("\\b(Nd|Vyd|Vxd)(\\d+)=(-?\\d+[.,]\\d\\d)kN"));

enum Row { kChannel = 1, kSlabTop = 2, kGeneral = 3, kThreeLoads = 4 };

struct OwnBracketPositions : test::ProgramFixture {
    // The German engineer's computer: numbers typed with a decimal comma.
    LocaleScope locale{"de_DE"};
    QString project;
    Printed last;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }

    // The program's start, on `reopen` when given, wired to record the
    // result window and to answer the file and position dialogs.
    void Start(const QString& reopen = {})
    {
        project = dir.path() + "/Halle.qzp";
        ASSERT_NO_FATAL_FAILURE(createProgram());
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            last = {};
            for (int i = 0; i < FormErgebnis->VST->topLevelItemCount(); ++i)
                AddTree(last.resultWindow, FormErgebnis->VST->topLevelItem(i), 0);
            last.resultWindow << FormErgebnis->L_Schiene_Bez->text() << FormErgebnis->L_Schraube_Bez->text();
            const DesignState& d = form->ds;
            for (int k = 1; k <= d.AnzahlLast; ++k) last.boltTensions.push_back(d.KraftN[d.Schienenprofil][k]);
            FormErgebnis->BitBtn_WeiterClick();
        };
        data->seams.saveFileName = [this](const QString&, const QString&, const QString&) { return project; };
        data->seams.openFileName = [this](const QString&, const QString&) { return project; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
        if (!reopen.isEmpty()) form->ReopenAtStart(reopen);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        AddPositionsAsOffered();
    }

    // ---- the engineer's hands -----------------------------------------------
    static void Choose(int row) { ChoosePosition(row); }
    static void AddAndChoose() { AddAndChoosePosition(); }
    static void Cell(int col, int row, const char* value) { TypeLoadCell(col, row, value); }
    // Ng, Nq, Vyg, Vyq of load `row` (grid columns 5 to 8).
    static void CharacteristicLoad(int row, const char* ng, const char* nq, const char* vyg, const char* vyq)
    {
        Cell(5, row, ng);
        Cell(6, row, nq);
        Cell(7, row, vyg);
        Cell(8, row, vyq);
    }
    static void Force(TForm10_KonsolenBelastungBase* page, VclEdit* edit, float DesignState::*field, const char* v)
    {
        edit->setText(QString::fromLatin1(v));
        page->ForceExit(edit, field);
    }

    // Builds the four positions of the project.
    void BuildProject()
    {
        ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 2);
        // 1: a user length of 350 mm, one characteristic load that may slide
        // by 60 mm along the channel.
        TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
        f2->CB_TypLange->setCurrentIndex(1);
        f2->CB_TypLange->OnChange();
        f2->E_Lange->setText(QStringLiteral("350"));
        f2->E_LangeExit();
        TForm07_Belastung* f7 = Form07_Belastung;
        f7->ChB_Bemes->setChecked(false);
        CharacteristicLoad(1, "12,75", "8,5", "3,25", "2,4");
        f7->ChB_VerschibDef->setChecked(true);
        f7->E_VerschibDef->setText(QStringLiteral("60"));
        f7->E_VerschibDefExit();
        ASSERT_EQ(form->ds.VerschibDefEnable, 1);

        // 2: its copy, the bracket on the slab top; the bracket page's own
        // sliding tick stays unticked.
        AddAndChoose();
        form->KonsoleV1Click();
        ASSERT_FALSE(Form09_1_Konsolenabmessungen->ChB_Kon_Dx->isChecked());
        TForm10_KonsolenBelastungBase* p1 = Form10_1_KonsolenBelastung;
        Force(p1, p1->E_Nd, &DesignState::KonNd, "8,25");
        Force(p1, p1->E_Vyd, &DesignState::KonVyd, "3,75");
        Force(p1, p1->E_Vxd, &DesignState::KonVxd, "1,25");

        // 3: another copy of the channel, the general bracket with a moment.
        Choose(kChannel);
        AddAndChoose();
        form->KonsoleV3Click();
        TForm10_KonsolenBelastungBase* p3 = Form10_3_KonsolenBelastung;
        Force(p3, p3->E_Nd, &DesignState::KonNd, "12,75");
        Force(p3, p3->E_Vyd, &DesignState::KonVyd, "4,5");
        Force(p3, p3->E_Vxd, &DesignState::KonVxd, "1,25");
        Force(p3, p3->E_Myd, &DesignState::KonMyd, "0,85");

        // 4: a channel with three characteristic loads 100 mm apart.
        Choose(kChannel);
        AddAndChoose();
        f7->CB_Lasttyp->setCurrentIndex(2);
        f7->CB_Lasttyp->OnChange();
        f7->E_AnzahlLast->setText(QStringLiteral("3"));
        f7->E_AnzahlLastExit();
        f7->E_Lastabst->setText(QStringLiteral("100"));
        f7->E_LastabstExit();
        CharacteristicLoad(1, "2,25", "1,5", "0,85", "0,6");
        ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 5);
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    }

    // Short (2) or long form (1) through F2 / F3, written to PDF.
    QString PrintPdf(int kind, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(test::PrintReportToPdf(form, Form_FR, kind, path)) << errorBoxes.join('\n').toStdString();
        return path;
    }

    // Position `row` chosen, designed and printed in both forms.
    Printed DesignAndPrint(int row)
    {
        Choose(row);
        last = {};
        form->SpBtn_CalcClick();
        EXPECT_TRUE(form->Langform->isEnabled()) << errorBoxes.join('\n').toStdString();
        Printed p = last;
        const QString s = PrintPdf(ReportVariant::Short, QStringLiteral("short.pdf"));
        p.shortForm = PdfText(s);
        p.page1Short = PdfText(s, 1);
        const QString l = PrintPdf(ReportVariant::Long, QStringLiteral("long.pdf"));
        p.longForm = PdfText(l);
        p.page1Long = PdfText(l, 1);
        return p;
    }

    // The bolt forces of the current bracket position's run, a bolt in
    // compression carrying no tension.
    std::vector<float> BoltForces() const
    {
        const DesignState& d = form->ds;
        const int size = d.Durchmesser[d.Schienenprofil];
        std::vector<float> forces;
        for (int k = 1; k <= d.KonBoltAnz; ++k) forces.push_back(std::max(0.0f, d.BracketBoltForces[size][k]));
        return forces;
    }

    // Page 1 of a bracket position labels its loads with its own design
    // forces and nothing else: every "Nd k" its bolt's tension, no
    // characteristic label at all.
    void ExpectOwnDrawnLoads(const Printed& p, const std::string& where)
    {
        for (const QString* page : {&p.page1Short, &p.page1Long}) {
            const auto stray = kCharacteristicLabel.match(*page);
            EXPECT_FALSE(stray.hasMatch()) << where << ": page 1 draws " << stray.captured(0).toStdString();
            int tensions = 0;
            for (auto it = kDesignLabel.globalMatch(*page); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(1) != QLatin1String("Nd")) continue;
                const auto k = static_cast<size_t>(m.captured(2).toInt());
                ASSERT_GE(k, 1u);
                ASSERT_LE(k, p.boltTensions.size()) << where;
                EXPECT_EQ(m.captured(3), FormatFixed(p.boltTensions[k - 1], 6, 2).trimmed())
                    << where << ": Nd" << k;
                ++tensions;
            }
            EXPECT_GT(tensions, 0) << where << ": no bolt force drawn on page 1";
        }
    }
};

TEST_F(OwnBracketPositions, EachDrawsAndDesignsItsOwnLoadsInEveryOrderAndAfterReopening)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());

    // First runs: what each position shows and prints.
    std::map<int, Printed> first;
    for (const int row : {kChannel, kSlabTop, kGeneral, kThreeLoads}) first[row] = DesignAndPrint(row);

    // The brackets design with their bolt forces and draw those.
    for (const int row : {kSlabTop, kGeneral}) {
        Choose(row);
        form->SpBtn_CalcClick();
        EXPECT_EQ(first[row].boltTensions, BoltForces()) << "position " << row;
        ExpectOwnDrawnLoads(first[row], "position " + std::to_string(row));
        // Neither bracket slides: their pages' ticks are unticked, whatever
        // the channel they were copied from allowed its load.
        EXPECT_EQ(form->ds.VerschibDefEnable, 0) << "position " << row;
    }
    // The channels keep their characteristic labels.
    EXPECT_TRUE(first[kChannel].page1Short.contains(QStringLiteral("Ng1=12,75kN")));
    EXPECT_TRUE(first[kThreeLoads].page1Long.contains(QStringLiteral("Ng3=2,25kN")));

    // Other orders give the same results and the same pages.
    for (const std::vector<int>& order : {std::vector<int>{4, 3, 2, 1}, std::vector<int>{2, 4, 1, 3}}) {
        std::string seen;
        for (const int row : order) {
            seen += std::to_string(row);
            const Printed p = DesignAndPrint(row);
            const std::string where = "order " + seen + ", position " + std::to_string(row);
            EXPECT_EQ(p.resultWindow, first[row].resultWindow) << where;
            EXPECT_TRUE(SameText(p.shortForm, first[row].shortForm)) << where;
            EXPECT_TRUE(SameText(p.longForm, first[row].longForm)) << where;
        }
    }

    // Save, end the program, start it again on the file: each position,
    // designed with nothing designed before it, shows and prints what it
    // did before.
    form->SpBtn_SaveClick();
    ASSERT_TRUE(QFileInfo::exists(project));
    program.reset();
    ASSERT_NO_FATAL_FAILURE(Start(project));
    ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 5);
    for (const int row : {kGeneral, kSlabTop, kThreeLoads, kChannel}) {
        const Printed p = DesignAndPrint(row);
        const std::string where = "after reopening, position " + std::to_string(row);
        EXPECT_EQ(p.resultWindow, first[row].resultWindow) << where;
        EXPECT_TRUE(SameText(p.shortForm, first[row].shortForm)) << where;
        EXPECT_TRUE(SameText(p.longForm, first[row].longForm)) << where;
    }

    // In English the drawn loads are still the bracket's own; back in
    // German the pages are those of the first run.
    form->English1Click();
    for (const int row : {kSlabTop, kGeneral})
        ExpectOwnDrawnLoads(DesignAndPrint(row), "in English, position " + std::to_string(row));
    form->Deutsch1Click();
    for (const int row : {kSlabTop, kChannel}) {
        const Printed p = DesignAndPrint(row);
        EXPECT_TRUE(SameText(p.longForm, first[row].longForm)) << "after a language switch, position " << row;
    }
}

} // namespace
