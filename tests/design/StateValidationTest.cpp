// The state validation: states that used to read or write past the arrays,
// loop for hours or read as passed on numbers that are not finite are not
// designed, the checks name the fault, and valid states pass untouched.
// Built with BREVANTO_RANGE_CHECKS (sanitizer builds), any index outside an
// array in these rows stops the test.

#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductTables.h"
#include "design/ReinforcementRules.h"
#include "design/StateValidation.h"
#include "support/FakeServices.h"
#include "support/SharedConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace brevanto {
namespace {

using test::kNaN;
const float kInf = std::numeric_limits<float>::infinity();

// The default position (profile 1 of "Alle Schienen" on 200 mm, one load
// N 4, Vy 3), with a message text per fault that shows where it came from.
class StateValidation : public ::testing::Test {
public:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        for (int f = 1; f <= StateFault::Count; ++f)
            ds.MsgInvalidState[f] = QStringLiteral("fault %1").arg(f);
        ds.MsgInvalidState[StateFault::ChannelLength] = QStringLiteral("channel up to %1 mm");
        ds.MsgInvalidState[StateFault::LoadGroup] = QStringLiteral("load group up to %1 mm");
        ds.MsgMemberTooThin = QStringLiteral("member too thin");
        fake.PresetList(ListId::Form07_CB_Lasttyp,
                        {"Einzellast", "Lastpaar", "regelmäßige Lasten", "beliebige Lasten"}, ds.Lasttyp - 1);
    }

    // The load page shows arrangement k (LoadArrangement) with n loads.
    void showLoads(int k, int n)
    {
        fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, k - 1);
        ds.Lasttyp = k;
        ds.AnzahlLast = n;
    }

    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};
};

TEST_F(StateValidation, TheDefaultPositionIsValidEverywhere)
{
    for (unsigned scope : {ValidationScope::LoadLayout, ValidationScope::Bracket,
                           ValidationScope::WholeState, ValidationScope::DesignRun})
        EXPECT_EQ(ValidateDesignState(ds, scope), StateFault::None) << scope;
}

// 49 spacings of 200 mm between the end distances of 25 mm of 28/15.
TEST_F(StateValidation, LongestFreeChannelIsFiftyAnchorsOfTheShortestProfile)
{
    EXPECT_EQ(LongestFreeChannelLength(), 9850.0f);
    ds.ChannelLength = 9850.0f;
    EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::None);
    ds.ChannelLength = 9851.0f;
    EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::ChannelLength);
    EXPECT_EQ(StateFaultMessage(ds, StateFault::ChannelLength), "channel up to 9850 mm");
}

struct InvalidCase {
    const char* name;
    std::function<void(StateValidation&)> arrange;
    int fault;
    // The checks name the fault with the validation's message, or, for a
    // member thickness that is not a number, with the thickness check's own.
    bool ownThicknessMessage = false;
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidState : public StateValidation, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidState, IsNotDesignedAndTheChecksNameIt)
{
    const InvalidCase& c = GetParam();
    c.arrange(*this);
    EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), c.fault);

    // The entries that run on every redraw stay inside the arrays, too.
    UpdateLoadLayout(ds, fake.sv);
    ComputeLoadSlidingRange(ds, fake.sv, ds.Schienenprofil, 1);
    if (ds.KonBerJ > 0) ComputeBracketBoltLoadsWithCappedEdges(ds, fake.sv);

    ds.ResultsValid = 1;
    fake.reportCommandsEnabled = true;
    fake.calls.clear();
    RunDesignCalculation(ds, fake.sv);
    EXPECT_EQ(ds.ResultsValid, 0);
    EXPECT_FALSE(fake.reportCommandsEnabled);
    EXPECT_FALSE(fake.calls.contains("ShowResultWindow"));
    EXPECT_TRUE(fake.calls.contains("RedrawChannelViews"));
    const QString named = c.ownThicknessMessage ? ds.MsgMemberTooThin : StateFaultMessage(ds, c.fault);
    EXPECT_EQ(fake.messages.join(" | ").toStdString(), named.toStdString());
}

using S = StateValidation;
namespace LA = LoadArrangement;

const InvalidCase kInvalidCases[] = {
    // Counts and indices that reached past the arrays.
    {"ContinuousLoads51", [](S& t) { t.showLoads(LA::Continuous, 51); }, StateFault::LoadCount},
    {"LoadCountMinus1", [](S& t) { t.showLoads(LA::Single, -1); }, StateFault::LoadCount},
    {"ContinuousLoads0", [](S& t) { t.showLoads(LA::Continuous, 0); }, StateFault::LoadCount},
    {"ContinuousLoads1", [](S& t) { t.showLoads(LA::Continuous, 1); }, StateFault::LoadCount},
    {"Profile11", [](S& t) { t.ds.Schienenprofil = 11; }, StateFault::ChannelProfile},
    {"TenthProfileFromAFile", [](S& t) { t.ds.Schienenprofil = 10; }, StateFault::ChannelProfile},
    {"StainlessProfile7",
     [](S& t) {
         t.ds.Material = ChannelMaterial::Stainless;
         t.ds.Schienenprofil = 7;
     },
     StateFault::ChannelProfile},
    {"BoltSize8", [](S& t) { t.ds.Durchmesser[1] = 8; }, StateFault::BoltSize},
    {"BoltSizeMinus1", [](S& t) { t.ds.Durchmesser[4] = -1; }, StateFault::BoltSize},
    {"ConcreteClass17", [](S& t) { t.ds.Betongute = 17; }, StateFault::ConcreteClass},
    {"ConcreteClass15WithoutTheOption", [](S& t) { t.ds.Betongute = 15; }, StateFault::ConcreteClass},
    {"BoltMaterial5", [](S& t) { t.ds.Werkstoffgute = 5; }, StateFault::Material},
    {"BracketWithoutBolts",
     [](S& t) {
         t.ds.KonBerJ = BracketVariant::General;
         t.ds.KonBoltAnz = 0;
     },
     StateFault::Bracket},
    {"BracketVariant4", [](S& t) { t.ds.KonBerJ = 4; }, StateFault::Bracket},
    // Lengths that looped for hours or overflowed an int.
    {"ChannelLength1e9", [](S& t) { t.ds.ChannelLength = 1e9f; }, StateFault::ChannelLength},
    {"ChannelLengthNaN", [](S& t) { t.ds.ChannelLength = kNaN; }, StateFault::ChannelLength},
    {"PairSpacing1e9",
     [](S& t) {
         t.showLoads(LA::Pair, 2);
         t.ds.Lastabst = 1e9f;
     },
     StateFault::LoadGroup},
    {"ContinuousSpacing3e9",
     [](S& t) {
         t.showLoads(LA::Continuous, 3);
         t.ds.Lastabst = 3e9f;
     },
     StateFault::LoadGroup},
    {"LoadPositionNaN",
     [](S& t) {
         t.showLoads(LA::Any, 2);
         t.ds.KraftX1[1] = 100;
         t.ds.KraftX1[2] = kNaN;
     },
     StateFault::LoadGroup},
    // Numbers that are not finite and read as passed.
    {"ShearAlongTheChannelNaN", [](S& t) { t.ds.KraftVx[1] = kNaN; }, StateFault::Loads},
    {"ShearAlongTheChannelInfinite", [](S& t) { t.ds.KraftVx[1] = kInf; }, StateFault::Loads},
    {"CompressionBeyondAnyMember", [](S& t) { t.ds.KraftN[1][1] = -3e38f; }, StateFault::Loads},
    {"TensionOfAnotherProfileNaN", [](S& t) { t.ds.KraftN[7][1] = kNaN; }, StateFault::Loads},
    {"PartialFactorNaN",
     [](S& t) {
         t.ds.BemesEnable = 0;
         t.ds.WertYG = kNaN;
     },
     StateFault::Loads},
    {"CharacteristicLoadOverflows",
     [](S& t) {
         t.ds.BemesEnable = 0;
         t.ds.LastNg[1] = 3e38f; // times gamma_G 1.35 is no float
     },
     StateFault::Loads},
    {"MemberThicknessNaN",
     [](S& t) {
         t.ds.BetonDicke = kNaN;
         t.ds.AnchorSpacing.fill(150.0f); // (200 - 2 x 25) / 1, as the redraw stores it
     },
     StateFault::Member, true},
    // Found by the fuzz target: a negative edge distance c2,1 gave corner
    // factors of the cone that were not a number, and the reinforcement took
    // over from a NaN concrete utilisation.
    {"NegativeEdgeDistance", [](S& t) { t.ds.Randabstand1 = -100.0f; }, StateFault::Member},
    {"NegativeLoadSpacing",
     [](S& t) {
         t.showLoads(LA::Pair, 2);
         t.ds.Lastabst = -50.0f;
     },
     StateFault::LoadGroup},
    {"EdgeDistanceInfinite", [](S& t) { t.ds.Randabstand3 = kInf; }, StateFault::Member},
    // Found by the fuzz target: a cover of 3.4e38 mm passed the concrete
    // proofs and then widened the edge c1,2 for the stirrup legs to infinity.
    {"CoverBeyondAnyMember",
     [](S& t) {
         t.ds.BetonDeckung = 3.4e38f;
         t.ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
     },
     StateFault::Member},
    {"RestraintNaN", [](S& t) { t.ds.Einspanngrad = kNaN; }, StateFault::Fixture},
    {"BarDiameterNaN", [](S& t) { t.ds.DurchmesBug[2] = kNaN; }, StateFault::Reinforcement},
    // Found by the fuzz target: a chosen tension bar of 139 m on profile 8
    // let the run raise that profile's leg by ten diameters to 1393 m, and
    // profile 1 passed on a state the next run refuses. The diameter lists
    // offer 6 to 14 mm.
    {"TensionBarOf139m",
     [](S& t) {
         t.ds.ZbewehrungEnable = 1;
         t.fake.PresetItemIndex(ListId::Form05_CB_DurchmesBug, 5);
         t.ds.DurchmesBug[8] = 139296.125f;
     },
     StateFault::Reinforcement},
    {"EdgeStirrupOf16mm", [](S& t) { t.ds.RandDurchmesBug[3] = 16.0f; }, StateFault::Reinforcement},
    {"TensionBarOf4mm", [](S& t) { t.ds.DurchmesBug[1] = 4.0f; }, StateFault::Reinforcement},
    {"BracketLoadNaN",
     [](S& t) {
         t.ds.KonBerJ = BracketVariant::SlabTop;
         t.ds.KonBoltAnz = 1;
         t.ds.KonNd = kNaN;
     },
     StateFault::Bracket},
    {"ConcretePartialFactorNaN", [](S& t) { t.ds.GammaMc = kNaN; }, StateFault::StandardValues},
};

INSTANTIATE_TEST_SUITE_P(Rows, InvalidState, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every diameter the lists offer ("auto" stands for 6 mm) is a valid bar and
// stirrup diameter.
TEST_F(StateValidation, EveryDiameterOfTheListsIsValid)
{
    for (int item = 0; item <= 5; ++item) {
        SCOPED_TRACE(item);
        ds.DurchmesBug.fill(StirrupDiameterOfItem(item));
        ds.RandDurchmesBug.fill(StirrupDiameterOfItem(item));
        EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::None);
    }
}

// The run writes back the stirrup legs it raises and the edge c1,2 it widens
// for them, sums of lengths each valid up to a kilometre. Where a sum reaches
// past the kilometre, the run shows no result and names the fault, so that
// no profile reads as passed on a state the next run refuses.
TEST_F(StateValidation, TheRunLeavesNoLengthPastAKilometre)
{
    const struct {
        const char* name;
        float cover, edgeC11;
        int32_t edgeC11Present, fault;
    } cases[] = {
        // Without the edge c1,2 the leg of 185 mm takes 2 x 500000 + 185 - 100
        // = 1000085 mm.
        {"cover of 500 m", 500000.0f, 100.0f, 0, StateFault::Member},
        // The leg reaches over c1,1 less the cover and on by at least 10 x 6:
        // 999990 - 25 + 60 = 1000025 mm.
        {"edge c1,1 at 999990 mm", 25.0f, 999990.0f, 1, StateFault::Reinforcement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDefaultDesignState(ds, fake.sv);
        ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
        ds.BetonDeckung = c.cover;
        ds.Randabstand4 = c.edgeC11;
        ds.Randabstand4Enable = c.edgeC11Present;
        ASSERT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::None);
        fake.calls.clear();
        fake.messages.clear();
        EXPECT_EQ(RunDesignCalculation(ds, fake.sv), DesignRunEnd::InvalidInputs);
        EXPECT_EQ(ds.ResultsValid, 0);
        EXPECT_FALSE(fake.calls.contains("ShowResultWindow"));
        EXPECT_EQ(fake.messages.join(" | ").toStdString(), StateFaultMessage(ds, c.fault).toStdString());
    }
}

// The load layout works on what it reads and leaves a state it cannot place.
TEST_F(StateValidation, LoadLayoutLeavesAnInvalidGroupWhereItWas)
{
    showLoads(LoadArrangement::Continuous, 3);
    ds.Lastabst = 50;
    UpdateLoadLayout(ds, fake.sv); // (200 - 100) / 2 = 50, 100, 150
    EXPECT_EQ(ds.LoadX[1], 50.0f);
    EXPECT_EQ(ds.LoadX[3], 150.0f);
    ds.Lastabst = 1e9f;
    UpdateLoadLayout(ds, fake.sv);
    EXPECT_EQ(ds.LoadX[1], 50.0f);
    EXPECT_EQ(ds.LoadX[3], 150.0f);
    ds.LoadShiftMinX[1] = 7;
    ComputeLoadSlidingRange(ds, fake.sv, 1, 1);
    EXPECT_EQ(ds.LoadShiftMinX[1], 7.0f);
    EXPECT_EQ(ds.ScratchInt, 0);
}

// Found by the fuzz target: an edge c1,1 at no distance and no shear gave an
// edge utilisation of 0 / 0, and the NaN handed the anchors to the edge
// reinforcement. Without shear the edge is not used at all.
TEST_F(StateValidation, AnEdgeAtNoDistanceWithoutShearIsNotUsed)
{
    ds.Randabstand4Enable = 1;
    ds.Randabstand4 = 0.001f;
    ds.KraftVy[1] = 0.0f;
    ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
    RunDesignCalculation(ds, fake.sv);
    ASSERT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.UtilEdgeFailure[1][1][1], 0.0f);
    EXPECT_EQ(ds.UtilConcreteV[1][1], 0.0f);
    // The cone towards that edge has no resistance: the tension fails it.
    EXPECT_FALSE(ds.ProfileMaxUtil[1] <= 1.0f);
}

// Found by the fuzz target: edge c1,1 at 4e-34 mm lies some way off, but the
// basic edge resistance c1^1.5 of so small a distance is no float: the edge
// failure utilisation of the shear is infinite. The calculated edge
// reinforcement cannot take over a concrete with no resistance at all, so the
// profile fails.
TEST_F(StateValidation, AnEdgeWithoutResistanceFailsEvenWithEdgeReinforcement)
{
    ds.Randabstand4Enable = 1;
    ds.Randabstand4 = 4.09355e-34f;
    ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
    for (int q = 1; q <= 10; ++q) ds.KraftN[q][1] = 0.0f;
    ds.KraftVy[1] = 4.70192e-38f;
    ASSERT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::None);
    RunDesignCalculation(ds, fake.sv);
    ASSERT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.ResistanceEdgeFailure[1][1][1], 0.0f);
    EXPECT_EQ(ds.UtilConcreteV[1][1], kInf);
    EXPECT_FALSE(ds.ProfileMaxUtil[1] <= 1.0f);
}

// Found by the fuzz target: a present edge at no distance, with supplementary
// reinforcement taking the tension, let a profile pass whose concrete cone
// utilisation was infinite; an edge tick that is neither 0 nor 1 read as
// present. Neither state is designed.
TEST_F(StateValidation, APresentEdgeLiesSomeWayOffAndEdgeTicksAreZeroOrOne)
{
    const struct {
        const char* name;
        int32_t present;
        float distance;
    } cases[] = {{"present at 0 mm", 1, 0.0f}, {"tick -2147483648", INT32_MIN, 150.0f}, {"tick 2", 2, 150.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDefaultDesignState(ds, fake.sv);
        ds.Randabstand4Enable = c.present;
        ds.Randabstand4 = c.distance;
        EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::Member);
        RunDesignCalculation(ds, fake.sv);
        EXPECT_EQ(ds.ResultsValid, 0);
    }
}

// A single bracket bolt is one load of its own; only entered continuous
// loads need two.
TEST_F(StateValidation, ASingleBracketBoltIsAValidLoad)
{
    ds.KonBerJ = BracketVariant::SlabTop;
    ds.KonBoltAnz = 1;
    ds.Lasttyp = LoadArrangement::Continuous;
    ds.AnzahlLast = 1;
    EXPECT_EQ(ValidateDesignState(ds, ValidationScope::DesignRun), StateFault::None);
}

} // namespace
} // namespace brevanto
