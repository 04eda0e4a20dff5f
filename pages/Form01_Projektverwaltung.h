#pragma once
// Position list page: the positions of the open project in a hidden grid
// (the list every table operation asks which position it serves) and, docked
// into side panel 1, a tree with an add row, one row per position and a
// header whose third column opens the project data. Choosing a row reads the
// position from the project file; the page also keeps the main window's
// caption (project file and current position).

#include "pages/common/PageForm.h"
#include "project/ProjectRows.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace brevanto {

// A string grid without a view: row 0 the fixed heading row, rows 1.. the
// positions; column 0 name, 1 piece count, 2 bracket variant, 3 unused.
class PositionGrid {
public:
    static constexpr int kCols = 4;
    PositionGrid() : rows_(2) {}
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    int RowCount() const { return int(rows_.size()); }
    // At least the heading row and one position row.
    void SetRowCount(int rows);
    // The selected row (its column 0).
    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    // Removes data row `row`; later rows move up.
    void DeleteRow(int row);
    // Data rows 1.. in the order of `order` (old row numbers).
    void ArrangeRows(const std::vector<int>& order);

private:
    std::vector<std::array<QString, kCols>> rows_;
    int row_ = 1;
};

class TForm01_Projektverwaltung : public PageForm {
    Q_OBJECT
public:
    explicit TForm01_Projektverwaltung(PageContext context);
    ~TForm01_Projektverwaltung() override;

    bool setTextField(const QString& name, int index, const QString& text) override;

    // Set up once: the tree's header and first content, docked into panel 1.
    void InitPage();
    void InitPositionTree();
    // Rebuilds the tree from the grid and makes a position current: the one
    // named `current` (after a sort, a rename, the project data, a language
    // change), or without a name the last one (after an add, an Open, a
    // removal, a new project). Sets CurrentPositionRow, repaints and sets the
    // caption.
    void RebuildPositionTree(const std::optional<QString>& current = std::nullopt);
    // The language switch's rebuild, after the language texts are assigned:
    // the add row in the new language, the current position kept.
    void RefreshLanguage();

    // Sorts the grid's data rows by the text of `col`; order 0 none, 1
    // ascending, else descending. Keeps the grid's selected position.
    static void SortByColumnText(PositionGrid& grid, int col, int order);
    void SortByPieceCount();

    // Handlers of the tree. `column` -1 and `node` -1: outside every column
    // or node.
    void VST_Form01ColumnClick(int column, int node);
    void VST_Form01ColumnDblClick(int node);
    void VST_Form01HeaderClick(int column);

    // ---- The position list as the data module asks for it.
    QString CurrentPositionName() const;
    QList<Menu01PositionRow> PositionList() const;
    // Refills the grid with `rows` in their order (an empty list keeps one
    // default position), rebuilds the tree with the position named `current`
    // current (empty or unknown: the last one) and takes its bracket variant
    // into the design state.
    void ApplyPositionList(const QList<Menu01PositionRow>& rows, const QString& current = QString());
    // Grid row 1 back to the first position of a new project, the tree's
    // first column caption to its language text.
    void ResetToFirstPosition();
    // The caption of the main window for the current position.
    QString MainCaption() const;
    // The index of the node currently selected in the tree (-1 none).
    int SelectedNode() const;
    // The project's name the tree's first column shows: empty while the
    // column shows its word ("Bauvorhaben") because the project has none,
    // so that the word is never stored or printed as a name.
    QString ProjectName() const;
    // Shows `name` over the tree, or the column's word in the interface
    // language for a project without a name.
    void ShowProjectName(const QString& name);

    PositionGrid StrGrid;
    int32_t CurrentPositionRow = 1;
    QWidget* Panel_VST;
    QWidget* treeViewport_ = nullptr; // VST_Form01's viewport while the tree lives
    QTreeWidget* VST_Form01;
    // ImageList1: 0 project data, 1 remove, 2 add.
    std::array<QIcon, 3> ImageList1;

    // Language text fields.
    QString ProjectColumnText = QStringLiteral("Bauvorhaben");
    QString PiecesColumnText = QStringLiteral("Stk");
    QString AddPositionText = QStringLiteral("Position hinzufügen");
    QString PositionColumnText = QStringLiteral("Position");

    // What the page asks of the main window.
    std::function<void()> repaintMain;
    std::function<void(const QString&)> setCaption;
    // A position made as a copy of `from` (add) or given a new name
    // (rename): what the program keeps of `from` in memory follows it.
    std::function<void(const QString& from, const QString& to)> positionCopied;
    std::function<void(const QString& from, const QString& to)> positionRenamed;
    // Shows a dialog modally (tests replace it).
    std::function<void(QWidget* dialog)> showModal;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    static constexpr int kPanel = 1; // the side panel the page docks into
    void ChoosePosition(int row);
    void ShowDialog(QWidget* dialog);
    int ColumnAt(int x) const;
    bool initialised_ = false;
    // The default word that header column 0 shows while no project name
    // stands there; a language change replaces only that word.
    QString shownProjectWord_;
    bool pressOnNode_ = false;
};

extern TForm01_Projektverwaltung* Form01_Projektverwaltung;

} // namespace brevanto
