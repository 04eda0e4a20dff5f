/*
 * Keeps the tension stirrup inputs and the design state in step: a handler stores its control's
 * value, redraws and writes the page's row. Diameter, number and shape go to entries 1 to 10
 * alike, the bond is one value, and the least leg is read for the current Schienenprofil. The tick
 * switches the other inputs on and off, and the tick, shape and leg handlers finish with the input
 * checks. Language texts set before InitPage reach the lists there; later ones need
 * RebuildLanguageLists.
 */
#include "pages/Form05_Zulagebewehrung.h"

#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "pages/PageControls.h"
#include "pages/ReinforcementInputs.h"
#include "pages/common/PageKit.h"

#include <QGroupBox>
#include <QLabel>

namespace brevanto {

TForm05_Zulagebewehrung* Form05_Zulagebewehrung = nullptr;

TForm05_Zulagebewehrung::TForm05_Zulagebewehrung(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form05_Zulagebewehrung"), std::move(context))
{
    GrB_Zulagebewehrung = make<QGroupBox>(this, "GrB_Zulagebewehrung");
    GrB_Zulagebewehrung->setGeometry(0, 0, 340, 184);
    QGroupBox* g = GrB_Zulagebewehrung;
    ChB_Zbewehrung = make<VclCheckBox>(g, "ChB_Zbewehrung");
    ChB_Zbewehrung->setGeometry(10, 16, 320, 24);
    ChB_Zbewehrung->setText(QStringLiteral("Zulagebewehrung vorhanden ?"));

    L_DurchmesBug = make<QLabel>(g, "L_DurchmesBug");
    CB_DurchmesBug = make<VclComboBox>(g, "CB_DurchmesBug");
    Label1 = make<QLabel>(g, "Label1");
    L_AnzAnker = make<QLabel>(g, "L_AnzAnker");
    CB_AnzAnker = make<VclComboBox>(g, "CB_AnzAnker");
    Label2 = make<QLabel>(g, "Label2");
    L_SchenkelLgZ = make<QLabel>(g, "L_SchenkelLgZ");
    E_SchenkelLgZ = make<VclEdit>(g, "E_SchenkelLgZ");
    L_Verbund = make<QLabel>(g, "L_Verbund");
    CB_Verbund = make<VclComboBox>(g, "CB_Verbund");
    L_Bugelform = make<QLabel>(g, "L_Bugelform");
    CB_Bugelform = make<VclComboBox>(g, "CB_Bugelform");
    PlaceInputRow(L_DurchmesBug, CB_DurchmesBug, Label1, 44);
    PlaceInputRow(L_AnzAnker, CB_AnzAnker, Label2, 72);
    PlaceInputRow(L_SchenkelLgZ, E_SchenkelLgZ, nullptr, 100);
    PlaceInputRow(L_Verbund, CB_Verbund, nullptr, 128);
    PlaceInputRow(L_Bugelform, CB_Bugelform, nullptr, 156);

    L_DurchmesBug->setText(QStringLiteral("Durchmesser Bügel (mm)"));
    L_AnzAnker->setText(QStringLiteral("Anzahl je Anker"));
    L_SchenkelLgZ->setText(QStringLiteral("minimale Schenkellänge"));
    L_Verbund->setText(QStringLiteral("Verbundbedinung"));
    L_Bugelform->setText(QStringLiteral("Bügelform"));
    Label2->setText(QStringLiteral("n"));
    FillList(CB_DurchmesBug, StirrupDiameterItems());
    FillList(CB_AnzAnker, StirrupCountItems());
    E_SchenkelLgZ->setText(QStringLiteral("180"));
    // TickedInputs reads the member pointers, so this has to follow the last make call. The inputs
    // stay disabled until a click on the tick enables them.
    for (QWidget* w : TickedInputs()) w->setEnabled(false);

    ChB_Zbewehrung->OnClick = [this] { ChB_ZbewehrungClick(); };
    CB_DurchmesBug->OnChange = [this] { CB_DurchmesBugChange(); };
    CB_AnzAnker->OnChange = [this] { CB_AnzAnkerChange(); };
    CB_Verbund->OnChange = [this] { CB_VerbundChange(); };
    CB_Bugelform->OnChange = [this] { CB_BugelformChange(); };
    InstallNumberEdit(E_SchenkelLgZ, KeyFilter::Integer, ds());
    InstallExitHandler(E_SchenkelLgZ, [this] { E_SchenkelLgZExit(); });
    InstallHintPicture(ChB_Zbewehrung, kHint, ds());
    InstallToolTipGate(GrB_Zulagebewehrung, ds());
    controls.RegisterList(ListId::Form05_CB_DurchmesBug, CB_DurchmesBug);
    controls.RegisterList(ListId::Form05_CB_Bugelform, CB_Bugelform);
    controls.RegisterCheck(CheckId::Form05_ChB_Zbewehrung, ChB_Zbewehrung);
    controls.RegisterEdit(EditId::Form05_E_SchenkelLgZ, E_SchenkelLgZ);
    controls.RegisterPage(PageId::Form05_Zulagebewehrung, [this] { clearDocked(); });
}

TForm05_Zulagebewehrung::~TForm05_Zulagebewehrung()
{
    // The group boxes live in the side bar once docked; they go with the page.
    delete GrB_Zulagebewehrung;
}

// ChB_Zbewehrung is not in the list: disabled along with the rest, it could not be ticked again.
QList<QWidget*> TForm05_Zulagebewehrung::TickedInputs() const
{
    return {L_DurchmesBug, CB_DurchmesBug, Label1,   Label2,        L_AnzAnker,  CB_AnzAnker,
            L_SchenkelLgZ, E_SchenkelLgZ,  L_Verbund, CB_Verbund,   L_Bugelform, CB_Bugelform};
}

void TForm05_Zulagebewehrung::InitPage()
{
    // A second call while docked would refill the two lists and could lose the selection, hence
    // the early return.
    if (docked()) return;
    ChB_Zbewehrung->setEnabled(true);
    FillList(CB_Verbund, BondItemTexts);
    FillList(CB_Bugelform, StirrupShapeItemTexts);
    Label1->setText(kDiameterSign);
    DockInto(kPanel, {GrB_Zulagebewehrung});
}

// Changes the stored text only; the lists keep their old items until they are filled again. An
// unknown name or an index outside the field gives false and changes nothing: with two entries, 0
// and 1 are accepted, -1 and 2 refused.
bool TForm05_Zulagebewehrung::setTextField(const QString& name, int index, const QString& text)
{
    QStringList* field = name == QLatin1String("BondItemTexts")           ? &BondItemTexts
                         : name == QLatin1String("StirrupShapeItemTexts") ? &StirrupShapeItemTexts
                                                                          : nullptr;
    if (!field || index < 0 || index >= field->size()) return false;
    (*field)[index] = text;
    return true;
}

void TForm05_Zulagebewehrung::RebuildLanguageLists()
{
    // currentIndex() is evaluated before FillList runs, so the position survives even if filling
    // clears the list first.
    FillList(CB_Verbund, BondItemTexts, CB_Verbund->currentIndex());
    FillList(CB_Bugelform, StirrupShapeItemTexts, CB_Bugelform->currentIndex());
}

void TForm05_Zulagebewehrung::ShowCurrentLeg()
{
    E_SchenkelLgZ->setText(FormatFixed(ds().minSchenkelLgZ[ds().Schienenprofil], 7, 0));
}

void TForm05_Zulagebewehrung::RedrawAndWrite()
{
    sv().drawing.RedrawChannelViews();
    WritePageRow(&TDataModule1::Update_Menu05_Zulagebewehrung);
}

void TForm05_Zulagebewehrung::ChB_ZbewehrungClick()
{
    SilentCommitReset reset(ds());
    const bool ticked = ChB_Zbewehrung->isChecked();
    ds().ZbewehrungEnable = ticked ? 1 : 0;
    for (QWidget* w : TickedInputs()) w->setEnabled(ticked);
    RedrawUnlessSilent(ds(), sv(), false);
    // Comes after the redraw, which may depend on the silent state, and before the row and the
    // checks, which run with the reset done.
    reset.now();
    WritePageRow(&TDataModule1::Update_Menu05_Zulagebewehrung);
    // The leg check reads the tick: its message follows at once.
    RunInputChecks(ds(), sv());
}

void TForm05_Zulagebewehrung::CB_DurchmesBugChange()
{
    const float d = StirrupDiameterOfItem(CB_DurchmesBug->currentIndex());
    // Entries 1 to 10 take the same diameter, so a later change of profile finds it too; the shape
    // handler reads the entry of the current one.
    for (int i = 1; i <= 10; ++i) ds().DurchmesBug[i] = d;
    RedrawAndWrite();
    FocusSink();
}

void TForm05_Zulagebewehrung::CB_AnzAnkerChange()
{
    const float n = static_cast<float>(CB_AnzAnker->currentIndex() + 1);
    for (int i = 1; i <= 10; ++i) ds().AnzAnker[i] = n;
    RedrawAndWrite();
    FocusSink();
}

void TForm05_Zulagebewehrung::CB_VerbundChange()
{
    // The bond of the tension bars; the edge stirrups keep their own.
    ds().TensionReinforcementBond = static_cast<float>(CB_Verbund->currentIndex() + 1);
    RedrawAndWrite();
    FocusSink();
}

void TForm05_Zulagebewehrung::CB_BugelformChange()
{
    DesignState& s = ds();
    const int p = s.Schienenprofil;
    const int shape = CB_Bugelform->currentIndex();
    // The shape asks for its own least leg, of the current profile only.
    const float least = StirrupShapeLeastLeg(s.DurchmesBug[p], shape == kHookedItem);
    // The leg is only raised here. With a least leg of 200, a leg of 180 becomes 200 and one of
    // 250 stays; going back to the other shape does not shorten it. EnteredLeg keeps what was
    // typed.
    if (s.minSchenkelLgZ[p] < least) s.minSchenkelLgZ[p] = least;
    ShowCurrentLeg();
    // The ten zbzLb entries get the current profile's leg, so this must follow the raise above,
    // while minSchenkelLgZ of the other profiles is untouched.
    for (int i = 1; i <= 10; ++i) {
        s.Bugelform[i] = static_cast<float>(shape);
        s.zbzLb[i] = s.minSchenkelLgZ[p];
    }
    RedrawAndWrite();
    FocusSink();
    // The leg check reads the leg just raised.
    RunInputChecks(s, sv());
}

void TForm05_Zulagebewehrung::E_SchenkelLgZExit()
{
    DesignState& s = ds();
    SilentCommitReset reset(s);
    const std::optional<int> v =
        ReadIntegerEdit(s, E_SchenkelLgZ, FormatFixed(s.minSchenkelLgZ[s.Schienenprofil], 7, 0));
    // Without a number the handler stops here: no leg is committed, no row is written, and
    // EnteredLeg keeps its value.
    if (!v) return;
    // The typed value is kept apart from the committed one, because the edit shows minSchenkelLgZ
    // afterwards, which need not be the same number.
    EnteredLeg = static_cast<float>(*v);
    CommitTensionLeg(s, EnteredLeg, CB_Bugelform->currentIndex() == kHookedItem);
    ShowCurrentLeg();
    RedrawUnlessSilent(s, sv(), false);
    reset.now();
    WritePageRow(&TDataModule1::Update_Menu05_Zulagebewehrung);
    RunInputChecks(s, sv());
}

} // namespace brevanto
