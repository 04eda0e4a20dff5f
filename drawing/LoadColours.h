#pragma once
// The colours that tell a load's kind wherever a drawing shows loads: the
// 2D views on screen and the printed drawings. Red for tension and the
// torsion moment (N, Mz), blue for shear across the channel and the moment
// about its axis (Vy, My), green for shear along the channel and the moment
// about the cross axis (Vx, Mx). Arrows and their labels share the colour.
//
// A load label stands on a white box of its own, on screen and on paper,
// whatever lies beneath it (the member's grey, the bracket plate), so its
// colour has to read on white: each hue here stands 6 : 1 or more from
// white (WCAG contrast), the 4.5 : 1 text needs plus a margin for small
// anti-aliased letters, whose thin strokes show lighter than their colour.

#include <QColor>

namespace brevanto {

inline const QColor kLoadRed(200, 0, 0);
inline const QColor kLoadBlue(0, 0, 255);
inline const QColor kLoadGreen(0, 112, 0);

} // namespace brevanto
