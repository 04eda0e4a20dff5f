#pragma once
// Channel and T-bolt page: channel material, profile, length and anchor
// count, fixture thickness; bolt material and size, stand-off installation
// with its restraint degree, or with a bracket the slotted holes, serrated
// washer and the bracket's restraint degree. Docked into side panel 2.

#include "widgets/VclControls.h"
#include "pages/common/PageForm.h"

#include <QStringList>

class QGroupBox;
class QLabel;

namespace brevanto {

class PageControlServices;

class TForm02_SchieneSchraube : public PageForm {
    Q_OBJECT
public:
    TForm02_SchieneSchraube(PageContext context, PageControlServices& controls);
    ~TForm02_SchieneSchraube() override;

    void InitPage();
    void FillProfileList();
    // T-bolt group for a position with a bracket (true) or without: the
    // bracket controls take the stand-off controls' places, and the tick of
    // the set that is hidden is cleared (its click handler runs).
    void SetBracketLayout(bool bracket);
    // After a language change: every list again from the new texts, each on
    // the entry it stood on.
    void RebuildLanguageLists();

    bool setTextField(const QString& name, int index, const QString& text) override;

    // Handlers.
    void CB_MaterialChange();
    void CB_SchienenprofilChange();
    void CB_TypLangeChange();
    void CB_LangeChange();
    void E_LangeExit();
    void ChB_AnzahlAnkerClick();
    void E_AnzahlAnkerExit();
    void ChB_ZusSchAnkerClick();
    void E_AnbauteildickeExit();
    void E_AnbauteildickeEnter() {}
    void CB_WerkstoffguteChange();
    void CB_DurchmesserChange();
    void ChB_AbstMontClick();
    void E_AbstandExit();
    // Shared by both restraint-degree edits; `edit` is the one left.
    void E_EinspanngradExit(VclEdit* edit);
    void ChB_LanglochClick();
    void E_ZahnschebendickeExit();

    // Text fields of the language routines.
    QStringList MaterialItemTexts{QString(), QString()};
    QString AllChannelsText;
    QStringList LengthTypeItemTexts{QString(), QString()};
    QStringList SteelGradeItemTexts{QString(), QString()};

    // Controls.
    QGroupBox *GrB_Schiene, *GrB_Schraube;
    QLabel *L_Material, *L_Schienenprofil, *L_TypLange, *L_Lange, *Label3, *L_Anbauteildicke;
    VclComboBox *CB_Material, *CB_Schienenprofil, *CB_TypLange, *CB_Lange;
    VclEdit *E_Lange, *E_AnzahlAnker, *E_Anbauteildicke;
    VclCheckBox *ChB_AnzahlAnker, *ChB_ZusSchAnker;
    QLabel *L_Werkstoffgute, *L_Durchmesser;
    VclComboBox *CB_Werkstoffgute, *CB_Durchmesser;
    VclCheckBox* ChB_AbstMont;
    QLabel *L_Abstand, *Label2, *L_Einspanngrad, *Label4, *Label5;
    VclEdit *E_Abstand, *E_Einspanngrad;
    VclCheckBox* ChB_Langloch;
    QLabel *L_Zahnschebendicke, *Label9, *L_KonsoleEinspanngrad, *Label10, *Label11;
    VclEdit *E_Zahnschebendicke, *E_KonsoleEinspanngrad;

private:
    void BuildControls();
    void ConnectHandlers();
    // The profile chosen in the list (item 0: left to the design run) and
    // what follows from it; shared by the profile and the material change.
    void ApplyProfileChoice();
    void ShowAnchorCount();
    void StoreSpacing();
    // Unless SilentCommit is set: the channel views, then the bracket views
    // with a bracket variant.
    void RedrawChannelThenBracketUnlessSilent();
    void WriteRow();
    bool UserDefinedLength() const;
    // The T-bolt group's two sets, each led by its tick: stand-off
    // installation, and a bracket through slotted holes.
    QList<QWidget*> standOffControls_, slottedControls_;
};

extern TForm02_SchieneSchraube* Form02_SchieneSchraube;

} // namespace brevanto
