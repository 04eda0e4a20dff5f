#include "design/ProductRules.h"

#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/Services.h"

#include <algorithm>

namespace brevanto {

namespace {

using namespace BoltSize;

// Profiles of the same lip and bolt family share their rules: 1 (28/15);
// 2, 3, 7 (38/17, 40/25, 40/22); 4, 5, 8, 9 (49/30, 54/33, 50/30, 52/34);
// 6, 10 (72/49 and the tenth profile). 0 = not a profile.
int profileFamily(int p)
{
    switch (p) {
    case 1: return 1;
    case 2: case 3: case 7: return 2;
    case 4: case 5: case 8: case 9: return 3;
    case 6: case 10: return 4;
    default: return 0;
    }
}

// Smallest bolt size a profile takes; stainless bolts of the middle families
// start at M10 (no stainless M8 fits their lips, galvanised M8/M10 do not
// exist for 49/30 and larger).
int smallestBoltSize(int family, bool stainless)
{
    switch (family) {
    case 1: return M8;
    case 2: return stainless ? M10 : M8;
    case 3: return stainless ? M10 : M12;
    case 4: return M20;
    default: return 0;
    }
}

// Largest bolt size a profile takes; there is no stainless M30 T-bolt.
int largestBoltSize(int family, bool stainless)
{
    switch (family) {
    case 1: return M12;
    case 2: return M16;
    case 3: return M20;
    case 4: return stainless ? M24 : M30;
    default: return 0;
    }
}

// The channel page holds a count of the user's own: a free length and the
// anchor count ticked.
bool anchorCountTyped(Services& sv)
{
    return sv.pages.ItemIndex(ListId::Form02_CB_TypLange) != 0
           && sv.pages.IsChecked(CheckId::Form02_ChB_AnzahlAnker);
}

} // namespace

int ProfileOfPageRanges(const DesignState& ds, Services& sv)
{
    return sv.pages.ItemIndex(ListId::Form02_CB_Schienenprofil) == 0 ? 1 : ds.Schienenprofil;
}

float MinMemberThickness(const DesignState& ds, int p)
{
    return ds.ProfileTable[p][3] + ds.ProfileTable[p][6] + ds.BetonDeckung;
}

float ShearReinforcementLegRoom(const DesignState& ds)
{
    return ds.Randabstand4 + ds.Randabstand3 - 2.0f * ds.BetonDeckung;
}

void InvalidateResults(DesignState& ds, Services& sv)
{
    ds.ResultsValid = 0;
    sv.shell.SetReportCommandsEnabled(false);
}

int UpdateAnchorCount(DesignState& ds, Services& sv)
{
    const int count = AnchorCountForLength(ds, ds.Schienenprofil);
    TakeAnchorCountFromPage(ds, sv, count);
    sv.pages.SetText(EditId::Form02_E_AnzahlAnker, QString::number(count));
    return count;
}

void TakeAnchorCountFromPage(DesignState& ds, Services& sv, int count)
{
    ds.AnzahlAnker[ds.Schienenprofil] = count;
    if (anchorCountTyped(sv)) ds.AnzahlAnker[ProfileOfPageRanges(ds, sv)] = count;
}

void CountAnchorsNotTyped(DesignState& ds, Services& sv, int typedProfile)
{
    if (sv.pages.ItemIndex(ListId::Form02_CB_TypLange) == 0) return;
    const bool typed = anchorCountTyped(sv);
    for (int p = 1; p <= 10; ++p)
        if (!(typed && p == typedProfile)) ds.AnzahlAnker[p] = AnchorCountForLength(ds, p);
}

float SetMinBoltSpacing(DesignState& ds, int p, int s)
{
    // Smallest centre distance of two T-bolts, mm, by family (rows) and size
    // M8..M30 (columns); 150 where the product gives no value.
    static constexpr float kSpacing[5][8] = {
        {150, 150, 150, 150, 150, 150, 150, 150},
        {150, 40, 50, 60, 150, 150, 150, 150},
        {150, 40, 50, 60, 80, 150, 150, 150},
        {150, 150, 50, 60, 80, 100, 150, 150},
        {150, 150, 150, 150, 150, 100, 120, 150},
    };
    const int family = profileFamily(p);
    ds.MinBoltSpacing = (s >= M8 && s <= M30) ? kSpacing[family][s] : 150.0f;
    return ds.MinBoltSpacing;
}

void ClampBoltLength(DesignState& ds, int p, int s)
{
    struct Range {
        float min, max;
    };
    // Allowed T-bolt lengths, mm, by family and size M8..M30; {0, 0} = the
    // product has no such bolt, the length is left as it is.
    static constexpr Range kLength[5][8] = {
        {},
        {{}, {15, 200}, {20, 300}, {20, 300}, {}, {}, {}, {}},
        {{}, {20, 300}, {20, 300}, {20, 300}, {30, 300}, {}, {}, {}},
        {{}, {}, {20, 300}, {20, 300}, {20, 300}, {30, 300}, {}, {}},
        {{}, {}, {}, {}, {}, {50, 200}, {50, 250}, {70, 300}},
    };
    ds.RangeMin = ds.BoltLength;
    ds.RangeMax = ds.BoltLength;
    if (s >= M8 && s <= M30) {
        const Range r = kLength[profileFamily(p)][s];
        if (r.max > 0.0f) {
            ds.RangeMin = r.min;
            ds.RangeMax = r.max;
        }
    }
    if (ds.BoltLength < ds.RangeMin) ds.BoltLength = ds.RangeMin;
    if (ds.BoltLength > ds.RangeMax) ds.BoltLength = ds.RangeMax;
}

void RoundBoltLengthToStandard(DesignState& ds, float x)
{
    static constexpr float kStandard[] = {15, 20, 25, 30, 35, 40, 45, 50, 55, 60,
                                          65, 70, 75, 80, 100, 125, 150, 200, 250, 300};
    for (float length : kStandard) {
        if (length >= x) {
            ds.BoltLength = length;
            return;
        }
    }
    // Longer than the longest standard bolt (or NaN): BoltLength stays.
}

void SetMinBoltSize(DesignState& ds, Services& sv, int p)
{
    const int family = profileFamily(p);
    if (family == 0) return;
    const bool stainless = sv.pages.ItemIndex(ListId::Form02_CB_Werkstoffgute) == 1;
    ds.RangeMin = static_cast<float>(smallestBoltSize(family, stainless));
}

void SetMaxBoltSize(DesignState& ds, Services& sv, int p)
{
    ds.RangeMax = 0.0f;
    const int family = profileFamily(p);
    if (family == 0) return;
    const bool stainless = sv.pages.ItemIndex(ListId::Form02_CB_Werkstoffgute) == 1;
    ds.RangeMax = static_cast<float>(largestBoltSize(family, stainless));
}

int BoltSizeWithinProfile(Services& sv, int p, int size)
{
    const int family = profileFamily(p);
    if (family == 0) return size;
    const bool stainless = sv.pages.ItemIndex(ListId::Form02_CB_Werkstoffgute) == 1;
    return std::clamp(size, smallestBoltSize(family, stainless), largestBoltSize(family, stainless));
}

int BoltSizeOfPageRanges(const DesignState& ds, Services& sv)
{
    const int q = ProfileOfPageRanges(ds, sv);
    if (sv.pages.ItemIndex(ListId::Form02_CB_Durchmesser) == 0) return BoltSizeWithinProfile(sv, q, BoltSize::M8);
    const bool profileLeftToRun = sv.pages.ItemIndex(ListId::Form02_CB_Schienenprofil) == 0;
    return profileLeftToRun ? BoltSizeWithinProfile(sv, q, ds.Durchmesser[q]) : ds.Durchmesser[q];
}

void LimitBoltSizeChoice(DesignState& ds, Services& sv)
{
    const int family = profileFamily(sv.pages.ItemIndex(ListId::Form02_CB_Schienenprofil));
    if (family == 0) return; // "Alle Schienen": the run chooses, no bound
    const bool stainless = sv.pages.ItemIndex(ListId::Form02_CB_Material) == 1;
    const int old = ds.Durchmesser[ds.Schienenprofil];
    int d = old;
    if (d > largestBoltSize(family, stainless)) d = largestBoltSize(family, stainless);
    // Profile 1 applies only the upper bound.
    if (family != 1 && d < smallestBoltSize(family, stainless)) d = smallestBoltSize(family, stainless);
    if (d == old) return;
    ds.Durchmesser[ds.Schienenprofil] = d;
    sv.pages.SetText(ListId::Form02_CB_Durchmesser, sv.pages.ItemText(ListId::Form02_CB_Durchmesser, d));
    sv.pages.SetItemIndex(ListId::Form02_CB_Durchmesser, d);
}

void SetEdgeDistanceRange(DesignState& ds, Services& sv)
{
    ds.RangeMin = ds.MinEdgeDistance[ProfileOfPageRanges(ds, sv)];
    ds.RangeMax = 2000.0f;
}

void SetMemberThicknessRange(DesignState& ds, Services& sv)
{
    ds.RangeMin = MinMemberThickness(ds, ProfileOfPageRanges(ds, sv));
    ds.RangeMax = 1000.0f;
}

int RoundChannelLengthToStandard(DesignState& ds)
{
    // The lengths of the channel page's standard-length list, in list order.
    static constexpr float kStandard[16] = {100, 150, 200, 250, 300, 350, 400, 450,
                                            550, 650, 800, 850, 900, 1050, 3050, 6050};
    int position = 15; // anything above 3050 is cut from the 6050 stock length
    for (int i = 0; i < 16; ++i) {
        if (kStandard[i] >= ds.ChannelLength) {
            position = i;
            break;
        }
    }
    ds.ChannelLength = kStandard[position];
    ds.ScratchInt = position;
    return position;
}

namespace {

// Keeps the stored leg when it is long enough (RangeMin := spare length),
// else raises it to the required one (RangeMin := 0).
void raiseLeg(DesignState& ds, float& leg, float required)
{
    if (required > leg) {
        leg = required;
        ds.RangeMin = 0.0f;
    } else {
        ds.RangeMin = leg - required;
    }
}

// Hook of a bar end: 10 d, or 7 d for the bent shape (item 1 of the shape list).
float hookLength(float d, int shapeListIndex)
{
    return (shapeListIndex == 1 ? 7.0f : 10.0f) * d;
}

} // namespace

void UpdateTensionReinforcementLeg(DesignState& ds, Services& sv, int p)
{
    // The bar runs from the cover (or the channel back, whichever is deeper)
    // down past the anchor head by the hook or the anchorage length.
    const float c = std::max(ds.BetonDeckung, ds.ChannelHeight[p]);
    const float hook = hookLength(ds.DurchmesBug[p], sv.pages.ItemIndex(ListId::Form05_CB_Bugelform));
    const float depth = ds.EffectiveEmbedmentDepth[p] - c;
    const float required = std::max(depth + hook, depth + ds.zbzLb[p]);
    raiseLeg(ds, ds.minSchenkelLgZ[p], required);
    sv.pages.SetText(EditId::Form05_E_SchenkelLgZ, FormatWholeMillimetres(ds.minSchenkelLgZ[p]));
}

void UpdateShearReinforcementLeg(DesignState& ds, Services& sv, int p)
{
    // The stirrup leg runs from the edge c1,1 (less cover) under the channel
    // and on by the hook or the anchorage length.
    const float hook = hookLength(ds.RandDurchmesBug[p], sv.pages.ItemIndex(ListId::Form06_CB_Bugelform2));
    const float depth = ds.Randabstand4 - ds.BetonDeckung;
    const float required = std::max(depth + hook, depth + ds.rbqLbZ[p]);
    raiseLeg(ds, ds.minSchenkelLgQ[p], required);
    sv.pages.SetText(EditId::Form06_E_SchenkelLgQ, FormatWholeMillimetres(ds.minSchenkelLgQ[p]));
}

float EdgeDistanceForShearReinforcementLeg(const DesignState& ds, int p)
{
    if (!(ds.minSchenkelLgQ[p] > ShearReinforcementLegRoom(ds))) return ds.Randabstand3;
    return 2.0f * ds.BetonDeckung + ds.minSchenkelLgQ[p] - ds.Randabstand4;
}

void FitEdgeDistanceToShearReinforcementLeg(DesignState& ds, Services& sv, int p)
{
    if (!(ds.minSchenkelLgQ[p] > ShearReinforcementLegRoom(ds))) return;
    ds.Randabstand3 = EdgeDistanceForShearReinforcementLeg(ds, p);
    sv.pages.SetText(EditId::Form03_E_Randabstand3, FormatWholeMillimetres(ds.Randabstand3));
}

float MaxUserChannelLength(const DesignState& ds)
{
    float longest = 0.0f;
    for (int p = 1; p <= ChannelProfile::GalvanisedCount; ++p) {
        const float reach = 49.0f * ds.MaxAnchorSpacing[p] + 2.0f * ds.ProfileTable[p][4];
        if (p == 1 || reach < longest) longest = reach;
    }
    return longest;
}

int BoltSizeOfPage(const DesignState& ds, Services& sv)
{
    if (sv.pages.ItemIndex(ListId::Form02_CB_Durchmesser) == 0) return BoltSize::None;
    return ds.Durchmesser[ds.Schienenprofil];
}

float SetPageMinBoltSpacing(DesignState& ds, Services& sv)
{
    return SetMinBoltSpacing(ds, ds.Schienenprofil, BoltSizeOfPage(ds, sv));
}

} // namespace brevanto
