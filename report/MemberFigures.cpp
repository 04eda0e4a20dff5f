#include "report/MemberFigures.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/ReinforcementRules.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/ChannelViews.h"
#include "report/ReportDrawingKit.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace brevanto {

namespace {

// The figure is scaled to the paper's width and centred on the paper; page
// items stand in printable-area coordinates, one margin in from each edge,
// so the centring uses the printable width.

QString Millimetres(float v, bool cut)
{
    return FormatFixed(v, 6, 0) + (cut ? QStringLiteral("*") : QString());
}

// The member face with its four sides, the channel with its slot lines,
// the anchors and the channel axis, the face's top at t0.
void DrawMemberFaceImpl(const ReportBuild& b, ReportDrawingKit& k, float x0, float t0)
{
    const DesignState& d = b.ds;
    const int p = b.p;
    const auto& PT = d.ProfileTable[p];
    const float s = b.L.ReportDrawingScale, c21 = d.Randabstand1, c12 = d.Randabstand3, c11 = d.Randabstand4;
    const float L = d.ChannelLength, lm = c21 + L + d.Randabstand2, ya = t0 + c12 * s;
    const auto side = [&](bool present, float x1, float y1, float x2, float y2, bool vertical) {
        if (present && vertical)
            k.Line(x1, y1 - 1, x2, y2 + 1, Qt::black, 2);
        else if (present)
            k.Line(x1, y1, x2, y2, Qt::black, 2);
        else
            k.Line(x1, y1, x2, y2, Qt::black, 1, ReportPenStyle::Dash);
    };
    k.Rect(x0, t0, lm * s, (c12 + c11) * s, kReportConcrete, Qt::white);
    side(d.Randabstand4Enable == 1, x0, t0 + (c12 + c11) * s, x0 + lm * s, t0 + (c12 + c11) * s, false);
    side(d.Randabstand3Enable == 1, x0, t0, x0 + lm * s, t0, false);
    side(d.Randabstand1Enable == 1, x0, t0, x0, t0 + (c12 + c11) * s, true);
    side(d.Randabstand2Enable == 1, x0 + lm * s, t0, x0 + lm * s, t0 + (c12 + c11) * s, true);

    const float cx = x0 + c21 * s;
    // The channel in the 3-D light colour of the drawings, whatever the
    // desktop's palette: the printed report does not follow the theme.
    k.Rect(cx, ya - PT[2] / 2 * s, L * s, PT[2] * s, kLight3D);
    k.Line(cx, ya - PT[13] / 2 * s, cx + L * s, ya - PT[13] / 2 * s);
    k.Line(cx, ya + PT[13] / 2 * s, cx + L * s, ya + PT[13] / 2 * s);
    const float r = std::round(PT[8] / 4);
    const int anchors = std::clamp(d.AnzahlAnker[p], 0, static_cast<int>(kLoads) - 1);
    for (int i = 1; i <= anchors; ++i)
        k.Ellipse(x0 + (c21 + PT[4]) * s + static_cast<float>(i - 1) * d.AnchorSpacing[p] * s, ya, r,
                  kReportDotGrey);
    k.Line(cx, ya, cx + L * s, ya, Qt::black, 1, ReportPenStyle::DashDot);
}

class MemberView {
public:
    MemberView(const ReportBuild& b, const DrawingValues& values, float x0, float y0)
        : b_(b), d(b.ds), values(values), k(b, QStringLiteral("Page1")), p(b.p), s(b.L.ReportDrawingScale), x0(x0),
          y0(y0)
    {
        c21 = d.Randabstand1;
        c22 = d.Randabstand2;
        c12 = d.Randabstand3;
        c11 = d.Randabstand4;
        L = d.ChannelLength;
        lm = c21 + L + c22;
    }

    void Draw()
    {
        Front();
        Plan();
    }

private:
    float PT(int j) const { return d.ProfileTable[p][j]; }
    float XL(int i) const { return x0 + (c21 + d.LoadX[i]) * s; }
    int Loads() const { return std::clamp(d.AnzahlLast, 0, static_cast<int>(kLoads) - 1); }
    int Anchors() const { return std::clamp(d.AnzahlAnker[p], 0, static_cast<int>(kLoads) - 1); }
    float AnchorX(int i) const { return x0 + (c21 + PT(4)) * s + static_cast<float>(i - 1) * d.AnchorSpacing[p] * s; }

    // The text cells among the page's items `first` to `last` (exclusive;
    // by default to the end), each with the room its letters take (their
    // cells, ascent plus descent by the advance: what a reader of the page
    // takes for the word, more than the glyphs' ink).
    template <typename F> void ForEachText(size_t first, F&& f, size_t last = SIZE_MAX)
    {
        auto& items = k.Page().items;
        for (size_t j = first; j < std::min(last, items.size()); ++j)
            if (auto* cell = std::get_if<ReportTextCell>(&items[j]))
                f(*cell, ReportTextCells(*cell, cell->text));
    }
    // Moves the labels among the page's items `first` to `last` whose ink
    // reaches below `limit` and is longer than `room` straight down, so
    // that their ink starts at `top`: each stays under the arrow it labels.
    // Returns the lowest ink of what moved, `top` when nothing did.
    float LowerLabels(size_t first, size_t last, float limit, float top, float room = 0)
    {
        float bottom = top;
        ForEachText(first, [&](ReportTextCell& cell, const QRectF& ink) {
            if (ink.isEmpty() || ink.bottom() <= limit || ink.height() <= room)
                return;
            const double down = top - ink.top();
            cell.box.translate(0, down);
            bottom = std::max(bottom, static_cast<float>(ink.bottom() + down));
        }, last);
        return bottom;
    }

    // The label items of a load (or a group of loads) with a vertical
    // arrow, and the first and last arrow's x.
    struct LoadLabel {
        size_t first, last;
        float left, right;
    };
    using LoadLabels = std::vector<LoadLabel>;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // Whether every load's labels, set beside its own arrow, stand clear of
    // every other load's arrow (its shaft and the head around it) and of
    // every other load's labels. The labels of a view start at one height
    // and run alongside the arrows, so only their extents along the member
    // count.
    bool StandApart(const LoadLabels& labels)
    {
        const float head = k.ArrowHeadHalfWidth();
        std::vector<std::pair<QRectF, size_t>> cells;
        for (size_t j = 0; j < labels.size(); ++j)
            ForEachText(labels[j].first, [&](ReportTextCell&, const QRectF& ink) { cells.emplace_back(ink, j); },
                        labels[j].last);
        for (const auto& [ink, j] : cells) {
            // A group's label beside the middle of its loads stands among
            // their arrows.
            for (size_t o = 0; o < labels.size(); ++o)
                if ((o != j || labels[o].left < labels[o].right) &&
                    ink.left() < labels[o].right + head + kLabelClear &&
                    ink.right() > labels[o].left - head - kLabelClear)
                    return false;
            for (const auto& [other, o] : cells)
                if (o != j && ink.left() < other.right() + kLabelClear && other.left() < ink.right() + kLabelClear)
                    return false;
        }
        return true;
    }

    // The loads in groups by their labels (`place` sets the labels of a
    // group at an x): a group carries one label of each kind in the middle
    // of its loads, and a load whose labels would come closer than a
    // clearance to those of the load before it, each beside its own arrow,
    // or to the labels of the labelled group before it joins that group
    // (with any loads without a label between them). The labels of
    // the group so made are measured again where they stand, and the group
    // joins the one before it in the same way, so that no two groups'
    // labels come close even when hung below the arrows, where they keep
    // their x. Loads out of their order along the channel never join.
    template <typename Place> std::vector<LoadGroup> GroupByLabels(Place&& place)
    {
        struct Placed {
            LoadGroup g;
            float left, right; // the ink of its labels along the channel
            bool labelled;
        };
        auto& items = k.Page().items;
        const auto probe = [&](const LoadGroup& g) {
            const size_t at = items.size();
            place(g, Middle(g));
            Placed p{g, kNoLimit, -kNoLimit, false};
            ForEachText(at, [&](ReportTextCell&, const QRectF& ink) {
                if (ink.isEmpty())
                    return;
                p.left = std::min(p.left, static_cast<float>(ink.left()));
                p.right = std::max(p.right, static_cast<float>(ink.right()));
                p.labelled = true;
            });
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(at), items.end());
            return p;
        };
        std::vector<Placed> placed;
        Placed previous{LoadGroup{0, 0}, kNoLimit, -kNoLimit, false};
        for (int i = 1; i <= Loads(); ++i) {
            const Placed alone = probe(LoadGroup{i, i});
            Placed now = alone;
            // A load whose own labels would come close to those of the load
            // before it, each beside its own arrow, is too close to it for a
            // label each: it joins that load's group, as on the screen, so
            // that a fence of loads at one spacing carries one label of each
            // kind whatever its length.
            if (alone.labelled && previous.labelled && !placed.empty() && d.LoadX[i] >= d.LoadX[i - 1]
                && alone.left < previous.right + kLabelClear) {
                const LoadGroup joined{placed.back().g.first, i};
                placed.pop_back();
                now = probe(joined);
            }
            previous = alone;
            while (now.labelled) {
                size_t before = placed.size();
                while (before > 0 && !placed[before - 1].labelled)
                    --before;
                if (before == 0)
                    break;
                const Placed& last = placed[before - 1];
                bool inOrder = true;
                for (int j = last.g.first + 1; j <= now.g.last; ++j)
                    inOrder = inOrder && d.LoadX[j] >= d.LoadX[j - 1];
                if (!inOrder || now.left >= last.right + kLabelClear)
                    break;
                const LoadGroup joined{last.g.first, now.g.last};
                placed.resize(before - 1);
                now = probe(joined);
            }
            placed.push_back(now);
        }
        std::vector<LoadGroup> groups;
        for (const Placed& p : placed)
            groups.push_back(p.g);
        return groups;
    }
    // The groups of the chain of load distances: consecutive groups of
    // loads too close together for a label each, whose loads together stand
    // at equal spacings (a fence of loads labelled in parts), make one run
    // dimensioned "k × s" once, so that no number of a spacing narrower
    // than itself stands between them. Loads with labels of their own keep
    // their own intervals.
    std::vector<LoadGroup> ChainRuns(const std::vector<LoadGroup>& groups) const
    {
        std::vector<LoadGroup> runs;
        for (const LoadGroup& g : groups) {
            if (!runs.empty() && (runs.back().last > runs.back().first || g.last > g.first)) {
                const LoadGroup joined{runs.back().first, g.last};
                // In order along the channel, at one spacing.
                if (EqualSpacing(d, joined) > 0.005) {
                    runs.back() = joined;
                    continue;
                }
            }
            runs.push_back(g);
        }
        return runs;
    }
    float Middle(const LoadGroup& g) const { return (XL(g.first) + XL(g.last)) / 2; }

    // A memo centred over a horizontal dimension, its bottom on y.
    void DimensionText(float x, float length, float y, const QString& text, float hAdd = 5)
    {
        const QSizeF m = MeasureReportText(8, text);
        const float w = static_cast<float>(m.width()) + 10, h = static_cast<float>(m.height()) + hAdd;
        k.Memo(QRectF(x + length / 2 - w / 2, y - h, w, h), text, 8);
    }
    // A memo rotated 90 left of a vertical dimension.
    void VerticalText(float xv, float y, float length, const QString& text)
    {
        const QSizeF m = MeasureReportText(8, text);
        const float w = static_cast<float>(m.height()) + 5, h = static_cast<float>(m.width()) + 5;
        k.Memo(QRectF(xv - w, y + length / 2 - h / 2 - 5, w, h), text, 8, Qt::black, 90);
    }
    void Title(float y, const QString& text, float left)
    {
        const QSizeF m = MeasureReportText(11, text);
        k.Memo(QRectF(left, y, static_cast<float>(m.width()) + 10, static_cast<float>(m.height()) + 5), text, 11);
    }
    // A side of the face: solid and 2 wide where the edge exists, else dashed.
    void Side(bool present, float x1, float y1, float x2, float y2, bool vertical)
    {
        if (present && vertical)
            k.Line(x1, y1 - 1, x2, y2 + 1, Qt::black, 2);
        else if (present)
            k.Line(x1, y1, x2, y2, Qt::black, 2);
        else
            k.Line(x1, y1, x2, y2, Qt::black, 1, ReportPenStyle::Dash);
    }
    void SlidingRange(float ym, const QColor& colour) { DrawSlidingRange(b_, k, x0, ym, colour); }

    void Front()
    {
        const float t0 = y0 + 18, ya = t0 + c12 * s, faceBottom = t0 + (c12 + c11) * s;
        labelsBelowFront = faceBottom + 1 + kLabelClear;
        xv = x0 - 0.5f * values.marginLeft * s;
        // The title stands over the member's left end, right of the ticks
        // and the end dot of a dimension of the upper edge that reaches up
        // beside it.
        const float tick = d.DimTickLength * s;
        Title(y0, d.TitleFrontView,
              d.Randabstand3Enable == 1 ? std::max(x0, xv + 0.6f * tick + kLabelClear) : x0);
        DrawMemberFace(b_, k, x0, t0);
        const float cx = x0 + c21 * s;

        const float yd = ya - 60 * s;
        if (d.Randabstand1Enable == 1) {
            k.DimensionHorizontal(0, x0, yd, c21 * s);
            DimensionText(x0, c21 * s, yd, Millimetres(values.edgeTrue[1], values.edgeCut[1]));
        }
        k.DimensionHorizontal(0, cx, yd, L * s);
        DimensionText(cx, L * s, yd, Millimetres(d.ChannelLength, false));
        if (d.Randabstand2Enable == 1) {
            k.DimensionHorizontal(0, x0 + (c21 + L) * s, yd, c22 * s);
            DimensionText(x0 + (c21 + L) * s, c22 * s, yd,
                          Millimetres(values.edgeTrue[2], values.edgeCut[2]));
        }
        if (d.Randabstand3Enable == 1) {
            k.DimensionVertical(0, xv, t0, c12 * s);
            VerticalText(xv, t0, c12 * s, Millimetres(values.edgeTrue[3], values.edgeCut[3]));
        }
        if (d.Randabstand4Enable == 1) {
            k.DimensionVertical(0, xv, ya, c11 * s);
            VerticalText(xv, ya, c11 * s, Millimetres(values.edgeTrue[4], values.edgeCut[4]));
        }

        // The sliding range under the channel; the labels of the Vy arrows
        // stand beside their shafts below it.
        const float ym = t0 + (PT(2) / 2 + c12 + 4) * s, labelTop = ym + 15 * s + kLabelClear;
        const float La = (d.LoadArrowLength + 10) * s;
        for (int i = 1; i <= Loads(); ++i) {
            if (d.KraftVx[i] != 0.0f) {
                if (d.KraftVx[i] > 0)
                    k.ArrowHorizontal(0, kLoadGreen, XL(i), ya, La);
                else
                    k.ArrowHorizontal(1, kLoadGreen, XL(i) + La, ya, La);
            }
            if (d.KraftVy[i] >= 0)
                k.ArrowVertical(0, kLoadBlue, XL(i), ya, La);
            else
                k.ArrowVertical(1, kLoadBlue, XL(i), ya + La, La);
        }
        LoadLabels labels;
        // The labels over the channel (shear along it) and those under it
        // (shear across) stand in rows of their own: each row is grouped
        // by its own labels, so that none comes close to another in its row.
        for (const LoadGroup& g :
             GroupByLabels([&](const LoadGroup& g, float x) { k.ShearXLoadLabels(g, 8, x, ya); }))
            k.ShearXLoadLabels(g, 8, Middle(g), ya);
        const auto groups =
            GroupByLabels([&](const LoadGroup& g, float x) { k.ShearYLoadLabels(g, 8, x, labelTop); });
        for (const LoadGroup& g : groups) {
            const size_t first = k.Page().items.size();
            k.ShearYLoadLabels(g, 8, Middle(g), labelTop);
            labels.push_back({first, k.Page().items.size(), XL(g.first), XL(g.last)});
        }
        // A label longer than the face below the channel is deep would run
        // across the member's edge, and labels of loads too close together
        // for them to stand beside their own arrows would run across the
        // next arrow: they hang below the edge instead, under their arrows,
        // and the plan view moves down to make room.
        const bool apart = StandApart(labels);
        const float below = faceBottom - 1 - kLabelClear;
        for (const LoadLabel& l : labels)
            labelsBelowFront = std::max(labelsBelowFront,
                                        LowerLabels(l.first, l.last, apart ? below : -kNoLimit,
                                                    faceBottom + 1 + kLabelClear, apart ? below - labelTop : 0));
        SlidingRange(ym, kLoadBlue);
    }

    void Plan()
    {
        const float partTop = y0 + (c12 + c11) * s + 30;
        const float yt = std::max(partTop, labelsBelowFront + kLabelClear), ys = yt + 8 + 15;
        const float dd = d.BetonDicke, yf = ys + dd * s, yc = yf - PT(3) * s;
        QString title = d.TitlePlanView;
        if (b_.page.edgeReinforcementItem == 1 || b_.page.edgeReinforcementItem == 2)
            title += QStringLiteral(" ( ") + b_.page.edgeReinforcementItemText + QStringLiteral(" )");
        Title(yt, title, x0);
        k.Rect(x0, ys, lm * s, dd * s, kReportConcrete, Qt::white);
        k.Line(x0, ys, x0 + lm * s, ys, Qt::black, 2);
        k.Line(x0, yf, x0 + lm * s, yf, Qt::black, 2);
        Side(d.Randabstand1Enable == 1, x0, ys, x0, yf, true);
        Side(d.Randabstand2Enable == 1, x0 + lm * s, ys, x0 + lm * s, yf, true);
        k.DimensionVertical(0, xv, ys, dd * s);
        VerticalText(xv, ys, dd * s, Millimetres(values.thicknessTrue, values.thicknessCut));

        const float cx = x0 + c21 * s;
        k.Rect(cx, yc, L * s, PT(3) * s, kLight3D);
        k.Line(cx, yf - (PT(3) - PT(11)) * s, cx + L * s, yf - (PT(3) - PT(11)) * s, Qt::black, 1,
               ReportPenStyle::Dot);
        k.Line(cx, yf - PT(15) * s, cx + L * s, yf - PT(15) * s, Qt::black, 1, ReportPenStyle::Dot);
        if (d.RandBewehrung == 1 || d.RandBewehrung == 2) {
            k.EdgeStirrups(x0, yc);
            k.EdgeBars(x0, yf);
        }
        Anchors(yc);
        PlanLoads(yf);
    }

    void Anchors(float yc)
    {
        const float w7 = PT(7) * s, w8 = PT(8) * s, h6 = PT(6) * s, h9 = PT(9) * s, h10 = PT(10) * s;
        // The anchor spacings over the anchors' heads, each with its number,
        // the spacing with the decimals it has; where a number is wider than
        // its spacing, so that the numbers would run into each other, or
        // where no number of up to two decimals adds up to the anchors' span,
        // the equal spacings dimensioned once from the first to the last
        // anchor, "k × s" where that is the anchors' span as written, else
        // the span.
        const int spacings = Anchors() - 1;
        const float y = yc - (PT(6) + 40) * s, length = d.AnchorSpacing[p] * s;
        const QString number =
            SpacingAddingUp(spacings, d.AnchorSpacing[p], static_cast<double>(d.AnchorSpacing[p]) * spacings);
        const bool once = spacings > 1 && (number.isEmpty() || !NumberFitsInterval(number, length));
        for (int i = 1; i <= Anchors(); ++i) {
            const float xa = AnchorX(i);
            const float neck = yc - (h6 - h9), head = neck - h9 / 2;
            k.Line(xa - w8 / 2, yc, xa - w7 / 2, yc - h10);
            k.Line(xa - w7 / 2, yc - h10, xa + w7 / 2, yc - h10);
            k.Line(xa + w8 / 2, yc, xa + w7 / 2, yc - h10);
            k.Line(xa - w7 / 2, yc - h10, xa - w7 / 2, neck);
            k.Line(xa + w7 / 2, yc - h10, xa + w7 / 2, neck);
            k.Line(xa - w7 / 2, neck, xa + w7 / 2, neck);
            k.Line(xa + w7 / 2, neck, xa + w8 / 2, head);
            k.Line(xa - w7 / 2, neck, xa - w8 / 2, head);
            k.Line(xa - w8 / 2, head, xa + w8 / 2, head);
            k.Line(xa - w8 / 2, head, xa - w8 / 2, yc - h6);
            k.Line(xa + w8 / 2, head, xa + w8 / 2, yc - h6);
            k.Line(xa - w8 / 2, yc - h6, xa + w8 / 2, yc - h6);
            if (i < Anchors() && !once) {
                k.DimensionHorizontal(0, xa, y, length);
                DimensionText(xa, length, y, number);
            }
        }
        if (once) {
            const float all = static_cast<float>(spacings) * length;
            k.DimensionHorizontal(0, AnchorX(1), y, all);
            const double spacing = d.AnchorSpacing[p];
            DimensionText(AnchorX(1), all, y, EqualSpacingsText(spacings, spacing, spacing * spacings));
        }
    }
    // Whether a dimension's number, centred over an interval `length`
    // long, stands between its ticks clear of the numbers beside it.
    static bool NumberFitsInterval(const QString& text, float length)
    {
        return static_cast<float>(MeasureReportText(8, text).width()) + 2 * kLabelClear < length;
    }

    // The row below a chain dimension that takes the numbers too wide for
    // their interval: its top, the right end of the ink in it so far, and
    // its lowest ink.
    struct ChainRow {
        float top;
        double right = -kNoLimit;
        float bottom = top;
    };
    // The number of a chain interval: centred over the interval where it
    // fits between the load arrows at its ends and clears the arrows of the
    // loads `inside` it (an interval over a run of loads); where the chain
    // is denser than its numbers are wide, or the arrows inside would run
    // through it, centred under the interval in the row below the chain
    // where it clears the number before it there, so that neighbouring
    // numbers alternate over and under the line and each stays on its own
    // interval. False, with the number left over the line, where it finds
    // room in neither.
    bool ChainText(float x, float length, float y, const QString& text, ChainRow& row,
                   const std::vector<float>& inside = {})
    {
        const float clear = k.ArrowHeadHalfWidth() + kLabelClear;
        const size_t at = k.Page().items.size();
        DimensionText(x, length, y, text, 4);
        bool placed = true;
        ForEachText(at, [&](ReportTextCell& cell, const QRectF& ink) {
            const auto onArrow = [&](float a) { return a + clear > ink.left() && a - clear < ink.right(); };
            if (ink.isEmpty() || (ink.left() >= x + clear && ink.right() <= x + length - clear
                                  && std::none_of(inside.begin(), inside.end(), onArrow)))
                return;
            const double dx = x + length / 2 - ink.center().x();
            if (row.right + kLabelClear > ink.left() + dx) {
                placed = false;
                return;
            }
            cell.box.translate(dx, row.top - ink.top());
            row.right = ink.right() + dx;
            row.bottom = std::max(row.bottom, static_cast<float>(row.top + ink.height()));
        });
        return placed;
    }

    void PlanLoads(float yf)
    {
        const float yl = yf + (d.Anbauteildicke / 2 + d.Abstand) * s, La = (d.LoadArrowLength + 10) * s;
        const float tick = d.DimTickLength * s;
        // The sliding range under the member; the labels of the N arrows
        // stand beside their shafts below it.
        const float ym = yf + (d.Anbauteildicke / 2 + d.Abstand + 4) * s, labelTop = ym + 15 * s + kLabelClear;
        const int n = Loads();
        for (int i = 1; i <= n; ++i) {
            if (d.KraftVx[i] != 0.0f) {
                if (d.KraftVx[i] > 0)
                    k.ArrowHorizontal(0, kLoadGreen, XL(i), yl, La);
                else
                    k.ArrowHorizontal(1, kLoadGreen, XL(i) + La, yl, La);
            }
            const float N = d.KraftN[p][i];
            if (N != 0.0f) {
                if (N > 0)
                    k.ArrowVertical(0, kLoadRed, XL(i), yl, La);
                else
                    k.ArrowVertical(1, kLoadRed, XL(i), yl + La, La);
            }
        }
        LoadLabels labels;
        const auto groups =
            GroupByLabels([&](const LoadGroup& g, float x) { k.TensionLoadLabels(g, 8, x, labelTop); });
        for (const LoadGroup& g : groups) {
            const size_t first = k.Page().items.size();
            k.TensionLoadLabels(g, 8, Middle(g), labelTop);
            if (k.Page().items.size() > first)
                labels.push_back({first, k.Page().items.size(), XL(g.first), XL(g.last)});
        }
        // The chain of load distances runs below the arrows and, where the
        // labels stand beside their arrows, below the labels, its ticks and
        // numbers clear of them. Where the loads stand too close together
        // for that, the labels hang below the chain and the rows of its
        // numbers instead.
        const bool apart = StandApart(labels);
        float yd = yl + (d.LoadArrowLength + 13) * s;
        if (apart && !labels.empty()) {
            float bottom = labelTop;
            ForEachText(labels.front().first, [&](ReportTextCell&, const QRectF& ink) {
                bottom = std::max(bottom, static_cast<float>(ink.bottom()));
            }, labels.back().last);
            const float number = static_cast<float>(MeasureReportText(8, QStringLiteral("0")).height()) + 4;
            yd = std::max(yd, bottom + kLabelClear + std::max(0.6f * tick, number));
        }
        // One interval from each run of groups to the next, and over a run
        // of loads at more than one place one from its first to its last
        // load: "k × s" for k equal spacings s, else the run's length. A
        // number that finds room neither over nor under the line cannot be
        // read beside its neighbours: its interval joins the one before it
        // into one dimension that names their joint length, placed again.
        ChainRow row{yd + 0.4f * tick + kLabelClear};
        struct Drawn {
            size_t items; // the page's items before the interval
            ChainRow row; // the row under the line before its number
            float fromMm;
            std::vector<float> inside;
        };
        std::vector<Drawn> drawn;
        const auto interval = [&](float fromMm, float toMm, QString text, std::vector<float> inside = {}) {
            for (;;) {
                const Drawn mark{k.Page().items.size(), row, fromMm, inside};
                const float from = x0 + (c21 + fromMm) * s, length = (toMm - fromMm) * s;
                k.DimensionHorizontal(1, from, yd, length);
                if (ChainText(from, length, yd, text, row, inside) || drawn.empty()) {
                    drawn.push_back(mark);
                    return;
                }
                const Drawn before = drawn.back();
                drawn.pop_back();
                auto& items = k.Page().items;
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(before.items), items.end());
                row = before.row;
                std::vector<float> joined = before.inside;
                joined.push_back(from);
                joined.insert(joined.end(), inside.begin(), inside.end());
                inside = std::move(joined);
                fromMm = before.fromMm;
                text = LengthWithItsDecimals(toMm - fromMm);
            }
        };
        float at = 0;
        for (const LoadGroup& g : ChainRuns(groups)) {
            interval(at, d.LoadX[g.first], LengthWithItsDecimals(d.LoadX[g.first] - at));
            if (const QString over = GroupSpanText(d, g); !over.isEmpty()) {
                std::vector<float> inside;
                for (int i = g.first + 1; i < g.last; ++i)
                    inside.push_back(XL(i));
                interval(d.LoadX[g.first], d.LoadX[g.last], over, inside);
            }
            at = d.LoadX[g.last];
        }
        if (n > 0)
            interval(d.LoadX[n], L, LengthWithItsDecimals(L - d.LoadX[n]));
        if (!apart)
            for (const LoadLabel& l : labels)
                LowerLabels(l.first, l.last, -kNoLimit, row.bottom + kLabelClear);
        SlidingRange(ym, kLoadRed);
    }

    const ReportBuild& b_;
    const DesignState& d;
    const DrawingValues& values;
    ReportDrawingKit k;
    const int p;
    const float s, x0, y0;
    float c21, c22, c12, c11, L, lm, xv = 0;
    // The lowest ink of the front view's labels that hang below the face.
    float labelsBelowFront = 0;
};

} // namespace

void DrawMemberFace(const ReportBuild& b, ReportDrawingKit& k, float x0, float t0) { DrawMemberFaceImpl(b, k, x0, t0); }

void DrawSlidingRange(const ReportBuild& b, ReportDrawingKit& k, float x0, float ym, const QColor& colour,
                      bool loadStrokes)
{
    const DesignState& d = b.ds;
    const int p = b.p;
    const int n = std::clamp(d.AnzahlLast, 0, static_cast<int>(kLoads) - 1);
    if (n < 1)
        return;
    const float s = b.L.ReportDrawingScale, c21 = d.Randabstand1;
    float xa = d.ProfileTable[p][4], xb = d.ChannelLength - d.ProfileTable[p][4];
    if (d.VerschibDefEnable == 1) {
        xa = d.LoadShiftMinX[p];
        xb = d.LoadX[n] + (d.LoadShiftMaxX[p] - d.LoadShiftMinX[p]) / 2;
    }
    const float sa = x0 + (c21 + xa) * s, sb = x0 + (c21 + xb) * s;
    const float x1 = x0 + (c21 + d.LoadX[1]) * s, xn = x0 + (c21 + d.LoadX[n]) * s;
    const auto stroke = [&](float x) { k.Line(x, ym, x, ym + 15 * s, colour); };
    stroke(sa);
    k.Line(sa, ym + 7.5f * s, x1, ym + 7.5f * s, colour);
    if (loadStrokes)
        stroke(x1);
    stroke(sb);
    k.Line(xn, ym + 7.5f * s, sb, ym + 7.5f * s, colour);
    if (loadStrokes)
        stroke(xn);
}

std::unique_ptr<const DesignState> StateAsDrawn(const DesignState& ds, int p, DrawingValues& values)
{
    auto drawn = std::make_unique<DesignState>(ds);
    // The figures keep the margins of the drawing tab's views in the view
    // mode chosen, as the screen lays them, and the report's cut.
    values = DrawingValues{};
    SetDrawingMargins(values, drawn->CurrentViewMode);
    CutForDrawing(*drawn, values, CutFor::Report, p);
    return drawn;
}

FigureSetUp SetUpFigure(ReportBuild& b)
{
    FigureSetUp f;
    f.drawn = StateAsDrawn(b.ds, b.p, f.values);
    const DesignState& d = *f.drawn;
    ReportLayout& L = b.L;
    L.ReportUnitsPerCm = kReportUnitsPerCm;
    L.ReportSideMargin = 2.5f * kReportUnitsPerCm;

    const float memberLength = d.Randabstand1 + d.ChannelLength + d.Randabstand2;
    const float sA = L.ReportFigureHeight / (30 + d.Randabstand3 + d.Randabstand4 + 50 + d.BetonDicke + 30);
    const float sB = (kReportPageWidth - L.ReportSideMargin - f.values.marginLeft - f.values.marginRight) / memberLength;
    L.ReportDrawingScale = std::min(sA, sB);
    f.x0 = (kReportPrintableWidth - memberLength * L.ReportDrawingScale) / 2;
    // A figure needs a positive, finite scale; anything else draws nothing.
    f.drawable = L.ReportDrawingScale > 0 && std::isfinite(L.ReportDrawingScale);
    return f;
}

void DrawMemberFigure(ReportBuild& b)
{
    const FigureSetUp f = SetUpFigure(b);
    ReportBuild figure(b, *f.drawn);
    const ReportLayout& L = b.L;
    // The figure top follows the row cursor, which counts from the column
    // band under the page header; it starts 30 units below the last row so
    // that the loads hanging below the plan view stay above the overall
    // result.
    const float y0 = static_cast<float>(L.ReportPageHeader.height() + L.ReportFigureTop) + 10 - 60;
    if (f.drawable) MemberView(figure, f.values, f.x0, y0).Draw();
}

} // namespace brevanto
