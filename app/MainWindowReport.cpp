// The report commands F2 (short form) and F3 (long form): they show the
// report window maximised and modal, and refuse with a word of why while
// the position has no confirmed design or its inputs differ from those the
// last design run designed, so that no report prints results beside inputs
// they do not belong to. A confirmed design is kept with its position, so
// that the position prints again after another one was chosen.
#include "app/MainWindow.h"

#include "app/LanguageTexts.h"
#include "app/ReportInputs.h"
#include "design/BracketAnalysis.h"
#include "design/DerivedValues.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"
#include "widgets/ErrorBox.h"

namespace brevanto {

std::vector<QVariant> TForm00_Haupt::CurrentDesignInputs()
{
    const PageRows rows(ds, sv_, [this](int n) { return categoryPanel(n); });
    return DesignInputs(rows, ds.KonBerJ);
}

QString TForm00_Haupt::CurrentPositionName() const
{
    return Form01_Projektverwaltung ? Form01_Projektverwaltung->CurrentPositionName() : QString();
}

std::optional<std::vector<QVariant>> TForm00_Haupt::StoredDesignInputs() const
{
    if (!DataModule1)
        return std::nullopt;
    const auto stored = DataModule1->StoredRowsOfCurrentPosition();
    if (!stored)
        return std::nullopt;
    return StoredInputs(stored->first, stored->second);
}

void TForm00_Haupt::KeepDesignedInputs()
{
    if (ds.ResultsValid == 1)
        designedInputs_ = CurrentDesignInputs();
    else
        designedInputs_.reset();
    // The result window's "Weiter" confirmed the run: the position keeps it,
    // found again by its rows as the file holds them (every change on the
    // pages is written there at once).
    if (!designedInputs_ || !reportCommandsReady_)
        return;
    if (const auto stored = StoredDesignInputs())
        keptDesigns_.Keep(CurrentPositionName(), *stored, ds);
    else
        keptDesigns_.Forget(CurrentPositionName());
}

void TForm00_Haupt::KeepDesignOfRewrittenPosition()
{
    if (!reportCommandsReady_ || !designedInputs_ || *designedInputs_ != CurrentDesignInputs())
        return;
    if (const auto stored = StoredDesignInputs())
        keptDesigns_.Keep(CurrentPositionName(), *stored, ds);
}

void TForm00_Haupt::LeaveDesignOfChangedInputs()
{
    // The run left the loads at its governing places, which the drawing and
    // the checks read while its results stand; once an input it read has
    // changed they stand no longer. The report commands stay as they are:
    // they name the change themselves.
    if (!designedInputs_)
        return;
    if (*designedInputs_ == CurrentDesignInputs()) {
        // Typed back to what the run read: its results and its governing
        // places stand again, as the position keeps them, so that a report
        // prints every load where its proofs were made. Without a kept
        // design the reports ask for a new calculation.
        if (ds.ResultsValid == 0)
            TakeUpKeptDesign();
        return;
    }
    if (ds.ResultsValid == 0)
        return;
    ds.ResultsValid = 0;
    UpdateLoadLayout(ds, sv_);
    ComputeLoadSlidingRange(ds, sv_, ds.Schienenprofil, 1);
    // The channel's redraw brings the T-bolt loads up to date and asks for
    // the bracket tab's.
    if (ds.SilentCommit == 0)
        RedrawChannelViews();
    RunInputChecks(ds, sv_);
}

void TForm00_Haupt::TakeUpKeptDesign()
{
    // The position's rows stand whole: its bracket's T-bolt loads follow
    // them before the checks, the 3D view and the load list read them (the
    // paint the choice brings only draws).
    UpdateDerivedValues(ds, sv_);
    const auto stored = StoredDesignInputs();
    const DesignState* kept = stored ? keptDesigns_.Find(CurrentPositionName(), *stored, ds) : nullptr;
    if (!kept) {
        const bool stood = ds.ResultsValid != 0;
        InvalidateResults(ds, sv_);
        designedInputs_.reset();
        // No run of this position chose the profile it now holds: the
        // drawing says so rather than name the profile as if designed.
        ds.SelectedProfile = 0;
        // The message list is that of the position just read, whatever the
        // one shown before it said.
        RunInputChecks(ds, sv_);
        // The loads leave the places the last run searched out for those
        // their arrangement gives them.
        if (stood) UpdateDerivedValues(ds, sv_);
        return;
    }
    TakeUpDesign(ds, *kept);
    designedInputs_ = CurrentDesignInputs();
    SetReportCommandsEnabled(true);
    RunInputChecks(ds, sv_);
    RedrawChannelViews();
}

void TForm00_Haupt::OpenReport(int kind)
{
    if (!reportCommandsReady_ || !designedInputs_) {
        const bool endedByPanel = designEndedByPanel_ && designedInputs_;
        ShowErrorBox(LookUpText("Form00_Haupt", endedByPanel ? "MsgPanelEndedDesign" : "MsgCalculateFirst",
                                ds.Language));
        return;
    }
    if (*designedInputs_ != CurrentDesignInputs()) {
        ShowErrorBox(LookUpText("Form_FR", "MsgInputsChanged", ds.Language));
        return;
    }
    ds.ReportKind = kind;
    if (!Form_FR)
        return;
    Form_FR->ds = &ds;
    Form_FR->prepareBuild = [this] { UpdateDerivedValues(ds, sv_); };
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
