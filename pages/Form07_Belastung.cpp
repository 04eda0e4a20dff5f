// The load page: controls, set-up, the arrangement and the edits' handlers.
// The grid's handlers are in Form07_BelastungGrid.cpp.
#include "pages/Form07_Belastung.h"

#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"
#include "project/DataModule.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace brevanto {

TForm07_Belastung* Form07_Belastung = nullptr;

TForm07_Belastung::TForm07_Belastung(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form07_Belastung"), context), ds_(context.ds), sv_(context.sv)
{
    BuildControls();
    controls.RegisterList(ListId::Form07_CB_Lasttyp, CB_Lasttyp);
    controls.RegisterEdit(EditId::Form07_E_VerschibDef, E_VerschibDef);
    controls.RegisterPage(PageId::Form07_Belastung, [this] { clearDocked(); });
}

void TForm07_Belastung::BuildControls()
{
    GrB_Belastung = new QGroupBox(this);
    GrB_Belastung->setGeometry(0, 0, 337, 440);
    const auto label = [this](const char* name, const QString& text, QRect r) {
        auto* l = new QLabel(text, GrB_Belastung);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(r);
        controls_.add(l);
        return l;
    };
    const auto edit = [this](const char* name, QRect r, KeyFilter kind) {
        auto* e = new VclEdit(GrB_Belastung);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(r);
        e->setEnabled(false);
        InstallNumberEdit(e, kind, ds_);
        controls_.add(e);
        return e;
    };
    controls_.add(GrB_Belastung);
    GrB_Belastung->setObjectName(QStringLiteral("GrB_Belastung"));

    L_Lasttyp = label("L_Lasttyp", QStringLiteral("Lasttyp"), {8, 22, 140, 18});
    CB_Lasttyp = new VclComboBox(GrB_Belastung);
    CB_Lasttyp->setObjectName(QStringLiteral("CB_Lasttyp"));
    CB_Lasttyp->setGeometry(148, 20, 180, 22);
    controls_.add(CB_Lasttyp);

    ChB_Bemes = new VclCheckBox(GrB_Belastung);
    ChB_Bemes->setObjectName(QStringLiteral("ChB_Bemes"));
    ChB_Bemes->setText(QStringLiteral("Bemessungslasten"));
    ChB_Bemes->setGeometry(8, 48, 300, 20);
    ChB_Bemes->setChecked(true);
    controls_.add(ChB_Bemes);

    L_WertYG = label("L_WertYG", QStringLiteral("Beiwert ständige Lasten"), {8, 74, 236, 18});
    Label5 = label("Label5", QStringLiteral("Y"), {246, 74, 10, 18});
    Label6 = label("Label6", QStringLiteral("G"), {256, 80, 10, 14});
    E_WertYG = edit("E_WertYG", {270, 72, 58, 22}, KeyFilter::Decimal);
    L_WertYQ = label("L_WertYQ", QStringLiteral("Beiwert veränderliche Lasten"), {8, 100, 236, 18});
    Label3 = label("Label3", QStringLiteral("Y"), {246, 100, 10, 18});
    Label4 = label("Label4", QStringLiteral("Q"), {256, 106, 10, 14});
    E_WertYQ = edit("E_WertYQ", {270, 98, 58, 22}, KeyFilter::Decimal);
    L_Lastabst = label("L_Lastabst", QStringLiteral("Lastabstand (mm)"), {8, 126, 236, 18});
    Label1 = label("Label1", QStringLiteral("a"), {248, 126, 14, 18});
    E_Lastabst = edit("E_Lastabst", {270, 124, 58, 22}, KeyFilter::Decimal);
    L_AnzahlLast = label("L_AnzahlLast", QStringLiteral("Anzahl Lasten"), {8, 152, 236, 18});
    Label2 = label("Label2", QStringLiteral("n"), {248, 152, 14, 18});
    E_AnzahlLast = edit("E_AnzahlLast", {270, 150, 58, 22}, KeyFilter::Integer);

    ChB_VerschibDef = new VclCheckBox(GrB_Belastung);
    ChB_VerschibDef->setObjectName(QStringLiteral("ChB_VerschibDef"));
    ChB_VerschibDef->setText(QStringLiteral("Verschiebebereich definiren (mm)"));
    ChB_VerschibDef->setGeometry(8, 176, 236, 20);
    controls_.add(ChB_VerschibDef);
    Label11 = label("Label11", QStringLiteral("D"), {244, 178, 12, 18});
    Label12 = label("Label12", QStringLiteral("x"), {255, 178, 10, 18});
    Label11->setEnabled(false);
    Label12->setEnabled(false);
    E_VerschibDef = edit("E_VerschibDef", {270, 176, 58, 22}, KeyFilter::Integer);

    // The spacing edit's own context menu carries the adapt command; opening
    // it is no exit of the edit, so nothing is committed.
    PopupMenu1 = new QMenu(GrB_Belastung);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Anpassen1 = PopupMenu1->addAction(QStringLiteral("Anpassen"));
    Anpassen1->setObjectName(QStringLiteral("Anpassen1"));
    controls_.add(PopupMenu1);
    controls_.add(Anpassen1);
    E_Lastabst->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(E_Lastabst, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(E_Lastabst->mapToGlobal(p)); });
    connect(Anpassen1, &QAction::triggered, this, [this] { Anpassen1Click(); });

    StrGrid = new StringGrid(kMaxLoads + 1, GrB_Belastung);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->setGeometry(8, 206, 321, 206);
    StrGrid->SetDefaultColWidth(35);
    // Every value a cell takes, four digits with sign and two decimals under
    // either separator, reads whole in the narrowest column of any layout.
    StrGrid->FitFontTo({QStringLiteral("-1234,56"), QStringLiteral("-1234.56")}, 35);
    // Vx is not typed on this page (it comes from the loaders, the bracket
    // analysis or the derived design values): its cells show it.
    for (int c : {3, 9, 10}) StrGrid->SetColReadOnly(c, true);
    controls_.add(StrGrid);

    BitBtn_Hinzufugen = new QPushButton(QStringLiteral("Hinzufügen"), GrB_Belastung);
    BitBtn_Hinzufugen->setObjectName(QStringLiteral("BitBtn_Hinzufugen"));
    BitBtn_Hinzufugen->setGeometry(8, 414, 150, 24);
    BitBtn_Entfernen = new QPushButton(QStringLiteral("Entfernen"), GrB_Belastung);
    BitBtn_Entfernen->setObjectName(QStringLiteral("BitBtn_Entfernen"));
    BitBtn_Entfernen->setGeometry(178, 414, 150, 24);
    controls_.add(BitBtn_Hinzufugen);
    controls_.add(BitBtn_Entfernen);

    CB_Lasttyp->OnChange = [this] { CB_LasttypChange(); };
    ChB_Bemes->OnClick = [this] { ChB_BemesClick(); };
    ChB_VerschibDef->OnClick = [this] { ChB_VerschibDefClick(); };
    InstallExitHandler(E_WertYG, [this] { E_WertYGExit(); });
    InstallExitHandler(E_WertYQ, [this] { E_WertYQExit(); });
    InstallExitHandler(E_Lastabst, [this] { E_LastabstExit(); });
    InstallExitHandler(E_AnzahlLast, [this] { E_AnzahlLastExit(); });
    InstallExitHandler(E_VerschibDef, [this] { E_VerschibDefExit(); });
    InstallHintPicture(ChB_VerschibDef, 74, ds_);
    connect(BitBtn_Hinzufugen, &QPushButton::clicked, this, [this] { BitBtn_HinzufugenClick(); });
    connect(BitBtn_Entfernen, &QPushButton::clicked, this, [this] { BitBtn_EntfernenClick(); });

    StrGrid->OnKeyPress = [this](char16_t& key) { FilterKey(ds_, KeyFilter::Grid, nullptr, key); };
    StrGrid->OnKeyDown = [this](int key) { StrGridKeyDown(key); };
    StrGrid->OnEnter = [this] { StrGridEnter(); };
    StrGrid->OnExit = [this] { StrGridExit(); };
    StrGrid->OnClick = [this] { StrGridClick(); };
    StrGrid->OnMouseActivate = [this](Qt::MouseButton b, Qt::MouseButtons held) {
        StrGridMouseActivate(b, held);
    };
    StrGrid->OnMouseMove = [this](QPoint p) { StrGridMouseMove(p); };
    StrGrid->OnMouseLeave = [this] { ChB_VerschibDefMouseLeave(); };
    StrGrid->Header()->Content = [this](int col) { return HeaderCell(col); };
}

bool TForm07_Belastung::setTextField(const QString& name, int index, const QString& text)
{
    if (name == QLatin1String("LoadArrangementItemTexts")) {
        if (index < 0 || index >= static_cast<int>(LoadArrangementItemTexts.size())) return false;
        LoadArrangementItemTexts[static_cast<size_t>(index)] = text;
        return true;
    }
    if (name == QLatin1String("LoadNamePrefix")) {
        LoadNamePrefix = text;
        StrGrid->Header()->viewport()->update();
        return true;
    }
    return false;
}

// ---- small steps shared by the handlers ------------------------------------

bool TForm07_Belastung::DesignEntry() const { return ChB_Bemes->isChecked(); }
bool TForm07_Belastung::AnyLoads() const { return CB_Lasttyp->currentIndex() == 3; }
int TForm07_Belastung::PositionCol() const { return DesignEntry() ? 4 : 11; }
int TForm07_Belastung::LoadRows() const { return StrGrid->RowCount() - 1; }
float TForm07_Belastung::EndDistance() const { return ds_.ProfileTable[ProfileOfPageRanges(ds_, sv_)][4]; }

void TForm07_Belastung::LayoutStep()
{
    UpdateLoadLayout(ds_, sv_);
    ComputeLoadSlidingRange(ds_, sv_, ds_.Schienenprofil, 1);
}

void TForm07_Belastung::Redraw()
{
    sv_.drawing.RedrawChannelViews();
    RefreshFirstRow();
}

void TForm07_Belastung::WriteRow() { WritePageRow(&TDataModule1::Update_Menu07_Belastung); }
void TForm07_Belastung::RunChecks() { RunInputChecks(ds_, sv_); }

void TForm07_Belastung::ShowLoadCount()
{
    ds_.AnzahlLast = LoadRows();
    E_AnzahlLast->setText(QString::number(ds_.AnzahlLast));
}

// ---- InitPage ---------------------------------------------------------------

void TForm07_Belastung::InitPage()
{
    if (docked()) return;
    const auto roundTrip = [this](float& field, int digits, VclEdit* edit) {
        ds_.ScratchText = FormatFixed(field, 15, digits);
        NormalizeDecimalText(ds_);
        double v = field;
        if (ParseNumber(ds_.ScratchText, v)) field = static_cast<float>(v);
        edit->setText(FormatFixed(field, 6, digits));
    };
    roundTrip(ds_.WertYQ, 2, E_WertYQ);
    roundTrip(ds_.WertYG, 2, E_WertYG);
    roundTrip(ds_.Lastabst, 0, E_Lastabst);
    roundTrip(ds_.VerschibDef, 0, E_VerschibDef);
    E_VerschibDef->setEnabled(false);

    CB_Lasttyp->clear();
    for (const QString& t : LoadArrangementItemTexts) CB_Lasttyp->addItem(t);
    CB_Lasttyp->setCurrentIndex(0);

    ChB_Bemes->setChecked(true);
    E_Lastabst->setEnabled(false);

    BitBtn_Hinzufugen->setEnabled(false);
    BitBtn_Entfernen->setEnabled(false);
    ds_.AnzahlLast = 1;
    E_AnzahlLast->setText(QStringLiteral("1"));
    for (QWidget* w : {static_cast<QWidget*>(L_Lastabst), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(E_Lastabst), static_cast<QWidget*>(L_AnzahlLast),
                       static_cast<QWidget*>(Label2), static_cast<QWidget*>(E_AnzahlLast)})
        w->setEnabled(false);

    // First layout: design values, four columns.
    StrGrid->SetRowCount(2);
    StrGrid->SetColCount(4);
    StrGrid->SetColWidths(0, 130);
    for (int c = 1; c <= 3; ++c) StrGrid->SetColWidths(c, 60);
    StrGrid->SetRowHeights(0, 32);
    StrGrid->SetRowHeights(1, 16);
    StrGrid->SelectColumns(StrGrid->Row(), 4);

    FillRow(1);

    BitBtn_Hinzufugen->setEnabled(false);
    // The symbol font's "D" is a Delta; the character itself stands here.
    Label11->setText(QString(QChar(0x0394)));

    DockInto(7, {GrB_Belastung});
}

void TForm07_Belastung::RebuildLanguageLists()
{
    if (!docked()) return;
    const int item = CB_Lasttyp->currentIndex();
    // The set-up of the arrangement, rerun for the new texts, changes no
    // input: a bracket's T-bolts give the count of loads, which the fixed
    // arrangements would otherwise reset.
    const QString count = E_AnzahlLast->text();
    const int32_t loads = ds_.AnzahlLast;
    CB_Lasttyp->clear();
    for (const QString& t : LoadArrangementItemTexts) CB_Lasttyp->addItem(t);
    CB_Lasttyp->setCurrentIndex(item);
    ApplyLoadType();
    E_AnzahlLast->setText(count);
    ds_.AnzahlLast = loads;
    SortLoadsByPosition();
    // The names take the new prefix also when no position column is current.
    RenameRows();
    StrGrid->Header()->viewport()->update();
}

// ---- arrangement ---------------------------------------------------------------

void TForm07_Belastung::LayOutGrid(bool freePositions)
{
    const bool design = ChB_Bemes->isChecked() && ds_.BemesEnable == 1;
    const int row = StrGrid->Row();
    if (design) {
        StrGrid->SetColCount(5);
        StrGrid->SetColWidths(0, freePositions ? 90 : 130);
        for (int c = 1; c <= 3; ++c) StrGrid->SetColWidths(c, freePositions ? 50 : 60);
        StrGrid->SetColWidths(4, freePositions ? 50 : -1);
        StrGrid->SelectColumns(row, freePositions ? 5 : 4);
    } else {
        StrGrid->SetColCount(12);
        StrGrid->SetColWidths(0, freePositions ? 45 : 67);
        for (int c = 1; c <= 4; ++c) StrGrid->SetColWidths(c, -1);
        for (int c = 5; c <= 10; ++c) StrGrid->SetColWidths(c, freePositions ? 35 : 40);
        StrGrid->SetColWidths(11, freePositions ? 35 : -1);
        StrGrid->SelectColumns(row, freePositions ? 12 : 11);
    }
}

void TForm07_Belastung::RunBranch(int arrangement, bool resetting)
{
    const auto enable = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws) w->setEnabled(on);
    };
    if (arrangement == 4) {
        ds_.Lasttyp = 4;
        ShowLoadCount();
        BitBtn_Hinzufugen->setEnabled(LoadRows() < kMaxLoads);
        enable({L_Lastabst, Label1, E_Lastabst, L_AnzahlLast, Label2, E_AnzahlLast}, false);
        enable({ChB_VerschibDef, E_VerschibDef}, true);
        LayOutGrid(true);
        return;
    }
    if (resetting)
        while (LoadRows() > 1) BitBtn_EntfernenClick();
    ds_.Lasttyp = arrangement;
    if (arrangement != 3 || resetting) {
        ds_.AnzahlLast = arrangement == 1 ? 1 : 2;
        E_AnzahlLast->setText(QString::number(ds_.AnzahlLast));
    }
    BitBtn_Hinzufugen->setEnabled(false);
    BitBtn_Entfernen->setEnabled(false);
    enable({L_Lastabst, Label1, E_Lastabst}, arrangement >= 2);
    enable({L_AnzahlLast, Label2, E_AnzahlLast}, arrangement == 3);
    LayOutGrid(false);
    if (arrangement >= 2) E_LastabstExit();
    if (arrangement == 3) E_AnzahlLastExit();
    RunChecks();
}

void TForm07_Belastung::ApplyLoadType(bool usersChoice)
{
    int arrangement = ds_.Lasttyp;
    const QString shown = CB_Lasttyp->currentText();
    for (int i = 0; i < 4; ++i)
        if (shown == LoadArrangementItemTexts[static_cast<size_t>(i)]) arrangement = i + 1;
    const int old = ds_.Lasttyp;
    const bool resetting = usersChoice && old != arrangement;
    if (usersChoice && old >= 1 && old < arrangement) RunBranch(old, resetting);
    RunBranch(arrangement, resetting);
}

// ---- handlers of the page ---------------------------------------------------------

void TForm07_Belastung::CB_LasttypChange()
{
    ApplyLoadType(true);
    LayoutStep();
    Redraw();
    RunChecks();
    WriteRow();
    FocusSink();
}

void TForm07_Belastung::ChB_BemesClick()
{
    for (int r = 1; r <= LoadRows(); ++r) FillRow(r);
    const bool design = ChB_Bemes->isChecked();
    ds_.BemesEnable = design ? 1 : 0;
    // Design entry: the design loads the rows now show are those of every
    // profile, as when the position is read from its file; the design loads
    // derived for the profile shown while the entry was characteristic
    // would otherwise stand beside older ones of the other profiles.
    if (design) TakeAllRowsIntoArrays();
    for (QWidget* w : {static_cast<QWidget*>(L_WertYG), static_cast<QWidget*>(L_WertYQ),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6),
                       static_cast<QWidget*>(E_WertYG), static_cast<QWidget*>(E_WertYQ)})
        w->setEnabled(!design);
    ApplyLoadType();
    LayoutStep();
    Redraw();
    WriteRow();
    // The load rows take the values of the entry now shown: the design loads
    // derived from the parts become the design entry's own, and the file
    // holds the loads the position is designed with.
    WritePageRow(&TDataModule1::UpdateRows_Menu07_LastGrid);
}

namespace {
// A partial factor lies between 0 and 5.
void CommitFactor(DesignState& ds, Services& sv, VclEdit* edit, float& field)
{
    SilentCommitReset reset(ds);
    const auto v = ReadDecimalEdit(ds, edit, FormatFixed(field, 6, 2));
    if (!v) return;
    field = static_cast<float>(std::clamp(*v, 0.0, 5.0));
    edit->setText(FormatFixed(field, 6, 2));
    RedrawUnlessSilent(ds, sv, false);
    reset.now();
    WritePageRow(&TDataModule1::Update_Menu07_Belastung);
}
} // namespace

void TForm07_Belastung::E_WertYGExit() { CommitFactor(ds_, sv_, E_WertYG, ds_.WertYG); }
void TForm07_Belastung::E_WertYQExit() { CommitFactor(ds_, sv_, E_WertYQ, ds_.WertYQ); }

void TForm07_Belastung::FinishLoadCommit(SilentCommitReset& reset)
{
    // Spacing and count move the loads: unless silent, the layout and the
    // redraw; the row and the checks in every case.
    if (ds_.SilentCommit != 1) {
        LayoutStep();
        Redraw();
    }
    reset.now();
    WriteRow();
    RunChecks();
}

void TForm07_Belastung::E_LastabstExit()
{
    SilentCommitReset reset(ds_);
    const QString stored = Whole(ds_.Lastabst);
    const auto v = ReadDecimalEdit(ds_, E_Lastabst, stored);
    if (!v) return;
    // A spacing of zero stacks the loads, a negative one reverses them:
    // refused, the previous spacing stands. Longer than the longest channel
    // would only feed the flexure steps a huge span.
    if (!(*v > 0.0)) {
        E_Lastabst->setText(stored);
        return;
    }
    ds_.Lastabst = static_cast<float>(std::min(*v, static_cast<double>(MaxUserChannelLength(ds_))));
    E_Lastabst->setText(Whole(ds_.Lastabst));
    FinishLoadCommit(reset);
}

void TForm07_Belastung::E_AnzahlLastExit()
{
    SilentCommitReset reset(ds_);
    const auto v = ReadIntegerEdit(ds_, E_AnzahlLast, QString::number(ds_.AnzahlLast));
    if (!v) return;
    // Continuous loads are at least two (the adapt divides by n - 1); no
    // arrangement holds more than the 50 loads of the arrays.
    const int least = ds_.Lasttyp == 3 ? 2 : 1;
    const int n = std::clamp(*v, least, kMaxLoads);
    ds_.AnzahlLast = n;
    if (n != *v) E_AnzahlLast->setText(QString::number(n));
    FinishLoadCommit(reset);
}

void TForm07_Belastung::E_VerschibDefExit()
{
    SilentCommitReset reset(ds_);
    const auto v = ReadDecimalEdit(ds_, E_VerschibDef, Whole(ds_.VerschibDef));
    if (!v) return;
    ds_.VerschibDef = static_cast<float>(*v);
    E_VerschibDef->setText(Whole(ds_.VerschibDef));
    if (ds_.SilentCommit != 1) {
        // The sliding range reports a cut through ScratchInt; a value left
        // there by an earlier call must not raise the warning.
        ds_.ScratchInt = 0;
        LayoutStep();
        if (ds_.ScratchInt == 1) ShowWarningBox(ds_.MsgSlidingRangeTooLarge);
        sv_.drawing.RedrawChannelViews();
        RefreshFirstRow();
    }
    reset.now();
    WriteRow();
}

void TForm07_Belastung::ChB_VerschibDefClick()
{
    const bool on = ChB_VerschibDef->isChecked();
    ds_.VerschibDefEnable = on ? 1 : 0;
    E_VerschibDef->setEnabled(on);
    Label11->setEnabled(on);
    Label12->setEnabled(on);
    LayoutStep();
    Redraw();
    WriteRow();
}

void TForm07_Belastung::Anpassen1Click()
{
    SetPageMinBoltSpacing(ds_, sv_);
    if (ds_.Lastabst < ds_.MinBoltSpacing) ds_.Lastabst = ds_.MinBoltSpacing;
    // With fewer than two loads there is no spacing to spread over the
    // channel; only the least bolt spacing applies.
    if (ds_.AnzahlLast >= 2) {
        ds_.ScratchInt = 0;
        CheckLoadPositions(ds_, ProfileOfPageRanges(ds_, sv_));
        if (ds_.ScratchInt != 0)
            ds_.Lastabst = (ds_.ChannelLength - 2.0f * EndDistance()) / static_cast<float>(ds_.AnzahlLast - 1);
    }
    UpdateLoadLayout(ds_, sv_);
    E_Lastabst->setText(FormatFixed(ds_.Lastabst, 6, 1));
    Redraw();
    RunChecks();
    WriteRow();
}

void TForm07_Belastung::ChB_VerschibDefMouseLeave() { HideHint(74); }

void TForm07_Belastung::FormKeyPress(char16_t& key)
{
    if (key != 13) return;
    key = 0;
    if (QWidget* next = focusWidget() ? focusWidget()->nextInFocusChain() : nullptr) next->setFocus(Qt::TabFocusReason);
}

} // namespace brevanto
