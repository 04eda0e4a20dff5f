// The screen canvas keeps the painter's pen while the style stays, skips
// lines of no length, keeps the widths of labels and lays small ellipses and
// labels from the pixels they set before: none of it may change a pixel. The
// reference sets every pen anew and draws every line and label through the
// painter, as a canvas without those savings would.

#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"
#include "tests/drawing/support/PlainPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace brevanto {
namespace {

struct Step {
    CanvasPen pen;
    QColor brush;
    CanvasFont font;
    QPoint a, b;
    QString text; // a label at a, else a line a-b
    bool ellipse = false; // an ellipse in the box of corners a and b
};

// Small arcs in three styles (many segments end in the pixel they began
// in), labels turned and upright over them, a brush change between equal pens.
std::vector<Step> Steps()
{
    std::vector<Step> steps;
    const CanvasPen pens[] = {{Qt::black, 1, PenStyle::Solid}, {Qt::red, 1, PenStyle::Dot},
                              {Qt::blue, 2, PenStyle::DashDot}, {Qt::black, 1, PenStyle::Solid}};
    const QColor brushes[] = {Qt::white, Qt::lightGray, Qt::white, Qt::yellow};
    for (int s = 0; s < 4; ++s) {
        for (int arc = 0; arc < 12; ++arc) {
            const double cx = 20 + 25 * arc + 3 * s, cy = 30 + 40 * s, r = 1.5 + arc;
            QPoint last(static_cast<int>(std::lround(cx + r)), static_cast<int>(std::lround(cy)));
            for (int deg = 10; deg <= 360; deg += 10) {
                const double t = deg * 3.14159265358979323846 / 180;
                const QPoint next(static_cast<int>(std::lround(cx + r * std::cos(t))),
                                  static_cast<int>(std::lround(cy - r * std::sin(t))));
                steps.push_back({pens[s], arc % 2 ? brushes[s] : QColor(Qt::cyan), {}, last, next, {}});
                last = next;
            }
        }
        steps.push_back({pens[s], brushes[s], {11 + s, s % 2 ? 900 : 0, Qt::darkGreen}, {40 + 60 * s, 35 + 30 * s}, {},
                         QStringLiteral("Nd%1 = 1.00 kN").arg(s)});
        // Dots and rings over the arcs, small and wide, in every style: the
        // gaps of a dashed ring take the brush colour.
        for (int e = 0; e < 4; ++e) {
            const QPoint at(30 + 80 * e + 5 * s, 25 + 40 * s);
            steps.push_back({pens[s], brushes[(s + e) % 4], {}, at, at + QPoint(3 + 7 * e, 3 + 5 * e), {}, true});
        }
    }
    return steps;
}

QImage Blank()
{
    QImage image(360, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The steps on `image`, through the screen canvas or through a plain
// painter.
QImage Painted(const std::vector<Step>& steps, QImage image, bool plain)
{
    if (!plain) {
        PainterCanvas canvas(image, 3, 2);
        for (const Step& s : steps) {
            canvas.setPen(s.pen);
            canvas.setBrushColor(s.brush);
            canvas.setFont(s.font);
            if (s.ellipse)
                canvas.ellipse(s.a.x(), s.a.y(), s.b.x(), s.b.y());
            else if (s.text.isEmpty())
                canvas.line(s.a.x(), s.a.y(), s.b.x(), s.b.y());
            else
                canvas.textOut(s.a.x(), s.a.y(), s.text);
        }
        return image;
    }
    QPainter painter(&image);
    painter.translate(3, 2);
    painter.setBackgroundMode(Qt::OpaqueMode);
    for (const Step& s : steps) {
        if (s.text.isEmpty()) {
            painter.setPen(test::PlainPen(s.pen));
            painter.setBackground(QBrush(s.brush));
            painter.setBrush(s.brush);
            if (s.ellipse)
                painter.drawEllipse(QRect(s.a, s.b - QPoint(1, 1)).normalized());
            else
                painter.drawLine(s.a, s.b);
        } else {
            test::SetLabelPlainly(painter, s.a, s.text, s.font, s.brush);
        }
    }
    painter.end();
    return image;
}

TEST(PainterCanvas, PaintsWhatAPainterWithEveryPenSetAnewPaints)
{
    const std::vector<Step> steps = Steps();
    // The second time the labels lie from the stamps made in between.
    const QImage first = Painted(steps, Blank(), false);
    PrepareLabelStamps();
    const QImage fast = Painted(steps, Blank(), false);
    const QImage plain = Painted(steps, Blank(), true);
    EXPECT_TRUE(first == plain);
    EXPECT_TRUE(fast == plain);
    EXPECT_FALSE(fast == Blank()); // something was drawn
    // The kept widths are the measured ones.
    const CanvasFont font{13, 0, Qt::black};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(LabelTextExtent(QStringLiteral("c2,1 = 150"), font).width(),
                  QFontMetrics(LabelFont(13)).horizontalAdvance(QStringLiteral("c2,1 = 150")));
}

// A picture of two pixels a point (a screen of high density) has its
// ellipses drawn at its density, not laid from pixels made at one pixel a
// point.
TEST(PainterCanvas, PaintsWhatAPainterPaintsAtTwoPixelsAPoint)
{
    std::vector<Step> shapes;
    for (const Step& s : Steps())
        if (s.text.isEmpty()) shapes.push_back(s);
    Painted(shapes, Blank(), false);
    QImage dense(720, 400, QImage::Format_RGB32);
    dense.setDevicePixelRatio(2);
    dense.fill(Qt::white);
    EXPECT_TRUE(Painted(shapes, dense, false) == Painted(shapes, dense, true));
}

// A recording replayed on the screen canvas leaves it where painting the
// same steps on it directly leaves it: a line drawn on from the current
// position starts where the recording's last line ended, also when that
// line was a single pixel and a box followed it.
TEST(PainterCanvas, ARecordingReplayedLeavesItsLastLineEndAsThePosition)
{
    const auto steps = [](Canvas& c) {
        c.line(30, 10, 30, 10);
        c.rectangle(50, 50, 60, 60);
    };
    RecordingCanvas rec;
    steps(rec);
    QImage replayed = Blank();
    {
        PainterCanvas canvas(replayed);
        rec.replayOnto(canvas);
        canvas.lineTo(30, 40);
    }
    QImage direct = Blank();
    {
        PainterCanvas canvas(direct);
        steps(canvas);
        canvas.lineTo(30, 40);
    }
    // A line straight down from (30, 10) to (30, 40).
    EXPECT_EQ(replayed.pixel(30, 25), QColor(Qt::black).rgb());
    EXPECT_EQ(replayed.pixel(15, 20), QColor(Qt::white).rgb());
    EXPECT_TRUE(replayed == direct);
}

} // namespace
} // namespace brevanto
