#pragma once
// The figures of the report: the set-up that fits the drawing scale to the
// page and cuts long edges and a thick member to a drawable size for the
// time of the drawing, and the member view on page 1 (front view with the
// channel, anchors, edges and loads, plan view with the member's thickness,
// the anchors and the tension loads).

#include "report/ReportInputs.h"

#include <QColor>

namespace brevanto {

// Kind 1: the member view on "Page1". Other kinds draw nothing here; the
// true edge distances and thickness are back in the design state on return.
// Kind 2: the bracket drawing with its texts on "Page2" (a bracket variant
// 1..3 only).
void DrawFigures(ReportBuild& b, int kind);

class ReportDrawingKit;
// The member face of a front view (sides, channel with its slot lines,
// anchors, channel axis) with its top at t0, and the sliding range of the
// loads at ym; both in the drawing scale, lengths as the set-up cut them.
// With `loadStrokes` the range also marks the first and the last load
// position with a stroke, as the bracket page shows it.
void DrawMemberFace(ReportBuild& b, ReportDrawingKit& k, float x0, float t0);
void DrawSlidingRange(ReportBuild& b, ReportDrawingKit& k, float x0, float ym, const QColor& colour,
                      bool loadStrokes = false);

} // namespace brevanto
