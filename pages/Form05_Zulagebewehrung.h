#pragma once
// Supplementary tension reinforcement page: whether stirrups hang the
// anchor loads back into the member, with their diameter, number per anchor,
// least leg length, bond condition and shape. Docked into side panel 5.

#include "pages/common/PageForm.h"

#include <QStringList>

class QGroupBox;
class QLabel;

namespace brevanto {

class PageControlServices;
class VclCheckBox;
class VclComboBox;
class VclEdit;

class TForm05_Zulagebewehrung : public PageForm {
    Q_OBJECT
public:
    // Registers its controls with the page services the calculation reaches.
    TForm05_Zulagebewehrung(PageContext context, PageControlServices& controls);
    ~TForm05_Zulagebewehrung() override;

    // Fills the bond and shape lists and docks the group into CategoryPanel5 once.
    void InitPage();
    // BondItemTexts and StirrupShapeItemTexts (entries 0 and 1).
    bool setTextField(const QString& name, int index, const QString& text) override;
    // After a language change: the bond and shape lists from the new texts,
    // each on the item it stood on.
    void RebuildLanguageLists();

    void ChB_ZbewehrungClick();
    void CB_DurchmesBugChange();
    void CB_AnzAnkerChange();
    void CB_VerbundChange();
    void CB_BugelformChange();
    void E_SchenkelLgZExit();

    // Language texts of the lists: good and moderate bond; straight and hooked.
    QStringList BondItemTexts{QStringLiteral("gut (VB I)"), QStringLiteral("mäßig (VB II)")};
    QStringList StirrupShapeItemTexts{QStringLiteral("Gerade Bügel"), QStringLiteral("Bügel mit Haken")};

    QGroupBox* GrB_Zulagebewehrung;
    VclCheckBox* ChB_Zbewehrung;
    QLabel *L_DurchmesBug, *Label1;
    VclComboBox* CB_DurchmesBug;
    QLabel *L_AnzAnker, *Label2;
    VclComboBox* CB_AnzAnker;
    QLabel* L_SchenkelLgZ;
    VclEdit* E_SchenkelLgZ;
    QLabel* L_Verbund;
    VclComboBox* CB_Verbund;
    QLabel* L_Bugelform;
    VclComboBox* CB_Bugelform;

    // Item of the shape list for stirrups with hooks.
    static constexpr int kHookedItem = 1;

    // The least leg as the engineer entered it, mm (the default until one is
    // typed). A run shows in the edit the leg it raised the current profile's
    // to; that is a result, and the project file keeps the entry.
    float EnteredLeg = 180.0f;

private:
    static constexpr int kPanel = 5; // the side panel the page docks into
    static constexpr int kHint = 51; // its hint picture
    // The twelve inputs that follow the tick.
    QList<QWidget*> TickedInputs() const;
    void ShowCurrentLeg();
    void RedrawAndWrite();
};

extern TForm05_Zulagebewehrung* Form05_Zulagebewehrung;

} // namespace brevanto
