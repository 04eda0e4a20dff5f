#include "drawing/DxfContent.h"

#include "design/DesignState.h"
#include "drawing/ChannelRedraw.h"

#include <cmath>

namespace brevanto {

namespace {

// Coordinates are single-precision lengths; the anchor head step carries the
// factor 0.45 in double precision and is the only value kept in double.
class EntityList {
public:
    std::vector<DxfEntity> entities;

    void line(int colour, double x1, double y1, double x2, double y2)
    {
        entities.push_back({DxfEntity::Type::Line, colour, x1, y1, x2, y2, 0, 0, 0});
    }
    void circle(int colour, float cx, float cy, float r)
    {
        entities.push_back({DxfEntity::Type::Circle, colour, cx, cy, 0, 0, r, 0, 0});
    }
    void arc(int colour, float cx, float cy, float r, float from, float to)
    {
        entities.push_back({DxfEntity::Type::Arc, colour, cx, cy, 0, 0, r, from, to});
    }
    // A closed rectangle from its top-left corner, clockwise, starting with
    // the upper edge, as every member outline of the drawing is written.
    void rectangle(int colour, float left, float top, float right, float bottom)
    {
        line(colour, left, top, right, top);
        line(colour, right, top, right, bottom);
        line(colour, right, bottom, left, bottom);
        line(colour, left, bottom, left, top);
    }
};

// The outline of one anchor, seen from the side: neck from the channel back,
// shaft, cone and head. Each point is a width code (the half widths T8/2 of
// head and neck start, T7/2 of the shaft, negative to the left) and a height
// 1..5 above the channel face: channel back, end of the neck, start of the
// head, step of the head, anchor end.
struct AnchorPoint {
    int width; // -8, -7, 7, 8
    int height;
};
struct AnchorSegment {
    AnchorPoint a, b;
};
constexpr AnchorSegment kAnchorOutline[12] = {
    {{-8, 1}, {-7, 2}}, // neck, left flank
    {{-7, 2}, {7, 2}},  // end of the neck
    {{8, 1}, {7, 2}},   // neck, right flank
    {{-7, 2}, {-7, 3}}, // shaft, left side
    {{7, 2}, {7, 3}},   // shaft, right side
    {{-8, 5}, {8, 5}},  // head, end face
    {{8, 5}, {8, 4}},   // head, right side
    {{8, 4}, {-8, 4}},  // head, step
    {{-8, 4}, {-8, 5}}, // head, left side
    {{-8, 4}, {-7, 3}}, // head cone, left
    {{-7, 3}, {7, 3}},  // start of the head
    {{7, 3}, {8, 4}},   // head cone, right
};

struct AnchorShape {
    float halfHead = 0;  // T8/2
    float halfShaft = 0; // T7/2
    float y1 = 0, y2 = 0, y3 = 0, y5 = 0;
    double y4 = 0; // the head step, 0.45 T9 below the anchor end

    float width(int code) const
    {
        const float w = (code == 8 || code == -8) ? halfHead : halfShaft;
        return code < 0 ? -w : w;
    }
    // base + height, in single precision except for the head step.
    double along(float base, int height) const
    {
        switch (height) {
        case 1: return base + y1;
        case 2: return base + y2;
        case 3: return base + y3;
        case 4: return double(base) + y4;
        default: return base + y5;
        }
    }
};

// Anchor in the front view: axis at x, heights upwards from the face y = 0.
void FrontAnchor(EntityList& out, const AnchorShape& s, float x)
{
    for (const AnchorSegment& g : kAnchorOutline)
        out.line(DxfColour::Green, x + s.width(g.a.width), s.along(0, g.a.height),
                 x + s.width(g.b.width), s.along(0, g.b.height));
}

// The same anchor turned for the section view: face at x = xs, axis at y = yc.
void SectionAnchor(EntityList& out, const AnchorShape& s, float xs, float yc)
{
    for (const AnchorSegment& g : kAnchorOutline)
        out.line(DxfColour::Green, s.along(xs, g.a.height), yc + s.width(g.a.width),
                 s.along(xs, g.b.height), yc + s.width(g.b.width));
}

struct Point {
    float x, y;
};

} // namespace

std::vector<DxfEntity> DxfDrawingContent(const DesignState& ds)
{
    const int p = ds.Schienenprofil;
    if (p < ChannelProfile::P28_15 || p > ChannelProfile::Tenth)
        return {};
    const auto T = [&](int column) { return ds.ProfileTable[p][column]; };

    // The left margin of the drawing tab's views in the view mode chosen.
    const float X0 = DrawingMarginLeftOf(ds.CurrentViewMode);
    const float h = ds.BetonDicke;
    const float c21 = ds.Randabstand1, c22 = ds.Randabstand2;
    const float c12 = ds.Randabstand3, c11 = ds.Randabstand4;
    const float L = ds.ChannelLength;
    const int n = ds.AnzahlAnker[p];
    const float s = ds.AnchorSpacing[p];

    const float W = c21 + L + c22;
    const float B = c12 + c11;
    const float Yt = h + kViewGap + c12 + c11;
    const float Yb = Yt - B;
    const float yc = Yt - c12;
    const float Xc = X0 + c21;
    const float XS = X0 + W + kViewGap;
    const auto anchorX = [&](int k) { return Xc + T(4) + static_cast<float>(k - 1) * s; };

    AnchorShape anchor;
    anchor.halfHead = T(8) / 2;
    anchor.halfShaft = T(7) / 2;
    anchor.y1 = T(3);
    anchor.y2 = T(3) + T(10);
    anchor.y3 = T(3) + T(6) - T(9);
    anchor.y4 = T(3) + T(6) - 0.45 * T(9);
    anchor.y5 = T(3) + T(6);

    EntityList out;

    // Plan view: member, channel with its lip lines, anchor circles.
    out.rectangle(DxfColour::Blue, X0, Yt, X0 + W, Yb);
    const float halfWidth = T(2) / 2;
    out.line(DxfColour::Green, Xc, yc - halfWidth, Xc + L, yc - halfWidth);
    out.line(DxfColour::Green, Xc + L, yc - halfWidth, Xc + L, yc + halfWidth);
    out.line(DxfColour::Green, Xc + L, yc + halfWidth, Xc, yc + halfWidth);
    out.line(DxfColour::Green, Xc, yc + halfWidth, Xc, yc - halfWidth);
    out.line(DxfColour::Green, Xc, yc + halfWidth - T(12), Xc + L, yc + halfWidth - T(12));
    out.line(DxfColour::Green, Xc, yc - halfWidth + T(12), Xc + L, yc - halfWidth + T(12));
    for (int k = 1; k <= n; ++k)
        out.circle(DxfColour::Red, anchorX(k), yc, T(8) / 2);

    // Front view: member face with the channel at y = 0, anchors upwards.
    out.rectangle(DxfColour::Blue, X0, h, X0 + W, 0);
    out.rectangle(DxfColour::Green, Xc, 0, Xc + L, T(3));
    for (int k = 1; k <= n; ++k)
        FrontAnchor(out, anchor, anchorX(k));

    // Section view: member band of the plan view, one anchor, channel.
    out.rectangle(DxfColour::Blue, XS, Yt, XS + h, Yb);
    SectionAnchor(out, anchor, XS, yc);

    const double rad = ds.Pi / 180;
    const double cos30 = std::cos(30 * rad), sin30 = std::sin(30 * rad);
    const double cos60 = std::cos(60 * rad), sin60 = std::sin(60 * rad);
    const double cos45 = std::cos(45 * rad), sin45 = std::sin(45 * rad);
    const float R = T(17), t = T(11);
    const int g = DxfColour::Green;
    const auto at = [](double x, double y) { return Point{float(x), float(y)}; };
    const auto seg = [&](Point a, Point b) { out.line(g, a.x, a.y, b.x, b.y); };

    if (p <= ChannelProfile::P72_49) {
        // Rolled profile: lips with corner arcs, web, back wall.
        const float u = T(2) / 2 - R - t;
        const float xLip = XS + R + t;     // centre x of the lip corners
        const float xBack = XS + T(3) - R - t; // centre x of the back corners
        const bool inclined = p >= ChannelProfile::P40_25;
        const float a1 = inclined ? 150 : 180, a2 = inclined ? 210 : 180;
        const float q = T(13) / 2;
        // One lip end: side -1 below the axis, +1 above (mirrored in y).
        const auto lipEnd = [&](int side) {
            const float m = static_cast<float>(side);
            if (!inclined) {
                seg({XS, yc + m * u}, {XS, yc + m * q});
                seg({XS, yc + m * q}, {XS + t, yc + m * q});
                seg({XS + t, yc + m * q}, {XS + t, yc + m * u});
                return;
            }
            // The inclined edge leaves the corner arcs tangentially, at 60 deg
            // to the channel axis, over the length T16.
            const Point A = at(xLip - cos30 * (R + t), yc + m * u - m * sin30 * (R + t));
            const Point Cp = at(xLip - cos30 * R, yc + m * u - m * sin30 * R);
            const Point A2 = at(A.x + cos60 * T(16), A.y - m * sin60 * T(16));
            const Point C2 = at(Cp.x + cos60 * T(16), Cp.y - m * sin60 * T(16));
            seg(A, A2);
            seg(Cp, C2);
            seg(A2, C2);
        };
        const float yLow = yc - u, yHigh = yc + u;
        lipEnd(-1);
        out.arc(g, xLip, yLow, R, a1, 270);
        out.arc(g, xBack, yLow, R, 270, 360);
        out.line(g, xBack, yLow - R, xLip, yLow - R);
        out.arc(g, xLip, yLow, R + t, a1, 270);
        out.arc(g, xBack, yLow, R + t, 270, 360);
        out.line(g, xBack, yLow - (R + t), xLip, yLow - (R + t));
        lipEnd(1);
        out.arc(g, xLip, yHigh, R, 90, a2);
        out.arc(g, xBack, yHigh, R, 0, 90);
        out.line(g, xBack, yHigh + R, xLip, yHigh + R);
        out.arc(g, xLip, yHigh, R + t, 90, a2);
        out.arc(g, xBack, yHigh, R + t, 0, 90);
        out.line(g, xBack, yHigh + R + t, xLip, yHigh + R + t);
        // The back wall runs 1 mm past the lower corner arcs.
        out.line(g, XS + T(3) - t, yHigh, XS + T(3) - t, yLow - 1);
        out.line(g, XS + T(3), yHigh, XS + T(3), yLow - 1);
    } else {
        // Profile with curled lips.
        const float v = T(2) / 2 - t - R;
        const float q = T(13) / 2;
        const float half = T(2) / 2;
        const float xCurlOut = XS + T(15) - R; // centre x of the outer curl arcs
        const float xCurlIn = XS + T(14) + R;  // centre x of the inner curl arcs
        const float xBack = XS + T(3) - t - R;
        // Lower side.
        out.line(g, XS, yc - half, XS, yc - q);
        out.line(g, XS, yc - q, xCurlOut, yc - q);
        const float eLow = yc - (q + R);
        out.arc(g, xCurlOut, eLow, R, -45, 90);
        out.arc(g, xCurlIn, yc - v, R, 135, 270);
        seg(at(xCurlIn - cos45 * R, (yc - v) + sin45 * R), at(xCurlOut + cos45 * R, eLow - sin45 * R));
        out.line(g, xCurlIn, yc - (half - t), xBack, yc - (half - t));
        out.arc(g, xBack, yc - v, R, -90, 0);
        out.line(g, XS + T(3) - t, yc - v, XS + T(3) - t, yc + v);
        out.line(g, XS, yc - half, XS + T(3), yc - half);
        out.line(g, XS + T(3), yc - half, XS + T(3), yc + half);
        // Upper side.
        out.line(g, XS, yc + half, XS, yc + q);
        out.line(g, XS, yc + q, xCurlOut, yc + q);
        const float eHigh = yc + q + R;
        out.arc(g, xCurlOut, eHigh, R, -90, 45);
        out.arc(g, xCurlIn, yc + v, R, 90, 225);
        seg(at(xCurlIn - cos45 * R, (yc + v) - sin45 * R), at(xCurlOut + cos45 * R, eHigh + sin45 * R));
        out.line(g, xCurlIn, yc + (half - t), xBack, yc + (half - t));
        out.arc(g, xBack, yc + v, R, 0, 90);
        out.line(g, XS, yc + half, XS + T(3), yc + half);
    }
    return out.entities;
}

} // namespace brevanto
