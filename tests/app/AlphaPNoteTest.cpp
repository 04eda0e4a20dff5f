// The closing note on the alpha-p values of concrete edge failure: the
// concrete interaction proof decides it once, and the short and the long
// form print the same note for the same design.
#include "design/DesignRunEnd.h"
#include "report/ClosingNotes.h"
#include "tests/app/LongFormTestSupport.h"

#include <limits>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

// The decisive values of the concrete proof at the decisive anchor. Unless a
// case says otherwise: c1,1 present beyond its minimum, no reinforcement,
// the power interaction passes with 0.70 and is the largest utilisation.
struct AlphaPCase {
    const char* name;
    bool expected;
    int edgeEnable = 1;
    float edgeOverMinimum = 10; // Randabstand4 - MinEdgeDistance
    float max = 0.7f;           // ProfileMaxUtil
    float edgeFailure = 0.5f;   // UtilEdgeFailure towards c1
    float betaN = 0.5f, betaV = 0.5f, power = 0.7f, sum = 1.0f;
    int tensionReinforcement = 0, edgeReinforcement = 0;
    float reinforcementProofOk = 0; // 1: the reinforcement is not needed
    float betaNReinforced = 0.5f, betaVReinforced = 0.5f, reinforced = 0;
};

const AlphaPCase kAlphaPCases[] = {
    {.name = "PowerRowIsTheMaximum", .expected = true},
    {.name = "EdgeC11Absent", .expected = false, .edgeEnable = 0},
    {.name = "EdgeC11AtItsMinimum", .expected = false, .edgeOverMinimum = 0},
    {.name = "EdgeC11BelowItsMinimum", .expected = false, .edgeOverMinimum = -5},
    {.name = "EdgeFailureIsTheMaximum", .expected = true, .max = 0.8f, .edgeFailure = 0.8f},
    {.name = "NeitherIsTheMaximum", .expected = false, .max = 0.8f},
    // 0.85 against 0.8523: equal only once both are rounded to two decimals.
    {.name = "EqualOnlyAfterRounding", .expected = false, .max = 0.8523f, .power = 0.85f},
    {.name = "NaNMaximumNeverDecides", .expected = false, .max = std::numeric_limits<float>::quiet_NaN()},
    // The powers fail while each part holds: the row of the sum over its
    // limit decides, 1.1 / 1.2 and 1.2 / 1.2 = 1.
    {.name = "LinearRowIsTheMaximum", .expected = true, .max = ConcreteSumOverLimit(1.1f), .power = 1.1f, .sum = 1.1f},
    {.name = "LinearSumOfExactly1point2Passes", .expected = true, .max = 1.0f, .power = 1.1f, .sum = 1.2f},
    // Nothing passes: no note, even with the edge failure as the maximum.
    {.name = "LinearRowFailsWithoutReinforcement",
     .expected = false,
     .max = 1.21f,
     .edgeFailure = 1.21f,
     .power = 1.1f,
     .sum = 1.21f},
    {.name = "PartAboveTheLimitPassesNoLinearRow",
     .expected = false,
     .max = 1.1f,
     .edgeFailure = 1.1f,
     .betaN = 1.1f,
     .power = 1.2f,
     .sum = 1.1f},
    // The reinforced third row passes and holds the edge failure's maximum.
    {.name = "ReinforcedThirdRowPasses",
     .expected = true,
     .max = 0.9f,
     .edgeFailure = 0.9f,
     .power = 1.1f,
     .sum = 1.21f,
     .reinforced = 0.9f},
    {.name = "ReinforcedThirdRowFails",
     .expected = false,
     .max = 1.1f,
     .edgeFailure = 1.1f,
     .power = 1.1f,
     .sum = 1.21f,
     .reinforced = 1.1f},
    // Reinforcement switched on but not needed: the plain concrete decides,
    // here through the linear row.
    {.name = "ReinforcementNotNeededKeepsTheConcreteRows",
     .expected = true,
     .max = ConcreteSumOverLimit(1.1f),
     .power = 1.1f,
     .sum = 1.1f,
     .tensionReinforcement = 1,
     .reinforcementProofOk = 1.0f,
     .reinforced = 0.6f},
    // Reinforcement needed: its power row passes and the edge failure is
    // the maximum.
    {.name = "NeededReinforcementPassesWithTheEdgeFailure",
     .expected = true,
     .max = 0.9f,
     .edgeFailure = 0.9f,
     .power = 1.1f,
     .edgeReinforcement = 3,
     .reinforced = 0.6f},
    // Needed reinforcement that fails with a part above the limit: no row
    // passes, so the concrete decides nothing.
    {.name = "NeededReinforcementFails",
     .expected = false,
     .max = 1.1f,
     .edgeFailure = 1.1f,
     .power = 0.7f,
     .tensionReinforcement = 1,
     .betaNReinforced = 1.1f,
     .reinforced = 1.1f},
};

void PrintTo(const AlphaPCase& c, std::ostream* os) { *os << c.name; }

class AlphaPNote : public ::testing::TestWithParam<AlphaPCase> {
protected:
    LongFormPosition position;
    DesignState& ds = position.ds;

    void Apply(const AlphaPCase& c)
    {
        const int p = ds.Schienenprofil, a = ds.DecisiveAnchor[p];
        ds.Randabstand4Enable = c.edgeEnable;
        ds.Randabstand4 = ds.MinEdgeDistance[p] + c.edgeOverMinimum;
        ds.ProfileMaxUtil[p] = c.max;
        ds.UtilEdgeFailure[a][1][p] = c.edgeFailure;
        ds.UtilConcreteN[a][p] = c.betaN;
        ds.UtilConcreteV[a][p] = c.betaV;
        ds.InteractionConcretePow[a][p] = c.power;
        ds.InteractionConcreteSum[a][p] = c.sum;
        ds.ZbewehrungEnable = c.tensionReinforcement;
        ds.RandBewehrung = c.edgeReinforcement;
        ds.ReinforcementProofOk[a][p] = c.reinforcementProofOk;
        ds.MaxBetaNReinforced[p] = c.betaNReinforced;
        ds.MaxBetaVReinforced[p] = c.betaVReinforced;
        ds.InteractionReinforcement[a][p] = c.reinforced;
    }

    // Whether the note stands among the report's cells.
    static bool HasNote(const LongFormReport& report)
    {
        return report.Cells().split(QLatin1Char('\n')).contains(report.form.ReportTexts[865]);
    }
};

TEST_P(AlphaPNote, BothFormsPrintTheNoteTheConcreteProofDecides)
{
    const AlphaPCase& c = GetParam();
    Apply(c);
    EXPECT_EQ(AlphaPNoteApplies(ds, ds.Schienenprofil, ds.Randabstand4Enable == 1), c.expected);

    LongFormReport report(ds, 0);
    report.Build();
    EXPECT_EQ(report.form.LastLongFormNotes.alphaPNote, c.expected) << "long form";
    EXPECT_EQ(HasNote(report), c.expected) << "long form";

    // The short form on the same design in the same window, after the long
    // form has left its flag: it judges the design itself.
    ds.ReportKind = ReportVariant::Short;
    report.form.BuildKurzform();
    EXPECT_EQ(HasNote(report), c.expected) << "short form";
}

INSTANTIATE_TEST_SUITE_P(Cases, AlphaPNote, ::testing::ValuesIn(kAlphaPCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A short form built before any long form, and one after a long form of a
// design with the opposite answer, print what their own design decides.
TEST(AlphaPNoteOrder, ShortFormNeverFollowsTheLastLongForm)
{
    LongFormPosition position;
    DesignState& ds = position.ds;
    const int p = ds.Schienenprofil, a = ds.DecisiveAnchor[p];
    ds.Randabstand4Enable = 1;
    ds.Randabstand4 = ds.MinEdgeDistance[p] + 10;
    ds.InteractionConcretePow[a][p] = ds.ProfileMaxUtil[p];
    LongFormReport report(ds, 1);
    const QString note = report.form.ReportTexts[865];
    ASSERT_FALSE(note.isEmpty());
    ds.ReportKind = ReportVariant::Short;
    report.form.BuildKurzform();
    EXPECT_TRUE(report.Cells().contains(note));

    ds.ReportKind = ReportVariant::Long;
    report.Build();
    ASSERT_TRUE(report.Cells().contains(note));
    ds.Randabstand4Enable = 0;
    ds.ReportKind = ReportVariant::Short;
    report.form.BuildKurzform();
    EXPECT_FALSE(report.Cells().contains(note));
    // Through the PDF as the engineer reads it.
    EXPECT_FALSE(PdfText(report.Pdf()).contains(note.left(40)));
    ds.Randabstand4Enable = 1;
    report.form.BuildKurzform();
    EXPECT_TRUE(PdfText(report.Pdf()).simplified().contains(note.left(40).simplified()));
}

} // namespace
