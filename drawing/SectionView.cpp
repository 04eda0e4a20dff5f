#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/Services.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brevanto {

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180.0;
float cosd(float deg) { return static_cast<float>(std::cos(deg * kDegree)); }
float sind(float deg) { return static_cast<float>(std::sin(deg * kDegree)); }

// Points of the section shapes in [u, v] millimetres: u from the member face
// into the member, v from the channel axis towards edge c1,1. The painter's
// turn places the same shapes in the bracket sections: transposed (u down,
// v to the right) for the channel standing upright in a slab top, a quarter
// turn (u down, v to the left) for the nut standing on the bracket plate.
struct SectionFrame {
    ViewPainter& v;
    float X, Y, z;
    QPointF pt(float u, float w) const
    {
        switch (v.turn) {
        case SectionTurn::Transposed: return {X + w * z, Y + u * z};
        case SectionTurn::QuarterTurn: return {X - w * z, Y + u * z};
        default: return {X + u * z, Y + w * z};
        }
    }
    void line(float u1, float v1, float u2, float v2) const
    {
        from(u1, v1);
        to(u2, v2);
    }
    void to(float u, float w) const
    {
        const QPointF p = pt(u, w);
        v.c.lineTo(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
    void from(float u, float w) const
    {
        const QPointF p = pt(u, w);
        v.c.moveTo(static_cast<float>(p.x()), static_cast<float>(p.y()));
    }
    // Angles count counter-clockwise on the screen; the turned frames map
    // the angle a of the upright frame to 270 - a and a - 90.
    void arc(float cu, float cv, float r, float a, float b) const
    {
        const QPointF c = pt(cu, cv);
        float s = a, e = b;
        if (v.turn == SectionTurn::Transposed) s = 270 - b, e = 270 - a;
        else if (v.turn == SectionTurn::QuarterTurn) s = a - 90, e = b - 90;
        DrawArc(v, static_cast<float>(c.x()), static_cast<float>(c.y()), r * z, s, e, 5);
    }
};
} // namespace

void DrawChannelSectionUpTo6(ViewPainter& v, float x, float /*y*/)
{
    const DrawnState& ds = v.ds;
    const int p = ds.Schienenprofil;
    const auto& T = ds.ProfileTable;
    const float b = T[p][2], h = T[p][3], s = T[p][11], e = T[p][13], f = T[p][16], r = T[p][17];
    const SectionFrame F{v, x, v.anchorY, v.values.zoom};
    const float cL = r + s, cB = h - r - s, m = b / 2 - r - s;
    const bool straight = p <= 2;
    for (float sg : {1.0f, -1.0f}) { // lower lip, then the mirrored upper one
        if (straight) {
            F.from(0, sg * m);
            F.to(0, sg * e / 2);
            F.to(s, sg * e / 2);
            F.to(s, sg * m);
        } else {
            const float p1u = cL - (r + s) * cosd(30), p1v = sg * (m - (r + s) * sind(30));
            const float q1u = cL - r * cosd(30), q1v = sg * (m - r * sind(30));
            const float du = f * cosd(60), dv = -sg * f * sind(60);
            F.line(p1u, p1v, p1u + du, p1v + dv);
            F.line(q1u, q1v, q1u + du, q1v + dv);
            F.line(p1u + du, p1v + dv, q1u + du, q1v + dv);
        }
        // The member face next to the corner, bold; above the axis it runs
        // on to 0.7 b where the face line is already drawn.
        v.c.setPenWidth(2);
        F.line(0, sg * m, 0, sg > 0 ? b / 2 : -0.7f * b);
        v.c.setPenWidth(1);
        for (float rr : {r, r + s}) {
            if (sg > 0) {
                F.arc(cL, m, rr, straight ? 180 : 150, 270);
                F.arc(cB, m, rr, 270, 360);
            } else {
                F.arc(cL, -m, rr, 90, straight ? 180 : 210);
                F.arc(cB, -m, rr, 0, 90);
            }
            F.line(cB, sg * (m + rr), cL, sg * (m + rr));
        }
    }
    F.line(h - s, -m, h - s, m + 1);
    F.line(h, -m, h, m + 1);
}

void DrawChannelSectionFrom7(ViewPainter& v, float x, float /*y*/)
{
    const DrawnState& ds = v.ds;
    const int p = ds.Schienenprofil;
    const auto& T = ds.ProfileTable;
    const float b = T[p][2], h = T[p][3], s = T[p][11], e = T[p][13], g = T[p][14], k = T[p][15],
                r = T[p][17];
    const SectionFrame F{v, x, v.anchorY, v.values.zoom};
    const float c45 = cosd(45), s45 = sind(45);
    // Lower half.
    F.from(0, b / 2);
    F.to(0, e / 2);
    F.to(k - r, e / 2);
    F.arc(k - r, e / 2 + r, r, -45, 90);
    F.arc(g + r, b / 2 - s - r, r, 135, 270);
    F.line(g + r - r * c45, b / 2 - s - r - r * s45, k - r + r * c45, e / 2 + r + r * s45);
    F.line(g + r, b / 2 - s, h - s - r, b / 2 - s);
    F.arc(h - s - r, b / 2 - s - r, r, -90, 0);
    F.line(h - s, b / 2 - s - r, h - s, -(b / 2 - s - r));
    F.line(0, b / 2, h, b / 2);
    F.line(h, b / 2, h, -b / 2);
    // Upper half.
    F.from(0, -b / 2);
    F.to(0, -e / 2);
    F.to(k - r, -e / 2);
    F.arc(k - r, -(e / 2 + r), r, -90, 45);
    F.arc(g + r, -(b / 2 - s - r), r, 90, 225);
    F.line(g + r - r * c45, -(b / 2 - s - r) + r * s45, k - r + r * c45, -(e / 2 + r) - r * s45);
    F.line(g + r, -(b / 2 - s), h - s - r, -(b / 2 - s));
    F.arc(h - s - r, -(b / 2 - s - r), r, 0, 90);
    F.line(0, -b / 2, h, -b / 2);
}

void DrawTBoltHeadSection(ViewPainter& v, float X, float Y)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int q = ds.AnchorType;
    const auto& T = ds.ProfileTable;
    const auto& A = ds.AnchorTable[q];
    const float b = T[p][2], s = T[p][11], e = T[p][13], g = T[p][14], k = T[p][15];
    const SectionFrame F{v, X, Y, v.values.zoom};

    c.setPenStyle(PenStyle::Solid);
    if (q == 1 || q == 2) {
        const float A1 = A[1], A3 = A[3];
        F.from(s, 0);
        F.to(s, -(e / 2 - 1));
        F.to(s, -A1 / 2);
        F.to(s + A3, -A1 / 2);
        F.to(s + A3, 0);
        F.line(s, -0.35f * A1, s + A3, -0.35f * A1);
        F.from(s, 0);
        F.to(s, e / 2 - 1);
        F.to(s, A1 / 2);
        F.to(s + A3, A1 / 2);
        F.to(s + A3, 0);
        c.setPenStyle(PenStyle::Dot);
        F.line(s, 0.35f * A1, s + A3, 0.35f * A1);
        c.setPenStyle(PenStyle::Solid);
    } else {
        const float A3 = A[3], A4 = A[4], A7 = A[7], A10 = A[10], A12 = A[12];
        const float t0 = p < 7 ? s : g;
        const float cx = t0 + A12;
        const float delta = p == 4 ? 1.5f : (p == 5 || p == 6) ? 2.5f : 0.5f;
        const float cy = b / 2 - s - A12 - delta;
        const float side = b / 2 - s - delta;
        for (float sg : {-1.0f, 1.0f}) { // upper half, then the mirror image
            F.from(t0, 0);
            F.to(t0, sg * A7 / 2);
            F.to(k, sg * A7 / 2);
            F.to(k, sg * (A7 / 2 + A10));
            if (sg < 0) F.arc(cx, -cy, A12, 90, 210);
            else F.arc(cx, cy, A12, 150, 270);
            F.line(k, sg * (A7 / 2 + A10), cx - A12 * cosd(30), sg * (cy - A12 * sind(30)));
            F.from(cx, sg * side);
            F.to(g + A4, sg * side);
            F.to(g + A4 + A3, sg * (side - A4));
            F.to(g + A4 + A3, 0);
            F.line(g + A4, 0, g + A4, sg * side);
        }
    }
}

void DrawTBoltSection(ViewPainter& v, float X, float Y)
{
    DrawTBoltHeadSection(v, X, Y);
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int d = ds.Durchmesser[p];
    const auto& T = ds.ProfileTable;
    const auto& N = ds.BoltNutTable[d];
    const float s = T[p][11], g = T[p][14], k = T[p][15];
    const float ea = ds.Abstand, tf = ds.Anbauteildicke;
    const float c1 = N[1], c8 = N[8], c9 = N[9];
    const SectionFrame F{v, X, Y, v.values.zoom};
    const float t1 = p < 7 ? s : g;
    for (float w : {-c9, c9, -c8, c8}) F.line(t1, w, 0, w);
    c.setPenStyle(PenStyle::Dot);
    F.line(0, -c9, -(ea + tf + c1), -c9);
    F.line(0, c9, -(ea + tf + c1), c9);
    c.setPenStyle(PenStyle::Solid);
    const float wt = ds.WasherThickness[d];
    if (2 * c1 + wt < ea)
        for (float w : {-c9, c9, -c8, c8}) F.line(-(c1 + wt), w, -(ea - c1), w);
    const float us = -(ea + tf + c1), ut = -(ds.BoltLength + s - k), ch = c9 - c8;
    F.from(us, -c9);
    F.to(ut + ch, -c9);
    F.to(ut, -c9 + ch);
    F.to(ut, c9 - ch);
    F.to(ut + ch, c9);
    F.to(us, c9);
    F.line(ut + ch, -c9, ut + ch, c9);
    F.line(us, -c9 + ch, ut + ch, -c9 + ch);
    F.line(us, c9 - ch, ut + ch, c9 - ch);
}

void DrawNutSection(ViewPainter& v, float x, float y)
{
    const DrawnState& ds = v.ds;
    const auto& N = ds.BoltNutTable[ds.Durchmesser[ds.Schienenprofil]];
    const float n = N[1], E = N[3], m = N[3] / 2 - N[7], ya = N[5], yb = N[5] + N[6];
    const SectionFrame F{v, x, y, v.values.zoom};
    F.from(0, m);
    F.to(-m, 0);
    F.to(-n + m, 0);
    F.to(-n, m);
    F.to(-n, E - m);
    F.to(-n + m, E);
    F.to(-m, E);
    F.to(0, E - m);
    F.to(0, m);
    for (float w : {ya, yb}) {
        F.from(0, w - m);
        F.to(-m, w);
        F.to(0, w + m);
        F.line(-m, w, -n + m, w);
        F.from(-n, w - m);
        F.to(-n + m, w);
        F.to(-n, w + m);
    }
}

namespace {
// The section's title over the dimension line at lineY, "Schnitt KLVA
// 28/15-fv", on one line where that fits between x0 and the picture's right
// edge `right`; else the subject (the profile, or that none is designed) on
// a second line at the label size under the view's name. A line too long
// for its room from x0 on starts further left, so as to end at that edge.
void DrawSectionTitle(ViewPainter& v, float x0, float lineY, float right, const QString& subject)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const QString whole = subject.isEmpty() ? ds.TitleSectionView : ds.TitleSectionView + QLatin1Char(' ') + subject;
    c.setFontHeight(static_cast<int>(v.values.labelSize * 2));
    const float titleWidth = static_cast<float>(c.textWidth(whole));
    const float titleHeight = static_cast<float>(c.textExtent(whole).height());
    const auto from = [&](float width) { return std::max(0.0f, std::min(x0, right - width)); };
    if (subject.isEmpty() || x0 + titleWidth <= right) {
        DrawViewTitleAbove(v, x0, lineY, whole);
        return;
    }
    c.setFontHeight(static_cast<int>(v.values.labelSize));
    const float subjectWidth = static_cast<float>(c.textWidth(subject));
    const float subjectHeight = static_cast<float>(c.textExtent(subject).height());
    c.setFontHeight(static_cast<int>(v.values.labelSize * 2));
    const float nameWidth = static_cast<float>(c.textWidth(ds.TitleSectionView));
    // The name stands as high as the two lines need above the dimension.
    const float top = DrawViewTitleAbove(v, from(nameWidth), lineY - subjectHeight - 2, ds.TitleSectionView);
    c.setFontHeight(static_cast<int>(v.values.labelSize));
    LabelOut(v, from(subjectWidth), top + titleHeight + 2, 0, subject);
}

// The member thickness's number over its dimension line at y0 - 40 mm,
// centred over the member's face x0..x0 + t.
struct ThicknessNumber {
    QString text;
    QSize extent;
    float x, y, line;
};

ThicknessNumber PlaceThicknessNumber(ViewPainter& v, float x0, float y0)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const float z = v.values.zoom;
    ThicknessNumber t;
    t.line = y0 - 40 * z;
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    t.text = LengthText(v.values.thicknessTrue);
    if (v.values.thicknessCut) t.text += QLatin1Char('*');
    t.extent = c.textExtent(t.text);
    t.x = x0 + std::trunc(ds.BetonDicke * z) / 2 - t.extent.width() / 2.0f;
    t.y = t.line - t.extent.height() - 5;
    return t;
}

// The stand-off's number over its dimension line at yc - 100 mm: over the
// stand-off where the plate is wider than a Vy label, else left of it. At a
// small scale it shares its row with the member thickness's number, which
// reaches left of the member's face: it then ends left of that number.
struct StandOffNumber {
    QString text;
    QSize extent;
    float x, y;
};

StandOffNumber PlaceStandOffNumber(ViewPainter& v, float x0, float y0, const ThicknessNumber& number)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const float z = v.values.zoom, e = ds.Abstand, tf = ds.Anbauteildicke;
    const float yc = y0 + ds.Randabstand3 * z;
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    StandOffNumber s;
    s.text = LengthText(e, e == std::trunc(e) ? 0 : 1);
    s.extent = c.textExtent(s.text);
    const int wVy = c.textWidth(LoadsAreDesignValues(ds) ? QStringLiteral("Vyd") : QStringLiteral("Vyg"));
    const float w = static_cast<float>(s.extent.width()), h = static_cast<float>(s.extent.height());
    s.x = (wVy + 4 < tf * z) ? x0 - e * z + e * z / 2 - w / 2.0f : x0 - e * z - w - 4;
    s.y = yc - 100 * z - h - 5;
    const float nh = static_cast<float>(number.extent.height());
    if (s.y < number.y + nh && s.y + h > number.y) s.x = std::min(s.x, number.x - w - 2);
    return s;
}

// The load labels of the section: their texts and top left corners, in the
// order drawn, the Vy labels (blue) before the N labels (red). They keep
// their whole boxes left of the attachment plate and clear of what lies on
// the bolt's axis (nut, arrowheads): the N labels stacked above the axis,
// the Vy labels below the Vy arrow's tip. An N label that reaches up to the
// member thickness's number (at a small scale the member is shallower than
// the label) ends left of that number as well.
struct SectionLoadLabel {
    QString text;
    QPointF at;
    bool shear;
};

std::vector<SectionLoadLabel> PlaceSectionLoadLabels(ViewPainter& v, float x0, float y0)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int d = ds.Durchmesser[p];
    const float z = v.values.zoom;
    const float yc = y0 + ds.Randabstand3 * z;
    const float e = ds.Abstand, tf = ds.Anbauteildicke;
    const float b = ds.ProfileTable[p][2];
    const float xv = x0 - (tf / 2 + e) * z;
    const float lv = 1.7f * b * z;
    const bool design = LoadsAreDesignValues(ds);
    const ThicknessNumber number = PlaceThicknessNumber(v, x0, y0);
    const bool standOff = e > 0;
    const StandOffNumber standOffNumber = standOff ? PlaceStandOffNumber(v, x0, y0, number) : StandOffNumber{};
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    const QString vyName = design ? QStringLiteral("Vyd") : QStringLiteral("Vyg");
    const int wVy = c.textWidth(vyName);
    const float plateLeft = x0 - (tf + e) * z - 2;
    const float axisHalf = std::max(ds.BoltNutTable[d][3] / 2, 0.3f * 15) * z + 1;
    std::vector<SectionLoadLabel> labels;
    const auto stackedLeftOfPlate = [&](float xWanted, float top, std::initializer_list<QString> texts, bool shear) {
        for (const QString& t : texts) {
            const QSize ext = c.textExtent(t);
            float right = plateLeft;
            if (top < number.y + static_cast<float>(number.extent.height()) + 1)
                right = std::min(right, number.x - 2);
            if (standOff && top < standOffNumber.y + static_cast<float>(standOffNumber.extent.height()) + 1
                && top + static_cast<float>(ext.height()) > standOffNumber.y - 1)
                right = std::min(right, standOffNumber.x - 2);
            labels.push_back({t, QPointF(std::min(xWanted, right - static_cast<float>(ext.width())), top), shear});
            top += static_cast<float>(ext.height());
        }
    };
    const float cell = static_cast<float>(c.textExtent(vyName).height());
    const float vyTop = yc + std::max(lv, axisHalf) + 2;
    if (design) stackedLeftOfPlate(xv - static_cast<float>(wVy), vyTop, {vyName}, true);
    else stackedLeftOfPlate(xv - static_cast<float>(wVy), vyTop, {vyName, QStringLiteral("Vyq")}, true);
    const float n = (tf + e + ds.LoadArrowLength) * z;
    if (design) stackedLeftOfPlate(x0 - n, yc - axisHalf - cell, {QStringLiteral("Nd")}, false);
    else stackedLeftOfPlate(x0 - n, yc - axisHalf - 2 * cell, {QStringLiteral("Ng"), QStringLiteral("Nq")}, false);
    return labels;
}
} // namespace

float SectionLabelsLeftOfFace(ViewPainter& v)
{
    float reach = 0;
    for (const SectionLoadLabel& l : PlaceSectionLoadLabels(v, 0, 0)) reach = std::max(reach, static_cast<float>(-l.at.x()));
    if (v.ds.Abstand > 0)
        reach = std::max(reach, -PlaceStandOffNumber(v, 0, 0, PlaceThicknessNumber(v, 0, 0)).x);
    return reach;
}

void DrawSectionView(ViewPainter& v, float x0, float y0, float right)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int d = ds.Durchmesser[p];
    const float z = v.values.zoom;
    const float t = ds.BetonDicke, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    const float yc = y0 + R3 * z;
    const float e = ds.Abstand, tf = ds.Anbauteildicke, F = ds.FaceSpacerThickness;
    const float La = ds.LoadArrowLength;
    const float b = ds.ProfileTable[p][2], h = ds.ProfileTable[p][3];
    const float yBottom = y0 + (R3 + R4) * z;
    // Above the thickness dimension, and above the stand-off's where that
    // one stands higher (a small top edge).
    // The title names the profile drawn, as the profile list names it: with
    // "Alle Schienen" the list does not say which one the state holds. While
    // the program is to choose the profile and no run of this position has
    // chosen the one drawn (a position read without a design kept from this
    // session), the title says that no profile is designed yet.
    const bool undesigned = ds.ProfilesToDesign != 1 && ds.SelectedProfile != p;
    DrawSectionTitle(v, x0, ds.Abstand > 0 ? std::min(y0 - 40 * z, yc - 100 * z) : y0 - 40 * z,
                     right - 4, undesigned ? ds.NoProfileDesignedText : v.pages.profileText);

    DrawMemberArea(c, x0, y0, x0 + t * z, yBottom);
    c.setPen({Qt::black, 2, PenStyle::Solid});
    c.line(x0, y0, x0, yBottom);
    c.line(x0 + t * z, y0, x0 + t * z, yBottom);
    for (auto [exists, y] : {std::pair{ds.Randabstand4Enable == 1, yBottom}, std::pair{ds.Randabstand3Enable == 1, y0}}) {
        c.setPenStyle(exists ? PenStyle::Solid : PenStyle::Dot);
        c.setPenWidth(exists ? 2 : 1);
        c.line(x0, y, x0 + t * z, y);
    }

    c.setBrushColor(Qt::white);
    c.setPen({Qt::white, 1, PenStyle::Solid});
    c.rectangle(x0, yc - b / 2 * z, x0 + h * z, yc + b / 2 * z);
    c.setPen({kOutlineColour, 1, PenStyle::Solid});

    v.anchorX = x0 + h * z;
    v.anchorY = yc;
    DrawAnchorAndReinforcementSection(v);
    v.anchorY = yc;
    if (p <= 6) DrawChannelSectionUpTo6(v, x0, yc);
    else DrawChannelSectionFrom7(v, x0, yc);

    c.moveTo(x0 - e * z, yc + b * z);
    c.lineTo(x0 - e * z, yc - b * z);
    c.lineTo(x0 - (tf + e) * z, yc - b * z);
    c.lineTo(x0 - (tf + e) * z, yc + (b + 10) * z);

    const float D = ds.WasherDiameter[d];
    if (F > 0) {
        c.moveTo(x0, yc - D / 2 * z);
        c.lineTo(x0 - F * z, yc - D / 2 * z);
        c.lineTo(x0 - F * z, yc + D / 2 * z);
        c.lineTo(x0, yc + D / 2 * z);
        c.lineTo(x0, yc - D / 2 * z);
    }
    const float c1 = ds.BoltNutTable[d][1], c3 = ds.BoltNutTable[d][3];
    const float nutTop = yc - c3 / 2 * z;
    DrawNutSection(v, x0 - (tf + e) * z, nutTop);
    if (StackFits(c1 + F, e)) DrawNutSection(v, x0 - F * z, nutTop);
    if (StackFits(2 * c1 + F, e)) DrawNutSection(v, x0 - (e - c1) * z, nutTop);
    DrawTBoltSection(v, x0, yc);

    const float xv = x0 - (tf / 2 + e) * z;
    const float lv = 1.7f * b * z;
    c.setPenColor(kLoadBlue);
    if (ds.KraftVy[1] < 0) DrawArrowVertical(v, 1, xv, yc + lv, lv);
    else DrawArrowVertical(v, 0, xv, yc, lv);
    c.setPenColor(Qt::black);
    const std::vector<SectionLoadLabel> labels = PlaceSectionLoadLabels(v, x0, y0);
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    c.setFontColor(kLoadBlue);
    for (const SectionLoadLabel& l : labels)
        if (l.shear) LabelOut(v, static_cast<float>(l.at.x()), static_cast<float>(l.at.y()), 0, l.text);

    const float n = (tf + e + La) * z;
    c.setPenColor(kLoadRed);
    if (ds.KraftN[p][1] < 0) DrawArrowHorizontal(v, 1, x0 - n, yc, n);
    else DrawArrowHorizontal(v, 0, x0, yc, n);
    c.setPenColor(Qt::black);
    c.setFontColor(kLoadRed);
    for (const SectionLoadLabel& l : labels)
        if (!l.shear) LabelOut(v, static_cast<float>(l.at.x()), static_cast<float>(l.at.y()), 0, l.text);

    c.setFontColor(Qt::black);
    const ThicknessNumber number = PlaceThicknessNumber(v, x0, y0);
    DrawHorizontalDimension(v, 0, x0, number.line, std::trunc(t * z));
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    LabelOut(v, number.x, number.y, 0, number.text);
    v.labels.store(11, number.x, number.y, number.extent.height(), number.extent.width(), 0, number.text);

    if (e > 0) {
        DrawHorizontalDimension(v, 0, x0 - e * z, yc - 100 * z, e * z);
        const StandOffNumber s = PlaceStandOffNumber(v, x0, y0, number);
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
        LabelOut(v, s.x, s.y, 0, s.text);
        v.labels.store(12, s.x, s.y, s.extent.height(), s.extent.width(), 0, s.text);
    }
}

} // namespace brevanto
