/*
 * Edits the general bracket in two group boxes docked into side panel 9: its place on the channel,
 * its lengths, its strip and a table of bolts. InitPage() sets up a fresh bracket, while
 * FillFromState() shows the values already in DesignState. Leaving a field runs its exit handler,
 * which limits the input, stores it, redraws and writes the page row. Bolt edits work on the grid
 * first, and TakeGridPositions() then copies the rows into KonBoltX, measured along the bracket,
 * and LoadX, measured along the channel. Grid row 0 is the header, so row r and array index r mean
 * the same bolt.
 */
#include "pages/Form09_3_Konsolenabmessungen.h"

#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/Services.h"
#include "pages/BracketPageLayout.h"
#include "pages/BracketPlacement.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/PageKit.h"
#include "pages/common/StringGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brevanto {

TForm09_3_Konsolenabmessungen* Form09_3_Konsolenabmessungen = nullptr;

namespace {
// Taken from column 4 of the selected channel's profile row. CommitBoltCell() keeps a bolt at
// least this far from both channel ends.
float EndDistance(const DesignState& ds) { return ds.ProfileTable[ds.Schienenprofil][4]; }
} // namespace

// Builds both group boxes without docking them and connects the handlers last, when the controls
// they use exist. The values come later, from InitPage() or FillFromState().
TForm09_3_Konsolenabmessungen::TForm09_3_Konsolenabmessungen(PageContext context)
    : PageForm(QStringLiteral("Form09_3_Konsolenabmessungen"), std::move(context))
{
    GrB_Konsole3 = make<QGroupBox>(this, "GrB_Konsole3");
    E_3_KonX = Row(GrB_Konsole3, "E_3_KonX", "L_3_KonX", "S_3_KonX", 20, L_3_KonX, S_3_KonX, QStringLiteral("x"));
    E_3_KonAr1 = Row(GrB_Konsole3, "E_3_KonAr1", "L_3_KonAr1", "S_3_KonAr1", 48, L_3_KonAr1, S_3_KonAr1,
                     QStringLiteral("a<sub>r1</sub>"));
    E_3_KonAr2 = Row(GrB_Konsole3, "E_3_KonAr2", "L_3_KonAr2", "S_3_KonAr2", 76, L_3_KonAr2, S_3_KonAr2,
                     QStringLiteral("a<sub>r2</sub>"));
    E_3_KonB = Row(GrB_Konsole3, "E_3_KonB", "L_3_KonB", "S_3_KonB", 104, L_3_KonB, S_3_KonB, QStringLiteral("b"));
    ChB_3_Druckpunkt = make<VclCheckBox>(GrB_Konsole3, "ChB_3_Druckpunkt");
    ChB_3_Druckpunkt->setGeometry(kLabelX, 135, kBoxW - 16, 18);
    ChB_3_Druckpunkt->setEnabled(false); // set from the bracket view's strip labels only
    E_3_KonBp = Row(GrB_Konsole3, "E_3_KonBp", "L_3_KonBp", "Label5", 158, L_3_KonBp, Label5,
                    QStringLiteral("b<sub>p</sub>"));
    E_3_KonCp = Row(GrB_Konsole3, "E_3_KonCp", "L_3_KonCp", "Label6", 186, L_3_KonCp, Label6,
                    QStringLiteral("c<sub>p</sub>"));
    Label10 = make<QLabel>(GrB_Konsole3, "Label10");
    Label11 = make<QLabel>(GrB_Konsole3, "Label11");
    Label10->hide();
    Label11->hide();
    // Row() has just installed the filter for unsigned integers. This assignment must follow it,
    // because KonX may be negative and needs the sign key.
    E_3_KonX->OnKeyPress = [this](char16_t& key) { FilterKey(ds(), KeyFilter::SignedInteger, E_3_KonX, key); };
    GrB_Konsole3->setGeometry(0, 0, kBoxW, 216);

    GrB_Schrauben3 = make<QGroupBox>(this, "GrB_Schrauben3");
    ChB_3_Kon_Dx = make<VclCheckBox>(GrB_Schrauben3, "ChB_3_Kon_Dx");
    ChB_3_Kon_Dx->setGeometry(kLabelX, 23, kSymbolX - kLabelX, 18);
    Label21 = make<QLabel>(GrB_Schrauben3, "Label21");
    Label21->setGeometry(kSymbolX, 23, 28, 16);
    E_3_Kon_Dx = make<VclEdit>(GrB_Schrauben3, "E_3_Kon_Dx");
    E_3_Kon_Dx->setGeometry(kEditX, 20, kEditW, 22);
    InstallNumberEdit(E_3_Kon_Dx, KeyFilter::Integer, ds());
    // One row more than the largest bolt count, for the header in row 0.
    StrGrid_3_Kon = new StringGrid(kMaxGeneralBracketBolts + 1, GrB_Schrauben3);
    StrGrid_3_Kon->setObjectName(QStringLiteral("StrGrid_3_Kon"));
    StrGrid_3_Kon->setGeometry(8, 50, kBoxW - 16, 166);
    controls_.add(StrGrid_3_Kon);
    // The header text is read from row 0 of the grid, so a SetCells(col, 0, ...) is enough to
    // change a heading, for example after a language switch.
    StrGrid_3_Kon->Header()->Content = [this](int col) {
        StringGridHeader::Cell cell;
        cell.first.text = StrGrid_3_Kon->Cells(col, 0);
        cell.first.left = 4;
        return cell;
    };
    BitBtn_3_Hinzufugen = make<QPushButton>(GrB_Schrauben3, "BitBtn_3_Hinzufugen");
    BitBtn_3_Hinzufugen->setGeometry(8, 222, 150, 24);
    BitBtn_3_Entfernen = make<QPushButton>(GrB_Schrauben3, "BitBtn_3_Entfernen");
    BitBtn_3_Entfernen->setGeometry(172, 222, 150, 24);
    BitBtn_3_Entfernen->setEnabled(false);
    GrB_Schrauben3->setGeometry(0, 0, kBoxW, 254);

    InstallExitHandler(E_3_KonX, [this] { E_3_KonXExit(); });
    InstallExitHandler(E_3_KonAr1, [this] { E_3_KonAr1Exit(); });
    InstallExitHandler(E_3_KonAr2, [this] { E_3_KonAr2Exit(); });
    InstallExitHandler(E_3_KonB, [this] { E_3_KonBExit(); });
    InstallExitHandler(E_3_KonBp, [this] { E_3_KonBpExit(); });
    InstallExitHandler(E_3_KonCp, [this] { E_3_KonCpExit(); });
    InstallExitHandler(E_3_Kon_Dx, [this] { E_3_Kon_DxExit(); });
    ChB_3_Druckpunkt->OnClick = [this] { ChB_3_DruckpunktClick(); };
    ChB_3_Kon_Dx->OnClick = [this] { ChB_3_Kon_DxClick(); };
    connect(BitBtn_3_Hinzufugen, &QPushButton::clicked, this, [this] { BitBtn_3_HinzufugenClick(); });
    connect(BitBtn_3_Entfernen, &QPushButton::clicked, this, [this] { BitBtn_3_EntfernenClick(); });
    StrGrid_3_Kon->OnKeyDown = [this](int key) { StrGrid_3_KonKeyDown(key); };
    StrGrid_3_Kon->OnEnter = [this] { StrGrid_3_KonEnter(); };
    StrGrid_3_Kon->OnExit = [this] { StrGrid_3_KonExit(); };
    StrGrid_3_Kon->OnClick = [this] { StrGrid_3_KonClick(); };
    StrGrid_3_Kon->OnKeyPress = [](char16_t& key) {
        // Digits, Backspace, Enter and + , - . only.
        const bool ok = (key >= u'0' && key <= u'9') || key == 8 || key == 13 || key == u'+' || key == u',' ||
                        key == u'-' || key == u'.';
        // A key set to zero is dropped, so a letter never reaches the cell. The filter judges
        // single keys only: a text such as "+" or "1-2" still gets through and is handled in
        // CommitBoltCell().
        if (!ok) key = 0;
    };
    StrGrid_3_Kon->OnMouseActivate = [this](Qt::MouseButton b, Qt::MouseButtons held) {
        StrGrid_3_KonMouseActivate(b, held);
    };
    InstallToolTipGate(GrB_Konsole3, ds());
    InstallToolTipGate(GrB_Schrauben3, ds());
}

TForm09_3_Konsolenabmessungen::~TForm09_3_Konsolenabmessungen()
{
    // Docking moves the boxes out of this page's widget tree, so they are deleted here. Their
    // child controls go with them.
    delete GrB_Konsole3;
    delete GrB_Schrauben3;
}

// Builds one line of caption, symbol and integer edit at height y. The edit is returned, and the
// two labels go out through the reference parameters into the members the caller passes.
VclEdit* TForm09_3_Konsolenabmessungen::Row(QGroupBox* box, const char* editName, const char* label,
                                            const char* symbol, int y, QLabel*& caption, QLabel*& symbolLabel,
                                            const QString& symbolText)
{
    caption = makeLabel(box, label, kLabelX, y, kSymbolX - kLabelX - 4);
    symbolLabel = make<QLabel>(box, symbol);
    symbolLabel->setGeometry(kSymbolX, y + 3, 28, 16);
    // The symbols carry subscripts written as markup, such as a<sub>r1</sub>, which needs rich
    // text.
    symbolLabel->setTextFormat(Qt::RichText);
    symbolLabel->setText(symbolText);
    VclEdit* e = make<VclEdit>(box, editName);
    e->setGeometry(kEditX, y, kEditW, 22);
    InstallNumberEdit(e, KeyFilter::Integer, ds());
    return e;
}

// Accepts just the bolt name prefix and returns false for other names. Before docking the prefix
// is only stored, since InitPage() writes the header and row names itself.
bool TForm09_3_Konsolenabmessungen::setTextField(const QString& name, int, const QString& text)
{
    if (name != QLatin1String("BoltNamePrefix")) return false;
    BoltNamePrefix = text;
    // A bolt's name is its number in the interface language: the rows on
    // screen follow a language switch at once.
    if (docked()) {
        StrGrid_3_Kon->SetCells(0, 0, BoltNamePrefix);
        Renumber();
    }
    return true;
}

void TForm09_3_Konsolenabmessungen::WriteRow() { WritePageRow(&TDataModule1::Update_Menu09_3_Konsolenabmessungen); }

// The grid's row count without the header. The handlers take the number of bolts from here and
// copy it to KonBoltAnz and AnzahlLast when it changes.
int TForm09_3_Konsolenabmessungen::Bolts() const { return StrGrid_3_Kon->RowCount() - 1; }

void TForm09_3_Konsolenabmessungen::SetStripEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{L_3_KonBp, Label5, Label10, E_3_KonBp, L_3_KonCp, Label6,
                                                      Label11, E_3_KonCp})
        w->setEnabled(on);
}

void TForm09_3_Konsolenabmessungen::SetSlidingEnabled(bool on)
{
    Label21->setEnabled(on);
    E_3_Kon_Dx->setEnabled(on);
}

// Starts the general bracket afresh: KonX goes to 0 and the bolts to 50 and 150, while the lengths
// are shown as the state holds them. For another bracket variant it does nothing.
void TForm09_3_Konsolenabmessungen::InitPage()
{
    DesignState& d = ds();
    if (d.KonBerJ != BracketVariant::General) return;
    // Every choice of the general bracket sets it up alike, docked before or
    // not: the page shows what the state holds, which the rows are written from.
    GrB_Konsole3->show();
    for (QWidget* w : std::initializer_list<QWidget*>{L_3_KonX, S_3_KonX, E_3_KonX}) w->setEnabled(true);
    // Must be set before ShowBolts() below, which adds KonX to the bolt positions to get LoadX.
    d.KonX = 0;
    E_3_KonX->setText(QStringLiteral("0"));
    E_3_KonAr1->setText(Whole(d.KonAr1));
    E_3_KonAr2->setText(Whole(d.KonAr2));
    E_3_KonB->setText(Whole(d.KonB));
    ChB_3_Druckpunkt->setChecked(false);
    SetStripEnabled(false);
    E_3_KonBp->setText(Whole(d.KonBp));
    E_3_KonCp->setText(Whole(d.KonCp));
    GrB_Schrauben3->show();
    ChB_3_Kon_Dx->setChecked(false);
    SetSlidingEnabled(false);
    Label21->setText(QStringLiteral("\u2206x"));
    E_3_Kon_Dx->setText(Whole(d.KonDx));
    StrGrid_3_Kon->SetColCount(2);
    StrGrid_3_Kon->SetColWidths(0, 220);
    StrGrid_3_Kon->SetColWidths(1, 80);
    StrGrid_3_Kon->SetRowHeights(0, 32);
    StrGrid_3_Kon->SetCells(0, 0, BoltNamePrefix);
    StrGrid_3_Kon->SetCells(1, 0, QStringLiteral("X (mm)"));
    ShowBolts({50, 150});
    StrGrid_3_Kon->SelectColumns(2, 1);
    BitBtn_3_Hinzufugen->setEnabled(true);
    // Docking happens once. A later call finds the page docked and just refreshes the controls.
    if (!docked()) DockInto(9, {GrB_Schrauben3, GrB_Konsole3}, DockOpening::Closed);
}

// Shows stored values without assigning anything to DesignState here, unlike InitPage(), which
// resets KonX and the bolts. The two bolt rows come from KonBoltX[1] and KonBoltX[2], with two
// decimals, and adding bolts stays off.
void TForm09_3_Konsolenabmessungen::FillFromState()
{
    DesignState& d = ds();
    for (QWidget* w : std::initializer_list<QWidget*>{L_3_KonX, S_3_KonX, E_3_KonX}) w->setEnabled(true);
    E_3_KonX->setText(Whole(d.KonX));
    E_3_KonAr1->setText(Whole(d.KonAr1));
    E_3_KonAr2->setText(Whole(d.KonAr2));
    E_3_KonB->setText(Whole(d.KonB));
    ChB_3_Druckpunkt->setChecked(false);
    SetStripEnabled(false);
    E_3_KonBp->setText(Whole(d.KonBp));
    E_3_KonCp->setText(Whole(d.KonCp));
    ChB_3_Kon_Dx->setChecked(false);
    SetSlidingEnabled(false);
    Label21->setText(QStringLiteral("\u2206x"));
    E_3_Kon_Dx->setText(Whole(d.KonDx));
    StrGrid_3_Kon->SetColCount(2);
    StrGrid_3_Kon->SetCells(0, 0, BoltNamePrefix);
    StrGrid_3_Kon->SetCells(1, 0, QStringLiteral("X (mm)"));
    StrGrid_3_Kon->SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        StrGrid_3_Kon->SetCells(0, r, BoltNamePrefix + QString::number(r));
        StrGrid_3_Kon->SetCells(1, r, FormatFixed(d.KonBoltX[r], 8, 2));
    }
    BitBtn_3_Hinzufugen->setEnabled(false);
}

// Replaces the whole bolt list in the grid and in the state together. The list counts from 0 and
// the arrays from 1: {50, 150} with KonX = 0 gives three grid rows, KonBoltX[1] = 50, KonBoltX[2]
// = 150 and the same values in LoadX. Entries beyond the largest bolt count are dropped.
void TForm09_3_Konsolenabmessungen::ShowBolts(const QList<float>& xs)
{
    DesignState& d = ds();
    const int n = std::min<int>(static_cast<int>(xs.size()), kMaxGeneralBracketBolts);
    StrGrid_3_Kon->SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        StrGrid_3_Kon->SetCells(0, r, BoltNamePrefix + QString::number(r));
        StrGrid_3_Kon->SetCells(1, r, Whole(xs[r - 1]));
        d.KonBoltX[r] = xs[r - 1];
        d.LoadX[r] = d.KonX + xs[r - 1];
    }
    // Each bolt carries one load position, so both counts must change together, as they do in the
    // add and remove handlers.
    d.KonBoltAnz = n;
    d.AnzahlLast = n;
    BitBtn_3_Hinzufugen->setEnabled(n < kMaxGeneralBracketBolts);
    BitBtn_3_Entfernen->setEnabled(n > kMinBracketBolts);
}

// Names follow the row and not the bolt: after sorting or removing, the rows again read 1, 2, 3
// from the top.
void TForm09_3_Konsolenabmessungen::Renumber()
{
    for (int r = 1; r <= Bolts(); ++r) StrGrid_3_Kon->SetCells(0, r, BoltNamePrefix + QString::number(r));
}

// Copies the grid into the state. With KonX = 100 a bolt at 50 gets LoadX = 150. An unreadable
// cell brings up the message and ends the loop: rows above it are already taken over, and rows
// from it on keep their former values.
void TForm09_3_Konsolenabmessungen::TakeGridPositions()
{
    DesignState& d = ds();
    for (int r = 1; r <= Bolts(); ++r) {
        double x = 0;
        if (!ParseNumber(StrGrid_3_Kon->Cells(1, r), x)) {
            ShowInvalidNumberBox(d, StrGrid_3_Kon->Cells(1, r));
            return;
        }
        d.KonBoltX[r] = static_cast<float>(x);
        d.LoadX[r] = d.KonX + d.KonBoltX[r];
    }
}

// Brings loads and drawings in line with changed bolts. The redraws come last because they show
// what the layout and the sliding range have produced. During a silent commit all of it is
// skipped.
void TForm09_3_Konsolenabmessungen::LayoutAfterBolts()
{
    DesignState& d = ds();
    if (d.SilentCommit == 1) return;
    d.Lasttyp = LoadArrangement::Any;
    UpdateLoadLayout(d, sv());
    d.ScratchInt = 0;
    ComputeLoadSlidingRange(d, sv(), d.Schienenprofil, 1);
    sv().drawing.RedrawChannelViews();
    sv().drawing.RedrawBracketViews();
}

// Takes over the cell in the selected row: tidies the text, limits the position, sorts the rows,
// then updates state, layout, checks and database. It runs on Enter, on leaving the grid and from
// the mouse handler, so it must bear being called again on an unchanged cell.
void TForm09_3_Konsolenabmessungen::CommitBoltCell()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const int r = StrGrid_3_Kon->Row();
    // The header row and an invalid selection have no bolt to commit.
    if (r < 1 || r > Bolts()) return;
    QString text = StrGrid_3_Kon->Cells(1, r);
    // An empty cell, a lone sign or a lone separator counts as 0, which the limits below may then
    // raise. Otherwise point and comma are both turned into the separator in use, so either can be
    // typed.
    if (text.isEmpty() || text == u"." || text == u"," || text == u"+" || text == u"-")
        text = QStringLiteral("0");
    else if (DecimalSeparator() == u',')
        text.replace(u'.', u',');
    else
        text.replace(u',', u'.');
    double x = 0;
    if (!ParseNumber(text, x)) {
        ShowInvalidNumberBox(d, text);
        return;
    }
    StrGrid_3_Kon->SetCells(1, r, Whole(static_cast<float>(x)));
    const float m = BracketBoltMargin(d, sv());
    const float e = EndDistance(d);
    // Reads the cell anew on each call, so that every limit works on the result of the one before.
    const auto clampCell = [&](bool below, float bound) {
        double v = 0;
        ParseNumber(StrGrid_3_Kon->Cells(1, r), v);
        if (below ? v < bound : v > bound) StrGrid_3_Kon->SetCells(1, r, FormatGeneral(bound));
    };
    // First the bracket's edges, then the channel's ends moved into bracket coordinates by
    // subtracting KonX. The later limit wins. With m = 20, KonB = 200, e = 25, KonX = -10 and a
    // channel of 1000, an input of 5 becomes 20, then 35, and passes the last limit of 985.
    clampCell(true, m);
    clampCell(false, d.KonB - m);
    clampCell(true, e - d.KonX);
    clampCell(false, d.ChannelLength - e - d.KonX);
    double v = 0;
    ParseNumber(StrGrid_3_Kon->Cells(1, r), v);
    d.KonBoltX[r] = static_cast<float>(v);
    if (StrGrid_3_Kon->Col() == 1) SortBoltsByX();
    // Sorting may have moved other bolts into other rows, so all positions are read again and not
    // just row r.
    TakeGridPositions();
    LayoutAfterBolts();
    // The silent state has to end before the checks run. The other handlers keep the same order.
    reset.now();
    RunInputChecks(d, sv());
    // The bolt rows are written with the commit, so that a position choice
    // that follows cannot lose them.
    WritePageRow(&TDataModule1::UpdateRows_Menu09_3_BoltGrid);
}

// Puts the rows in ascending X. Adding a bolt and the least bracket width both take the last row
// as the outermost bolt, so they depend on this order.
void TForm09_3_Konsolenabmessungen::SortBoltsByX()
{
    if (StrGrid_3_Kon->Col() != 1) return;
    const int n = Bolts();
    std::vector<int> order(static_cast<size_t>(n));
    std::vector<double> x(static_cast<size_t>(n + 1));
    // Holds grid row numbers, starting at 1, and x is indexed the same way with x[0] unused. Rows
    // reading 150, 50, 100 give the order 2, 3, 1.
    std::iota(order.begin(), order.end(), 1);
    for (int r = 1; r <= n; ++r) ParseNumber(StrGrid_3_Kon->Cells(1, r), x[static_cast<size_t>(r)]);
    // A stable sort, so bolts at equal positions keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[static_cast<size_t>(a)] < x[static_cast<size_t>(b)]; });
    StrGrid_3_Kon->ArrangeRows(order);
    Renumber();
}

// Inserts a bolt halfway between the last two and leaves the last one where it is.
void TForm09_3_Konsolenabmessungen::BitBtn_3_HinzufugenClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const int n = Bolts();
    if (n < kMinBracketBolts || n >= kMaxGeneralBracketBolts) return;
    // Cut to whole millimetres: 50 and 150 give 100, the next click gives 125 from 100 and 150,
    // and the one after that 137 from 137.5.
    const float p = std::trunc(d.KonBoltX[n - 1] + (d.KonBoltX[n] - d.KonBoltX[n - 1]) * 0.5f);
    BitBtn_3_Entfernen->setEnabled(true);
    StrGrid_3_Kon->SetRowCount(n + 2);
    // The last bolt must move up before its old slot takes the new position, or its value would be
    // lost.
    d.KonBoltX[n + 1] = d.KonBoltX[n];
    d.KonBoltX[n] = p;
    for (int r = 1; r <= n + 1; ++r) StrGrid_3_Kon->SetCells(1, r, Whole(d.KonBoltX[r]));
    Renumber();
    d.KonBoltAnz = n + 1;
    d.AnzahlLast = n + 1;
    // The cells were just filled from KonBoltX. Reading them back also sets LoadX for the shifted
    // and the new bolt.
    TakeGridPositions();
    StrGrid_3_Kon->SelectColumns(n + 1, 1);
    if (n + 1 >= kMaxGeneralBracketBolts) BitBtn_3_Hinzufugen->setEnabled(false);
    LayoutAfterBolts();
    reset.now();
    RunInputChecks(d, sv());
    WritePageRow(&TDataModule1::UpdateRows_Menu09_3_BoltGrid);
}

// Removes the bolt in the selected row, unless that would leave fewer than the least number of
// bolts.
void TForm09_3_Konsolenabmessungen::BitBtn_3_EntfernenClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const int n = Bolts();
    const int r = StrGrid_3_Kon->Row();
    if (n <= kMinBracketBolts || r < 1 || r > n) return;
    d.KonBoltAnz = n - 1;
    d.AnzahlLast = n - 1;
    // Rows below the removed one move up by one, overwriting it. The last row is then a duplicate,
    // which the smaller row count cuts off.
    for (int i = r; i < n; ++i) StrGrid_3_Kon->CopyRow(i + 1, i);
    StrGrid_3_Kon->SetRowCount(n);
    // The selection stays on the same row, now holding the next bolt. If the last row went, it
    // moves up: removing row 4 of 4 selects row 3.
    StrGrid_3_Kon->SelectColumns(r > n - 1 ? r - 1 : r, 1);
    Renumber();
    if (n - 1 <= kMinBracketBolts) BitBtn_3_Entfernen->setEnabled(false);
    TakeGridPositions();
    BitBtn_3_Hinzufugen->setEnabled(true);
    LayoutAfterBolts();
    reset.now();
    RunInputChecks(d, sv()); // the checks read the bolts that moved
    WritePageRow(&TDataModule1::UpdateRows_Menu09_3_BoltGrid);
}

// Key preview is off while the grid is in use. StrGrid_3_KonExit() turns it on again, so the two
// belong together.
void TForm09_3_Konsolenabmessungen::StrGrid_3_KonEnter() { KeyPreview(false); }

void TForm09_3_Konsolenabmessungen::StrGrid_3_KonKeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) CommitBoltCell();
}

void TForm09_3_Konsolenabmessungen::StrGrid_3_KonExit()
{
    CommitBoltCell();
    KeyPreview(true);
}

// A click on a bolt's name selects the bolt for adding or removing, with editing off. A click on
// its position starts editing and locks both buttons, so the bolt list cannot change under an open
// cell.
void TForm09_3_Konsolenabmessungen::StrGrid_3_KonClick()
{
    KeyPreview(false);
    if (StrGrid_3_Kon->Col() == 0) {
        StrGrid_3_Kon->SelectColumns(StrGrid_3_Kon->Row(), 1);
        StrGrid_3_Kon->SetEditing(false);
        BitBtn_3_Entfernen->setEnabled(Bolts() > kMinBracketBolts);
        BitBtn_3_Hinzufugen->setEnabled(Bolts() < kMaxGeneralBracketBolts);
    } else {
        StrGrid_3_Kon->SetEditing(true);
        BitBtn_3_Hinzufugen->setEnabled(false);
        BitBtn_3_Entfernen->setEnabled(false);
    }
}

// Commits the selected cell on a left press with the left button not yet held, or on a right press
// while it is held. WriteRow() follows because the commit writes just the bolt rows.
void TForm09_3_Konsolenabmessungen::StrGrid_3_KonMouseActivate(Qt::MouseButton button, Qt::MouseButtons held)
{
    const bool leftHeld = held.testFlag(Qt::LeftButton);
    if ((button == Qt::LeftButton && !leftHeld) || (button == Qt::RightButton && leftHeld)) {
        CommitBoltCell();
        WriteRow();
    }
}

// Common end of the handlers that leave the bolts in place. SilentCommit is read for the redraw
// first and cleared afterwards, but before the checks.
void TForm09_3_Konsolenabmessungen::Finish(bool checks)
{
    DesignState& d = ds();
    if (d.SilentCommit != 1) sv().drawing.RedrawBracketViews();
    d.SilentCommit = 0;
    if (checks) RunInputChecks(d, sv());
    WriteRow();
}

// Moves the bracket along the channel. Since the loads move with it, layout and sliding range are
// computed again and both sets of views redrawn. Without a usable number it returns before
// changing KonX.
void TForm09_3_Konsolenabmessungen::E_3_KonXExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto v = ReadIntegerEdit(d, E_3_KonX, Whole(d.KonX));
    if (!v) return;
    d.KonX = static_cast<float>(*v);
    if (d.SilentCommit != 1) {
        UpdateLoadLayout(d, sv());
        d.ScratchInt = 0;
        ComputeLoadSlidingRange(d, sv(), d.Schienenprofil, 1);
        sv().drawing.RedrawChannelViews();
        sv().drawing.RedrawBracketViews();
    }
    reset.now();
    RunInputChecks(d, sv());
    WriteRow();
}

void TForm09_3_Konsolenabmessungen::E_3_KonAr1Exit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The lower limit is half the channel's width, the upper one the largest protrusion at the
    // back.
    if (!CommitBracketLength(d, E_3_KonAr1, d.KonAr1, LengthLimit{ChannelWidth(d) / 2, true},
                             LengthLimit{kMaxProtrusionBack, false}))
        return;
    Finish(false);
}

void TForm09_3_Konsolenabmessungen::E_3_KonAr2Exit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // This side has no lower limit here, just the largest protrusion at the front.
    if (!CommitBracketLength(d, E_3_KonAr2, d.KonAr2, std::nullopt, LengthLimit{kMaxProtrusionFront, false})) return;
    Finish(false);
}

void TForm09_3_Konsolenabmessungen::E_3_KonBExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The bracket must reach past its last bolt by the bolt margin: a bolt at 150 and a margin of
    // 20 need a width of at least 170. The max() keeps the index at 1 or above when the count is
    // 0.
    const float least = d.KonBoltX[std::max(1, d.KonBoltAnz)] + BracketBoltMargin(d, sv());
    if (!CommitBracketLength(d, E_3_KonB, d.KonB, LengthLimit{least, false}, LengthLimit{kMaxWidth, false})) return;
    Finish(true);
}

void TForm09_3_Konsolenabmessungen::E_3_KonBpExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The strip's two dimensions limit each other: the upper limit for KonBp follows from KonCp,
    // and E_3_KonCpExit() does the reverse. A change to one therefore shifts the room left for the
    // other.
    if (!CommitBracketLength(d, E_3_KonBp, d.KonBp, LengthLimit{10, false}, LengthLimit{StripLimit(d, d.KonCp), true}))
        return;
    Finish(false);
}

void TForm09_3_Konsolenabmessungen::E_3_KonCpExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    if (!CommitBracketLength(d, E_3_KonCp, d.KonCp, LengthLimit{0, false}, LengthLimit{StripLimit(d, d.KonBp), true}))
        return;
    Finish(false);
}

// Stores the tick as 1 or 0 and opens or locks the strip's fields to match. The strip's dimensions
// keep their values when it is switched off.
void TForm09_3_Konsolenabmessungen::ChB_3_DruckpunktClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const bool on = ChB_3_Druckpunkt->isChecked();
    d.DruckpunktEnable = on ? 1 : 0;
    SetStripEnabled(on);
    Finish(false);
}

// Switches the user-defined sliding tolerance. The flag is stored before the layout call, and the
// checks run on the new layout.
void TForm09_3_Konsolenabmessungen::ChB_3_Kon_DxClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const bool on = ChB_3_Kon_Dx->isChecked();
    d.VerschibDefEnable = on ? 1 : 0;
    SetSlidingEnabled(on);
    LayOutAfterSlidingTick(d, sv(), LoadArrangement::Any);
    reset.now();
    RunInputChecks(d, sv());
    WriteRow();
}

void TForm09_3_Konsolenabmessungen::E_3_Kon_DxExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // If the tolerance is not accepted, nothing is redrawn, checked or written.
    if (!CommitSlidingTolerance(d, sv(), E_3_Kon_Dx)) return;
    if (d.SilentCommit != 1) sv().drawing.RedrawBracketViews();
    reset.now();
    RunInputChecks(d, sv());
    WriteRow();
}

} // namespace brevanto
