#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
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

// The load positions' numbers of one load arrangement along the channel,
// each over its dimension (from the load before, the first from the
// channel's start). A number stands centred between its ticks where it fits
// there, else beside them (the first left of the channel's start, the others
// right of their load). Where loads lie so close that a number would run
// into a neighbour's number or into a tick, it stands centred over its
// dimension one row higher, in the lowest row where it is free: rows are
// counted upwards from the one just over the dimension line.
struct PositionNumbers {
    std::vector<QString> text;  // by load, 1..AnzahlLast
    std::vector<float> x;       // left end of each number
    std::vector<int> row;
    std::vector<QSize> extent;
    int rows = 1;
};

PositionNumbers PlacePositionNumbers(ViewPainter& v, float x0)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const float z = ds.ZoomFactor, R1 = ds.Randabstand1;
    const int n = std::max(ds.AnzahlLast, 0);
    PositionNumbers p;
    p.text.resize(static_cast<size_t>(n) + 1);
    p.x.assign(static_cast<size_t>(n) + 1, 0);
    p.row.assign(static_cast<size_t>(n) + 1, 0);
    p.extent.resize(static_cast<size_t>(n) + 1);
    if (ds.Lasttyp != LoadArrangement::Any || n == 0) return p;
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.ScratchInt));
    // The ticks reach this far over the line, the numbers' lowest row stands
    // 5 px over it: a tick under that row's number crosses it.
    const bool ticksReachRowZero = 0.6f * ds.DimTickLength * z > 4.5f;
    std::vector<float> ticks;
    ticks.reserve(static_cast<size_t>(n) + 1);
    ticks.push_back(x0 + R1 * z);
    for (int i = 1; i <= n; ++i) ticks.push_back(x0 + (R1 + ds.LoadX[i]) * z);
    struct Taken {
        int row;
        float left, right;
    };
    std::vector<Taken> taken;
    const auto free = [&](int row, float left, float w) {
        if (row == 0 && ticksReachRowZero
            && std::any_of(ticks.begin(), ticks.end(), [&](float t) { return t + 1.5f > left && t - 0.5f < left + w; }))
            return false;
        return std::none_of(taken.begin(), taken.end(), [&](const Taken& t) {
            return t.row == row && left < t.right + 2 && left + w + 2 > t.left;
        });
    };
    for (int i = 1; i <= n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float xi = ticks[k];
        const float mm = i == 1 ? ds.LoadX[1] : ds.LoadX[i] - ds.LoadX[i - 1];
        const float len = mm * z;
        p.text[k] = LengthText(mm);
        p.extent[k] = c.textExtent(p.text[k]);
        const float w = static_cast<float>(p.extent[k].width());
        float tx = xi - len / 2 - w / 2.0f;
        if (w + 4 > len) tx = i == 1 ? xi - len - w - 3 : xi + 3;
        int row = 0;
        if (!free(0, tx, w)) {
            tx = xi - len / 2 - w / 2.0f;
            row = 1;
            while (!free(row, tx, w))
                ++row;
        }
        taken.push_back({row, tx, tx + w});
        p.x[k] = tx;
        p.row[k] = row;
        p.rows = std::max(p.rows, row + 1);
    }
    return p;
}

// The line of the load positions' dimensions (one load arrangement along
// the channel): 80 mm under the channel's axis, and lower where the numbers
// over it (in `rows` rows) would reach into the channel's outline or the
// load range's marks under it. Where more rows than one would be cut by the
// member's lower edge at yEdge, they all stand under that edge.
float PositionDimensionY(ViewPainter& v, float yc, int rows, float yEdge)
{
    DesignState& ds = v.ds;
    SetLabelFontHeights(ds, ds.LabelSize);
    v.c.setFontHeight(std::abs(ds.ScratchInt));
    const float cell = static_cast<float>(v.c.textHeight(QStringLiteral("0")));
    const float b = ds.ProfileTable[ds.Schienenprofil][2];
    const float above = static_cast<float>(rows - 1) * (cell + 2);
    float y = yc + std::max(80 * ds.ZoomFactor, (b / 2 + 14) * ds.ZoomFactor + cell + 8 + above);
    if (rows > 1 && y - 5 - cell - above < yEdge + 2 && y - 5 > yEdge - 2) y = yEdge + 2 + cell + above + 5;
    return y;
}

// `yDim` is the line of the load positions' dimensions (any loads only).
VyLabels PlaceVyLabels(ViewPainter& v, int i, float yc, float yEdge, float yDim)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const bool design = LoadsAreDesignValues(ds);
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
    if (ds.Lasttyp == LoadArrangement::Any) top = std::max(top, yDim + 0.4f * ds.DimTickLength * ds.ZoomFactor + 2);
    if (top < yEdge + 2 && top + l.length > yEdge - 2) top = yEdge + 3;
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
    l.foot = top + l.length;
    return l;
}

QString VxText(const DesignState& ds, int i)
{
    return LoadsAreDesignValues(ds) ? ForceLabel(QStringLiteral("Vxd"), i, ds.KraftVx[i])
                               : ForceLabel(QStringLiteral("Vxg"), i, ds.LastVxg[i]);
}

// The Vx labels (with the Vxq label under each at characteristic loads):
// the top left corner of each, 1..AnzahlLast. They stand over the channel;
// a label that would run into the one of an earlier load goes up a row, as
// many rows as the member holds under its upper edge (the title and the
// dimensions above the member stay free). Where the member holds too few
// rows for all of them, they all stand under the Vy labels (whose lowest
// foot is vyBottom) instead, each centred under its load and in the first
// row there that no earlier label takes; each names its load. Where the
// member's lower edge at yEdge would cut through those rows, they all stand
// below that edge, clear of its two-pixel line.
struct VxLabels {
    std::vector<QPointF> at;
    bool under = false;
    float bottom = 0; // lowest point of the labels under the Vy labels
};

VxLabels PlaceVxLabels(ViewPainter& v, float x0, float y0, float yc, float yEdge, float vyBottom)
{
    DesignState& ds = v.ds;
    Canvas& c = v.c;
    const bool design = LoadsAreDesignValues(ds);
    const float z = ds.ZoomFactor, b = ds.ProfileTable[ds.Schienenprofil][2];
    const int n = std::max(ds.AnzahlLast, 0);
    SetLabelFontHeights(ds, ds.LabelSize);
    c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
    const float kVx = design ? 1.0f : 2.1f;
    struct Taken {
        int row;
        float left, right;
    };
    std::vector<Taken> taken;
    const auto clash = [&](int row, float x, float w) {
        return std::any_of(taken.begin(), taken.end(), [&](const Taken& r) {
            return r.row == row && x < r.right + 2 && x + w + 2 > r.left;
        });
    };
    VxLabels l;
    l.at.resize(static_cast<size_t>(n) + 1);
    bool fits = true;
    for (int i = 1; i <= n; ++i) {
        const float xi = x0 + (ds.Randabstand1 + ds.LoadX[i]) * z;
        const QSize ex = c.textExtent(VxText(ds, i));
        const float w = static_cast<float>(ex.width()), h = static_cast<float>(ex.height());
        const float vxX = xi - w / 2.0f;
        const float rowHeight = design ? h + 2.0f : 2.0f * h + 6;
        const float lowestTop = yc - b / 2 * z - kVx * h - 4;
        const float edgeBelow = y0 + (ds.Randabstand3Enable == 1 ? 2.0f : 1.0f);
        // More rows than labels serve none; a scale gone wrong gives none.
        const float room = std::floor((lowestTop - edgeBelow) / rowHeight);
        const int rows = room >= 1 ? static_cast<int>(std::min(room, static_cast<float>(n))) : 0;
        int row = 0;
        while (row < rows && clash(row, vxX, w))
            ++row;
        if (clash(row, vxX, w)) fits = false;
        taken.push_back({row, vxX, vxX + w});
        l.at[static_cast<size_t>(i)] = QPointF(vxX, lowestTop - static_cast<float>(row) * rowHeight);
    }
    if (fits) return l;
    l.under = true;
    taken.clear();
    std::vector<int> rowOf(static_cast<size_t>(n) + 1, 0);
    float stack = 0;
    int lastRow = 0;
    for (int i = 1; i <= n; ++i) {
        const float xi = x0 + (ds.Randabstand1 + ds.LoadX[i]) * z;
        const QString vx = VxText(ds, i);
        const QSize ex = c.textExtent(vx);
        float w = static_cast<float>(ex.width());
        if (!design) w = std::max(w, static_cast<float>(c.textWidth(ForceLabel(QStringLiteral("Vxq"), i, ds.LastVxq[i]))));
        const float h = static_cast<float>(ex.height());
        stack = design ? h + 2 : 2 * h + 2;
        const float x = xi - w / 2.0f;
        int row = 0;
        while (clash(row, x, w))
            ++row;
        taken.push_back({row, x, x + w});
        rowOf[static_cast<size_t>(i)] = row;
        lastRow = std::max(lastRow, row);
        l.at[static_cast<size_t>(i)] = QPointF(x, 0);
    }
    float top = vyBottom + 4;
    const float height = static_cast<float>(lastRow + 1) * stack - 2;
    if (top < yEdge + 2 && top + height > yEdge - 2) top = yEdge + 3;
    for (int i = 1; i <= n; ++i)
        l.at[static_cast<size_t>(i)].setY(top + static_cast<float>(rowOf[static_cast<size_t>(i)]) * stack);
    l.bottom = top + height;
    return l;
}
} // namespace

float ReadableLoadScale(ViewPainter& v)
{
    DesignState& ds = v.ds;
    if (ds.CurrentViewMode == ViewLayout::Section || ds.AnzahlLast < 2) return 0;
    const int n = std::min(ds.AnzahlLast, static_cast<int>(ds.LoadX.size()) - 1);
    std::vector<float> x;
    x.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) x.push_back(ds.LoadX[i]);
    std::sort(x.begin(), x.end());
    // Loads at one place cannot be set apart by any scale.
    float closest = 0;
    for (size_t k = 1; k < x.size(); ++k)
        if (const float gap = x[k] - x[k - 1]; gap >= 1 && (closest == 0 || gap < closest)) closest = gap;
    if (closest == 0) return 0;
    SetLabelFontHeights(ds, ds.LabelSize);
    v.c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
    const float h = static_cast<float>(v.c.textHeight(QStringLiteral("0")));
    // Design values: one label centred on the load; characteristic values:
    // the permanent part left, the variable part right of it.
    const float across = LoadsAreDesignValues(ds) ? h : 2.6f * h;
    return (across + 2) / closest;
}

float FrontLabelsBelowMember(ViewPainter& v)
{
    const DesignState& ds = v.ds;
    const float z = ds.ZoomFactor;
    const float yc = -ds.Randabstand4 * z;
    const float yDim = PositionDimensionY(v, yc, PlacePositionNumbers(v, 0).rows, 0);
    float vyBottom = std::numeric_limits<float>::lowest();
    for (int i = 1; i <= ds.AnzahlLast; ++i)
        vyBottom = std::max(vyBottom, PlaceVyLabels(v, i, yc, 0, yDim).foot);
    const float below = std::max(0.0f, vyBottom);
    const VxLabels vx = PlaceVxLabels(v, 0, yc - ds.Randabstand3 * z, yc, 0, vyBottom);
    return vx.under ? std::max(below, vx.bottom) : below;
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

    const bool design = LoadsAreDesignValues(ds);
    const PositionNumbers numbers = PlacePositionNumbers(v, x0);
    const float yDim = PositionDimensionY(v, yc, numbers.rows, y0 + H);
    std::vector<VyLabels> vyLabelsOf(static_cast<size_t>(std::max(ds.AnzahlLast, 0)) + 1);
    float vyBottom = std::numeric_limits<float>::lowest();
    for (int i = 1; i <= ds.AnzahlLast; ++i) {
        vyLabelsOf[static_cast<size_t>(i)] = PlaceVyLabels(v, i, yc, y0 + H, yDim);
        vyBottom = std::max(vyBottom, vyLabelsOf[static_cast<size_t>(i)].foot);
    }
    const VxLabels vxLabels = PlaceVxLabels(v, x0, y0, yc, y0 + H, vyBottom);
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
        const VyLabels& vyLabels = vyLabelsOf[static_cast<size_t>(i)];
        SetLabelFontHeights(ds, ds.LabelSize);
        c.setFontHeight(std::abs(ds.LabelFontHeightSmall));
        const QString& vy = vyLabels.first;
        const float kVy = design ? 0.5f : 1.3f;
        const QSize ey = c.textExtent(vy);
        const float vyX = xi - kVy * ey.height();

        if (ds.Lasttyp == LoadArrangement::Any) {
            const size_t k = static_cast<size_t>(i);
            const float mm = i == 1 ? ds.LoadX[1] : ds.LoadX[i] - ds.LoadX[i - 1];
            const float len = mm * z;
            DrawHorizontalDimension(ds, c, 1, xi - len, yDim, len);
            c.setFontColor(Qt::black);
            SetLabelFontHeights(ds, ds.LabelSize);
            c.setFontHeight(std::abs(ds.ScratchInt));
            const QString& t = numbers.text[k];
            const QSize e = numbers.extent[k];
            const float tx = numbers.x[k];
            const float ty = yDim - e.height() - 5 - static_cast<float>(numbers.row[k] * (e.height() + 2));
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

        const QString vx = VxText(ds, i);
        const QSize ex = c.textExtent(vx);
        const float vxX = static_cast<float>(vxLabels.at[static_cast<size_t>(i)].x());
        const float vxY = static_cast<float>(vxLabels.at[static_cast<size_t>(i)].y());
        LabelOut(v, vxX, vxY, 0, vx);
        if (i == 1) StoreChannelLabel(ds, 7, vxX, vxY, ex.height(), ex.width(), 0, vx);
        if (!design) {
            const float lowestTop = yc - b / 2 * z - 2.1f * ex.height() - 4;
            const float qy = vxLabels.under || i == 1 ? vxY + ex.height() + (vxLabels.under ? 2 : 4)
                                                      : vxY + (yc - b / 2 * z - ex.height() - 4 - lowestTop);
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
