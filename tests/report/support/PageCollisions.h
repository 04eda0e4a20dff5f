#pragma once
// Collisions on a page of the page model, found with the fonts the renderer
// sets: the ink of every text (its glyphs' tight box where the renderer
// paints it, ReportTextInk) against the ink of every other text and against
// every drawn line. Two texts collide when their inks overlap or, side by
// side on one line, come closer than a hair's breadth (a sub- or
// superscript may touch its neighbour); a text collides with a line that
// passes through its ink. The draft mark, painted as outlines behind
// everything, is left out.

#include "report/ReportModel.h"
#include "report/ReportRenderer.h"

#include <QLineF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace brevanto::testing {

struct TextInk {
    QRectF ink; // page coordinates, report units
    QString text;
    double top; // the cell's top: texts of one line share it
};

inline std::vector<TextInk> PageInks(const ReportPage& page, int pageIndex, int pageCount)
{
    std::vector<TextInk> out;
    for (const ReportItem& item : page.items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item)) {
            if (cell->outlined)
                continue;
            const QString text = ResolvePlaceholders(cell->text, pageIndex, pageCount, QDate(2026, 12, 12));
            const QRectF ink = ReportTextInk(*cell, text);
            if (!ink.isEmpty())
                out.push_back({ink, text, cell->box.top()});
        }
    return out;
}

// Whether the segment passes through the inside of the box.
inline bool SegmentCrosses(const QLineF& s, const QRectF& box)
{
    if (box.contains(s.p1()) || box.contains(s.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& e : edges)
        if (s.intersects(e) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The lines of a page: free lines and the outlines of framed rectangles.
inline std::vector<QLineF> PageLines(const ReportPage& page)
{
    std::vector<QLineF> out;
    for (const ReportItem& item : page.items) {
        if (const auto* line = std::get_if<ReportLine>(&item)) {
            if (line->color.alpha() != 0)
                out.emplace_back(line->from, line->to);
        } else if (const auto* shape = std::get_if<ReportShape>(&item)) {
            if (shape->kind == ReportShapeKind::Rectangle && shape->frame.alpha() != 0) {
                const QRectF& b = shape->box;
                out.emplace_back(b.topLeft(), b.topRight());
                out.emplace_back(b.topRight(), b.bottomRight());
                out.emplace_back(b.bottomRight(), b.bottomLeft());
                out.emplace_back(b.bottomLeft(), b.topLeft());
            }
        }
    }
    return out;
}

// Every collision of a page, one description each ("text" / "text" or
// "text" / line from (x, y) to (x, y)).
inline QStringList PageCollisions(const ReportPage& page, int pageIndex, int pageCount)
{
    // Side by side, two texts need this much free paper between their inks
    // to read as two (a sign and its number as well).
    constexpr double kGap = 1.0;
    // A line that grazes a glyph's outermost pixel row is not a crossing.
    constexpr double kGraze = 0.5;
    QStringList found;
    const std::vector<TextInk> inks = PageInks(page, pageIndex, pageCount);
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const QRectF a = inks[i].ink, b = inks[j].ink;
            // Side by side on one line a gap; a sub- or superscript, set
            // lower or higher, may touch its neighbour.
            const double gap = std::abs(inks[i].top - inks[j].top) < 0.5 ? kGap : 0;
            const bool apartX = a.right() + gap <= b.left() || b.right() + gap <= a.left();
            const bool apartY = a.bottom() <= b.top() || b.bottom() <= a.top();
            if (!apartX && !apartY)
                found << QStringLiteral("\"%1\" / \"%2\"").arg(inks[i].text, inks[j].text);
        }
    const std::vector<QLineF> lines = PageLines(page);
    for (const TextInk& t : inks) {
        const QRectF inner = t.ink.adjusted(kGraze, kGraze, -kGraze, -kGraze);
        if (inner.isEmpty())
            continue;
        for (const QLineF& l : lines)
            if (SegmentCrosses(l, inner)) {
                found << QStringLiteral("\"%1\" / line (%2, %3)-(%4, %5)")
                             .arg(t.text)
                             .arg(std::round(l.x1()))
                             .arg(std::round(l.y1()))
                             .arg(std::round(l.x2()))
                             .arg(std::round(l.y2()));
                break;
            }
    }
    return found;
}

// Every collision of a document, each prefixed with its page number.
inline QStringList DocumentCollisions(const ReportDocument& doc)
{
    QStringList found;
    const int count = static_cast<int>(doc.pages.size());
    for (int p = 0; p < count; ++p)
        for (const QString& c : PageCollisions(doc.pages[static_cast<size_t>(p)], p, count))
            found << QStringLiteral("page %1: %2").arg(p + 1).arg(c);
    return found;
}

} // namespace brevanto::testing
