/*
 * Builds the start window in code with fixed positions and fills in its texts and picture when it
 * is shown. The constructor starts an 8 s timer, whose handler closes the window and then calls
 * showMainWindow. The design state is held by reference, so it must outlive the window, and its
 * language and picture library handle are read at showing.
 */
#include "app/Splash.h"

#include "app/PictureLibrary.h"
#include "app/VersionInfo.h"
#include "design/DesignState.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

namespace brevanto {

TForm_VideoLaden* Form_VideoLaden = nullptr;

namespace {
// Eight dots running round a circle: the sign that the program is starting.
class StartAnimation : public QWidget {
public:
    // Runs an endless 800 ms loop from 0 to 8, so each dot leads for 100 ms. The end value 8 draws
    // the same picture as 0, because the ages are taken modulo 8, and the loop closes without a
    // jump.
    explicit StartAnimation(QWidget* parent) : QWidget(parent)
    {
        anim_.setStartValue(0);
        anim_.setEndValue(8);
        anim_.setDuration(800);
        anim_.setLoopCount(-1);
        connect(&anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }
    void showEvent(QShowEvent*) override { anim_.start(); }
    // A hidden widget needs no repaints, so the animation runs only while it is shown.
    void hideEvent(QHideEvent*) override { anim_.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With the origin in the middle, rotate() turns about the centre. Dots reach 11 + 3.2 =
        // 14.2 from it, inside the 16 that the 32-pixel widget leaves.
        p.translate(width() / 2.0, height() / 2.0);
        const int lead = anim_.currentValue().toInt();
        for (int i = 0; i < 8; ++i) {
            // Steps since dot i led; adding 8 keeps the remainder from going negative. With lead
            // 2, dot 2 has age 0 and alpha 255, dot 1 age 1 and alpha 227, dot 3 age 7 and alpha
            // 59.
            const int age = (lead - i + 8) % 8;
            QColor c(0x1f, 0x4e, 0x8c);
            c.setAlpha(255 - age * 28);
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            // Without save and restore the rotations would add up from dot to dot.
            p.save();
            p.rotate(i * 45.0);
            p.drawEllipse(QPointF(0, -11), 3.2, 3.2);
            p.restore();
        }
    }

private:
    QVariantAnimation anim_;
};
} // namespace

TForm_VideoLaden::TForm_VideoLaden(const DesignState& ds, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ds_(ds)
{
    setObjectName(QStringLiteral("Form_VideoLaden"));
    setFixedSize(770, 490);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x1d, 0x27, 0x33));
    setPalette(pal);
    Image_Load = new QLabel(this);
    Image_Load->setObjectName(QStringLiteral("Image_Load"));
    Image_Load->setGeometry(0, 0, 770, 490);
    Image_Gif = new StartAnimation(this);
    Image_Gif->setObjectName(QStringLiteral("Image_Gif"));
    Image_Gif->setGeometry(387, 456, 32, 32);
    L_ProgName = new QLabel(this);
    L_ProgName->setObjectName(QStringLiteral("L_ProgName"));
    L_ProgName->move(500, 25);
    QFont small = L_ProgName->font();
    small.setPixelSize(9); // the long German title still fits right of 500
    L_ProgName->setFont(small);
    L_Ver = new QLabel(this);
    L_Ver->setObjectName(QStringLiteral("L_Ver"));
    L_Ver->move(500, 42);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    Timer_VideoLaden.setObjectName(QStringLiteral("Timer_VideoLaden"));
    Timer_VideoLaden.setInterval(8000);
    connect(&Timer_VideoLaden, &QTimer::timeout, this, [this] { Timer_VideoLadenTimer(); });
    Timer_VideoLaden.start(); // counts from the creation, not from the showing
}

void TForm_VideoLaden::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TForm_VideoLaden::FormShow()
{
    switch (ds_.Language) {
    case 0: L_ProgName->setText(QStringLiteral("Veltrino Ankerschienen Bemessungsprogramm Brevanto")); break;
    case 1: L_ProgName->setText(QStringLiteral("Veltrino Cast-in-channel calculation program Brevanto")); break;
    case 2: L_ProgName->setText(QString::fromUtf8("Veltrino槽式预埋件计算程序Brevanto")); break;
    // Any other language number leaves the title as it was, empty at first.
    default: break;
    }
    // No layout manages the labels, so each must be resized to its new text.
    L_ProgName->adjustSize();
    L_Ver->setText(QStringLiteral("Ver. ") + GetVersionInfoString(QStringLiteral("FileVersion")));
    L_Ver->adjustSize();
    Image_Load->setPixmap(
        LoadPicture(ds_.BibDllHandle, QStringLiteral("PNG"), QStringLiteral("Load_Bild"), size()));
    // The picture fills the whole window and must lie beneath the labels and the animation.
    Image_Load->lower();
}

void TForm_VideoLaden::Timer_VideoLadenTimer()
{
    // The timer repeats, so without the stop it would fire again after another 8 s.
    Timer_VideoLaden.stop();
    close();
    if (showMainWindow)
        showMainWindow();
}

} // namespace brevanto
