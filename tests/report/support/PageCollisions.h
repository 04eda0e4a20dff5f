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
            if (text.trimmed().isEmpty())
                continue;
            // A text that shows must have ink to test: a NaN or empty box
            // is kept and reported, never left out.
            out.push_back({ReportTextInk(*cell, text), text, cell->box.top()});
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

// The first of `lines` that passes through the inside of `box`, described
// ("line (x, y)-(x, y)"); empty when none does.
inline QString CrossingLine(const std::vector<QLineF>& lines, const QRectF& box)
{
    for (const QLineF& l : lines)
        if (SegmentCrosses(l, box))
            return QStringLiteral("line (%1, %2)-(%3, %4)")
                .arg(std::round(l.x1()))
                .arg(std::round(l.y1()))
                .arg(std::round(l.x2()))
                .arg(std::round(l.y2()));
    return {};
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
    for (const TextInk& t : inks)
        if (!(t.ink.width() > 0 && t.ink.height() > 0 && std::isfinite(t.ink.left()) && std::isfinite(t.ink.top())))
            found << QStringLiteral("\"%1\" has no measurable ink").arg(t.text);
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
        if (const QString line = CrossingLine(lines, inner); !line.isEmpty())
            found << QStringLiteral("\"%1\" / %2").arg(t.text, line);
    }
    return found;
}

// Everything of a page that reaches past the paper's side margins or past
// its top or bottom edge (the page footer stands in the bottom margin):
// texts by their ink, lines by their ends, shapes and pictures by their
// boxes (a NaN position counts as past it), one description each.
inline QStringList PageOverhangs(const ReportPage& page, int pageIndex, int pageCount)
{
    const QRectF paper(0, -kReportMargin, kReportPrintableWidth, kReportPageHeight);
    // Half a unit for a line's or a letter's anti-aliased edge.
    const QRectF allowed = paper.adjusted(-0.5, -0.5, 0.5, 0.5);
    const auto within = [&](const QRectF& r) {
        return r.left() >= allowed.left() && r.right() <= allowed.right() && r.top() >= allowed.top() &&
               r.bottom() <= allowed.bottom();
    };
    const auto where = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)-(%3, %4)")
            .arg(std::round(r.left()))
            .arg(std::round(r.top()))
            .arg(std::round(r.right()))
            .arg(std::round(r.bottom()));
    };
    QStringList found;
    for (const ReportItem& item : page.items) {
        QRectF box;
        QString what;
        if (const auto* cell = std::get_if<ReportTextCell>(&item)) {
            const QString text = ResolvePlaceholders(cell->text, pageIndex, pageCount, QDate(2026, 12, 12));
            // The draft mark, behind everything, may run to the paper's edge.
            if (text.trimmed().isEmpty() || cell->outlined)
                continue;
            box = ReportTextInk(*cell, text);
            what = QStringLiteral("\"%1\"").arg(text);
        } else if (const auto* line = std::get_if<ReportLine>(&item)) {
            box = QRectF(line->from, line->to).normalized();
            what = QStringLiteral("line");
        } else if (const auto* shape = std::get_if<ReportShape>(&item)) {
            box = shape->box.normalized();
            what = QStringLiteral("shape");
        } else if (const auto* picture = std::get_if<ReportPicture>(&item)) {
            box = picture->box.normalized();
            what = picture->resource;
        }
        if (!within(box))
            found << what + QStringLiteral(" at ") + where(box) + QStringLiteral(" past the paper");
    }
    return found;
}

// The findings of `pageCheck` on every page of a document, each prefixed
// with its page number.
template <class PageCheck>
QStringList EveryPage(const ReportDocument& doc, PageCheck pageCheck)
{
    QStringList found;
    const int count = static_cast<int>(doc.pages.size());
    for (int p = 0; p < count; ++p)
        for (const QString& c : pageCheck(doc.pages[static_cast<size_t>(p)], p, count))
            found << QStringLiteral("page %1: %2").arg(p + 1).arg(c);
    return found;
}

// Every collision of a document.
inline QStringList DocumentCollisions(const ReportDocument& doc) { return EveryPage(doc, PageCollisions); }

// Everything of a document past the paper.
inline QStringList DocumentOverhangs(const ReportDocument& doc) { return EveryPage(doc, PageOverhangs); }

} // namespace brevanto::testing
