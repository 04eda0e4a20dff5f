#pragma once
// Text metrics of the drawing tests, the same on every machine: 0.6 x height
// per character, one cell high.
#include "drawing/Canvas.h"

#include <QSize>
#include <QString>

namespace brevanto::test {

inline QSize FixedMetrics(const QString& text, const CanvasFont& font)
{
    return QSize(static_cast<int>(0.6 * font.height * text.size()), font.height);
}

} // namespace brevanto::test
