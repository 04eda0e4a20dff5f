#include "drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QHash>

namespace brevanto {

QFont LabelFont(int cellHeight)
{
    static QHash<int, QFont> cache;
    const auto it = cache.constFind(cellHeight);
    if (it != cache.constEnd()) return *it;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Pixel size and cell height differ by the face's line gap; step the
    // pixel size down until the cell fits.
    int px = std::max(1, cellHeight);
    f.setPixelSize(px);
    while (px > 1 && QFontMetrics(f).ascent() + QFontMetrics(f).descent() > cellHeight) {
        f.setPixelSize(--px);
    }
    cache.insert(cellHeight, f);
    return f;
}

QSize LabelTextExtent(const QString& text, const CanvasFont& font)
{
    const QFontMetrics fm(LabelFont(font.height));
    return QSize(fm.horizontalAdvance(text), font.height);
}

PainterCanvas::PainterCanvas(QImage& image, int dx, int dy) : painter_(&image)
{
    painter_.translate(dx, dy);
    painter_.setBackgroundMode(Qt::OpaqueMode);
}

QSize PainterCanvas::measure(const QString& text, const CanvasFont& font) const
{
    return LabelTextExtent(text, font);
}

void PainterCanvas::applyPen()
{
    QPen p(pen().color);
    p.setWidth(pen().width);
    switch (pen().style) {
    case PenStyle::Solid: p.setStyle(Qt::SolidLine); break;
    case PenStyle::Dot: p.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    }
    p.setCapStyle(Qt::FlatCap);
    painter_.setPen(p);
    painter_.setBackground(QBrush(brush()));
}

void PainterCanvas::drawLine(QPoint a, QPoint b)
{
    applyPen();
    painter_.drawLine(a, b);
}

void PainterCanvas::drawRectangle(QPoint a, QPoint b)
{
    applyPen();
    painter_.setBrush(brush());
    // The right and bottom edges lie just inside the given corner.
    painter_.drawRect(QRect(a, b - QPoint(1, 1)).normalized());
}

void PainterCanvas::drawEllipse(QPoint a, QPoint b)
{
    applyPen();
    painter_.setBrush(brush());
    painter_.drawEllipse(QRect(a, b - QPoint(1, 1)).normalized());
}

void PainterCanvas::drawText(QPoint at, const QString& text)
{
    const QFont f = LabelFont(font().height);
    const QFontMetrics fm(f);
    painter_.save();
    painter_.translate(at);
    painter_.rotate(-font().angle / 10.0);
    painter_.fillRect(QRect(0, 0, fm.horizontalAdvance(text), font().height), brush());
    painter_.setFont(f);
    painter_.setPen(font().color);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawText(QPoint(0, fm.ascent()), text);
    painter_.restore();
}

} // namespace brevanto
