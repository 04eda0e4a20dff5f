#pragma once
// A canvas that keeps every primitive with the pen, brush and font it was
// drawn with, in whole pixels. Tests read the primitives; the redraw uses it
// to find the bounding box of a drawing and then replays it on the image.

#include "drawing/Canvas.h"

#include <QRect>
#include <QVector>

#include <utility>

namespace brevanto {

struct Primitive {
    enum Kind { Line, Rectangle, Ellipse, Text } kind = Line;
    QPoint a, b;     // line ends, or the two corners; a text's anchor in a
    QString text;
    CanvasPen pen;
    QColor brush;
    CanvasFont font;
    QSize extent;    // text: width and height as measured
    bool operator==(const Primitive&) const = default;
};

} // namespace brevanto

// A recording of many loads grows to some ten thousand primitives; every
// member moves in memory as it is.
Q_DECLARE_TYPEINFO(brevanto::Primitive, Q_RELOCATABLE_TYPE);

namespace brevanto {

class RecordingCanvas : public Canvas {
public:
    // Without metrics a text is 0.6 x height wide per character and one cell
    // high, enough for tests that pin positions. Room is made for `expected`
    // primitives at once: a recording that outgrows its room moves every
    // primitive it holds.
    explicit RecordingCanvas(TextMetrics metrics = {}, qsizetype expected = 4096);
    // Records into the room of `storage`, whose primitives are dropped: the
    // memory of an earlier recording, which the process has touched already
    // (fresh memory costs a page fault every few kilobytes).
    RecordingCanvas(TextMetrics metrics, QVector<Primitive>&& storage, qsizetype expected);

    const QVector<Primitive>& primitives() const { return items_; }
    // The primitives, handed over with their room; the canvas is empty.
    QVector<Primitive> takePrimitives() { return std::exchange(items_, {}); }
    void clear() { items_.clear(); }
    // Smallest rectangle holding every pixel drawn, turned texts included,
    // by the primitives from index `from` on; empty when they drew nothing.
    QRect bounds(qsizetype from = 0) const;
    // Draws every primitive again on another canvas, with its own styles.
    void replayOnto(Canvas& target) const;

    QSize measure(const QString& text, const CanvasFont& font) const override;

protected:
    void drawLine(QPoint a, QPoint b) override;
    void drawRectangle(QPoint a, QPoint b) override;
    void drawEllipse(QPoint a, QPoint b) override;
    void drawText(QPoint at, const QString& text) override;

private:
    void add(Primitive::Kind kind, QPoint a, QPoint b, const QString& text = {});
    TextMetrics metrics_;
    QVector<Primitive> items_;
};

// The four corners of a text box of `extent` anchored at `at` and turned by
// `angle` tenths of a degree counter-clockwise (screen y downwards).
QRect TurnedTextBounds(QPoint at, QSize extent, int angle);

} // namespace brevanto
