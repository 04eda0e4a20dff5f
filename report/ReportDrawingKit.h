#pragma once
// The report's own drawing kit: load arrows, dimension lines, arcs, the load
// labels, the edge reinforcement of the member's plan view and the measuring
// of label texts. Every operation looks its page up by name ("Page1" for the
// member view, "Page2" for the bracket page) and adds page-level items in
// page coordinates (report units, y downward); lengths in mm are multiplied
// by the drawing scale ReportDrawingScale.

#include "drawing/ChannelViews.h"
#include "drawing/LoadColours.h"
#include "report/ReportInputs.h"
#include "report/ReportModel.h"

#include <QRectF>

#include <QColor>
#include <QSizeF>
#include <QString>

namespace brevanto {

// The loads are drawn in the load colours of drawing/LoadColours.h, as on
// screen; this blue draws the bending circles and dimensions of the
// reinforcement appendix.
inline const QColor kReportBlue{0, 0, 255};
inline const QColor kReportDotGrey{160, 160, 164};
inline const QColor kReportConcrete{168, 169, 171};

// Free paper kept between a label of a drawing and the line or the text
// next to it.
inline constexpr float kLabelClear = 1.5f;

// The colour of a bracket-page code: 0 green, 1 blue, 2 red, else black.
QColor BracketColour(int code);

class ReportDrawingKit {
public:
    ReportDrawingKit(const ReportBuild& b, QString pageName);

    // Arrows: a shaft and a swallow-tail head 20 mm (scaled) long at the tip
    // (x + L or y + L); direction 1 reverses the arrow.
    void ArrowHorizontal(int direction, const QColor& colour, float x, float y, float length);
    void ArrowVertical(int direction, const QColor& colour, float x, float y, float length);
    // Dimension lines with end strokes (stroke flag 0: 0.4 above / 0.6
    // below the line, else 0.6 / 0.4 of the tick length) and grey end dots.
    void DimensionHorizontal(int stroke, float x, float y, float length);
    void DimensionVertical(int stroke, float x, float y, float length);
    // A chain of lines from the start angle by whole steps (degrees,
    // counter-clockwise, y up); nothing when the span is below one step.
    void Arc(const QColor& colour, float cx, float cy, float r, float start, float end, float step);
    // How far an arrow's head reaches to either side of its shaft: 0.3 of
    // its 20 mm length.
    float ArrowHeadHalfWidth() const;
    // Load labels of a group of loads, font size n - 2: of a load alone
    // "Nd3=2,00kN"; of loads too close together for a label each, one
    // label named by the first and last load ("Nd3–7"), with the value
    // where all of them carry the same. The labels of a vertical arrow at x
    // (tension, shear across the channel) stand upright beside its shaft,
    // clear of the shaft and of the head, their letters from `top` down: a
    // design value and a variable part right of the shaft, a permanent part
    // left of it. The labels of the shear along the channel stand over the
    // channel at the load point (x, y). A label whose loads carry nothing
    // is left out, but for the shear across the channel.
    void TensionLoadLabels(const LoadGroup& g, int n, float x, float top);
    void ShearYLoadLabels(const LoadGroup& g, int n, float x, float top);
    void ShearXLoadLabels(const LoadGroup& g, int n, float x, float y);
    // The edge stirrups along the member (x its left end, y the channel's
    // back) and the two edge bars (y the face that carries the channel).
    void EdgeStirrups(float x, float y);
    void EdgeBars(float x, float y);

    // A line, shape or text on the page.
    void Line(float x1, float y1, float x2, float y2, const QColor& colour = Qt::black, float width = 1,
              ReportPenStyle style = ReportPenStyle::Solid);
    void Rect(float x, float y, float w, float h, const QColor& fill, const QColor& frame = Qt::black,
              float frameWidth = 1);
    void Ellipse(float cx, float cy, float r, const QColor& fill);
    void Shape(const ReportShape& shape);
    // A bold label in the text font; a rotation of 90 runs it upward,
    // centred in its box or, beside an arrow, along the box's right side.
    // A label in a colour, a load's, stands on a white box the room of its
    // letters: the load colours read on white, not on the member's grey
    // or the bracket plate a label may stand on.
    void Memo(const QRectF& box, const QString& text, int size, const QColor& colour = Qt::black, int rotation = 0,
              bool besideArrow = false);

    // The page the kit draws on.
    ReportPage& Page();

private:
    void BesideShaft(const QString& text, int size, const QColor& colour, float x, float top, bool left);

    const ReportBuild& b_;
    QString pageName_;
};

// Width and height in pixels of a text in the report font at `size` points
// on a 96-dpi image, as the report prints it.
QSizeF MeasureReportText(int size, const QString& text, bool bold = true);

} // namespace brevanto
