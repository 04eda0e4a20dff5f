// The short-form report of a designed position, read on the page model and
// through the PDF: page 1's input data and overall result, the loads, the
// decisive proofs, the summary and the closing notes. The report texts come
// from the language table, so the test lives with the program's shell.
#include "app/LanguageTexts.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "report/ClosingNotes.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "report/ShortForm.h"
#include "report/support/PdfTools.h"
#include "tests/design/support/FakeServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace brevanto;
using brevanto::testing::PdfText;

namespace {

class ShortFormReport : public ::testing::Test {
protected:
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};
    ReportLayout layout;
    ReportTextTable texts;
    ReportPageInputs page;
    QTemporaryDir dir;

    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form02_CB_Schienenprofil,
                        {"Alle Schienen", "28/15", "38/17", "40/25", "49/30", "54/33", "72/49", "40/22",
                         "50/30", "52/34"},
                        0);
        fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"}, 0);
        fake.PresetList(ListId::Form02_CB_Material, {"feuerverzinkt", "nichtrostend"}, 0);
        fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "Streckenlast", "beliebige Lasten"},
                        0);
        ds.ProfileCount = 9;
        ds.ProfilesToDesign = 9;
        fake.onResultContinue = [this] {
            UpdateBoltPositions(ds);
            RunInputChecks(ds, fake.sv);
        };
        RunDesignCalculation(ds, fake.sv);
        SetLanguage(0);
        layout.ReportFigureHeight = 433;
        page.boltGalvanised = true;
        page.concreteText = "C20/25";
        page.subsoilText = "gerissen";
        page.edgeChecked[4] = true; // the default position has the edge c1,1
    }

    void SetLanguage(int language)
    {
        ds.Language = language;
        ApplyDesignStateTexts(ds, language);
        for (int i = 765; i <= 964; ++i)
            texts[i] = LookUpText("Form_FR", "ReportTexts", language, i);
        for (int e = 0; e < 4; ++e)
            page.edgeWarningTexts[static_cast<size_t>(e)] =
                LookUpText("FormErgebnis", "CheckTexts", language, 29 + e);
        const int p = ds.Schienenprofil;
        page.profileText = QStringLiteral("KLVA ") + fake.ItemText(ListId::Form02_CB_Schienenprofil, p)
                           + QStringLiteral("-");
        page.boltText = fake.ItemText(ListId::Form02_CB_Durchmesser, ds.Durchmesser[p]);
        for (int r = 1; r <= 3; ++r)
            page.densityCaption[r] = QStringLiteral("Dichte %1").arg(r);
    }

    void Build()
    {
        ds.ReportSectionNo = 0;
        ReportBuild b{layout, ds, texts, page, ds.Schienenprofil};
        BuildShortForm(b);
    }

    // Every text of page `index` (0-based) in the order it was made.
    QStringList PageTexts(int index) const
    {
        QStringList out;
        for (const ReportItem& item : layout.Report.pages.at(static_cast<size_t>(index)).items)
            if (const auto* cell = std::get_if<ReportTextCell>(&item))
                out << cell->text;
        return out;
    }

    QString Pdf()
    {
        const QString path = dir.filePath("short.pdf");
        EXPECT_TRUE(WriteReportPdfFile(layout.Report, path).ok());
        return PdfText(path);
    }
};

// Each needle after the one before it.
void ExpectInOrder(const QString& text, const QStringList& needles)
{
    qsizetype at = 0;
    for (const QString& n : needles) {
        const qsizetype found = text.indexOf(n, at);
        EXPECT_GE(found, 0) << "missing after position " << at << ": " << n.toStdString();
        if (found >= 0)
            at = found + n.size();
    }
}

TEST_F(ShortFormReport, DefaultPositionReadsInOrderFromInputDataToTheNotes)
{
    const int p = ds.Schienenprofil;
    ASSERT_EQ(p, 1);
    ASSERT_TRUE(UtilisationPasses(ds.ProfileMaxUtil[p], ds.AllowedUtilisation));
    Build();
    const QString percent = FormatFixed(ds.ProfileMaxUtil[p] * 100.0, 5, 2);
    const QString text = Pdf();
    ExpectInOrder(text, {"1. Eingabedaten", "Ankerschiene:", "KLVA 28/15-, l = ", "mm, 2 Anker",
                         "Gesamtergebnis der Bemessung:", "OK (Maximale Auslastung " + percent + "%)",
                         "2. Belastungen", "Lastpunkt", "3. Maßgebende Nachweise", "Anker1",
                         "Zug - Verbindung zwischen Anker und Schiene", " %", "Last" + QString::number(ds.DecisiveLoad[p]),
                         "Zug - Aufbiegung der Schiene", "4. Zusammenfassung der Bemessungsergebnisse",
                         "Alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist " + percent + " %",
                         "* Die anzuschließenden Kräfte", "* Dieser Berechnung liegen", "neuen Bemessung erfolgen.",
                         "* Grundlage der Bemessung", "Plausibilität", "keine Gewährleistung", "überprüfen lässt."});
    EXPECT_FALSE(text.contains("Nachweis nicht OK"));
    // Page 1 only: the loads start page 2.
    EXPECT_FALSE(PdfText(dir.filePath("short.pdf"), 1).contains("Belastungen"));
    // The report rounded nothing in the design state.
    const float before = ds.ProfileMaxUtil[p];
    Build();
    EXPECT_EQ(ds.ProfileMaxUtil[p], before);

    SetLanguage(1);
    Build();
    ExpectInOrder(Pdf(), {"Overall result:", "OK (Maximum utilisation " + percent + "%)"});
}

TEST_F(ShortFormReport, ClosingNotesAreExactlyTheSixFixedLinesWithoutConditions)
{
    Build();
    const QStringList all = PageTexts(static_cast<int>(layout.Report.pages.size()) - 1);
    const qsizetype first = all.indexOf(texts[851]);
    ASSERT_GE(first, 0);
    EXPECT_EQ(all.mid(first, 6), QStringList({texts[851], texts[852], texts[853], texts[854], texts[855],
                                             texts[856]}));
    // Nothing after the six lines but the page frame's own texts, which
    // the page made before its cells.
    EXPECT_EQ(all.size(), first + 6);
}

TEST_F(ShortFormReport, ConditionalNotesFollowTheDesignOwnValues)
{
    const int p = ds.Schienenprofil;
    const int k = ds.DecisiveAnchor[p];
    struct Case {
        const char* name;
        int zbew, rand;
        float proofOk;
        int calcOption, qzp;
        QList<int> notes;
    } cases[] = {
        {"tension rebar not needed", 1, 2, 1.0f, 0, 1, {862}},
        {"tension rebar needed", 1, 2, 0.0f, 0, 1, {}},
        {"edge rebar not needed", 0, 3, 1.0f, 0, 1, {863}},
        {"both not needed", 1, 3, 1.0f, 0, 1, {864}},
        {"assessment values by the design option", 0, 0, 0.0f, 2, 1, {860}},
        {"assessment values by the settings", 0, 0, 0.0f, 0, 2, {860}},
    };
    for (const Case& c : cases) {
        ds.ZbewehrungEnable = c.zbew;
        ds.RandBewehrung = c.rand;
        ds.ReinforcementProofOk[k][p] = c.proofOk;
        ds.CalcOption = c.calcOption;
        ds.QZP_ETA = c.qzp;
        Build();
        const QStringList all = PageTexts(static_cast<int>(layout.Report.pages.size()) - 1);
        const qsizetype last = all.indexOf(texts[856]);
        ASSERT_GE(last, 0) << c.name;
        QStringList expected;
        for (int n : c.notes)
            expected << texts[n];
        EXPECT_EQ(all.mid(last + 1, expected.size()), expected) << c.name;
        for (int n : {860, 862, 863, 864, 865, 861})
            if (!c.notes.contains(n))
                EXPECT_FALSE(all.contains(texts[n])) << c.name << " " << n;
    }
}

TEST_F(ShortFormReport, SpecialBoltAndAlphaPNotesAreTheShortFormsOwnEvaluation)
{
    const int p = ds.Schienenprofil;
    ds.Durchmesser[p] = 3; // M12 on 28/15
    EXPECT_TRUE(SpecialBoltDesignation(ds, p).isEmpty());
    ds.CalcOption = 2;
    EXPECT_EQ(SpecialBoltDesignation(ds, p), "HS 28/15 M12");
    EXPECT_EQ(SpecialBoltDesignation(ds, 4), QString()); // M12 on 49/30 is covered

    // Alpha-p: c1,1 present beyond its minimum and the edge failure decides
    // with exactly the unrounded maximum.
    const int k = ds.DecisiveAnchor[p];
    ds.Randabstand4 = ds.MinEdgeDistance[p] + 10;
    ds.UtilEdgeFailure[k][1][p] = ds.ProfileMaxUtil[p];
    ds.InteractionConcretePow[k][p] = 0.1f;
    EXPECT_TRUE(AlphaPNoteApplies(ds, p, true));
    EXPECT_FALSE(AlphaPNoteApplies(ds, p, false));
    // A value equal only after rounding both to two decimals does not count.
    ds.UtilEdgeFailure[k][1][p] = ds.ProfileMaxUtil[p] + 1e-5f;
    EXPECT_FALSE(AlphaPNoteApplies(ds, p, true));
}

TEST_F(ShortFormReport, FailingDesignSaysSoInEveryVerdict)
{
    const int p = ds.Schienenprofil;
    const int k = ds.DecisiveAnchor[p];
    ds.AllowedUtilisation = 1.0f;
    ds.ProfileMaxUtil[p] = 1.004f; // would print "100.40" anyway
    ds.ProfileMaxUtilAnchors[p] = 1.004f;
    ds.UtilConeN[k][p] = 1.00004f; // two decimals would hide the excess
    Build();
    const QString text = Pdf();
    ExpectInOrder(text, {"Nachweis nicht OK (Maximale Auslastung 100.40%)", "Zug - Kegelförmiger Betonausbruch",
                         "100.004 %", "Nicht alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist 100.40 %",
                         texts[851]});
    EXPECT_FALSE(text.contains("* Die anzuschließenden Kräfte"));
    // The cone row's sign says the action exceeds the resistance.
    const QStringList page2 = PageTexts(1);
    const qsizetype row = page2.indexOf(texts[873]);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(page2.mid(row, 12).contains(" >"));
    EXPECT_FALSE(page2.mid(row, 12).contains(QStringLiteral(" \u2264")));

    // 1.2f against the limit 1.2f is not above it.
    ds.AllowedUtilisation = 1.2f;
    ds.ProfileMaxUtil[p] = 1.2f;
    ds.ProfileMaxUtilAnchors[p] = ds.UtilConeN[k][p] = 0.5f;
    Build();
    EXPECT_TRUE(Pdf().contains("OK (Maximale Auslastung 120.00%)"));
    EXPECT_FALSE(Pdf().contains("Nachweis nicht OK"));
}

TEST_F(ShortFormReport, NonFiniteUtilisationIsNeverOk)
{
    const int p = ds.Schienenprofil;
    const int k = ds.DecisiveAnchor[p];
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ds.ProfileMaxUtil[p] = bad;
        ds.UtilPulloutN[k][p] = bad;
        Build();
        const QString word = std::isnan(bad) ? "NAN" : "INF";
        const QString text = Pdf();
        ExpectInOrder(text, {"Nachweis nicht OK (Maximale Auslastung " + word + "%)", "Zug - Herausziehen",
                             word + " %", "Nicht alle Nachweise"});
        EXPECT_FALSE(text.contains("Alle Nachweise der Tragfähigkeit sind OK"));
    }
}

TEST_F(ShortFormReport, RejectedProfileWarningsFailTheDesignOnPageOneAndInTheSummary)
{
    const int p = ds.Schienenprofil;
    ds.Randabstand4 = ds.MinEdgeDistance[p] - 1; // c1,1 below its minimum
    Build();
    const QString warning = texts.size() ? page.edgeWarningTexts[0].simplified() : QString();
    const QString text = Pdf();
    ExpectInOrder(text, {"Nachweis nicht OK", "Randabstand cmin vom Anker zum Betonrand c11",
                         "Nicht alle Nachweise der Tragfähigkeit sind OK", "c11 ist zu klein"});
    EXPECT_FALSE(PdfText(dir.filePath("short.pdf"), 1).contains("Alle Nachweise der Tragfähigkeit sind OK"));
    EXPECT_FALSE(warning.isEmpty());
}

TEST_F(ShortFormReport, FiftyLoadsRunOverTwoPagesWithoutARepeatedHead)
{
    const int p = ds.Schienenprofil;
    ds.AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = static_cast<float>(i);
        ds.KraftN[p][i] = static_cast<float>(i) / 10;
    }
    ds.DecisiveLoad[p] = 1;
    Build();
    ASSERT_GE(layout.Report.pages.size(), 3u);
    const QStringList page2 = PageTexts(1), page3 = PageTexts(2);
    EXPECT_EQ(page2.count(texts[791]), 1);
    EXPECT_FALSE(page3.contains(texts[791]));
    EXPECT_TRUE(page2.contains("46"));
    EXPECT_FALSE(page2.contains("47"));
    for (const char* row : {"47", "48", "49", "50"})
        EXPECT_TRUE(page3.contains(row)) << row;
    // No row below the page-break line.
    for (size_t pg = 0; pg < layout.Report.pages.size(); ++pg)
        for (const ReportItem& item : layout.Report.pages[pg].items)
            if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->box.top() > 82
                && cell->box.top() < kReportPrintableHeight - 30)
                EXPECT_LE(cell->box.top(), 82 + 2 + kReportPageBreakY + 18) << cell->text.toStdString();
}

TEST_F(ShortFormReport, ChineseReportEmbedsItsTexts)
{
    SetLanguage(2);
    Build();
    const QString text = Pdf();
    EXPECT_TRUE(text.contains(texts[786])) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(texts[851].left(8)));
}

} // namespace
