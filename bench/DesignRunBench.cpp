// Time of one whole design run: the default position, and a worst case of 50
// any loads on a 6 m channel with all four edges, every profile, automatic
// bolt size and both supplementary reinforcements sized by the program.
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

const QStringList kProfileItems = {"Alle Schienen", "28/15", "38/17", "40/25", "49/30",
                                   "54/33", "72/49", "40/22", "50/30", "52/34"};
const QStringList kBoltItems = {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"};
const QStringList kLoadTypeItems = {"Einzellast", "Lastpaar", "Streckenlast", "beliebige Lasten"};
const QStringList kDiameterItems = {"auto", "6", "8", "10", "12", "14"};

// The pages as they stand after the defaults: every profile, M12, a single
// load, standard lengths.
void presetPages(FakeServices& fake, int boltItem, int loadTypeItem, int lengthTypeItem)
{
    fake.PresetList(ListId::Form02_CB_Schienenprofil, kProfileItems, 0);
    fake.PresetList(ListId::Form02_CB_Durchmesser, kBoltItems, boltItem);
    fake.PresetList(ListId::Form02_CB_Material, {"feuerverzinkt", "nichtrostend"}, 0);
    fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
    fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, lengthTypeItem);
    fake.PresetList(ListId::Form07_CB_Lasttyp, kLoadTypeItems, loadTypeItem);
    fake.PresetList(ListId::Form05_CB_DurchmesBug, kDiameterItems, 0);
    fake.PresetList(ListId::Form06_CB_DurchmesBug, kDiameterItems, 0);
}

void defaultPosition(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    presetPages(fake, 3, 0, 0);
    ds.ProfileCount = 9;
    ds.ProfilesToDesign = 9;
}

void worstCase(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    presetPages(fake, 0, 3, 1);
    ds.ProfileCount = 9;
    ds.ProfilesToDesign = 9;
    ds.ChannelLength = 6000;
    ds.Lasttyp = 4;
    ds.AnzahlLast = 50;
    // A tight group of 50 loads 10 mm apart: the search moves it over
    // almost the whole channel.
    for (int k = 1; k <= 50; ++k) {
        ds.KraftX1[k] = 100.0f + 10.0f * static_cast<float>(k - 1);
        ds.LoadX[k] = ds.KraftX1[k];
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 3.0f;
        ds.KraftVy[k] = 2.0f;
    }
    ds.Randabstand1Enable = ds.Randabstand2Enable = 1;
    ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand1, true);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand2, true);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, true);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand4, true);
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
}

template <void (*Setup)(DesignState&, FakeServices&)>
void BM_DesignRun(benchmark::State& st)
{
    auto base = std::make_unique<DesignState>();
    FakeServices setupFake(base.get());
    Setup(*base, setupFake);
    auto ds = std::make_unique<DesignState>();
    for (auto _ : st) {
        st.PauseTiming();
        *ds = *base;
        FakeServices fake(ds.get());
        fake.lists = setupFake.lists;
        fake.checks = setupFake.checks;
        st.ResumeTiming();
        RunDesignCalculation(*ds, fake.sv);
        benchmark::DoNotOptimize(ds->SelectedProfile);
    }
    st.counters["profile"] = ds->SelectedProfile;
    st.counters["maxUtil"] = ds->ProfileMaxUtil[ds->SelectedProfile];
    st.counters["anchors"] = ds->AnzahlAnker[ds->SelectedProfile];
}

BENCHMARK(BM_DesignRun<defaultPosition>)->Name("DesignRun/DefaultPosition")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignRun<worstCase>)->Name("DesignRun/WorstCase")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
