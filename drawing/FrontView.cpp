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

// The load positions' dimensions of one load arrangement along the channel,
// each from the load before (the first from the channel's start) to the
// first load of a group, and over a group of loads at more than one place
// one dimension from its first to its last load: "k × s" for k equal
// spacings s, else the group's length. Each number stands centred on its
// own dimension, so that it reads as that interval's and no other's, in
// one of two rows along the line: just over it (between its ticks, or over
// the dots where it is a little wider), else just under the lower ends of
// the ticks, where it clears the numbers placed there; so neighbouring numbers too wide for their intervals
// alternate over and under the line, and no number stands on another one. A number that finds room in neither row
// cannot be read beside its neighbours: its interval joins the one before
// it into one dimension that names their joint length, and that number is
// placed again. Each dimension is drawn in the turn of the load at its
// right end.
struct PositionNumbers {
    struct Dimension {
        int load = 0;    // drawn in this load's turn, ending at it
        float fromMm = 0; // its ends along the channel (mm)
        float toMm = 0;
        float to = 0;    // right end (px)
        float len = 0;   // length (px)
        QString text;
        float x = 0;     // left end of the number
        bool under = false;
        float lift = 5;  // over the line: from the line up to the number's foot
        QSize extent;
    };
    std::vector<Dimension> dims;
    // How far the row just over the dimension line reaches over it, how far
    // the highest number does, and the highest of those that stand over a
    // load, where its Vy arrow may run through them (0: none does).
    float rowTop = 0;
    float top = 0;
    float topOverLoads = 0;
    // The top of the row under the line and how far the numbers in it
    // reach under the line (0: none stands there).
    float underTop = 0;
    float under = 0;
};

PositionNumbers PlacePositionNumbers(ViewPainter& v, float x0, const std::vector<LoadGroup>& groups)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const float z = v.values.zoom, R1 = ds.Randabstand1;
    const int n = groups.empty() ? 0 : groups.back().last;
    PositionNumbers p;
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    const float cell = static_cast<float>(c.textHeight(QStringLiteral("0")));
    p.rowTop = p.top = 5 + cell;
    if (ds.Lasttyp != LoadArrangement::Any || n == 0) return p;
    // The ticks reach this far over the line and under it, and the dots on
    // them this far around them; a number whose foot stands lower crosses
    // a tick or a dot under it.
    const float tickTop = 0.6f * ds.DimTickLength * z, tickBottom = 0.4f * ds.DimTickLength * z;
    const float dot = ds.DimDotRadius * z;
    const float head = 0.3f * 15 * z;
    const float overDots = std::max(5.0f, std::ceil(dot) + 1);
    p.underTop = std::ceil(std::max(tickBottom, dot)) + 2;
    const auto at = [&](float mm) { return x0 + (R1 + mm) * z; };
    std::vector<PositionNumbers::Dimension> chain;
    const auto dimension = [&](int load, float fromMm, float toMm, const QString& text) {
        PositionNumbers::Dimension d;
        d.load = load;
        d.fromMm = fromMm;
        d.toMm = toMm;
        d.to = at(toMm);
        d.len = (toMm - fromMm) * z;
        d.text = text;
        chain.push_back(d);
    };
    float from = 0;
    for (const LoadGroup& g : groups) {
        const float first = ds.LoadX[g.first], last = ds.LoadX[g.last];
        dimension(g.first, from, first, LengthWithItsDecimals(first - from));
        from = first;
        const QString over = GroupSpanText(ds, g);
        if (over.isEmpty()) continue;
        dimension(g.last, first, last, over);
        from = last;
    }
    // The ticks of the dimensions placed, of the one being placed and of
    // those still to come.
    std::vector<PositionNumbers::Dimension>& placed = p.dims;
    const auto onTick = [&](size_t next, const PositionNumbers::Dimension& d, float left, float w, float reach) {
        const auto hits = [&](float t) { return t + reach + 1 > left && t - reach - 1 < left + w; };
        if (hits(at(d.fromMm)) || hits(d.to)) return true;
        for (const PositionNumbers::Dimension& o : placed)
            if (hits(o.to)) return true;
        for (size_t k = next; k < chain.size(); ++k)
            if (hits(chain[k].to)) return true;
        return false;
    };
    const auto clearOfNumbers = [&](bool under, float left, float w) {
        return std::none_of(placed.begin(), placed.end(), [&](const PositionNumbers::Dimension& o) {
            return o.under == under && left < o.x + o.extent.width() + 2 && left + w + 2 > o.x;
        });
    };
    // Over the line: just over it where the number clears the ticks and
    // their dots, or just over the dots where it clears the ticks; under
    // it, below the ticks' lower ends. Either where it clears the numbers
    // placed on that side.
    const auto place = [&](size_t next, PositionNumbers::Dimension& d) {
        d.extent = c.textExtent(d.text);
        const float w = static_cast<float>(d.extent.width());
        d.x = d.to - d.len / 2 - w / 2.0f;
        for (const float lift : {5.0f, overDots}) {
            if (lift < tickTop + 0.5f && onTick(next, d, d.x, w, 0.5f)) continue;
            if (lift < dot + 0.5f && onTick(next, d, d.x, w, dot)) continue;
            if (!clearOfNumbers(false, d.x, w)) continue;
            d.under = false;
            d.lift = lift;
            return true;
        }
        if (!clearOfNumbers(true, d.x, w)) return false;
        d.under = true;
        return true;
    };
    for (size_t k = 0; k < chain.size(); ++k) {
        PositionNumbers::Dimension d = chain[k];
        // The first number always finds the row under the line free.
        while (!place(k + 1, d) && !placed.empty()) {
            const PositionNumbers::Dimension before = placed.back();
            placed.pop_back();
            d.fromMm = before.fromMm;
            d.len = (d.toMm - d.fromMm) * z;
            d.text = LengthWithItsDecimals(d.toMm - d.fromMm);
        }
        placed.push_back(d);
    }
    for (const PositionNumbers::Dimension& d : placed) {
        const float w = static_cast<float>(d.extent.width());
        if (d.under) {
            p.under = std::max(p.under, p.underTop + static_cast<float>(d.extent.height()));
            continue;
        }
        p.top = std::max(p.top, d.lift + cell);
        // Over a load where its Vy arrow's shaft or head (as wide as 0.3 of
        // its 15 mm either side) comes within a pixel of the number.
        for (int i = 1; i <= n; ++i)
            if (at(ds.LoadX[i]) + head > d.x - 1 && at(ds.LoadX[i]) - head < d.x + w + 1) {
                p.topOverLoads = std::max(p.topOverLoads, d.lift + cell);
                break;
            }
    }
    return p;
}

// The line of the load positions' dimensions (one load arrangement along
// the channel): 80 mm under the channel's axis, and lower where the numbers
// over it would reach into the channel's outline or the load range's marks
// under it, or, standing over a load, into the Vy arrows. Where numbers
// standing higher than the row just over the line would be cut by the
// member's lower edge at yEdge, they all stand under that edge; so do the
// line and its numbers where that edge would cut through the row under the
// line.
float PositionDimensionY(ViewPainter& v, float yc, const PositionNumbers& numbers, float yEdge)
{
    const DrawnState& ds = v.ds;
    const float b = ds.ProfileTable[ds.Schienenprofil][2];
    float y = yc + std::max(80 * v.values.zoom, (b / 2 + 14) * v.values.zoom + 3 + numbers.top);
    if (numbers.topOverLoads > 0) y = std::max(y, yc + ds.LoadArrowLength * v.values.zoom + 2 + numbers.topOverLoads);
    if (numbers.top > numbers.rowTop && y - numbers.top < yEdge + 2 && y - 5 > yEdge - 2) y = yEdge + 2 + numbers.top;
    if (numbers.under > 0 && y < yEdge + 2 && y + numbers.under > yEdge - 2) y = yEdge + 2 + numbers.top;
    return y;
}

// `yDim` is the line of the load positions' dimensions (any loads only),
// the numbers under it reach `underDim` under it.
VyLabels PlaceVyLabels(ViewPainter& v, const LoadGroup& group, float yc, float yEdge, float yDim, float underDim)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const bool design = LoadsAreDesignValues(ds);
    VyLabels l;
    l.first = design ? ForceLabel(QStringLiteral("Vyd"), group, ds.KraftVy)
                     : ForceLabel(QStringLiteral("Vyg"), group, ds.LastVyg);
    if (!design) l.second = ForceLabel(QStringLiteral("Vyq"), group, ds.LastVyq);
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
    l.length = static_cast<float>(std::max(c.textWidth(l.first), l.second.isEmpty() ? 0 : c.textWidth(l.second)));
    float g = 20;
    if (group.first > 1 && ds.CurrentViewMode == ViewLayout::All && ds.Lasttyp != LoadArrangement::Any) g = 0;
    float top = yc + (ds.LoadArrowLength + g) * v.values.zoom;
    // Under the position dimension's line, the lower ends of its ticks and
    // the numbers under it.
    if (ds.Lasttyp == LoadArrangement::Any)
        top = std::max(top, yDim + std::max(0.4f * ds.DimTickLength * v.values.zoom, underDim) + 2);
    if (top < yEdge + 2 && top + l.length > yEdge - 2) top = yEdge + 3;
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
    l.foot = top + l.length;
    return l;
}

QString VxText(const DrawnState& ds, const LoadGroup& g)
{
    return LoadsAreDesignValues(ds) ? ForceLabel(QStringLiteral("Vxd"), g, ds.KraftVx)
                                    : ForceLabel(QStringLiteral("Vxg"), g, ds.LastVxg);
}

// The Vx labels (with the Vxq label under each at characteristic loads):
// the top left corner of each, by group. They stand over the channel; a
// label that would run into the one of an earlier group goes up a row, as
// many rows as the member holds under its upper edge (the title and the
// dimensions above the member stay free). Where the member holds too few
// rows for all of them, they all stand under the Vy labels (whose lowest
// foot is vyBottom) instead, each centred under its loads and in the first
// row there that no earlier label takes; each names its loads. Where the
// member's lower edge at yEdge would cut through those rows, they all stand
// below that edge, clear of its two-pixel line.
struct VxLabels {
    std::vector<QPointF> at;
    bool under = false;
    float bottom = 0; // lowest point of the labels under the Vy labels
};

VxLabels PlaceVxLabels(ViewPainter& v, const std::vector<LoadGroup>& groups, float x0, float y0, float yc,
                       float yEdge, float vyBottom)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const bool design = LoadsAreDesignValues(ds);
    const float z = v.values.zoom, b = ds.ProfileTable[ds.Schienenprofil][2];
    const size_t n = groups.size();
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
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
    l.at.resize(n);
    bool fits = true;
    for (size_t k = 0; k < n; ++k) {
        const float xi = GroupX(v, groups[k], x0);
        const QSize ex = c.textExtent(VxText(ds, groups[k]));
        const float w = static_cast<float>(ex.width()), h = static_cast<float>(ex.height());
        const float vxX = xi - w / 2.0f;
        const float rowHeight = design ? h + 2.0f : 2.0f * h + 6;
        const float lowestTop = yc - b / 2 * z - kVx * h - 4;
        const float edgeBelow = y0 + (ds.Randabstand3Enable == 1 ? 2.0f : 1.0f);
        // More rows than labels serve none; a scale gone wrong gives none.
        const float room = std::floor((lowestTop - edgeBelow) / rowHeight);
        const int rows = room >= 1 ? static_cast<int>(std::min(room, static_cast<float>(n))) : 0;
        // The Vxq label under the Vxg label begins where it begins.
        const float wide = design ? w : std::max(w, static_cast<float>(c.textWidth(
                                                        ForceLabel(QStringLiteral("Vxq"), groups[k], ds.LastVxq))));
        int row = 0;
        while (row < rows && clash(row, vxX, wide))
            ++row;
        // A member whose upper edge lies below even the lowest row (at a
        // small scale) holds none: the label would stand across that edge.
        if (!(room >= 0) || clash(row, vxX, wide)) fits = false;
        taken.push_back({row, vxX, vxX + wide});
        l.at[k] = QPointF(vxX, lowestTop - static_cast<float>(row) * rowHeight);
    }
    if (fits) return l;
    l.under = true;
    taken.clear();
    std::vector<int> rowOf(n, 0);
    float stack = 0;
    int lastRow = 0;
    for (size_t k = 0; k < n; ++k) {
        const LoadGroup& g = groups[k];
        const float xi = GroupX(v, g, x0);
        const QString vx = VxText(ds, g);
        const QSize ex = c.textExtent(vx);
        float w = static_cast<float>(ex.width());
        if (!design) w = std::max(w, static_cast<float>(c.textWidth(ForceLabel(QStringLiteral("Vxq"), g, ds.LastVxq))));
        const float h = static_cast<float>(ex.height());
        stack = design ? h + 2 : 2 * h + 2;
        const float x = xi - w / 2.0f;
        int row = 0;
        while (clash(row, x, w))
            ++row;
        taken.push_back({row, x, x + w});
        rowOf[k] = row;
        lastRow = std::max(lastRow, row);
        l.at[k] = QPointF(x, 0);
    }
    float top = vyBottom + 4;
    const float height = static_cast<float>(lastRow + 1) * stack - 2;
    if (top < yEdge + 2 && top + height > yEdge - 2) top = yEdge + 3;
    for (size_t k = 0; k < n; ++k)
        l.at[k].setY(top + static_cast<float>(rowOf[k]) * stack);
    l.bottom = top + height;
    return l;
}
} // namespace

float LoadLabelsApart(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
    v.c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
    const float h = static_cast<float>(v.c.textHeight(QStringLiteral("0")));
    // Design values: one label centred on the load; characteristic values:
    // the permanent part left, the variable part right of it.
    const float across = LoadsAreDesignValues(ds) ? h : 2.6f * h;
    return across + 2;
}

float ReadableLoadScale(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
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
    return LoadLabelsApart(v) / closest;
}

std::vector<LoadGroup> GroupLoads(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
    const int n = std::min(std::max(ds.AnzahlLast, 0), static_cast<int>(ds.LoadX.size()) - 1);
    std::vector<LoadGroup> groups;
    if (n == 0) return groups;
    // The readable scale sets the closest loads this far apart up to the
    // rounding of its division: they stand apart.
    const float apart = LoadLabelsApart(v) - 0.01f;
    const float z = v.values.zoom;
    groups.push_back({1, 1});
    for (int i = 2; i <= n; ++i) {
        if (std::fabs(ds.LoadX[i] - ds.LoadX[i - 1]) * z < apart) groups.back().last = i;
        else groups.push_back({i, i});
    }
    return groups;
}

float FrontLabelsBelowMember(ViewPainter& v)
{
    const DrawnState& ds = v.ds;
    const float z = v.values.zoom;
    const float yc = -ds.Randabstand4 * z;
    const std::vector<LoadGroup> groups = GroupLoads(v);
    const PositionNumbers numbers = PlacePositionNumbers(v, 0, groups);
    const float yDim = PositionDimensionY(v, yc, numbers, 0);
    float vyBottom = std::numeric_limits<float>::lowest();
    for (const LoadGroup& g : groups)
        vyBottom = std::max(vyBottom, PlaceVyLabels(v, g, yc, 0, yDim, numbers.under).foot);
    const float below = std::max(0.0f, vyBottom);
    const VxLabels vx = PlaceVxLabels(v, groups, 0, yc - ds.Randabstand3 * z, yc, 0, vyBottom);
    return vx.under ? std::max(below, vx.bottom) : below;
}

// The view title in bold at twice the label size, then the label size.
void DrawViewTitle(ViewPainter& v, float x, float y, const QString& title)
{
    v.c.setFontColor(Qt::black);
    v.c.setFontHeight(static_cast<int>(v.values.labelSize * 2));
    LabelOut(v, x, y, 0, title);
    v.c.setFontHeight(static_cast<int>(v.values.labelSize));
}

float DrawViewTitleAbove(ViewPainter& v, float x, float lineY, const QString& title)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    const float textTop = lineY - static_cast<float>(c.textExtent(QStringLiteral("0")).height()) - 5;
    const float tickTop = lineY - 0.4f * ds.DimTickLength * v.values.zoom - ds.DimDotRadius * v.values.zoom;
    c.setFontHeight(static_cast<int>(v.values.labelSize * 2));
    const float titleHeight = static_cast<float>(c.textExtent(title).height());
    const float y = std::min(10.0f, std::min(textTop, tickTop) - 4 - titleHeight);
    DrawViewTitle(v, x, y, title);
    return y;
}

void DrawFrontView(ViewPainter& v, float x0, float y0)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int d = ds.Durchmesser[p];
    const float z = v.values.zoom;
    const float R1 = ds.Randabstand1, R2 = ds.Randabstand2, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    const float L = ds.ChannelLength;
    const float W = (R1 + L + R2) * z, H = (R3 + R4) * z;
    const float yc = y0 + R3 * z;
    const float b = ds.ProfileTable[p][2];
    const float La = ds.LoadArrowLength;
    const float xDim = x0 - v.values.marginLeft * z / 2;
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
    const std::vector<LoadGroup> groups = GroupLoads(v);
    const PositionNumbers numbers = PlacePositionNumbers(v, x0, groups);
    const float yDim = PositionDimensionY(v, yc, numbers, y0 + H);
    std::vector<VyLabels> vyLabelsOf(groups.size());
    float vyBottom = std::numeric_limits<float>::lowest();
    for (size_t k = 0; k < groups.size(); ++k) {
        vyLabelsOf[k] = PlaceVyLabels(v, groups[k], yc, y0 + H, yDim, numbers.under);
        vyBottom = std::max(vyBottom, vyLabelsOf[k].foot);
    }
    const VxLabels vxLabels = PlaceVxLabels(v, groups, x0, y0, yc, y0 + H, vyBottom);
    const int n = groups.empty() ? 0 : groups.back().last;
    size_t group = 0, dimension = 0;
    for (int i = 1; i <= n; ++i) {
        while (groups[group].last < i) ++group;
        const LoadGroup& g = groups[group];
        // A group's labels come with its last load, over all its arrows.
        const bool labelled = i == g.last;
        const float xi = x0 + (R1 + ds.LoadX[i]) * z;
        DrawNutFront(v, xi, yc);
        DrawArc(v, xi, yc, ds.BoltNutTable[d][7] * z, 0, 360, 10);
        DrawArc(v, xi, yc, ds.BoltNutTable[d][9] * z, 0, 360, 10);
        DrawArc(v, xi, yc, ds.BoltNutTable[d][8] * z, -70, 200, 10);
        const float r9 = ds.BoltNutTable[d][9], r8 = ds.BoltNutTable[d][8];
        for (float sgn : {1.0f, -1.0f}) {
            c.moveTo(xi, yc - r9 * z);
            c.lineTo(xi + sgn * (r9 - r8) * z, yc - r8 * z);
            c.lineTo(xi + sgn * (r9 - r8) * z, yc + r8 * z);
            c.lineTo(xi, yc + r9 * z);
        }

        // The Vy labels stand upright under the load's arrow, a group's
        // under the middle of its loads.
        const VyLabels& vyLabels = vyLabelsOf[group];
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
        const QString& vy = vyLabels.first;
        const float xg = GroupX(v, g, x0);

        for (; dimension < numbers.dims.size() && numbers.dims[dimension].load == i; ++dimension) {
            const PositionNumbers::Dimension& dim = numbers.dims[dimension];
            DrawHorizontalDimension(v, 1, dim.to - dim.len, yDim, dim.len);
            c.setFontColor(Qt::black);
            c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
            const QSize e = dim.extent;
            const float ty = dim.under ? yDim + numbers.underTop : yDim - dim.lift - static_cast<float>(e.height());
            LabelOut(v, dim.x, ty, 0, dim.text);
            if (dimension == 0) v.labels.store(8, dim.x, ty, e.height(), e.width(), 0, dim.text);
        }

        c.setPenColor(kLoadBlue);
        if (ds.KraftVy[i] < 0) DrawArrowVertical(v, 1, xi, yc + La * z, La * z);
        else DrawArrowVertical(v, 0, xi, yc, La * z);
        c.setPenColor(Qt::black);
        c.setFontColor(kLoadBlue);

        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
        const float vyY = vyLabels.foot;
        if (labelled) {
            // Measured only at the load that carries the group's label.
            const float kVy = design ? 0.5f : 1.3f;
            const QSize ey = c.textExtent(vy);
            const float vyX = xg - kVy * ey.height();
            LabelOut(v, vyX, vyY, 899, vy);
            if (g.first == 1) v.labels.store(6, vyX, vyY, ey.height(), ey.width(), 899, vy);
            if (!design) LabelOut(v, xg + 0.3f * ey.height(), vyY, 899, vyLabels.second);
        }

        c.setPenColor(kLoadGreen);
        if (ds.KraftVx[i] < 0) DrawArrowHorizontal(v, 0, xi + La * z, yc, La * z);
        else DrawArrowHorizontal(v, 1, xi, yc, La * z);
        c.setPenColor(Qt::black);
        c.setFontColor(kLoadGreen);
        if (!labelled) continue;

        const QString vx = VxText(ds, g);
        const QSize ex = c.textExtent(vx);
        const float vxX = static_cast<float>(vxLabels.at[group].x());
        const float vxY = static_cast<float>(vxLabels.at[group].y());
        LabelOut(v, vxX, vxY, 0, vx);
        if (g.first == 1) v.labels.store(7, vxX, vxY, ex.height(), ex.width(), 0, vx);
        if (!design) {
            const float lowestTop = yc - b / 2 * z - 2.1f * ex.height() - 4;
            const float qy = vxLabels.under || g.first == 1 ? vxY + ex.height() + (vxLabels.under ? 2 : 4)
                                                            : vxY + (yc - b / 2 * z - ex.height() - 4 - lowestTop);
            LabelOut(v, vxX, qy, 0, ForceLabel(QStringLiteral("Vxq"), g, ds.LastVxq));
        }
    }

    c.setFontColor(Qt::black);
    const auto edgeText = [&](int edge) {
        QString t = LengthText(v.values.edgeTrue[edge]);
        if (v.values.edgeCut[edge]) t += QLatin1Char('*');
        return t;
    };
    const auto dimensionFont = [&] {
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    };
    // A label centred over a horizontal dimension line at height yLine.
    const auto overLine = [&](int entry, float xMid, float yLine, const QString& t) {
        dimensionFont();
        const QSize e = c.textExtent(t);
        const float tx = xMid - e.width() / 2.0f, ty = yLine - e.height() - 5;
        LabelOut(v, tx, ty, 0, t);
        v.labels.store(entry, tx, ty, e.height(), e.width(), 0, t);
    };
    // An upward label left of a vertical dimension line, centred on it.
    const auto besideLine = [&](int entry, float yMid, const QString& t) {
        dimensionFont();
        const QSize e = c.textExtent(t);
        const float tx = xDim - e.height() - 7, ty = yMid + e.width() / 2.0f;
        LabelOut(v, tx, ty, 899, t);
        v.labels.store(entry, tx, ty, e.height(), e.width(), 899, t);
    };
    const float yTop = y0 - 40 * z;
    if (ds.Randabstand1Enable == 1) {
        DrawHorizontalDimension(v, 0, x0, yTop, R1 * z);
        overLine(1, x0 + R1 * z / 2, yTop, edgeText(1));
    }
    if (ds.Randabstand3Enable == 1) {
        DrawVerticalDimension(v, 0, xDim, y0, R3 * z);
        besideLine(2, y0 + R3 * z / 2, edgeText(3));
    }
    if (ds.Randabstand4Enable == 1) {
        DrawVerticalDimension(v, 0, xDim, yc, R4 * z);
        besideLine(3, yc + R4 * z / 2, edgeText(4));
    }
    DrawHorizontalDimension(v, 0, x0 + R1 * z, yTop, L * z);
    overLine(4, x0 + R1 * z + L * z / 2, yTop, LengthText(L));
    if (ds.Randabstand2Enable == 1) {
        const float len = std::trunc(R2 * z);
        DrawHorizontalDimension(v, 0, x0 + (R1 + L) * z, yTop, len);
        overLine(5, x0 + (R1 + L) * z + len / 2, yTop, edgeText(2));
    }

    DrawLoadRangeMarks(v, x0, yc + (b / 2 + 4) * z, kLoadBlue);
}

} // namespace brevanto
