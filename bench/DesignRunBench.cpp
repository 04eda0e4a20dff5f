// Time of one whole design run: the default position, a worst case of 50
// any loads on a 6 m channel with all four edges, every profile, automatic
// bolt size and both supplementary reinforcements sized by the program, the
// same at the longest free length, and a general bracket of 50 bolts whose
// passes all start again.
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "tests/design/support/DesignPositions.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

using namespace positions;

void defaultPosition(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    presetPages(fake, {});
    allProfiles(ds);
}

// A tight group of 50 loads 10 mm apart: the search moves it over almost
// the whole channel.
void worstCase(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    worstCaseAt(ds, fake, 6050);
}

// The same at the longest free length the validation admits.
void worstCaseLongest(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    worstCaseAt(ds, fake, LongestFreeChannelLength());
}

// A general bracket with 50 bolts whose T-bolts fail in every size below the
// profile's largest: every profile pass starts again with each size.
void generalBracket50Restarted(DesignState& ds, FakeServices& fake)
{
    SetDefaultDesignState(ds, fake.sv);
    generalBracket(ds, fake, 50, 3000, 30, 6050);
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
BENCHMARK(BM_DesignRun<worstCaseLongest>)->Name("DesignRun/WorstCaseLongestFreeLength")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignRun<generalBracket50Restarted>)->Name("DesignRun/GeneralBracket50BoltsRestarted")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
