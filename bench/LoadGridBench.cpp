// Time of one commit of a load-grid cell with 50 any loads entered as
// characteristic values: cell, sort, rows into the load arrays, load layout,
// the derived design loads of every profile, the redraw's derived values and
// the input checks. Offscreen windows.
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "pages/Form07_Belastung.h"
#include "pages/PageControls.h"
#include "tests/pages/support/LoadPageServices.h"

#include <QLocale>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace brevanto {
namespace {

void BM_LoadGridCommitOf50CharacteristicLoads(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    auto ds = std::make_unique<DesignState>();
    LoadPageServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12"}, 3);
    ds->ChannelLength = 6000;
    ds->Schienenprofil = 5;
    // The main window's redraw brings the derived values up to date.
    fake.onRedrawChannelViews = [&] { UpdateDerivedValues(*ds, fake.sv); };

    PageControlServices controls;
    TForm07_Belastung page(PageContext{*ds, fake.sv, {}, {}, {}}, controls);
    fake.page = &page;
    page.InitPage();
    page.CB_Lasttyp->setCurrentIndex(3);
    page.CB_LasttypChange();
    page.ChB_Bemes->setChecked(false);
    StringGrid& grid = *page.StrGrid;
    for (int i = 1; i < 50; ++i) page.BitBtn_HinzufugenClick();
    for (int r = 1; r <= 50; ++r) {
        grid.SetCells(5, r, QStringLiteral("3"));
        grid.SetCells(6, r, QStringLiteral("2"));
        grid.SetCells(7, r, QStringLiteral("1"));
    }
    bool far = false;
    for (auto _ : state) {
        // Load 25 jumps between both ends: the sort moves it every time.
        grid.SelectColumns(25, 11);
        grid.SetCells(11, 25, far ? QStringLiteral("5900") : QStringLiteral("40"));
        far = !far;
        if (!page.CommitGridCell()) {
            state.SkipWithError("the load's position was not taken");
            break;
        }
        fake.calls.clear();
    }
    // The position entered last reached the load arrays.
    const float last = far ? 40.0f : 5900.0f;
    if (!state.error_occurred() && std::find(ds->KraftX1.begin() + 1, ds->KraftX1.end(), last) == ds->KraftX1.end())
        state.SkipWithError("the load's position did not reach the load arrays");
}
BENCHMARK(BM_LoadGridCommitOf50CharacteristicLoads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
