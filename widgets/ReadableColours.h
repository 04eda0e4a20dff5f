#pragma once
// Colours that stay readable on whatever face the style paints under them.
// The pages name a colour for what it means (loads in red, shear across in
// blue, shear along in green); the style decides the faces. Every text
// colour is taken through here, so that a dark style and a light one both
// show it at the contrast a reader needs: 4.5 : 1 for text, 3 : 1 for a
// mark that tells one kind of cell from another (relative luminance and
// contrast ratio as the web content accessibility guidelines define them).

#include <QColor>
#include <QPalette>

class QWidget;

namespace brevanto {

inline constexpr double kReadableText = 4.5;
inline constexpr double kDistinctMark = 3.0;

double ContrastRatio(QColor a, QColor b);

// `wanted` itself where it stands at least `ratio` : 1 from `background`;
// else the nearest colour of its hue, mixed towards white on a dark face
// and towards black on a light one, that does.
QColor ReadableOn(QColor wanted, QColor background, double ratio = kReadableText);

// Small text is drawn anti-aliased: its thin strokes seldom cover a pixel
// fully and show lighter than their colour. Colours the program picks for
// such text aim this far above the limit.
inline constexpr double kSmallTextMargin = 1.5;

// Thinner text still (the grids' 11-pixel face, subscripts, small symbol
// letters) covers a pixel only in part even with its upright stems: a
// colour at 6 : 1 shows at about 4.5 : 1 on its most covered pixels. Colours
// picked for such text aim this far above the limit.
inline constexpr double kThinTextMargin = 2.5;

// The colour a control that cannot be edited shows its text in: on the way
// from `text` to `face`, at most halfway, the one farthest from `text` that
// stands `ratio` : 1 from `face`; `text` itself when none does.
QColor FadedTowards(QColor text, QColor face, double ratio);

// A grid cell that takes no input: the window's face in place of the input
// face (a tint that keeps the style's look), its text in the window's text
// colour, and a bar along its left edge in a colour that stands 3 : 1 from
// both faces, so that it tells the cell apart whatever the style.
struct ReadOnlyCellColours {
    QColor face, text, mark;
};
ReadOnlyCellColours ReadOnlyCells(const QPalette& palette, QPalette::ColorGroup group = QPalette::Active);
inline constexpr int kReadOnlyMarkWidth = 3; // px

// Shows the text of `label` in `colour` (the colour of what it stands for,
// as red for a tension force), kept readable on the window's face: now, and
// again whenever the application's style or palette changes.
void ShowInColour(QWidget* label, QColor colour);

} // namespace brevanto
