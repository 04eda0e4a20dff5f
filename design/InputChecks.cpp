#include "design/InputChecks.h"

#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"
#include "design/StateValidation.h"

#include <algorithm>
#include <vector>

namespace brevanto {

namespace {

// Every test below is written as "passes" and negated, so that a NaN input
// (a division by a zero count upstream) shows the message instead of hiding it.

// Profile and bolt size of the load-distance and bracket checks: profile 1
// while the program chooses the profile. The size is judged as the run
// designs with it, so that no message names a bolt the run never uses: while
// the program chooses the size, the smallest the profile takes, where the
// run begins (an M8 in the 28/15, an M12 in the galvanised 49/30, which
// takes no M8); a size the user chose over all channels brought into the
// sizes the profile takes (an M16 chosen is an M12 in the 28/15).
struct CheckedBolt {
    int q;
    int b;
};

CheckedBolt checkedBolt(const DesignState& ds, Services& sv)
{
    return {ProfileOfPageRanges(ds, sv), BoltSizeOfPageRanges(ds, sv)};
}

void checkAnchorSpacing(DesignState& ds, Services& sv, int p)
{
    const float s = ds.AnchorSpacing[p];
    if (!(s >= ds.MinAnchorSpacing[p]))
        sv.shell.AddMessage(ds.MsgAnchorSpacingTooSmall);
    else if (!(s <= ds.MaxAnchorSpacing[p]))
        sv.shell.AddMessage(ds.MsgAnchorSpacingTooLarge);
}

// The longest permitted bolt, less the allowances inside the channel and for
// the nut, must reach through the stand-off and the fixture. The check runs
// twice with the two lengths on exchanged sides; each run reports on its own.
void checkBoltLength(DesignState& ds, Services& sv, int p, float deducted, float needed)
{
    const int d = ds.Durchmesser[p];
    ClampBoltLength(ds, p, d);
    if (!(ds.RangeMax - deducted - ds.ProfileTable[p][15] - ds.BoltNutTable[d][0] >= needed))
        sv.shell.AddMessage(ds.MsgNoBoltForSpacing);
}

// Channel height, anchor depth below it and the cover must fit into the member.
void checkMemberThickness(DesignState& ds, Services& sv, int p)
{
    ds.ThicknessTooSmallFlag = 0;
    if (!(MinMemberThickness(ds, p) <= ds.BetonDicke)) {
        ds.ThicknessTooSmallFlag = 1;
        sv.shell.AddMessage(ds.MsgMemberTooThin);
    }
}

// The bent leg of a tension bar lies below the channel (or below the cover,
// whichever is deeper) and must end inside the member with cover to spare.
void checkTensionReinforcementLeg(DesignState& ds, Services& sv, int p)
{
    if (!sv.pages.IsChecked(CheckId::Form05_ChB_Zbewehrung)) return;
    const float depth = std::max(ds.BetonDeckung, ds.ProfileTable[p][3]);
    if (!(ds.minSchenkelLgZ[p] + ds.BetonDeckung + depth <= ds.BetonDicke))
        sv.shell.AddMessage(ds.MsgTensionReinforcementLegTooLong);
}

// An edge bar for shear needs an edge across the channel to run along.
void checkEdgeReinforcementHasEdge(DesignState& ds, Services& sv)
{
    if (sv.pages.ItemIndex(ListId::Form06_CB_RandBewehrung) > 0 && ds.Randabstand4Enable != 1
        && ds.Randabstand3Enable != 1)
        sv.shell.AddMessage(ds.MsgEdgeReinforcementNeedsEdge);
}

// Plug-in stirrups at the anchor span the member between the edges c1,1 and
// c1,2; their leg must fit between the two covers.
void checkShearReinforcementLeg(DesignState& ds, Services& sv, int p)
{
    const PageServices& pages = sv.pages;
    if (pages.ItemIndex(ListId::Form06_CB_RandBewehrung) != EdgeReinforcementKind::CalculatedAtAnchor
        || !pages.IsChecked(CheckId::Form03_ChB_Randabstand3)
        || !pages.IsChecked(CheckId::Form06_RB_SteckerBu))
        return;
    if (!(ShearReinforcementLegRoom(ds) >= ds.minSchenkelLgQ[p]))
        sv.shell.AddMessage(ds.MsgShearReinforcementLegTooLong);
}

// A load must not sit nearer to a channel end than the outer anchor; only the
// first and the last load are looked at.
void checkLoadsOnChannel(DesignState& ds, Services& sv, int p)
{
    ds.LoadsOutsideFlag = 0;
    const float e = ds.ChannelEndOffset[p];
    if (!(ds.LoadX[1] >= e) || !(ds.LoadX[ds.AnzahlLast] <= ds.ChannelLength - e)) {
        ds.LoadsOutsideFlag = 1;
        sv.shell.AddMessage(ds.MsgLoadsOutsideChannel);
    }
}

// Neighbouring T-bolts need the smallest bolt spacing of the profile and size;
// then every load is tested against the end distance. The neighbours are
// those standing next to each other on the channel, also where a general
// bracket's bolts were typed out of that order.
void checkLoadDistances(DesignState& ds, Services& sv, const CheckedBolt& cb)
{
    SetMinBoltSpacing(ds, cb.q, cb.b);
    const std::vector<int> order = PlaceOrder(ds.LoadX.begin(), std::clamp(ds.AnzahlLast, 0, kMaxLoads));
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (!(ds.LoadX[order[k]] - ds.LoadX[order[k - 1]] >= ds.MinBoltSpacing)) {
            sv.shell.AddMessage(ds.MsgNoBoltForLoadDistance);
            break;
        }
    }
    CheckLoadPositions(ds, cb.q);
    if (ds.ScratchInt != 0) sv.shell.AddMessage(ds.MsgLoadsOutsideRail);
}

// x lies strictly inside the band of half width h around the centre m.
bool strictlyInside(float x, float m, float h)
{
    return x > m - h && x < m + h;
}

// The bolts of a bracket must keep the clearance w (10 mm plus the bolt
// radius) from the bracket ends and, on the slab-edge bracket, from its ribs.
bool bracketBoltsMisplaced(const DesignState& ds, float w)
{
    const int n = ds.KonBoltAnz;
    if (!(ds.KonBoltX[1] >= w) || !(ds.KonBoltX[n] <= ds.KonB - w)) return true;
    if (ds.KonBerJ != 2) return false;
    const float t = ds.Anbauteildicke;
    const float c = ds.KonB / 2;
    const float d = ds.KonRiAb / 2;
    const float h = t / 2 + w / 2;
    for (int i = 1; i <= n; ++i) {
        const float x = ds.KonBoltX[i];
        if (strictlyInside(x, c - d, h) || strictlyInside(x, c + d, h)) return true;
    }
    return false;
}

enum class Overhang { None, Left, Right };

// The general bracket, moved with the load group to its outermost positions,
// must stay on the member. The left test allows the end distance of the outer
// anchor on top of the edge distance, the right test does not.
Overhang bracketOverhang(const DesignState& ds, int p)
{
    const float e = ds.ProfileTable[p][4];
    const float L = ds.ChannelLength;
    Overhang r = Overhang::None;
    if (!(ds.KonBoltX[1] <= ds.Randabstand1 + e)) r = Overhang::Left;
    if (!((L - e) + (ds.Randabstand1 + e) + (ds.KonB - ds.KonBoltX[ds.KonBoltAnz])
          <= ds.Randabstand1 + L + ds.Randabstand2))
        r = Overhang::Right;
    if (ds.VerschibDefEnable == 1 && ds.KonDx == 0) r = Overhang::None;
    return r;
}

// Only ever sets LoadsOutsideFlag, so loads outside the channel stay refused.
void checkBracketPosition(DesignState& ds, Services& sv, int p, const CheckedBolt& cb)
{
    if (!(ds.KonBerJ > 0)) return;
    const float w = 10 + ds.BoltNutTable[cb.b][9];
    if (bracketBoltsMisplaced(ds, w)) {
        ds.LoadsOutsideFlag = 1;
        sv.shell.AddMessage(ds.MsgBoltPositionWrong);
    }
    if (ds.KonBerJ != 3) return;
    const Overhang r = bracketOverhang(ds, p);
    if (r == Overhang::None) return;
    ds.LoadsOutsideFlag = 1;
    sv.shell.AddMessage(r == Overhang::Left ? ds.MsgBracketBeyondMemberLeft
                                      : ds.MsgBracketBeyondMemberRight);
}

} // namespace

void RunInputChecks(DesignState& ds, Services& sv)
{
    sv.shell.ClearMessageList();
    // A state the checks cannot read safely gets one message naming what is
    // wrong instead of the checks; neither refusal flag stands for it.
    const int fault = ValidateDesignState(ds, ValidationScope::WholeState);
    if (fault != StateFault::None) {
        ds.ThicknessTooSmallFlag = 0;
        ds.LoadsOutsideFlag = 0;
        sv.shell.AddMessage(StateFaultMessage(ds, fault));
        return;
    }
    const int p = ds.Schienenprofil;
    checkAnchorSpacing(ds, sv, p);
    checkBoltLength(ds, sv, p, ds.Anbauteildicke, ds.Abstand);
    checkBoltLength(ds, sv, p, ds.Abstand, ds.Anbauteildicke);
    checkMemberThickness(ds, sv, p);
    checkTensionReinforcementLeg(ds, sv, p);
    checkEdgeReinforcementHasEdge(ds, sv);
    checkShearReinforcementLeg(ds, sv, p);
    // The loads are judged on the channel of the profile the pages work
    // with, as the calculation judges them: over all channels the end
    // distance of the profile the last run chose and shows does not refuse
    // places the next run takes.
    const CheckedBolt cb = checkedBolt(ds, sv);
    checkLoadsOnChannel(ds, sv, cb.q);
    checkLoadDistances(ds, sv, cb);
    checkBracketPosition(ds, sv, p, cb);
}

} // namespace brevanto
