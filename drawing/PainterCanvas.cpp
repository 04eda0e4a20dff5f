#include "drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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

// A label as the screen sets it on `p` at `at`: turned about its corner, a
// box of the brush colour the label's width and cell height, then the text
// in the label font from the font's ascent. Without `letters` no text.
void SetLabel(QPainter& p, QPoint at, const QString& text, const CanvasFont& font, const QColor& brush,
              bool letters = true)
{
    const LabelFace& face = LabelFaceOf(font.height);
    // A turned text is shaped for its turn as it is set: the layout kept
    // for upright text would place its glyphs a fraction of a pixel apart.
    const QStaticText* laidOut = font.angle == 0 ? LaidOutLabel(text, font.height) : nullptr;
    p.save();
    p.translate(at);
    p.rotate(-font.angle / 10.0);
    p.fillRect(QRect(0, 0, LabelWidth(text, font.height), font.height), brush);
    if (letters) {
        p.setFont(face.font);
        p.setPen(font.color);
        p.setBackgroundMode(Qt::TransparentMode);
        if (laidOut)
            p.drawStaticText(QPoint(0, 0), *laidOut);
        else
            p.drawText(QPoint(0, face.ascent), text);
    }
    p.restore();
}

// The pixels a shape sets wherever it stands, laid over the picture in one
// copy: what the painter would set there pixel for pixel, the picture
// showing through wherever the shape sets nothing.
struct Stamp {
    QImage pixels;  // null: the shape is drawn as it is
    QPoint corner;  // of the pixels, from the shape's anchor
};

// The stamp of `pixels` (transparent where the shape sets nothing), whose
// corner lies at `corner` from the anchor: cut to the pixels set, and
// copied row by row when none is left out.
Stamp CutStamp(const QImage& pixels, QPoint corner)
{
    int left = pixels.width(), right = -1, top = pixels.height(), bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const QRect used(QPoint(left, top), QPoint(right, bottom));
    Stamp stamp{pixels.copy(used), corner + used.topLeft()};
    bool holes = false;
    for (int y = 0; y < stamp.pixels.height() && !holes; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(stamp.pixels.constScanLine(y));
        for (int x = 0; x < stamp.pixels.width(); ++x) holes = holes || qAlpha(row[x]) == 0;
    }
    if (!holes) stamp.pixels.convertTo(QImage::Format_RGB32);
    return stamp;
}

// A label whose letters stay on its box: the box hides whatever lay under
// it, so the pixels it covers are the label's wherever it stands, and its
// stamp gives what setting the label gives. Setting a text shapes it and
// blends every glyph pixel; laying a few rows of pixels costs a fraction of
// that, and a drawing sets mostly the labels it set before. A label moved
// by whole pixels keeps the fractions of its glyph and box edges, so one
// stamp serves every place.

struct LabelStampKey {
    QString text;
    int height, angle;
    QRgb color, brush;
    bool operator==(const LabelStampKey&) const = default;
};

size_t qHash(const LabelStampKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.height, k.angle, k.color, k.brush);
}

Stamp MakeLabelStamp(const QString& text, const CanvasFont& font, const QColor& brush)
{
    // Only an opaque box hides what lies under it.
    if (!brush.isValid() || brush.alpha() != 255 || font.color.alpha() != 255) return {};
    const int w = LabelWidth(text, font.height), h = font.height;
    if (w <= 0 || h <= 0 || w > 4096 || h > 512) return {};
    QTransform turn;
    turn.rotate(-font.angle / 10.0);
    // The box's pixels, the ink the font's metrics give the letters (with
    // those of fallback faces) and a margin round both: a letter reaching
    // past the box leaves ink there, however far it reaches.
    const LabelFace& face = LabelFaceOf(h);
    const QRect inked = QFontMetrics(face.font).boundingRect(text).translated(0, face.ascent);
    const int m = h / 2 + 3;
    const QRect reach =
        turn.mapRect(QRectF(QRect(0, 0, w, h).united(inked))).toAlignedRect().adjusted(-m, -m, m, m);
    // A stamp is made of a few images of its reach: a label beyond a few
    // hundred thousand pixels is set as it is.
    if (static_cast<qint64>(reach.width()) * reach.height() > 512 * 1024) return {};
    const auto setOnBlack = [&](const QColor& box, const QColor& color, bool letters) {
        QImage image(reach.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        SetLabel(p, -reach.topLeft(), text, CanvasFont{font.height, font.angle, color}, box, letters);
        return image;
    };
    // The pixels the box covers: a box turned by quarter turns lies on
    // whole pixels, one turned a little more or less steps along its edges.
    // Where the letters leave ink is found as white letters on black: any
    // glyph pixel with coverage shows there. A letter reaching past the box
    // (a slanted or overhanging glyph) blends with what lies under the
    // label, which a stamp cannot know.
    const bool quarterTurns = font.angle % 900 == 0;
    const QRect box = turn.mapRect(QRectF(0, 0, w, h)).toAlignedRect().translated(-reach.topLeft());
    const QImage covered = quarterTurns ? QImage() : setOnBlack(Qt::white, Qt::white, false);
    // A black box on black leaves the letters alone.
    const QImage ink = setOnBlack(Qt::black, Qt::white, true);
    const QRgb black = QColor(Qt::black).rgb();
    // Whether each pixel of the reach lies on the box, row by row.
    std::vector<uchar> onBox(static_cast<std::size_t>(reach.width()) * reach.height());
    for (int y = 0; y < reach.height(); ++y) {
        uchar* on = onBox.data() + static_cast<std::size_t>(y) * reach.width();
        if (quarterTurns) {
            const bool row = y >= box.top() && y <= box.bottom();
            for (int x = 0; x < reach.width(); ++x) on[x] = row && x >= box.left() && x <= box.right();
        } else {
            const QRgb* c = reinterpret_cast<const QRgb*>(covered.constScanLine(y));
            for (int x = 0; x < reach.width(); ++x) on[x] = c[x] != black;
        }
        const QRgb* i = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < reach.width(); ++x)
            if (i[x] != black && !on[x]) return {};
    }
    const QImage set = setOnBlack(brush, font.color, true);
    // A box on whole pixels leaves none out: its pixels are the stamp.
    if (quarterTurns) return Stamp{set.copy(box), reach.topLeft() + box.topLeft()};
    QImage pixels(reach.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < reach.height(); ++y) {
        const uchar* on = onBox.data() + static_cast<std::size_t>(y) * reach.width();
        const QRgb* s = reinterpret_cast<const QRgb*>(set.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < reach.width(); ++x)
            out[x] = on[x] ? s[x] : 0; // transparent where the picture shows through
    }
    return CutStamp(pixels, reach.topLeft());
}

// The stamps of the labels drawn so far, up to some megabytes of pixels,
// and labels still without one. Making a stamp costs a few settings of its
// label: a picture makes a few (the next ones take the rest), and the
// others wait for the pictures to rest.
struct LabelStamps {
    QHash<LabelStampKey, Stamp> kept;
    qint64 keptPixels = 0;
    QSet<LabelStampKey> waiting;

    void forget()
    {
        kept.clear();
        keptPixels = 0;
    }
    const Stamp& make(const LabelStampKey& key)
    {
        if (keptPixels > 4 * 1024 * 1024) forget();
        Stamp stamp = MakeLabelStamp(key.text, CanvasFont{key.height, key.angle, QColor::fromRgba(key.color)},
                                     QColor::fromRgba(key.brush));
        keptPixels += static_cast<qint64>(stamp.pixels.width()) * stamp.pixels.height() + 64;
        return *kept.insert(key, std::move(stamp));
    }
};

LabelStamps& Stamps()
{
    static LabelStamps stamps;
    // A font added to the program may give signs the label font lacks
    // another fallback face: the stamps made before show the old one.
    static const bool watched = [] {
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { Stamps().forget(); });
        return true;
    }();
    Q_UNUSED(watched);
    return stamps;
}

// The stamp of a label, null when it has none (yet); made at once while
// `budget` lasts.
const Stamp& StampOf(const QString& text, const CanvasFont& font, const QColor& brush, int& budget)
{
    static const Stamp none;
    LabelStamps& stamps = Stamps();
    const LabelStampKey key{text, font.height, font.angle, font.color.rgba(), brush.rgba()};
    const auto it = stamps.kept.constFind(key);
    if (it != stamps.kept.constEnd()) return *it;
    if (budget > 0) {
        --budget;
        stamps.waiting.remove(key);
        return stamps.make(key);
    }
    if (stamps.waiting.size() < 4096) stamps.waiting.insert(key);
    return none;
}

// The pen of the screen canvas: flat caps, the dashes of the style.
QPen PainterPen(const CanvasPen& pen)
{
    QPen p(pen.color);
    p.setWidth(pen.width);
    switch (pen.style) {
    case PenStyle::Solid: p.setStyle(Qt::SolidLine); break;
    case PenStyle::Dot: p.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    }
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// A small ellipse, as the dots of the dimension lines: outline, fill and
// the gaps of a dashed outline are set in opaque colours without
// antialiasing, so the pixels it sets are the same wherever its whole-pixel
// box stands. They are found by drawing it on two grounds: what differs is
// ground.
struct EllipseStampKey {
    QSize size;
    CanvasPen pen;
    QRgb brush;
    bool operator==(const EllipseStampKey&) const = default;
};

size_t qHash(const EllipseStampKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.size.width(), k.size.height(), k.pen.color.rgba(), k.pen.width,
                      static_cast<int>(k.pen.style), k.brush);
}

Stamp MakeEllipseStamp(QSize size, const CanvasPen& pen, const QColor& brush)
{
    // A wide pen is rare and makes large stamps.
    if (pen.color.alpha() != 255 || brush.alpha() != 255 || pen.width > 8) return {};
    const int m = pen.width + 2;
    const auto drawOn = [&](Qt::GlobalColor ground) {
        QImage image(size + QSize(2 * m, 2 * m), QImage::Format_RGB32);
        image.fill(ground);
        QPainter p(&image);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setPen(PainterPen(pen));
        p.setBackground(QBrush(brush));
        p.setBrush(brush);
        p.drawEllipse(QRect(QPoint(m, m), size));
        return image;
    };
    const QImage onBlack = drawOn(Qt::black), onWhite = drawOn(Qt::white);
    QImage pixels(onBlack.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* b = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const QRgb* w = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) out[x] = b[x] == w[x] ? b[x] : 0;
    }
    return CutStamp(pixels, QPoint(-m, -m));
}

// Stamps of the small ellipses drawn so far.
const Stamp& EllipseStampOf(QSize size, const CanvasPen& pen, const QColor& brush)
{
    static QHash<EllipseStampKey, Stamp> kept;
    const EllipseStampKey key{size, pen, brush.rgba()};
    const auto it = kept.constFind(key);
    if (it != kept.constEnd()) return *it;
    if (kept.size() > 256) kept.clear();
    return *kept.insert(key, MakeEllipseStamp(size, pen, brush));
}
} // namespace

void PrepareLabelStamps()
{
    LabelStamps& stamps = Stamps();
    for (const LabelStampKey& key : std::as_const(stamps.waiting))
        if (!stamps.kept.contains(key)) stamps.make(key);
    stamps.waiting.clear();
}

QSize LabelTextExtent(const QString& text, const CanvasFont& font)
{
    return QSize(LabelWidth(text, font.height), font.height);
}

PainterCanvas::PainterCanvas(QImage& image, int dx, int dy)
    : painter_(&image), stamps_(image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1.0)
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
    painter_.setPen(PainterPen(pen()));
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
    const QRect box = QRect(a, b - QPoint(1, 1)).normalized();
    // Drawing a small ellipse builds and fills a curved path; its stamp is
    // a few short rows of pixels.
    if (stamps_ && box.width() <= 64 && box.height() <= 64) {
        const Stamp& stamp = EllipseStampOf(box.size(), pen(), brush());
        if (!stamp.pixels.isNull()) {
            painter_.drawImage(box.topLeft() + stamp.corner, stamp.pixels);
            return;
        }
    }
    applyPen();
    painter_.setBrush(brush());
    painter_.drawEllipse(box);
}

void PainterCanvas::drawText(QPoint at, const QString& text)
{
    static const Stamp none;
    const Stamp& stamp = stamps_ ? StampOf(text, font(), brush(), stampBudget_) : none;
    if (stamp.pixels.isNull())
        SetLabel(painter_, at, text, font(), brush());
    else
        painter_.drawImage(at + stamp.corner, stamp.pixels);
}

} // namespace brevanto
