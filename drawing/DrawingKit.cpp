/*
 * Turns positions into canvas strokes for dimension lines, arcs, nuts and load arrows, and picks
 * label font heights. Callers pass coordinates and lengths already in pixels; only sizes read from
 * the drawn state or fixed here are multiplied by the zoom. Nothing is kept between calls except a
 * per-thread table of sines and cosines that speeds up arcs.
 */
#include "drawing/DrawingKit.h"

#include "design/DesignState.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace brevanto {

LabelFontHeights LabelFontHeightsFor(float s)
{
    // Upper bounds are inclusive and tested in ascending order, so 11 gives -13 and -11. The six
    // results must stay in step with kLabelFontSteps.
    if (s <= 8) return {-8, -8};
    if (s <= 10) return {-11, -8};
    if (s <= 12) return {-13, -11};
    if (s <= 14) return {-16, -13};
    if (s <= 18) return {-19, -16};
    return {-24, -19};
}

namespace {
struct DimensionSizes {
    float a, b, r, o;
};
// Pixel sizes for both dimension directions: a is the tick's reach left of or above the line, b
// right of or below it, r the dot radius, o the overshoot past the ends. A tick length of 10 at
// zoom 2 gives a = 8, b = 12, o = 6; a nonzero swap exchanges a and b.
DimensionSizes dimensionSizes(const ViewPainter& v, int swap)
{
    const DrawnState& ds = v.ds;
    const float z = v.values.zoom, t = ds.DimTickLength;
    float a = 0.4f * t * z, b = 0.6f * t * z;
    if (swap != 0) std::swap(a, b);
    return {a, b, ds.DimDotRadius * z, 0.3f * t * z};
}
} // namespace

void DrawVerticalDimension(const ViewPainter& v, int swap, float x, float y, float length)
{
    Canvas& c = v.c;
    const DimensionSizes d = dimensionSizes(v, swap);
    c.line(x - d.a, y, x + d.b, y);
    c.line(x - d.a, y + length, x + d.b, y + length);
    c.line(x, y - d.o, x, y + length + d.o);
    c.ellipse(x - d.r, y - d.r, x + d.r, y + d.r);
    c.ellipse(x - d.r, y + length - d.r, x + d.r, y + length + d.r);
}

void DrawHorizontalDimension(const ViewPainter& v, int swap, float x, float y, float length)
{
    Canvas& c = v.c;
    const DimensionSizes d = dimensionSizes(v, swap);
    c.line(x, y - d.a, x, y + d.b);
    c.line(x + length, y - d.a, x + length, y + d.b);
    c.line(x - d.o, y, x + length + d.o, y);
    c.ellipse(x - d.r, y - d.r, x + d.r, y + d.r);
    c.ellipse(x + length - d.r, y - d.r, x + length + d.r, y + d.r);
}

namespace {
// cos and sin of the whole degrees -720..720 as an arc takes them (t = deg
// pi / 180 in double), worked out once per value of pi: the drawings draw
// hundreds of arcs in whole-degree steps.
class WholeDegreeTrig {
public:
    static constexpr int kLimit = 720;
    // False when deg is no whole degree within the table.
    bool lookUp(double pi, float deg, double& c, double& s)
    {
        // Written as a negated comparison so that NaN is rejected too, before the cast to int
        // below.
        if (!(std::fabs(deg) <= static_cast<float>(kLimit)) || deg != std::trunc(deg)) return false;
        if (deg == 0.0f && std::signbit(deg)) return false; // sin(-0) is -0
        // Comparing bytes lets even a NaN pi match itself instead of refilling the table on every
        // call.
        if (!filled_ || std::memcmp(&pi, &pi_, sizeof pi) != 0) fill(pi);
        // Shifts the range to start at 0: -70 degrees reads entry 650.
        const auto& e = table_[static_cast<std::size_t>(static_cast<int>(deg) + kLimit)];
        c = e.first;
        s = e.second;
        return true;
    }

private:
    void fill(double pi)
    {
        for (int i = -kLimit; i <= kLimit; ++i) {
            // Must stay the same expression as the fallback in DrawArc, so that a point does not
            // depend on which path computed it.
            const double t = static_cast<float>(i) * pi / 180.0;
            table_[static_cast<std::size_t>(i + kLimit)] = {std::cos(t), std::sin(t)};
        }
        pi_ = pi;
        filled_ = true;
    }
    std::array<std::pair<double, double>, 2 * kLimit + 1> table_{};
    double pi_ = 0;
    bool filled_ = false;
};
} // namespace

void DrawArc(const ViewPainter& v, float cx, float cy, float r, float start, float end, float step)
{
    const double pi = v.ds.Pi;
    Canvas& c = v.c;
    if (step == 0.0f || std::isnan(step)) return;
    thread_local WholeDegreeTrig trig;
    const auto point = [&](float deg, float& x, float& y) {
        double cs, sn;
        if (!trig.lookUp(pi, deg, cs, sn)) {
            const double t = deg * pi / 180.0;
            cs = std::cos(t);
            sn = std::sin(t);
        }
        x = cx + r * static_cast<float>(cs);
        y = cy - r * static_cast<float>(sn);
    };
    // From 0 to 95 in steps of 10 this is 9.5, so the last point lies at 90. The sign of step
    // alone sets the direction.
    const float n = std::fabs((end - start) / step);
    // A step so small that the count leaves the exact integers of a float
    // would never end; such an arc is not drawn either.
    if (!(n <= 16777216.0f)) return;
    float x, y;
    point(start, x, y);
    c.moveTo(x, y);
    for (int i = 1; static_cast<float>(i) <= n; ++i) {
        // Multiplying instead of adding up keeps rounding from accumulating, and keeps whole
        // degrees whole for the table.
        point(start + static_cast<float>(i) * step, x, y);
        c.lineTo(x, y);
    }
}

void DrawNutFront(const ViewPainter& v, float x, float y)
{
    Canvas& c = v.c;
    const DrawnState& ds = v.ds;
    // The profile selects the bolt, which selects the table row; neither index is checked here.
    const int d = ds.Durchmesser[ds.Schienenprofil];
    const float z = v.values.zoom;
    const float s = ds.BoltNutTable[d][2], e = ds.BoltNutTable[d][3], k = ds.BoltNutTable[d][6];
    c.moveTo(x + s / 2 * z, y + k / 2 * z);
    c.lineTo(x + s / 2 * z, y - k / 2 * z);
    c.lineTo(x, y - e / 2 * z);
    c.lineTo(x - s / 2 * z, y - k / 2 * z);
    c.lineTo(x - s / 2 * z, y + k / 2 * z);
    c.lineTo(x, y + e / 2 * z);
    c.lineTo(x + s / 2 * z, y + k / 2 * z);
}

void DrawArrowHorizontal(const ViewPainter& v, int direction, float x, float y, float length)
{
    Canvas& c = v.c;
    float h = 15 * v.values.zoom;
    // Negating both values mirrors the whole arrow. With x = 100, length 40 and zoom 1, the tip is
    // at 60 and the barbs at 75; direction 1 puts them at 140 and 125.
    if (direction == 1) {
        length = -length;
        h = -h;
    }
    const float tip = x - length;
    c.line(x, y, tip, y);
    // No moveTo precedes this: the head continues from the tip, where the shaft ended.
    c.lineTo(tip + h, y + 0.3f * h);
    c.lineTo(tip + 0.6f * h, y);
    c.lineTo(tip + h, y - 0.3f * h);
    c.lineTo(tip, y);
}

void DrawArrowVertical(const ViewPainter& v, int direction, float x, float y, float length)
{
    Canvas& c = v.c;
    float h = 15 * v.values.zoom;
    if (direction == 1) {
        length = -length;
        h = -h;
    }
    const float tip = y + length;
    c.line(x, y, x, tip);
    c.lineTo(x + 0.3f * h, tip - h);
    c.lineTo(x, tip - 0.6f * h);
    c.lineTo(x - 0.3f * h, tip - h);
    c.lineTo(x, tip);
}

void SetRotatedFontChannel(Canvas& c, int height, int angle)
{
    c.setFontHeight(height);
    c.setFontAngle(angle);
}

// Storing an entry again replaces its earlier label. Column 0 of the rectangle is not written.
void ViewLabels::store(int entry, float x, float y, int h, int w, int angle, const QString& text)
{
    rects[entry][1] = x;
    rects[entry][2] = y;
    rects[entry][3] = static_cast<float>(h);
    rects[entry][4] = static_cast<float>(w);
    rects[entry][5] = static_cast<float>(angle);
    texts[entry] = text;
    live[entry] = 1;
}

} // namespace brevanto
