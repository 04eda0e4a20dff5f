#pragma once
// The image of a drawing tab (Image1, Image2): shows the picture the last
// redraw made, at its own size, and reports mouse moves (with no button held
// too) and releases at its pixels. It never draws anything itself, so a
// paint never runs a redraw; the hover rewrites labels on its picture.

#include <QImage>
#include <QWidget>

#include <functional>

namespace brevanto {

class DrawingImage : public QWidget {
    Q_OBJECT
public:
    explicit DrawingImage(QWidget* parent = nullptr);

    // Shows `image`; the widget takes the image's size.
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Paints over the picture shown and shows the result.
    void paintOver(const std::function<void(QImage& image)>& paint);

    // Pointer moved to, or button released at, a widget position (the
    // image's pixel).
    std::function<void(QPoint at)> onMouseMove;
    std::function<void(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage image_;
};

} // namespace brevanto
