/*
 * Keeps the project's positions in a grid and mirrors them in a three-column tree, where node 0
 * adds a position and node n stands for grid row n. Mouse releases and double clicks reach the
 * page through a filter on the tree's viewport and are queued, so the tree settles its selection
 * before a handler acts. After a sort or a refill, RebuildPositionTree draws the nodes anew and
 * sets the current row in the page and in the grid. The caption of column 0 also stores the
 * project's name, and shownProjectWord_ tells a real name from the default word.
 */
#include "pages/Form01_Projektverwaltung.h"

#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "pages/Form01_Dialogs.h"
#include "project/DataModule.h"

#include <QCollator>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>

namespace brevanto {

TForm01_Projektverwaltung* Form01_Projektverwaltung = nullptr;

namespace {
constexpr int kNodeBytes = 12; // name, count, picture per node
// Both an index into ImageList1 and the argument of DrawPicture: the constructor stores
// DrawPicture(i) at place i, so the two numberings must stay equal.
constexpr int kAddPicture = 2;
constexpr int kRemovePicture = 1;

// The three pictures of the list: a page with lines (project data), a red
// minus (remove) and a green plus (add), 16 px as the tree's rows.
QIcon DrawPicture(int which)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == 0) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // Three lines at y = 5, 8 and 11; the added half pixel centres the 1 px pen on one pixel
        // row, where antialiasing would otherwise spread it over two.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
    } else {
        const QColor colour = which == kAddPicture ? QColor(30, 140, 50) : QColor(200, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 7, 8, 2));
        if (which == kAddPicture)
            p.drawRect(QRectF(7, 4, 2, 8));
    }
    return QIcon(pm);
}
} // namespace

// ---------------------------------------------------------------- grid

QString PositionGrid::Cells(int col, int row) const
{
    // A row outside the grid reads as empty text, so CurrentPositionName may be asked while
    // CurrentPositionRow points past a shortened grid.
    if (col < 0 || col >= kCols || row < 0 || row >= RowCount())
        return {};
    return rows_[size_t(row)][size_t(col)];
}

void PositionGrid::SetCells(int col, int row, const QString& text)
{
    // A write outside the grid is dropped and does not enlarge it, which is why ApplyPositionList
    // sets the row count before it fills cells.
    if (col < 0 || col >= kCols || row < 0 || row >= RowCount())
        return;
    rows_[size_t(row)][size_t(col)] = text;
}

void PositionGrid::SetRowCount(int rows)
{
    // Counts the heading row, so 0 or 1 still leaves one position row. Shrinking cuts rows from
    // the end and growing adds empty ones; a selection beyond the new end moves to the last row,
    // for example from 5 to 2 when three rows remain.
    rows_.resize(size_t(std::max(2, rows)));
    row_ = std::min(row_, RowCount() - 1);
}

void PositionGrid::DeleteRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    rows_.erase(rows_.begin() + row);
    // Deleting the only position leaves an empty row 1 in its place, so the grid keeps a row to
    // select.
    if (RowCount() < 2)
        rows_.resize(2);
    row_ = std::min(row_, RowCount() - 1);
}

void PositionGrid::ArrangeRows(const std::vector<int>& order)
{
    // Built beside rows_, starting with the heading row, so an old row number that makes at()
    // throw leaves the grid as it was. An order of {3, 1, 2} brings old row 3 to row 1. Only the
    // number of rows is compared, so the caller must name each data row once.
    std::vector<std::array<QString, kCols>> arranged(rows_.begin(), rows_.begin() + 1);
    for (int from : order)
        arranged.push_back(rows_.at(size_t(from)));
    if (arranged.size() == rows_.size())
        rows_ = std::move(arranged);
}

// ---------------------------------------------------------------- page

TForm01_Projektverwaltung::TForm01_Projektverwaltung(PageContext context)
    : PageForm(QStringLiteral("Form01_Projektverwaltung"), std::move(context))
{
    Panel_VST = make<QWidget>(this, "Panel_VST");
    Panel_VST->setGeometry(0, 0, 340, 200);
    VST_Form01 = make<QTreeWidget>(Panel_VST, "VST_Form01");
    VST_Form01->setGeometry(0, 0, 340, 200);
    VST_Form01->setColumnCount(3);
    VST_Form01->setRootIsDecorated(false);
    VST_Form01->setUniformRowHeights(true);
    VST_Form01->setSelectionMode(QAbstractItemView::SingleSelection);
    VST_Form01->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VST_Form01->setIconSize(QSize(16, 16));
    // The column's caption from the start: the new project's data row takes
    // it as the project's name before the tree is set up.
    VST_Form01->headerItem()->setText(0, ProjectColumnText);
    shownProjectWord_ = ProjectColumnText;
    VST_Form01->header()->setSectionsClickable(true);
    VST_Form01->header()->setStretchLastSection(false);
    VST_Form01->header()->setSectionResizeMode(QHeaderView::Fixed);
    VST_Form01->setProperty("nodeDataSize", kNodeBytes);
    for (int i = 0; i < 3; ++i)
        ImageList1[size_t(i)] = DrawPicture(i);
    // The tree reports no click on empty space: its viewport's releases are
    // taken here, the column from the header and the node from the position.
    treeViewport_ = VST_Form01->viewport();
    treeViewport_->installEventFilter(this);
    // The filter compares against the viewport kept here and asks nothing of
    // the tree: when the side bar takes the panel down, the viewport is
    // destroyed after the tree has stopped being a scroll area.
    connect(VST_Form01, &QObject::destroyed, this, [this] { treeViewport_ = nullptr; });
    connect(treeViewport_, &QObject::destroyed, this, [this] { treeViewport_ = nullptr; });
    connect(VST_Form01->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { VST_Form01HeaderClick(column); });
}

TForm01_Projektverwaltung::~TForm01_Projektverwaltung()
{
    // The filter goes before the tree does.
    if (treeViewport_)
        treeViewport_->removeEventFilter(this);
    treeViewport_ = nullptr;
    delete Panel_VST; // docked in the side bar, it goes with the page
}

bool TForm01_Projektverwaltung::setTextField(const QString& name, int index, const QString& text)
{
    Q_UNUSED(index);
    if (name == QLatin1String("ProjectColumnText")) {
        ProjectColumnText = text;
        // The column's word, not a project's name, follows the language.
        QTreeWidgetItem* head = VST_Form01->headerItem();
        // Compared with the word last shown, because ProjectColumnText already holds the new text.
        // A caption that differs is a project's name and stays.
        if (head->text(0) == shownProjectWord_) {
            head->setText(0, text);
            shownProjectWord_ = text;
        }
    }
    else if (name == QLatin1String("PiecesColumnText"))
        PiecesColumnText = text;
    else if (name == QLatin1String("AddPositionText"))
        AddPositionText = text;
    else if (name == QLatin1String("PositionColumnText"))
        PositionColumnText = text;
    else
        return false;
    return true;
}

void TForm01_Projektverwaltung::InitPage()
{
    if (initialised_)
        return;
    initialised_ = true;
    InitPositionTree();
    DockInto(kPanel, {Panel_VST});
}

void TForm01_Projektverwaltung::InitPositionTree()
{
    QHeaderView* header = VST_Form01->header();
    QFont font = header->font();
    font.setPointSize(10);
    header->setFont(font);
    header->setFixedHeight(24);
    // The sections are fixed, so these widths hold: 240 + 56 + 24 = 320 of the tree's 340 px.
    VST_Form01->setColumnWidth(0, 240);
    VST_Form01->setColumnWidth(1, 56);
    VST_Form01->setColumnWidth(2, 24);
    QTreeWidgetItem* head = VST_Form01->headerItem();
    head->setText(0, ProjectColumnText);
    shownProjectWord_ = ProjectColumnText;
    head->setText(1, PiecesColumnText);
    head->setText(2, QString());
    head->setIcon(2, ImageList1[0]);
    const DesignState& s = ds();
    // A project without its own file starts with one position of one piece, which takes the
    // bracket variant from the design state. A named project is read by the data module; without a
    // module the tree is built from what the grid holds.
    if (s.LeztePrj_Pfad.isEmpty() || s.LeztePrj_Pfad == s.DefaultProjectName) {
        StrGrid.SetCells(0, 1, PositionColumnText + QStringLiteral(" 1"));
        StrGrid.SetCells(1, 1, QStringLiteral("1"));
        StrGrid.SetCells(2, 1, QString::number(s.KonBerJ));
    } else if (DataModule1) {
        DataModule1->LoadAll_Menu01_Position();
        return; // the reader rebuilds the tree
    }
    RebuildPositionTree();
}

// The add row takes node 0, so node index and grid row are the same number, and the click handlers
// rely on that. clear() deletes the old items, so no item pointer may be kept across a rebuild.
void TForm01_Projektverwaltung::RebuildPositionTree(const std::optional<QString>& current)
{
    VST_Form01->setUpdatesEnabled(false);
    VST_Form01->clear();
    QFont font = VST_Form01->font();
    font.setPointSize(8);
    VST_Form01->setFont(font);
    auto* add = new QTreeWidgetItem(VST_Form01);
    add->setText(0, AddPositionText);
    add->setIcon(2, ImageList1[kAddPicture]);
    // Two rows are the heading and one position: the last position gets no minus, and
    // VST_Form01ColumnClick refuses its removal by the same rule.
    const bool removable = StrGrid.RowCount() > 2;
    for (int r = 1; r < StrGrid.RowCount(); ++r) {
        auto* node = new QTreeWidgetItem(VST_Form01);
        node->setText(0, StrGrid.Cells(0, r));
        node->setText(1, StrGrid.Cells(1, r));
        if (removable)
            node->setIcon(2, ImageList1[kRemovePicture]);
    }
    VST_Form01->setUpdatesEnabled(true);

    // Starts from the last position, which also stands when `current` matches no name. If two
    // positions share the name, the first one is taken.
    int node = StrGrid.RowCount() - 1;
    if (current) {
        for (int r = 1; r < StrGrid.RowCount(); ++r)
            if (StrGrid.Cells(0, r) == *current) {
                node = r;
                break;
            }
    }
    QTreeWidgetItem* item = VST_Form01->topLevelItem(node);
    item->setSelected(true);
    if (node >= 1) {
        // Both row fields are set before the callbacks run, since MainCaption finds the position's
        // name through CurrentPositionRow.
        CurrentPositionRow = node;
        StrGrid.SetRow(node);
        if (repaintMain)
            repaintMain();
        if (setCaption)
            setCaption(MainCaption());
    }
    // No focused node, the node still selected.
    VST_Form01->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TForm01_Projektverwaltung::RefreshLanguage()
{
    QTreeWidgetItem* head = VST_Form01->headerItem();
    // A project name in column 0 stays; the default word follows the language.
    if (head->text(0) == shownProjectWord_) {
        head->setText(0, ProjectColumnText);
        shownProjectWord_ = ProjectColumnText;
    }
    head->setText(1, PiecesColumnText);
    // No name is written and the current position stays current.
    RebuildPositionTree(CurrentPositionName());
}

// While a name is shown, shownProjectWord_ is empty and cannot equal the caption, so a project
// really called like the column's word still returns its name.
QString TForm01_Projektverwaltung::ProjectName() const
{
    const QString shown = VST_Form01->headerItem()->text(0);
    return shown == shownProjectWord_ ? QString() : shown;
}

void TForm01_Projektverwaltung::ShowProjectName(const QString& name)
{
    if (!name.isEmpty()) {
        // A name, even one spelt like the column's word, is no word.
        VST_Form01->headerItem()->setText(0, name);
        shownProjectWord_.clear();
        return;
    }
    VST_Form01->headerItem()->setText(0, ProjectColumnText);
    shownProjectWord_ = ProjectColumnText;
}

// Changes the grid and the header only; the tree keeps its old nodes until RebuildPositionTree
// runs, as it does next in ApplyPositionList.
void TForm01_Projektverwaltung::ResetToFirstPosition()
{
    StrGrid.SetRowCount(2);
    StrGrid.SetCells(0, 1, PositionColumnText + QStringLiteral(" 1"));
    StrGrid.SetCells(1, 1, QStringLiteral("1"));
    StrGrid.SetCells(2, 1, QStringLiteral("0"));
    CurrentPositionRow = 1;
    StrGrid.SetRow(1);
    VST_Form01->headerItem()->setText(0, ProjectColumnText);
    shownProjectWord_ = ProjectColumnText;
}

QString TForm01_Projektverwaltung::MainCaption() const
{
    const DesignState& s = ds();
    // The same test as in InitPositionTree. An unnamed project shows the path its default file
    // would have in Prj_Pfad, with the platform's separators; a named one shows its path as
    // stored.
    const bool unnamed = s.LeztePrj_Pfad.isEmpty() || s.LeztePrj_Pfad == s.DefaultProjectName;
    const QString file = unnamed
        ? QDir::toNativeSeparators(QDir(s.Prj_Pfad).filePath(s.DefaultProjectName + QStringLiteral(".qzp")))
        : s.LeztePrj_Pfad;
    return s.CaptionBase + file + QStringLiteral(" - ") + CurrentPositionName();
}

int TForm01_Projektverwaltung::SelectedNode() const
{
    // The result may be 0, the add row, so a caller that needs a position must test for 1 or more.
    const QList<QTreeWidgetItem*> selected = VST_Form01->selectedItems();
    return selected.isEmpty() ? -1 : VST_Form01->indexOfTopLevelItem(selected.first());
}

// ---------------------------------------------------------------- sorting

void TForm01_Projektverwaltung::SortByColumnText(PositionGrid& grid, int col, int order)
{
    if (order == 0 || grid.RowCount() <= 1)
        return;
    struct TMyData0 {
        int row;
        QString text;
    };
    std::vector<TMyData0> list;
    for (int r = 1; r < grid.RowCount(); ++r)
        list.push_back({r, grid.Cells(col, r)});
    // Digits are compared as characters, so "Position 10" comes before "Position 2".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    std::stable_sort(list.begin(), list.end(), [&](const TMyData0& a, const TMyData0& b) {
        const int c = collator.compare(a.text, b.text);
        return order == 1 ? c < 0 : c > 0;
    });
    std::vector<int> rows;
    // The selection follows its position: if old row 1 lands at index 1 of the sorted list, the
    // grid's row becomes 2. CurrentPositionRow is out of reach of this static method, so the
    // caller has to set it anew.
    int selected = grid.Row();
    for (size_t i = 0; i < list.size(); ++i) {
        rows.push_back(list[i].row);
        if (list[i].row == grid.Row())
            selected = int(i) + 1;
    }
    grid.ArrangeRows(rows);
    grid.SetRow(std::max(1, selected));
}

// Compares numbers, so 9 comes before 10, and text that is no number counts as 0. Neither the
// grid's selected row nor CurrentPositionRow is moved along; the header handler restores the
// position by name.
void TForm01_Projektverwaltung::SortByPieceCount()
{
    struct TMyData1 {
        int row;
        qint64 count;
    };
    std::vector<TMyData1> list;
    for (int r = 1; r < StrGrid.RowCount(); ++r)
        list.push_back({r, StrGrid.Cells(1, r).toLongLong()});
    std::stable_sort(list.begin(), list.end(),
                     [](const TMyData1& a, const TMyData1& b) { return a.count < b.count; });
    std::vector<int> rows;
    for (const TMyData1& d : list)
        rows.push_back(d.row);
    StrGrid.ArrangeRows(rows);
}

// ---------------------------------------------------------------- handlers

void TForm01_Projektverwaltung::ShowDialog(QWidget* dialog)
{
    // Without the hook, a null pointer or a widget that is no QDialog shows nothing.
    if (showModal)
        showModal(dialog);
    else if (auto* d = qobject_cast<QDialog*>(dialog))
        d->exec();
}

void TForm01_Projektverwaltung::VST_Form01ColumnClick(int column, int node)
{
    // The heading row is no position: four grid rows make nodes 1 to 3 valid. The node is tested
    // again here because the call was queued and the grid may have changed since the click.
    const int positions = StrGrid.RowCount() - 1;
    if (node == 0 && column == 2) {
        ShowDialog(Form01_PositionHinzufugen);
    } else if (node >= 1 && node <= positions && column == 2 && positions >= 2) {
        if (Form01_PositionEntfernen) {
            Form01_PositionEntfernen->row = node;
            ShowDialog(Form01_PositionEntfernen);
        }
    } else if (node >= 1 && node <= positions && column == 0) {
        ChoosePosition(node);
    }
    RunInputChecks(ds(), sv());
}

void TForm01_Projektverwaltung::ChoosePosition(int row)
{
    KeyPreview(false);
    // The readers set ticks and radios whose handlers would write their
    // page's row while the position is read only in part: no row is written
    // until the whole position stands.
    TDataModule1::RowWriteGuard hold(DataModule1);
    // Set before the load, so that whoever asks the page for the current position meanwhile gets
    // the new one. The guard above lasts until the method returns and covers the repaint and the
    // caption too.
    CurrentPositionRow = row;
    StrGrid.SetRow(row);
    if (DataModule1) {
        DataModule1->LoadCurrentPosition();
        DataModule1->CloseConnection();
    }
    if (repaintMain)
        repaintMain();
    if (setCaption)
        setCaption(MainCaption());
}

void TForm01_Projektverwaltung::VST_Form01ColumnDblClick(int node)
{
    if (node < 1 || node >= StrGrid.RowCount() || !Form01_EditPosition)
        return;
    Form01_EditPosition->row = node;
    ShowDialog(Form01_EditPosition);
}

void TForm01_Projektverwaltung::VST_Form01HeaderClick(int column)
{
    if (column == 0 || column == 1) {
        // Taken before the sort, since the row number will then belong to another position: with
        // "B" current in row 1 and "A" in row 2, the sort puts "B" in row 2 and the rebuild finds
        // it there by name.
        const QString current = CurrentPositionName();
        if (column == 0)
            SortByColumnText(StrGrid, 0, 1);
        else
            SortByPieceCount();
        RebuildPositionTree(current);
    } else if (column == 2 && Form01_Projektdaten) {
        ShowDialog(Form01_Projektdaten);
    }
}

int TForm01_Projektverwaltung::ColumnAt(int x) const
{
    // Gives -1 to the right of the last section: unscrolled, x = 250 lies in column 1 and x = 330
    // in none.
    return VST_Form01->header()->logicalIndexAt(x);
}

bool TForm01_Projektverwaltung::eventFilter(QObject* obj, QEvent* e)
{
    if (treeViewport_ && obj == treeViewport_) {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) {
                QTreeWidgetItem* item = VST_Form01->itemAt(me->position().toPoint());
                // The queued call carries the index and not the item, because a rebuild before it
                // runs would delete the item.
                const int node = item ? VST_Form01->indexOfTopLevelItem(item) : -1;
                const int column = ColumnAt(me->position().toPoint().x());
                // Let the tree select the node first, then act on it.
                QMetaObject::invokeMethod(
                    this, [this, column, node] { VST_Form01ColumnClick(column, node); },
                    Qt::QueuedConnection);
            }
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            // The release of the first click has already queued VST_Form01ColumnClick, so a double
            // click on a name chooses the position before its edit dialog is asked for.
            auto* me = static_cast<QMouseEvent*>(e);
            QTreeWidgetItem* item = VST_Form01->itemAt(me->position().toPoint());
            const int node = item ? VST_Form01->indexOfTopLevelItem(item) : -1;
            QMetaObject::invokeMethod(this, [this, node] { VST_Form01ColumnDblClick(node); },
                                      Qt::QueuedConnection);
            return true; // the tree's own double click would start nothing
        }
    }
    return PageForm::eventFilter(obj, e);
}

// ---------------------------------------------------------------- position list

QString TForm01_Projektverwaltung::CurrentPositionName() const
{
    return StrGrid.Cells(0, CurrentPositionRow);
}

QList<Menu01PositionRow> TForm01_Projektverwaltung::PositionList() const
{
    QList<Menu01PositionRow> rows;
    // Skips the heading row. Cells that hold no number give 0 for the variant or the piece count.
    for (int r = 1; r < StrGrid.RowCount(); ++r)
        rows.append(Menu01PositionRow{StrGrid.Cells(2, r).toInt(), StrGrid.Cells(0, r),
                                      int32_t(StrGrid.Cells(1, r).toLongLong())});
    return rows;
}

void TForm01_Projektverwaltung::ApplyPositionList(const QList<Menu01PositionRow>& rows, const QString& current)
{
    if (rows.isEmpty()) {
        ResetToFirstPosition();
        RebuildPositionTree();
        return;
    }
    StrGrid.SetRowCount(int(rows.size()) + 1);
    const Menu01PositionRow* chosen = &rows.last();
    for (int i = 0; i < rows.size(); ++i) {
        StrGrid.SetCells(0, i + 1, rows[i].PositionNames);
        StrGrid.SetCells(1, i + 1, QString::number(rows[i].PositionStuk));
        StrGrid.SetCells(2, i + 1, QString::number(rows[i].KonBerJ));
        if (!current.isEmpty() && rows[i].PositionNames == current)
            chosen = &rows[i];
    }
    // Set before the rebuild, whose repaint callback then finds the chosen position's bracket
    // variant in the state.
    ds().KonBerJ = chosen->KonBerJ;
    RebuildPositionTree(chosen->PositionNames);
}

} // namespace brevanto
