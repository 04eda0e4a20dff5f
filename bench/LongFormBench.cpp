// The largest long form without a bracket: fifty loads, fifty anchors, both
// supplementary reinforcements and all four edges proved, built into the
// page model (target 20 ms) and written as PDF to memory (300 ms).
#include "app/LanguageTexts.h"
#include "bench/OffscreenApplication.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/support/FakeServices.h"
#include "design/support/DesignPositions.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <memory>

namespace brevanto {
namespace {

// The default position designed, then grown to fifty loads and anchors with
// every block of the long form printed.
std::unique_ptr<DesignState> LargestPosition()
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    positions::presetRunLists(fake, 3, true);
    ds->ProfileCount = 9;
    ds->ProfilesToDesign = 9;
    ds->Schienenprofil = 3;
    DesignState& d = *ds;
    positions::continueWithInputChecks(d, fake);
    RunDesignCalculation(d, fake.sv);
    const int p = d.Schienenprofil;
    d.ZbewehrungEnable = 1;
    d.RandBewehrung = 3;
    d.UtilReinforcementSteelN[p] = d.UtilReinforcementAnchorageN[p] = 0.3f;
    d.UtilReinforcementSteelV[p] = d.UtilReinforcementAnchorageV[p] = 0.3f;
    d.Randabstand4EdgeProof = d.Randabstand3EdgeProof = d.Randabstand1EdgeProof = d.Randabstand2EdgeProof = 1;
    d.AnzahlLast = 50;
    d.AnzahlAnker[p] = 50;
    for (int i = 1; i <= 50; ++i) {
        d.LoadX[i] = 10.0f * i;
        d.AnchorX[i][p] = 20.0f * i;
    }
    d.ReportKind = ReportVariant::Long;
    return ds;
}

struct LongFormFixture {
    std::unique_ptr<DesignState> ds = LargestPosition();
    TForm_FR form;
    LongFormFixture()
    {
        form.ds = ds.get();
        for (int key = 765; key < static_cast<int>(form.ReportTexts.size()); ++key)
            form.ReportTexts[key] = LookUpText("Form_FR", "ReportTexts", 0, key);
    }
};

void BM_LongFormLargestBuild(benchmark::State& state)
{
    OffscreenApplication();
    LongFormFixture f;
    for (auto _ : state) {
        f.form.BuildLangform();
        benchmark::DoNotOptimize(f.form.Report.pages.size());
    }
    state.counters["pages"] = static_cast<double>(f.form.Report.pages.size());
}
BENCHMARK(BM_LongFormLargestBuild)->Unit(benchmark::kMillisecond);

void BM_LongFormLargestPdf(benchmark::State& state)
{
    OffscreenApplication();
    LongFormFixture f;
    f.form.BuildLangform();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteReportPdf(f.form.Report, buffer);
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LongFormLargestPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
