#pragma once
// Crowding of the 2D views on a recording canvas: every text's box (its
// measured width by its cell height, turned by its angle) against every
// other text's box and against every drawn line and rectangle outline. Two
// texts collide when their boxes share paper; a line collides with a text
// when it runs through the inside of the text's box (a line along the box's
// edge only touches it). Pixels are cells: a text at x with width w covers
// the cells x to x + w - 1, a line through the cells of its ends runs
// through their centres and a wider pen widens it on both sides.

#include "drawing/RecordingCanvas.h"
#include "tests/report/support/PageCollisions.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brevanto::test {

// The box a text covers on the canvas, turned about its anchor.
inline QRectF TextCover(const Primitive& t)
{
    const QRectF box(0, 0, t.extent.width(), t.extent.height());
    return QTransform()
        .translate(t.a.x(), t.a.y())
        .rotate(-t.font.angle / 10.0)
        .mapRect(box);
}

// Every collision of the recording, one description each.
inline QStringList ViewCollisions(const QVector<Primitive>& drawn)
{
    struct Stroke {
        QLineF line;
        int width;
    };
    std::vector<const Primitive*> texts;
    std::vector<Stroke> strokes;
    for (const Primitive& p : drawn) {
        if (p.kind == Primitive::Text) {
            if (!p.text.trimmed().isEmpty())
                texts.push_back(&p);
        } else if (p.kind == Primitive::Line) {
            strokes.push_back({QLineF(p.a, p.b).translated(0.5, 0.5), p.pen.width});
        } else if (p.kind == Primitive::Rectangle && p.pen.width > 0) {
            const QRectF r = QRectF(p.a, p.b).normalized().translated(0.5, 0.5);
            for (const QLineF& e : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                    QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
                strokes.push_back({e, p.pen.width});
        }
    }
    QStringList found;
    const auto at = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)").arg(std::lround(r.left())).arg(std::lround(r.top()));
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF a = TextCover(*texts[i]);
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF common = a & TextCover(*texts[j]);
            if (common.width() > 0 && common.height() > 0)
                found << QStringLiteral("\"%1\" at %2 / \"%3\" at %4")
                             .arg(texts[i]->text, at(a), texts[j]->text, at(TextCover(*texts[j])));
        }
        for (const Stroke& s : strokes) {
            // A pen of width w covers (w - 1) / 2 more on either side.
            const double half = 0.01 - (std::max(s.width, 1) - 1) / 2.0;
            const QRectF inside = a.adjusted(half, half, -half, -half);
            if (!inside.isEmpty() && brevanto::testing::SegmentCrosses(s.line, inside)) {
                found << QStringLiteral("\"%1\" at %2 / line (%3, %4)-(%5, %6)")
                             .arg(texts[i]->text, at(a))
                             .arg(s.line.x1())
                             .arg(s.line.y1())
                             .arg(s.line.x2())
                             .arg(s.line.y2());
                break;
            }
        }
    }
    return found;
}

} // namespace brevanto::test
