#pragma once
// The redraw of the drawing tab in two steps. The derive step copies the
// design state into the record's working copy, derives the values the core
// derives on it and takes what the picture reads (DrawnState) into the
// record, where the cut of very large edge distances and member
// thicknesses, the scale and the panel are worked out. The design state is
// only read. The painting reads the record alone (the three views) and
// writes nothing but the picture and its labels. The window supplies the
// available area and shows the image.

#include <QImage>
#include <QPoint>
#include <QSize>

#include <memory>
#include <utility>

#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawnState.h"
#include "drawing/RecordingCanvas.h"

#include <QChar>
#include <QList>
#include <QSizeF>

namespace brevanto {

class PageServices;
class RecordingCanvas;
struct DerivedFields;
struct DesignState;
struct DrawnState;
struct Services;

// The room a tab's drawing is fitted to: the inside of its scroll box
// without scroll bars, and the thickness of those bars (the vertical bar's
// width, the horizontal bar's height), which a panel larger than the room
// brings.
struct DrawingArea {
    QSizeF size;
    QSize bars{0, 0};
    friend bool operator==(const DrawingArea& a, const DrawingArea& b) { return a.size == b.size && a.bars == b.bars; }
};

// The record a picture of a tab is drawn from, as its derive step writes
// it; the views read nothing else. What the views read of the design state
// (DrawnState) with its values for drawing in place (cut edges and
// thickness, derived loads), the titles among them; the values only the drawings work
// out (DrawingValues: the scale, margins and gaps, the label size, what the
// cut held aside, the cover excess); what the views read of the input pages; the area it is
// fitted to; the decimal separator of its labels. A picture is a function
// of this record: an equal record gives the same picture.
struct PictureInputs {
    PictureInputs();
    ~PictureInputs();
    PictureInputs(PictureInputs&&) noexcept;
    PictureInputs& operator=(PictureInputs&&) noexcept;
    const DrawnState& state() const { return *drawn_; }
    DrawnState& stateToWrite() { return *drawn_; }

    // The derive step's working copy: `ds` copied into memory kept from one
    // redraw to the next (a new block of this size would be fresh memory, a
    // page fault every few kilobytes), the fields the derive step writes
    // kept aside as read.
    DesignState& startFrom(const DesignState& ds);
    DesignState& work() { return *work_; }
    // What the picture reads, taken from the working copy.
    DrawnState& takeDrawn();
    // The fields the derive step wrote put back into the working copy as it
    // read them: the copy is again the state the step started from, the
    // snapshot the next redraw compares with (startedFrom).
    void putBackAsRead();
    // Whether the working copy, what no picture reads left out, is `ds`: the
    // derive step's inputs are those it read. Every field the derive step
    // writes into the working copy has to be put back: one that is not
    // compares as written, and a state that holds the value written (an
    // edge typed to what the bracket tab's cut drew it as) would keep a
    // picture drawn from another.
    bool startedFrom(const DesignState& ds);

    DrawingValues values;
    DrawnPages pages;
    DrawingArea area;
    QChar separator;
    // The drawing tab: the panel the fitted scale gives. The bracket tab:
    // whether the scale was kept at the readable one below the fit, and the
    // outline of the compressed zone (canvas pixels).
    QSize panel;
    bool floored = false;
    QList<QPoint> zone;

    // Member by member, the cheap ones first; the working copy is no part
    // of it.
    friend bool operator==(const PictureInputs& a, const PictureInputs& b);

private:
    std::unique_ptr<DrawnState> drawn_;
    std::unique_ptr<DesignState> work_;
    // The fields the derive step writes, as it read them.
    std::unique_ptr<DerivedFields> asRead_;
};

// Starts a record: `ds` copied into its working copy (startFrom), its
// drawing values anew (the user's zoom, the margins and gaps of the view
// mode), the language's decimal separator and what the picture reads of the
// input pages. Returns the copy the derive step goes on with.
DesignState& StartDrawingCopy(PictureInputs& into, const DesignState& ds, const PageServices& pages);

// What a picture leaves besides its pixels, kept with it: the labels its
// views wrote and where the bracket tab's section stands (canvas pixels,
// its texts included; empty when it drew none).
struct PictureOutputs {
    ViewLabels labels;
    QRect sectionDrawn;
};

// Which picture the cut serves (CutForDrawing says where and why they
// differ): the drawing tab cuts the edges at EdgeDrawCap and shortens the
// reinforcement legs with them; the bracket tab cuts every edge at 400 mm
// and draws the member at most the channel height + 400 + cover deep (240
// at least); the report's figures cut the edges at 150 mm and the member
// at the channel height + cover beyond it + tension leg + 100 (1000 at
// least). Neither of the last two touches the legs.
enum class CutFor { ChannelTab, BracketTab, Report };

// Cuts the edge distances, the member thickness and (the drawing tab only)
// the two reinforcement legs of profile `profile` (the current one where
// not given) of what a picture reads (DrawnState), or of the report's copy
// of the state, to what the picture draws; what the
// dimension texts read of the cut goes into `values`: the true values,
// whether each was cut, and the drawn depth (the drawing tab's from the
// cover excess `values` holds).
template <class State>
void CutForDrawing(State& drawn, DrawingValues& values, CutFor tab);
template <class State>
void CutForDrawing(State& drawn, DrawingValues& values, CutFor tab, int profile);

constexpr float kBracketEdgeDrawCap = 400.0f; // mm
constexpr float kReportEdgeDrawCap = 150.0f;  // mm

// Sets the margins and gaps of view mode `viewMode` in `values`. The gaps
// between the views are kViewGap; the channel tab's redraw widens the one
// under the front view where its labels need more room at the fitted scale.
inline constexpr float kViewGap = 200; // mm
void SetDrawingMargins(DrawingValues& values, int viewMode);
// The left margin (px) of view mode `viewMode`: 100 with all views, 300 for
// one view alone.
float DrawingMarginLeftOf(int viewMode);
// The gap (mm) the bracket tab keeps under its plan view, painted and
// clicked alike: the nominal one, whatever the channel tab widened.
float BracketViewGapY(const DrawingValues& values);
// Fits the scale of `values` to the available area (or takes the user's
// zoom) and returns the panel size in pixels; uses the cut in place in `ds`
// and the margins and gaps of `values`. A
// fitted scale below `readable` px per mm (the scale at which the loads'
// labels stand apart) gives way to it where the panel that scale needs
// stays within the bounds of a zoomed panel: the panel grows beyond the
// available area and the scroll box around it scrolls, as when zoomed in.
// `bars` (the vertical scroll bar's width, the horizontal one's height):
// see PanelWithScrollBars.
QSize ScaleChannelViews(const DrawnState& ds, DrawingValues& values, float availW, float availH, float readable = 0,
                        QSize bars = QSize(0, 0));
// The panel that holds a drawing `needed` pixels large in a scroll box of
// `area` without bars: at least the area, but where the drawing is wider
// (or taller) than the box, the bar that comes covers `bars` of the other
// side, and a panel only padded to the box there leaves that room. Else a
// second bar would come to scroll through white.
QSize PanelWithScrollBars(QSize needed, QSize area, QSize bars);
// The panel a drawing that reaches `drawn` (canvas pixels) beyond `panel`
// is shown on: the image grows to hold it, and where it grows past the
// box on one side only, the other side keeps to the room the bar that
// comes leaves (PanelWithScrollBars), so that the box scrolls only the
// way the drawing overruns it. `panel` where it holds the drawing.
QSize PanelHoldingDrawing(QSize panel, const QRect& drawn, const DrawingArea& area);
// Bounds of a manual zoom: at least this many px per mm, and a zoomed panel
// of at most this many pixels a side and in all.
inline constexpr float kSmallestZoom = 0.01f;
inline constexpr double kLargestZoomedSide = 16384;
inline constexpr double kLargestZoomedArea = 16e6;
// True when the drawing tab may be zoomed to `zoom`: the panel that zoom
// gives (margins and cut as the redraw sizes it, on a copy) stays within
// the bounds above.
bool ZoomStepAllowed(const DesignState& ds, float zoom);

// Pixel origins of the views shown in the current mode; a view not shown
// gets a null flag.
struct ViewOrigins {
    bool front = false, plan = false, section = false;
    QPointF frontAt, planAt, sectionAt;
};
ViewOrigins ChannelViewOrigins(const DrawnState& ds, const DrawingValues& values);

// The view mode a click at (x, y) canvas pixels picks on a picture drawn
// from `drawn` (the drawing values in place) at the scale of `values`,
// whose bracket section covers
// `sectionDrawn`: the last view whose rectangle holds the point, else
// `mode`.
int PickViewAt(const DrawnState& drawn, const DrawingValues& values, const QRect& sectionDrawn, int mode, float x,
               float y);

// The derive step of the drawing tab: `into` gets the record the views
// draw, what it reads of `ds` with the derived values and the cut in place, and
// its drawing values: the margins and gaps, the scale fitted to `area`
// (texts measured with `metrics`), what the cut held aside and the
// reinforcement values. `ds` and the input pages are only read.
void DeriveChannelPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area, const TextMetrics& metrics,
                          PictureInputs& into);
// The views of the record on `canvas`, their labels into `out`. Returns the
// panel size.
QSize PaintChannelPicture(const PictureInputs& in, Canvas& canvas, PictureOutputs& out);
// Both steps at once on `canvas`; what the picture left besides its pixels
// into `out` (or nowhere). Returns the panel size.
QSize PaintChannelViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, float availW, float availH,
                        QSize bars = QSize(0, 0));
QSize PaintChannelViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                        PictureOutputs& out);

struct ChannelPicture {
    QImage image;
    QPoint shift; // the drawing lies this far right and down in the image
};

// An image as large as the panel and at least as large as everything the
// recording holds, the recording replayed on it; a drawing that reaches left
// of or above the panel's corner is moved right and down by the overflow.
ChannelPicture PictureOfRecording(const RecordingCanvas& rec, QSize panel);

// Memory for the pixels of pictures, kept from one picture to the next
// whatever their sizes: a change that moves a label a few pixels or turns
// the member thicker gives a picture of another size, and a new buffer of
// some megabytes in memory the process has not touched costs a page fault
// every few kilobytes. Images made over a block keep it alive.
class PixelBlock {
public:
    PixelBlock() = default;
    // Its memory is kept for the next block of any cache.
    ~PixelBlock();
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;
    // A block of at least `bytes`, every page touched when `touched`.
    static std::shared_ptr<PixelBlock> make(qsizetype bytes, bool touched);
    qsizetype capacity() const { return capacity_; }
    bool holds(QSize size) const;
    // An RGB32 image of `size` over this block (which must hold it); the
    // image and its copies keep `self` alive and share its pixels.
    static QImage imageOver(const std::shared_ptr<PixelBlock>& self, QSize size);

private:
    std::unique_ptr<uchar[]> bytes_;
    qsizetype capacity_ = 0;
};

// The picture a tab shows, the record it was drawn from and the recording
// and panel size it was made of. An equal record keeps the picture (nothing
// is recorded); an equal recording on a panel of the same size keeps the
// pixels.
class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    // Whether the state, the pages' answers, the area and the decimal
    // separator are those the last derive step read (what no picture reads
    // left out), with its picture at hand: the redraw keeps that picture
    // and derives nothing. The record of that step holds what it read: its
    // working copy is the one copy of the state a change costs. A cache serves one
    // measure of the texts.
    bool readsAsLast(const DesignState& ds, const PageServices& pages, const DrawingArea& area);
    // The picture of `rec` on `panel`, made anew only when the recording or
    // the panel differ from the last.
    const ChannelPicture& pictureOf(RecordingCanvas&& rec, QSize panel);
    // The same for a recording whose bounds (RecordingCanvas::bounds) are
    // `drawn`.
    const ChannelPicture& pictureOf(RecordingCanvas&& rec, QSize panel, QRect drawn);
    // The last picture made or kept.
    const ChannelPicture& picture() const { return picture_; }
    // Makes and touches a second buffer that holds the last picture with
    // some room to spare, into which the next change paints: a new buffer
    // of some megabytes lands in memory the process has not touched, and
    // filling it costs a page fault every few kilobytes. For a panel that
    // has kept its size a while; nothing when such a buffer is there. The
    // room of the next recording is made and touched the same way, and the
    // stamps of the labels drawn since are made as well.
    void prepareSpare();
    // Pictures made so far; the rest were kept.
    int renders() const { return renders_; }
    // Drawings recorded so far: a redraw that found every input of the last
    // recording as it was recorded nothing.
    int recordings() const { return recordings_; }
    // Pixel buffers allocated so far: a new picture is painted into the
    // buffer of the one before last (or the one prepared) when that holds
    // it, is not far too large for it and nobody shows it any more.
    int buffers() const { return buffers_; }
    // Primitives of the last recording: the next one is about as long.
    qsizetype recorded() const { return recorded_.size(); }
    // Room for the next recording, in memory an earlier one has touched:
    // some ten thousand primitives of a drawing with many loads take a
    // megabyte, which in fresh memory costs a page fault every few
    // kilobytes. Empty before the first recording.
    QVector<Primitive> takeRecordingRoom() { return std::exchange(spareRecording_, {}); }
    // The record the next derive step writes into; counts a derive step.
    PictureInputs& nextInputs()
    {
        ++derives_;
        return next_;
    }
    // Derive steps run so far: a redraw that found what the last one read
    // derived nothing.
    int derives() const { return derives_; }
    // Whether the last picture was drawn from a record equal to the next.
    bool drawnFromNext() const { return held_ && next_ == drawnFrom_; }
    // Keeps the last picture for the next record, equal to the one it was
    // drawn from: that record holds what the last derive step read.
    void keptForNext() { std::swap(drawnFrom_, next_); }
    // Counts a recording of the next record and keeps that record and the
    // picture's outputs.
    void recorded(PictureOutputs&& outputs)
    {
        ++recordings_;
        std::swap(drawnFrom_, next_);
        outputs_ = std::move(outputs);
        held_ = true;
    }
    // What the last picture left besides its pixels, and the record it
    // was drawn from: what the pointer and the clicks on it read.
    const PictureOutputs& outputs() const { return outputs_; }
    const PictureInputs& drawnFrom() const { return drawnFrom_; }

private:
    QVector<Primitive> recorded_;
    QVector<Primitive> spareRecording_;
    QSize panel_;
    ChannelPicture picture_;
    std::shared_ptr<PixelBlock> pictureBlock_;
    std::shared_ptr<PixelBlock> spareBlock_;
    PictureInputs drawnFrom_, next_;
    PictureOutputs outputs_;
    bool held_ = false;
    bool valid_ = false;
    int renders_ = 0;
    int recordings_ = 0;
    int derives_ = 0;
    int buffers_ = 0;
};

// The steps of one tab's picture.
struct PictureSteps {
    void (*derive)(const DesignState&, const PageServices&, const DrawingArea&, const TextMetrics&, PictureInputs&);
    QSize (*paint)(const PictureInputs&, Canvas&, PictureOutputs&);
};
inline constexpr PictureSteps kChannelPicture{DeriveChannelPicture, PaintChannelPicture};

// Both steps of a tab at once on `canvas`, the texts measured as it
// measures them; what the picture left besides its pixels goes into `out`.
// Returns the panel size.
QSize PaintViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                 const PictureSteps& steps, PictureOutputs& out);

// Either tab's redraw. When the state and pages read as for the last
// picture of `pictures` (readsAsLast), that picture stands. Else the derive
// step writes the record; unless the last picture was drawn from an equal
// record, the record is painted and the picture, with what it left, kept
// in `pictures`. The 3D model is no part of it: it follows its own inputs.
const ChannelPicture& RenderPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area,
                                    const TextMetrics& metrics, PictureCache& pictures, const PictureSteps& steps);

// The whole redraw into an image as large as the panel and at least as large
// as everything drawn; a drawing that reaches left of or above the panel's
// corner is moved right and down by the overflow.
const ChannelPicture& RenderChannelViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures,
                                         QSize bars = QSize(0, 0));
// The same without a picture to keep: always a new picture.
ChannelPicture RenderChannelViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars = QSize(0, 0));

} // namespace brevanto
