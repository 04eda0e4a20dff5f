// The pixel conversion, the number format and the primitives of the drawing
// kit, on a recording canvas.

#include "design/DesignState.h"
#include "design/EdgeStirrupRow.h"
#include "design/ReinforcementRules.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"
#include "design/NumberFormat.h"
#include "drawing/RecordingCanvas.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace brevanto {
namespace {

TEST(ToPixel, TruncatesTowardZeroAndClampsToTheIntRange)
{
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{1.9f, 1},           {-1.9f, -1},        {0.0f, 0},
                          {-0.5f, 0},          {3e9f, INT_MAX},    {-3e9f, INT_MIN},
                          {2147483520.0f, 2147483520},             {1e38f, INT_MAX},
                          {std::numeric_limits<float>::infinity(), INT_MAX},
                          {-std::numeric_limits<float>::infinity(), INT_MIN},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(toPixel(c.in), c.out) << c.in;
}

TEST(FormatFixed, FixedPointWithTheLocaleSeparatorAndNoGrouping)
{
    struct Case {
        const char* locale;
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {"C", 150, 0, "150"},          {"C", 3, 2, "3.00"},        {"C", -2.5, 2, "-2.50"},
        {"C", 12345.678, 2, "12345.70"}, {"C", 1234.5, 0, "1235"}, {"C", 12.5, 1, "12.5"},
        {"C", -0.001, 2, "0.00"},      {"de_DE", 3, 2, "3,00"},    {"de_DE", 12345.678, 2, "12345,70"},
        {"de_DE", 1200, 0, "1200"},    {"C", 1234567, 0, "1.23457E+6"},
    };
    const QLocale saved;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        EXPECT_EQ(FormatFixed(c.value, 6, c.decimals), QLatin1String(c.text)) << c.locale << " " << c.value;
    }
    QLocale::setDefault(saved);
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.Pi = 4.0 * std::atan(1.0);
        ds.DimTickLength = 40;
        ds.DimDotRadius = 4;
    }
    QVector<Primitive> lines() const
    {
        QVector<Primitive> out;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Line) out.push_back(p);
        return out;
    }
    DrawnState ds{};
    DrawingValues values{1}; // 1 px per mm
    RecordingCanvas rec;
    DrawnPages pages;
    ViewLabels labels;
    ViewPainter v{ds, values, rec, pages, labels};
};

TEST_F(KitTest, ArcStopsAtTheLastWholeStepCounterClockwise)
{
    DrawArc(v, 500, 500, 100, -70, 200, 10);
    auto l = lines();
    ASSERT_EQ(l.size(), 27);
    // 200 degrees: (500 + 100 cos 200, 500 - 100 sin 200) = (406.03, 534.20)
    EXPECT_EQ(l.back().b, QPoint(406, 534));
    EXPECT_EQ(l.front().a, QPoint(534, 593)); // -70 degrees: (534.20, 593.97)

    rec.clear();
    DrawArc(v, 500, 500, 100, 0, 95, 10);
    l = lines();
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l.back().b, QPoint(500, 400)); // 90 degrees, straight up

    // Start beyond the end with a positive step still runs counter-clockwise.
    rec.clear();
    DrawArc(v, 500, 500, 100, 90, 0, 90);
    l = lines();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].a, QPoint(500, 400));
    EXPECT_EQ(l[0].b, QPoint(400, 500)); // 180 degrees
}

TEST_F(KitTest, ArcWithoutAStepDrawsNothing)
{
    DrawArc(v, 0, 0, 10, 0, 360, 0);
    DrawArc(v, 0, 0, 10, 0, 360, 1e-9f);
    EXPECT_TRUE(rec.primitives().isEmpty());
}

TEST_F(KitTest, DimensionSwapFlagOnlyExchangesTheStrokes)
{
    DrawVerticalDimension(v, 0, 100, 100, 200);
    const auto plain = rec.primitives();
    rec.clear();
    DrawVerticalDimension(v, 1, 100, 100, 200);
    const auto swapped = rec.primitives();
    ASSERT_EQ(plain.size(), 5);
    ASSERT_EQ(swapped.size(), 5);
    // 0.4 and 0.6 of the 40 mm tick: 16 left and 24 right, swapped 24 and 16.
    EXPECT_EQ(plain[0].a, QPoint(84, 100));
    EXPECT_EQ(plain[0].b, QPoint(124, 100));
    EXPECT_EQ(swapped[0].a, QPoint(76, 100));
    EXPECT_EQ(swapped[0].b, QPoint(116, 100));
    // Line overshoots by 0.3 x 40 = 12; circles of radius 4 at both ends.
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(plain[i].a, swapped[i].a);
        EXPECT_EQ(plain[i].b, swapped[i].b);
    }
    EXPECT_EQ(plain[2].a, QPoint(100, 88));
    EXPECT_EQ(plain[2].b, QPoint(100, 312));
    EXPECT_EQ(plain[4].a, QPoint(96, 296));
    EXPECT_EQ(plain[4].b, QPoint(104, 304));
}

TEST_F(KitTest, ArrowsPointMinusXAndPlusYByDefault)
{
    DrawArrowHorizontal(v, 0, 200, 100, 50);
    EXPECT_EQ(lines()[0].b, QPoint(150, 100));
    rec.clear();
    DrawArrowHorizontal(v, 1, 200, 100, 50);
    EXPECT_EQ(lines()[0].b, QPoint(250, 100));
    rec.clear();
    DrawArrowVertical(v, 0, 200, 100, 50);
    auto l = lines();
    EXPECT_EQ(l[0].b, QPoint(200, 150));
    // Head of 15 mm: barbs at 0.3 h beside the shaft, h back from the tip.
    EXPECT_EQ(l[1].b, QPoint(204, 135));
    EXPECT_EQ(l.back().b, QPoint(200, 150));
    rec.clear();
    DrawArrowVertical(v, 1, 200, 100, 50);
    EXPECT_EQ(lines()[0].b, QPoint(200, 50));
}

TEST_F(KitTest, LabelFontHeightsByBand)
{
    struct Case {
        float size;
        int normal, small;
    };
    const Case cases[] = {{8, -8, -8},     {10, -11, -8},    {12, -13, -11}, {14, -16, -13},
                          {14.01f, -19, -16}, {18, -19, -16}, {24, -24, -19}};
    for (const Case& c : cases) {
        const LabelFontHeights h = LabelFontHeightsFor(c.size);
        EXPECT_EQ(h.normal, c.normal) << c.size;
        EXPECT_EQ(h.small, c.small) << c.size;
    }
}

TEST_F(KitTest, AnchorProximityOffsetAroundAnAnchor)
{
    ds.Schienenprofil = 1;
    ds.ProfileTable[1][4] = 25;
    ds.ProfileTable[1][7] = 10;
    ds.RandDurchmesBugUsed[1] = 8; // b = 5 + 8 = 13
    ds.Randabstand1 = 100;
    ds.AnzahlAnker[1] = 2;
    ds.AnchorSpacing[1] = 200; // anchors at 125 and 325
    struct Case {
        float x, offset;
    };
    const Case cases[] = {{125 - 6.5f, -13}, {125 + 6.5f, 13}, {125, 13}, {225, 0}, {325 - 13, -13}};
    for (const Case& c : cases) EXPECT_EQ(AnchorProximityShift(ds, c.x, 0), c.offset) << c.x;
}

TEST_F(KitTest, StirrupLegLengthByDiameter)
{
    const std::pair<float, float> cases[] = {{6, 80},  {8, 110},  {10, 130}, {12, 160},
                                             {14, 190}, {16, 210}, {20, 210}, {25, 210}};
    for (auto [d, l] : cases) EXPECT_EQ(StirrupLegLength(d), l) << d;
}

TEST(RecordingCanvasBounds, TurnedTextsCountWithTheirWholeBox)
{
    RecordingCanvas rec([](const QString&, const CanvasFont&) { return QSize(40, 10); });
    rec.setFontAngle(899);
    rec.textOut(100, 100, QStringLiteral("x"));
    const QRect b = rec.bounds();
    // Written upward from its anchor: 40 px above it and one cell right.
    EXPECT_LE(b.top(), 60);
    EXPECT_GE(b.bottom(), 100);
    EXPECT_LE(b.left(), 100);
    EXPECT_GE(b.right(), 110);
}

// The dimension over a group of loads measures the group: k spacings s make
// the group's length k × s, written with the decimals the spacing has and
// as a length, whichever way the loads were typed; unequal spacings give
// the length itself.
TEST(GroupSpanText, CountTimesSpacingIsTheGroupsLength)
{
    struct Case {
        const char* name;
        float first, step; // positions first + i·step, i = 0..count-1
        int count;
        const char* text; // with "." for the locale's separator
    };
    const Case cases[] = {
        {"21 loads 2.5 mm apart, 50 mm long", 100, 2.5f, 21, "20 × 2.5"},
        {"21 loads 0.4 mm apart, 8 mm long", 100, 0.4f, 21, "20 × 0.4"},
        {"21 loads typed right to left", 400, -5, 21, "20 × 5"},
        {"50 loads 5 mm apart", 100, 5, 50, "49 × 5"},
        {"11 loads 0.25 mm apart", 200, 0.25f, 11, "10 × 0.25"},
        {"3 loads 1/3 mm apart, as typed", 100, 0.33f, 3, "2 × 0.33"},
        {"20 loads at one place", 500, 0, 20, ""},
        // Eight metres along the channel a float holds a position within
        // half a thousandth: 0.4 stays 0.4, not 0.40.
        {"3 loads 0.4 mm apart 8 m along", 8000.3f, 0.4f, 3, "2 × 0.4"},
        {"11 loads 1.5 mm apart 9 m along", 9000.7f, 1.5f, 11, "10 × 1.5"},
    };
    for (const char* locale : {"C", "de_DE"}) {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + locale);
            auto ds = std::make_unique<DrawnState>();
            for (int i = 1; i <= c.count; ++i) ds->LoadX[i] = c.first + c.step * static_cast<float>(i - 1);
            QString expected = QString::fromUtf8(c.text);
            expected.replace(QLatin1Char('.'), DecimalSeparator());
            EXPECT_EQ(GroupSpanText(*ds, {1, c.count}), expected);
        }
        // Unequal spacings: the group's length, as a length with its decimals.
        auto ds = std::make_unique<DrawnState>();
        const float unequal[] = {0, 110, 102.5f, 100.5f};
        for (int i = 1; i <= 3; ++i) ds->LoadX[i] = unequal[i];
        EXPECT_EQ(GroupSpanText(*ds, {1, 3}), QStringLiteral("9") + DecimalSeparator() + QStringLiteral("5"));
        // The same five metres along: 5007.3 - 5000.1 is 7.2, not 7.20.
        const float farUnequal[] = {0, 5000.1f, 5001.3f, 5007.3f};
        for (int i = 1; i <= 3; ++i) ds->LoadX[i] = farUnequal[i];
        EXPECT_EQ(GroupSpanText(*ds, {1, 3}), QStringLiteral("7") + DecimalSeparator() + QStringLiteral("2"));
        // 21 loads 2.5 apart but the last at 149.99: each within 0.01 of
        // its place, yet 20 × 2.5 is 50, not the group's 49.99.
        for (int i = 1; i <= 21; ++i) ds->LoadX[i] = 100 + 2.5f * static_cast<float>(i - 1);
        ds->LoadX[21] = 149.99f;
        EXPECT_EQ(GroupSpanText(*ds, {1, 21}), QStringLiteral("49") + DecimalSeparator() + QStringLiteral("99"));
        QLocale::setDefault(saved);
    }
}

} // namespace
} // namespace brevanto
