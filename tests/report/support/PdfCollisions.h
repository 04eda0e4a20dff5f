#pragma once
// Collisions on the printed paper, as a reader of the PDF finds them: the
// word boxes poppler reads from the file (pdftotext -bbox: each word's
// advance width by its font's ascent plus descent, in points) against one
// another and against the lines the page draws.
//
// The lines are read from the file itself: poppler's pdftocairo writes the
// pages as SVG, and every path drawn with a pen (stroked, whatever its
// fill) is a line on the paper: arrow shafts and heads, dimension lines,
// ticks and end dots, the member's edges, the hatching and the outlines of
// the reinforcement, the rules and frames of the tables, the strokes of a
// picture. A filled shape without a pen (the member's grey, a letter drawn
// as an outline) is no line, and the letters of the words are glyphs the
// SVG places from its definitions, never paths of their own. What the
// renderer painted, and nothing the page model only meant to paint, is
// measured.

#include "report/ReportModel.h"
#include "tests/report/support/PageCollisions.h"
#include "tests/report/support/PdfTools.h"

#include <QLineF>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTransform>
#include <QXmlStreamReader>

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

// The stroked lines of a PDF, page by page (the first page at index 0), in
// points from the paper's top-left corner; each curve cut into straight
// pieces. `error` receives what could not be read (pdftocairo missing or
// failing, a path command or transform the reader does not know): a check
// that reads fewer lines than the page draws must not pass.
struct PdfLines {
    std::vector<std::vector<QLineF>> pages;
    QString error;
};

// The path data of an SVG path (absolute M, L, C and Z, as cairo writes
// them) as straight segments through `to`.
inline QString AddPathSegments(const QString& data, const QTransform& to, std::vector<QLineF>& out)
{
    static const QRegularExpression token(QStringLiteral(R"([MLCZmlczHVhvSsQqTtAa]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"));
    QStringList tokens;
    for (auto it = token.globalMatch(data); it.hasNext();)
        tokens << it.next().captured(0);
    QPointF start, at;
    QChar command;
    qsizetype i = 0;
    const auto number = [&](double& v) {
        if (i >= tokens.size() || tokens[i].at(0).isLetter())
            return false;
        v = tokens[i++].toDouble();
        return true;
    };
    const auto point = [&](QPointF& p) {
        double x = 0, y = 0;
        if (!number(x) || !number(y))
            return false;
        p = QPointF(x, y);
        return true;
    };
    const auto segment = [&](const QPointF& a, const QPointF& b) { out.emplace_back(to.map(a), to.map(b)); };
    while (i < tokens.size()) {
        if (tokens[i].at(0).isLetter())
            command = tokens[i++].at(0);
        if (command == QLatin1Char('M')) {
            if (!point(at))
                return QStringLiteral("a move without a point in \"%1\"").arg(data.left(60));
            start = at;
            command = QLatin1Char('L'); // further pairs draw lines
        } else if (command == QLatin1Char('L')) {
            QPointF p;
            if (!point(p))
                return QStringLiteral("a line without a point in \"%1\"").arg(data.left(60));
            segment(at, p);
            at = p;
        } else if (command == QLatin1Char('C')) {
            QPointF c1, c2, p;
            if (!point(c1) || !point(c2) || !point(p))
                return QStringLiteral("a curve without its points in \"%1\"").arg(data.left(60));
            // Eight straight pieces follow a quarter circle of 20 points
            // (the drawings' arcs are smaller) within a tenth of a point.
            constexpr int kPieces = 8;
            QPointF prev = at;
            for (int k = 1; k <= kPieces; ++k) {
                const double t = static_cast<double>(k) / kPieces, u = 1 - t;
                const QPointF next = u * u * u * at + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p;
                segment(prev, next);
                prev = next;
            }
            at = p;
        } else if (command == QLatin1Char('Z')) {
            if (at != start)
                segment(at, start);
            at = start;
        } else {
            return QStringLiteral("path command %1 in \"%2\"").arg(command).arg(data.left(60));
        }
    }
    return {};
}

// An SVG transform attribute (matrix, translate, scale) as a QTransform;
// `ok` false for anything else.
inline QTransform SvgTransform(const QString& text, bool& ok)
{
    ok = true;
    QTransform t;
    static const QRegularExpression part(QStringLiteral(R"((\w+)\s*\(([^)]*)\))"));
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        std::vector<double> v;
        for (const QString& n : m.captured(2).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            v.push_back(n.toDouble());
        QTransform step;
        if (m.captured(1) == QLatin1String("matrix") && v.size() == 6)
            step = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (m.captured(1) == QLatin1String("translate") && !v.empty())
            step = QTransform::fromTranslate(v[0], v.size() > 1 ? v[1] : 0);
        else if (m.captured(1) == QLatin1String("scale") && !v.empty())
            step = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
        else
            ok = false;
        // Listed transforms apply right to left: the last first.
        t = step * t;
    }
    return t;
}

// Whether an SVG path draws with a pen. The pen may stand in the element's
// style or in attributes of its own ("stroke", "stroke-opacity"), as later
// cairo versions write it; a property of the style wins over the attribute.
inline bool Stroked(const QXmlStreamAttributes& attributes)
{
    static const QRegularExpression strokeInStyle(QStringLiteral(R"((?:^|;)\s*stroke\s*:\s*([^;]+))"));
    static const QRegularExpression opacityInStyle(QStringLiteral(R"((?:^|;)\s*stroke-opacity\s*:\s*([^;]+))"));
    const QString style = attributes.value(QLatin1String("style")).toString();
    const auto property = [&](const QRegularExpression& inStyle, QLatin1String name) -> QString {
        const auto m = inStyle.match(style);
        if (m.hasMatch())
            return m.captured(1).trimmed();
        return attributes.value(name).toString().trimmed();
    };
    const QString stroke = property(strokeInStyle, QLatin1String("stroke"));
    if (stroke.isEmpty() || stroke == QLatin1String("none"))
        return false;
    const QString opacity = property(opacityInStyle, QLatin1String("stroke-opacity"));
    return opacity.isEmpty() || opacity.toDouble() > 0;
}

inline PdfLines PdfStrokedLines(const QString& pdf)
{
    PdfLines found;
    const QString svg = RunTool(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, QStringLiteral("-")});
    QXmlStreamReader xml(svg);
    // The transform of each open element, the page's at the bottom.
    std::vector<QTransform> transforms{QTransform()};
    int skip = 0; // depth inside <defs>: glyphs and clip paths are no lines
    bool inPage = false;
    const auto page = [&]() -> std::vector<QLineF>& {
        if (found.pages.empty())
            found.pages.emplace_back();
        return found.pages.back();
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            const auto attributes = xml.attributes();
            bool ok = true;
            const QTransform own = SvgTransform(attributes.value(QLatin1String("transform")).toString(), ok);
            if (!ok)
                found.error = QStringLiteral("transform \"%1\"").arg(attributes.value(QLatin1String("transform")));
            transforms.push_back(own * transforms.back());
            if (name == QLatin1String("defs") || skip > 0)
                ++skip;
            else if (name == QLatin1String("page")) {
                found.pages.emplace_back();
                inPage = true;
            } else if (name == QLatin1String("path") && Stroked(attributes)) {
                const QString e = AddPathSegments(attributes.value(QLatin1String("d")).toString(), transforms.back(), page());
                if (!e.isEmpty())
                    found.error = e;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            transforms.pop_back();
            if (skip > 0)
                --skip;
        }
    }
    if (xml.hasError())
        found.error = QStringLiteral("pdftocairo -svg of %1: %2").arg(pdf, xml.errorString());
    // A file of one page has no page set: all of it is the one page.
    if (!inPage && found.pages.empty() && !svg.isEmpty())
        found.pages.emplace_back();
    return found;
}

// The words of a page joined into phrases: a word that follows the one
// before it on the same row (or, turned, in the same column) across no more
// than a blank joins it. A blank is 0.28 of the font size, a quarter of a
// word box's height; poppler splits the words there. A line through the
// blank between two words of a label strikes the label as much as one
// through a letter. Two turned words side by side (the labels on either
// side of an arrow) are no row, and two level words one over the other
// no column.
inline std::vector<PdfWord> PdfPhrases(const std::vector<PdfWord>& words)
{
    // A blank and a little, in word box heights.
    constexpr double kBlank = 0.3;
    // A word of several letters whose box is taller than wide is turned.
    const auto turned = [](const PdfWord& w) { return w.text.size() > 1 && w.yMax - w.yMin > w.xMax - w.xMin; };
    std::vector<PdfWord> out;
    for (const PdfWord& w : words) {
        if (!out.empty()) {
            PdfWord& p = out.back();
            const double across = p.yMax - p.yMin, thick = p.xMax - p.xMin;
            const bool row = !turned(p) && !turned(w) && std::abs(p.yMin - w.yMin) < 0.5 &&
                             std::abs(p.yMax - w.yMax) < 0.5 && w.xMin >= p.xMax - 0.1 &&
                             w.xMin - p.xMax < kBlank * across;
            const double gapY = std::max(w.yMin - p.yMax, p.yMin - w.yMax);
            const bool column = !(p.text.size() > 1 && !turned(p)) && !(w.text.size() > 1 && !turned(w)) &&
                                std::abs(p.xMin - w.xMin) < 0.5 && std::abs(p.xMax - w.xMax) < 0.5 &&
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
// failing, a page that printed blank) counts as found, and so does a file
// whose lines cannot be read: every report page carries text, and a check
// that reads nothing must not pass.
inline QStringList PdfDocumentCollisions(const ReportDocument& doc, const QString& pdf)
{
    const std::vector<PdfWord> words = PdfWords(pdf);
    const PdfLines lines = PdfStrokedLines(pdf);
    QStringList found;
    if (!lines.error.isEmpty())
        found << QStringLiteral("lines of %1 not read: %2").arg(pdf, lines.error);
    if (lines.pages.size() != doc.pages.size())
        found << QStringLiteral("pdftocairo read %1 pages of %2").arg(lines.pages.size()).arg(doc.pages.size());
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        std::vector<PdfWord> onPage;
        std::copy_if(words.begin(), words.end(), std::back_inserter(onPage),
                     [&](const PdfWord& w) { return w.page == static_cast<int>(p) + 1; });
        if (onPage.empty()) {
            found << QStringLiteral("page %1: pdftotext -bbox read no words from %2").arg(p + 1).arg(pdf);
            continue;
        }
        const std::vector<QLineF> none;
        for (const QString& c : PdfPageCollisions(onPage, p < lines.pages.size() ? lines.pages[p] : none))
            found << QStringLiteral("page %1: %2").arg(p + 1).arg(c);
    }
    return found;
}

} // namespace brevanto::testing
