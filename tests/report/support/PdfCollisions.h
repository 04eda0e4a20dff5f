#pragma once
// Collisions on the printed paper, as a reader of the PDF finds them: the
// word boxes poppler reads from the file (pdftotext -bbox: each word's
// advance width by its font's ascent plus descent, in points) against one
// another and against the lines the page draws.
//
// The lines come from the page model the PDF was painted from: every free
// line (arrow shafts and heads, dimension lines and ticks, rules) and the
// outline of every framed rectangle, moved from report units on the
// printable area to points on the paper. The renderer strokes exactly these
// segments, so they are the drawn strokes of the file; reading them back from
// the model keeps the check exact and independent of anti-aliasing, where a
// raster of the page could not tell a stroke from a letter's own ink.

#include "report/ReportModel.h"
#include "tests/report/support/PageCollisions.h"
#include "tests/report/support/PdfTools.h"

#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brevanto::testing {

// Two word boxes collide when they share more than this much paper across
// (points) and, down, more than the larger of this and a sixth of the
// lower box. A word's box is its font's ascent plus descent, 1.12 (Liberation
// Sans) to 1.17 (WenQuanYi Micro Hei) of the font size: lines set solid, one
// font size apart (the small print of the remarks, a superscript stacked
// over a subscript), share that excess of their boxes, up to a seventh of
// a box, while their letters stay apart.
inline constexpr double kPdfWordOverlap = 0.3;
inline constexpr double kPdfSolidShare = 1.0 / 6;
// A line collides with a word when it runs through the word's box kept
// this much inside its edges (points): a rule may touch a box's edge.
inline constexpr double kPdfLineGraze = 0.3;

inline QRectF WordBox(const PdfWord& w) { return QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)); }

// The drawn lines of a page in points from the paper's corner.
inline std::vector<QLineF> PageLinesInPoints(const ReportPage& page)
{
    std::vector<QLineF> out;
    for (const QLineF& l : PageLines(page))
        out.emplace_back(PointsOf(l.x1()), PointsOf(l.y1()), PointsOf(l.x2()), PointsOf(l.y2()));
    return out;
}

// The words of a page joined into phrases: a word that follows the one
// before it on the same row (or, turned, in the same column) across no more
// than a blank joins it. A blank is 0.28 of the font size, a quarter of a
// word box's height; poppler splits the words there. A line through the
// blank between two words of a label strikes the label as much as one
// through a letter.
inline std::vector<PdfWord> PdfPhrases(const std::vector<PdfWord>& words)
{
    // A blank and a little, in word box heights.
    constexpr double kBlank = 0.3;
    std::vector<PdfWord> out;
    for (const PdfWord& w : words) {
        if (!out.empty()) {
            PdfWord& p = out.back();
            const double across = p.yMax - p.yMin, thick = p.xMax - p.xMin;
            const bool row = std::abs(p.yMin - w.yMin) < 0.5 && std::abs(p.yMax - w.yMax) < 0.5 &&
                             w.xMin >= p.xMax - 0.1 && w.xMin - p.xMax < kBlank * across;
            const double gapY = std::max(w.yMin - p.yMax, p.yMin - w.yMax);
            const bool column = std::abs(p.xMin - w.xMin) < 0.5 && std::abs(p.xMax - w.xMax) < 0.5 &&
                                gapY >= -0.1 && gapY < kBlank * thick;
            if (row || column) {
                p.xMin = std::min(p.xMin, w.xMin);
                p.yMin = std::min(p.yMin, w.yMin);
                p.xMax = std::max(p.xMax, w.xMax);
                p.yMax = std::max(p.yMax, w.yMax);
                p.text += QLatin1Char(' ') + w.text;
                continue;
            }
        }
        out.push_back(w);
    }
    return out;
}

// Every collision among the words of one printed page and the lines of its
// model page, one description each: word against word, phrase against
// line.
inline QStringList PdfPageCollisions(const std::vector<PdfWord>& words, const std::vector<QLineF>& lines)
{
    QStringList found;
    const auto where = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)").arg(std::round(r.left())).arg(std::round(r.top()));
    };
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j) {
            const QRectF a = WordBox(words[i]), b = WordBox(words[j]);
            const QRectF common = a & b;
            const double down = std::max(kPdfWordOverlap, kPdfSolidShare * std::min(a.height(), b.height()));
            if (common.width() > kPdfWordOverlap && common.height() > down)
                found << QStringLiteral("\"%1\" / \"%2\" at %3").arg(words[i].text, words[j].text, where(common));
        }
    for (const PdfWord& w : PdfPhrases(words)) {
        const QRectF inner = WordBox(w).adjusted(kPdfLineGraze, kPdfLineGraze, -kPdfLineGraze, -kPdfLineGraze);
        if (inner.isEmpty())
            continue;
        if (const QString line = CrossingLine(lines, inner); !line.isEmpty())
            found << QStringLiteral("\"%1\" at %2 / %3").arg(w.text, where(WordBox(w)), line);
    }
    return found;
}

// Every collision of a document printed to `pdf`, each prefixed with its
// page number. A page of which poppler reads no word (pdftotext missing or
// failing, a page that printed blank) counts as found: every report page
// carries text, and a check that reads nothing must not pass.
inline QStringList PdfDocumentCollisions(const ReportDocument& doc, const QString& pdf)
{
    const std::vector<PdfWord> words = PdfWords(pdf);
    QStringList found;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        std::vector<PdfWord> onPage;
        std::copy_if(words.begin(), words.end(), std::back_inserter(onPage),
                     [&](const PdfWord& w) { return w.page == static_cast<int>(p) + 1; });
        if (onPage.empty()) {
            found << QStringLiteral("page %1: pdftotext -bbox read no words from %2").arg(p + 1).arg(pdf);
            continue;
        }
        for (const QString& c : PdfPageCollisions(onPage, PageLinesInPoints(doc.pages[p])))
            found << QStringLiteral("page %1: %2").arg(p + 1).arg(c);
    }
    return found;
}

} // namespace brevanto::testing
