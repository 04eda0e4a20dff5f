/*
 * Draws a design's bracket into the report as two views, followed by its input data and the
 * actions on it as text. DrawBracketView builds a BracketView for each attempt, lets HighestY push
 * the title down, draws the views with Figure and measures the page items that came of it. A
 * drawing that fits the paper, or the last one tried, gets its Texts; another is erased and drawn
 * again further across or smaller. Inside a BracketView, Title fixes the face top that both views
 * hang from, and the section title then moves the running top that the section and the texts start
 * from. KonBerJ chooses the variant: 2 is cut through the slab edge, 1 and 3 across the channel
 * with the bracket on the slab's surface.
 */
#include "report/BracketPage.h"

#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "drawing/ChannelViews.h"
#include "report/MemberFigures.h"
#include "report/ReportCells.h"
#include "report/ReportDrawingKit.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brevanto {

namespace {

// The highest page y a bracket drawing may reach: below it lies the page
// header.
constexpr float kBracketHighestTop = 90;
constexpr int kFont = 8; // label size; titles 11, bolt numbers 6
const QColor kLoadPointGreen{0, 255, 0};
const QColor kPlateTeal{0, 128, 128};

// Dimension labels are formatted with no decimals, while the line beside them keeps the unrounded
// length. Bolt distances go through LengthWithItsDecimals instead, so that their fractions stay
// readable.
QString Mm(float v) { return FormatFixed(v, 15, 0); }
QString Force(const char* prefix, float v, const char* unit)
{
    return QString::fromLatin1(prefix) + FormatFixed(v, 15, 2) + QString::fromLatin1(unit);
}

// One attempt at the drawing. The scale and the left margin are copied when the object is made, so
// a change of ReportDrawingScale reaches the drawing only through a new object. HighestY may be
// called at once; Texts needs Figure before it, because it starts from the top that the section
// view leaves. The build, its design state and the layout are held by reference and must outlive
// the object.
class BracketView {
public:
    // The drawing goes on the page the long form made for it, the current
    // one: "Page2", unless a long page 1 ran on to a page of its own.
    BracketView(const ReportBuild& b, float x0)
        : b_(b), d(b.ds), L(b.L), k(b, b.L.ReportCurrentPage().name), p(std::clamp(b.p, 1, static_cast<int>(kProfiles) - 1)),
          variant(d.KonBerJ), s(b.L.ReportDrawingScale), x0(x0)
    {
        // In the first view the first two edge distances lie left and right of the channel's ends,
        // the third above its axis and the fourth below. The slab-top section turns this by a
        // quarter: the fourth lies left of the channel and the third right of it.
        c21 = d.Randabstand1;
        c22 = d.Randabstand2;
        c12 = d.Randabstand3;
        c11 = d.Randabstand4;
        ar1 = d.KonAr1;
        ar2 = d.KonAr2;
        aL = d.LoadArrowLength;
        // These values index tables and arrays, so they are held in range whatever the design
        // state contains. Anchor types and bolts count from 1: the bolt loops run from 1 up to and
        // including `bolts`, which is why it stops at kLoads - 1.
        bolt = std::clamp(d.Durchmesser[p], 0, static_cast<int>(kBoltSizeRows) - 1);
        anchorType = std::clamp(d.AnchorType, 1, static_cast<int>(kAnchorTypes) - 1);
        bolts = std::clamp(d.KonBoltAnz, 0, static_cast<int>(kLoads) - 1);
        // The load point's distances from the plate's left edge (armX), up from its lower edge
        // (armY) and out from the concrete (armZ). Variant 2 counts KonAy from the upper edge, so
        // it is turned round: with ar1 50, ar2 150 and KonAy 40, armY is 160, which puts the point
        // 40 below the upper edge. Variant 1 loads the lower edge itself, variant 3 the plate's
        // outer face.
        armX = variant == 2 ? d.KonB / 2 : d.KonAx;
        armY = variant == 1 ? 0.0f : variant == 2 ? ar1 + ar2 - d.KonAy : d.KonAy;
        armZ = variant == 3 ? d.Anbauteildicke : d.KonAz;
    }

    // The page y of the drawing's highest object for a top y: the title,
    // the face, the plate-width label above the plate, and the load point
    // with its Vxd text, arrow head and moment sign, which stand far up when
    // the load lies far behind the plate.
    float HighestY(float y) const
    {
        // Page y grows downwards, so the smallest value is the highest object. The positions
        // repeat those of Title and FirstView and must change with them. Every term moves one for
        // one with y, so the caller can add the whole shortfall to y in one step. The 13 is the
        // radius of the moment arc that FirstView draws round the line of the load.
        const float t0 = FaceTop(y), yp = t0 + (c12 - ar1) * s;
        const float label = static_cast<float>(MeasureReportText(kFont, Mm(d.KonB)).height()) + 2;
        const float yq = t0 + (c12 + ar2 - armY) * s;
        const float load = std::min(VxdTop(yq), yq - (variant == 3 ? 13.0f : 6.0f) * s);
        return std::min({y, t0, yp - 80 * s - label, load});
    }

    // The two views, from the title at y on.
    void Figure(float y)
    {
        // The order is fixed: Title sets t0, FirstView hangs the face and the plate from it, and
        // the section takes its own start from t0 and the plate's lower edge.
        Title(y);
        FirstView();
        if (variant == 2)
            SlabEdgeSection();
        else
            SlabTopSection();
    }

private:
    // Columns of the profile, bolt and anchor tables, in the rows the constructor settled; callers
    // multiply by s themselves. As the sections use the profile's columns, 2 is the channel's
    // width, 3 its depth, 11 its wall thickness and 13 the opening between the lips.
    float PT(int j) const { return d.ProfileTable[p][j]; }
    float BN(int j) const { return d.BoltNutTable[bolt][j]; }
    float A(int j) const { return d.AnchorTable[anchorType][j]; }
    // Chosen so that the plate's upper edge, FaceTop + (c12 - ar1) * s, always comes to y + kFont
    // + 80 * s + 10, however far the plate stands from the face's top. With y 80 and s 0.5 that is
    // 138, and the width dimension 80 * s above it lies at 98, under the title's start.
    float FaceTop(float y) const { return y + kFont + 80 * s + 10 - (c12 - ar1) * s; }
    static QSizeF M(const QString& text, int size = kFont) { return MeasureReportText(size, text); }
    // The top of the Vxd text beside the load point at yq.
    float VxdTop(float yq) const
    {
        // Used by HighestY and by FirstView, so the height reserved and the height drawn cannot
        // drift apart. Variant 3 sets the text wholly above yq because the Mxd text follows under
        // it; otherwise it is centred on yq.
        const float hv = Ht(Force("Vxd = ", d.KonVxd, "kN"));
        return variant == 3 ? yq - hv : yq - hv / 2;
    }

    // A label at (left, top) padded by pw, ph; rotated labels swap the sides.
    void Label(const QString& text, float left, float top, float pw, float ph, int rotation = 0,
               const QColor& colour = Qt::black, int size = kFont)
    {
        // The text is measured lying flat. In a rotated box the measured height becomes the width,
        // while pw still pads along the text and ph across it; left and top are the corner of the
        // finished box in both cases.
        const QSizeF m = M(text, size);
        const float wt = static_cast<float>(m.width()), ht = static_cast<float>(m.height());
        if (rotation)
            k.Memo(QRectF(left, top, ht + ph, wt + pw), text, size, colour, 90);
        else
            k.Memo(QRectF(left, top, wt + pw, ht + ph), text, size, colour);
    }
    float Wt(const QString& text, int size = kFont) const { return static_cast<float>(M(text, size).width()); }
    float Ht(const QString& text, int size = kFont) const { return static_cast<float>(M(text, size).height()); }
    void Seg(float xa, float ya, float xb, float yb, ReportPenStyle style = ReportPenStyle::Solid)
    {
        k.Line(xa, ya, xb, yb, Qt::black, 1, style);
    }
    // A horizontal dimension with its value centred over it, bottom on y.
    void DimensionAbove(int stroke, float x, float y, float length, float value, float dx = 0)
    {
        // `length` is a page distance, already multiplied by s, while `value` is the true measure
        // that is printed. Passing one for the other would still draw, but with a wrong number or
        // a wrong line.
        DimensionAbove(stroke, x, y, length, Mm(value), dx);
    }
    void DimensionAbove(int stroke, float x, float y, float length, const QString& t, float dx = 0)
    {
        k.DimensionHorizontal(stroke, x, y, length);
        Label(t, x + length / 2 - (Wt(t) + 6) / 2 + dx, y - (Ht(t) + 2), 6, 2);
    }
    // A vertical dimension with its rotated value left of it.
    void DimensionLeft(float x, float y, float length, float value)
    {
        k.DimensionVertical(0, x, y, length);
        const QString t = Mm(value);
        Label(t, x - (Ht(t) + 2), y + length / 2 - Wt(t) / 2, 2, 2, 90);
    }
    // A side whose edge distance is switched on is a thick solid line; one without an edge
    // distance is thin and dashed, and FirstView writes no dimension for it.
    void Side(bool present, float x1, float y1, float x2, float y2)
    {
        if (present)
            k.Line(x1, y1, x2, y2, Qt::black, 2);
        else
            k.Line(x1, y1, x2, y2, Qt::black, 1, ReportPenStyle::Dash);
    }

    // The title's box ends at x0, so the title reaches out to the left of the margin by its own
    // width. A long title can therefore be what makes an attempt fail at the paper's left edge.
    void Title(float y)
    {
        const QString t = d.TitleFrontView;
        const float w = Wt(t, kFont + 3) + 10;
        k.Memo(QRectF(x0 - w, y, w, Ht(t, kFont + 3) + 5), t, kFont + 3);
        top = FaceTop(y);
        t0 = top;
    }

    void FirstView()
    {
        const float ya = t0 + c12 * s;
        // The plate is placed by its first bolt, whose position is known both along the channel
        // (LoadX) and from the plate's left edge (KonBoltX). With c21 100, LoadX[1] 150,
        // KonBoltX[1] 40 and KonB 200, the left edge stands 210 from the member's end and xc, the
        // plate's middle, 310.
        const float xc = c21 + d.LoadX[1] - d.KonBoltX[1] + d.KonB / 2;
        const float xp = x0 + (xc - d.KonB / 2) * s, yp = ya - ar1 * s;
        const float xq = xp + armX * s, yq = ya + (ar2 - armY) * s;
        DrawMemberFace(b_, k, x0, t0);
        k.Rect(xp, yp, d.KonB * s, (ar1 + ar2) * s, kPlateTeal);
        const float t = d.Anbauteildicke;
        // The upright parts seen from the front: variant 1 has one leg of thickness t along the
        // lower edge, the same leg that SlabTopSection draws at its left end; variant 2 has two
        // ribs, each drawn by its two faces.
        if (variant == 1) {
            Seg(xp, ya + (ar2 - t) * s, xp + d.KonB * s, ya + (ar2 - t) * s);
        } else if (variant == 2) {
            // Each rib begins half its thickness before its middle, so the middles stand KonRiAb
            // apart and symmetrical about xc. With xc 310, KonRiAb 120 and t 10, the ribs cover
            // 245 to 255 and 365 to 375.
            const float w1 = x0 + (xc - d.KonRiAb / 2 - t / 2) * s, w2 = x0 + (xc + d.KonRiAb / 2 - t / 2) * s;
            for (float xw : {w1, w1 + t * s, w2, w2 + t * s})
                Seg(xw, yp, xw, yp + (ar1 + ar2) * s);
        }
        DimensionAbove(0, xp, yp - 80 * s, d.KonB * s, d.KonB);
        CompressedZone(xp, ya);

        // Two columns of dimensions left of the plate: the plate's parts above and below the
        // channel axis in the near one, the member's edge distances in the far one, so that the
        // two chains do not run into each other.
        const float xd1 = xp - 50 * s, xd2 = xd1 - 50 * s;
        DimensionLeft(xd1, yp, ar1 * s, ar1);
        DimensionLeft(xd1, ya, ar2 * s, ar2);
        if (d.Randabstand3Enable == 1)
            DimensionLeft(xd2, t0, c12 * s, c12);
        if (d.Randabstand4Enable == 1)
            DimensionLeft(xd2, ya, c11 * s, c11);

        Bolts(ya);

        // The load point lies armY above the plate's lower edge, so adding armY ends the arrow 1.3
        // aL below that edge wherever the point is. That leaves room for the armX dimension at 0.7
        // aL. The sign picks the arrow's kind and which end is handed over, yq or yq + Lv; zero
        // counts as positive.
        const float Lv = (1.3f * aL + armY) * s;
        if (d.KonVyd >= 0)
            k.ArrowVertical(0, kLoadBlue, xq, yq, Lv);
        else
            k.ArrowVertical(1, kLoadBlue, xq, yq + Lv, Lv);
        DimensionAbove(1, xp, ya + (ar2 + 0.7f * aL) * s, armX * s, armX);
        // Reaches 25 + aL past the plate's right edge for any armX. The texts beside it ask to
        // start at aL + 30 past the same edge, just after the arrow's end, unless ClearOfFaceSide
        // moves them.
        const float Lh = (d.KonB - armX + 25 + aL) * s;
        if (d.KonVxd >= 0)
            k.ArrowHorizontal(0, kLoadGreen, xq, yq, Lh);
        else
            k.ArrowHorizontal(1, kLoadGreen, xq + Lh, yq, Lh);
        const QString vx = Force("Vxd = ", d.KonVxd, "kN");
        const QString mx = variant == 3 ? Force("Mxd = ", d.KonMxd, "kNm") : QString();
        const float hv = Ht(vx);
        // Both texts share one left end, so the wider of them, with its padding of 6, decides
        // where they can stand. Outside variant 3 the Mxd text is empty and counts as zero.
        const float textLeft = ClearOfFaceSide(x0 + (xc + d.KonB / 2 + aL + 30) * s,
                                               std::max(Wt(vx), mx.isEmpty() ? 0.0f : Wt(mx)) + 6);
        const float vxTop = VxdTop(yq);
        k.Memo(QRectF(textLeft, vxTop, Wt(vx) + 6, hv), vx, kFont, kLoadGreen);
        if (variant == 3) {
            k.Memo(QRectF(textLeft, vxTop + hv + 2, Wt(mx) + 6, Ht(mx)), mx, kFont, kLoadGreen);
            // The moment sign sits near the far end of the Vxd arrow: an arc of radius 13 with an
            // arrow 26 long on its left side. The sign of Mxd swaps the arc's angles together with
            // the arrow's kind and start; one changed without the other would give a contradictory
            // sign.
            const float xr = xq + Lh - 26 * s;
            if (d.KonMxd >= 0) {
                k.Arc(kLoadGreen, xr, yq, 13 * s, 45, 185, 10);
                k.ArrowVertical(0, kLoadGreen, xr - 13 * s, yq, 26 * s);
            } else {
                k.Arc(kLoadGreen, xr, yq, 13 * s, 177, 335, 10);
                k.ArrowVertical(1, kLoadGreen, xr - 13 * s, yq + 26 * s, 26 * s);
            }
        }
        k.Ellipse(xq, yq, 5 * s, kLoadPointGreen);
        DrawSlidingRange(b_, k, x0, t0 + (PT(2) / 2 + c12 + 4) * s, kLoadBlue, true);
    }

    // The left end of the texts beside the load point, `width` wide from
    // `left`: where they would run across the member's far side, they
    // stand wholly beyond it, clear of its line, while the paper holds
    // them there, else wholly before it.
    float ClearOfFaceSide(float left, float width) const
    {
        // Taking clear as 3, the side at 300 and a width of 60: a left of 310 or 230 stays as it
        // is, since the text misses the side. A left of 290 would cross it and becomes 303, or 237
        // where 363 lies past the printable width.
        const float side = x0 + (c21 + d.ChannelLength + c22) * s, clear = kLabelClear + 1;
        if (left >= side + clear || left + width <= side - clear)
            return left;
        if (side + clear + width <= kReportPrintableWidth)
            return side + clear;
        return side - clear - width;
    }

    // The compressed zone under the plate through the points of the zone
    // record that are not zero, cut at the member's ends for a general
    // bracket.
    void CompressedZone(float xp, float ya)
    {
        // A peak of exactly zero in the row of this bolt size means that there is no zone to draw.
        if (d.BracketPeakCompression[bolt] == 0.0f)
            return;
        const auto& Ar = d.BracketNeutralAxis[bolt];
        const float e = d.KonDepthInMember;
        // The parts of the plate that hang over the member's ends, left (m0) and right (m1); both
        // stay 0 outside variant 3. With c21 100 and KonX -130, m0 is 30. With ChannelLength 500,
        // c22 100, KonX 450 and KonB 200, the member ends 150 along the plate and m1 is 50.
        float m0 = 0, m1 = 0;
        if (variant == 3) {
            if (d.KonX < 0 && std::fabs(d.KonX) > c21)
                m0 = std::fabs(d.KonX) - c21;
            m1 = std::max(0.0f, d.KonB - (d.ChannelLength + c22 - d.KonX));
        }
        // Candidate corners in order round the zone: lower left, up the left side, along the top
        // at depth e, down the right side and back along the bottom. Row 0 only fills the place,
        // as the record counts from 1. The order must hold because neighbours are joined by lines:
        // a record with only entries 1, 2 and 8 set gives a triangle at the lower left.
        const float uv[9][2] = {{0, 0},
                                {m0, 0},
                                {m0, Ar[2]},
                                {m0, e},
                                {m0 + Ar[4], e},
                                {d.KonB - m1, e},
                                {d.KonB - m1, Ar[6]},
                                {d.KonB - m1, 0},
                                {m0 + Ar[8], 0}};
        // Heights in the table count upwards from this line, which lies KonAr2OverEdge above the
        // plate's lower edge; hence the minus sign when they are turned into page y.
        const float yz = ya + (ar2 - d.KonAr2OverEdge) * s;
        std::vector<QPointF> points;
        for (int i = 1; i <= 8; ++i)
            if (Ar[i] != 0.0f)
                points.emplace_back(xp + uv[i][0] * s, yz - uv[i][1] * s);
        // The remainder joins the last point back to the first, closing the outline. With no
        // points the loop does not run, so nothing is divided by zero.
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF a = points[i], c = points[(i + 1) % points.size()];
            k.Line(static_cast<float>(a.x()), static_cast<float>(a.y()), static_cast<float>(c.x()),
                   static_cast<float>(c.y()), kLoadRed, 1, ReportPenStyle::Dot);
        }
    }

    void Bolts(float ya)
    {
        // The bolt chain runs 40 above the plate's upper edge, half way to the plate-width
        // dimension at 80, so both rows fit over the plate.
        const float yk = ya - (ar1 + 40) * s;
        for (int i = 1; i <= bolts; ++i) {
            const float xb = x0 + (c21 + d.LoadX[i]) * s;
            // Half widths and heights of the nut's hexagon, drawn with a corner at the top and at
            // the bottom. The slopes meet the upright sides only if BN(3) / 2 equals BN(5) + BN(6)
            // / 2; table rows must keep to that or the outline gapes.
            const float w = BN(2) / 2 * s, h3 = BN(3) / 2 * s, h5 = BN(5) * s, h6 = BN(6) * s;
            Seg(xb, ya - h3, xb + w, ya - h3 + h5);
            Seg(xb + w, ya - h6 / 2, xb + w, ya + h6 / 2);
            Seg(xb + w, ya + h6 / 2, xb, ya + h6 / 2 + h5);
            Seg(xb, ya - h3, xb - w, ya - h3 + h5);
            Seg(xb - w, ya - h6 / 2, xb - w, ya + h6 / 2);
            Seg(xb - w, ya + h6 / 2, xb, ya + h6 / 2 + h5);
            // Two circles about the bolt's middle. The one of radius BN(9) matches the half width
            // of the shank in the section views, the one of radius BN(7) the flat left between the
            // nut's bevels there.
            for (float r : {BN(7) * s, BN(9) * s}) {
                ReportShape circle;
                circle.kind = ReportShapeKind::Ellipse;
                circle.box = QRectF(xb - r, ya - r, 2 * r, 2 * r);
                k.Shape(circle);
            }
            const QString n = QString::number(i);
            const float wn = Wt(n) + 2, hn = Ht(n) + 2;
            k.Memo(QRectF(xb - wn / 2, ya - h6 / 2 - hn, wn, hn), n, kFont - 2);
        }
        // The chain over the bolts in the order they stand, bolts typed out
        // of it too: from the bracket's left end to the bolt nearest it, then
        // from bolt to neighbouring bolt, each interval labelled with its
        // true length, with its decimals, as the chain of load distances
        // writes them.
        const std::vector<int> order = BracketBoltsInPlaceOrder(d, bolts);
        // With no bolts there is no first one to take: front() on an empty vector is undefined.
        if (order.empty())
            return;
        // The plate's left end is reckoned from bolt 1, as in FirstView, even when another bolt
        // stands nearest to it. That nearest bolt gets its distance only when it lies inside the
        // end, since a length of zero or less gives no dimension.
        const float leftEnd = x0 + (c21 + d.LoadX[1] - d.KonBoltX[1]) * s;
        const int nearest = order.front();
        if (d.KonBoltX[nearest] > 0)
            DimensionAbove(0, leftEnd, yk, d.KonBoltX[nearest] * s, LengthWithItsDecimals(d.KonBoltX[nearest]), 3);
        for (std::size_t m = 1; m < order.size(); ++m) {
            const int from = order[m - 1], to = order[m];
            const float spacing = d.LoadX[to] - d.LoadX[from];
            DimensionAbove(0, x0 + (c21 + d.LoadX[from]) * s, yk, spacing * s, LengthWithItsDecimals(spacing));
        }
    }

    // The section title and the running tops of a section view: yT below
    // the first view, yS the concrete surface `lead` + KonH below it.
    void SectionTitle(float left, float lead)
    {
        // Starts aL below the plate's lower edge plus a gap of 30 that does not shrink with the
        // scale. It replaces the running top: with yT 400, lead 50, KonH 120 and s 0.5, the new
        // top is 400 + 8 + 85 = 493, leaving the height of the bracket free under the title.
        const float yT = t0 + (c12 + ar2 + aL) * s + 30;
        const QString t = d.TitleSectionView;
        k.Memo(QRectF(left, yT, Wt(t, kFont + 3) + 10, Ht(t, kFont + 3) + 5), t, kFont + 3);
        top = yT + kFont + (lead + d.KonH) * s;
    }

    // Variants 1 and 3: the section across the channel, the bracket lying
    // on the concrete surface.
    void SlabTopSection()
    {
        // Here the page's left is what is down in the first view: the plate reaches ar2 to the
        // left of the channel's axis xc and ar1 to the right. The member is c11 + c12 wide and dd
        // deep, with its surface at yS.
        const float e4 = c11, e3 = c12, dd = d.BetonDicke, t = d.Anbauteildicke, tz = d.Zahnschebendicke;
        const float ls = d.SlotLength, hK = d.KonH, ay = armY, az = armZ, r = 13 * s;
        SectionTitle(x0 + (e4 + e3) * s, 50);
        const float yS = top, xc = x0 + e4 * s;
        const float hw = PT(2) / 2 * s, hs = PT(13) / 2 * s, lip = (PT(2) - PT(13)) / 2 * s, tw = PT(11) * s;
        k.Rect(x0, yS, (e4 + e3) * s, dd * s, kReportConcrete, Qt::white);
        Side(d.Randabstand4Enable == 1, x0, yS, x0, yS + dd * s);
        Side(d.Randabstand3Enable == 1, x0 + (e4 + e3) * s, yS, x0 + (e4 + e3) * s, yS + dd * s);
        k.Line(x0, yS, x0 + (e4 + e3) * s, yS, Qt::black, 2);
        k.Line(x0, yS + dd * s, x0 + (e4 + e3) * s, yS + dd * s, Qt::black, 2);

        // Blanks the channel's cross-section out of the concrete. It has to come after the
        // concrete and before the channel's lines, or it would leave grey inside the channel or
        // wipe out its walls.
        k.Rect(xc - hw, yS, PT(2) * s, PT(3) * s, Qt::white, Qt::white);
        {
            // The anchor under the channel: a foot narrowing over PT(10), a shank, then a head
            // PT(9) thick. The shank takes what is left of PT(6), so the whole anchor ends exactly
            // PT(6) below the channel; the dimensions drawn 5 further down rely on that.
            const float ya = yS + PT(3) * s, hn = PT(8) / 2 * s, hn2 = PT(7) / 2 * s;
            const float yb = ya + PT(10) * s, kk = (PT(6) - PT(10) - PT(9)) * s, yh = yb + kk, g = PT(9) / 2 * s;
            Seg(xc - hn, ya, xc - hn2, yb);
            Seg(xc - hn2, yb, xc + hn2, yb);
            Seg(xc + hn, ya, xc + hn2, yb);
            Seg(xc - hn2, yb, xc - hn2, yh);
            Seg(xc + hn2, yb, xc + hn2, yh);
            Seg(xc - hn2, yh, xc + hn2, yh);
            Seg(xc + hn2, yh, xc + hn, yh + g);
            Seg(xc - hn2, yh, xc - hn, yh + g);
            Seg(xc - hn, yh + g, xc + hn, yh + g);
            Seg(xc + hn, yh + g, xc + hn, yh + 2 * g);
            Seg(xc - hn, yh + g, xc - hn, yh + 2 * g);
            Seg(xc - hn, yh + 2 * g, xc + hn, yh + 2 * g);
        }

        // With the pressure point on, the plate rests on the surface only right of xpp and on a
        // strip bp wide that begins cp from the member's left side. Between and beyond them its
        // underside is lifted by 4, so the left end has to stop 4 short of the surface too.
        const float xb = x0 + (e4 + ar1) * s, xf = x0 + (e4 - ar2) * s, pad = d.DruckpunktEnable ? 4 * s : 0;
        const float cp = d.KonCp, bp = d.KonBp;
        Seg(xb, yS - t * s, xb, yS);
        if (d.DruckpunktEnable == 0) {
            Seg(xf, yS, xb, yS);
        } else {
            const float xpp = x0 + (e4 - PT(2)) * s;
            Seg(xpp, yS, xb, yS);
            Seg(xpp, yS - 4 * s, xpp, yS);
            Seg(xf, yS - 4 * s, x0 + cp * s, yS - 4 * s);
            Seg(x0 + cp * s, yS - 4 * s, x0 + cp * s, yS);
            Seg(x0 + cp * s, yS, x0 + (cp + bp) * s, yS);
            Seg(x0 + (cp + bp) * s, yS - 4 * s, x0 + (cp + bp) * s, yS);
            Seg(x0 + (cp + bp) * s, yS - 4 * s, xpp, yS - 4 * s);
        }
        // The leg at the left end is KonH high in variant 1. In variant 3 it is only as high as
        // the plate, so the same segments close the plate's end and the leg's inner side shrinks
        // to nothing.
        const float hU = variant == 1 ? hK * s : t * s;
        Seg(xf, yS - hU, xf, yS - pad);
        Seg(xf, yS - hU, xf + t * s, yS - hU);
        Seg(xf + t * s, yS - hU, xf + t * s, yS - t * s);
        const float yp = yS - t * s;
        if (d.LanglochEnable == 1) {
            Seg(xf + t * s, yp, xc - ls / 2 * s, yp);
            Seg(xc + ls / 2 * s, yp, xb, yp);
            const float xl = xc - ls / 2 * s;
            Seg(xl, yp - tz * s, xl, yp);
            Seg(xl, yp - tz * s, xl + ls * s, yp - tz * s);
            Seg(xl + ls * s, yp - tz * s, xl + ls * s, yp);
            // The teeth between washer and plate, each 4 wide and 1 high, two segments to a tooth.
            // With ls 40, i runs 1, 3 to 19 and the last tooth ends at 40. With ls 42, i reaches
            // 21, equal to ls / 2, and only the rising half from 40 to 42 is drawn, so the teeth
            // stop at the slot's end.
            for (int i = 1; static_cast<float>(i) <= ls / 2; i += 2) {
                Seg(xl + 2 * (i - 1) * s, yp, xl + 2 * i * s, yp - s);
                if (static_cast<float>(i) != ls / 2)
                    Seg(xl + 2 * i * s, yp - s, xl + 2 * (i + 1) * s, yp);
            }
            Seg(xc - 20 * s, yp, xc - 20 * s, yS);
            Seg(xc + 20 * s, yp, xc + 20 * s, yS);
        } else {
            Seg(xf + t * s, yp, xb, yp);
        }

        // Channel in section over the blanked opening.
        const int pr = d.Schienenprofil;
        // Profiles 3 to 5 have a sloping lip top, from the wall thickness below the surface at the
        // opening to the surface itself further out; for the others c is 0 and the same lines lie
        // flat.
        const float c = pr >= 3 && pr <= 5 ? tw : 0;
        Seg(xc + hs, yS + c, xc + hs + lip - c, yS);
        Seg(xc + hw, yS, xc + hw, yS + PT(3) * s);
        Seg(xc - hw + c, yS, xc - hs, yS + c);
        Seg(xc - hw, yS, xc - hw, yS + PT(3) * s);
        Seg(xc - hw, yS + PT(3) * s, xc + hw, yS + PT(3) * s);
        // The depth at which the inner walls begin, just under the lips: the wall thickness, or
        // PT(14) for profiles from 7 up, whose lips are deeper. The three branches must end their
        // lip lines at this depth so that the walls join on.
        float q = tw;
        if (pr >= 7) {
            const float u = PT(15) * s, v = PT(14) * s;
            Seg(xc + hs, yS, xc + hs, yS + u);
            Seg(xc + hs, yS + u, xc + hs + lip - tw, yS + v);
            Seg(xc - hw + tw, yS + v, xc - hs, yS + u);
            Seg(xc - hs, yS, xc - hs, yS + u);
            q = v;
        } else if (pr <= 2) {
            Seg(xc + hs, yS, xc + hs, yS + tw);
            Seg(xc + hs, yS + tw, xc + hs + lip - tw, yS + tw);
            Seg(xc - hw + tw, yS + tw, xc - hs, yS + tw);
            Seg(xc - hs, yS, xc - hs, yS + tw);
        } else {
            Seg(xc + hs, yS + tw, xc + hs, yS + 2 * tw);
            Seg(xc + hs, yS + 2 * tw, xc + hs + lip - tw, yS + tw);
            Seg(xc + hs, yS + tw, xc + hs + lip - tw, yS);
            Seg(xc - hw + tw, yS, xc - hs, yS + tw);
            Seg(xc - hw + tw, yS + tw, xc - hs, yS + 2 * tw);
            Seg(xc - hs, yS + tw, xc - hs, yS + 2 * tw);
        }
        Seg(xc + hw - tw, yS + q, xc + hw - tw, yS + PT(3) * s - tw);
        Seg(xc - hw + tw, yS + q, xc - hw + tw, yS + PT(3) * s - tw);
        Seg(xc - hw + tw, yS + PT(3) * s - tw, xc + hw - tw, yS + PT(3) * s - tw);

        // Dimensions, rows 1 to 6.
        const auto vertical = [&](int stroke, float x, float y, float length, float value, float labelTop) {
            k.DimensionVertical(stroke, x, y, length);
            const QString tx = Mm(value);
            Label(tx, x - (Ht(tx) + 2), labelTop, 2, 2, 90);
        };
        const auto centredTop = [&](float y, float length, float value) {
            return y + length / 2 - (Wt(Mm(value)) + 2) / 2 - 1;
        };
        vertical(1, x0 + (e4 + e3 + 100) * s, yS, dd * s, dd,
                 centredTop(yS, dd * s, dd));
        const float xt = x0 + (e4 + ar1 + 50) * s;
        // With a slotted plate the washer's dimension stands directly above this one and its label
        // above that, so the plate's own label goes below the surface. Without a slot it stands
        // above.
        vertical(1, xt, yS - t * s, t * s, t,
                 d.LanglochEnable == 1 ? yS + 3 : yS - t * s - (Wt(Mm(t)) + 2) - 3);
        if (d.LanglochEnable == 1)
            vertical(1, xt, yS - (t + tz) * s, tz * s, tz, yS - (t + tz) * s - (Wt(Mm(tz)) + 2) - 3);
        if (variant == 1) {
            vertical(0, x0 - (ar2 + 40) * s, yS - hK * s, hK * s, hK, centredTop(yS - hK * s, hK * s, hK));
            const float azv = d.KonAz;
            vertical(0, x0 + (e4 - ar2 - aL) * s, yS - azv * s, azv * s, azv,
                     centredTop(yS - azv * s, azv * s, azv));
        } else {
            k.DimensionHorizontal(0, xf, yS - 50 * s, d.KonAy * s);
            const QString tx = Mm(d.KonAy);
            Label(tx, xf + d.KonAy * s / 2 - (Wt(tx) + 6) / 2, yS - 50 * s - (Ht(tx) + 2), 6, 2);
        }

        // Loads.
        const float xL = x0 + (e4 - ar2 + ay) * s, yL = yS - az * s, yLow = yS + 2 * aL * s;
        if (d.KonNd >= 0)
            k.ArrowVertical(0, kLoadRed, xL, yL, (2 * aL + az) * s);
        else
            k.ArrowVertical(1, kLoadRed, xL, yLow, (2 * aL + az) * s);
        // The Nd label (and the Mzd label right of it) hang upright from
        // just under the lower end of the Nd arrow or, where the member is
        // too thin for them below it, from under the member's far face.
        const QString nd = Force("Nd = ", d.KonNd, "kN"), mz = Force("Mzd = ", d.KonMzd, "kNm");
        const float hN = Ht(nd), wN = Wt(nd);
        // Taking kLabelClear as 2, the far face at 601 and yLow at 540: a hang of 50 needs 594,
        // within 599, so the labels start at 542. A hang of 60 needs 604 and would cross the
        // face's line, so they start at 603, below the member. Both texts share the longer one's
        // decision and stay level.
        const float hang = std::max(wN, variant == 3 ? Wt(mz) : 0.0f) + 2, farFace = yS + dd * s + 1;
        const float labelTop =
            yLow + kLabelClear + hang + kLabelClear <= farFace - 2 ? yLow + kLabelClear : farFace + kLabelClear;
        Label(nd, variant == 3 ? xL - (hN + 2) : xL - (hN + 2) / 2, labelTop, 2, 2, 90, kLoadRed);
        if (variant == 3) {
            if (d.KonMzd >= 0) {
                k.Arc(kLoadRed, xL, yLow - 3 * r, r, 135, 275, 10);
                k.ArrowHorizontal(0, kLoadRed, xL, yLow - 2 * r, 2 * r);
            } else {
                k.Arc(kLoadRed, xL, yLow - 3 * r, r, 265, 405, 10);
                k.ArrowHorizontal(1, kLoadRed, xL, yLow - 2 * r, 2 * r);
            }
            Label(mz, xL + 5, labelTop, 2, 5, 90, kLoadRed);
        }
        // Adding ay lets the arrow end 2 aL left of the plate's end for any load point. A positive
        // Vyd takes the other kind of arrow than in FirstView, because what runs down the page
        // there runs to the left here.
        const float span = (2 * aL + ay) * s;
        if (d.KonVyd >= 0)
            k.ArrowHorizontal(1, kLoadBlue, xL, yL, span);
        else
            k.ArrowHorizontal(0, kLoadBlue, xL - span, yL, span);
        const QString vy = Force("Vyd = ", d.KonVyd, "kN");
        const float hV = Ht(vy);
        Label(vy, xL - span - 15, variant == 3 ? yL - 2 * r - (hV + 5) : yL - (hV + 5), 2, 5, 0, kLoadBlue);
        if (variant == 3) {
            const float xm = xL - span + 3 * r;
            if (d.KonMyd >= 0) {
                k.Arc(kLoadBlue, xm, yL, r, 177, 335, 10);
                k.ArrowVertical(1, kLoadBlue, xm - r, yL, 2 * r);
            } else {
                k.Arc(kLoadBlue, xm, yL, r, 45, 185, 10);
                k.ArrowVertical(0, kLoadBlue, xm - r, yL, 2 * r);
            }
            const QString my = Force("Myd = ", d.KonMyd, "kNm");
            Label(my, xL - span - 15, yL - 2 * r - 2 * (Ht(my) + 2), 2, 2, 0, kLoadBlue);
        }
        k.Ellipse(xL, yL, 5 * s, kLoadPointGreen);
        if (d.DruckpunktEnable == 1) {
            const float yd = yS + (PT(3) + PT(6) + 5) * s;
            k.DimensionHorizontal(0, x0 + cp * s, yd, bp * s);
            Label(Mm(bp), x0 + cp * s + bp * s + 3, yd - (Ht(Mm(bp)) + 2), 2, 2);
            k.DimensionHorizontal(0, x0, yd, cp * s);
            Label(Mm(cp), x0 - (Wt(Mm(cp)) + 2), yd - (Ht(Mm(cp)) + 2), 2, 2);
        }

        SlabTopBolt(xc, yS);
    }

    void SlabTopBolt(float xc, float yS)
    {
        // The nut bears on the washer when the plate is slotted, else on the plate itself. From
        // there yN is its underside, yNt its upper side and m the bevel at its corners; the two
        // inner edges at BN(5) and BN(5) + BN(6) are those of the hexagon in Bolts.
        const float t = d.Anbauteildicke, tn = d.LanglochEnable == 1 ? d.Zahnschebendicke : 0;
        const float yN = yS - (t + tn) * s, yNt = yN - BN(1) * s, xR = xc + BN(3) / 2 * s, xl2 = xR - BN(3) * s;
        const float m = (BN(3) / 2 - BN(7)) * s;
        Seg(xR, yN - m, xR - m, yN);
        Seg(xR, yNt + m, xR, yN - m);
        Seg(xR - m, yNt, xR, yNt + m);
        Seg(xl2, yN - m, xl2 + m, yN);
        Seg(xl2, yNt + m, xl2, yN - m);
        Seg(xl2, yNt + m, xl2 + m, yNt);
        Seg(xl2 + m, yNt, xR - m, yNt);
        for (float xe : {xR - BN(5) * s, xR - (BN(5) + BN(6)) * s}) {
            Seg(xe, yN - m, xe + m, yN);
            Seg(xe, yN - m, xe - m, yN);
            Seg(xe, yNt + m, xe, yN - m);
            Seg(xe - m, yNt, xe, yNt + m);
            Seg(xe + m, yNt, xe, yNt + m);
        }
        const int pr = d.Schienenprofil;
        // The bolt's head hangs directly under the lips, at the depth where SlabTopSection begins
        // the inner walls. Anchor types 1 and 2 have a plain block A(3) deep; the others go down
        // A(4) and then narrow by A(3) on each side over a further A(3).
        const float yH = yS + (pr < 7 ? PT(11) : PT(14)) * s, hb = (A(1) / 2 - 1) * s;
        if (anchorType <= 2) {
            Seg(xc - hb, yH, xc - hb, yH + A(3) * s);
            Seg(xc - hb, yH + A(3) * s, xc + hb, yH + A(3) * s);
            Seg(xc + hb, yH, xc + hb, yH + A(3) * s);
        } else {
            const float g4 = A(4) * s, g3 = A(3) * s;
            Seg(xc - hb, yH, xc - hb, yH + g4);
            Seg(xc - hb, yH + g4, xc + hb, yH + g4);
            Seg(xc + hb, yH, xc + hb, yH + g4);
            Seg(xc - hb, yH + g4, xc - hb + g3, yH + g4 + g3);
            Seg(xc - hb + g3, yH + g4 + g3, xc + hb - g3, yH + g4 + g3);
            Seg(xc + hb, yH + g4, xc + hb - g3, yH + g4 + g3);
        }
        // The shank is solid from the plate's or washer's top down to the lips' lower end, and
        // dash-dotted where it passes through the nut. Its free end lies BoltLength above the
        // concrete surface, not above the nut.
        const float rb = BN(9) * s, tp = (t + tn) * s, hs = PT(13) / 2 * s, ql = LipDepth();
        Seg(xc - hs, yS + ql, xc - rb, yS + ql);
        Seg(xc - rb, yS - tp, xc - rb, yS + ql);
        Seg(xc + rb, yS + ql, xc + hs, yS + ql);
        Seg(xc + rb, yS - tp, xc + rb, yS + ql);
        Seg(xc - rb, yNt, xc - rb, yS - tp, ReportPenStyle::DashDot);
        Seg(xc + rb, yNt, xc + rb, yS - tp, ReportPenStyle::DashDot);
        const float yB = yS - d.BoltLength * s;
        Seg(xc - rb, yB, xc - rb, yNt);
        Seg(xc - rb, yB, xc + rb, yB);
        Seg(xc + rb, yB, xc + rb, yNt);
    }

    // How far the lips reach below the channel's face, for both bolt drawings. The three cases
    // must follow the lip branches of the two sections: PT(11) up to profile 2, PT(15) from 7 up,
    // and twice PT(11) for the bent lips between.
    float LipDepth() const
    {
        const int pr = d.Schienenprofil;
        return (pr <= 2 ? PT(11) : pr >= 7 ? PT(15) : 2 * PT(11)) * s;
    }

    // Variant 2: the section through the slab edge, the bracket standing
    // out from the edge face on the left.
    void SlabEdgeSection()
    {
        // The slab-top section turned on its side: depth into the concrete runs to the right from
        // x0 and the bracket stands out to the left. Up and down agree with the first view, with
        // c12 and ar1 above the channel's axis yc and c11 and ar2 below it.
        const float e4 = c11, e3 = c12, dd = d.BetonDicke, t = d.Anbauteildicke, tz = d.Zahnschebendicke;
        const float ls = d.SlotLength, hK = d.KonH, ay = d.KonAy, az = d.KonAz;
        SectionTitle(x0 + dd * s, 30);
        const float yS = top, yc = yS + e3 * s;
        const float hw = PT(2) / 2 * s, hs = PT(13) / 2 * s, tw = PT(11) * s;
        k.Rect(x0, yS, dd * s, (e3 + e4) * s, kReportConcrete, Qt::white);
        Side(d.Randabstand4Enable == 1, x0, yS + (e3 + e4) * s, x0 + dd * s, yS + (e3 + e4) * s);
        Side(d.Randabstand3Enable == 1, x0, yS, x0 + dd * s, yS);
        k.Line(x0, yS, x0, yS + (e3 + e4) * s, Qt::black, 2);
        k.Line(x0 + dd * s, yS, x0 + dd * s, yS + (e3 + e4) * s, Qt::black, 2);

        k.Rect(x0, yc - hw, PT(3) * s, PT(2) * s, Qt::white, Qt::white);
        {
            const float xa = x0 + PT(3) * s, hn = PT(8) / 2 * s, hm = PT(7) / 2 * s, xb = xa + PT(10) * s;
            const float xf = xa + (PT(6) - PT(9)) * s, xg = xa + (PT(6) - PT(9) / 2) * s, xe = xa + PT(6) * s;
            Seg(xa, yc - hn, xb, yc - hm);
            Seg(xb, yc - hm, xb, yc + hm);
            Seg(xa, yc + hn, xb, yc + hm);
            Seg(xb, yc - hm, xf, yc - hm);
            Seg(xb, yc + hm, xf, yc + hm);
            Seg(xf, yc - hm, xf, yc + hm);
            Seg(xf, yc + hm, xg, yc + hn);
            Seg(xf, yc - hm, xg, yc - hn);
            Seg(xg, yc - hn, xg, yc + hn);
            Seg(xg, yc + hn, xe, yc + hn);
            Seg(xg, yc - hn, xe, yc - hn);
            Seg(xe, yc - hn, xe, yc + hn);
        }

        const float yu = yc - ar1 * s, yl = yc + ar2 * s;
        Seg(x0 - t * s, yu, x0, yu);
        Seg(x0, yu, x0, yl);
        Seg(x0 - hK * s, yu, x0, yu);
        Seg(x0 - hK * s, yu, x0 - hK * s, yl);
        Seg(x0 - hK * s, yl, x0, yl);
        if (d.LanglochEnable == 1) {
            Seg(x0 - t * s, yu, x0 - t * s, yc - ls / 2 * s);
            Seg(x0 - t * s, yc + ls / 2 * s, x0 - t * s, yl);
            const float xt = x0 - (t + tz) * s, yo = yc - ls / 2 * s;
            Seg(xt, yo, x0 - t * s, yo);
            Seg(xt, yo, xt, yc + ls / 2 * s);
            Seg(xt, yc + ls / 2 * s, x0 - t * s, yc + ls / 2 * s);
            // The same teeth as in SlabTopSection, running down the page: each takes 4 along the
            // slot and stands 1 out from the plate, and the last one is halved when ls / 2 is odd.
            for (int i = 1; static_cast<float>(i) <= ls / 2; i += 2) {
                Seg(x0 - t * s, yo + (2 * i - 2) * s, x0 - (t + 1) * s, yo + 2 * i * s);
                if (static_cast<float>(i) != ls / 2)
                    Seg(x0 - (t + 1) * s, yo + 2 * i * s, x0 - t * s, yo + (2 * i + 2) * s);
            }
            Seg(x0 - t * s, yc - 20 * s, x0, yc - 20 * s);
            Seg(x0 - t * s, yc + 20 * s, x0, yc + 20 * s);
        } else {
            Seg(x0 - t * s, yu, x0 - t * s, yl);
        }

        const int pr = d.Schienenprofil;
        const float c = pr >= 3 && pr <= 5 ? tw : 0;
        Seg(x0 + c, yc + hs, x0, yc + hw - c);
        Seg(x0, yc + hw, x0 + PT(3) * s, yc + hw);
        Seg(x0, yc - hw + c, x0 + c, yc - hs);
        Seg(x0, yc - hw, x0 + PT(3) * s, yc - hw);
        Seg(x0 + PT(3) * s, yc - hw, x0 + PT(3) * s, yc + hw);
        float q = tw;
        if (pr >= 7) {
            const float u = PT(15) * s, v = PT(14) * s;
            Seg(x0, yc + hs, x0 + u, yc + hs);
            Seg(x0 + u, yc + hs, x0 + v, yc + hw - tw);
            Seg(x0 + v, yc - hw + tw, x0 + u, yc - hs);
            Seg(x0, yc - hs, x0 + u, yc - hs);
            q = v;
        } else if (pr <= 2) {
            Seg(x0, yc + hs, x0 + tw, yc + hs);
            Seg(x0 + tw, yc + hs, x0 + tw, yc + hw - tw);
            Seg(x0 + tw, yc - hw + tw, x0 + tw, yc - hs);
            Seg(x0, yc - hs, x0 + tw, yc - hs);
        } else {
            Seg(x0 + tw, yc + hs, x0 + 2 * tw, yc + hs);
            Seg(x0 + 2 * tw, yc + hs, x0 + tw, yc + hw - tw);
            Seg(x0 + tw, yc - hw + tw, x0 + 2 * tw, yc - hs);
            Seg(x0 + tw, yc - hs, x0 + 2 * tw, yc - hs);
        }
        Seg(x0 + q, yc + hw - tw, x0 + PT(3) * s - tw, yc + hw - tw);
        Seg(x0 + q, yc - hw + tw, x0 + PT(3) * s - tw, yc - hw + tw);
        Seg(x0 + PT(3) * s - tw, yc - hw + tw, x0 + PT(3) * s - tw, yc + hw - tw);

        const auto horizontal = [&](float x, float y, float length, float value, bool alwaysCentred) {
            k.DimensionHorizontal(0, x, y, length);
            const QString tx = Mm(value);
            const float w = Wt(tx);
            // A label wider than its dimension goes to the left of it. With x 100, length 12 and a
            // text 20 wide, the box runs from 79 to 101 instead of covering the neighbouring
            // dimension, which starts where this one ends.
            const float left = alwaysCentred || w <= length ? x + length / 2 - (w + 2) / 2 : x - (w + 2) + 1;
            Label(tx, left, y - (Ht(tx) + 2), 2, 2);
        };
        horizontal(x0, yS - 60 * s, dd * s, dd, true);
        horizontal(x0 - hK * s, yS - 60 * s, hK * s, hK, false);
        horizontal(x0 - t * s, yS - 100 * s, t * s, t, false);
        horizontal(x0 - az * s, yS - 30 * s, az * s, az, false);
        {
            const float x = x0 - (hK + 50) * s, y = yc - ar1 * s, length = ay * s;
            k.DimensionVertical(0, x, y, length);
            const QString tx = Mm(ay);
            const float w = Wt(tx);
            Label(tx, x - (Ht(tx) + 2), w + 2 < length ? y + length / 2 - (w + 2) / 2 : y - (w + 2) - 2, 2, 2, 90);
        }

        // KonAy counts down from the plate's upper edge, which puts the point at the same height
        // as armY does in the first view. Both arrows are lengthened by what lies between the
        // point and the plate's outline, so they end 2 aL beyond it whatever the load's position.
        const float xL = x0 - az * s, yL = yc + (ay - ar1) * s;
        const float vLen = (2 * aL + ar1 + ar2 - ay) * s, yLow = yc + (ar2 + 2 * aL) * s;
        if (d.KonVyd >= 0)
            k.ArrowVertical(0, kLoadBlue, xL, yL, vLen);
        else
            k.ArrowVertical(1, kLoadBlue, xL, yLow, vLen);
        const QString vy = Force("Vyd = ", d.KonVyd, "kN");
        Label(vy, xL - (Ht(vy) + 2) - 3, yc + ar2 * s - 2, 2, 2, 90, kLoadBlue);
        const float xLeft = x0 - (2 * aL + hK) * s, hLen = (2 * aL + hK - az) * s;
        if (d.KonNd >= 0)
            k.ArrowHorizontal(1, kLoadRed, xL, yL, hLen);
        else
            k.ArrowHorizontal(0, kLoadRed, xLeft, yL, hLen);
        Label(Force("Nd = ", d.KonNd, "kN"), xLeft, yL + 7, 2, 5, 0, kLoadRed);
        k.Ellipse(xL, yL, 5 * s, kLoadPointGreen);

        SlabEdgeBolt(yc);
    }

    void SlabEdgeBolt(float yc)
    {
        // SlabTopBolt turned by a quarter: xP and xn take the place of yN and yNt, and the
        // distances across the bolt run along y. A change to the nut, the head or the shank has to
        // be made in both.
        const float t = d.Anbauteildicke, tn = d.LanglochEnable == 1 ? d.Zahnschebendicke : 0;
        const float xP = x0 - (t + tn) * s, xn = xP - BN(1) * s, e = BN(3) / 2 * s, kf = BN(7) * s;
        const float m = (BN(3) / 2 - BN(7)) * s;
        Seg(xP - m, yc + e, xP, yc + kf);
        Seg(xn + m, yc + e, xP - m, yc + e);
        Seg(xn, yc + kf, xn + m, yc + e);
        Seg(xP - m, yc - e, xP, yc - kf);
        Seg(xn + m, yc - e, xP - m, yc - e);
        Seg(xn + m, yc - e, xn, yc - kf);
        Seg(xn, yc - kf, xn, yc + kf);
        for (float ye : {yc + e - BN(5) * s, yc + e - (BN(5) + BN(6)) * s}) {
            Seg(xP - m, ye, xP, ye + m);
            Seg(xP - m, ye, xP, ye - m);
            Seg(xn + m, ye, xP - m, ye);
            Seg(xn, ye - m, xn + m, ye);
            Seg(xn, ye + m, xn + m, ye);
        }
        const int pr = d.Schienenprofil;
        const float xH = x0 + (pr < 7 ? PT(11) : PT(14)) * s, hb = (A(1) / 2 - 1) * s;
        if (anchorType <= 2) {
            Seg(xH, yc - hb, xH + A(3) * s, yc - hb);
            Seg(xH + A(3) * s, yc - hb, xH + A(3) * s, yc + hb);
            Seg(xH, yc + hb, xH + A(3) * s, yc + hb);
        } else {
            const float g4 = A(4) * s, g3 = A(3) * s;
            Seg(xH, yc - hb, xH + g4, yc - hb);
            Seg(xH + g4, yc - hb, xH + g4, yc + hb);
            Seg(xH, yc + hb, xH + g4, yc + hb);
            Seg(xH + g4, yc - hb, xH + g4 + g3, yc - hb + g3);
            Seg(xH + g4 + g3, yc - hb + g3, xH + g4 + g3, yc + hb - g3);
            Seg(xH + g4, yc + hb, xH + g4 + g3, yc + hb - g3);
        }
        const float rb = BN(9) * s, hs = PT(13) / 2 * s, ql = LipDepth();
        Seg(x0 + ql, yc - hs, x0 + ql, yc - rb);
        Seg(xP, yc - rb, x0 + ql, yc - rb);
        Seg(x0 + ql, yc + rb, x0 + ql, yc + hs);
        Seg(xP, yc + rb, x0 + ql, yc + rb);
        Seg(xn, yc - rb, xP, yc - rb, ReportPenStyle::DashDot);
        Seg(xn, yc + rb, xP, yc + rb, ReportPenStyle::DashDot);
        const float xB = x0 - d.BoltLength * s;
        Seg(xB, yc - rb, xn, yc - rb);
        Seg(xB, yc - rb, xB, yc + rb);
        Seg(xB, yc + rb, xn, yc + rb);
    }

    // ---- The two text sections.
    void Row(int gaps)
    {
        // The break is checked before the cursor moves, so Row has to come before the cells of its
        // line: they are placed at the cursor it leaves and do not move it themselves.
        L.CheckPageBreak();
        L.ReportCursorY += L.ReportBaseFontSize + gaps * L.ReportLineGap;
    }
    void Cell(int x, int dy, const QString& text, int dsize = 0, const QString& font = QStringLiteral("Arial"))
    {
        PutCell(L, x, L.ReportCursorY + dy, text, L.ReportBaseFontSize + dsize, false, font);
    }
    // A row of the input data: label, description, symbol with up to two
    // subscripts (dx, dy), value.
    struct Sub {
        const char* text;
        int dx, dy;
    };
    // Text number 0 leaves out the left label, for the further rows of a group, and an empty value
    // leaves out its cell. The subscripts are set 2 smaller and offset from the symbol's own
    // place, and the value follows 23 to the right of it.
    void InputRow(int gaps, int label, int description, const char* symbol, std::initializer_list<Sub> subs,
                  const QString& value)
    {
        const auto& T = b_.T;
        const int HR = L.ReportHeaderRightX;
        Row(gaps);
        if (label)
            Cell(L.ReportLeftX, 0, T[label]);
        Cell(200, 0, T[description]);
        Cell(HR, 0, QString::fromLatin1(symbol));
        for (const Sub& sub : subs)
            Cell(HR + sub.dx, sub.dy, QString::fromLatin1(sub.text), -2);
        if (!value.isEmpty())
            Cell(HR + 23, 0, value);
    }
    static QString Value(float v, int decimals, const char* unit)
    {
        return QStringLiteral("= ") + FormatFixed(v, 15, decimals) + QString::fromLatin1(unit);
    }

public:
    // The bracket's input data and the actions on it, below the views, whose
    // lowest ink stands at page y `viewsBottom`: a section reaching further
    // down than the texts start (a slab edge deeper than the member is
    // thick, a long load arrow below it) pushes them down clear of it.
    void Texts(float viewsBottom)
    {
        const auto& T = b_.T;
        const int HR = L.ReportHeaderRightX, fb = L.ReportBaseFontSize;
        // Items are measured from the top of the page, the cursor from below the page header, so
        // its height comes off. With the views ending at 700 and a header of 80 this gives 620; if
        // the other start comes to only 510, the texts begin at 620.
        const float below = viewsBottom - static_cast<float>(L.ReportPageHeader.height());
        L.ReportCursorY = static_cast<int32_t>(std::trunc(std::max(top + d.BetonDicke * s - 40, below)));
        Row(1);
        b_.section += 1;
        PutCell(L, L.ReportLeftX, L.ReportCursorY, QString::number(b_.section) + T[934], fb + 2, true);
        const bool edge = variant == 2;
        InputRow(2, 935, edge ? 938 : 936, "a", {{"r1", 8, 4}}, Value(ar1, 0, " mm"));
        InputRow(1, 0, edge ? 939 : 937, "a", {{"r2", 8, 4}}, Value(ar2, 0, " mm"));
        InputRow(1, 0, 944, "h", {}, Value(d.KonH, 0, " mm"));
        InputRow(1, 0, 945, "b", {}, Value(d.KonB, 0, " mm"));
        InputRow(1, 0, 946, "t", {}, Value(d.Anbauteildicke, 0, " mm"));
        // The general bracket's bolts stand where the engineer placed them,
        // listed below one by one: it has no one spacing, and the field
        // holds that of the last bracket of variant 1 or 2, of whichever
        // position, which is no input of this one.
        InputRow(2, 940, 941, "d", {{"s", 8, 4}},
                 variant == 3 ? QStringLiteral("= \u2013")
                              : QStringLiteral("= ") + LengthWithItsDecimals(d.KonBoltDs) + QStringLiteral(" mm"));
        InputRow(1, 0, 942, "n", {}, QStringLiteral("= ") + FormatFixed(static_cast<float>(d.KonBoltAnz), 15, 0));
        Row(1);
        Cell(200, 0, T[943]);
        if (SlidingAreaEntered(d)) {
            Cell(HR, -2, QStringLiteral("D"), 0, QStringLiteral("Symbol"));
            Cell(HR + 8, 2, QStringLiteral("x"), -2);
            Cell(HR + 23, 0, QStringLiteral("= ") + QChar(0x00B1) + FormatGeneral(d.LoadShiftHalfRange[p]) +
                                 QStringLiteral(" mm"));
        } else {
            Cell(HR, 0, T[966]);
        }
        InputRow(2, 947, 948, "a", {{"x", 8, 4}}, Value(d.KonLoadArmX, 0, " mm"));
        InputRow(1, 0, 949, "a", {{"z", 8, 4}}, Value(d.KonLoadArmZ, 0, " mm"));
        InputRow(1, 0, 950, "a", {{"y", 8, 4}}, Value(d.KonLoadArmY, 0, " mm"));
        InputRow(1, 0, 951, "N", {{"Ed", 11, 4}}, Value(d.KonNd, 2, " kN"));
        InputRow(1, 0, 952, "V", {{"y", 9, -4}, {"Ed", 11, 4}}, Value(d.KonVyd, 2, " kN"));
        InputRow(1, 0, 953, "V", {{"x", 9, -4}, {"Ed", 11, 4}}, Value(d.KonVxd, 2, " kN"));
        if (variant == 3) {
            InputRow(1, 0, 961, "M", {{"z", 10, -4}, {"Ed", 11, 4}}, Value(d.KonMzd, 2, " kNm"));
            InputRow(1, 0, 963, "M", {{"x", 10, -4}, {"Ed", 11, 4}}, Value(d.KonMxd, 2, " kNm"));
            InputRow(1, 0, 964, "M", {{"y", 10, -4}, {"Ed", 11, 4}}, Value(d.KonMyd, 2, " kNm"));
        }
        Row(2);
        Cell(L.ReportLeftX, 0, T[954]);
        Cell(200, 0, T[955]);
        Cell(HR, 0, QStringLiteral("x (mm)"));
        // A general bracket's rows are a chain along the plate: the first
        // bolt's distance from the bracket's left edge, then each bolt's
        // spacing from the bolt standing before it on the plate (the one
        // numbered before it, as the page numbers the bolts in place order).
        std::vector<float> before(static_cast<std::size_t>(bolts) + 1, 0.0f);
        // With bolts 1, 2 and 3 at 50, 250 and 150 the place order is 1, 3, 2, so the rows read
        // 50, 100 and 100: bolt 2 is counted from bolt 3. The bolt standing first keeps a 0 here
        // and is thus counted from the plate's edge.
        if (variant == 3) {
            const std::vector<int> order = PlaceOrder(d.KonBoltX.v, bolts);
            for (std::size_t m = 1; m < order.size(); ++m)
                before[static_cast<std::size_t>(order[m])] = d.KonBoltX[order[m - 1]];
        }
        for (int i = 1; i <= bolts; ++i) {
            Row(1);
            if (i == 1)
                Cell(L.ReportLeftX, 0, T[956]);
            Cell(200, 0, QString::number(i));
            // Variants 1 and 2 have equal spacings centred on the plate, so the position is
            // reckoned from the width and counted from the left edge each time. KonB 300 with 3
            // bolts at 100 gives 50, 150 and 250.
            const float x = variant == 3 ? d.KonBoltX[i] - before[static_cast<std::size_t>(i)]
                                         : (d.KonB - static_cast<float>(d.KonBoltAnz - 1) * d.KonBoltDs) / 2 +
                                               static_cast<float>(i - 1) * d.KonBoltDs;
            Cell(HR, 0, (x < 0 ? QStringLiteral("-") : QString()) + LengthWithItsDecimals(x));
        }

        Row(1);
        b_.section += 1;
        PutCell(L, L.ReportLeftX, L.ReportCursorY, QString::number(b_.section) + T[957], fb + 2, true);
        // One row carries a force on the left and a moment on the right, each with its subscript 4
        // lower. A label number of 0 leaves that side's description blank, as in the last row.
        const auto action = [&](int gaps, int leftLabel, const char* ls, const char* lsub, float lv, int rightLabel,
                                const char* rs, const char* rsub, float rv) {
            Row(gaps);
            if (leftLabel)
                Cell(L.ReportLeftX, 0, T[leftLabel]);
            Cell(200, 0, QString::fromLatin1(ls));
            Cell(208, 4, QString::fromLatin1(lsub), -2);
            Cell(220, 0, Value(lv, 2, " kN"));
            if (rightLabel)
                Cell(HR, 0, T[rightLabel]);
            Cell(HR + 200, 0, QString::fromLatin1(rs));
            Cell(HR + 210, 4, QString::fromLatin1(rsub), -2);
            Cell(HR + 220, 0, Value(rv, 2, " kNm"));
        };
        // The moments are the End values, not the entered ones listed in the input data. Nd and
        // Vyd are handed over with their sign turned and Vxd as it stands, so the first two print
        // opposite to the input rows above.
        action(2, 958, "N", "d", -d.KonNd, 960, "M", "zd", d.KonMzdEnd);
        action(1, 959, "V", "yd", -d.KonVyd, 962, "M", "yd", d.KonMydEnd);
        action(1, 0, "V", "xd", d.KonVxd, 0, "M", "xd", d.KonMxdEnd);
    }

private:

    // Members are initialised in the order they are declared here, not in that of the
    // constructor's list. `variant` is read from d, so d has to stay above it.
    const ReportBuild& b_;
    const DesignState& d;
    ReportLayout& L;
    ReportDrawingKit k;
    const int p, variant;
    const float s, x0;
    float c21, c22, c12, c11, ar1, ar2, aL, armX, armY, armZ;
    int bolt, anchorType, bolts;
    float t0 = 0, top = 0; // the face top of the first view; the running top
};

} // namespace

void DrawBracketView(const ReportBuild& b, float x0, float y)
{
    if (b.ds.KonBerJ < 1 || b.ds.KonBerJ > 3)
        return;
    // The views keep the member's scale and margin where they fit across
    // the printable width. A bracket far wider than the member's drawn
    // length, or one standing far out from the slab edge, would run past
    // the paper's edge: its views move across until they fit, and where
    // they are wider than the paper they are drawn smaller until they fit.
    ReportLayout& L = b.L;
    const float memberScale = L.ReportDrawingScale;
    ReportPage& page = L.ReportCurrentPage();
    // Items already on the page before this drawing belong to others. Everything from this index
    // on is the current attempt, which is what gets measured and, on a retry, removed.
    const size_t first = page.items.size();
    float left = x0;
    // Each round starts again from y, because the room needed above the plate depends on the
    // scale. Shrinking and moving across can take several rounds, since the texts do not scale
    // with the views; the eleventh is accepted as it is, so the loop ends.
    for (int attempt = 0;; ++attempt) {
        BracketView view(b, left);
        float top = y;
        const float highest = view.HighestY(top);
        if (highest < kBracketHighestTop)
            top += kBracketHighestTop - highest;
        view.Figure(top);
        const QRectF extent = ReportItemsExtent(page, first);
        const bool fits = extent.left() >= 0 && extent.right() <= kReportPrintableWidth;
        // Texts is called only for the drawing that stays: it raises the section number and moves
        // the cursor, which erasing page items would not undo. An extent that is not finite gives
        // nothing to correct by, so it ends the loop too, and its bottom counts as 0.
        if (fits || attempt == 10 || !std::isfinite(extent.width())) {
            view.Texts(std::isfinite(extent.bottom()) ? static_cast<float>(extent.bottom()) : 0.0f);
            break;
        }
        // The rejected attempt goes before the next is drawn, or both would show and be measured
        // together. Views twice as wide as the paper then shrink to 0.485 of their scale; views
        // that fit the width but begin 30 left of the paper move 30 to the right.
        page.items.erase(page.items.begin() + static_cast<std::ptrdiff_t>(first), page.items.end());
        if (extent.width() > kReportPrintableWidth)
            // The texts keep their size: shrink a little more than the
            // ratio, and the next round moves what is left across.
            L.ReportDrawingScale *= 0.97f * kReportPrintableWidth / static_cast<float>(extent.width());
        else if (extent.left() < 0)
            left -= static_cast<float>(extent.left());
        else
            left -= static_cast<float>(extent.right()) - kReportPrintableWidth;
    }
    // The scale belongs to the layout and is shared with whatever is drawn after this, so the
    // shrinking must not outlast the bracket.
    L.ReportDrawingScale = memberScale;
}

void AddBracketPage(ReportBuild& b)
{
    if (b.ds.KonBerJ < 1)
        return;
    // The bracket drawing keeps the member figure's set-up: its cut, its
    // scale and its centring margin.
    const FigureSetUp f = SetUpFigure(b);
    // The temporary build lives until the call returns, which the references held by BracketView
    // need.
    if (f.drawable && b.ds.KonBerJ <= 3) DrawBracketView(ReportBuild(b, *f.drawn), f.x0, 80);
    // Reached also when nothing was drawn, so the space after the bracket is added for any KonBerJ
    // from 1 up.
    b.L.ReportCursorY += b.L.ReportBaseFontSize + 2 * b.L.ReportLineGap;
}


} // namespace brevanto
