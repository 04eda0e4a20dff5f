// The load grid of the load page: rows into the load arrays, the commit of a
// cell, the sort by position, add and remove, the header and its hints.
#include "pages/Form07_Belastung.h"

#include "widgets/ErrorBox.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/Services.h"
#include "pages/common/PageKit.h"
#include "project/DataModule.h"

#include <QPushButton>

#include <algorithm>
#include <numeric>

namespace brevanto {

namespace {
constexpr int kProfilesWithLoads = 10;

// Cell formats: positions without decimals, forces with two.
int DecimalsOf(int col) { return col == 4 || col == 11 ? 0 : 2; }
QString CellText(double v, int col) { return FormatFixed(v, 6, DecimalsOf(col)); }

bool IsZeroEntry(const QString& t)
{
    return t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(",") || t == QLatin1String("+")
           || t == QLatin1String("-");
}
} // namespace

// ---- the rows and the load arrays ------------------------------------------

void TForm07_Belastung::FillRow(int r)
{
    StrGrid->SetCells(0, r, LoadNamePrefix + QString::number(r));
    FillValues(r, r);
    // Rows filled from the arrays stand in the order of their loads.
    loadOfRow_.clear();
}

void TForm07_Belastung::FillValues(int r, int k)
{
    const int p = ds_.Schienenprofil;
    StrGrid->SetCells(1, r, CellText(ds_.KraftN[p][k], 1));
    StrGrid->SetCells(2, r, CellText(ds_.KraftVy[k], 2));
    StrGrid->SetCells(3, r, CellText(ds_.KraftVx[k], 3));
    StrGrid->SetCells(4, r, CellText(ds_.KraftX1[k], 4));
    const float* parts[] = {&ds_.LastNg[k], &ds_.LastNq[k], &ds_.LastVyg[k],
                            &ds_.LastVyq[k], &ds_.LastVxg[k], &ds_.LastVxq[k]};
    for (int i = 0; i < 6; ++i) StrGrid->SetCells(5 + i, r, CellText(*parts[i], 5 + i));
    StrGrid->SetCells(11, r, CellText(ds_.KraftX1[k], 11));
}

std::vector<int> TForm07_Belastung::LoadOrder() const
{
    // Any loads go into the load arrays by their positions along the
    // channel, which the layout and the proofs take in that order; the
    // fixed arrangements by their rows. Equal positions keep their order.
    std::vector<int> rows(static_cast<std::size_t>(LoadRows()));
    std::iota(rows.begin(), rows.end(), 1);
    if (!AnyLoads()) return rows;
    const int pc = PositionCol();
    std::vector<double> x(rows.size() + 1, 0.0);
    for (int r : rows) ParseNumber(StrGrid->Cells(pc, r), x[static_cast<std::size_t>(r)]);
    std::stable_sort(rows.begin(), rows.end(), [&x](int a, int b) {
        return x[static_cast<std::size_t>(a)] < x[static_cast<std::size_t>(b)];
    });
    return rows;
}

int TForm07_Belastung::LoadOfRow(int r) const
{
    // As the arrays last took the rows: a place typed since, and refused,
    // says nothing of the load its row holds.
    const auto i = static_cast<std::size_t>(r);
    return i < loadOfRow_.size() && loadOfRow_[i] > 0 ? loadOfRow_[i] : r;
}

void TForm07_Belastung::RefreshFirstRow()
{
    // The row that holds load 1; not over a value being typed into it.
    const std::vector<int> order = LoadOrder();
    const int r = order.empty() ? 1 : order.front();
    if (StrGrid->EditorOpenOnRow(r)) return;
    FillValues(r, 1);
}

void TForm07_Belastung::TakeRowIntoArrays(int r, int k, bool keepParts)
{
    const auto value = [this, r](int col, float old) {
        double v = 0.0;
        const QString t = StrGrid->Cells(col, r);
        if (t.isEmpty()) return 0.0f;
        return ParseNumber(t, v) ? static_cast<float>(v) : old;
    };
    const bool design = DesignEntry();
    float* parts[] = {&ds_.LastNg[k], &ds_.LastNq[k], &ds_.LastVyg[k],
                      &ds_.LastVyq[k], &ds_.LastVxg[k], &ds_.LastVxq[k]};
    if (design) {
        const float n = value(1, ds_.KraftN[ds_.Schienenprofil][k]);
        for (int p = 1; p <= kProfilesWithLoads; ++p) ds_.KraftN[p][k] = n;
        ds_.KraftVy[k] = value(2, ds_.KraftVy[k]);
        ds_.KraftVx[k] = value(3, ds_.KraftVx[k]);
        ds_.KraftX1[k] = value(4, ds_.KraftX1[k]);
        for (int i = 0; i < 6; ++i) *parts[i] = keepParts ? value(5 + i, *parts[i]) : 0.0f;
    } else {
        for (int p = 1; p <= kProfilesWithLoads; ++p) ds_.KraftN[p][k] = 0.0f;
        ds_.KraftVy[k] = 0.0f;
        ds_.KraftVx[k] = 0.0f;
        ds_.KraftX1[k] = value(11, ds_.KraftX1[k]);
        for (int i = 0; i < 6; ++i) *parts[i] = value(5 + i, *parts[i]);
    }
}

void TForm07_Belastung::TakeAllRowsIntoArrays(bool keepParts)
{
    const std::vector<int> order = LoadOrder();
    loadOfRow_.assign(order.size() + 1, 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        TakeRowIntoArrays(order[k], static_cast<int>(k) + 1, keepParts);
        loadOfRow_[static_cast<std::size_t>(order[k])] = static_cast<int>(k) + 1;
    }
}

void TForm07_Belastung::ArrangeRowsAsLoads()
{
    // The rows stand where they were typed while the engineer enters them;
    // leaving the page puts them in the order of the loads they are.
    const std::vector<int> order = LoadOrder();
    if (std::is_sorted(order.begin(), order.end())) return;
    StrGrid->ArrangeRows(order);
    loadOfRow_.clear();
    RenameRows();
}

void TForm07_Belastung::RenameRows()
{
    for (int r = 1; r <= LoadRows(); ++r) StrGrid->SetCells(0, r, LoadNamePrefix + QString::number(r));
}

// ---- commit and sort ------------------------------------------------------------

bool TForm07_Belastung::CommitGridCell()
{
    // A message box in the middle of a commit takes the focus away from the
    // grid, whose exit would commit again.
    if (committing_) return true;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(committing_);

    const int c = StrGrid->Col();
    const int r = StrGrid->Row();
    if (c < 1 || c >= StringGrid::kMaxCols || r < 1 || r > LoadRows()) return true;

    QString text = StrGrid->Cells(c, r);
    // An emptied or sign-only cell is a zero, taken in at once.
    if (IsZeroEntry(text)) text = QStringLiteral("0");
    if (DecimalSeparator() == u',') text.replace(u'.', u',');
    else text.replace(u',', u'.');
    double v = 0.0;
    if (!ParseNumber(text, v)) {
        // The cell shows what the load arrays hold.
        const QString shown = StrGrid->Cells(c, r);
        const int p = ds_.Schienenprofil;
        const int k = LoadOfRow(r);
        const float stored[] = {0.0f, ds_.KraftN[p][k], ds_.KraftVy[k], ds_.KraftVx[k], ds_.KraftX1[k],
                                ds_.LastNg[k], ds_.LastNq[k], ds_.LastVyg[k], ds_.LastVyq[k],
                                ds_.LastVxg[k], ds_.LastVxq[k], ds_.KraftX1[k]};
        StrGrid->SetCells(c, r, CellText(stored[c], c));
        const QString message = ds_.MsgInvalidNumber.isEmpty() ? QStringLiteral("'%1' is not a valid number.")
                                                               : ds_.MsgInvalidNumber;
        ShowErrorBox(message.arg(shown));
        return false;
    }
    StrGrid->SetCells(c, r, CellText(v, c));
    // Any loads take no negative values; the fixed arrangements keep them.
    if (AnyLoads() && StrGrid->Cells(c, r).startsWith(u'-')) StrGrid->SetCells(c, r, FormatFixed(0.0, 6, 2));

    // The position may not come nearer than e to either channel end.
    const int pc = PositionCol();
    const float e = EndDistance();
    double x = 0.0;
    if (ParseNumber(StrGrid->Cells(pc, r), x)) {
        if (x < e) {
            x = e;
            StrGrid->SetCells(pc, r, FormatGeneral(e));
        }
        if (x > ds_.ChannelLength - e) StrGrid->SetCells(pc, r, FormatGeneral(ds_.ChannelLength - e));
    }

    // The rows stay where the engineer types them, so that a row about to
    // be typed still holds the load it showed; the load arrays take them in
    // their order along the channel.
    TakeAllRowsIntoArrays();

    // The cursor moves on through the columns that are typed.
    const int last = DesignEntry() ? (AnyLoads() ? 4 : 3) : (AnyLoads() ? 11 : 10);
    const int first = DesignEntry() ? 1 : 5;
    StrGrid->SetCol(c >= last ? first : c + 1);

    LayoutStep();
    // With characteristic entry every profile gets its design loads now,
    // not only the one the drawing shows ("Alle Schienen" designs them all).
    if (!DesignEntry())
        for (int p = 1; p <= kProfilesWithLoads; ++p) DeriveDesignLoads(ds_, p);
    Redraw();
    RunChecks();
    WritePageRow(&TDataModule1::UpdateRows_Menu07_LastGrid);
    return true;
}

void TForm07_Belastung::LoadStoredLoads(const QList<StoredLoad>& loads, int loadCount)
{
    const bool design = ds_.BemesEnable == 1;
    StrGrid->SetCells(1, 1, CellText(0.0, 1));
    StrGrid->SetRowCount(static_cast<int>(std::max<qsizetype>(loads.size(), 1)) + 1);
    for (int r = 1; r <= loads.size(); ++r) {
        const StoredLoad& l = loads[r - 1];
        StrGrid->SetCells(0, r, LoadNamePrefix + QString::number(r));
        const float designCols[] = {l.N, l.Vy, l.Vx, l.x};
        const float partCols[] = {l.Ng, l.Nq, l.Vyg, l.Vyq, l.Vxg, l.Vxq, l.x};
        for (int c = 1; c <= 4; ++c) StrGrid->SetCells(c, r, CellText(design ? designCols[c - 1] : 0.0, c));
        // The characteristic parts a row holds are read in either entry mode:
        // they are the values the grid shows when characteristic entry is
        // chosen again, as they were before the position was left or saved.
        for (int c = 5; c <= 10; ++c) StrGrid->SetCells(c, r, CellText(partCols[c - 5], c));
        StrGrid->SetCells(11, r, CellText(design ? 0.0 : l.x, 11));
    }
    ds_.AnzahlLast = loadCount;
    E_AnzahlLast->setText(QString::number(loadCount));
    const int item = std::clamp(ds_.Lasttyp, 1, 4) - 1;
    ds_.Lasttyp = item + 1;
    CB_Lasttyp->setCurrentIndex(item);
    // The rows go into the load arrays before the arrangement's set-up,
    // whose redraw shows row 1 from the arrays, and again after it.
    TakeAllRowsIntoArrays(true);
    CB_LasttypChange();
    TakeAllRowsIntoArrays(true);
    LayoutStep();
    if (!DesignEntry())
        for (int p = 1; p <= kProfilesWithLoads; ++p) DeriveDesignLoads(ds_, p);
    Redraw();
    RunChecks();
}

void TForm07_Belastung::SortLoadsByPosition()
{
    const int c = StrGrid->Col();
    if (c != 4 && c != 11) return;
    const int pc = PositionCol();
    struct TMyData {
        int row;
        double x;
    };
    std::vector<TMyData> rows;
    for (int r = 1; r <= LoadRows(); ++r) {
        double x = 0.0;
        ParseNumber(StrGrid->Cells(pc, r), x);
        rows.push_back({r, x});
    }
    // Equal positions keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const TMyData& a, const TMyData& b) { return a.x < b.x; });
    std::vector<int> order;
    for (const TMyData& d : rows) order.push_back(d.row);
    StrGrid->ArrangeRows(order);
    loadOfRow_.clear();
    RenameRows();
}

// ---- keys, focus and mouse -------------------------------------------------------

void TForm07_Belastung::StrGridKeyDown(int key)
{
    if (key == 13) CommitGridCell();
}

void TForm07_Belastung::StrGridEnter()
{
    KeyPreview(false);
}

void TForm07_Belastung::StrGridExit()
{
    KeyPreview(true);
    CommitGridCell();
}

void TForm07_Belastung::StrGridMouseActivate(Qt::MouseButton button, Qt::MouseButtons held)
{
    // The commit writes all rows of the position itself.
    if ((button == Qt::LeftButton && !(held & Qt::LeftButton))
        || (button == Qt::RightButton && (held & Qt::LeftButton)))
        CommitGridCell();
}

void TForm07_Belastung::StrGridClick()
{
    // The commit of a grid being left moves the cursor too; Enter as Tab
    // stays on for the control that has the focus now.
    if (StrGrid->HasFocus()) KeyPreview(false);
    if (StrGrid->Col() == 0) {
        StrGrid->SelectColumns(StrGrid->Row(), 11);
        BitBtn_Hinzufugen->setEnabled(false);
        BitBtn_Entfernen->setEnabled(false);
        if (CB_Lasttyp->currentIndex() == 3) {
            BitBtn_Entfernen->setEnabled(LoadRows() > 1);
            BitBtn_Hinzufugen->setEnabled(LoadRows() < kMaxLoads);
        }
    }
    // The read-only Vx columns take nothing in place.
    StrGrid->SetEditing(!StrGrid->ColReadOnly(StrGrid->Col()));
}

int LoadGridHintPicture(const std::array<int, StringGrid::kMaxCols>& w, int colCount, int headerHeight,
                        int x, int y)
{
    if (x < w[0] || y >= headerHeight) return 0;
    const auto in = [x](int from, int to) { return x > from && x < to; };
    if (colCount == 4 || colCount == 5) {
        const int a = w[0] + w[1], b = a + w[2], c = b + w[3];
        if (in(w[0], a)) return 71;
        if (in(a, b)) return 72;
        if (in(b, c)) return 73;
        if (colCount == 5 && in(c, c + w[4])) return 75;
    } else if (colCount == 12) {
        const int a = w[0] + w[5] + w[6], b = a + w[7] + w[8], c = b + w[9] + w[10];
        if (in(w[0], a)) return 71;
        if (in(a, b)) return 72;
        if (in(b, c)) return 73;
        if (in(c, c + w[11])) return 75;
    }
    return -1;
}

void TForm07_Belastung::StrGridMouseMove(QPoint pos)
{
    std::array<int, StringGrid::kMaxCols> widths{};
    for (int c = 0; c < StringGrid::kMaxCols; ++c) widths[static_cast<size_t>(c)] = StrGrid->ColWidths(c);
    const int id = LoadGridHintPicture(widths, StrGrid->ColCount(), StrGrid->Header()->height(), pos.x(), pos.y());
    if (id == 0) HideHint(0);
    else if (id > 0) ShowHintBesideCursor(ds_, id);
}

// ---- add and remove ----------------------------------------------------------------

void TForm07_Belastung::BitBtn_HinzufugenClick()
{
    const int n = LoadRows();
    if (n >= kMaxLoads) return;
    const float e = EndDistance();
    const float last = ds_.KraftX1[n];
    const float x = last + (ds_.ChannelLength - e - last) / 2.0f;
    StrGrid->SelectColumns(n, 4);

    const int r = n + 1;
    StrGrid->SetRowCount(r + 1);
    FillRow(r);
    if (DesignEntry()) {
        StrGrid->SetCells(4, r, CellText(x, 4));
        for (int c = 5; c <= 10; ++c) StrGrid->SetCells(c, r, CellText(0.0, c));
        StrGrid->SetCells(11, r, CellText(0.0, 11));
    } else {
        for (int c = 1; c <= 3; ++c) StrGrid->SetCells(c, r, CellText(0.0, c));
        StrGrid->SetCells(4, r, CellText(0.0, 4));
        StrGrid->SetCells(11, r, CellText(x, 11));
    }
    TakeAllRowsIntoArrays();
    ShowLoadCount();
    BitBtn_Entfernen->setEnabled(true);
    StrGrid->SelectColumns(LoadRows(), DesignEntry() ? 4 : 11);
    if (LoadRows() >= kMaxLoads) BitBtn_Hinzufugen->setEnabled(false);

    LayoutStep();
    Redraw();
    // The new row, and the page's row with the count.
    WritePageRow(&TDataModule1::InsertRow_Menu07_LastGrid);
    WriteRow();
    RunChecks();
}

void TForm07_Belastung::BitBtn_EntfernenClick()
{
    const int n = LoadRows();
    if (n <= 1) return;
    const int r = StrGrid->Row();
    for (int i = r; i < n; ++i) StrGrid->CopyRow(i + 1, i);
    StrGrid->SetRowCount(n);
    StrGrid->SelectColumns(r == n ? r - 1 : r, 4);
    RenameRows();
    if (LoadRows() == 1) BitBtn_Entfernen->setEnabled(false);
    ds_.KraftX1[n] = 0.0f;
    ShowLoadCount();
    TakeAllRowsIntoArrays();
    BitBtn_Hinzufugen->setEnabled(true);

    LayoutStep();
    Redraw();
    WritePageRow(&TDataModule1::RewriteRows_Menu07_LastGrid);
    WriteRow();
    RunChecks();
}

// ---- header ----------------------------------------------------------------------

StringGridHeader::Cell TForm07_Belastung::HeaderCell(int col) const
{
    // Letters and units stay the same in every language.
    using Cell = StringGridHeader::Cell;
    const QString kN = QStringLiteral("(kN)");
    const QString mm = QStringLiteral("(mm)");
    const QColor red(Qt::red), blue(Qt::blue), green(Qt::darkGreen), plain;
    switch (col) {
    case 0: return Cell{{LoadNamePrefix + QStringLiteral("Nr."), 1}, {}, plain};
    case 1: return Cell{{QStringLiteral("Nd"), 16}, {kN, 12}, red};
    case 2: return Cell{{QStringLiteral("Vyd"), 12}, {kN, 10}, blue};
    case 3: return Cell{{QStringLiteral("Vxd"), 12}, {kN, 10}, green};
    case 4: return Cell{{QStringLiteral("x"), 18}, {mm, 10}, plain};
    case 5: return Cell{{QStringLiteral("Ng"), 10}, {kN, 6}, red};
    case 6: return Cell{{QStringLiteral("Nq"), 10}, {kN, 6}, red};
    case 7: return Cell{{QStringLiteral("Vyg"), 8}, {kN, 6}, blue};
    case 8: return Cell{{QStringLiteral("Vyq"), 8}, {kN, 6}, blue};
    case 9: return Cell{{QStringLiteral("Vxg"), 8}, {kN, 6}, green};
    case 10: return Cell{{QStringLiteral("Vxq"), 8}, {kN, 6}, green};
    case 11: return Cell{{QStringLiteral("x"), 12}, {mm, 4}, plain};
    default: return Cell{};
    }
}

} // namespace brevanto
