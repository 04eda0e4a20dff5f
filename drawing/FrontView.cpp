#include "design/DesignState.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace brevanto {

namespace {
// A member edge: bold where the member ends, thin dotted where it goes on.
void EdgeLine(Canvas& c, bool exists, float x1, float y1, float x2, float y2)
{
    c.setPenStyle(exists ? PenStyle::Solid : PenStyle::Dot);
    c.setPenWidth(exists ? 2 : 1);
    c.line(x1, y1, x2, y2);
}
// The upright Vy labels of load i: their common foot (the text's start,
// where rotated text is anchored) and the length of the longer of them.
// They start below the arrow's tip; where the member's lower edge at yEdge
// would cut through them they start wholly below that edge instead, clear
// of its two-pixel line.
struct VyLabels {
    QString first, second; // Vyd, or Vyg and Vyq
    float foot, length;
};
// The line of the load positions' dimensions (one load arrangement along
// the channel): 80 mm under the channel's axis, and lower where the numbers
// over it would reach into the channel's outline or the load range's marks
// under it.
float PositionDimensionY(ViewPainter& v, float yc)
{
    DesignState& ds = v.ds;
    SetLabelFontHeights(ds, ds.LabelSize);
    v.c.setFontHeight(std::abs(ds.ScratchInt));
    const float cell = static_cast<float>(v.c.textHeight(QStringLiteral("0")));
    const float b = ds.ProfileTable[ds.Schienenprofil][2];
    return yc + std::max(80 * ds.ZoomFactor, (b / 2 + 14) * ds.ZoomFactor + cell + 8);
}

VyLabels PlaceVyLabels(ViewPainter& v, int i, float yc, float yEdge)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const bool design = ds.BemesEnable != 0;
    VyLabels l;
    l.first = design ? ForceLabel(QStringLiteral("Vyd"), i, ds.KraftVy[i])
                     : ForceLabel(QStringLiteral("Vyg"), i, ds.LastVyg[i]);
    if (!design) l.second = ForceLabel(QStringLiteral("Vyq"), i, ds.LastVyq[i]);
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
    l.length = static_cast<float>(std::max(c.textWidth(l.first), l.second.isEmpty() ? 0 : c.textWidth(l.second)));
    float g = 20;
    if (i > 1 && ds.CurrentViewMode == ViewLayout::All && ds.Lasttyp != LoadArrangement::Any) g = 0;
    float top = yc + (ds.LoadArrowLength + g) * ds.ZoomFactor;
    // Under the position dimension's line and the lower ends of its ticks.
    if (ds.Lasttyp == LoadArrangement::Any)
        top = std::max(top, PositionDimensionY(v, yc) + 0.4f * ds.DimTickLength * ds.ZoomFactor + 2);
    if (top < yEdge + 2 && top + l.length > yEdge - 2) top = yEdge + 3;
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
    l.foot = top + l.length;
    return l;
}
} // namespace

float FrontLabelsBelowMember(ViewPainter& v)
{
    const DesignState& ds = v.ds;
    const float z = ds.ZoomFactor;
    float below = 0;
    for (int i = 1; i <= ds.AnzahlLast; ++i)
        below = std::max(below, PlaceVyLabels(v, i, -ds.Randabstand4 * z, 0).foot);
    return below;
}

// The view title in bold at twice the label size, then the label size.
void DrawViewTitle(ViewPainter& v, float x, float y, const QString& title)
{
    v.c.setFontColor(Qt::black);
    v.c.setFontHeight(static_cast<int>(v.ds.LabelSize * 2));
    LabelOut(v, x, y, 0, title);
    v.c.setFontHeight(static_cast<int>(v.ds.LabelSize));
}

void DrawViewTitleAbove(ViewPainter& v, float x, float lineY, const QString& title)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const int scratch = ds.ScratchInt, small = ds.LabelFontHeightSmall;
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.ScratchInt));
    const float textTop = lineY - static_cast<float>(c.textExtent(QStringLiteral("0")).height()) - 5;
    const float tickTop = lineY - 0.4f * ds.DimTickLength * ds.ZoomFactor - ds.DimDotRadius * ds.ZoomFactor;
    c.setFontHeight(static_cast<int>(ds.LabelSize * 2));
    const float titleHeight = static_cast<float>(c.textExtent(title).height());
    ds.ScratchInt = scratch;
    ds.LabelFontHeightSmall = small;
    DrawViewTitle(v, x, std::min(10.0f, std::min(textTop, tickTop) - 4 - titleHeight), title);
}

void DrawFrontView(ViewPainter& v, float x0, float y0)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int d = ds.Durchmesser[p];
    const float z = ds.ZoomFactor;
    const float R1 = ds.Randabstand1, R2 = ds.Randabstand2, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    const float L = ds.ChannelLength;
    const float W = (R1 + L + R2) * z, H = (R3 + R4) * z;
    const float yc = y0 + R3 * z;
    const float b = ds.ProfileTable[p][2];
    const float La = ds.LoadArrowLength;
    const float xDim = x0 - ds.DrawMarginLeft * z / 2;

    SetViewLabelSize(ds);
    c.setPenWidth(1);
    DrawViewTitleAbove(v, x0, y0 - 40 * z, ds.TitleFrontView);

    DrawMemberArea(c, x0, y0, x0 + W, y0 + H);

    EdgeLine(c, ds.Randabstand4Enable == 1, x0, y0 + H, x0 + W, y0 + H);
    EdgeLine(c, ds.Randabstand3Enable == 1, x0, y0, x0 + W, y0);
    EdgeLine(c, ds.Randabstand1Enable == 1, x0, y0, x0, y0 + H);
    EdgeLine(c, ds.Randabstand2Enable == 1, x0 + W, y0, x0 + W, y0 + H);

    c.setPenStyle(PenStyle::Solid);
    c.setPenWidth(1);
    c.setBrushColor(kLight3D);
    c.rectangle(x0 + R1 * z, yc - b / 2 * z, x0 + (R1 + L) * z, yc + b / 2 * z);

    c.setBrushColor(kAnchorGrey);
    const float ra = ds.ProfileTable[p][8] / 2 * z;
    for (int k = 1; k <= ds.AnzahlAnker[p]; ++k) {
        const float xa = x0 + (R1 + ds.ProfileTable[p][4]) * z
                         + static_cast<float>(k - 1) * ds.AnchorSpacing[p] * z;
        c.ellipse(xa - ra, yc - ra, xa + ra, yc + ra);
    }

    c.setBrushColor(Qt::white);
    c.setPenStyle(PenStyle::DashDot);
    c.line(x0 + R1 * z - 10, yc, x0 + (R1 + L) * z + 10, yc);
    c.setPenStyle(PenStyle::Solid);
    const float slot = ds.ProfileTable[p][13] / 2 * z;
    c.line(x0 + R1 * z, yc - slot, x0 + (R1 + L) * z, yc - slot);
    c.line(x0 + R1 * z, yc + slot, x0 + (R1 + L) * z, yc + slot);

    const bool design = ds.BemesEnable != 0;
    struct VxRow {
        int row;
        float left, right;
    };
    std::vector<VxRow> vxRows;
    for (int i = 1; i <= ds.AnzahlLast; ++i) {
        const float xi = x0 + (R1 + ds.LoadX[i]) * z;
        DrawNutFront(ds, c, xi, yc);
        DrawArc(ds, c, xi, yc, ds.BoltNutTable[d][7] * z, 0, 360, 10);
        DrawArc(ds, c, xi, yc, ds.BoltNutTable[d][9] * z, 0, 360, 10);
        DrawArc(ds, c, xi, yc, ds.BoltNutTable[d][8] * z, -70, 200, 10);
        const float r9 = ds.BoltNutTable[d][9], r8 = ds.BoltNutTable[d][8];
        for (float sgn : {1.0f, -1.0f}) {
            c.moveTo(xi, yc - r9 * z);
            c.lineTo(xi + sgn * (r9 - r8) * z, yc - r8 * z);
            c.lineTo(xi + sgn * (r9 - r8) * z, yc + r8 * z);
            c.lineTo(xi, yc + r9 * z);
        }

        // The Vy labels stand upright under the load's arrow.
        const VyLabels vyLabels = PlaceVyLabels(v, i, yc, y0 + H);
        const QString& vy = vyLabels.first;
        const float kVy = design ? 0.5f : 1.3f;
        const QSize ey = c.textExtent(vy);
        const float vyX = xi - kVy * ey.height();

        if (ds.Lasttyp == LoadArrangement::Any) {
            const float mm = i == 1 ? ds.LoadX[1] : ds.LoadX[i] - ds.LoadX[i - 1];
            const float len = mm * z;
            const float yDim = PositionDimensionY(v, yc);
            DrawHorizontalDimension(ds, c, 1, xi - len, yDim, len);
            c.setFontColor(Qt::black);
            SetLabelFontHeights(ds, ds.LabelSize);
            c.setFontHeight(std::abs(ds.ScratchInt));
            const QString t = LengthText(mm);
            const QSize e = c.textExtent(t);
            // Centred over the dimension where it fits between the ticks;
            // else beside them, the first left of the channel's start, the
            // others right of their load.
            float tx = xi - len / 2 - e.width() / 2.0f;
            if (static_cast<float>(e.width()) + 4 > len) tx = i == 1 ? xi - len - e.width() - 3 : xi + 3;
            const float ty = yDim - e.height() - 5;
            LabelOut(v, tx, ty, 0, t);
            if (i == 1) StoreChannelLabel(ds, 8, tx, ty, e.height(), e.width(), 0, t);
        }

        c.setPenColor(kLoadBlue);
        if (ds.KraftVy[i] < 0) DrawArrowVertical(ds, c, 1, xi, yc + La * z, La * z);
        else DrawArrowVertical(ds, c, 0, xi, yc, La * z);
        c.setPenColor(Qt::black);
        c.setFontColor(kLoadBlue);

        SetLabelFontHeights(ds, ds.LabelSize);
        c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
        const float vyY = vyLabels.foot;
        LabelOut(v, vyX, vyY, 899, vy);
        if (i == 1) StoreChannelLabel(ds, 6, vyX, vyY, ey.height(), ey.width(), 899, vy);
        if (!design) LabelOut(v, xi + 0.3f * ey.height(), vyY, 899, vyLabels.second);

        c.setPenColor(kLoadGreen);
        if (ds.KraftVx[i] < 0) DrawArrowHorizontal(ds, c, 0, xi + La * z, yc, La * z);
        else DrawArrowHorizontal(ds, c, 1, xi, yc, La * z);
        c.setPenColor(Qt::black);
        c.setFontColor(kLoadGreen);

        const QString vx = design ? ForceLabel(QStringLiteral("Vxd"), i, ds.KraftVx[i])
                                  : ForceLabel(QStringLiteral("Vxg"), i, ds.LastVxg[i]);
        const float kVx = design ? 1.0f : 2.1f;
        const QSize ex = c.textExtent(vx);
        const float vxX = xi - ex.width() / 2.0f;
        // Over the channel; a label that would run into the one of an
        // earlier load goes up a row, as many rows as it takes and the
        // member holds under its upper edge (what needs more rows stays in
        // the highest: the title and dimensions above the member stay free).
        const float rowHeight = design ? ex.height() + 2.0f : 2.0f * ex.height() + 6;
        const float lowestTop = yc - b / 2 * z - kVx * ex.height() - 4;
        const float edgeBelow = y0 + (ds.Randabstand3Enable == 1 ? 2.0f : 1.0f);
        const int rows = std::max(0, static_cast<int>(std::floor((lowestTop - edgeBelow) / rowHeight)));
        int row = 0;
        while (row < rows && std::any_of(vxRows.begin(), vxRows.end(), [&](const VxRow& r) {
                   return r.row == row && vxX < r.right + 2 && vxX + ex.width() + 2 > r.left;
               }))
            ++row;
        vxRows.push_back({row, vxX, vxX + ex.width()});
        const float lift = static_cast<float>(row) * rowHeight;
        const float vxY = yc - b / 2 * z - kVx * ex.height() - 4 - lift;
        LabelOut(v, vxX, vxY, 0, vx);
        if (i == 1) StoreChannelLabel(ds, 7, vxX, vxY, ex.height(), ex.width(), 0, vx);
        if (!design) {
            const float qy = i == 1 ? vxY + ex.height() + 4 : yc - b / 2 * z - ex.height() - 4 - lift;
            LabelOut(v, vxX, qy, 0, ForceLabel(QStringLiteral("Vxq"), i, ds.LastVxq[i]));
        }
    }

    c.setFontColor(Qt::black);
    const auto edgeText = [&](int edge, int capped) {
        QString t = LengthText(ds.EdgeDistanceTrue[edge]);
        if (capped == 1) t += QLatin1Char('*');
        return t;
    };
    const auto dimensionFont = [&] {
        SetLabelFontHeights(ds, ds.LabelSize);
        c.setFontHeight(std::abs(ds.ScratchInt));
    };
    // A label centred over a horizontal dimension line at height yLine.
    const auto overLine = [&](int entry, float xMid, float yLine, const QString& t) {
        dimensionFont();
        const QSize e = c.textExtent(t);
        const float tx = xMid - e.width() / 2.0f, ty = yLine - e.height() - 5;
        LabelOut(v, tx, ty, 0, t);
        StoreChannelLabel(ds, entry, tx, ty, e.height(), e.width(), 0, t);
    };
    // An upward label left of a vertical dimension line, centred on it.
    const auto besideLine = [&](int entry, float yMid, const QString& t) {
        dimensionFont();
        const QSize e = c.textExtent(t);
        const float tx = xDim - e.height() - 7, ty = yMid + e.width() / 2.0f;
        LabelOut(v, tx, ty, 899, t);
        StoreChannelLabel(ds, entry, tx, ty, e.height(), e.width(), 899, t);
    };
    const float yTop = y0 - 40 * z;
    if (ds.Randabstand1Enable == 1) {
        DrawHorizontalDimension(ds, c, 0, x0, yTop, R1 * z);
        overLine(1, x0 + R1 * z / 2, yTop, edgeText(1, ds.Randabstand1Capped));
    }
    if (ds.Randabstand3Enable == 1) {
        DrawVerticalDimension(ds, c, 0, xDim, y0, R3 * z);
        besideLine(2, y0 + R3 * z / 2, edgeText(3, ds.Randabstand3Capped));
    }
    if (ds.Randabstand4Enable == 1) {
        DrawVerticalDimension(ds, c, 0, xDim, yc, R4 * z);
        besideLine(3, yc + R4 * z / 2, edgeText(4, ds.Randabstand4Capped));
    }
    DrawHorizontalDimension(ds, c, 0, x0 + R1 * z, yTop, L * z);
    overLine(4, x0 + R1 * z + L * z / 2, yTop, LengthText(L));
    if (ds.Randabstand2Enable == 1) {
        const float len = std::trunc(R2 * z);
        DrawHorizontalDimension(ds, c, 0, x0 + (R1 + L) * z, yTop, len);
        overLine(5, x0 + (R1 + L) * z + len / 2, yTop, edgeText(2, ds.Randabstand2Capped));
    }

    DrawLoadRangeMarks(v, x0, yc + (b / 2 + 4) * z, kLoadBlue);
}

} // namespace brevanto
