#pragma once
// Reinforcement page: how densely the concrete member is reinforced
// (unreinforced, normal, dense). Docked into side panel 4.

#include "pages/common/PageForm.h"

class QButtonGroup;
class QGroupBox;

namespace brevanto {

class PageControlServices;
class VclRadioButton;

class TForm04_Bewehrung : public PageForm {
    Q_OBJECT
public:
    // Registers its controls with the page services the calculation reaches.
    TForm04_Bewehrung(PageContext context, PageControlServices& controls);
    ~TForm04_Bewehrung() override;

    // Docks the group into CategoryPanel4 once.
    void InitPage();
    bool setTextField(const QString&, int, const QString&) override { return false; }

    void RB_UnbewehrterClick();
    void RB_NormalClick();
    void RB_DichtClick();

    QGroupBox* GrB_Bewehrung;
    VclRadioButton* RB_Unbewehrter;
    VclRadioButton* RB_Normal;
    VclRadioButton* RB_Dicht;
    QButtonGroup* densityGroup;

private:
    static constexpr int kPanel = 4; // the side panel the page docks into
    void StoreDensity(int density);
};

extern TForm04_Bewehrung* Form04_Bewehrung;

} // namespace brevanto
