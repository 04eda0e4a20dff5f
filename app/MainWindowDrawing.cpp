// The drawing tab of the main window: the channel-view redraw, its deferred
// form after a resize or a tab switch, and the click that picks a view.

#include "app/DrawingImage.h"
#include "app/MainWindow.h"
#include "app/PictureLibrary.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/PainterCanvas.h"

#include <QScrollArea>
#include <QToolButton>
#include <QTimer>

namespace brevanto {

void TForm00_Haupt::RedrawChannelViews()
{
    channelRedrawPending_ = false;
    // The inner size of the scroll box without scroll bars: bars that come
    // and go with a large drawing never change the fit.
    const QSize avail = ScrollBox1->maximumViewportSize();
    const ChannelPicture pic = RenderChannelViews(ds, sv_, static_cast<float>(avail.width()),
                                                  static_cast<float>(avail.height()), LabelTextExtent);
    image1Shift_ = pic.shift;
    Image1->setImage(pic.image);
    Panel_Image->setFixedSize(pic.image.size());
}

void TForm00_Haupt::RedrawBracketViews()
{
    const QSize avail = ScrollBox2->maximumViewportSize();
    const ChannelPicture pic = RenderBracketViews(ds, sv_, static_cast<float>(avail.width()),
                                                  static_cast<float>(avail.height()), LabelTextExtent);
    image2Shift_ = pic.shift;
    Image2->setImage(pic.image);
    Panel_Image2->setFixedSize(pic.image.size());
}

void TForm00_Haupt::RequestChannelRedraw()
{
    if (channelRedrawPending_) return;
    channelRedrawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (channelRedrawPending_) RedrawChannelViews();
    });
}

void TForm00_Haupt::Image1MouseUp(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    const bool leftClick = (button == Qt::LeftButton && !(held & Qt::LeftButton))
                           || (button == Qt::RightButton && (held & Qt::LeftButton));
    if (!leftClick || ds.KonBerJ != BracketVariant::None) return;
    if (ds.CurrentViewMode != ViewLayout::All) return;
    PickViewAt(ds, static_cast<float>(at.x() - image1Shift_.x()), static_cast<float>(at.y() - image1Shift_.y()));
    RedrawChannelViews();
}

void TForm00_Haupt::SpBtn_EinzClick()
{
    ds.DrawManualZoom = 0;
    SpBtn_Einz->setIcon(LoadGlyph(ds.BibDllHandle, QStringLiteral("arrow_right")));
    // 0 -> 1 -> 2 -> 3 -> 1; the bracket tab has two views: 0 -> 1 -> 2 -> 1.
    const int last = ds.KonBerJ > 0 ? 2 : 3;
    ds.CurrentViewMode = ds.CurrentViewMode >= last ? 1 : ds.CurrentViewMode + 1;
    RedrawChannelViews();
    if (ds.KonBerJ > 0) RedrawBracketViews();
}

void TForm00_Haupt::SpBtn_DreiClick()
{
    ds.DrawManualZoom = 0;
    ds.CurrentViewMode = ViewLayout::All;
    SpBtn_Einz->setIcon(LoadGlyph(ds.BibDllHandle, QStringLiteral("expand")));
    RedrawChannelViews();
    if (ds.KonBerJ > 0) RedrawBracketViews();
}

void TForm00_Haupt::SpBtn_ZoomInClick()
{
    ds.DrawManualZoom = 1;
    ds.ZoomFactor *= 1.1f;
    RedrawChannelViews();
    if (ds.KonBerJ > 0) RedrawBracketViews();
}

void TForm00_Haupt::SpBtn_ZoomOutClick()
{
    ds.DrawManualZoom = 1;
    ds.ZoomFactor *= 0.9f;
    RedrawChannelViews();
    if (ds.KonBerJ > 0) RedrawBracketViews();
}

} // namespace brevanto
