/*
 * Turns the report's arrows, dimension lines, load labels and edge reinforcement into lines,
 * shapes and text cells appended to one report page. The larger figures are built from Line,
 * Ellipse and Memo, and every item reaches the page through Page(). Positions and lengths passed
 * in are already page units, while sizes taken from the design state are multiplied here by
 * ReportDrawingScale. That scale is read anew in each call, so it must be set before drawing and
 * stay the same for arrows and labels that belong together.
 */
#include "report/ReportDrawingKit.h"

#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/EdgeStirrupRow.h"
#include "design/NumberFormat.h"
#include "design/ReinforcementRules.h"
#include "drawing/DrawingKit.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <numbers>

namespace brevanto {

// Codes 0, 1 and 2 give the colours that the load labels below use for Vx, Vy and tension; any
// other code falls back to black.
QColor BracketColour(int code)
{
    switch (code) {
    case 0: return kLoadGreen;
    case 1: return kLoadBlue;
    case 2: return kLoadRed;
    default: return Qt::black;
    }
}

QSizeF MeasureReportText(int size, const QString& text, bool bold)
{
    // One 96-dpi device for every measurement, so the preview, the printer
    // and the tests measure alike.
    static QImage device = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        // 3780 dots per metre times 0.0254 gives 96 dpi, so a 9 point font measures as 12 pixels
        // high in the em. Callers use the resulting pixels directly as report units.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    const QFontMetricsF metrics(ReportFont(text, static_cast<float>(size), bold), &device);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

ReportDrawingKit::ReportDrawingKit(const ReportBuild& b, QString pageName) : b_(b), pageName_(std::move(pageName)) {}

// Looks the page up by name for each item, so the kit keeps no pointer to it between calls. If no
// page has that name, the item lands on the layout's current page.
ReportPage& ReportDrawingKit::Page()
{
    if (ReportPage* page = b_.L.Report.findPage(pageName_))
        return *page;
    return b_.L.ReportCurrentPage();
}

void ReportDrawingKit::Line(float x1, float y1, float x2, float y2, const QColor& colour, float width,
                            ReportPenStyle style)
{
    ReportLine line;
    line.from = QPointF(x1, y1);
    line.to = QPointF(x2, y2);
    line.color = colour;
    line.width = width;
    line.style = style;
    Page().items.emplace_back(line);
}

void ReportDrawingKit::Rect(float x, float y, float w, float h, const QColor& fill, const QColor& frame,
                            float frameWidth)
{
    ReportShape shape;
    shape.box = QRectF(x, y, w, h);
    shape.fill = fill;
    shape.frame = frame;
    shape.frameWidth = frameWidth;
    Page().items.emplace_back(shape);
}

void ReportDrawingKit::Ellipse(float cx, float cy, float r, const QColor& fill)
{
    ReportShape shape;
    shape.kind = ReportShapeKind::Ellipse;
    shape.box = QRectF(cx - r, cy - r, 2 * r, 2 * r);
    shape.fill = fill;
    Page().items.emplace_back(shape);
}

void ReportDrawingKit::Shape(const ReportShape& shape) { Page().items.emplace_back(shape); }

// Every label is bold and flagged as a label; only coloured ones get the white background. The box
// is used as given except for a rotated label beside an arrow.
void ReportDrawingKit::Memo(const QRectF& box, const QString& text, int size, const QColor& colour, int rotation,
                            bool besideArrow)
{
    ReportTextCell cell;
    cell.box = box;
    cell.text = text;
    cell.pointSize = static_cast<float>(size);
    cell.bold = true;
    cell.color = colour;
    cell.rotation = rotation;
    cell.label = true;
    if (colour != QColor(Qt::black))
        cell.background = Qt::white;
    // A rotated label turns about its box centre: set it centred there. A
    // load label hugs the right side of its box, which keeps it beside the
    // arrow it labels rather than across the shaft.
    cell.alignment = rotation ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
    // The box keeps its right edge and shrinks to the height of one text line, because turned text
    // takes up its height across the page. A box from 100 to 140 with text 15 high becomes 125 to
    // 140.
    if (rotation && besideArrow) {
        const float th = static_cast<float>(MeasureReportText(size, text).height());
        cell.box = QRectF(box.right() - th, box.top(), th, box.height());
    }
    Page().items.emplace_back(cell);
}

// The shaft starts at x and the tip lies at x + L. Negating both L and k for direction 1 mirrors
// the whole arrow, so one set of formulas serves both ways. At scale 1 and length 50 the tip is at
// x + 50, the barbs at x + 30 and 6 to either side, and the notch at x + 38. The head scales with
// the drawing, the length does not.
void ReportDrawingKit::ArrowHorizontal(int direction, const QColor& colour, float x, float y, float length)
{
    float L = length, k = 20 * b_.L.ReportDrawingScale;
    if (direction == 1) {
        L = -L;
        k = -k;
    }
    Line(x, y, x + L, y, colour);
    Line(x + L, y, x + L - k, y - 0.3f * k, colour);
    Line(x + L - 0.6f * k, y, x + L - k, y - 0.3f * k, colour);
    Line(x + L - 0.6f * k, y, x + L - k, y + 0.3f * k, colour);
    Line(x + L, y, x + L - k, y + 0.3f * k, colour);
}

void ReportDrawingKit::ArrowVertical(int direction, const QColor& colour, float x, float y, float length)
{
    float L = length, k = 20 * b_.L.ReportDrawingScale;
    if (direction == 1) {
        L = -L;
        k = -k;
    }
    Line(x, y, x, y + L, colour);
    Line(x, y + L, x + 0.3f * k, y + L - k, colour);
    Line(x, y + L - 0.6f * k, x + 0.3f * k, y + L - k, colour);
    Line(x, y + L - 0.6f * k, x - 0.3f * k, y + L - k, colour);
    Line(x, y + L, x - 0.3f * k, y + L - k, colour);
}

// The end strokes are one tick long in total, and stroke chooses which side of the line gets the
// longer part: 0 puts 0.4 above and 0.6 below, any other value the reverse. The line itself runs
// 0.3 tick past both ends.
void ReportDrawingKit::DimensionHorizontal(int stroke, float x, float y, float length)
{
    const float s = b_.L.ReportDrawingScale, tick = b_.ds.DimTickLength * s;
    const float r = b_.ds.DimDotRadius * s, o = 0.3f * tick;
    const float a = (stroke == 0 ? 0.4f : 0.6f) * tick, bl = (stroke == 0 ? 0.6f : 0.4f) * tick;
    Line(x, y - a, x, y + bl);
    Line(x + length, y - a, x + length, y + bl);
    Line(x - o, y, x + length + o, y);
    Ellipse(x, y, r, kReportDotGrey);
    Ellipse(x + length, y, r, kReportDotGrey);
}

void ReportDrawingKit::DimensionVertical(int stroke, float x, float y, float length)
{
    const float s = b_.L.ReportDrawingScale, tick = b_.ds.DimTickLength * s;
    const float r = b_.ds.DimDotRadius * s, o = 0.3f * tick;
    const float a = (stroke == 0 ? 0.4f : 0.6f) * tick, bl = (stroke == 0 ? 0.6f : 0.4f) * tick;
    Line(x - a, y, x + bl, y);
    Line(x - a, y + length, x + bl, y + length);
    Line(x, y - o, x, y + length + o);
    Ellipse(x, y, r, kReportDotGrey);
    Ellipse(x, y + length, r, kReportDotGrey);
}

// Approximates the arc by chords, one per whole step, so 180 to 360 by 5 gives 36 lines. The sine
// is subtracted because y grows downwards: 0 to 180 is the upper half and 180 to 360 the lower.
// The sign of step must match the direction from start to end, since the count uses only the
// magnitude; a remainder smaller than a step is not drawn.
void ReportDrawingKit::Arc(const QColor& colour, float cx, float cy, float r, float start, float end, float step)
{
    if (step == 0.0f)
        return;
    const double toRad = std::numbers::pi / 180.0;
    const double n = std::fabs((static_cast<double>(end) - start) / step);
    const auto at = [&](double deg) {
        return QPointF(cx + r * std::cos(deg * toRad), cy - r * std::sin(deg * toRad));
    };
    QPointF prev = at(start);
    for (int i = 1; i <= n; ++i) {
        const QPointF next = at(start + static_cast<double>(i) * step);
        Line(static_cast<float>(prev.x()), static_cast<float>(prev.y()), static_cast<float>(next.x()),
             static_cast<float>(next.y()), colour);
        prev = next;
    }
}

namespace {
QString LabelText(const char* symbol, const LoadGroup& g, const Arr<float, kLoads>& kN)
{
    if (g.first == g.last)
        return QLatin1String(symbol) + QString::number(g.first) + QLatin1Char('=') + FormatFixed(kN[g.first], 6, 2)
               + QStringLiteral("kN");
    return ForceLabel(QLatin1String(symbol), g, kN);
}

bool AnyLoad(const LoadGroup& g, const Arr<float, kLoads>& kN)
{
    for (int i = g.first; i <= g.last; ++i)
        if (kN[i] != 0.0f)
            return true;
    return false;
}
} // namespace

// Must stay equal to the 0.3 * k barb offset in the two arrow methods, or labels would touch the
// head or drift from it.
float ReportDrawingKit::ArrowHeadHalfWidth() const { return 0.3f * 20 * b_.L.ReportDrawingScale; }

// Width and height swap roles because the text is turned by 90 degrees. The gap is counted from
// the arrow head's half width, not from the shaft, so the label also clears the head.
void ReportDrawingKit::BesideShaft(const QString& text, int size, const QColor& colour, float x, float top, bool left)
{
    const QSizeF m = MeasureReportText(size, text);
    const float across = static_cast<float>(m.height()), along = static_cast<float>(m.width());
    const float off = ArrowHeadHalfWidth() + kLabelClear;
    const float right = left ? x - off : x + off + across;
    Memo(QRectF(right - across, top, across, along), text, size, colour, 90, true);
}

void ReportDrawingKit::TensionLoadLabels(const LoadGroup& g, int n, float x, float top)
{
    const DesignState& d = b_.ds;
    // Only where the design tension (the arrow drawn) is not nothing.
    const bool drawn = AnyLoad(g, d.KraftN[b_.p]);
    // A label needs both a design load that is not zero and a value of its own in the group, so a
    // zero part leaves its side of the shaft empty.
    const auto put = [&](const char* sym, const Arr<float, kLoads>& kN, bool left) {
        if (drawn && AnyLoad(g, kN))
            BesideShaft(LabelText(sym, g, kN), n - 2, kLoadRed, x, top, left);
    };
    if (LoadsAreDesignValues(d)) {
        put("Nd", d.KraftN[b_.p], false);
        return;
    }
    put("Ng", d.LastNg, true);
    put("Nq", d.LastNq, false);
}

// Unlike the tension labels, the first label is written even when its whole group is zero; only
// the one on the right is tested.
void ReportDrawingKit::ShearYLoadLabels(const LoadGroup& g, int n, float x, float top)
{
    const DesignState& d = b_.ds;
    const auto put = [&](const char* sym, const Arr<float, kLoads>& kN, bool left) {
        BesideShaft(LabelText(sym, g, kN), n - 2, kLoadBlue, x, top, left);
    };
    if (LoadsAreDesignValues(d)) {
        put("Vyd", d.KraftVy, false);
        return;
    }
    put("Vyg", d.LastVyg, true);
    if (AnyLoad(g, d.LastVyq))
        put("Vyq", d.LastVyq, false);
}

void ReportDrawingKit::ShearXLoadLabels(const LoadGroup& g, int n, float x, float y)
{
    const DesignState& d = b_.ds;
    const float half = d.ProfileTable[b_.p][2] / 2 * b_.L.ReportDrawingScale;
    // Only where the design shear along the channel (the arrow drawn) is
    // not nothing.
    const bool drawn = AnyLoad(g, d.KraftVx);
    // The factor f stacks the labels above the channel: with H = 20 the box tops lie 20 and 34
    // units beyond half. The text is measured at size n but set at n - 2, which leaves spare room
    // in the box.
    const auto put = [&](const char* sym, const Arr<float, kLoads>& kN, float f) {
        if (!drawn || !AnyLoad(g, kN))
            return;
        const QString text = LabelText(sym, g, kN);
        const QSizeF m = MeasureReportText(n, text);
        const float W = static_cast<float>(m.width()) + 10, H = static_cast<float>(m.height()) + 5;
        Memo(QRectF(x - W / 2, y - half - f * H, W, H), text, n - 2, kLoadGreen, 0);
    };
    if (LoadsAreDesignValues(d)) {
        put("Vxd", d.KraftVx, 1);
        return;
    }
    put("Vxg", d.LastVxg, 1.7f);
    put("Vxq", d.LastVxq, 1);
}

// Draws each stirrup as a closed loop: lower bend, two legs, upper bend. The excess e lifts only
// the lower bend, because it cancels out in cy - g; the upper bend's crown stays at thickness - h
// - c above y, for example 200 - 30 - 25 = 145.
void ReportDrawingKit::EdgeStirrups(float x, float y)
{
    const DesignState& d = b_.ds;
    const int p = b_.p;
    const float s = b_.L.ReportDrawingScale;
    const float ds = d.RandDurchmesBugUsed[p], e = CoverExcessOf(d, p), c = d.BetonDeckung;
    const float h = d.ProfileTable[p][3], a = d.RandBugelAbstand[p];
    const float memberLength = d.Randabstand1 + d.ChannelLength + d.Randabstand2;
    // A spacing of nothing would never reach the member's end.
    if (!(a > 0.0f))
        return;
    // u is the distance from the member's start to the stirrup's left side, and the first stirrup
    // is drawn before any test. With length 300, c 25, ds 10, spacing 100 and no shift, the limit
    // is 265 and stirrups stand at 25, 125 and 225.
    float u = c;
    do {
        const float r = ds / 2 * s, cx = x + r + u * s, cy = y - (ds / 2 + e) * s;
        const float g = (d.BetonDicke - (ds / 2 + e) - h - ds / 2 - c) * s;
        Arc(Qt::black, cx, cy, r, 180, 360, 5);
        Line(cx + r, cy, cx + r, cy - g);
        Line(cx - r, cy, cx - r, cy - g - 1 * s);
        Arc(Qt::black, cx, cy - g, r, 0, 180, 5);
        // The spacing is added first because the shift is worked out for the new position; the
        // shifted value then carries on into the next step.
        u += a;
        u += AnchorProximityShift(d, u, 0);
    } while (u <= memberLength - ds - c);
}

void ReportDrawingKit::EdgeBars(float x, float y)
{
    const DesignState& d = b_.ds;
    const int p = b_.p;
    const float s = b_.L.ReportDrawingScale;
    const float c = d.BetonDeckung, h = d.ProfileTable[p][3], db = d.DurchmesRand2[p];
    const float ds = d.RandDurchmesBugUsed[p], m = std::max(c, h);
    // Places a bar touching the inside of a bend with inner radius 2 ds, on its 45 degree line.
    // The bend's centre is 3 ds in from the outer side, and q is the way back towards the corner.
    // With ds = db = 10, q is 10.6 and the bar's centre lies 19.4 in.
    const float q = (2 * ds - db / 2) / std::numbers::sqrt2_v<float>;
    const float memberLength = d.Randabstand1 + d.ChannelLength + d.Randabstand2;
    const float x0 = x + c * s, length = (memberLength - 2 * c) * s, t = db * s;
    // The two centres are the near and the far bar. The near one starts from the larger of c and
    // h, the far one from the cover c alone.
    for (const float centre : {y - (m + 3 * ds - q) * s, y - (d.BetonDicke - c - 3 * ds + q) * s}) {
        const float top = centre - t / 2, bottom = centre + t / 2;
        Line(x0, top, x0, bottom);
        Line(x0, bottom, x0 + length, bottom);
        Line(x0 + length, bottom, x0 + length, top);
        Line(x0 + length, top, x0, top);
    }
}

} // namespace brevanto
