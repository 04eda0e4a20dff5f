#include "pages/PageRows.h"

#include "widgets/CategoryPanel.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/common/PageKit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

namespace brevanto {

namespace {

constexpr int kProfilesPerState = 10; // entries 1..10 of the per-profile arrays

// The number an edit shows, in the page locale; `fallback` when it shows
// none (an edit is only ever left holding a number, but a file must never
// receive text).
double EditNumber(const QLineEdit* edit, double fallback)
{
    double v = 0.0;
    return ParseNumber(edit->text().trimmed(), v) ? v : fallback;
}

// Chooses `item` of a list set from code (runs nothing); an item the list
// does not have chooses the first, as the file's read limits do.
int Choose(QComboBox* list, int item)
{
    const int i = item >= 0 && item < list->count() ? item : 0;
    list->setCurrentIndex(i);
    return i;
}

// Sets a tick from code. A change runs its click handler; an unchanged tick
// runs it too when `always`, so that the controls it governs follow.
void Tick(VclCheckBox* box, bool on, bool always = false)
{
    if (box->isChecked() != on)
        box->setChecked(on);
    else if (always && box->OnClick)
        box->OnClick();
}

void SetPerProfile(DesignState::PerProfile& field, float value)
{
    for (int p = 1; p <= kProfilesPerState; ++p) field[p] = value;
}

} // namespace

PageRows::PageRows(DesignState& ds, Services& sv, std::function<CategoryPanel*(int)> panel)
    : ds_(ds), sv_(sv), panel_(std::move(panel)), bracket_(ds, sv)
{
}

// ============================================================================
// Position list and project data: the position page's grid and the
// project-data dialog.

QString PageRows::CurrentPositionName() const
{
    return Form01_Projektverwaltung ? Form01_Projektverwaltung->CurrentPositionName() : QString();
}

QList<Menu01PositionRow> PageRows::PositionList() const
{
    return Form01_Projektverwaltung ? Form01_Projektverwaltung->PositionList() : QList<Menu01PositionRow>{};
}

void PageRows::ApplyPositionListToPages(const QList<Menu01PositionRow>& rows, const QString& current)
{
    if (Form01_Projektverwaltung)
        Form01_Projektverwaltung->ApplyPositionList(rows, current);
}

QString PageRows::PositionNameToRemove() const
{
    return Form01_PositionEntfernen ? Form01_PositionEntfernen->L_PositionEnt->text() : QString();
}

QString PageRows::LoadNamePrefix() const
{
    return Form07_Belastung ? Form07_Belastung->LoadNamePrefix : QStringLiteral("Last ");
}

Menu01ProjektverwaltungRow PageRows::ReadMenu01ProjektverwaltungFromPages() const
{
    return Form01_Projektdaten ? Form01_Projektdaten->ReadRow() : Menu01ProjektverwaltungRow{};
}

void PageRows::ApplyMenu01ProjektverwaltungToPages(const Menu01ProjektverwaltungRow& row)
{
    if (Form01_Projektdaten)
        Form01_Projektdaten->ApplyRow(row);
}

// ============================================================================
// Channel and T-bolt page.

Menu02SchieneschraubeRow PageRows::ReadMenu02SchieneschraubeFromPages() const
{
    Menu02SchieneschraubeRow row;
    const TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
    if (!f)
        return row;
    const int p = ds_.Schienenprofil;
    row.Material = f->CB_Material->currentIndex();
    row.Schienenprofil = std::max(f->CB_Schienenprofil->currentIndex(), 0);
    row.TypLange = std::max(f->CB_TypLange->currentIndex(), 0);
    row.Lange = std::max(f->CB_Lange->currentIndex(), 0);
    row.Edit_Lange = static_cast<float>(EditNumber(f->E_Lange, ds_.ChannelLength));
    row.AnzahlAnkerEnable = f->ChB_AnzahlAnker->isChecked();
    row.ZusSchAnkerEnable = f->ChB_ZusSchAnker->isChecked();
    row.AnzahlAnker = EditNumber(f->E_AnzahlAnker, ds_.AnzahlAnker[p]);
    row.Anbauteildicke = EditNumber(f->E_Anbauteildicke, ds_.Anbauteildicke);
    row.Werkstoffgute = std::max(f->CB_Werkstoffgute->currentIndex(), 0);
    row.Durchmesser = std::max(f->CB_Durchmesser->currentIndex(), 0);
    row.AbstMontEnable = f->ChB_AbstMont->isChecked();
    row.Abstand = EditNumber(f->E_Abstand, ds_.Abstand);
    // A restraint degree lies between 1 (hinged) and 2 (fixed), as its edit
    // commits it; an edit never committed may still show the state's 0.
    const auto restraint = [](const QLineEdit* edit, float fallback) {
        return static_cast<float>(std::clamp(EditNumber(edit, fallback), 1.0, 2.0));
    };
    row.Einspanngrad = restraint(f->E_Einspanngrad, ds_.Einspanngrad);
    row.KonsoleEnable = ds_.KonBerJ >= 1;
    row.LanglochEnable = f->ChB_Langloch->isChecked();
    row.Zahnschebendicke = EditNumber(f->E_Zahnschebendicke, ds_.Zahnschebendicke);
    row.KonsoleEinspanngrad = restraint(f->E_KonsoleEinspanngrad, ds_.KonsoleEinspanngrad);
    return row;
}

void PageRows::ApplyMenu02SchieneschraubeToPages(const Menu02SchieneschraubeRow& row)
{
    TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
    if (!f)
        return;
    // Material first: it decides the profile list.
    const bool stainless = Choose(f->CB_Material, row.Material) == 1;
    ds_.Material = stainless ? ChannelMaterial::Stainless : ChannelMaterial::Galvanised;
    ds_.ProfileCount = stainless ? ChannelProfile::StainlessCount : ChannelProfile::GalvanisedCount;
    f->FillProfileList();
    // Item 0 leaves the profile to the design run; the pages work with the
    // first profile meanwhile.
    const int item = Choose(f->CB_Schienenprofil, row.Schienenprofil);
    ds_.Schienenprofil = item >= 1 ? item : ChannelProfile::P28_15;
    ds_.ProfilesToDesign = item >= 1 ? 1 : ds_.ProfileCount;
    const int p = ds_.Schienenprofil;

    if (Choose(f->CB_TypLange, row.TypLange) == 0) {
        f->CB_Lange->show();
        f->ChB_AnzahlAnker->setEnabled(false);
        Tick(f->ChB_AnzahlAnker, false);
        f->E_Lange->hide();
        Choose(f->CB_Lange, row.Lange);
        double length = 0.0;
        if (ParseNumber(f->CB_Lange->currentText(), length))
            ds_.ChannelLength = static_cast<float>(length);
    } else {
        f->ChB_AnzahlAnker->setEnabled(true);
        f->CB_Lange->hide();
        f->E_Lange->show();
        ds_.ChannelLength = static_cast<float>(RoundHalfAwayFromZero(row.Edit_Lange));
    }
    f->E_Lange->setText(Whole(ds_.ChannelLength));

    // The stored anchor count is set after each tick: the ticks' handlers
    // put standard counts in place.
    const auto storedCount = [&](bool userCount) {
        ds_.AnzahlAnker[p] = static_cast<int32_t>(row.AnzahlAnker);
        f->E_AnzahlAnker->setText(QString::number(ds_.AnzahlAnker[p]));
        if (userCount)
            StoreAnchorSpacing(ds_, p);
    };
    Tick(f->ChB_AnzahlAnker, row.AnzahlAnkerEnable);
    storedCount(row.AnzahlAnkerEnable);
    Tick(f->ChB_ZusSchAnker, row.ZusSchAnkerEnable);
    // The file holds the count of the current profile only: the others
    // take theirs as the page derives them on a change of the length, so
    // that a run over all channels sees the counts it saw before saving.
    if (row.TypLange == 0) {
        SetStandardAnchorCounts(ds_, sv_);
    } else {
        for (int q = 1; q <= kProfilesPerState; ++q) ds_.AnzahlAnker[q] = AnchorCountForLength(ds_, q);
    }
    for (int q = 1; q <= kProfilesPerState; ++q)
        if (q != p) StoreAnchorSpacing(ds_, q);
    storedCount(row.AnzahlAnkerEnable);

    ds_.Anbauteildicke = static_cast<float>(row.Anbauteildicke);
    f->E_Anbauteildicke->setText(Whole(ds_.Anbauteildicke));
    ds_.Werkstoffgute = Choose(f->CB_Werkstoffgute, row.Werkstoffgute) == 0 ? 1 : 2;
    const int size = Choose(f->CB_Durchmesser, row.Durchmesser);
    for (int q = 1; q <= kProfilesPerState; ++q) ds_.Durchmesser[q] = size >= 1 ? size : BoltSize::M8;

    if (!row.KonsoleEnable) {
        f->SetBracketLayout(false);
        Tick(f->ChB_AbstMont, row.AbstMontEnable, true);
        ds_.Abstand = static_cast<float>(row.Abstand);
        f->E_Abstand->setText(Whole(ds_.Abstand));
        ds_.Einspanngrad = row.Einspanngrad;
        f->E_Einspanngrad->setText(FormatFixed(ds_.Einspanngrad, 5, 1));
    } else {
        f->SetBracketLayout(true);
        Tick(f->ChB_Langloch, row.LanglochEnable, true);
        ds_.Zahnschebendicke = static_cast<float>(row.Zahnschebendicke);
        f->E_Zahnschebendicke->setText(Whole(ds_.Zahnschebendicke));
        ds_.KonsoleEinspanngrad = row.KonsoleEinspanngrad;
        f->E_KonsoleEinspanngrad->setText(FormatFixed(ds_.KonsoleEinspanngrad, 5, 1));
    }
}

// ============================================================================
// Concrete page. Edges in the order c1,1, c1,2, c2,1, c2,2 (columns 4, 3, 1, 2).

namespace {
struct EdgeControls {
    VclCheckBox* tick;
    VclEdit* edit;
    float DesignState::*value;
    int32_t DesignState::*present;
    bool Menu03BetonRow::*stored;
    float Menu03BetonRow::*distance;
};

std::array<EdgeControls, 4> EdgesOf(const TForm03_Beton* f)
{
    return {{{f->ChB_Randabstand4, f->E_Randabstand4, &DesignState::Randabstand4,
              &DesignState::Randabstand4Enable, &Menu03BetonRow::Randabstand4Enable,
              &Menu03BetonRow::Randabstand4},
             {f->ChB_Randabstand3, f->E_Randabstand3, &DesignState::Randabstand3,
              &DesignState::Randabstand3Enable, &Menu03BetonRow::Randabstand3Enable,
              &Menu03BetonRow::Randabstand3},
             {f->ChB_Randabstand1, f->E_Randabstand1, &DesignState::Randabstand1,
              &DesignState::Randabstand1Enable, &Menu03BetonRow::Randabstand1Enable,
              &Menu03BetonRow::Randabstand1},
             {f->ChB_Randabstand2, f->E_Randabstand2, &DesignState::Randabstand2,
              &DesignState::Randabstand2Enable, &Menu03BetonRow::Randabstand2Enable,
              &Menu03BetonRow::Randabstand2}}};
}
} // namespace

Menu03BetonRow PageRows::ReadMenu03BetonFromPages() const
{
    Menu03BetonRow row;
    const TForm03_Beton* f = Form03_Beton;
    if (!f)
        return row;
    row.BetonNormal = f->RB_BetonNormal->isChecked();
    row.BetonLeicht = f->RB_BetonLeicht->isChecked();
    row.Betongute = std::max(f->CB_Beton->currentIndex(), 0);
    // The class itself, as the list of this computer names it.
    row.BetonguteWurfel = ConcreteCubeStrengthAt(row.Betongute + 1, ds_.ZusBetonEnab == 1);
    row.BetonRohdichteEnable = !f->CB_BetonRohdichte->testAttribute(Qt::WA_Disabled);
    row.BetonRohdichte = f->CB_BetonRohdichte->currentIndex();
    row.Vgrund = std::max(f->CB_Vgrund->currentIndex(), 0);
    row.BetonDicke = static_cast<float>(EditNumber(f->E_BetonDicke, ds_.BetonDicke));
    row.BetonDeckung = static_cast<float>(EditNumber(f->E_BetonDeckung, ds_.BetonDeckung));
    for (const EdgeControls& e : EdgesOf(f)) {
        row.*e.stored = e.tick->isChecked();
        // An unticked edge keeps the distance of the design state: its edit
        // may show a value that was never committed.
        row.*e.distance = e.tick->isChecked() ? static_cast<float>(EditNumber(e.edit, ds_.*e.value))
                                              : static_cast<float>(RoundHalfAwayFromZero(ds_.*e.value));
    }
    return row;
}

QString PageRows::ConcreteClassName(float cube) const
{
    return ConcreteClassTextOfCube(cube, sv_);
}

void PageRows::ApplyMenu03BetonToPages(const Menu03BetonRow& row)
{
    TForm03_Beton* f = Form03_Beton;
    if (!f)
        return;
    SetRadioChecked(f->RB_BetonNormal, row.BetonNormal);
    ds_.Betongute = Choose(f->CB_Beton, row.Betongute) + 1;
    ds_.Vgrund = Choose(f->CB_Vgrund, row.Vgrund) == 0 ? 1 : 0;
    ds_.BetonDicke = row.BetonDicke;
    ds_.BetonDeckung = row.BetonDeckung;
    f->E_BetonDicke->setText(Whole(ds_.BetonDicke));
    f->E_BetonDeckung->setText(Whole(ds_.BetonDeckung));
    // Every distance is loaded, ticked or not; the tick follows.
    for (const EdgeControls& e : EdgesOf(f)) {
        ds_.*e.value = row.*e.distance;
        e.edit->setText(Whole(ds_.*e.value));
        Tick(e.tick, row.*e.stored);
        ds_.*e.present = row.*e.stored ? 1 : 0;
        e.edit->setEnabled(row.*e.stored);
    }
}

// ============================================================================
// Reinforcement page.

Menu04BewehrungRow PageRows::ReadMenu04BewehrungFromPages() const
{
    Menu04BewehrungRow row;
    if (const TForm04_Bewehrung* f = Form04_Bewehrung) {
        row.Unbewehrter = f->RB_Unbewehrter->isChecked();
        row.Normal = f->RB_Normal->isChecked();
        row.Dicht = f->RB_Dicht->isChecked();
    }
    return row;
}

void PageRows::ApplyMenu04BewehrungToPages(const Menu04BewehrungRow& row)
{
    TForm04_Bewehrung* f = Form04_Bewehrung;
    if (!f)
        return;
    SetRadioChecked(f->RB_Unbewehrter, row.Unbewehrter);
    if (row.Unbewehrter) ds_.ReinforcementDensity = ReinforcementDensity::Unreinforced;
    if (row.Normal) {
        SetRadioChecked(f->RB_Normal, true);
        ds_.ReinforcementDensity = ReinforcementDensity::Normal;
    }
    SetRadioChecked(f->RB_Dicht, row.Dicht);
    if (row.Dicht) ds_.ReinforcementDensity = ReinforcementDensity::Dense;
}

// ============================================================================
// Supplementary reinforcement page.

Menu05ZulagebewehrungRow PageRows::ReadMenu05ZulagebewehrungFromPages() const
{
    Menu05ZulagebewehrungRow row;
    const TForm05_Zulagebewehrung* f = Form05_Zulagebewehrung;
    if (!f)
        return row;
    const int p = ds_.Schienenprofil;
    row.zbzLb = ds_.zbzLb[p];
    row.ZbewehrungEnable = f->ChB_Zbewehrung->isChecked();
    row.DurchmesBug = std::max(f->CB_DurchmesBug->currentIndex(), 0);
    row.AnzAnker = std::max(f->CB_AnzAnker->currentIndex(), 0);
    // Unticked, the edit is not an input: the design state's leg stands.
    // Ticked, the leg as entered: the edit may show the leg a run raised.
    row.minSchenkelLgZ = row.ZbewehrungEnable ? f->EnteredLeg
                                              : static_cast<float>(RoundHalfAwayFromZero(ds_.minSchenkelLgZ[p]));
    row.Verbund = std::max(f->CB_Verbund->currentIndex(), 0);
    row.Bugelform = std::max(f->CB_Bugelform->currentIndex(), 0);
    return row;
}

void PageRows::ApplyMenu05ZulagebewehrungToPages(const Menu05ZulagebewehrungRow& row)
{
    TForm05_Zulagebewehrung* f = Form05_Zulagebewehrung;
    if (!f)
        return;
    // The tick's handler enables or disables the inputs it governs.
    Tick(f->ChB_Zbewehrung, row.ZbewehrungEnable, true);
    ds_.ZbewehrungEnable = row.ZbewehrungEnable ? 1 : 0;
    // Unticked, nothing else is read: the page and the design state keep
    // their reinforcement values.
    if (!row.ZbewehrungEnable)
        return;
    const int p = ds_.Schienenprofil;
    ds_.zbzLb[p] = row.zbzLb;
    SetPerProfile(ds_.DurchmesBug, StirrupDiameterOfItem(Choose(f->CB_DurchmesBug, row.DurchmesBug)));
    const int perAnchor = Choose(f->CB_AnzAnker, row.AnzAnker) + 1;
    SetPerProfile(ds_.AnzAnker, static_cast<float>(perAnchor));
    ds_.TensionReinforcementBond = static_cast<float>(Choose(f->CB_Verbund, row.Verbund) + 1);
    const int shape = Choose(f->CB_Bugelform, row.Bugelform);
    SetPerProfile(ds_.Bugelform, static_cast<float>(shape));
    // The stored leg is entered again, for every profile, as typing it does;
    // each run raises it where a profile needs more, as it did before saving.
    f->EnteredLeg = row.minSchenkelLgZ;
    CommitTensionLeg(ds_, f->EnteredLeg, shape == TForm05_Zulagebewehrung::kHookedItem);
    f->E_SchenkelLgZ->setText(FormatFixed(ds_.minSchenkelLgZ[p], 7, 0));
}

// ============================================================================
// Edge reinforcement page.

Menu06RbewehrungRow PageRows::ReadMenu06RbewehrungFromPages() const
{
    Menu06RbewehrungRow row;
    const TForm06_Randbewehrung* f = Form06_Randbewehrung;
    if (!f)
        return row;
    const int p = ds_.Schienenprofil;
    row.SteckerBu = f->RB_SteckerBu->isChecked();
    row.GeschloseneBu = f->RB_GeschloseneBu->isChecked();
    row.rbqLbZ = ds_.rbqLbZ[p];
    row.RandBewehrung = std::max(f->CB_RandBewehrung->currentIndex(), 0);
    row.DurchmesRand2 = std::max(f->CB_DurchmesRand2->currentIndex(), 0);
    row.DurchmesBug = std::max(f->CB_DurchmesBug->currentIndex(), 0);
    row.AnzAnker = std::max(f->CB_AnzAnker->currentIndex(), 0);
    // The leg as entered: the edit may show the leg a run raised.
    row.minSchenkelLgQ = f->EnteredLeg;
    row.Verbund2 = std::max(f->CB_Verbund2->currentIndex(), 0);
    row.Bugelform2 = std::max(f->CB_Bugelform2->currentIndex(), 0);
    return row;
}

void PageRows::ApplyMenu06RbewehrungToPages(const Menu06RbewehrungRow& row)
{
    TForm06_Randbewehrung* f = Form06_Randbewehrung;
    if (!f)
        return;
    const int p = ds_.Schienenprofil;
    ds_.RandBewehrung = Choose(f->CB_RandBewehrung, row.RandBewehrung);
    // The kind brings its own bar spacing and stirrups, as choosing it on the
    // page does; the stored lists below then say what was chosen after it.
    if (ds_.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
        SetAnchorStirrupValues(ds_);
    else
        SetEdgeBarValues(ds_, ds_.RandBewehrung);
    SetRadioChecked(f->RB_SteckerBu, row.SteckerBu);
    SetRadioChecked(f->RB_GeschloseneBu, row.GeschloseneBu);
    // The page opens at the height its kind needs.
    sv_.shell.SetCategoryPanelHeight(6, ds_.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor
                                            ? TForm06_Randbewehrung::kHeightWithStirrups
                                            : TForm06_Randbewehrung::kHeightKindOnly);
    ds_.rbqLbZ[p] = row.rbqLbZ;
    Choose(f->CB_DurchmesRand2, row.DurchmesRand2);
    double bar = 0.0;
    if (ParseNumber(f->CB_DurchmesRand2->currentText(), bar))
        SetPerProfile(ds_.DurchmesRand2, static_cast<float>(bar));
    const int stirrupItem = Choose(f->CB_DurchmesBug, row.DurchmesBug);
    const float stirrup = StirrupDiameterOfItem(stirrupItem);
    SetPerProfile(ds_.RandDurchmesBug, stirrup);
    // "auto" leaves the stirrup in effect to the kind and to the design run;
    // only a diameter chosen in the list is the one in effect.
    if (stirrupItem != 0) SetPerProfile(ds_.RandDurchmesBugUsed, stirrup);
    SetPerProfile(ds_.RandAnzAnker, static_cast<float>(Choose(f->CB_AnzAnker, row.AnzAnker) + 1));
    // Loaded after the supplementary page: the edge stirrups' bond stands.
    ds_.Verbund = static_cast<float>(Choose(f->CB_Verbund2, row.Verbund2) + 1);
    const int shape = Choose(f->CB_Bugelform2, row.Bugelform2);
    SetPerProfile(ds_.Bugelform2, static_cast<float>(shape));
    // The stirrups at the anchor take the stored leg as entered again, for
    // every profile, as typing it does; each run raises it where a profile
    // needs more. The other kinds have no leg to enter.
    f->EnteredLeg = row.minSchenkelLgQ;
    if (ds_.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
        CommitShearLeg(ds_, f->EnteredLeg, shape == TForm06_Randbewehrung::kHookedItem);
    else
        ds_.minSchenkelLgQ[p] = row.minSchenkelLgQ;
    f->E_SchenkelLgQ->setText(FormatFixed(ds_.minSchenkelLgQ[p], 7, 0));
}

// ============================================================================
// Load page and its grid.

Menu07BelastungRow PageRows::ReadMenu07BelastungFromPages() const
{
    Menu07BelastungRow row;
    const TForm07_Belastung* f = Form07_Belastung;
    if (!f)
        return row;
    row.Lasttyp = std::max(f->CB_Lasttyp->currentIndex(), 0);
    row.BemesEnable = f->ChB_Bemes->isChecked();
    row.WertYG = static_cast<float>(EditNumber(f->E_WertYG, ds_.WertYG));
    row.WertYQ = static_cast<float>(EditNumber(f->E_WertYQ, ds_.WertYQ));
    row.Lastabst = static_cast<float>(EditNumber(f->E_Lastabst, ds_.Lastabst));
    row.AnzahlLast = EditNumber(f->E_AnzahlLast, ds_.AnzahlLast);
    row.VerschibDefEnable = f->ChB_VerschibDef->isChecked();
    row.VerschibDef = EditNumber(f->E_VerschibDef, ds_.VerschibDef);
    return row;
}

void PageRows::ApplyMenu07BelastungToPages(const Menu07BelastungRow& row)
{
    TForm07_Belastung* f = Form07_Belastung;
    if (!f)
        return;
    const auto showValues = [&] {
        ds_.WertYG = row.WertYG;
        f->E_WertYG->setText(FormatFixed(ds_.WertYG, 6, 2));
        ds_.WertYQ = row.WertYQ;
        f->E_WertYQ->setText(FormatFixed(ds_.WertYQ, 6, 2));
        ds_.Lastabst = row.Lastabst;
        f->E_Lastabst->setText(FormatFixed(ds_.Lastabst, 6, 1));
        ds_.AnzahlLast = static_cast<int32_t>(row.AnzahlLast);
        f->E_AnzahlLast->setText(QString::number(ds_.AnzahlLast));
    };
    // The arrangement's set-up commits spacing and count from their edits:
    // they show the stored values first.
    showValues();
    const int item = Choose(f->CB_Lasttyp, row.Lasttyp);
    ds_.Lasttyp = item + 1;
    Tick(f->ChB_Bemes, row.BemesEnable);
    ds_.BemesEnable = row.BemesEnable ? 1 : 0;
    f->ApplyLoadType();
    showValues();
    Tick(f->ChB_VerschibDef, row.VerschibDefEnable);
    ds_.VerschibDefEnable = row.VerschibDefEnable ? 1 : 0;
    ds_.VerschibDef = static_cast<float>(row.VerschibDef);
    // Whole millimetres, as the sliding range is typed, stored and computed.
    f->E_VerschibDef->setText(FormatFixed(ds_.VerschibDef, 6, 0));
}

QList<Menu07LastGridRow> PageRows::ReadMenu07LastGridFromPages() const
{
    QList<Menu07LastGridRow> rows;
    const TForm07_Belastung* f = Form07_Belastung;
    if (!f)
        return rows;
    const int p = ds_.Schienenprofil;
    const int n = std::min(f->StrGrid->RowCount() - 1, kMaxLoads);
    for (int r = 1; r <= n; ++r) {
        Menu07LastGridRow row;
        row.LastNames = f->StrGrid->Cells(0, r);
        row.KraftN = ds_.KraftN[p][r];
        row.KraftVy = ds_.KraftVy[r];
        row.KraftVx = ds_.KraftVx[r];
        row.KraftX1 = ds_.KraftX1[r];
        row.LastNg = ds_.LastNg[r];
        row.LastNq = ds_.LastNq[r];
        row.LastVyg = ds_.LastVyg[r];
        row.LastVyq = ds_.LastVyq[r];
        row.LastVxg = ds_.LastVxg[r];
        row.LastVxq = ds_.LastVxq[r];
        row.KraftX2 = ds_.KraftX1[r];
        rows << row;
    }
    return rows;
}

void PageRows::ApplyMenu07LastGridToPages(const QList<Menu07LastGridRow>& rows, int loadCount)
{
    TForm07_Belastung* f = Form07_Belastung;
    if (!f)
        return;
    QList<TForm07_Belastung::StoredLoad> loads;
    for (const Menu07LastGridRow& r : rows)
        loads << TForm07_Belastung::StoredLoad{r.KraftN,  r.KraftVy, r.KraftVx,
                                               r.KraftX1,   r.LastNg,  r.LastNq,  r.LastVyg,
                                               r.LastVyq,   r.LastVxg, r.LastVxq};
    // Characteristic entry keeps the position in KraftX2 (column 11).
    if (ds_.BemesEnable != 1)
        for (int i = 0; i < loads.size(); ++i) loads[i].x = rows[i].KraftX2;
    f->LoadStoredLoads(loads, loadCount);
}

// ============================================================================
// Design-state steps of the file commands.

void PageRows::ResetForNewProject()
{
    // The inputs of a new position; the pages' set-up runs in full again.
    SetDefaultDesignState(ds_, sv_);
    if (Form02_SchieneSchraube) Form02_SchieneSchraube->InitPage();
    if (Form03_Beton) Form03_Beton->InitPage();
    if (Form04_Bewehrung) Form04_Bewehrung->InitPage();
    if (Form05_Zulagebewehrung) Form05_Zulagebewehrung->InitPage();
    if (Form06_Randbewehrung) Form06_Randbewehrung->InitPage();
    if (Form07_Belastung) Form07_Belastung->InitPage();
    if (Form08_Ergebnis) Form08_Ergebnis->InitPage();
    ApplyBracketVariant(0);
    // The pages' starting state, the project data emptied and the position
    // list cut to its first position.
    if (fillInputForms)
        fillInputForms(true);
    sv_.drawing.RedrawChannelViews();
}

void PageRows::ApplyBracketVariant(int variant)
{
    if (bracketVariant) {
        bracketVariant(std::clamp(variant, 0, 3));
        return;
    }
    ds_.KonBerJ = std::clamp(variant, 0, 3);
    if (Form02_SchieneSchraube)
        Form02_SchieneSchraube->SetBracketLayout(ds_.KonBerJ >= 1);
}

void PageRows::ExpandCategoryPanel1()
{
    if (CategoryPanel* p = panel_ ? panel_(1) : nullptr)
        p->expand();
}

void PageRows::RedrawChannelViews() { sv_.drawing.RedrawChannelViews(); }

} // namespace brevanto
