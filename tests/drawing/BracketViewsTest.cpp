// The bracket tab on a recording canvas: the cut at 400 mm in the picture's
// copy of the state, the
// scale per view mode, the bracket analysis on every redraw with its
// outline, invariants of each variant over a table of positions, and the
// details of the two section views.

#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/ReinforcementRules.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/BracketViews.h"
#include "drawing/LoadColours.h"
#include "drawing/RecordingCanvas.h"
#include "pages/support/LocaleScope.h"
#include "tests/drawing/support/FixedMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

namespace brevanto {
namespace {

using test::FixedMetrics;

class BracketViews : public ::testing::Test {
protected:
    // The texts are compared as the C locale writes numbers ("3.00kN"); the
    // user's decimal separator has tests of its own.
    LocaleScope locale{"C"};
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
        ds.Durchmesser[ds.Schienenprofil] = BoltSize::M12;
        variant(BracketVariant::SlabTop);
    }
    // The bracket centred on the channel with its bolts at KonBoltX.
    void variant(int v)
    {
        ds.KonBerJ = v;
        placeBolts();
    }
    // The loads at the bolts, as the bracket pages place them and the core
    // lays them out again: the bolts' spacing is the loads' spacing, and
    // the general bracket's bolts stand from its place KonX.
    void placeBolts()
    {
        const float left =
            ds.KonBerJ == BracketVariant::General ? ds.KonX : ds.ChannelLength / 2 - ds.KonB / 2;
        for (int j = 1; j <= ds.KonBoltAnz; ++j) ds.LoadX[j] = left + ds.KonBoltX[j];
        ds.AnzahlLast = ds.KonBoltAnz;
        if (ds.KonBoltAnz > 1) ds.Lastabst = ds.KonBoltX[2] - ds.KonBoltX[1];
    }
    QSize paint(float w = 1400, float h = 1000)
    {
        rec.clear();
        outputs = {};
        DeriveBracketPicture(ds, fake.sv.pages, {QSizeF(w, h)}, FixedMetrics, record);
        return PaintBracketPicture(record, rec, outputs);
    }
    // The state the last picture was drawn from: its scale, margins and cut.
    const DrawnState& drawn() const { return record.state(); }
    PictureInputs record;
    // What the last picture left besides its pixels.
    PictureOutputs outputs;
    QVector<Primitive> texts(const QString& t) const
    {
        QVector<Primitive> out;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Text && p.text == t) out.push_back(p);
        return out;
    }
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};
    RecordingCanvas rec{FixedMetrics};
};

TEST_F(BracketViews, EdgesCutAt400AndRestored)
{
    ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    ds.Randabstand4 = 400;
    ds.Randabstand3 = 401;
    ds.Randabstand1 = 900;
    ds.BetonDicke = 2000;
    ds.EdgeDrawCap = 250;
    paint();
    EXPECT_EQ(outputs.labels.texts[3], "400");
    EXPECT_EQ(outputs.labels.texts[23], "401*");
    EXPECT_EQ(outputs.labels.texts[11], "2000*");
    // Depth drawn: channel height + 400 + cover, the flags and true values kept.
    EXPECT_EQ(record.values.drawnDepth, ds.ProfileTable[ds.Schienenprofil][3] + 400 + ds.BetonDeckung);
    EXPECT_FALSE(record.values.edgeCut[4]);
    EXPECT_TRUE(record.values.edgeCut[3]);
    EXPECT_TRUE(record.values.edgeCut[1]);
    EXPECT_FALSE(record.values.edgeCut[2]);
    EXPECT_TRUE(record.values.thicknessCut);
    EXPECT_EQ(record.values.edgeTrue[3], 401.0f);
    EXPECT_EQ(ds.Randabstand3, 401.0f);
    EXPECT_EQ(ds.Randabstand1, 900.0f);
    EXPECT_EQ(ds.BetonDicke, 2000.0f);
    EXPECT_EQ(ds.EdgeDrawCap, 250.0f);
}

TEST_F(BracketViews, ThinMemberDrawnAtLeast240Deep)
{
    ds.ProfileTable[ds.Schienenprofil][3] = -300; // keeps the sum below the floor
    ds.BetonDeckung = 0;
    paint();
    EXPECT_EQ(record.values.drawnDepth, 240.0f);
}

TEST_F(BracketViews, FittedScaleTakesTheSmallerRatio)
{
    // Mode 0, defaults: horizontal (1400 - 200 - 100) / (c21 + L + c22),
    // vertical (1000 - 130 - 200) / (300 + o + ar2 + h + d).
    const float c21 = ds.Randabstand1, L = ds.ChannelLength, c22 = ds.Randabstand2;
    const float o = std::max(ds.Randabstand3, ds.KonAr1);
    const float d = std::min(ds.BetonDicke, std::max(240.0f, ds.ProfileTable[ds.Schienenprofil][3] + 400 + ds.BetonDeckung));
    const float sx = 1100.0f / (c21 + L + c22), sy = 670.0f / (300 + o + ds.KonAr2 + ds.KonH + d);
    EXPECT_EQ(paint(), QSize(1400, 1000));
    EXPECT_FLOAT_EQ(record.values.zoom, std::min(sx, sy));
    // A wide, low panel: the vertical ratio governs.
    paint(4000, 1400);
    EXPECT_FLOAT_EQ(record.values.zoom, 1070.0f / (300 + o + ds.KonAr2 + ds.KonH + d));
    // Plan alone and section alone.
    // One view alone: margins 300 left, 150 top.
    ds.CurrentViewMode = ViewLayout::BracketPlan;
    paint(4000, 700);
    EXPECT_FLOAT_EQ(record.values.zoom, 270.0f / (o + ds.KonAr2 + 200));
    ds.CurrentViewMode = ViewLayout::BracketSection;
    paint(900, 4000);
    EXPECT_FLOAT_EQ(record.values.zoom, 200.0f / (ds.KonAr2 + o));
}

// A panel too small for the labels at the fitted scale: the rows of
// dimensions over the bracket keep their texts apart and the panel grows to
// hold all that is drawn (the tab scrolls), never smaller than the area.
TEST_F(BracketViews, ASmallPanelKeepsTheLabelsApartAndGrowsToHoldTheDrawing)
{
    variant(BracketVariant::General);
    ds.ResultsValid = 0;
    for (int mode : {ViewLayout::All, ViewLayout::BracketPlan, ViewLayout::BracketSection}) {
        ds.CurrentViewMode = mode;
        const QSize panel = paint(540, 294);
        SCOPED_TRACE(mode);
        EXPECT_GE(panel.width(), 540);
        EXPECT_GE(panel.height(), 294);
        EXPECT_TRUE(QRect(QPoint(0, 0), panel).contains(rec.bounds()));
        if (mode == ViewLayout::BracketSection) continue;
        // Bracket width, bracket position and first bolt spacing: one row each.
        const auto box = [&](int k) {
            const auto& r = outputs.labels.rects[k];
            return QRectF(r[1], r[2], r[4], r[3]);
        };
        for (auto [a, b] : {std::pair{13, 19}, {19, 8}, {13, 8}})
            EXPECT_FALSE(box(a).intersects(box(b))) << outputs.labels.texts[a].toStdString() << " / "
                                                    << outputs.labels.texts[b].toStdString();
    }
}

// A click on the section as painted picks it, in the smallest room (where
// the readable scale moves the section down) as in a large one, whatever gap
// the drawing tab left; a click on the plan view's member never does. In a
// large room the section's member stands where the layout puts it, with the
// nominal gap of 200 mm: its left face (or, on the slab edge, its edge face)
// at 2 ML + Z (L/2 + c2,1 + ar2 - c1,1), its upper face at
// 2 MT + Z (o + ar2 + h + 1.25 x 200).
TEST_F(BracketViews, AClickOnThePaintedSectionPicksIt)
{
    ds.ResultsValid = 0;
    for (int v : {BracketVariant::SlabTop, BracketVariant::SlabEdge, BracketVariant::General})
        for (QSize room : {QSize(540, 294), QSize(1400, 1000)}) {
            SCOPED_TRACE(testing::Message() << "variant " << v << ", room " << room.width() << " x " << room.height());
            variant(v);
            ds.CurrentViewMode = ViewLayout::All;
            paint(static_cast<float>(room.width()), static_cast<float>(room.height()));
            QVector<QRect> members;
            for (const Primitive& p : rec.primitives())
                if (p.kind == Primitive::Rectangle && p.brush == kConcreteGrey)
                    members.push_back(QRect(p.a, p.b).normalized());
            ASSERT_GE(members.size(), 2);
            const auto lowest = std::max_element(members.begin(), members.end(),
                                                 [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
            const QRect section = *lowest, plan = members.front();
            ASSERT_NE(section, plan);
            if (room.width() > 1000) {
                const float Z = record.values.zoom;
                const float o = std::max(ds.Randabstand3, ds.KonAr1);
                EXPECT_NEAR(section.left(), 2 * record.values.marginLeft + Z * (ds.ChannelLength / 2 + ds.Randabstand1 +
                                                                         ds.KonAr2 - ds.Randabstand4), 1.0);
                EXPECT_NEAR(section.top(), 2 * record.values.marginTop + Z * (o + ds.KonAr2 + ds.KonH + 1.25f * 200), 1.0);
            }
            for (QPoint at : {section.center(), section.topLeft() + QPoint(1, 1), section.bottomRight() - QPoint(1, 1)}) {
                EXPECT_EQ(PickViewAt(drawn(), record.values, outputs.sectionDrawn, ViewLayout::All,
                                     static_cast<float>(at.x()), static_cast<float>(at.y())),
                          ViewLayout::BracketSection)
                    << at.x() << ", " << at.y();
            }
            EXPECT_NE(PickViewAt(drawn(), record.values, outputs.sectionDrawn, ViewLayout::All,
                                 static_cast<float>(plan.center().x()), static_cast<float>(plan.center().y())),
                      ViewLayout::BracketSection);
        }
}

// Where the fitted scale holds the labels, the panel is the available area
// and nothing more, whatever reaches into the margins.
TEST_F(BracketViews, AFittingScaleKeepsThePanelAtTheArea)
{
    for (int v : {BracketVariant::SlabTop, BracketVariant::SlabEdge, BracketVariant::General}) {
        variant(v);
        for (int mode : {ViewLayout::All, ViewLayout::BracketPlan, ViewLayout::BracketSection}) {
            ds.CurrentViewMode = mode;
            EXPECT_EQ(paint(1400, 1000), QSize(1400, 1000)) << "variant " << v << ", mode " << mode;
        }
    }
}

TEST_F(BracketViews, ZoomedPanelNeverBelowTheAvailableArea)
{
    ds.DrawManualZoom = 1;
    for (int mode : {0, 1, 2}) {
        ds.CurrentViewMode = mode;
        ds.UserZoom = 0.1f;
        EXPECT_EQ(paint(1400, 1000), QSize(1400, 1000)) << mode;
        ds.UserZoom = 5;
        const QSize big = paint(1400, 1000);
        EXPECT_GT(big.width(), 1400) << mode;
        EXPECT_GT(big.height(), 1000) << mode;
        EXPECT_EQ(ds.UserZoom, 5.0f);
    }
}

// What the bracket analysis leaves in the state for the design run, the
// report, the load page and the project file.
struct StoredAnalysis {
    DesignState::PerLoad vy, vx;
    Arr2<float, kBoltSizeRows, kLoads> boltForces;
    Arr<float, kBoltSizeRows> peak;
    int32_t count, arrangement;
    float mz;
    explicit StoredAnalysis(const DesignState& d)
        : vy(d.KraftVy), vx(d.KraftVx), boltForces(d.BracketBoltForces), peak(d.BracketPeakCompression),
          count(d.AnzahlLast), arrangement(d.Lasttyp), mz(d.KonMzdEnd)
    {
    }
    bool operator==(const StoredAnalysis&) const = default;
};

// In every variant and layout the bracket tab draws the bracket as it
// stands and stores nothing of its analysis; the core step that follows the
// bracket's inputs stores it, with the edges capped as the tab draws them.
TEST_F(BracketViews, ARedrawStoresNoAnalysisTheCoreStepStoresTheCappedOne)
{
    for (int v : {1, 2, 3}) {
        variant(v);
        for (int mode : {0, 1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << "variant " << v << " mode " << mode);
            ds.CurrentViewMode = mode;
            ds.KonVyd = 2;
            UpdateBracketBoltLoads(ds, fake.sv);
            const StoredAnalysis before(ds);
            ds.KonVyd = 8;
            paint();
            EXPECT_TRUE(StoredAnalysis(ds) == before) << "the redraw wrote the analysis";

            UpdateBracketBoltLoads(ds, fake.sv);
            EXPECT_NE(ds.KraftVy[1], before.vy[1]);
            EXPECT_TRUE(std::isfinite(ds.KraftVy[1]));
            EXPECT_EQ(ds.AnzahlLast, ds.KonBoltAnz);
            auto capped = std::make_unique<DesignState>(ds);
            ComputeBracketBoltLoadsWithCappedEdges(*capped, fake.sv);
            EXPECT_TRUE(StoredAnalysis(*capped) == StoredAnalysis(ds));
        }
    }
}

TEST_F(BracketViews, ModeThreeDrawsAsModeZero)
{
    ds.TitlePlanView = "Draufsicht";
    ds.TitleSectionView = "Schnitt";
    ds.CurrentViewMode = 0;
    paint();
    const QVector<Primitive> all = rec.primitives();
    ds.CurrentViewMode = ViewLayout::Section;
    paint();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(rec.primitives().size(), all.size());
    EXPECT_EQ(texts(ds.TitlePlanView).size(), 1);
}

// Each variant in each layout: a redraw with nothing changed keeps the
// picture, which is the one a new render makes; a bracket dimension, a
// bracket load or the area changed gives the picture of a new render.
TEST_F(BracketViews, AnUnchangedRedrawKeepsThePictureAChangedOneShowsTheNewOne)
{
    struct Change {
        const char* name;
        std::function<void(DesignState&, QSize&)> apply;
    };
    const Change changes[] = {
        {"bracket width", [](DesignState& s, QSize&) { s.KonB += 40; }},
        {"bracket height", [](DesignState& s, QSize&) { s.KonH += 40; }},
        {"bracket load", [](DesignState& s, QSize&) { s.KonVyd += 5; }},
        {"available area", [](DesignState&, QSize& area) { area -= QSize(200, 150); }},
    };
    const auto render = [&](DesignState& s, QSize area, PictureCache& pictures) {
        return RenderBracketViews(s, fake.sv.pages, static_cast<float>(area.width()), static_cast<float>(area.height()),
                                  FixedMetrics, pictures)
            .image;
    };
    for (int v : {BracketVariant::SlabTop, BracketVariant::SlabEdge, BracketVariant::General})
        for (int mode : {ViewLayout::All, ViewLayout::BracketPlan, ViewLayout::BracketSection})
            for (const Change& change : changes) {
                SCOPED_TRACE(::testing::Message() << "variant " << v << ", mode " << mode << ", " << change.name);
                SetUp();
                variant(v);
                ds.CurrentViewMode = mode;
                QSize area(1400, 1000);
                PictureCache pictures, once;
                render(ds, area, pictures); // the analysis settles
                const QImage first = render(ds, area, pictures);
                const int made = pictures.renders();
                EXPECT_TRUE(render(ds, area, pictures) == first);
                EXPECT_EQ(pictures.renders(), made);
                change.apply(ds, area);
                auto copy = std::make_unique<DesignState>(ds);
                const QImage expected = render(*copy, area, once);
                EXPECT_TRUE(render(ds, area, pictures) == expected) << "the picture after the change is stale";
                if (!(expected == first)) {
                    EXPECT_EQ(pictures.renders(), made + 1);
                }
            }
}

// Red dotted lines of width 1: the compressed-zone outline.
QVector<Primitive> OutlineLines(const RecordingCanvas& rec)
{
    QVector<Primitive> out;
    for (const Primitive& p : rec.primitives())
        if (p.kind == Primitive::Line && p.pen == CanvasPen{kLoadRed, 1, PenStyle::Dot}) out.push_back(p);
    return out;
}

TEST_F(BracketViews, OutlinePaintedAsReturnedOnlyWithThePlanView)
{
    variant(BracketVariant::General);
    ds.KonNd = 10;
    ds.KonAy = 90;
    paint();
    // The analysis once more, on the state the picture was drawn from (the
    // edges cut at 400 mm, its margins), placed at the picture's scale.
    auto copy = std::make_unique<DesignState>(ds);
    DeriveValuesForDrawing(*copy, record.pages.loadArrangement, TickedEdges(record.pages));
    copy->Randabstand1 = drawn().Randabstand1;
    copy->Randabstand2 = drawn().Randabstand2;
    copy->Randabstand3 = drawn().Randabstand3;
    copy->Randabstand4 = drawn().Randabstand4;
    copy->BetonDicke = drawn().BetonDicke;
    copy->UserZoom = record.values.zoom;
    FakeServices fake2{copy.get()};
    fake2.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
    const BracketZoneOutline zone =
        ComputeBracketBoltLoads(*copy, fake2.sv, QPointF(record.values.marginLeft, record.values.marginTop));
    ASSERT_NE(copy->BracketPeakCompression[BoltSize::M12], 0.0f);
    ASSERT_GE(zone.canvasPoints.size(), 3);
    const QVector<Primitive> lines = OutlineLines(rec);
    ASSERT_EQ(lines.size(), zone.canvasPoints.size());
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].a, zone.canvasPoints[i]);
        EXPECT_EQ(lines[i].b, zone.canvasPoints[(i + 1) % zone.canvasPoints.size()]);
    }
    ds.CurrentViewMode = ViewLayout::BracketSection;
    paint();
    EXPECT_TRUE(OutlineLines(rec).isEmpty());
    // No compressed zone: no outline.
    ds.CurrentViewMode = 0;
    ds.KonNd = -50;
    ds.KonAy = 90;
    UpdateBracketBoltLoads(ds, fake.sv);
    paint();
    if (ds.BracketPeakCompression[BoltSize::M12] == 0.0f) {
        EXPECT_TRUE(OutlineLines(rec).isEmpty());
    }
}

struct BracketPosition {
    const char* name;
    std::function<void(DesignState&)> set;
};

TEST_F(BracketViews, InvariantsPerVariant)
{
    const BracketPosition positions[] = {
        {"defaults", [](DesignState&) {}},
        {"50 bolts", [](DesignState& s) {
             s.KonB = 1000;
             s.ChannelLength = 1100;
             s.KonBoltAnz = 50;
             for (int j = 1; j <= 50; ++j) s.KonBoltX[j] = 10 + 20 * static_cast<float>(j - 1);
         }},
        {"KonX < 0", [](DesignState& s) { s.KonX = -80; }},
        {"slotted holes", [](DesignState& s) { s.LanglochEnable = 1; }},
        {"pressure pad", [](DesignState& s) { s.DruckpunktEnable = 1; }},
        {"section alone", [](DesignState& s) { s.CurrentViewMode = ViewLayout::BracketSection; }},
        {"all edges far", [](DesignState& s) {
             s.Randabstand1Enable = s.Randabstand2Enable = s.Randabstand3Enable = s.Randabstand4Enable = 1;
             s.Randabstand4 = 500;
             s.Randabstand3 = 700;
         }},
    };
    for (int v : {1, 2, 3}) {
        for (const BracketPosition& pos : positions) {
            SetUp();
            ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
            pos.set(ds);
            variant(v);
            const QSize panel = paint();
            const std::string what = std::string(pos.name) + " variant " + std::to_string(v);
            const ChannelPicture pic = PictureOfRecording(rec, panel);
            const QRect bounds = rec.bounds().translated(pic.shift);
            EXPECT_TRUE(QRect(QPoint(0, 0), pic.image.size()).contains(bounds)) << what;
            if (ds.CurrentViewMode == ViewLayout::BracketSection) {
                // Leftmost drawing at twice the left margin, up to the
                // truncation of the shifted coordinates.
                EXPECT_NEAR(rec.bounds().left(), 2 * record.values.marginLeft, 1.0) << what;
                continue;
            }
            EXPECT_EQ(pic.shift, QPoint(0, 0)) << what << " reaches left of or above the panel";
            const float z = record.values.zoom, X = 2 * record.values.marginLeft;
            // Bolt numbers centred on the bolts at LoadX.
            for (int j : {1, ds.KonBoltAnz}) {
                const QVector<Primitive> num = texts(QString::number(j));
                ASSERT_FALSE(num.isEmpty()) << what;
                const float xj = X + (std::min(ds.Randabstand1, 400.0f) + ds.LoadX[j]) * z;
                EXPECT_NEAR(num.front().a.x() + num.front().extent.width() / 2.0, xj, 1.5) << what;
            }
            // The teal plate centred at cB.
            const float cB = std::min(ds.Randabstand1, 400.0f) + ds.LoadX[1] - ds.KonBoltX[1] + ds.KonB / 2;
            bool found = false;
            for (const Primitive& p : rec.primitives())
                if (p.kind == Primitive::Rectangle && p.brush == QColor(0, 128, 128)) {
                    EXPECT_NEAR((p.a.x() + p.b.x()) / 2.0, X + cB * z, 1.0) << what;
                    found = true;
                }
            EXPECT_TRUE(found) << what;
            EXPECT_EQ(outputs.labels.texts[13], QString::number(ds.KonB)) << what;
            EXPECT_EQ(outputs.labels.texts[4], QString::number(ds.KonAr1)) << what;
            EXPECT_EQ(outputs.labels.texts[5], QString::number(ds.KonAr2)) << what;
            if (v == 2) EXPECT_EQ(outputs.labels.texts[24], QString::number(ds.KonRiAb)) << what;
            else EXPECT_EQ(outputs.labels.texts[14], QString::number(ds.KonAx)) << what;
            EXPECT_EQ(outputs.labels.texts[8], QString::number(ds.LoadX[2] - ds.LoadX[1])) << what;
            const auto edge = [](float e) { return QString::number(e) + (e > 400 ? "*" : ""); };
            EXPECT_EQ(outputs.labels.texts[3], edge(ds.Randabstand4)) << what;
            EXPECT_EQ(outputs.labels.texts[23], edge(ds.Randabstand3)) << what;
            // Every recorded label is drawn with its text where it was stored.
            for (int k : {1, 3, 4, 5, 6, 8, 10, 11, 13, 23}) {
                const QVector<Primitive> at = texts(outputs.labels.texts[k]);
                EXPECT_TRUE(std::any_of(at.begin(), at.end(), [&](const Primitive& p) {
                    return p.a == QPoint(toPixel(outputs.labels.rects[k][1]), toPixel(outputs.labels.rects[k][2]));
                })) << what << " entry " << k;
            }
        }
    }
}

// The section views' details, one row per case.
struct SectionCase {
    const char* name;
    int variant;
    std::function<void(DesignState&)> set;
    std::function<void(const DesignState&, const ViewLabels&, const RecordingCanvas&)> check;
};

bool HasText(const RecordingCanvas& rec, const QString& t)
{
    return std::any_of(rec.primitives().begin(), rec.primitives().end(),
                       [&](const Primitive& p) { return p.kind == Primitive::Text && p.text == t; });
}


TEST_F(BracketViews, SectionEdgeCases)
{
    const SectionCase cases[] = {
        {"loads at zero", 1, [](DesignState& s) { s.KonNd = 0; s.KonVyd = 0; s.KonVxd = 0; },
         [](const DesignState&, const ViewLabels& l, const RecordingCanvas& r) {
             EXPECT_TRUE(HasText(r, "Nd = 0.00kN"));
             EXPECT_TRUE(HasText(r, "Vyd = 0.00kN"));
             EXPECT_TRUE(HasText(r, "Vxd = 0.00kN"));
             EXPECT_EQ(l.texts[6], "Vyd = 0.00kN");
         }},
        {"negative loads", 3, [](DesignState& s) { s.KonNd = -3; s.KonVyd = -2; s.KonVxd = -1; },
         [](const DesignState&, const ViewLabels&, const RecordingCanvas& r) {
             EXPECT_TRUE(HasText(r, "Nd = -3.00kN"));
             EXPECT_TRUE(HasText(r, "Vyd = -2.00kN"));
             EXPECT_TRUE(HasText(r, "Vxd = -1.00kN"));
         }},
        {"moments", 3, [](DesignState& s) { s.KonMzd = -1; s.KonMyd = 1; s.KonMxd = 2; },
         [](const DesignState&, const ViewLabels& l, const RecordingCanvas& r) {
             EXPECT_EQ(l.texts[20], "Mzd = -1.00kNm");
             EXPECT_EQ(l.texts[21], "Myd = 1.00kNm");
             EXPECT_EQ(l.texts[22], "Mxd = 2.00kNm");
             EXPECT_TRUE(HasText(r, "Myd = 1.00kNm"));
         }},
        {"pad 10/20", 1, [](DesignState& s) { s.DruckpunktEnable = 1; s.KonCp = 10; s.KonBp = 20; },
         [](const DesignState&, const ViewLabels& l, const RecordingCanvas&) {
             EXPECT_EQ(l.texts[16], "20");
             EXPECT_EQ(l.texts[17], "10");
             // The pad distance's label stands 5 px left of the member's left face.
             EXPECT_LT(l.rects[17][1] + l.rects[17][4], l.rects[16][1]);
         }},
        {"slotted, plate label below", 1, [](DesignState& s) { s.LanglochEnable = 1; },
         [](const DesignState& s, const ViewLabels& l, const RecordingCanvas&) {
             EXPECT_EQ(l.texts[12], QString::number(s.Zahnschebendicke));
             EXPECT_GT(l.rects[1][2], l.rects[12][2]);
         }},
    };
    for (const SectionCase& sc : cases) {
        SetUp();
        sc.set(ds);
        variant(sc.variant);
        paint();
        SCOPED_TRACE(sc.name);
        sc.check(ds, outputs.labels, rec);
    }
}

// Bolts of a general bracket at 37.5 from its edge and 62.5 apart: the
// plan's dimensions write the lengths they are, with their decimals, as the
// channel's chain of load distances does, and no rounded number.
TEST_F(BracketViews, BoltSpacingsAreWrittenWithTheirDecimals)
{
    ds.KonBoltAnz = 3;
    ds.KonBoltX[1] = 37.5f;
    ds.KonBoltX[2] = 100;
    ds.KonBoltX[3] = 162.5f;
    variant(BracketVariant::General);
    paint();
    EXPECT_TRUE(HasText(rec, "37.5"));
    EXPECT_EQ(texts("62.5").size(), 2);
    for (const char* rounded : {"38", "63", "62"}) EXPECT_FALSE(HasText(rec, QLatin1String(rounded))) << rounded;
}

// General bracket bolts typed out of order, at 40, 160 and 100 from the
// plate's left edge: the chain runs along them as they stand, 40 from the
// edge to the nearest, then 60 and 60 between neighbours, left to right,
// each its true length; no spacing of bolts that are no neighbours (120).
TEST_F(BracketViews, BoltsTypedOutOfOrderAreDimensionedAsTheyStand)
{
    ds.KonBoltAnz = 3;
    ds.KonBoltX[1] = 40;
    ds.KonBoltX[2] = 160;
    ds.KonBoltX[3] = 100;
    variant(BracketVariant::General);
    paint();
    ASSERT_EQ(texts("40").size(), 1);
    const QVector<Primitive> sixty = texts("60");
    ASSERT_EQ(sixty.size(), 2);
    // Centred over 70 and 130 mm from the plate's edge, 60 mm apart, the
    // first 30 mm after the centre of the 40.
    const double mm = (sixty[1].a.x() - sixty[0].a.x()) / 60.0;
    EXPECT_GT(mm, 0);
    const auto centre = [](const Primitive& p) { return p.a.x() + p.extent.width() / 2.0; };
    EXPECT_NEAR(centre(sixty[0]) - centre(texts("40")[0]), 50 * mm, 2);
    for (const char* wrong : {"120", "-60"}) EXPECT_FALSE(HasText(rec, QLatin1String(wrong))) << wrong;
}

// Zigzag strokes of the toothed plate: lines 2 mm along the slot that end
// on the plate's face line (slab top) or cross it (slab edge); the largest
// group of such lines ending on one line. Returns the count and the last end
// along the slot.
std::pair<int, int> TeethOf(float zoom, const RecordingCanvas& rec, bool slabEdge)
{
    const int step = toPixel(2 * zoom);
    std::map<int, std::pair<int, int>> groups; // face coordinate -> count, last end
    for (const Primitive& p : rec.primitives()) {
        if (p.kind != Primitive::Line || p.pen.color != Qt::black) continue;
        const int along = slabEdge ? p.b.y() - p.a.y() : p.b.x() - p.a.x();
        const int across = slabEdge ? p.b.x() - p.a.x() : p.b.y() - p.a.y();
        if (std::abs(along - step) > 1 || across <= 0 || across > step + 1) continue;
        auto& g = groups[slabEdge ? p.b.x() : p.b.y()];
        ++g.first;
        g.second = std::max(g.second, slabEdge ? p.b.y() : p.b.x());
    }
    std::pair<int, int> best{0, 0};
    for (const auto& [face, g] : groups)
        if (g.first > best.first) best = g;
    return best;
}

TEST_F(BracketViews, SerrationTeethAndEnd)
{
    ds.LanglochEnable = 1;
    ds.CurrentViewMode = ViewLayout::BracketSection;
    for (auto [slot, teeth] : {std::pair{70.0f, 18}, std::pair{20.0f, 5}}) {
        ds.SlotLength = slot;
        variant(BracketVariant::SlabTop);
        paint();
        EXPECT_EQ(TeethOf(record.values.zoom, rec, false).first, teeth) << slot;
    }
    // Variant 2, slot 60: 15 teeth, the last ending 28 mm below the axis.
    ds.SlotLength = 60;
    ds.UserZoom = 2;
    ds.DrawManualZoom = 1;
    variant(BracketVariant::SlabEdge);
    paint();
    const auto [teeth, end] = TeethOf(record.values.zoom, rec, true);
    EXPECT_EQ(teeth, 15);
    int ya = -1;
    for (const Primitive& p : rec.primitives())
        if (p.kind == Primitive::Line && p.pen.style == PenStyle::DashDot && p.a.y() == p.b.y()) ya = p.a.y();
    EXPECT_NEAR(end, ya + 28 * 2, 1);
}

// Centre of the green load-point circle of the section view.
QPointF LoadPoint(const RecordingCanvas& rec)
{
    for (const Primitive& p : rec.primitives())
        if (p.kind == Primitive::Ellipse && p.brush == QColor(0, 255, 0))
            return QPointF((p.a.x() + p.b.x()) / 2.0, (p.a.y() + p.b.y()) / 2.0);
    return {};
}

// Line ends of a colour lying on the circle of radius r about c.
int EndsOnCircle(const RecordingCanvas& rec, const QColor& colour, QPointF c, double r)
{
    int n = 0;
    for (const Primitive& p : rec.primitives())
        if (p.kind == Primitive::Line && p.pen.color == colour)
            for (QPoint e : {p.a, p.b})
                if (std::abs(std::hypot(e.x() - c.x(), e.y() - c.y()) - r) <= 1.5) ++n;
    return n;
}

TEST_F(BracketViews, MomentSymbolsScaleDifferently)
{
    // Z = 2: the Myd circle has 13 Z^2 = 52 px radius, centred 2 la Z - 1.5 q Z
    // - 52 = 200 - 78 - 52 = 70 px left of the load point; the Mzd circle
    // 13 Z = 26 px, centred L - 3 q below it, L = (2 la + t) Z.
    variant(BracketVariant::General);
    ds.DrawManualZoom = 1;
    ds.UserZoom = 2;
    ds.CurrentViewMode = ViewLayout::BracketSection;
    ds.KonMyd = 1;
    ds.KonMzd = 1;
    paint(400, 400);
    const QPointF lp = LoadPoint(rec);
    EXPECT_GE(EndsOnCircle(rec, kLoadBlue, lp + QPointF(-70, 0), 52), 2 * 14);
    const double L = (100 + ds.Anbauteildicke) * 2;
    EXPECT_GE(EndsOnCircle(rec, kLoadRed, lp + QPointF(0, L - 78), 26), 2 * 13);
}

TEST_F(BracketViews, SlabEdgeLabels)
{
    variant(BracketVariant::SlabEdge);
    ds.KonVyd = 3;
    paint();
    const QPointF lp = LoadPoint(rec);
    // The upright Vyd text is centred on the arrow's line.
    EXPECT_NEAR(outputs.labels.rects[6][1] + outputs.labels.rects[6][3] / 2, lp.x(), 1.0);
    EXPECT_EQ(outputs.labels.rects[6][5], 899.0f);
    EXPECT_EQ(outputs.labels.texts[6], "Vyd = 3.00kN");

    // Z = 1, section alone: the label font is 24 px, "28" 28 px wide. A
    // protrusion of 28 mm is exactly as wide: centred; 27 mm: left of it.
    ds.DrawManualZoom = 1;
    ds.UserZoom = 1;
    ds.CurrentViewMode = ViewLayout::BracketSection;
    for (auto [hk, centred] : {std::pair{28.0f, true}, std::pair{27.0f, false}}) {
        ds.KonH = hk;
        paint();
        float face = 0;
        for (const Primitive& p : rec.primitives())
            if (p.kind == Primitive::Rectangle && p.brush == QColor(168, 169, 171)) face = static_cast<float>(p.a.x());
        ASSERT_EQ(outputs.labels.rects[2][4], 28.0f);
        const float expected = centred ? face - hk / 2 - 14 : face - hk - 28 - 5;
        EXPECT_NEAR(outputs.labels.rects[2][1], expected, 1.0) << hk;
    }
}

} // namespace
} // namespace brevanto
