// Load layout: positions of the loads for each arrangement, the range over
// which the load group may slide, the governing positions after a run and
// the check of the loads against the channel ends.
#include "design/LoadLayout.h"

#include "design/DesignState.h"
#include "design/support/FakeServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brevanto {
namespace {

constexpr int kSingle = 1, kPair = 2, kContinuous = 3, kAny = 4;

class LoadLayout : public ::testing::Test {
protected:
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};
    Services& sv = fake.sv;

    void SetUp() override
    {
        // End distances of the outer anchors: 25 for profiles 1..4, 7, 8;
        // 35 for 5, 6, 9, 10.
        for (int p = 1; p <= 10; ++p) ds.ProfileTable[p][4] = 25;
        for (int p : {5, 6, 9, 10}) ds.ProfileTable[p][4] = 35;
        ds.Schienenprofil = 1;
        ds.BemesEnable = 1;
        ds.Lastabst = 100;
        ds.AnzahlLast = 1;
        ds.Lasttyp = kSingle;
        fake.PresetList(ListId::Form07_CB_Lasttyp,
                        {"Einzellast", "Lastpaar", "Streckenlast", "Beliebige Lasten"}, 0);
    }

    // The load page shows arrangement k (1..4).
    void showArrangement(int k) { fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, k - 1); }

    // Writes x_1.. into a per-load array.
    static void set(Arr<float, kLoads>& perLoad, const std::vector<float>& x)
    {
        for (std::size_t i = 0; i < x.size(); ++i) perLoad[static_cast<long>(i) + 1] = x[i];
    }

    std::vector<float> positions(int n)
    {
        std::vector<float> x;
        for (int i = 1; i <= n; ++i) x.push_back(ds.LoadX[i]);
        return x;
    }
};

using Positions = std::vector<float>;

// ---- placing the loads ---------------------------------------------------------

struct LayoutCase {
    const char* name;
    int arrangement;
    float length;
    int count;
    Positions expected;
};

const LayoutCase kLayoutCases[] = {
    {"singleInTheMiddle", kSingle, 200, 1, {100}},
    {"singleOnLongChannel", kSingle, 1050, 1, {525}},
    // (1000 - 100) / 2 = 450, then + 100.
    {"pairCentred", kPair, 1000, 2, {450, 550}},
    {"pairOnShortChannel", kPair, 150, 2, {25, 125}},
    // (1000 - 2*100) / 2 = 400.
    {"threeContinuousCentred", kContinuous, 1000, 3, {400, 500, 600}},
    // (550 - 4*100) / 2 = 75.
    {"fiveContinuousCentred", kContinuous, 550, 5, {75, 175, 275, 375, 475}},
    // Longer than the channel: (200 - 3*100) / 2 = -50.
    {"continuousLongerThanChannel", kContinuous, 200, 4, {-50, 50, 150, 250}},
};

class LoadPlacement : public LoadLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LoadPlacement, GroupCentredOnTheChannel)
{
    const LayoutCase& c = GetParam();
    ds.Lasttyp = kAny; // the page decides
    showArrangement(c.arrangement);
    ds.ChannelLength = c.length;
    ds.AnzahlLast = c.count;
    ds.KonX = 77; // no bracket: the bracket position plays no part

    UpdateLoadLayout(ds, sv);

    EXPECT_EQ(ds.Lasttyp, c.arrangement);
    EXPECT_EQ(positions(c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadPlacement, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLayout, AnyLoadsTakeTheGridPositionsExactly)
{
    showArrangement(kAny);
    ds.ChannelLength = 500;
    ds.AnzahlLast = 3;
    set(ds.KraftX1, {80.5f, 130, 410, 999}); // the fourth lies beyond the count
    ds.KonX = 60;        // stale bracket position, ignored without a bracket
    ds.KonBoltX[1] = 5;

    UpdateLoadLayout(ds, sv);

    EXPECT_EQ(ds.Lasttyp, kAny);
    EXPECT_EQ(positions(3), (Positions{80.5f, 130, 410}));
    EXPECT_EQ(ds.LoadX[4], 0);
}

TEST_F(LoadLayout, PairAndContinuousLoadsCopyLoadOne)
{
    ds.ChannelLength = 1000;
    ds.AnzahlLast = 3;
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][1] = static_cast<float>(p);
    ds.KraftVx[1] = 1.5f;
    ds.KraftVy[1] = -2.5f;
    ds.LastNg[1] = 3;
    ds.LastNq[1] = 4;
    ds.LastVxg[1] = 5;
    ds.LastVxq[1] = 6;
    ds.LastVyg[1] = 7;
    ds.LastVyq[1] = 8;
    for (int i = 2; i <= 4; ++i) {
        ds.KraftVy[i] = 9;
        ds.LastNg[i] = 9;
        ds.LastVyq[i] = 9;
    }

    // Design values entered: the characteristic parts stay as they are.
    ds.BemesEnable = 1;
    showArrangement(kContinuous);
    UpdateLoadLayout(ds, sv);
    for (int i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.KraftN[p][i], static_cast<float>(p));
        EXPECT_EQ(ds.KraftVx[i], 1.5f);
        EXPECT_EQ(ds.KraftVy[i], -2.5f);
        EXPECT_EQ(ds.LastNg[i], 9);
        EXPECT_EQ(ds.LastVyq[i], 9);
    }
    EXPECT_EQ(ds.KraftVy[4], 9) << "beyond the load count";

    // Characteristic entry: a pair also copies the six characteristic parts.
    ds.BemesEnable = 0;
    showArrangement(kPair);
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(ds.LastNg[2], 3);
    EXPECT_EQ(ds.LastNq[2], 4);
    EXPECT_EQ(ds.LastVxg[2], 5);
    EXPECT_EQ(ds.LastVxq[2], 6);
    EXPECT_EQ(ds.LastVyg[2], 7);
    EXPECT_EQ(ds.LastVyq[2], 8);
    EXPECT_EQ(ds.LastNg[3], 9) << "a pair has two loads";

    // A single load and any loads copy nothing.
    ds.KraftVy[2] = 9;
    for (int k : {kSingle, kAny}) {
        showArrangement(k);
        UpdateLoadLayout(ds, sv);
        EXPECT_EQ(ds.KraftVy[2], 9);
    }
}

TEST_F(LoadLayout, BracketLoadsFollowTheBracket)
{
    ds.ChannelLength = 1000;
    showArrangement(kSingle); // the page's list is not read with a bracket

    // General bracket: a pair centred, then shifted by the bracket position.
    ds.KonBerJ = 3;
    ds.KonX = 40;
    ds.Lasttyp = kPair;
    ds.AnzahlLast = 2;
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(ds.Lasttyp, kPair);
    EXPECT_EQ(positions(2), (Positions{490, 590})); // (1000 - 100) / 2 + 40

    ds.Lasttyp = kContinuous;
    ds.AnzahlLast = 3;
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(positions(3), (Positions{440, 540, 640})); // (1000 - 200) / 2 + 40

    // General bracket with its own bolts: bracket position + bolt x.
    ds.Lasttyp = kAny;
    set(ds.KonBoltX, {30, 90, 250});
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(positions(3), (Positions{70, 130, 290}));

    // Brackets on the slab top or edge: the bolts centred at the spacing.
    ds.KonBerJ = 1;
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(positions(3), (Positions{400, 500, 600}));
    ds.KonBerJ = 2;
    ds.Lastabst = 150;
    ds.AnzahlLast = 2;
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(positions(2), (Positions{425, 575}));
    EXPECT_EQ(ds.Lasttyp, kAny);
}

TEST_F(LoadLayout, ArrangementUnknownToTheListStays)
{
    fake.PresetList(ListId::Form07_CB_Lasttyp, {"a", "b", "c", "d"}, -1); // shows no item
    ds.Lasttyp = kPair;
    ds.ChannelLength = 400;
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(ds.Lasttyp, kPair);
    EXPECT_EQ(positions(2), (Positions{150, 250}));
}

TEST_F(LoadLayout, WithValidResultsThePositionsOfTheRunStay)
{
    showArrangement(kContinuous);
    ds.ChannelLength = 1000;
    ds.AnzahlLast = 3;
    set(ds.LoadX, {30, 130, 230});
    ds.KraftVy[1] = 4;
    ds.ResultsValid = 1;

    UpdateLoadLayout(ds, sv);
    UpdateLoadLayout(ds, sv);

    EXPECT_EQ(ds.Lasttyp, kContinuous) << "the arrangement is still read";
    EXPECT_EQ(positions(3), (Positions{30, 130, 230}));
    EXPECT_EQ(ds.KraftVy[2], 0);
    EXPECT_EQ(fake.progress, 54) << "27 per call";
}

// ---- sliding range ---------------------------------------------------------------

TEST_F(LoadLayout, WithoutSlidingTheGroupMayRangeBetweenTheEndDistances)
{
    // Single load on 200: first load over 25..175.
    ds.ChannelLength = 200;
    showArrangement(kSingle);
    UpdateLoadLayout(ds, sv);
    EXPECT_EQ(ds.LoadX[1], 100);
    ComputeLoadSlidingRange(ds, sv, 1, 0);
    EXPECT_EQ(ds.LoadShiftMinX[1], 25);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 175);
    EXPECT_EQ(ds.ScratchInt, 0);

    // Three continuous loads at 100 on 1000: 25 .. 1000 - 25 - 200 = 775.
    ds.ChannelLength = 1000;
    ds.AnzahlLast = 3;
    showArrangement(kContinuous);
    ComputeLoadSlidingRange(ds, sv, 1, 0);
    EXPECT_EQ(ds.LoadShiftMinX[1], 25);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 775);
    // Profile 5 (e = 35): 35 .. 765; profile 1's range stays.
    ComputeLoadSlidingRange(ds, sv, 5, 0);
    EXPECT_EQ(ds.LoadShiftMinX[5], 35);
    EXPECT_EQ(ds.LoadShiftMaxX[5], 765);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 775);

    // Any loads at 100 and 300 on 500: extent 200, 25 .. 275.
    ds.ChannelLength = 500;
    ds.AnzahlLast = 2;
    set(ds.LoadX, {100, 300});
    showArrangement(kAny);
    ComputeLoadSlidingRange(ds, sv, 1, 0);
    EXPECT_EQ(ds.LoadShiftMinX[1], 25);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 275);
}

struct SlidingCase {
    const char* name;
    int arrangement, profile;
    float length;
    int count;
    Positions anyLoads; // positions of any loads, else laid out
    float sliding;      // VerschibDef asked for
    float usable;       // VerschibDef afterwards
    float minX, maxX;
    int tooLarge;       // ScratchInt
};

const SlidingCase kSlidingCases[] = {
    // 100 - 50 = 50 >= 35 and 150 <= 165: fits.
    {"singleFits", kSingle, 5, 200, 1, {}, 50, 50, 50, 150, 0},
    // 100 - 70 < 35: left room 65; 170 > 165: right room 65.
    {"singleCutTo65", kSingle, 5, 200, 1, {}, 70, 65, 35, 165, 1},
    // 100 - 65 = 35 is not below 35 and 165 is not beyond 165: fits exactly.
    {"singleFitsExactly", kSingle, 5, 200, 1, {}, 65, 65, 35, 165, 0},
    // Left room 100 - 25 = 75, right room 500 - 25 - 300 = 175: the smaller.
    {"anyLoadsCutTo75", kAny, 1, 500, 2, {100, 300}, 200, 75, 25, 175, 1},
    // Pair on 400 at 150/250: rooms 125 each, 40 fits.
    {"pairFits", kPair, 1, 400, 2, {}, 40, 40, 110, 190, 0},
    // Three at 100 on 260: start 30, rooms 30 - 25 = 5 each.
    {"continuousCutTo5", kContinuous, 1, 260, 3, {}, 20, 5, 25, 35, 1},
    // Group longer than the channel between the end distances: no room.
    {"continuousTooLong", kContinuous, 1, 200, 3, {}, 50, 0, 0, 0, 1},
    // First load beyond L - e: no room, and the right end is cut to L - e.
    {"anyLoadBeyondEnd", kAny, 1, 200, 1, {190}, 50, 0, 190, 175, 1},
};

class SlidingRange : public LoadLayout, public ::testing::WithParamInterface<SlidingCase> {};

TEST_P(SlidingRange, CutToTheRoomOnTheChannel)
{
    const SlidingCase& c = GetParam();
    ds.ChannelLength = c.length;
    ds.AnzahlLast = c.count;
    showArrangement(c.arrangement);
    set(ds.KraftX1, c.anyLoads);
    UpdateLoadLayout(ds, sv);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = c.sliding;
    ds.ScratchInt = 7;

    ComputeLoadSlidingRange(ds, sv, c.profile, 0);

    EXPECT_FLOAT_EQ(ds.VerschibDef, c.usable);
    EXPECT_FLOAT_EQ(ds.LoadShiftMinX[c.profile], c.minX);
    EXPECT_FLOAT_EQ(ds.LoadShiftMaxX[c.profile], c.maxX);
    EXPECT_EQ(ds.ScratchInt, c.tooLarge);
    EXPECT_TRUE(fake.edits.empty()) << "show flag 0 shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, SlidingRange, ::testing::ValuesIn(kSlidingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadLayout, ShownSlidingRangeGoesBackIntoTheEdits)
{
    // Single load on 200, profile 5, sliding 70: cut to 65 and shown.
    ds.ChannelLength = 200;
    UpdateLoadLayout(ds, sv);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 70;
    ds.KonDx = 25;
    ComputeLoadSlidingRange(ds, sv, 5, 1);
    EXPECT_EQ(ds.VerschibDef, 65);
    EXPECT_EQ(ds.ScratchInt, 1);
    EXPECT_EQ(fake.edits[EditId::Form07_E_VerschibDef], "65");
    EXPECT_EQ(ds.KonDx, 25) << "no bracket";
    EXPECT_EQ(fake.edits.count(EditId::Form09_1_E_Kon_Dx), 0u);

    // With a bracket the tolerance of the bracket pages follows.
    ds.KonBerJ = 1;
    ds.Lasttyp = kPair;
    ds.AnzahlLast = 2;
    ds.ChannelLength = 400;
    UpdateLoadLayout(ds, sv); // 150, 250
    ds.VerschibDef = 30.4f;
    ComputeLoadSlidingRange(ds, sv, 1, 1);
    EXPECT_EQ(ds.ScratchInt, 0);
    EXPECT_FLOAT_EQ(ds.VerschibDef, 30.4f);
    EXPECT_FLOAT_EQ(ds.KonDx, 30.4f);
    for (EditId id : {EditId::Form07_E_VerschibDef, EditId::Form09_1_E_Kon_Dx,
                      EditId::Form09_2_E_2_Kon_Dx, EditId::Form09_3_E_3_Kon_Dx})
        EXPECT_EQ(fake.edits[id], "30") << ControlName(id).toStdString();
}

// Mended: the half free travel is not written back while sliding is off (it
// used to replace the user's sliding value, and could be negative).
TEST_F(LoadLayout, SlidingValueOfTheUserStaysWhileSlidingIsOff)
{
    ds.ChannelLength = 200;
    ds.KonDx = 25;
    UpdateLoadLayout(ds, sv);
    ds.VerschibDefEnable = 0;
    ds.VerschibDef = 50;
    ComputeLoadSlidingRange(ds, sv, 1, 1); // range 25..175
    EXPECT_EQ(ds.LoadShiftMinX[1], 25);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 175);
    EXPECT_EQ(ds.VerschibDef, 50);
    EXPECT_TRUE(fake.edits.empty());

    // Group longer than the channel between the end distances: the range is
    // reversed (the design run deals with it), the sliding value stays.
    ds.KonBerJ = 2;
    ds.Lasttyp = kContinuous;
    ds.AnzahlLast = 3;
    ComputeLoadSlidingRange(ds, sv, 1, 1); // 25 .. 200 - 25 - 200
    EXPECT_EQ(ds.LoadShiftMinX[1], 25);
    EXPECT_EQ(ds.LoadShiftMaxX[1], -25);
    EXPECT_EQ(ds.VerschibDef, 50);
    EXPECT_EQ(ds.KonDx, 25);
    EXPECT_TRUE(fake.edits.empty());
}

// Mended: with sliding on, a first load beyond L - e gave a reversed range
// whose half width was written back negative.
TEST_F(LoadLayout, ShownSlidingRangeIsNeverNegative)
{
    ds.ChannelLength = 200;
    showArrangement(kAny);
    ds.KraftX1[1] = 190;
    UpdateLoadLayout(ds, sv);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 50;
    ComputeLoadSlidingRange(ds, sv, 1, 1); // range 190..175
    EXPECT_EQ(ds.ScratchInt, 1);
    EXPECT_EQ(ds.VerschibDef, 0);
    EXPECT_EQ(fake.edits[EditId::Form07_E_VerschibDef], "0");
}

TEST_F(LoadLayout, ReductionCarriesIntoTheFollowingProfiles)
{
    // The design run asks profile 5 (e = 35) first, then profile 1 (e = 25).
    ds.ChannelLength = 200;
    UpdateLoadLayout(ds, sv);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 70;
    ComputeLoadSlidingRange(ds, sv, 5, 0);
    EXPECT_EQ(ds.VerschibDef, 65);
    ComputeLoadSlidingRange(ds, sv, 1, 0); // 65 fits: 100 - 65 = 35 >= 25
    EXPECT_EQ(ds.ScratchInt, 0);
    EXPECT_EQ(ds.LoadShiftMinX[1], 35);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 165);
}

TEST_F(LoadLayout, WithValidResultsTheSlidingRangeStays)
{
    ds.ChannelLength = 200;
    UpdateLoadLayout(ds, sv);
    ds.ResultsValid = 1;
    ds.Lasttyp = kAny;
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 0);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 500;
    ds.LoadShiftMinX[1] = 11;
    ds.LoadShiftMaxX[1] = 22;
    ds.ScratchInt = 7;

    for (int show : {0, 1}) ComputeLoadSlidingRange(ds, sv, 1, show);

    EXPECT_EQ(ds.Lasttyp, kAny) << "not even the arrangement is read";
    EXPECT_EQ(ds.VerschibDef, 500);
    EXPECT_EQ(ds.LoadShiftMinX[1], 11);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 22);
    EXPECT_EQ(ds.ScratchInt, 7);
    EXPECT_TRUE(fake.edits.empty());
}

// ---- governing position and end check -------------------------------------------

TEST_F(LoadLayout, LoadsPlacedIntoTheGoverningPosition)
{
    struct {
        int arrangement, count;
        Positions before, expected;
    } const cases[] = {
        {kSingle, 1, {100}, {60}},
        {kPair, 2, {450, 550}, {60, 160}},
        {kContinuous, 3, {400, 500, 600}, {60, 160, 260}},
        // Any loads keep their shape: moved by 100 - 60 = 40.
        {kAny, 3, {100, 300, 350}, {60, 260, 310}},
    };
    ds.Schienenprofil = 4;
    ds.GoverningLoadX[4] = 60;
    ds.GoverningLoadX[1] = 999;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrangement);
        ds.Lasttyp = c.arrangement;
        ds.AnzahlLast = c.count;
        set(ds.LoadX, c.before);
        ds.ResultsValid = 1; // placed after a run

        UpdateBoltPositions(ds);

        EXPECT_EQ(positions(c.count), c.expected);
    }
}

TEST_F(LoadLayout, LoadsTooNearAChannelEnd)
{
    struct {
        const char* name;
        Positions loads;
        int expected;
    } const cases[] = {
        {"inside", {25, 100, 175}, 0},      // the end distances themselves are allowed
        {"nearEnd1", {10, 100}, 1},
        {"nearEnd2", {100, 190}, 2},
        {"laterLoadWins", {10, 190}, 2},
        {"laterLoadWinsBack", {190, 10}, 1},
        {"justBelowTheEndDistance", {24.9f}, 1},
    };
    ds.ChannelLength = 200;
    ds.Schienenprofil = 2; // e = 25
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ds.AnzahlLast = static_cast<int>(c.loads.size());
        set(ds.LoadX, c.loads);
        ds.LoadX[c.loads.size() + 1] = 500; // beyond the count: not looked at
        ds.ScratchInt = 7;
        EXPECT_EQ(CheckLoadPositions(ds, ds.Schienenprofil), c.expected);
        EXPECT_EQ(ds.ScratchInt, c.expected);
    }
}

} // namespace
} // namespace brevanto
