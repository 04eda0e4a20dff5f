#pragma once
// Concrete page: normal concrete (lightweight shown, never enabled), class,
// anchorage base, member thickness, cover and up to four edge distances, each
// present only while its tick is set. Docked into side panel 3.

#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "pages/common/PageForm.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;

namespace brevanto {

class PageControlServices;

class TForm03_Beton : public PageForm {
    Q_OBJECT
public:
    TForm03_Beton(PageContext context, PageControlServices& controls);
    ~TForm03_Beton() override;

    void InitPage();
    // After a profile change: the ticked edges c1,1, c1,2, c2,2, c2,1 and the
    // thickness are committed again, into the new profile's ranges.
    void FitToProfile();
    // After a language change: the class and condition lists from the new
    // texts, each on the entry it stood on.
    void RebuildLanguageLists();

    bool setTextField(const QString& name, int index, const QString& text) override;

    // Handlers.
    void RB_BetonNormalClick();
    void CB_BetonChange();
    void CB_VgrundChange();
    void E_Randabstand4Exit();
    void E_Randabstand3Exit();
    void E_Randabstand1Exit();
    void E_Randabstand2Exit();
    void E_BetonDickeExit();
    void E_BetonDeckungExit();
    void ChB_Randabstand4Click();
    void ChB_Randabstand3Click();
    void ChB_Randabstand1Click();
    void ChB_Randabstand2Click();

    // Text fields of the language routines.
    QStringList CubeStrengthTexts{QString(), QString()};
    QStringList ConcreteConditionItemTexts{QString(), QString()};

    // Controls.
    QGroupBox* GrB_Beton;
    VclRadioButton *RB_BetonNormal, *RB_BetonLeicht;
    QLabel *L_Betongute, *L_BetonRohdichte, *L_Vgrund, *L_BetonDicke, *L_BetonDeckung;
    VclComboBox *CB_Beton, *CB_BetonRohdichte, *CB_Vgrund;
    QLabel *Label13, *Label14;
    VclEdit *E_BetonDicke, *E_BetonDeckung;
    VclCheckBox *ChB_Randabstand4, *ChB_Randabstand3, *ChB_Randabstand1, *ChB_Randabstand2;
    VclEdit *E_Randabstand4, *E_Randabstand3, *E_Randabstand1, *E_Randabstand2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label12;

private:
    // One edge: its tick, edit, symbol labels and design-state fields.
    struct Edge {
        VclCheckBox* tick;
        VclEdit* edit;
        QList<QLabel*> symbols;
        float DesignState::*value;
        int32_t DesignState::*present;
        bool acrossChannel; // c1,x; else c2,x beyond a channel end
        bool firstEnd;      // c2,1
    };
    void BuildControls();
    void ConnectHandlers();
    void EdgeExit(const Edge& edge);
    void EdgeTicked(const Edge& edge);
    void WriteRow();
    std::array<Edge, 4> edges_{}; // c1,1, c1,2, c2,1, c2,2
};

extern TForm03_Beton* Form03_Beton;

} // namespace brevanto
