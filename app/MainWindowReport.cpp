// The report commands F2 (short form) and F3 (long form): they show the
// report window maximised and modal, and refuse while the inputs differ from
// those the last design run designed, so that no report prints results
// beside inputs they do not belong to.
#include "app/MainWindow.h"

#include "app/LanguageTexts.h"
#include "app/ReportInputs.h"
#include "design/BracketAnalysis.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/PageRows.h"
#include "widgets/ErrorBox.h"

namespace brevanto {

std::vector<QVariant> TForm00_Haupt::CurrentDesignInputs()
{
    const PageRows rows(ds, sv_, [this](int n) { return categoryPanel(n); });
    return DesignInputs(rows, ds.KonBerJ);
}

void TForm00_Haupt::KeepDesignedInputs()
{
    if (ds.ResultsValid == 1)
        designedInputs_ = CurrentDesignInputs();
    else
        designedInputs_.reset();
}

void TForm00_Haupt::OpenReport(int kind)
{
    if (!designedInputs_ || *designedInputs_ != CurrentDesignInputs()) {
        ShowErrorBox(LookUpText("Form_FR", "MsgInputsChanged", ds.Language));
        return;
    }
    ds.ReportKind = kind;
    if (!Form_FR)
        return;
    Form_FR->ds = &ds;
    Form_FR->prepareBuild = [this] {
        if (ds.KonBerJ > 0)
            ComputeBracketBoltLoads(ds, sv_);
    };
    Form_FR->PositionName = Form01_Projektverwaltung ? Form01_Projektverwaltung->CurrentPositionName()
                                                     : QString();
    if (seams.showReportWindow) {
        seams.showReportWindow();
        return;
    }
    Form_FR->setWindowState(Qt::WindowMaximized);
    Form_FR->exec();
}

} // namespace brevanto
