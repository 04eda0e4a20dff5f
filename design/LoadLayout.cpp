#include "design/LoadLayout.h"

#include "design/DesignState.h"
#include "design/Services.h"
#include "design/StateValidation.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {

constexpr int kEndDistanceColumn = 4;

// Number of loads n, kept inside the load arrays.
int loadCount(const DesignState& ds)
{
    return std::clamp<int>(ds.AnzahlLast, 1, kMaxLoads);
}

} // namespace

float LoadGroupExtent(const DesignState& ds)
{
    const int n = loadCount(ds);
    switch (ds.Lasttyp) {
    case LoadArrangement::Pair: return ds.Lastabst;
    case LoadArrangement::Continuous: return static_cast<float>(n - 1) * ds.Lastabst;
    case LoadArrangement::Any: return ds.LoadX[n] - ds.LoadX[1];
    default: return 0.0f;
    }
}

float LoadGroupRoom(const DesignState& ds, int p)
{
    return ds.ChannelLength - 2.0f * ds.ProfileTable[p][kEndDistanceColumn];
}

bool LoadGroupFitsProfile(const DesignState& ds, int p)
{
    // Written so that a NaN length or room does not fit.
    return LoadGroupExtent(ds) <= LoadGroupRoom(ds, p);
}

namespace {

// Loads 2..n of a pair or of continuous loads are equal to load 1.
void copyFirstLoadValues(DesignState& ds, int i)
{
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][i] = ds.KraftN[p][1];
    ds.KraftVx[i] = ds.KraftVx[1];
    ds.KraftVy[i] = ds.KraftVy[1];
    if (ds.BemesEnable == 0) {
        ds.LastNg[i] = ds.LastNg[1];
        ds.LastNq[i] = ds.LastNq[1];
        ds.LastVxg[i] = ds.LastVxg[1];
        ds.LastVxq[i] = ds.LastVxq[1];
        ds.LastVyg[i] = ds.LastVyg[1];
        ds.LastVyq[i] = ds.LastVyq[1];
    }
}

// Loads 2..n follow load 1 at the spacing Lastabst.
void placeAtSpacing(DesignState& ds, int n)
{
    for (int i = 2; i <= n; ++i) ds.LoadX[i] = ds.LoadX[i - 1] + ds.Lastabst;
}

} // namespace

int ShownLoadArrangement(const PageServices& pages)
{
    const QString shown = pages.Text(ListId::Form07_CB_Lasttyp);
    for (int item = 0; item <= 3; ++item)
        if (shown == pages.ItemText(ListId::Form07_CB_Lasttyp, item)) return item + 1;
    return 0;
}

void TakeShownLoadArrangement(DesignState& ds, int shown)
{
    // With a bracket the bracket analysis has set Lasttyp already.
    if (ds.KonBerJ != 0 || shown == 0) return;
    ds.Lasttyp = shown;
}

void ReadLoadArrangement(DesignState& ds, const PageServices& pages)
{
    if (ds.KonBerJ != 0) return;
    TakeShownLoadArrangement(ds, ShownLoadArrangement(pages));
}

void UpdateLoadLayout(DesignState& ds, Services& sv)
{
    sv.shell.AdvanceProgress(27);
    ReadLoadArrangement(ds, sv.pages);
    LayOutLoads(ds);
}

void LayOutLoads(DesignState& ds)
{
    if (ds.ResultsValid != 0) return; // keep the positions of the last run
    if (ValidateDesignState(ds, ValidationScope::LoadLayout) != StateFault::None) return;

    const float L = ds.ChannelLength;
    const int n = loadCount(ds);
    // The general bracket shifts a centred group by its position on the channel.
    const float off = ds.KonBerJ == 3 ? ds.KonX : 0.0f;
    switch (ds.Lasttyp) {
    case LoadArrangement::Single:
        ds.LoadX[1] = L / 2.0f;
        break;
    case LoadArrangement::Pair:
        ds.LoadX[1] = (L - ds.Lastabst) / 2.0f + off;
        ds.LoadX[2] = ds.LoadX[1] + ds.Lastabst;
        copyFirstLoadValues(ds, 2);
        break;
    case LoadArrangement::Continuous:
        ds.LoadX[1] = (L - static_cast<float>(n - 1) * ds.Lastabst) / 2.0f + off;
        placeAtSpacing(ds, n);
        for (int i = 2; i <= n; ++i) copyFirstLoadValues(ds, i);
        break;
    case LoadArrangement::Any:
        if (ds.KonBerJ == 3) {
            for (int i = 1; i <= n; ++i) ds.LoadX[i] = ds.KonX + ds.KonBoltX[i];
        } else if (ds.KonBerJ == 1 || ds.KonBerJ == 2) {
            ds.LoadX[1] = (L - static_cast<float>(n - 1) * ds.Lastabst) / 2.0f;
            placeAtSpacing(ds, n);
        } else {
            for (int i = 1; i <= n; ++i) ds.LoadX[i] = ds.KraftX1[i];
        }
        break;
    default:
        break;
    }
}

void ComputeLoadSlidingRange(DesignState& ds, Services& sv, int p, int showFlag)
{
    if (ds.ResultsValid != 0) return;
    ds.ScratchInt = 0;
    ReadLoadArrangement(ds, sv.pages);
    if (p < 1 || p > 10 || ValidateDesignState(ds, ValidationScope::LoadLayout) != StateFault::None) return;

    const float L = ds.ChannelLength;
    const float e = ds.ProfileTable[p][kEndDistanceColumn];
    const float D = LoadGroupExtent(ds);
    const float x0 = ds.Lasttyp == LoadArrangement::Any ? ds.LoadX[1] : (L - D) / 2.0f;

    if (ds.VerschibDefEnable != 1) {
        // Without sliding the search may move the group over the whole
        // channel between the end distances.
        ds.LoadShiftMinX[p] = e;
        ds.LoadShiftMaxX[p] = L - e - D;
    } else {
        // Room left and right of the group within the end distances; a
        // sliding range wider than the room is cut to it.
        const float v = ds.VerschibDef;
        float a = v;
        if (x0 - v < e) {
            a = std::max(x0 - e, 0.0f);
            ds.ScratchInt = 1;
        }
        float b = v;
        if (x0 + D + v > L - e) {
            b = std::max(L - e - x0 - D, 0.0f);
            ds.ScratchInt = 1;
        }
        ds.VerschibDef = std::min(a, b);
        ds.LoadShiftMinX[p] = ds.LoadX[1] - ds.VerschibDef;
        ds.LoadShiftMaxX[p] = ds.LoadShiftMinX[p] + 2.0f * ds.VerschibDef;
        if (ds.LoadShiftMaxX[p] > L - e) {
            ds.LoadShiftMaxX[p] = L - e;
            ds.ScratchInt = 1;
        }
    }

    // Only a sliding range that is switched on is written back: without
    // sliding the user's value stays for when it is switched on again, and a
    // range of negative width (group longer than the channel allows) is none.
    if (showFlag != 1 || ds.VerschibDefEnable != 1) return;
    ds.VerschibDef = std::max((ds.LoadShiftMaxX[p] - ds.LoadShiftMinX[p]) / 2.0f, 0.0f);
    const QString shown = QString::number(static_cast<double>(ds.VerschibDef), 'f', 0);
    sv.pages.SetText(EditId::Form07_E_VerschibDef, shown);
    if (ds.KonBerJ > 0) {
        ds.KonDx = ds.VerschibDef;
        sv.pages.SetText(EditId::Form09_1_E_Kon_Dx, shown);
        sv.pages.SetText(EditId::Form09_2_E_2_Kon_Dx, shown);
        sv.pages.SetText(EditId::Form09_3_E_3_Kon_Dx, shown);
    }
}

void UpdateBoltPositions(DesignState& ds)
{
    if (ds.Schienenprofil < 1 || ds.Schienenprofil > 10) return;
    const float G = ds.GoverningLoadX[ds.Schienenprofil];
    const int n = loadCount(ds);
    switch (ds.Lasttyp) {
    case LoadArrangement::Single:
        ds.LoadX[1] = G;
        break;
    case LoadArrangement::Pair:
        ds.LoadX[1] = G;
        ds.LoadX[2] = G + ds.Lastabst;
        break;
    case LoadArrangement::Continuous:
        ds.LoadX[1] = G;
        placeAtSpacing(ds, n);
        break;
    case LoadArrangement::Any: {
        // The group keeps its shape.
        const float d = ds.LoadX[1] - G;
        ds.LoadX[1] = G;
        for (int i = 2; i <= n; ++i) ds.LoadX[i] -= d;
        break;
    }
    default:
        break;
    }
}

int CheckLoadPositions(DesignState& ds, int p)
{
    if (p < 1 || p > 10) return ds.ScratchInt = 0;
    const float e = ds.ProfileTable[p][kEndDistanceColumn];
    const float L = ds.ChannelLength;
    ds.ScratchInt = 0;
    const int n = loadCount(ds);
    for (int i = 1; i <= n; ++i) {
        if (ds.LoadX[i] < e) ds.ScratchInt = 1;
        if (ds.LoadX[i] > L - e) ds.ScratchInt = 2;
    }
    return ds.ScratchInt;
}

std::vector<int> PlaceOrder(const float* x, int n)
{
    std::vector<int> order;
    for (int i = 1; i <= n; ++i) order.push_back(i);
    // A place that is no number sorts after every number, so that the
    // order stays a strict weak one.
    std::stable_sort(order.begin(), order.end(), [x](int a, int b) {
        if (std::isnan(x[a]) || std::isnan(x[b])) return !std::isnan(x[a]) && std::isnan(x[b]);
        return x[a] < x[b];
    });
    return order;
}

} // namespace brevanto
