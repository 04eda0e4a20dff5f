/*
 * Draws the anchors of a channel and the reinforcement around them, in the plan view and in the
 * cross-section. SetReinforcementDrawingValues has to run first: it derives the cover excess and
 * the direction of the supplementary stirrup that both views read. The view functions then start
 * from the channel back, which the caller has put in the painter's anchorX and anchorY, and hand
 * each bar to a helper for its shape. Sizes stay in millimetres until they are multiplied by the
 * zoom. A stirrup seen edge-on in one view shows its full bend in the other, so the two views must
 * branch on the same state.
 */
#include "design/DesignState.h"
#include "design/EdgeStirrupRow.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {
constexpr float kArcStep = 5;

// The anchor and the stirrups at it are drawn in the plan view and, with
// the axes exchanged, in the section: u across the anchor axis, v deeper
// than the channel back, from the origin (ox, oy) in pixels.
struct AnchorFrame {
    ViewPainter& v;
    bool section;
    float ox, oy, z;
    // In the plan u runs right and w runs up; in the section w runs right and u runs down. With
    // the origin at (100, 50) and z = 2, the point u = 10, w = 20 lands at (120, 10) in the plan
    // and at (140, 70) in the section.
    float x(float u, float w) const { return section ? ox + w * z : ox + u * z; }
    float y(float u, float w) const { return section ? oy + u * z : oy - w * z; }
    void from(float u, float w) const { v.c.moveTo(x(u, w), y(u, w)); }
    void to(float u, float w) const { v.c.lineTo(x(u, w), y(u, w)); }
    void arc(float cu, float cw, float r, float a, float b) const
    {
        // Exchanging the axes this way amounts to a quarter turn clockwise, so both angles shift
        // by -90 and keep their order. A point at angle 0, to the right of the centre in the plan,
        // comes to lie below it in the section.
        const float turn = section ? -90.0f : 0.0f;
        DrawArc(v, x(cu, cw), y(cu, cw), r * z, a + turn, b + turn, kArcStep);
    }
};

void DrawAnchor(const AnchorFrame& f)
{
    const DrawnState& ds = f.v.ds;
    Canvas& c = f.v.c;
    const auto& PT = ds.ProfileTable[ds.Schienenprofil];
    const float w = PT[7], h = PT[8];
    c.setPenStyle(PenStyle::DashDot);
    c.setBrushColor(kConcreteGrey);
    // The axis overshoots by a quarter at both ends: with PT[3] = 20 and PT[6] = 100 it runs from
    // -25 to 125. It is drawn first because it alone is dash-dotted; the pen goes back to solid
    // before the outline and stays so for the bars drawn afterwards.
    f.from(0, -1.25f * PT[3]);
    f.to(0, 1.25f * PT[6]);
    c.setBrushColor(Qt::white);
    c.setPenStyle(PenStyle::Solid);
    // The two quarter arcs are centred on the channel back and flare the shaft outwards there,
    // from half width w / 2 to w / 2 + PT[10].
    f.arc(-w / 2, 0, PT[10], 90, 180);
    f.arc(w / 2, 0, PT[10], 0, 90);
    f.from(w / 2, PT[10]);
    f.to(-w / 2, PT[10]);
    f.from(-w / 2, PT[9]);
    f.to(-w / 2, PT[6] - PT[9]);
    f.to(w / 2, PT[6] - PT[9]);
    f.to(w / 2, PT[9]);
    // The head widens from w to h over half of PT[9] and keeps the width h up to PT[6].
    f.from(-w / 2, PT[6] - PT[9]);
    f.to(-h / 2, PT[6] - PT[9] / 2);
    f.to(h / 2, PT[6] - PT[9] / 2);
    f.to(w / 2, PT[6] - PT[9]);
    f.from(-h / 2, PT[6] - PT[9] / 2);
    f.to(-h / 2, PT[6]);
    f.to(h / 2, PT[6]);
    f.to(h / 2, PT[6] - PT[9] / 2);
}

void Circle(Canvas& c, float x, float y, float r) { c.ellipse(x - r, y - r, x + r, y + r); }

float HookLength(float diameter) { return StirrupLegLength(diameter); }

// Offset of the supplementary leg from the anchor axis, mm.
float SupplementaryOffset(const DrawnState& ds)
{
    const int p = ds.Schienenprofil;
    // The leg stands clear of the shaft by BarClearance, but no further out than 0.75 of the
    // embedment depth. A shaft of 20, a clearance of 10 and a bar of 12 give 10 + 10 + 6 = 26;
    // with an embedment depth of 30 the limit of 22.5 applies instead.
    return std::min(ds.ProfileTable[p][7] / 2 + ds.BarClearance + ds.DurchmesBug[p] / 2,
                    0.75f * ds.EffectiveEmbedmentDepth[p]);
}

bool Hairpins(const ViewPainter& v) { return v.pages.plugInStirrups; }
bool HookedEdgeShape(const ViewPainter& v) { return v.pages.edgeStirrupShape == 1; }

// Two arcs of a bent bar (outer and inner face) around one centre.
void BendArcs(ViewPainter& v, float cx, float cy, float ro, float ri, float a, float b)
{
    DrawArc(v, cx, cy, ro, a, b, kArcStep);
    DrawArc(v, cx, cy, ri, a, b, kArcStep);
}
} // namespace

void DrawSupplementaryBarPlan(ViewPainter& v, float x, float y, float d, int shape, float l)
{
    Canvas& c = v.c;
    // The length l counts from the outside of the round bend to the outermost end. The bend takes
    // d / 2 of it, and shape 1, whose hook is seen end-on as a circle, takes another d / 2. For d
    // = 10 and l = 200 the straight sides are 190 long with the circle and 195 with the flat end.
    const float z = v.values.zoom, r = d * z / 2, t = shape == 1 ? d : d / 2;
    const float yEnd = y - (l - t) * z;
    DrawArc(v, x, y, r, 180, 360, kArcStep);
    c.line(x + r, y, x + r, yEnd);
    c.line(x - r, y, x - r, yEnd);
    if (shape == 1) Circle(c, x, yEnd, r);
    else c.line(x - r, yEnd, x + r, yEnd);
}

void DrawSupplementaryBarSection(ViewPainter& v, float x, float y, float d, int shape, float l)
{
    Canvas& c = v.c;
    // The length is split as in the plan; only the direction changes, since depth runs to the
    // right here.
    const float z = v.values.zoom, r = d * z / 2, t = shape == 1 ? d : d / 2;
    const float xEnd = x + (l - t) * z;
    DrawArc(v, x, y, r, 90, 270, kArcStep);
    c.line(x, y - r, xEnd, y - r);
    c.line(x, y + r, xEnd, y + r);
    if (shape == 1) Circle(c, xEnd, y, r);
    else c.line(xEnd, y - r, xEnd, y + r);
}

void DrawSupplementaryStirrupPlan(ViewPainter& v, float x, float y, float d, int shape, float l)
{
    Canvas& c = v.c;
    const float z = v.values.zoom;
    // Here y is the channel back, and the bend centre is worked out from it: with an outer radius
    // of 3 d, the bend's outer face lies exactly coverExcess behind the back.
    const float yS = y - (3 * d + v.values.coverExcess) * z;
    // Bends count towards l: 3 d for the one at the channel and, with shape 1, 3 d more for the
    // hooks. For d = 10 and l = 300 that leaves straight legs of 240, or 270 without hooks.
    const float k = shape == 1 ? 6 * d : 3 * d;
    const float yT = yS - (l - k) * z;
    BendArcs(v, x, yS, 3 * d * z, 2 * d * z, 180, 360);
    for (float o : {3 * d * z, 2 * d * z}) {
        c.line(x + o, yS, x + o, yT);
        c.line(x - o, yS, x - o, yT);
    }
    if (shape != 1) {
        c.line(x + 2 * d * z, yT, x + 3 * d * z, yT);
        c.line(x - 2 * d * z, yT, x - 3 * d * z, yT);
        return;
    }
    // The hook length includes its bend, so only the rest beyond 3 d is drawn straight.
    const float end = (HookLength(d) - 3 * d) * z;
    for (float sg : {-1.0f, 1.0f}) { // left hook, then the mirror image
        // The hooks turn outwards. A centre 5 d from the axis makes the radii of 3 d and 2 d meet
        // the leg's faces at 2 d and 3 d, so the leg's inner face runs on into the outer side of
        // the hook.
        const float hx = x + sg * 5 * d * z;
        if (sg < 0) BendArcs(v, hx, yT, 3 * d * z, 2 * d * z, 0, 90);
        else BendArcs(v, hx, yT, 3 * d * z, 2 * d * z, 90, 180);
        c.line(hx, yT - 3 * d * z, hx + sg * end, yT - 3 * d * z);
        c.line(hx, yT - 2 * d * z, hx + sg * end, yT - 2 * d * z);
        c.line(hx + sg * end, yT - 3 * d * z, hx + sg * end, yT - 2 * d * z);
    }
}

void DrawSupplementaryStirrupSection(ViewPainter& v, float x, float y, float d, int shape, float l)
{
    Canvas& c = v.c;
    const float z = v.values.zoom;
    const float k = shape == 1 ? 6 * d : 3 * d;
    // Unlike the plan version, x is already the bend centre: the caller has added 3 d and the
    // cover excess. Adding them here as well would shift the stirrup twice.
    const float xT = x + (l - k) * z;
    BendArcs(v, x, y, 3 * d * z, 2 * d * z, 90, 270);
    for (float o : {3 * d * z, 2 * d * z}) {
        c.line(x, y + o, xT, y + o);
        c.line(x, y - o, xT, y - o);
    }
    if (shape != 1) {
        c.line(xT, y + 2 * d * z, xT, y + 3 * d * z);
        c.line(xT, y - 2 * d * z, xT, y - 3 * d * z);
        return;
    }
    const float end = (HookLength(d) - 3 * d) * z;
    for (float sg : {-1.0f, 1.0f}) { // upper hook runs up, lower hook down
        const float hy = y + sg * 5 * d * z;
        if (sg < 0) BendArcs(v, xT, hy, 3 * d * z, 2 * d * z, 270, 360);
        else BendArcs(v, xT, hy, 3 * d * z, 2 * d * z, 0, 90);
        c.line(xT + 3 * d * z, hy, xT + 3 * d * z, hy + sg * end);
        c.line(xT + 2 * d * z, hy, xT + 2 * d * z, hy + sg * end);
        c.line(xT + 2 * d * z, hy + sg * end, xT + 3 * d * z, hy + sg * end);
    }
}

namespace {
// One edge stirrup at an anchor seen edge-on in the plan view.
void EdgeStirrupAtAnchorPlan(ViewPainter& v, float x, float yB)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const float z = v.values.zoom, de = ds.RandDurchmesBug[p], CE = v.values.coverExcess;
    const float r = de * z / 2;
    const float yC = yB - (de / 2 + CE) * z;
    // H is the distance between the centres of the two round ends, in pixels. A thickness of 200,
    // de = 10, an excess of 5, PT[3] = 30 and a cover of 25 give 200 - 10 - 30 - 5 - 25 = 130 mm,
    // which puts the far outer face 175 mm from the member face, just at the cover.
    const float H = (ds.BetonDicke - (de / 2 + CE) - ds.ProfileTable[p][3] - de / 2 - ds.BetonDeckung) * z;
    const float lg = HookLength(de);
    const bool hairpin = Hairpins(v), hooked = HookedEdgeShape(v);
    DrawArc(v, x, yC, r, 180, 360, kArcStep);
    if (hairpin && !hooked) Circle(c, x, yC, r);
    if (hairpin && hooked) {
        const float yh = yC + r - lg * z;
        c.line(x - r, yh, x + r, yh);
        // H is divided by the zoom to compare millimetres with millimetres. A hook at least as
        // long as H gets its own sides, and the circle at the far end is then left out below.
        if (H / z <= lg) {
            c.line(x - r, yh, x - r, yC);
            c.line(x + r, yh, x + r, yC);
        }
    }
    c.line(x + r, yC, x + r, yC - H);
    c.line(x - r, yC, x - r, yC - H - z);
    DrawArc(v, x, yC - H, r, 0, 180, kArcStep);
    if (hairpin && (!hooked || H / z > lg)) Circle(c, x, yC - H, r);
}

// A bar along the member drawn as a closed outline of its diameter.
void BarAlongMember(Canvas& c, float xL, float xR, float yc, float h)
{
    c.moveTo(xL, yc - h / 2);
    c.lineTo(xR, yc - h / 2);
    c.lineTo(xR, yc + h / 2);
    c.lineTo(xL, yc + h / 2);
    c.lineTo(xL, yc - h / 2);
}

// The bar's size comes from a different table for stirrups calculated at the anchor. Plan, section
// and the back bar functions all ask here, so that they agree on it.
float EdgeBarDiameter(const DrawnState& ds)
{
    const int p = ds.Schienenprofil;
    return ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor ? ds.RandDurchmesBugAlt[p]
                                                                           : ds.DurchmesRand2[p];
}
} // namespace

void SetReinforcementDrawingValues(DrawnState& ds, DrawingValues& values, const DrawnPages& pages)
{
    const int p = ds.Schienenprofil;
    values.coverExcess = CoverExcessOf(ds, p);
    // With this reinforcement off, StirrupTurned keeps its earlier value, so readers have to test
    // ZbewehrungEnable before they use it, as both views do.
    if (ds.ZbewehrungEnable == 1) {
        const EdgePresence edges = TickedEdges(pages);
        // The views are drawn inside the drawing cut, which holds the true
        // edge distances aside; the stirrups turn on those, as the member
        // is built, not on the edges cut short for the picture.
        EdgeDistances trueEdges;
        for (int e = 1; e <= 4; ++e)
            trueEdges.c[e] = values.edgeTrue[e];
        ds.StirrupTurned = TensionStirrupAlongChannel(ds, edges, trueEdges);
    }
    if (ds.RandBewehrung == EdgeReinforcementKind::EdgeBar
        || ds.RandBewehrung == EdgeReinforcementKind::EdgeBarWithStirrups)
        values.edgeBarCount = static_cast<int32_t>(EdgeStirrupRow(ds).size());
}

void DrawAnchorsAndReinforcementPlan(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const auto& PT = ds.ProfileTable[p];
    const float z = v.values.zoom, cover = ds.BetonDeckung;
    const float CE = v.values.coverExcess;

    const float dsBar = ds.DurchmesBug[p];
    const int shape = static_cast<int>(ds.Bugelform[p]);

    const float w = PT[7], gap = ds.BarClearance, hef = ds.EffectiveEmbedmentDepth[p];
    const float aZ = SupplementaryOffset(ds);
    const int nZ = static_cast<int>(ds.AnzAnker[p]);
    const float lZ = ds.minSchenkelLgZ[p];
    const float de = ds.RandDurchmesBug[p];
    const int nR = static_cast<int>(ds.RandAnzAnker[p]);
    const float yB = v.anchorY;
    for (int k = 1; k <= ds.AnzahlAnker[p]; ++k) {
        // The first anchor sits at anchorX itself; the third, at a spacing of 250 and a zoom of
        // 0.2, lies 100 pixels to its right.
        const float xk = v.anchorX + static_cast<float>(k - 1) * ds.AnchorSpacing[p] * z;
        DrawAnchor(AnchorFrame{v, false, xk, yB, z});
        if (ds.ZbewehrungEnable == 1) {
            // Not turned, the stirrup is seen edge-on: one goes left of the anchor, and a second
            // goes right only when nZ is 2. Turned, it shows its full bend, centred on the anchor.
            if (ds.StirrupTurned == 0) {
                DrawSupplementaryBarPlan(v, xk - aZ * z, yB - (dsBar / 2 + CE) * z, dsBar, shape, lZ);
                if (nZ == 2) DrawSupplementaryBarPlan(v, xk + aZ * z, yB - (dsBar / 2 + CE) * z, dsBar, shape, lZ);
            } else {
                DrawSupplementaryStirrupPlan(v, xk, yB, dsBar, shape, lZ);
            }
        }
        if (ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor) {
            const float aE = std::min(w / 2 + gap + de / 2, 0.75f * hef);
            // The edge stirrups make room for the supplementary ones. A single one of each kind
            // share the anchor: the negative oR moves the edge stirrup to the right, opposite the
            // other. With one supplementary and two edge stirrups, only the left one moves
            // outwards; with two supplementary stirrups the edge stirrups go outside them. For aZ
            // = 30, a gap of 10 and de = 8 that is an offset of 48.
            float oL = aE, oR = aE;
            if (ds.ZbewehrungEnable == 1 && nZ == 1 && nR == 1) {
                oR = -aZ;
            } else if (ds.ZbewehrungEnable == 1 && nZ == 1 && nR == 2) {
                oL = aZ;
                oR = aZ + gap + de;
            } else if (ds.ZbewehrungEnable == 1 && nZ == 2) {
                oL = oR = aZ + gap + de;
            }
            EdgeStirrupAtAnchorPlan(v, xk - oR * z, yB);
            if (nR == 2) EdgeStirrupAtAnchorPlan(v, xk + oL * z, yB);
        }
    }

    if (ds.RandBewehrung > 0) {
        const float b = EdgeBarDiameter(ds);
        const float s = ds.RandDurchmesBugUsed[p];
        const float wN = std::max(cover, PT[3]);
        // The bar lies in the stirrup's corner, touching the inner face of the bend. Its centre is
        // 2 s - b / 2 from the bend centre along the diagonal, and m is the share of this on each
        // axis: for s = 10 and b = 12, 14 / 1.414 = 9.9.
        const float m = (2 * s - b / 2) / std::sqrt(2.0f);
        const float yF = v.anchorY + PT[3] * z;
        // x0 is the left end of the member, found by going back from the first anchor past the
        // channel's end. The bars stop short of both member ends by the cover.
        const float x0 = v.anchorX - (ds.Randabstand1 + PT[4]) * z;
        const float xL = x0 + cover * z;
        const float xR = x0 + (ds.Randabstand1 + ds.ChannelLength + ds.Randabstand2 - cover) * z;
        BarAlongMember(c, xL, xR, yF - (wN + 3 * s - m) * z, b * z);
        BarAlongMember(c, xL, xR, BackBarAxis(v, yF), b * z);
    }
}

// yF is the pixel row of the member face, not of the channel back. For a thickness of 200, a cover
// of 25, s = 10 and b = 12 the axis lies 200 - 25 - 30 + 9.9 = 154.9 mm from that face.
float BackBarAxis(const ViewPainter& v, float yF)
{
    const DrawnState& ds = v.ds;
    const int p = ds.Schienenprofil;
    const float s = ds.RandDurchmesBugUsed[p];
    const float m = (2 * s - EdgeBarDiameter(ds) / 2) / std::sqrt(2.0f);
    return yF + (-ds.BetonDicke + ds.BetonDeckung + 3 * s - m) * v.values.zoom;
}

float BackBarLowerSide(const ViewPainter& v, float yF)
{
    const DrawnState& ds = v.ds;
    // Without edge reinforcement there is no bar, and the member's back face takes its place.
    if (ds.RandBewehrung <= 0) return yF - ds.BetonDicke * v.values.zoom;
    return BackBarAxis(v, yF) + EdgeBarDiameter(ds) * v.values.zoom / 2;
}

void DrawEdgeBarsPlan(ViewPainter& v, float x0, float yB)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const float z = v.values.zoom, cover = ds.BetonDeckung;
    const float s = ds.RandDurchmesBugUsed[p];
    const float g = s / 2 + v.values.coverExcess;
    const std::vector<float> row = EdgeStirrupRow(ds);
    for (const float e : row) {
        // Row values are millimetres from x0 to the stirrup's left side, so half a diameter leads
        // to its axis.
        const float x = x0 + e * z + s * z / 2;
        const float yC = yB - g * z, r = s * z / 2;
        const float H = (ds.BetonDicke - g - ds.ProfileTable[p][3] - s / 2 - cover) * z;
        DrawArc(v, x, yC, r, 180, 360, kArcStep);
        c.line(x + r, yC, x + r, yC - H);
        c.line(x - r, yC, x - r, yC - H - z);
        DrawArc(v, x, yC - H, r, 0, 180, kArcStep);
    }
}

void DrawAnchorAndReinforcementSection(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const auto& PT = ds.ProfileTable[p];
    const float z = v.values.zoom, cover = ds.BetonDeckung, CE = v.values.coverExcess;
    const float X = v.anchorX, Y = v.anchorY;
    DrawAnchor(AnchorFrame{v, true, X, Y, z});

    if (ds.ZbewehrungEnable == 1) {
        const float dsBar = ds.DurchmesBug[p];
        const int shape = static_cast<int>(ds.Bugelform[p]);
        const float lZ = ds.minSchenkelLgZ[p];
        const float R = (SupplementaryOffset(ds) - dsBar / 2) * z;
        if (ds.StirrupTurned == 0) {
            DrawSupplementaryStirrupSection(v, X + (3 * dsBar + CE) * z, Y, dsBar, shape, lZ);
        } else {
            DrawSupplementaryBarSection(v, X + (dsBar / 2 + CE) * z, Y - R, dsBar, shape, lZ);
            if (static_cast<int>(ds.AnzAnker[p]) == 2)
                DrawSupplementaryBarSection(v, X + (dsBar / 2 + CE) * z, Y + R, dsBar, shape, lZ);
        }
    }

    if (ds.RandBewehrung > 0) {
        const bool kind3 = ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor;
        const float de = ds.RandDurchmesBug[p];
        const float a = kind3 ? de : ds.RandDurchmesBugUsed[p];
        const float lQ = ds.minSchenkelLgQ[p];
        const float c12 = ds.Randabstand3, c11 = ds.Randabstand4, d = ds.BetonDicke;
        const float ro = 3 * a * z, ri = 2 * a * z;
        // The four centres lie 3 a inside the stirrup's outer faces, and X is the channel back,
        // which is why PT[3] comes off the thickness. For d = 200, PT[3] = 30, a cover of 25 and a
        // = 10, xF is 115 mm behind the back.
        const float xN = X + (CE + 3 * a) * z, xF = X + (d - PT[3] - cover - 3 * a) * z;
        const float yU = Y - (c12 - cover - 3 * a) * z, yL = Y + (c11 - cover - 3 * a) * z;
        // The leg length counts from the lower outer face, so the hook's bend centre lies 3 a
        // below the leg's top.
        const float yH = Y + (c11 - cover - lQ + 3 * a) * z;
        const bool hairpin = Hairpins(v), hooked = HookedEdgeShape(v);
        // A hairpin is open at the top: it has bends only at the lower corners, and its far leg
        // ends lQ above the lower outer face. The near leg is either a plain bar or turns into a
        // hook pointing away from the channel.
        if (kind3 && hairpin) {
            BendArcs(v, xN, yL, ro, ri, 180, 270);
            c.line(xN, yL + ro, xF, yL + ro);
            c.line(xN, yL + ri, xF, yL + ri);
            BendArcs(v, xF, yL, ro, ri, 270, 360);
            const float yEnd = yL + (3 * a - lQ) * z;
            c.line(xF + ro, yL, xF + ro, yEnd);
            c.line(xF + ri, yL, xF + ri, yEnd);
            c.line(xF + ro, yEnd, xF + ri, yEnd);
            if (!hooked) {
                const float yTop = yL - (lQ - 3 * a) * z;
                c.moveTo(xN - ro, yL);
                c.lineTo(xN - ro, yTop);
                c.lineTo(xN - ro + de * z, yTop);
                c.lineTo(xN - ro + de * z, yL);
                c.lineTo(xN - ro, yL);
            } else {
                c.line(xN - ro, yH, xN - ro, yL);
                c.line(xN - ri, yH, xN - ri, yL);
                BendArcs(v, xN, yH, ro, ri, 90, 180);
                const float xEnd = xN + (HookLength(de) - 3 * a) * z;
                c.line(xN, yH - ro, xEnd, yH - ro);
                c.line(xN, yH - ri, xEnd, yH - ri);
                c.line(xEnd, yH - ro, xEnd, yH - ri);
            }
        } else {
            // Each bend covers the quarter facing its own corner, and the lines below join them
            // into a closed outer and inner outline.
            BendArcs(v, xN, yU, ro, ri, 90, 180);
            BendArcs(v, xN, yL, ro, ri, 180, 270);
            BendArcs(v, xF, yL, ro, ri, 270, 360);
            BendArcs(v, xF, yU, ro, ri, 0, 90);
            for (float o : {ro, ri}) {
                c.line(xN, yU - o, xF, yU - o);
                c.line(xN, yL + o, xF, yL + o);
                c.line(xN - o, yU, xN - o, yL);
                c.line(xF + o, yU, xF + o, yL);
            }
        }

        // The bars along the member are seen end-on here, as circles moved from the bend centres
        // towards the corners by the same amount on both axes.
        const float b = EdgeBarDiameter(ds);
        const float U = (2 * a - b) / std::sqrt(2.0f);
        const float rb = b * z / 2;
        Circle(c, xN - U * z, yL + U * z, rb);
        Circle(c, xF + U * z, yL + U * z, rb);
        if (kind3 && hairpin && !hooked) Circle(c, xF + U * z, yL + U * z, rb);
        else if (hooked && !v.pages.closedStirrups) Circle(c, xN - U * z, yH - U * z, rb);
        else Circle(c, xN - U * z, yU - U * z, rb);
        // A hairpin has no bend at the far upper corner, so no bar is held there.
        if (!(kind3 && hairpin)) Circle(c, xF + U * z, yU - U * z, rb);
    }
    c.setPenStyle(PenStyle::Solid);
}

} // namespace brevanto
