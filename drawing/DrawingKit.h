#pragma once
// Primitives of the channel and bracket views: dimension lines, polyline
// arcs, the nut seen along the bolt, load arrows, the rotated label font and
// the label font heights, and two lengths the report drawings use as well.
// Points are pixels as floats; lengths read from the design state are mm
// and are scaled by the picture's scale (DrawingValues). The primitives draw with the caller's pen,
// brush and font.

class QString;

namespace brevanto {

class Canvas;
struct DesignState;
struct ViewPainter;

// The normal and the small label font height (negative character heights)
// for a label size.
struct LabelFontHeights {
    int normal = 0, small = 0;
};
LabelFontHeights LabelFontHeightsFor(float size);
// The steps in which those heights follow the label size.
inline constexpr int kLabelFontSteps = 6;

void DrawVerticalDimension(const ViewPainter& v, int swap, float x, float y, float length);
void DrawHorizontalDimension(const ViewPainter& v, int swap, float x, float y, float length);
// Polyline through the points of the angles start, start + step, ... up to
// the last whole step; degrees, counter-clockwise on the screen. A step of 0
// draws nothing.
void DrawArc(const ViewPainter& v, float cx, float cy, float r, float start, float end, float step);
void DrawNutFront(const ViewPainter& v, float x, float y);
// Tail at (x, y); direction 0 points toward -x, 1 toward +x.
void DrawArrowHorizontal(const ViewPainter& v, int direction, float x, float y, float length);
// Tail at (x, y); direction 0 points toward +y (down), 1 toward -y.
void DrawArrowVertical(const ViewPainter& v, int direction, float x, float y, float length);
// Makes a bold label font of that cell height and angle (tenths of a degree)
// the canvas font.
void SetRotatedFontChannel(Canvas& c, int height, int angle);

} // namespace brevanto
