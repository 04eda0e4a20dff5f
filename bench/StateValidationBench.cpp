// Time of the state validation that every design run, every run of the
// checks, every load layout and every bracket analysis starts with: the
// default position (one load) and fifty any loads with characteristic values.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/StateValidation.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

template <int Loads>
void BM_ValidateWholeState(benchmark::State& st)
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    if (Loads > 1) {
        ds->Lasttyp = LoadArrangement::Any;
        ds->BemesEnable = 0;
        ds->AnzahlLast = Loads;
        for (int k = 1; k <= Loads; ++k) ds->KraftX1[k] = 100.0f + 10.0f * static_cast<float>(k);
    }
    int fault = 0;
    for (auto _ : st) {
        fault = ValidateDesignState(*ds, ValidationScope::DesignRun);
        benchmark::DoNotOptimize(fault);
    }
    st.counters["fault"] = fault;
}

BENCHMARK(BM_ValidateWholeState<1>)->Name("StateValidation/DefaultPosition");
BENCHMARK(BM_ValidateWholeState<50>)->Name("StateValidation/FiftyCharacteristicLoads");

} // namespace
} // namespace brevanto
