// Where a value of the project file stands in the windows: the page (the
// side panel's caption) and the field (the caption of its label, tick or
// button), in the interface language, so that what Open read otherwise is
// named as the engineer sees it: "Schiene und Schraube → Schienenprofil".
#include "app/LanguageTexts.h"

#include <QString>

#include <cstring>

namespace brevanto {

namespace {

// One row of kPlaces, tying a stored column to the control whose caption names it. The pointers
// refer to string literals, so a row owns nothing and stays valid for the whole run. A row has one
// of two forms: column, window and control all filled, or all three null, which yields the caption
// of the page alone.
struct FieldPlace {
    // Table and column are compared with case through QLatin1String, which reads one character per
    // byte. The names in the rows keep to ASCII, as in BuroFirma; an umlaut saved as UTF-8 would
    // be read as two characters and the row would not match.
    const char* table;
    const char* column; // nullptr: every column of the table without a place of its own
    // FieldCaption appends this number to "CategoryPanel", so it is the number in the control's
    // name and not an index from zero: 10 gives CategoryPanel10.
    int panel;          // CategoryPanel1..10 of the main window
    // Window and control go to LookUpText as a pair and have to be both set or both null, because
    // FieldCaption tests the control alone before it uses the two.
    const char* window; // the window and control whose caption names the field
    const char* control;
};

// Window names, handed to LookUpText as they stand. They cannot be derived from the table names:
// the rows of Menu02_Schieneschraube point to Form02_SchieneSchraube, with a second capital S.
constexpr const char* kF01 = "Form01_Projektdaten";
constexpr const char* kF02 = "Form02_SchieneSchraube";
constexpr const char* kF03 = "Form03_Beton";
constexpr const char* kF04 = "Form04_Bewehrung";
constexpr const char* kF05 = "Form05_Zulagebewehrung";
constexpr const char* kF06 = "Form06_Randbewehrung";
constexpr const char* kF07 = "Form07_Belastung";
// Panels 9 and 10 have three windows each, one for each table variant. The same column leads to a
// different label by its table: KonAr1 is L_KonAr1 in Menu09_1, L_2_KonAr1 in Menu09_2 and
// L_3_KonAr1 in Menu09_3.
constexpr const char* kF091 = "Form09_1_Konsolenabmessungen";
constexpr const char* kF092 = "Form09_2_Konsolenabmessungen";
constexpr const char* kF093 = "Form09_3_Konsolenabmessungen";
constexpr const char* kF101 = "Form10_1_KonsolenBelastung";
constexpr const char* kF102 = "Form10_2_KonsolenBelastung";
constexpr const char* kF103 = "Form10_3_KonsolenBelastung";

// Table and column form the key together, since column names repeat: DurchmesBug and AnzAnker
// stand under both Menu05_Zulagebewehrung and Menu06_Rbewehrung. The control is written out
// because it does not follow from the column: KonRiAb is labelled by L_2_KonA, KonBoltDs by
// L_KonDS. Columns may share a caption, as Betongute and BetonguteWurfel do, or KonDx and
// KonDxEnable. Menu01_Projektverwaltung and Menu04_Bewehrung have no row with a null column, so a
// column of theirs that is not listed gets an empty caption.
const FieldPlace kPlaces[] = {
    {"Menu01_Projektverwaltung", "Bauvorhaben", 1, kF01, "L_Bauvorhaben"},
    {"Menu01_Projektverwaltung", "Bauteil", 1, kF01, "L_Bauteil"},
    {"Menu01_Projektverwaltung", "BuroFirma", 1, kF01, "L_BuroFirma"},
    {"Menu01_Projektverwaltung", "Bearbeiter", 1, kF01, "L_Bearbeiter"},
    {"Menu01_Projektverwaltung", "Datum", 1, kF01, "L_Datum"},
    {"Menu01_Position", "PositionNames", 1, "Form01_Projektverwaltung", "PositionColumnText"},
    {"Menu01_Position", "PositionStuk", 1, "Form01_EditPosition", "L_Stuckzahl"},
    {"Menu01_Position", nullptr, 1, nullptr, nullptr},
    {"Menu02_Schieneschraube", "Material", 2, kF02, "L_Material"},
    {"Menu02_Schieneschraube", "Schienenprofil", 2, kF02, "L_Schienenprofil"},
    {"Menu02_Schieneschraube", "TypLange", 2, kF02, "L_TypLange"},
    {"Menu02_Schieneschraube", "Lange", 2, kF02, "L_Lange"},
    {"Menu02_Schieneschraube", "Edit_Lange", 2, kF02, "L_Lange"},
    {"Menu02_Schieneschraube", "AnzahlAnkerEnable", 2, kF02, "ChB_AnzahlAnker"},
    {"Menu02_Schieneschraube", "AnzahlAnker", 2, kF02, "ChB_AnzahlAnker"},
    {"Menu02_Schieneschraube", "Anbauteildicke", 2, kF02, "L_Anbauteildicke"},
    {"Menu02_Schieneschraube", "Werkstoffgute", 2, kF02, "L_Werkstoffgute"},
    {"Menu02_Schieneschraube", "Durchmesser", 2, kF02, "L_Durchmesser"},
    {"Menu02_Schieneschraube", "AbstMontEnable", 2, kF02, "ChB_AbstMont"},
    {"Menu02_Schieneschraube", "Abstand", 2, kF02, "L_Abstand"},
    {"Menu02_Schieneschraube", "Einspanngrad", 2, kF02, "L_Einspanngrad"},
    {"Menu02_Schieneschraube", "LanglochEnable", 2, kF02, "ChB_Langloch"},
    {"Menu02_Schieneschraube", "Zahnschebendicke", 2, kF02, "L_Zahnschebendicke"},
    {"Menu02_Schieneschraube", "KonsoleEinspanngrad", 2, kF02, "L_KonsoleEinspanngrad"},
    {"Menu02_Schieneschraube", nullptr, 2, nullptr, nullptr},
    {"Menu03_Beton", "BetonNormal", 3, kF03, "RB_BetonNormal"},
    {"Menu03_Beton", "BetonLeicht", 3, kF03, "RB_BetonLeicht"},
    {"Menu03_Beton", "Betongute", 3, kF03, "L_Betongute"},
    {"Menu03_Beton", "BetonguteWurfel", 3, kF03, "L_Betongute"},
    {"Menu03_Beton", "BetonRohdichte", 3, kF03, "L_BetonRohdichte"},
    {"Menu03_Beton", "Vgrund", 3, kF03, "L_Vgrund"},
    {"Menu03_Beton", "BetonDicke", 3, kF03, "L_BetonDicke"},
    {"Menu03_Beton", "BetonDeckung", 3, kF03, "L_BetonDeckung"},
    {"Menu03_Beton", "Randabstand1", 3, kF03, "ChB_Randabstand1"},
    {"Menu03_Beton", "Randabstand2", 3, kF03, "ChB_Randabstand2"},
    {"Menu03_Beton", "Randabstand3", 3, kF03, "ChB_Randabstand3"},
    {"Menu03_Beton", "Randabstand4", 3, kF03, "ChB_Randabstand4"},
    {"Menu03_Beton", nullptr, 3, nullptr, nullptr},
    {"Menu04_Bewehrung", "Unbewehrter", 4, kF04, "RB_Unbewehrter"},
    {"Menu04_Bewehrung", "Normal", 4, kF04, "RB_Normal"},
    {"Menu04_Bewehrung", "Dicht", 4, kF04, "RB_Dicht"},
    {"Menu05_Zulagebewehrung", "ZbewehrungEnable", 5, kF05, "ChB_Zbewehrung"},
    {"Menu05_Zulagebewehrung", "DurchmesBug", 5, kF05, "L_DurchmesBug"},
    {"Menu05_Zulagebewehrung", "AnzAnker", 5, kF05, "L_AnzAnker"},
    {"Menu05_Zulagebewehrung", "minSchenkelLgZ", 5, kF05, "L_SchenkelLgZ"},
    {"Menu05_Zulagebewehrung", "Verbund", 5, kF05, "L_Verbund"},
    {"Menu05_Zulagebewehrung", "Bugelform", 5, kF05, "L_Bugelform"},
    {"Menu05_Zulagebewehrung", nullptr, 5, nullptr, nullptr},
    {"Menu06_Rbewehrung", "SteckerBu", 6, kF06, "RB_SteckerBu"},
    {"Menu06_Rbewehrung", "GeschloseneBu", 6, kF06, "RB_GeschloseneBu"},
    {"Menu06_Rbewehrung", "DurchmesRand2", 6, kF06, "L_DurchmesRand"},
    {"Menu06_Rbewehrung", "DurchmesBug", 6, kF06, "L_DurchmesBug"},
    {"Menu06_Rbewehrung", "AnzAnker", 6, kF06, "L_AnzAnker"},
    {"Menu06_Rbewehrung", "minSchenkelLgQ", 6, kF06, "L_SchenkelLgQ"},
    {"Menu06_Rbewehrung", "Verbund2", 6, kF06, "L_Verbund2"},
    {"Menu06_Rbewehrung", "Bugelform2", 6, kF06, "L_Bugelform2"},
    {"Menu06_Rbewehrung", nullptr, 6, nullptr, nullptr},
    {"Menu07_Belastung", "Lasttyp", 7, kF07, "L_Lasttyp"},
    {"Menu07_Belastung", "BemesEnable", 7, kF07, "ChB_Bemes"},
    {"Menu07_Belastung", "WertYG", 7, kF07, "L_WertYG"},
    {"Menu07_Belastung", "WertYQ", 7, kF07, "L_WertYQ"},
    {"Menu07_Belastung", "Lastabst", 7, kF07, "L_Lastabst"},
    {"Menu07_Belastung", "AnzahlLast", 7, kF07, "L_AnzahlLast"},
    {"Menu07_Belastung", "VerschibDefEnable", 7, kF07, "ChB_VerschibDef"},
    {"Menu07_Belastung", "VerschibDef", 7, kF07, "ChB_VerschibDef"},
    {"Menu07_Belastung", nullptr, 7, nullptr, nullptr},
    {"Menu07_LastGrid", nullptr, 7, nullptr, nullptr},
    {"Menu09_1_Konsolenabmessungen", "KonAr1", 9, kF091, "L_KonAr1"},
    {"Menu09_1_Konsolenabmessungen", "KonAr2", 9, kF091, "L_KonAr2"},
    {"Menu09_1_Konsolenabmessungen", "KonH", 9, kF091, "L_KonH"},
    {"Menu09_1_Konsolenabmessungen", "KonB", 9, kF091, "L_KonB"},
    {"Menu09_1_Konsolenabmessungen", "DruckpunktEnable", 9, kF091, "ChB_Druckpunkt"},
    {"Menu09_1_Konsolenabmessungen", "KonBp", 9, kF091, "L_KonBp"},
    {"Menu09_1_Konsolenabmessungen", "KonCp", 9, kF091, "L_KonCp"},
    {"Menu09_1_Konsolenabmessungen", "KonBoltDs", 9, kF091, "L_KonDS"},
    {"Menu09_1_Konsolenabmessungen", "KonBoltAnz", 9, kF091, "L_KonAnz"},
    {"Menu09_1_Konsolenabmessungen", "KonDxEnable", 9, kF091, "ChB_Kon_Dx"},
    {"Menu09_1_Konsolenabmessungen", "KonDx", 9, kF091, "ChB_Kon_Dx"},
    {"Menu09_2_Konsolenabmessungen", "KonAr1", 9, kF092, "L_2_KonAr1"},
    {"Menu09_2_Konsolenabmessungen", "KonAr2", 9, kF092, "L_2_KonAr2"},
    {"Menu09_2_Konsolenabmessungen", "KonH", 9, kF092, "L_2_KonH"},
    {"Menu09_2_Konsolenabmessungen", "KonB", 9, kF092, "L_2_KonB"},
    {"Menu09_2_Konsolenabmessungen", "KonRiAb", 9, kF092, "L_2_KonA"},
    {"Menu09_2_Konsolenabmessungen", "KonBoltDs", 9, kF092, "L_2_KonDS"},
    {"Menu09_2_Konsolenabmessungen", "KonBoltAnz", 9, kF092, "L_2_KonAnz"},
    {"Menu09_2_Konsolenabmessungen", "KonDxEnable", 9, kF092, "ChB_2_Kon_Dx"},
    {"Menu09_2_Konsolenabmessungen", "KonDx", 9, kF092, "ChB_2_Kon_Dx"},
    {"Menu09_3_Konsolenabmessungen", "KonX", 9, kF093, "L_3_KonX"},
    {"Menu09_3_Konsolenabmessungen", "KonAr1", 9, kF093, "L_3_KonAr1"},
    {"Menu09_3_Konsolenabmessungen", "KonAr2", 9, kF093, "L_3_KonAr2"},
    {"Menu09_3_Konsolenabmessungen", "KonB", 9, kF093, "L_3_KonB"},
    {"Menu09_3_Konsolenabmessungen", "DruckpunktEnable", 9, kF093, "ChB_3_Druckpunkt"},
    {"Menu09_3_Konsolenabmessungen", "KonBp", 9, kF093, "L_3_KonBp"},
    {"Menu09_3_Konsolenabmessungen", "KonCp", 9, kF093, "L_3_KonCp"},
    {"Menu09_3_Konsolenabmessungen", "KonDxEnable", 9, kF093, "ChB_3_Kon_Dx"},
    {"Menu09_3_Konsolenabmessungen", "KonDx", 9, kF093, "ChB_3_Kon_Dx"},
    {"Menu09_1_Konsolenabmessungen", nullptr, 9, nullptr, nullptr},
    {"Menu09_2_Konsolenabmessungen", nullptr, 9, nullptr, nullptr},
    {"Menu09_3_Konsolenabmessungen", nullptr, 9, nullptr, nullptr},
    {"Menu09_3_BoltGrid", nullptr, 9, nullptr, nullptr},
    {"Menu10_1_KonsolenBelastung", "KonAx", 10, kF101, "L_KonAx"},
    {"Menu10_1_KonsolenBelastung", "KonAz", 10, kF101, "L_KonAz"},
    {"Menu10_1_KonsolenBelastung", "KonNd", 10, kF101, "L_KonNd"},
    {"Menu10_1_KonsolenBelastung", "KonVyd", 10, kF101, "L_KonVyd"},
    {"Menu10_1_KonsolenBelastung", "KonVxd", 10, kF101, "L_KonVxd"},
    {"Menu10_1_KonsolenBelastung", "BrandbelastungEnable", 10, kF101, "ChB_Brandbelastung"},
    {"Menu10_1_KonsolenBelastung", "Feuerwiderst", 10, kF101, "L_Feuerwiderst"},
    {"Menu10_1_KonsolenBelastung", "Beflammungs", 10, kF101, "L_Beflammungs"},
    {"Menu10_2_KonsolenBelastung", "KonAy", 10, kF102, "L_2_KonAy"},
    {"Menu10_2_KonsolenBelastung", "KonAz", 10, kF102, "L_2_KonAz"},
    {"Menu10_2_KonsolenBelastung", "KonNd", 10, kF102, "L_2_KonNd"},
    {"Menu10_2_KonsolenBelastung", "KonVyd", 10, kF102, "L_2_KonVyd"},
    {"Menu10_2_KonsolenBelastung", "KonVxd", 10, kF102, "L_2_KonVxd"},
    {"Menu10_2_KonsolenBelastung", "BrandbelastungEnable", 10, kF102, "ChB_2_Brandbelastung"},
    {"Menu10_2_KonsolenBelastung", "Feuerwiderst", 10, kF102, "L_2_Feuerwiderst"},
    {"Menu10_2_KonsolenBelastung", "Beflammungs", 10, kF102, "L_2_Beflammungs"},
    {"Menu10_3_KonsolenBelastung", "KonAx", 10, kF103, "L_3_KonAx"},
    {"Menu10_3_KonsolenBelastung", "KonAy", 10, kF103, "L_3_KonAy"},
    {"Menu10_3_KonsolenBelastung", "KonNd", 10, kF103, "L_3_KonNd"},
    {"Menu10_3_KonsolenBelastung", "KonVyd", 10, kF103, "L_3_KonVyd"},
    {"Menu10_3_KonsolenBelastung", "KonVxd", 10, kF103, "L_3_KonVxd"},
    {"Menu10_3_KonsolenBelastung", "KonMzd", 10, kF103, "L_3_KonMzd"},
    {"Menu10_3_KonsolenBelastung", "KonMxd", 10, kF103, "L_3_KonMxd"},
    {"Menu10_3_KonsolenBelastung", "KonMyd", 10, kF103, "L_3_KonMyd"},
    {"Menu10_3_KonsolenBelastung", "BrandbelastungEnable", 10, kF103, "ChB_3_Brandbelastung"},
    {"Menu10_3_KonsolenBelastung", "Feuerwiderst", 10, kF103, "L_3_Feuerwiderst"},
    {"Menu10_3_KonsolenBelastung", "Beflammungs", 10, kF103, "L_3_Beflammungs"},
    {"Menu10_1_KonsolenBelastung", nullptr, 10, nullptr, nullptr},
    {"Menu10_2_KonsolenBelastung", nullptr, 10, nullptr, nullptr},
    {"Menu10_3_KonsolenBelastung", nullptr, 10, nullptr, nullptr},
};

// A caption as the window shows it: without the accelerator's '&' and the
// trailing colon or question mark.
QString Shown(QString caption)
{
    // Removes each '&' wherever it stands, so "Schienen&profil:" ends up as "Schienenprofil".
    caption.remove(QLatin1Char('&'));
    // Trailing blanks have to go before the loop, which looks at the last character only: in
    // "Name: " a blank would hide the colon.
    caption = caption.trimmed();
    // A loop, because both marks can follow each other: "Bemessung ?:" loses the colon first and
    // the question mark next. An empty caption ends it at once.
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char('?')))
        caption.chop(1);
    // The second trim takes the blank that stood before the removed marks, here the one left in
    // "Bemessung ".
    return caption.trimmed();
}

} // namespace

// Finds the best row for the column and turns it into "page → field", or into the page alone for a
// column without a caption of its own. An empty result means that the table is unknown or has no
// row that fits. For Menu02_Schieneschraube and Schienenprofil it takes the caption of
// CategoryPanel2 and joins that of L_Schienenprofil in Form02_SchieneSchraube.
QString FieldCaption(const QString& table, const QString& column, int language)
{
    // Holds the table's catch-all row while the search goes on, and the exact row once there is
    // one. It points into the constant array, so it stays valid after the loop.
    const FieldPlace* found = nullptr;
    // The search does not depend on where a catch-all row stands. Those of Menu09_1 follow the
    // rows of all three Menu09 tables, and placing them first would give the same captions.
    for (const FieldPlace& f : kPlaces) {
        if (table != QLatin1String(f.table))
            continue;
        // An exact row replaces a catch-all found earlier and ends the search, so the first of two
        // equal rows would count. The null test comes first to keep a catch-all row out of the
        // comparison, where an empty column name could otherwise equal it.
        if (f.column && column == QLatin1String(f.column)) {
            found = &f;
            break;
        }
        // Remembers the first catch-all row but does not stop, since a more precise row may still
        // follow. For a column that is not listed, such as one of Menu07_LastGrid, the loop runs
        // to the end and this row remains.
        if (!f.column && !found)
            found = &f;
    }
    // The caller gets an empty string here and not a bare arrow, so emptiness can be used as the
    // sign that no place is known.
    if (!found)
        return {};
    // Kept in a variable of its own because constData() points into it: the name has to outlive
    // the LookUpText call on the next line.
    const QByteArray panel = "CategoryPanel" + QByteArray::number(found->panel);
    // The page captions belong to the main window, so the lookup uses Form00_Haupt and not the
    // window of the row. This part is needed for both kinds of row.
    const QString page = Shown(LookUpText("Form00_Haupt", panel.constData(), language));
    // Has to come before the last lookup: a catch-all row has neither window nor control, and null
    // pointers would go to LookUpText.
    if (!found->control)
        return page;
    // Each caption is cleaned by itself before joining. Cleaning the joined text would leave a
    // colon at the end of the page's part, in front of the arrow.
    return page + QStringLiteral(" → ") + Shown(LookUpText(found->window, found->control, language));
}

} // namespace brevanto
