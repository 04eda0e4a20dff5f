// The drawing tabs of the main window: the channel-view redraw and its
// deferred form after a paint, a resize or a tab switch; hovering and
// clicking the value labels; picking, stepping and zooming the views;
// dragging a drawing panel; and the right button that shows all views.

#include "app/DrawingImage.h"
#include "app/LabelInputOpener.h"
#include "app/MainWindow.h"
#include "app/PictureLibrary.h"
#include "design/DerivedValues.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DimensionLabels.h"
#include "drawing/PainterCanvas.h"
#include "view3d/View3DPanel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTimer>

namespace brevanto {

namespace {
// Frame of one pixel round the image of a drawing panel.
constexpr int kPanelFrame = 1;
// A drawing area that kept its size this long is done with a resize or a
// zoom: its pictures get the second buffer the next change paints into.
// Made at every size of a live resize, those buffers would double the
// fresh memory each step touches.
constexpr int kPicturesSettleMs = 100;

// A release counts as a left click when the left button was released and is
// no longer held, or the right one was released while the left is held.
bool CountsAsLeftClick(Qt::MouseButton button, Qt::MouseButtons held)
{
    return (button == Qt::LeftButton && !(held & Qt::LeftButton))
           || (button == Qt::RightButton && (held & Qt::LeftButton));
}

// Rewrites labels on the picture of `image`, whose drawing lies `shift`
// right of and below its corner.
void PaintLabels(DrawingImage* image, QPoint shift, const std::function<void(Canvas&)>& paint)
{
    image->paintOver([&](QImage& picture) {
        PainterCanvas canvas(picture, shift.x(), shift.y());
        paint(canvas);
    });
}
// Whether `image` shows the picture kept, as it was made: a hover that
// highlighted a label has painted over its own copy, which the redraw
// replaces as a new render would.
bool ShowsAsMade(const DrawingImage* image, const ChannelPicture& pic)
{
    return image->image().cacheKey() == pic.image.cacheKey();
}
// The labels of the picture `pictures` holds, as the pointer meets them.
ShownLabels LabelsOf(const PictureCache& pictures)
{
    return {pictures.drawnFrom().state(), pictures.drawnFrom().values, pictures.outputs().labels};
}
// The view a click at (x, y) on the picture `pictures` holds picks, `mode`
// when it hits none: the views stand where that picture drew them.
int ViewPicked(const PictureCache& pictures, int mode, float x, float y)
{
    const PictureInputs& drawn = pictures.drawnFrom();
    return PickViewAt(drawn.state(), drawn.values, pictures.outputs().sectionDrawn, mode, x, y);
}
// How much of `box` the bars it shows when its panel overruns it take: the
// vertical bar's width, the horizontal bar's height, as the box lays them
// (with the spacing a style keeps beside them; none where they float over
// the panel).
QSize ScrollBarsOf(const QScrollArea* box)
{
    const QStyle* style = box->style();
    if (style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, box) > 0) return QSize(0, 0);
    const int spacing = style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, box)
                            ? style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, box)
                            : 0;
    return QSize(box->verticalScrollBar()->sizeHint().width() + spacing,
                 box->horizontalScrollBar()->sizeHint().height() + spacing);
}
} // namespace

void TForm00_Haupt::ConnectDrawingTabs()
{
    picturesSettle_ = new QTimer(this);
    picturesSettle_->setSingleShot(true);
    picturesSettle_->setInterval(kPicturesSettleMs);
    connect(picturesSettle_, &QTimer::timeout, this, [this] {
        channelPictures_.prepareSpare();
        bracketPictures_.prepareSpare();
    });
    labelOpener_ = std::make_unique<LabelInputOpener>(ds, [this](int n) { return categoryPanel(n); });
    Image1->onMouseMove = [this](QPoint at) { Image1MouseMove(at); };
    Image1->onMouseUp = [this](Qt::MouseButton b, Qt::MouseButtons held, QPoint at) {
        Image1MouseUp(b, held, at);
    };
    Image2->onMouseMove = [this](QPoint at) { Image2MouseMove(at); };
    Image2->onMouseUp = [this](Qt::MouseButton b, Qt::MouseButtons held, QPoint at) {
        Image2MouseUp(b, held, at);
    };
}

DrawingArea TForm00_Haupt::channelDrawingArea() const
{
    // The inner size of the scroll box without scroll bars: bars that come
    // and go with a large drawing never change the fit. The image fills the
    // panel inside its frame.
    const QSize avail = ScrollBox1->maximumViewportSize() - QSize(2 * kPanelFrame, 2 * kPanelFrame);
    return {QSizeF(avail), ScrollBarsOf(ScrollBox1)};
}

DrawingArea TForm00_Haupt::bracketDrawingArea() const
{
    return {QSizeF(ScrollBox2->maximumViewportSize()), ScrollBarsOf(ScrollBox2)};
}

void TForm00_Haupt::RedrawChannelViews()
{
    UpdateDerivedValues(ds, sv_);
    ShowChannelPicture();
}

void TForm00_Haupt::RedrawBracketViews()
{
    UpdateDerivedValues(ds, sv_);
    ShowBracketPicture();
}

void TForm00_Haupt::ShowChannelPicture()
{
    channelRedrawPending_ = false;
    ++channelRedraws_;
    // The drawing tab lays the loads out afresh, and the bracket tab places
    // the compressed zone by the first load: it follows once the events in
    // hand are handled.
    if (ds.KonBerJ > 0) RequestBracketRedraw();
    const DrawingArea area = channelDrawingArea();
    const ChannelPicture& pic = RenderChannelViews(ds, pages_, static_cast<float>(area.size.width()),
                                                   static_cast<float>(area.size.height()), LabelTextExtent,
                                                   channelPictures_, area.bars);
    Follow3DInputs();
    if (ShowsAsMade(Image1, pic)) return;
    image1Shift_ = pic.shift;
    Image1->setImage(pic.image);
    if (picturesSettle_) picturesSettle_->start();
    Panel_Image->setFixedSize(pic.image.size() + QSize(2 * kPanelFrame, 2 * kPanelFrame));
}

void TForm00_Haupt::ShowBracketPicture()
{
    // A redraw done now takes over one asked for before it.
    bracketRedrawPending_ = false;
    ++bracketRedraws_;
    const DrawingArea area = bracketDrawingArea();
    const ChannelPicture& pic = RenderBracketViews(ds, pages_, static_cast<float>(area.size.width()),
                                                   static_cast<float>(area.size.height()), LabelTextExtent,
                                                   bracketPictures_, area.bars);
    Follow3DInputs();
    if (ShowsAsMade(Image2, pic)) return;
    image2Shift_ = pic.shift;
    Image2->setImage(pic.image);
    if (picturesSettle_) picturesSettle_->start();
    Panel_Image2->setFixedSize(pic.image.size());
}

void TForm00_Haupt::Follow3DInputs()
{
    // The 3D model is built anew only where what it is built from changed
    // since its last build; a paint or a view picked leaves it as it is.
    if (viewer3D_) viewer3D_->Follow3DInputs();
}

void TForm00_Haupt::DrawingAreaResized(QWidget* box)
{
    // The tab on screen is drawn for its new area at once, before the paint
    // the resize brings: that paint shows the new picture, where a redraw
    // after it would paint the whole area a second time. A tab not on
    // screen is drawn once the events in hand are handled.
    const bool channelTab = box == ScrollBox1;
    if (channelTab == (ds.KonBerJ > 0)) return;
    if (!box->isVisible()) {
        RequestRedrawOfTabInUse();
        return;
    }
    if (channelTab)
        ShowChannelPicture();
    else
        ShowBracketPicture();
}

void TForm00_Haupt::RequestChannelRedraw()
{
    if (channelRedrawPending_) return;
    channelRedrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (channelRedrawPending_) ShowChannelPicture();
    });
}

void TForm00_Haupt::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    FormPaint();
}

void TForm00_Haupt::FormPaint()
{
    ds.PaintClientWidth = static_cast<float>(width());
    // The picture on the tab stays as it is until the paint is over; the
    // redraw follows once (several paints ask for one redraw).
    RequestRedrawOfTabInUse();
}

void TForm00_Haupt::RequestRedrawOfTabInUse()
{
    if (ds.KonBerJ <= 0)
        RequestChannelRedraw();
    else
        RequestBracketRedraw();
}

void TForm00_Haupt::RequestBracketRedraw()
{
    if (bracketRedrawPending_) return;
    bracketRedrawPending_ = true;
    // A position without a bracket made current meanwhile has no bracket
    // tab to draw.
    QTimer::singleShot(0, this, [this] {
        if (!bracketRedrawPending_) return;
        bracketRedrawPending_ = false;
        if (ds.KonBerJ > 0) ShowBracketPicture();
    });
}

void TForm00_Haupt::Image1MouseMove(QPoint at)
{
    if (ds.KonBerJ > 0) return;
    const QPoint shift = image1Shift_;
    PaintLabels(Image1, shift, [&](Canvas& c) {
        HoverChannelLabels(LabelsOf(channelPictures_), c, pages_, at.x() - shift.x(), at.y() - shift.y());
    });
}

void TForm00_Haupt::Image2MouseMove(QPoint at)
{
    if (ds.KonBerJ <= 0) return;
    const QPoint shift = image2Shift_;
    PaintLabels(Image2, shift, [&](Canvas& c) {
        HoverBracketLabels(LabelsOf(bracketPictures_), c, at.x() - shift.x(), at.y() - shift.y());
    });
}

void TForm00_Haupt::Image1MouseUp(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    if (!CountsAsLeftClick(button, held)) return;
    const float x = static_cast<float>(at.x() - image1Shift_.x());
    const float y = static_cast<float>(at.y() - image1Shift_.y());
    if (ds.KonBerJ <= 0 && ClickChannelLabel(LabelsOf(channelPictures_), pages_, *labelOpener_, x, y) > 0)
        return;
    if (ds.CurrentViewMode != ViewLayout::All) return;
    ds.CurrentViewMode = ViewPicked(channelPictures_, ds.CurrentViewMode, x, y);
    ShowChannelPicture();
}

void TForm00_Haupt::Image2MouseUp(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    if (!CountsAsLeftClick(button, held)) return;
    const float x = static_cast<float>(at.x() - image2Shift_.x());
    const float y = static_cast<float>(at.y() - image2Shift_.y());
    if (ds.KonBerJ > 0 && ClickBracketLabel(LabelsOf(bracketPictures_), *labelOpener_, x, y) > 0) return;
    if (ds.CurrentViewMode != ViewLayout::All) return;
    ds.CurrentViewMode = ViewPicked(bracketPictures_, ds.CurrentViewMode, x, y);
    ShowBracketPicture();
}

void TForm00_Haupt::SpBtn_EinzClick()
{
    ds.DrawManualZoom = 0;
    SpBtn_Einz->setIcon(LoadGlyph(ds.BibDllHandle, QStringLiteral("arrow_right")));
    // 0 -> 1 -> 2 -> 3 -> 1; the bracket tab has two views: 0 -> 1 -> 2 -> 1.
    const int last = ds.KonBerJ > 0 ? 2 : 3;
    ds.CurrentViewMode = ds.CurrentViewMode >= last ? 1 : ds.CurrentViewMode + 1;
    ShowChannelPicture();
    if (ds.KonBerJ > 0) ShowBracketPicture();
}

void TForm00_Haupt::SpBtn_DreiClick()
{
    ds.DrawManualZoom = 0;
    ds.CurrentViewMode = ViewLayout::All;
    SpBtn_Einz->setIcon(LoadGlyph(ds.BibDllHandle, QStringLiteral("expand")));
    ShowChannelPicture();
    if (ds.KonBerJ > 0) ShowBracketPicture();
}

void TForm00_Haupt::ZoomBy(double step)
{
    // The zoom starts from the scale of the picture the tab in use shows,
    // fitted or zoomed, and is kept as the user's from here on. The product
    // in double, kept in single precision; a step past the bounds (a scale
    // too small to see, an image too large to hold) leaves the shown scale.
    const PictureCache& shown = ds.KonBerJ > 0 ? bracketPictures_ : channelPictures_;
    const float from = shown.drawnFrom().values.zoom;
    const float zoomed = static_cast<float>(static_cast<double>(from) * step);
    ds.DrawManualZoom = 1;
    ds.UserZoom = ZoomStepAllowed(ds, zoomed) ? zoomed : from;
    ShowChannelPicture();
    if (ds.KonBerJ > 0) ShowBracketPicture();
}

void TForm00_Haupt::SpBtn_ZoomInClick() { ZoomBy(1.1); }
void TForm00_Haupt::SpBtn_ZoomOutClick() { ZoomBy(0.9); }

void TForm00_Haupt::Panel_ImageMouseDown(QWidget* panel, QPoint at)
{
    dragPanel_ = panel;
    dragStart_ = at;
}

void TForm00_Haupt::Panel_ImageMouseMove(QWidget* panel, QPoint at)
{
    if (panel != dragPanel_) return;
    // The panel follows the mouse: its box scrolls by the way the mouse went,
    // within the box's scroll range, so the panel never leaves the box.
    QScrollArea* box = panel == Panel_Image2 ? ScrollBox2 : ScrollBox1;
    QScrollBar* h = box->horizontalScrollBar();
    QScrollBar* v = box->verticalScrollBar();
    h->setValue(h->value() - (at.x() - dragStart_.x()));
    v->setValue(v->value() - (at.y() - dragStart_.y()));
}

void TForm00_Haupt::Panel_ImageMouseUp(QWidget*)
{
    dragPanel_ = nullptr;
}

void TForm00_Haupt::AppMessageHook()
{
    ds.CurrentViewMode = ViewLayout::All;
    if (ds.KonBerJ > 0)
        ShowBracketPicture();
    else
        ShowChannelPicture();
}

} // namespace brevanto
