#include "report/LabelPlacement.h"

#include "report/ReportRenderer.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>
#include <vector>

namespace brevanto {

namespace {

// Free paper a label keeps, side by side, from a text; a line may touch
// the cells of its letters (the channel's edge along the top of a load
// label) but not pass through them. Texts are measured by their letters'
// cells, the font's ascent plus descent by the advance, not by the ink of
// the glyphs: a line between a word's capitals and the top of its cells
// still strikes the word as a reader, or a PDF reader, takes it in.
constexpr double kTextGap = 1.5;
// A nudge: how far a label may move aslant, each way, and along its
// length whatever its length.
constexpr float kAslantReach = 8;

bool SegmentEntersBox(const QLineF& s, const QRectF& box)
{
    if (box.contains(s.p1()) || box.contains(s.p2()))
        return true;
    const std::array<QLineF, 4> edges{QLineF(box.topLeft(), box.topRight()),
                                      QLineF(box.topRight(), box.bottomRight()),
                                      QLineF(box.bottomRight(), box.bottomLeft()),
                                      QLineF(box.bottomLeft(), box.topLeft())};
    for (const QLineF& e : edges)
        if (s.intersects(e) == QLineF::BoundedIntersection)
            return true;
    return false;
}

struct Obstacles {
    std::vector<QLineF> lines;
    std::vector<QRectF> inks; // letter cells, one per text cell of the page, in page order

    bool Blocks(const QRectF& ink, size_t self) const
    {
        // A label stays on the printable area of the paper.
        static const QRectF paper(0, 0, kReportPrintableWidth, kReportPrintableHeight);
        if (!paper.contains(ink))
            return true;
        const QRectF inside = ink.adjusted(0.25, 0.25, -0.25, -0.25);
        for (const QLineF& l : lines)
            if (SegmentEntersBox(l, inside))
                return true;
        for (size_t j = 0; j < inks.size(); ++j) {
            const QRectF& other = inks[j];
            if (j == self || other.isEmpty())
                continue;
            const bool apartX = ink.right() + kTextGap <= other.left() || other.right() + kTextGap <= ink.left();
            const bool apartY = ink.bottom() <= other.top() || other.bottom() <= ink.top();
            if (!apartX && !apartY)
                return true;
        }
        return false;
    }
};

} // namespace

void SettleDrawingLabels(ReportPage& page, float reach)
{
    Obstacles all;
    std::vector<ReportTextCell*> cells;
    for (ReportItem& item : page.items) {
        if (auto* line = std::get_if<ReportLine>(&item)) {
            if (line->color.alpha() != 0)
                all.lines.emplace_back(line->from, line->to);
        } else if (auto* shape = std::get_if<ReportShape>(&item)) {
            if (shape->kind == ReportShapeKind::Rectangle && shape->frame.alpha() != 0) {
                const QRectF& b = shape->box;
                all.lines.emplace_back(b.topLeft(), b.topRight());
                all.lines.emplace_back(b.topRight(), b.bottomRight());
                all.lines.emplace_back(b.bottomRight(), b.bottomLeft());
                all.lines.emplace_back(b.bottomLeft(), b.topLeft());
            }
        } else if (auto* cell = std::get_if<ReportTextCell>(&item); cell && !cell->outlined) {
            cells.push_back(cell);
            // The page number and the date take about the room of these.
            all.inks.push_back(
                ReportTextCells(*cell, ResolvePlaceholders(cell->text, 99, 99, QDate(2000, 12, 31))));
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        ReportTextCell& cell = *cells[i];
        const QRectF ink = all.inks[i];
        if (!cell.label || ink.isEmpty() || !all.Blocks(ink, i))
            continue;
        // Only what lies within reach can block a move.
        const double margin = reach + kTextGap;
        const QRectF area = ink.adjusted(-margin, -margin, margin, margin);
        Obstacles nearby;
        for (const QLineF& l : all.lines)
            if (SegmentEntersBox(l, area))
                nearby.lines.push_back(l);
        for (size_t j = 0; j < all.inks.size(); ++j)
            if (j != i && all.inks[j].intersects(area))
                nearby.inks.push_back(all.inks[j]);
        const size_t self = nearby.inks.size(); // the label itself is not among them
        // Along a turned label first, across a level one first: a label
        // slides along the line it stands on before it leaves it; aslant
        // last and a little only, for a label hemmed in both ways (the
        // moment label beside its arrow, over the member's far face).
        const bool upright = cell.rotation == 90;
        const std::array<QPointF, 8> directions =
            upright ? std::array<QPointF, 8>{QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0),
                                             QPointF(1, -1), QPointF(-1, -1), QPointF(1, 1), QPointF(-1, 1)}
                    : std::array<QPointF, 8>{QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1),
                                             QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)};
        for (float d = 1; d <= reach; d += 1) {
            bool placed = false;
            for (const QPointF& dir : directions) {
                const QPointF step = dir * d;
                // Along its own length a label slides at most half of it,
                // or a nudge: a dimension's number stays over its
                // dimension, not over the next one of a chain.
                const double along = upright ? std::abs(step.y()) : std::abs(step.x());
                if (along > std::max<double>((upright ? ink.height() : ink.width()) / 2, kAslantReach))
                    continue;
                // Aslant only a nudge: farther off, a load's label would
                // come to stand beside the next load's arrow.
                if (dir.x() != 0 && dir.y() != 0 && d > kAslantReach)
                    continue;
                if (!nearby.Blocks(ink.translated(step), self)) {
                    cell.box.translate(step);
                    all.inks[i] = ink.translated(step);
                    placed = true;
                    break;
                }
            }
            if (placed)
                break;
        }
    }
}

void SettleDrawingLabels(ReportDocument& doc, float reach)
{
    for (ReportPage& page : doc.pages)
        SettleDrawingLabels(page, reach);
}

} // namespace brevanto
