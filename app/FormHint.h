#pragma once
// The hint window: a small borderless window with an explanatory picture
// that the input pages show beside a control while the mouse rests on it.
// The pictures come from the picture library in a German and an English
// variant; with Chinese texts none is shown.

#include "pages/common/PageKit.h"

#include <QWidget>

class QLabel;

namespace brevanto {

struct DesignState;

// Resource name of a hint picture for a language (0 German, 1 English);
// empty for an id the window does not know.
QString HintPictureName(int id, int language);

class TFormHint : public QWidget, public HintPictureService {
    Q_OBJECT
public:
    explicit TFormHint(const DesignState& ds, QWidget* parent = nullptr);
    ~TFormHint() override;

    void ShowHintPicture(int id, int show) override;
    void MoveHintWindow(const QPoint& topLeft) override;
    void FormActivate();

    QLabel* Image_Hint;
    // The picture shown last (resource name), kept while hidden.
    QString pictureName() const { return pictureName_; }

private:
    const DesignState& ds_;
    QString pictureName_;
};

extern TFormHint* FormHint;

} // namespace brevanto
