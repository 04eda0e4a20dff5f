// The redraw of the drawing tab on a recording canvas: the default position
// pinned primitive by primitive, the cut of large edges and thicknesses in
// the picture's copy of the state, the scale per view mode, the pick of a view, and invariants
// over a table of positions.

#include "design/EdgeStirrupRow.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/ChannelViews.h"
#include "design/NumberFormat.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"
#include "pages/support/LocaleScope.h"
#include "tests/drawing/support/FixedMetrics.h"
#include "tests/drawing/support/PlainPainter.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brevanto {
namespace {

using test::FixedMetrics;

class RedrawTest : public ::testing::Test {
protected:
    // The texts are compared as the C locale writes numbers ("3.00kN"); the
    // user's decimal separator has tests of its own.
    LocaleScope locale{"C"};
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
    }
    // A tab whose width sets the default position's scale, and whose height
    // leaves the plan view's N label room under it at that scale.
    QSize paint(float w = 1170, float h = 1100)
    {
        rec.clear();
        outputs = {};
        DeriveChannelPicture(ds, fake.sv.pages, {QSizeF(w, h)}, FixedMetrics, record);
        return PaintChannelPicture(record, rec, outputs);
    }
    // The state the last picture was drawn from: its scale, margins, cut
    // and derived values.
    const DrawnState& drawn() const { return record.state(); }
    PictureInputs record;
    // What the last picture left besides its pixels.
    PictureOutputs outputs;
    // Primitives of one kind and brush colour.
    QVector<Primitive> find(Primitive::Kind kind, const QColor& brush) const
    {
        QVector<Primitive> out;
        for (const Primitive& p : rec.primitives())
            if (p.kind == kind && p.brush == brush) out.push_back(p);
        return out;
    }
    // One supplementary stirrup per anchor of profile 1.
    void supplementary(float diameter, int shape, float leg)
    {
        ds.ZbewehrungEnable = 1;
        ds.DurchmesBug[1] = diameter;
        ds.Bugelform[1] = static_cast<float>(shape);
        ds.AnzAnker[1] = 1;
        ds.minSchenkelLgZ[1] = leg;
    }
    bool hasText(const QString& t) const
    {
        return std::any_of(rec.primitives().begin(), rec.primitives().end(),
                           [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t; });
    }
    DesignState ds{};
    FakeServices fake{&ds};
    RecordingCanvas rec{FixedMetrics};
};

TEST_F(RedrawTest, DefaultPositionPinned)
{
    const QSize panel = paint();
    EXPECT_EQ(panel, QSize(1170, 1100));
    // 970 px for 150 + 200 + 150 + 200 + 30 + 240 mm across give 1 px per
    // mm; 870 px for 150 + 150 + 200 + 240 + 30 mm down would give more.
    EXPECT_EQ(record.values.zoom, 1.0f);
    EXPECT_EQ(drawn().BoltLength, 30.0f);
    const ViewOrigins o = ChannelViewOrigins(drawn(), record.values);
    EXPECT_EQ(o.frontAt, QPointF(100, 100));
    EXPECT_EQ(o.planAt, QPointF(100, 600));
    EXPECT_EQ(o.sectionAt, QPointF(830, 100));

    const auto channel = find(Primitive::Rectangle, kLight3D);
    ASSERT_EQ(channel.size(), 1);
    EXPECT_EQ(channel[0].a, QPoint(250, 236));
    EXPECT_EQ(channel[0].b, QPoint(450, 264));

    const auto anchors = find(Primitive::Ellipse, kAnchorGrey);
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors[0].a, QPoint(269, 244));
    EXPECT_EQ(anchors[0].b, QPoint(281, 256));
    EXPECT_EQ(anchors[1].a, QPoint(419, 244));
    EXPECT_EQ(anchors[1].b, QPoint(431, 256));

    EXPECT_EQ(outputs.labels.texts[4], "200");
    EXPECT_EQ(outputs.labels.texts[6], "Vyd1=3.00kN");
    EXPECT_EQ(outputs.labels.texts[7], "Vxd1");
    EXPECT_EQ(outputs.labels.texts[9], "150");
    EXPECT_EQ(outputs.labels.texts[10], "Nd1=4.00kN");
    EXPECT_EQ(outputs.labels.texts[11], "240");
    EXPECT_EQ(outputs.labels.texts[12], "");
    // Label 4: label size 15 gives font 19, "200" 34 px wide in the test
    // metrics, centred over the length line at y 60: (350 - 17, 60 - 19 - 5).
    EXPECT_EQ(outputs.labels.rects[4][1], 333.0f);
    EXPECT_EQ(outputs.labels.rects[4][2], 36.0f);
    EXPECT_EQ(outputs.labels.rects[4][3], 19.0f);
    EXPECT_EQ(outputs.labels.rects[4][5], 0.0f);
    EXPECT_EQ(outputs.labels.rects[6][5], 899.0f);
    // Without edges no edge label was written.
    for (int e : {1, 2, 3, 5}) EXPECT_TRUE(outputs.labels.texts[e].isEmpty()) << e;
    EXPECT_EQ(record.values.edgeBarCount, 0);
    EXPECT_EQ(record.values.coverExcess, 10.0f); // cover 25 over the 15 mm channel
}

// A view's title stays clear of the dimension above the view, of its ticks
// and its text, at the fitted scale and zoomed in, in every layout with a
// title at the top; where the room above the view is short the title moves
// up, and the picture grows upwards to hold it.
TEST_F(RedrawTest, ViewTitlesStayClearOfTheDimensionsAbove)
{
    ds.TitleFrontView = QStringLiteral("Vorderansicht");
    ds.TitleSectionView = QStringLiteral("Schnitt");
    ds.Randabstand1Enable = ds.Randabstand2Enable = 1;
    ds.Randabstand1 = ds.Randabstand2 = 150;
    for (int mode : {ViewLayout::All, ViewLayout::Front, ViewLayout::Section}) {
        for (float zoom : {0.0f, 1.5f, 2.5f, 4.0f}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", zoom " + std::to_string(zoom));
            ds.CurrentViewMode = mode;
            ds.DrawManualZoom = zoom > 0 ? 1 : 0;
            if (zoom > 0) ds.UserZoom = zoom;
            paint();
            int titles = 0;
            for (const Primitive& t : rec.primitives()) {
                // The section's title may go on with the profile it draws.
                if (t.kind != Primitive::Text
                    || (t.text != ds.TitleFrontView && !t.text.startsWith(ds.TitleSectionView)))
                    continue;
                ++titles;
                const QRect title = TurnedTextBounds(t.a, t.extent, t.font.angle);
                for (const Primitive& o : rec.primitives()) {
                    if (&o == &t) continue;
                    const QRect r = o.kind == Primitive::Text ? TurnedTextBounds(o.a, o.extent, o.font.angle)
                                                              : QRect(o.a, o.b).normalized();
                    EXPECT_FALSE(title.intersects(r.adjusted(0, 0, 1, 1)))
                        << t.text.toStdString() << " meets " << (o.kind == Primitive::Text ? o.text.toStdString() : "a line")
                        << " at " << r.x() << "," << r.y();
                }
            }
            EXPECT_EQ(titles, mode == ViewLayout::All ? 2 : 1);
        }
    }
}

// With any loads the position of the first load stands over its dimension
// below the channel, but never on the upright Vy labels beside the arrow,
// however short the distance.
TEST_F(RedrawTest, FirstLoadPositionStaysLeftOfTheVyLabels)
{
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    ds.Lasttyp = LoadArrangement::Any;
    for (int design : {1, 0}) {
        for (float x : {25.0f, 40.0f, 100.0f}) {
            SCOPED_TRACE((design ? "design, x " : "characteristic, x ") + std::to_string(x));
            ds.BemesEnable = design;
            ds.AnzahlLast = 1;
            ds.KraftX1[1] = x;
            ds.LastVyg[1] = 1234.56f;
            ds.LastVyq[1] = 12.5f;
            ds.KraftVy[1] = 1234.56f;
            paint();
            const QString position = outputs.labels.texts[8];
            ASSERT_EQ(position, FormatFixed(drawn().LoadX[1], 6, 0));
            QRect text, vy;
            for (const Primitive& p : rec.primitives()) {
                if (p.kind != Primitive::Text) continue;
                const QRect r = TurnedTextBounds(p.a, p.extent, p.font.angle);
                if (p.text == position && p.font.angle == 0 && text.isNull()) text = r;
                if (p.text.startsWith(design ? QStringLiteral("Vyd1") : QStringLiteral("Vyg1"))) vy = r;
            }
            ASSERT_FALSE(text.isNull());
            ASSERT_FALSE(vy.isNull());
            EXPECT_FALSE(text.intersects(vy)) << text.right() << " > " << vy.left();
        }
    }
}

TEST_F(RedrawTest, LabelsFollowTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    paint();
    QLocale::setDefault(saved);
    EXPECT_EQ(outputs.labels.texts[6], "Vyd1=3,00kN");
    EXPECT_EQ(outputs.labels.texts[10], "Nd1=4,00kN");
}

TEST_F(RedrawTest, EdgeCutStrictlyAboveTheCapAndRestored)
{
    ds.Randabstand1Enable = ds.Randabstand2Enable = 1;
    ds.Randabstand1 = 250;
    ds.Randabstand2 = 250.1f;
    ds.BetonDicke = 1200;
    paint();
    EXPECT_FALSE(record.values.edgeCut[1]);
    EXPECT_TRUE(record.values.edgeCut[2]);
    EXPECT_EQ(outputs.labels.texts[1], "250");
    EXPECT_EQ(outputs.labels.texts[5], "250*");
    EXPECT_TRUE(record.values.thicknessCut);
    EXPECT_EQ(outputs.labels.texts[11], "1200*");
    EXPECT_TRUE(hasText("1200*")); // plan-view thickness, not recorded
    EXPECT_EQ(ds.Randabstand2, 250.1f);
    EXPECT_EQ(ds.BetonDicke, 1200.0f);
}

TEST_F(RedrawTest, TheCutShortensEdgesThicknessAndLegsOfTheDrawingsCopy)
{
    const int p = ds.Schienenprofil;
    ds.Randabstand1 = 400;
    ds.Randabstand2 = 251;
    ds.Randabstand3 = 900;
    ds.Randabstand4 = 1000;
    ds.BetonDicke = 5000;
    ds.minSchenkelLgQ[p] = 600;
    ds.minSchenkelLgZ[p] = 1500;
    auto drawn = std::make_unique<DesignState>(ds);
    DrawingValues values;
    CutForDrawing(*drawn, values, CutFor::ChannelTab);
    EXPECT_EQ(drawn->Randabstand1, 250.0f);
    EXPECT_EQ(drawn->Randabstand2, 250.0f);
    EXPECT_EQ(drawn->Randabstand3, 250.0f);
    EXPECT_EQ(drawn->Randabstand4, 250.0f);
    // Leg 600 with c1,1 = 1000, cover 25: 975 inside c1,1 -> 975 x 250/1000,
    // the rest -375 with c1,2 -> -375 x 250/900.
    EXPECT_NEAR(drawn->minSchenkelLgQ[p], 243.75f - 104.1667f, 1e-3f);
    // Drawn depth 15 + 0 + 1500 + 25 = 1540; the leg shrinks with it.
    EXPECT_EQ(drawn->BetonDicke, 1540.0f);
    EXPECT_NEAR(drawn->minSchenkelLgZ[p], 1500.0f * 1540.0f / 5000.0f, 1e-3f);
    // The flags and true values for the dimension texts.
    for (int e = 1; e <= 4; ++e) EXPECT_TRUE(values.edgeCut[e]) << e;
    EXPECT_TRUE(values.thicknessCut);
    EXPECT_EQ(values.edgeTrue[2], 251.0f);
    EXPECT_EQ(values.thicknessTrue, 5000.0f);
    EXPECT_EQ(values.drawnDepth, 1540.0f);
}

TEST_F(RedrawTest, ScalePerViewMode)
{
    struct Case {
        int mode;
        float zoom; // worked by hand for the default position in 1170 x 1100
    };
    // Mode 0: (1170-100-100)/970 = 1, (1100-130-100)/770 = 1.13 -> 1.
    // Mode 1: (1170-300-100)/500 = 1.54, (1100-130-150)/300 = 2.73 -> 1.54.
    // Mode 2: 770/500 = 1.54, 820/(240+30+130) = 2.05 -> 1.54.
    // Mode 3: 770/270 = 2.8519, 820/300 = 2.7333 -> 2.7333.
    const Case cases[] = {{0, 1.0f}, {1, 1.54f}, {2, 1.54f}, {3, 2.7333333f}};
    for (const Case& c : cases) {
        ds.CurrentViewMode = c.mode;
        ds.DrawManualZoom = 0;
        paint();
        EXPECT_NEAR(record.values.zoom, c.zoom, 1e-4f) << c.mode;
        EXPECT_EQ(record.values.marginLeft, c.mode == 0 ? 100.0f : 300.0f);
    }
    // A manual zoom keeps the factor
    // and grows the panel, never below the available area.
    ds.CurrentViewMode = 0;
    ds.DrawManualZoom = 1;
    ds.UserZoom = 2;
    const QSize big = paint();
    // (970 + 100) x 2 + 100 + 150 = 2390; (770 + 130) x 2 + 100 + 150 = 2050.
    EXPECT_EQ(big, QSize(2390, 2050));
    ds.UserZoom = 0.1f;
    EXPECT_EQ(paint(), QSize(1170, 1100));
}

TEST_F(RedrawTest, PickViewAtUsesInclusiveRectanglesAndTheLastMatchWins)
{
    paint();
    struct Case {
        float x, y;
        int mode;
    };
    // Front 100..600 x 100..400, plan 100..600 x 600..840, section
    // 800..1040 x 100..400 (origins of the rectangles, not of the drawing).
    const Case cases[] = {{100, 100, 1}, {600, 400, 1}, {350, 840, 2}, {800, 250, 3},
                          {1040, 400, 3}, {700, 500, 0}, {99, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PickViewAt(drawn(), record.values, outputs.sectionDrawn, 0, c.x, c.y), c.mode) << c.x << "," << c.y;
    // A mode chosen before stays when the click hits no view.
    EXPECT_EQ(PickViewAt(drawn(), record.values, outputs.sectionDrawn, 2, 700, 500), 2);
}

// On the bracket tab the section is picked where its last redraw drew it,
// bounds included, whatever the scale, gaps and edges say; before any
// redraw drew it, nowhere.
TEST_F(RedrawTest, PickOfTheBracketSectionTakesTheAreaItsRedrawCovered)
{
    ds.KonBerJ = BracketVariant::SlabTop;
    // The gap under the front view as the drawing tab may leave it.
    const DrawingValues values{.zoom = 0.5f, .marginLeft = 100, .marginTop = 100, .gapX = 200, .gapY = 400};
    ds.Randabstand1 = ds.Randabstand2 = 150;
    ds.Randabstand3 = ds.Randabstand4 = 50;
    ds.BetonDicke = 300;
    // Halfway down the rectangle the old formula gave at this scale:
    // 100 + (300 + 50 + 120 + 150) x 0.5.
    const DrawnState picked = DrawnFieldsOf(ds);
    EXPECT_EQ(PickViewAt(picked, values, QRect(), 0, 400, 410), 0);

    const QRect drawn(QPoint(300, 500), QPoint(700, 800));
    struct Case {
        float x, y;
        int mode;
    };
    const Case cases[] = {{300, 500, 2}, {700, 800, 2}, {500, 650, 2}, {400, 410, 0},
                          {std::nextafter(700.0f, 800.0f), 650, 0}, {500, std::nextafter(800.0f, 900.0f), 0},
                          {std::nextafter(300.0f, 0.0f), 650, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PickViewAt(picked, values, drawn, 0, c.x, c.y), c.mode) << c.x << "," << c.y;
}

TEST_F(RedrawTest, CharacteristicLoadsDeriveAndLabelBothParts)
{
    ds.BemesEnable = 0;
    ds.WertYG = 1.35f;
    ds.WertYQ = 1.5f;
    ds.LastVyg[1] = 2;
    ds.LastVyq[1] = 1;
    ds.LastNg[1] = 4;
    ds.LastNq[1] = 0;
    ds.KraftN[5][1] = 77;
    paint();
    EXPECT_FLOAT_EQ(drawn().KraftVy[1], 1.35f * 2 + 1.5f * 1);
    EXPECT_FLOAT_EQ(drawn().KraftN[1][1], 1.35f * 4);
    EXPECT_EQ(drawn().KraftN[5][1], 77.0f); // other profiles keep their row
    EXPECT_EQ(outputs.labels.texts[6], "Vyg1=2.00kN");
    EXPECT_TRUE(hasText("Vyq1=1.00kN"));
    EXPECT_EQ(outputs.labels.texts[10], "Ng1=4.00kN");
    EXPECT_TRUE(hasText("Nq1")); // zero part: name and number only
    EXPECT_TRUE(hasText("Vyg") && hasText("Vyq") && hasText("Ng") && hasText("Nq"));
}

TEST_F(RedrawTest, AnyLoadsChainDimensionsWithAllEdges)
{
    ds.Randabstand1Enable = ds.Randabstand2Enable = ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    ds.ChannelLength = 500;
    ds.AnzahlAnker[1] = 3;
    ds.AnzahlLast = 3;
    ds.KraftX1[1] = 100;
    ds.KraftX1[2] = 250;
    ds.KraftX1[3] = 400;
    ds.KraftVy[2] = -2.5f;
    paint();
    EXPECT_EQ(drawn().Lasttyp, 4);
    EXPECT_EQ(outputs.labels.texts[8], "100");
    EXPECT_TRUE(hasText("150"));
    EXPECT_TRUE(hasText("Vyd2=-2.50kN"));
    for (int e : {1, 2, 3, 5}) EXPECT_EQ(outputs.labels.texts[e], "150") << e;
    EXPECT_EQ(outputs.labels.rects[2][5], 899.0f);
}

// Loads along the channel closer than their upright labels are wide at the
// scale that fits the area: the picture is drawn larger, the panel growing
// beyond the area, so that no label runs into another (the Vy and N labels
// side by side, the positions' numbers in rows over their dimensions, the
// Vx labels in rows), and the labels a click finds lie where they are drawn.
// Loads far apart in a large area keep the fitted scale. At 14 mm the label
// font grows a step with each raised scale (13, 16, then 19 px at these
// metrics), so the scale holds the labels of the font it is drawn with only
// when raised until the font stays.
TEST_F(RedrawTest, CloseLoadsDrawLargerWithTheirLabelsApart)
{
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    ds.ChannelLength = 1000;
    for (float spacing : {20.0f, 14.0f, 150.0f}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        ds.AnzahlLast = spacing < 100 ? 20 : 5;
        for (int i = 1; i <= ds.AnzahlLast; ++i) {
            ds.KraftX1[i] = 100 + spacing * static_cast<float>(i - 1);
            ds.KraftN[1][i] = 2.5f;
            ds.KraftVy[i] = i % 2 ? 1.25f : -0.75f;
            ds.KraftVx[i] = i % 4 == 0 ? 0.5f : 0;
        }
        const QSize area = spacing < 100 ? QSize(600, 450) : QSize(1170, 1000);
        const QSize panel = paint(static_cast<float>(area.width()), static_cast<float>(area.height()));
        ASSERT_EQ(drawn().Lasttyp, LoadArrangement::Any);
        if (spacing < 100) EXPECT_GT(panel.width(), area.width());
        else EXPECT_EQ(panel, area);

        std::vector<std::pair<QString, QRect>> labels;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Text && !p.text.trimmed().isEmpty())
                labels.emplace_back(p.text, TurnedTextBounds(p.a, p.extent, p.font.angle));
        const auto isLoadOrNumber = [](const QString& t) {
            return t.startsWith(QStringLiteral("Vyd")) || t.startsWith(QStringLiteral("Vxd"))
                   || t.startsWith(QStringLiteral("Nd")) || (!t.isEmpty() && t[0].isDigit());
        };
        for (size_t a = 0; a < labels.size(); ++a)
            for (size_t b = a + 1; b < labels.size(); ++b)
                if (isLoadOrNumber(labels[a].first) && isLoadOrNumber(labels[b].first)) {
                    EXPECT_FALSE(labels[a].second.intersects(labels[b].second))
                        << labels[a].first.toStdString() << " meets " << labels[b].first.toStdString();
                }

        // The first load's Vy, Vx and position labels are found where drawn.
        for (int entry : {6, 7, 8}) {
            const QString& text = outputs.labels.texts[entry];
            const auto drawn = std::find_if(rec.primitives().begin(), rec.primitives().end(), [&](const Primitive& p) {
                return p.kind == Primitive::Text && p.text == text;
            });
            ASSERT_NE(drawn, rec.primitives().end()) << entry;
            // The canvas sets a text at a whole pixel of its place.
            EXPECT_NEAR(outputs.labels.rects[entry][1], drawn->a.x(), 1.0f) << entry << " " << text.toStdString();
            EXPECT_NEAR(outputs.labels.rects[entry][2], drawn->a.y(), 1.0f) << entry << " " << text.toStdString();
        }
    }
}

// Loads a few millimetres apart along a long channel would need a picture
// many screens large to set their labels apart: one no larger than a large
// screen is drawn, and where that cannot hold them the fitted scale stays.
TEST_F(RedrawTest, CloseLoadsNeverRaiseThePictureBeyondALargeScreen)
{
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    for (float length : {1500.0f, 3000.0f, 6000.0f}) {
        for (float spacing : {4.0f, 8.0f, 12.0f}) {
            SCOPED_TRACE("channel " + std::to_string(length) + ", loads " + std::to_string(spacing) + " apart");
            ds.ChannelLength = length;
            ds.AnzahlLast = 20;
            for (int i = 1; i <= ds.AnzahlLast; ++i) {
                ds.KraftX1[i] = 100 + spacing * static_cast<float>(i - 1);
                ds.KraftN[1][i] = 2.5f;
                ds.KraftVy[i] = 1.25f;
                ds.KraftVx[i] = 0;
            }
            const QSize panel = paint(600, 450);
            EXPECT_LE(static_cast<double>(panel.width()) * panel.height(), 3840.0 * 2400.0)
                << panel.width() << " x " << panel.height();
        }
    }
}

// Loads whose labels no readable scale sets apart (at one place, or a few
// millimetres apart along a channel a large screen cannot hold at the scale
// that would part them) are labelled once for each kind of force, with the
// range of their numbers and the value they share, and their equal
// spacings once in the dimension row as count × spacing (with the numbers
// beside them where these find no room apart); loads apart from
// them keep labels of their own. No force label of a single load of such a
// group is drawn, nor a dimension of none of their spacings.
TEST_F(RedrawTest, LoadsTooCloseForTheirLabelsAreLabelledOnceWithTheirNumbers)
{
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    struct Case {
        const char* name;
        std::vector<float> x;
        QStringList labels;     // drawn once each
        QStringList dimensions; // numbers of the position dimensions
    };
    std::vector<float> atOnePlace(20, 500.0f), fiveApart, twoRuns;
    for (int i = 0; i < 20; ++i) fiveApart.push_back(100 + 5.0f * static_cast<float>(i));
    for (int i = 0; i < 10; ++i) twoRuns.push_back(100 + 5.0f * static_cast<float>(i));
    for (int i = 0; i < 10; ++i) twoRuns.push_back(600 + 5.0f * static_cast<float>(i));
    const Case cases[] = {
        {"twenty loads at one place", atOnePlace,
         {"Vyd1–20=1.25kN", "Nd1–20=2.50kN", "Vxd1–20=0.50kN", "Vxd1–20"}, {"500"}},
        {"twenty loads 5 mm apart", fiveApart,
         {"Vyd1–20=1.25kN", "Nd1–20=2.50kN", "Vxd1–20=0.50kN", "Vxd1–20"}, {"100", "19 × 5"}},
        // At this scale the 455 between the runs and the runs' 9 × 5 are
        // each wider than their intervals and find no room beside each
        // other over or under the line: they stand as one dimension from
        // the first run's first load to the last load, 645 - 100.
        {"two runs of ten loads 5 mm apart", twoRuns,
         {"Vyd1–10=1.25kN", "Vyd11–20=1.25kN", "Nd1–10=2.50kN", "Nd11–20=2.50kN"}, {"100", "545"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.ChannelLength = 1000;
        ds.AnzahlLast = static_cast<int>(c.x.size());
        for (int i = 1; i <= ds.AnzahlLast; ++i) {
            ds.KraftX1[i] = c.x[static_cast<size_t>(i - 1)];
            ds.KraftN[1][i] = 2.5f;
            ds.KraftVy[i] = 1.25f;
            ds.KraftVx[i] = 0.5f;
        }
        paint(600, 450);
        ASSERT_EQ(drawn().Lasttyp, LoadArrangement::Any);
        // The position numbers stand under the channel's axis in the front
        // view, above the plan view's title.
        const ViewOrigins o = ChannelViewOrigins(drawn(), record.values);
        const float axis = static_cast<float>(o.frontAt.y()) + ds.Randabstand3 * record.values.zoom;
        const QRegularExpression number(QStringLiteral("^\\d+( \u00d7 \\d+)?$"));
        QStringList texts, dimensions;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Text) {
                texts << p.text;
                if (number.match(p.text).hasMatch() && p.a.y() > axis && p.a.y() < o.planAt.y() - 5 * record.values.labelSize)
                    dimensions << p.text;
            }
        for (const QString& label : c.labels) EXPECT_EQ(texts.count(label), 1) << label.toStdString();
        for (const QString& t : texts)
            EXPECT_FALSE(QRegularExpression(QStringLiteral("^(Vyd|Nd|Vxd)\\d+(=|$)")).match(t).hasMatch())
                << t.toStdString() << " labels a single load of a group";
        EXPECT_EQ(dimensions, c.dimensions);
    }
}

// A thin strip of member over the channel holds no row of Vx labels, so
// they stand in rows under the Vy labels; with a deep member under the
// channel those rows begin inside it. No row may be cut by the member's
// lower edge: the rows stand wholly inside the member or wholly below it.
TEST_F(RedrawTest, ShearLabelRowsUnderTheVyLabelsStayClearOfTheMemberEdge)
{
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    ds.Randabstand1Enable = ds.Randabstand2Enable = ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    ds.ChannelLength = 1000;
    ds.Randabstand3 = 40;
    for (float deep : {180.0f, 210.0f, 250.0f}) {
        SCOPED_TRACE("edge under the channel " + std::to_string(deep));
        ds.Randabstand4 = deep;
        ds.AnzahlLast = 30;
        for (int i = 1; i <= ds.AnzahlLast; ++i) {
            ds.KraftX1[i] = 100 + 20 * static_cast<float>(i - 1);
            ds.KraftN[1][i] = 2.5f;
            ds.KraftVy[i] = 0; // short Vy labels, "Vyd1"
            ds.KraftVx[i] = 0.5f;
        }
        paint(600, 450);
        const float edge = record.values.marginTop + (ds.Randabstand3 + ds.Randabstand4) * record.values.zoom;
        int vxLabels = 0;
        for (const Primitive& p : rec.primitives()) {
            // The front view's Vx labels carry their value, the plan view's
            // only their name.
            if (p.kind != Primitive::Text || !p.text.startsWith(QStringLiteral("Vxd"))
                || !p.text.contains(QLatin1Char('=')))
                continue;
            const QRect r = TurnedTextBounds(p.a, p.extent, p.font.angle);
            ++vxLabels;
            EXPECT_FALSE(r.top() < edge + 1 && r.bottom() > edge - 1)
                << p.text.toStdString() << " from " << r.top() << " to " << r.bottom() << ", edge at " << edge;
        }
        EXPECT_EQ(vxLabels, ds.AnzahlLast);
    }
}

TEST_F(RedrawTest, ProfilesWithInclinedAndBentLipsDraw)
{
    // Section lines of the channel outline (left of the back, right of x 700).
    const auto sectionLines = [&](float x0, float h) {
        QVector<Primitive> out;
        for (const Primitive& pr : rec.primitives())
            if (pr.kind == Primitive::Line && pr.a.x() >= toPixel(x0) && pr.b.x() >= toPixel(x0)
                && pr.a.x() <= toPixel(x0 + h) + 1 && pr.b.x() <= toPixel(x0 + h) + 1 && pr.a.x() > 700)
                out.push_back(pr);
        return out;
    };
    // At one pixel per millimetre, whatever the fitted scale of each
    // profile: a lip a few millimetres long rounded to pixels at another
    // scale leaves its slope to the rounding.
    ds.DrawManualZoom = 1;
    ds.UserZoom = 1;
    for (int p : {3, 7}) {
        ds.Schienenprofil = p;
        paint();
        const float z = record.values.zoom;
        const ViewOrigins o = ChannelViewOrigins(drawn(), record.values);
        const float x0 = static_cast<float>(o.sectionAt.x());
        const float yc = 100 + ds.Randabstand3 * z;
        const auto& T = ds.ProfileTable[p];
        const auto lines = sectionLines(x0, T[3] * z);
        if (p == 3) {
            // Lips inclined at 60 degrees to the face, of length f, both sides.
            int inclined = 0;
            for (const Primitive& l : lines) {
                const float dx = static_cast<float>(l.b.x() - l.a.x()), dy = static_cast<float>(l.b.y() - l.a.y());
                const float len = std::hypot(dx, dy);
                if (dx > 0 && std::abs(len - T[16] * z) < 2.5f && std::abs(std::abs(dy / dx) - std::sqrt(3.0f)) < 0.5f)
                    ++inclined;
            }
            EXPECT_EQ(inclined, 4); // two edges of each lip
        } else {
            // Lips bent inwards: the outer walls run from the face to the back.
            for (float v : {T[2] / 2, -T[2] / 2}) {
                const QPoint a(toPixel(x0), toPixel(yc + v * z)), b(toPixel(x0 + T[3] * z), toPixel(yc + v * z));
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                        [&](const Primitive& l) { return l.a == a && l.b == b; }))
                    << v;
            }
        }
        EXPECT_EQ(outputs.labels.texts[9], FormatFixed(drawn().AnchorSpacing[p], 6, 0)) << p;
    }
}

TEST_F(RedrawTest, FewerThanTwoAnchorsKeepTheSpacingAndDrawNoSpacing)
{
    UpdateDerivedValues(ds, fake.sv);
    paint();
    ASSERT_EQ(outputs.labels.live[9], 1);
    ds.AnzahlAnker[1] = 1;
    paint();
    EXPECT_EQ(drawn().AnchorSpacing[1], 150.0f);
    EXPECT_EQ(outputs.labels.live[9], 0);
}

TEST_F(RedrawTest, HookedStirrupsTurnAlongTheChannelNearACrossEdge)
{
    supplementary(8, 1, 300);
    // 2 x 8 + 110 = 126 > 100 - 25: the legs turn ...
    ds.Randabstand4 = 100;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
    paint();
    EXPECT_EQ(drawn().StirrupTurned, 1);
    // ... unless an end edge is too near as well.
    ds.Randabstand1 = 50;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand1, true);
    paint();
    EXPECT_EQ(drawn().StirrupTurned, 0);
    // Straight stirrups never turn.
    ds.Randabstand1 = 150;
    ds.Bugelform[1] = 0;
    paint();
    EXPECT_EQ(drawn().StirrupTurned, 0);
}

// A picture is the drawing of the state alone, whatever was drawn before:
// the section view alone, of a member whose cover reaches 10 mm beyond the
// channel's height (25 over 15), draws its edge stirrups as after a picture
// with every view, where the plan view's reinforcement is drawn as well.
TEST_F(RedrawTest, TheSectionAloneIsDrawnAsAfterAPictureOfEveryView)
{
    ds.Randabstand4 = 100;
    ds.Randabstand4Enable = 1;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
    ds.RandBewehrung = EdgeReinforcementKind::EdgeBar;
    ds.BetonDeckung = ds.ChannelHeight[1] + 10;
    const DesignState before = ds;
    ds.CurrentViewMode = ViewLayout::Section;
    paint();
    const QVector<Primitive> alone = rec.primitives();
    ds = before;
    ds.CurrentViewMode = ViewLayout::All;
    paint();
    ds.CurrentViewMode = ViewLayout::Section;
    paint();
    EXPECT_TRUE(rec.primitives() == alone);
}

TEST_F(RedrawTest, EdgeStirrupsAlongTheMemberStepClearOfAnchors)
{
    ds.RandBewehrung = EdgeReinforcementKind::EdgeBar;
    ds.RandDurchmesBugUsed[1] = 8;
    ds.DurchmesRand2[1] = 12;
    ds.RandBugelAbstand[1] = 175;
    ds.Randabstand1 = ds.Randabstand2 = 150;
    paint();
    // Member 500 mm; stirrups from 25: 25, 200, 375 (anchors at 175 and 325
    // with clearance 5 + 8 = 13 do not interfere); stop above 500 - 8 - 25.
    EXPECT_EQ(record.values.edgeBarCount, 3);
    // The same row as the 3D model lays.
    EXPECT_EQ(EdgeStirrupRow(ds), (std::vector<float>{25, 200, 375}));
    // The row ends whatever the spacing: none at all gives one stirrup.
    ds.RandBugelAbstand[1] = 0;
    paint();
    EXPECT_EQ(record.values.edgeBarCount, 1);
    ds.RandBugelAbstand[1] = std::nanf("");
    paint();
    EXPECT_EQ(record.values.edgeBarCount, 1);
}

TEST_F(RedrawTest, NutsUnderAStandOffByTheRoomLeftAboveTheSpacer)
{
    // M12: nut height 12.2, washer 2.5. Spacer F by the stand-off rule:
    // e = 30 -> 2.5 (three nuts), 20 -> 7.8 (c1 + F = e exactly: two nuts),
    // 10 -> 10 (the nut on the fixture only).
    ASSERT_EQ(ds.Durchmesser[1], BoltSize::M12);
    ASSERT_FLOAT_EQ(ds.BoltNutTable[3][1], 12.2f);
    ASSERT_FLOAT_EQ(ds.WasherThickness[3], 2.5f);
    struct Case {
        float e, F;
        int nuts;
    };
    const Case cases[] = {{30, 2.5f, 3}, {20, 20 - 12.2f, 2}, {10, 10, 1}};
    for (const Case& c : cases) {
        ds.Abstand = c.e;
        ds.FaceSpacerThickness = c.F;
        paint();
        // A section nut starts with its chamfer from [0, m] to [-m, 0] below
        // the top corner; count those starts right of the plan view.
        const auto& N = ds.BoltNutTable[3];
        const float z = record.values.zoom, m = (N[3] / 2 - N[7]) * z;
        const float yc = 100 + ds.Randabstand3 * z, top = yc - N[3] / 2 * z;
        int nuts = 0;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Line && p.a.x() > 700 && p.a.y() == toPixel(top + m)
                && p.b.y() == toPixel(top) && p.b.x() < p.a.x())
                ++nuts;
        EXPECT_EQ(nuts, c.nuts) << c.e;
        EXPECT_EQ(outputs.labels.texts[12], FormatFixed(c.e, 6, 0));
    }
}

class EdgeReinforcementAtAnchors : public RedrawTest {
protected:
    void SetUp() override
    {
        RedrawTest::SetUp();
        ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
        ds.RandDurchmesBug[1] = 8;
        ds.RandDurchmesBugAlt[1] = 12;
        ds.RandDurchmesBugUsed[1] = 8;
        ds.RandAnzAnker[1] = 1;
        ds.minSchenkelLgQ[1] = 200;
    }
    // Bar circles of the section (12 mm bars at 1 px/mm, right of x 800).
    QVector<QRect> sectionBars() const
    {
        QVector<QRect> out;
        for (const Primitive& p : rec.primitives()) {
            const QRect r(p.a, p.b);
            if (p.kind == Primitive::Ellipse && p.a.x() > 800 && p.b.x() - p.a.x() == 12) out.push_back(r);
        }
        return out;
    }
    // A leg: a vertical line of more than 20 px (arcs are short lines too).
    bool verticalLineFrom(int x, int y) const
    {
        return std::any_of(rec.primitives().begin(), rec.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.a == QPoint(x, y) && p.b.x() == x
                   && std::abs(p.b.y() - p.a.y()) > 20;
        });
    }
};

TEST_F(EdgeReinforcementAtAnchors, StraightHairpinsPutTheThirdBarOnTheSecondClosedStirrupsHaveFour)
{
    fake.PresetChecked(CheckId::Form06_RB_SteckerBu, true);
    fake.PresetItemIndex(ListId::Form06_CB_Bugelform2, 0);
    paint();
    auto bars = sectionBars();
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars[1], bars[2]);

    fake.PresetChecked(CheckId::Form06_RB_SteckerBu, false);
    fake.PresetChecked(CheckId::Form06_RB_GeschloseneBu, true);
    paint();
    bars = sectionBars();
    ASSERT_EQ(bars.size(), 4);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(bars[i], bars[j]);
}

TEST_F(EdgeReinforcementAtAnchors, StraightHairpinNearLegIsAClosedOutline)
{
    fake.PresetChecked(CheckId::Form06_RB_SteckerBu, true);
    fake.PresetItemIndex(ListId::Form06_CB_Bugelform2, 0);
    paint();
    // Section at x0 830, axis at y 100 + c1,2 = 250, 1 px/mm; 8 mm hairpin.
    const float z = 1, a = 8, lQ = 200, c = ds.BetonDeckung;
    const float hch = ds.ChannelHeight[1];
    const float CE = c > hch ? c - hch : 0;
    const float X = 830 + ds.ProfileTable[1][3] * z, Y = 250;
    const float xN = X + (CE + 3 * a) * z, yL = Y + (ds.Randabstand4 - c - 3 * a) * z;
    const float xo = xN - 3 * a * z, xi = xN - 3 * a * z + a * z, yTop = yL - (lQ - 3 * a) * z;
    const auto has = [&](float x1, float y1, float x2, float y2) {
        return std::any_of(rec.primitives().begin(), rec.primitives().end(), [&](const Primitive& p) {
            return p.kind == Primitive::Line && p.a == QPoint(toPixel(x1), toPixel(y1))
                   && p.b == QPoint(toPixel(x2), toPixel(y2));
        });
    };
    EXPECT_TRUE(has(xo, yL, xo, yTop));
    EXPECT_TRUE(has(xo, yTop, xi, yTop));
    EXPECT_TRUE(has(xi, yTop, xi, yL));
    EXPECT_TRUE(has(xi, yL, xo, yL)); // closed across the leg's foot
}

TEST_F(EdgeReinforcementAtAnchors, OneEdgeStirrupTakesTheMirrorPlaceOfASingleSupplementaryLeg)
{
    supplementary(10, 0, 150);
    paint();
    const float aZ = std::min(ds.ProfileTable[1][7] / 2 + ds.BarClearance + 5.0f,
                              0.75f * ds.EffectiveEmbedmentDepth[1]);
    // First anchor at x 275; the channel back of the plan view at y 840 - 15.
    const float yB = 825;
    const float xEdge = 275 + aZ, r = 4; // 8 mm stirrup
    const float yC = yB - (4 + record.values.coverExcess);
    EXPECT_TRUE(verticalLineFrom(toPixel(xEdge + r), toPixel(yC)));
    EXPECT_TRUE(verticalLineFrom(toPixel(xEdge - r), toPixel(yC)));
    // The supplementary leg stays left of the anchor.
    const float xSupp = 275 - aZ, rs = 5;
    EXPECT_TRUE(verticalLineFrom(toPixel(xSupp + rs), toPixel(yB - (5 + record.values.coverExcess))));
    EXPECT_FALSE(verticalLineFrom(toPixel(275 - aZ + r), toPixel(yC)));

}

// Invariants over a table of positions, in both locales.
struct RedrawPosition {
    std::string name;
    std::function<void(DesignState&, FakeServices&)> set;
};
void PrintTo(const RedrawPosition& p, std::ostream* os) { *os << p.name; }

class RedrawInvariants : public RedrawTest, public ::testing::WithParamInterface<RedrawPosition> {};

TEST_P(RedrawInvariants, AnchorsBoltsLabelsAndImage)
{
    GetParam().set(ds, fake);
    for (const char* locale : {"C", "de_DE"}) {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        const DesignState before = ds;
        paint();
        const int p = ds.Schienenprofil;
        const float z = record.values.zoom;
        ASSERT_TRUE(z > 0) << locale;
        // Drawing values are gone again.
        EXPECT_EQ(ds.Randabstand1, before.Randabstand1);
        EXPECT_EQ(ds.Randabstand4, before.Randabstand4);
        EXPECT_EQ(ds.BetonDicke, before.BetonDicke);
        // Anchors where the state puts them (front view, drawn edges).
        const float R1 = std::min(ds.Randabstand1, ds.EdgeDrawCap);
        const auto anchors = find(Primitive::Ellipse, kAnchorGrey);
        ASSERT_EQ(anchors.size(), ds.AnzahlAnker[p]);
        for (int k = 1; k <= ds.AnzahlAnker[p]; ++k) {
            const float x = 100 + (R1 + ds.ProfileTable[p][4] + (k - 1) * drawn().AnchorSpacing[p]) * z;
            const QRect r = QRect(anchors[k - 1].a, anchors[k - 1].b);
            EXPECT_LE(std::abs(r.center().x() - x), 1.5f) << k;
        }
        // Bolts at LoadX: a red tension arrow leaves the plan-view face at
        // every load.
        QVector<int> red;
        for (const Primitive& pr : rec.primitives())
            if (pr.kind == Primitive::Line && pr.pen.color == kLoadRed && pr.a.x() == pr.b.x()) red.push_back(pr.a.x());
        for (int j = 1; j <= ds.AnzahlLast; ++j) {
            const int x = toPixel(100 + (R1 + drawn().LoadX[j]) * z);
            EXPECT_TRUE(red.contains(x)) << "load " << j;
        }
        // Label texts are the state's values.
        EXPECT_EQ(outputs.labels.texts[4], FormatFixed(ds.ChannelLength, 6, 0));
        EXPECT_EQ(outputs.labels.texts[11], FormatFixed(ds.BetonDicke, 6, 0) + (ds.BetonDicke > record.values.drawnDepth ? "*" : ""));
        if (ds.AnzahlAnker[p] >= 2) {
            // Each spacing with its number where the numbers, centred over
            // their spacings, stand clearly apart and, written with up to
            // two decimals, add up to the anchors' span (the channel's length
            // less the outer anchors' end distances); equal spacings too
            // narrow for a number each (the numbers would meet or come within
            // two pixels), or whose numbers would not add up, are
            // dimensioned once with the span: "k × s" where k times s as
            // written is that span, else the span.
            const QString& label = outputs.labels.texts[9];
            const double span = static_cast<double>(ds.ChannelLength) - 2.0 * ds.ProfileTable[p][4];
            const int spacings = ds.AnzahlAnker[p] - 1;
            QString spacing;
            for (int decimals = 0; decimals <= 2 && spacing.isEmpty(); ++decimals) {
                const double unit = std::pow(10.0, -decimals);
                const double written = std::round(span / spacings / unit) * unit;
                if (std::fabs(written * spacings - span) < 0.005) spacing = FormatFixed(written, 6, decimals);
            }
            const auto value = [](QString t) { return t.replace(DecimalSeparator(), QLatin1Char('.')).toDouble(); };
            const QStringList factors = label.split(QStringLiteral(" \u00d7 "));
            const bool once = factors.size() == 2 ? factors[0].toInt() == ds.AnzahlAnker[p] - 1
                                                        && std::fabs(factors[0].toInt() * value(factors[1]) - span) < 0.005
                                                  : std::fabs(value(label) - span) < 0.005;
            const auto number = std::find_if(rec.primitives().begin(), rec.primitives().end(), [&](const Primitive& t) {
                return t.kind == Primitive::Text && t.text == label;
            });
            const float width = number == rec.primitives().end()
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(FixedMetrics(spacing, number->font).width());
            const float room = drawn().AnchorSpacing[p] * z;
            if (number == rec.primitives().end()) {
                ADD_FAILURE() << label.toStdString() << " not drawn";
            } else if (spacing.isEmpty()) {
                EXPECT_TRUE(once) << label.toStdString();
            } else if (ds.AnzahlAnker[p] == 2 || width + 8 < room) {
                EXPECT_EQ(label, spacing) << width << " px in " << room;
            } else if (width + 2 >= room) {
                EXPECT_TRUE(once) << label.toStdString() << ", " << width << " px in " << room;
            } else {
                EXPECT_TRUE(label == spacing || once) << label.toStdString();
            }
        }
        EXPECT_EQ(outputs.labels.texts[6], ForceLabel(QStringLiteral("Vyd"), 1, ds.KraftVy[1]));
        EXPECT_EQ(outputs.labels.texts[10], ForceLabel(QStringLiteral("Nd"), 1, ds.KraftN[p][1]));
        if (ds.Abstand > 0) {
            EXPECT_EQ(outputs.labels.texts[12], FormatFixed(ds.Abstand, 6, 0));
        }
        // Nothing outside the image.
        DesignState copy = before;
        const ChannelPicture pic = RenderChannelViews(copy, fake.sv.pages, 1170, 1100, FixedMetrics);
        const QRect drawn = rec.bounds().translated(pic.shift);
        if (rec.bounds().left() < 0) {
            EXPECT_EQ(pic.shift.x(), -rec.bounds().left());
        }
        EXPECT_TRUE(QRect(QPoint(0, 0), pic.image.size()).contains(drawn))
            << drawn.left() << "," << drawn.top() << " " << drawn.right() << "," << drawn.bottom() << " in "
            << pic.image.width() << "x" << pic.image.height();
        QLocale::setDefault(saved);
    }
}

void AllEdges(DesignState& ds, float c)
{
    ds.Randabstand1Enable = ds.Randabstand2Enable = ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    ds.Randabstand1 = ds.Randabstand2 = ds.Randabstand3 = ds.Randabstand4 = c;
}

std::vector<RedrawPosition> Positions()
{
    std::vector<RedrawPosition> out = {
        {"default", [](DesignState&, FakeServices&) {}},
        {"fifty_any_loads",
         [](DesignState& ds, FakeServices& f) {
             f.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
             ds.ChannelLength = 3000;
             ds.AnzahlAnker[1] = AnchorCountForLength(ds, 1);
             ds.AnzahlLast = 50;
             for (int j = 1; j <= 50; ++j) {
                 ds.KraftX1[j] = 30.0f + 58.0f * (j - 1);
                 ds.KraftN[1][j] = 1.5f * j;
                 ds.KraftVy[j] = j % 2 ? 2.0f : -2.0f;
                 ds.KraftVx[j] = j % 3 ? 1.0f : -1.0f;
             }
         }},
        {"edges_at_minimum", [](DesignState& ds, FakeServices&) { AllEdges(ds, ds.MinEdgeDistance[1]); }},
        {"edges_at_400", [](DesignState& ds, FakeServices&) { AllEdges(ds, 400); }},
        {"stand_off_30", [](DesignState& ds, FakeServices&) { ds.Abstand = 30; }},
        // A small member fits at about 1.5 px/mm: the dimensions of edges
        // c1,2 and c1,1 reach left of the image's corner.
        {"small_member_all_edges",
         [](DesignState& ds, FakeServices&) {
             AllEdges(ds, 50);
             ds.BetonDicke = 100;
         }},
    };
    for (int p = 1; p <= 9; ++p) {
        for (bool longest : {false, true}) {
            out.push_back({"profile" + std::to_string(p) + (longest ? "_longest" : "_shortest"), [p, longest](DesignState& ds, FakeServices&) {
                               ds.Schienenprofil = p;
                               ds.ChannelLength = longest ? 6000.0f : ds.MinChannelLength[p];
                               ds.AnzahlAnker[p] = AnchorCountForLength(ds, p);
                           }});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Positions, RedrawInvariants, ::testing::ValuesIn(Positions()),
                         [](const ::testing::TestParamInfo<RedrawPosition>& info) {
                             return info.param.name;
                         });

// One value a picture draws from, changed.
struct DrawnChange {
    const char* name;
    std::function<void(DesignState&, FakeServices&, QSize&)> apply;
};

const DrawnChange kDrawnChanges[] = {
    {"member thickness", [](DesignState& ds, FakeServices&, QSize&) { ds.BetonDicke += 40; }},
    {"channel length", [](DesignState& ds, FakeServices&, QSize&) { ds.ChannelLength += 100; }},
    {"stand-off", [](DesignState& ds, FakeServices&, QSize&) { ds.Abstand += 15; }},
    {"load", [](DesignState& ds, FakeServices&, QSize&) { ds.KraftVy[1] += 1; }},
    {"view title", [](DesignState& ds, FakeServices&, QSize&) {
         ds.TitleFrontView = QStringLiteral("Front");
         ds.TitlePlanView = QStringLiteral("Plan");
         ds.TitleSectionView = QStringLiteral("Section");
     }},
    {"edge box of the concrete page",
     [](DesignState&, FakeServices& f, QSize&) {
         f.PresetChecked(CheckId::Form03_ChB_Randabstand3, !f.sv.pages.IsChecked(CheckId::Form03_ChB_Randabstand3));
     }},
    {"available area", [](DesignState&, FakeServices&, QSize& area) { area -= QSize(170, 100); }},
    {"manual zoom",
     [](DesignState& ds, FakeServices&, QSize&) {
         ds.DrawManualZoom = 1;
         ds.UserZoom = 1.3f;
     }},
    {"view mode", [](DesignState& ds, FakeServices&, QSize&) { ds.CurrentViewMode = (ds.CurrentViewMode + 1) % 4; }},
    // The member is drawn cut to a depth that grows with the cover beyond
    // the channel's height.
    {"cover of a member drawn cut",
     [](DesignState& ds, FakeServices&, QSize&) {
         ds.BetonDicke = 4000;
         ds.BetonDeckung = ds.ChannelHeight[ds.Schienenprofil] + 60;
     }},
    {"load arrangement of the load page",
     [](DesignState&, FakeServices& f, QSize&) {
         f.PresetItemIndex(ListId::Form07_CB_Lasttyp, f.sv.pages.ItemIndex(ListId::Form07_CB_Lasttyp) == 3 ? 0 : 3);
     }},
    {"language of the load page's list",
     [](DesignState&, FakeServices& f, QSize&) {
         f.PresetList(ListId::Form07_CB_Lasttyp, {"single", "pair", "row", "any"},
                      f.sv.pages.ItemIndex(ListId::Form07_CB_Lasttyp));
     }},
    {"decimal separator", [](DesignState&, FakeServices&, QSize&) { QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); }},
};

// Values a drawing never draws from: the shared result cells, which every
// routine writes before it reads them and which an exit handler leaves
// holding the text of its edit.
const DrawnChange kUndrawnChanges[] = {
    {"result cells", [](DesignState& ds, FakeServices&, QSize&) {
         ds.ScratchText = QStringLiteral("62,5");
         ds.ScratchInt = 77;
         ds.RangeMin = 1e6f;
         ds.RangeMax = -1e6f;
     }},
};

class KeptPictures : public RedrawTest, public ::testing::WithParamInterface<RedrawPosition> {
protected:
    // The state as a recording of the drawing leaves it.
    bool leftAsByARecording(const DesignState& expected) { return ds == expected; }
    // The picture of the state as a redraw without a kept picture makes it.
    QImage fresh(QSize area)
    {
        DesignState copy = ds;
        return RenderChannelViews(copy, fake.sv.pages, static_cast<float>(area.width()),
                                  static_cast<float>(area.height()), FixedMetrics)
            .image;
    }
    // A redraw without a kept picture of a copy of the state: its picture,
    // and the state the recording of the drawing leaves. A redraw reads the
    // state and writes none of it, so the picture stands for every
    // redraw of the state until a value changes.
    struct Fresh {
        QImage picture;
        DesignState left;
    };
    Fresh recorded(QSize area)
    {
        Fresh out{QImage(), ds};
        out.picture = RenderChannelViews(out.left, fake.sv.pages, static_cast<float>(area.width()),
                                         static_cast<float>(area.height()), FixedMetrics)
                          .image;
        return out;
    }
    QImage redraw(PictureCache& pictures, QSize area)
    {
        return RenderChannelViews(ds, fake.sv.pages, static_cast<float>(area.width()), static_cast<float>(area.height()),
                                  FixedMetrics, pictures)
            .image;
    }
};

// In every view mode: a redraw with nothing changed records nothing and
// keeps the picture it has, pixel for pixel the picture a new render makes;
// after any one value changed, the picture is that of a new render of the
// changed state, and a change that shows was recorded once.
TEST_P(KeptPictures, NothingChangedKeepsThePictureAChangeShowsTheNewOne)
{
    for (int mode = ViewLayout::All; mode <= ViewLayout::Section; ++mode) {
        for (const DrawnChange& change : kDrawnChanges) {
            SCOPED_TRACE(::testing::Message() << "view mode " << mode << ", " << change.name);
            const LocaleScope pointSeparator("C");
            SetDefaultDesignState(ds, fake.sv);
            fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
            fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, false);
            GetParam().set(ds, fake);
            ds.CurrentViewMode = mode;
            QSize area(1170, 1000);
            PictureCache pictures;
            // The first drawing of a state sets what the next one reads.
            redraw(pictures, area);
            const QImage first = redraw(pictures, area);
            const int made = pictures.renders(), recorded = pictures.recordings();
            ds.ScratchText = QStringLiteral("62,5"); // as an exit handler leaves it
            const Fresh unchanged = this->recorded(area);
            EXPECT_TRUE(redraw(pictures, area) == first);
            EXPECT_TRUE(leftAsByARecording(unchanged.left))
                << "a redraw that recorded nothing left the state otherwise than a recording";
            EXPECT_EQ(pictures.recordings(), recorded) << "a redraw with nothing changed recorded the drawing";
            EXPECT_EQ(pictures.renders(), made) << "a redraw with nothing changed rendered";
            EXPECT_TRUE(first == unchanged.picture) << "the kept picture is not the drawing of the state";

            change.apply(ds, fake, area);
            const QImage expected = fresh(area);
            EXPECT_TRUE(redraw(pictures, area) == expected) << "the picture after the change is stale";
            EXPECT_LE(pictures.recordings(), recorded + 1);
            if (!(expected == first)) {
                EXPECT_EQ(pictures.recordings(), recorded + 1);
                EXPECT_EQ(pictures.renders(), made + 1);
            }
            // The next redraw (the exit of the next field) keeps the picture
            // only if it is the drawing of the state the change left.
            EXPECT_TRUE(redraw(pictures, area) == expected) << "the picture the change left is stale";
        }
    }
}

// A redraw after values no drawing reads changed records nothing; the
// picture it keeps is the one a new render of the changed state makes, and
// the state is left as a recording leaves it.
TEST_P(KeptPictures, ResultCellsLeftByAHandlerRecordNothing)
{
    for (int mode = ViewLayout::All; mode <= ViewLayout::Section; ++mode) {
        for (const DrawnChange& change : kUndrawnChanges) {
            SCOPED_TRACE(::testing::Message() << "view mode " << mode << ", " << change.name);
            SetDefaultDesignState(ds, fake.sv);
            fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
            GetParam().set(ds, fake);
            ds.CurrentViewMode = mode;
            QSize area(1170, 1000);
            PictureCache pictures;
            redraw(pictures, area);
            redraw(pictures, area); // with what the first drawing set for the next
            const int recorded = pictures.recordings();
            change.apply(ds, fake, area);
            const Fresh expected = this->recorded(area);
            EXPECT_TRUE(redraw(pictures, area) == expected.picture) << "the kept picture is not the drawing of the state";
            EXPECT_EQ(pictures.recordings(), recorded);
            EXPECT_TRUE(leftAsByARecording(expected.left)) << "the result cells are not those a recording leaves";
        }
    }
}

// The loads' layout moves the design run's progress bar on by 27 steps of
// 100 where the core lays them out anew; a redraw, which lays them out on
// its own copy, moves it not at all, whether it records or keeps its
// picture.
TEST_P(KeptPictures, OnlyTheCoreMovesTheProgressBarOn)
{
    GetParam().set(ds, fake);
    ds.ResultsValid = 0;
    const QSize area(1170, 1000);
    PictureCache pictures;
    for (int round = 1; round <= 3; ++round) {
        const int before = fake.progress;
        redraw(pictures, area);
        EXPECT_EQ(fake.progress, before) << "redraw " << round;
        UpdateDerivedValues(ds, fake.sv);
        EXPECT_EQ(fake.progress - before, 27) << "core step " << round;
    }
}

// The drawing draws nothing from what the shared result cells held before
// it: every cell it reads it has written first.
TEST_P(KeptPictures, TheResultCellsHeldBeforeDrawNothing)
{
    GetParam().set(ds, fake);
    for (int mode = ViewLayout::All; mode <= ViewLayout::Section; ++mode) {
        SCOPED_TRACE(::testing::Message() << "view mode " << mode);
        ds.CurrentViewMode = mode;
        QVector<Primitive> drawn[2];
        for (int k = 0; k < 2; ++k) {
            auto copy = std::make_unique<DesignState>(ds);
            copy->ScratchText = k ? QStringLiteral("62,5") : QString();
            copy->ScratchInt = k ? -40 : 0;
            copy->RangeMin = k ? -1e6f : 0.0f;
            copy->RangeMax = k ? 3e5f : 0.0f;
            RecordingCanvas canvas(FixedMetrics);
            PaintChannelViews(*copy, fake.sv.pages, canvas, 1170, 1000);
            drawn[k] = canvas.primitives();
        }
        EXPECT_TRUE(drawn[0] == drawn[1]);
    }
}

// Each part of the record a picture is drawn from is needed in the
// comparison that keeps pictures: a change of that part alone changes the
// picture, and the records before and after it differ in that part alone
// (made equal in it, they are equal), so that with the part left out of
// the comparison the picture before would be kept.
TEST_P(KeptPictures, EachPartOfTheRecordAloneTellsThePicturesApart)
{
    using Change = std::function<void(DesignState&, FakeServices&, QSize&)>;
    using LeaveOut = std::function<void(PictureInputs& before, const PictureInputs& after)>;
    struct LeftOut {
        const char* part;
        Change setUp, change;
        LeaveOut leaveOut;
    };
    const Change nothing = [](DesignState&, FakeServices&, QSize&) {};
    // Hooked supplementary stirrups turn along the channel near the
    // cross edge c1,1, which the concrete page's box says is there.
    const Change hookedStirrupsNearAnEdge = [](DesignState& ds, FakeServices& f, QSize&) {
        ds.ZbewehrungEnable = 1;
        ds.DurchmesBug[ds.Schienenprofil] = 8;
        ds.Bugelform[ds.Schienenprofil] = 1;
        ds.AnzAnker[ds.Schienenprofil] = 1;
        ds.minSchenkelLgZ[ds.Schienenprofil] = 300;
        ds.Randabstand4 = 100;
        f.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
    };
    const LeftOut cases[] = {
        {"area", nothing, [](DesignState&, FakeServices&, QSize& area) { area -= QSize(170, 100); },
         // with the scale fitted to it
         [](PictureInputs& before, const PictureInputs& after) {
             before.area = after.area;
             before.panel = after.panel;
             before.values = after.values;
         }},
        {"separator", nothing,
         [](DesignState&, FakeServices&, QSize&) { QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); },
         [](PictureInputs& before, const PictureInputs& after) { before.separator = after.separator; }},
        {"page answers", hookedStirrupsNearAnEdge,
         [](DesignState&, FakeServices& f, QSize&) { f.PresetChecked(CheckId::Form03_ChB_Randabstand4, false); },
         [](PictureInputs& before, const PictureInputs& after) {
             before.pages = after.pages;
             before.stateToWrite().StirrupTurned = after.state().StirrupTurned;
         }},
        {"state", nothing, [](DesignState& ds, FakeServices&, QSize&) { ds.BetonDicke += 40; },
         // with the panel and the scale the state's extent takes
         [](PictureInputs& before, const PictureInputs& after) {
             before.stateToWrite() = after.state();
             before.panel = after.panel;
             before.values = after.values;
         }},
    };
    for (const LeftOut& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.part << " left out");
        const LocaleScope pointSeparator("C");
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
        fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, false);
        GetParam().set(ds, fake);
        QSize area(1170, 1000);
        c.setUp(ds, fake, area);
        const auto record = [&](PictureInputs& into) {
            DeriveChannelPicture(ds, fake.sv.pages, {QSizeF(area), QSize(0, 0)}, FixedMetrics, into);
        };
        PictureInputs before, after;
        record(before);
        const QImage first = fresh(area);
        c.change(ds, fake, area);
        record(after);
        ASSERT_FALSE(fresh(area) == first) << "the change shows nothing";
        EXPECT_FALSE(before == after);
        c.leaveOut(before, after);
        EXPECT_TRUE(before == after) << "the change reached more of the record than its part";
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, KeptPictures, ::testing::ValuesIn(Positions()),
                         [](const ::testing::TestParamInfo<RedrawPosition>& info) {
                             return info.param.name;
                         });

// Every kind of picture, drawn from a state the core has not brought up to
// date (the derive step then writes values other than those it read), on
// either tab and in each view mode: a second redraw of the unchanged state
// derives and records nothing and keeps the picture; a changed input gives
// the picture a new render makes.
TEST_F(RedrawTest, ASecondRedrawOfAnUnchangedStateDerivesNothing)
{
    enum Tab { Channel, Bracket };
    struct Kind {
        const char* name;
        Tab tab;
        std::function<void(DesignState&, FakeServices&)> set;
    };
    const auto arrangement = [](int shown) {
        return [shown](DesignState& ds, FakeServices& f) {
            f.PresetItemIndex(ListId::Form07_CB_Lasttyp, shown - 1);
            ds.ResultsValid = 0;
            ds.AnzahlLast = 3;
            ds.Lastabst = 120;
            // Characteristic loads, which the layout takes from load 1 for
            // the loads of a pair or continuous loads.
            ds.BemesEnable = 0;
            ds.LastNg[1] = 2;
            ds.LastNq[1] = 1.5f;
            ds.LastVyg[1] = 1;
            ds.LastVyq[1] = -0.5f;
            ds.LastVxg[1] = 0.5f;
            ds.LastVxq[1] = 0.25f;
            for (int j = 1; j <= 3; ++j) {
                ds.KraftX1[j] = 60.0f * j;
                ds.LoadX[j] = 7.0f * j; // laid out anew by the derive step
            }
        };
    };
    const auto bracket = [](int variant) {
        return [variant](DesignState& ds, FakeServices&) {
            ds.Durchmesser[ds.Schienenprofil] = BoltSize::M12;
            ds.KonBerJ = variant;
            const float left =
                variant == BracketVariant::General ? ds.KonX : ds.ChannelLength / 2 - ds.KonB / 2;
            for (int j = 1; j <= ds.KonBoltAnz; ++j) ds.LoadX[j] = left + ds.KonBoltX[j];
            // What the analysis works out is not stored: the bolts' loads
            // and number, the bracket's place on the member.
            ds.AnzahlLast = 1;
            ds.KraftVx.fill(0.5f);
            ds.KraftVy.fill(-0.5f);
            ds.KonAr2OverEdge = ds.KonDepthInMember = -1;
            ds.KonMxdEnd = ds.KonMydEnd = ds.KonMzdEnd = 99;
        };
    };
    const Kind kinds[] = {
        {"as set", Channel, [](DesignState& ds, FakeServices&) { ds.AnchorType = AnchorType::Last; }},
        {"characteristic loads", Channel,
         [](DesignState& ds, FakeServices&) {
             ds.BemesEnable = 0;
             ds.LastNg[1] = 2;
             ds.LastNq[1] = 1.5f;
             ds.LastVyg[1] = 1;
             ds.LastVxq[1] = 0.5f;
         }},
        {"single load", Channel, arrangement(LoadArrangement::Single)},
        {"pair", Channel, arrangement(LoadArrangement::Pair)},
        {"continuous loads", Channel, arrangement(LoadArrangement::Continuous)},
        {"any loads", Channel, arrangement(LoadArrangement::Any)},
        {"edges and member cut, longer channel, stand-off", Channel,
         [](DesignState& ds, FakeServices&) {
             AllEdges(ds, 2000);
             ds.BetonDicke = 3000;
             ds.ChannelLength = 900;
             ds.AnzahlAnker[1] = 3;
             ds.Abstand = 30;
         }},
        {"reinforcement", Channel,
         [](DesignState& ds, FakeServices& f) {
             const int p = ds.Schienenprofil;
             ds.ZbewehrungEnable = 1;
             ds.DurchmesBug[p] = 8;
             ds.Bugelform[p] = 1;
             ds.AnzAnker[p] = 1;
             ds.minSchenkelLgZ[p] = 300;
             ds.RandBewehrung = EdgeReinforcementKind::EdgeBarWithStirrups;
             ds.DurchmesRand2[p] = 12;
             ds.RandDurchmesBugUsed[p] = 8;
             ds.RandBugelAbstand[p] = 150;
             ds.minSchenkelLgQ[p] = 400;
             ds.Randabstand4Enable = 1;
             ds.Randabstand4 = 100;
             ds.Randabstand3 = 1200;
             ds.BetonDicke = 2500;
             ds.StirrupTurned = 1 - ds.StirrupTurned;
             f.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
         }},
        {"slab-top bracket", Bracket, bracket(BracketVariant::SlabTop)},
        {"slab-edge bracket", Bracket, bracket(BracketVariant::SlabEdge)},
        {"general bracket", Bracket, bracket(BracketVariant::General)},
        {"slab-edge bracket, edges and member cut", Bracket,
         [&bracket](DesignState& ds, FakeServices& f) {
             bracket(BracketVariant::SlabEdge)(ds, f);
             AllEdges(ds, 1000);
             ds.BetonDicke = 2000;
         }},
    };
    const QSize area(1300, 1000);
    const auto render = [&](Tab tab, PictureCache* pictures) {
        const float w = static_cast<float>(area.width()), h = static_cast<float>(area.height());
        if (!pictures) {
            return tab == Channel ? RenderChannelViews(ds, fake.sv.pages, w, h, FixedMetrics).image
                                  : RenderBracketViews(ds, fake.sv.pages, w, h, FixedMetrics).image;
        }
        return tab == Channel ? RenderChannelViews(ds, fake.sv.pages, w, h, FixedMetrics, *pictures).image
                              : RenderBracketViews(ds, fake.sv.pages, w, h, FixedMetrics, *pictures).image;
    };
    for (const Kind& kind : kinds) {
        const int lastMode = kind.tab == Channel ? ViewLayout::Section : ViewLayout::BracketSection;
        for (int mode = ViewLayout::All; mode <= lastMode; ++mode) {
            SCOPED_TRACE(::testing::Message() << kind.name << ", view mode " << mode);
            SetUp();
            kind.set(ds, fake);
            ds.CurrentViewMode = mode;
            PictureCache pictures;
            const QImage first = render(kind.tab, &pictures);
            const int derived = pictures.derives(), recorded = pictures.recordings();
            ASSERT_EQ(derived, 1);
            EXPECT_TRUE(render(kind.tab, &pictures) == first);
            EXPECT_EQ(pictures.derives(), derived) << "a redraw of the unchanged state derived";
            EXPECT_EQ(pictures.recordings(), recorded);

            // A longer channel, wider edges and a thicker fixture (a longer
            // bolt): every view's extent or its dimensions change.
            ds.ChannelLength += 40;
            ds.Anbauteildicke += 15;
            ds.Randabstand1 += 40;
            ds.Randabstand3 += 40;
            const QImage expected = render(kind.tab, nullptr);
            ASSERT_FALSE(expected == first) << "the change shows nothing";
            EXPECT_TRUE(render(kind.tab, &pictures) == expected) << "the picture after the change is stale";
            EXPECT_EQ(pictures.derives(), derived + 1);
            EXPECT_EQ(pictures.recordings(), recorded + 1);
            render(kind.tab, &pictures);
            EXPECT_EQ(pictures.derives(), derived + 1) << "a redraw of the changed state derived again";
        }
    }
}

// The buffers behind the pictures, as the drawing tab uses them: the image
// shows the last picture and lets go of the one before. A changed drawing
// is painted into a buffer nobody shows any more, never into one that
// someone still holds; either way the pixels are those of a picture made on
// its own. Buffers only grow: a picture a little larger or smaller than the
// last, as a thicker member or a wider label makes it, fits a buffer there
// is. A larger size takes one buffer; its second comes when the tab
// prepares it, once the size has held.
RecordingCanvas CrossAt(int x)
{
    RecordingCanvas rec(FixedMetrics);
    rec.setPenWidth(3);
    rec.line(static_cast<float>(x), 20, static_cast<float>(x + 60), 140);
    rec.setBrushColor(Qt::yellow);
    rec.rectangle(static_cast<float>(x), 150, static_cast<float>(x + 40), 190);
    rec.textOut(static_cast<float>(x), 200, QStringLiteral("%1 mm").arg(x));
    return rec;
}

TEST(PictureBuffers, ChangesPaintIntoABufferNoLongerShownThatHoldsThem)
{
    const QSize panel(480, 320);
    PictureCache pictures;
    QImage shown; // the image of the tab
    std::vector<const uchar*> bits;
    for (int x = 20; x <= 140; x += 20) {
        shown = pictures.pictureOf(CrossAt(x), panel).image;
        EXPECT_TRUE(shown == PictureOfRecording(CrossAt(x), panel).image) << "x " << x;
        bits.push_back(shown.constBits());
        if (x == 20) {
            EXPECT_EQ(pictures.buffers(), 1) << "the first picture of a size took a second buffer at once";
            pictures.prepareSpare();
        }
    }
    EXPECT_EQ(pictures.renders(), 7);
    EXPECT_EQ(pictures.buffers(), 2) << "a change of the same size took a new buffer";
    for (std::size_t i = 2; i < bits.size(); ++i) EXPECT_EQ(bits[i], bits[i - 2]) << "picture " << i;
    pictures.prepareSpare();
    EXPECT_EQ(pictures.buffers(), 2) << "a second buffer at hand was made anew";

    // Pictures a few pixels larger or smaller, back and forth, and one far
    // smaller: the two buffers serve them all.
    int x = 20;
    for (const QSize size : {QSize(486, 322), QSize(470, 316), QSize(486, 322), QSize(470, 316), QSize(220, 240)}) {
        shown = pictures.pictureOf(CrossAt(x), size).image;
        EXPECT_EQ(shown.size(), size);
        EXPECT_TRUE(shown == PictureOfRecording(CrossAt(x), size).image) << "x " << x;
        x += 20;
    }
    EXPECT_EQ(pictures.buffers(), 2) << "a picture a little larger or smaller than the last took a new buffer";

    // Someone keeps the picture shown: it stays as it is, the next pictures
    // take a buffer of their own.
    {
        const QImage held = shown;
        const QImage heldPixels = held.copy();
        for (x = 200; x <= 240; x += 20) {
            shown = pictures.pictureOf(CrossAt(x), panel).image;
            EXPECT_TRUE(shown == PictureOfRecording(CrossAt(x), panel).image) << "x " << x;
        }
        EXPECT_TRUE(held == heldPixels) << "a picture still held was painted over";
        EXPECT_EQ(pictures.buffers(), 3);
    }

    // A larger window, as in a resize: one buffer for the larger size, the
    // size held, the second buffer, then none.
    const QSize larger(960, 640);
    shown = pictures.pictureOf(CrossAt(20), larger).image;
    EXPECT_EQ(shown.size(), larger);
    EXPECT_TRUE(shown == PictureOfRecording(CrossAt(20), larger).image);
    EXPECT_EQ(pictures.buffers(), 4);
    pictures.prepareSpare();
    for (x = 40; x <= 100; x += 20) {
        shown = pictures.pictureOf(CrossAt(x), larger).image;
        EXPECT_TRUE(shown == PictureOfRecording(CrossAt(x), larger).image) << "x " << x;
        EXPECT_EQ(pictures.buffers(), 5) << "x " << x;
    }
}

// A picture zoomed beyond a large screen's size is made anew each time and
// keeps no second buffer of tens of megabytes; zoomed out again, the window's
// pictures take buffers of their own size and hold on to them.
TEST(PictureBuffers, APictureBeyondALargeScreenKeepsNoSecondBuffer)
{
    const QSize zoomed(4000, 2500), panel(480, 320);
    PictureCache pictures;
    QImage shown = pictures.pictureOf(CrossAt(20), zoomed).image;
    pictures.prepareSpare();
    for (const int x : {40, 60}) shown = pictures.pictureOf(CrossAt(x), zoomed).image;
    EXPECT_TRUE(shown == PictureOfRecording(CrossAt(60), zoomed).image);
    EXPECT_EQ(pictures.buffers(), 3) << "a picture beyond a large screen was painted into a buffer kept for it";

    shown = pictures.pictureOf(CrossAt(20), panel).image;
    pictures.prepareSpare();
    EXPECT_EQ(pictures.buffers(), 5) << "the window's size took a buffer of the zoomed picture";
    for (const int x : {40, 60, 80}) {
        shown = pictures.pictureOf(CrossAt(x), panel).image;
        EXPECT_TRUE(shown == PictureOfRecording(CrossAt(x), panel).image) << "x " << x;
    }
    EXPECT_EQ(pictures.buffers(), 5);
}

// A picture outlives the cache it came from: it keeps its pixels.
TEST(PictureBuffers, APictureKeepsItsPixelsWhenTheCacheIsGone)
{
    const QSize panel(480, 320);
    QImage kept;
    {
        PictureCache pictures;
        kept = pictures.pictureOf(CrossAt(60), panel).image;
        pictures.prepareSpare();
        pictures.pictureOf(CrossAt(80), panel);
    }
    EXPECT_TRUE(kept == PictureOfRecording(CrossAt(60), panel).image);
}

// The panel in a scroll box of 1000 x 600 whose bars are 14 wide and 12
// high: only padded where the drawing is smaller, it leaves the room of the
// bar the other side brings, so that no second bar scrolls through white.
TEST(ScrollBarRoom, APanelPaddedToTheBoxLeavesTheOtherSidesBar)
{
    const QSize area(1000, 600), bars(14, 12);
    struct Case {
        const char* what;
        QSize needed, panel;
    };
    const Case cases[] = {
        {"smaller both ways", {400, 300}, {1000, 600}},
        {"wider, low", {2500, 300}, {2500, 588}},
        {"wider, as high as the bar leaves", {2500, 588}, {2500, 588}},
        {"wider, higher than the bar leaves", {2500, 595}, {2500, 595}},
        {"taller, narrow", {400, 900}, {986, 900}},
        {"taller, wider than the bar leaves", {995, 900}, {995, 900}},
        {"larger both ways", {2500, 900}, {2500, 900}},
        {"exactly the box", {1000, 600}, {1000, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelWithScrollBars(c.needed, area, bars), c.panel) << c.what;
        EXPECT_EQ(PanelWithScrollBars(c.needed, area, QSize(0, 0)), c.needed.expandedTo(area))
            << c.what << ", without bars";
    }
}

// Recordings of a drawing with many loads take a megabyte: each records
// into the room of the recording before last (or the room made once the
// area has kept its size), never into fresh memory, and the picture is the
// same as one recorded on its own.
TEST(PictureBuffers, RecordingsTakeTheRoomOfTheRecordingBeforeLast)
{
    const QSize panel(480, 320);
    PictureCache pictures;
    EXPECT_EQ(pictures.takeRecordingRoom().capacity(), 0) << "room before any recording";
    pictures.pictureOf(CrossAt(20), panel);
    pictures.prepareSpare();
    std::vector<const Primitive*> rooms;
    for (int x = 40; x <= 100; x += 20) {
        QVector<Primitive> room = pictures.takeRecordingRoom();
        ASSERT_GE(room.capacity(), 4096) << "x " << x;
        rooms.push_back(room.constData());
        RecordingCanvas rec(FixedMetrics, std::move(room), 4096);
        rec.setPenWidth(3);
        rec.line(static_cast<float>(x), 20, static_cast<float>(x + 60), 140);
        rec.textOut(static_cast<float>(x), 200, QStringLiteral("%1 mm").arg(x));
        EXPECT_EQ(rec.primitives().constData(), rooms.back()) << "x " << x;
        RecordingCanvas alone(FixedMetrics);
        rec.replayOnto(alone);
        const QImage expected = PictureOfRecording(alone, panel).image;
        EXPECT_TRUE(pictures.pictureOf(std::move(rec), panel).image == expected) << "x " << x;
    }
    for (std::size_t i = 2; i < rooms.size(); ++i) EXPECT_EQ(rooms[i], rooms[i - 2]) << "recording " << i;
}

// Every label of every view of the table of positions, set by the screen
// canvas, gives the pixels that QPainter's own text drawing gives: the box
// in the brush colour, the text in the label font from the font's ascent,
// turned about its corner.
class LabelPixels : public RedrawTest, public ::testing::WithParamInterface<RedrawPosition> {};

// The label alone in the middle of `image`, 360 px square, painted white
// first: by the screen canvas, or `plain`ly by QPainter. The images are
// painted over from one label to the next: a new one each time would be
// memory never touched before, which the address checks' allocator maps
// and unmaps anew, most of these tests' time.
const QImage& LabelAlone(QImage& image, const Primitive& label, bool plain)
{
    if (image.size() != QSize(360, 360) || image.format() != QImage::Format_RGB32)
        image = QImage(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QPoint at(180, 180);
    if (plain) {
        QPainter p(&image);
        test::SetLabelPlainly(p, at, label.text, label.font, label.brush);
    } else {
        PainterCanvas c(image);
        c.setFont(label.font);
        c.setBrushColor(label.brush);
        c.textOut(static_cast<float>(at.x()), static_cast<float>(at.y()), label.text);
    }
    return image;
}

TEST_P(LabelPixels, EveryLabelAsQPainterSetsIt)
{
    GetParam().set(ds, fake);
    for (int mode = ViewLayout::All; mode <= ViewLayout::Section; ++mode) {
        ds.CurrentViewMode = mode;
        RecordingCanvas labels(LabelTextExtent);
        PaintChannelViews(ds, fake.sv.pages, labels, 1170, 1000);
        QImage set, plain;
        for (const Primitive& p : labels.primitives()) {
            if (p.kind != Primitive::Text) continue;
            // QPainter's own picture keeps nothing from one label to the next.
            LabelAlone(plain, p, true);
            // Twice: the second time the label's layout may come from
            // before, and its stamp, made in between.
            for (int round = 0; round < 2; ++round) {
                EXPECT_TRUE(LabelAlone(set, p, false) == plain)
                    << "mode " << mode << ", \"" << p.text.toStdString() << "\" at " << p.font.angle / 10 << " deg";
                PrepareLabelStamps();
            }
        }
    }
}

// Titles of the three interface languages and signs outside Latin-1, whose
// glyphs may come from another font than the label font: upright and
// turned, in the small and normal label heights.
TEST(LabelPixelsOfTexts, TitlesOfEveryLanguageAsQPainterSetsThem)
{
    const QString texts[] = {QStringLiteral("Vorderansicht"), QStringLiteral("Front view"),
                             QStringLiteral("前视图"), QStringLiteral("俯视图 c₁ = 150"),
                             QStringLiteral("Ø 12 ≥ 3,5 kN")};
    QImage set, plain;
    for (const QString& text : texts)
        for (int height : {9, 13, 17})
            for (int angle : {0, 900}) {
                Primitive p;
                p.kind = Primitive::Text;
                p.text = text;
                p.brush = QColor(Qt::yellow);
                p.font.height = height;
                p.font.angle = angle;
                LabelAlone(plain, p, true);
                for (int round = 0; round < 2; ++round) {
                    EXPECT_TRUE(LabelAlone(set, p, false) == plain)
                        << "\"" << text.toStdString() << "\" " << height << " px at " << angle / 10 << " deg";
                    PrepareLabelStamps();
                }
            }
}

INSTANTIATE_TEST_SUITE_P(Positions, LabelPixels, ::testing::ValuesIn(Positions()),
                         [](const ::testing::TestParamInfo<RedrawPosition>& info) {
                             return info.param.name;
                         });

// The whole picture of every view mode of the table of positions (fifty
// loads among them), as the screen canvas paints it, equals the picture a
// plain QPainter gives when every primitive sets its pen, brush and font
// anew and every label is set from its text: whatever the screen canvas
// keeps from one primitive or one picture to the next changes no pixel,
// with lines, boxes and labels lying over one another.
class WholePicturePixels : public RedrawTest, public ::testing::WithParamInterface<RedrawPosition> {};

QImage PaintedPlainly(const RecordingCanvas& rec, QSize size, QPoint shift)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(shift);
    p.setBackgroundMode(Qt::OpaqueMode);
    for (const Primitive& pr : rec.primitives()) {
        p.setPen(test::PlainPen(pr.pen));
        p.setBackground(QBrush(pr.brush));
        p.setBrush(pr.brush);
        const QRect corners = QRect(pr.a, pr.b - QPoint(1, 1)).normalized();
        switch (pr.kind) {
        case Primitive::Line: p.drawLine(pr.a, pr.b); break;
        case Primitive::Rectangle: p.drawRect(corners); break;
        case Primitive::Ellipse: p.drawEllipse(corners); break;
        case Primitive::Text: test::SetLabelPlainly(p, pr.a, pr.text, pr.font, pr.brush); break;
        }
    }
    return image;
}

TEST_P(WholePicturePixels, EqualThePicturePaintedPlainly)
{
    GetParam().set(ds, fake);
    // The titles in German and in Chinese, whose signs come from a fallback
    // face; the numbers as the C and the German locale write them.
    const QString titles[][3] = {{QStringLiteral("Vorderansicht"), QStringLiteral("Draufsicht"), QStringLiteral("Schnitt")},
                                 {QStringLiteral("前视图"), QStringLiteral("顶视图"), QStringLiteral("截面")}};
    for (const auto& title : titles)
        for (const char* locale : {"C", "de_DE"}) {
            LocaleScope scope{locale};
            ds.TitleFrontView = title[0];
            ds.TitlePlanView = title[1];
            ds.TitleSectionView = title[2];
            for (int mode = ViewLayout::All; mode <= ViewLayout::Section; ++mode) {
                ds.CurrentViewMode = mode;
                RecordingCanvas drawing(LabelTextExtent);
                const QSize panel = PaintChannelViews(ds, fake.sv.pages, drawing, 1170, 1000);
                // The plain picture keeps nothing from one picture to the next:
                // painted once for both rounds' frame.
                QImage plain;
                QPoint plainShift;
                // Twice: the second picture may take what the first one kept
                // and the stamps made after it, as when the pictures rest.
                for (int round = 0; round < 2; ++round) {
                    if (round == 1) PrepareLabelStamps();
                    const ChannelPicture pic = PictureOfRecording(drawing, panel);
                    if (plain.size() != pic.image.size() || plainShift != pic.shift) {
                        plain = PaintedPlainly(drawing, pic.image.size(), pic.shift);
                        plainShift = pic.shift;
                    }
                    if (pic.image == plain) continue;
                    int differing = 0;
                    for (int y = 0; y < plain.height(); ++y)
                        for (int x = 0; x < plain.width(); ++x)
                            differing += pic.image.pixel(x, y) != plain.pixel(x, y);
                    ADD_FAILURE() << differing << " pixels differ: " << title[0].toStdString() << ", " << locale
                                  << ", view mode " << mode << ", round " << round;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Positions, WholePicturePixels, ::testing::ValuesIn(Positions()),
                         [](const ::testing::TestParamInfo<RedrawPosition>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace brevanto
