#pragma once
// The report benchmarks' position: the default position designed with the
// recording fake windows' lists (profile 28/15 chosen), and report texts
// that stand in for a language's.
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "report/ReportInputs.h"
#include "tests/design/support/FakeServices.h"

#include <QString>

#include <memory>

namespace brevanto {

struct DesignedBenchPosition {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};

    DesignedBenchPosition()
    {
        SetDefaultDesignState(*ds, fake.sv);
        fake.PresetList(ListId::Form02_CB_Schienenprofil, {"Alle Schienen", "28/15", "38/17", "40/25", "49/30"}, 1);
        fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12"}, 0);
        fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "Streckenlast", "beliebige Lasten"},
                        0);
        RunDesignCalculation(*ds, fake.sv);
    }
};

// "Text 765" to "Text 966" in place of a language's report texts.
inline ReportTextTable PlaceholderReportTexts()
{
    ReportTextTable texts;
    for (int i = 765; i < static_cast<int>(texts.size()); ++i)
        texts[i] = QStringLiteral("Text %1").arg(i);
    return texts;
}

} // namespace brevanto
