#pragma once
// Flat texts of the 3D model: a line of characters of a monospace font laid
// in the text's local X-Y plane, left-aligned at the text's origin, reading
// along local +X with the cell centred on local Y = 0. Each character takes
// one cell of a glyph atlas; a text of scale 0.5 thus has cells 8 high and 5
// wide, so that "5 units per character" in the placements lines up. Both
// sides of a text are drawn.

#include <QImage>
#include <string_view>

namespace brevanto::view3d {

// Cell of one character in text-local units.
inline constexpr float kGlyphAdvance = 10;
inline constexpr float kGlyphHeight = 16;

// The atlas holds the printable ASCII characters " " to "~" in rows of 16
// cells; any other character is drawn as a blank cell.
inline constexpr int kAtlasColumns = 16;
inline constexpr int kAtlasRows = 6;
inline constexpr int kAtlasCellWidth = 20, kAtlasCellHeight = 32; // pixels

// Name by which a material asks for the glyph atlas as its texture.
inline constexpr std::string_view kGlyphTexture = "glyphs";

// Atlas cell of a character (0 .. columns*rows - 1); the blank cell for a
// character outside the atlas.
int GlyphCell(char c);

// Width of a text in text-local units.
inline float TextWidth(std::string_view text) { return kGlyphAdvance * static_cast<float>(text.size()); }

// The atlas: white glyphs on a transparent ground, drawn with the bundled
// monospace font; the first row of pixels is the top of the atlas.
QImage BuildGlyphAtlas();

} // namespace brevanto::view3d
