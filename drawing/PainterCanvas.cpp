#include "drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QStaticText>

namespace brevanto {

namespace {
// The label font of a cell height and its ascent, made once.
struct LabelFace {
    QFont font;
    int ascent = 0;
};

const LabelFace& LabelFaceOf(int cellHeight)
{
    static QHash<int, LabelFace> cache;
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
    return *cache.insert(cellHeight, LabelFace{f, QFontMetrics(f).ascent()});
}
} // namespace

QFont LabelFont(int cellHeight)
{
    return LabelFaceOf(cellHeight).font;
}

namespace {
// Width of a label in pixels. Shaping a text is the dearest step of a
// redraw, and the labels of one drawing are mostly those of the last: the
// widths are kept (a few thousand labels at most; cleared when they grow).
int LabelWidth(const QString& text, int cellHeight)
{
    static QHash<QPair<int, QString>, int> widths;
    const QPair<int, QString> key(cellHeight, text);
    const auto it = widths.constFind(key);
    if (it != widths.constEnd()) return *it;
    if (widths.size() > 4096) widths.clear();
    const int w = QFontMetrics(LabelFont(cellHeight)).horizontalAdvance(text);
    widths.insert(key, w);
    return w;
}

// A label laid out once: shaping is the dearest step of setting a text,
// and the labels of a drawing are mostly those of the last redraw.
const QStaticText& LaidOutLabel(const QString& text, int cellHeight)
{
    static QHash<QPair<int, QString>, QStaticText> laidOut;
    const QPair<int, QString> key(cellHeight, text);
    const auto it = laidOut.constFind(key);
    if (it != laidOut.constEnd()) return *it;
    if (laidOut.size() > 4096) laidOut.clear();
    QStaticText t(text);
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), LabelFaceOf(cellHeight).font);
    return *laidOut.insert(key, t);
}
} // namespace

QSize LabelTextExtent(const QString& text, const CanvasFont& font)
{
    return QSize(LabelWidth(text, font.height), font.height);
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
    if (applied_ && appliedPen_ == pen() && appliedBrush_ == brush()) return;
    applied_ = true;
    appliedPen_ = pen();
    appliedBrush_ = brush();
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
    // A line of no length has no pixel with flat caps (the short segments
    // of a small arc often end in the pixel they began in).
    if (a == b) return;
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
    const LabelFace& face = LabelFaceOf(font().height);
    painter_.save();
    painter_.translate(at);
    painter_.rotate(-font().angle / 10.0);
    painter_.fillRect(QRect(0, 0, LabelWidth(text, font().height), font().height), brush());
    painter_.setFont(face.font);
    painter_.setPen(font().color);
    painter_.setBackgroundMode(Qt::TransparentMode);
    // A turned text is shaped for its turn as it is set: the layout kept
    // for upright text would place its glyphs a fraction of a pixel apart.
    if (font().angle == 0)
        painter_.drawStaticText(QPoint(0, 0), LaidOutLabel(text, font().height));
    else
        painter_.drawText(QPoint(0, face.ascent), text);
    painter_.restore();
}

} // namespace brevanto
