#pragma once
// The reference of the screen canvas's pixels: what QPainter alone paints
// when every pen is set anew and every label is set from its text, with
// none of what the screen canvas keeps from one primitive to the next.
#include "drawing/Canvas.h"
#include "drawing/PainterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace brevanto::test {

// The canvas pen as a QPainter pen: flat caps, the dashes of the style.
inline QPen PlainPen(const CanvasPen& pen)
{
    QPen p(pen.color);
    p.setWidth(pen.width);
    p.setStyle(pen.style == PenStyle::Solid ? Qt::SolidLine
               : pen.style == PenStyle::Dot ? Qt::DotLine
                                            : Qt::DashDotLine);
    p.setCapStyle(Qt::FlatCap);
    return p;
}

// A label at `at`: turned about its corner, a box of `brush` the text's
// advance wide and a cell high, the text in the label font from its ascent.
inline void SetLabelPlainly(QPainter& p, QPoint at, const QString& text, const CanvasFont& font,
                            const QColor& brush)
{
    const QFont f = LabelFont(font.height);
    const QFontMetrics fm(f);
    p.save();
    p.translate(at);
    p.rotate(-font.angle / 10.0);
    p.fillRect(QRect(0, 0, fm.horizontalAdvance(text), font.height), brush);
    p.setFont(f);
    p.setPen(font.color);
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(QPoint(0, fm.ascent()), text);
    p.restore();
}

} // namespace brevanto::test
