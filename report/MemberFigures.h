#pragma once
// The figures of the report: the set-up that fits the drawing scale to the
// page and cuts long edges and a thick member to a drawable size for the
// time of the drawing, and the member view on page 1 (front view with the
// channel, anchors, edges and loads, plan view with the member's thickness,
// the anchors and the tension loads).

#include "report/ReportInputs.h"

namespace brevanto {

// Kind 1: the member view on "Page1". Other kinds draw nothing here; the
// true edge distances and thickness are back in the design state on return.
void DrawFigures(ReportBuild& b, int kind);

} // namespace brevanto
