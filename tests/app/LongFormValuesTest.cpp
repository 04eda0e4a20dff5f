// The long form prints the values of the design run that produced it: over
// positions that reach every block (both reinforcements, all four edges, a
// stand-off, stainless bolts, characteristic loads, a failing load), each
// proof's printed utilisation is the design state's, with "nicht
// maßgebend" exactly where the value is not decisive; and the inputs that
// strain the report: limits of 1.03, the linear concrete interaction at
// 1.2, poor bond, a NaN utilisation, rejected profiles, and the longest
// tables, none of which may print into the footer.
#include "design/NumberFormat.h"
#include "report/LongForm.h"
#include "tests/app/LongFormTestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

struct Cell {
    QString text;
    bool bold;
    int page;
    QRectF box;
    float size = 8;
};

std::vector<Cell> CellsOf(const ReportDocument& doc)
{
    std::vector<Cell> cells;
    for (size_t pg = 0; pg < doc.pages.size(); ++pg)
        for (const ReportItem& item : doc.pages[pg].items)
            if (const auto* c = std::get_if<ReportTextCell>(&item))
                cells.push_back({c->text, c->bold, static_cast<int>(pg), c->box, c->pointSize});
    return cells;
}

// The texts of the block under the `occurrence`-th heading `heading` up to
// the next bold cell; empty when there is no such heading.
QStringList Block(const std::vector<Cell>& cells, const QString& heading, int occurrence = 1)
{
    QStringList out;
    int seen = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!(cells[i].bold && cells[i].text == heading) || ++seen != occurrence)
            continue;
        for (size_t j = i + 1; j < cells.size() && !cells[j].bold; ++j)
            out << cells[j].text;
        return out;
    }
    return out;
}

// The summary sentence of section 7 (the closing notes follow it).
QString SummarySentence(const std::vector<Cell>& cells)
{
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (it->bold && it->text.contains(QStringLiteral("Nachweise der Tragfähigkeit sind OK")))
            return it->text;
    return {};
}

// Each needle is a cell after the one before it.
bool InOrderList(const QStringList& cells, const QStringList& needles)
{
    qsizetype at = 0;
    for (const QString& n : needles) {
        at = cells.indexOf(n, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

struct Expect {
    QString heading;
    int occurrence;
    float u;
    bool alwaysShown = false; // flexure: any value above 0; interactions: always
};

QString Uk(int k) { return QStringLiteral("(Anker %1)").arg(k); }
QString Ul(int i) { return QStringLiteral("(Last %1)").arg(i); }

std::vector<Expect> ExpectedBlocks(const DesignState& ds)
{
    const int p = ds.Schienenprofil, k = ds.DecisiveAnchor[p], i = ds.DecisiveLoad[p];
    const float boltV = ds.Abstand == 0.0f ? ds.UtilBoltVy[i][p] : ds.UtilBoltVyLever[i][p];
    std::vector<Expect> e = {
        {"Nachweis Anker " + Uk(k), 1, ds.UtilAnchorSteelN[k][p]},
        {"Nachweis Anker / Schiene " + Uk(k), 1, ds.UtilAnchorChannelN[k][p]},
        {"Nachweis lokales Aufbiegen " + Ul(i), 1, ds.UtilLipsN[i][p]},
        {"Nachweis Schraube " + Ul(i), 1, ds.UtilBoltN[i][p]},
        {"Nachweis Herausziehen " + Uk(k), 1, ds.UtilPulloutN[k][p]},
        {"Nachweis kegelförmiger Betonausbruch " + Uk(k), 1, ds.UtilConeN[k][p]},
        {"Nachweis Anker / Schiene Y " + Uk(k), 1, ds.UtilAnchorChannelVy[k][p]},
        {"Nachweis Aufbiegen der Schienenlippe Y " + Ul(i), 1, ds.UtilLipsVy[i][p]},
        {"Nachweis Schraube " + Ul(i), 2, boltV},
        {"Nachweis rückwärtiger Betonausbruch " + Uk(k), 1, ds.UtilPryout[k][p]},
        {"Stahl " + Uk(k), 1, ds.UtilInteractionAnchorSteel[p][k], true},
        {"Schiene " + Ul(i), 1, ds.UtilInteractionLoadPoint[p][i], true},
        {"Schraube " + Ul(i), 1, ds.UtilInteractionBolt[p][i], true},
    };
    if (ds.UtilChannelFlexure[p] > 0)
        e.push_back({"Nachweis Biegung der Schiene " + Ul(i), 1, ds.UtilChannelFlexure[p], true});
    const int m = ds.MaxAnchorTensionAnchor[p];
    int reinforcement = 0;
    if (ds.ZbewehrungEnable == 1) {
        ++reinforcement;
        e.push_back({"Nachweis Zusatzbewehrung Stahl " + Uk(m), 1, ds.UtilReinforcementSteelN[p]});
        e.push_back({"Nachweis Zusatzbewehrung Verbund " + Uk(m), 1, ds.UtilReinforcementAnchorageN[p]});
    }
    if (ds.RandBewehrung == 3) {
        const int s = ds.ShearReinfAnchor[p];
        e.push_back({"Nachweis Zusatzbewehrung Stahl " + Uk(s), reinforcement + 1, ds.UtilReinforcementSteelV[p]});
        e.push_back({"Nachweis Zusatzbewehrung Verbund " + Uk(s), reinforcement + 1, ds.UtilReinforcementAnchorageV[p]});
    }
    const struct { const char* name; int32_t flag; int edge; } edges[] = {
        {"c11", ds.Randabstand4EdgeProof, 1}, {"c12", ds.Randabstand3EdgeProof, 1},
        {"c21", ds.Randabstand1EdgeProof, 2}, {"c22", ds.Randabstand2EdgeProof, 3}};
    for (const auto& edge : edges)
        if (edge.flag == 1)
            e.push_back({"Nachweis Betonkantenbruch " + QString(edge.name) + " " + Uk(k), 1,
                         ds.UtilEdgeFailure[k][edge.edge][p], true});
    return e;
}

struct PositionCase {
    const char* name;
    std::function<void(LongFormPosition&)> change;
    std::function<void(const DesignState&)> reached; // what the case exists for
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class LongFormValues : public ::testing::TestWithParam<PositionCase> {};

TEST_P(LongFormValues, EveryProofPrintsTheValuesOfTheRun)
{
    QLocale::setDefault(QLocale(QLocale::English));
    LongFormPosition position(GetParam().change);
    const DesignState& ds = position.ds;
    ASSERT_EQ(ds.ResultsValid, 1);
    GetParam().reached(ds);
    LongFormReport report(position.ds, 0);
    report.Build();
    const std::vector<Cell> cells = CellsOf(report.form.Report);
    const float allowed = ds.AllowedUtilisation;
    int blocks = 0;
    for (const Expect& e : ExpectedBlocks(ds)) {
        const QStringList block = Block(cells, e.heading, e.occurrence);
        ASSERT_FALSE(block.isEmpty()) << e.heading.toStdString();
        const bool shown = e.alwaysShown || UtilisationDecisive(e.u);
        if (!shown) {
            EXPECT_TRUE(block.contains("nicht maßgebend") && !block.contains("ß")) << e.heading.toStdString();
            continue;
        }
        ++blocks;
        EXPECT_TRUE(block.contains("= " + JudgedValue(e.u, allowed)))
            << e.heading.toStdString() << " u=" << e.u << "\n" << block.join(" | ").toStdString();
        const bool passes = e.u <= allowed;
        EXPECT_EQ(block.filter(QRegularExpression("^(OK|nicht OK)( \\*\\*)?$")).value(0).startsWith("OK"), passes)
            << e.heading.toStdString();
    }
    EXPECT_GE(blocks, 8);
    // The summary's percentage is the run's largest utilisation.
    const float max = ds.ProfileMaxUtil[ds.Schienenprofil];
    const QString sentence = max <= allowed ? "Alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist "
                                            : "Nicht alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist ";
    EXPECT_EQ(SummarySentence(cells), sentence + JudgedPercent(max, allowed) + " %");
}

void Both(LongFormPosition& t)
{
    t.Edge(1, 200);
    t.Edge(2, 250);
    t.Edge(3, 300);
    t.Edge(4, 120);
    t.ds.ZbewehrungEnable = 1;
    t.ds.RandBewehrung = 3;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LongFormValues,
    ::testing::Values(
        PositionCase{"Default", {}, [](const DesignState& ds) { EXPECT_EQ(ds.Schienenprofil, 1); }},
        PositionCase{"BothReinforcementsFourEdges", Both,
                     [](const DesignState& ds) {
                         EXPECT_EQ(ds.Randabstand4EdgeProof + ds.Randabstand1EdgeProof + ds.Randabstand2EdgeProof, 3);
                     }},
        PositionCase{"FailingLoadNearEdges",
                     [](LongFormPosition& t) {
                         Both(t);
                         t.ds.KraftVy[1] = 40;
                         for (int q = 1; q <= 10; ++q) t.ds.KraftN[q][1] = 40;
                         t.ds.Randabstand4 = 60;
                     },
                     [](const DesignState& ds) { EXPECT_GT(ds.ProfileMaxUtil[ds.Schienenprofil], 1.0f); }},
        PositionCase{"StandOff",
                     [](LongFormPosition& t) {
                         t.ds.Abstand = 15;
                         t.ds.Anbauteildicke = 10;
                     },
                     [](const DesignState& ds) {
                         EXPECT_GT(ds.UtilBoltVyLever[ds.DecisiveLoad[ds.Schienenprofil]][ds.Schienenprofil], 0.0f);
                     }},
        PositionCase{"Stainless",
                     [](LongFormPosition& t) {
                         t.ds.Werkstoffgute = 2;
                         t.fake.PresetItemIndex(ListId::Form02_CB_Material, 1);
                         t.fake.PresetItemIndex(ListId::Form02_CB_Werkstoffgute, 1);
                     },
                     [](const DesignState& ds) { EXPECT_GE(ds.BoltGrade[ds.Schienenprofil], 3); }},
        PositionCase{"CharacteristicEntry", [](LongFormPosition& t) { t.ds.BemesEnable = 0; },
                     [](const DesignState& ds) { EXPECT_EQ(ds.BemesEnable, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The default position, designed once per test, with its values changed
// before the build where a case needs it.
struct LongFormStrain : ::testing::Test {
    LongFormPosition position;
    DesignState& ds = position.ds;
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English)); }
    std::vector<Cell> Build()
    {
        LongFormReport report(ds, 0);
        report.Build();
        notes = report.form.LastLongFormNotes;
        pages = static_cast<int>(report.form.Report.pages.size());
        return CellsOf(report.form.Report);
    }
    // Anchor 1's concrete with parts beta_N and beta_V whose power form
    // exceeds 1, the interaction `value` the run carried, no reinforcement
    // proved.
    void ConcreteParts(float betaN, float betaV, float power, float sum, float value)
    {
        ds.UtilConcreteN[1][1] = betaN;
        ds.UtilConcreteV[1][1] = betaV;
        ds.InteractionConcretePow[1][1] = power;
        ds.InteractionConcreteSum[1][1] = sum;
        ds.UtilInteractionAnchorConcrete[1][1] = value;
        ds.ReinforcementProofOk[1][1] = 0.0f;
    }
    LongFormNotes notes;
    int pages = 0;
};

TEST_F(LongFormStrain, VerdictsJudgeTheUnroundedValueAndShowAnExcessTheRoundingWouldHide)
{
    const struct {
        float allowed, u;
        const char *value, *sign, *limit, *verdict;
    } cases[] = {
        {1.03f, 1.034f, "= 1.034", " > ", " 1.03", "nicht OK"},
        {1.03f, 1.036f, "= 1.04", " > ", " 1.03", "nicht OK"},
        {1.03f, 1.02f, "= 1.02", " ≤", " 1.03", "OK"},
        {1.03f, 1.03f, "= 1.03", " ≤", " 1.03", "OK"},
        {1.0f, 1.004f, "= 1.004", " > ", " 1.00", "nicht OK"},
        {1.0f, 1.0f, "= 1.00", " ≤", " 1.00", "OK"},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), "= NAN", " > ", " 1.00", "nicht OK"},
        {1.0f, std::numeric_limits<float>::infinity(), "= INF", " > ", " 1.00", "nicht OK"},
    };
    for (const auto& c : cases) {
        ds.AllowedUtilisation = c.allowed;
        ds.UtilLipsN[1][1] = c.u;
        const QStringList block = Block(Build(), "Nachweis lokales Aufbiegen (Last 1)");
        EXPECT_TRUE(InOrderList(block, {c.value, c.sign, c.limit, c.verdict}))
            << c.u << ": " << block.join(" | ").toStdString();
    }
    // Below half a hundredth the lips do not decide.
    ds.UtilLipsN[1][1] = 0.004f;
    EXPECT_EQ(Block(Build(), "Nachweis lokales Aufbiegen (Last 1)"),
              QStringList({"CEN Tab.1, Fall 3", "nicht maßgebend"}));
}

TEST_F(LongFormStrain, NonFiniteLargestUtilisationFailsTheSummary)
{
    ds.UtilConeN[1][1] = std::numeric_limits<float>::quiet_NaN();
    ds.ProfileMaxUtil[1] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Cell> cells = Build();
    EXPECT_TRUE(InOrderList(Block(cells, "Nachweis kegelförmiger Betonausbruch (Anker 1)"), {"= NAN", " >", "nicht OK"}));
    EXPECT_EQ(SummarySentence(cells), "Nicht alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist NAN %");
}

TEST_F(LongFormStrain, LinearConcreteInteractionOfExactly1point2Passes)
{
    ds.UtilConcreteN[1][1] = 0.7f;
    ds.UtilConcreteV[1][1] = 0.5f;
    ds.InteractionConcretePow[1][1] = 0.7f * std::sqrt(0.7f) + 0.5f * std::sqrt(0.5f) + 0.3f; // above 1
    ds.InteractionConcreteSum[1][1] = 1.2f;
    // The sum 1.2 at its limit: 1.2 / 1.2 = 1.00 passes.
    QStringList block = Block(Build(), "Beton (Anker 1)");
    EXPECT_TRUE(InOrderList(block, {"= 0.70", "+ 0.50", " > ", " 1.00", "nicht OK", "CEN Gl.(46)", "= (0.70",
                                    "+ 0.50) / 1.2", "= 1.00", " ≤", " 1.00", "OK", "CEN Gl.(45)"}))
        << block.join(" | ").toStdString();
    EXPECT_FALSE(block.contains("CEN Gl.(47)"));

    // Above 1.2 with an interaction of the supplementary reinforcement: it
    // follows as the third row.
    ds.InteractionConcreteSum[1][1] = 1.21f;
    ds.MaxBetaNReinforced[1] = 0.7f;
    ds.MaxBetaVReinforced[1] = 0.5f;
    ds.InteractionReinforcement[1][1] = 0.9f;
    block = Block(Build(), "Beton (Anker 1)");
    // 1.21 / 1.2 = 1.0083 fails.
    EXPECT_TRUE(InOrderList(block, {"CEN Gl.(46)", "= 1.01", " > ", " 1.00", "nicht OK", "CEN Gl.(45)", "= 0.90", " ≤",
                                    "OK", "CEN Gl.(47)"}))
        << block.join(" | ").toStdString();
}

TEST_F(LongFormStrain, RejectedProfileMakesTheSummaryFailAndListsTheWarnings)
{
    ReportLayout layout;
    layout.StartReport();
    layout.NewPage();
    ReportTextTable texts;
    for (int key = 765; key < static_cast<int>(texts.size()); ++key)
        texts[key] = LookUpText("Form_FR", "ReportTexts", 1, key);
    LongForm form{layout, ds, texts, 1, {false, {"- Member too thin\n100 mm < 120 mm"}}, {}, {}};
    form.section = 1;
    AddLongFormSections(form);
    const std::vector<Cell> cells = CellsOf(layout.Report);
    // Every proof holds: the summary says so, and that the design is not
    // admissible for the rule the warning names.
    EXPECT_EQ(cells[cells.size() - 3].text, "All proofs are OK, maximum utilisation is 55.38 %");
    EXPECT_EQ(cells[cells.size() - 2].text, texts[973]);
    EXPECT_EQ(cells.back().text, "- Member too thin 100 mm < 120 mm");
}

TEST_F(LongFormStrain, BoltOfTheExpertReportMarksBothBoltVerdictsAndAsksForItsNote)
{
    ds.CalcOption = 2;
    ASSERT_EQ(ds.Durchmesser[1], 3);
    const std::vector<Cell> cells = Build();
    EXPECT_TRUE(Block(cells, "Nachweis Schraube (Last 1)", 1).contains("OK **"));
    EXPECT_TRUE(Block(cells, "Nachweis Schraube (Last 1)", 2).contains("OK **"));
    EXPECT_FALSE(Block(cells, "Nachweis lokales Aufbiegen (Last 1)").contains("OK **"));
    EXPECT_TRUE(notes.boltNote);
    EXPECT_EQ(notes.boltDesignation, "HS 28/15 M12");
    ds.CalcOption = 1;
    ds.QZP_ETA = 1;
    Build();
    EXPECT_FALSE(notes.boltNote);
}

TEST_F(LongFormStrain, AlphaPNoteWhenTheEdgeFailureTowardsC11IsTheLargestUtilisation)
{
    ds.Randabstand4Enable = 1;
    ds.Randabstand4 = ds.MinEdgeDistance[1] + 10;
    ds.UtilEdgeFailure[1][1][1] = ds.ProfileMaxUtil[1];
    Build();
    EXPECT_TRUE(notes.alphaPNote);
    ds.UtilEdgeFailure[1][1][1] = ds.ProfileMaxUtil[1] * 0.5f;
    Build();
    EXPECT_FALSE(notes.alphaPNote);
}

// Every text cell of the column band ends above the footer's rule.
void ExpectClearOfTheFooter(const std::vector<Cell>& cells, int loads)
{
    const double footer = kReportPrintableHeight - 25;
    for (const Cell& c : cells)
        if (c.box.left() > 0 && c.box.top() > 82 && c.box.top() < footer) {
            ASSERT_LE(c.box.top() + 12, footer) << loads << " loads: \"" << c.text.toStdString() << "\" on page "
                                                << c.page + 1 << " at " << c.box.top();
        }
}

TEST_F(LongFormStrain, FiftyLoadsAndFiftyAnchorsRunOverPagesWithoutHeadsAndNothingInTheFooter)
{
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    ds.UtilReinforcementSteelN[1] = ds.UtilReinforcementAnchorageN[1] = 0.3f;
    ds.UtilReinforcementSteelV[1] = ds.UtilReinforcementAnchorageV[1] = 0.3f;
    ds.Randabstand4EdgeProof = ds.Randabstand3EdgeProof = ds.Randabstand1EdgeProof = ds.Randabstand2EdgeProof = 1;
    ds.AnzahlAnker[1] = 50;
    for (int loads = 1; loads <= 50; ++loads) {
        ds.AnzahlLast = loads;
        for (int i = 1; i <= loads; ++i) {
            ds.LoadX[i] = 10.0f * i;
            ds.AnchorX[i][1] = 20.0f * i;
        }
        const std::vector<Cell> cells = Build();
        ExpectClearOfTheFooter(cells, loads);
        // A proof heading stands on the page of its first row.
        for (size_t i = 0; i + 2 < cells.size(); ++i)
            if (cells[i].bold && cells[i].text.endsWith(")")) {
                const bool ref = cells[i + 1].text.startsWith("CEN") || cells[i + 1].text.startsWith("ETA");
                ASSERT_EQ(cells[i + (ref ? 2 : 1)].page, cells[i].page)
                    << loads << " loads: " << cells[i].text.toStdString();
            }
        if (::testing::Test::HasFatalFailure())
            return;
        if (loads == 50) {
            EXPECT_GE(pages, 8);
            // The table goes on on the next page without its heads.
            int heads = 0;
            for (const Cell& c : cells)
                heads += c.text == "Lastpunkt";
            EXPECT_EQ(heads, 1);
            const auto row50 = std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.text == "500.00"; });
            ASSERT_NE(row50, cells.end());
            EXPECT_GT(row50->page, 1);
        }
    }
}

TEST_F(LongFormStrain, BracketAddsTheSubHeadingAndThePeakCompressionWithoutItsSign)
{
    ds.KonBerJ = 1;
    ds.BracketPeakCompression[ds.Durchmesser[1]] = -3.5f;
    std::vector<Cell> cells = Build();
    QStringList texts;
    for (const Cell& c : cells)
        texts << c.text;
    EXPECT_TRUE(InOrderList(texts, {"2. Belastungen", "2.1 Belastung / Resultierende Schraubenkräfte", "Lastpunkt",
                                    "Die maximale Betondruckspannung beträgt 3.50 N/mm²",
                                    "(1) Lastpunkt 1 ist für die Berechnung maßgebend."}));
    ds.KonBerJ = 0;
    cells = Build();
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](const Cell& c) {
        return c.text.contains("Schraubenkräfte") || c.text.contains("Betondruckspannung");
    }));
}

// The reinforcement proofs name the anchor of the largest tension; where
// another anchor carries the same tension (its bars used as much) the named
// anchor stays, and where another's bars are used more, that anchor and its
// tension are printed.
TEST_F(LongFormStrain, ReinforcementProofsNameTheAnchorOfTheLargestTension)
{
    LongFormPosition both(Both);
    DesignState& ds = both.ds;
    const int p = ds.Schienenprofil;
    ASSERT_GE(ds.AnzahlAnker[p], 2);
    // Anchors 1 and 2 equally used, anchor 2 the one of the largest tension.
    ds.MaxAnchorTensionAnchor[p] = 2;
    ds.AnchorTension[1][p] = ds.AnchorTension[2][p] = 4.0f;
    ds.UtilTensionReinfSteel[1][p] = ds.UtilTensionReinfSteel[2][p] = ds.UtilReinforcementSteelN[p] = 0.5f;
    ds.UtilTensionReinfAnchorage[1][p] = ds.UtilTensionReinfAnchorage[2][p] = ds.UtilReinforcementAnchorageN[p] = 0.25f;
    for (int j = 3; j <= ds.AnzahlAnker[p]; ++j)
        ds.UtilTensionReinfSteel[j][p] = ds.UtilTensionReinfAnchorage[j][p] = 0.0f;
    const auto build = [&] {
        LongFormReport report(ds, 0);
        report.Build();
        return CellsOf(report.form.Report);
    };
    std::vector<Cell> cells = build();
    EXPECT_FALSE(Block(cells, QStringLiteral("Nachweis Zusatzbewehrung Stahl (Anker 2)")).isEmpty());
    EXPECT_FALSE(Block(cells, QStringLiteral("Nachweis Zusatzbewehrung Verbund (Anker 2)")).isEmpty());

    // Anchor 1's bars used more: the steel proof names anchor 1 and its 5 kN.
    ds.AnchorTension[1][p] = 5.0f;
    ds.UtilTensionReinfSteel[1][p] = ds.UtilReinforcementSteelN[p] = 0.625f;
    cells = build();
    const QStringList steel = Block(cells, QStringLiteral("Nachweis Zusatzbewehrung Stahl (Anker 1)"));
    EXPECT_TRUE(steel.contains(QStringLiteral("= 5.00 kN"))) << steel.join(" | ").toStdString();
    EXPECT_FALSE(Block(cells, QStringLiteral("Nachweis Zusatzbewehrung Verbund (Anker 2)")).isEmpty());
}

TEST_F(LongFormStrain, StandOffPrintsTheLeverInCentimetres)
{
    LongFormPosition standOff([](LongFormPosition& t) {
        t.ds.Abstand = 15;
        t.ds.Anbauteildicke = 10;
    });
    LongFormReport report(standOff.ds, 0);
    report.Build();
    const QStringList block = Block(CellsOf(report.form.Report), "Nachweis Schraube (Last 1)", 2);
    EXPECT_TRUE(block.filter("kNcm / ( 1.50 + 0.50 ) cm = ").size() == 1) << block.join(" | ").toStdString();
}

TEST_F(LongFormStrain, PoorBondPrintsThePoorBondStrengthTheDesignUsed)
{
    LongFormPosition poor([](LongFormPosition& t) {
        Both(t);
        t.ds.TensionReinforcementBond = BondCondition::Moderate;
    });
    LongFormReport report(poor.ds, 0);
    report.Build();
    const QStringList block =
        Block(CellsOf(report.form.Report),
              QStringLiteral("Nachweis Zusatzbewehrung Verbund (Anker %1)").arg(poor.ds.MaxAnchorTensionAnchor[1]));
    const QString fbd = FormatReportGeneral(poor.ds.BondStrengthPoor[poor.ds.Betongute]);
    ASSERT_NE(fbd, FormatReportGeneral(poor.ds.BondStrengthGood[poor.ds.Betongute]));
    EXPECT_EQ(block.filter(" * " + fbd + " = ").size(), 1) << block.join(" | ").toStdString();
}

} // namespace

namespace {

// The text of the cell that follows `label` in the block, or an empty text.
QString After(const QStringList& block, const QString& label)
{
    const qsizetype at = block.indexOf(label);
    return at < 0 || at + 1 >= block.size() ? QString() : block[at + 1];
}

TEST_F(LongFormStrain, EachProofWritesItsOwnGreaterSign)
{
    // Pull-out, cone, the steel proofs in shear and the bolt's lever arm
    // write " >"; the anchor in tension, the edge failure and the channel
    // flexure " > ".
    ds.AllowedUtilisation = 1.0f;
    ds.UtilAnchorSteelN[1][1] = ds.UtilPulloutN[1][1] = ds.UtilConeN[1][1] = 1.5f;
    ds.UtilAnchorChannelVy[1][1] = ds.UtilLipsVy[1][1] = ds.UtilBoltVy[1][1] = 1.5f;
    ds.Randabstand4EdgeProof = 1;
    ds.UtilEdgeFailure[1][1][1] = 1.5f;
    std::vector<Cell> cells = Build();
    const struct {
        const char* heading;
        int occurrence;
        const char* sign;
    } cases[] = {
        {"Nachweis Anker (Anker 1)", 1, " > "},
        {"Nachweis Herausziehen (Anker 1)", 1, " >"},
        {"Nachweis kegelförmiger Betonausbruch (Anker 1)", 1, " >"},
        {"Nachweis Anker / Schiene Y (Anker 1)", 1, " >"},
        {"Nachweis Aufbiegen der Schienenlippe Y (Last 1)", 1, " >"},
        {"Nachweis Schraube (Last 1)", 2, " >"},
        {"Nachweis Betonkantenbruch c11 (Anker 1)", 1, " > "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(After(Block(cells, c.heading, c.occurrence), "= 1.50"), c.sign) << c.heading;

    LongFormPosition standOff([](LongFormPosition& t) {
        t.ds.Abstand = 15;
        t.ds.Anbauteildicke = 10;
    });
    standOff.ds.UtilBoltVyLever[standOff.ds.DecisiveLoad[1]][1] = 1.5f;
    LongFormReport report(standOff.ds, 0);
    report.Build();
    const QString load = QStringLiteral("Nachweis Schraube (Last %1)").arg(standOff.ds.DecisiveLoad[1]);
    EXPECT_EQ(After(Block(CellsOf(report.form.Report), load, 2), "= 1.50"), " >");
}

TEST_F(LongFormStrain, BoltShearUtilisationDividesByTheDesignResistanceInY)
{
    // Without stand-off the bolt's utilisation row keeps the superscript y
    // on V_Rd,s; only its resistance row writes V_Rd,s without it.
    ds.UtilBoltVy[1][1] = 0.5f;
    const QStringList block = Block(Build(), "Nachweis Schraube (Last 1)", 2);
    EXPECT_TRUE(InOrderList(block, {"= V", "Rk,s", "/", "Ms", "ETA Tab.15", "ß", "V", "y", "= V", "Ed", "y", "/ V",
                                    "Rd,s", "y", "= 0.50"}))
        << block.join(" | ").toStdString();
}

// A position designed with the additional cube strengths in the concrete
// list, where the list entry and the concrete class differ.
void AdditionalCubeStrengths(LongFormPosition& t)
{
    Both(t);
    t.ds.ZusBetonEnab = 1;
    FillConcreteClasses(t.ds, t.fake.sv);
    t.ds.Betongute = 8;
}

TEST(LongFormConcreteClass, PullOutAndBondPrintTheFactorsOfTheDesignedConcreteClass)
{
    QLocale::setDefault(QLocale(QLocale::English));
    LongFormPosition position(AdditionalCubeStrengths);
    DesignState& ds = position.ds;
    const int p = ds.Schienenprofil, k = ds.DecisiveAnchor[p];
    ASSERT_EQ(ds.ResultsValid, 1);
    LongFormReport report(ds, 0);
    report.Build();
    const std::vector<Cell> cells = CellsOf(report.form.Report);

    // N_Rd,p = N_Rk,p * psi_c * psi_ucr,N / gamma_Mp with the factor psi_c
    // that gives the run's pull-out utilisation.
    const double psiC = static_cast<double>(ds.AnchorTension[k][p]) * ds.GammaMc
                        / (static_cast<double>(ds.NRkp[p]) * ds.PsiUcrN * ds.UtilPulloutN[k][p]);
    const QStringList pullOut = Block(cells, QStringLiteral("Nachweis Herausziehen (Anker %1)").arg(k));
    EXPECT_EQ(pullOut.filter(" kN * " + FormatFixed(psiC, 5, 2) + " * ").size(), 1)
        << psiC << ": " << pullOut.join(" | ").toStdString();

    // N_Rd,a = n * 2 * ds * pi * l1 / k * f_bd reproduces the printed result.
    const QStringList bond = Block(
        cells, QStringLiteral("Nachweis Zusatzbewehrung Verbund (Anker %1)").arg(ds.MaxAnchorTensionAnchor[p]));
    const QStringList row = bond.filter(QRegularExpression("^= [0-9].* \\* 2 \\* .* kN$"));
    ASSERT_EQ(row.size(), 1) << bond.join(" | ").toStdString();
    const QStringList terms = row[0].mid(2).split(QStringLiteral(" = "))[0].split(QRegularExpression(" [*/] "));
    ASSERT_EQ(terms.size(), 7) << row[0].toStdString();
    const double product = terms[0].toDouble() * 2 * terms[2].toDouble() * ds.Pi * terms[4].toDouble()
                           / terms[5].toDouble() * terms[6].toDouble();
    EXPECT_NEAR(product, ds.TensionReinfNRda[p], 1e-3 * ds.TensionReinfNRda[p]) << row[0].toStdString();
}

TEST_F(LongFormStrain, ClosedStirrupsPrintTheHookFactorTheDesignUsed)
{
    LongFormPosition closed([](LongFormPosition& t) {
        Both(t);
        t.fake.PresetChecked(CheckId::Form06_RB_GeschloseneBu, true);
        t.ds.Bugelform2[1] = 0.0f;
    });
    const int p = closed.ds.Schienenprofil;
    ASSERT_EQ(closed.ds.Bugelform2[p], 0.0f);
    ReportLayout layout;
    layout.StartReport();
    layout.NewPage();
    ReportTextTable texts;
    for (int key = 765; key < static_cast<int>(texts.size()); ++key)
        texts[key] = LookUpText("Form_FR", "ReportTexts", 0, key);
    LongFormInputs in;
    in.closedStirrups = true;
    LongForm form{layout, closed.ds, texts, p, in, {}, {}};
    form.section = 1;
    AddLongFormSections(form);
    const QStringList bond = Block(
        CellsOf(layout.Report), QStringLiteral("Nachweis Zusatzbewehrung Verbund (Anker %1)").arg(closed.ds.ShearReinfAnchor[p]), 2);
    EXPECT_EQ(bond.filter(" / 0.7 * ").size(), 1) << bond.join(" | ").toStdString();
}

TEST_F(LongFormStrain, ReinforcedConcreteInteractionHasNoLinearAllowance)
{
    // The supplementary reinforcement was needed at the decisive anchor and
    // its interaction, the sum 1.10, fails: the plain concrete's linear sum
    // of 1.20 must not turn it into "OK".
    ds.ZbewehrungEnable = 1;
    ds.ReinforcementProofOk[1][1] = 0.0f;
    ds.MaxBetaNReinforced[1] = 0.95f;
    ds.MaxBetaVReinforced[1] = 0.15f;
    ds.InteractionReinforcement[1][1] = 1.1f;
    ds.InteractionConcreteSum[1][1] = 1.2f;
    const QStringList block = Block(Build(), "Beton (Anker 1)");
    EXPECT_TRUE(InOrderList(block, {"= 0.95", "+ 0.15", "= 1.10", " > ", " 1.00", "nicht OK", "CEN Gl.(46)"}))
        << block.join(" | ").toStdString();
    EXPECT_FALSE(block.contains("OK")) << block.join(" | ").toStdString();
}

// Where the power form fails (1.40^1.5 + 0.26^1.5 = 1.79) the long form
// prints the row of the sum over its limit after it, (1.40 + 0.26) / 1.2 =
// 1.38, which fails, and, since the tension part exceeds 1 on its own, says
// so: the sum does not count for it, and the run carried the power form.
TEST_F(LongFormStrain, ConcreteInteractionPrintsTheSumRowWhereThePowersFail)
{
    ASSERT_EQ(ds.DecisiveAnchor[1], 1);
    ConcreteParts(1.40f, 0.26f, 1.7891f, 1.66f, 1.7891f);
    const QStringList block = Block(Build(), "Beton (Anker 1)");
    EXPECT_EQ(block, QStringList({"n", "= ß", "N", "+ ß", "V", "= 1.40", "+ 0.26", "1,5", "1,5", "1,5", "1,5",
                                  "= 1.79", " > ", " 1.00", "nicht OK", "CEN Gl.(46)", //
                                  "n", "= (ß", "N", "+ ß", "V", ") / 1.2", "= (1.40", "+ 0.26) / 1.2", "= 1.38",
                                  " > ", " 1.00", "ß", "N", "= 1.40", " > ", " 1.00", "nicht OK", "CEN Gl.(45)"}));

    // The reinforced interaction is the sum where it exceeds 1: its row has
    // no exponents.
    ds.ZbewehrungEnable = 1;
    ds.MaxBetaNReinforced[1] = 0.95f;
    ds.MaxBetaVReinforced[1] = 0.15f;
    ds.InteractionReinforcement[1][1] = 1.1f;
    ds.UtilInteractionAnchorConcrete[1][1] = 1.1f;
    EXPECT_EQ(Block(Build(), "Beton (Anker 1)"),
              QStringList({"n", "= ß", "N", "+ ß", "V", "= 0.95", "+ 0.15", "= 1.10", " > ", " 1.00", "nicht OK",
                           "CEN Gl.(46)"}));
}

// A sum within 1.2 whose tension part fails on its own (1.05 + 0.05 = 1.10,
// 1.10 / 1.2 = 0.92, while 1.05^1.5 + 0.05^1.5 = 1.09 exceeds 1): the sum
// row says why it fails, the failing part's own condition after the value,
// and writes the limit 1.2 with the decimal sign of the numbers beside it.
TEST_F(LongFormStrain, LinearRowWithinItsLimitNamesThePartThatFailsAlone)
{
    ASSERT_EQ(ds.DecisiveAnchor[1], 1);
    ConcreteParts(1.05f, 0.05f, 1.0871f, 1.10f, 1.0871f);
    const QStringList power{"n", "= ß", "N", "+ ß", "V", "= 1.05", "+ 0.05", "1,5", "1,5", "1,5", "1,5",
                            "= 1.09", " > ", " 1.00", "nicht OK", "CEN Gl.(46)"};
    const QStringList linear{"n", "= (ß", "N", "+ ß", "V", ") / 1.2", "= (1.05", "+ 0.05) / 1.2", "= 0.92", " ≤",
                             " 1.00", "ß", "N", "= 1.05", " > ", " 1.00", "nicht OK", "CEN Gl.(45)"};
    EXPECT_EQ(Block(Build(), "Beton (Anker 1)"), power + linear);

    // The shear part alone, in German: "0,92 ≤ 1,00", then "ß_V = 1,05 > 1,00".
    std::swap(ds.UtilConcreteN[1][1], ds.UtilConcreteV[1][1]);
    QLocale::setDefault(QLocale(QLocale::German));
    const QStringList block = Block(Build(), "Beton (Anker 1)");
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_TRUE(InOrderList(block, {"CEN Gl.(46)", ") / 1,2", "= (0,05", "+ 1,05) / 1,2", "= 0,92", " ≤", " 1,00", "ß",
                                    "V", "= 1,05", " > ", " 1,00", "nicht OK", "CEN Gl.(45)"}))
        << block.join(" | ").toStdString();
    EXPECT_TRUE(block.filter("1.2").isEmpty());
}

TEST_F(LongFormStrain, MemberTooThinForTheProfileFailsTheSummaryOfTheReportWindow)
{
    // The profile passes every proof, but the member is thinner than
    // channel, anchor and cover: the result window rejects it, and so does
    // the summary of the long form the report window builds.
    ds.BetonDicke = ds.ProfileTable[1][3] + ds.ProfileTable[1][6] + ds.BetonDeckung - 1;
    const std::vector<Cell> cells = Build();
    const auto summary = std::find_if(cells.begin(), cells.end(), [](const Cell& c) {
        return c.text.contains("Nachweise der Tragfähigkeit sind OK");
    });
    ASSERT_NE(summary, cells.end());
    EXPECT_TRUE(summary->text.startsWith("Alle Nachweise")) << summary->text.toStdString();
    ASSERT_NE(summary + 2, cells.end());
    EXPECT_TRUE((summary + 1)->text.startsWith("Die Ausführung ist dennoch nicht zulässig"))
        << (summary + 1)->text.toStdString();
    EXPECT_TRUE((summary + 2)->text.startsWith("- ")) << (summary + 2)->text.toStdString();
}

TEST_F(LongFormStrain, GammaOfTheEdgeAndReinforcementSteelRowsStandsOnTheRow)
{
    // gamma_Mc of the edge failure is two points larger on the row's top;
    // gamma_Ms,re of the shear reinforcement's steel is of the row's size.
    ds.RandBewehrung = 3;
    ds.UtilReinforcementSteelV[1] = 0.3f;
    ds.Randabstand4EdgeProof = 1;
    ds.UtilEdgeFailure[1][1][1] = 0.3f;
    const std::vector<Cell> cells = Build();
    const auto gammaAfter = [&](const QString& slash, const QString& heading) {
        const auto head = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) { return c.text == heading; });
        const auto at = std::find_if(head, cells.end(), [&](const Cell& c) { return c.text == slash; });
        return std::make_pair(*at, *(at + 1));
    };
    const auto [edgeSlash, edgeGamma] = gammaAfter("/", "Nachweis Betonkantenbruch c11 (Anker 1)");
    EXPECT_EQ(edgeGamma.text, "γ");
    EXPECT_EQ(edgeGamma.box.top(), edgeSlash.box.top());
    EXPECT_EQ(edgeGamma.size, 10);
    const auto [steelSlash, steelGamma] =
        gammaAfter(" ) /", QStringLiteral("Nachweis Zusatzbewehrung Stahl (Anker %1)").arg(ds.ShearReinfAnchor[1]));
    EXPECT_EQ(steelGamma.text, "γ");
    EXPECT_EQ(steelGamma.box.top(), steelSlash.box.top());
    EXPECT_EQ(steelGamma.size, 8);
}

} // namespace
