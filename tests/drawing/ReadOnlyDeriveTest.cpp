// The derive steps of both drawing tabs only read the design state: every
// drawing value (scale, margins, label size, the cut of long edges and a
// thick member, the reinforcement's drawing values) lands in the picture's
// record, and the values derived from the inputs that the run, the report
// and Save read are the core's to write. A picture of a stale state is
// drawn with the values the core would derive, so the picture and its
// readers agree.

#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "pages/support/LocaleScope.h"
#include "tests/drawing/support/FixedMetrics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace brevanto {
namespace {

using test::FixedMetrics;

struct DeriveCase {
    const char* name;
    bool bracket;
    std::function<void(DesignState&, FakeServices&)> set;
};

void CutEdgesAndThickMember(DesignState& ds, FakeServices& fake)
{
    const int p = ds.Schienenprofil;
    ds.Randabstand1 = 1500;
    ds.Randabstand2 = 260;
    ds.Randabstand3 = 900;
    ds.Randabstand4 = 1000;
    ds.BetonDicke = 5000;
    ds.minSchenkelLgQ[p] = 600;
    ds.minSchenkelLgZ[p] = 1500;
    for (CheckId edge : {CheckId::Form03_ChB_Randabstand1, CheckId::Form03_ChB_Randabstand2,
                         CheckId::Form03_ChB_Randabstand3, CheckId::Form03_ChB_Randabstand4})
        fake.PresetChecked(edge, true);
    ds.ZbewehrungEnable = 1;
    ds.DurchmesBug[p] = 12;
    ds.Bugelform[p] = 1;
    ds.AnzAnker[p] = 2;
    ds.RandBewehrung = EdgeReinforcementKind::EdgeBar;
    ds.RandDurchmesBugUsed[p] = 8;
    ds.DurchmesRand2[p] = 12;
    ds.RandBugelAbstand[p] = 175;
    ds.BetonDeckung = ds.ChannelHeight[p] + 10; // the cover reaches below the channel
}

// Inputs changed after the derived values were last brought up to date: a
// thicker fixture (a longer bolt), a longer channel (another spacing and
// layout), characteristic loads (other design loads) and a stand-off.
void StaleDerivedValues(DesignState& ds, FakeServices&)
{
    ds.Anbauteildicke += 40;
    ds.ChannelLength += 150;
    ds.Abstand = 30;
    ds.BemesEnable = 0;
    ds.LastNg[1] = 4;
    ds.LastNq[1] = 3;
    ds.LastVyg[1] = 2;
    ds.ResultsValid = 0;
}

void Bracket(DesignState& ds, int variant)
{
    ds.Durchmesser[ds.Schienenprofil] = BoltSize::M12;
    ds.KonBerJ = variant;
    const float left = ds.ChannelLength / 2 - ds.KonB / 2;
    for (int j = 1; j <= ds.KonBoltAnz; ++j) ds.LoadX[j] = left + ds.KonBoltX[j];
    ds.AnzahlLast = ds.KonBoltAnz;
}

const DeriveCase kCases[] = {
    {"default", false, [](DesignState&, FakeServices&) {}},
    {"cut edges, thick member, reinforcement", false, CutEdgesAndThickMember},
    {"stale derived values", false, StaleDerivedValues},
    {"slab top bracket", true, [](DesignState& ds, FakeServices&) { Bracket(ds, BracketVariant::SlabTop); }},
    {"slab edge bracket, cut edges", true,
     [](DesignState& ds, FakeServices& fake) {
         Bracket(ds, BracketVariant::SlabEdge);
         CutEdgesAndThickMember(ds, fake);
     }},
    {"general bracket", true, [](DesignState& ds, FakeServices&) { Bracket(ds, BracketVariant::General); }},
};

class ReadOnlyDerive : public ::testing::TestWithParam<DeriveCase> {
protected:
    LocaleScope locale{"C"};
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
        GetParam().set(ds, fake);
        fake.calls.clear();
    }
};

// In every view mode, fitted and zoomed, the derive step leaves the state
// equal field by field and calls nothing that changes a window (no progress
// step, no list selected); what it computed is in the record alone.
TEST_P(ReadOnlyDerive, LeavesTheDesignStateAndTheWindowsAsTheyWere)
{
    const DeriveCase& c = GetParam();
    const int lastMode = c.bracket ? ViewLayout::BracketSection : ViewLayout::Section;
    for (int mode = ViewLayout::All; mode <= lastMode; ++mode)
        for (const int zoomed : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "view mode " << mode << (zoomed ? ", zoomed" : ""));
            ds.CurrentViewMode = mode;
            ds.DrawManualZoom = zoomed;
            ds.UserZoom = zoomed ? 0.9f : 0.0f;
            const auto before = std::make_unique<DesignState>(ds);
            PictureInputs record;
            if (c.bracket)
                DeriveBracketPicture(ds, fake.sv.pages, {QSizeF(1170, 1000)}, FixedMetrics, record);
            else
                DeriveChannelPicture(ds, fake.sv.pages, {QSizeF(1170, 1000)}, FixedMetrics, record);
            EXPECT_TRUE(ds == *before) << "the derive step wrote the design state";
            EXPECT_TRUE(fake.calls.isEmpty()) << fake.calls.join(", ").toStdString();
            // The drawing values are the record's: a positive scale, the
            // margins of the view mode (300 left for one view alone).
            EXPECT_GT(record.values.zoom, 0.0f);
            EXPECT_EQ(record.values.marginLeft, mode == ViewLayout::All ? 100.0f : 300.0f);
            if (zoomed) {
                EXPECT_EQ(record.values.zoom, 0.9f);
            }
        }
}

// Each tab's picture is drawn with the values the core derives for the
// readers (with a bracket its T-bolt loads and the layout they set),
// whether or not the core has run since the inputs changed.
TEST_P(ReadOnlyDerive, EachPictureDrawsTheValuesTheCoreDerives)
{
    const auto derive = GetParam().bracket ? DeriveBracketPicture : DeriveChannelPicture;
    PictureInputs record;
    derive(ds, fake.sv.pages, {QSizeF(1170, 1000)}, FixedMetrics, record);
    UpdateDerivedValues(ds, fake.sv);
    const DrawnState& drawn = record.state();
    const int p = ds.Schienenprofil;
    EXPECT_EQ(drawn.BoltLength, ds.BoltLength);
    EXPECT_EQ(drawn.AnchorType, ds.AnchorType);
    EXPECT_EQ(drawn.AnchorSpacing[p], ds.AnchorSpacing[p]);
    EXPECT_EQ(drawn.FaceSpacerThickness, ds.FaceSpacerThickness);
    EXPECT_EQ(drawn.Lasttyp, ds.Lasttyp);
    EXPECT_EQ(drawn.AnzahlLast, ds.AnzahlLast);
    EXPECT_EQ(drawn.StirrupTurned, ds.StirrupTurned);
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(drawn.LoadX[k], ds.LoadX[k]);
        EXPECT_EQ(drawn.KraftN[p][k], ds.KraftN[p][k]);
        EXPECT_EQ(drawn.KraftVy[k], ds.KraftVy[k]);
        EXPECT_EQ(drawn.KraftVx[k], ds.KraftVx[k]);
    }
    // A second picture of the state the core brought up to date is the same
    // record.
    PictureInputs again;
    derive(ds, fake.sv.pages, {QSizeF(1170, 1000)}, FixedMetrics, again);
    EXPECT_TRUE(again == record);
}

INSTANTIATE_TEST_SUITE_P(Positions, ReadOnlyDerive, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeriveCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A zoom step is judged on a copy: the state keeps its true edges and
// thickness, and no drawing value is written into it.
TEST(ZoomStep, IsJudgedOnACopyOfTheState)
{
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake(state.get());
    SetDefaultDesignState(ds, fake.sv);
    CutEdgesAndThickMember(ds, fake);
    const auto before = std::make_unique<DesignState>(ds);
    EXPECT_TRUE(ZoomStepAllowed(ds, 0.5f));
    EXPECT_FALSE(ZoomStepAllowed(ds, 100.0f));
    EXPECT_TRUE(ds == *before);
}

} // namespace
} // namespace brevanto
