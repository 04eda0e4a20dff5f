#include "design/AnchorLoads.h"

#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

float InfluenceLength(float iy, float s)
{
    return static_cast<float>(13.0 * std::pow(static_cast<double>(iy), 0.05)
                              * std::pow(static_cast<double>(s), 0.5));
}

bool LayOutAnchors(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    const int32_t n = ds.AnzahlAnker[p];
    if (n < 2 || n > kMaxAnchors) return false;
    StoreAnchorSpacing(ds, p);
    const float s = ds.AnchorSpacing[p];
    if (!(s > 0.0f) || !std::isfinite(s)) return false;
    const float li = InfluenceLength(ds.ChannelIy[p], s);
    if (!(li > 0.0f) || !std::isfinite(li)) return false;

    pass.anchorSpacing = s;
    pass.influenceLength = li;
    pass.inverseInfluenceLength = static_cast<float>(1.0 / static_cast<double>(li));
    ds.AnchorX[1][p] = ds.ProfileTable[p][4];
    for (int j = 2; j <= n; ++j) ds.AnchorX[j][p] = ds.AnchorX[j - 1][p] + s;
    return true;
}

void PlaceLoadGroup(DesignState& ds, float firstLoadX)
{
    ds.ShiftedLoadX[1] = firstLoadX;
    switch (ds.Lasttyp) {
    case LoadArrangement::Pair:
    case LoadArrangement::Continuous:
        for (int k = 2; k <= ds.AnzahlLast; ++k)
            ds.ShiftedLoadX[k] = ds.ShiftedLoadX[k - 1] + ds.Lastabst;
        break;
    case LoadArrangement::Any: {
        const float offset = ds.LoadX[1] - firstLoadX; // the entered pattern moves as a whole
        for (int k = 2; k <= ds.AnzahlLast; ++k) ds.ShiftedLoadX[k] = ds.LoadX[k] - offset;
        break;
    }
    default: // single load: nothing further
        break;
    }
}

void SetUpLoadSearch(DesignState& ds, Services& sv, const DesignRunPass& pass)
{
    const int p = pass.p;
    ComputeLoadSlidingRange(ds, sv, p, 0);
    if (ds.LoadShiftMaxX[p] < ds.LoadShiftMinX[p]) ds.LoadShiftMaxX[p] = ds.LoadShiftMinX[p];
    const float half = (ds.LoadShiftMaxX[p] - ds.LoadShiftMinX[p]) * 0.5f;
    ds.LoadShiftHalfRange[p] = half < 1.0f ? 1.0f : half;

    PlaceLoadGroup(ds, ds.LoadShiftMinX[p]);
    ds.MaxAnchorTensionLoadX[p] = ds.ShiftedLoadX[1];
    ds.MaxAnchorShearLoadX[p] = ds.ShiftedLoadX[1];

    // Strict comparisons: the first of equal loads stays.
    ds.MaxLoadTension[p] = -0.000001f;
    ds.MaxTensionLoadIndex = 0;
    ds.MaxLoadShearY = 0.0f;
    ds.MaxShearLoadIndex = 0;
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        if (ds.KraftN[p][k] > ds.MaxLoadTension[p]) {
            ds.MaxLoadTension[p] = ds.KraftN[p][k];
            ds.MaxTensionLoadIndex = k;
        }
        if (std::fabs(ds.KraftVy[k]) > ds.MaxLoadShearY) {
            ds.MaxLoadShearY = std::fabs(ds.KraftVy[k]);
            ds.MaxShearLoadIndex = k;
        }
    }
}

void DistributeLoads(const DesignState& ds, const DesignRunPass& pass, AnchorSums& sums)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const float li = pass.influenceLength;
    const float invLi = pass.inverseInfluenceLength;
    const float s = pass.anchorSpacing;
    const float e = ds.AnchorX[1][p];
    for (int j = 1; j <= n; ++j) {
        sums.tension[j] = 0.0f;
        sums.shear[j] = 0.0f;
    }
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        const float x = ds.ShiftedLoadX[k];
        // Only anchors within li of the load take a share; the others add
        // exact zeros, so the sums are the same when they are skipped. Anchor
        // j stands at e + (j - 1) s; one anchor of margin on each side covers
        // the rounding of the summed anchor positions.
        int lo = 1, hi = n;
        if (s >= 1.0f && std::isfinite(x)) {
            const double first = std::floor((static_cast<double>(x) - li - e) / s) + 1.0;
            const double last = std::ceil((static_cast<double>(x) + li - e) / s) + 1.0;
            lo = static_cast<int>(std::clamp(first, 1.0, static_cast<double>(n + 1)));
            hi = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(n)));
        }
        float share[kMaxAnchors + 1];
        float sum = 0.0f;
        for (int j = lo; j <= hi; ++j) {
            float a = (li - std::fabs(x - ds.AnchorX[j][p])) * invLi; // triangular influence line
            if (a < 0.0f) a = 0.0f;
            share[j] = a;
            sum += a;
        }
        if (sum == 0.0f) continue; // no anchor within li of the load
        const float inv = 1.0f / sum;
        const float N = ds.KraftN[p][k];
        const float V = std::fabs(ds.KraftVy[k]);
        for (int j = lo; j <= hi; ++j) {
            sums.tension[j] += inv * share[j] * N;
            sums.shear[j] += inv * share[j] * V;
        }
    }
}

namespace {

// Ties of equal anchor forces go towards channel end 2 when its edge c2,2 is
// the nearer one of two present end edges, or the only one present.
bool PreferChannelEnd2(const DesignState& ds)
{
    return (ds.Randabstand1Enable == 1 && ds.Randabstand2Enable == 1
            && ds.Randabstand2 < ds.Randabstand1)
        || (ds.Randabstand1Enable == 0 && ds.Randabstand2Enable == 1);
}

} // namespace

void FindGoverningLoadPosition(DesignState& ds, const DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const bool towardsEnd2 = PreferChannelEnd2(ds);
    // A range beyond any channel (or not a number) has no whole-millimetre steps.
    constexpr float kFarOut = 1.0e9f;
    if (!(std::fabs(ds.LoadShiftMinX[p]) < kFarOut) || !(std::fabs(ds.LoadShiftMaxX[p]) < kFarOut)) return;

    AnchorSums sums;
    // The step counter starts at the truncated minimum, load 1 at the
    // minimum itself; both advance by 1 mm.
    for (int32_t i = static_cast<int32_t>(ds.LoadShiftMinX[p]);
         static_cast<float>(i) <= ds.LoadShiftMaxX[p]; ++i) {
        DistributeLoads(ds, pass, sums);
        const float x1 = ds.ShiftedLoadX[1];
        for (int j = 1; j <= n; ++j) {
            const float N = sums.tension[j];
            const float V = sums.shear[j];
            // Without the preference a later maximum must exceed the kept one
            // by more than 0.001 kN, so the leftmost position and the lowest
            // anchor keep a tie.
            const bool newTension = towardsEnd2
                ? N >= ds.MaxAnchorTension[p]
                : static_cast<double>(N) - 0.001 > static_cast<double>(ds.MaxAnchorTension[p]);
            const bool newShear = towardsEnd2
                ? V >= ds.MaxAnchorShear[p]
                : static_cast<double>(V) - 0.001 > static_cast<double>(ds.MaxAnchorShear[p]);
            if (newTension) {
                ds.MaxAnchorTension[p] = N;
                ds.MaxAnchorTensionAnchor[p] = j;
                ds.MaxAnchorTensionLoadX[p] = x1;
            }
            if (newShear) {
                ds.MaxAnchorShear[p] = V;
                ds.MaxAnchorShearAnchor[p] = j;
                ds.MaxAnchorShearLoadX[p] = x1;
            }
            ds.GoverningLoadX[p] = ds.MaxAnchorShear[p] > ds.MaxAnchorTension[p]
                ? ds.MaxAnchorShearLoadX[p]
                : ds.MaxAnchorTensionLoadX[p];
        }
        for (int k = 1; k <= ds.AnzahlLast; ++k) ds.ShiftedLoadX[k] += 1.0f;
    }
}

void StoreGoverningAnchorForces(DesignState& ds, const DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    PlaceLoadGroup(ds, ds.GoverningLoadX[p]);
    AnchorSums sums;
    DistributeLoads(ds, pass, sums);
    for (int j = 1; j <= n; ++j) {
        ds.AnchorTension[j][p] = sums.tension[j];
        ds.AnchorShearY[j][p] = sums.shear[j];
    }
}

} // namespace brevanto
