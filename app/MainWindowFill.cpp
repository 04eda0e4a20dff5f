// Filling the input pages from the design state: every list on its starting
// item, every optional input off, every numeric edit showing its value, the
// grids cut to their starting rows and the position tree rebuilt. New uses it
// before the first position's rows are inserted from the pages, a removal
// before the next position is read.
//
// Lists are set silently; ticks and radio buttons are set through their
// controls, so the click handler of each one whose state changes runs, as
// for a user's click, and no other.
#include "app/MainWindow.h"

#include "design/DesignState.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/PageKit.h"
#include "pages/common/StringGrid.h"

#include <QLabel>
#include <algorithm>

namespace brevanto {

namespace {
QString Fixed(double v, int digits) { return FormatFixed(v, 6, digits); }

void Enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* w : controls)
        if (w) w->setEnabled(on);
}
} // namespace

void TForm00_Haupt::FillInputFormsFromState(bool newProject)
{
    const DesignState& s = ds;
    const int profile = std::clamp<int>(s.Schienenprofil, 1, int(kProfiles) - 1);

    // 1. Project data and position list of a new project.
    if (newProject) {
        if (Form01_Projektdaten)
            Form01_Projektdaten->Clear();
        if (form01_)
            form01_->ResetToFirstPosition();
    }

    // 2. Channel and T-bolt page.
    if (TForm02_SchieneSchraube* p = form02_.get()) {
        p->CB_Material->setCurrentIndex(0);
        p->CB_Schienenprofil->setCurrentIndex(0);
        p->CB_TypLange->setCurrentIndex(0);
        p->CB_Lange->setVisible(true);
        p->CB_Lange->setEditable(false);
        // The standard length the design state holds (200 mm after the
        // defaults), as the page's own set-up shows it: item 1 would show
        // 150 while the state and the row keep 200.
        const int shown = p->CB_Lange->findText(Fixed(s.ChannelLength, 0));
        p->CB_Lange->setCurrentIndex(shown >= 0 ? shown : 1);
        p->E_Lange->setVisible(false);
        p->ChB_AnzahlAnker->setEnabled(false);
        p->ChB_AnzahlAnker->setChecked(false);
        p->E_AnzahlAnker->setText(QString::number(s.AnzahlAnker[profile]));
        p->E_Anbauteildicke->setText(Fixed(s.Anbauteildicke, 0));
        p->CB_Werkstoffgute->setCurrentIndex(0);
        p->CB_Durchmesser->setCurrentIndex(0);
        p->ChB_AbstMont->setChecked(false);
        p->E_Abstand->setText(Fixed(s.Abstand, 0));
        p->E_Einspanngrad->setText(Fixed(s.Einspanngrad, 1));
        p->ChB_Langloch->setChecked(false);
        p->E_Zahnschebendicke->setText(Fixed(s.Zahnschebendicke, 0));
        p->E_KonsoleEinspanngrad->setText(Fixed(s.KonsoleEinspanngrad, 1));
    }

    // 3. Concrete page; the edges in the order c1,1, c1,2, c2,1, c2,2.
    if (TForm03_Beton* p = form03_.get()) {
        SetRadioChecked(p->RB_BetonNormal, true);
        SetRadioChecked(p->RB_BetonLeicht, false);
        p->RB_BetonLeicht->setEnabled(false);
        // The class the state holds (entry 5 after the defaults), so that the
        // row written from the page names the class the run designs with.
        const int concrete = s.Betongute - 1;
        p->CB_Beton->setCurrentIndex(concrete >= 0 && concrete < p->CB_Beton->count() ? concrete : 4);
        Enable({p->L_BetonRohdichte, p->CB_BetonRohdichte}, false);
        p->CB_Vgrund->setCurrentIndex(0);
        p->E_BetonDicke->setText(Fixed(s.BetonDicke, 0));
        p->E_BetonDeckung->setText(Fixed(s.BetonDeckung, 0));
        const struct {
            VclCheckBox* tick;
            VclEdit* edit;
            float value;
        } edges[] = {{p->ChB_Randabstand4, p->E_Randabstand4, s.Randabstand4},
                     {p->ChB_Randabstand3, p->E_Randabstand3, s.Randabstand3},
                     {p->ChB_Randabstand1, p->E_Randabstand1, s.Randabstand1},
                     {p->ChB_Randabstand2, p->E_Randabstand2, s.Randabstand2}};
        for (const auto& e : edges) {
            e.tick->setChecked(false);
            e.edit->setEnabled(false);
            e.edit->setText(Fixed(e.value, 0));
        }
    }

    // 4.-6. Reinforcement pages.
    if (form04_)
        SetRadioChecked(form04_->RB_Unbewehrter, true);
    if (TForm05_Zulagebewehrung* p = form05_.get()) {
        p->ChB_Zbewehrung->setChecked(false);
        for (VclComboBox* list : {p->CB_DurchmesBug, p->CB_AnzAnker, p->CB_Verbund, p->CB_Bugelform})
            list->setCurrentIndex(0);
        p->EnteredLeg = s.minSchenkelLgZ[s.Schienenprofil];
    }
    if (form06_) {
        form06_->CB_RandBewehrung->setCurrentIndex(0);
        SetCategoryPanelHeight(6, TForm06_Randbewehrung::kHeightKindOnly);
        form06_->EnteredLeg = s.minSchenkelLgQ[s.Schienenprofil];
    }

    // 7. Load page: one design load.
    if (TForm07_Belastung* p = form07_.get()) {
        p->CB_Lasttyp->setCurrentIndex(0);
        p->ChB_Bemes->setChecked(true);
        Enable({p->L_WertYG, p->L_WertYQ, p->Label3, p->Label4, p->Label5, p->Label6, p->E_WertYG,
                p->E_WertYQ, p->L_Lastabst, p->Label1, p->L_AnzahlLast, p->Label2, p->ChB_VerschibDef,
                p->E_VerschibDef},
               false);
        p->E_WertYG->setText(Fixed(s.WertYG, 2));
        p->E_WertYQ->setText(Fixed(s.WertYQ, 2));
        p->E_Lastabst->setText(Fixed(s.Lastabst, 1));
        p->E_AnzahlLast->setText(QString::number(s.AnzahlLast));
        p->ChB_VerschibDef->setChecked(false);
        // Whole millimetres, as the sliding range is typed, stored and computed.
        p->E_VerschibDef->setText(Fixed(s.VerschibDef, 0));
        StringGrid* g = p->StrGrid;
        g->SetRowCount(2);
        g->SetCells(0, 1, p->LoadNamePrefix + QLatin1Char('1'));
        g->SetCells(1, 1, Fixed(s.KraftN[profile][1], 2));
        g->SetCells(2, 1, Fixed(s.KraftVy[1], 2));
        g->SetCells(3, 1, Fixed(s.KraftVx[1], 2));
        g->SetCells(4, 1, Fixed(s.KraftX1[1], 0));
        const float parts[] = {s.LastNg[1], s.LastNq[1], s.LastVyg[1], s.LastVyq[1], s.LastVxg[1], s.LastVxq[1]};
        for (int c = 0; c < 6; ++c)
            g->SetCells(5 + c, 1, Fixed(parts[c], 2));
        g->SetCells(11, 1, Fixed(s.KraftX1[1], 0));
    }

    // 8. Bracket pages.
    FillBracketPagesFromState();

    // 9. The position tree.
    if (form01_)
        form01_->RebuildPositionTree();
}


} // namespace brevanto
