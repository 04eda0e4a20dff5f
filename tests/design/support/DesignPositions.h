#pragma once
// Positions of whole design runs shared by the fingerprint test and the
// benchmarks: the pages a run reads, edges, and the heavy cases (50 any
// loads over a long channel, a general bracket with many bolts).

#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/Services.h"
#include "tests/design/support/FakeServices.h"

namespace brevanto {
namespace positions {

inline const QStringList kProfileItems = {"Alle Schienen", "28/15", "38/17", "40/25", "49/30",
                                   "54/33", "72/49", "40/22", "50/30", "52/34"};
inline const QStringList kBoltItems = {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"};
inline const QStringList kLoadTypeItems = {"Einzellast", "Lastpaar", "Streckenlast", "beliebige Lasten"};
inline const QStringList kDiameterItems = {"auto", "6", "8", "10", "12", "14"};

// The pages of a position: profile item 0 is "Alle Schienen", bolt item 0
// "auto", length item 1 a free length.
struct Pages {
    int profile = 0, bolt = 3, loadType = 0, length = 0;
};

inline void presetPages(FakeServices& fake, const Pages& pages)
{
    fake.PresetList(ListId::Form02_CB_Schienenprofil, kProfileItems, pages.profile);
    fake.PresetList(ListId::Form02_CB_Durchmesser, kBoltItems, pages.bolt);
    fake.PresetList(ListId::Form02_CB_Material, {"feuerverzinkt", "nichtrostend"}, 0);
    fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
    fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, pages.length);
    fake.PresetList(ListId::Form07_CB_Lasttyp, kLoadTypeItems, pages.loadType);
    fake.PresetList(ListId::Form05_CB_DurchmesBug, kDiameterItems, 0);
    fake.PresetList(ListId::Form06_CB_DurchmesBug, kDiameterItems, 0);
}

// The lists a design run reads, fewer than the pages hold: the profiles,
// the bolts with item `bolt` chosen, the load types and, with `materials`,
// the bolt materials and steel grades.
inline void presetRunLists(FakeServices& fake, int bolt, bool materials)
{
    fake.PresetList(ListId::Form02_CB_Schienenprofil, kProfileItems, 0);
    fake.PresetList(ListId::Form02_CB_Durchmesser, kBoltItems, bolt);
    if (materials) {
        fake.PresetList(ListId::Form02_CB_Material, {"feuerverzinkt", "nichtrostend"}, 0);
        fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
    }
    fake.PresetList(ListId::Form07_CB_Lasttyp, kLoadTypeItems, 0);
}

// The result window's "Weiter" after a design run: the bolts placed and the
// inputs checked, as the program does it.
inline void continueWithInputChecks(DesignState& ds, FakeServices& fake)
{
    fake.onResultContinue = [&ds, &fake] {
        UpdateBoltPositions(ds);
        RunInputChecks(ds, fake.sv);
    };
}

inline void enableEdges(DesignState& ds, FakeServices& fake, bool e1, bool e2, bool e3, bool e4)
{
    ds.Randabstand1Enable = e1;
    ds.Randabstand2Enable = e2;
    ds.Randabstand3Enable = e3;
    ds.Randabstand4Enable = e4;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand1, e1);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand2, e2);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, e3);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, e4);
}

inline void allProfiles(DesignState& ds)
{
    ds.ProfileCount = 9;
    ds.ProfilesToDesign = 9;
}

// 50 any loads 10 mm apart from x = 100, N 3, Vy 2.
inline void fiftyAnyLoads(DesignState& ds)
{
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = 50;
    for (int k = 1; k <= 50; ++k) {
        ds.KraftX1[k] = 100.0f + 10.0f * static_cast<float>(k - 1);
        ds.LoadX[k] = ds.KraftX1[k];
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 3.0f;
        ds.KraftVy[k] = 2.0f;
    }
}

inline void worstCaseAt(DesignState& ds, FakeServices& fake, float length)
{
    presetPages(fake, {0, 0, 3, 1});
    allProfiles(ds);
    ds.ChannelLength = length;
    fiftyAnyLoads(ds);
    enableEdges(ds, fake, true, true, true, true);
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
}

// Four continuous loads 60 mm apart, N 3 / Vy -2, on a free length of
// 850 mm in C20/25, 200 mm thick, with all four edges and a sliding range of
// 310 mm, the second calculation option: the group (first load centred at
// 335 mm) may slide 310 mm on the profiles whose outer anchors sit 25 mm from
// the ends, only 300 mm on those at 35 mm. The load page has laid the loads
// out and shown the range of the current profile.
inline void slidingContinuousLoads(DesignState& ds, FakeServices& fake)
{
    presetPages(fake, {0, 0, 2, 1});
    allProfiles(ds);
    ds.ChannelLength = 850;
    ds.Betongute = ConcreteClass::C20_25;
    ds.BetonDicke = 200;
    ds.Randabstand1 = 120;
    ds.Randabstand2 = 180;
    ds.Randabstand3 = 90;
    ds.Randabstand4 = 300;
    enableEdges(ds, fake, true, true, true, true);
    ds.CalcOption = CalculationOption::TestReportAlphaP;
    ds.Lasttyp = LoadArrangement::Continuous;
    ds.AnzahlLast = 4;
    ds.Lastabst = 60;
    for (int p = 1; p <= 10; ++p) ds.KraftN[p][1] = 3.0f;
    ds.KraftVy[1] = -2.0f;
    ds.VerschibDefEnable = 1;
    ds.VerschibDef = 310;
    UpdateLoadLayout(ds, fake.sv);
    ComputeLoadSlidingRange(ds, fake.sv, ds.Schienenprofil, 1);
}

// A bracket of `variant` 200 wide and 150 high with two bolts 100 apart at
// x 50 and 150 of the plate, N 4, Vy 3, Vx 1 and small moments; a fixture
// 10 thick. The bolt loads are not computed here.
inline void twoBoltBracket(DesignState& ds, int variant)
{
    ds.KonBerJ = variant;
    ds.KonAr1 = 35;
    ds.KonAr2 = 140;
    ds.KonB = 200;
    ds.KonH = 150;
    ds.KonBoltAnz = 2;
    ds.KonBoltDs = 100;
    ds.KonBoltX[1] = 50;
    ds.KonBoltX[2] = 150;
    ds.KonNd = 4;
    ds.KonVyd = 3;
    ds.KonVxd = 1;
    ds.KonMxd = 0.5f;
    ds.KonMyd = 0.25f;
    ds.KonMzd = 0.125f;
    ds.KonAx = 100;
    ds.KonAy = 110;
    ds.KonAz = 35;
    ds.KonRiAb = 100;
    ds.Anbauteildicke = 10;
}
// A general bracket 500 mm wide with n bolts along the channel, loads large
// enough that the small bolt sizes fail and the passes start again.
inline void generalBracket(DesignState& ds, FakeServices& fake, int bolts, float nd, float mxd, float length = 1050)
{
    presetPages(fake, {0, 0, 0, 1});
    allProfiles(ds);
    ds.ChannelLength = length;
    ds.KonBerJ = BracketVariant::General;
    ds.KonX = 100;
    ds.KonB = 500;
    ds.KonBoltAnz = bolts;
    for (int j = 1; j <= bolts; ++j)
        ds.KonBoltX[j] = 20.0f + (bolts > 1 ? 440.0f / static_cast<float>(bolts - 1) : 0.0f) * static_cast<float>(j - 1);
    ds.KonNd = nd;
    ds.KonVyd = 6;
    ds.KonVxd = 2;
    ds.KonMxd = mxd;
    ds.KonMyd = 0.5f;
    ds.KonMzd = 0.3f;
    ds.KonAx = 250;
    ds.KonAy = 100;
}

} // namespace positions
} // namespace brevanto
