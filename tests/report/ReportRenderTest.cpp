// The renderer on raster devices of two resolutions: items land at their
// report-unit place behind the 10 mm margin, scaled by the device's dpi /
// 96; text grows with the resolution exactly as the rest of the page (a
// font left at its point size would come out twice too large at 192 dpi);
// fills, frames and the five pen styles.
#include "report/ReportRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

// One A4 page rendered at `dpi` on white.
QImage Render(const ReportDocument& doc, int dpi)
{
    const double f = dpi / 96.0;
    QImage image(int(794 * f), int(1123 * f), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderReportPage(painter, doc, 0);
    return image;
}

// Pixel at report units (x, y) of the printable area.
QColor At(const QImage& image, int dpi, double x, double y)
{
    const double f = dpi / 96.0;
    return image.pixelColor(int((x + kReportMargin) * f), int((y + kReportMargin) * f));
}

// Width in pixels of the non-white columns of the image.
int InkWidth(const QImage& image)
{
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? 0 : right - left + 1;
}

ReportDocument OnePage(std::vector<ReportItem> items)
{
    ReportDocument doc;
    doc.pages.push_back({QStringLiteral("Page1"), std::move(items)});
    return doc;
}

TEST(ReportRender, ShapesStandAtTheirPlaceBehindTheMarginAtEveryResolution)
{
    ReportShape rect;
    rect.box = QRectF(100, 200, 50, 40);
    rect.fill = Qt::red;
    rect.frame = Qt::transparent;
    ReportShape ellipse;
    ellipse.kind = ReportShapeKind::Ellipse;
    ellipse.box = QRectF(300, 200, 60, 60);
    ellipse.fill = Qt::blue;
    ellipse.frame = Qt::black;
    const ReportDocument doc = OnePage({rect, ellipse});
    for (int dpi : {96, 192}) {
        const QImage image = Render(doc, dpi);
        EXPECT_EQ(At(image, dpi, 125, 220), QColor(Qt::red)) << dpi;
        EXPECT_EQ(At(image, dpi, 95, 220), QColor(Qt::white)) << dpi;
        EXPECT_EQ(At(image, dpi, 155, 220), QColor(Qt::white)) << dpi;
        EXPECT_EQ(At(image, dpi, 330, 230), QColor(Qt::blue)) << dpi;
        // The ellipse leaves its box's corner free.
        EXPECT_EQ(At(image, dpi, 303, 203), QColor(Qt::white)) << dpi;
        // Nothing lies in the paper's margin.
        EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << dpi;
    }
}

TEST(ReportRender, TextGrowsWithTheResolutionLikeThePage)
{
    ReportTextCell cell;
    cell.box = QRectF(13, 100, 700, 40);
    cell.text = QStringLiteral("Maximale Auslastung 0.85");
    cell.pointSize = 20;
    const ReportDocument doc = OnePage({cell});
    const int at96 = InkWidth(Render(doc, 96));
    const int at192 = InkWidth(Render(doc, 192));
    ASSERT_GT(at96, 100);
    EXPECT_NEAR(double(at192) / at96, 2.0, 0.08);
    // At 96 dpi 20 pt are 26.67 px: the text is as wide as Liberation Sans
    // set at that pixel size.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(27);
    const double advance = QFontMetricsF(font).horizontalAdvance(cell.text) * 26.667 / 27;
    EXPECT_NEAR(at96, advance, advance * 0.04);
}

TEST(ReportRender, PenStylesBreakTheLineAndTheSolidOneDoesNot)
{
    const auto gaps = [](ReportPenStyle style) {
        ReportLine line;
        line.from = QPointF(50, 300);
        line.to = QPointF(450, 300);
        line.width = 2;
        line.style = style;
        const QImage image = Render(OnePage({line}), 96);
        int changes = 0;
        bool ink = false;
        for (double x = 50; x < 450; x += 0.5) {
            const bool now = qGray(At(image, 96, x, 300).rgb()) < 128;
            changes += now != ink;
            ink = now;
        }
        return changes;
    };
    EXPECT_EQ(gaps(ReportPenStyle::Solid), 1); // one start of ink
    int previous = -1;
    for (ReportPenStyle style : {ReportPenStyle::Dash, ReportPenStyle::Dot, ReportPenStyle::DashDot,
                                 ReportPenStyle::DashDotDot}) {
        const int n = gaps(style);
        EXPECT_GT(n, 10) << static_cast<int>(style);
        EXPECT_NE(n, previous) << static_cast<int>(style);
        previous = n;
    }
}

TEST(ReportRender, PagesAreNumberedEachWithItsOwnNumberAndAMissingPictureDrawsNothing)
{
    ReportDocument doc;
    for (int i = 0; i < 2; ++i) {
        ReportTextCell cell;
        cell.box = QRectF(10, 10, 300, 40);
        cell.text = QStringLiteral("[PAGE#] / [TOTALPAGES#]");
        cell.pointSize = 20;
        ReportPicture picture{QStringLiteral("NoSuchPicture"), QRectF(400, 10, 100, 50), true};
        doc.pages.push_back({QStringLiteral("Page%1").arg(i + 1), {cell, picture}});
    }
    NumberPages(doc);
    QImage first(794, 1123, QImage::Format_RGB32), second(first.size(), first.format());
    for (auto [image, page] : {std::pair{&first, 0}, std::pair{&second, 1}}) {
        image->fill(Qt::white);
        QPainter p(image);
        RenderReportPage(p, doc, page);
    }
    // "1 / 2" and "2 / 2" differ only in their first digit.
    EXPECT_NE(first.copy(0, 0, 80, 120), second.copy(0, 0, 80, 120));
    EXPECT_EQ(first.copy(80, 0, 300, 120), second.copy(80, 0, 300, 120));
    EXPECT_EQ(InkWidth(first.copy(400, 0, 394, 200)), 0);
}

} // namespace
