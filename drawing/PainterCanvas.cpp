#include "drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QStaticText>

#include <optional>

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
// What a label of `text` in a cell height needs, made once by `make` and
// kept: shaping a text is the dearest step of a redraw, and the labels of
// one drawing are mostly those of the last (a few thousand labels at most;
// cleared when they grow).
template <class T, class Make>
const T& KeptForLabel(QHash<QPair<int, QString>, T>& kept, const QString& text, int cellHeight, Make make)
{
    const QPair<int, QString> key(cellHeight, text);
    const auto it = kept.constFind(key);
    if (it != kept.constEnd()) return *it;
    if (kept.size() > 4096) kept.clear();
    return *kept.insert(key, make());
}

// Width of a label in pixels.
int LabelWidth(const QString& text, int cellHeight)
{
    static QHash<QPair<int, QString>, int> widths;
    return KeptForLabel(widths, text, cellHeight,
                        [&] { return QFontMetrics(LabelFont(cellHeight)).horizontalAdvance(text); });
}

// An upright label laid out once; null for a text with a sign the label
// font lacks: its glyphs come from a fallback font, which the laid-out text
// places a pixel apart from the painter's own setting (Chinese titles in
// small cells), so such a text is shaped as it is set. The signs are looked
// up in a raw copy of the face: asking the font's own metrics changes how
// the painter later sets the fallback glyphs.
const QStaticText* LaidOutLabel(const QString& text, int cellHeight)
{
    static QHash<QPair<int, QString>, std::optional<QStaticText>> laidOut;
    const std::optional<QStaticText>& kept =
        KeptForLabel(laidOut, text, cellHeight, [&]() -> std::optional<QStaticText> {
            const QFont& font = LabelFaceOf(cellHeight).font;
            const QRawFont raw = QRawFont::fromFont(font);
            for (const char32_t c : text.toUcs4())
                if (!raw.supportsCharacter(c)) return std::nullopt;
            QStaticText t(text);
            t.setTextFormat(Qt::PlainText);
            t.prepare(QTransform(), font);
            return t;
        });
    return kept ? &*kept : nullptr;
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
    // A turned text is shaped for its turn as it is set: the layout kept
    // for upright text would place its glyphs a fraction of a pixel apart.
    const QStaticText* laidOut = font().angle == 0 ? LaidOutLabel(text, font().height) : nullptr;
    painter_.save();
    painter_.translate(at);
    painter_.rotate(-font().angle / 10.0);
    painter_.fillRect(QRect(0, 0, LabelWidth(text, font().height), font().height), brush());
    painter_.setFont(face.font);
    painter_.setPen(font().color);
    painter_.setBackgroundMode(Qt::TransparentMode);
    if (laidOut)
        painter_.drawStaticText(QPoint(0, 0), *laidOut);
    else
        painter_.drawText(QPoint(0, face.ascent), text);
    painter_.restore();
}

} // namespace brevanto
