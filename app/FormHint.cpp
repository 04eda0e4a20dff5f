/*
 * Shows one explanatory picture at a time in a window that takes neither focus nor mouse. A
 * request passes from ShowHintPicture through HintPictureName to LoadPicture, and the label keeps
 * the last picture so that the same one is not loaded twice. The language is read from the design
 * state at each request, so a language change leads to another name and a new load.
 */
#include "app/FormHint.h"

#include "app/PictureLibrary.h"
#include "design/DesignState.h"

#include <QLabel>
#include <QtDebug>
#include <stdexcept>

namespace brevanto {

TFormHint* FormHint = nullptr;

QString HintPictureName(int id, int language)
{
    // Id 21 gives PngImage_21_De for language 0 and PngImage_21_En for 1, while 71 gives
    // PngImage_71 for both.
    switch (id) {
    case 71:
    case 72:
    case 73:
        // The load directions need no words.
        return QStringLiteral("PngImage_%1").arg(id);
    case 21: case 31: case 32: case 33: case 41: case 42: case 51: case 61: case 74: case 75:
        return QStringLiteral("PngImage_%1_%2").arg(id).arg(language == 0 ? "De" : "En");
    default:
        return {};
    }
}

TFormHint::TFormHint(const DesignState& ds, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), ds_(ds)
{
    setObjectName(QStringLiteral("FormHint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(362, 262);
    Image_Hint = new QLabel(this);
    Image_Hint->setObjectName(QStringLiteral("Image_Hint"));
    Image_Hint->setGeometry(0, 0, 256, 256);
    Image_Hint->setStyleSheet(QStringLiteral("QLabel{border:1px solid #7a8896;background:white}"));
    FormHint = this;
}

TFormHint::~TFormHint()
{
    // Withdraws the registration only if it is this window's, so no pointer to a destroyed window
    // stays behind and another service is left alone.
    if (CurrentHintPictureService() == this)
        SetHintPictureService(nullptr);
    if (FormHint == this)
        FormHint = nullptr;
}

void TFormHint::FormActivate()
{
    resize(256, 256);
}

void TFormHint::MoveHintWindow(const QPoint& topLeft)
{
    move(topLeft);
}

void TFormHint::ShowHintPicture(int id, int showFlag)
{
    const int language = ds_.Language;
    if (language != 0 && language != 1)
        return; // Chinese texts have no hint pictures
    if (showFlag != 1) {
        hide();
        return;
    }
    const QString name = HintPictureName(id, language);
    if (!name.isEmpty() && name != pictureName_) {
        try {
            const QPixmap picture = LoadPicture(ds_.BibDllHandle, QStringLiteral("PNG"), name, QSize(256, 256));
            if (picture.isNull()) {
                hide();
                return;
            }
            // The name is stored after the picture is set, so a failed load is tried again at the
            // next request.
            Image_Hint->setPixmap(picture);
            pictureName_ = name;
        } catch (const std::exception& e) {
            // A picture the library lacks: no window rather than a wrong picture.
            qWarning() << "Hint picture" << name << e.what();
            hide();
            return;
        }
    }
    FormActivate();
    show();
    raise();
}

} // namespace brevanto
