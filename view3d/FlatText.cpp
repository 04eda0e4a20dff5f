/*
 * Draws the glyph atlas for flat texts and maps characters to its cells. BuildGlyphAtlas places
 * each glyph through the same GlyphCell that gives callers a character's cell, so drawing and
 * lookup agree. The font family is resolved once and then kept.
 */
#include "view3d/FlatText.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

// The font is built into the library as a resource; a static library needs
// its resources registered by name, outside any namespace.
static void RegisterGlyphFont() { Q_INIT_RESOURCE(GlyphFont); }

namespace brevanto::view3d {

namespace {
constexpr char kFirst = ' ', kLast = '~';

QString GlyphFontFamily()
{
    // The static initialiser registers the font once; if loading fails, a named system family
    // stands in.
    static const QString family = [] {
        RegisterGlyphFont();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts3d/GlyphFont.ttf"));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    return family;
}
} // namespace

int GlyphCell(char c)
{
    // 'A' (65) gives 33: row 2, column 1. Where char is signed, bytes above 127 are negative and
    // fall to the blank cell too.
    return c >= kFirst && c <= kLast ? c - kFirst : 0;
}

QImage BuildGlyphAtlas()
{
    QImage atlas(kAtlasColumns * kAtlasCellWidth, kAtlasRows * kAtlasCellHeight, QImage::Format_RGBA8888);
    atlas.fill(Qt::transparent);
    QFont font(GlyphFontFamily());
    font.setPixelSize(28);
    font.setStyleStrategy(QFont::PreferAntialias);
    QPainter p(&atlas);
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics fm(font);
    // Centres the ascent-plus-descent box in the cell.
    const int baseline = (kAtlasCellHeight + fm.ascent() - fm.descent()) / 2;
    for (char c = kFirst; c <= kLast; ++c) {
        const int cell = GlyphCell(c);
        const int x = (cell % kAtlasColumns) * kAtlasCellWidth;
        const int y = (cell / kAtlasColumns) * kAtlasCellHeight;
        const QString s(QChar::fromLatin1(c));
        const int left = x + (kAtlasCellWidth - fm.horizontalAdvance(s)) / 2;
        // Clipping keeps a wide glyph from spilling into the neighbouring cells.
        p.setClipRect(x, y, kAtlasCellWidth, kAtlasCellHeight);
        p.drawText(left, y + baseline, s);
    }
    return atlas;
}

} // namespace brevanto::view3d
