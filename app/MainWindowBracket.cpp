// The bracket variant commands: no bracket, or a bracket on the slab top,
// on the slab edge, or a general one. They swap the drawing tabs, the
// bracket inputs of the channel page and the bracket panels, set the
// variant's defaults, clear the results and redraw; chosen from the menu
// they also write the position's bracket rows and record its variant.
#include "app/MainWindow.h"

#include "app/PictureLibrary.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ProgressWindow.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "pages/BracketPlacement.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "project/DataModule.h"

#include <QAction>
#include <QScopeGuard>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>

namespace brevanto {

namespace {
constexpr int kTab2D = 0, kTabBracket = 1, kTab3D = 2;

struct VariantDefaults {
    float ar1, ar2, h, az;
    int panel9, panel10;
    const char* glyph;
};
const VariantDefaults kDefaults[4] = {
    {0, 0, 0, 0, 0, 0, "04_V0_konsole_QZP"},
    {35, 140, 40, 35, 342, 262, "04_V1_konsole_QZP"},
    {80, 80, 70, 50, 286, 262, "04_V2_konsole_QZP"},
    {35, 140, 40, 35, 510, 332, "04_V3_konsole_QZP"},
};

// True while a stored variant is being restored (Open, a position choice,
// a removal): the caller holds the write guard, and the rows it loads next
// carry the position's own values.
bool RestoringStoredVariant() { return DataModule1 && DataModule1->RowWritesHeld(); }
} // namespace

void TForm00_Haupt::CreateBracketPages(const PageContext& context)
{
    bracket91_ = std::make_unique<TForm09_1_Konsolenabmessungen>(context);
    Form09_1_Konsolenabmessungen = bracket91_.get();
    bracket92_ = std::make_unique<TForm09_2_Konsolenabmessungen>(context);
    Form09_2_Konsolenabmessungen = bracket92_.get();
    bracket93_ = std::make_unique<TForm09_3_Konsolenabmessungen>(context);
    Form09_3_Konsolenabmessungen = bracket93_.get();
    bracket101_ = std::make_unique<TForm10_1_KonsolenBelastung>(context);
    Form10_1_KonsolenBelastung = bracket101_.get();
    bracket102_ = std::make_unique<TForm10_2_KonsolenBelastung>(context);
    Form10_2_KonsolenBelastung = bracket102_.get();
    bracket103_ = std::make_unique<TForm10_3_KonsolenBelastung>(context);
    Form10_3_KonsolenBelastung = bracket103_.get();
    pages_.RegisterPage(PageId::Form09_1_Konsolenabmessungen, [this] { bracket91_->clearDocked(); });
    pages_.RegisterPage(PageId::Form10_1_KonsolenBelastung, [this] { bracket101_->clearDocked(); });
    connect(KonsoleV0, &QAction::triggered, this, [this] { KonsoleV0Click(); });
    connect(KonsoleV1, &QAction::triggered, this, [this] { KonsoleV1Click(); });
    connect(KonsoleV2, &QAction::triggered, this, [this] { KonsoleV2Click(); });
    connect(KonsoleV3, &QAction::triggered, this, [this] { KonsoleV3Click(); });
}

void TForm00_Haupt::ForgetBracketPages()
{
    if (Form09_1_Konsolenabmessungen == bracket91_.get()) Form09_1_Konsolenabmessungen = nullptr;
    if (Form09_2_Konsolenabmessungen == bracket92_.get()) Form09_2_Konsolenabmessungen = nullptr;
    if (Form09_3_Konsolenabmessungen == bracket93_.get()) Form09_3_Konsolenabmessungen = nullptr;
    if (Form10_1_KonsolenBelastung == bracket101_.get()) Form10_1_KonsolenBelastung = nullptr;
    if (Form10_2_KonsolenBelastung == bracket102_.get()) Form10_2_KonsolenBelastung = nullptr;
    if (Form10_3_KonsolenBelastung == bracket103_.get()) Form10_3_KonsolenBelastung = nullptr;
}

void TForm00_Haupt::InitBracketPages()
{
    bracket91_->InitPage();
    bracket92_->InitPage();
    bracket93_->InitPage();
    bracket101_->InitPage();
    bracket102_->InitPage();
    bracket103_->InitPage();
}

void TForm00_Haupt::FillBracketPagesFromState()
{
    bracket91_->FillFromState();
    bracket101_->FillFromState();
    bracket92_->FillFromState();
    bracket102_->FillFromState();
    bracket93_->FillFromState();
    bracket103_->FillFromState();
}

void TForm00_Haupt::ApplyStoredBracketVariant(int variant)
{
    // Run under the caller's write guard: no row is written and the
    // position's edges stay as its concrete row put them.
    switch (variant) {
    case 1: KonsoleV1Click(); break;
    case 2: KonsoleV2Click(); break;
    case 3: KonsoleV3Click(); break;
    default: KonsoleV0Click(); break;
    }
}

void TForm00_Haupt::SetBracketMenu(int variant)
{
    const std::array<QAction*, 4> items{KonsoleV0, KonsoleV1, KonsoleV2, KonsoleV3};
    for (int i = 0; i < 4; ++i) items[static_cast<size_t>(i)]->setEnabled(i != variant);
    SpBtn_Konsolen->setIcon(LoadGlyph(ds.BibDllHandle, QLatin1String(kDefaults[variant].glyph)));
}

void TForm00_Haupt::RecordPositionVariant(int variant)
{
    // Every choice from the menu records the variant, so that the position
    // reopens with it; a stored variant being restored is recorded already.
    if (RestoringStoredVariant()) return;
    if (seams.setPositionVariant)
        seams.setPositionVariant(variant);
    else if (Form01_Projektverwaltung)
        Form01_Projektverwaltung->StrGrid.SetCells(2, Form01_Projektverwaltung->CurrentPositionRow,
                                                  QString::number(variant));
    if (DataModule1) {
        try {
            writingChosenVariant_ = true;
            const auto written = qScopeGuard([this] { writingChosenVariant_ = false; });
            DataModule1->WriteChosenVariant(variant);
        } catch (const std::exception& e) {
            if (seams.showMessage) seams.showMessage(QString::fromUtf8(e.what()));
        }
    }
}

void TForm00_Haupt::KonsoleV0Click()
{
    // Chosen from the tool bar, which takes no focus: a value still being
    // typed belongs to the position as it was and is written first.
    if (!RestoringStoredVariant()) LeaveTypedValue();
    SetBracketMenu(0);
    ds.KonBerJ = BracketVariant::None;
    if (PageControl1->currentIndex() == kTab3D) PageControl1->setCurrentIndex(kTab2D);
    PageControl1->setTabVisible(kTab2D, true);
    PageControl1->setTabVisible(kTab3D, true);
    PageControl1->setTabVisible(kTabBracket, false);
    Panel_Group->collapseAll();
    if (Form02_SchieneSchraube) Form02_SchieneSchraube->SetBracketLayout(false);
    CategoryPanel10->hide();
    CategoryPanel9->hide();
    CategoryPanel7->show();
    ds.AnzahlLast = 1;
    ds.Lasttyp = LoadArrangement::Single;
    if (Form07_Belastung) {
        Form07_Belastung->CB_Lasttyp->setCurrentIndex(0);
        // The bracket pages' sliding ticks share this field: the loads slide
        // again only when the load page's own box says so.
        ds.VerschibDefEnable = Form07_Belastung->ChB_VerschibDef->isChecked() ? 1 : 0;
    }
    ds.ResultsValid = 0;
    // Chosen from the menu, the channel carries the loads of the position's
    // load page again, as its file holds them: the load arrays held the
    // forces the bracket's analysis put at its T-bolts, which belong to the
    // bracket alone. A stored variant being restored reads them next.
    if (!RestoringStoredVariant()) TakeStoredLoadRows();
    UpdateLoadLayout(ds, sv_);
    ComputeLoadSlidingRange(ds, sv_, ds.Schienenprofil, 1);
    RedrawChannelViews();
    RunInputChecks(ds, sv_);
    PageControl1->setCurrentIndex(kTab2D);
    CategoryPanel1->expand();
    RecordPositionVariant(0);
}

void TForm00_Haupt::TakeStoredLoadRows()
{
    if (!DataModule1) return;
    // The command's own message, in the interface language; the variant
    // switch goes on with the loads the page holds.
    try {
        DataModule1->LoadCurrentLoadPage();
    } catch (const std::exception& e) {
        if (seams.showMessage) seams.showMessage(QString::fromUtf8(e.what()));
    }
}

void TForm00_Haupt::KonsoleV1Click() { ChooseBracketVariant(1); }
void TForm00_Haupt::KonsoleV2Click() { ChooseBracketVariant(2); }
void TForm00_Haupt::KonsoleV3Click() { ChooseBracketVariant(3); }

void TForm00_Haupt::ChooseBracketVariant(int n)
{
    if (!RestoringStoredVariant()) LeaveTypedValue();
    const VariantDefaults& def = kDefaults[n];
    SetBracketMenu(n);
    if (FormProgressBar) FormProgressBar->Start(100);
    if (n == BracketVariant::General) {
        // Two default bolts, which the position's bolt rows replace on a
        // restore; the page shows them when it is set up below.
        ds.KonBoltAnz = 2;
        ds.KonBoltX[1] = 50;
        ds.KonBoltX[2] = 150;
    } else {
        PlaceBracketBolts(ds);
    }
    ds.KonBerJ = n;
    if (PageControl1->currentIndex() == kTab3D) PageControl1->setCurrentIndex(kTabBracket);
    PageControl1->setTabVisible(kTabBracket, true);
    PageControl1->setTabVisible(kTab3D, false);
    PageControl1->setTabVisible(kTab2D, false);
    Panel_Group->collapseAll();
    if (Form02_SchieneSchraube) Form02_SchieneSchraube->SetBracketLayout(true);

    // The edge defaults of a bracket; a stored variant keeps the position's
    // own edges, which its concrete row has just put in place.
    if (!RestoringStoredVariant() && Form03_Beton) {
        ds.Randabstand4 = 100;
        Form03_Beton->E_Randabstand4->setText(QStringLiteral("100"));
        Form03_Beton->ChB_Randabstand4->setChecked(true);
        if (n == BracketVariant::SlabEdge) {
            ds.Randabstand3 = 100;
            Form03_Beton->E_Randabstand3->setText(QStringLiteral("100"));
            Form03_Beton->ChB_Randabstand3->setChecked(true);
        }
        // The concrete row takes the edges the bracket is designed with, as
        // the page's own edit would write them.
        if (DataModule1) DataModule1->Update_Menu03_Beton();
    }
    ds.KonAr1 = def.ar1;
    ds.KonAr2 = def.ar2;
    ds.KonH = def.h;
    ds.KonAz = def.az;
    ds.Lasttyp = n == BracketVariant::General ? LoadArrangement::Any : LoadArrangement::Continuous;
    ds.AnzahlLast = ds.KonBoltAnz;
    if (n != BracketVariant::General) ds.Lastabst = ds.KonBoltDs;

    Panel_Group_Blink_Aus->show();
    Panel_Group_Blink_Aus->raise();
    CategoryPanel9->show();
    CategoryPanel9->expand();
    bracket91_->GrB_Konsole->setVisible(n == 1);
    bracket91_->GrB_Schrauben->setVisible(n == 1);
    bracket92_->GrB_Konsole->setVisible(n == 2);
    bracket92_->GrB_Schrauben->setVisible(n == 2);
    bracket93_->GrB_Konsole3->setVisible(n == 3);
    bracket93_->GrB_Schrauben3->setVisible(n == 3);
    if (n == 1) bracket91_->InitPage();
    if (n == 2) bracket92_->InitPage();
    if (n == 3) bracket93_->InitPage();
    CategoryPanel9->setPanelHeightHolding(def.panel9);
    CategoryPanel10->show();
    CategoryPanel10->expand();
    bracket101_->GrB_KonsoleBelastung->setVisible(n == 1);
    bracket102_->GrB_KonsoleBelastung->setVisible(n == 2);
    bracket103_->GrB_KonsoleBelastung->setVisible(n == 3);
    if (n == 1) bracket101_->InitPage();
    if (n == 2) bracket102_->InitPage();
    if (n == 3) bracket103_->InitPage();
    CategoryPanel10->setPanelHeightHolding(def.panel10);
    CategoryPanel9->expand();
    CategoryPanel7->hide();
    Panel_Group_Blink_Aus->hide();

    // The bracket page's own sliding tick, which the position saves and
    // reopens with, decides the sliding; the load page's range stays with
    // the channel positions.
    const bool slides = n == 1 ? bracket91_->ChB_Kon_Dx->isChecked()
                        : n == 2 ? bracket92_->ChB_Kon_Dx->isChecked()
                                 : bracket93_->ChB_3_Kon_Dx->isChecked();
    SlideAsBracketTicks(ds, slides);

    ds.ResultsValid = 0;
    UpdateLoadLayout(ds, sv_);
    ComputeLoadSlidingRange(ds, sv_, ds.Schienenprofil, 1);
    RedrawBracketViews();
    // The message list speaks of the bracket's bolts now, not of the loads
    // the position had before; a stored variant being restored is checked
    // once its position stands whole.
    if (!RestoringStoredVariant()) RunInputChecks(ds, sv_);
    if (FormProgressBar) FormProgressBar->Finish();
    PageControl1->setCurrentIndex(kTabBracket);
    PageControl1->setTabVisible(kTab3D, true);
    RecordPositionVariant(n);
}

} // namespace brevanto
