// Section views of the bracket tab, cut across the channel. On the slab top
// (variants 1 and 3) the member's upper face holds the channel opening
// upwards: the channel outline and the T-bolt head of the channel section are
// drawn transposed, the nut a quarter turn. On the slab edge (variant 2) the
// shapes stand as in the channel section and the bracket stands out to the
// left of the edge face.

#include "design/DesignState.h"
#include "drawing/BracketViews.h"
#include "drawing/Canvas.h"
#include "drawing/DrawingKit.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {
const QColor kLoadPointGreen(0, 255, 0);

// Runs `draw` with the section shapes turned; the channel outline takes its
// reference y from the painter's anchorY.
template <class F>
void Turned(ViewPainter& v, SectionTurn turn, F draw)
{
    const SectionTurn before = v.turn;
    v.turn = turn;
    draw();
    v.turn = before;
}

// The channel's anchor from the channel's back at the painter's anchor point:
// hanging down from a slab top, or lying along x into a slab edge (the same
// shape with its offsets exchanged).
void DrawBracketAnchor(ViewPainter& v, bool lying)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const auto& T = ds.ProfileTable[ds.Schienenprofil];
    const float z = v.values.zoom, RX = v.anchorX, RY = v.anchorY;
    const float hch = T[3], a6 = T[6], a7 = T[7], a8 = T[8], a9 = T[9], a10 = T[10];
    // (across, along) in mm: across the anchor, along it from the back.
    const auto x = [&](float across, float along) { return RX + (lying ? along : across) * z; };
    const auto y = [&](float across, float along) { return RY + (lying ? across : along) * z; };
    const auto polyline = [&](std::initializer_list<std::pair<float, float>> pts) {
        bool first = true;
        for (auto [u, w] : pts) {
            if (first) c.moveTo(x(u, w), y(u, w));
            else c.lineTo(x(u, w), y(u, w));
            first = false;
        }
    };
    c.setPenStyle(PenStyle::DashDot);
    c.setBrushColor(kConcreteGrey);
    c.line(x(0, -1.25f * hch), y(0, -1.25f * hch), x(0, 1.25f * a6), y(0, 1.25f * a6));
    c.setBrushColor(Qt::white);
    c.setPenStyle(PenStyle::Solid);
    // Fillets at the channel's back; lying, the angles turn as (a -> 270 - a).
    const float r = a10 * z;
    if (lying) {
        DrawArc(v, x(-a7 / 2, 0), y(-a7 / 2, 0), r, 0, 90, 5);
        DrawArc(v, x(a7 / 2, 0), y(a7 / 2, 0), r, 270, 360, 5);
    } else {
        DrawArc(v, x(-a7 / 2, 0), y(-a7 / 2, 0), r, 180, 270, 5);
        DrawArc(v, x(a7 / 2, 0), y(a7 / 2, 0), r, 270, 360, 5);
    }
    polyline({{-a7 / 2, a10}, {a7 / 2, a10}});
    polyline({{-a7 / 2, a9}, {-a7 / 2, a6 - a9}, {a7 / 2, a6 - a9}, {a7 / 2, a9}});
    polyline({{-a7 / 2, a6 - a9}, {-a8 / 2, a6 - a9 / 2}, {a8 / 2, a6 - a9 / 2}, {a7 / 2, a6 - a9}});
    polyline({{-a8 / 2, a6 - a9 / 2}, {-a8 / 2, a6}, {a8 / 2, a6}, {a8 / 2, a6 - a9 / 2}});
    c.setPenStyle(PenStyle::Solid);
}

// Channel outline with the lips at the reference point, as in the channel
// section or transposed.
void DrawBracketChannel(ViewPainter& v, SectionTurn turn, float x, float y)
{
    v.anchorY = y;
    Turned(v, turn, [&] {
        if (v.ds.Schienenprofil <= 6) DrawChannelSectionUpTo6(v, x, y);
        else DrawChannelSectionFrom7(v, x, y);
    });
}

// Serration of the toothed plate along the line from `start`: per odd i up
// to half the slot length, a point 2 (i - 1) mm along, moved by `outer`, then
// one 2 i mm along, moved by `inner`; `along` is one mm in pixels.
void DrawSerration(Canvas& c, QPointF start, QPointF along, QPointF outer, QPointF inner, float slot)
{
    c.moveTo(static_cast<float>(start.x()), static_cast<float>(start.y()));
    for (int i = 1; static_cast<float>(i) <= slot / 2; i += 2) {
        const QPointF a = start + along * (2.0 * (i - 1)) + outer;
        const QPointF b = start + along * (2.0 * i) + inner;
        c.lineTo(static_cast<float>(a.x()), static_cast<float>(a.y()));
        c.lineTo(static_cast<float>(b.x()), static_cast<float>(b.y()));
    }
}

// A load across the view at the load point: a short dotted stub, then an
// arrow 2 la long pointing left when the value is not negative; a negative
// one points right with its tip at the stub's end, the stub under it.
void DrawStubbedHorizontalLoad(const ViewPainter& v, const QColor& colour, float value, float px, float py)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const float z = v.values.zoom, la = ds.LoadArrowLength;
    const bool pos = value >= 0;
    const float o = pos ? 5 * z : 2 * la * z + 5 * z;
    c.setPen({Qt::black, 1, PenStyle::Dot});
    c.line(px, py, px - o, py);
    c.setPen({colour, 1, PenStyle::Solid});
    DrawArrowHorizontal(v, pos ? 0 : 1, px - o, py, 2 * la * z);
    c.setPenColor(Qt::black);
}

void DrawMemberFaces(Canvas& c, bool exists, float x1, float y1, float x2, float y2)
{
    c.setPen({Qt::black, exists ? 2 : 1, exists ? PenStyle::Solid : PenStyle::Dot});
    c.line(x1, y1, x2, y2);
}

QString ThicknessText(const DrawingValues& values)
{
    QString tx = LengthText(values.thicknessTrue);
    if (values.thicknessCut) tx += QLatin1Char('*');
    return tx;
}

void DrawLoadPoint(BracketPainter& b, float px, float py)
{
    Canvas& c = b.v.c;
    const float r = (b.mode == ViewLayout::BracketSection ? 4 : 5) * b.v.values.zoom;
    c.setBrushColor(kLoadPointGreen);
    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.ellipse(px - r, py - r, px + r, py + r);
    c.setBrushColor(Qt::white);
}
} // namespace

void DrawBracketSection(BracketPainter& bp, float X0, float Y0)
{
    ViewPainter& v = bp.v;
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const auto& T = ds.ProfileTable[p];
    const auto& N = ds.BoltNutTable[ds.Durchmesser[p]];
    const float z = v.values.zoom;
    const float c11 = ds.Randabstand4, c12 = ds.Randabstand3, d = ds.BetonDicke;
    const float xa = X0 + c11 * z;
    const float bch = T[2], hch = T[3], a6 = T[6];
    const float e = N[3], m = N[1];
    const float t = ds.Anbauteildicke, tz = ds.Zahnschebendicke;
    const bool slotted = ds.LanglochEnable == 1;
    const float ts = slotted ? t + tz : t, sl = ds.SlotLength;
    const float ar1 = ds.KonAr1, ar2 = ds.KonAr2, hk = ds.KonH, bpad = ds.KonBp, cp = ds.KonCp;
    const float xr = xa + ar1 * z, xl = xa - ar2 * z;
    const bool v1 = ds.KonBerJ == BracketVariant::SlabTop;
    const float ay = v1 ? 0.0f : ds.KonAy, az = v1 ? ds.KonAz : t;
    const float px = xl + ay * z, py = Y0 - az * z;
    const float la = ds.LoadArrowLength;
    const float L = (2 * la + az) * z, q = 13 * z;
    const float xRight = X0 + (c11 + c12) * z;
    c.setBrushColor(Qt::white);
    DrawViewTitle(v, xRight, Y0 - 4 * v.values.labelSize, ds.TitleSectionView);

    DrawMemberArea(c, X0, Y0, xRight, Y0 + d * z);
    c.setPen({Qt::black, 2, PenStyle::Solid});
    c.line(X0, Y0, xRight, Y0);
    c.line(X0, Y0 + d * z, xRight, Y0 + d * z);
    DrawMemberFaces(c, ds.Randabstand4Enable == 1, X0, Y0, X0, Y0 + d * z);
    DrawMemberFaces(c, ds.Randabstand3Enable == 1, xRight, Y0, xRight, Y0 + d * z);
    c.setBrushColor(Qt::white);
    c.setPenColor(Qt::white);
    c.rectangle(xa - bch / 2 * z, Y0, xa + bch / 2 * z, Y0 + hch * z);

    c.setPen({kOutlineColour, 1, PenStyle::Solid});
    v.anchorX = xa;
    v.anchorY = Y0 + hch * z;
    DrawBracketAnchor(v, false);
    DrawBracketChannel(v, SectionTurn::Transposed, xa, Y0);

    // Bracket plate; with a pressure pad the underside stands 4 mm off the
    // face except over the bearing strip at the channel and over the pad.
    const float delta = ds.DruckpunktEnable != 0 ? 4 * z : 0.0f;
    c.line(xr, Y0, xr, Y0 - t * z);
    c.moveTo(xr, Y0);
    if (ds.DruckpunktEnable == 0) {
        c.lineTo(xl, Y0);
    } else {
        c.lineTo(xa - bch * z, Y0);
        c.lineTo(xa - bch * z, Y0 - delta);
        c.lineTo(X0 + (cp + bpad) * z, Y0 - delta);
        c.lineTo(X0 + (cp + bpad) * z, Y0);
        c.lineTo(X0 + cp * z, Y0);
        c.lineTo(X0 + cp * z, Y0 - delta);
        c.lineTo(xl, Y0 - delta);
    }
    float xs = xl;
    if (v1) {
        c.lineTo(xl, Y0 - hk * z);
        c.lineTo(xl + t * z, Y0 - hk * z);
        c.lineTo(xl + t * z, Y0 - t * z);
        xs = xl + t * z;
    } else {
        c.lineTo(xl, Y0 - t * z);
    }
    const float yt = Y0 - t * z;
    if (!slotted) {
        c.line(xs, yt, xr, yt);
    } else {
        c.line(xr, yt, xa + sl / 2 * z, yt);
        c.line(xs, yt, xa - sl / 2 * z, yt);
        c.moveTo(xa + sl / 2 * z, yt);
        c.lineTo(xa + sl / 2 * z, Y0 - (t + tz) * z);
        c.lineTo(xa - sl / 2 * z, Y0 - (t + tz) * z);
        c.lineTo(xa - sl / 2 * z, yt);
        DrawSerration(c, {xa - sl / 2 * z, yt}, {z, 0}, {0, -z}, {0, 0}, sl);
        c.line(xa + 20 * z, yt, xa + 20 * z, Y0);
        c.line(xa - 20 * z, yt, xa - 20 * z, Y0);
    }

    Turned(v, SectionTurn::QuarterTurn, [&] { DrawNutSection(v, xa + e / 2 * z, Y0 - ts * z); });
    // T-bolt: the head as in the channel section, transposed; the shank up
    // through plate, toothed plate and nut; the bolt's end above the nut.
    Turned(v, SectionTurn::Transposed, [&] { DrawTBoltHeadSection(v, xa, Y0); });
    {
        const float rb = N[9] * z, rc = N[8] * z, w11 = p <= 6 ? T[11] : T[14];
        c.setPenStyle(PenStyle::Solid);
        for (float dx : {-rb, rb, -rc, rc}) c.line(xa + dx, Y0 + w11 * z, xa + dx, Y0 - ts * z);
        c.setPenStyle(PenStyle::Dot);
        for (float dx : {-rb, rb}) c.line(xa + dx, Y0 - ts * z, xa + dx, Y0 - (ts + m) * z);
        c.setPenStyle(PenStyle::Solid);
        const float yn = Y0 - (ts + m) * z, ye = Y0 - (ds.BoltLength + T[11] - T[15]) * z, ch = rb - rc;
        c.moveTo(xa - rb, yn);
        c.lineTo(xa - rb, ye + ch);
        c.lineTo(xa - rb + ch, ye);
        c.lineTo(xa + rb - ch, ye);
        c.lineTo(xa + rb, ye + ch);
        c.lineTo(xa + rb, yn);
        c.line(xa - rb, ye + ch, xa + rb, ye + ch);
        c.line(xa - rb + ch, yn, xa - rb + ch, ye + ch);
        c.line(xa + rb - ch, yn, xa + rb - ch, ye + ch);
    }

    // Dimensions.
    const float g = bp.mode == ViewLayout::BracketSection ? 10.0f : 4.0f;
    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.setBrushColor(Qt::white);
    c.setFontColor(Qt::black);
    const float xd = X0 + (c11 + c12 + 100) * z, D = std::trunc(d * z);
    DrawVerticalDimension(v, 1, xd, Y0, D);
    const QString dt = ThicknessText(v.values);
    QSize ex = BracketLabelExtent(bp, dt);
    QPointF at = UprightLabelAt(xd, g, ex, Y0, D, false);
    BracketLabelOut(bp, 11, static_cast<float>(at.x()), static_cast<float>(at.y()), 899, dt, ex);
    const float xt = X0 + (c11 + ar1 + 50) * z;
    if (slotted) {
        DrawVerticalDimension(v, 1, xt, Y0 - (t + tz) * z, tz * z);
        const QString tx = LengthText(tz);
        ex = BracketLabelExtent(bp, tx);
        BracketLabelOut(bp, 12, xt - ex.height() - 5, Y0 - (t + tz) * z - 5, 899, tx, ex);
    }
    DrawVerticalDimension(v, 1, xt, Y0 - t * z, t * z);
    const QString ttx = LengthText(t);
    const QSize e1 = BracketLabelExtent(bp, ttx);
    BracketLabelOut(bp, 1, xt - e1.height() - 5, slotted ? Y0 + e1.width() + 5 : Y0 - t * z - 5, 899, ttx, e1);
    if (v1) {
        const float xh = X0 - (ar2 + 40) * z;
        DrawVerticalDimension(v, 0, xh, Y0 - hk * z, hk * z);
        const QString tx = LengthText(hk);
        ex = BracketLabelExtent(bp, tx);
        at = UprightLabelAt(xh, 3, ex, Y0 - hk * z, hk * z, false);
        BracketLabelOut(bp, 2, static_cast<float>(at.x()), static_cast<float>(at.y()), 899, tx, ex);
    } else {
        const float yd = Y0 - ((t + 30) * z + 3.0f * static_cast<float>(e1.width()));
        DrawHorizontalDimension(v, 0, xl, yd, ay * z);
        const QString tx = LengthText(ay);
        ex = BracketLabelExtent(bp, tx);
        BracketLabelOut(bp, 18, xl + ay * z / 2 - ex.width() / 2.0f, yd - ex.height() - 3, 0, tx, ex);
    }

    // Nd along the upright, down from the load point when it pulls.
    c.setPenColor(kLoadRed);
    if (ds.KonNd >= 0) DrawArrowVertical(v, 0, px, py, L);
    else DrawArrowVertical(v, 1, px, py + L, L);
    c.setPenColor(Qt::black);
    c.setFontColor(kLoadRed);
    const QString nd = BracketLoadText("Nd", ds.KonNd, "kN");
    const QSize e10 = BracketLabelExtent(bp, nd, true);
    const float w10 = static_cast<float>(e10.width()), h10 = static_cast<float>(e10.height());
    // On the slab-top bracket the Nd text reads up beside its arrow inside
    // the member, its foot at the arrow's tip yet below the upper face and
    // above the cut; towards the member's left face while that leaves it
    // room, else towards the channel. The general bracket's arrow has the
    // Mzd symbol beside it: both texts stand under the cut, side by side.
    const float head = 4.5f * z + 2;
    float ndX = px - h10 / 2, ndFoot = Y0 + d * z + 3 + w10;
    if (v1) {
        ndFoot = std::min(Y0 + d * z - 3, std::max(py + L, Y0 + 3 + w10));
        ndX = px - X0 < h10 + head + 2 ? px + head : px - h10 - head;
    }
    BracketLabelOut(bp, 10, ndX, ndFoot, 899, nd, e10);
    if (!v1) {
        c.setPenColor(kLoadRed);
        const bool pos = ds.KonMzd >= 0;
        DrawArc(v, px, py + L - 3 * q, q, pos ? 135 : 265, pos ? 275 : 405, 10);
        DrawArrowHorizontal(v, pos ? 1 : 0, px, py + L - 2 * q, 2 * q);
        c.setPenColor(Qt::black);
        const QString mz = BracketLoadText("Mzd", ds.KonMzd, "kNm");
        ex = BracketLabelExtent(bp, mz, true);
        BracketLabelOut(bp, 20, ndX + h10 + 2, Y0 + d * z + 3 + static_cast<float>(ex.width()), 899, mz, ex);
    }
    c.setFontColor(Qt::black);
    if (v1) {
        const float xz = xl - la * z;
        DrawVerticalDimension(v, 0, xz, py, az * z);
        const QString tx = LengthText(az);
        ex = BracketLabelExtent(bp, tx);
        at = UprightLabelAt(xz, g, ex, py, az * z, false);
        BracketLabelOut(bp, 15, static_cast<float>(at.x()), static_cast<float>(at.y()), 899, tx, ex);
    }

    // Vyd across the channel, left of the load point when positive.
    DrawStubbedHorizontalLoad(v, kLoadBlue, ds.KonVyd, px, py);
    c.setFontColor(kLoadBlue);
    const QString vy = BracketLoadText("Vyd", ds.KonVyd, "kN");
    const QSize e6 = BracketLabelExtent(bp, vy);
    const float h6 = static_cast<float>(e6.height());
    // The offset holds the scale twice (q is already in pixels).
    // On the general bracket the texts end short of the load point, clear of
    // the nut and the bolt behind it.
    const float xText6 = v1 ? px - 2 * la * z : std::min(px - 2 * la * z, px - static_cast<float>(e6.width()) - 3);
    BracketLabelOut(bp, 6, xText6, py - h6 - 1.7f * q * z, 0, vy, e6);
    if (!v1) {
        const float rm = q * z, xm = px - (2 * la - 1.5f * q) * z;
        const bool pos = ds.KonMyd >= 0;
        c.setPenColor(kLoadBlue);
        DrawArc(v, xm + rm, py, rm, pos ? 45 : 177, pos ? 185 : 335, 10);
        DrawArrowVertical(v, pos ? 0 : 1, xm, py, 1.7f * rm);
        c.setPenColor(Qt::black);
        const QString my = BracketLoadText("Myd", ds.KonMyd, "kNm");
        ex = BracketLabelExtent(bp, my);
        BracketLabelOut(bp, 21, std::min(px - 2 * la * z, px - static_cast<float>(ex.width()) - 3),
                        py - 2 * h6 - 1.7f * q * z, 0, my, ex);
    }
    c.setFontColor(Qt::black);
    DrawLoadPoint(bp, px, py);

    if (ds.DruckpunktEnable == 1) {
        // Both labels keep the height the last label left.
        const float yb = Y0 + (hch + a6 + 5) * z;
        c.setFontColor(Qt::black);
        c.setFontAngle(0);
        const QString bt = LengthText(bpad);
        const QSize e16 = c.textExtent(bt);
        BracketLabelOut(bp, 16, X0 + (cp + bpad) * z + 3, yb - 4, 0, bt, e16);
        DrawHorizontalDimension(v, 0, X0 + cp * z, yb + e16.height(), bpad * z);
        const QString ct = LengthText(cp);
        c.setFontAngle(0);
        const QSize e17 = c.textExtent(ct);
        BracketLabelOut(bp, 17, X0 - e17.width() - 5, yb - 4, 0, ct, e17);
        DrawHorizontalDimension(v, 0, X0, yb + e16.height(), cp * z);
    }
    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.setBrushColor(Qt::white);
}

void DrawBracketSectionSlabEdge(BracketPainter& bp, float x0, float y0)
{
    ViewPainter& v = bp.v;
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const auto& T = ds.ProfileTable[p];
    const float z = v.values.zoom;
    const float c11 = ds.Randabstand4, c12 = ds.Randabstand3, d = ds.BetonDicke;
    const float ya = y0 + c12 * z;
    const float bch = T[2], hch = T[3];
    const float e = ds.BoltNutTable[ds.Durchmesser[p]][3];
    const float t = ds.Anbauteildicke, tz = ds.Zahnschebendicke, sl = ds.SlotLength;
    const bool slotted = ds.LanglochEnable == 1;
    const float ar1 = ds.KonAr1, ar2 = ds.KonAr2, hk = ds.KonH, ay = ds.KonAy, az = ds.KonAz;
    const float la = ds.LoadArrowLength;
    const float px = x0 - az * z, py = y0 + (c12 - ar1 + ay) * z;
    const float yBottom = y0 + (c12 + c11) * z, xCut = x0 + d * z;
    DrawViewTitle(v, x0 + (c12 + c11) * z, y0 - 150 * z, ds.TitleSectionView);
    DrawMemberArea(c, x0, y0, xCut, yBottom);
    c.setPen({Qt::black, 2, PenStyle::Solid});
    c.line(x0, y0, x0, yBottom);
    c.line(xCut, y0, xCut, yBottom);
    DrawMemberFaces(c, ds.Randabstand4Enable == 1, x0, yBottom, xCut, yBottom);
    DrawMemberFaces(c, ds.Randabstand3Enable == 1, x0, y0, xCut, y0);
    c.setBrushColor(Qt::white);
    c.setPenColor(Qt::white);
    c.rectangle(x0, ya - bch / 2 * z, x0 + hch * z, ya + bch / 2 * z);

    c.setPen({kOutlineColour, 1, PenStyle::Solid});
    v.anchorX = x0 + hch * z;
    v.anchorY = ya;
    DrawBracketAnchor(v, true);
    DrawBracketChannel(v, SectionTurn::Upright, x0, ya);

    const float xh = x0 - hk * z, xt = x0 - t * z;
    c.moveTo(x0, ya - ar1 * z);
    c.lineTo(x0, ya + ar2 * z);
    c.lineTo(xh, ya + ar2 * z);
    c.lineTo(xh, ya - ar1 * z);
    c.lineTo(x0, ya - ar1 * z);
    if (!slotted) {
        c.line(xt, ya - ar1 * z, xt, ya + ar2 * z);
    } else {
        c.line(xt, ya + sl / 2 * z, xt, ya + ar2 * z);
        c.line(xt, ya - sl / 2 * z, xt, ya - ar1 * z);
        c.moveTo(xt, ya + sl / 2 * z);
        c.lineTo(x0 - (t + tz) * z, ya + sl / 2 * z);
        c.lineTo(x0 - (t + tz) * z, ya - sl / 2 * z);
        c.lineTo(xt, ya - sl / 2 * z);
        DrawSerration(c, {xt, ya - sl / 2 * z}, {0, z}, {-z, 0}, {z, 0}, sl);
        c.line(xt, ya + 20 * z, x0, ya + 20 * z);
        c.line(xt, ya - 20 * z, x0, ya - 20 * z);
    }
    DrawNutSection(v, slotted ? x0 - (t + tz) * z : xt, ya - e / 2 * z);
    DrawTBoltSection(v, x0, ya);

    // Vyd down the edge face, its value upright beside the arrow.
    const float lv = (la + 23) * z;
    c.setPen({kLoadBlue, 1, PenStyle::Solid});
    if (ds.KonVyd < 0) DrawArrowVertical(v, 1, px, py + lv, lv);
    else DrawArrowVertical(v, 0, px, py, lv);
    c.setPenColor(Qt::black);
    c.setFontColor(kLoadBlue);
    const QString vy = BracketLoadText("Vyd", ds.KonVyd, "kN");
    const QSize e6 = BracketLabelExtent(bp, vy);
    // 40.25 px below the arrow's reach; centred across the arrow line.
    BracketLabelOut(bp, 6, px - e6.height() / 2.0f, py + la * z + e6.width() + 40.25f, 899, vy, e6);

    DrawStubbedHorizontalLoad(v, kLoadRed, ds.KonNd, px, py);
    c.setFontColor(kLoadRed);
    const QString nd = BracketLoadText("Nd", ds.KonNd, "kN");
    const QSize e10 = BracketLabelExtent(bp, nd, true);
    // Under its arrow, ending short of the Vyd arrow at the load point; where
    // the bracket's outer face leaves no room there, right of the Vyd arrow.
    float ndX = std::min(px - 2.2f * la * z, px - e10.width() - 6.0f);
    if (ndX < x0 - hk * z + 3) ndX = px + 4;
    BracketLabelOut(bp, 10, ndX, py + 8, 0, nd, e10);
    c.setFontColor(Qt::black);
    DrawLoadPoint(bp, px, py);

    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.setBrushColor(Qt::white);
    const float D = std::trunc(d * z);
    DrawHorizontalDimension(v, 0, x0, y0 - 80 * z, D);
    const QString dt = ThicknessText(v.values);
    QSize ex = BracketLabelExtent(bp, dt);
    BracketLabelOut(bp, 11, x0 + D / 2 - ex.width() / 2.0f, y0 - 80 * z - ex.height() - 5, 0, dt, ex);
    DrawHorizontalDimension(v, 0, xt, y0 - 120 * z, t * z);
    const QString tt = LengthText(t);
    ex = BracketLabelExtent(bp, tt);
    BracketLabelOut(bp, 1, xt - ex.width() - 5, y0 - 120 * z - ex.height() - 5, 0, tt, ex);
    // Centred over their dimension when they fit, else left of it.
    const auto outward = [&](int entry, float len, float yDim, float gap, float value) {
        DrawHorizontalDimension(v, 0, x0 - len * z, yDim, len * z);
        const QString tx = LengthText(value);
        const QSize es = BracketLabelExtent(bp, tx);
        const float w = static_cast<float>(es.width());
        const float lx = w <= len * z ? x0 - len * z / 2 - w / 2 : x0 - len * z - w - gap;
        BracketLabelOut(bp, entry, lx, yDim - es.height() - gap, 0, tx, es);
    };
    outward(2, hk, y0 - 80 * z, 5, hk);
    outward(15, az, y0 - 35 * z, 3, az);
    const float xv = x0 - (hk + 50) * z;
    DrawVerticalDimension(v, 0, xv, ya - ar1 * z, ay * z);
    const QString at = LengthText(ay);
    ex = BracketLabelExtent(bp, at);
    const float w = static_cast<float>(ex.width());
    BracketLabelOut(bp, 18, xv - ex.height() - 3, w < ay * z ? ya - ar1 * z + ay * z / 2 + w / 2 : ya - ar1 * z - 5,
                    899, at, ex);
    c.setPen({Qt::black, 1, PenStyle::Solid});
    c.setBrushColor(Qt::white);
}

} // namespace brevanto
