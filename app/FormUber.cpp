/*
 * Builds a fixed-size window label by label in its constructor and arranges it when it becomes
 * active. event() catches the activation, and FormActivate picks a short or a tall layout from the
 * language in the design state, which is held by reference and so must outlive the dialog. A click
 * on a contact line goes from eventFilter to OpenContact, which runs the internet check before it
 * looks the address up. The label's object name is the key for that lookup, so the names in the
 * constructor and in the contact table have to agree.
 */
#include "app/FormUber.h"

#include "app/PictureLibrary.h"
#include "app/VersionInfo.h"
#include "design/DesignState.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace brevanto {

TFormUber* FormUber = nullptr;

namespace {
constexpr int kDesignedWidth = 360;
constexpr int kDesignedHeight = 704;

struct Contact {
    const char* line;
    const char* address;
};
// Contact lines and what they open.
constexpr Contact kContacts[] = {
    {"Label19", "mailto:info@veltrino.example"},
    {"Label20", "https://www.veltrino.example/de/"},
    {"Label21", "mailto:info@vgroup.example"},
    {"Label22", "https://www.vgroup.example/"},
    {"Label29", "mailto:office@vanchors.example"},
    {"Label30", "https://www.vanchors.example/"},
};

// The coordinates count from the parent panel's corner, so moving a panel carries its lines along.
// The parent owns the label, so a caller may drop the returned pointer.
QLabel* Line(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold = false,
             int width = 170)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, width, 16);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QWidget* Panel(QWidget* parent, const char* name, const QRect& at)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(at);
    return p;
}
} // namespace

// Scans the table from the top, case-sensitively: "Label21" fails on two rows and matches the
// third, while an unlisted name such as "Label1" runs off the end and gives an empty string.
QString TFormUber::ContactAddress(const QString& line)
{
    for (const Contact& c : kContacts)
        if (line == QLatin1String(c.line))
            return QLatin1String(c.address);
    return {};
}

TFormUber::TFormUber(const DesignState& ds, QWidget* parent) : QDialog(parent), ds_(ds)
{
    setObjectName(QStringLiteral("FormUber"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(kDesignedWidth, kDesignedHeight);

    Panel_Hersteller = Panel(this, "Panel_Hersteller", {0, 0, 360, 160});
    Image2 = new QLabel(Panel_Hersteller);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 273, 73);
    Line(Panel_Hersteller, "Label1", 10, 84, QStringLiteral("Veltrino Befestigungstechnik GmbH"), true, 340);
    Line(Panel_Hersteller, "Label3", 10, 104, QStringLiteral("Musterstraße 1"), false, 190);
    Line(Panel_Hersteller, "Label4", 10, 120, QStringLiteral("12345 Musterstadt, DE"), false, 190);
    Line(Panel_Hersteller, "Label6", 205, 104, QStringLiteral("Tel.: +49 000 0000-0"));
    Line(Panel_Hersteller, "Label7", 205, 120, QStringLiteral("Fax: +49 000 0000-99"));
    Label19 = Line(Panel_Hersteller, "Label19", 205, 136, QStringLiteral("info@veltrino.example"));
    Label20 = Line(Panel_Hersteller, "Label20", 10, 136, QStringLiteral("www.veltrino.example"));

    // Two panels no edition shows; the language texts still reach them.
    Panel_Vertrieb = Panel(this, "Panel_Vertrieb", {0, 165, 360, 110});
    Line(Panel_Vertrieb, "Label31", 10, 4, QStringLiteral("Vertrieb durch:"), true, 340);
    // A child hidden explicitly stays hidden when the dialog is shown, whereas untouched children
    // appear with it.
    Panel_Vertrieb->hide();
    Panel_Ersteller = Panel(this, "Panel_Ersteller", {0, 280, 360, 110});
    Line(Panel_Ersteller, "Label5", 10, 4, QStringLiteral("Dieses Programm wurde erstellt von:"), true, 340);
    Line(Panel_Ersteller, "Label2", 10, 24, QStringLiteral("Ingenieurbüro"));
    Line(Panel_Ersteller, "Label15", 10, 40, QStringLiteral("für Befestigungstechnik"));
    Panel_Ersteller->hide();

    Panel_En = Panel(this, "Panel_En", {0, 395, 360, 260});
    Line(Panel_En, "Label8", 10, 4, QStringLiteral("In cooperation with:"), true, 340);
    Line(Panel_En, "Label9", 10, 30, QStringLiteral("Veltrino Group"), true);
    Line(Panel_En, "Label10", 10, 48, QStringLiteral("Veltrino Holding AG"));
    Line(Panel_En, "Label11", 10, 64, QStringLiteral("Example Avenue 10"));
    Line(Panel_En, "Label12", 10, 80, QStringLiteral("00000 Example City"));
    Line(Panel_En, "Label13", 10, 96, QStringLiteral("Phone: +00 000 000 00"));
    Line(Panel_En, "Label14", 10, 112, QStringLiteral("Fax: +00 000 000 01"));
    Label21 = Line(Panel_En, "Label21", 10, 128, QStringLiteral("info@vgroup.example"));
    Label22 = Line(Panel_En, "Label22", 10, 144, QStringLiteral("www.vgroup.example"));
    Line(Panel_En, "Label23", 185, 30, QStringLiteral("Veltrino Anchors Ltd."), true);
    Line(Panel_En, "Label24", 185, 48, QStringLiteral("Reg. No. 00000000"));
    Line(Panel_En, "Label25", 185, 64, QStringLiteral("1 Sample Street"));
    Line(Panel_En, "Label26", 185, 80, QStringLiteral("Sampletown AB1 2CD"));
    Line(Panel_En, "Label27", 185, 96, QStringLiteral("Phone: +00 000 000 10"));
    Line(Panel_En, "Label28", 185, 112, QStringLiteral("Fax: +00 000 000 11"));
    Label29 = Line(Panel_En, "Label29", 185, 128, QStringLiteral("office@vanchors.example"));
    Label30 = Line(Panel_En, "Label30", 185, 144, QStringLiteral("www.vanchors.example"));

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(272, 671, 75, 25);
    Label39 = Line(this, "Label39", 10, 671, QString(), false, 200);
    Label39->setFixedHeight(25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QLabel* l : {Label19, Label20, Label21, Label22, Label29, Label30}) {
        // The style's link colour, which each style keeps readable on its
        // window colour.
        l->setForegroundRole(QPalette::Link);
        // Without tracking, Qt sends a label move events only while a button is held, and the hand
        // cursor set in eventFilter would not appear on hovering.
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    // Comes after the widgets, since it fills Image2 and Label39 through their pointers.
    FormCreate();
    FormUber = this;
}

TFormUber::~TFormUber()
{
    // A dialog built later may have taken the pointer over; then it must stay.
    if (FormUber == this)
        FormUber = nullptr;
}

void TFormUber::FormCreate()
{
    Image2->setPixmap(LoadPicture(ds_.BibDllHandle, QStringLiteral("PNG"),
                                  QStringLiteral("Veltrino_Uber"), QSize(273, 73)));
    Label39->setText(QStringLiteral("Ver. ") + GetVersionInfoString(QStringLiteral("FileVersion")));
}

// Runs the layout first, then lets QDialog handle the event as usual. Activation can recur while
// the window is open; the layout uses absolute positions, so a repeat does not shift the widgets
// further.
bool TFormUber::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

// Turns a total height into the client height that Qt's fixed size means. With a frame of 30
// pixels, 224 becomes 194; while the window is not visible the frame counts as 0 and the full 224
// is used.
void TFormUber::SetOuterHeight(int height)
{
    // The height counts the window's frame, as far as it is known.
    const int frame = isVisible() ? frameGeometry().height() - geometry().height() : 0;
    setFixedHeight(height - frame);
}

void TFormUber::FormActivate()
{
    // Other values keep the constructor's layout with its full designed height.
    if (ds_.Firma_Nom != 1 && ds_.Firma_Nom != 2)
        return;
    if (ds_.Language == 0) {
        SetOuterHeight(224);
        Button1->move(Button1->x(), 158);
        // Reads the button's y after the move, which puts the version line level with it; in the
        // opposite order it would take the old row.
        Label39->move(Label39->x(), Button1->y());
        Panel_Hersteller->move(0, 0);
        Panel_Hersteller->show();
        Panel_En->hide();
    } else {
        // Chinese texts take the English layout.
        SetOuterHeight(498);
        // Panel_En starts at 161, just below the 160 pixels of Panel_Hersteller, and is 260 high,
        // so it ends at 421 and the button at 432 clears it.
        Button1->move(Button1->x(), 432);
        Label39->move(Label39->x(), Button1->y());
        Panel_En->move(0, 161);
        Panel_Hersteller->show();
        Panel_En->show();
    }
}

void TFormUber::Button1Click()
{
    close();
}

void TFormUber::OpenContact(QLabel* line)
{
    // An unset check counts as offline, so without that hook no address opens.
    if (!checkInternetConnection || checkInternetConnection() != 0)
        return;
    const QString address = ContactAddress(line->objectName());
    if (openAddress)
        openAddress(address);
    else
        QDesktopServices::openUrl(QUrl(address));
}

void TFormUber::Label19Click() { OpenContact(Label19); }
void TFormUber::Label20Click() { OpenContact(Label20); }
void TFormUber::Label21Click() { OpenContact(Label21); }
void TFormUber::Label22Click() { OpenContact(Label22); }
void TFormUber::Label29Click() { OpenContact(Label29); }
void TFormUber::Label30Click() { OpenContact(Label30); }

// Serves the six labels registered in the constructor. A move only sets the cursor and passes on,
// while a left release opens the contact and goes no further, because true ends its handling.
bool TFormUber::eventFilter(QObject* obj, QEvent* e)
{
    auto* line = qobject_cast<QLabel*>(obj);
    if (line && e->type() == QEvent::MouseMove)
        line->setCursor(Qt::PointingHandCursor);
    if (line && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        OpenContact(line);
        return true;
    }
    return QDialog::eventFilter(obj, e);
}

} // namespace brevanto
