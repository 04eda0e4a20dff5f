// Supplementary tension reinforcement and calculated edge reinforcement for
// shear. The anchorage lengthens in 10 mm steps from the hook length and the
// bar diameters of the program's choice grow in 2 mm steps (6 to 14 mm)
// until tension and shear together pass. The tension side works in N, the
// shear side in kN.
#include "design/SupplementaryReinforcement.h"

#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/ProductRules.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"

#include <algorithm>
#include <limits>

namespace brevanto {

namespace {

constexpr float kStartDiameter = kThinnestBarDiameter;
constexpr float kMaxDiameter = kThickestBarDiameter;
constexpr int kLastLengthStep = 170;
constexpr float kCannotAnchor = std::numeric_limits<float>::infinity();

// Design bond strength f_bd by bond condition (2 = moderate), read by the
// concrete class and not by its position in the concrete list.
float bondStrength(const DesignState& ds, float bondCondition)
{
    const int c = ConcreteClassTableIndex(ds);
    return bondCondition == 2.0f ? ds.BondStrengthPoor[c] : ds.BondStrengthGood[c];
}

// One side (tension bars or shear stirrups) of a diameter cycle.
struct Side {
    float d = kStartDiameter; // bar diameter, mm
    bool mayGrow = true;      // E: the hook fits, the length may ever grow
    bool growing = true;      // G: the length may still grow in this cycle
    float alpha = 1.0f;       // shape factor of the anchorage
    float hook = 0;           // hook length l, mm
    float fbd = 0;            // design bond strength, N/mm2
    float required = 0;       // required anchorage length l_b, mm
    float space = 0;          // room for the anchorage, mm
    float provided = 0;       // provided anchorage length l1, mm

    // A hooked bar (shape item 1) needs 0.7 of the straight anchorage and a
    // hook of 7 d instead of 10 d.
    void start(bool hooked, float fyk, float gammaMs, float bond)
    {
        growing = true;
        alpha = hooked ? 0.7f : 1.0f;
        hook = (hooked ? 7.0f : 10.0f) * d;
        fbd = bond;
        required = alpha * 0.25f * d * fyk / (gammaMs * fbd);
    }
    // A hook that does not fit the room fixes the length at the room.
    void fitHook()
    {
        if (hook > space) {
            hook = space;
            growing = false;
            mayGrow = false;
        }
    }
    void lengthAt(int i)
    {
        if (growing) provided = hook + 10.0f * static_cast<float>(i);
        if (!mayGrow) provided = hook;
    }
    // Room of zero or less: the bar cannot be anchored at all.
    bool anchorable() const { return space > 0.0f; }
};

void proveShearReinforcement(DesignState& ds, int p, const Side& v, float c1)
{
    const float hef = ds.EffectiveEmbedmentDepth[p];
    const float hch = ds.ChannelHeight[p];
    // Lever arm of the stirrup couple and eccentricity of the shear line.
    ds.ShearReinfLeverArm[p] = 0.85f * std::min({ds.BetonDicke - hch - v.d, 2.0f * hef, 2.0f * c1});
    ds.ShearReinfEccentricity[p] =
        ds.Anbauteildicke * 0.5f + ds.Abstand + std::max(ds.BetonDeckung, hch) + v.d * 0.5f;
    ds.ShearReinfVEd[p] = ds.MaxLoadShearY;
    ds.ShearReinfAnchor[p] = ds.MaxShearLoadIndex;
    if (ds.MaxAnchorShear[p] > ds.ShearReinfVEd[p]) {
        ds.ShearReinfVEd[p] = ds.MaxAnchorShear[p];
        ds.ShearReinfAnchor[p] = ds.MaxAnchorShearAnchor[p];
    }
    ds.ShearReinfNEd[p] =
        (ds.ShearReinfEccentricity[p] / ds.ShearReinfLeverArm[p] + 1.0f) * ds.ShearReinfVEd[p];
    ds.ShearReinfNRk[p] = static_cast<float>(v.d * v.d * ds.RandAnzAnker[p] * ds.Pi * 0.25
                                             * ds.FykReinforcement * 0.001);
    ds.UtilReinforcementSteelV[p] = ds.ShearReinfNEd[p] / (ds.ShearReinfNRk[p] / ds.GammaMsReinf);
    if (v.anchorable()) {
        ds.ShearReinfNRda[p] = static_cast<float>(ds.RandAnzAnker[p] * v.d * ds.Pi * v.provided
                                                  / v.alpha * v.fbd / (ds.GammaMsRe * 1000.0f));
        ds.UtilReinforcementAnchorageV[p] = ds.ShearReinfNEd[p] / ds.ShearReinfNRda[p];
    } else {
        ds.ShearReinfNRda[p] = 0.0f;
        ds.UtilReinforcementAnchorageV[p] = kCannotAnchor;
    }
    // Without a positive lever arm (a member no thicker than the channel and
    // the stirrup, or no edge distance) the stirrups form no couple and carry
    // nothing, whatever the formula gives.
    if (!(ds.ShearReinfLeverArm[p] > 0.0f)) {
        ds.UtilReinforcementSteelV[p] = kCannotAnchor;
        ds.UtilReinforcementAnchorageV[p] = kCannotAnchor;
    }
}

void proveTensionReinforcement(DesignState& ds, int p, const Side& t)
{
    const int n = ds.AnzahlAnker[p];
    ds.UtilReinforcementSteelN[p] = 0.0f;
    ds.UtilReinforcementAnchorageN[p] = 0.0f;
    // Each bar has two legs.
    ds.TensionReinfNRk[p] = static_cast<float>(2.0f * ds.AnzAnker[p] * t.d * t.d * ds.Pi * 0.25
                                               * ds.FykReinforcement);
    for (int j = 1; j <= n; ++j) {
        const float u = ds.AnchorTension[j][p] * 1000.0f / (ds.TensionReinfNRk[p] / ds.GammaMsReinf);
        ds.UtilTensionReinfSteel[j][p] = u;
        if (u > ds.UtilReinforcementSteelN[p]) ds.UtilReinforcementSteelN[p] = u;
    }
    if (t.anchorable()) {
        ds.TensionReinfNRda[p] = static_cast<float>(ds.AnzAnker[p] * 2.0f * t.d * ds.Pi * t.provided
                                                    / t.alpha * t.fbd);
    } else {
        ds.TensionReinfNRda[p] = 0.0f;
    }
    for (int j = 1; j <= n; ++j) {
        const float u = t.anchorable()
                            ? ds.AnchorTension[j][p] * 1000.0f / (ds.TensionReinfNRda[p] / ds.GammaMsRe)
                            : kCannotAnchor;
        ds.UtilTensionReinfAnchorage[j][p] = u;
        if (u > ds.UtilReinforcementAnchorageN[p]) ds.UtilReinforcementAnchorageN[p] = u;
    }
}

void clearTensionReinforcement(DesignState& ds, int p)
{
    for (int j = 1; j <= ds.AnzahlAnker[p]; ++j) {
        ds.UtilTensionReinfSteel[j][p] = 0.0f;
        ds.UtilTensionReinfAnchorage[j][p] = 0.0f;
    }
    ds.UtilReinforcementSteelN[p] = 0.0f;
    ds.UtilReinforcementAnchorageN[p] = 0.0f;
}

// The program's diameter grows by 2 mm up to 14 mm; true when it grew.
bool raiseDiameter(Side& side, bool automatic)
{
    if (!automatic || !side.mayGrow) return false;
    side.d += 2.0f;
    if (side.d <= kMaxDiameter) return true;
    side.d = kMaxDiameter;
    return false;
}

} // namespace

ReinforcementSizing SizeSupplementaryReinforcement(DesignState& ds, int p, float betaNMax,
                                                   float betaVMax,
                                                   const ReinforcementChoices& choices)
{
    ReinforcementSizing out;
    const bool tensionChosen = ds.ZbewehrungEnable == 1;
    const bool shearChosen = ds.RandBewehrung == 3;
    if (!tensionChosen && !shearChosen) return out;

    Side t, v;
    t.d = choices.tensionDiameterAutomatic ? kStartDiameter : ds.DurchmesBug[p];
    v.d = choices.shearDiameterAutomatic ? kStartDiameter : ds.RandDurchmesBug[p];
    const float fyk = ds.FykReinforcement;
    const float c1 = ds.ShearEdgeDistance;
    float betaN = betaNMax, betaV = betaVMax;

    for (bool anotherCycle = true; anotherCycle;) {
        ++out.diameterCycles;
        // Both sides are set up in every cycle, also when only one kind of
        // reinforcement is chosen.
        t.start(ds.Bugelform[p] == 1.0f, fyk, ds.GammaMsReinf,
                bondStrength(ds, ds.TensionReinforcementBond));
        // Room below the channel for the bars.
        t.space = ds.BetonDicke - ds.EffectiveEmbedmentDepth[p] - ds.BetonDeckung;
        if (t.space < t.required) t.required = t.space;
        t.fitHook();

        v.start(ds.Bugelform2[p] == 1.0f || choices.closedStirrups, fyk, ds.GammaMsReinf,
                bondStrength(ds, ds.Verbund));
        // Room towards the edge c1,2 for the stirrups; without that edge the
        // stirrup may take its full required length.
        if (choices.edgeC12Present) {
            v.space = ds.Randabstand3 - ds.BetonDeckung;
            if (v.space < v.required) v.required = v.space;
        } else {
            v.space = v.required;
        }
        v.fitHook();

        bool sizingEnds = false;
        for (int i = 0; i <= kLastLengthStep; ++i) {
            t.lengthAt(i);
            v.lengthAt(i);
            if (shearChosen) {
                proveShearReinforcement(ds, p, v, c1);
            } else {
                ds.UtilReinforcementSteelV[p] = 0.0f;
                ds.UtilReinforcementAnchorageV[p] = 0.0f;
            }
            if (tensionChosen) proveTensionReinforcement(ds, p, t);
            else clearTensionReinforcement(ds, p);

            betaN = betaNMax;
            if (tensionChosen && t.mayGrow)
                betaN = std::max(ds.UtilReinforcementSteelN[p], ds.UtilReinforcementAnchorageN[p]);
            betaV = betaVMax;
            if (shearChosen && v.mayGrow)
                betaV = std::max(ds.UtilReinforcementSteelV[p], ds.UtilReinforcementAnchorageV[p]);

            if (betaN + betaV <= 1.0f) break;
            if (!t.mayGrow && !v.mayGrow) {
                sizingEnds = true;
                break;
            }
            // A side longer than its required anchorage stops growing; the
            // length iteration ends unless the other side still needs it.
            if (tensionChosen && t.provided > t.required) {
                if (betaN >= 1.0f || !shearChosen) break;
                t.growing = false;
            }
            if (shearChosen && v.provided > v.required) {
                if (betaV >= 1.0f || !tensionChosen) break;
                v.growing = false;
            }
        }
        if (sizingEnds || betaN + betaV <= 1.0f) break;
        // Both sides' diameters grow, whichever reinforcement is chosen.
        const bool tensionGrew = raiseDiameter(t, choices.tensionDiameterAutomatic);
        const bool shearGrew = raiseDiameter(v, choices.shearDiameterAutomatic);
        anotherCycle = tensionGrew || shearGrew;
    }

    // Whether each side's hook fitted to the end decides whether the
    // interaction may take its bars' utilisations.
    ds.TensionReinfAnchored[p] = t.mayGrow ? 1 : 0;
    ds.ShearReinfAnchored[p] = v.mayGrow ? 1 : 0;
    if (tensionChosen) {
        ds.zbzLb[p] = t.provided;
        ds.DurchmesBug[p] = t.d;
    }
    if (shearChosen) {
        ds.rbqLbZ[p] = v.provided;
        ds.RandDurchmesBugAlt[p] = v.d;
        ds.RandDurchmesBug[p] = v.d;
        if (choices.closedStirrups) ds.RandDurchmesBugUsed[p] = v.d;
    }
    out.tensionDiameter = t.d;
    out.shearDiameter = v.d;
    out.tensionLength = t.provided;
    out.shearLength = v.provided;
    out.betaN = betaN;
    out.betaV = betaV;
    return out;
}

void RunSupplementaryReinforcement(DesignState& ds, Services& sv, DesignRunPass& pass)
{
    const bool tensionChosen = ds.ZbewehrungEnable == 1;
    const bool shearChosen = ds.RandBewehrung == 3;
    if (!tensionChosen && !shearChosen) return;
    ReinforcementChoices choices;
    choices.tensionDiameterAutomatic = sv.pages.ItemIndex(ListId::Form05_CB_DurchmesBug) == 0;
    choices.shearDiameterAutomatic = sv.pages.ItemIndex(ListId::Form06_CB_DurchmesBug) == 0;
    choices.closedStirrups = sv.pages.IsChecked(CheckId::Form06_RB_GeschloseneBu);
    choices.edgeC12Present = sv.pages.IsChecked(CheckId::Form03_ChB_Randabstand3);
    SizeSupplementaryReinforcement(ds, pass.p, pass.betaNMax, pass.betaVMax, choices);
    // The legs must reach past the anchorage found.
    if (tensionChosen) UpdateTensionReinforcementLeg(ds, sv, pass.p);
    if (shearChosen) UpdateShearReinforcementLeg(ds, sv, pass.p);
}

} // namespace brevanto
