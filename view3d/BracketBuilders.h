#pragma once
// The builders of the bracket in the 3D model, one set per bracket variant:
// the dark-green body, its blue dimensions, the load point with its force
// arrows (and for the general bracket the moment arcs) and the load labels.
// The bracket's bolts are the T-bolts the model draws at every load.
//
// Placement along the channel: variants 1 and 2 stand centred on their bolt
// group, (x1 + xn)/2, which is the channel middle until a design run shifts
// the group; variant 3 stands where its first bolt puts it, so a shifted
// group takes the bracket along.

#include "view3d/BracketTable.h"
#include "view3d/DetailBuilders.h"

namespace brevanto::view3d {

struct BracketBuild : DetailBuild {
    BracketTable& k;
};

// Runs the builders of the active variant (none without a bracket), each
// once while its built flag is 0: the body first, then the six others.
void Add3DBracketParts(BracketBuild& b);

// Variant 1: the bracket on the slab top.
void Add3DBracket1Body(BracketBuild& b);
void Add3DBracket1WidthDimension(BracketBuild& b);
void Add3DBracket1SpacingDimensions(BracketBuild& b);
void Add3DBracket1EndDistanceDimension(BracketBuild& b);
void Add3DBracket1SectionDimensions(BracketBuild& b);
void Add3DBracket1LoadPoint(BracketBuild& b);
void Add3DBracket1LoadLabels(BracketBuild& b);

// Variant 2: the bracket on the slab edge.
void Add3DBracket2Body(BracketBuild& b);
void Add3DBracket2WidthDimension(BracketBuild& b);
void Add3DBracket2SpacingDimensions(BracketBuild& b);
void Add3DBracket2EndDistanceDimension(BracketBuild& b);
void Add3DBracket2SectionDimensions(BracketBuild& b);
void Add3DBracket2LoadPoint(BracketBuild& b);
void Add3DBracket2LoadLabels(BracketBuild& b);

// Variant 3: the general bracket.
void Add3DBracket3Body(BracketBuild& b);
void Add3DBracket3WidthDimensions(BracketBuild& b);
void Add3DBracket3SpacingDimensions(BracketBuild& b);
void Add3DBracket3FirstBoltDimension(BracketBuild& b);
void Add3DBracket3SectionDimensions(BracketBuild& b);
void Add3DBracket3LoadPoint(BracketBuild& b);
void Add3DBracket3LoadLabels(BracketBuild& b);

} // namespace brevanto::view3d
