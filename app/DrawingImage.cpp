#include "app/DrawingImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace brevanto {

DrawingImage::DrawingImage(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingImage::setImage(const QImage& image)
{
    image_ = image;
    setFixedSize(image_.size());
    update();
}

void DrawingImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), Qt::white);
    p.drawImage(e->rect().topLeft(), image_, e->rect());
}

void DrawingImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouseUp) onMouseUp(e->button(), e->buttons(), e->position().toPoint());
    QWidget::mouseReleaseEvent(e);
}

} // namespace brevanto
