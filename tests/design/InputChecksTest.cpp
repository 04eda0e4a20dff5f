// Plausibility checks: each check just fires and just stays silent, with the
// message it adds, the refusal flags it sets, and the order of the messages.
// Reference values are worked by hand from the product tables: profile 1
// "28/15" (height 15, anchor depth 32, end distance 25, bolt allowance 2.2,
// anchor spacing 50..200), M12 (nut allowance 17.3, radius 6), cover 25.

#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "support/FakeServices.h"
#include "support/SharedConstants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace brevanto {
namespace {

using Msg = QString DesignState::*;

// Every message field with a text of its own, so that a test sees which field
// a message came from (the language routines fill the real texts).
const std::vector<Msg> kMessageFields = {
    &DesignState::MsgAnchorSpacingTooSmall,
    &DesignState::MsgAnchorSpacingTooLarge,
    &DesignState::MsgNoBoltForSpacing,
    &DesignState::MsgMemberTooThin,
    &DesignState::MsgTensionReinforcementLegTooLong,
    &DesignState::MsgEdgeReinforcementNeedsEdge,
    &DesignState::MsgShearReinforcementLegTooLong,
    &DesignState::MsgLoadsOutsideChannel,
    &DesignState::MsgNoBoltForLoadDistance,
    &DesignState::MsgLoadsOutsideRail,
    &DesignState::MsgBoltPositionWrong,
    &DesignState::MsgBracketBeyondMemberLeft,
    &DesignState::MsgBracketBeyondMemberRight,
};

// A position on which no check fires: the defaults (profile 1, M12, channel
// 200 mm with two anchors 150 apart, one load at 100, member 240 thick), the
// channel page showing profile 1 and M12, nothing ticked on the reinforcement
// pages.
class InputChecksTest : public ::testing::Test {
public:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        ds.AnchorSpacing.fill(150.0f); // (200 - 2 x 25) / (2 - 1)
        for (std::size_t i = 0; i < kMessageFields.size(); ++i)
            ds.*kMessageFields[i] = QStringLiteral("message %1").arg(i + 1);
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 1);
        fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, BoltSize::M12);
        fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, EdgeReinforcementKind::None);
        fake.calls.clear();
    }

    // Messages joined into one line, so that a failure prints them readably.
    std::string expected(const std::vector<Msg>& fields) const
    {
        QStringList out;
        for (Msg m : fields) out << ds.*m;
        return out.join(" | ").toStdString();
    }
    std::string shown() const { return fake.messages.join(" | ").toStdString(); }

    void setLoads(std::initializer_list<float> xs)
    {
        ds.AnzahlLast = 0;
        for (float x : xs) ds.LoadX[++ds.AnzahlLast] = x;
    }

    void setBracket(int variant, float width, std::initializer_list<float> xs)
    {
        ds.KonBerJ = variant;
        ds.KonB = width;
        ds.KonBoltAnz = 0;
        for (float x : xs) ds.KonBoltX[++ds.KonBoltAnz] = x;
    }

    // Profile 3 kept for drawing and checks, M16 bolts 100 apart; the profile
    // list shows listIndex (0: the program chooses the profile).
    void profile3WithM16(int listIndex)
    {
        ds.Schienenprofil = 3;
        ds.Durchmesser.fill(BoltSize::M16);
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, listIndex);
        fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, BoltSize::M16);
        setLoads({50, 150});
    }

    // Profile 4 (49/30) fixed in the list, the bolt size left to the program.
    void automaticBoltInProfile4()
    {
        ds.Schienenprofil = 4;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 4);
        fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0);
    }

    // Profile 3 shown with an end distance of 30 mm, a load at 29.9 mm; the
    // profile list shows listIndex (0: the program chooses the profile).
    void loadInsideTheEndDistanceOfProfile3(int listIndex)
    {
        ds.Schienenprofil = 3;
        ds.ProfileTable[3][4] = ds.ChannelEndOffset[3] = 30;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, listIndex);
        setLoads({29.9f});
    }

    void tickPlugInStirrupsAtAnchor(float leg)
    {
        fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung,
                             EdgeReinforcementKind::CalculatedAtAnchor);
        fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, true);
        ds.Randabstand3Enable = 1;
        fake.PresetChecked(CheckId::Form06_RB_SteckerBu, true);
        ds.minSchenkelLgQ[1] = leg;
    }

    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};
};

struct CheckCase {
    const char* name;
    std::function<void(InputChecksTest&)> arrange;
    std::vector<Msg> messages;
    uint8_t thicknessTooSmall;
    uint8_t loadsOutside;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

using M = DesignState;
const Msg kSmall = &M::MsgAnchorSpacingTooSmall, kLarge = &M::MsgAnchorSpacingTooLarge,
          kNoBolt = &M::MsgNoBoltForSpacing, kThin = &M::MsgMemberTooThin,
          kLegZ = &M::MsgTensionReinforcementLegTooLong,
          kNeedsEdge = &M::MsgEdgeReinforcementNeedsEdge,
          kLegQ = &M::MsgShearReinforcementLegTooLong, kOutside = &M::MsgLoadsOutsideChannel,
          kDistance = &M::MsgNoBoltForLoadDistance, kRail = &M::MsgLoadsOutsideRail,
          kBoltWrong = &M::MsgBoltPositionWrong, kLeft = &M::MsgBracketBeyondMemberLeft,
          kRight = &M::MsgBracketBeyondMemberRight;

class InputChecksCaseTest : public InputChecksTest,
                            public ::testing::WithParamInterface<CheckCase> {};

TEST_P(InputChecksCaseTest, AddsItsMessagesAndSetsItsFlags)
{
    const CheckCase& c = GetParam();
    c.arrange(*this);
    RunInputChecks(ds, fake.sv);
    EXPECT_EQ(shown(), expected(c.messages));
    EXPECT_EQ(ds.ThicknessTooSmallFlag, c.thicknessTooSmall);
    EXPECT_EQ(ds.LoadsOutsideFlag, c.loadsOutside);
    ASSERT_FALSE(fake.calls.isEmpty());
    EXPECT_EQ(fake.calls.first().toStdString(), "ClearMessageList");
}

using T = InputChecksTest;
using test::kNaN;

const CheckCase kCheckCases[] = {
    {"Defaults", [](T&) {}, {}, 0, 0},

    // Anchor spacing within 50..200 (profile 1), both ends allowed.
    {"SpacingAtMinimum", [](T& t) { t.ds.AnchorSpacing[1] = 50; }, {}, 0, 0},
    {"SpacingBelowMinimum", [](T& t) { t.ds.AnchorSpacing[1] = 49.9f; }, {kSmall}, 0, 0},
    {"SpacingAtMaximum", [](T& t) { t.ds.AnchorSpacing[1] = 200; }, {}, 0, 0},
    {"SpacingAboveMaximum", [](T& t) { t.ds.AnchorSpacing[1] = 200.1f; }, {kLarge}, 0, 0},

    // Bolt length: longest M12 bolt in profile 1 is 300: 300 - 2.2 - 17.3 = 280.5 mm
    // for stand-off plus fixture. Both forms fire together.
    {"StandOffReachable", [](T& t) { t.ds.Abstand = 270.4f; }, {}, 0, 0}, // + 10 fixture
    {"StandOffTooLong", [](T& t) { t.ds.Abstand = 270.6f; }, {kNoBolt, kNoBolt}, 0, 0},
    {"FixtureReachable", [](T& t) { t.ds.Anbauteildicke = 280.4f; }, {}, 0, 0},
    {"FixtureTooThick", [](T& t) { t.ds.Anbauteildicke = 280.6f; }, {kNoBolt, kNoBolt}, 0, 0},

    // Member at least 15 + 32 + 25 = 72 thick.
    {"MemberJustThickEnough", [](T& t) { t.ds.BetonDicke = 72; }, {}, 0, 0},
    {"MemberTooThin", [](T& t) { t.ds.BetonDicke = 71.9f; }, {kThin}, 1, 0},
    {"MemberThicknessNaNRefuses", [](T& t) { t.ds.BetonDicke = kNaN; }, {kThin}, 1, 0},

    // Tension leg 180 + 25 + max(25, 15) = 230, only while ticked.
    {"TensionLegFits",
     [](T& t) {
         t.fake.PresetChecked(CheckId::Form05_ChB_Zbewehrung, true);
         t.ds.BetonDicke = 230;
     },
     {}, 0, 0},
    {"TensionLegTooLong",
     [](T& t) {
         t.fake.PresetChecked(CheckId::Form05_ChB_Zbewehrung, true);
         t.ds.BetonDicke = 229.9f;
     },
     {kLegZ}, 0, 0},
    {"TensionLegNotTicked", [](T& t) { t.ds.BetonDicke = 229.9f; }, {}, 0, 0},
    // Profile 4 (height 30 above the cover): 180 + 25 + 30 = 235.
    {"TensionLegBelowDeepChannel",
     [](T& t) {
         t.ds.Schienenprofil = 4;
         t.fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 4);
         t.fake.PresetChecked(CheckId::Form05_ChB_Zbewehrung, true);
         t.ds.BetonDicke = 234.9f;
     },
     {kLegZ}, 0, 0},

    // Edge reinforcement needs c1,1 or c1,2.
    {"EdgeBarWithoutEdge",
     [](T& t) { t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 1); }, {kNeedsEdge}, 0,
     0},
    {"EdgeBarWithOnlyC12",
     [](T& t) {
         t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 1);
         t.ds.Randabstand3Enable = 1;
     },
     {}, 0, 0},
    {"EdgeBarWithOnlyC11",
     [](T& t) {
         t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 1);
         t.ds.Randabstand4Enable = 1;
     },
     {}, 0, 0},
    {"EdgeBarWithOnlyChannelEndEdges",
     [](T& t) {
         t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 1);
         t.ds.Randabstand1Enable = t.ds.Randabstand2Enable = 1;
     },
     {kNeedsEdge}, 0, 0},

    // Plug-in stirrups span 150 + 150 - 2 x 25 = 250.
    {"StirrupLegFits", [](T& t) { t.tickPlugInStirrupsAtAnchor(250); }, {}, 0, 0},
    {"StirrupLegTooLong", [](T& t) { t.tickPlugInStirrupsAtAnchor(250.1f); }, {kLegQ}, 0, 0},
    {"ClosedStirrupsNotChecked",
     [](T& t) {
         t.tickPlugInStirrupsAtAnchor(250.1f);
         t.fake.PresetChecked(CheckId::Form06_RB_SteckerBu, false);
     },
     {}, 0, 0},
    {"StirrupLegWithoutC12Tick",
     [](T& t) {
         t.tickPlugInStirrupsAtAnchor(250.1f);
         t.fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, false);
     },
     {}, 0, 0},
    {"StirrupLegOnlyForCalculatedReinforcement",
     [](T& t) {
         t.tickPlugInStirrupsAtAnchor(250.1f);
         t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 2);
     },
     {}, 0, 0},

    // Loads within 25..175 on the 200 channel; the load-position test finds
    // the same load and adds its own line.
    {"FirstLoadAtEndDistance", [](T& t) { t.setLoads({25}); }, {}, 0, 0},
    {"FirstLoadTooNearEnd1", [](T& t) { t.setLoads({24.9f}); }, {kOutside, kRail}, 0, 1},
    {"LastLoadAtEndDistance", [](T& t) { t.setLoads({100, 175}); }, {}, 0, 0},
    {"LastLoadTooNearEnd2", [](T& t) { t.setLoads({100, 175.1f}); }, {kOutside, kRail}, 0, 1},
    // The load-position line alone does not refuse the calculation.
    {"LoadPositionLineAloneDoesNotRefuse",
     [](T& t) {
         t.ds.ProfileTable[1][4] = 30;
         t.setLoads({29.9f});
     },
     {kRail}, 0, 0},
    // Over all channels the loads are judged on the first profile's channel
    // (e = 25), not on that of the profile a run chose and shows (here one
    // with e = 30); a profile fixed in the list judges them on its own.
    {"AllChannelsJudgeTheLoadsByTheFirstProfile", [](T& t) { t.loadInsideTheEndDistanceOfProfile3(0); }, {}, 0, 0},
    {"AFixedProfileJudgesTheLoadsByItsOwnEndDistance", [](T& t) { t.loadInsideTheEndDistanceOfProfile3(3); },
     {kOutside, kRail}, 0, 1},

    // Smallest bolt spacing: profile 1 M12 60, M8 40 (it takes no M16);
    // profile 3 M16 80.
    {"LoadGapAtBoltSpacing", [](T& t) { t.setLoads({100, 160}); }, {}, 0, 0},
    {"LoadGapBelowBoltSpacing", [](T& t) { t.setLoads({100, 159.9f}); }, {kDistance}, 0, 0},
    {"TwoSmallGapsOneMessage", [](T& t) { t.setLoads({50, 100, 150}); }, {kDistance}, 0, 0},
    // Bolts typed out of order: the gaps between the bolts as they stand,
    // 50 -> 110 -> 170, not load 3 back from load 2 (-60).
    {"LoadsOutOfOrderJudgedAsTheyStand", [](T& t) { t.setLoads({50, 170, 110}); }, {}, 0, 0},
    {"LoadsOutOfOrderGapBelowBoltSpacing", [](T& t) { t.setLoads({50, 170, 109.9f}); }, {kDistance}, 0, 0},
    {"AutomaticBoltSizeTakesM8",
     [](T& t) {
         t.fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0);
         t.setLoads({50, 100, 150});
     },
     {}, 0, 0},
    // The galvanised 49/30 takes no M8: a size left to the program is judged
    // as the M12 its run begins with, 60 mm apart at least (M8 would ask
    // 150), and the bracket bolts keep w = 10 + 6 = 16 from the ends.
    {"AutomaticBoltSizeInProfile4TakesItsSmallestM12",
     [](T& t) {
         t.automaticBoltInProfile4();
         t.setLoads({50, 110});
     },
     {}, 0, 0},
    {"AutomaticBoltSizeInProfile4JudgesM12Spacing",
     [](T& t) {
         t.automaticBoltInProfile4();
         t.setLoads({50, 109.9f});
     },
     {kDistance}, 0, 0},
    {"AutomaticBoltSizeInProfile4TakesM12Clearance",
     [](T& t) {
         t.automaticBoltInProfile4();
         t.setBracket(1, 200, {15.9f, 184});
     },
     {kBoltWrong}, 0, 1},
    // While the program chooses the profile the loads are judged on profile
    // 1 with the size its run designs with: the M16 chosen is brought into
    // the sizes the 28/15 takes, an M12, whose 60 mm the 100 mm keep; 50 mm
    // apart they do not.
    {"ProfileChosenByProgramTakesProfile1WithTheSizeItsRunFits", [](T& t) { t.profile3WithM16(0); }, {}, 0, 0},
    {"ProfileChosenByProgramJudgesProfile1sM12",
     [](T& t) {
         t.profile3WithM16(0);
         t.setLoads({50, 100});
     },
     {kDistance}, 0, 0},
    {"FixedProfile3", [](T& t) { t.profile3WithM16(3); }, {}, 0, 0},
    // While the program chooses the profile, the earlier checks stay on the
    // stored profile 3: spacing 75 < 100 (profile 1 allows 50) and member
    // 25 + 56 + 25 = 106 > 100 (profile 1 needs only 72).
    {"ProfileChosenByProgramEarlierChecksKeepStoredProfile",
     [](T& t) {
         t.ds.Schienenprofil = 3;
         t.fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 0);
         t.ds.AnchorSpacing.fill(75);
         t.ds.BetonDicke = 100;
     },
     {kSmall, kThin}, 1, 0},

    // Bracket bolts keep w = 10 + 6 = 16 from the bracket ends (M12).
    {"BracketBoltsAtClearance", [](T& t) { t.setBracket(1, 200, {16, 184}); }, {}, 0, 0},
    {"BracketBoltTooNearLeftEnd", [](T& t) { t.setBracket(1, 200, {15.9f, 184}); },
     {kBoltWrong}, 0, 1},
    {"BracketBoltTooNearRightEnd", [](T& t) { t.setBracket(1, 200, {16, 184.1f}); },
     {kBoltWrong}, 0, 1},
    {"AutomaticBoltSizeTakesM8Clearance",
     [](T& t) {
         t.fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0);
         t.setBracket(1, 200, {14, 186}); // 10 + 4
     },
     {}, 0, 0},
    // Slab edge: ribs of 10 at 80 and 120 (width 200, lip distance 40),
    // forbidden zones (80 -+ (5 + 8)) = (67, 93) and (107, 133).
    {"SlabEdgeBoltsClear", [](T& t) { t.setBracket(2, 200, {16, 100, 184}); }, {}, 0, 0},
    {"SlabEdgeBoltsOnZoneEnds", [](T& t) { t.setBracket(2, 200, {16, 67, 93, 107, 133, 184}); },
     {}, 0, 0},
    {"SlabEdgeBoltUnderLeftRib", [](T& t) { t.setBracket(2, 200, {16, 90, 184}); },
     {kBoltWrong}, 0, 1},
    {"SlabEdgeBoltInsideLeftZone", [](T& t) { t.setBracket(2, 200, {16, 92.9f, 184}); },
     {kBoltWrong}, 0, 1},
    {"SlabEdgeBoltUnderRightRib", [](T& t) { t.setBracket(2, 200, {16, 110, 184}); },
     {kBoltWrong}, 0, 1},
    {"SlabTopHasNoRibs", [](T& t) { t.setBracket(1, 200, {16, 90, 184}); }, {}, 0, 0},
    // General bracket 400 wide on the 200 channel, edges 150: the left
    // bolt may lie up to 150 + 25 = 175 from the bracket's left end, the
    // right bolt only up to 150 from its right end:
    // (200 - 25) + (150 + 25) + (400 - x) > 150 + 200 + 150 <=> 400 - x > 150.
    {"GeneralBracketOnMember", [](T& t) { t.setBracket(3, 400, {175, 250}); }, {}, 0, 0},
    {"GeneralBracketBeyondLeft", [](T& t) { t.setBracket(3, 400, {175.1f, 250}); }, {kLeft},
     0, 1},
    {"GeneralBracketBeyondRight", [](T& t) { t.setBracket(3, 400, {175, 249.9f}); }, {kRight},
     0, 1},
    {"GeneralBracketBeyondBothRightWins",
     [](T& t) { t.setBracket(3, 400, {175.1f, 249.9f}); }, {kRight}, 0, 1},
    {"GeneralBracketMirrorOverhangOnlyFailsRight",
     [](T& t) { t.setBracket(3, 400, {170, 230}); }, {kRight}, 0, 1},
    {"GeneralBracketSlidingWithoutToleranceNotChecked",
     [](T& t) {
         t.setBracket(3, 400, {175.1f, 249.9f});
         t.ds.VerschibDefEnable = 1;
         t.ds.KonDx = 0;
     },
     {}, 0, 0},
    {"GeneralBracketZeroToleranceWithoutSlidingChecked",
     [](T& t) {
         t.setBracket(3, 400, {175, 249.9f});
         t.ds.KonDx = 0;
     },
     {kRight}, 0, 1},
    {"GeneralBracketSlidingWithToleranceChecked",
     [](T& t) {
         t.setBracket(3, 400, {175, 249.9f});
         t.ds.VerschibDefEnable = 1;
         t.ds.KonDx = 25;
     },
     {kRight}, 0, 1},
    // Profile 5 stored by a run that chose M16 for it and M8 for profile 1,
    // the program still choosing the profile: the clearance takes profile 1's
    // size, w = 10 + 4 = 14 (M16 would give 18 > 400 - 386), the overhang the
    // stored profile's end distance, 180 <= 150 + 35 (profile 1: 175).
    {"ProfileChosenByProgramBracketClearanceOfProfile1EndDistanceStored",
     [](T& t) {
         t.ds.Schienenprofil = 5;
         t.fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 0);
         t.fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, BoltSize::M16);
         t.ds.Durchmesser.fill(BoltSize::M16);
         t.ds.Durchmesser[1] = BoltSize::M8;
         t.setBracket(3, 400, {180, 386});
     },
     {}, 0, 0},
    {"GeneralBracketBoltWrongAndBeyond", [](T& t) { t.setBracket(3, 400, {15, 249.9f}); },
     {kBoltWrong, kRight}, 0, 1},
    // A correct bracket leaves the refusal for loads outside standing.
    {"CorrectBracketKeepsLoadsOutside",
     [](T& t) {
         t.setBracket(1, 200, {50, 150});
         t.setLoads({24.9f});
     },
     {kOutside, kRail}, 0, 1},

    // Order when several fire (checks 6 and 7 exclude each other: one wants
    // no c1 edge, the other the c1,2 tick).
    {"OrderAllButEdgeCheck",
     [](T& t) {
         t.ds.AnchorSpacing[1] = 49.9f;
         t.ds.Abstand = 270.6f;
         t.ds.BetonDicke = 71.9f;
         t.fake.PresetChecked(CheckId::Form05_ChB_Zbewehrung, true);
         t.tickPlugInStirrupsAtAnchor(250.1f);
         t.setLoads({24.9f, 50});
         t.setBracket(3, 400, {15, 249.9f});
     },
     {kSmall, kNoBolt, kNoBolt, kThin, kLegZ, kLegQ, kOutside, kDistance, kRail, kBoltWrong,
      kRight},
     1, 1},
    {"OrderWithEdgeCheck",
     [](T& t) {
         t.ds.AnchorSpacing[1] = 200.1f;
         t.ds.BetonDicke = 71.9f;
         t.fake.PresetChecked(CheckId::Form05_ChB_Zbewehrung, true);
         t.fake.PresetItemIndex(ListId::Form06_CB_RandBewehrung, 2);
         t.setLoads({100, 175.1f});
         t.setBracket(2, 200, {16, 90, 184});
     },
     {kLarge, kThin, kLegZ, kNeedsEdge, kOutside, kRail, kBoltWrong}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Checks, InputChecksCaseTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputChecksTest, ClearsTheOldListAndBothFlagsWhenNothingFires)
{
    fake.messages = QStringList{"old"};
    ds.ThicknessTooSmallFlag = 1;
    ds.LoadsOutsideFlag = 1;
    RunInputChecks(ds, fake.sv);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(ds.ThicknessTooSmallFlag, 0);
    EXPECT_EQ(ds.LoadsOutsideFlag, 0);
}

// Other code reads the shared cells right after the checks.
TEST_F(InputChecksTest, LeavesTheRuleResultsBehind)
{
    ds.BoltLength = 350;
    ds.ScratchInt = 7;
    RunInputChecks(ds, fake.sv);
    EXPECT_EQ(ds.RangeMin, 20.0f); // profile 1, M12: 20..300
    EXPECT_EQ(ds.RangeMax, 300.0f);
    EXPECT_EQ(ds.BoltLength, 300.0f);
    EXPECT_EQ(ds.MinBoltSpacing, 60.0f);
    EXPECT_EQ(ds.ScratchInt, 0);

    setLoads({10, 190}); // both too near an end; the later load wins
    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0);
    RunInputChecks(ds, fake.sv);
    EXPECT_EQ(ds.MinBoltSpacing, 40.0f); // profile 1, M8
    EXPECT_EQ(ds.ScratchInt, 2);
}

// The German texts of the two load messages are the same, so a load outside
// the channel shows the same line twice.
TEST_F(InputChecksTest, GermanLoadOutsideLineAppearsTwice)
{
    const QString text = QStringLiteral("Es befinden sich Lasten außerhalb der Schiene!");
    ds.MsgLoadsOutsideChannel = text;
    ds.MsgLoadsOutsideRail = text;
    setLoads({24.9f});
    RunInputChecks(ds, fake.sv);
    EXPECT_EQ(fake.messages, QStringList({text, text}));
    EXPECT_EQ(ds.LoadsOutsideFlag, 1);
}

} // namespace
} // namespace brevanto
