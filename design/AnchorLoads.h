#pragma once
// Anchor layout of a profile and the loads its anchors receive: the anchor
// spacing and positions, the influence length of the channel, the
// distribution of the load group to the anchors by the triangular influence
// line, and the search for the load position that gives the largest anchor
// force. Loads and anchors are counted from channel end 1; x in mm, forces
// in kN.

#include "design/Arrays.h"

namespace brevanto {

struct DesignState;
struct Services;
struct DesignRunPass;

// Sum of the shares of all loads at each anchor j = 1..AnzahlAnker: tension
// N_j with its sign (compression negative), shear V_j by magnitude.
struct AnchorSums {
    Arr<float, kLoads> tension{};
    Arr<float, kLoads> shear{};
};

// Influence length li = 13 Iy^0.05 s^0.5 (mm) of a channel with moment of
// inertia Iy (mm^4) and anchor spacing s (mm); powers in double precision.
float InfluenceLength(float iy, float s);

// Anchor spacing, influence length and anchor positions of profile pass.p.
// Returns false when the anchors cannot be laid out: a count outside 2..50,
// or no positive, finite spacing between the end distances.
bool LayOutAnchors(DesignState& ds, DesignRunPass& pass);

// Puts the load group into ShiftedLoadX with load 1 at firstLoadX: a pair
// and continuous loads follow at Lastabst, any loads keep the pattern of
// LoadX as a whole.
void PlaceLoadGroup(DesignState& ds, float firstLoadX);

// Sliding range of load 1 for profile p (LoadShiftMinX/MaxX, at least 1 mm
// LoadShiftHalfRange); a sliding range that does not fit the profile is cut
// in VerschibDef.
void SetLoadSearchRange(DesignState& ds, Services& sv, int p);

// Sliding range of load 1 (SetLoadSearchRange), the load
// group at the start of the range, and the largest load tension and shear.
void SetUpLoadSearch(DesignState& ds, Services& sv, const DesignRunPass& pass);

// Distributes the loads standing at ShiftedLoadX to the anchors of profile
// pass.p. A load farther than li from every anchor gives no anchor anything.
void DistributeLoads(const DesignState& ds, const DesignRunPass& pass, AnchorSums& sums);

// Moves the load group in 1 mm steps over the sliding range and keeps the
// largest anchor tension and shear with their anchor and load position;
// GoverningLoadX[p] is the position of the larger of the two. Ties go to the
// left and to the lower anchor, except towards a nearer (or the only) end
// edge c2,2, where they go to the right and to the higher anchor. The shear
// maxima of an earlier search of the pass over the same range, anchors and
// loads (pass.shearSearch) are taken over instead of searched again.
void FindGoverningLoadPosition(DesignState& ds, DesignRunPass& pass);

// Positions the search takes at once: 0 lets the processor decide (8 with
// AVX2, else 4), 1 takes them one by one; 8 without AVX2 means 4. Every
// choice gives the same results bit for bit.
void SetLoadSearchLanes(int lanes);

// Places the load group at GoverningLoadX[p] and stores the anchor forces
// there in AnchorTension and AnchorShearY.
void StoreGoverningAnchorForces(DesignState& ds, const DesignRunPass& pass);

} // namespace brevanto
