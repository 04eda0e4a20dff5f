#pragma once
// The figures of the report: the set-up that fits the drawing scale to the
// page and cuts long edges and a thick member to a drawable size in a copy
// of the state the figures draw from, and the member view on page 1 (front view with the
// channel, anchors, edges and loads, plan view with the member's thickness,
// the anchors and the tension loads).

#include "report/ReportInputs.h"

#include <QColor>

#include <memory>

namespace brevanto {

// Kind 1: the member view on "Page1". Kind 2: the bracket drawing with its
// texts on "Page2" (a bracket variant 1..3 only). Other kinds draw nothing.
// The figures draw from StateAsDrawn and write nothing into the design
// state; the bracket texts count the report's sections on.
void DrawFigures(ReportBuild& b, int kind);

// The design state as the figures draw it, a copy of `ds`: the drawing
// tab's margins of its view mode (SetDrawingMargins), edge distances
// beyond 150 mm cut to 150 and a member deeper than the depth drawn for
// profile `p` cut to that depth, each cut flagged and the true value kept
// (EdgeDistanceTrue, MemberThicknessTrue) for the dimension texts, which
// print the true value with a "*".
std::unique_ptr<const DesignState> StateAsDrawn(const DesignState& ds, int p);

class ReportDrawingKit;
// The member face of a front view (sides, channel with its slot lines,
// anchors, channel axis) with its top at t0, and the sliding range of the
// loads at ym; both in the drawing scale, lengths as the set-up cut them.
// With `loadStrokes` the range also marks the first and the last load
// position with a stroke, as the bracket page shows it.
void DrawMemberFace(const ReportBuild& b, ReportDrawingKit& k, float x0, float t0);
void DrawSlidingRange(const ReportBuild& b, ReportDrawingKit& k, float x0, float ym, const QColor& colour,
                      bool loadStrokes = false);

} // namespace brevanto
