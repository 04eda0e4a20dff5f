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
#include "report/MemberFigures.h"
#include "report/ReportDrawingKit.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "report/ShortForm.h"
#include "report/support/PdfTools.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/design/support/FakeServices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace brevanto;
using brevanto::testing::ExpectInOrder;
using brevanto::testing::PdfText;

namespace {

class ShortFormReport : public brevanto::testing::DesignedReportTest {
protected:
    void SetUp() override
    {
        DesignPosition(true);
        SetLanguage(0);
        Layout();
        page.boltGalvanised = true;
        page.concreteText = "C20/25";
        page.subsoilText = "gerissen";
    }

    // The report's page inputs in the language as well.
    void SetLanguage(int language)
    {
        DesignedReportTest::SetLanguage(language);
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
        layout.ReportSectionNo = 0;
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

    QString Pdf(const QString& tag = {})
    {
        return PdfText(WritePdf("short.pdf", tag));
    }
};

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

TEST_F(ShortFormReport, InputRowsFitPageOneWithTheOverallResultAboveTheBreakLine)
{
    const auto resultTop = [this] {
        for (const ReportItem& item : layout.Report.pages.at(0).items)
            if (const auto* c = std::get_if<ReportTextCell>(&item); c && c->text == texts[786])
                return c->box.top() - layout.ReportPageHeader.height();
        return -1.0;
    };
    // No reinforcement: the rows end at 262 and the result lies at 825.
    Build();
    EXPECT_EQ(resultTop(), 825);
    // Every edge cleared: each edge cell says so.
    const QStringList page1 = PageTexts(0);
    EXPECT_EQ(page1.count("   nicht vorhanden, "), 2);
    EXPECT_TRUE(page1.contains("-x nicht vorhanden, "));
    EXPECT_TRUE(page1.contains("-x nicht vorhanden"));
    // Both reinforcements with their second rows: the result lies at 861.
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    Build();
    EXPECT_EQ(resultTop(), 861);
    EXPECT_LT(resultTop(), kReportPageBreakY);
    // A stand-off of 15 mm keeps a blank before its comma.
    ds.Abstand = 15;
    Build();
    EXPECT_TRUE(PageTexts(0).filter(QRegularExpression("^Abstand = 15 mm , Anbauteildicke=")).size() == 1);
}

// The concrete interaction row prints the formula its value comes from:
// the smaller of the power form and the sum over its limit 1.2, the sum
// only with each part within 1 (1.0 + 0.15 = 1.15, 1.15 / 1.2 = 0.958333
// below 1.0 + 0.15^1.5 = 1.0581; 1.4 / 1.2 = 1.166667 below 0.9^1.5 +
// 0.5^1.5 = 1.2074; 0.7^1.5 + 0.45^1.5 = 0.8875 below 1.15 / 1.2; 1.40^1.5
// + 0.26^1.5 = 1.7891 with beta_N above 1); where the supplementary
// reinforcement took over, its interaction is the plain sum once that
// exceeds 1.
TEST_F(ShortFormReport, ConcreteInteractionPrintsTheFormulaItsValueComesFrom)
{
    const int p = ds.Schienenprofil, k = ds.DecisiveAnchor[p];
    const QStringList power = {"ß", "N", "1.5", " + ", "ß", "V", "y 1.5", " + ", "ß", "V", "x 1.5"};
    const QStringList linear = {"ß", "N", " + ", "ß", "V", "y", " + ", "ß", "V", "x"};
    const QStringList overLimit = {"(", "ß", "N", " + ", "ß", "V", "y", " + ", "ß", "V", "x", ")/1.2"};
    const struct {
        const char* name;
        bool reinforced;
        float betaN, betaV, pow, sum, value;
        const char* percent;
        const QStringList& formula;
    } cases[] = {
        {"part above 1: the powers", false, 1.40f, 0.26f, 1.7891f, 1.66f, 1.7891f, "178.91 %", power},
        {"sum within 1.2", false, 1.0f, 0.15f, 1.0581f, 1.15f, 1.15f / 1.2f, "95.83 %", overLimit},
        {"powers within 1 and smaller", false, 0.7f, 0.45f, 0.8875f, 1.15f, 0.8875f, "88.75 %", power},
        {"sum over 1.2 below the powers", false, 0.9f, 0.5f, 1.2074f, 1.4f, 1.4f / 1.2f, "116.67 %", overLimit},
        {"reinforced sum above 1", true, 0.95f, 0.15f, 0, 0, 1.1f, "110.00 %", linear},
        {"reinforced powers within 1", true, 0.6f, 0.3f, 0, 0, 0.6291f, "62.91 %", power},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ds.ZbewehrungEnable = c.reinforced ? 1 : 0;
        ds.ReinforcementProofOk[k][p] = 0.0f;
        ds.UtilConcreteN[k][p] = c.betaN;
        ds.UtilConcreteV[k][p] = c.betaV;
        ds.InteractionConcretePow[k][p] = c.pow;
        ds.InteractionConcreteSum[k][p] = c.sum;
        ds.InteractionReinforcement[k][p] = c.reinforced ? c.value : 0.0f;
        ds.UtilInteractionAnchorConcrete[p][k] = c.value;
        Build();
        const QStringList page2 = PageTexts(1);
        const qsizetype at = page2.indexOf(texts[878]);
        ASSERT_GE(at, 0);
        EXPECT_EQ(page2.mid(at + 1, c.formula.size() + 2),
                  QStringList({c.percent}) + c.formula + QStringList({QStringLiteral(" = ") + c.percent}));
    }
}

// A profile whose anchors the run could not lay out had no proof, so no
// bolt was checked for it: page 1 names none.
TEST_F(ShortFormReport, AProfileWithoutProofsNamesNoBoltOnPageOne)
{
    const int p = ds.Schienenprofil;
    ds.LayoutFault[p] = ChannelLayoutFault::LoadsBeyondEndDistances;
    Build();
    const QStringList page1 = PageTexts(0);
    const qsizetype at = page1.indexOf(texts[771]);
    ASSERT_GE(at, 0);
    EXPECT_EQ(page1.value(at + 1), QStringLiteral("\u2013"));
    EXPECT_TRUE(page1.filter(QStringLiteral("HS ")).isEmpty()) << page1.join(" | ").toStdString();
    // A profile with its proofs names its bolt as before.
    ds.LayoutFault[p] = ChannelLayoutFault::None;
    Build();
    EXPECT_TRUE(PageTexts(0).value(PageTexts(0).indexOf(texts[771]) + 1).startsWith(QStringLiteral("HS")));
}

TEST_F(ShortFormReport, BoltRowNamesTheMaterialInTheReportLanguageAndOnlyAGradeOfThatMaterial)
{
    const int p = ds.Schienenprofil;
    ds.BoltTypeTable[ds.Werkstoffgute][ds.Durchmesser[p]][p] = 1; // not the maker's own T-bolt
    struct Case {
        int language;
        bool galvanised;
        int grade;
        QString words;
    } cases[] = {
        {0, true, 2, ", verzinkt 8.8, "},      {1, true, 1, ", galvanised 4.6, "},
        {2, true, 2, ", verzinkt 8.8, "},      {0, true, 3, ", verzinkt, "},
        {0, false, 4, ", Edelstahl A4-70, "},  {1, false, 3, ", Stainless steel A4-50, "},
        {2, false, 4, ", Edelstahl A4-70, "},  {1, false, 2, ", Stainless steel, "},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        page.boltGalvanised = c.galvanised;
        ds.BoltGrade[p] = c.grade;
        Build();
        const QString expected = "HS " + page.boltText + " x " + FormatReportGeneral(ds.BoltLength) + c.words
                                 + texts[772];
        EXPECT_TRUE(PageTexts(0).contains(expected)) << expected.toStdString();
    }
    // Both reinforcements with their second rows and two-digit bars: the
    // long rows stay on the paper in every language.
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    ds.RandDurchmesBug[p] = ds.DurchmesBug[p] = 12;
    ds.RandAnzAnker[p] = ds.AnzAnker[p] = 10;
    for (int language : {0, 1, 2}) {
        SetLanguage(language);
        page.bondText = page.bondText2 = LookUpText("Form06_Randbewehrung", "BondItemTexts", language, 1);
        Build();
        Pdf();
        for (const ReportItem& item : layout.Report.pages.at(0).items)
            if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && !cell->bold) {
                EXPECT_LE(cell->box.left()
                              + MeasureReportText(static_cast<int>(cell->pointSize), cell->text, false).width(),
                          kReportPageWidth - 2 * kReportMargin)
                    << cell->text.toStdString();
            }
    }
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
            if (!c.notes.contains(n)) {
                EXPECT_FALSE(all.contains(texts[n])) << c.name << " " << n;
            }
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
    const QString atLimit = Pdf("-limit");
    EXPECT_TRUE(atLimit.contains("OK (Maximale Auslastung 120.00%)"));
    EXPECT_FALSE(atLimit.contains("Nachweis nicht OK"));
}

TEST_F(ShortFormReport, OverallResultJudgesTheUnroundedMaximumAgainstTheAllowedUtilisation)
{
    const int p = ds.Schienenprofil;
    struct Case {
        float max, allowed;
        QString pageOne;
    } cases[] = {
        {0.45f, 1.0f, "OK (Maximale Auslastung 45.00%)"},
        {1.0312f, 1.03f, "Nachweis nicht OK (Maximale Auslastung 103.12%)"},
        // Rounded to four decimals it would equal the limit: the excess shows.
        {1.03004f, 1.03f, "Nachweis nicht OK (Maximale Auslastung 103.004%)"},
        {1.03f, 1.03f, "OK (Maximale Auslastung 103.00%)"},
    };
    for (const Case& c : cases) {
        ds.ProfileMaxUtil[p] = c.max;
        ds.AllowedUtilisation = c.allowed;
        Build();
        EXPECT_TRUE(PageTexts(0).contains(c.pageOne)) << c.pageOne.toStdString();
        EXPECT_EQ(ds.ProfileMaxUtil[p], c.max); // no rounded copy written back
    }
}

// The cells of the proof row labelled `label` on page 2, up to the next label.
QStringList ProofRow(const QStringList& page, const QString& label)
{
    const qsizetype at = page.indexOf(label);
    return at < 0 ? QStringList() : page.mid(at + 1, 10);
}

TEST_F(ShortFormReport, DecisiveProofRowsFollowTheRequiredEdgesTheStandOffAndTheBracket)
{
    const int p = ds.Schienenprofil;
    const int k = ds.DecisiveAnchor[p], n = ds.DecisiveLoad[p];
    ds.UtilEdgeFailure[k][1][p] = 0.11f;
    ds.UtilEdgeFailure[k][2][p] = 0.22f;
    ds.UtilEdgeFailure[k][3][p] = 0.25f;
    ds.AnchorShearY[k][p] = 2;
    ds.ResistanceEdgeFailure[k][3][p] = 8; // the run's 2 kN / 8 kN = 0.25

    // Only c2,2 requires the proof: one edge row, with edge slot 3.
    ds.Randabstand4EdgeProof = ds.Randabstand3EdgeProof = ds.Randabstand1EdgeProof = 0;
    ds.Randabstand2EdgeProof = 1;
    Build();
    QStringList page2 = PageTexts(1);
    EXPECT_EQ(page2.filter(texts[876]), QStringList({texts[876] + "2,2"}));
    EXPECT_EQ(ProofRow(page2, texts[876] + "2,2").value(0), "25.00 %");
    EXPECT_TRUE(ProofRow(page2, texts[876] + "2,2").contains(" = 2.00 kN "));
    EXPECT_TRUE(ProofRow(page2, texts[876] + "2,2").contains(" =8.00 kN"));

    // c1,1 and c1,2 both required: two rows, both with edge slot 1.
    ds.Randabstand2EdgeProof = 0;
    ds.Randabstand4EdgeProof = ds.Randabstand3EdgeProof = 1;
    Build();
    page2 = PageTexts(1);
    EXPECT_EQ(page2.filter(texts[876]), QStringList({texts[876] + "1,1", texts[876] + "1,2"}));
    EXPECT_EQ(ProofRow(page2, texts[876] + "1,1").value(0), "11.00 %");
    EXPECT_EQ(ProofRow(page2, texts[876] + "1,2").value(0), "11.00 %");

    // A stand-off of 15 mm: the bolt's shear row shows the lever-arm
    // utilisation and the resistance the run divided by; a proof that
    // carries nothing still names its resistance.
    ds.Abstand = 15;
    ds.UtilBoltVy[n][p] = 0.2f;
    ds.UtilBoltVyLever[n][p] = 0.5f;
    ds.KraftVy[n] = -3;
    ds.ResistanceBoltVy[n][p] = 6;
    ds.UtilLipsN[n][p] = 0;
    ds.KraftN[p][n] = 0;
    ds.ResistanceLipsN[n][p] = 17.22f;
    Build();
    page2 = PageTexts(1);
    EXPECT_EQ(ProofRow(page2, texts[882]).value(0), "50.00 %");
    EXPECT_TRUE(ProofRow(page2, texts[882]).contains(" =6.00 kN"));
    EXPECT_EQ(ProofRow(page2, texts[880]).value(0), "0.00 %");
    EXPECT_TRUE(ProofRow(page2, texts[880]).contains(" =17.22 kN"));

    // A bracket variant: the loads' sub-heading 2.1, the compression remark
    // and the two rigid-plate notes last.
    ds.KonBerJ = 1;
    ds.BracketPeakCompression[ds.Durchmesser[p]] = -4.5f;
    Build();
    page2 = PageTexts(1);
    EXPECT_TRUE(page2.contains("2" + texts[789]));
    EXPECT_TRUE(page2.contains("2" + texts[790]));
    EXPECT_TRUE(page2.contains(texts[797] + "4.50 N/mm\u00B2"));
    const QStringList last = PageTexts(static_cast<int>(layout.Report.pages.size()) - 1);
    EXPECT_EQ(last.mid(last.size() - 2), QStringList({texts[866], texts[867]}));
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
    ds.Randabstand4 = ds.MinEdgeDistance[p] - 1; // c1,1 present and below its minimum
    ds.Randabstand4Enable = 1;
    page.edgeChecked[4] = true;
    Build();
    const QString warning = texts.size() ? page.edgeWarningTexts[0].simplified() : QString();
    const QString text = Pdf();
    // Every proof holds: the summary says so, then that the design is not
    // admissible, and the rule that rejects it.
    ExpectInOrder(text, {"Nachweis nicht OK", "Randabstand cmin vom Anker zum Betonrand c11",
                         "Alle Nachweise der Tragfähigkeit sind OK", texts[973], "c11 ist zu klein"});
    EXPECT_FALSE(text.contains(texts[849]));
    EXPECT_FALSE(PdfText(dir.filePath("short.pdf"), 1).contains("Alle Nachweise der Tragfähigkeit sind OK"));
    EXPECT_FALSE(warning.isEmpty());
}

// A profile fixed with an anchor count outside 2..50 has no layout of its
// anchors and so no proof: both forms say "not OK" and why, with the count
// as typed, and print neither a proof row nor a utilisation.
TEST_F(ShortFormReport, AProfileWithoutALayoutOfItsAnchorsPrintsNoProofAndSaysWhy)
{
    const int p = ds.Schienenprofil;
    for (const int typed : {1, 60}) {
        SCOPED_TRACE(typed);
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, p); // the profile fixed
        ds.AnzahlAnker[p] = typed;
        ds.ProfilesToDesign = 1;
        RunDesignCalculation(ds, fake.sv);
        ASSERT_EQ(ds.Schienenprofil, p);
        ASSERT_EQ(ds.LayoutFault[p], ChannelLayoutFault::AnchorCount);
        const QString reason = QStringLiteral("Die Anzahl der Anker ist ungültig (2 bis 50)! %1").arg(typed);
        layout = {};
        Layout();
        Build();
        const QString shortForm = Pdf().simplified();
        brevanto::testing::LongFormReport longForm(ds, 0);
        longForm.Build();
        const QString longText = PdfText(longForm.Pdf()).simplified();
        for (const QString& text : {shortForm, longText}) {
            ExpectInOrder(text, {"Nachweis nicht OK", reason, "Zusammenfassung", "Nachweis nicht OK", reason});
            // No utilisation, no proof, no decisive anchor or load.
            EXPECT_FALSE(text.contains(QLatin1String("%"))) << text.toStdString();
            for (const char* proof : {"Auslastung", "NRd", "VRd", "maßgebend", "Anker 0", "ßN"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(proof))) << proof << "\n" << text.toStdString();
        }
    }
}

TEST_F(ShortFormReport, ManyProfileWarningsStayAboveThePageFoot)
{
    // Six warnings: member too thin, anchor spacing too small, every edge
    // below its minimum; with both reinforcements page 1's rows end lowest.
    const int p = ds.Schienenprofil;
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    ds.BetonDicke = 50;
    page.standOffMounting = true;
    ds.AnchorSpacing[p] = ds.MinAnchorSpacing[p] - 10;
    for (int e = 1; e <= 4; ++e)
        page.edgeChecked[e] = true;
    ds.Randabstand1 = ds.Randabstand2 = ds.Randabstand3 = ds.Randabstand4 = 1;
    // Load counts that bring the summary sentence to the foot of a page.
    for (int loads = 30; loads <= 50; ++loads) {
        ds.ChannelLength = 2550;
        ds.AnzahlLast = loads;
        for (int i = 1; i <= loads; ++i)
            ds.LoadX[i] = static_cast<float>(50 * i);
        Build();
        if (loads == 30)
            Pdf(); // kept for a look with BREVANTO_KEEP_REPORT_PDF
        qsizetype warnings = 0;
        for (size_t pg = 0; pg < layout.Report.pages.size(); ++pg)
            for (const ReportItem& item : layout.Report.pages[pg].items)
                if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && !cell->bold
                                                                                  && cell->color == QColor(255, 0, 0)) {
                    ++warnings;
                    EXPECT_LE(cell->box.top(), 82 + 2 + kReportPageBreakY + 18)
                        << loads << " loads, page " << pg + 1 << ": " << cell->text.toStdString();
                }
        EXPECT_EQ(warnings, 12) << loads; // six on page 1, six below the summary
    }
}

TEST_F(ShortFormReport, FiftyLoadsRunOverTwoPagesWithoutARepeatedHead)
{
    const int p = ds.Schienenprofil;
    ds.ChannelLength = 2550;
    ds.AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = static_cast<float>(50 * i);
        ds.KraftN[p][i] = static_cast<float>(i) / 10;
    }
    ds.DecisiveLoad[p] = 1;
    Build();
    Pdf();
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
                && cell->box.top() < kReportPrintableHeight - 30) {
                EXPECT_LE(cell->box.top(), 82 + 2 + kReportPageBreakY + 18) << cell->text.toStdString();
            }
}

TEST_F(ShortFormReport, ChineseReportEmbedsItsTexts)
{
    SetLanguage(2);
    Build();
    EXPECT_TRUE(Pdf("-default").contains(texts[786]));
    ds.ProfileMaxUtil[ds.Schienenprofil] = 1.25f;
    Build();
    EXPECT_TRUE(Pdf("-failing").contains(texts[849]));
    ds.ProfileMaxUtil[ds.Schienenprofil] = 0.5f;
    ds.ChannelLength = 2550;
    ds.AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i)
        ds.LoadX[i] = static_cast<float>(50 * i);
    Build();
    const QString text = Pdf();
    EXPECT_TRUE(text.contains(texts[786])) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(texts[851].left(8)));
}

TEST_F(ShortFormReport, NoHeadingOrColumnHeadEndsAPage)
{
    // Load counts that bring the remarks, the decisive proofs and the
    // summary to the foot of page 2 in turn.
    const int p = ds.Schienenprofil;
    for (int loads = 30; loads <= 50; ++loads) {
        ds.ChannelLength = 2550;
        ds.AnzahlLast = loads;
        for (int i = 1; i <= loads; ++i)
            ds.LoadX[i] = static_cast<float>(50 * i);
        Build();
        const QStringList headings = {texts[869], texts[870] + QString::number(ds.DecisiveAnchor[p]),
                                      texts[879] + QString::number(ds.DecisiveLoad[p]), "4" + texts[847],
                                      texts[791]};
        for (size_t pg = 1; pg < layout.Report.pages.size(); ++pg) {
            // The band cells of the page, the frame's texts left out.
            QStringList cells;
            for (const ReportItem& item : layout.Report.pages[pg].items)
                if (const auto* c = std::get_if<ReportTextCell>(&item); c && c->box.top() > 84
                    && c->box.top() < kReportPrintableHeight - 30)
                    cells << c->text;
            ASSERT_FALSE(cells.isEmpty()) << loads;
            // The last heading on the page has a full row after it: more
            // than the few cells of its own row.
            for (const QString& h : headings) {
                const qsizetype at = cells.lastIndexOf(h);
                if (at >= 0) {
                    EXPECT_GT(cells.size() - at, 6) << loads << " loads, page " << pg + 1 << ": "
                                                    << h.toStdString();
                }
            }
        }
    }
}

// ---- The member figure on page 1.

QStringList FigureTexts(const ReportPage& page)
{
    QStringList out;
    for (const ReportItem& item : page.items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->bold && cell->box.top() > 300)
            out << cell->text;
    return out;
}

TEST_F(ShortFormReport, PageOneShowsBothViewsWithTheLoadLabels)
{
    const int p = ds.Schienenprofil;
    Build();
    const QStringList figure = FigureTexts(layout.Report.pages.at(0));
    EXPECT_TRUE(figure.contains("Vorderansicht"));
    EXPECT_TRUE(figure.contains("Draufsicht"));
    EXPECT_TRUE(figure.contains("Vyd1=" + FormatFixed(ds.KraftVy[1], 6, 2) + "kN"));
    EXPECT_TRUE(figure.contains("Nd1=" + FormatFixed(ds.KraftN[p][1], 6, 2) + "kN"));
    EXPECT_TRUE(figure.contains(FormatFixed(ds.ChannelLength, 6, 0))); // channel length dimension
    // Every figure item lies between the rows and the overall result, and
    // within the paper.
    for (const ReportItem& item : layout.Report.pages.at(0).items)
        if (const auto* line = std::get_if<ReportLine>(&item); line && line->from.y() > 82 + 262
                                                            && line->from.y() < kReportPrintableHeight - 30) {
            EXPECT_LT(line->from.y(), 82 + 825 - 8);
            EXPECT_GE(line->from.x(), 0);
            EXPECT_LE(line->from.x(), kReportPageWidth - 2 * kReportMargin);
        }
}

TEST_F(ShortFormReport, CutEdgesAndMemberAreMarkedAndTheStateIsOnlyRead)
{
    struct Case {
        float edge, thickness;
        QString edgeText, thicknessText;
    } cases[] = {{150, 240, "150", "240"}, {151, 240, "151*", "240"}, {150, 3000, "150", "3000*"}};
    ds.Randabstand4Enable = 1;
    page.edgeChecked[4] = true;
    for (const Case& c : cases) {
        ds.Randabstand4 = c.edge;
        ds.BetonDicke = c.thickness;
        // The drawing tab's cap: a report leaves it as it stands (the
        // figures cut a copy of the state at their own).
        ds.EdgeDrawCap = 44;
        Build();
        const QStringList figure = FigureTexts(layout.Report.pages.at(0));
        EXPECT_TRUE(figure.contains(c.edgeText)) << c.edgeText.toStdString();
        EXPECT_TRUE(figure.contains(c.thicknessText)) << c.thicknessText.toStdString();
        EXPECT_EQ(ds.Randabstand4, c.edge);
        EXPECT_EQ(ds.BetonDicke, c.thickness);
        EXPECT_EQ(ds.EdgeDrawCap, 44);
    }
}

TEST_F(ShortFormReport, ScaleFollowsTheFigureHeightOrThePageWidth)
{
    Build();
    const float deep = layout.ReportDrawingScale;
    const float heightScale = 433 / (30 + std::min(ds.Randabstand3, 150.0f) + std::min(ds.Randabstand4, 150.0f)
                                     + 50 + ds.BetonDicke + 30);
    EXPECT_FLOAT_EQ(deep, heightScale);
    ds.ChannelLength = 6000;
    Build();
    const float memberLength = std::min(ds.Randabstand1, 150.0f) + 6000 + std::min(ds.Randabstand2, 150.0f);
    // The width of the paper (794) less the side margin of 2.5 cm and the
    // 2D views' margins.
    EXPECT_FLOAT_EQ(layout.ReportDrawingScale, (794 - 2.5f * 37.7953f - 200) / memberLength);
    EXPECT_LT(layout.ReportDrawingScale, deep);
    // The member stands centred on the paper; items stand in the printable
    // area, one margin in from the paper's edge.
    float left = 1e9f, right = -1e9f;
    for (const ReportItem& item : layout.Report.pages.at(0).items)
        if (const auto* shape = std::get_if<ReportShape>(&item); shape && shape->fill == kReportConcrete) {
            left = std::min(left, static_cast<float>(shape->box.left()));
            right = std::max(right, static_cast<float>(shape->box.right()));
        }
    EXPECT_NEAR(right - left, memberLength * layout.ReportDrawingScale, 0.01);
    EXPECT_NEAR(left + kReportMargin, (794 - memberLength * layout.ReportDrawingScale) / 2, 0.01);
}

TEST_F(ShortFormReport, CharacteristicLoadsLabelThePermanentAndANonZeroVariablePart)
{
    ds.BemesEnable = 0;
    ds.LastNg[1] = 2;
    ds.LastNq[1] = 0;
    ds.LastVyg[1] = 1;
    ds.LastVyq[1] = 0.5f;
    Build();
    const QStringList figure = FigureTexts(layout.Report.pages.at(0));
    EXPECT_TRUE(figure.contains("Ng1=" + FormatFixed(2, 6, 2) + "kN"));
    EXPECT_FALSE(figure.filter("Nq1=").size());
    EXPECT_TRUE(figure.contains("Vyg1=" + FormatFixed(1, 6, 2) + "kN"));
    EXPECT_TRUE(figure.contains("Vyq1=" + FormatFixed(0.5, 6, 2) + "kN"));
}

TEST_F(ShortFormReport, KitArrowsArcsAndDimensions)
{
    layout.StartReport();
    layout.NewPage();
    layout.ReportDrawingScale = 1;
    ReportBuild b{layout, ds, texts, page, 1};
    ReportDrawingKit kit(b, "Page1");
    const auto lines = [&] {
        std::vector<ReportLine> out;
        for (const ReportItem& item : layout.Report.pages[0].items)
            if (const auto* l = std::get_if<ReportLine>(&item))
                out.push_back(*l);
        return out;
    };
    const size_t frame = lines().size();
    kit.ArrowHorizontal(1, kLoadGreen, 100, 50, 40);
    auto made = lines();
    ASSERT_EQ(made.size(), frame + 5);
    EXPECT_EQ(made[frame].to, QPointF(60, 50)); // reversed: the tip left of the tail
    EXPECT_EQ(made[frame].color, kLoadGreen);
    kit.Arc(Qt::black, 0, 0, 10, 180, 360, 5);
    EXPECT_EQ(lines().size(), frame + 5 + 36);
    kit.Arc(Qt::black, 0, 0, 10, 0, 4, 5); // below one step: nothing
    kit.Arc(Qt::black, 0, 0, 10, 0, 12, 5); // ends short at 10 degrees
    made = lines();
    ASSERT_EQ(made.size(), frame + 5 + 36 + 2);
    EXPECT_NEAR(made.back().to.x(), 10 * std::cos(10 * M_PI / 180), 1e-4);
    EXPECT_EQ(BracketColour(3), QColor(Qt::black));
    const size_t shapes = layout.Report.pages[0].items.size();
    kit.DimensionHorizontal(0, 10, 20, 30);
    EXPECT_EQ(layout.Report.pages[0].items.size(), shapes + 5); // 3 lines, 2 dots
}

} // namespace

