#pragma once
// The surface the 2D views paint on. Coordinates come in as pixels held in
// single precision and become whole pixels in one place, toPixel, for every
// implementation: the recording canvas of the tests and of the redraw's
// bounding box, and the QPainter canvas on an image.
//
// Like the canvases the views were written for, the canvas keeps a current
// pen, brush and font; every painter sets what it needs before it draws.

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <climits>
#include <cmath>
#include <functional>

namespace brevanto {

// Whole pixels from a float coordinate: truncation toward zero, clamped to
// the int range (a float beyond it has no int value), NaN gives 0. Inline:
// a drawing with many loads converts some ten thousand points.
inline int toPixel(float v)
{
    if (std::isnan(v)) return 0;
    // Compare in double: INT_MAX is not a float.
    const double t = std::trunc(static_cast<double>(v));
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

enum class PenStyle { Solid, Dot, DashDot };

struct CanvasPen {
    QColor color = Qt::black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const CanvasPen&) const = default;
};

// Label font: DejaVu Sans bold; `height` is the cell height in pixels
// (ascent + descent), `angle` in tenths of a degree counter-clockwise.
struct CanvasFont {
    int height = 13;
    int angle = 0;
    QColor color = Qt::black;
    bool operator==(const CanvasFont&) const = default;
};

// Width and height in pixels of a text set in a font; the screen measures
// with the real font, tests inject fixed metrics.
using TextMetrics = std::function<QSize(const QString& text, const CanvasFont& font)>;

class Canvas {
public:
    virtual ~Canvas() = default;

    void setPenColor(const QColor& c) { pen_.color = c; }
    void setPenWidth(int w) { pen_.width = w; }
    void setPenStyle(PenStyle s) { pen_.style = s; }
    void setPen(const CanvasPen& p) { pen_ = p; }
    void setBrushColor(const QColor& c) { brush_ = c; }
    void setFontColor(const QColor& c) { font_.color = c; }
    void setFontHeight(int h) { font_.height = h; }
    void setFontAngle(int tenths) { font_.angle = tenths; }
    void setFont(const CanvasFont& f) { font_ = f; }
    const CanvasPen& pen() const { return pen_; }
    const QColor& brush() const { return brush_; }
    const CanvasFont& font() const { return font_; }

    void moveTo(float x, float y) { pos_ = QPoint(toPixel(x), toPixel(y)); }
    // A line from the current position; the end becomes the current position.
    void lineTo(float x, float y);
    void line(float x1, float y1, float x2, float y2)
    {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    // Filled with the brush, outlined with the pen.
    void rectangle(float x1, float y1, float x2, float y2);
    void ellipse(float x1, float y1, float x2, float y2);
    // Text anchored at its top-left corner, turned by the font's angle about
    // that point, on a box of the brush colour.
    void textOut(float x, float y, const QString& text);
    QSize textExtent(const QString& text) const { return measure(text, font_); }
    int textWidth(const QString& text) const { return textExtent(text).width(); }
    int textHeight(const QString& text) const { return textExtent(text).height(); }

    virtual QSize measure(const QString& text, const CanvasFont& font) const = 0;
    // Whether a line that begins and ends in one pixel leaves anything on
    // the canvas (a recording keeps it, a picture has no pixel of it).
    virtual bool keepsPointLines() const { return true; }

protected:
    virtual void drawLine(QPoint a, QPoint b) = 0;
    virtual void drawRectangle(QPoint a, QPoint b) = 0;
    virtual void drawEllipse(QPoint a, QPoint b) = 0;
    virtual void drawText(QPoint at, const QString& text) = 0;

private:
    CanvasPen pen_;
    QColor brush_ = Qt::white;
    CanvasFont font_;
    QPoint pos_;
};

} // namespace brevanto
