#pragma once
// The positions whose printed reports and 2D views are checked for
// crowding: each bracket variant, each kind of edge reinforcement, fifty
// loads along a channel and characteristic loads, each a change of the
// default position before its design run.
#include "design/BracketAnalysis.h"
#include "tests/app/LongFormTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

namespace brevanto::testing {

// A bracket of the variant on the channel: its bolts at KonX + KonBoltX,
// the loads on the channel taken from the bracket analysis.
inline void BracketWithBolts(LongFormPosition& t, int variant, int bolts, float spacing)
{
    DesignState& ds = t.ds;
    ds.KonBerJ = variant;
    ds.KonBoltAnz = bolts;
    ds.KonBoltDs = spacing;
    for (int i = 1; i <= bolts; ++i)
        ds.KonBoltX[i] = (ds.KonB - static_cast<float>(bolts - 1) * spacing) / 2 + static_cast<float>(i - 1) * spacing;
    if (variant != 3)
        ds.KonX = ds.ChannelLength / 2 - ds.KonB / 2;
    for (int i = 1; i <= bolts; ++i)
        ds.LoadX[i] = ds.KraftX1[i] = ds.KonX + ds.KonBoltX[i];
    ds.Lasttyp = LoadArrangement::Any;
    ComputeBracketBoltLoads(ds, t.fake.sv);
}

inline void GeneralBracket(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 1050;
    ds.KonX = 300;
    ds.KonB = 400;
    ds.KonAx = 150;
    ds.KonAy = 60;
    ds.KonNd = -6;
    ds.KonVyd = 3;
    ds.KonVxd = 1.5f;
    ds.KonMzd = 0.5f;
    ds.KonMxd = 0.3f;
    ds.KonMyd = 0.8f;
    BracketWithBolts(t, 3, 5, 80);
}

// A slab-edge bracket standing `height` out from the edge, its load `armZ`
// out.
inline void SlabEdgeBracket(LongFormPosition& t, float height, float armZ)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 500;
    ds.KonH = height;
    ds.KonAz = armZ;
    ds.KonNd = 4;
    ds.KonVyd = 3;
    ds.KonVxd = 1;
    BracketWithBolts(t, 2, 2, 100);
}

inline void SlabEdgeBracketTallSection(LongFormPosition& t) { SlabEdgeBracket(t, 400, 300); }

// Farther out than the paper is wide at the member's scale.
inline void SlabEdgeBracketStandingFarOut(LongFormPosition& t) { SlabEdgeBracket(t, 1400, 700); }

inline void SlabTopBracket(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 500;
    ds.KonNd = 4;
    ds.KonVyd = 3;
    ds.KonVxd = 1;
    ds.KonMxd = 0.5f;
    BracketWithBolts(t, 1, 2, 100);
}

inline void EdgeReinforcement(LongFormPosition& t, int kind)
{
    t.Edge(4, 100);
    t.ds.RandBewehrung = kind;
}

// `count` loads of any arrangement on a channel of `length`, standing where
// they are entered (no sliding range).
inline DesignState& AnyLoadsWhereEntered(LongFormPosition& t, float length, int count)
{
    t.fake.PresetList(ListId::Form07_CB_Lasttyp, positions::kLoadTypeItems, LoadArrangement::Any - 1);
    DesignState& ds = t.ds;
    ds.ChannelLength = length;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = count;
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 0;
    return ds;
}

// Fifty loads 25 apart along a 1300 channel, standing where they are
// entered, of changing sign, in a member with edges on both faces.
inline void FiftyLoads(LongFormPosition& t)
{
    t.Edge(3, 150);
    t.Edge(4, 150);
    DesignState& ds = AnyLoadsWhereEntered(t, 1300, 50);
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = 25.0f * static_cast<float>(i);
        for (int q = 1; q <= 10; ++q)
            ds.KraftN[q][i] = i % 3 == 0 ? -1.5f : 2.5f;
        ds.KraftVy[i] = i % 2 ? 1.25f : -0.75f;
        ds.KraftVx[i] = i % 4 == 0 ? 0.5f : 0;
    }
}

// Seven loads along a 300 channel, the last five 1 to 9 apart: too close
// together for a label each at any scale the paper allows; some carry no
// tension, no shear across or different values.
inline void SevenLoadsCloseTogether(LongFormPosition& t)
{
    DesignState& ds = AnyLoadsWhereEntered(t, 300, 7);
    const float x[] = {100, 138, 157, 166, 171, 173, 174}, n[] = {4, 4, 2.5f, 0, 2.5f, 2.5f, 4};
    const float vy[] = {3, 5, 0, 0, 0, 5, 0};
    for (int i = 1; i <= 7; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = x[i - 1];
        for (int q = 1; q <= 10; ++q)
            ds.KraftN[q][i] = n[i - 1];
        ds.KraftVy[i] = vy[i - 1];
        ds.KraftVx[i] = i == 5 ? 1.25f : 0;
    }
}

inline void CharacteristicLoads(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.BemesEnable = 0;
    ds.LastNg[1] = 2;
    ds.LastNq[1] = 3;
    ds.LastVyg[1] = 1.5f;
    ds.LastVyq[1] = 2.25f;
    ds.LastVxg[1] = 0.5f;
    ds.LastVxq[1] = 0.75f;
    ds.KraftVx[1] = 1.5f * 0.5f + 1.5f * 0.75f;
}

// Three characteristic loads along a 450 channel 150 from the member's
// edge in a 200 slab of cracked C25/30: each arrow carries the labels of
// its permanent and its variable part, over a chain of load distances
// 75 / 150 / 150 / 75.
inline void ThreeCharacteristicLoads(LongFormPosition& t)
{
    t.Edge(4, 150);
    DesignState& ds = AnyLoadsWhereEntered(t, 450, 3);
    ds.Betongute = ConcreteClass::C25_30;
    ds.Vgrund = 1;
    ds.BetonDicke = 200;
    ds.BemesEnable = 0;
    const float x[] = {75, 225, 375}, ng[] = {2.25f, 3.75f, 1.95f}, nq[] = {1.5f, 2.25f, 1.2f};
    const float vyg[] = {0.85f, 1.1f, 0.65f}, vyq[] = {0.6f, 0.75f, 0.4f};
    for (int i = 1; i <= 3; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = x[i - 1];
        ds.LastNg[i] = ng[i - 1];
        ds.LastNq[i] = nq[i - 1];
        ds.LastVyg[i] = vyg[i - 1];
        ds.LastVyq[i] = vyq[i - 1];
        ds.LastVxg[i] = ds.LastVxq[i] = 0;
    }
}

// The general bracket with every force and moment turned round: the
// moment arcs and arrows drawn the other way, the labels beside them.
inline void GeneralBracketWithReversedActions(LongFormPosition& t)
{
    GeneralBracket(t);
    DesignState& ds = t.ds;
    ds.KonNd = 6;
    ds.KonVyd = -3;
    ds.KonVxd = -1.5f;
    ds.KonMzd = -0.5f;
    ds.KonMxd = -0.3f;
    ds.KonMyd = -0.8f;
    BracketWithBolts(t, 3, 5, 80);
}

// The general bracket loaded by forces alone: its moments print as
// "0,00kNm".
inline void GeneralBracketWithoutMoments(LongFormPosition& t)
{
    GeneralBracket(t);
    DesignState& ds = t.ds;
    ds.KonMzd = ds.KonMxd = ds.KonMyd = 0;
    BracketWithBolts(t, 3, 5, 80);
}

// The position after `change`, once in each interface language, each
// handed to `use` with its language.
inline void InEachLanguage(const std::function<void(LongFormPosition&)>& change,
                           const std::function<void(LongFormPosition&, int)>& use)
{
    for (int language : {0, 1, 2}) {
        LongFormPosition position(change);
        ApplyDesignStateTexts(position.ds, language);
        position.ds.Language = language;
        use(position, language);
    }
}

struct LayoutCase {
    const char* name;
    std::function<void(LongFormPosition&)> change;
};

// Fifty design loads 5 apart from 100 on (Nd 2, Vyd 1, Vxd 0.5 kN each)
// along a 450 channel 38/17 fixed: groups of loads too close together for
// a label each, every group with a label of each kind.
inline void FiftyLoadsFiveApart(LongFormPosition& t)
{
    t.fake.PresetList(ListId::Form02_CB_Schienenprofil, positions::kProfileItems, 2);
    t.fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, 1);
    DesignState& ds = AnyLoadsWhereEntered(t, 450, 50);
    ds.Schienenprofil = 2;
    ds.ProfilesToDesign = 1;
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = 100 + 5.0f * static_cast<float>(i - 1);
        for (int q = 1; q <= 10; ++q)
            ds.KraftN[q][i] = 2;
        ds.KraftVy[i] = 1;
        ds.KraftVx[i] = 0.5f;
    }
}

// Twenty-one design loads (Nd 2, Vyd 1, Vxd 0.5 kN each) `spacing` apart
// from 100 on along a 450 channel 38/17 fixed, standing where they are
// entered: one fence of loads too close together for a label each.
inline void TwentyOneLoadsApart(LongFormPosition& t, float spacing)
{
    FiftyLoadsFiveApart(t);
    DesignState& ds = t.ds;
    ds.AnzahlLast = 21;
    for (int i = 1; i <= 21; ++i)
        ds.LoadX[i] = ds.KraftX1[i] = 100 + spacing * static_cast<float>(i - 1);
}

// The same fence typed 2,5 apart into the load grid, which keeps positions
// in whole millimetres (half away from zero): 100, 103, 105, 108, ..., 150.
inline void TwentyOneLoadsTypedTwoAndAHalfApart(LongFormPosition& t)
{
    TwentyOneLoadsApart(t, 2.5f);
    for (int i = 1; i <= 21; ++i)
        t.ds.LoadX[i] = t.ds.KraftX1[i] = std::round(t.ds.LoadX[i]);
}

// Loads of design values 2 / 1 / 0.5 kN (N, Vy, Vx on every third) at
// `x` along a channel of `length`, entered as any loads.
inline void LoadsAt(LongFormPosition& t, float length, const std::vector<float>& x)
{
    DesignState& ds = t.ds;
    t.fake.PresetList(ListId::Form07_CB_Lasttyp, positions::kLoadTypeItems, LoadArrangement::Any - 1);
    ds.ChannelLength = length;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = static_cast<int>(x.size());
    for (int i = 1; i <= ds.AnzahlLast; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = x[static_cast<size_t>(i - 1)];
        for (int q = 1; q <= 10; ++q)
            ds.KraftN[q][i] = 2;
        ds.KraftVy[i] = 1;
        ds.KraftVx[i] = i % 3 == 0 ? 0.5f : 0;
    }
}

inline std::vector<float> Spaced(int count, float first, float spacing)
{
    std::vector<float> x;
    for (int i = 0; i < count; ++i)
        x.push_back(first + spacing * static_cast<float>(i));
    return x;
}

// Thirty loads 1 mm apart from 150 on along a 450 channel: one group whose
// upright label hangs far below the front view at any scale.
inline void ThirtyLoadsOneMillimetreApart(LongFormPosition& t) { LoadsAt(t, 450, Spaced(30, 150, 1)); }

// A 28/15 channel of a user-defined 7000 mm with 36 anchors: 35 spacings of
// 6950 / 35 = 198.57 mm.
inline void ThirtySixAnchorsOn7000(LongFormPosition& t)
{
    t.fake.PresetList(ListId::Form02_CB_Schienenprofil, positions::kProfileItems, 1);
    t.fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, 1);
    DesignState& ds = t.ds;
    ds.Schienenprofil = 1;
    ds.ProfilesToDesign = 1;
    ds.ChannelLength = 7000;
    ds.AnzahlAnker[1] = 36;
    ds.LoadX[1] = ds.KraftX1[1] = 3500;
}

// Anchors too close for a number each along a long 28/15 channel, their
// outer anchors 25 mm from its ends, the anchor count typed by the user;
// `number` is the one dimension of their equal spacings, as German writes
// it: the anchors' span, "k × s" where k times s as written is that span.
struct ManyAnchorsCase {
    const char* name;
    float length;
    int anchors;
    const char* number;
    void operator()(LongFormPosition& t) const
    {
        ThirtySixAnchorsOn7000(t);
        t.fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
        t.ds.ChannelLength = length;
        t.ds.AnzahlAnker[1] = anchors;
    }
};
inline const ManyAnchorsCase kManyAnchorsCases[] = {
    // 6950 / 35 = 198.571...: no "35 × s" of two decimals makes 6950.
    {"36 on 7000", 7000, 36, "6950"},
    {"41 on 7050, 7000 / 40 = 175", 7050, 41, "40 \u00d7 175"},
    {"41 on 7000, 6950 / 40 = 173.75", 7000, 41, "40 \u00d7 173,75"},
};
// The numbers a spacing rounded to whole millimetres gives in those cases.
inline const char* const kRoundedAnchorSpacings[] = {"199", "35 \u00d7 199", "174", "175"};

// Anchors few enough for a number over each spacing along a short 28/15
// channel, one load in its middle. Each spacing carries its number where
// that number, with the decimals it has, times the spacings makes the
// anchors' span (the channel's length less 25 at either end); where no such
// number exists, or where the numbers are wider than their spacings, the
// spacings are dimensioned once: `each` is the number of one spacing as
// German writes it (empty where none adds up), `once` the one dimension.
struct FewAnchorsCase {
    const char* name;
    float length;
    int anchors;
    const char* each;
    const char* once;
    void operator()(LongFormPosition& t) const
    {
        ManyAnchorsCase{name, length, anchors, once}(t);
        t.ds.LoadX[1] = t.ds.KraftX1[1] = length / 2;
    }
};
inline const FewAnchorsCase kFewAnchorsCases[] = {
    // 650 / 3 = 216.666...: 3 × 216,67 = 650,01, 3 × 217 = 651.
    {"4 on 700, 650 / 3 = 216.67", 700, 4, "", "650"},
    // 650 / 4 = 162.5: 4 × 162,5 = 650, not 4 × 163 = 652.
    {"5 on 700, 650 / 4 = 162.5", 700, 5, "162,5", "4 \u00d7 162,5"},
    {"3 on 700, 650 / 2 = 325", 700, 3, "325", "2 \u00d7 325"},
};
// The numbers a spacing rounded or cut gives in those cases.
inline const char* const kInexactFewAnchorSpacings[] = {"217", "216,7", "216,67", "3 \u00d7 216,67", "162", "163"};

// "Hinzufügen" 49 times on the new position's channel: each load half way
// from the last one to the last usable point, in whole millimetres, until
// they stand at one place; the loads added carry no force.
inline void FiftyLoadsAdded(LongFormPosition& t)
{
    const float length = t.ds.ChannelLength, end = t.ds.ProfileTable[t.ds.Schienenprofil][4];
    std::vector<float> x{length / 2};
    while (x.size() < 50)
        x.push_back(std::round(x.back() + (length - end - x.back()) / 2));
    LoadsAt(t, length, x);
    for (int i = 2; i <= 50; ++i) {
        for (int q = 1; q <= 10; ++q)
            t.ds.KraftN[q][i] = 0;
        t.ds.KraftVy[i] = t.ds.KraftVx[i] = 0;
    }
}

// The general bracket as the page sets it up, its defaults unchanged: two
// bolts 100 apart under a plate 200 wide at the channel's start, Nd 4 kN at
// a_x 100, a_y 110, no moments.
inline void GeneralBracketAsSetUp(LongFormPosition& t)
{
    BracketWithBolts(t, 3, 2, 100);
}

// The same bracket with Nd 60 kN and Vyd 5 kN.
inline void GeneralBracketWithLargeLoads(LongFormPosition& t)
{
    t.ds.KonNd = 60;
    t.ds.KonVyd = 5;
    BracketWithBolts(t, 3, 2, 100);
}

inline const LayoutCase kLayoutCases[] = {
    {"DefaultPosition", {}},
    {"SevenLoadsCloseTogether", SevenLoadsCloseTogether},
    {"FiftyLoadsFiveApart", FiftyLoadsFiveApart},
    {"GeneralBracket", GeneralBracket},
    {"SlabEdgeBracketTallSection", SlabEdgeBracketTallSection},
    {"SlabEdgeBracketStandingFarOut", SlabEdgeBracketStandingFarOut},
    {"SlabTopBracket", SlabTopBracket},
    {"TensionAndCalculatedEdgeReinforcement",
     [](LongFormPosition& t) {
         EdgeReinforcement(t, 3);
         t.Edge(2, 250);
         t.ds.ZbewehrungEnable = 1;
     }},
    {"EdgeReinforcementWithoutAddedBars", [](LongFormPosition& t) { EdgeReinforcement(t, 1); }},
    {"EdgeReinforcementWithStirrupsAtSpacing", [](LongFormPosition& t) { EdgeReinforcement(t, 2); }},
    {"CharacteristicLoads", CharacteristicLoads},
};

} // namespace brevanto::testing
