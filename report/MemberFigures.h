#pragma once
// The figures of the report: the set-up that fits the drawing scale to the
// page and cuts long edges and a thick member to a drawable size in a copy
// of the state the figures draw from, and the member view on page 1 (front view with the
// channel, anchors, edges and loads, plan view with the member's thickness,
// the anchors and the tension loads).

#include "drawing/ChannelViews.h"
#include "report/ReportInputs.h"

#include <QColor>

#include <memory>

namespace brevanto {

// The set-up both figures share: the state as drawn and its drawing values
// (StateAsDrawn), the
// drawing scale fitted to the page into L.ReportDrawingScale, the member's
// centring margin x0 and whether the scale is a positive, finite number
// (anything else draws nothing).
struct FigureSetUp {
    std::unique_ptr<const DesignState> drawn;
    DrawingValues values;
    float x0 = 0;
    bool drawable = false;
};
FigureSetUp SetUpFigure(ReportBuild& b);
// The member view on "Page1", from the state as drawn; writes nothing into
// the design state.
void DrawMemberFigure(ReportBuild& b);

// The design state as the figures draw it, a copy of `ds`, and into
// `values` what only the drawing works out: the drawing tab's margins of
// its view mode (SetDrawingMargins) and the report's cut
// for profile `p` (CutForDrawing with CutFor::Report: edges beyond 150 mm
// and a member deeper than the depth drawn, each cut flagged and the true
// value kept for the dimension texts, which print it with a "*").
std::unique_ptr<const DesignState> StateAsDrawn(const DesignState& ds, int p, DrawingValues& values);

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
