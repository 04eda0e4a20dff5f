// Long random sequences of changes on both tabs: after every change the
// picture a tab keeps or makes is, pixel for pixel and label for label,
// the picture a render of the same state without any kept picture makes,
// and a second redraw of the unchanged state derives nothing. The changes
// include those that meet what a picture's derive step wrote: an edge or a
// member typed to what the cut drew it as, the state brought up to date by
// the core (the derived values written as the derive step wrote them), a
// bolt length chosen too short.

#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "pages/support/LocaleScope.h"
#include "tests/drawing/support/FixedMetrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace brevanto {
namespace {

using test::FixedMetrics;

class KeptPictureSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
    }

    std::mt19937 rng;
    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    template <class T>
    T oneOf(std::initializer_list<T> values)
    {
        return values.begin()[below(static_cast<int>(values.size()))];
    }

    DesignState ds{};
    FakeServices fake{&ds};
    QSize area{1170, 1000};
    std::optional<LocaleScope> numbers;
    PictureCache channelPictures, bracketPictures;

    struct Step {
        const char* name;
        std::function<void(KeptPictureSequence&)> apply;
    };
    static const std::vector<Step>& Steps();

    bool bracket() const { return ds.KonBerJ > 0; }
    // The tab's picture of the state, kept by `pictures` or, without
    // them, made by a cache of its own (which `fresh` then holds).
    const ChannelPicture& render(bool bracketTab, PictureCache& pictures)
    {
        const float w = static_cast<float>(area.width()), h = static_cast<float>(area.height());
        return bracketTab ? RenderBracketViews(ds, fake.sv.pages, w, h, FixedMetrics, pictures)
                          : RenderChannelViews(ds, fake.sv.pages, w, h, FixedMetrics, pictures);
    }
    // Empty where the kept picture is the fresh one; else what differs.
    std::string staleness(bool bracketTab)
    {
        PictureCache& kept = bracketTab ? bracketPictures : channelPictures;
        const QImage shown = render(bracketTab, kept).image;
        PictureCache fresh;
        const QImage drawn = render(bracketTab, fresh).image;
        if (!(shown == drawn)) return "the picture is not the drawing of the state";
        const PictureOutputs &a = kept.outputs(), &b = fresh.outputs();
        if (!(a.labels.live == b.labels.live) || !(a.labels.texts == b.labels.texts)
            || !(a.labels.rects == b.labels.rects) || a.sectionDrawn != b.sectionDrawn)
            return "the labels are not those of the drawing of the state";
        const int derived = kept.derives();
        if (!(render(bracketTab, kept).image == drawn) || kept.derives() != derived)
            return "a second redraw of the unchanged state derived again";
        return {};
    }
};

void WithBracketVariant(DesignState& ds, int variant)
{
    ds.Durchmesser[ds.Schienenprofil] = BoltSize::M12;
    ds.KonBerJ = variant;
    if (variant == BracketVariant::None) return;
    const float left = variant == BracketVariant::General ? ds.KonX : ds.ChannelLength / 2 - ds.KonB / 2;
    for (int j = 1; j <= ds.KonBoltAnz; ++j) ds.LoadX[j] = left + ds.KonBoltX[j];
}

// The values the cut draws shorter: the four edges, the member's thickness,
// the current profile's edge and tension legs.
constexpr int kCutValues = 7;
template <class State>
auto& CutValue(State& s, int which)
{
    switch (which) {
    case 0: return s.Randabstand1;
    case 1: return s.Randabstand2;
    case 2: return s.Randabstand3;
    case 3: return s.Randabstand4;
    case 4: return s.BetonDicke;
    case 5: return s.minSchenkelLgQ[s.Schienenprofil];
    default: return s.minSchenkelLgZ[s.Schienenprofil];
    }
}

const std::vector<KeptPictureSequence::Step>& KeptPictureSequence::Steps()
{
    using S = KeptPictureSequence;
    static const std::vector<Step> steps = {
        {"edge distance",
         [](S& s) {
             float* edges[] = {&s.ds.Randabstand1, &s.ds.Randabstand2, &s.ds.Randabstand3, &s.ds.Randabstand4};
             *edges[s.below(4)] = s.oneOf({40.0f, 150.0f, 250.0f, 400.0f, 600.0f, 2000.0f});
         }},
        // An edge there or not: the state's flag and the concrete page's
        // box alike.
        {"edge ticked",
         [](S& s) {
             const int e = s.below(4);
             int32_t* flags[] = {&s.ds.Randabstand1Enable, &s.ds.Randabstand2Enable, &s.ds.Randabstand3Enable,
                                 &s.ds.Randabstand4Enable};
             const CheckId boxes[] = {CheckId::Form03_ChB_Randabstand1, CheckId::Form03_ChB_Randabstand2,
                                      CheckId::Form03_ChB_Randabstand3, CheckId::Form03_ChB_Randabstand4};
             *flags[e] = 1 - *flags[e];
             s.fake.PresetChecked(boxes[e], *flags[e] == 1);
         }},
        {"member thickness", [](S& s) { s.ds.BetonDicke = s.oneOf({160.0f, 400.0f, 1200.0f, 5000.0f}); }},
        // An edge, the member's thickness or a reinforcement leg typed to
        // what the last picture of the tab in use drew it as, where the
        // cut drew it shorter.
        {"value typed to its cut",
         [](S& s) {
             const DrawnState& drawn = (s.bracket() ? s.bracketPictures : s.channelPictures).drawnFrom().state();
             std::vector<int> cut;
             for (int which = 0; which < kCutValues; ++which)
                 if (CutValue(drawn, which) != CutValue(s.ds, which)) cut.push_back(which);
             if (cut.empty()) return;
             const int which = cut[static_cast<std::size_t>(s.below(static_cast<int>(cut.size())))];
             CutValue(s.ds, which) = CutValue(drawn, which);
         }},
        {"channel profile", [](S& s) { s.ds.Schienenprofil = 1 + s.below(9); }},
        {"cover", [](S& s) { s.ds.BetonDeckung = s.oneOf({15.0f, 25.0f, 50.0f, 90.0f}); }},
        {"channel length", [](S& s) { s.ds.ChannelLength = s.oneOf({300.0f, 600.0f, 1200.0f}); }},
        {"anchors", [](S& s) { s.ds.AnzahlAnker[s.ds.Schienenprofil] = s.oneOf({1, 2, 3, 5}); }},
        {"fixture", [](S& s) { s.ds.Anbauteildicke = s.oneOf({5.0f, 20.0f, 60.0f}); }},
        {"stand-off", [](S& s) { s.ds.Abstand = s.oneOf({0.0f, 5.0f, 30.0f}); }},
        {"bolt length chosen",
         [](S& s) {
             s.ds.BoltLengthChosen = 1;
             s.ds.BoltLength = s.oneOf({30.0f, 60.0f, 150.0f});
         }},
        {"load arrangement", [](S& s) { s.fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, s.below(4)); }},
        {"load count", [](S& s) { s.ds.AnzahlLast = s.oneOf({1, 2, 3, 6}); }},
        {"load spacing", [](S& s) { s.ds.Lastabst = s.oneOf({1.0f, 20.0f, 60.0f, 150.0f}); }},
        {"load place",
         [](S& s) {
             const int j = 1 + s.below(6);
             s.ds.KraftX1[j] = s.oneOf({20.0f, 90.0f, 150.0f, 300.0f});
             s.ds.LoadX[j] = s.oneOf({20.0f, 90.0f, 150.0f, 300.0f});
         }},
        {"load",
         [](S& s) {
             const int j = 1 + s.below(3);
             const float f = s.oneOf({-2.0f, 0.0f, 1.5f, 12.0f});
             switch (s.below(6)) {
             case 0: s.ds.KraftN[s.ds.Schienenprofil][j] = f; break;
             case 1: s.ds.KraftVy[j] = f; break;
             case 2: s.ds.KraftVx[j] = f; break;
             case 3: s.ds.LastNg[j] = f; break;
             case 4: s.ds.LastVxg[j] = f; break;
             default: s.ds.LastVyq[j] = f; break;
             }
         }},
        {"design or characteristic loads", [](S& s) { s.ds.BemesEnable = 1 - s.ds.BemesEnable; }},
        {"results valid or not", [](S& s) { s.ds.ResultsValid = 1 - s.ds.ResultsValid; }},
        {"supplementary reinforcement",
         [](S& s) {
             const int p = s.ds.Schienenprofil;
             s.ds.ZbewehrungEnable = 1 - s.ds.ZbewehrungEnable;
             s.ds.DurchmesBug[p] = 8;
             s.ds.Bugelform[p] = static_cast<float>(1 + s.below(2));
             s.ds.AnzAnker[p] = static_cast<float>(1 + s.below(2));
             s.ds.minSchenkelLgZ[p] = s.oneOf({300.0f, 1500.0f});
         }},
        {"stirrups turned", [](S& s) { s.ds.StirrupTurned = 1 - s.ds.StirrupTurned; }},
        {"edge reinforcement",
         [](S& s) {
             const int p = s.ds.Schienenprofil;
             s.ds.RandBewehrung = s.oneOf({EdgeReinforcementKind::None, EdgeReinforcementKind::EdgeBar,
                                            EdgeReinforcementKind::EdgeBarWithStirrups});
             s.ds.DurchmesRand2[p] = 12;
             s.ds.RandDurchmesBugUsed[p] = 8;
             s.ds.RandBugelAbstand[p] = 150;
             s.ds.minSchenkelLgQ[p] = s.oneOf({400.0f, 900.0f});
         }},
        {"bracket variant", [](S& s) { WithBracketVariant(s.ds, s.oneOf({0, 0, 1, 2, 3})); }},
        {"bracket dimension",
         [](S& s) {
             float* sizes[] = {&s.ds.KonB, &s.ds.KonAr1, &s.ds.KonAr2, &s.ds.KonH, &s.ds.KonX};
             *sizes[s.below(5)] = s.oneOf({20.0f, 60.0f, 150.0f, 320.0f});
         }},
        {"bracket force",
         [](S& s) {
             float* forces[] = {&s.ds.KonNd, &s.ds.KonVyd, &s.ds.KonVxd};
             *forces[s.below(3)] = s.oneOf({0.0f, 2.0f, 9.0f, 25.0f});
         }},
        // What the core writes where it brings the state up to date: the
        // values the derive steps wrote into their copies.
        {"state brought up to date", [](S& s) { UpdateDerivedValues(s.ds, s.fake.sv); }},
        {"result cells",
         [](S& s) {
             s.ds.ScratchText = QStringLiteral("62,5");
             s.ds.ScratchInt = s.below(100);
             s.ds.RangeMax = s.oneOf({-1e6f, 0.0f, 3e5f});
         }},
        {"view mode", [](S& s) { s.ds.CurrentViewMode = s.below(4); }},
        {"zoom",
         [](S& s) {
             s.ds.DrawManualZoom = s.below(2);
             s.ds.UserZoom = s.oneOf({0.2f, 0.4f});
         }},
        {"area", [](S& s) { s.area = QSize(s.oneOf({744, 1170, 1558}), s.oneOf({431, 850, 1000})); }},
        {"number format",
         [](S& s) {
             s.numbers.reset();
             s.numbers.emplace(s.below(2) ? "C" : "de_DE");
         }},
    };
    return steps;
}

TEST_F(KeptPictureSequence, EveryPictureKeptIsTheDrawingOfTheState)
{
    for (const unsigned seed : {7u, 1234u, 90210u}) {
        SetUp();
        rng.seed(seed);
        std::vector<std::string> taken;
        for (int n = 1; n <= 200; ++n) {
            const Step& step = Steps()[static_cast<std::size_t>(below(static_cast<int>(Steps().size())))];
            step.apply(*this);
            taken.push_back(step.name);
            for (const bool bracketTab : {false, true}) {
                if (bracketTab && !bracket()) continue;
                const std::string stale = staleness(bracketTab);
                if (stale.empty()) continue;
                std::string last;
                for (std::size_t i = taken.size() > 6 ? taken.size() - 6 : 0; i < taken.size(); ++i)
                    last += "\n  " + taken[i];
                FAIL() << "seed " << seed << ", step " << n << (bracketTab ? " (bracket tab): " : " (drawing tab): ")
                       << stale << last;
            }
        }
    }
}

// A picture drawn from an edge, a member or a reinforcement leg the cut
// drew shorter, then that value typed to what the picture drew it as: the
// picture is the new one (the dimensions name the value typed, nothing is
// drawn cut), on either tab.
TEST_F(KeptPictureSequence, AValueTypedToWhatTheCutDrewShowsTheNewPicture)
{
    struct Typed {
        const char* name;
        int which; // CutValue
        bool bracketTab;
    };
    const Typed cases[] = {
        {"edge c2,1", 0, false},       {"edge c2,2", 1, false},      {"edge c1,2", 2, false},
        {"edge c1,1", 3, false},       {"member", 4, false},         {"tension leg", 6, false},
        {"bracket tab, edge c1,2", 2, true}, {"bracket tab, member", 4, true},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int p = ds.Schienenprofil;
        ds.Randabstand1Enable = ds.Randabstand2Enable = ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
        for (CheckId box : {CheckId::Form03_ChB_Randabstand1, CheckId::Form03_ChB_Randabstand2,
                            CheckId::Form03_ChB_Randabstand3, CheckId::Form03_ChB_Randabstand4})
            fake.PresetChecked(box, true);
        ds.Randabstand1 = ds.Randabstand2 = ds.Randabstand3 = ds.Randabstand4 = 2000;
        ds.BetonDicke = 5000;
        ds.ZbewehrungEnable = 1;
        ds.DurchmesBug[p] = 8;
        ds.Bugelform[p] = 1;
        ds.AnzAnker[p] = 1;
        ds.minSchenkelLgZ[p] = 1500;
        ds.RandBewehrung = EdgeReinforcementKind::EdgeBarWithStirrups;
        ds.DurchmesRand2[p] = 12;
        ds.RandDurchmesBugUsed[p] = 8;
        ds.RandBugelAbstand[p] = 150;
        ds.minSchenkelLgQ[p] = 2500;
        if (c.bracketTab) WithBracketVariant(ds, BracketVariant::SlabEdge);
        PictureCache kept;
        const QImage first = render(c.bracketTab, kept).image;
        const float drawnAs = CutValue(kept.drawnFrom().state(), c.which);
        ASSERT_NE(CutValue(ds, c.which), drawnAs) << "the cut drew it as it is";
        CutValue(ds, c.which) = drawnAs;
        PictureCache fresh;
        const QImage expected = render(c.bracketTab, fresh).image;
        ASSERT_FALSE(expected == first) << "the value typed shows nothing";
        EXPECT_TRUE(render(c.bracketTab, kept).image == expected) << "the picture kept is stale";
    }
}

} // namespace
} // namespace brevanto
