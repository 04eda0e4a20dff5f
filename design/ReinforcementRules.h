#pragma once
// Leg lengths and kind settings of the reinforcement pages. The pages read
// their controls, call these rules and show the result; the lengths
// themselves are worked out here.
//
// Profiles are 1..10; lengths and diameters in mm. `hooked` is true while
// the page's shape list stands on "Bügel mit Haken" (item 1).

#include "design/Arrays.h"

namespace brevanto {

struct DesignState;

// Least leg length that a choice of stirrup shape asks for: a straight
// stirrup anchors over 10 d; a hooked one needs 55 mm, 74 mm from a 12 mm bar
// up, whatever its diameter otherwise.
float StirrupShapeLeastLeg(float diameter, bool hooked);

// Required leg of the supplementary tension reinforcement of profile p: from
// the cover (or the channel back, whichever is deeper) down to the anchor
// head, plus the anchorage of 10 d (7 d with a hook).
float RequiredTensionLeg(const DesignState& ds, int p, bool hooked);

// Required leg of the edge stirrups of profile p: across the edge distance
// c1,1 less the cover, plus the anchorage of 10 d (7 d with a hook).
float RequiredShearLeg(const DesignState& ds, int p, bool hooked);

// minSchenkelLgZ of every profile := the entered leg `entered`, raised to the
// profile's required leg.
void CommitTensionLeg(DesignState& ds, float entered, bool hooked);
// The same for minSchenkelLgQ of the edge stirrups.
void CommitShearLeg(DesignState& ds, float entered, bool hooked);

// The fixed values of the edge-reinforcement kinds 1 and 2 for all profiles:
// edge stirrups at 175 mm (kind 1) or 100 mm (kind 2), a 12 mm edge bar and
// 8 mm stirrups. Other kinds change nothing.
void SetEdgeBarValues(DesignState& ds, int kind);
// The start values of the stirrups at the anchor (kind 3) for all profiles:
// 100 mm spacing, 6 mm stirrups as chosen and as the alternative.
void SetAnchorStirrupValues(DesignState& ds);

// The diameters the two diameter lists offer, and the design run's choice
// grows through: 6 to 14 mm.
constexpr float kThinnestBarDiameter = 6.0f;
constexpr float kThickestBarDiameter = 14.0f;

// Stirrup diameter of an item of the diameter lists ("auto", "6" ... "14"):
// item 0 lets the design run choose and starts from 6 mm.
float StirrupDiameterOfItem(int item);

// The drawn leg or hook length of a bar by its diameter: 80, 110, 130, 160,
// 190, 210 mm for 6, 8, 10, 12, 14, 16 mm and 210 mm for any other value.
float StirrupLegLength(float diameter);

// Which edges of the member exist (the concrete page's edge boxes), by edge
// number: [1] c2,1, [2] c2,2, [3] c1,2, [4] c1,1.
struct EdgePresence {
    bool edge[5] = {false, false, false, false, false};
};

// The member's edge distances by edge number as in EdgePresence, mm.
struct EdgeDistances {
    float c[5] = {0, 0, 0, 0, 0};
};
// The edge distances the design state holds (Randabstand1 .. 4).
EdgeDistances EdgeDistancesOf(const DesignState& ds);

// 1 when the hooked supplementary tension bars of the designed profile lie
// in the plane along the channel: a hooked bar (2 d + its hook) does not fit
// between the channel axis and the cover towards a present edge c1,1 or
// c1,2, but does fit towards both present ends c2,1 and c2,2. 0 otherwise,
// and 0 while the supplementary tension reinforcement is not chosen.
// Whether the hook fits is a question of the member as built, so the edge
// distances are the true ones, never those cut short for a drawing.
// `State`: the design state or what a picture reads of it.
template <class State>
int TensionStirrupAlongChannel(const State& ds, const EdgePresence& edges, const EdgeDistances& at)
{
    const int p = ds.Schienenprofil;
    if (ds.ZbewehrungEnable != 1 || p < 1 || p >= static_cast<int>(kProfiles))
        return 0;
    const float d = ds.DurchmesBug[p];
    if (static_cast<int>(ds.Bugelform[p]) != 1 || !(d > 0))
        return 0;
    const float n = 2 * d + StirrupLegLength(d), cover = ds.BetonDeckung, a4 = ds.ProfileTable[p][4];
    int along = 0;
    if (edges.edge[4] && n > at.c[4] - cover) along = 1;
    if (edges.edge[3] && n > at.c[3] - cover) along = 1;
    if (edges.edge[1] && n > a4 + at.c[1] - cover) along = 0;
    if (edges.edge[2] && n > a4 + at.c[2] - cover) along = 0;
    return along;
}
// The same on the edge distances the design state holds.
int TensionStirrupAlongChannel(const DesignState& ds, const EdgePresence& edges);

// Depth by which the concrete cover exceeds the channel height of profile p,
// mm: the supplementary bars and edge stirrups pass that much deeper than
// the channel back. 0 when the cover is no deeper than the channel, and for
// a profile outside the table.
template <class State>
float CoverExcessOf(const State& ds, int p)
{
    if (p < 1 || p >= static_cast<int>(kProfiles))
        return 0;
    const float cover = ds.BetonDeckung, hch = ds.ChannelHeight[p];
    return cover > hch ? cover - hch : 0.0f;
}

} // namespace brevanto
