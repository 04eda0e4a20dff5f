#pragma once
// Edge reinforcement page for shear: none, a straight edge bar, an edge bar
// with stirrups, or stirrups at the anchor that the design run sizes; for
// the last kind the stirrup inputs. Docked into side panel 6, whose height
// shows the stirrup inputs only for that kind.

#include "pages/common/PageForm.h"

#include <QStringList>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;

namespace brevanto {

class PageControlServices;
class VclComboBox;
class VclEdit;
class VclRadioButton;

class TForm06_Randbewehrung : public PageForm {
    Q_OBJECT
public:
    // Registers its controls with the page services the calculation reaches.
    TForm06_Randbewehrung(PageContext context, PageControlServices& controls);
    ~TForm06_Randbewehrung() override;

    // Fills the kind, bond and shape lists and docks both groups into
    // CategoryPanel6 once; the panel gets the height of the chosen kind.
    void InitPage();
    // EdgeReinforcementItemTexts (0..3), BondItemTexts and StirrupShapeItemTexts (0, 1).
    bool setTextField(const QString& name, int index, const QString& text) override;
    // After a language change: the kind, bond and shape lists from the new
    // texts, each on the item it stood on.
    void RebuildLanguageLists();

    void CB_RandBewehrungChange();
    void CB_DurchmesBugChange();
    void CB_AnzAnkerChange();
    void CB_Verbund2Change();
    void CB_Bugelform2Change();
    void E_SchenkelLgQExit();
    void RB_SteckerBuClick();
    void RB_GeschloseneBuClick();

    // Side-panel heights: the kind list alone, or with the stirrup inputs.
    static constexpr int kHeightKindOnly = 84;
    static constexpr int kHeightWithStirrups = 266;
    // Item of the shape list for stirrups with hooks.
    static constexpr int kHookedItem = 1;

    // The least leg of the stirrups at the anchor as the engineer entered it,
    // mm (the default until one is typed). A run, or the edge c1,1, shows in
    // the edit the leg it raised the current profile's to; that is a result,
    // and the project file keeps the entry.
    float EnteredLeg = 185.0f;

    QStringList EdgeReinforcementItemTexts{
        QStringLiteral("keine Randbewehrung Querzug"),
        QStringLiteral("gerade Randbewehrung \u2265 \u00f8 12 mm"),
        QStringLiteral("mit Randbewehrung und Bügel a \u2264 100 mm"),
        QStringLiteral("Berechnung der zusätzlichen Bewehrung am Anker")};
    QStringList BondItemTexts{QStringLiteral("gut (VB I)"), QStringLiteral("mäßig (VB II)")};
    QStringList StirrupShapeItemTexts{QStringLiteral("Gerade Bügel"), QStringLiteral("Bügel mit Haken")};

    QGroupBox* GrB_Randbewehrung;
    VclComboBox* CB_RandBewehrung;
    QGroupBox* GrB_Zugbewehrung2;
    VclRadioButton* RB_SteckerBu;
    VclRadioButton* RB_GeschloseneBu;
    QButtonGroup* stirrupTypeGroup;
    QLabel *L_DurchmesBug, *Label5;
    VclComboBox* CB_DurchmesBug;
    QLabel *L_AnzAnker, *Label6;
    VclComboBox* CB_AnzAnker;
    QLabel* L_SchenkelLgQ;
    VclEdit* E_SchenkelLgQ;
    QLabel* L_Verbund2;
    VclComboBox* CB_Verbund2;
    QLabel* L_Bugelform2;
    VclComboBox* CB_Bugelform2;
    // Never shown: holds the edge-bar diameter column of the page's row
    // ("6" ... "16", "12" chosen).
    VclComboBox* CB_DurchmesRand2;
    QLabel* L_DurchmesRand; // never shown, as its list

private:
    static constexpr int kPanel = 6; // the side panel the page docks into
    static constexpr int kHint = 61; // its hint picture
    // A list filled from a text field of the language routines.
    struct LanguageList {
        const char* name;
        QStringList* texts;
        VclComboBox* list;
    };
    std::array<LanguageList, 3> LanguageLists();
    void SetStirrupShape(int item, bool enabled);
    void RedrawAndWrite();
};

extern TForm06_Randbewehrung* Form06_Randbewehrung;

} // namespace brevanto
