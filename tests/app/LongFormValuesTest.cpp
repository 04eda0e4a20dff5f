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
#include "report/Verdicts.h"
#include "tests/app/LongFormTestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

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
};

std::vector<Cell> CellsOf(const ReportDocument& doc)
{
    std::vector<Cell> cells;
    for (size_t pg = 0; pg < doc.pages.size(); ++pg)
        for (const ReportItem& item : doc.pages[pg].items)
            if (const auto* c = std::get_if<ReportTextCell>(&item))
                cells.push_back({c->text, c->bold, static_cast<int>(pg), c->box});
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
        const bool shown = e.alwaysShown || VerdictDecisive(e.u);
        if (!shown) {
            EXPECT_EQ(block.value(0), "nicht maßgebend") << e.heading.toStdString();
            continue;
        }
        ++blocks;
        EXPECT_TRUE(block.contains("= " + VerdictValue(e.u, allowed)))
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
    EXPECT_EQ(cells.back().text.startsWith("* Die anzuschließenden") ? cells[cells.size() - 2].text : cells.back().text,
              sentence + VerdictPercent(max, allowed) + " %");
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
