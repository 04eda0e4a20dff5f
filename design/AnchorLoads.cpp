#include "design/AnchorLoads.h"

#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

void SetLoadSearchRange(DesignState& ds, Services& sv, int p)
{
    ComputeLoadSlidingRange(ds, sv, p, 0);
    if (ds.LoadShiftMaxX[p] < ds.LoadShiftMinX[p]) ds.LoadShiftMaxX[p] = ds.LoadShiftMinX[p];
    const float half = (ds.LoadShiftMaxX[p] - ds.LoadShiftMinX[p]) * 0.5f;
    ds.LoadShiftHalfRange[p] = half < 1.0f ? 1.0f : half;
}

void SetUpLoadSearch(DesignState& ds, Services& sv, const DesignRunPass& pass)
{
    const int p = pass.p;
    SetLoadSearchRange(ds, sv, p);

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

namespace {

// Anchors first..last of one load: every anchor whose share of the load is
// not zero lies in it. Anchor j stands at x_j ascending in j, so the
// distance x - x_j falls with j and the anchors with |x - x_j| < li (those
// with a share) are one run; as the load moves on, both ends of the run move
// on too and never back.
struct LoadWindow {
    int first = 1; // first anchor with x - x_j < li
    int last = 0;  // last anchor with x - x_j > -li
};

// Distribution of the loads to the anchors with each load's window advanced
// to its present position. The window holds exactly the anchors with a
// non-zero share, in ascending order, so every float sum receives the same
// non-zero terms in the same order as DistributeLoads; the anchors it leaves
// out would only add exact zeros. Shear only is left out when its maxima are
// already known.
template <bool WithShear>
void DistributeInWindows(const DesignState& ds, const DesignRunPass& pass, LoadWindow* windows,
                         AnchorSums& sums)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const float li = pass.influenceLength;
    const float invLi = pass.inverseInfluenceLength;
    const auto& X = ds.AnchorX; // [anchor][profile]
    for (int j = 1; j <= n; ++j) {
        sums.tension[j] = 0.0f;
        if (WithShear) sums.shear[j] = 0.0f;
    }
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        const float x = ds.ShiftedLoadX[k];
        LoadWindow& w = windows[k];
        while (w.first <= n && !(x - X[w.first][p] < li)) ++w.first;
        while (w.last < n && x - X[w.last + 1][p] > -li) ++w.last;
        float share[kMaxAnchors + 1];
        float sum = 0.0f;
        for (int j = w.first; j <= w.last; ++j) {
            float a = (li - std::fabs(x - X[j][p])) * invLi; // triangular influence line
            if (a < 0.0f) a = 0.0f;
            share[j] = a;
            sum += a;
        }
        if (sum == 0.0f) continue; // no anchor within li of the load
        const float inv = 1.0f / sum;
        const float N = ds.KraftN[p][k];
        const float V = std::fabs(ds.KraftVy[k]);
        for (int j = w.first; j <= w.last; ++j) {
            sums.tension[j] += inv * share[j] * N;
            if (WithShear) sums.shear[j] += inv * share[j] * V;
        }
    }
}

// The windows stand for exact zeros outside them only while every load and
// force is finite: an infinite or NaN force times a zero share is NaN. Other
// cases take the distribution over every anchor within reach.
bool WindowsAreExact(const DesignState& ds, const DesignRunPass& pass)
{
    for (int k = 1; k <= ds.AnzahlLast; ++k)
        if (!std::isfinite(ds.ShiftedLoadX[k]) || !std::isfinite(ds.KraftN[pass.p][k])
            || !std::isfinite(ds.KraftVy[k]))
            return false;
    return true;
}

// The largest anchor force found so far and where it stood.
struct SearchMaximum {
    float force;
    int32_t anchor;
    float loadX;
};

// Without the preference a later maximum must exceed the kept one by more
// than 0.001 kN, so the leftmost position and the lowest anchor keep a tie.
inline bool Exceeds(float force, float kept, bool towardsEnd2)
{
    return towardsEnd2 ? force >= kept : static_cast<double>(force) - 0.001 > static_cast<double>(kept);
}

// The key of the shear search: everything its result depends on, compared
// bit for bit.
DesignRunPass::ShearSearch ShearSearchKey(const DesignState& ds, const DesignRunPass& pass, bool towardsEnd2)
{
    const int p = pass.p;
    DesignRunPass::ShearSearch key;
    key.valid = true;
    key.p = p;
    key.anchors = ds.AnzahlAnker[p];
    key.loads = ds.AnzahlLast;
    key.towardsEnd2 = towardsEnd2;
    key.minX = ds.LoadShiftMinX[p];
    key.maxX = ds.LoadShiftMaxX[p];
    key.firstAnchorX = ds.AnchorX[1][p];
    key.spacing = pass.anchorSpacing;
    key.influenceLength = pass.influenceLength;
    key.startForce = ds.MaxAnchorShear[p];
    key.startAnchor = ds.MaxAnchorShearAnchor[p];
    key.startLoadX = ds.MaxAnchorShearLoadX[p];
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        key.startX[k] = ds.ShiftedLoadX[k];
        key.shearY[k] = ds.KraftVy[k];
    }
    return key;
}

bool SameShearSearch(const DesignRunPass::ShearSearch& a, const DesignRunPass::ShearSearch& b)
{
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    if (!a.valid || !b.valid || a.p != b.p || a.anchors != b.anchors || a.loads != b.loads
        || a.towardsEnd2 != b.towardsEnd2 || a.startAnchor != b.startAnchor)
        return false;
    for (float DesignRunPass::ShearSearch::*f :
         {&DesignRunPass::ShearSearch::minX, &DesignRunPass::ShearSearch::maxX,
          &DesignRunPass::ShearSearch::firstAnchorX, &DesignRunPass::ShearSearch::spacing,
          &DesignRunPass::ShearSearch::influenceLength, &DesignRunPass::ShearSearch::startForce,
          &DesignRunPass::ShearSearch::startLoadX})
        if (!same(a.*f, b.*f)) return false;
    for (int k = 1; k <= a.loads; ++k)
        if (!same(a.startX[k], b.startX[k]) || !same(a.shearY[k], b.shearY[k])) return false;
    return true;
}


// ---- Neighbouring positions in lanes
//
// After the windows the search waits on its chains of sums. W neighbouring
// positions go through the distribution together, one position per lane of
// a vector register; every lane does exactly the operations of the scalar
// step of its position (IEEE single precision, no fused multiply-add, the
// same order of terms), so each lane's sums are bit for bit those of the
// scalar step. The anchors of a block are the union of the lanes' windows:
// an anchor outside a lane's own window has the share +0 there, which
// changes no sum, and a lane whose loads reach no anchor has its reciprocal
// masked to 0, so that it adds only zeros as the scalar step adds nothing.
// The maxima are then taken lane after lane, anchor after anchor, as the
// scalar steps take them.

struct SearchState {
    SearchMaximum tension, shear;
    bool stepped = false;
};

template <class Vec, int W, bool WithShear>
[[gnu::always_inline]] inline void SearchInLanes(DesignState& ds, const DesignRunPass& pass, long steps,
                                                 bool towardsEnd2, SearchState& st)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const int loads = ds.AnzahlLast;
    const float li = pass.influenceLength;
    const float invLi = pass.inverseInfluenceLength;
    const auto& X = ds.AnchorX;
    LoadWindow windows[kLoads];
    Vec tension[kMaxAnchors + 1], shear[kMaxAnchors + 1], share[kMaxAnchors + 1];
    float laneX[kLoads][W]; // x of every load in every lane
    const Vec zero = Vec{} * 0.0f;
    for (long done = 0; done < steps; done += W) {
        const int lanes = static_cast<int>(std::min<long>(W, steps - done));
        for (int k = 1; k <= loads; ++k) {
            // The positions of the lanes: the scalar steps add 1 mm each.
            float x = ds.ShiftedLoadX[k];
            for (int l = 0; l < W; ++l) {
                laneX[k][l] = x;
                if (l + 1 < lanes) x += 1.0f;
            }
            ds.ShiftedLoadX[k] = x + 1.0f; // past the last lane, as after its step
        }
        for (int j = 1; j <= n; ++j) {
            tension[j] = zero;
            if (WithShear) shear[j] = zero;
        }
        for (int k = 1; k <= loads; ++k) {
            const float x0 = laneX[k][0];
            const float xl = laneX[k][lanes - 1];
            LoadWindow& w = windows[k];
            while (w.first <= n && !(x0 - X[w.first][p] < li)) ++w.first;
            while (w.last < n && xl - X[w.last + 1][p] > -li) ++w.last;
            if (w.first > w.last) continue; // no lane reaches an anchor
            Vec xv;
            for (int l = 0; l < W; ++l) xv[l] = laneX[k][l];
            Vec sum = zero;
            for (int j = w.first; j <= w.last; ++j) {
                Vec d = xv - X[j][p];
                d = d < 0.0f ? -d : d; // |x - x_j|: the sign bit cleared (d is never NaN)
                Vec a = (li - d) * invLi;
                a = a < 0.0f ? zero : a;
                share[j] = a;
                sum += a;
            }
            Vec inv = 1.0f / sum;
            inv = sum == 0.0f ? zero : inv;
            const float N = ds.KraftN[p][k];
            const float V = std::fabs(ds.KraftVy[k]);
            for (int j = w.first; j <= w.last; ++j) {
                tension[j] += inv * share[j] * N;
                if (WithShear) shear[j] += inv * share[j] * V;
            }
        }
        for (int l = 0; l < lanes; ++l) {
            const float x1 = laneX[1][l];
            for (int j = 1; j <= n; ++j) {
                const float N = tension[j][l];
                if (Exceeds(N, st.tension.force, towardsEnd2)) st.tension = {N, j, x1};
                if (WithShear) {
                    const float V = shear[j][l];
                    if (Exceeds(V, st.shear.force, towardsEnd2)) st.shear = {V, j, x1};
                }
            }
            st.stepped = st.stepped || n >= 1;
        }
    }
}

using Lanes4 = float __attribute__((vector_size(16)));
using Lanes8 = float __attribute__((vector_size(32)));

void SearchIn4Lanes(DesignState& ds, const DesignRunPass& pass, long steps, bool towardsEnd2, bool withShear,
                    SearchState& st)
{
    if (withShear)
        SearchInLanes<Lanes4, 4, true>(ds, pass, steps, towardsEnd2, st);
    else
        SearchInLanes<Lanes4, 4, false>(ds, pass, steps, towardsEnd2, st);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void SearchIn8Lanes(DesignState& ds, const DesignRunPass& pass, long steps,
                                                     bool towardsEnd2, bool withShear, SearchState& st)
{
    if (withShear)
        SearchInLanes<Lanes8, 8, true>(ds, pass, steps, towardsEnd2, st);
    else
        SearchInLanes<Lanes8, 8, false>(ds, pass, steps, towardsEnd2, st);
}
#endif

int g_lanesWanted = 0; // SetLoadSearchLanes

int LaneCount()
{
    if (g_lanesWanted != 0) return g_lanesWanted;
#if defined(__x86_64__) || defined(__i386__)
    static const int lanes = __builtin_cpu_supports("avx2") ? 8 : 4;
    return lanes;
#else
    return 4;
#endif
}

} // namespace

void FindGoverningLoadPosition(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const bool towardsEnd2 = PreferChannelEnd2(ds);
    // A range beyond any channel (or not a number) has no whole-millimetre steps.
    constexpr float kFarOut = 1.0e9f;
    if (!(std::fabs(ds.LoadShiftMinX[p]) < kFarOut) || !(std::fabs(ds.LoadShiftMaxX[p]) < kFarOut)) return;

    SearchMaximum tension{ds.MaxAnchorTension[p], ds.MaxAnchorTensionAnchor[p], ds.MaxAnchorTensionLoadX[p]};
    SearchMaximum shear{ds.MaxAnchorShear[p], ds.MaxAnchorShearAnchor[p], ds.MaxAnchorShearLoadX[p]};
    const bool exact = WindowsAreExact(ds, pass);
    DesignRunPass::ShearSearch key = ShearSearchKey(ds, pass, towardsEnd2);
    const bool shearKnown = exact && SameShearSearch(key, pass.shearSearch);
    LoadWindow windows[kLoads];
    AnchorSums sums;
    bool stepped = false;
    // The step counter starts at the truncated minimum, load 1 at the
    // minimum itself; both advance by 1 mm.
    const int lanes = LaneCount();
    if (exact && lanes > 1 && ds.AnzahlLast >= 1) {
        long steps = 0;
        for (int32_t i = static_cast<int32_t>(ds.LoadShiftMinX[p]); static_cast<float>(i) <= ds.LoadShiftMaxX[p]; ++i)
            ++steps;
        SearchState st{tension, shear, false};
#if defined(__x86_64__) || defined(__i386__)
        if (lanes == 8)
            SearchIn8Lanes(ds, pass, steps, towardsEnd2, !shearKnown, st);
        else
#endif
            SearchIn4Lanes(ds, pass, steps, towardsEnd2, !shearKnown, st);
        tension = st.tension;
        shear = st.shear;
        stepped = st.stepped;
    } else {
        // One position at a time.
        for (int32_t i = static_cast<int32_t>(ds.LoadShiftMinX[p]);
             static_cast<float>(i) <= ds.LoadShiftMaxX[p]; ++i) {
            const float x1 = ds.ShiftedLoadX[1];
            if (shearKnown) {
                DistributeInWindows<false>(ds, pass, windows, sums);
                for (int j = 1; j <= n; ++j)
                    if (Exceeds(sums.tension[j], tension.force, towardsEnd2)) tension = {sums.tension[j], j, x1};
            } else {
                if (exact)
                    DistributeInWindows<true>(ds, pass, windows, sums);
                else
                    DistributeLoads(ds, pass, sums);
                for (int j = 1; j <= n; ++j) {
                    const float N = sums.tension[j];
                    const float V = sums.shear[j];
                    if (Exceeds(N, tension.force, towardsEnd2)) tension = {N, j, x1};
                    if (Exceeds(V, shear.force, towardsEnd2)) shear = {V, j, x1};
                }
            }
            stepped = stepped || n >= 1;
            for (int k = 1; k <= ds.AnzahlLast; ++k) ds.ShiftedLoadX[k] += 1.0f;
        }
    }
    if (shearKnown) {
        shear = {pass.shearSearch.force, pass.shearSearch.anchor, pass.shearSearch.loadX};
    } else if (exact) {
        key.force = shear.force;
        key.anchor = shear.anchor;
        key.loadX = shear.loadX;
        pass.shearSearch = key;
    }
    ds.MaxAnchorTension[p] = tension.force;
    ds.MaxAnchorTensionAnchor[p] = tension.anchor;
    ds.MaxAnchorTensionLoadX[p] = tension.loadX;
    ds.MaxAnchorShear[p] = shear.force;
    ds.MaxAnchorShearAnchor[p] = shear.anchor;
    ds.MaxAnchorShearLoadX[p] = shear.loadX;
    if (stepped)
        ds.GoverningLoadX[p] = shear.force > tension.force ? shear.loadX : tension.loadX;
}

void SetLoadSearchLanes(int lanes)
{
#if defined(__x86_64__) || defined(__i386__)
    if (lanes == 8 && !__builtin_cpu_supports("avx2")) lanes = 4;
#else
    if (lanes == 8) lanes = 4;
#endif
    g_lanesWanted = (lanes == 1 || lanes == 4 || lanes == 8) ? lanes : 0;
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
