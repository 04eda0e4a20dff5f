#pragma once
// Values derived from the inputs that the channel drawing brings up to date
// before every draw and that the design run needs current as well: the
// anchor spacing of a profile, the design loads from characteristic entry,
// the anchor count a profile takes for the channel length, and the row of
// the per-class concrete tables that belongs to the chosen concrete class.

namespace brevanto {

struct DesignState;

// AnchorSpacing[p] := (ChannelLength - 2 e) / (AnzahlAnker[p] - 1), e being
// the end distance of the outer anchors (ProfileTable column 4). A count
// below 2 (or a profile outside 1..10) has no spacing: the stored spacing is
// left as it was and false is returned.
bool StoreAnchorSpacing(DesignState& ds, int p);

// With characteristic load entry (BemesEnable 0): the design values of every
// load for profile p, gamma_G x permanent + gamma_Q x variable part, into
// KraftN[p][k], KraftVy[k] and KraftVx[k] (loads 1..50 at most, profiles
// 1..10 only). With design entry nothing changes.
void DeriveDesignLoads(DesignState& ds, int p);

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

} // namespace brevanto
