/*
 * Keeps the kind of edge reinforcement, the stirrup inputs and the height of the side panel in
 * step with each other and with the design state. The kind list decides whether the panel is tall
 * enough for the stirrup group below it. Simple list handlers store their value and end in
 * RedrawAndWrite; both radio buttons go through SetStirrupShape, which also sets the shape list
 * and locks or frees it. Leaving the leg edit can change an edge distance as well, depending on a
 * tick of the concrete page. LanguageLists pairs each text field with its list for setTextField
 * and RebuildLanguageLists.
 */
#include "pages/Form06_Randbewehrung.h"

#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/ProductRules.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "pages/PageControls.h"
#include "pages/ReinforcementInputs.h"
#include "pages/common/PageKit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>

namespace brevanto {

TForm06_Randbewehrung* Form06_Randbewehrung = nullptr;

namespace {
constexpr int kStraightItem = 0;
} // namespace

TForm06_Randbewehrung::TForm06_Randbewehrung(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form06_Randbewehrung"), std::move(context))
{
    GrB_Randbewehrung = make<QGroupBox>(this, "GrB_Randbewehrung");
    // The kind texts are long: the list takes the whole width of the side bar.
    GrB_Randbewehrung->setGeometry(0, 0, 348, 54);
    CB_RandBewehrung = make<VclComboBox>(GrB_Randbewehrung, "CB_RandBewehrung");
    CB_RandBewehrung->setGeometry(4, 16, 340, 26);

    GrB_Zugbewehrung2 = make<QGroupBox>(this, "GrB_Zugbewehrung2");
    GrB_Zugbewehrung2->setGeometry(0, 54, 340, 182);
    QGroupBox* g = GrB_Zugbewehrung2;
    RB_SteckerBu = make<VclRadioButton>(g, "RB_SteckerBu");
    RB_GeschloseneBu = make<VclRadioButton>(g, "RB_GeschloseneBu");
    RB_SteckerBu->setGeometry(10, 14, 160, 24);
    RB_GeschloseneBu->setGeometry(172, 14, 160, 24);
    RB_SteckerBu->setText(QStringLiteral("Bügel als Stecker"));
    RB_GeschloseneBu->setText(QStringLiteral("geschlossener Bügel"));
    stirrupTypeGroup = new QButtonGroup(this);
    stirrupTypeGroup->addButton(RB_SteckerBu);
    stirrupTypeGroup->addButton(RB_GeschloseneBu);
    RB_SteckerBu->setChecked(true); // as designed, before any handler is set

    L_DurchmesBug = make<QLabel>(g, "L_DurchmesBug");
    CB_DurchmesBug = make<VclComboBox>(g, "CB_DurchmesBug");
    Label5 = make<QLabel>(g, "Label5");
    L_AnzAnker = make<QLabel>(g, "L_AnzAnker");
    CB_AnzAnker = make<VclComboBox>(g, "CB_AnzAnker");
    Label6 = make<QLabel>(g, "Label6");
    L_SchenkelLgQ = make<QLabel>(g, "L_SchenkelLgQ");
    E_SchenkelLgQ = make<VclEdit>(g, "E_SchenkelLgQ");
    L_Verbund2 = make<QLabel>(g, "L_Verbund2");
    CB_Verbund2 = make<VclComboBox>(g, "CB_Verbund2");
    L_Bugelform2 = make<QLabel>(g, "L_Bugelform2");
    CB_Bugelform2 = make<VclComboBox>(g, "CB_Bugelform2");
    PlaceInputRow(L_DurchmesBug, CB_DurchmesBug, Label5, 42);
    PlaceInputRow(L_AnzAnker, CB_AnzAnker, Label6, 70);
    PlaceInputRow(L_SchenkelLgQ, E_SchenkelLgQ, nullptr, 98);
    PlaceInputRow(L_Verbund2, CB_Verbund2, nullptr, 126);
    PlaceInputRow(L_Bugelform2, CB_Bugelform2, nullptr, 154);

    L_DurchmesBug->setText(QStringLiteral("Durchmesser Bügel (mm)"));
    L_AnzAnker->setText(QStringLiteral("Anzahl je Anker"));
    L_SchenkelLgQ->setText(QStringLiteral("minimale Schenkellänge"));
    L_Verbund2->setText(QStringLiteral("Verbundbedingung"));
    L_Bugelform2->setText(QStringLiteral("Bügelform"));
    Label6->setText(QStringLiteral("n"));
    FillList(CB_DurchmesBug, StirrupDiameterItems());
    FillList(CB_AnzAnker, StirrupCountItems());
    E_SchenkelLgQ->setText(QStringLiteral("185"));

    // The edge-bar diameter has no input of its own; the list is never docked.
    CB_DurchmesRand2 = make<VclComboBox>(this, "CB_DurchmesRand2");
    // The last argument is the selected index: 3 is the fourth item, 12.
    FillList(CB_DurchmesRand2,
             {QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
              QStringLiteral("14"), QStringLiteral("16")},
             3);
    CB_DurchmesRand2->hide();
    L_DurchmesRand = make<QLabel>(this, "L_DurchmesRand");
    L_DurchmesRand->hide();

    CB_RandBewehrung->OnChange = [this] { CB_RandBewehrungChange(); };
    CB_DurchmesBug->OnChange = [this] { CB_DurchmesBugChange(); };
    CB_AnzAnker->OnChange = [this] { CB_AnzAnkerChange(); };
    CB_Verbund2->OnChange = [this] { CB_Verbund2Change(); };
    CB_Bugelform2->OnChange = [this] { CB_Bugelform2Change(); };
    RB_SteckerBu->OnClick = [this] { RB_SteckerBuClick(); };
    RB_GeschloseneBu->OnClick = [this] { RB_GeschloseneBuClick(); };
    InstallNumberEdit(E_SchenkelLgQ, KeyFilter::Integer, ds());
    InstallExitHandler(E_SchenkelLgQ, [this] { E_SchenkelLgQExit(); });
    InstallHintPicture(CB_RandBewehrung, kHint, ds());
    InstallToolTipGate(GrB_Randbewehrung, ds());
    InstallToolTipGate(GrB_Zugbewehrung2, ds());
    controls.RegisterList(ListId::Form06_CB_RandBewehrung, CB_RandBewehrung);
    controls.RegisterList(ListId::Form06_CB_DurchmesBug, CB_DurchmesBug);
    controls.RegisterList(ListId::Form06_CB_Bugelform2, CB_Bugelform2);
    // Both buttons are registered under a CheckId, the kind of key by which E_SchenkelLgQExit asks
    // for the tick of the concrete page.
    controls.RegisterCheck(CheckId::Form06_RB_GeschloseneBu, RB_GeschloseneBu);
    controls.RegisterCheck(CheckId::Form06_RB_SteckerBu, RB_SteckerBu);
    controls.RegisterEdit(EditId::Form06_E_SchenkelLgQ, E_SchenkelLgQ);
    controls.RegisterPage(PageId::Form06_Randbewehrung, [this] { clearDocked(); });
}

TForm06_Randbewehrung::~TForm06_Randbewehrung()
{
    // The group boxes live in the side bar once docked; they go with the page.
    delete GrB_Randbewehrung;
    delete GrB_Zugbewehrung2;
}

void TForm06_Randbewehrung::InitPage()
{
    if (docked()) return;
    // Filling comes before the height is set: the height is chosen from the kind list's index, and
    // an empty list in Qt reports -1, which matches no kind.
    FillList(CB_RandBewehrung, EdgeReinforcementItemTexts);
    FillList(CB_Verbund2, BondItemTexts);
    Label5->setText(kDiameterSign);
    FillList(CB_Bugelform2, StirrupShapeItemTexts);
    DockInto(kPanel, {GrB_Randbewehrung, GrB_Zugbewehrung2});
    sv().shell.SetCategoryPanelHeight(kPanel, CB_RandBewehrung->currentIndex()
                                                      == EdgeReinforcementKind::CalculatedAtAnchor
                                                  ? kHeightWithStirrups
                                                  : kHeightKindOnly);
}

// The entries hold pointers to the members, so although the array is a copy, a text set through it
// lands in the page's own field. A new language list needs a row here and a larger array size.
std::array<TForm06_Randbewehrung::LanguageList, 3> TForm06_Randbewehrung::LanguageLists()
{
    return {{{"EdgeReinforcementItemTexts", &EdgeReinforcementItemTexts, CB_RandBewehrung},
             {"BondItemTexts", &BondItemTexts, CB_Verbund2},
             {"StirrupShapeItemTexts", &StirrupShapeItemTexts, CB_Bugelform2}}};
}

bool TForm06_Randbewehrung::setTextField(const QString& name, int index, const QString& text)
{
    for (const LanguageList& f : LanguageLists()) {
        if (name != QLatin1String(f.name)) continue;
        if (index < 0 || index >= f.texts->size()) return false;
        (*f.texts)[index] = text;
        return true;
    }
    return false;
}

void TForm06_Randbewehrung::RebuildLanguageLists()
{
    // Each list is refilled at the index it had, which assumes that the new texts come in the same
    // order.
    for (const LanguageList& f : LanguageLists()) FillList(f.list, *f.texts, f.list->currentIndex());
}

void TForm06_Randbewehrung::RedrawAndWrite()
{
    sv().drawing.RedrawChannelViews();
    WritePageRow(&TDataModule1::Update_Menu06_Rbewehrung);
}

// The two branches run in opposite order. For stirrups at the anchor the panel grows first and the
// checks run before the stirrup values are set; for the other kinds the edge bar values are set
// before the checks, and the panel height is reduced last. Swapping the steps changes which values
// the checks see.
void TForm06_Randbewehrung::CB_RandBewehrungChange()
{
    DesignState& s = ds();
    const int kind = CB_RandBewehrung->currentIndex();
    // The checks read the kind from the list itself, before it is stored.
    if (kind == EdgeReinforcementKind::CalculatedAtAnchor) {
        sv().shell.SetCategoryPanelHeight(kPanel, kHeightWithStirrups);
        RunInputChecks(s, sv());
        SetAnchorStirrupValues(s);
    } else {
        SetEdgeBarValues(s, kind);
        RunInputChecks(s, sv());
        sv().shell.SetCategoryPanelHeight(kPanel, kHeightKindOnly);
    }
    // During the checks above RandBewehrung still held the previous kind. It has to be set before
    // the row is written.
    s.RandBewehrung = kind;
    RedrawAndWrite();
    FocusSink();
}

void TForm06_Randbewehrung::CB_DurchmesBugChange()
{
    const float d = StirrupDiameterOfItem(CB_DurchmesBug->currentIndex());
    // Both arrays are overwritten, so a different diameter in RandDurchmesBugUsed does not outlast
    // a new choice in the list.
    for (int i = 1; i <= 10; ++i) {
        ds().RandDurchmesBug[i] = d;
        ds().RandDurchmesBugUsed[i] = d;
    }
    RedrawAndWrite();
    FocusSink();
}

void TForm06_Randbewehrung::CB_AnzAnkerChange()
{
    // Index plus one: the first item stores 1, the fourth 4.
    const float n = static_cast<float>(CB_AnzAnker->currentIndex() + 1);
    for (int i = 1; i <= 10; ++i) ds().RandAnzAnker[i] = n;
    RedrawAndWrite();
    FocusSink();
}

void TForm06_Randbewehrung::CB_Verbund2Change()
{
    // The bond of the edge stirrups; the tension bars keep their own.
    ds().Verbund = static_cast<float>(CB_Verbund2->currentIndex() + 1);
    RedrawAndWrite();
    FocusSink();
}

void TForm06_Randbewehrung::CB_Bugelform2Change()
{
    // The leg is not touched here; the hooked shape counts for it when E_SchenkelLgQExit passes it
    // to CommitShearLeg.
    const float shape = static_cast<float>(CB_Bugelform2->currentIndex());
    for (int i = 1; i <= 10; ++i) ds().Bugelform2[i] = shape;
    RedrawAndWrite();
    FocusSink();
}

// The list and the design state show the same shape, so that the design
// run and a reloaded position use what the page shows.
void TForm06_Randbewehrung::SetStirrupShape(int item, bool enabled)
{
    DesignState& s = ds();
    SilentCommitReset reset(s);
    // The checks run while the list and Bugelform2 still hold the previous shape.
    RunInputChecks(s, sv());
    CB_Bugelform2->setCurrentIndex(item);
    CB_Bugelform2->setEnabled(enabled);
    // Written directly, so the state matches the item whether or not setCurrentIndex raises
    // OnChange.
    for (int i = 1; i <= 10; ++i) s.Bugelform2[i] = static_cast<float>(item);
    RedrawUnlessSilent(s, sv(), false);
    reset.now();
    WritePageRow(&TDataModule1::Update_Menu06_Rbewehrung);
}

// A plug-in stirrup may be straight or hooked; a closed stirrup is hooked.
void TForm06_Randbewehrung::RB_SteckerBuClick() { SetStirrupShape(kStraightItem, true); }
// Locking the list keeps a closed stirrup from being set to straight. Clicking the plug-in button
// frees it again and starts at the straight item, even if hooks were chosen before.
void TForm06_Randbewehrung::RB_GeschloseneBuClick() { SetStirrupShape(kHookedItem, false); }

void TForm06_Randbewehrung::E_SchenkelLgQExit()
{
    DesignState& s = ds();
    SilentCommitReset reset(s);
    const int p = s.Schienenprofil;
    const std::optional<int> v = ReadIntegerEdit(s, E_SchenkelLgQ, FormatFixed(s.minSchenkelLgQ[p], 7, 0));
    // Without a number the handler stops here and leaves EnteredLeg, the edge distance and the row
    // alone.
    if (!v) return;
    EnteredLeg = static_cast<float>(*v);
    CommitShearLeg(s, EnteredLeg, CB_Bugelform2->currentIndex() == kHookedItem);
    // Shows the leg the state holds after the commit, not the typed text.
    E_SchenkelLgQ->setText(FormatFixed(s.minSchenkelLgQ[p], 7, 0));
    // Without an edge c1,2 of its own the member is widened to take the leg.
    if (!sv().pages.IsChecked(CheckId::Form03_ChB_Randabstand3))
        FitEdgeDistanceToShearReinforcementLeg(s, sv(), p);
    // Redrawn only after the edge distance may have been fitted, so that the views show the member
    // as it now is.
    RedrawUnlessSilent(s, sv(), false);
    reset.now();
    WritePageRow(&TDataModule1::Update_Menu06_Rbewehrung);
    // Last, so that the checks see both the committed leg and the fitted edge.
    RunInputChecks(s, sv());
}

} // namespace brevanto
