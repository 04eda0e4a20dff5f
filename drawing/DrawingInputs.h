#pragma once
// What one recording of a tab's drawing drew from: the design state as the
// recording left it, every answer the input pages gave it, and the area it
// was fitted to, and the decimal separator of its labels. The views are a
// function of these (the label font is one fixed face, measured the same
// way for the life of a tab), and a drawing made from the state it left
// leaves that state and records the same primitives: a redraw that finds
// them all as they were has nothing new to record.

#include "design/Services.h"

#include <QChar>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>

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

// The inputs of the last recording of one tab.
class DrawingInputs {
public:
    DrawingInputs();
    ~DrawingInputs();
    DrawingInputs(const DrawingInputs&) = delete;
    DrawingInputs& operator=(const DrawingInputs&) = delete;

    // Whether `ds`, the answers of the pages of `sv` and `area` are those
    // kept. The result cells are not compared: what an exit handler leaves
    // there draws nothing. When all is as kept, each cell the recording
    // wrote takes the value the recording left in it, as a recording would
    // leave it for the routines that read it after the redraw, and the
    // progress bar of `sv` moves on as the recording moved it.
    bool unchanged(DesignState& ds, Services& sv, const DrawingArea& area);
    // Keeps what the recording logged in `pages` and `others` drew from:
    // `ds` as it left it, on `area`, and which result cells it wrote; keeps
    // nothing when the recording changed what it found `carried`.
    void keep(const WrittenCells& written, const CarriedValues& carried, const DesignState& ds,
              const PageReadLog& pages, const OtherServicesLog& others, const DrawingArea& area);
    void forget();

private:
    std::unique_ptr<DesignState> state_;
    WrittenCells written_; // the result cells the recording wrote
    std::vector<PageRead> reads_;
    std::vector<int> progressSteps_;
    DrawingArea area_;
    QChar separator_; // the decimal separator the labels were written with
};

} // namespace brevanto
