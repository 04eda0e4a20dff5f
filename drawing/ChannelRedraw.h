#pragma once
// The redraw of the drawing tab: derived values, the drawing values of very
// large edge distances and member thicknesses (put back however the painters
// end), scale and panel size, the three views, and the picture that the tab
// shows. The window supplies the available area and shows the image.

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>

#include "drawing/Canvas.h"
#include "drawing/DrawingInputs.h"
#include "drawing/RecordingCanvas.h"

namespace brevanto {

class PageServices;
class RecordingCanvas;
struct DesignState;
struct Services;

// Which tab the cut serves: the drawing tab cuts the edges at EdgeDrawCap and
// shortens the reinforcement legs with them; the bracket tab cuts every edge
// at 400 mm (EdgeDrawCap held in SavedEdgeDrawCap meanwhile), draws the member
// at most the channel height + 400 + cover deep (240 at least) and leaves
// the legs alone.
enum class CutFor { ChannelTab, BracketTab };

// Holds the drawing values of the edge distances, the member thickness and
// the two reinforcement legs of the current profile from construction to
// destruction; the true values are back afterwards whatever happened in
// between. The cut flags, the true values and the drawn depth stay for
// later readers.
class DrawingCutGuard {
public:
    explicit DrawingCutGuard(DesignState& ds, CutFor tab = CutFor::ChannelTab);
    ~DrawingCutGuard();
    DrawingCutGuard(const DrawingCutGuard&) = delete;
    DrawingCutGuard& operator=(const DrawingCutGuard&) = delete;

private:
    DesignState& ds_;
    int p_;
    CutFor tab_;
};

constexpr float kBracketEdgeDrawCap = 400.0f; // mm

// Sets the margins and gaps of the view mode. The gaps between the views
// are kViewGap; the channel tab's redraw widens the one under the front
// view where its labels need more room at the fitted scale.
inline constexpr float kViewGap = 200; // mm
void SetDrawingMargins(DesignState& ds);
// The gap (mm) the bracket tab keeps under its plan view, painted and
// clicked alike: the nominal one, whatever the channel tab widened.
float BracketViewGapY(const DesignState& ds);
// Fits ZoomFactor to the available area (or keeps a manual zoom) and
// returns the panel size in pixels; uses the drawing values in place. A
// fitted scale below `readable` px per mm (the scale at which the loads'
// labels stand apart) gives way to it where the panel that scale needs
// stays within the bounds of a zoomed panel: the panel grows beyond the
// available area and the scroll box around it scrolls, as when zoomed in.
// `bars` (the vertical scroll bar's width, the horizontal one's height):
// see PanelWithScrollBars.
QSize ScaleChannelViews(DesignState& ds, float availW, float availH, float readable = 0,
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
// gives (drawing values in place, as the redraw sizes it) stays within the
// bounds above. The true values are back afterwards.
bool ZoomStepAllowed(DesignState& ds, float zoom);

// Pixel origins of the views shown in the current mode; a view not shown
// gets a null flag.
struct ViewOrigins {
    bool front = false, plan = false, section = false;
    QPointF frontAt, planAt, sectionAt;
};
ViewOrigins ChannelViewOrigins(const DesignState& ds);

// The view a click at (x, y) canvas pixels selects; the mode stays when no
// view rectangle holds the point.
void PickViewAt(DesignState& ds, float x, float y);

// Steps of the redraw up to the restore, painting on `canvas`: derived
// values, cut, scale, views. Returns the panel size. 
QSize PaintChannelViews(DesignState& ds, Services& sv, Canvas& canvas, float availW, float availH,
                        QSize bars = QSize(0, 0));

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

// The picture a tab shows and the recording and panel size it was made of.
// The pixels are a function of these two alone, so an equal recording on a
// panel of the same size keeps the picture: every value a view draws from
// (state, controls, view mode, zoom, texts, area) reaches the picture only
// through what the views record.
class PictureCache {
public:
    // The picture of `rec` on `panel`, made anew only when the recording or
    // the panel differ from the last.
    const ChannelPicture& pictureOf(RecordingCanvas&& rec, QSize panel);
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
    // Whether every input of the last recording is as it was: then the
    // picture stands for the drawing of `ds` on `area`, and `ds` is left as
    // that recording left it (DrawingInputs::unchanged).
    bool inputsUnchanged(DesignState& ds, Services& sv, const DrawingArea& area)
    {
        return inputs_.unchanged(ds, sv, area);
    }
    // Counts a recording and keeps what it drew from.
    void recorded(const WrittenCells& written, const CarriedValues& carried, const DesignState& ds,
                  const PageReadLog& pages, const OtherServicesLog& others, const DrawingArea& area)
    {
        ++recordings_;
        inputs_.keep(written, carried, ds, pages, others, area);
    }

private:
    QVector<Primitive> recorded_;
    QVector<Primitive> spareRecording_;
    QSize panel_;
    ChannelPicture picture_;
    std::shared_ptr<PixelBlock> pictureBlock_;
    std::shared_ptr<PixelBlock> spareBlock_;
    DrawingInputs inputs_;
    bool valid_ = false;
    int renders_ = 0;
    int recordings_ = 0;
    int buffers_ = 0;
};

// The last steps of either tab's redraw: unless everything the last
// recording read (DrawnInputs: `ds`, the pages, the area, the separator)
// is as that recording left it, records what `paint` draws
// (returning the panel size) with the services it is given, which note
// what the drawing asks and does, and takes the picture of it from
// `pictures`; then rebuilds the 3D model.
const ChannelPicture& RenderAndRebuild(DesignState& ds, Services& sv, const DrawingArea& area,
                                       const TextMetrics& metrics,
                                       PictureCache& pictures,
                                       const std::function<QSize(Canvas&, Services&)>& paint);

// The whole redraw into an image as large as the panel and at least as large
// as everything drawn; a drawing that reaches left of or above the panel's
// corner is moved right and down by the overflow. The 3D model is rebuilt.
const ChannelPicture& RenderChannelViews(DesignState& ds, Services& sv, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures,
                                         QSize bars = QSize(0, 0));
// The same without a picture to keep: always a new picture.
ChannelPicture RenderChannelViews(DesignState& ds, Services& sv, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars = QSize(0, 0));

} // namespace brevanto
