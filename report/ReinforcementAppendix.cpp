/*
 * Draws the reinforcement appendix of the report: a block of text rows, then a section across the
 * channel and a plan view along it. AddReinforcementAppendix runs the three in that order, because
 * the text block sets the font and cell sizes and settles the page, and the section returns the
 * height at which the plan starts. For each view the dimensions are copied from the design state,
 * shortened on that copy and handed to an Appendix object, so the design state keeps its true
 * values. The Appendix reads the bar sizes and options once when it is built, and its drawing
 * methods then add lines, arcs and labels to the page that was current at that moment.
 */
#include "report/ReinforcementAppendix.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/ReinforcementRules.h"
#include "drawing/ChannelViews.h"
#include "report/ReportCells.h"
#include "report/ReportDrawingKit.h"
#include "report/ReportLayout.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {

// The text cell made last on the current page belongs to a drawing: the
// layout may move it off a line it would cross.
void MarkLastCellAsLabel(ReportLayout& L)
{
    // Must follow directly after a PutCell: back() needs a non-empty page, and std::get throws if
    // the last item is not a text cell.
    std::get<ReportTextCell>(L.ReportCurrentPage().items.back()).label = true;
}

// The corner of the member in the section. AddReinforcementAppendix derives the room for the depth
// from the same left value, so both move together.
constexpr float kSectionLeft = 300, kSectionTop = 120;
constexpr float kArcStep = 5;
constexpr float kPi = 3.14159265358979f;
// The printable width: a plan view longer than this is cut off as a channel
// running on.
constexpr float kPrintableWidth = kReportPageWidth - 2 * kReportMargin;
// A channel longer than this is drawn at this length in the plan view, with a dashed right end and
// without its right edge distance.
constexpr float kLongestDrawnChannel = 500;
const QColor kMediumGrey{160, 160, 164};

// The dimensions an appendix drawing works with: the design state's values,
// cut and compressed for the drawing on these copies only.
struct DrawnDimensions {
    // The numbering does not follow the names: edges 1 and 2 lie left and right of the channel in
    // the plan (c21, c22), edge 3 lies above the channel in the section (c12) and edge 4 below it
    // (c11).
    DrawnDimensions(const DesignState& d, int p)
        : c21(d.Randabstand1), c22(d.Randabstand2), c12(d.Randabstand3), c11(d.Randabstand4), depth(d.BetonDicke),
          legZ(d.minSchenkelLgZ[p]), legQ(d.minSchenkelLgQ[p])
    {
    }
    // Cuts the member's depth (and the tension leg with it) to `room`;
    // true when it was cut.
    bool CutDepth(float room)
    {
        // A depth equal to the room is kept, and so is a NaN, since the comparison is negated.
        // With a room of 250, a depth of 300 becomes 250 and returns true.
        if (!(depth > room))
            return false;
        depth = room;
        // The tension leg runs in the direction of the depth, so it is held to the same room: a
        // leg of 280 becomes 250, one of 200 stays. The edge stirrup's leg runs across the channel
        // and is left alone here.
        legZ = std::min(legZ, room);
        return true;
    }
    float c21, c22, c12, c11, depth, legZ, legQ;
};

// Draws one view from one set of shortened dimensions. It holds references to the design state and
// the layout, so it must not outlive the ReportBuild it was made from.
class Appendix {
public:
    // The dimensions are copied, so cuts have to be finished before this call; later changes to
    // the caller's object have no effect. The kit is bound to the name of the page current now, so
    // the page break check must come first. The profile index is clamped to 1 and up, so row 0 of
    // the tables is not read.
    Appendix(ReportBuild& b, const DrawnDimensions& m)
        : d(b.ds), L(b.L), k(b, b.L.ReportCurrentPage().name),
          p(std::clamp(b.p, 1, static_cast<int>(kProfiles) - 1)), m(m)
    {
        EdgePresence edges;
        for (int e = 1; e <= 4; ++e)
            edges.edge[e] = b.page.edgeChecked[e];
        // Decides which view shows the tension stirrup as a loop. When true, the plan shows the
        // U-shaped loop and the section shows single bars from the side; when false it is the
        // other way round. SectionTension and PlanTension must agree on this.
        along = TensionStirrupAlongChannel(d, edges) == 1;
        kind = d.RandBewehrung;
        dz = d.DurchmesBug[p];
        nz = static_cast<int>(d.AnzAnker[p]);
        hooked = static_cast<int>(d.Bugelform[p]) == 1;
        ec = CoverExcessOf(d, p);
        cl = d.BarClearance;
        hef = d.EffectiveEmbedmentDepth[p];
        // Kind 3 has its own pair of diameters for the edge stirrup and the bars in its corners;
        // the other kinds take both from different fields. Both choices must test the same kind,
        // or the corner bars no longer match the stirrup they lie in.
        dsq = kind == 3 ? d.RandDurchmesBug[p] : d.RandDurchmesBugUsed[p];
        db = kind == 3 ? d.RandDurchmesBugAlt[p] : d.DurchmesRand2[p];
        cover = d.BetonDeckung;
        plugIn = b.page.plugInStirrups;
        closed = b.page.closedStirrups;
        shapeItem = b.page.edgeStirrupShapeItem;
    }

    // Here x runs into the depth of the member and y across the channel, whose axis lies c12 below
    // the upper edge. A cut of 1 draws the far face dashed, as the member goes on there. Returns
    // the y for the next view, 60 below the lower edge: with y0 = 120 and c12 = c11 = 100 that is
    // 380.
    float SectionView(int cut, float x0, float y0)
    {
        const float c12 = m.c12, c11 = m.c11, dd = m.depth, H = c12 + c11, yc = y0 + c12;
        k.Line(x0, y0, x0, y0 + H, Qt::black, 2);
        Face(cut != 1, x0 + dd, y0, x0 + dd, y0 + H);
        Face(d.Randabstand4Enable == 1, x0, y0 + H, x0 + dd, y0 + H);
        Face(d.Randabstand3Enable == 1, x0, y0, x0 + dd, y0);
        ChannelSection(x0, yc);
        // The anchor starts at the channel's back, PT(3) behind the member's face. The
        // reinforcement methods take this same xa as their origin.
        const float xa = x0 + PT(3);
        const float w7 = PT(7), w8 = PT(8), h6 = PT(6), h9 = PT(9), h10 = PT(10);
        // The anchor's outline, mirrored about yc: a taper at the channel over h10 / 2, the shaft
        // of width w7, then the head, which widens to w8 over half of h9. With h6 = 60 and h9 = 10
        // the shaft ends at 50, the widening at 55 and the head at 60.
        Seg(xa, yc - w7 / 2 - h10, xa + h10 / 2, yc - w7 / 2);
        Seg(xa + h10 / 2, yc - w7 / 2, xa + h10 / 2, yc + w7 / 2);
        Seg(xa + h10 / 2, yc + w7 / 2, xa, yc + w7 / 2 + h10);
        Seg(xa + h10 / 2, yc - w7 / 2, xa + h6 - h9, yc - w7 / 2);
        Seg(xa + h10 / 2, yc + w7 / 2, xa + h6 - h9, yc + w7 / 2);
        Seg(xa + h6 - h9, yc - w7 / 2, xa + h6 - h9, yc + w7 / 2);
        Seg(xa + h6 - h9, yc + w7 / 2, xa + h6 - h9 / 2, yc + w8 / 2);
        Seg(xa + h6 - h9 / 2, yc + w8 / 2, xa + h6, yc + w8 / 2);
        Seg(xa + h6, yc - w8 / 2, xa + h6, yc + w8 / 2);
        Seg(xa + h6, yc - w8 / 2, xa + h6 - h9 / 2, yc - w8 / 2);
        Seg(xa + h6 - h9, yc - w7 / 2, xa + h6 - h9 / 2, yc - w8 / 2);
        Seg(xa + h6 - h9 / 2, yc - w8 / 2, xa + h6 - h9 / 2, yc + w8 / 2);
        if (d.ZbewehrungEnable == 1)
            SectionTension(xa, yc);
        if (kind > 0)
            SectionEdge(xa, yc);
        return y0 + 60 + H;
    }

    // Here x runs along the channel and y into the depth, with the channel's face at the bottom (y
    // + dd) and the far face at y. Anchors and stirrups therefore grow towards smaller y.
    void PlanView(int cut, float x, float y)
    {
        const float c21 = m.c21, c22 = m.c22, dd = m.depth, Lch = d.ChannelLength;
        const float h = PT(3), t = PT(11), a4 = PT(4);
        float Lc = std::min(Lch, kLongestDrawnChannel);
        // The member never runs past the printable width: the channel is
        // then cut there and drawn running on.
        const float room = kPrintableWidth - x - c21;
        bool runsOn = Lch > kLongestDrawnChannel;
        // The right edge distance counts only while the channel's end is drawn. With a channel of
        // 350, edges of 125 and room 400, 350 + 125 exceeds the room, so the channel keeps its 350
        // but loses its right edge. The lower limit of 0 covers a left edge that already uses up
        // the room.
        if (Lc + (runsOn ? 0 : c22) > room) {
            Lc = std::max(0.0f, std::min(Lc, room));
            runsOn = true;
        }
        const float len = runsOn ? c21 + Lc : c21 + Lch + c22;
        const float yf = y + dd, ya = y + dd - h;
        Face(cut != 1, x, y, x + len, y);
        k.Line(x, yf, x + len, yf, Qt::black, 2);
        if (d.Randabstand1Enable == 1)
            k.Line(x, y - 1, x, yf + 1, Qt::black, 2);
        else
            k.Line(x, y, x, yf, Qt::black, 1, ReportPenStyle::Dash);
        // A channel that runs on gets a dashed end even when the member has an edge on that side,
        // because the true edge lies beyond the drawing.
        if (d.Randabstand2Enable != 0 && !runsOn)
            k.Line(x + len, y, x + len, yf, Qt::black, 2);
        else
            k.Line(x + len, y - 1, x + len, yf + 1, Qt::black, 1, ReportPenStyle::Dash);
        k.Rect(x + c21, ya, Lc, h, kLight3D);
        k.Line(x + c21, y + dd - h + t, x + c21 + Lc, y + dd - h + t, Qt::black, 1, ReportPenStyle::Dot);
        k.Line(x + c21, y + dd - PT(15), x + c21 + Lc, y + dd - PT(15), Qt::black, 1, ReportPenStyle::Dot);
        const int n = std::clamp(d.AnzahlAnker[p], 0, static_cast<int>(kLoads) - 1);
        const float sp = d.AnchorSpacing[p];
        const float w7 = PT(7), w8 = PT(8), h6 = PT(6), h9 = PT(9), h10 = PT(10);
        // Stops at the count or at the drawn channel's end, whichever comes first. With Lc = 500,
        // a4 = 25 and a spacing of 200 the anchors stand at 25, 225 and 425; a fourth at 625 lies
        // past the limit of 487.5 and is left out.
        for (int i = 1; i <= n && static_cast<float>(i - 1) * sp + a4 <= Lc - a4 / 2; ++i) {
            const float xa = x + c21 + a4 + static_cast<float>(i - 1) * sp;
            if (d.ZbewehrungEnable == 1)
                PlanTension(xa, ya);
            if (kind == 3)
                PlanEdge(xa, ya);
            // The anchor of the section turned by a quarter: lengths are now taken off ya, the
            // channel's back, towards smaller y.
            Seg(xa - w8 / 2, ya, xa - w7 / 2, ya - h10 / 2);
            Seg(xa - w7 / 2, ya - h10 / 2, xa + w7 / 2, ya - h10 / 2);
            Seg(xa + w8 / 2, ya, xa + w7 / 2, ya - h10 / 2);
            Seg(xa - w7 / 2, ya - (h6 - h9), xa - w7 / 2, ya - h10 / 2);
            Seg(xa + w7 / 2, ya - (h6 - h9), xa + w7 / 2, ya - h10 / 2);
            Seg(xa - w7 / 2, ya - (h6 - h9), xa + w7 / 2, ya - (h6 - h9));
            Seg(xa + w7 / 2, ya - (h6 - h9), xa + w8 / 2, ya - (h6 - h9 / 2));
            Seg(xa - w7 / 2, ya - (h6 - h9), xa - w8 / 2, ya - (h6 - h9 / 2));
            Seg(xa - w8 / 2, ya - (h6 - h9 / 2), xa + w8 / 2, ya - (h6 - h9 / 2));
            Seg(xa + w8 / 2, ya - (h6 - h9 / 2), xa + w8 / 2, ya - h6);
            Seg(xa - w8 / 2, ya - (h6 - h9 / 2), xa - w8 / 2, ya - h6);
            Seg(xa - w8 / 2, ya - h6, xa + w8 / 2, ya - h6);
        }
    }

    // The factor by which the edges along the channel were compressed. It must be set between
    // construction and PlanView; PlanTension shortens its hooks by it so that they keep in step
    // with the edges. The section is drawn with the initial 1.
    float edgeScale = 1;

private:
    float PT(int j) const { return d.ProfileTable[p][j]; }
    void Seg(float xa, float ya, float xb, float yb, const QColor& colour = Qt::black,
             ReportPenStyle style = ReportPenStyle::Solid)
    {
        k.Line(xa, ya, xb, yb, colour, 1, style);
    }
    void Face(bool solid, float x1, float y1, float x2, float y2)
    {
        if (solid)
            k.Line(x1, y1, x2, y2, Qt::black, 2);
        else
            k.Line(x1, y1, x2, y2, Qt::black, 1, ReportPenStyle::Dash);
    }
    // Angles are in degrees and run anticlockwise as seen on the page: 0 is right, 90 up (smaller
    // y), 180 left and 270 down. An arc from 90 to 270 is thus the left half of a circle.
    void Arc(float cx, float cy, float r, float a0, float a1) { k.Arc(Qt::black, cx, cy, r, a0, a1, kArcStep); }
    void Circle(float cx, float cy, float r, const QColor& fill, const QColor& frame = Qt::black,
                ReportPenStyle style = ReportPenStyle::Solid)
    {
        ReportShape shape;
        shape.kind = ReportShapeKind::Ellipse;
        shape.box = QRectF(cx - r, cy - r, 2 * r, 2 * r);
        shape.fill = fill;
        shape.frame = frame;
        shape.frameStyle = style;
        k.Shape(shape);
    }
    // Shows the inside of a bend as a full circle. The callers add the black inner arc of the same
    // radius after it.
    void BendingCircle(float cx, float cy, float r)
    {
        Circle(cx, cy, r, Qt::transparent, kReportBlue, ReportPenStyle::DashDotDot);
    }
    // A horizontal dimension line from x over length, without its text, which the caller adds with
    // BandCell. With a tick length of 10 the ticks reach 3 above and 5 below the line, and the
    // line runs 2 past both ends.
    void Dimension(float x, float y, float length)
    {
        const float T = d.DimTickLength, D = d.DimDotRadius, a = 0.3f * T, e = 0.5f * T;
        Seg(x, y - a, x, y + e, kReportBlue);
        Seg(x + length, y - a, x + length, y + e, kReportBlue);
        Seg(x - 0.2f * T, y, x + length + 0.2f * T, y, kReportBlue);
        Circle(x, y, 0.7f * D, kMediumGrey, kReportBlue);
        Circle(x + length, y, 0.7f * D, kMediumGrey, kReportBlue);
    }
    // A label of the drawing, a text cell of the column band at a page
    // position's band top; it may move off a line it would cross.
    void BandCell(float left, float top, const QString& text, int size)
    {
        PutCell(L, static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)), text, size);
        MarkLastCellAsLabel(L);
    }
    // The distance from the anchor's axis to a tension bar's axis: half the shaft, the clearance
    // and half the bar, capped at 0.75 of the embedment depth. A shaft of 16, clearance 10 and a
    // bar of 12 give 8 + 10 + 6 = 24. PlanEdge works out the same value for itself, so the two
    // must change together.
    float E() const { return std::min(PT(7) / 2 + cl + dz / 2, 0.75f * hef); }

    // Draws the channel's cross-section about its axis yc from four rounded corners, inner radius
    // r and outer radius r + t, joined by straight lines. The corner centres lie r + t inside the
    // outer faces, so arcs and lines meet.
    void ChannelSection(float x0, float yc)
    {
        const float bw = PT(2), h = PT(3), t = PT(11), sl = PT(13), l = PT(16), r = PT(17);
        const bool inclined = d.Schienenprofil >= 3 && d.Schienenprofil <= 6;
        // An inclined lip needs its front corner bent by 120 degrees instead of 90, so the arcs
        // start at 150 or end at 210 rather than at 180.
        const float thetaP = inclined ? 150 : 180, thetaM = inclined ? 210 : 180;
        const QPointF Cp(x0 + r + t, yc + (bw / 2 - r - t)), Cm(x0 + r + t, yc - (bw / 2 - r - t));
        const float bx = x0 + h - r - t;
        const float c30 = std::cos(30 * kPi / 180), s30 = 0.5f;
        const float c60 = 0.5f, s60 = c30;
        // One lip, with sign 1 for the lower side and -1 for the upper. The inclined lip starts
        // where the corner arcs end and runs at a right angle to their radius, so it joins without
        // a kink; its length is l. The straight lip lies in the member's face and reaches from the
        // corner to half the slot width sl.
        const auto lip = [&](const QPointF& C, float sign) {
            if (inclined) {
                const float cx = static_cast<float>(C.x()), cy = static_cast<float>(C.y());
                const float ax = cx - c30 * (r + t), ay = cy - sign * s30 * (r + t);
                const float bxx = cx - c30 * r, by = cy - sign * s30 * r;
                const float vx = c60 * l, vy = -sign * s60 * l;
                Seg(ax, ay, ax + vx, ay + vy);
                Seg(bxx, by, bxx + vx, by + vy);
                Seg(ax + vx, ay + vy, ax + vx + c30 * t, ay + vy + sign * s30 * t);
            } else {
                Seg(x0, yc + sign * sl / 2, x0, yc + sign * (bw / 2 - t - r));
                Seg(x0, yc + sign * sl / 2, x0 + t, yc + sign * sl / 2);
                Seg(x0 + t, yc + sign * sl / 2, x0 + t, yc + sign * (bw / 2 - t - r));
            }
        };
        const float cpx = static_cast<float>(Cp.x()), cpy = static_cast<float>(Cp.y()),
                    cmy = static_cast<float>(Cm.y());
        lip(Cp, 1);
        Arc(cpx, cpy, r, thetaP, 270);
        Seg(cpx, cpy + r, bx, cpy + r);
        Arc(bx, cpy, r, 270, 360);
        Arc(cpx, cpy, r + t, thetaP, 270);
        Arc(bx, cpy, r + t, 270, 360);
        Seg(cpx, yc + bw / 2, bx, yc + bw / 2);
        lip(Cm, -1);
        Arc(cpx, cmy, r, 90, thetaM);
        Seg(cpx, cmy - r, bx, cmy - r);
        Arc(bx, cmy, r, 0, 90);
        Arc(cpx, cmy, r + t, 90, thetaM);
        Arc(bx, cmy, r + t, 0, 90);
        Seg(cpx, yc - bw / 2, bx, yc - bw / 2);
        Seg(x0 + h - t, cmy, x0 + h - t, cpy);
        Seg(x0 + h, cmy, x0 + h, cpy);
    }

    void SectionTension(float xa, float yc)
    {
        const float LgZ = m.legZ;
        if (along) {
            // The bar's overall length is the full leg. With dz = 12 and a leg of 200, a hooked
            // bar has xe = xs + 188; the round front adds 6 and the end circle another 6, which
            // makes 200. The filled circle is the hook seen end on, as it turns out of this plane.
            const float e = E(), xs = xa + dz / 2 + ec, xe = xs + LgZ - (hooked ? dz : dz / 2);
            for (int bar = 0; bar < (nz == 2 ? 2 : 1); ++bar) {
                const float yb = bar == 0 ? yc - e : yc + e;
                Arc(xs, yb, dz / 2, 90, 270);
                Seg(xs, yb + dz / 2, xe, yb + dz / 2);
                Seg(xs, yb - dz / 2, xe, yb - dz / 2);
                if (hooked)
                    Circle(xe, yb, dz / 2, kMediumGrey);
                else
                    Seg(xe, yb - dz / 2, xe, yb + dz / 2);
            }
            return;
        }
        // The loop's outer radius is 3 dz and its inner radius 2 dz, which leaves a bar of
        // thickness dz. The straight part is the leg less the bend in front, and less a second
        // bend of 3 dz when a hook follows, so the overall length stays the leg.
        const float xs = xa + 3 * dz + ec, xe = xs + LgZ - (hooked ? 6 * dz : 3 * dz);
        Arc(xs, yc, 3 * dz, 90, 270);
        Seg(xs, yc + 3 * dz, xe, yc + 3 * dz);
        Seg(xs, yc - 3 * dz, xe, yc - 3 * dz);
        BendingCircle(xs, yc, 2 * dz);
        Arc(xs, yc, 2 * dz, 90, 270);
        Seg(xs, yc + 2 * dz, xe, yc + 2 * dz);
        Seg(xs, yc - 2 * dz, xe, yc - 2 * dz);
        if (!hooked) {
            Seg(xe, yc + 2 * dz, xe, yc + 3 * dz);
            Seg(xe, yc - 2 * dz, xe, yc - 3 * dz);
            return;
        }
        // The straight part of the hook: the outer bend already covers 3 dz of the hook's length.
        const float hl = StirrupLegLength(dz) - 3 * dz;
        // The hooks turn outwards. A centre 5 dz off the axis lets the outer arc of 3 dz meet the
        // leg's inner line at 2 dz, and the inner arc of 2 dz meet its outer line at 3 dz.
        const float uy = yc - 5 * dz, dy = yc + 5 * dz;
        Arc(xe, uy, 3 * dz, 270, 360);
        Seg(xe + 3 * dz, uy - hl, xe + 3 * dz, uy);
        Arc(xe, uy, 2 * dz, 270, 360);
        Seg(xe + 2 * dz, uy - hl, xe + 2 * dz, uy);
        Seg(xe + 2 * dz, uy - hl, xe + 3 * dz, uy - hl);
        Arc(xe, dy, 3 * dz, 0, 90);
        Seg(xe + 3 * dz, dy, xe + 3 * dz, dy + hl);
        BendingCircle(xe, dy, 2 * dz);
        Arc(xe, dy, 2 * dz, 0, 90);
        Seg(xe + 2 * dz, dy, xe + 2 * dz, dy + hl);
        Seg(xe + 2 * dz, dy + hl, xe + 3 * dz, dy + hl);
    }

    // Draws the edge stirrup as a plug-in form open at the top, or else as a closed rectangle with
    // four bends. In both, the bend centres lie 3 s inside the outline, the outline keeps the
    // cover c to the member's edges and far face, and it stands ec behind the channel.
    void SectionEdge(float xa, float yc)
    {
        const float c12 = m.c12, c11 = m.c11, dd = m.depth, h = PT(3), c = cover;
        const float s = dsq, LgQ = m.legQ;
        const float yb = yc + c11 - c - 3 * s, yt = yc - (c12 - c - 3 * s);
        const float xn = xa + ec + 3 * s, xf = xa + dd - h - c - 3 * s, W = dd - h - ec - c - 6 * s;
        // The bend centre of the near leg's upper end, such that the leg measures LgQ overall: LgQ
        // up from the stirrup's lower outline, then 3 s back down.
        const float yh = yc + c11 - c - LgQ + 3 * s;
        const bool plug = kind == 3 && plugIn;
        if (plug) {
            Arc(xn, yb, 3 * s, 180, 270);
            Seg(xn, yb + 3 * s, xn + W, yb + 3 * s);
            BendingCircle(xn, yb, 2 * s);
            Arc(xn, yb, 2 * s, 180, 270);
            Seg(xn, yb + 2 * s, xn + W, yb + 2 * s);
            const float g = LgQ - 3 * s;
            Arc(xf, yb, 3 * s, 270, 360);
            Seg(xf + 3 * s, yb - g, xf + 3 * s, yb);
            Arc(xf, yb, 2 * s, 270, 360);
            Seg(xf + 2 * s, yb - g, xf + 2 * s, yb);
            Seg(xf + 2 * s, yb - g, xf + 3 * s, yb - g);
            // The near leg either ends in a bend with a hook into the member, or stops straight at
            // the height of the far leg. The straight part v between the bends is the leg less 3 s
            // at both ends.
            if (shapeItem != 0) {
                const float v = LgQ - 6 * s, kk = StirrupLegLength(s) * edgeScale - 3 * s;
                Arc(xn, yh, 3 * s, 90, 180);
                Seg(xn - 3 * s, yh, xn - 3 * s, yh + v);
                BendingCircle(xn, yh, 2 * s);
                Arc(xn, yh, 2 * s, 90, 180);
                Seg(xn - 2 * s, yh, xn - 2 * s, yh + v);
                Seg(xn, yh - 2 * s, xn + kk, yh - 2 * s);
                Seg(xn, yh - 3 * s, xn + kk, yh - 3 * s);
                Seg(xn + kk, yh - 3 * s, xn + kk, yh - 2 * s);
            } else {
                Seg(xn - 3 * s, yb - g, xn - 3 * s, yb);
                Seg(xn - 2 * s, yb - g, xn - 2 * s, yb);
                Seg(xn - 3 * s, yb - g, xn - 2 * s, yb - g);
            }
            // The eccentricity is measured from the member's face to the axis of the near leg:
            // channel height, excess and half a bar. The lever arm z continues from that point.
            const float x0 = xa - h, yd = yc - d.rbqLbZ[p] / 2, nn = h + ec + s / 2;
            const float z = d.ShearReinfLeverArm[p];
            Dimension(x0, yd, nn);
            BandCell(x0 - 20, yd - 100, QStringLiteral("e"), 10);
            // The index is set off from the truncated position of its letter, so the gap between
            // the two is a whole 7 and 4.
            BandCell(std::trunc(x0 - 20) + 7, std::trunc(yd - 100) + 4, QStringLiteral("s"), 8);
            Seg(x0 + nn + z * edgeScale, yd - 75, x0 + nn + z * edgeScale, yd + 75, kReportBlue,
                ReportPenStyle::DashDot);
            Dimension(x0 + nn, yd, z);
            BandCell(x0 + nn + z / 2 - 5, yd - 100, QStringLiteral("z"), 10);
        } else {
            // The distance between the upper and lower bend centres: the full height less the
            // cover and 3 s at both ends.
            const float V = c12 + c11 - 2 * c - 6 * s;
            Arc(xn, yt, 3 * s, 90, 180);
            Seg(xn - 3 * s, yt, xn - 3 * s, yt + V);
            BendingCircle(xn, yt, 2 * s);
            Arc(xn, yt, 2 * s, 90, 180);
            Seg(xn - 2 * s, yt, xn - 2 * s, yt + V);
            Seg(xn, yt - 2 * s, xn + W, yt - 2 * s);
            Seg(xn, yt - 3 * s, xn + W, yt - 3 * s);
            Arc(xf, yt, 3 * s, 0, 90);
            Seg(xf + 3 * s, yt, xf + 3 * s, yt + V);
            Arc(xf, yt, 2 * s, 0, 90);
            Seg(xf + 2 * s, yt, xf + 2 * s, yt + V);
            Arc(xn, yb, 3 * s, 180, 270);
            Seg(xn, yb + 3 * s, xn + W, yb + 3 * s);
            Arc(xn, yb, 2 * s, 180, 270);
            Seg(xn, yb + 2 * s, xn + W, yb + 2 * s);
            Arc(xf, yb, 3 * s, 270, 360);
            Arc(xf, yb, 2 * s, 270, 360);
        }
        // Lays a bar into the bend at 45 degrees so that it touches the inner radius of 2 s. With
        // s = 10 and db = 12 its centre is 14 from the bend centre, which is about 9.9 in x and in
        // y.
        const float q = (2 * s - db / 2) / std::sqrt(2.0f), r = db / 2;
        Circle(xn - q, yb + q, r, Qt::transparent);
        Circle(xf + q, yb + q, r, Qt::transparent);
        // A plug-in stirrup with straight legs has no upper bend to hold a bar, so it gets the two
        // lower bars alone.
        if (!(plug && shapeItem == 0))
            Circle(xn - q, (shapeItem != 0 && !closed ? yh : yt) - q, r, Qt::transparent);
        if (!plug)
            Circle(xf + q, yt - q, r, Qt::transparent);
    }

    // The counterpart of SectionTension for one anchor at xa: separate bars beside the anchor
    // where the section shows the loop, and the loop where the section shows bars.
    void PlanTension(float xa, float ya)
    {
        const float LgZ = m.legZ;
        if (!along) {
            const float e = E(), yb = ya - (dz / 2 + ec), yt = yb - (LgZ - (hooked ? 3.5f * dz : dz / 2));
            const auto bar = [&](float x1) {
                Arc(x1, yb, dz / 2, 180, 360);
                Seg(x1 + dz / 2, yt, x1 + dz / 2, yb);
                Seg(x1 - dz / 2, yt, x1 - dz / 2, yb);
                if (hooked)
                    Circle(x1, yt, dz / 2, kMediumGrey);
                else
                    Seg(x1 - dz / 2, yt, x1 + dz / 2, yt);
            };
            // A single bar stands left of the anchor, and PlanEdge relies on that side when it
            // places its own legs. The two dimensions sit at one and two thirds of the leg to keep
            // them apart: a from bar to anchor, b = 2 e from bar to bar.
            const float x1 = xa - e;
            bar(x1);
            Dimension(x1, yb - 0.33f * LgZ, e);
            BandCell(x1 + 2, yb - 0.33f * LgZ - 100, QStringLiteral("a"), 10);
            if (nz == 2) {
                bar(xa + e);
                Dimension(x1, yb - 0.67f * LgZ, 2 * e);
                BandCell(xa - 4, yb - 0.67f * LgZ - 100, QStringLiteral("b"), 10);
            }
            return;
        }
        const float yb = ya - (3 * dz + ec), yt = yb - (LgZ - (hooked ? 7 * dz : 3.5f * dz));
        for (float r : {3 * dz, 2 * dz}) {
            Arc(xa, yb, r, 180, 360);
            Seg(xa + r, yt, xa + r, yb);
            Seg(xa - r, yt, xa - r, yb);
        }
        if (!hooked) {
            Seg(xa + 2 * dz, yt, xa + 3 * dz, yt);
            Seg(xa - 2 * dz, yt, xa - 3 * dz, yt);
            return;
        }
        // The hooks lie along the channel, so their length shrinks with the compressed edges. With
        // a hook length of 100, dz = 10 and a scale of 0.5 the straight part is 50 - 30 = 20
        // instead of 70.
        const float kk = StirrupLegLength(dz) * edgeScale - 3 * dz;
        const float hlx = xa - 5 * dz;
        Arc(hlx, yt, 3 * dz, 0, 90);
        Seg(hlx - kk, yt - 3 * dz, hlx, yt - 3 * dz);
        Arc(hlx, yt, 2 * dz, 0, 90);
        Seg(hlx - kk, yt - 2 * dz, hlx, yt - 2 * dz);
        Seg(hlx - kk, yt - 2 * dz, hlx - kk, yt - 3 * dz);
        const float hrx = xa + 5 * dz, hry = yt + 1;
        Arc(hrx, hry, 3 * dz, 90, 180);
        Seg(hrx, hry - 3 * dz, hrx + kk, hry - 3 * dz);
        Arc(hrx, hry, 2 * dz, 90, 180);
        Seg(hrx, hry - 2 * dz, hrx + kk, hry - 2 * dz);
        Seg(hrx + kk, hry - 2 * dz, hrx + kk, hry - 3 * dz);
    }

    void PlanEdge(float xa, float ya)
    {
        const float w7 = PT(7), cap = 0.75f * hef;
        // Both offsets from the anchor's axis have the same cap: eq for an edge stirrup beside the
        // anchor, et for the tension bar that may already stand there.
        const float eq = std::min(w7 / 2 + cl + dsq / 2, cap), et = std::min(w7 / 2 + cl + dz / 2, cap);
        const int nq = static_cast<int>(d.RandAnzAnker[p]);
        float oL = eq, oR = eq;
        // Keeps the edge stirrups clear of the tension bars. With one tension bar on the left, a
        // pair goes outside it and to the free right side, while a single stirrup moves to the
        // right, hence the negative offset. With dsq = 10, cl = 20 and et = 30 a pair gets 55 left
        // and 30 right. Two tension bars push both stirrups outside.
        if (d.ZbewehrungEnable != 0 && nz == 1) {
            if (nq != 1) {
                oL = dsq / 2 + cl + et;
                oR = et;
            } else {
                oL = -et;
            }
        } else if (d.ZbewehrungEnable != 0 && nz == 2) {
            oL = oR = dsq / 2 + cl + et;
        }
        // The distance between the axes of the near and far legs, taken from the depth as cut. It
        // ends with the far axis one cover and half a bar inside the far face.
        const float r = dsq / 2, yb = ya - (dsq / 2 + ec), G = m.depth - (dsq / 2 + ec) - PT(3) - dsq / 2 - cover;
        const float Lh = StirrupLegLength(dsq);
        // One stirrup seen from above: a strip of the bar's width with round ends. Filled circles
        // mark legs that end open towards the viewer. With shape 1 the near leg carries a hook of
        // length Lh, which is also outlined when it reaches as far as the far leg (G <= Lh); the
        // far circle is then left unfilled.
        const auto leg = [&](float xl) {
            Arc(xl, yb, r, 180, 360);
            if (plugIn && shapeItem == 0)
                Circle(xl, yb, r, kMediumGrey);
            if (plugIn && shapeItem == 1) {
                const float yl = yb + r - Lh;
                Seg(xl - r, yl, xl + r, yl);
                if (G <= Lh) {
                    Seg(xl - r, yl, xl - r, yb);
                    Seg(xl + r, yl, xl + r, yb);
                }
            }
            Seg(xl + r, yb - G, xl + r, yb);
            Seg(xl - r, yb - G - 1, xl - r, yb);
            Arc(xl, yb - G, r, 0, 180);
            if (plugIn && (shapeItem == 0 || (shapeItem == 1 && G > Lh)))
                Circle(xl, yb - G, r, kMediumGrey);
        };
        // The first stirrup is drawn whatever the count says; a second one needs a count of
        // exactly 2.
        leg(xa - oL);
        if (nq == 2)
            leg(xa + oR);
    }

    const DesignState& d;
    ReportLayout& L;
    ReportDrawingKit k;
    const int p;
    const DrawnDimensions m;
    bool along = false, hooked = false, plugIn = false, closed = false;
    int kind = 0, nz = 1, shapeItem = 0;
    // dz, dsq and db are the diameters of the tension stirrup, the edge stirrup and the corner
    // bars. ec is added between the channel's back and the stirrups, and cl is the gap kept beside
    // the anchor.
    float dz = 0, ec = 0, cl = 0, hef = 0, dsq = 0, db = 0, cover = 0;
};

// Writes the titles and the rows for the reinforcement in use. It also leaves the base font and
// cell size in the layout, which later cells of this appendix depend on.
void TextBlock(ReportBuild& b)
{
    ReportLayout& L = b.L;
    const DesignState& d = b.ds;
    const auto& T = b.T;
    const int p = std::clamp(b.p, 1, static_cast<int>(kProfiles) - 1);
    L.ReportCursorY = 900;
    L.ReportBaseFontSize = 8;
    L.CheckPageBreak();
    L.ReportCellWidth = static_cast<int32_t>(kReportPageWidth);
    L.ReportCellHeight = static_cast<int32_t>(std::trunc(L.ReportBaseFontSize * 2.5));
    const int fb = L.ReportBaseFontSize, x = L.ReportLeftX;
    // Read only after the page break check, since the check may move the cursor.
    int y = L.ReportCursorY;
    PutCell(L, x, y, T[924], fb + 2);
    PutCell(L, 300, y, d.TitleSectionView, fb + 2, true);
    // The section's title stands over the section, which may reach up to it.
    MarkLastCellAsLabel(L);
    // Steps y down before it writes, through the captured reference, so the order of calls is the
    // order of the rows. The symbol is set 2 higher because its font is 2 larger than the text
    // beside it.
    const auto limitRow = [&](const char* bar) {
        y += fb + L.ReportLineGap;
        PutCell(L, x + 10, y - 2, QString::fromLatin1(bar), fb + 2);
        PutCell(L, x + 30, y, QStringLiteral(" ") + QChar(0x2264) + QStringLiteral(" 20 mm"), fb);
    };
    if (d.ZbewehrungEnable == 1) {
        y += fb + L.ReportLineGap + 2;
        PutCell(L, x, y, T[925], fb);
        limitRow("a");
        if (static_cast<int>(d.AnzAnker[p]) == 2)
            limitRow("b");
    }
    if (d.RandBewehrung == 3) {
        y += fb + L.ReportLineGap;
        PutCell(L, x, y, T[926], fb);
        const auto valueRow = [&](const char* symbol, const char* sub, float v) {
            y += fb + L.ReportLineGap;
            PutCell(L, x + 10, y - 2, QString::fromLatin1(symbol), fb + 2);
            if (sub)
                PutCell(L, x + 18, y + 3, QString::fromLatin1(sub), fb - 2);
            PutCell(L, x + 30, y, QStringLiteral(" = ") + FormatFixed(v, 15, 1) + QStringLiteral(" mm"), fb);
        };
        // A value of zero or less gets no row, and the rows below it move up.
        if (d.ShearReinfEccentricity[p] > 0)
            valueRow("e", "s", d.ShearReinfEccentricity[p]);
        if (d.ShearReinfLeverArm[p] > 0)
            valueRow("z", nullptr, d.ShearReinfLeverArm[p]);
    }
    L.ReportCursorY = y;
}

} // namespace

// Runs the text block, the section and the plan in turn. Each drawing starts from a fresh copy of
// the design values, so the section's cuts do not carry over into the plan.
void AddReinforcementAppendix(ReportBuild& b)
{
    const DesignState& d = b.ds;
    ReportLayout& L = b.L;
    const int p = std::clamp(b.p, 1, static_cast<int>(kProfiles) - 1);
    TextBlock(b);
    L.ReportAppendixScale = 1;

    // Section view: the depth cut to the room right of it; long edges
    // across the channel drawn at the cap, the part of the edge stirrup's
    // leg beside each scaled with them.
    // The room right of the drawing's left edge: the usable width of the
    // page (the header band's span) less the side margin.
    DrawnDimensions section(d, p);
    const float w1 = kPrintableWidth - L.ReportSideMargin - kSectionLeft;
    const int sectionCut = section.CutDepth(w1) ? 1 : 0;
    const float cap = d.EdgeDrawCap;
    // Splits the stirrup's leg at the channel's axis: q1 below it down to the cover, q2 the rest
    // above. Each part is scaled before its edge is overwritten, as the ratio needs the old edge.
    // With c11 = 400, cover 30, a leg of 500 and a cap of 200, q1 goes from 370 to 185; with c12 =
    // 100 untouched, q2 stays 130 and the leg becomes 315.
    float q1 = section.c11 - d.BetonDeckung, q2 = section.legQ - q1;
    if (section.c11 > cap) {
        q1 = cap * q1 / section.c11;
        section.c11 = cap;
    }
    if (section.c12 > cap) {
        q2 = cap * q2 / section.c12;
        section.c12 = cap;
    }
    section.legQ = q1 + q2;
    L.ReportCursorY = static_cast<int32_t>(kSectionTop);
    const float y2 = Appendix(b, section).SectionView(sectionCut, kSectionLeft, kSectionTop);

    // Plan view: the depth cut to the page's foot, the edges along the
    // channel compressed to a sum of 250.
    DrawnDimensions plan(d, p);
    // The section's height decides how much depth the plan may show, so the section has to be
    // drawn first.
    const int planCut = plan.CutDepth(static_cast<float>(kReportPageBreakY) - y2) ? 1 : 0;
    const float along = plan.c21 + plan.c22;
    // Edges of 300 and 200 add up to 500, so both are halved to 150 and 100. A sum up to 250 keeps
    // the scale at 1, which also avoids dividing by a sum of zero.
    const float edgeScale = along > 250 ? 250 / along : 1.0f;
    plan.c21 *= edgeScale;
    plan.c22 *= edgeScale;
    L.ReportCursorY = static_cast<int32_t>(std::trunc(y2));
    QString title = d.TitlePlanView;
    const bool tension = d.ZbewehrungEnable == 1, edge = d.RandBewehrung == 3;
    if (tension || edge) {
        title += QStringLiteral(": ( ");
        if (tension)
            title += b.T[927];
        if (tension && edge)
            title += QStringLiteral(" + ");
        if (edge)
            title += b.T[928];
        title += QStringLiteral(" )");
    }
    PutCell(L, L.ReportLeftX, static_cast<int>(std::trunc(y2)) - 80 - 28, title, L.ReportBaseFontSize + 2, true);
    // Built only now because the constructor copies the compressed edges; the scale is passed on
    // separately for the hooks.
    Appendix view(b, plan);
    view.edgeScale = edgeScale;
    view.PlanView(planCut, static_cast<float>(L.ReportLeftX), static_cast<float>(L.ReportCursorY));
}

} // namespace brevanto
