#include "design/TensionProofs.h"

#include "design/ProofFigures.h"

#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"

#include <cmath>

namespace brevanto {

namespace {

void RaiseTo(float& maximum, float value)
{
    if (value > maximum) maximum = value;
}

// Square root in double precision, stored in single precision.
float Root(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}

} // namespace

void RunAnchorTensionProofs(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    ds.PsiUcrN = ds.Vgrund == 1 ? 1.0f : 1.4f; // uncracked concrete carries 40 % more
    // The pull-out factor belongs to the concrete class, not to its place in
    // the list (the additional cube strengths shift the list).
    const float pulloutFactor = ds.PullOutConcreteFactor[ConcreteClassTableIndex(ds)];
    const float steelResistance = ds.NRksa[p] / ds.GammaMsa;
    const float connectionResistance = ds.NRksc[p] / ds.GammaMsca;
    const float pulloutResistance = ds.NRkp[p] * pulloutFactor * ds.PsiUcrN / ds.GammaMc;
    ds.ResistanceAnchorSteelN[p] = steelResistance;
    ds.ResistanceAnchorChannelN[p] = connectionResistance;
    ds.ResistancePulloutN[p] = pulloutResistance;
    for (int j = 1; j <= ds.AnzahlAnker[p]; ++j) {
        const float N = ds.AnchorTension[j][p];
        ds.UtilAnchorSteelN[j][p] = N / steelResistance;
        ds.UtilAnchorChannelN[j][p] = N / connectionResistance;
        ds.UtilPulloutN[j][p] = N / pulloutResistance;
        RaiseTo(pass.betaNMax, ds.UtilPulloutN[j][p]);
    }
}

void RunLipProofs(DesignState& ds, const DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlLast;
    const float spacing = ds.LipFailureSpacing[p];
    // A neighbouring T-bolt between the smallest bolt spacing and the lip
    // failure spacing shares the lips' bending capacity.
    auto reduction = [&](float d) { return LipSharingFactor(d == 0.0f ? spacing : d, spacing, ds.MinBoltSpacing); };
    for (int k = 1; k <= n; ++k) {
        const float dPrev = k > 1 ? ds.ShiftedLoadX[k] - ds.ShiftedLoadX[k - 1] : 0.0f;
        const float dNext = k < n ? ds.ShiftedLoadX[k + 1] - ds.ShiftedLoadX[k] : 0.0f;
        const float fPrev = reduction(dPrev);
        const float fNext = reduction(dNext);
        const float phi = fPrev < fNext ? fPrev : fNext;
        // The factor applied and the neighbour's spacing that set it.
        ds.LipSharingFactorUsed[k][p] = phi;
        ds.LipSharingSpacingUsed[k][p] = phi < 1.0f ? (fPrev < fNext ? dPrev : dNext) : 0.0f;
        ds.ResistanceLipsN[k][p] = phi * ds.NRksl[p] / ds.GammaMsl;
        ds.ResistanceLipsVy[k][p] = phi * ds.VRksl[p] / ds.GammaMsl;
        ds.UtilLipsN[k][p] = ds.KraftN[p][k] / ds.ResistanceLipsN[k][p];
        ds.UtilLipsVy[k][p] = std::fabs(ds.KraftVy[k]) / ds.ResistanceLipsVy[k][p];
    }
}

void RunChannelFlexureProof(DesignState& ds, const DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlLast;
    const float s = pass.anchorSpacing;
    ds.ChannelFlexureMEd[p] = 0.0f;
    float mEd = 0.0f;
    if (n == 1) {
        mEd = ds.KraftN[p][1] * s * 0.25f;
    } else if (n >= 2) {
        // The entered pattern (LoadX) crosses a span of one anchor spacing;
        // offsets from the last load, so that it enters the span first.
        float offset[kMaxLoads + 1];
        for (int k = 1; k <= n; ++k) offset[k] = ds.LoadX[k] - ds.LoadX[n];
        const float steps = ds.LoadX[n] - ds.LoadX[1] + s;
        // A group and span within the longest channel give far fewer steps;
        // anything else (or not a number) is not stepped through.
        const int32_t m = std::fabs(steps) < 1.0e6f ? static_cast<int32_t>(steps) : 0;
        const float half = s / 2.0f;
        for (int32_t t = 1; t <= m + 1; ++t) {
            float moment = 0.0f;
            for (int k = 1; k <= n; ++k) {
                const float a = offset[k] + static_cast<float>(t);
                if (a <= 0.0f || a >= s) continue; // outside the span
                const float arm = a <= half ? a / 2.0f : (s - a) / 2.0f; // midspan moment arm
                moment += ds.KraftN[p][k] * arm;
            }
            if (moment > mEd) mEd = moment;
        }
    }
    ds.ChannelFlexureMEd[p] = mEd;
    float u = mEd / (ds.MRksflex[p] / ds.GammaMsflex);
    if (u < 0.0f) u = 0.0f; // a channel in compression has no flexure proof
    ds.UtilChannelFlexure[p] = u;
}

void RunConeProof(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const float s = pass.anchorSpacing;
    const float scr = ds.ScrN[p];
    const float ccr = ds.CcrN[p];
    const float hef = ds.EffectiveEmbedmentDepth[p];

    // Neighbouring anchors within s_cr,N share the cone of the most loaded
    // one, each by its tension relative to it. Only anchors in tension take
    // part: a compressed anchor does not share a tension cone.
    const int jStar = ds.MaxAnchorTensionAnchor[p];
    const float nStar = ds.MaxAnchorTension[p];
    float sum = 0.0f;
    auto neighbour = [&](int i, float si) {
        const float Ni = ds.AnchorTension[i][p];
        if (si < scr && Ni > 0.0f && nStar != 0.0f) {
            const float w = static_cast<float>(std::pow(static_cast<double>(1.0f - si / scr), 1.5));
            sum += w * Ni / nStar;
        }
    };
    float si = s;
    for (int i = jStar - 1; i >= 1; --i, si += s) neighbour(i, si);
    si = s;
    for (int i = jStar + 1; i <= n; ++i, si += s) neighbour(i, si);
    ds.PsiChSN[p] = 1.0f / (1.0f + sum);

    // Edge across the channel in the direction of the shear of load 1.
    const bool positiveShear = ds.KraftVy[1] >= 0.0f;
    const float c1 = positiveShear ? ds.Randabstand4 : ds.Randabstand3;
    ds.ShearEdgeDistance = c1;
    float psiE = c1 >= ccr ? 1.0f : Root(c1 / ccr);
    const bool edgePresent = positiveShear ? ds.Randabstand4Enable != 0 : ds.Randabstand3Enable != 0;
    if (!edgePresent || c1 > 10.0f * hef) psiE = 1.0f;
    ds.PsiChEN[p] = psiE;

    // Corners: distances of each anchor to the edges beyond the channel ends.
    auto cornerFactor = [&](float d, bool present) {
        return (!present || d >= ccr) ? 1.0f : Root(d / ccr);
    };
    for (int j = 1; j <= n; ++j) {
        const float d1 = static_cast<float>(j - 1) * s + ds.Randabstand1 + ds.ChannelEndOffset[p];
        const float d2 = static_cast<float>(n - j) * s + ds.Randabstand2 + ds.ChannelEndOffset[p];
        ds.PsiChCN[j][p] = cornerFactor(d1, ds.Randabstand1Enable != 0)
            * cornerFactor(d2, ds.Randabstand2Enable != 0);
    }

    // Shell spalling of a shallow cone in densely reinforced members.
    float psiRe = 1.0f;
    if (ds.ReinforcementDensity == ReinforcementDensity::Dense && hef < 100.0f)
        psiRe = 0.5f + 0.005f * hef;
    if (psiRe > 1.0f) psiRe = 1.0f;
    ds.PsiReN[p] = psiRe;

    const double fck = ds.ConcreteCubeStrength[ds.Betongute]; // by list entry: the cube list has all 16
    const float n0 = static_cast<float>(8.5 * ds.AlphaCh[p] * std::sqrt(fck)
                                        * std::pow(static_cast<double>(hef), 1.5) * 0.001);
    for (int j = 1; j <= n; ++j) {
        const float nrkc = n0 * ds.PsiChSN[p] * ds.PsiChEN[p] * ds.PsiChCN[j][p] * ds.PsiReN[p] * ds.PsiUcrN;
        pass.coneResistance[j] = nrkc;
        ds.ResistanceConeN[j][p] = nrkc / ds.GammaMc;
        ds.UtilConeN[j][p] = Utilisation(ds.AnchorTension[j][p], ds.ResistanceConeN[j][p]);
        RaiseTo(pass.betaNMax, ds.UtilConeN[j][p]);
    }
}

} // namespace brevanto
