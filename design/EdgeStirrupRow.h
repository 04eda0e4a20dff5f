#pragma once
// The row of edge stirrups laid along the member for the edge reinforcement
// kinds 1 and 2: one pure function of the design state, shared by the plan
// view, which draws the row, and the 3D model, which repeats one stirrup
// along it, so that both views always show the same stirrups.

#include "design/DesignState.h"

#include <vector>

namespace brevanto {

// Shift of a stirrup at x (mm from the member's c2,1 end face): -b when it
// lies within b before an anchor axis, +b within b after it (the last anchor
// that matches decides), b being half the anchor width plus the stirrup
// diameter; `keep` when no anchor is that near.
float AnchorProximityShift(const DesignState& ds, float x, float keep);

// Distances of the stirrups' near faces from the member's c2,1 end face, in
// laying order: the first at the cover, each next one the stirrup spacing
// further on and moved clear of an anchor it would meet. No further stirrup
// lies beyond the member's far end less cover and stirrup, and the row ends
// where a spacing does not move the next stirrup on (zero, negative, not a
// number); it always holds the first stirrup, and only that one when the
// member's length is not a finite number.
std::vector<float> EdgeStirrupRow(const DesignState& ds);

} // namespace brevanto
