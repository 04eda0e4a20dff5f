/*
 * Converts float coordinates to whole pixels once, then hands them to the drawing hooks each
 * concrete canvas implements.
 */
#include "drawing/Canvas.h"

#include <climits>
#include <cmath>

namespace brevanto {

void Canvas::lineTo(float x, float y)
{
    const QPoint to(toPixel(x), toPixel(y));
    drawLine(pos_, to);
    // Kept as the truncated pixel, so the next lineTo starts exactly where this segment ended.
    pos_ = to;
}

void Canvas::rectangle(float x1, float y1, float x2, float y2)
{
    // Corners truncate separately: x from 10.6 to 12.4 gives 10 to 12.
    drawRectangle(QPoint(toPixel(x1), toPixel(y1)), QPoint(toPixel(x2), toPixel(y2)));
}

void Canvas::ellipse(float x1, float y1, float x2, float y2)
{
    drawEllipse(QPoint(toPixel(x1), toPixel(y1)), QPoint(toPixel(x2), toPixel(y2)));
}

void Canvas::textOut(float x, float y, const QString& text)
{
    drawText(QPoint(toPixel(x), toPixel(y)), text);
}

} // namespace brevanto
