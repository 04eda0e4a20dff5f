// The design run as a whole, from the default position: which profiles it
// computes, the anchor forces and the T-bolt of the default load, and the
// inputs it brings up to date itself before the passes.

#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ProfileWarnings.h"
#include "support/FakeServices.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brevanto;

namespace {

struct DesignRun : ::testing::Test {
    DesignState ds;
    FakeServices fake{&ds};

    DesignRun()
    {
        SetDefaultDesignState(ds, fake.sv);
        // The load page shows the arrangement of the state.
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "Streckenlast", "Beliebig"},
                        ds.Lasttyp - 1);
    }
    void fixProfile(int p)
    {
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, p);
        ds.Schienenprofil = p;
        ds.ProfilesToDesign = 1;
    }
    void run() { RunDesignCalculation(ds, fake.sv); }
    bool computed(int p) const { return ds.AnchorX[1][p] != 0.0f; }
};

} // namespace

TEST_F(DesignRun, DefaultLoadOnProfile1)
{
    // One load N = 4, Vy = 3 on L = 200 with anchors at 25 and 175
    // (li = 240.191): anchor 1 takes 240.191 / (2 * 240.191 - 150) = 0.727010
    // of the load with the load right over it, at x = 25, the left end of
    // the search 25..175 (no end edges: the leftmost of equal maxima).
    run();
    EXPECT_EQ(ds.LoadShiftMinX[1], 25.0f);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 175.0f);
    EXPECT_EQ(ds.LoadShiftHalfRange[1], 75.0f);
    EXPECT_EQ(ds.GoverningLoadX[1], 25.0f);
    EXPECT_EQ(ds.MaxAnchorTensionAnchor[1], 1);
    EXPECT_NEAR(ds.MaxAnchorTension[1], 2.908040, 1e-4);  // 4 * 0.727010
    EXPECT_NEAR(ds.MaxAnchorShear[1], 2.181030, 1e-4);    // 3 * 0.727010
    EXPECT_NEAR(ds.AnchorTension[1][1], 2.908040, 1e-4);
    EXPECT_NEAR(ds.AnchorTension[2][1], 1.091960, 1e-4);
    EXPECT_EQ(ds.MaxTensionLoadIndex, 1);
    EXPECT_EQ(ds.MaxLoadShearY, 3.0f);
    // anchor steel: 2.908040 / (14 / 1.8) = 0.373891
    EXPECT_NEAR(ds.UtilAnchorSteelN[1][1], 0.373891, 1e-5);
    // M8 8.8 in profile 1: 4 / (29.3 / 1.5) = 0.204778, 3 / (14.6 / 1.25) = 0.256849
    EXPECT_EQ(ds.Durchmesser[1], BoltSize::M8);
    EXPECT_EQ(ds.BoltGrade[1], BoltGrade::G8_8);
    EXPECT_NEAR(ds.UtilBoltN[1][1], 0.204778, 1e-5);
    EXPECT_NEAR(ds.UtilBoltVy[1][1], 0.256849, 1e-5);
    // single load: N s / 4 = 4 * 150 / 4 = 150 kNmm; 150 / (349 / 1.15) = 0.494270
    EXPECT_NEAR(ds.UtilChannelFlexure[1], 0.494270, 1e-5);
}

TEST_F(DesignRun, ProfileRange)
{
    struct Case {
        const char* name;
        int material, fixedProfile;
        int first, last, selected;
    };
    const Case cases[] = {
        {"galvanised, profile left to the run", 1, 0, 1, 9, -1},
        {"stainless, profile left to the run", 2, 0, 1, 6, -1},
        {"fixed profile", 1, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState fresh;
        ds = fresh;
        SetDefaultDesignState(ds, fake.sv);
        ds.Material = ds.Werkstoffgute = c.material;
        fake.PresetItemIndex(ListId::Form02_CB_Werkstoffgute, c.material - 1);
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, 0);
        if (c.fixedProfile) fixProfile(c.fixedProfile);
        run();
        EXPECT_EQ(ds.ProfileCount, c.material == 2 ? 6 : 9);
        for (int p = 1; p <= 10; ++p)
            EXPECT_EQ(computed(p), p >= c.first && p <= c.last) << "profile " << p;
        if (c.selected > 0) {
            EXPECT_EQ(ds.SelectedProfile, c.selected);
        }
    }
}

TEST_F(DesignRun, NoForceOnTheFirstLoadComputesNothing)
{
    ds.KraftN[ds.Schienenprofil][1] = 0.0f;
    ds.KraftVy[1] = 0.0f;
    ds.UtilAnchorSteelN[1][1] = 0.5f; // from an earlier run: cleared by the set-up
    ds.UtilBoltN[1][2] = 0.5f;
    run();
    EXPECT_EQ(ds.UtilAnchorSteelN[1][1], 0.0f);
    EXPECT_EQ(ds.UtilBoltN[1][2], 0.0f);
    for (int p = 1; p <= 10; ++p) EXPECT_FALSE(computed(p)) << p;
    EXPECT_FALSE(fake.calls.contains(QStringLiteral("ShowResultWindow")));
}

TEST_F(DesignRun, ARunWithNothingToDesignKeepsTheSlidingRangeTheDrawingsShow)
{
    // The load in the middle of L = 200 slides +-50 mm: load 1 between 50
    // and 150, well inside the end distance of 25 mm.
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 50.0f;
    ComputeLoadSlidingRange(ds, fake.sv, ds.Schienenprofil, 1);
    ASSERT_EQ(ds.LoadShiftMinX[ds.Schienenprofil], 50.0f);
    ASSERT_EQ(ds.LoadShiftMaxX[ds.Schienenprofil], 150.0f);
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][1] = 0.0f;
    ds.KraftVy[1] = 0.0f;
    ds.KraftVx[1] = 0.0f;
    run();
    ASSERT_EQ(ds.ResultsValid, 0);
    EXPECT_EQ(ds.LoadShiftMinX[ds.Schienenprofil], 50.0f);
    EXPECT_EQ(ds.LoadShiftMaxX[ds.Schienenprofil], 150.0f);
}

TEST_F(DesignRun, CharacteristicLoadsAreDesignedForEveryProfile)
{
    // Ng = 3, Nq = 4, Vyg = 3, Vyq = 4 (defaults): N = Vy = 1.35 * 3 + 1.5 * 4 = 10.05.
    // Only the current profile's copy may have been derived by a drawing.
    ds.BemesEnable = 0;
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][1] = 0.0f;
    ds.KraftN[ds.Schienenprofil][1] = 10.05f;
    run();
    for (int p = 1; p <= 10; ++p) EXPECT_FLOAT_EQ(ds.KraftN[p][1], 10.05f) << p;
    for (int p = 1; p <= 9; ++p) EXPECT_FLOAT_EQ(ds.MaxLoadTension[p], 10.05f) << p;
    EXPECT_FLOAT_EQ(ds.KraftVy[1], 10.05f);
}

TEST_F(DesignRun, ARunAfterAnEarlierOneStartsFromTheCurrentLoadLayout)
{
    // Sliding +-10 around the middle of L = 200: load 1 between 90 and 110.
    // The earlier run left the load at 30 and its own range 20..40.
    fixProfile(1);
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 10.0f;
    ds.ResultsValid = 1;
    ds.LoadX[1] = 30.0f;
    ds.LoadShiftMinX[1] = 20.0f;
    ds.LoadShiftMaxX[1] = 40.0f;
    run();
    EXPECT_EQ(ds.LoadShiftMinX[1], 90.0f);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 110.0f);
    EXPECT_EQ(ds.GoverningLoadX[1], 90.0f); // nearest to anchor 1 at 25
}

TEST_F(DesignRun, FreeChannelLengthGivesEveryProfileItsOwnAnchorCount)
{
    // L = 1000 is no standard length; n = ceil((L - 2 e) / s_max) + 1:
    // (1000 - 50) / 200 = 4.75 -> 6; (1000 - 50) / 250 = 3.8 -> 5;
    // (1000 - 70) / 270 = 3.44 -> 5; (1000 - 70) / 400 = 2.33 -> 4.
    const int expected[11] = {0, 6, 6, 5, 5, 5, 4, 5, 5, 5, 4};
    ds.ChannelLength = 1000.0f;
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
    run();
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.AnzahlAnker[p], expected[p]) << p;

    // The count the user typed for the current profile stays.
    DesignState fresh;
    ds = fresh;
    SetDefaultDesignState(ds, fake.sv);
    ds.ChannelLength = 1000.0f;
    fixProfile(3);
    ds.AnzahlAnker[3] = 3;
    fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
    run();
    EXPECT_EQ(ds.AnzahlAnker[3], 3);
    EXPECT_EQ(ds.AnzahlAnker[1], 6);
    EXPECT_NEAR(ds.AnchorSpacing[3], 475.0f, 1e-3); // (1000 - 50) / 2

    // With standard lengths the counts are those of the length list.
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 0);
    ds.AnzahlAnker[1] = 2;
    run();
    EXPECT_EQ(ds.AnzahlAnker[1], 2);
}

// Every result of a profile, finite: a utilisation of infinity or NaN would
// print as "INF" or "NaN" in the result window and on the report.
::testing::AssertionResult AllFinite(const DesignState& ds, int p)
{
    std::vector<float> v{ds.ProfileMaxUtil[p], ds.ProfileMaxUtilAnchors[p], ds.ProfileMaxUtilLoads[p],
                         ds.UtilChannelFlexure[p], ds.ChannelFlexureMEd[p], ds.GoverningLoadX[p],
                         ds.LoadShiftMinX[p], ds.LoadShiftMaxX[p]};
    for (int i = 1; i <= kMaxAnchors; ++i)
        for (float x : {ds.UtilAnchorMax[p][i], ds.UtilLoadPoint[p][i], ds.AnchorTension[i][p],
                        ds.ResistanceLipsN[i][p], ds.ResistanceBoltN[i][p]})
            v.push_back(x);
    for (float x : v)
        if (!std::isfinite(x)) return ::testing::AssertionFailure() << "profile " << p << " holds " << x;
    return ::testing::AssertionSuccess();
}

TEST_F(DesignRun, AProfileThatCannotBeLaidOutFails)
{
    ds.AnzahlAnker[2] = 1;   // typed by hand: no spacing
    ds.AnzahlAnker[4] = 60;  // more anchors than the results hold
    run();
    EXPECT_EQ(ds.AnzahlAnker[2], 2);
    EXPECT_EQ(ds.AnzahlAnker[4], 50);
    EXPECT_EQ(ds.LayoutFault[2], ChannelLayoutFault::AnchorCount);
    EXPECT_EQ(ds.LayoutFault[4], ChannelLayoutFault::AnchorCount);
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::None);
    EXPECT_LE(ds.UtilChannelFlexure[1], 1.0f);
    EXPECT_FALSE(computed(2));
    EXPECT_TRUE(computed(3));
    for (int p : {2, 4}) {
        EXPECT_TRUE(AllFinite(ds, p));
        // no load is moved by a profile without a pass
        EXPECT_EQ(ds.GoverningLoadX[p], 100.0f) << p;
    }
    // Without sliding the load of profile 2 (end distance 25 mm) could move
    // over 25..175 of the 200 mm channel.
    EXPECT_EQ(ds.LoadShiftMinX[2], 25.0f);
    EXPECT_EQ(ds.LoadShiftMaxX[2], 175.0f);
    // The warning names the count as it was typed.
    ds.MsgAnchorCountInvalid = QStringLiteral("count ");
    bool warned = false;
    for (const ProfileWarning& w : ProfileWarnings(ds, 2, ProfileWarningInputs{}))
        if (w.kind == ProfileWarningKind::ChannelLayout) {
            warned = true;
            EXPECT_EQ(w.text, QStringLiteral("- count 1"));
        }
    EXPECT_TRUE(warned);
    // neither can be chosen, although none of their (cleared) proofs failed
    EXPECT_NE(ds.SelectedProfile, 2);
    EXPECT_NE(ds.SelectedProfile, 4);
}

TEST_F(DesignRun, AFreeLengthBelowTheShortestChannelOfAProfileFailsIt)
{
    // "Alle Schienen" on a free length of 170 mm: profile 6 (72/49) is made
    // from 200 mm on, profiles 5 and 9 from 170 mm, the others from 100 mm.
    ds.ChannelLength = 170.0f;
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
    run();
    EXPECT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.LayoutFault[6], ChannelLayoutFault::ChannelTooShort);
    // its proofs are made all the same: a single load over 170 - 2 * 35 = 100 mm
    EXPECT_TRUE(computed(6));
    EXPECT_TRUE(AllFinite(ds, 6));
    EXPECT_GT(ds.UtilChannelFlexure[6], 0.0f);
    EXPECT_EQ(ds.LayoutFault[5], ChannelLayoutFault::None) << "170 mm is profile 5's shortest channel";
    EXPECT_TRUE(ds.ProfileMaxUtil[5] <= 1.0f);
    EXPECT_EQ(ds.SelectedProfile, 1);

    // The same length from the standard list is not judged here.
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 0);
    ds.ResultsValid = 0;
    run();
    EXPECT_EQ(ds.LayoutFault[6], ChannelLayoutFault::None);
    EXPECT_TRUE(ds.ProfileMaxUtil[6] <= 1.0f);
}

TEST_F(DesignRun, AnAnchorSpacingAboveTheLargestFailsTheProfileWithTheProofsMade)
{
    // Profile 1 fixed, 500 mm with the two anchors the user typed:
    // (500 - 2*25) / 1 = 450 mm > 200 mm, its largest spacing. The run first
    // designs 7000 mm, so that any value it leaves would show.
    fixProfile(1);
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
    fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
    ds.ChannelLength = 7000.0f;
    ds.AnzahlAnker[1] = 36;
    run();
    ASSERT_EQ(ds.LoadShiftMaxX[1], 6975.0f);

    ds.ChannelLength = 500.0f;
    ds.AnzahlAnker[1] = 2;
    run();
    EXPECT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.AnchorSpacing[1], 450.0f);
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::SpacingTooLarge);
    EXPECT_TRUE(AllFinite(ds, 1));
    // The search runs over this channel, 25..475; li = 240.191 * sqrt(3) =
    // 416.02 < 450, so the load over anchor 1 at 25 gives it all of N = 4.
    EXPECT_EQ(ds.LoadShiftMinX[1], 25.0f);
    EXPECT_EQ(ds.LoadShiftMaxX[1], 475.0f);
    EXPECT_EQ(ds.GoverningLoadX[1], 25.0f);
    EXPECT_EQ(ds.LoadX[1], 25.0f);
    EXPECT_EQ(ds.DecisiveAnchor[1], 1);
    EXPECT_NEAR(ds.AnchorTension[1][1], 4.0f, 1e-5);
    EXPECT_NEAR(ds.AnchorTension[2][1], 0.0f, 1e-5);
    // N s / 4 = 4 * 450 / 4 = 450 kN mm; 450 / (349 / 1.15) = 1.482808
    EXPECT_NEAR(ds.ChannelFlexureMEd[1], 450.0f, 1e-3);
    EXPECT_NEAR(ds.UtilChannelFlexure[1], 1.482808f, 1e-5);
    // anchor steel: 4 / (14 / 1.8) = 0.514286
    EXPECT_NEAR(ds.UtilAnchorSteelN[1][1], 0.514286f, 1e-5);
    for (int j = 3; j <= kMaxAnchors; ++j) EXPECT_EQ(ds.UtilAnchorMax[1][j], 0.0f) << j;

    // Three anchors: 225 mm, still too far apart; four: 150 mm, designed.
    ds.AnzahlAnker[1] = 3;
    run();
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::SpacingTooLarge);
    ds.AnzahlAnker[1] = 4;
    run();
    EXPECT_EQ(ds.AnchorSpacing[1], 150.0f);
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::None);
    EXPECT_TRUE(ds.ProfileMaxUtil[1] <= 1.0f);
}

TEST_F(DesignRun, ALayoutTooWideForAllChannelsIsNeverChosen)
{
    // "Alle Schienen", 500 mm, and profile 1 with two anchors (450 mm apart):
    // the others take the count of their largest spacing and pass.
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
    fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
    ds.Schienenprofil = 1;
    ds.ChannelLength = 500.0f;
    ds.AnzahlAnker[1] = 2;
    run();
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::SpacingTooLarge);
    EXPECT_TRUE(AllFinite(ds, 1));
    EXPECT_EQ(ds.LayoutFault[2], ChannelLayoutFault::None);
    EXPECT_EQ(ds.SelectedProfile, 2);
}

TEST_F(DesignRun, ALoadGroupWiderThanTheRoomBetweenTheEndDistancesFailsTheProfile)
{
    // "Alle Schienen", loads typed at 30 and 470 mm on 500 mm: the group is
    // 440 mm long. Profile 6 (72/49, end distance 35 mm) has 500 - 2 * 35 =
    // 430 mm between its end distances, profile 1 (25 mm) 500 - 2 * 25 =
    // 450 mm.
    fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "Streckenlast", "Beliebig"}, 3);
    fake.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
    ds.Lasttyp = LoadArrangement::Any;
    ds.ChannelLength = 500.0f;
    ds.AnzahlLast = 2;
    for (int k = 1; k <= 2; ++k) {
        ds.KraftX1[k] = k == 1 ? 30.0f : 470.0f;
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 4.0f;
        ds.KraftVy[k] = 3.0f;
    }
    run();
    EXPECT_EQ(ds.LayoutFault[6], ChannelLayoutFault::LoadsBeyondEndDistances);
    EXPECT_FALSE(computed(6));
    EXPECT_TRUE(AllFinite(ds, 6));
    EXPECT_NE(ds.SelectedProfile, 6);
    ds.MsgLoadsBeyondEndDistances = QStringLiteral("fit ");
    QStringList layoutRows;
    for (const ProfileWarning& w : ProfileWarnings(ds, 6, ProfileWarningInputs{}))
        if (w.kind == ProfileWarningKind::ChannelLayout) layoutRows << w.text.simplified();
    EXPECT_EQ(layoutRows, QStringList{QStringLiteral("- fit 440 mm > 430 mm")});

    // Profile 1 has the room: its group slides with the first load over
    // 25..35, so that the last stays within 465..475.
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::None);
    EXPECT_TRUE(computed(1));
    EXPECT_GE(ds.GoverningLoadX[1], 25.0f);
    EXPECT_LE(ds.GoverningLoadX[1], 35.0f);
    // Wherever the run leaves the loads, they stand on the channel.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_GE(ds.LoadX[k], 0.0f) << k;
        EXPECT_LE(ds.LoadX[k], 500.0f) << k;
    }
}

TEST_F(DesignRun, LoadsTooFarFromTheAnchorsStayOnTheChannelAndTheNextRunIsAFreshOne)
{
    // Three loads typed at 75, 225 and 375 on 450 mm with two anchors
    // (400 mm apart, profile 1): the group of 300 mm moves over 25..125.
    const auto layOut = [](DesignState& d, FakeServices& f, int profile, int anchors) {
        f.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "Streckenlast", "Beliebig"}, 3);
        f.PresetItemIndex(ListId::Form02_CB_Schienenprofil, profile);
        f.PresetItemIndex(ListId::Form02_CB_TypLange, 1);
        f.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
        d.Schienenprofil = profile;
        d.ProfilesToDesign = 1;
        d.Lasttyp = LoadArrangement::Any;
        d.AnzahlLast = 3;
        d.ChannelLength = 450.0f;
        d.AnzahlAnker[profile] = anchors;
        const float x[] = {75.0f, 225.0f, 375.0f};
        for (int k = 1; k <= 3; ++k) {
            d.KraftX1[k] = x[k - 1];
            for (int p = 1; p <= 10; ++p) d.KraftN[p][k] = 4.0f;
            d.KraftVy[k] = 3.0f;
        }
    };
    layOut(ds, fake, 1, 2);
    run();
    EXPECT_EQ(ds.LayoutFault[1], ChannelLayoutFault::SpacingTooLarge);
    EXPECT_TRUE(AllFinite(ds, 1));
    EXPECT_GE(ds.LoadX[1], 25.0f);
    EXPECT_LE(ds.LoadX[3], 425.0f);
    EXPECT_EQ(ds.LoadX[2] - ds.LoadX[1], 150.0f);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(ds.KraftX1[k], 75.0f + 150.0f * static_cast<float>(k - 1));

    // Profile 2 with three anchors (200 mm apart), now as after a fresh start.
    layOut(ds, fake, 2, 3);
    run();
    DesignState fresh;
    FakeServices freshFake{&fresh};
    SetDefaultDesignState(fresh, freshFake.sv);
    layOut(fresh, freshFake, 2, 3);
    RunDesignCalculation(fresh, freshFake.sv);
    EXPECT_EQ(ds.LayoutFault, fresh.LayoutFault);
    EXPECT_EQ(ds.ProfileMaxUtil, fresh.ProfileMaxUtil);
    EXPECT_EQ(ds.UtilAnchorMax, fresh.UtilAnchorMax);
    EXPECT_EQ(ds.UtilLoadPoint, fresh.UtilLoadPoint);
    EXPECT_EQ(ds.ChannelFlexureMEd, fresh.ChannelFlexureMEd);
    // Where the loads stand and slide is a result of the profile the run
    // designs; profile 1, outside this run, keeps what the first run found.
    EXPECT_EQ(ds.GoverningLoadX[2], fresh.GoverningLoadX[2]);
    EXPECT_EQ(ds.LoadShiftMinX[2], fresh.LoadShiftMinX[2]);
    EXPECT_EQ(ds.LoadShiftMaxX[2], fresh.LoadShiftMaxX[2]);
    EXPECT_EQ(ds.AnchorTension, fresh.AnchorTension);
    EXPECT_EQ(ds.LoadX, fresh.LoadX);
    EXPECT_EQ(ds.DecisiveAnchor, fresh.DecisiveAnchor);
}

TEST_F(DesignRun, WithNothingOnTheAnchorsTheFirstAnchorAndLoadAreDecisive)
{
    // Only Vx, which enters no proof: every utilisation is 0, and the report
    // names anchor 1 and load 1, never an anchor 0.
    fixProfile(1);
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][1] = 0.0f;
    ds.KraftVy[1] = 0.0f;
    ds.KraftVx[1] = 2.0f;
    run();
    ASSERT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.ProfileMaxUtil[1], 0.0f);
    EXPECT_EQ(ds.DecisiveAnchor[1], 1);
    EXPECT_EQ(ds.DecisiveLoad[1], 1);
}

TEST_F(DesignRun, TorsionOnASingleBracketBoltFailsEveryProfile)
{
    // One bracket bolt under the middle of a bracket on the slab top. A shear
    // of 2 kN along the channel at the front edge twists it by 2·0.14 kNm,
    // which a single bolt cannot take: no profile may pass, and none may
    // show NaN, which would read as a pass.
    ds.KonBerJ = BracketVariant::SlabTop;
    ds.KonBoltAnz = 1;
    ds.KonBoltX[1] = 100; // = KonAx: the shear across the channel does not twist
    ds.ChannelLength = 400.0f;
    ds.KonVxd = 2;
    run();
    int designed = 0;
    for (int p = 1; p <= 10; ++p) {
        if (!computed(p)) continue;
        ++designed;
        EXPECT_FALSE(std::isnan(ds.ProfileMaxUtil[p])) << p;
        EXPECT_FALSE(ds.ProfileMaxUtil[p] <= 1.0f) << p;
    }
    EXPECT_GT(designed, 0);

    // The same bolt with shear across the channel alone is not twisted and
    // takes all of it.
    ds.KonVxd = 0;
    ds.KonVyd = 2;
    run();
    EXPECT_FLOAT_EQ(ds.KraftVy[1], 2.0f);
    bool anyPasses = false;
    for (int p = 1; p <= 10; ++p) anyPasses = anyPasses || (computed(p) && ds.ProfileMaxUtil[p] <= 1.0f);
    EXPECT_TRUE(anyPasses);
}

TEST_F(DesignRun, BracketPassRunsAgainWithTheForcesOfTheNextBoltSize)
{
    // Bracket on the slab top over profile 2 (M8..M16) on L = 400. The
    // analysis gives stiffer bolts more force; with Nd = 90 kN the M8 bolts
    // carry more than 14.3 / 2.0 = 7.15 kN, the M10 bolts less than
    // 46.4 / 1.5 = 30.93 kN. With Nd = 400 kN no size carries the load and
    // the largest, M16, stands.
    struct Case {
        float nd;
        int size;
        bool passes;
    };
    const Case cases[] = {{90.0f, BoltSize::M10, true}, {400.0f, BoltSize::M16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nd);
        DesignState fresh;
        ds = fresh;
        SetDefaultDesignState(ds, fake.sv);
        ds.KonBerJ = BracketVariant::SlabTop;
        ds.KonNd = c.nd;
        ds.ChannelLength = 400.0f;
        SetStandardAnchorCounts(ds, fake.sv);
        fixProfile(2);
        ds.BracketBoltForces[1][1] = 999.0f; // from an older bracket drawing
        ds.Randabstand4 = 900.0f;            // the analysis sees 400, the state keeps 900
        run();
        EXPECT_EQ(ds.Randabstand4, 900.0f);
        EXPECT_LT(ds.BracketBoltForces[1][1], 999.0f);
        ASSERT_EQ(ds.AnzahlLast, 2);
        EXPECT_EQ(ds.Durchmesser[2], c.size);
        EXPECT_GT(ds.BracketBoltForces[1][1], 7.15f); // M8 failed: the pass ran again
        // loads and anchor forces are those of the last pass alone
        float loads = 0, anchors = 0;
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(ds.KraftN[2][k], ds.BracketBoltForces[c.size][k]);
            loads += ds.KraftN[2][k];
        }
        for (int j = 1; j <= ds.AnzahlAnker[2]; ++j) anchors += ds.AnchorTension[j][2];
        EXPECT_NEAR(anchors, loads, 1e-4);
        EXPECT_EQ(ds.UtilBoltN[1][2] <= 1.0f, c.passes);
    }
}
