/*
 * Translates the ids of lists, check controls, entry fields and pages into fixed text names. The
 * three ControlName overloads are chosen by the type of the id and answer with the page's name, a
 * dot and the control's name, while PageName answers with the page alone. The functions keep no
 * state and do not depend on one another, so they can be called in any order.
 */
#include "design/Services.h"

namespace brevanto {

// Every switch lists all enumerators, so a control added to an enum without
// its name here is a compiler warning.

QString ControlName(ListId id)
{
    // The text cannot be built from the enumerator, which shortens the page to its form number.
    // The page in front is needed to tell controls apart: CB_DurchmesBug exists on both Form05 and
    // Form06.
    switch (id) {
    case ListId::Form02_CB_Schienenprofil: return QStringLiteral("Form02_SchieneSchraube.CB_Schienenprofil");
    case ListId::Form02_CB_Durchmesser: return QStringLiteral("Form02_SchieneSchraube.CB_Durchmesser");
    case ListId::Form02_CB_Material: return QStringLiteral("Form02_SchieneSchraube.CB_Material");
    case ListId::Form02_CB_Werkstoffgute: return QStringLiteral("Form02_SchieneSchraube.CB_Werkstoffgute");
    case ListId::Form03_CB_Beton: return QStringLiteral("Form03_Beton.CB_Beton");
    case ListId::Form05_CB_DurchmesBug: return QStringLiteral("Form05_Zulagebewehrung.CB_DurchmesBug");
    case ListId::Form05_CB_Bugelform: return QStringLiteral("Form05_Zulagebewehrung.CB_Bugelform");
    case ListId::Form06_CB_RandBewehrung: return QStringLiteral("Form06_Randbewehrung.CB_RandBewehrung");
    case ListId::Form06_CB_DurchmesBug: return QStringLiteral("Form06_Randbewehrung.CB_DurchmesBug");
    case ListId::Form06_CB_Bugelform2: return QStringLiteral("Form06_Randbewehrung.CB_Bugelform2");
    case ListId::Form07_CB_Lasttyp: return QStringLiteral("Form07_Belastung.CB_Lasttyp");
    case ListId::Form02_CB_TypLange: return QStringLiteral("Form02_SchieneSchraube.CB_TypLange");
    }
    // Only a value outside the enumerators, such as a cast integer, gets here and receives an
    // empty name. A default label in its place would silence the warning about a forgotten
    // enumerator.
    return {};
}

QString ControlName(CheckId id)
{
    switch (id) {
    case CheckId::Form02_ChB_ZusSchAnker: return QStringLiteral("Form02_SchieneSchraube.ChB_ZusSchAnker");
    case CheckId::Form03_ChB_Randabstand1: return QStringLiteral("Form03_Beton.ChB_Randabstand1");
    case CheckId::Form03_ChB_Randabstand2: return QStringLiteral("Form03_Beton.ChB_Randabstand2");
    case CheckId::Form03_ChB_Randabstand3: return QStringLiteral("Form03_Beton.ChB_Randabstand3");
    case CheckId::Form03_ChB_Randabstand4: return QStringLiteral("Form03_Beton.ChB_Randabstand4");
    case CheckId::Form05_ChB_Zbewehrung: return QStringLiteral("Form05_Zulagebewehrung.ChB_Zbewehrung");
    // The RB_ controls share CheckId with the ChB_ ones, so this overload names both sorts.
    case CheckId::Form06_RB_GeschloseneBu: return QStringLiteral("Form06_Randbewehrung.RB_GeschloseneBu");
    case CheckId::Form06_RB_SteckerBu: return QStringLiteral("Form06_Randbewehrung.RB_SteckerBu");
    case CheckId::Form02_ChB_AnzahlAnker: return QStringLiteral("Form02_SchieneSchraube.ChB_AnzahlAnker");
    }
    return {};
}

QString ControlName(EditId id)
{
    switch (id) {
    case EditId::Form02_E_Lange: return QStringLiteral("Form02_SchieneSchraube.E_Lange");
    case EditId::Form02_E_AnzahlAnker: return QStringLiteral("Form02_SchieneSchraube.E_AnzahlAnker");
    case EditId::Form03_E_Randabstand3: return QStringLiteral("Form03_Beton.E_Randabstand3");
    case EditId::Form05_E_SchenkelLgZ: return QStringLiteral("Form05_Zulagebewehrung.E_SchenkelLgZ");
    case EditId::Form06_E_SchenkelLgQ: return QStringLiteral("Form06_Randbewehrung.E_SchenkelLgQ");
    case EditId::Form07_E_VerschibDef: return QStringLiteral("Form07_Belastung.E_VerschibDef");
    // The field names differ between the three Form09 pages: the second and third carry their
    // number inside the name, E_2_Kon_Dx and E_3_Kon_Dx, the first does not. A new entry copied
    // from a neighbour needs both parts adapted.
    case EditId::Form09_1_E_Kon_Dx: return QStringLiteral("Form09_1_Konsolenabmessungen.E_Kon_Dx");
    case EditId::Form09_2_E_2_Kon_Dx: return QStringLiteral("Form09_2_Konsolenabmessungen.E_2_Kon_Dx");
    case EditId::Form09_3_E_3_Kon_Dx: return QStringLiteral("Form09_3_Konsolenabmessungen.E_3_Kon_Dx");
    }
    return {};
}

QString PageName(PageId id)
{
    // Here the text equals the enumerator, and a page's text must also match the part before the
    // dot in its controls' names. The reverse does not hold for every control: Form09_2 and
    // Form09_3 appear in front of entry fields but have no PageId in this switch.
    switch (id) {
    case PageId::Form01_Projektverwaltung: return QStringLiteral("Form01_Projektverwaltung");
    case PageId::Form02_SchieneSchraube: return QStringLiteral("Form02_SchieneSchraube");
    case PageId::Form03_Beton: return QStringLiteral("Form03_Beton");
    case PageId::Form04_Bewehrung: return QStringLiteral("Form04_Bewehrung");
    case PageId::Form05_Zulagebewehrung: return QStringLiteral("Form05_Zulagebewehrung");
    case PageId::Form06_Randbewehrung: return QStringLiteral("Form06_Randbewehrung");
    case PageId::Form07_Belastung: return QStringLiteral("Form07_Belastung");
    case PageId::Form08_Ergebnis: return QStringLiteral("Form08_Ergebnis");
    case PageId::Form09_1_Konsolenabmessungen: return QStringLiteral("Form09_1_Konsolenabmessungen");
    case PageId::Form10_1_KonsolenBelastung: return QStringLiteral("Form10_1_KonsolenBelastung");
    }
    return {};
}

} // namespace brevanto
