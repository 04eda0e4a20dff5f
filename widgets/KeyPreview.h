#pragma once
// Key preview: a window sees every key press of its controls before they
// do, and may swallow it. Keys of pop-up lists (their own windows) and of an
// open cell editor of a grid are left alone.

#include <QObject>
#include <QWidget>
#include <functional>

namespace brevanto {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // `onKeyPress` gets the key as a character (Enter is 13) and sets it to
    // 0 to swallow the key.
    KeyPreview(QWidget* window, std::function<void(char16_t&)> onKeyPress);

    bool enabled = true;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QWidget* window_;
    std::function<void(char16_t&)> onKeyPress_;
};

} // namespace brevanto
