#pragma once
// The canvas of the drawing tab: QPainter on a QImage. Labels are set in
// DejaVu Sans bold with the requested height as the font's cell height
// (ascent + descent); gaps of dotted lines and the box behind a text take the
// brush colour, as on the canvases the drawings were made for.

#include "drawing/Canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace brevanto {

// The label font whose ascent + descent is `cellHeight` pixels.
QFont LabelFont(int cellHeight);
// Extent of a text in the label font; the metrics of the screen canvas.
QSize LabelTextExtent(const QString& text, const CanvasFont& font);
// Makes the stamps of the labels the screen canvas has set without one
// since the last call: the pixels a label sets, laid over the picture the
// next time it is drawn in place of setting its text again. Each picture
// makes a few itself; this makes the rest, for a moment the pictures rest.
void PrepareLabelStamps();

class PainterCanvas : public Canvas {
public:
    // Paints on `image`, every point moved by (dx, dy) pixels.
    explicit PainterCanvas(QImage& image, int dx = 0, int dy = 0);

    QSize measure(const QString& text, const CanvasFont& font) const override;
    bool keepsPointLines() const override { return false; }

protected:
    void drawLine(QPoint a, QPoint b) override;
    void drawRectangle(QPoint a, QPoint b) override;
    void drawEllipse(QPoint a, QPoint b) override;
    void drawText(QPoint at, const QString& text) override;

private:
    void applyPen();

    QPainter painter_;
    // Pen and background last handed to the painter: a change of painter
    // state costs more than a short line, and most lines keep the style of
    // the one before.
    CanvasPen appliedPen_;
    QColor appliedBrush_;
    bool applied_ = false;
    // Stamps are pixels of a picture in RGB32 at one pixel a point; on
    // other pictures every shape is drawn.
    bool stamps_ = false;
    // Label stamps this canvas may still make as it draws: a few cost a
    // picture little, the labels of a whole drawing as much again as
    // setting them.
    int stampBudget_ = 24;
};

} // namespace brevanto
