// The report is built from the design state alone: what the 2D drawing
// last painted (its cover excess, the direction of the supplementary
// stirrups) plays no part, and where both show the same reinforcement they
// agree, even where an edge is too far for the drawing and is cut short.
#include "design/DesignState.h"
#include "design/ReinforcementRules.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "report/ReinforcementAppendix.h"
#include "report/ReportLayout.h"
#include "tests/app/LongFormTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;

namespace {

// The 2D tab's redraw of all three views, as the program paints it; the
// state the picture was drawn from.
std::unique_ptr<PictureInputs> Paint(LongFormPosition& position)
{
    auto drawn = std::make_unique<PictureInputs>();
    RecordingCanvas canvas;
    const TextMetrics measure = [&canvas](const QString& text, const CanvasFont& font) {
        return canvas.measure(text, font);
    };
    DeriveChannelPicture(position.ds, position.fake.sv.pages, {QSizeF(1400, 900)}, measure, *drawn);
    PictureOutputs out;
    PaintChannelPicture(*drawn, canvas, out);
    return drawn;
}

// Supplementary tension bars, hooked, two per anchor, and edge stirrups
// along the member (kind 1), on the designed profile.
void ChooseReinforcement(DesignState& ds, float diameter)
{
    const int p = ds.Schienenprofil;
    ds.ZbewehrungEnable = 1;
    ds.DurchmesBug[p] = diameter;
    ds.Bugelform[p] = 1;
    ds.AnzAnker[p] = 2;
    ds.minSchenkelLgZ[p] = 250;
    ds.BetonDicke = 400;
    ds.RandBewehrung = EdgeReinforcementKind::EdgeBar;
    SetEdgeBarValues(ds, 1);
}

std::vector<ReportPage> LongForm(DesignState& ds)
{
    LongFormReport report(ds, 0);
    report.form.ReportFigureHeight = 433;
    report.Build();
    return report.form.Report.pages;
}

TEST(ReportWithoutPaint, ALoadedPositionReportsAsItDoesAfterThePlanViewIsPainted)
{
    // One position painted: a cover of 10 mm, within every channel's height.
    LongFormPosition position;
    DesignState& ds = position.ds;
    const float hch = ds.ChannelHeight[ds.Schienenprofil];
    ds.BetonDeckung = 10;
    ChooseReinforcement(ds, 10);
    ASSERT_EQ(Paint(position)->values.coverExcess, 0.0f);

    // The next one loaded with a cover 20 mm beyond the channel, and
    // reported before the drawing shows it.
    ds.BetonDeckung = hch + 20;
    const std::vector<ReportPage> unpainted = LongForm(ds);
    ASSERT_EQ(Paint(position)->values.coverExcess, 20.0f);
    const std::vector<ReportPage> painted = LongForm(ds);

    ASSERT_EQ(unpainted.size(), painted.size());
    for (size_t i = 0; i < painted.size(); ++i)
        EXPECT_TRUE(unpainted[i] == painted[i]) << "page " << i + 1;
}

// The plan view of the appendix labels the offset "a" of the legs only while
// they lie across the channel; the list of limits beside it always names
// "a".
bool AppendixLegsAcross(DesignState& ds, const ReportPageInputs& page)
{
    ReportLayout layout;
    ReportTextTable texts;
    layout.ReportFigureHeight = 433;
    layout.StartReport();
    layout.NewPage();
    ReportBuild b{layout, ds, texts, page, ds.Schienenprofil};
    AddReinforcementAppendix(b);
    int labels = 0;
    for (const ReportItem& item : layout.Report.pages.back().items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->text == QStringLiteral("a"))
            ++labels;
    return labels > 1;
}

TEST(ReportWithoutPaint, DrawingAndAppendixTurnTheStirrupsOnTheTrueEdgeDistances)
{
    // Hooked 16 mm bars need 2 x 16 + 210 = 242 mm beside the anchor, cover
    // 30. The cross edges are drawn at most 250 mm away, where 242 > 220
    // would turn the legs along the channel; at their true 400 mm they fit
    // across it (242 <= 370). At 100 mm (242 > 70) they turn, the ends of
    // 300 mm leaving room along the channel (242 <= PT(4) + 270).
    struct Case {
        float crossEdge;
        int turned;
    };
    for (const Case c : {Case{400, 0}, Case{100, 1}}) {
        SCOPED_TRACE(c.crossEdge);
        LongFormPosition position([&](LongFormPosition& pos) {
            pos.Edge(1, 300);
            pos.Edge(2, 300);
            pos.Edge(3, c.crossEdge);
            pos.Edge(4, c.crossEdge);
        });
        DesignState& ds = position.ds;
        ds.BetonDeckung = 30;
        ChooseReinforcement(ds, 16);
        ds.RandBewehrung = EdgeReinforcementKind::None;

        const auto drawn = Paint(position);
        EXPECT_EQ(drawn->state().StirrupTurned, c.turned);
        EXPECT_EQ(drawn->state().Randabstand4, std::min(c.crossEdge, 250.0f)); // cut for the drawing
        EXPECT_EQ(ds.Randabstand4, c.crossEdge);        // in its copy alone

        ReportPageInputs page;
        for (int e = 1; e <= 4; ++e)
            page.edgeChecked[e] = true;
        EXPECT_EQ(AppendixLegsAcross(ds, page), c.turned == 0);
    }
}

} // namespace
