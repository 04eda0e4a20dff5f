#pragma once
// What one recording of a tab's drawing drew from (DrawnInputs): the
// design state as the recording left it, every answer the input pages gave
// it, the area it was fitted to and the decimal separator of its labels.
// The views are a function of these, and a drawing made from the state it
// left leaves that state and records the same primitives: a redraw that
// finds them all as they were has nothing new to record.

#include "design/Services.h"

#include <QChar>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>

#include <functional>
#include <memory>
#include <vector>

namespace brevanto {

struct DesignState;

// One question a recording asked of the input pages, with its answer.
struct PageRead {
    enum Kind { ItemIndex, Text, ItemText, IsChecked, CubeText, CubeUnitText } kind = ItemIndex;
    int control = 0; // the ListId or CheckId
    int index = 0;   // the item of ItemText
    int number = 0;  // the answer of ItemIndex and IsChecked
    QString text;    // the answer of Text, ItemText and the cube texts
    bool operator==(const PageRead&) const = default;
};

// The pages as a recording sees them: every call goes through to `pages`;
// the questions and their answers are kept, and so is whether the recording
// set a control.
class PageReadLog final : public PageServices {
public:
    explicit PageReadLog(PageServices& pages) : pages_(pages) {}

    int ItemIndex(ListId list) const override;
    void SetItemIndex(ListId list, int index) override;
    QString Text(ListId list) const override;
    QString ItemText(ListId list, int index) const override;
    void SetText(ListId list, const QString& text) override;
    void ClearItems(ListId list) override;
    void AddItem(ListId list, const QString& text) override;
    bool IsChecked(CheckId box) const override;
    void SetChecked(CheckId box, bool checked) override;
    void SetText(EditId edit, const QString& text) override;
    QString CubeText() const override;
    QString CubeUnitText() const override;
    void ClearPageInitialised(PageId page) override;
    void ShowResultWindow() override;

    const std::vector<PageRead>& reads() const { return reads_; }
    // A recording that set a control is made again on every redraw: a
    // recording left out would leave the control as it stands.
    bool changedPages() const { return changedPages_; }

private:
    PageRead& log(PageRead::Kind kind, int control, int index = 0) const;
    PageServices& pages_;
    mutable std::vector<PageRead> reads_;
    bool changedPages_ = false;
};

// The main window, the drawings, the 3D view and the report as a recording
// sees them: every call goes through. The steps of the progress bar are
// kept, for a redraw that records nothing moves the bar as a recording
// does; any other call makes the recording one that is made on every
// redraw.
class OtherServicesLog final : public ShellServices,
                               public DrawingServices,
                               public View3DServices,
                               public ReportServices {
public:
    explicit OtherServicesLog(Services& sv) : sv_(sv) {}

    void ClearMessageList() override;
    void AddMessage(const QString& text) override;
    void SetReportCommandsEnabled(bool enabled) override;
    void SetCategoryPanelHeight(int panel, int heightPx) override;
    void AdvanceProgress(int step) override;
    void SetAdditionalConcreteTick(bool checked) override;
    void ClearOptionPagesFilled() override;
    void RedrawChannelViews() override;
    void RedrawBracketViews() override;
    void Clear3DModel() override;
    void Build3DModel() override;
    void ClearPageInitialised() override;

    const std::vector<int>& progressSteps() const { return progressSteps_; }
    bool calledOthers() const { return calledOthers_; }

private:
    Services& sv_;
    std::vector<int> progressSteps_;
    bool calledOthers_ = false;
};

// The shared result cells of the state: ScratchText, ScratchInt,
// ScratchFloat, RangeMin, RangeMax.
struct ResultCells {
    QString text;
    int32_t integer = 0;
    float number = 0, rangeMin = 0, rangeMax = 0;
};
ResultCells ResultCellsOf(const DesignState& ds);
void SetResultCells(DesignState& ds, const ResultCells& cells);

// Which of those cells a recording wrote.
struct WrittenCells {
    bool text = false, integer = false, number = false, rangeMin = false, rangeMax = false;
};

// Marks the result cells of `ds` for the length of a recording. The drawing
// writes each cell before it reads it; a cell it did not write gets back
// what it held, so the state is as the recording alone leaves it, and
// `written` learns which cells were written.
class ResultCellsMark {
public:
    ResultCellsMark(DesignState& ds, WrittenCells& written);
    ~ResultCellsMark();
    ResultCellsMark(const ResultCellsMark&) = delete;
    ResultCellsMark& operator=(const ResultCellsMark&) = delete;

private:
    DesignState& ds_;
    ResultCells held_;
    WrittenCells& written_;
};

// The values a drawing of the plan view sets for the views, the 3D model and
// the report, which the next drawing reads before it sets them again (the
// member is cut to a depth that takes the cover beyond the channel's height
// as the drawing before left it). A recording that changed them is no
// drawing of the state it left: the next redraw records again.
struct CarriedValues {
    float coverExcess = 0;
    int32_t stirrupTurned = 0, edgeBarCount = 0;
    bool operator==(const CarriedValues&) const = default;
};
CarriedValues CarriedOf(const DesignState& ds);

// The room a tab's drawing is fitted to: the inside of its scroll box
// without scroll bars, and the thickness of those bars (the vertical bar's
// width, the horizontal bar's height), which a panel larger than the room
// brings.
struct DrawingArea {
    QSizeF size;
    QSize bars{0, 0};
    friend bool operator==(const DrawingArea& a, const DrawingArea& b) { return a.size == b.size && a.bars == b.bars; }
};

// A design state read by a drawing, compared by value: the state kept
// with a recording, or the state now.
struct StateRead {
    DesignState* state = nullptr;
    DesignState& operator*() const { return *state; }
    DesignState* operator->() const { return state; }
    bool operator==(const StateRead& other) const;
};

// Everything a drawing of a tab reads, the one list the redraw compares
// with what the last recording read (and nothing else): a redraw keeps the
// picture only when every member is as it was. Besides these the views
// read the label font, one fixed face measured the same way for the life
// of a tab. A new input of the drawings becomes a member here, and the
// comparison (member by member) takes it in.
struct DrawnInputs {
    DrawingArea area;
    // The decimal separator of the user's number format, which the labels
    // are written with.
    QChar separator;
    // Every question the drawing asked the input pages, with its answer.
    std::vector<PageRead> pageAnswers;
    // The design state, every field but those no drawing reads
    // (LeaveOutWhatNoDrawingReads).
    StateRead state;
    // Compared member by member, in this order (the cheap ones first).
    bool operator==(const DrawnInputs&) const = default;
};

// Makes the fields of the state `kept` with a recording that no drawing
// reads equal to those of the state `now`, which leaves them out of the
// comparison: the result cells, which each routine writes before it reads
// them (what an exit handler leaves there draws nothing), and the state of
// the window around the drawings, which a resize and every paint set: the
// client widths the main window saw and the 3D viewer's scale, mouse and
// picked object.
void LeaveOutWhatNoDrawingReads(DesignState& kept, const DesignState& now);

// For the tests that show the comparison complete: the comparison made
// blind to part of what the drawings read, as a part left out of it would
// be. The spot copies that part of the inputs now over the inputs kept
// before they are compared; an empty spot (the program's own) leaves all.
using DrawnInputsBlindSpot = std::function<void(DrawnInputs& kept, const DrawnInputs& now)>;
void SetDrawnInputsBlindSpotForTesting(DrawnInputsBlindSpot spot);

// The inputs of the last recording of one tab.
class DrawingInputs {
public:
    DrawingInputs();
    ~DrawingInputs();
    DrawingInputs(const DrawingInputs&) = delete;
    DrawingInputs& operator=(const DrawingInputs&) = delete;

    // Whether the inputs now (`ds`, the answers of the pages of `sv` to the
    // questions the recording asked, `area`, the separator) are those kept.
    // When all is as kept, each result cell the recording wrote takes the
    // value the recording left in it, as a recording would leave it for
    // the routines that read it after the redraw, and the progress bar of
    // `sv` moves on as the recording moved it.
    bool unchanged(DesignState& ds, Services& sv, const DrawingArea& area);
    // Keeps what the recording logged in `pages` and `others` drew from:
    // `ds` as it left it, on `area`, and which result cells it wrote; keeps
    // nothing when the recording changed what it found `carried`.
    void keep(const WrittenCells& written, const CarriedValues& carried, const DesignState& ds,
              const PageReadLog& pages, const OtherServicesLog& others, const DrawingArea& area);
    void forget();

private:
    bool held_ = false;
    std::unique_ptr<DesignState> keptState_; // kept_.state, held from one recording to the next
    DrawnInputs kept_;
    DrawnInputs now_; // the inputs now, in memory kept from one redraw to the next
    ResultCells left_; // the result cells as the recording left them
    WrittenCells written_; // the result cells the recording wrote
    std::vector<int> progressSteps_;
};

} // namespace brevanto
