#pragma once
// What the DXF drawing holds: the member, the channel and its anchors in the
// plan, front and section views, at full size in mm, as a list of lines,
// circles and arcs in the order they are written. The list is computed from
// the design state alone, so the file does not depend on zoom, on the views
// the screen shows (except the left margin of the last redraw), on a bracket
// or on the results of a design run.

#include <vector>

namespace brevanto {

struct DesignState;

// Colour numbers of the AutoCAD colour index used by the drawing.
namespace DxfColour {
constexpr int Red = 1;   // anchor circles of the plan view
constexpr int Green = 3; // channel and anchors
constexpr int Blue = 5;  // member outlines
} // namespace DxfColour

struct DxfEntity {
    enum class Type { Line, Circle, Arc };
    Type type = Type::Line;
    int colour = 0;
    // Line: start (x1, y1) and end (x2, y2). Circle and arc: centre (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
    // Arc: degrees, counter-clockwise from the positive x axis.
    double startAngle = 0, endAngle = 0;
};

// The entities of the drawing for the profile the design state holds
// (Schienenprofil, 1..10): 54 + 13 n of them for profiles 1 to 6 and
// 52 + 13 n for profiles 7 to 10, n being the anchor count. Empty for a
// profile outside 1..10.
std::vector<DxfEntity> DxfDrawingContent(const DesignState& ds);

} // namespace brevanto
