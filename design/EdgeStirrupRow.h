#pragma once
// The row of edge stirrups laid along the member for the edge reinforcement
// kinds 1 and 2: one pure function of the design state, shared by the plan
// view, which draws the row, and the 3D model, which repeats one stirrup
// along it, so that both views always show the same stirrups.

#include "design/DesignState.h"

#include <cmath>
#include <vector>

namespace brevanto {

// Shift of a stirrup at x (mm from the member's c2,1 end face): -b when it
// lies within b before an anchor axis, +b within b after it (the last anchor
// that matches decides), b being half the anchor width plus the stirrup
// diameter; `keep` when no anchor is that near. `State`: the design state
// or what a picture reads of it.
template <class State>
float AnchorProximityShift(const State& ds, float x, float keep)
{
    const int p = ds.Schienenprofil;
    if (p < 0 || p >= static_cast<int>(kProfiles)) return keep;
    const float b = ds.ProfileTable[p][7] / 2 + ds.RandDurchmesBugUsed[p];
    float shift = keep;
    for (int i = 1; i <= ds.AnzahlAnker[p]; ++i) {
        const float xa = ds.Randabstand1 + ds.ProfileTable[p][4]
                         + static_cast<float>(i - 1) * ds.AnchorSpacing[p];
        if (xa - b <= x && x <= xa) shift = -b;
        if (xa <= x && x <= xa + b) shift = b;
    }
    return shift;
}

// Distances of the stirrups' near faces from the member's c2,1 end face, in
// laying order: the first at the cover, each next one the stirrup spacing
// further on and moved clear of an anchor it would meet. No further stirrup
// lies beyond the member's far end less cover and stirrup, and the row ends
// where a spacing does not move the next stirrup on (zero, negative, not a
// number); it always holds the first stirrup, and only that one when the
// member's length is not a finite number.
template <class State>
std::vector<float> EdgeStirrupRow(const State& ds)
{
    std::vector<float> row;
    const int p = ds.Schienenprofil;
    if (p < 0 || p >= static_cast<int>(kProfiles)) return row;
    const float cover = ds.BetonDeckung;
    const float s = ds.RandDurchmesBugUsed[p], spacing = ds.RandBugelAbstand[p];
    const float end = ds.Randabstand1 + ds.ChannelLength + ds.Randabstand2 - s - cover;
    float e = cover;
    if (!std::isfinite(end)) return {e};
    for (;;) {
        row.push_back(e);
        const float next = e + spacing;
        const float moved = next + AnchorProximityShift(ds, next, 0);
        if (!(moved > e)) break;
        e = moved;
        if (!(e <= end)) break;
    }
    return row;
}

} // namespace brevanto
