#include "drawing/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace brevanto {

RecordingCanvas::RecordingCanvas(TextMetrics metrics, qsizetype expected) : metrics_(std::move(metrics))
{
    items_.reserve(expected); // a drawing with many loads records some ten thousand primitives
}

RecordingCanvas::RecordingCanvas(TextMetrics metrics, QVector<Primitive>&& storage, qsizetype expected)
    : metrics_(std::move(metrics)), items_(std::move(storage))
{
    items_.clear(); // keeps the room of a vector held by no one else
    items_.reserve(expected);
}

QSize RecordingCanvas::measure(const QString& text, const CanvasFont& font) const
{
    if (metrics_) return metrics_(text, font);
    return QSize(static_cast<int>(0.6 * font.height * text.size()), font.height);
}

void RecordingCanvas::add(Primitive::Kind kind, QPoint a, QPoint b, const QString& text)
{
    // Made in its place, never copied: a drawing records many thousands.
    items_.resize(items_.size() + 1);
    Primitive& p = items_.last();
    p.kind = kind;
    p.a = a;
    p.b = b;
    if (!text.isNull()) p.text = text;
    p.pen = pen();
    p.brush = brush();
    p.font = font();
    if (kind == Primitive::Text) p.extent = measure(text, p.font);
}

void RecordingCanvas::drawLine(QPoint a, QPoint b) { add(Primitive::Line, a, b); }
void RecordingCanvas::drawRectangle(QPoint a, QPoint b) { add(Primitive::Rectangle, a, b); }
void RecordingCanvas::drawEllipse(QPoint a, QPoint b) { add(Primitive::Ellipse, a, b); }
void RecordingCanvas::drawText(QPoint at, const QString& text) { add(Primitive::Text, at, at, text); }

QRect TurnedTextBounds(QPoint at, QSize extent, int angle)
{
    const double t = angle / 10.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    double x0 = at.x(), x1 = at.x(), y0 = at.y(), y1 = at.y();
    for (const auto& [u, v] : {std::pair{extent.width(), 0}, std::pair{0, extent.height()},
                               std::pair{extent.width(), extent.height()}}) {
        const double x = at.x() + u * c + v * s;
        const double y = at.y() - u * s + v * c;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return QRect(QPoint(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))),
                 QPoint(static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))));
}

QRect RecordingCanvas::bounds(qsizetype from) const
{
    QRect r;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < items_.size(); ++i) {
        const Primitive& p = items_[i];
        QRect box;
        if (p.kind == Primitive::Text) {
            box = TurnedTextBounds(p.a, p.extent, p.font.angle);
        } else {
            box = QRect(p.a, p.b).normalized();
            const int half = (p.pen.width + 1) / 2;
            box.adjust(-half, -half, half, half);
        }
        r = r.isNull() ? box : r.united(box);
    }
    return r;
}

void RecordingCanvas::replayOnto(Canvas& target) const
{
    // The short segments of a small arc often end in the pixel they began
    // in: a canvas that keeps nothing of such a line is spared them.
    const bool pointLines = target.keepsPointLines();
    const auto passed = [&](const Primitive& p) { return !pointLines && p.kind == Primitive::Line && p.a == p.b; };
    const auto fx = [](int v) { return static_cast<float>(v); };
    // The end of a line passed over that no later line moved away from:
    // the position the whole replay leaves.
    std::optional<QPoint> passedEnd;
    for (const Primitive& p : items_) {
        if (passed(p)) {
            passedEnd = p.b;
            continue;
        }
        if (p.kind == Primitive::Line) passedEnd.reset();
        target.setPen(p.pen);
        target.setBrushColor(p.brush);
        target.setFont(p.font);
        switch (p.kind) {
        case Primitive::Line: target.line(fx(p.a.x()), fx(p.a.y()), fx(p.b.x()), fx(p.b.y())); break;
        case Primitive::Rectangle:
            target.rectangle(fx(p.a.x()), fx(p.a.y()), fx(p.b.x()), fx(p.b.y()));
            break;
        case Primitive::Ellipse:
            target.ellipse(fx(p.a.x()), fx(p.a.y()), fx(p.b.x()), fx(p.b.y()));
            break;
        case Primitive::Text: target.textOut(fx(p.a.x()), fx(p.a.y()), p.text); break;
        }
    }
    // The canvas is left as the whole replay leaves it.
    if (!items_.isEmpty() && passed(items_.back())) {
        const Primitive& last = items_.back();
        target.setPen(last.pen);
        target.setBrushColor(last.brush);
        target.setFont(last.font);
    }
    if (passedEnd) target.moveTo(fx(passedEnd->x()), fx(passedEnd->y()));
}

} // namespace brevanto
