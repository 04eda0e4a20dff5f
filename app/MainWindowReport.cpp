// The report commands F2 (short form) and F3 (long form): they show the
// report window maximised and modal, and refuse with a word of why while
// the position has no confirmed design or its inputs differ from those the
// last design run designed, so that no report prints results beside inputs
// they do not belong to, or while its project file holds other values of
// it than those designed (another program wrote them). A confirmed design
// is kept with its position, so that the position prints again after
// another one was chosen.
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

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace brevanto {

std::vector<QVariant> TForm00_Haupt::CurrentDesignInputs()
{
    const PageRows rows(ds, sv_, [this](int n) { return categoryPanel(n); });
    std::vector<QVariant> inputs = DesignInputs(rows, ds.KonBerJ);
    // The program's options that enter the design are inputs of it as much
    // as the rows: the calculation option (the alpha_p of the test report),
    // the concrete list, the assessment document and the allowed
    // utilisation. A run under other options designs another position.
    inputs.insert(inputs.end(), {QVariant(ds.CalcOption), QVariant(ds.ZusBetonEnab), QVariant(ds.QZP_ETA),
                                 QVariant(ds.AllowedUtilisation)});
    return inputs;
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

std::optional<std::pair<QString, qint64>> TForm00_Haupt::OthersCommitMark() const
{
    return DataModule1 ? DataModule1->OthersCommitMark() : std::nullopt;
}

void TForm00_Haupt::NoteRowsKnown()
{
    // The mark is taken around the read: another program committing while
    // the rows are read moves it, and the rows are read again then, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto before = OthersCommitMark();
        knownRows_ = StoredDesignInputs();
        const auto after = OthersCommitMark();
        knownMark_ = knownRows_ && before == after ? after : std::nullopt;
        if (knownMark_ || !knownRows_)
            return;
    }
}

bool TForm00_Haupt::RowsChangedElsewhere()
{
    // The program's own writes leave the mark as it was: only when another
    // connection committed are the rows read and compared. A mark of
    // another connection (another file opened since) says nothing.
    if (!knownRows_ || !knownMark_)
        return false;
    const auto mark = OthersCommitMark();
    if (!mark || mark->first != knownMark_->first || *mark == *knownMark_)
        return false;
    const auto stored = StoredDesignInputs();
    if (!stored)
        return false;
    if (*stored == *knownRows_) {
        // Another program wrote other positions, or nothing of this one.
        knownMark_ = mark;
        return false;
    }
    return true;
}

void TForm00_Haupt::CheckRowsBeforePageWrite()
{
    changedBeforePageWrite_ = changedBeforePageWrite_ || RowsChangedElsewhere();
}

void TForm00_Haupt::KeepDesignedInputs()
{
    const std::optional<std::vector<QVariant>> read = std::exchange(runRows_, std::nullopt);
    designedRows_.reset();
    if (ds.ResultsValid == 1)
        designedInputs_ = CurrentDesignInputs();
    else
        designedInputs_.reset();
    // The result window's "Weiter" confirmed the run: the position keeps it
    // under the rows its file held when the run read the pages (every change
    // on the pages is written there at once), never under rows written in
    // the meantime by another program, which the run never saw.
    if (!designedInputs_ || !reportCommandsReady_)
        return;
    const auto stored = StoredDesignInputs();
    if (!read || !stored) {
        keptDesigns_.Forget(CurrentPositionName());
        return;
    }
    if (*stored != *read || RowsChangedElsewhere()) {
        keptDesigns_.Forget(CurrentPositionName());
        ReadPositionChangedElsewhere();
        return;
    }
    keptDesigns_.Keep(CurrentPositionName(), *read, ds);
    designedRows_ = read;
    designedPosition_ = CurrentPositionName();
}

void TForm00_Haupt::KeepDesignOfRewrittenPosition()
{
    // Save wrote every row of the position from the pages: the program
    // knows the file's rows of it again.
    NoteRowsKnown();
    if (!reportCommandsReady_ || !designedInputs_ || *designedInputs_ != CurrentDesignInputs()) {
        // No design stands on the rows just written (a changed input ended
        // it): the rows an earlier run read are the file's no longer, and
        // the program wrote these itself, which is no other program's change.
        designedRows_.reset();
        return;
    }
    // The pages the design stands on wrote them: the file holds its inputs
    // again.
    if (const auto& stored = knownRows_) {
        keptDesigns_.Keep(CurrentPositionName(), *stored, ds);
        designedRows_ = stored;
        designedPosition_ = CurrentPositionName();
    }
}

bool TForm00_Haupt::FileChangedUnderDesign()
{
    // The pages hold the inputs designed, the file other rows of them:
    // another program wrote those since the program last read or wrote them.
    if (!designedRows_ || !designedInputs_ || *designedInputs_ != CurrentDesignInputs())
        return false;
    const auto stored = StoredDesignInputs();
    return stored && *stored != *designedRows_;
}

void TForm00_Haupt::ReadPositionChangedElsewhere()
{
    designedInputs_.reset();
    designedRows_.reset();
    // A value typed into the edit that still has the focus is the engineer's
    // latest input: it is committed over the rows the file holds now, as its
    // exit commits it, instead of being replaced by the file's value.
    QPointer<QLineEdit> typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (typing && (typing == E_FocusAus || !typing->isModified()))
        typing = nullptr;
    const QString typed = typing ? typing->text() : QString();
    QString changed;
    if (DataModule1) {
        // Read as choosing the position reads it: no page writes its row
        // back while the rows come onto the pages. Finding no design of the
        // rows read, the position stands undesigned. The fields that now
        // show another value are named.
        TDataModule1::RowWriteGuard hold(DataModule1);
        const TDataModule1::PagesShown before = DataModule1->RowsOnPages();
        DataModule1->LoadCurrentPosition();
        changed = DataModule1->ChangedFieldsText(before);
    }
    if (typing) {
        // The read may have moved the focus on already (under the guard,
        // committing nothing): the edit is left as the engineer leaves it.
        typing->setText(typed);
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(typing, &left);
    }
    RedrawChannelViews();
    if (ds.KonBerJ > 0)
        RedrawBracketViews();
    QString text = LookUpText("Form00_Haupt", "MsgPositionChangedElsewhere", ds.Language).arg(CurrentPositionName());
    if (typing)
        text += QStringLiteral(" ") + LookUpText("Form00_Haupt", "MsgTypedEntryKept", ds.Language);
    if (!changed.isEmpty())
        text += QStringLiteral("\n") + changed;
    ShowErrorBox(text + QStringLiteral("\n\n") + LookUpText("Form00_Haupt", "MsgCalculateFirst", ds.Language));
}

void TForm00_Haupt::LeaveDesignOfChangedInputs()
{
    // The run left the loads at its governing places, which the drawing and
    // the checks read while its results stand; once an input it read has
    // changed they stand no longer. The report commands stay as they are:
    // they name the change themselves.
    //
    // The program wrote the row itself: the file holds the position's rows
    // as it knows them, unless another program had changed them before
    // (then they stay unknown, and the next run or report reads them).
    const bool changedElsewhere = std::exchange(changedBeforePageWrite_, false);
    const bool noted = !changedElsewhere && (!knownMark_ || OthersCommitMark() == knownMark_);
    if (noted)
        NoteRowsKnown();
    if (!designedInputs_) {
        // No design stands on the rows the position held until now (after
        // New, or read with other rows or under other options than its last
        // run): typed back to the rows a confirmed run of the position read,
        // that design, its profile and its governing places stand again, as
        // they do for a position read with those rows.
        // A change may reach the file in several page writes (a profile
        // chosen first fits the member's edges to it, then writes its own
        // row): a state between them may hold the rows of a kept run while
        // the change as a whole does not, and taking that design up would
        // put its profile back under the engineer's choice. The design is
        // looked up once the whole change is written.
        if (ds.ResultsValid == 0 && !changedElsewhere && !takeUpPending_) {
            takeUpPending_ = true;
            QTimer::singleShot(0, this, [this] { TakeUpDesignOfWrittenRows(); });
        }
        return;
    }
    // A bracket variant chosen back reads its T-bolt loads anew, at other
    // places than the run left them, while the file holds the rows the run
    // read again: the position's kept design is found by those, as on a
    // position chosen again. (A page's own write may come before the rest
    // of its change reaches the file: there the pages decide.)
    const auto fileRows = writingChosenVariant_ && ds.ResultsValid == 0 && !changedElsewhere
                              ? (noted ? knownRows_ : StoredDesignInputs())
                              : std::nullopt;
    const bool keptByFileRows = fileRows && keptDesigns_.Find(CurrentPositionName(), *fileRows, ds);
    if (keptByFileRows || *designedInputs_ == CurrentDesignInputs()) {
        // Typed back to what the run read: its results and its governing
        // places stand again, as the position keeps them, so that a report
        // prints every load where its proofs were made. Without a kept
        // design the reports ask for a new calculation.
        if (ds.ResultsValid == 0)
            TakeUpKeptDesign();
        else if (designedRows_ && !changedElsewhere)
            // A page wrote its row again over inputs as designed: the row
            // may take the values of the profile the run chose, the
            // program's own writing, not another program's.
            designedRows_ = knownRows_;
        return;
    }
    // The file holds the changed input now: the rows designed are no longer
    // what it should hold.
    designedRows_.reset();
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

void TForm00_Haupt::TakeUpDesignOfInputs()
{
    // A design standing, as designed or with its inputs changed since, is
    // judged against the inputs by the report commands and by every page
    // write. Where none stands (the position was read with other rows or
    // under other options), rows or options set back to those of a kept run
    // make it its design again, as choosing the position would.
    if (designedInputs_ && ds.ResultsValid != 0)
        return;
    TakeUpDesignOfInputs(StoredDesignInputs());
}

void TForm00_Haupt::TakeUpDesignOfWrittenRows()
{
    takeUpPending_ = false;
    if (designedInputs_ || ds.ResultsValid != 0)
        return;
    // The rows the last page write noted are the file's, unless another
    // program committed since: then the next read judges them. No second
    // read on a page change.
    if (knownMark_ && OthersCommitMark() != knownMark_)
        return;
    TakeUpDesignOfInputs(knownRows_);
}

void TForm00_Haupt::TakeUpDesignOfInputs(const std::optional<std::vector<QVariant>>& stored)
{
    if (designedInputs_ && ds.ResultsValid != 0)
        return;
    if (stored && keptDesigns_.Find(CurrentPositionName(), *stored, ds))
        TakeUpKeptDesign();
}

void TForm00_Haupt::TakeUpKeptDesign()
{
    // The position's rows stand whole: its bracket's T-bolt loads follow
    // them before the checks, the 3D view and the load list read them (the
    // paint the choice brings only draws).
    UpdateDerivedValues(ds, sv_);
    // The position left keeps the rows its standing design was made over.
    const QString shown = CurrentPositionName();
    if (designedRows_ && !designedPosition_.isEmpty() && designedPosition_ != shown)
        leftDesigns_.insert(designedPosition_, *designedRows_);
    const std::optional<std::vector<QVariant>> designedWhenLeft =
        leftDesigns_.contains(shown) ? std::optional(leftDesigns_.take(shown)) : std::nullopt;
    // The pages show the file's rows of the position: the program knows them.
    NoteRowsKnown();
    const auto stored = knownRows_;
    changedBeforePageWrite_ = false;
    const DesignState* kept = stored ? keptDesigns_.Find(shown, *stored, ds) : nullptr;
    if (!kept) {
        // Its design stood when it was left, over rows the file no longer
        // holds: another program's change ended it, which is said.
        const bool endedElsewhere = designedWhenLeft && stored && *stored != *designedWhenLeft;
        const bool stood = ds.ResultsValid != 0;
        InvalidateResults(ds, sv_);
        designedInputs_.reset();
        designedRows_.reset();
        // No run of this position chose the profile it now holds: the
        // drawing says so rather than name the profile as if designed.
        ds.SelectedProfile = 0;
        // The message list is that of the position just read, whatever the
        // one shown before it said.
        RunInputChecks(ds, sv_);
        // The loads leave the places the last run searched out for those
        // their arrangement gives them.
        if (stood) UpdateDerivedValues(ds, sv_);
        designedPosition_.clear();
        if (endedElsewhere)
            ShowErrorBox(LookUpText("Form00_Haupt", "MsgDesignEndedElsewhere", ds.Language).arg(shown)
                         + QStringLiteral("\n\n") + LookUpText("Form00_Haupt", "MsgCalculateFirst", ds.Language));
        return;
    }
    TakeUpDesign(ds, *kept);
    designedInputs_ = CurrentDesignInputs();
    designedRows_ = stored;
    designedPosition_ = shown;
    SetReportCommandsEnabled(true);
    RunInputChecks(ds, sv_);
    RedrawChannelViews();
}

void TForm00_Haupt::OpenReport(int kind)
{
    // A value still being typed is the engineer's latest input: its edit is
    // left, and stores it, before the design is judged against the inputs,
    // as Calculate takes it over before its run. The report judges the
    // inputs the file holds, never a value shown and not stored.
    LeaveTypedValue();
    if (DataModule1)
        DataModule1->FollowFileUnderName();
    if (!reportCommandsReady_ || !designedInputs_) {
        ShowErrorBox(LookUpText("Form00_Haupt", "MsgCalculateFirst", ds.Language));
        return;
    }
    if (*designedInputs_ != CurrentDesignInputs()) {
        ShowErrorBox(LookUpText("Form_FR", "MsgInputsChanged", ds.Language));
        return;
    }
    if (FileChangedUnderDesign()) {
        ReadPositionChangedElsewhere();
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
