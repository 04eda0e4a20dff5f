/*
 * Decides whether a redraw can keep the picture it has, by recording what a drawing read and later
 * comparing that with the present. During a recording, the two log classes pass calls through and
 * note page answers, progress steps and side effects, while ResultCellsMark finds out which result
 * cells get written. keep() then stores a copy of the state with those notes, or drops everything
 * if the recording had side effects that a skipped redraw would lose. On the next redraw,
 * unchanged() asks the same questions again, compares, and on a match replays the cell values and
 * progress steps. The mark must be destroyed before keep() runs, because its destructor fills in
 * the written flags and removes the marks from the state.
 */
#include "drawing/DrawingInputs.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

#include <climits>

namespace brevanto {

// Appends a question whose answer is still blank and returns the stored entry for the caller to
// fill in. The reference holds only until the next push_back, so each caller assigns the answer in
// the same statement.
PageRead& PageReadLog::log(PageRead::Kind kind, int control, int index) const
{
    PageRead r;
    r.kind = kind;
    r.control = control;
    r.index = index;
    reads_.push_back(std::move(r));
    return reads_.back();
}

int PageReadLog::ItemIndex(ListId list) const
{
    const int answer = pages_.ItemIndex(list);
    log(PageRead::ItemIndex, static_cast<int>(list)).number = answer;
    return answer;
}

QString PageReadLog::Text(ListId list) const
{
    QString answer = pages_.Text(list);
    log(PageRead::Text, static_cast<int>(list)).text = answer;
    return answer;
}

QString PageReadLog::ItemText(ListId list, int index) const
{
    QString answer = pages_.ItemText(list, index);
    log(PageRead::ItemText, static_cast<int>(list), index).text = answer;
    return answer;
}

// The answer is stored as 1 or 0 in the number field that ItemIndex also uses; AskAgain converts
// the same way, so the two compare equal.
bool PageReadLog::IsChecked(CheckId box) const
{
    const bool answer = pages_.IsChecked(box);
    log(PageRead::IsChecked, static_cast<int>(box)).number = answer ? 1 : 0;
    return answer;
}

QString PageReadLog::CubeText() const
{
    QString answer = pages_.CubeText();
    log(PageRead::CubeText, 0).text = answer;
    return answer;
}

QString PageReadLog::CubeUnitText() const
{
    QString answer = pages_.CubeUnitText();
    log(PageRead::CubeUnitText, 0).text = answer;
    return answer;
}

// Setters are not logged as questions. They raise a flag that makes keep() discard the recording,
// even if the value set equals the one already there.
void PageReadLog::SetItemIndex(ListId list, int index)
{
    changedPages_ = true;
    pages_.SetItemIndex(list, index);
}

void PageReadLog::SetText(ListId list, const QString& text)
{
    changedPages_ = true;
    pages_.SetText(list, text);
}

void PageReadLog::ClearItems(ListId list)
{
    changedPages_ = true;
    pages_.ClearItems(list);
}

void PageReadLog::AddItem(ListId list, const QString& text)
{
    changedPages_ = true;
    pages_.AddItem(list, text);
}

void PageReadLog::SetChecked(CheckId box, bool checked)
{
    changedPages_ = true;
    pages_.SetChecked(box, checked);
}

void PageReadLog::SetText(EditId edit, const QString& text)
{
    changedPages_ = true;
    pages_.SetText(edit, text);
}

void PageReadLog::ClearPageInitialised(PageId page)
{
    changedPages_ = true;
    pages_.ClearPageInitialised(page);
}

void PageReadLog::ShowResultWindow()
{
    changedPages_ = true;
    pages_.ShowResultWindow();
}

void OtherServicesLog::ClearMessageList()
{
    calledOthers_ = true;
    sv_.shell.ClearMessageList();
}

void OtherServicesLog::AddMessage(const QString& text)
{
    calledOthers_ = true;
    sv_.shell.AddMessage(text);
}

void OtherServicesLog::SetReportCommandsEnabled(bool enabled)
{
    calledOthers_ = true;
    sv_.shell.SetReportCommandsEnabled(enabled);
}

void OtherServicesLog::SetCategoryPanelHeight(int panel, int heightPx)
{
    calledOthers_ = true;
    sv_.shell.SetCategoryPanelHeight(panel, heightPx);
}

// Unlike its neighbours, this leaves calledOthers_ alone: the steps can be replayed by
// unchanged(), so they don't prevent the recording from being kept.
void OtherServicesLog::AdvanceProgress(int step)
{
    progressSteps_.push_back(step);
    sv_.shell.AdvanceProgress(step);
}

void OtherServicesLog::SetAdditionalConcreteTick(bool checked)
{
    calledOthers_ = true;
    sv_.shell.SetAdditionalConcreteTick(checked);
}

void OtherServicesLog::ClearOptionPagesFilled()
{
    calledOthers_ = true;
    sv_.shell.ClearOptionPagesFilled();
}

void OtherServicesLog::RedrawChannelViews()
{
    calledOthers_ = true;
    sv_.drawing.RedrawChannelViews();
}

void OtherServicesLog::RedrawBracketViews()
{
    calledOthers_ = true;
    sv_.drawing.RedrawBracketViews();
}

void OtherServicesLog::Clear3DModel()
{
    calledOthers_ = true;
    sv_.view3d.Clear3DModel();
}

void OtherServicesLog::Build3DModel()
{
    calledOthers_ = true;
    sv_.view3d.Build3DModel();
}

void OtherServicesLog::ClearPageInitialised()
{
    calledOthers_ = true;
    sv_.report.ClearPageInitialised();
}

namespace {
// The answer `pages` gives now to the question of `r`.
PageRead AskAgain(const PageServices& pages, const PageRead& r)
{
    // Starting from a copy keeps kind, control and index equal, so a later comparison can differ
    // only in the answer.
    PageRead now = r;
    switch (r.kind) {
    case PageRead::ItemIndex: now.number = pages.ItemIndex(static_cast<ListId>(r.control)); break;
    case PageRead::Text: now.text = pages.Text(static_cast<ListId>(r.control)); break;
    case PageRead::ItemText: now.text = pages.ItemText(static_cast<ListId>(r.control), r.index); break;
    case PageRead::IsChecked: now.number = pages.IsChecked(static_cast<CheckId>(r.control)) ? 1 : 0; break;
    case PageRead::CubeText: now.text = pages.CubeText(); break;
    case PageRead::CubeUnitText: now.text = pages.CubeUnitText(); break;
    }
    return now;
}
} // namespace

DrawingInputs::DrawingInputs() = default;
DrawingInputs::~DrawingInputs() = default;

namespace {
// Values no routine writes into a result cell, set before a recording: a
// cell that still holds its mark afterwards was not written.
const QString kUnwrittenText = QStringLiteral("\uFFFF unwritten");
constexpr int32_t kUnwrittenInteger = INT32_MIN + 7;
// A finite value near the lower end of the float range, so the exact == test in the destructor
// recognises it; a NaN would never equal itself.
constexpr float kUnwrittenNumber = -3.0e38f;
} // namespace

ResultCells ResultCellsOf(const DesignState& ds)
{
    // The order follows the member order of ResultCells; the three floats would swap silently if
    // either order changed.
    return {ds.ScratchText, ds.ScratchInt, ds.ScratchFloat, ds.RangeMin, ds.RangeMax};
}

void SetResultCells(DesignState& ds, const ResultCells& cells)
{
    ds.ScratchText = cells.text;
    ds.ScratchInt = cells.integer;
    ds.ScratchFloat = cells.number;
    ds.RangeMin = cells.rangeMin;
    ds.RangeMax = cells.rangeMax;
}

// held_ copies the cells in the initialiser list, before the body overwrites them with marks. Both
// references must outlive this object, since the destructor writes through them.
ResultCellsMark::ResultCellsMark(DesignState& ds, WrittenCells& written)
    : ds_(ds), held_(ResultCellsOf(ds)), written_(written)
{
    written_ = WrittenCells{};
    ds.ScratchText = kUnwrittenText;
    ds.ScratchInt = kUnwrittenInteger;
    ds.ScratchFloat = ds.RangeMin = ds.RangeMax = kUnwrittenNumber;
}

ResultCellsMark::~ResultCellsMark()
{
    // Each cell is judged separately. If ScratchInt was 4 and still holds its mark, it becomes 4
    // again and its flag stays false; if the recording put 9 there, 9 stays and the flag turns
    // true.
    if (ds_.ScratchText == kUnwrittenText) ds_.ScratchText = held_.text;
    else written_.text = true;
    if (ds_.ScratchInt == kUnwrittenInteger) ds_.ScratchInt = held_.integer;
    else written_.integer = true;
    if (ds_.ScratchFloat == kUnwrittenNumber) ds_.ScratchFloat = held_.number;
    else written_.number = true;
    if (ds_.RangeMin == kUnwrittenNumber) ds_.RangeMin = held_.rangeMin;
    else written_.rangeMin = true;
    if (ds_.RangeMax == kUnwrittenNumber) ds_.RangeMax = held_.rangeMax;
    else written_.rangeMax = true;
}


// Compares the states pointed to, not the pointers, so both must be set; unchanged() ensures this
// by returning early when nothing is held.
bool StateRead::operator==(const StateRead& other) const { return *state == *other.state; }

namespace {
DrawnInputsBlindSpot& BlindSpot()
{
    static DrawnInputsBlindSpot spot;
    return spot;
}
} // namespace

void SetDrawnInputsBlindSpotForTesting(DrawnInputsBlindSpot spot) { BlindSpot() = std::move(spot); }

// Only the kept copy is altered, so the live state passes through the comparison untouched.
void LeaveOutWhatNoDrawingReads(DesignState& kept, const DesignState& now)
{
    SetResultCells(kept, ResultCellsOf(now));
    kept.PaintClientWidth = now.PaintClientWidth;
    kept.ResizeClientWidth = now.ResizeClientWidth;
    kept.SceneScale = now.SceneScale;
    kept.SceneMouseX = now.SceneMouseX;
    kept.SceneMouseY = now.SceneMouseY;
    kept.PickedObject = now.PickedObject;
}

bool DrawingInputs::unchanged(DesignState& ds, Services& sv, const DrawingArea& area)
{
    if (!held_) return false;
    const DrawnInputsBlindSpot& blind = BlindSpot();
    // A new area (every step of a resize) or number format is told before
    // the pages are asked their questions again and the state is compared.
    const QChar separator = DecimalSeparator();
    // With a blind spot set, this shortcut is skipped so that the spot can also cover a differing
    // area or separator before the full comparison.
    if (!blind && (!(area == kept_.area) || separator != kept_.separator)) return false;
    DrawnInputs& now = now_;
    now.area = area;
    now.separator = separator;
    now.pageAnswers.clear();
    // The questions are repeated in recorded order, duplicates included, so the two lists match
    // entry by entry.
    for (const PageRead& r : kept_.pageAnswers) now.pageAnswers.push_back(AskAgain(sv.pages, r));
    // The live state is borrowed by pointer rather than copied; the pointer is cleared right after
    // the comparison so that now_ doesn't hold on to it between redraws.
    now.state.state = &ds;
    // The kept state takes the fields no drawing reads from the state now.
    LeaveOutWhatNoDrawingReads(*keptState_, ds);
    if (blind) blind(kept_, now);
    const bool same = kept_ == now;
    now.state.state = nullptr;
    if (!same) return false;
    // What the recording wrote into a cell, a recording writes again; the
    // rest hold what the handlers left.
    if (written_.text) ds.ScratchText = left_.text;
    if (written_.integer) ds.ScratchInt = left_.integer;
    if (written_.number) ds.ScratchFloat = left_.number;
    if (written_.rangeMin) ds.RangeMin = left_.rangeMin;
    if (written_.rangeMax) ds.RangeMax = left_.rangeMax;
    for (int step : progressSteps_) sv.shell.AdvanceProgress(step);
    return true;
}

CarriedValues CarriedOf(const DesignState& ds)
{
    return {ds.CoverExcess, ds.StirrupTurned, ds.EdgeBarCount};
}

void DrawingInputs::keep(const WrittenCells& written, const CarriedValues& carried, const DesignState& ds,
                         const PageReadLog& pages, const OtherServicesLog& others, const DrawingArea& area)
{
    // Any of these effects would be missing if the next redraw were skipped, so nothing is held
    // and unchanged() answers false until a later recording is kept.
    if (pages.changedPages() || others.calledOthers() || !(CarriedOf(ds) == carried)) {
        forget();
        return;
    }
    // Into the memory held already: a new block of this size would be
    // fresh memory, a page fault every few kilobytes.
    if (keptState_) *keptState_ = ds;
    else keptState_ = std::make_unique<DesignState>(ds);
    kept_.state.state = keptState_.get();
    // A separate copy is needed because unchanged() overwrites the result cells inside keptState_
    // with the current ones before comparing.
    left_ = ResultCellsOf(ds);
    kept_.pageAnswers = pages.reads();
    kept_.area = area;
    kept_.separator = DecimalSeparator();
    written_ = written;
    progressSteps_ = others.progressSteps();
    held_ = true;
}

// The state's memory stays allocated for the next keep(); clearing held_ is enough to stop
// unchanged() from looking at it.
void DrawingInputs::forget()
{
    held_ = false;
    kept_.pageAnswers.clear();
    progressSteps_.clear();
}

} // namespace brevanto
