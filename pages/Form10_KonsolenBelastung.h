#pragma once
// Bracket load pages of the three bracket variants: the load point on the
// bracket (two distances) and the design forces there; the general bracket
// also takes three moments. One base holds the shared controls and handlers;
// the variants differ in names, the distances' limits and the moments.
// Docked into side panel 10. The fire-exposure controls stay inert.

#include "design/DesignState.h"
#include "pages/common/PageForm.h"

#include <QColor>

class QComboBox;
class QGroupBox;
class QLabel;

namespace brevanto {

class VclCheckBox;
class VclComboBox;
class VclEdit;

class TForm10_KonsolenBelastungBase : public PageForm {
    Q_OBJECT
public:
    ~TForm10_KonsolenBelastungBase() override;
    void InitPage();
    // Shows the design state's load point, forces and moments (the fill of
    // the pages); docks nothing.
    void FillFromState();
    int variant() const { return variant_; }
    void WriteRow();
    // The page has no text fields of its own.
    bool setTextField(const QString&, int, const QString&) override { return false; }

    // Exit handlers of the two distances, the forces and the moments.
    void FirstDistanceExit();
    void SecondDistanceExit();
    void ForceExit(VclEdit* edit, float DesignState::*field);
    // Change of a fire list: the focus goes to the main window's sink.
    void FireListChange();

    // Edits by role; their object names are the variant's (E_KonAx,
    // E_2_KonAy, E_3_KonAx for the first distance, ...).
    VclEdit *E_First, *E_Second, *E_Nd, *E_Vyd, *E_Vxd;
    VclEdit *E_Mzd = nullptr, *E_Mxd = nullptr, *E_Myd = nullptr; // variant 3
    QLabel *L_First, *L_Second, *L_Nd, *L_Vyd, *L_Vxd, *L_Mzd = nullptr, *L_Mxd = nullptr, *L_Myd = nullptr;
    QGroupBox* GrB_KonsoleBelastung;
    VclCheckBox* ChB_Brandbelastung;
    QLabel *L_Feuerwiderst, *L_Beflammungs;
    VclComboBox *CB_Feuerwiderst, *CB_Beflammungs;

    // Design-state fields of the two distances.
    float DesignState::*firstField;
    float DesignState::*secondField;

protected:
    struct Names {
        const char* page;
        const char* box;
        const char* prefix; // "", "2_", "3_"
        const char* first;  // "KonAx" ...
        const char* second;
        const char* firstSymbol;
        const char* secondSymbol;
    };
    TForm10_KonsolenBelastungBase(const Names& names, int variant, float DesignState::*first,
                                  float DesignState::*second, bool moments, PageContext context);
    float FirstLimit() const;
    float SecondLimit() const;

private:
    // `colour`: the colour of the force the symbol names (none: the text's).
    VclEdit* Row(const QString& editName, const QString& labelName, int y, QLabel*& caption, const QString& symbol,
                 QColor colour = QColor());
    void DistanceExit(VclEdit* edit, float DesignState::*field, float limit);
    void Finish();
    int variant_;
};

class TForm10_1_KonsolenBelastung : public TForm10_KonsolenBelastungBase {
    Q_OBJECT
public:
    explicit TForm10_1_KonsolenBelastung(PageContext context);
};
class TForm10_2_KonsolenBelastung : public TForm10_KonsolenBelastungBase {
    Q_OBJECT
public:
    explicit TForm10_2_KonsolenBelastung(PageContext context);
};
class TForm10_3_KonsolenBelastung : public TForm10_KonsolenBelastungBase {
    Q_OBJECT
public:
    explicit TForm10_3_KonsolenBelastung(PageContext context);
};

extern TForm10_1_KonsolenBelastung* Form10_1_KonsolenBelastung;
extern TForm10_2_KonsolenBelastung* Form10_2_KonsolenBelastung;
extern TForm10_3_KonsolenBelastung* Form10_3_KonsolenBelastung;

} // namespace brevanto
