#include "design/Defaults.h"

#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "design/Services.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace brevanto {

namespace {

constexpr int kMinAnchors = 2; // the anchor spacing divides by n - 1

// Heights in pixels of the side-bar category panels 1..8 for a new position.
constexpr int kCategoryPanelHeights[] = {210, 362, 332, 110, 210, 84, 476, 158};

// Entries of the concrete class list and their cube strengths, N/mm^2.
struct ConcreteEntry {
    const char* name; // nullptr: a cube-strength entry joined from the page's texts
    float cubeStrength;
};
constexpr ConcreteEntry kConcreteList[] = {
    {"C12/15", 15}, {"C16/20", 20}, {"C20/25", 25}, {"C25/30", 30}, {"C30/37", 37},
    {"C35/45", 45}, {"C40/50", 50}, {"C45/55", 55}, {"C50/60", 60}, {"C55/67", 67},
    {"C60/75", 75}, {"C70/85", 85}, {"C80/95", 95}, {"C90/105", 105},
};
// With the additional-concrete option, cubes of 35 and 40 N/mm^2 follow
// C25/30 and C30/37.
constexpr ConcreteEntry kConcreteListWithCubes[] = {
    {"C12/15", 15}, {"C16/20", 20}, {"C20/25", 25}, {"C25/30", 30}, {nullptr, 35},
    {"C30/37", 37}, {nullptr, 40}, {"C35/45", 45}, {"C40/50", 50}, {"C45/55", 55},
    {"C50/60", 60}, {"C55/67", 67}, {"C60/75", 75}, {"C70/85", 85}, {"C80/95", 95},
    {"C90/105", 105},
};
constexpr int kShownConcreteItem = 4; // entry 5 of the list

// Standard anchor counts of the profiles 1..10 by standard channel length.
struct StandardLengthRow {
    float length; // mm
    int counts[10];
};
constexpr int kCountsUpTo250[10] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr StandardLengthRow kStandardCounts[] = {
    {350, {3, 3, 3, 3, 3, 2, 3, 3, 3, 2}},
    {400, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {450, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {550, {4, 4, 3, 3, 3, 3, 3, 3, 3, 3}},
    {650, {4, 4, 3, 3, 3, 3, 3, 3, 3, 3}},
    {800, {5, 5, 4, 4, 4, 4, 4, 4, 4, 4}},
    {850, {5, 5, 4, 4, 4, 4, 4, 4, 4, 4}},
    {900, {6, 6, 5, 5, 5, 4, 5, 5, 5, 4}},
    {1050, {6, 6, 5, 5, 5, 4, 5, 5, 5, 4}},
    {3050, {16, 16, 13, 13, 13, 11, 13, 13, 13, 11}},
    {6050, {31, 31, 25, 25, 25, 21, 25, 25, 25, 21}},
};
// At 300 mm profiles 3, 4, 7 and 8 take a third anchor only while the
// additional-anchor box is ticked.
constexpr float kLengthWithOptionalAnchor = 300;
constexpr int kCountsAt300[10] = {3, 3, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr bool kOptionalAnchorAt300[10] = {false, false, true, true, false,
                                           false, true, true, false, false};

void setAllProfiles(DesignState::PerProfile& a, float value)
{
    for (int p = 1; p <= 10; ++p) a[p] = value;
}

void setReinforcementDefaults(DesignState& ds)
{
    ds.ZbewehrungEnable = 0;
    ds.RandBewehrung = EdgeReinforcementKind::None;
    ds.Verbund = BondCondition::Good;
    ds.TensionReinforcementBond = BondCondition::Good;
    setAllProfiles(ds.DurchmesBug, 6);
    setAllProfiles(ds.AnzAnker, 1);
    setAllProfiles(ds.Bugelform, 0);
    setAllProfiles(ds.zbzLb, 60);
    setAllProfiles(ds.minSchenkelLgZ, 180);
    setAllProfiles(ds.minSchenkelLgQ, 185);
    setAllProfiles(ds.DurchmesRand2, 12);
    setAllProfiles(ds.RandDurchmesBugUsed, 8);
    setAllProfiles(ds.RandBugelAbstand, 100);
    setAllProfiles(ds.rbqLbZ, 60);
    setAllProfiles(ds.RandAnzAnker, 1);
    setAllProfiles(ds.RandDurchmesBug, 6);
    setAllProfiles(ds.RandDurchmesBugAlt, 6);
    setAllProfiles(ds.Bugelform2, 0);
    ds.FykReinforcement = 500;
    ds.GammaMsReinf = 1.15f;
    ds.GammaMsRe = 1.0f;
}

// Loads 1..50 cleared, then one load of N = 4 kN, Vy = 3 kN at x = 100 mm
// (characteristic 3 + 4 kN) and two further rows ready for pairs and
// continuous loads.
void setLoadTableDefaults(DesignState& ds)
{
    for (int k = 1; k <= kMaxLoads; ++k) {
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 0;
        ds.KraftVx[k] = 0;
        ds.KraftVy[k] = 0;
        ds.LoadX[k] = 0;
        ds.KraftX1[k] = 0;
        ds.LastNg[k] = 0;
        ds.LastNq[k] = 0;
        ds.LastVyg[k] = 0;
        ds.LastVyq[k] = 0;
        ds.LastVxg[k] = 0;
        ds.LastVxq[k] = 0;
    }
    for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 4;
    ds.KraftVy[1] = 3;
    ds.KraftVy[2] = 5;
    ds.KraftVy[3] = 5;
    ds.LoadX[1] = 100;
    ds.KraftX1[1] = 100;
    ds.LastNg[1] = 3;
    ds.LastNq[1] = 4;
    ds.LastVyg[1] = 3;
    ds.LastVyq[1] = 4;
}

void setBracketDefaults(DesignState& ds)
{
    ds.KonAr1 = 35;
    ds.KonAr2 = 140;
    ds.KonH = 40;
    ds.KonB = 200;
    ds.KonBp = 20;
    ds.KonCp = 10;
    ds.KonBoltDs = 100;
    ds.KonBoltAnz = 2;
    ds.KonBoltX[1] = 50;
    ds.KonBoltX[2] = 150;
    ds.KonBerJ = BracketVariant::None;
    ds.KonDx = 25;
    ds.KonNd = 4;
    ds.KonVyd = 0;
    ds.KonVxd = 0;
    ds.KonMxd = 0;
    ds.KonMyd = 0;
    ds.KonMzd = 0;
    ds.KonX = 0;
    ds.KonAy = 110;
    ds.KonAx = 100;
    ds.KonAz = 35;
    ds.KonRiAb = 40;
    ds.Zahnschebendicke = 5;
    ds.SlotLength = 70;
    ds.LanglochEnable = 0;
    ds.DruckpunktEnable = 0;
}

} // namespace

void SetDefaultDesignState(DesignState& ds, Services& sv)
{
    ds.DefaultProjectName = QStringLiteral("Project");

    // Side bar and the one-time set-up of the pages and windows.
    for (int panel = 1; panel <= 8; ++panel)
        sv.shell.SetCategoryPanelHeight(panel, kCategoryPanelHeights[panel - 1]);
    for (PageId page : {PageId::Form01_Projektverwaltung, PageId::Form02_SchieneSchraube,
                        PageId::Form03_Beton, PageId::Form04_Bewehrung,
                        PageId::Form05_Zulagebewehrung, PageId::Form06_Randbewehrung,
                        PageId::Form07_Belastung, PageId::Form08_Ergebnis,
                        PageId::Form09_1_Konsolenabmessungen,
                        PageId::Form10_1_KonsolenBelastung})
        sv.pages.ClearPageInitialised(page);
    sv.report.ClearPageInitialised();
    sv.shell.ClearOptionPagesFilled();

    ds.Pi = 4.0 * std::atan(1.0);
    ds.CurrentViewMode = ViewLayout::All;
    ds.Randabstand1 = 150;
    ds.Randabstand2 = 150;
    ds.Randabstand3 = 150;
    ds.Randabstand4 = 150;
    ds.ChannelLength = 200;
    sv.pages.SetText(EditId::Form02_E_Lange, QString::number(ds.ChannelLength, 'f', 0));

    ds.BetonDicke = 240;
    ds.Anbauteildicke = 10;
    ds.Abstand = 0;
    ds.Einspanngrad = 1.0f;
    SetStandardAnchorCounts(ds, sv);

    ds.DimTickLength = 40;
    ds.DimDotRadius = 4;
    ds.LoadArrowLength = 50;
    ds.BarClearance = 5;
    ds.SilentCommit = 0;
    ds.Betongute = ConcreteClass::C30_37;
    ds.Werkstoffgute = ChannelMaterial::Galvanised;
    ds.AnchorType = 1;
    // The profile list will show "Alle Schienen" while the state holds profile 1.
    ds.Schienenprofil = ChannelProfile::P28_15;
    ds.SelectedProfile = 0;
    for (int p = 1; p <= 10; ++p) ds.Durchmesser[p] = BoltSize::M12;
    ds.Material = ChannelMaterial::Galvanised;
    ds.ProfilesToDesign = ds.ProfileCount;
    ds.DrawManualZoom = 0;
    ds.AnzahlLast = 1;
    ds.Lasttyp = LoadArrangement::Single;

    ds.Lastabst = 100;
    ds.VerschibDefEnable = 0;
    ds.VerschibDef = 50;
    ds.BemesEnable = 1;
    ds.WertYG = 1.35f;
    ds.WertYQ = 1.5f;
    ds.ReinforcementDensity = ReinforcementDensity::Unreinforced;
    ds.ResultsValid = 0;
    ds.BoltLengthChosen = 0;
    ds.BetonDeckung = 25;
    ds.Vgrund = 1;
    ds.EdgeDrawCap = 250;

    setReinforcementDefaults(ds);
    ds.Randabstand1Enable = 0;
    ds.Randabstand2Enable = 0;
    ds.Randabstand3Enable = 0;
    ds.Randabstand4Enable = 0;
    ds.Randabstand1EdgeProof = 0;
    ds.Randabstand2EdgeProof = 0;
    ds.Randabstand3EdgeProof = 0;
    ds.Randabstand4EdgeProof = 0;
    ds.CalcOption = CalculationOption::Assessment;
    ds.AllowedUtilisation = 1.0f;

    setLoadTableDefaults(ds);

    setBracketDefaults(ds);
    StoreSectionAndFactorTables(ds);
    FillConcreteClasses(ds, sv);
    StoreResistanceTables(ds);
}

namespace {
const ConcreteEntry* ConcreteEntries(bool additional)
{
    return additional ? kConcreteListWithCubes : kConcreteList;
}

int ConcreteEntryCount(bool additional)
{
    return additional ? ConcreteClass::CountWithAdditional : ConcreteClass::Count;
}

QString ConcreteEntryText(const ConcreteEntry& e, const Services& sv)
{
    return e.name ? QString::fromLatin1(e.name)
                  : sv.pages.CubeText() + QStringLiteral(" %1 ").arg(static_cast<int>(e.cubeStrength))
                        + sv.pages.CubeUnitText();
}
} // namespace

void FillConcreteClasses(DesignState& ds, Services& sv)
{
    const bool additional = ds.ZusBetonEnab == 1;
    // The tick goes first: when it changes, its click handler rebuilds the
    // list itself, and the list built below then replaces that one instead
    // of being appended to it.
    sv.shell.SetAdditionalConcreteTick(additional);
    sv.pages.ClearItems(ListId::Form03_CB_Beton);

    const ConcreteEntry* entries = ConcreteEntries(additional);
    const int count = ConcreteEntryCount(additional);
    for (int i = 1; i <= count; ++i) {
        sv.pages.AddItem(ListId::Form03_CB_Beton, ConcreteEntryText(entries[i - 1], sv));
        ds.ConcreteCubeStrength[i] = entries[i - 1].cubeStrength;
    }
    // The list shows the class the position is designed with, so that the
    // page, the project row written from it and the run agree.
    const int shown = ds.Betongute >= 1 && ds.Betongute <= count ? ds.Betongute - 1 : kShownConcreteItem;
    sv.pages.SetText(ListId::Form03_CB_Beton, ConcreteEntryText(entries[shown], sv));
    sv.pages.SetItemIndex(ListId::Form03_CB_Beton, shown);
}

ConcreteClassPlace ConcreteClassOfCube(float cube, bool additional)
{
    // The cube strengths rise along both lists and name each entry once.
    const ConcreteEntry* entries = ConcreteEntries(additional);
    int found = 0;
    for (int i = 1; i <= ConcreteEntryCount(additional); ++i)
        if (entries[i - 1].cubeStrength <= cube) found = i;
    return {found, found >= 1 && entries[found - 1].cubeStrength == cube};
}

float ConcreteCubeStrengthAt(int place, bool additional)
{
    if (place < 1 || place > ConcreteEntryCount(additional))
        return 0;
    return ConcreteEntries(additional)[place - 1].cubeStrength;
}

ConcreteClassPlace ConcreteClassInList(int place, bool fromAdditional, bool toAdditional)
{
    if (place < 1 || place > ConcreteEntryCount(fromAdditional))
        return {place, true};
    // Both lists begin with the same class, so a class of one list always
    // has a place in the other.
    return ConcreteClassOfCube(ConcreteCubeStrengthAt(place, fromAdditional), toAdditional);
}

QString ConcreteClassText(int place, bool additional, const Services& sv)
{
    if (place < 1 || place > ConcreteEntryCount(additional))
        return {};
    return ConcreteEntryText(ConcreteEntries(additional)[place - 1], sv);
}

QString ConcreteClassTextOfCube(float cube, const Services& sv)
{
    const ConcreteClassPlace p = ConcreteClassOfCube(cube, true);
    if (p.place >= 1 && p.kept)
        return ConcreteClassText(p.place, true, sv);
    return QString::number(static_cast<double>(cube)) + QStringLiteral(" N/mm²");
}

ConcreteClassChange SetAdditionalConcrete(DesignState& ds, Services& sv, bool on)
{
    const bool was = ds.ZusBetonEnab == 1;
    ConcreteClassChange change;
    change.chosen = ConcreteClassText(ds.Betongute, was, sv);
    const ConcreteClassPlace moved = ConcreteClassInList(ds.Betongute, was, on);
    ds.ZusBetonEnab = on ? 1 : 0;
    ds.Betongute = moved.place;
    FillConcreteClasses(ds, sv);
    change.replaced = !moved.kept;
    change.now = ConcreteClassText(ds.Betongute, on, sv);
    return change;
}

void SetStandardAnchorCounts(DesignState& ds, Services& sv)
{
    const float L = ds.ChannelLength;
    int counts[10];
    bool standard = false;
    if (L <= 250) {
        std::copy(std::begin(kCountsUpTo250), std::end(kCountsUpTo250), counts);
        standard = true;
    } else if (L == kLengthWithOptionalAnchor) {
        const bool extra = sv.pages.IsChecked(CheckId::Form02_ChB_ZusSchAnker);
        for (int i = 0; i < 10; ++i)
            counts[i] = kCountsAt300[i] + (extra && kOptionalAnchorAt300[i] ? 1 : 0);
        standard = true;
    } else {
        for (const StandardLengthRow& row : kStandardCounts) {
            if (L == row.length) {
                std::copy(std::begin(row.counts), std::end(row.counts), counts);
                standard = true;
                break;
            }
        }
    }
    for (int p = 1; p <= 10; ++p) {
        const int n = standard ? counts[p - 1] : ds.AnzahlAnker[p];
        // A count kept from elsewhere is brought into range as well: fewer
        // than 2 anchors leave no spacing, more than 50 overflow the
        // per-anchor arrays.
        ds.AnzahlAnker[p] = std::clamp(n, kMinAnchors, kMaxAnchors);
    }
}

} // namespace brevanto
