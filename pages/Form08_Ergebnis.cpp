#include "pages/Form08_Ergebnis.h"

#include "pages/common/PageKit.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace brevanto {

TForm08_Ergebnis* Form08_Ergebnis = nullptr;

namespace {
QFont SummaryFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(15);
    f.setStretch(QFont::SemiCondensed);
    return f;
}
} // namespace

TForm08_Ergebnis::TForm08_Ergebnis(PageContext context)
    : PageForm(QStringLiteral("Form08_Ergebnis"), std::move(context))
{
    GrB_Ergebnis = make<QGroupBox>(this, "GrB_Ergebnis");
    GrB_Ergebnis->setGeometry(0, 0, 341, 144);
    const auto label = [this](const char* name, int w) {
        QLabel* l = make<QLabel>(GrB_Ergebnis, name);
        l->setFont(SummaryFont());
        l->resize(w, 24);
        return l;
    };
    L_Schiene = label("L_Schiene", 136);
    L_Schiene->setText(QStringLiteral("Schiene"));
    L_Schiene_Bez = label("L_Schiene_Bez", 187);
    L_Schraube = label("L_Schraube", 136);
    L_Schraube->setText(QStringLiteral("Schraube"));
    L_Schraube_Bez = label("L_Schraube_Bez", 187);
    L_BerechnungOption = label("L_BerechnungOption", 200);
    L_BerechnungOption->setText(QStringLiteral("Berechnung nach Option "));
    L_BerechnungOption_Bez = label("L_BerechnungOption_Bez", 30);
    // The designations stand on light green, like in the result window.
    for (QLabel* l : {L_Schiene_Bez, L_Schraube_Bez}) {
        // A long bolt designation (stainless, English) takes a second line.
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setAutoFillBackground(true);
        l->setStyleSheet(VerdictLabelStyle(true));
    }
}

TForm08_Ergebnis::~TForm08_Ergebnis()
{
    delete GrB_Ergebnis; // lives in the side bar once docked
}

void TForm08_Ergebnis::ShowResult(const QString& channel, const QString& bolt, const QString& option,
                                  int optionLeft, bool passes)
{
    L_Schiene_Bez->setText(channel);
    L_Schraube_Bez->setText(bolt);
    for (QLabel* l : {L_Schiene_Bez, L_Schraube_Bez}) {
        l->setStyleSheet(VerdictLabelStyle(passes));
        l->resize(l->width(), l->heightForWidth(l->width()));
    }
    optionLeft_ = optionLeft;
    L_BerechnungOption_Bez->setText(option);
    PlaceOptionNumber();
}

void TForm08_Ergebnis::PlaceOptionNumber()
{
    // The number's place per language was measured for a narrower face: it
    // moves right where the caption here ends later, a blank's width after
    // the caption's last letter.
    const QFontMetrics fm(L_BerechnungOption->font());
    const QString caption = L_BerechnungOption->text().trimmed();
    const int after = L_BerechnungOption->x() + fm.horizontalAdvance(caption + QLatin1Char(' '));
    L_BerechnungOption_Bez->move(std::max(optionLeft_, after), L_BerechnungOption_Bez->y());
}

void TForm08_Ergebnis::InitPage()
{
    if (docked()) return;
    // Docked without opening the result panel: opening it starts a design run.
    DockInto(8, {GrB_Ergebnis}, DockOpening::Closed);
    L_Schiene->move(10, 20);
    L_Schiene_Bez->move(150, 20);
    L_Schraube->move(10, 60);
    L_Schraube_Bez->move(150, 60);
    L_BerechnungOption->move(10, 100);
    L_BerechnungOption_Bez->move(176, 100);
}

} // namespace brevanto
