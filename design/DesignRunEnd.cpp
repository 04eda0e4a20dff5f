// Interaction, maxima, choice of profile and the end of the design run.
#include "design/DesignRunEnd.h"

#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "design/ProductRules.h"
#include "design/ProofFigures.h"
#include "design/Services.h"
#include "design/StateValidation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brevanto {

namespace {

// Maximum that keeps a NaN: a utilisation that could not be computed must
// fail the profile instead of vanishing in a comparison.
float maxOf(float current, float candidate)
{
    if (std::isnan(current) || std::isnan(candidate)) return std::numeric_limits<float>::quiet_NaN();
    return candidate > current ? candidate : current;
}

// Replaces the running maximum when strictly larger (or not a number), so
// that the lowest of equal points stays decisive.
bool raises(float candidate, float current)
{
    return candidate > current || (std::isnan(candidate) && !std::isnan(current));
}

float pow15(float x) { return static_cast<float>(std::pow(static_cast<double>(x), 1.5)); }

float squaresSum(float a, float b)
{
    return static_cast<float>(static_cast<double>(a) * a + static_cast<double>(b) * b);
}

void clearCombinedResults(DesignState& ds)
{
    for (std::size_t q = 1; q < kProfiles; ++q) {
        for (std::size_t i = 1; i < kLoads; ++i) {
            ds.UtilAnchorMax[q][i] = 0;
            ds.UtilLoadPoint[q][i] = 0;
            ds.InteractionConcretePow[i][q] = 0;
            ds.InteractionConcreteSum[i][q] = 0;
            ds.InteractionReinforcement[i][q] = 0;
            ds.ReinforcementProofOk[i][q] = 0;
        }
        ds.ProfileMaxUtilAnchors[q] = 0;
        ds.ProfileMaxUtilLoads[q] = 0;
        ds.ProfileMaxUtil[q] = 0;
        ds.DecisiveAnchor[q] = 0;
        ds.DecisiveLoad[q] = 0;
        ds.DecisiveLeverLoad[q] = 0;
        ds.MaxBetaNReinforced[q] = -1000000.0f;
        ds.MaxBetaVReinforced[q] = -1000000.0f;
    }
}

void combineAnchor(DesignState& ds, int q, int i)
{
    const bool tensionReinforced = ds.ZbewehrungEnable == 1;
    const bool shearReinforced = ds.RandBewehrung == 3;

    // Steel of the anchor and of its connection to the channel.
    float& anchorMax = ds.UtilAnchorMax[q][i];
    anchorMax = maxOf(maxOf(maxOf(0.0f, ds.UtilAnchorSteelN[i][q]), ds.UtilAnchorChannelN[i][q]),
                      ds.UtilAnchorChannelVy[i][q]);
    const float betaS = AnchorProofFigures(ds, q, i, SteelInteractionTension(ds, q, i)).utilisation;
    ds.UtilInteractionAnchorSteel[q][i] = squaresSum(ds.UtilAnchorChannelVy[i][q], betaS);
    anchorMax = maxOf(anchorMax, ds.UtilInteractionAnchorSteel[q][i]);

    // Concrete: an absent edge cannot break out, whatever its utilisation.
    const float betaN = maxOf(maxOf(ds.UtilPulloutN[i][q], ds.UtilConeN[i][q]), 0.0f);
    ds.UtilConcreteN[i][q] = betaN;
    // The proof towards c1 used the edge in the direction of the shear of
    // load 1 (c1,1 for Vy >= 0, c1,2 for Vy < 0); only that edge can break out.
    float betaV = ds.UtilPryout[i][q];
    const bool shearTowardsC11 = ds.KraftVy[1] >= 0.0f;
    if (shearTowardsC11 ? ds.Randabstand4Enable == 1 : ds.Randabstand3Enable == 1)
        betaV = maxOf(betaV, ds.UtilEdgeFailure[i][1][q]);
    if (ds.Randabstand1Enable == 1) betaV = maxOf(betaV, ds.UtilEdgeFailure[i][2][q]);
    if (ds.Randabstand2Enable == 1) betaV = maxOf(betaV, ds.UtilEdgeFailure[i][3][q]);
    ds.UtilConcreteV[i][q] = betaV;

    const ConcreteInteraction c = InteractConcrete(betaN, betaV);
    ds.InteractionConcretePow[i][q] = c.power;
    ds.InteractionConcreteSum[i][q] = c.sum;
    ds.UtilInteractionAnchorConcrete[q][i] = c.value;
    ds.ReinforcementProofOk[i][q] = c.proofOk ? 1.0f : 0.0f;

    if (!tensionReinforced && !shearReinforced) {
        anchorMax = maxOf(maxOf(maxOf(maxOf(anchorMax, c.value), betaN), ds.UtilPryout[i][q]), betaV);
    } else if (!c.proofOk) {
        // The supplementary reinforcement takes over the failing concrete,
        // each side only where its sizing ended with the hook fitting: a bar
        // that cannot be anchored relieves nothing. Nor can it relieve a
        // concrete with no resistance at all (an edge so close that its
        // breakout resistance is nil gives an infinite utilisation) or one
        // whose utilisation is not a number: the bar has no concrete to be
        // anchored in, and the profile fails on the concrete.
        const float betaNr = tensionReinforced && ds.TensionReinfAnchored[q] == 1 && std::isfinite(betaN)
                                 ? std::max(ds.UtilReinforcementSteelN[q], ds.UtilReinforcementAnchorageN[q])
                                 : betaN;
        const float betaVr = shearReinforced && ds.ShearReinfAnchored[q] == 1 && std::isfinite(betaV)
                                 ? std::max(ds.UtilReinforcementSteelV[q], ds.UtilReinforcementAnchorageV[q])
                                 : betaV;
        const float reinforced = ReinforcedInteraction(betaNr, betaVr);
        ds.InteractionReinforcement[i][q] = reinforced;
        ds.MaxBetaNReinforced[q] = std::max(ds.MaxBetaNReinforced[q], betaNr);
        ds.MaxBetaVReinforced[q] = std::max(ds.MaxBetaVReinforced[q], betaVr);
        anchorMax = maxOf(maxOf(maxOf(anchorMax, reinforced), betaNr), betaVr);
        ds.UtilInteractionAnchorConcrete[q][i] = reinforced;
    }

    // The first anchor is decisive until another exceeds it, also where no
    // anchor carries anything: the report names a real anchor.
    if (i == 1 || raises(anchorMax, ds.ProfileMaxUtilAnchors[q])) {
        ds.ProfileMaxUtilAnchors[q] = anchorMax;
        ds.DecisiveAnchor[q] = i;
    }
}

void combineLoadPoint(DesignState& ds, int q, int k, float& largestLeverShear)
{
    // Lips under tension and shear, T-bolt, and the flexure of the channel,
    // which counts at every load point.
    ds.UtilInteractionLoadPoint[q][k] = squaresSum(ds.UtilLipsVy[k][q], ds.UtilLipsN[k][q]);
    float u = maxOf(0.0f, ds.UtilLipsN[k][q]);
    u = maxOf(u, ds.UtilLipsVy[k][q]);
    u = maxOf(u, ds.UtilInteractionLoadPoint[q][k]);
    u = maxOf(u, ds.UtilBoltN[k][q]);
    u = maxOf(u, ds.UtilChannelFlexure[q]);

    // With a stand-off the bolt also bends under the shear.
    float v = ds.UtilBoltVy[k][q];
    if (ds.Abstand != 0.0f) {
        v = ds.UtilBoltVyLever[k][q];
        if (v > largestLeverShear) {
            largestLeverShear = v;
            ds.DecisiveLeverLoad[q] = k;
        }
    }
    u = maxOf(u, v);
    ds.UtilInteractionBolt[q][k] = squaresSum(v, ds.UtilBoltN[k][q]);
    u = maxOf(u, ds.UtilInteractionBolt[q][k]);
    ds.UtilLoadPoint[q][k] = u;

    if (k == 1 || raises(u, ds.ProfileMaxUtilLoads[q])) {
        ds.ProfileMaxUtilLoads[q] = u;
        ds.DecisiveLoad[q] = k;
    }
}

// A profile whose anchors could not be laid out has no anchor results.
bool anchorsComputed(const DesignState& ds, int q)
{
    return ds.AnzahlAnker[q] >= 1 && ds.AnzahlAnker[q] <= kMaxAnchors;
}

} // namespace

float ReinforcedInteraction(float betaN, float betaV)
{
    const float power = pow15(betaN) + pow15(betaV);
    const float sum = betaN + betaV;
    // The sizing of the bars stops at beta_N + beta_V <= 1; where it could not
    // get there, the power form (below the sum for values up to 1) must not
    // pass what the sizing failed.
    return sum > 1.0f ? sum : power;
}

ConcreteInteractionFormula ConcreteInteractionFormulaAt(const DesignState& ds, int q, int i)
{
    const bool reinforced = (ds.ZbewehrungEnable == 1 || ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
                            && ds.ReinforcementProofOk[i][q] != 1.0f;
    // The reinforced interaction is the sum exactly where it exceeds 1: at
    // or below 1 the power form, which is no larger than the sum there.
    if (reinforced)
        return ds.InteractionReinforcement[i][q] > 1.0f ? ConcreteInteractionFormula::ReinforcedSum
                                                        : ConcreteInteractionFormula::Powers;
    return InteractConcrete(ds.UtilConcreteN[i][q], ds.UtilConcreteV[i][q]).linear
               ? ConcreteInteractionFormula::SumOverLimit
               : ConcreteInteractionFormula::Powers;
}

float ConcreteSumOverLimit(float sum)
{
    return static_cast<float>(static_cast<double>(sum) / static_cast<double>(kConcreteInteractionSumLimit));
}

bool ConcreteSumApplies(float betaN, float betaV) { return betaN <= 1.0f && betaV <= 1.0f; }

ConcreteInteraction InteractConcrete(float betaN, float betaV)
{
    ConcreteInteraction c;
    c.power = pow15(betaN) + pow15(betaV);
    c.sum = betaN + betaV;
    c.value = c.power;
    if (ConcreteSumApplies(betaN, betaV)) {
        const float overLimit = ConcreteSumOverLimit(c.sum);
        if (overLimit < c.power) {
            c.value = overLimit;
            c.linear = true;
        }
    }
    c.proofOk = c.value <= 1.0f;
    return c;
}

void CombineUtilisations(DesignState& ds, int first, int last)
{
    clearCombinedResults(ds);
    for (int q = first; q <= last; ++q) {
        if (anchorsComputed(ds, q))
            for (int i = 1; i <= ds.AnzahlAnker[q]; ++i) combineAnchor(ds, q, i);
        float largestLeverShear = 0.0f;
        for (int k = 1; k <= ds.AnzahlLast; ++k) combineLoadPoint(ds, q, k, largestLeverShear);
    }
}

void ChooseProfile(DesignState& ds, int first, int last)
{
    const bool automatic = ds.ProfilesToDesign == ds.ProfileCount;
    // Walking down from the last profile leaves the lowest passing index.
    for (int q = last; q >= first; --q) {
        ds.ProfileMaxUtil[q] =
            maxOf(maxOf(0.0f, ds.ProfileMaxUtilLoads[q]), ds.ProfileMaxUtilAnchors[q]);
        // A profile whose channel layout the run rejected is never chosen.
        const bool laidOut = ds.LayoutFault[q] == ChannelLayoutFault::None;
        if (ds.ProfileMaxUtil[q] <= 1.0f && laidOut && automatic) ds.SelectedProfile = q;
    }
    // None passes: the largest profile "72/49", with its utilisations shown.
    if (ds.SelectedProfile == 0) ds.SelectedProfile = ChannelProfile::P72_49;
    if (automatic) ds.Schienenprofil = ds.SelectedProfile;
}

namespace {

// Whether the state the run leaves passes the validation. The run writes
// back lengths that are sums of the inputs: the legs it raised (in the state
// already) and, without the edge c1,2, the edge distance that takes the
// stirrup leg (written after the result window). From inputs near the
// longest dimension they reach past it, a state the next run refuses.
bool leavesAValidState(DesignState& ds, Services& sv)
{
    const float entered = ds.Randabstand3;
    if (ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor
        && !sv.pages.IsChecked(CheckId::Form03_ChB_Randabstand3))
        ds.Randabstand3 = EdgeDistanceForShearReinforcementLeg(ds, ds.Schienenprofil);
    const bool valid = ValidateDesignState(ds, ValidationScope::DesignRun) == StateFault::None;
    ds.Randabstand3 = entered;
    return valid;
}

} // namespace

bool FinishDesignRun(DesignState& ds, Services& sv, DesignRunPass& run)
{
    CombineUtilisations(ds, run.firstProfile, run.lastProfile);
    ChooseProfile(ds, run.firstProfile, run.lastProfile);
    // The bolt the run designed (profile and size just chosen) takes its
    // required length now: the result window and the summary name the bolt
    // the redraw after the run draws, on every run alike.
    UpdateBoltLength(ds);

    const bool designed = leavesAValidState(ds, sv);
    if (designed) sv.pages.ShowResultWindow();

    const int p = ds.Schienenprofil;
    if (ds.ZbewehrungEnable == 1) sv.pages.SetText(EditId::Form05_E_SchenkelLgZ, FormatWholeMillimetres(ds.minSchenkelLgZ[p]));
    if (ds.RandBewehrung == 3) {
        sv.pages.SetText(EditId::Form06_E_SchenkelLgQ, FormatWholeMillimetres(ds.minSchenkelLgQ[p]));
        // Without the edge c1,2 the member must be wide enough for the leg.
        if (!sv.pages.IsChecked(CheckId::Form03_ChB_Randabstand3))
            FitEdgeDistanceToShearReinforcementLeg(ds, sv, p);
    }
    RunInputChecks(ds, sv);
    if (!designed) {
        InvalidateResults(ds, sv);
        return false;
    }
    ds.ResultsValid = 1;
    UpdateBoltPositions(ds);
    return true;
}

void EndDesignRun(DesignState& ds, Services& sv)
{
    sv.drawing.RedrawChannelViews();
    if (ds.KonBerJ > 0) sv.drawing.RedrawBracketViews();
    sv.view3d.Clear3DModel();
    sv.view3d.Build3DModel();
}

void EndDesignRunAtEntryTest(DesignState& ds, Services& sv)
{
    InvalidateResults(ds, sv);
    EndDesignRun(ds, sv);
}

void EndDesignRunOnInvalidState(DesignState& ds, Services& sv)
{
    InvalidateResults(ds, sv);
    RunInputChecks(ds, sv);
    EndDesignRun(ds, sv);
}

} // namespace brevanto
