#pragma once
// The string grid of the input pages (load grid, bolt grid): a store of rows
// of texts with its own current cell, shown through a QTableWidget.
//
// The store holds the truth. Row 0 is the header row, rows 1.. the data
// rows; every row has kMaxCols texts whatever the layout shows. The layout
// sets a column count and column widths; a width of -1 hides a column, and
// columns at or beyond the count are hidden too. The current cell may lie in
// a hidden column or beyond the count (a page selects "columns 0 to k" of a
// row to make column k current), so it is kept here and not in the view.
//
// Event order the pages rely on:
//  - OnMouseActivate runs on a mouse press over the cells, before the press
//    moves the current cell;
//  - OnClick runs whenever the current cell changes: by mouse, by keys, and
//    by SetCol/SetRow from code. SelectColumns() moves it without OnClick;
//  - OnKeyDown gets Enter, from the view and from the open cell editor; the
//    editor's text is in the store when it runs;
//  - OnKeyPress filters every typed character (set it to 0 to swallow it);
//  - OnEnter and OnExit run when the focus comes into the grid (view or its
//    editor) and when it leaves to another control of the program.
// Any read of a cell first takes the open editor's text into the store.

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <array>
#include <functional>
#include <vector>

class QLineEdit;

namespace brevanto {

class StringGridHeader;

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCols = 12;

    // `maxRows` counts the header row.
    StringGrid(int maxRows, QWidget* parent = nullptr);

    // ---- store
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int ColCount() const { return colCount_; }
    void SetColCount(int cols);
    int ColWidths(int col) const { return widths_.at(col); }
    void SetColWidths(int col, int width);
    void SetDefaultColWidth(int width);
    void SetRowHeights(int row, int height);

    // ---- current cell
    int Col() const { return col_; }
    int Row() const { return row_; }
    // Move the current cell; OnClick runs when it changed.
    void SetCol(int col);
    void SetRow(int row);
    // Highlights columns 0..lastCol of `row` and makes (lastCol, row) the
    // current cell, also when that column is hidden; runs no OnClick.
    void SelectColumns(int row, int lastCol);

    // Moves whole rows: row `to` gets the texts of row `from`.
    void CopyRow(int from, int to);
    // The data rows 1..RowCount()-1 in the order of `order` (old row numbers).
    void ArrangeRows(const std::vector<int>& order);

    // A read-only column takes nothing in place and is drawn on a face
    // that stands apart from the input cells' (ReadOnlyCells).
    void SetColReadOnly(int col, bool readOnly);
    bool ColReadOnly(int col) const { return col >= 0 && col < kMaxCols && readOnly_[static_cast<size_t>(col)]; }

    // In-place editing of the current cell on or off.
    void SetEditing(bool on);
    bool Editing() const { return editing_; }
    // True while the cell editor is open on `row`.
    bool EditorOpenOnRow(int row) const;
    // Takes the open editor's text into the store and closes the editor.
    void CommitEditor() const;

    StringGridHeader* Header() const { return header_; }

    // Pixels between a cell's edge and its text, on either side.
    static constexpr int kCellMargin = 2;
    // The width a column `width` pixels wide leaves its text: the grid line
    // and both margins off.
    static int TextRoom(int width) { return width - 1 - 2 * kCellMargin; }
    // Narrows the grid's face (same pixel height) until every sample fits
    // a column `narrowestColumn` pixels wide.
    void FitFontTo(const QStringList& samples, int narrowestColumn);
    // True while the grid or its cell editor has the focus.
    bool HasFocus() const { return ownsWidget(QApplication::focusWidget()); }

    std::function<void()> OnClick;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void(int key)> OnKeyDown;
    std::function<void(char16_t& key)> OnKeyPress;
    // `held`: the other buttons held down during the press.
    std::function<void(Qt::MouseButton button, Qt::MouseButtons held)> OnMouseActivate;
    std::function<void(QPoint pos)> OnMouseMove; // grid coordinates, header included
    std::function<void()> OnMouseLeave;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class GridEditorDelegate;
    void showCell(int col, int row);
    void applyColumn(int col);
    void syncCurrent();
    void moveCurrent(int col, int row, bool click);
    void focusChanged(QWidget* old, QWidget* now);
    bool ownsWidget(const QWidget* w) const;
    bool filterTypedKey(QKeyEvent* e);

    int maxRows_;
    int rowCount_ = 2;
    int colCount_ = kMaxCols;
    int defaultWidth_ = 64;
    int col_ = 0;
    int row_ = 1;
    bool editing_ = true;
    bool syncing_ = false;
    std::vector<std::array<QString, kMaxCols>> cells_;
    std::array<int, kMaxCols> widths_{};
    std::array<bool, kMaxCols> readOnly_{};
    mutable QPointer<QLineEdit> editor_;
    mutable int editorCol_ = -1, editorRow_ = -1;
    StringGridHeader* header_;
};

// The header row of a string grid. It paints, per column, up to two lines
// of text in the column's colour at fixed distances from the cell's left
// edge; what it paints comes from the page, and painting changes no cell.
class StringGridHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Line {
        QString text;
        int left = 0; // px from the cell's left edge
    };
    struct Cell {
        Line first, second; // the second line 15 px below the first
        QColor colour; // none: the header's own text colour
    };
    explicit StringGridHeader(QWidget* parent);
    std::function<Cell(int col)> Content;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace brevanto
