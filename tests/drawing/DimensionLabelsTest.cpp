// Value labels of the drawings: the hit rectangle, live entries, the hover
// repaint with its colours and conditions, the click, and both mappings from
// a label to its input checked against the tables they were written from.

#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DimensionLabels.h"
#include "drawing/DrawingKit.h"
#include "drawing/LoadColours.h"
#include "drawing/RecordingCanvas.h"
#include "tests/drawing/support/FixedMetrics.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brevanto {
namespace {

using test::FixedMetrics;

// The loads in their own colours, the other labels black.
const QColor kBlack(0, 0, 0), kBlue = kLoadBlue, kGreen = kLoadGreen, kRed = kLoadRed, kFuchsia(255, 0, 255);

// Stands in for the executor that a click hands its target to. Execute only appends a copy to
// runs, so a test can check both that a target was run and which one, and an empty runs shows that
// the click led to nothing.
struct RecordingExecutor : LabelTargetExecutor {
    std::vector<LabelTarget> runs;
    void Execute(const LabelTarget& t) override { runs.push_back(t); }
};

// Text primitives of a repaint by label text: colour and more.
std::map<QString, Primitive> TextsOf(const RecordingCanvas& rec)
{
    // Keyed by text, so two labels with the same text collapse into one entry and the later
    // primitive wins. Tests that compare the size of this map therefore need labels whose texts
    // differ.
    std::map<QString, Primitive> out;
    for (const Primitive& p : rec.primitives())
        if (p.kind == Primitive::Text) out[p.text] = p;
    return out;
}

// ---- Hit rectangle -----------------------------------------------------------------

TEST(LabelHitRectangle, BothOrientationsWithInclusiveBounds)
{
    // The expected side of each bound. A horizontal text runs right by its width and down by its
    // height from the written point; an upright one runs right by its height and up by its width,
    // so at (100, 200) with width 40 it reaches y 160.
    struct Case {
        float angle, px, py;
        bool inside;
    };
    // Written at (100, 200), height 12, width 40.
    const Case cases[] = {
        // horizontal: x 100..140, y 200..212
        {0, 100, 200, true}, {0, 140, 212, true}, {0, 140.5f, 205, false}, {0, 120, 212.5f, false},
        {0, 99.9f, 205, false}, {0, 120, 199.9f, false},
        // upright: x 100..112, y 160..200
        {899, 112, 160, true}, {899, 113, 180, false}, {899, 100, 200, true}, {899, 105, 200.5f, false},
        {899, 105, 159.5f, false}, {899, 130, 205, false},
        // any angle other than 0 counts as upright
        {1, 112, 160, true},
    };
    // The angle and point are streamed into the message because the rows share one expectation and
    // a failure would not tell them apart otherwise.
    for (const Case& c : cases)
        EXPECT_EQ(LabelRectContains(100, 200, 12, 40, c.angle, c.px, c.py), c.inside)
            << c.angle << " " << c.px << " " << c.py;
}

// Fixture for the drawing tab. paint() records the labels of a picture in out, shown() pairs them
// with the present state, and hoverAt() or a click then works on that pair. A test can change ds
// between these steps to separate what was recorded from what is read at the time of the hover.
class LabelTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults come first and the load list is filled afterwards. Counted from 0,
        // "beliebige Last" is item 3, the one anyLoads() selects.
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "regelmäßig", "beliebige Last"},
                        0);
    }
    void paint(float w = 1170, float h = 1000)
    {
        // Resetting out drops the labels of the previous picture, so only those the new one
        // records are live. The canvas is cleared again after painting, which keeps the texts of
        // the picture itself out of what a later hover is checked for.
        rec.clear();
        out = {};
        PaintChannelViews(ds, fake.sv.pages, rec, {QSizeF(w, h)}, out);
        rec.clear();
    }
    // The labels of the last picture, read with the state as it stands.
    ShownLabels shown() const
    {
        // Taken afresh on each call, so a change to ds counts at once while out.labels stays as
        // last painted. It is stored in a member, which still exists after the return when the
        // result is used, and is mutable because shown() is const.
        drawnNow = DrawnFieldsOf(ds);
        return {drawnNow, values, out.labels};
    }
    // What the labels read of the state, as it stands when they are read.
    mutable DrawnState drawnNow;
    // Middle of the recorded rectangle of an entry.
    QPointF middle(int i) const
    {
        // Slots used here: 1 and 2 the written point, 3 the height, 4 the width, 5 the angle. A
        // label at (200, 100) with height 19 and width 40 has its middle at (220, 109.5); upright
        // it would be (209.5, 80), as the width then runs upwards.
        const auto& r = out.labels.rects[i];
        if (r[5] == 0) return {r[1] + r[4] / 2, r[2] + r[3] / 2};
        return {r[1] + r[3] / 2, r[2] - r[4] / 2};
    }
    void hoverAt(QPointF at)
    {
        // Cleared first, so that the canvas holds nothing but this one repaint.
        rec.clear();
        // The casts cut off the fraction, so a middle of 109.5 is searched at 109. Labels need a
        // few pixels of extent for the point to stay inside.
        hit = HoverChannelLabels(shown(), rec, fake.sv.pages, static_cast<int>(at.x()), static_cast<int>(at.y()));
    }
    void anyLoads()
    {
        // The load arrangement is held twice, in the state and as the selection of the list, and
        // both must be moved together to give one consistent setting.
        ds.Lasttyp = LoadArrangement::Any;
        fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    }
    // Declared before fake, whose constructor receives its address: members are built in the order
    // of declaration and destroyed in reverse, so the state exists for the whole life of the
    // services.
    DesignState ds{};
    FakeServices fake{&ds};
    RecordingCanvas rec{FixedMetrics};
    RecordingExecutor exec;
    PictureOutputs out;
    // The drawing values the labels are read with: the label size.
    DrawingValues values;
    // Starts at -1 because 0 is already a result, the one for no label hit.
    int hit = -1; // the label the last hover or click found
};

TEST_F(LabelTable, OverlappingLabelsTheLowestIndexWinsInSearchHoverAndClick)
{
    paint();
    // Both entries are written by hand as horizontal boxes of width 50 and height 20, and marked
    // live so that the search considers them whether or not the picture recorded them.
    for (int i : {3, 5}) {
        out.labels.rects[i][1] = 10;
        out.labels.rects[i][2] = 10;
        out.labels.rects[i][3] = 20;
        out.labels.rects[i][4] = 50;
        out.labels.rects[i][5] = 0;
        out.labels.live[i] = 1;
    }
    out.labels.rects[5][1] = 40; // 40..90 overlaps 10..60
    // x 50 lies in both boxes, 10..60 and 40..90, so the lower index must win. x 70 lies in the
    // second box alone, which shows that label 5 can be found at all.
    EXPECT_EQ(FindChannelLabel(shown(), 50, 20), 3);
    EXPECT_EQ(FindChannelLabel(shown(), 70, 20), 5);
    hoverAt({50, 20});
    EXPECT_EQ(hit, 3);
    hit = ClickChannelLabel(shown(), fake.sv.pages, exec, 50, 20);
    EXPECT_EQ(hit, 3);
    ASSERT_EQ(exec.runs.size(), 1u);
    // The field label 3 leads to. Label 5 would have given E_Randabstand2, so the click has used
    // the same winner as the search.
    EXPECT_EQ(exec.runs[0].focus, "E_Randabstand4");
}

// The pointer meets labels 1..15 of the drawing tab and 1..25 of the
// bracket tab, whatever state the picture was drawn from: a live label
// past them is neither found nor hovered.
TEST(LabelSearch, ThePointerMeetsDrawingTabLabelsUpTo15AndBracketLabelsUpTo25)
{
    DesignState ds{};
    FakeServices fake{&ds};
    const DrawingValues values{.labelSize = 15};
    struct Case {
        bool bracket;
        int entry, found;
    };
    // The last index each tab searches and the one right after it; found is 0 where the label must
    // be passed over.
    const Case cases[] = {{false, 15, 15}, {false, 16, 0}, {true, 25, 25}, {true, 26, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.bracket ? "bracket" : "drawing") << " tab, entry " << c.entry);
        ViewLabels recorded;
        // The box covers x 200..240 and y 100..119, so the point (220, 110) is inside it in every
        // case and the index alone decides the result.
        recorded.store(c.entry, 200, 100, 19, 40, 0, QStringLiteral("80"));
        const DrawnState drawn = DrawnFieldsOf(ds);
        const ShownLabels shown{drawn, values, recorded};
        RecordingCanvas rec(FixedMetrics);
        if (c.bracket) {
            EXPECT_EQ(FindBracketLabel(shown, 220, 110), c.found);
            EXPECT_EQ(HoverBracketLabels(shown, rec, 220, 110), c.found);
        } else {
            EXPECT_EQ(FindChannelLabel(shown, 220, 110), c.found);
            EXPECT_EQ(HoverChannelLabels(shown, rec, fake.sv.pages, 220, 110), c.found);
        }
    }
}

// ---- Live entries ----------------------------------------------------------------------

TEST_F(LabelTable, AtStartTheTopLeftPixelFindsNothing)
{
    // Never-recorded entries hold zero rectangles at (0, 0); entry 1 would
    // tick edge c2,1.
    hit = ClickChannelLabel(shown(), fake.sv.pages, exec, 0, 0);
    // The bounds are inclusive, so an empty rectangle at (0, 0) does contain the pixel (0, 0).
    // Only the live flag keeps entry 1 from being hit here, since nothing has been painted yet.
    EXPECT_EQ(hit, 0);
    EXPECT_TRUE(exec.runs.empty());
    EXPECT_EQ(ds.Randabstand1Enable, 0);
    hoverAt({0, 0});
    EXPECT_EQ(hit, 0);
    EXPECT_TRUE(TextsOf(rec).empty());
}

// A label counts only if the last picture recorded it. The test separates this from the state:
// first the setting is restored without a new drawing, then the view mode, and the dropped labels
// must stay away both times.
TEST_F(LabelTable, StaleLabelsAreNeitherFoundNorRepainted)
{
    ds.Randabstand1Enable = 1;
    ds.Randabstand1 = 175;
    paint();
    // Points and texts are copied now because the next paint() resets out and with it the
    // rectangles they come from.
    const QPointF edge = middle(1), spacing = middle(9), thickness = middle(11);
    const QString spacingText = out.labels.texts[9], thicknessText = out.labels.texts[11];
    // Proves that the points do hit while the labels are live; without this, the zeros expected
    // further down could come from points that miss.
    ASSERT_EQ(FindChannelLabel(shown(), edge.x(), edge.y()), 1);
    ASSERT_EQ(FindChannelLabel(shown(), spacing.x(), spacing.y()), 9);

    // Edge c2,1 unticked: its label goes with the next drawing.
    ds.Randabstand1Enable = 0;
    paint();
    hit = ClickChannelLabel(shown(), fake.sv.pages, exec, edge.x(), edge.y());
    EXPECT_EQ(hit, 0);
    EXPECT_TRUE(exec.runs.empty());
    ds.Randabstand1Enable = 1; // even with the tick back, until a drawing records it
    hoverAt(edge);
    EXPECT_EQ(hit, 0);
    // "175" is the text label 1 had from Randabstand1. It must not return on the canvas although
    // both the value and the tick are set again.
    EXPECT_EQ(TextsOf(rec).count("175"), 0u);

    // The front view alone: the plan and section labels are stale.
    ds.Randabstand1Enable = 0;
    ds.CurrentViewMode = ViewLayout::Front;
    paint();
    EXPECT_EQ(FindChannelLabel(shown(), spacing.x(), spacing.y()), 0);
    EXPECT_EQ(FindChannelLabel(shown(), thickness.x(), thickness.y()), 0);
    // With all views on, the mode no longer holds back the plan and section labels, so their
    // absence below can only come from their not being live.
    ds.CurrentViewMode = ViewLayout::All; // without a drawing in between
    hoverAt({-50, -50});
    const auto texts = TextsOf(rec);
    EXPECT_EQ(texts.count(spacingText), 0u);
    EXPECT_EQ(texts.count(thicknessText), 0u);
    // Label 4 belongs to the front view and was recorded by the last picture. Its presence shows
    // that the hover did repaint, so the two zeros above are not the result of an empty canvas.
    EXPECT_EQ(texts.count(out.labels.texts[4]), 1u);
}

TEST_F(LabelTable, BracketEntriesLiveUntilTheBracketTabIsRedrawn)
{
    ds.KonBerJ = BracketVariant::SlabTop;
    values.labelSize = 15;
    ViewLabels recorded;
    recorded.store(4, 200, 100, 19, 40, 0, QStringLiteral("80"));
    EXPECT_EQ(FindBracketLabel({DrawnFieldsOf(ds), values, recorded}, 220, 110), 4);
    // Another variant is drawn and records no label 4.
    recorded = {};
    // The same variant and the same point as in the search before; only the record has gone.
    // Search, click and hover must each respect that.
    EXPECT_EQ(FindBracketLabel({DrawnFieldsOf(ds), values, recorded}, 220, 110), 0);
    hit = ClickBracketLabel({DrawnFieldsOf(ds), values, recorded}, exec, 220, 110);
    EXPECT_EQ(hit, 0);
    EXPECT_TRUE(exec.runs.empty());
    rec.clear();
    EXPECT_EQ(HoverBracketLabels({DrawnFieldsOf(ds), values, recorded}, rec, 220, 110), 0);
    EXPECT_TRUE(TextsOf(rec).empty());
}

// ---- Hover ------------------------------------------------------------------------------------

TEST_F(LabelTable, HoverPaintsTheHitFuchsiaAndEveryOtherLabelInItsOwnColour)
{
    anyLoads();
    // Brings label 12 into the picture. The single view test leaves this value at its default, and
    // there label 12 is expected in none of the views.
    ds.Abstand = 15;
    paint();
    const std::map<int, QColor> own = {{4, kBlack}, {6, kBlue},  {7, kGreen},  {8, kBlack},
                                       {9, kBlack}, {10, kRed},  {11, kBlack}, {12, kBlack}};
    const QPointF over4 = middle(4);
    hoverAt(over4);
    EXPECT_EQ(hit, 4);
    auto texts = TextsOf(rec);
    // Equal sizes rule out extra texts and also confirm that the eight labels have different
    // texts, which the lookup by text below relies on.
    ASSERT_EQ(texts.size(), own.size());
    for (const auto& [i, colour] : own) {
        const Primitive& p = texts.at(out.labels.texts[i]);
        EXPECT_EQ(p.font.color, i == 4 ? kFuchsia : colour) << i;
        // At the recorded place and angle, on a white box.
        EXPECT_EQ(p.a, QPoint(toPixel(out.labels.rects[i][1]), toPixel(out.labels.rects[i][2]))) << i;
        EXPECT_EQ(p.font.angle, static_cast<int>(out.labels.rects[i][5])) << i;
        EXPECT_EQ(p.brush, QColor(Qt::white)) << i;
    }
    // The load texts in the small height, the others in the normal one.
    const LabelFontHeights heights = LabelFontHeightsFor(values.labelSize);
    // The canvas records the font height with a negative sign, hence the minus. Comparing one load
    // label and one other is enough to tell the two heights apart.
    EXPECT_EQ(texts.at(out.labels.texts[6]).font.height, -heights.small);
    EXPECT_EQ(texts.at(out.labels.texts[4]).font.height, -heights.normal);

    // Off every label: the hit is 0 and every label in its own colour.
    hoverAt({-50, -50});
    // A second hover after a hit: label 4 has to go back from fuchsia to black, so no highlight
    // may be carried over from the previous repaint.
    EXPECT_EQ(hit, 0);
    texts = TextsOf(rec);
    for (const auto& [i, colour] : own) EXPECT_EQ(texts.at(out.labels.texts[i]).font.color, colour) << i;
}

TEST_F(LabelTable, LoadLabelsAreRepaintedOnlyWithAnyLoads)
{
    paint(); // single load: labels 6, 7 and 10 recorded all the same
    // Makes sure that label 6 is recorded, so that its absence from the repaint is due to the load
    // arrangement and not to a missing entry.
    ASSERT_EQ(out.labels.live[6], 1);
    hoverAt(middle(6));
    EXPECT_EQ(hit, 6); // found, but not painted
    const auto texts = TextsOf(rec);
    for (int i : {6, 7, 10}) EXPECT_EQ(texts.count(out.labels.texts[i]), 0u) << i;
    for (int i : {4, 9, 11}) EXPECT_EQ(texts.count(out.labels.texts[i]), 1u) << i;
}

TEST_F(LabelTable, ASingleViewRepaintsOnlyItsOwnLabels)
{
    anyLoads();
    // Painted once with the default view mode and not again in the loop. The labels of all views
    // stay live, and the mode read at the hover is what selects among them.
    paint();
    const std::map<int, std::set<int>> byMode = {{ViewLayout::Front, {4, 6, 7, 8}},
                                                  {ViewLayout::Plan, {9, 10}},
                                                  {ViewLayout::Section, {11}}};
    for (const auto& [mode, labels] : byMode) {
        ds.CurrentViewMode = mode;
        hoverAt({-50, -50});
        // Compared as whole sets, so a label painted in a foreign view fails the test just as a
        // missing one does.
        std::set<QString> expected;
        for (int i : labels) expected.insert(out.labels.texts[i]);
        std::set<QString> painted;
        for (const auto& [text, p] : TextsOf(rec)) painted.insert(text);
        EXPECT_EQ(painted, expected) << mode;
    }
    // A mode the tab does not know repaints nothing.
    ds.CurrentViewMode = 7;
    hoverAt(middle(4));
    // Checks for no primitives at all, not just no texts, while the pointer is over a recorded
    // label.
    EXPECT_TRUE(rec.primitives().isEmpty());
}

// The bracket painters by variant: every entry recorded, which ones each
// variant repaints and in which colour.
TEST(BracketLabelPainters, ConditionsAndColoursPerVariant)
{
    // One label a variant must repaint: its index, its colour when not hovered and whether it uses
    // the small font. Labels left out of a variant's list must not appear.
    struct Expected {
        int index;
        QColor colour;
        bool small;
    };
    // Within these lists only labels 10 and 20 are small, unlike on the drawing tab, where label 6
    // is small too. Label 7 is listed in green but comes out fuchsia, since the test passes it as
    // the hovered one.
    const std::map<int, std::vector<Expected>> painted = {
        {1, {{1, kBlack, false}, {2, kBlack, false}, {3, kBlack, false}, {4, kBlack, false},
             {5, kBlack, false}, {6, kBlue, false}, {7, kGreen, false}, {8, kBlack, false},
             {9, kBlack, false}, {10, kRed, true}, {11, kBlack, false}, {12, kBlack, false},
             {13, kBlack, false}, {14, kBlack, false}, {15, kBlack, false}, {16, kBlack, false},
             {17, kBlack, false}, {23, kBlack, false}}},
        {2, {{1, kBlack, false}, {2, kBlack, false}, {3, kBlack, false}, {4, kBlack, false},
             {5, kBlack, false}, {6, kBlue, false}, {7, kGreen, false}, {8, kBlack, false},
             {9, kBlack, false}, {10, kRed, true}, {11, kBlack, false}, {13, kBlack, false},
             {15, kBlack, false}, {18, kBlack, false}, {23, kBlack, false}, {24, kBlack, false}}},
        {3, {{1, kBlack, false}, {3, kBlack, false}, {4, kBlack, false}, {5, kBlack, false},
             {6, kBlue, false}, {7, kGreen, false}, {8, kBlack, false}, {9, kBlack, false},
             {10, kRed, true}, {11, kBlack, false}, {12, kBlack, false}, {13, kBlack, false},
             {14, kBlack, false}, {16, kBlack, false}, {17, kBlack, false}, {18, kBlack, false},
             {19, kBlack, false}, {20, kRed, true}, {21, kBlue, false}, {22, kGreen, false},
             {23, kBlack, false}}},
    };
    for (const auto& [variant, labels] : painted) {
        DesignState ds{};
        ViewLabels recorded;
        ds.KonBerJ = variant;
        const DrawingValues values{.labelSize = 15};
        // Switches on every condition the painters depend on, so that each list is the full set
        // for its variant. The second half of the test turns them off.
        ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
        ds.KonBoltAnz = 2;
        ds.LanglochEnable = ds.DruckpunktEnable = 1;
        ds.ResultsValid = 0;
        // Every index gets an entry and a text of its own, so a label missing from the canvas was
        // left out by the painter. The boxes are 30 apart and 25 wide and do not overlap: label 7
        // covers 210..235.
        for (int i = 1; i <= 24; ++i)
            recorded.store(i, 30.0f * i, 500, 19, 25, 0, QStringLiteral("B%1").arg(i));
        RecordingCanvas rec(FixedMetrics);
        // The last argument is the label to highlight, given directly instead of being searched.
        // The second view gets 0, no highlight, so label 7 must be painted by the first view to
        // end up fuchsia.
        DrawBracketLabelsFirstView({DrawnFieldsOf(ds), values, recorded}, rec, 7);
        DrawBracketLabelsSecondView({DrawnFieldsOf(ds), values, recorded}, rec, 0);
        const auto texts = TextsOf(rec);
        const LabelFontHeights heights = LabelFontHeightsFor(15);
        // Stops at a wrong count, since the loop below looks only for expected labels and would
        // not notice an additional one.
        ASSERT_EQ(texts.size(), labels.size()) << "variant " << variant;
        for (const Expected& e : labels) {
            const QString t = QStringLiteral("B%1").arg(e.index);
            ASSERT_EQ(texts.count(t), 1u) << variant << " " << e.index;
            EXPECT_EQ(texts.at(t).font.color, e.index == 7 ? kFuchsia : e.colour) << variant << " " << e.index;
            EXPECT_EQ(texts.at(t).font.height, e.small ? -heights.small : -heights.normal)
                << variant << " " << e.index;
        }
    }
    // The conditions off: one bolt, no edges c1,1 and c1,2, no slotted holes,
    // no pressure point, valid results.
    DesignState ds{};
    ViewLabels recorded;
    // Variant 3 is the one whose list holds all seven labels checked at the end, label 19 among
    // them, which no other variant repaints. In another variant some of them would be absent
    // anyway.
    ds.KonBerJ = 3;
    const DrawingValues values{.labelSize = 15};
    ds.KonBoltAnz = 1;
    ds.ResultsValid = 1;
    for (int i = 1; i <= 24; ++i) recorded.store(i, 30.0f * i, 500, 19, 25, 0, QStringLiteral("B%1").arg(i));
    RecordingCanvas rec(FixedMetrics);
    DrawBracketLabelsFirstView({DrawnFieldsOf(ds), values, recorded}, rec, 0);
    DrawBracketLabelsSecondView({DrawnFieldsOf(ds), values, recorded}, rec, 0);
    const auto texts = TextsOf(rec);
    // By their ticks in the mapping, 3 and 23 hang on the two edges, 12 on the slotted holes, 16
    // and 17 on the pressure point. The remaining two, 8 and 19, go with the single bolt and the
    // valid results.
    for (int i : {3, 8, 12, 16, 17, 19, 23}) EXPECT_EQ(texts.count(QStringLiteral("B%1").arg(i)), 0u) << i;
}

TEST(BracketLabelHover, SingleViewsAndTheHit)
{
    DesignState ds{};
    ViewLabels recorded;
    ds.KonBerJ = 1;
    const DrawingValues values{.labelSize = 15};
    // Label 4 is painted by the first view and label 1 by the second, so one entry for each is
    // enough to see which views were repainted.
    recorded.store(4, 100, 100, 19, 40, 0, QStringLiteral("first"));
    recorded.store(1, 100, 300, 19, 40, 899, QStringLiteral("second"));
    RecordingCanvas rec(FixedMetrics);
    int hit = HoverBracketLabels({DrawnFieldsOf(ds), values, recorded}, rec, 110, 290); // upright: x 100..119, y 260..300
    EXPECT_EQ(hit, 1);
    auto texts = TextsOf(rec);
    EXPECT_EQ(texts.at("second").font.color, kFuchsia);
    EXPECT_EQ(texts.at("first").font.color, kBlack);
    // Mode 1 leaves the first view alone. Nothing is recorded anew, so label 1 stays live and is
    // skipped because of the mode only.
    ds.CurrentViewMode = 1;
    rec.clear();
    hit = HoverBracketLabels({DrawnFieldsOf(ds), values, recorded}, rec, 0, 0);
    EXPECT_EQ(hit, 0);
    texts = TextsOf(rec);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.count("first"), 1u);
}

// ---- Click ---------------------------------------------------------------------------------------

TEST_F(LabelTable, LoadLabelsLeadToTheGridOnlyWithAnyLoads)
{
    paint();
    const QPointF over6 = middle(6);
    hit = ClickChannelLabel(shown(), fake.sv.pages, exec, over6.x(), over6.y());
    EXPECT_EQ(hit, 6); // the hit stands: the view pick stays off
    // With the single load the label is found but its target is held back, as the
    // fourthLoadTypeOnly mark of the load labels demands.
    EXPECT_TRUE(exec.runs.empty());

    anyLoads();
    paint();
    // Taken after the second paint(), because the rectangles of the first picture were discarded
    // by it.
    const QPointF over8 = middle(8);
    hit = ClickChannelLabel(shown(), fake.sv.pages, exec, over8.x(), over8.y());
    EXPECT_EQ(hit, 8);
    ASSERT_EQ(exec.runs.size(), 1u);
    EXPECT_EQ(exec.runs[0].gridCol(true), 4);
    EXPECT_EQ(exec.runs[0].panel, 7);
}

// ---- Mappings --------------------------------------------------------------------------------------

using Tick = LabelTarget::Tick;

// One expected target, with the columns in the order the test compares them. An empty string means
// the target names no such control, and -1 in item is a filler that is not compared when list is
// empty.
struct ChannelRow {
    int index, panel;
    std::string list;
    int item;
    std::string enable1, enable2, tick;
    Tick mode;
    std::string focus, focusHidden;
    // The grid column depends on the kind of load values: label 6 goes to column 2 for design
    // values and 7 for characteristic ones. Label 8 uses column 4 for both. Rows with 0 do not
    // lead to the grid.
    int row, colDesign, colCharacteristic;
    bool fourth;
};

TEST(LabelMappings, EveryDrawingTabIndex)
{
    const ChannelRow rows[] = {
        {1, 3, "", -1, "", "", "ChB_Randabstand1", Tick::AndRunAgain, "E_Randabstand1", "", 0, 0, 0, false},
        {2, 3, "", -1, "", "", "ChB_Randabstand3", Tick::AndRunAgain, "E_Randabstand3", "", 0, 0, 0, false},
        {3, 3, "", -1, "", "", "ChB_Randabstand4", Tick::AndRunAgain, "E_Randabstand4", "", 0, 0, 0, false},
        {4, 2, "", -1, "", "", "", Tick::None, "CB_Lange", "E_Lange", 0, 0, 0, false},
        {5, 3, "", -1, "", "", "ChB_Randabstand2", Tick::AndRunAgain, "E_Randabstand2", "", 0, 0, 0, false},
        {6, 7, "", -1, "", "", "", Tick::None, "StrGrid", "", 1, 2, 7, true},
        {7, 7, "", -1, "", "", "", Tick::None, "StrGrid", "", 1, 3, 9, true},
        {8, 7, "CB_Lasttyp", 3, "", "", "", Tick::None, "StrGrid", "", 1, 4, 4, true},
        {9, 2, "CB_TypLange", 1, "ChB_AnzahlAnker", "E_AnzahlAnker", "ChB_AnzahlAnker", Tick::OnChange,
         "E_AnzahlAnker", "", 0, 0, 0, false},
        {10, 7, "", -1, "", "", "", Tick::None, "StrGrid", "", 1, 1, 5, true},
        {11, 3, "", -1, "", "", "", Tick::None, "E_BetonDicke", "", 0, 0, 0, false},
        {12, 2, "", -1, "", "", "ChB_AbstMont", Tick::OnChange, "E_Abstand", "", 0, 0, 0, false},
    };
    for (const ChannelRow& r : rows) {
        const LabelTarget t = ChannelLabelTarget(r.index);
        SCOPED_TRACE(r.index);
        EXPECT_EQ(t.panel, r.panel);
        EXPECT_TRUE(t.collapsePanel1);
        EXPECT_EQ(t.list, r.list);
        // The item has a meaning only together with a list, so it is left unchecked for targets
        // without one.
        if (!r.list.empty()) { EXPECT_EQ(t.listItem, r.item); }
        EXPECT_EQ(t.enable1, r.enable1);
        EXPECT_EQ(t.enable2, r.enable2);
        EXPECT_EQ(t.tick, r.tick);
        EXPECT_EQ(t.tickMode, r.mode);
        EXPECT_EQ(t.focus, r.focus);
        EXPECT_EQ(t.focusHidden, r.focusHidden);
        EXPECT_EQ(t.gridRow, r.row);
        EXPECT_EQ(t.gridCol(true), r.colDesign);
        EXPECT_EQ(t.gridCol(false), r.colCharacteristic);
        EXPECT_EQ(t.fourthLoadTypeOnly, r.fourth);
        EXPECT_FALSE(t.focusOnlyWithoutResults);
    }
    // 13 to 15 are within the range the pointer search covers, yet they have no target. A found
    // label may therefore lead nowhere, and callers must not take a hit as proof of a target.
    for (int index : {0, 13, 14, 15, 30}) EXPECT_TRUE(ChannelLabelTarget(index).leadsNowhere()) << index;
}

// Focus and tick hold one entry for each variant, variant 1 at position 0. An empty focus means
// that the variant has no field for the label; a row ending in {} has no tick in any variant.
struct BracketRow {
    int index, panel;
    std::string focus[3];
    std::string tick[3];
};

TEST(LabelMappings, EveryBracketTabIndexAndVariant)
{
    const BracketRow rows[] = {
        {1, 2, {"E_Anbauteildicke", "E_Anbauteildicke", "E_Anbauteildicke"}, {}},
        {2, 9, {"E_KonH", "E_2_KonH", ""}, {}},
        {3, 3, {"E_Randabstand4", "E_Randabstand4", "E_Randabstand4"},
         {"ChB_Randabstand4", "ChB_Randabstand4", "ChB_Randabstand4"}},
        {4, 9, {"E_KonAr1", "E_2_KonAr1", "E_3_KonAr1"}, {}},
        {5, 9, {"E_KonAr2", "E_2_KonAr2", "E_3_KonAr2"}, {}},
        {6, 10, {"E_KonVyd", "E_2_KonVyd", "E_3_KonVyd"}, {}},
        {7, 10, {"E_KonVxd", "E_2_KonVxd", "E_3_KonVxd"}, {}},
        {8, 9, {"E_KonDS", "E_2_KonDS", ""}, {}},
        {9, 9, {"E_KonAnz", "E_2_KonAnz", ""}, {}},
        {10, 10, {"E_KonNd", "E_2_KonNd", "E_3_KonNd"}, {}},
        {11, 3, {"E_BetonDicke", "E_BetonDicke", "E_BetonDicke"}, {}},
        {12, 2, {"E_Zahnschebendicke", "E_Zahnschebendicke", "E_Zahnschebendicke"},
         {"ChB_Langloch", "ChB_Langloch", "ChB_Langloch"}},
        {13, 9, {"E_KonB", "E_2_KonB", "E_3_KonB"}, {}},
        {14, 10, {"E_KonAx", "", "E_3_KonAx"}, {}},
        {15, 10, {"E_KonAz", "E_2_KonAz", ""}, {}},
        {16, 9, {"E_KonBp", "", "E_3_KonBp"}, {"ChB_Druckpunkt", "", "ChB_3_Druckpunkt"}},
        {17, 9, {"E_KonCp", "", "E_3_KonCp"}, {"ChB_Druckpunkt", "", "ChB_3_Druckpunkt"}},
        {18, 10, {"", "E_2_KonAy", "E_3_KonAy"}, {}},
        {19, 9, {"", "", "E_3_KonX"}, {}},
        {20, 10, {"", "", "E_3_KonMzd"}, {}},
        {21, 10, {"", "", "E_3_KonMyd"}, {}},
        {22, 10, {"", "", "E_3_KonMxd"}, {}},
        {23, 3, {"E_Randabstand3", "E_Randabstand3", "E_Randabstand3"},
         {"ChB_Randabstand3", "ChB_Randabstand3", "ChB_Randabstand3"}},
        {24, 9, {"", "E_2_KonA", ""}, {}},
    };
    for (const BracketRow& r : rows) {
        // All three variants are run for each row, including those without a field. Label 2 in
        // variant 3, for example, has an empty focus but must still name panel 9.
        for (int v = 1; v <= 3; ++v) {
            const LabelTarget t = BracketLabelTarget(r.index, v);
            SCOPED_TRACE(std::to_string(r.index) + " variant " + std::to_string(v));
            EXPECT_EQ(t.panel, r.panel); // opened in every variant
            EXPECT_FALSE(t.collapsePanel1);
            EXPECT_FALSE(t.fourthLoadTypeOnly);
            EXPECT_EQ(t.focus, r.focus[v - 1]);
            EXPECT_EQ(t.tick, r.tick[v - 1]);
            // The mode follows from the tick: on this tab a target with a tick always runs the
            // calculation again, and OnChange, which labels 9 and 12 of the drawing tab use, does
            // not occur.
            EXPECT_EQ(t.tickMode, r.tick[v - 1].empty() ? Tick::None : Tick::AndRunAgain);
            EXPECT_EQ(t.focusOnlyWithoutResults, r.index == 19);
            EXPECT_TRUE(t.list.empty());
            EXPECT_EQ(t.gridRow, 0);
        }
    }
    // Index 25 is still met by the pointer on this tab but has no target. Variants outside 1..3
    // lead nowhere even for label 4, which has a field in each valid variant.
    for (int index : {0, 25}) EXPECT_TRUE(BracketLabelTarget(index, 1).leadsNowhere()) << index;
    for (int variant : {0, 4}) EXPECT_TRUE(BracketLabelTarget(4, variant).leadsNowhere()) << variant;
}

TEST(LabelMappings, ABracketClickRunsTheTargetOfItsVariant)
{
    DesignState ds{};
    ViewLabels recorded;
    // Label 24 has a field in variant 2 only, so the expected focus shows that the click passed
    // the variant of the state on to the mapping.
    ds.KonBerJ = 2;
    const DrawingValues values;
    recorded.store(24, 50, 60, 19, 30, 0, QStringLiteral("120"));
    RecordingExecutor exec;
    // The point is the lower right corner of the box, 50 + 30 and 60 + 19, so the click also
    // confirms that the bounds are inclusive.
    const int hit = ClickBracketLabel({DrawnFieldsOf(ds), values, recorded}, exec, 80, 79);
    EXPECT_EQ(hit, 24);
    ASSERT_EQ(exec.runs.size(), 1u);
    EXPECT_EQ(exec.runs[0].focus, "E_2_KonA");
    EXPECT_EQ(exec.runs[0].panel, 9);
}

} // namespace
} // namespace brevanto
