/*
 * Turns a click on one of three radio buttons into a reinforcement density in the design state,
 * followed by a write of the page's row. The constructor builds the group and sets the handlers,
 * which all end in StoreDensity. InitPage then docks the group and returns early while it is
 * docked; the callback given to RegisterPage clears that mark, so a later InitPage docks again.
 */
#include "pages/Form04_Bewehrung.h"

#include "design/DesignState.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace brevanto {

TForm04_Bewehrung* Form04_Bewehrung = nullptr;

namespace {
constexpr int kHintNormal = 41;
constexpr int kHintDense = 42;
} // namespace

TForm04_Bewehrung::TForm04_Bewehrung(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form04_Bewehrung"), std::move(context))
{
    GrB_Bewehrung = make<QGroupBox>(this, "GrB_Bewehrung");
    GrB_Bewehrung->setGeometry(0, 0, 340, 98);
    RB_Unbewehrter = make<VclRadioButton>(GrB_Bewehrung, "RB_Unbewehrter");
    RB_Normal = make<VclRadioButton>(GrB_Bewehrung, "RB_Normal");
    RB_Dicht = make<VclRadioButton>(GrB_Bewehrung, "RB_Dicht");
    RB_Unbewehrter->setText(QStringLiteral("unbewehrter Beton"));
    RB_Normal->setText(QStringLiteral("normal bewehrter Beton"));
    RB_Dicht->setText(QStringLiteral("dicht bewehrter Beton"));
    int top = 16;
    // Tops are 16, 42 and 68, so the last button ends at 92, inside the group's height of 98.
    for (VclRadioButton* rb : {RB_Unbewehrter, RB_Normal, RB_Dicht}) {
        rb->setGeometry(12, top, 316, 24);
        top += 26;
    }
    densityGroup = new QButtonGroup(this);
    densityGroup->addButton(RB_Unbewehrter);
    densityGroup->addButton(RB_Normal);
    densityGroup->addButton(RB_Dicht);
    RB_Unbewehrter->setChecked(true); // as designed, before any handler is set

    RB_Unbewehrter->OnClick = [this] { RB_UnbewehrterClick(); };
    RB_Normal->OnClick = [this] { RB_NormalClick(); };
    RB_Dicht->OnClick = [this] { RB_DichtClick(); };
    InstallHintPicture(RB_Normal, kHintNormal, ds());
    InstallHintPicture(RB_Dicht, kHintDense, ds(), kHintNormal);
    InstallToolTipGate(GrB_Bewehrung, ds());
    controls.RegisterPage(PageId::Form04_Bewehrung, [this] { clearDocked(); });
}

// A group never docked is still a child of the page. Qt takes a deleted child out of its parent's
// list, so the delete here does not lead to a second one in the base destructor.
TForm04_Bewehrung::~TForm04_Bewehrung()
{
    // The group boxes live in the side bar once docked; they go with the page.
    delete GrB_Bewehrung;
}

void TForm04_Bewehrung::InitPage()
{
    if (docked()) return;
    DockInto(kPanel, {GrB_Bewehrung});
}

// The density only selects factors of the design run: no redraw, no checks.
void TForm04_Bewehrung::StoreDensity(int density)
{
    ds().ReinforcementDensity = density;
    WritePageRow(&TDataModule1::Update_Menu04_Bewehrung);
}

void TForm04_Bewehrung::RB_UnbewehrterClick() { StoreDensity(ReinforcementDensity::Unreinforced); }
void TForm04_Bewehrung::RB_NormalClick() { StoreDensity(ReinforcementDensity::Normal); }
void TForm04_Bewehrung::RB_DichtClick() { StoreDensity(ReinforcementDensity::Dense); }

} // namespace brevanto
