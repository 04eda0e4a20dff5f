// Time of one whole redraw of the drawing tab: derived values, the three
// views recorded and painted into an image of the default drawing area
// (1170 x 1000 px) with the real label font, on the offscreen platform. The
// default position, and 50 any loads on a 3 m channel with all four edges.
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/PainterCanvas.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

void RunRedraw(benchmark::State& state, bool manyLoads)
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, manyLoads ? 3 : 0);
    if (manyLoads) {
        ds->Randabstand1Enable = ds->Randabstand2Enable = ds->Randabstand3Enable = ds->Randabstand4Enable = 1;
        ds->ChannelLength = 3000;
        ds->AnzahlAnker[1] = AnchorCountForLength(*ds, 1);
        ds->AnzahlLast = 50;
        for (int j = 1; j <= 50; ++j) {
            ds->KraftX1[j] = 30.0f + 58.0f * (j - 1);
            ds->KraftN[1][j] = 2;
            ds->KraftVy[j] = 1;
            ds->KraftVx[j] = 1;
        }
    }
    // The labels' stamps, made when the drawing tab's pictures rest: the
    // time is that of a change after the first.
    ChannelPicture pic = RenderChannelViews(*ds, fake.sv.pages, 1170, 1000, LabelTextExtent);
    PrepareLabelStamps();
    for (auto _ : state) {
        fake.calls.clear();
        pic = RenderChannelViews(*ds, fake.sv.pages, 1170, 1000, LabelTextExtent);
        benchmark::DoNotOptimize(pic.image.constBits());
    }
    // A checksum of the pixels: a faster redraw must paint the same picture.
    state.counters["pixelSum"] = static_cast<double>(
        qHash(QByteArrayView(pic.image.constBits(), pic.image.sizeInBytes())) & 0xffffffffu);
}

void BM_ChannelRedrawDefault(benchmark::State& state) { RunRedraw(state, false); }
void BM_ChannelRedrawFiftyAnyLoads(benchmark::State& state) { RunRedraw(state, true); }

BENCHMARK(BM_ChannelRedrawDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelRedrawFiftyAnyLoads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
