#pragma once
// Values derived from the inputs that the channel drawing brings up to date
// before every draw and that the design run needs current as well: the
// anchor spacing of a profile, the design loads from characteristic entry,
// the anchor count a profile takes for the channel length, and the row of
// the per-class concrete tables that belongs to the chosen concrete class.

namespace brevanto {

struct DesignState;
struct EdgePresence;
class PageServices;
struct Services;

// AnchorSpacing[p] := (ChannelLength - 2 e) / (AnzahlAnker[p] - 1), e being
// the end distance of the outer anchors (ProfileTable column 4). A count
// below 2 (or a profile outside 1..10) has no spacing: the stored spacing is
// left as it was and false is returned.
bool StoreAnchorSpacing(DesignState& ds, int p);

// With characteristic load entry (BemesEnable 0): the design values of every
// load for profile p, gamma_G x permanent + gamma_Q x variable part, into
// KraftN[p][k], KraftVy[k] and KraftVx[k] (loads 1..50 at most, profiles
// 1..10 only). With design entry nothing changes, nor does it for a bracket
// position: the loads of a bracket are the forces at its T-bolts, which the
// bracket analysis and the design run put there, and never the load list
// the position may hold (a position added as a copy of a channel keeps the
// channel's list, unused).
void DeriveDesignLoads(DesignState& ds, int p);

// Whether a position's loads are its design values KraftN, KraftVy and
// KraftVx, labelled Nd, Vyd and Vxd: with design entry (BemesEnable 1), and
// always with a bracket, whose loads are the forces the bracket analysis
// puts at its T-bolts. The characteristic lists LastNg ... LastVxq count
// only for a channel position with characteristic entry; a bracket position
// may still hold the list and the entry tick of the position it was copied
// from, or of the position shown before it, and neither may reach its
// drawings, its checks or its report. `State`: the design state or what a
// picture reads of it.
template <class State>
bool LoadsAreDesignValues(const State& ds)
{
    return ds.BemesEnable != 0 || ds.KonBerJ != 0;
}

// Anchor count of profile p for the current channel length when the count
// follows the largest anchor spacing: ceil((L - 2 e) / s_max) + 1, within
// 2..50.
int AnchorCountForLength(const DesignState& ds, int p);

// Index 1..14 into the per-class concrete tables (pull-out factor, bond
// strengths, modulus of elasticity) for the class chosen in the concrete
// list. With the additional-concrete option the list has two extra cube
// strengths (positions 5 and 7) which take the values of the next lower
// standard class, and the standard classes from "C30/37" on move down by
// one or two positions.
int ConcreteClassTableIndex(const DesignState& ds);

// BoltLength of the current profile p and its bolt size d: fixture +
// stand-off + profile column 15 + bolt column 0 (+ serrated washer with
// slotted holes), to the next standard length (a requirement above 300 mm
// keeps the previous length), then clamped into the range of p and d. A
// length the user chose in the result window (BoltLengthChosen) stays while
// it is at least that standard length and within the range; otherwise the
// standard length replaces it and the choice is forgotten, so that a thicker
// fixture never leaves a bolt too short in the drawings and the report.
void UpdateBoltLength(DesignState& ds);

// The values derived from the inputs that the design run, the report, Save
// and the 3D model read, brought up to date where the state changes and
// before they are read (the drawings only read them, or derive their own
// copy with DeriveValuesForDrawing):
//  - the bracket's T-bolt loads (UpdateBracketBoltLoads), first: they set
//    the arrangement and the number of loads the layout places;
//  - AnchorType of the current profile p (head row of the anchor table);
//  - BoltLength (UpdateBoltLength);
//  - AnchorSpacing[p] (kept when fewer than two anchors);
//  - the load layout, while ResultsValid is 0 (the loads of a run stay); it
//    reads the load page's arrangement and moves the progress bar on;
//  - with characteristic entry the design loads of every load for p;
//  - FaceSpacerThickness: the washer or spacer under a stand-off e with nut
//    height n and washer w: w beyond 2n + w (washer plus two nuts), e - n
//    beyond n + w (one nut, the rest spacer), else e (no nut), never below 0;
//  - with supplementary tension bars, StirrupTurned on the true edge
//    distances and the edges the concrete page ticks.
void UpdateDerivedValues(DesignState& ds, Services& sv);
// The same values by the same rule on a copy of the state a drawing is made
// from: the T-bolt loads stored in the copy alone (DeriveBracketBoltLoads),
// the arrangement the load page shows (ShownLoadArrangement) and the edges
// the concrete page ticks read by the caller; no progress moved, no page
// touched.
void DeriveValuesForDrawing(DesignState& copy, int shownArrangement, const EdgePresence& ticked);

} // namespace brevanto
