// Fingerprints of the whole design state after design runs and load
// searches over a table of positions. They pin the exact results, bit for
// bit: a faster search or distribution must leave every one of them as it
// is. The recorded values live in support/design_fingerprints.txt.
//
// When a change of the calculation is meant to change results, print the new
// table with
//   BREVANTO_PRINT_FINGERPRINTS=1 build/tests/test_design --gtest_filter='DesignFingerprint.*'
// and replace the file with the printed lines (each case also says whether a
// bracket bolt of it is in compression). The values are printed from the
// search one position at a time.

#include "design/AnchorLoads.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/ProductRules.h"
#include "design/ProductTables.h"
#include "support/DesignPositions.h"
#include "support/FakeServices.h"
#include "support/StateFingerprint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brevanto {
namespace {
using namespace positions;

using Setup = std::function<void(DesignState&, FakeServices&)>;

struct RunCase {
    const char* name;
    Setup setup;
};

const RunCase kRunCases[] = {
    {"default position, ties towards end 1",
     [](DesignState& ds, FakeServices& fake) { presetPages(fake, {}); allProfiles(ds); }},
    {"single load, only c2,2: ties towards end 2",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {});
         allProfiles(ds);
         enableEdges(ds, fake, false, true, false, false);
     }},
    {"pair, c2,2 nearer, auto bolt",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {0, 0, 1, 1});
         allProfiles(ds);
         ds.ChannelLength = 1200;
         ds.Lasttyp = LoadArrangement::Pair;
         ds.AnzahlLast = 2;
         ds.Lastabst = 150;
         for (int k = 1; k <= 2; ++k) {
             for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 6.0f;
             ds.KraftVy[k] = -4.0f;
         }
         ds.Randabstand1 = 300;
         ds.Randabstand2 = 120;
         enableEdges(ds, fake, true, true, false, false);
     }},
    // Continuous loads all carry the first load's values: a row with some
    // loads in compression is entered as any loads.
    {"row of any loads with compression, fixed profile 4",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {4, 0, 3, 1});
         ds.Schienenprofil = 4;
         ds.ProfilesToDesign = 1;
         ds.ChannelLength = 2000;
         ds.Lasttyp = LoadArrangement::Any;
         ds.AnzahlLast = 8;
         for (int k = 1; k <= 8; ++k) {
             ds.KraftX1[k] = ds.LoadX[k] = 545.0f + 130.0f * static_cast<float>(k - 1);
             for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = (k % 3 == 0) ? -2.0f : 4.5f;
             ds.KraftVy[k] = 1.5f;
         }
         enableEdges(ds, fake, true, false, true, false);
     }},
    {"any loads, one far beyond every anchor",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {3, 3, 3, 0});
         ds.Schienenprofil = 3;
         ds.ProfilesToDesign = 1;
         ds.Lasttyp = LoadArrangement::Any;
         ds.AnzahlLast = 3;
         const float xs[] = {0, 100, 160, 2900};
         for (int k = 1; k <= 3; ++k) {
             ds.KraftX1[k] = ds.LoadX[k] = xs[k];
             for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 5.0f;
             ds.KraftVy[k] = 3.0f;
         }
     }},
    {"worst case: 50 any loads on 6050 mm, four edges, auto bolt, both reinforcements",
     [](DesignState& ds, FakeServices& fake) { worstCaseAt(ds, fake, 6050); }},
    {"worst case at the longest free length",
     [](DesignState& ds, FakeServices& fake) { worstCaseAt(ds, fake, LongestFreeChannelLength()); }},
    {"slab-top bracket, passes restarted",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {0, 0, 0, 1});
         allProfiles(ds);
         ds.KonBerJ = BracketVariant::SlabTop;
         ds.KonNd = 90;
         ds.KonVyd = -5;
         ds.ChannelLength = 400;
     }},
    {"slab-edge bracket, passes restarted",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {0, 0, 0, 1});
         allProfiles(ds);
         ds.KonBerJ = BracketVariant::SlabEdge;
         ds.KonNd = 60;
         ds.KonVyd = 8;
         ds.KonVxd = 1;
         ds.ChannelLength = 600;
         ds.KonBoltAnz = 3;
         ds.KonBoltX[1] = 25;
         ds.KonBoltX[2] = 100;
         ds.KonBoltX[3] = 175;
     }},
    {"general bracket, 6 bolts, moments",
     [](DesignState& ds, FakeServices& fake) { generalBracket(ds, fake, 6, 40, 6); }},
    {"general bracket pressed off centre, 8 bolts",
     [](DesignState& ds, FakeServices& fake) {
         generalBracket(ds, fake, 8, -30, 0);
         ds.KonMyd = 4;
         ds.KonMzd = 2;
     }},
    {"general bracket, 50 bolts on 6050 mm, every pass restarted",
     [](DesignState& ds, FakeServices& fake) { generalBracket(ds, fake, 50, 3000, 30, 6050); }},
    {"continuous loads sliding 310 mm, cut to 300 mm on the larger end distances",
     [](DesignState& ds, FakeServices& fake) { slidingContinuousLoads(ds, fake); }},
    {"any loads sliding 80 mm, fixed profile 5",
     [](DesignState& ds, FakeServices& fake) {
         presetPages(fake, {5, 0, 3, 1});
         ds.Schienenprofil = 5;
         ds.ProfilesToDesign = 1;
         ds.ChannelLength = 900;
         ds.Lasttyp = LoadArrangement::Any;
         ds.AnzahlLast = 3;
         const float xs[] = {0, 300, 380, 520};
         for (int k = 1; k <= 3; ++k) {
             ds.KraftX1[k] = xs[k];
             for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 4.0f + static_cast<float>(k);
             ds.KraftVy[k] = 2.5f;
         }
         ds.VerschibDefEnable = 1;
         ds.VerschibDef = 80;
         UpdateLoadLayout(ds, fake.sv);
     }},
    {"general bracket sliding 30 mm",
     [](DesignState& ds, FakeServices& fake) {
         generalBracket(ds, fake, 6, 40, 6);
         ds.VerschibDefEnable = 1;
         ds.KonDx = ds.VerschibDef = 30;
     }},
};

// Load searches on their own, on profile 3 "40/25" with 5 anchors 250 mm
// apart (li 336.8 mm), over ranges the design run would not choose.
struct SearchCase {
    const char* name;
    int lasttyp;
    std::vector<std::array<float, 3>> loads; // x, N, Vy
    float minX, maxX;
    bool end1, end2; // present end edges; c2,2 is the nearer
};

const SearchCase kSearchCases[] = {
    {"two loads that leave the channel at both ends", LoadArrangement::Any,
     {{-900, 4, 1}, {-500, 2, 3}}, -900, 1600, false, false},
    {"a load that never meets an anchor", LoadArrangement::Any,
     {{25, 10, 4}, {1400, 5, 3}, {1800, 7, 7}}, 25, 160, true, false},
    {"ties at the left end", LoadArrangement::Single, {{25, 10, 10}}, 25, 1025, false, false},
    {"ties at the right end", LoadArrangement::Single, {{25, 10, 10}}, 25, 1025, true, true},
    {"fractional start, compression and negative shear", LoadArrangement::Any,
     {{25.4f, -3, -2}, {130.9f, 6, -1}, {131.1f, 0, 0}, {700.25f, 2.5f, 9}}, 25.4f, 350.7f, false, true},
    {"no force at all, towards end 2", LoadArrangement::Any, {{25, 0, 0}, {400, 0, 0}}, 25, 600, false, true},
    // load 2 comes within li of anchor 1 (336.788 mm) between the first and
    // the second position, while load 1 stands over anchor 1 at the first
    {"a load coming into reach between neighbouring positions", LoadArrangement::Any,
     {{25, 10, 3}, {-312.288f, 0, 0}}, 25, 200, false, false},
};

struct Recorded {
    std::map<std::string, uint64_t> values;
    bool print = std::getenv("BREVANTO_PRINT_FINGERPRINTS") != nullptr;

    Recorded()
    {
        // New values come from the search one position at a time.
        if (print) SetLoadSearchLanes(1);
        QFile f(QStringLiteral(BREVANTO_DESIGN_FINGERPRINTS));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
            const int tab = line.indexOf('\t');
            const int tab2 = line.indexOf('\t', tab + 1);
            values[line.left(tab).toStdString()] = line.mid(tab + 1, tab2 < 0 ? -1 : tab2 - tab - 1).toULongLong(nullptr, 16);
        }
    }
    void check(const std::string& name, uint64_t value, const char* note)
    {
        if (print) {
            std::printf("%s\t%016llx\t%s\n", name.c_str(), static_cast<unsigned long long>(value), note);
            return;
        }
        const auto it = values.find(name);
        ASSERT_NE(it, values.end()) << "no fingerprint recorded for " << name;
        EXPECT_EQ(it->second, value) << name;
    }
};

Recorded& recorded()
{
    static Recorded r;
    return r;
}

bool hasCompressedBracketBolt(const DesignState& ds)
{
    if (ds.KonBerJ == 0) return false;
    for (int b = 1; b <= 7; ++b)
        for (int k = 1; k <= ds.KonBoltAnz; ++k)
            if (ds.BracketBoltForces[b][k] < 0.0f) return true;
    return false;
}

struct RunResult {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    uint64_t fingerprint = 0;
};

RunResult runCase(const RunCase& c)
{
    RunResult r;
    FakeServices fake(r.ds.get());
    SetDefaultDesignState(*r.ds, fake.sv);
    c.setup(*r.ds, fake);
    fake.calls.clear();
    RunDesignCalculation(*r.ds, fake.sv);
    r.fingerprint = StateFingerprint::Of(*r.ds, fake.calls);
    return r;
}

} // namespace

void checkRuns()
{
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        const RunResult r = runCase(c);
        recorded().check(c.name, r.fingerprint,
                         hasCompressedBracketBolt(*r.ds) ? "compressed bracket bolts" : "");
    }
}

namespace {

void restartSearch(DesignState& ds);

// Profile 3 "40/25" with 5 anchors 250 mm apart (li 336.8 mm) and the loads
// of a search case at the start of its range.
void setUpSearch(DesignState& ds, DesignRunPass& pass, const SearchCase& c)
{
    pass.p = 3;
    ds.ProfileTable[3][4] = 25;
    ds.ChannelIy[3] = 19448;
    ds.ChannelLength = 1050;
    ds.AnzahlAnker[3] = 5;
    ASSERT_TRUE(LayOutAnchors(ds, pass));
    ds.Lasttyp = c.lasttyp;
    ds.AnzahlLast = static_cast<int>(c.loads.size());
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        ds.LoadX[k] = c.loads[k - 1][0];
        ds.KraftN[3][k] = c.loads[k - 1][1];
        ds.KraftVy[k] = c.loads[k - 1][2];
    }
    ds.LoadShiftMinX[3] = c.minX;
    ds.LoadShiftMaxX[3] = c.maxX;
    ds.Randabstand1Enable = c.end1;
    ds.Randabstand2Enable = c.end2;
    ds.Randabstand1 = 200;
    ds.Randabstand2 = 100;
    restartSearch(ds);
}

void restartSearch(DesignState& ds)
{
    ds.MaxAnchorTension[3] = ds.MaxAnchorShear[3] = 0;
    ds.MaxAnchorTensionAnchor[3] = ds.MaxAnchorShearAnchor[3] = 0;
    PlaceLoadGroup(ds, ds.LoadShiftMinX[3]);
    ds.MaxAnchorTensionLoadX[3] = ds.MaxAnchorShearLoadX[3] = ds.ShiftedLoadX[1];
}

} // namespace

void checkSearches()
{
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DesignState>();
        DesignState& ds = *state;
        DesignRunPass pass;
        setUpSearch(ds, pass, c);
        FindGoverningLoadPosition(ds, pass);
        StoreGoverningAnchorForces(ds, pass);
        recorded().check(std::string("search: ") + c.name, StateFingerprint::Of(ds), "");
    }
}

TEST(DesignFingerprint, DesignRunsKeepTheirExactResults) { checkRuns(); }

TEST(DesignFingerprint, LoadSearchesKeepTheirExactResults) { checkSearches(); }

// One position at a time, four and (with AVX2) eight in lanes: the same
// results bit for bit.
TEST(DesignFingerprint, EveryLaneWidthKeepsTheExactResults)
{
    if (recorded().print) GTEST_SKIP();
    for (const int lanes : {1, 4, 8}) {
        SCOPED_TRACE(lanes);
        SetLoadSearchLanes(lanes);
        checkRuns();
        checkSearches();
    }
    SetLoadSearchLanes(0);
}

// Calculate pressed again with nothing changed: the button clears the
// results and starts the run once more. Each run starts from the loads as
// entered, never from the position the run before found, so the second run
// leaves the state bit for bit as the first, with the same calls to the
// windows.
TEST(DesignFingerprint, CalculatePressedAgainGivesTheSameStateBitForBit)
{
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DesignState>();
        FakeServices fake(state.get());
        SetDefaultDesignState(*state, fake.sv);
        c.setup(*state, fake);
        std::array<uint64_t, 2> fingerprint{};
        std::array<std::string, 2> calls;
        for (int run = 0; run < 2; ++run) {
            fake.calls.clear();
            InvalidateResults(*state, fake.sv);
            RunDesignCalculation(*state, fake.sv);
            calls[run] = fake.calls.join(QLatin1Char('\n')).toStdString();
            fingerprint[run] = StateFingerprint::Of(*state);
        }
        EXPECT_EQ(fingerprint[1], fingerprint[0]);
        EXPECT_EQ(calls[1], calls[0]);
    }
}

// The sliding range of every profile is measured from the loads as entered:
// the first of four loads 60 mm apart on 850 mm starts at
// (850 - 3 x 60) / 2 = 335 mm. With the outer anchors 25 mm from the ends it
// may slide the full 310 mm (25..645, the last load then 25 mm from end 2);
// from the first profile whose anchors sit 35 mm from the ends the range is
// cut to 335 - 35 = 300 mm (35..635), and the run keeps that cut for the
// profiles after it. The same on the second run, and each run's worst
// position lies inside its range.
TEST(DesignFingerprint, SlidingRangeOfEveryRunStartsFromTheEnteredLoads)
{
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake(state.get());
    SetDefaultDesignState(ds, fake.sv);
    slidingContinuousLoads(ds, fake);
    struct Range { int profile; float minX, maxX; };
    const Range expected[] = {{1, 25, 645}, {2, 25, 645}, {3, 25, 645}, {4, 25, 645}, {5, 35, 635},
                              {6, 35, 635}, {7, 35, 635}, {8, 35, 635}, {9, 35, 635}};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        InvalidateResults(ds, fake.sv);
        RunDesignCalculation(ds, fake.sv);
        for (const Range& r : expected) {
            EXPECT_EQ(ds.LoadShiftMinX[r.profile], r.minX) << r.profile;
            EXPECT_EQ(ds.LoadShiftMaxX[r.profile], r.maxX) << r.profile;
        }
        const int p = ds.Schienenprofil;
        EXPECT_GE(ds.LoadX[1], ds.LoadShiftMinX[p]);
        EXPECT_LE(ds.LoadX[1], ds.LoadShiftMaxX[p]);
        EXPECT_LE(ds.LoadX[4], 850.0f - ds.ProfileTable[p][4]);
    }
}

// A pass that searches again takes the shear maxima of its last search only
// while the shear forces are the same: a changed shear force is searched anew.
TEST(DesignFingerprint, SearchAgainTakesOverTheShearMaximaOnlyOfTheSameShear)
{
    const SearchCase& c = kSearchCases[4];
    auto fresh = std::make_unique<DesignState>();
    auto again = std::make_unique<DesignState>();
    DesignRunPass freshPass, againPass;
    setUpSearch(*fresh, freshPass, c);
    setUpSearch(*again, againPass, c);
    FindGoverningLoadPosition(*again, againPass);
    ASSERT_TRUE(againPass.shearSearch.valid);

    for (const float vy : {9.0f, 3.0f}) { // the same shear on the largest load, then a smaller one
        SCOPED_TRACE(vy);
        for (DesignState* ds : {fresh.get(), again.get()}) {
            ds->KraftVy[4] = vy;
            for (int k = 1; k <= ds->AnzahlLast; ++k) ds->KraftN[3][k] *= 1.5f; // the next bolt size's tension
            restartSearch(*ds);
        }
        freshPass.shearSearch.valid = false;
        FindGoverningLoadPosition(*fresh, freshPass);
        FindGoverningLoadPosition(*again, againPass);
        EXPECT_EQ(StateFingerprint::Of(*again), StateFingerprint::Of(*fresh));
    }
}

// A text hashed by its pointers would give two equal states different
// fingerprints: the same run in two states whose texts live apart must give
// the same fingerprint, and a changed text or number a different one.
TEST(DesignFingerprint, TextsAreHashedByContent)
{
    const RunResult a = runCase(kRunCases[0]);
    const RunResult b = runCase(kRunCases[0]);
    EXPECT_EQ(a.fingerprint, b.fingerprint);
    DesignState changed = *a.ds;
    EXPECT_EQ(StateFingerprint::Of(changed), StateFingerprint::Of(*a.ds));
    changed.MsgInvalidNumber += QStringLiteral("x");
    EXPECT_NE(StateFingerprint::Of(changed), StateFingerprint::Of(*a.ds));
    changed = *a.ds;
    changed.AnchorTension[1][1] = std::nextafter(changed.AnchorTension[1][1], 1e9f);
    EXPECT_NE(StateFingerprint::Of(changed), StateFingerprint::Of(*a.ds));
}

} // namespace brevanto
