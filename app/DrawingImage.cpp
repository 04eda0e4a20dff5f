#include "app/DrawingImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace brevanto {

DrawingImage::DrawingImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void DrawingImage::setImage(const QImage& image)
{
    image_ = image;
    setFixedSize(image_.size());
    update();
}

void DrawingImage::paintOver(const std::function<void(QImage& image)>& paint)
{
    if (image_.isNull()) return;
    paint(image_);
    update();
}

void DrawingImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    // The picture is opaque and as large as the widget: white goes only
    // where it does not reach (none before the first picture).
    const QRect exposed = e->rect();
    if (!image_.rect().contains(exposed)) p.fillRect(exposed, Qt::white);
    p.drawImage(exposed.topLeft(), image_, exposed);
}

// The image keeps its mouse events: a press on it never reaches the panel
// around it, where a press starts a drag.
void DrawingImage::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void DrawingImage::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) onMouseMove(e->position().toPoint());
    e->accept();
}

void DrawingImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouseUp) onMouseUp(e->button(), e->buttons(), e->position().toPoint());
    e->accept();
}

} // namespace brevanto
