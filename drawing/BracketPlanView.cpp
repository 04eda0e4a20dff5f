// Plan view of the bracket tab: member, channel with its anchors, the
// bracket with its bolts, the bracket load and the bracket's dimensions. The
// bracket analysis runs last, so that the T-bolt loads follow the bracket
// loads just drawn, and its compressed zone is painted onto the plate.

#include "design/BracketAnalysis.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "design/Services.h"
#include "drawing/BracketViews.h"
#include "drawing/Canvas.h"
#include "drawing/DrawingKit.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace brevanto {

namespace {
const QColor kBracketTeal(0, 128, 128);

// Whether the segment runs through the box or ends inside it.
bool SegmentCrossesBox(const QLineF& s, const QRectF& box)
{
    // The containment test catches a segment that lies wholly inside the box and so meets no edge.
    // A segment passing right through has neither end inside, so it is found only by its crossings
    // with the four edges below.
    if (box.contains(s.p1()) || box.contains(s.p2())) return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
                       [&](const QLineF& e) { return s.intersects(e, nullptr) == QLineF::BoundedIntersection; });
}
} // namespace

// Keeps a plan or section mode of the bracket tab as it is and folds the two drawing-tab modes it
// knows into All. Any other value gives -1, which is not a view to draw, so a caller has to test
// for it.
int BracketViewMode(int currentViewMode)
{
    if (currentViewMode == ViewLayout::BracketPlan || currentViewMode == ViewLayout::BracketSection)
        return currentViewMode;
    // The front view of the drawing tab has no bracket counterpart: the tab
    // shows both views, as after a reset.
    if (currentViewMode == ViewLayout::All || currentViewMode == ViewLayout::Section) return ViewLayout::All;
    return -1;
}

// The label size follows the zoom only between its limits: with both views shown, zoom 1.2 gives
// 18, while zoom 0.5 would give 7.5 and is held at 14. A single view reaches the upper limit of 24
// already at zoom 1.2.
float BracketLabelSize(float z, int mode)
{
    return std::clamp(mode == ViewLayout::All ? 15 * z : 20 * z, 14.0f, 24.0f);
}

// Measuring changes the canvas: the font height and angle set here stay in force afterwards. The
// font has to be set before the measurement, and angle 0 yields the extent of the unturned text,
// which callers with upright labels swap themselves.
QSize BracketLabelExtent(BracketPainter& b, const QString& text, bool small)
{
    const LabelFontHeights h = LabelFontHeightsFor(b.v.values.labelSize);
    b.v.c.setFontHeight(std::abs(small ? h.small : h.normal));
    b.v.c.setFontAngle(0);
    return b.v.c.textExtent(text);
}

// An entry of 0 means that the label is drawn but not stored, as for the later intervals of the
// bolt chain. The store takes the height before the width, the reverse of QSize's own order.
void BracketLabelOut(BracketPainter& b, int entry, float x, float y, int angle, const QString& text,
                     QSize extent)
{
    if (entry > 0) b.v.labels.store(entry, x, y, extent.height(), extent.width(), angle, text);
    LabelOut(b.v, x, y, angle, text);
}

// Places a text that reads upwards, so its width w runs along the line and the returned y is its
// lower end. With yTop 100, length 80 and w 30 it returns y 155 and the text covers 125 to 155,
// centred. If w plus 4 exceeds the length, the text moves off the line, ending 3 above its top or
// starting 3 below its foot.
QPointF UprightLabelAt(float xLine, float gap, QSize extent, float yTop, float length, bool beyondTop)
{
    const float w = static_cast<float>(extent.width()), x = xLine - static_cast<float>(extent.height()) - gap;
    if (w + 4 <= length) return {x, yTop + length / 2 + w / 2};
    return beyondTop ? QPointF(x, yTop - 3) : QPointF(x, yTop + length + 3 + w);
}

QString BracketLoadText(const char* name, float value, const char* unit)
{
    return QLatin1String(name) + QStringLiteral(" = ") + FormatFixed(value, 6, 2) + QLatin1String(unit);
}

void DrawCompressedZoneOutline(Canvas& c, const QList<QPoint>& points)
{
    // An empty zone must leave here, because front() needs at least one point. The list does not
    // repeat its first point, so the last lineTo closes the outline. The red dotted pen remains
    // set on return.
    if (points.isEmpty()) return;
    c.setPen({kLoadRed, 1, PenStyle::Dot});
    c.moveTo(static_cast<float>(points.front().x()), static_cast<float>(points.front().y()));
    for (int i = 1; i < points.size(); ++i)
        c.lineTo(static_cast<float>(points[i].x()), static_cast<float>(points[i].y()));
    c.lineTo(static_cast<float>(points.front().x()), static_cast<float>(points.front().y()));
}

// X and Y are the canvas position of the member's upper left corner; model lengths times z are
// added to it. The order of drawing matters: the plate comes after the channel, and the bolts,
// load and compressed zone come after the plate, so each lies on top of what it must not be hidden
// by. Text extents and load positions found on the way are reused by the dimensions and the bolt
// numbers at the end.
void DrawBracketPlanView(BracketPainter& bp, float X, float Y)
{
    ViewPainter& v = bp.v;
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const auto& T = ds.ProfileTable[p];
    const auto& N = ds.BoltNutTable[ds.Durchmesser[p]];
    const float z = v.values.zoom;
    const float c11 = ds.Randabstand4, c12 = ds.Randabstand3, c21 = ds.Randabstand1, c22 = ds.Randabstand2;
    const float L = ds.ChannelLength, la = ds.LoadArrowLength;
    const float b = ds.KonB, ar1 = ds.KonAr1, ar2 = ds.KonAr2, t = ds.Anbauteildicke, a = ds.KonRiAb;
    const int variant = ds.KonBerJ;
    // The clamp bounds the bolt loops below, which index LoadX from 1 to n. A stored count of 0
    // still draws one bolt.
    const int n = std::clamp(ds.KonBoltAnz, 1, kMaxBracketBolts);
    const float ax = variant == BracketVariant::SlabEdge ? b / 2 : ds.KonAx;
    // The value ay counts upwards from the plate's lower edge. For SlabEdge, KonAy counts from the
    // upper edge and is turned round: ar1 50, ar2 150 and KonAy 60 give ay 140, which puts the
    // load 10 below the channel axis and thus 60 below the upper edge.
    const float ay = variant == BracketVariant::SlabTop    ? 0.0f
                     : variant == BracketVariant::SlabEdge ? ar2 + ar1 - ds.KonAy
                                                           : ds.KonAy;
    const float yA = Y + c12 * z;
    // The bracket's position follows from its first bolt: LoadX counts from the channel's left
    // end, KonBoltX from the bracket's left end. With c21 100, LoadX 75, KonBoltX 40 and b 200 the
    // bracket starts at 135 and its centre cB is 235.
    const float cB = c21 + ds.LoadX[1] - ds.KonBoltX[1] + b / 2;
    const float xB = X + cB * z;
    const float xRight = X + (c21 + L + c22) * z, yBottom = Y + (c12 + c11) * z;
    c.setBrushColor(Qt::white);
    c.setFontColor(Qt::black);
    c.setPenWidth(1);
    DrawViewTitle(v, X, 10, ds.TitlePlanView);

    DrawMemberArea(c, X, Y, xRight, yBottom);
    const struct {
        int exists;
        float x1, y1, x2, y2;
    } edges[] = {{ds.Randabstand4Enable, X, yBottom, xRight, yBottom},
                 {ds.Randabstand3Enable, X, Y, xRight, Y},
                 {ds.Randabstand1Enable, X, Y, X, yBottom},
                 {ds.Randabstand2Enable, xRight, Y, xRight, yBottom}};
    for (const auto& e : edges) {
        c.setPen({Qt::black, e.exists == 1 ? 2 : 1, e.exists == 1 ? PenStyle::Solid : PenStyle::Dot});
        c.line(e.x1, e.y1, e.x2, e.y2);
    }

    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.setBrushColor(kLight3D);
    const float w = T[2], s = T[13], da = T[8];
    c.rectangle(X + c21 * z, yA - w / 2 * z, X + (c21 + L) * z, yA + w / 2 * z);
    for (int i = 1; i <= ds.AnzahlAnker[p]; ++i) {
        // The first anchor sits T[4] inside the channel end and the others follow at equal
        // spacing: c21 100, T[4] 25 and spacing 200 put the third anchor at 525 before the zoom.
        const float xi = X + (c21 + T[4] + static_cast<float>(i - 1) * ds.AnchorSpacing[p]) * z;
        c.ellipse(xi - da / 2 * z, yA - da / 2 * z, xi + da / 2 * z, yA + da / 2 * z);
    }
    c.setPenStyle(PenStyle::DashDot);
    // The overhang of 10 at both ends is not multiplied by z, so the axis stands out beyond the
    // channel equally far at any zoom.
    c.line(X + c21 * z - 10, yA, X + (c21 + L) * z + 10, yA);
    c.setPenStyle(PenStyle::Solid);
    c.line(X + c21 * z, yA - s / 2 * z, X + (c21 + L) * z, yA - s / 2 * z);
    c.line(X + c21 * z, yA + s / 2 * z, X + (c21 + L) * z, yA + s / 2 * z);

    c.setBrushColor(kBracketTeal);
    c.rectangle(xB - b / 2 * z, yA - ar1 * z, xB + b / 2 * z, yA + ar2 * z);
    c.setBrushColor(Qt::white);
    c.setPen({Qt::black, 1, PenStyle::Solid});
    if (variant == BracketVariant::SlabTop) {
        c.line(xB - b / 2 * z, yA + (ar2 - t) * z, xB + b / 2 * z, yA + (ar2 - t) * z);
    } else if (variant == BracketVariant::SlabEdge) {
        // Two plates of thickness t, seen edge on, have their centre lines a apart, which takes
        // four lines: a 100 and t 10 give offsets of -55, -45, 45 and 55 from the bracket's
        // centre.
        for (float xw : {-a / 2 - t / 2, -a / 2 + t / 2, a / 2 - t / 2, a / 2 + t / 2})
            c.line(xB + xw * z, yA + (ar2 - 1) * z, xB + xw * z, yA - ar1 * z);
    }

    // T-bolts: nut, washer and bolt circles, thread, the notch of the head.
    const float c6 = N[6], c7 = N[7], c8 = N[8], c9 = N[9];
    const float notch = c9 - c8; // taken as pixels, as the bolt symbols always were
    for (int j = 1; j <= n; ++j) {
        const float xj = X + (c21 + ds.LoadX[j]) * z;
        DrawNutFront(v, xj, yA);
        DrawArc(v, xj, yA, c7 * z, 0, 360, 10);
        DrawArc(v, xj, yA, c9 * z, 0, 360, 10);
        DrawArc(v, xj, yA, c8 * z, -70, 200, 10);
        for (float d : {notch, -notch}) {
            c.moveTo(xj, yA - c9 * z);
            c.lineTo(xj + d, yA - c8 * z);
            c.lineTo(xj + d, yA + c8 * z);
            c.lineTo(xj, yA + c9 * z);
        }
    }

    // The bracket load at its point.
    const float xL = xB + (ax - b / 2) * z, yL = yA + (ar2 - ay) * z;
    c.setPenColor(kLoadBlue);
    DrawArrowVertical(v, ds.KonVyd < 0 ? 1 : 0, xL, yL, (la + 23) * z);
    c.setPenColor(kLoadGreen);
    const bool vxPositive = ds.KonVxd >= 0;
    // For a positive load the arrow spans the rest of the plate and goes 23 + la past its right
    // end: b 200, ax 60 and la 50 give 213, of which 140 lie on the plate. With either sign xL +
    // lx * z is the right-hand end, where the load texts start.
    const float lx = vxPositive ? b - ax + 23 + la : ax + 23 + la;
    if (vxPositive) DrawArrowHorizontal(v, 1, xL, yL, lx * z);
    else DrawArrowHorizontal(v, 0, xL + lx * z, yL, lx * z);
    c.setPenColor(Qt::black);
    c.setFontColor(kLoadGreen);
    const QString vxText = BracketLoadText("Vxd", ds.KonVxd, "kN");
    const QSize e7 = BracketLabelExtent(bp, vxText);
    const QString mText = BracketLoadText("Mxd", ds.KonMxd, "kNm");
    const QSize e22 = BracketLabelExtent(bp, mText);
    // The load texts stand beside the arrow's end, Mxd under Vxd. Where
    // they would lie on the load-range marks, the channel or a face of the
    // member, they take the first of a few places by the arrow that is clear.
    const bool withMxd = variant == BracketVariant::General;
    // Without Mxd its height counts as 0, and free() accepts any place of height 0, so only Vxd
    // then decides which place is taken.
    const float h7 = static_cast<float>(e7.height()), h22 = withMxd ? static_cast<float>(e22.height()) : 0.0f;
    const float ym = Y + (c12 + c11 / 2) * z, markFoot = ym + 10 * z;
    // Compares heights only, not horizontal positions, against four bands: the load-range marks,
    // the channel and the member's upper and lower faces. The comparisons are strict, so a text
    // that just touches a band still counts as clear.
    const auto free = [&](float top, float height) {
        if (height <= 0) return true;
        const float bottom = top + height;
        const auto across = [&](float a, float b) { return top < b && bottom > a; };
        return !across(ym - 1, markFoot + 1) && !across(yA - w / 2 * z - 1, yA + w / 2 * z + 1) &&
               !across(Y - 1, Y + 1) && !across(yBottom - 1, yBottom + 1);
    };
    // Order is preference, as the first pair with both texts clear wins. Over the marks, with both
    // heights 16 and ym 200, Vxd covers 164 to 180 and Mxd 182 to 198, just short of the band that
    // begins at 199.
    const struct {
        float vx, mx;
    } places[] = {
        {yL - h7 / 2, yL + 0.8f * h7},                 // centred on the arrow
        {yL - h7 - 2, yL + 2},                         // either side of it
        {markFoot + 2, markFoot + 3 + h7},             // under the marks
        {ym - 3 - h22 - h7 - (withMxd ? 1 : 0), ym - 2 - h22}, // over them
        {ym - 2 - h7, markFoot + 2},                   // over and under them
        {yBottom + 3, yBottom + 4 + h7},               // under the member
    };
    // If no place is clear, the texts stay centred on the arrow and overlap something rather than
    // being left out.
    float yV = places[0].vx, yM = places[0].mx;
    for (const auto& place : places)
        if (free(place.vx, h7) && free(place.mx, h22)) {
            yV = place.vx;
            yM = place.mx;
            break;
        }
    BracketLabelOut(bp, 7, xL + lx * z + 5, yV, 0, vxText, e7);
    if (variant == BracketVariant::General) {
        c.setPenColor(kLoadGreen);
        const float r = 13 * z, xe = xL + lx * z;
        const bool up = ds.KonMxd >= 0;
        DrawArc(v, xe - 2 * r, yL, r, up ? 45 : 177, up ? 185 : 335, 10);
        DrawArrowVertical(v, up ? 0 : 1, xe - 3 * r, yL, 1.7f * 13 * z);
        c.setPenColor(Qt::black);
        // Called only to set the label font again after the arc and arrow; the extent is already
        // held in e22.
        BracketLabelExtent(bp, mText);
        BracketLabelOut(bp, 22, xe + 5, yM, 0, mText, e22);
    }
    c.setFontColor(Qt::black);
    const float rL = (bp.mode == ViewLayout::BracketPlan ? 4 : 5) * z;
    c.setBrushColor(kLoadRed);
    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.ellipse(xL - rL, yL - rL, xL + rL, yL + rL);
    c.setBrushColor(Qt::white);

    // Dimensions.
    const auto horizontal = [&](int entry, int swap, float x, float y, float len, const QString& tx) {
        DrawHorizontalDimension(v, swap, x, y, len);
        const QSize e = BracketLabelExtent(bp, tx);
        BracketLabelOut(bp, entry, x + len / 2 - e.width() / 2.0f, y - e.height() - 3, 0, tx, e);
    };
    const auto vertical = [&](int entry, float x, float y, float len, const QString& tx) {
        DrawVerticalDimension(v, 0, x, y, len);
        const QSize e = BracketLabelExtent(bp, tx);
        const QPointF at = UprightLabelAt(x, 3, e, y, len, true);
        BracketLabelOut(bp, entry, static_cast<float>(at.x()), static_cast<float>(at.y()), 899, tx, e);
    };
    // The line lies below whichever reaches lower, the plate or the member. The added text height
    // makes room for the label, which stands above its line and would otherwise run into that
    // edge.
    const float yD = yA + (26 + std::max(ar2, c11)) * z + static_cast<float>(e7.height());
    // For SlabEdge the load is always at mid-width, so ax would tell nothing new and the distance
    // a is dimensioned in its place.
    if (variant == BracketVariant::SlabEdge) horizontal(24, 1, xB - a / 2 * z, yD, a * z, LengthText(a));
    else horizontal(14, 1, xB - b / 2 * z, yD, ax * z, LengthText(ax));
    horizontal(13, 0, xB - b / 2 * z, yA - (ar1 + 120) * z, b * z, LengthText(b));
    const float xv = xB - (b / 2 + 50) * z;
    vertical(4, xv, yA - ar1 * z, ar1 * z, LengthText(ar1));
    vertical(5, xv, yA, ar2 * z, LengthText(ar2));
    // The line is drawn to the edge distance in ds, while the text gives the true one; the star
    // marks a distance flagged as cut. Indices 4 and 3 belong to c11 and c12.
    const auto edgeText = [](float trueValue, bool cut) {
        QString tx = LengthText(trueValue);
        if (cut) tx += QLatin1Char('*');
        return tx;
    };
    const float xe = xB - (b / 2 + 100) * z;
    if (ds.Randabstand4Enable == 1)
        vertical(3, xe, yA, c11 * z, edgeText(v.values.edgeTrue[4], v.values.edgeCut[4]));
    if (ds.Randabstand3Enable == 1)
        vertical(23, xe, yA - c12 * z, c12 * z, edgeText(v.values.edgeTrue[3], v.values.edgeCut[3]));

    // The chain over the bolts in the order they stand, bolts typed out of
    // it too: from the bracket's left end to the bolt nearest it, then from
    // bolt to neighbouring bolt, each interval labelled with its true
    // length, with its decimals, as the chain of load distances writes them.
    const float yS = yA - (ar1 + 35) * z;
    if (n > 1) {
        // Bolts standing at 100, 300 and 200 are taken in the order 1, 3, 2, giving two intervals
        // of 100. In the order of their numbers the second interval would be negative.
        const std::vector<int> order = BracketBoltsInPlaceOrder(ds, n);
        const int nearest = order.front();
        if (ds.KonBoltX[nearest] > 0)
            horizontal(0, 0, X + (c21 + ds.LoadX[1] - ds.KonBoltX[1]) * z, yS, ds.KonBoltX[nearest] * z,
                       LengthWithItsDecimals(ds.KonBoltX[nearest]));
        for (std::size_t m = 1; m < order.size(); ++m) {
            const int from = order[m - 1], to = order[m];
            const float spacing = ds.LoadX[to] - ds.LoadX[from];
            horizontal(m == 1 ? 8 : 0, 0, X + (c21 + ds.LoadX[from]) * z, yS, spacing * z,
                       LengthWithItsDecimals(spacing));
        }
    }

    if (variant == BracketVariant::General && ds.ResultsValid == 0) {
        // The dimension runs between the channel's left end and KonX, and xK must be its left end:
        // for KonX -30 it starts 30 before the channel. The label is centred only for a positive
        // KonX whose line is longer than the text; otherwise it stands to the left of the line.
        const float yK = yA - (ar1 + 75) * z, xK = X + (c21 + std::min(0.0f, ds.KonX)) * z;
        const float len = std::fabs(ds.KonX) * z;
        DrawHorizontalDimension(v, 0, xK, yK, len);
        const QString tx = LengthText(ds.KonX);
        const QSize e = BracketLabelExtent(bp, tx);
        const float lx19 = ds.KonX > 0 && len > static_cast<float>(e.width())
                               ? xK + ds.KonX / 2 * z - e.width() / 2.0f
                               : xK - e.width() - 2;
        BracketLabelOut(bp, 19, lx19, yK - e.height() - 3, 0, tx, e);
    }

    DrawLoadRangeMarks(v, X, Y + (c12 + c11 / 2) * z, kLoadBlue, n);

    const QList<QPoint>& zone = bp.zone;
    DrawCompressedZoneOutline(c, zone);

    // Bolt numbers under their nuts, clear of the channel's outline; where
    // the outline of the compressed zone, a load arrow, the load-range marks
    // or the upstand's edge pass there, a number moves down the plate.
    QList<QLineF> drawnAcross;
    for (qsizetype i = 0; i < zone.size(); ++i)
        drawnAcross.append(QLineF(zone[i], zone[(i + 1) % zone.size()]));
    drawnAcross.append(QLineF(xL, yL, xL + lx * z, yL));
    // Spans the arrow's length both above and below the load point, so it covers the arrow
    // whichever way the sign of KonVyd turns it.
    drawnAcross.append(QLineF(xL, yL - (la + 23) * z, xL, yL + (la + 23) * z));
    for (float yr : {ym, ym + 5 * z, markFoot}) drawnAcross.append(QLineF(X, yr, xRight, yr));
    if (variant == BracketVariant::SlabTop)
        drawnAcross.append(QLineF(xB - b / 2 * z, yA + (ar2 - t) * z, xB + b / 2 * z, yA + (ar2 - t) * z));
    const float yFirst = yA + std::max(c6, w / 2) * z + 3, yLast = yA + ar2 * z - 2;
    c.setFontColor(Qt::black);
    for (int j = 1; j <= n; ++j) {
        const float xj = X + (c21 + ds.LoadX[j]) * z;
        const QString num = QString::number(j);
        const QSize e = BracketLabelExtent(bp, num);
        const auto clear = [&](float y) {
            const QRectF box(xj - e.width() / 2.0f - 1, y - 1, e.width() + 2, e.height() + 2);
            return std::none_of(drawnAcross.begin(), drawnAcross.end(),
                                [&](const QLineF& l) { return SegmentCrossesBox(l, box); });
        };
        float yNum = yFirst;
        // Tries positions 2 apart while the number still ends above yLast: from 100 with yLast 130
        // and height 14, the last one tried is 116. If none is clear, or the plate is too short
        // for even one, the number stays at yFirst.
        for (float y = yFirst; y + static_cast<float>(e.height()) <= yLast; y += 2)
            if (clear(y)) {
                yNum = y;
                break;
            }
        BracketLabelOut(bp, j == 1 ? 9 : 0, xj - e.width() / 2.0f, yNum, 0, num, e);
    }
}

} // namespace brevanto
