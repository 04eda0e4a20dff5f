// Time to build the result tree for "all channels" (nine galvanised
// profiles) with 50 loads on a 6050 mm channel: every profile row, its anchor
// and load point rows and their check lines, offscreen. The target is below
// 100 ms.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/FormErgebnis.h"
#include "pages/PageControls.h"
#include "tests/design/support/FakeServices.h"

#include <QApplication>
#include <QLocale>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

void BM_ResultTreeAllChannels50Loads(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    PageControlServices controls;
    Services sv{controls, fake, fake, fake, fake};
    const PageContext context{*ds, sv, {}, {}, {}};
    TForm02_SchieneSchraube page(context, controls);
    Form02_SchieneSchraube = &page;
    page.MaterialItemTexts = {"feuerverzinkt", "Edelstahl"};
    page.AllChannelsText = "Alle Schienen";
    page.LengthTypeItemTexts = {"Standard", "Benutzerdefiniert"};
    page.SteelGradeItemTexts = {"verzinkt 4.6 bzw. 8.8", "Edelstahl A4-50 bzw. A4-70"};
    ds->MaterialSuffixText = "fv";
    fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "regelmäßig", "beliebige Last"}, 0);
    SetDefaultDesignState(*ds, sv);
    page.InitPage();

    ds->ChannelLength = 6050.0f;
    ds->AnzahlLast = 50;
    ds->ProfilesToDesign = 9;
    ds->Schienenprofil = 3;
    ds->BetonDicke = 300.0f;
    ds->Randabstand4EdgeProof = ds->Randabstand3EdgeProof = 1;
    for (int p = 1; p <= 9; ++p) {
        // The anchors the longest spacing needs on 6050 mm (up to 50).
        ds->AnzahlAnker[p] = 50;
        ds->ProfileMaxUtil[p] = 0.1f * static_cast<float>(p);
        for (int k = 1; k <= 50; ++k) {
            ds->AnchorTension[k][p] = 1.0f + static_cast<float>(k);
            ds->UtilAnchorChannelN[k][p] = 0.01f * static_cast<float>(k);
            ds->UtilLipsN[k][p] = 0.015f * static_cast<float>(k);
        }
    }
    for (int k = 1; k <= 50; ++k) ds->KraftN[3][k] = 2.0f;

    TFormErgebnis window(*ds, sv);
    for (int i : {10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28})
        window.CheckTexts[static_cast<std::size_t>(i)] = QStringLiteral("Check %1").arg(i);
    window.ListedProfileCount = 9;
    for (auto _ : state) {
        window.BuildResultTree();
        benchmark::DoNotOptimize(window.VST->topLevelItemCount());
    }
    Form02_SchieneSchraube = nullptr;
}
BENCHMARK(BM_ResultTreeAllChannels50Loads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
