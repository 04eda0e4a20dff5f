// Product rules: each table of cases gives the inputs and the value or range
// the product range allows, taken from the product's tables.
#include "design/ProductRules.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"

#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "tests/design/support/BoltSizePositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace brevanto {
namespace {

using namespace test::bolt_positions;

// Each TEST_F and each parameter of a TEST_P gets a fresh fixture, but the passes of a loop inside
// one test share one state and one fake. A looping test must therefore set again whatever the pass
// before may have written, or an old value can meet the expectation.
class ProductRules : public ::testing::Test {
protected:
    // The order of these four members matters: ds refers into *state, fake takes the raw pointer,
    // and sv refers into fake. They are initialised in this order and destroyed in reverse, so the
    // state outlives the fake that points to it.
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};
    Services& sv = fake.sv;

    // Reads with operator[], so asking for an edit that was not written yields an empty text and
    // adds an entry. A check that nothing was written has to look at the container or the call log
    // instead.
    QString edit(EditId id) { return fake.edits[id]; }
};

// ---- anchor count -----------------------------------------------------------

struct AnchorCountCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    float length;     // L, mm
    float endDist;    // e, mm
    float maxSpacing; // mm
    int expected;
};

// n = ceil((L - 2e) / s_max) + 1, at least 2 and (mended) at most 50.
const AnchorCountCase kAnchorCountCases[] = {
    {"q0_75_gives2", 200, 25, 200, 2},   // q = 150/200 = 0.75
    {"q2_whole_gives3", 450, 25, 200, 3}, // q = 400/200 = 2
    {"q2_05_gives4", 460, 25, 200, 4},   // q = 410/200 = 2.05
    // 449.99997 - 50 = 399.99997, / 200 = 1.99999985, in single precision
    // 1.99999988: not whole, so ceil(q) + 1 = 3 (q + 2 must not round up to 4).
    {"qJustBelow2_gives3", 449.99997f, 25, 200, 3},
    {"shorterThanTwoEndDistances_gives2", 40, 25, 200, 2}, // q = -0.05
    {"wayShorter_gives2", 0, 25, 200, 2}, // q = -0.25
    {"profile6_3050", 3050, 35, 400, 9},  // q = 2980/400 = 7.45
    {"exactly50", 9850, 25, 200, 50},     // q = 9800/200 = 49
    {"above50_cappedAt50", 9851, 25, 200, 50}, // q = 49.005 -> 51
    {"longChannel_cappedAt50", 20000, 25, 200, 50}, // q = 99.75 -> 101
    {"noSpacing_cappedAt50", 200, 25, 0, 50},        // q = +inf
    {"noSpacingNoLength_gives2", 50, 25, 0, 2},      // q = 0/0 = NaN
};

// Joins the shared fixture with the parameter interface, so that each row runs as a test of its
// own with its own state.
class AnchorCount : public ProductRules,
                    public ::testing::WithParamInterface<AnchorCountCase> {};

// Follows one row through the formula, e.g. 3050 long with e = 35 and spacing 400: 2980/400 =
// 7.45, rounded up to 8, plus 1 gives 9 anchors.
TEST_P(AnchorCount, FromChannelLengthWithinTwoToFifty)
{
    const AnchorCountCase& c = GetParam();
    // Slot 4 is only a carrier: the end distance and spacing of the row are written into it, so
    // the row named after profile 6 is calculated here as well. The state must name the same slot,
    // because UpdateAnchorCount gets no profile argument.
    ds.Schienenprofil = 4;
    ds.ProfileTable[4][4] = c.endDist;
    ds.MaxAnchorSpacing[4] = c.maxSpacing;
    ds.ChannelLength = c.length;
    ds.AnzahlAnker[3] = 7; // other profiles stay

    // Returned count, stored count and the text on the page must agree, also where the lower limit
    // 2 or the upper limit 50 takes over.
    EXPECT_EQ(UpdateAnchorCount(ds, sv), c.expected);
    EXPECT_EQ(ds.AnzahlAnker[4], c.expected);
    EXPECT_EQ(ds.AnzahlAnker[3], 7);
    EXPECT_EQ(edit(EditId::Form02_E_AnzahlAnker), QString::number(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnchorCount, ::testing::ValuesIn(kAnchorCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A count on the channel page after a run over all channels that chose and
// shows 72/49: the profile shown takes it, and a count of the user's own
// (free length, ticked) is also the first profile's, which the next run
// over all channels designs with. A count the page derived, or a fixed
// profile, touches no other profile.
TEST_F(ProductRules, CountOnThePageIsTheShownProfilesAndATypedOneTheCalculationsToo)
{
    // Row one meets the three conditions for writing the first profile: list item 0, free length
    // (type 1) and the tick. Each further row breaks exactly one of them, and slot 1 then has to
    // keep its 9.
    const struct {
        const char* name;
        int profileItem, lengthType;
        bool ticked;
        int first; // AnzahlAnker[1] after
    } cases[] = {
        {"typed over all channels", 0, 1, true, 3},
        {"derived over all channels", 0, 1, false, 9},
        {"standard length over all channels", 0, 0, true, 9},
        {"typed with 72/49 chosen", ChannelProfile::P72_49, 1, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 9 marks a slot as untouched, since the count handed over is 3. It is refilled in
        // each pass because the call writes into the same array.
        ds.AnzahlAnker.fill(9);
        // The state names 72/49 in each row; only the item of the profile list tells a run over
        // all channels from a profile fixed by the user.
        ds.Schienenprofil = ChannelProfile::P72_49;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, c.profileItem);
        fake.PresetItemIndex(ListId::Form02_CB_TypLange, c.lengthType);
        fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, c.ticked);
        TakeAnchorCountFromPage(ds, sv, 3);
        EXPECT_EQ(ds.AnzahlAnker[ChannelProfile::P72_49], 3);
        EXPECT_EQ(ds.AnzahlAnker[ChannelProfile::P28_15], c.first);
        // 38/17 is neither the profile shown nor the first one, so it stands for the slots that
        // must not change.
        EXPECT_EQ(ds.AnzahlAnker[ChannelProfile::P38_17], 9);
    }
}

// ---- smallest bolt spacing ---------------------------------------------------

struct SpacingCase {
    // The size is a position in the bolt size list, not a diameter: 0 is "auto", 1 is M8, 3 is M12
    // and 7 is M30. A plain 8 is thus one past the end of the list and does not mean M8.
    int profile, size;
    float expected; // mm
};

// The listed pairs come to five times the bolt diameter, e.g. M16 on profile 3: 5 * 16 = 80. A
// pair that is not listed gives 150, such as M16 on profile 1 or M8 on profile 4. For M30 on
// profile 6 both ways lead to 150.
const SpacingCase kSpacingCases[] = {
    {1, M8, 40}, {1, M10, 50}, {1, M12, 60}, {1, M16, 150},
    {2, M8, 40}, {3, M16, 80}, {7, M20, 150},
    {4, M8, 150}, {5, M10, 50}, {8, M16, 80}, {9, M20, 100}, {4, M24, 150},
    {6, M16, 150}, {6, M20, 100}, {6, M24, 120}, {10, M24, 120}, {6, M30, 150},
    {0, M12, 150}, {11, M12, 150}, {3, 0, 150}, {3, 8, 150}, // not listed
};

TEST_F(ProductRules, SmallestBoltSpacingByProfileAndSize)
{
    for (const SpacingCase& c : kSpacingCases) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << " size " << c.size);
        // Clears the result of the row before. Several neighbouring rows expect 150, so a call
        // that wrote nothing would otherwise go unnoticed.
        ds.MinBoltSpacing = -1;
        EXPECT_EQ(SetMinBoltSpacing(ds, c.profile, c.size), c.expected);
        EXPECT_EQ(ds.MinBoltSpacing, c.expected);
    }
}

// ---- bolt length -------------------------------------------------------------

struct BoltLengthCase {
    int profile, size;
    float length;                  // BoltLength before
    float rangeMin, rangeMax, out; // after
};

// The range depends on profile and size together: M8 runs from 15 to 200 on profile 1 but from 20
// to 300 on profile 2. Where the profile has no such bolt, both bounds become the length itself,
// so the clamp changes nothing and no bounds of an earlier call are left behind.
const BoltLengthCase kBoltLengthCases[] = {
    {6, M30, 60, 70, 300, 70},    // raised to the shortest M30
    {2, M8, 350, 20, 300, 300},   // lowered to the longest
    {1, M8, 210, 15, 200, 200},
    {1, M8, 12, 15, 200, 15},
    {3, M16, 25, 30, 300, 30},
    {9, M20, 100, 30, 300, 100},  // inside: unchanged
    {10, M20, 220, 50, 200, 200},
    {6, M24, 260, 50, 250, 250},
    {4, M10, 19, 20, 300, 20},
    {1, M16, 500, 500, 500, 500}, // no such bolt: range is the length itself
    {4, M8, 7, 7, 7, 7},
    {6, M12, 40, 40, 40, 40},
    {0, M12, 40, 40, 40, 40},
};

TEST_F(ProductRules, BoltLengthClampedIntoRangeOfProfileAndSize)
{
    for (const BoltLengthCase& c : kBoltLengthCases) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << " size " << c.size
                                        << " length " << c.length);
        ds.BoltLength = c.length;
        // Sets the bounds and then the length, all in the state. For M30 on profile 6 a length of
        // 60 meets the range 70..300 and comes out as 70.
        ClampBoltLength(ds, c.profile, c.size);
        EXPECT_EQ(ds.RangeMin, c.rangeMin);
        EXPECT_EQ(ds.RangeMax, c.rangeMax);
        EXPECT_EQ(ds.BoltLength, c.out);
    }
}

TEST_F(ProductRules, RequiredBoltLengthRoundedUpToStandardLength)
{
    struct {
        float required, expected;
    } const cases[] = {
        {-5, 15}, {10, 15}, {15, 15}, {15.1f, 20}, {37, 40}, {80, 80}, {81, 100},
        {80.001f, 100}, {100, 100}, {101, 125}, {126, 150}, {151, 200}, {201, 250},
        {251, 300}, {300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.required);
        // 999 is no standard length, so a call that leaves BoltLength alone shows up at once.
        ds.BoltLength = 999;
        RoundBoltLengthToStandard(ds, c.required);
        EXPECT_EQ(ds.BoltLength, c.expected);
    }
    // Longer than the longest standard bolt: the length stays.
    ds.BoltLength = 45;
    // Beyond 300 the length is not cut to 300 but left as it was. BoltLength alone therefore does
    // not tell a caller whether the required length was met.
    RoundBoltLengthToStandard(ds, 300.5f);
    EXPECT_EQ(ds.BoltLength, 45);
    // NaN compares false with any length, so no standard length counts as long enough; the outcome
    // has to be the same as for a bolt that is too long.
    RoundBoltLengthToStandard(ds, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ds.BoltLength, 45);
}

// ---- bolt sizes by profile ---------------------------------------------------

struct BoltSizeCase {
    int profile;
    bool stainless;
    int smallest, largest;
};

// Stainless bolts can move either bound. On profile 7 the smallest size rises from M8 to M10, on
// profile 4 it drops from M12 to M10, and on profile 6 the largest drops from M30 to M24. Profile
// 1 has the same bounds for both materials.
const BoltSizeCase kBoltSizeCases[] = {
    {1, false, M8, M12},  {1, true, M8, M12},
    {2, false, M8, M16},  {3, true, M10, M16},  {7, false, M8, M16}, {7, true, M10, M16},
    {4, false, M12, M20}, {4, true, M10, M20},  {5, false, M12, M20}, {8, true, M10, M20},
    {9, false, M12, M20},
    {6, false, M20, M30}, {6, true, M20, M24},  {10, false, M20, M30}, {10, true, M20, M24},
};

TEST_F(ProductRules, SmallestAndLargestBoltSizeFollowTheBoltMaterial)
{
    for (const BoltSizeCase& c : kBoltSizeCases) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << " stainless " << c.stainless);
        fake.PresetItemIndex(ListId::Form02_CB_Werkstoffgute, c.stainless ? 1 : 0);
        // Holds the opposite of the bolt material on purpose. If the channel material were read
        // instead, stainless bolts on profile 6 would get M30 as the largest size and not M24.
        fake.PresetItemIndex(ListId::Form02_CB_Material, c.stainless ? 0 : 1); // not read here
        // Each call writes one end of the shared range, so both are needed before the pair is
        // compared. The bounds are list positions kept as float, hence the casts below.
        SetMinBoltSize(ds, sv, c.profile);
        SetMaxBoltSize(ds, sv, c.profile);
        EXPECT_EQ(ds.RangeMin, static_cast<float>(c.smallest));
        EXPECT_EQ(ds.RangeMax, static_cast<float>(c.largest));
    }
}

TEST_F(ProductRules, BoltSizesOfAProfileOutsideOneToTen)
{
    // The two functions treat an unknown profile differently: the lower bound keeps what an
    // earlier call left, the upper one becomes 0. Starting from 9 and 9 the pair ends as 9 and 0,
    // a range that holds no size.
    for (int p : {0, 11, -1}) {
        ds.RangeMin = 9;
        ds.RangeMax = 9;
        SetMinBoltSize(ds, sv, p);
        SetMaxBoltSize(ds, sv, p);
        EXPECT_EQ(ds.RangeMin, 9) << "left unchanged, profile " << p;
        EXPECT_EQ(ds.RangeMax, 0) << "profile " << p;
    }
}

struct LimitCase {
    const char* name;
    int profileItem; // item of the profile list (0 "Alle Schienen")
    // Here the channel material decides the bounds, whereas SetMinBoltSize and SetMaxBoltSize go
    // by the bolt material.
    bool stainless;  // channel material list
    int before, after;
};

// Sizes are moved to the nearer bound: M8 on profile 4 goes up to M12 when galvanised but only to
// M10 when stainless. "auto" is position 0 and so lies below any size; profile 6 lifts it to M20,
// while profile 1 applies only its upper bound and leaves it at 0.
const LimitCase kLimitCases[] = {
    {"profile4GalvanisedM8_toM12", 4, false, M8, M12},
    {"profile4StainlessM8_toM10", 4, true, M8, M10},
    {"profile4StainlessM10_stays", 4, true, M10, M10},
    {"profile2M20_toM16", 2, false, M20, M16},
    {"profile6StainlessM30_toM24", 6, true, M30, M24},
    {"profile6GalvanisedM30_stays", 6, false, M30, M30},
    {"profile6NoSize_toM20", 6, false, 0, M20},
    {"profile1M16_toM12", 1, false, M16, M12},
    {"profile1NoSize_onlyUpperBound", 1, false, 0, 0},
    {"allChannels_noBound", 0, false, M30, M30},
};

TEST_F(ProductRules, BoltSizeChoiceMovedIntoTheSizesOfTheProfile)
{
    for (const LimitCase& c : kLimitCases) {
        SCOPED_TRACE(c.name);
        // With "Alle Schienen" the state still holds a real profile, 3 here. M30 must nevertheless
        // stay in that slot, so it is the item on the page that decides whether a bound applies.
        ds.Schienenprofil = c.profileItem == 0 ? 3 : c.profileItem;
        ds.Durchmesser.fill(c.before);
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, c.profileItem);
        fake.PresetItemIndex(ListId::Form02_CB_Material, c.stainless ? 1 : 0);
        fake.PresetItemIndex(ListId::Form02_CB_Werkstoffgute, c.stainless ? 0 : 1); // not read here
        // The list starts on the same position as the state, so that a difference afterwards can
        // only come from the call under test.
        fake.PresetList(ListId::Form02_CB_Durchmesser,
                        {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"}, c.before);
        // Empties the log after the presets; the check for "nothing changed" below relies on it
        // holding only the calls of LimitBoltSizeChoice.
        fake.calls.clear();

        LimitBoltSizeChoice(ds, sv);

        EXPECT_EQ(ds.Durchmesser[ds.Schienenprofil], c.after);
        // Looks at slot 9, or at slot 8 should a row choose profile 9, so the slot checked is
        // never the chosen one.
        EXPECT_EQ(ds.Durchmesser[ds.Schienenprofil == 9 ? 8 : 9], c.before) << "other profiles stay";
        EXPECT_EQ(fake.ItemIndex(ListId::Form02_CB_Durchmesser), c.after);
        // A size that already fits must cause no page call at all. A size that was moved must also
        // change the text the list shows, not only its item index.
        if (c.after == c.before)
            EXPECT_TRUE(fake.calls.isEmpty()) << fake.calls.join("; ").toStdString();
        else
            EXPECT_EQ(fake.Text(ListId::Form02_CB_Durchmesser),
                      fake.ItemText(ListId::Form02_CB_Durchmesser, c.after));
    }
}

// ---- edge distance and member thickness ---------------------------------------

TEST_F(ProductRules, EdgeDistanceAndThicknessRangesOfTheChosenProfile)
{
    // Profile 1: smallest edge distance 40, height 15, anchor depth 32.
    ds.MinEdgeDistance[1] = 40;
    // Column 3 of the profile table is the channel height and column 6 the anchor depth. Together
    // with the concrete cover they make up the smallest member thickness, for profile 5 with cover
    // 30: 33 + 124 + 30 = 187.
    ds.ProfileTable[1][3] = 15;
    ds.ProfileTable[1][6] = 32;
    // Profile 5: 100; 33 + 124. Profile 3 (the stand-in while the run chooses): 50; 25 + 56.
    ds.MinEdgeDistance[5] = 100;
    ds.ProfileTable[5][3] = 33;
    ds.ProfileTable[5][6] = 124;
    ds.MinEdgeDistance[3] = 50;
    ds.ProfileTable[3][3] = 25;
    ds.ProfileTable[3][6] = 56;

    struct {
        const char* name;
        int profileItem, profile;
        float cover, edgeMin, thicknessMin;
    } const cases[] = {
        // "Alle Schienen": profile 1's bounds although the state holds profile 3.
        {"allChannels", 0, 3, 25, 40, 15 + 32 + 25},
        {"profile5", 5, 5, 30, 100, 33 + 124 + 30},
        {"profile3", 3, 3, 25, 50, 25 + 56 + 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ds.Schienenprofil = c.profile;
        ds.BetonDeckung = c.cover;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, c.profileItem);
        // Both setters write the same RangeMin and RangeMax, so the edge distance bounds have to
        // be checked before the thickness call overwrites them.
        SetEdgeDistanceRange(ds, sv);
        EXPECT_EQ(ds.RangeMin, c.edgeMin);
        EXPECT_EQ(ds.RangeMax, 2000);
        // The lower bound follows profile and cover, the upper one is a fixed 1000. "Alle
        // Schienen" gives 15 + 32 + 25 = 72 from profile 1, not the 106 that profile 3 in the
        // state would give.
        SetMemberThicknessRange(ds, sv);
        EXPECT_EQ(ds.RangeMin, c.thicknessMin);
        EXPECT_EQ(ds.RangeMax, 1000);
    }
}

// ---- standard channel length ---------------------------------------------------

TEST_F(ProductRules, ChannelLengthRoundedUpToTheLengthList)
{
    // The position counts from 0 in the list of standard lengths. A length on the list stays,
    // anything between two entries goes up, so 1100 jumps from 1050 at position 13 to 3050 at 14.
    // Above the last entry the length is cut, 7000 to 6050, unlike a bolt that is too long.
    struct {
        float length, expected;
        int position;
    } const cases[] = {
        {-10, 100, 0}, {50, 100, 0}, {100, 100, 0}, {100.5f, 150, 1}, {180, 200, 2},
        {250, 250, 3}, {460, 550, 8}, {660, 800, 10}, {860, 900, 12}, {1050, 1050, 13},
        {1100, 3050, 14}, {3050, 3050, 14}, {3051, 6050, 15}, {6050, 6050, 15},
        {7000, 6050, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ds.ChannelLength = c.length;
        // -1 is no position in the list, so the check below shows that ScratchInt was written as
        // well as returned.
        ds.ScratchInt = -1;
        EXPECT_EQ(RoundChannelLengthToStandard(ds), c.position);
        EXPECT_EQ(ds.ChannelLength, c.expected);
        EXPECT_EQ(ds.ScratchInt, c.position);
    }
}

// ---- reinforcement legs --------------------------------------------------------

struct TensionLegCase {
    const char* name;
    float cover, height, hef, d, anchorage;
    // Item 0 is the straight shape with a hook of 10 d, item 1 the bent one with 7 d.
    int shapeItem;
    float stored;
    float leg, spare; // minSchenkelLgZ and RangeMin afterwards
};

// In general L = hef - max(cover, channel height) + max(hook, anchorage). A stored leg is raised
// to L but never shortened; the spare is the leg minus L, so 180 - 114 = 66, and 0 once the leg
// had to be raised.
const TensionLegCase kTensionLegCases[] = {
    // L = max(79 - 25 + 10*6, 79 - 25 + 60) = 114; 180 stays, 66 spare.
    {"storedLegLongEnough", 25, 25, 79, 6, 60, 0, 180, 180, 66},
    {"storedLegRaised", 25, 25, 79, 6, 60, 0, 100, 114, 0},
    // Hook 10*12 = 120 beats the anchorage 60: L = 54 + 120 = 174.
    {"straightHookGoverns", 25, 25, 79, 12, 60, 0, 100, 174, 0},
    // Bent shape: hook 7*12 = 84: L = 54 + 84 = 138.
    {"bentHookShorter", 25, 25, 79, 12, 60, 1, 100, 138, 0},
    // Cover 40 deeper than the channel height 25: L = 79 - 40 + max(60, 80) = 119.
    {"coverDeeperThanChannel", 40, 25, 79, 6, 80, 0, 120, 120, 1},
    // Channel height 33 deeper than the cover: L = 155 - 33 + 60 = 182.
    {"channelDeeperThanCover", 25, 33, 155, 6, 60, 0, 180, 182, 0},
};

TEST_F(ProductRules, TensionReinforcementLegRaisedToWhatTheBarsNeed)
{
    const int p = 3;
    fake.PresetList(ListId::Form05_CB_Bugelform, {"straight", "bent"}, 0);
    for (const TensionLegCase& c : kTensionLegCases) {
        SCOPED_TRACE(c.name);
        ds.BetonDeckung = c.cover;
        ds.ChannelHeight[p] = c.height;
        ds.EffectiveEmbedmentDepth[p] = c.hef;
        ds.DurchmesBug[p] = c.d;
        ds.zbzLb[p] = c.anchorage;
        ds.minSchenkelLgZ[p] = c.stored;
        // A marker in a neighbouring slot: only the profile passed in may have its leg changed.
        ds.minSchenkelLgZ[4] = 1;
        fake.PresetItemIndex(ListId::Form05_CB_Bugelform, c.shapeItem);

        UpdateTensionReinforcementLeg(ds, sv, p);

        EXPECT_FLOAT_EQ(ds.minSchenkelLgZ[p], c.leg);
        // RangeMin carries the spare length here, not a lower bound, and replaces any range that
        // an earlier call put there.
        EXPECT_FLOAT_EQ(ds.RangeMin, c.spare);
        EXPECT_EQ(ds.minSchenkelLgZ[4], 1);
        // The page is written even if the stored leg was long enough: the first row expects "180"
        // although no text was there before.
        EXPECT_EQ(edit(EditId::Form05_E_SchenkelLgZ), QString::number(c.leg));
    }
}

struct ShearLegCase {
    const char* name;
    float c11, cover, d, anchorage;
    int shapeItem;
    float stored;
    float leg, spare;
};

// In general L = c11 - cover + max(hook, anchorage), with the same hooks of 10 d and 7 d. The
// channel height plays no part, as the leg runs towards the edge and not into the depth.
const ShearLegCase kShearLegCases[] = {
    // L = max(150 - 25 + 10*6, 150 - 25 + 60) = 185: the default 185 just fits.
    {"defaultsFitExactly", 150, 25, 6, 60, 0, 185, 185, 0},
    {"spareLength", 150, 25, 6, 60, 0, 200, 200, 15},
    // Hook 10*8 = 80: L = 125 + 80 = 205.
    {"straightHookGoverns", 150, 25, 8, 60, 0, 185, 205, 0},
    // Bent: hook 7*8 = 56 < 60: L = 125 + 60 = 185.
    {"bentHookShorterThanAnchorage", 150, 25, 8, 60, 1, 200, 200, 15},
    // Wider edge: L = 300 - 30 + 70 = 340.
    {"wideEdge", 300, 30, 6, 70, 0, 185, 340, 0},
};

TEST_F(ProductRules, ShearReinforcementLegRaisedToWhatTheStirrupsNeed)
{
    const int p = 5;
    for (const ShearLegCase& c : kShearLegCases) {
        SCOPED_TRACE(c.name);
        ds.Randabstand4 = c.c11;
        ds.BetonDeckung = c.cover;
        ds.RandDurchmesBug[p] = c.d;
        ds.rbqLbZ[p] = c.anchorage;
        ds.minSchenkelLgQ[p] = c.stored;
        fake.PresetList(ListId::Form06_CB_Bugelform2, {"a", "b"}, c.shapeItem);
        // The shape list of the tension page holds the other item. Reading it by mistake would
        // turn the straight 8 mm stirrup into a bent one and give 125 + 60 = 185 where 205 is
        // expected.
        fake.PresetItemIndex(ListId::Form05_CB_Bugelform, 1 - c.shapeItem); // not read here

        UpdateShearReinforcementLeg(ds, sv, p);

        EXPECT_FLOAT_EQ(ds.minSchenkelLgQ[p], c.leg);
        EXPECT_FLOAT_EQ(ds.RangeMin, c.spare);
        EXPECT_EQ(edit(EditId::Form06_E_SchenkelLgQ), QString::number(c.leg));
    }
}

// The room for the leg is Randabstand4 + Randabstand3 less the cover on both sides. If it is too
// small, only Randabstand3 grows, by just the missing length; the three steps build on each
// other's state.
TEST_F(ProductRules, EdgeDistanceC12WidenedUntilTheStirrupLegFits)
{
    const int p = 2;
    ds.BetonDeckung = 25;
    ds.Randabstand4 = 150;
    ds.Randabstand3 = 50;
    ds.minSchenkelLgQ[p] = 185;
    // Room 150 + 50 - 2*25 = 150 < 185: c1,2 := 2*25 + 185 - 150 = 85.
    FitEdgeDistanceToShearReinforcementLeg(ds, sv, p);
    EXPECT_EQ(ds.Randabstand3, 85);
    EXPECT_EQ(edit(EditId::Form03_E_Randabstand3), "85");
    EXPECT_EQ(ds.Randabstand4, 150);

    // Now the room is exactly the leg: nothing changes.
    fake.calls.clear();
    FitEdgeDistanceToShearReinforcementLeg(ds, sv, p);
    EXPECT_EQ(ds.Randabstand3, 85);
    EXPECT_TRUE(fake.calls.isEmpty());

    // A fractional result is shown without decimals, rounded.
    ds.minSchenkelLgQ[p] = 200.6f;
    // Starts from the 85 of the first step, where the room of 185 is less than 200.6. The state
    // keeps the fraction for further calculation; only the text is rounded.
    FitEdgeDistanceToShearReinforcementLeg(ds, sv, p); // 50 + 200.6 - 150
    EXPECT_FLOAT_EQ(ds.Randabstand3, 100.6f);
    EXPECT_EQ(edit(EditId::Form03_E_Randabstand3), "101");
}

// ---- results ------------------------------------------------------------------

TEST_F(ProductRules, InvalidateResultsClearsTheFlagAndDisablesTheReports)
{
    ds.ResultsValid = 1;
    ds.SelectedProfile = 4;
    ds.GoverningLoadX[4] = 123;
    // Starts enabled, so that the call visibly has to switch the report commands off.
    fake.reportCommandsEnabled = true;

    InvalidateResults(ds, sv);

    EXPECT_EQ(ds.ResultsValid, 0);
    EXPECT_FALSE(fake.reportCommandsEnabled);
    // Compares the whole log, so any further page call made while invalidating would fail here.
    EXPECT_EQ(fake.calls, QStringList{"SetReportCommandsEnabled(0)"});
    // The results of the last run keep their values.
    EXPECT_EQ(ds.SelectedProfile, 4);
    // Because old values remain, code that reads results has to look at ResultsValid first; a
    // filled GoverningLoadX does not mean that a run is current.
    EXPECT_EQ(ds.GoverningLoadX[4], 123);
}

TEST_F(ProductRules, LongestFreeChannelIsWhatFiftyAnchorsReachOnEveryProfile)
{
    SetDefaultDesignState(ds, sv);
    // 49 spacings of 200 mm and two end distances of 25 mm.
    EXPECT_EQ(MaxUserChannelLength(ds), 9850.0f);
    for (int p = 1; p <= 9; ++p) {
        // The limit is checked as "at most" because wider spacing needs fewer anchors: with e = 35
        // and 400 the formula gives 9780/400 = 24.45, so 26.
        ds.ChannelLength = MaxUserChannelLength(ds);
        EXPECT_LE(AnchorCountForLength(ds, p), 50) << p;
    }
}

TEST_F(ProductRules, PageBoltSpacingTakesTheAutomaticSizeWhileAutoShows)
{
    SetDefaultDesignState(ds, sv);
    ds.Schienenprofil = 3;
    ds.Durchmesser[3] = 3; // M12 stays in the state while the list shows "auto"
    fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12"}, 0);
    EXPECT_EQ(BoltSizeOfPage(ds, sv), 0);
    // Position 0 is not a listed size, so the spacing falls back to 150. Taking M12 from the state
    // would give 60.
    EXPECT_EQ(SetPageMinBoltSpacing(ds, sv), 150.0f);
    // Only the page changes between the two checks; the state held 3 all along, so the new spacing
    // of 5 * 12 = 60 must come from the list.
    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 3);
    EXPECT_EQ(BoltSizeOfPage(ds, sv), 3);
    EXPECT_EQ(SetPageMinBoltSpacing(ds, sv), 60.0f);
}

} // namespace
} // namespace brevanto
