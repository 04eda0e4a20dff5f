/*
 * Copies captions, selected texts and check states from the input pages and the result window into
 * one struct. The pages are reached through global pointers, each tested first, so a page that
 * does not exist leaves its fields at their defaults. The design state supplies only the rail
 * profile and the bolt index; the rest is read from the widgets at the moment of the call.
 */
#include "report/ReportPageInputs.h"

#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/FormErgebnis.h"

namespace brevanto {

ReportPageInputs ReadReportPageInputs(const DesignState& ds)
{
    ReportPageInputs in;
    const int p = ds.Schienenprofil;
    if (auto* f = Form02_SchieneSchraube) {
        // Profile and bolt are looked up by the indices stored in the design state, not by the
        // boxes' current selection. Durchmesser holds one bolt index per profile, so p must be a
        // valid index into it.
        in.profileText = f->CB_Schienenprofil->itemText(p);
        in.boltText = f->CB_Durchmesser->itemText(ds.Durchmesser[p]);
        // The choice hangs on the item's position: only the first entry counts as galvanised.
        in.boltGalvanised = f->CB_Werkstoffgute->currentIndex() == 0;
        in.standOffMounting = f->ChB_AbstMont->isChecked();
    }
    if (auto* f = Form03_Beton) {
        in.concreteText = f->CB_Beton->currentText();
        in.subsoilText = f->CB_Vgrund->currentText();
        // The elements carry the check boxes' own numbers, 1 to 4; element 0 is not set here.
        in.edgeChecked[1] = f->ChB_Randabstand1->isChecked();
        in.edgeChecked[2] = f->ChB_Randabstand2->isChecked();
        in.edgeChecked[3] = f->ChB_Randabstand3->isChecked();
        in.edgeChecked[4] = f->ChB_Randabstand4->isChecked();
    }
    if (auto* f = Form04_Bewehrung) {
        in.densityCaption[1] = f->RB_Unbewehrter->text();
        in.densityCaption[2] = f->RB_Normal->text();
        in.densityCaption[3] = f->RB_Dicht->text();
    }
    if (auto* f = Form05_Zulagebewehrung)
        in.bondText = f->CB_Verbund->currentText();
    if (auto* f = Form06_Randbewehrung) {
        in.bondText2 = f->CB_Verbund2->currentText();
        in.edgeReinforcementItem = f->CB_RandBewehrung->currentIndex();
        in.edgeReinforcementItemText = f->CB_RandBewehrung->currentText();
        in.edgeStirrupShapeItem = f->CB_Bugelform2->currentIndex();
        in.plugInStirrups = f->RB_SteckerBu->isChecked();
        in.closedStirrups = f->RB_GeschloseneBu->isChecked();
    }
    if (auto* f = FormErgebnis)
        in.edgeWarningTexts = {f->CheckTexts[29], f->CheckTexts[30], f->CheckTexts[31], f->CheckTexts[32]};
    return in;
}

} // namespace brevanto
