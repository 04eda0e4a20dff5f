#include "pages/common/StringGrid.h"

#include "pages/common/PageKit.h"
#include "widgets/ReadableColours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>

namespace brevanto {

namespace {
bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QFont GridFont()
{
    // The grid's 11-pixel sans face: Liberation Sans, as narrow as the
    // system face of the design, or DejaVu Sans where it is missing.
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(11);
    return f;
}
} // namespace

// The cell editor's keys go through the grid first: Enter ends the edit
// with the text in the store and reaches the page's key handler (Qt's own
// delegate would close the editor on Return and move nowhere), and every
// typed character passes the page's key filter.
class GridEditorDelegate : public QStyledItemDelegate {
public:
    explicit GridEditorDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFont(option.font);
        editor->setFrame(false);
        grid_->editor_ = editor;
        grid_->editorCol_ = index.column();
        grid_->editorRow_ = index.row() + 1;
        return editor;
    }

    // The cell's face and selection as the style draws them, the text at
    // the grid's own narrow margin and never cut short with an ellipsis.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QPalette::ColorGroup group = QPalette::Disabled;
        if (opt.state & QStyle::State_Enabled)
            group = opt.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
        const bool selected = opt.state & QStyle::State_Selected;
        const bool readOnly = !selected && grid_->ColReadOnly(index.column());
        painter->save();
        const ReadOnlyCellColours fixed = ReadOnlyCells(opt.palette, group);
        QRect room = opt.rect.adjusted(StringGrid::kCellMargin, 0, -StringGrid::kCellMargin, 0);
        if (readOnly) {
            painter->fillRect(opt.rect, fixed.face);
            painter->fillRect(QRect(opt.rect.left(), opt.rect.top(), kReadOnlyMarkWidth, opt.rect.height()),
                              fixed.mark);
            room.setLeft(opt.rect.left() + kReadOnlyMarkWidth + StringGrid::kCellMargin);
        }
        painter->setFont(opt.font);
        painter->setPen(selected   ? ReadableOn(opt.palette.color(group, QPalette::HighlightedText),
                                                opt.palette.color(group, QPalette::Highlight),
                                                kReadableText + kThinTextMargin)
                        : readOnly ? fixed.text
                                   : opt.palette.color(group, QPalette::Text));
        painter->setClipRect(opt.rect);
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (IsEnter(ke)) {
                grid_->CommitEditor();
                if (grid_->OnKeyDown) grid_->OnKeyDown(13);
                return true;
            }
            if (grid_->filterTypedKey(ke)) return true;
        }
        return QStyledItemDelegate::eventFilter(obj, e);
    }

private:
    StringGrid* grid_;
};

StringGrid::StringGrid(int maxRows, QWidget* parent)
    : QTableWidget(parent), maxRows_(std::max(2, maxRows)), cells_(static_cast<size_t>(maxRows_)),
      header_(new StringGridHeader(this))
{
    widths_.fill(defaultWidth_);
    setFont(GridFont());
    setHorizontalHeader(header_);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    header_->setFixedHeight(32);
    header_->setMouseTracking(true);
    header_->installEventFilter(this);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(16);
    setColumnCount(kMaxCols);
    setHorizontalHeaderLabels(QStringList(kMaxCols, QString()));
    setRowCount(rowCount_ - 1);
    setItemDelegate(new GridEditorDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    installEventFilter(this);
    for (int c = 0; c < kMaxCols; ++c) applyColumn(c);
    for (int r = 1; r < rowCount_; ++r)
        for (int c = 0; c < kMaxCols; ++c) showCell(c, r);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Qt's own commits of the editor (focus leaving it) reach the store.
        if (syncing_) return;
        cells_[static_cast<size_t>(item->row() + 1)][static_cast<size_t>(item->column())] = item->text();
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

QString StringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= kMaxCols || row < 0 || row >= maxRows_) return {};
    CommitEditor();
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StringGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= kMaxCols || row < 0 || row >= maxRows_) return;
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    showCell(col, row);
}

void StringGrid::showCell(int col, int row)
{
    if (row < 1 || row >= rowCount_) return;
    syncing_ = true;
    QTableWidgetItem* it = item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row - 1, col, it);
    }
    it->setText(cells_[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    // Qt itself opens no editor on an item that is not editable, also when
    // a Tab out of the neighbouring cell's editor lands on it.
    const Qt::ItemFlags flags = it->flags();
    it->setFlags(ColReadOnly(col) ? flags & ~Qt::ItemIsEditable : flags | Qt::ItemIsEditable);
    syncing_ = false;
}

void StringGrid::SetColReadOnly(int col, bool readOnly)
{
    if (col < 0 || col >= kMaxCols) return;
    readOnly_[static_cast<size_t>(col)] = readOnly;
    for (int r = 1; r < rowCount_; ++r) showCell(col, r);
}

void StringGrid::SetRowCount(int rows)
{
    rows = std::clamp(rows, 2, maxRows_);
    CommitEditor();
    for (int r = rows; r < rowCount_; ++r) cells_[static_cast<size_t>(r)].fill(QString());
    const int old = rowCount_;
    rowCount_ = rows;
    syncing_ = true;
    setRowCount(rows - 1);
    syncing_ = false;
    for (int r = old; r < rows; ++r)
        for (int c = 0; c < kMaxCols; ++c) showCell(c, r);
    if (row_ >= rowCount_) moveCurrent(col_, rowCount_ - 1, false);
}

void StringGrid::SetColCount(int cols)
{
    colCount_ = std::clamp(cols, 1, kMaxCols);
    for (int c = 0; c < kMaxCols; ++c) applyColumn(c);
    syncCurrent();
}

void StringGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= kMaxCols) return;
    widths_[static_cast<size_t>(col)] = width;
    applyColumn(col);
    syncCurrent();
}

void StringGrid::SetDefaultColWidth(int width)
{
    defaultWidth_ = width;
    widths_.fill(width);
    for (int c = 0; c < kMaxCols; ++c) applyColumn(c);
}

void StringGrid::SetRowHeights(int row, int height)
{
    if (row == 0) header_->setFixedHeight(height);
    else if (row < rowCount_) setRowHeight(row - 1, height);
}

void StringGrid::FitFontTo(const QStringList& samples, int narrowestColumn)
{
    const QFont f = FontNarrowedToFit(font(), samples, TextRoom(narrowestColumn));
    setFont(f);
    header_->setFont(f);
}

void StringGrid::applyColumn(int col)
{
    const int w = widths_[static_cast<size_t>(col)];
    const bool hidden = col >= colCount_ || w < 0;
    setColumnHidden(col, hidden);
    if (!hidden) setColumnWidth(col, w);
}

void StringGrid::syncCurrent()
{
    // The view shows the current cell where it can; a hidden column keeps
    // the view's cursor where it was.
    if (row_ < 1 || row_ >= rowCount_ || col_ < 0 || col_ >= kMaxCols || isColumnHidden(col_)) return;
    syncing_ = true;
    selectionModel()->setCurrentIndex(model()->index(row_ - 1, col_), QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void StringGrid::moveCurrent(int col, int row, bool click)
{
    const bool changed = col != col_ || row != row_;
    if (changed) CommitEditor();
    col_ = col;
    row_ = row;
    syncCurrent();
    if (click && changed && OnClick) OnClick();
}

void StringGrid::SetCol(int col) { moveCurrent(std::clamp(col, 0, kMaxCols - 1), row_, true); }
void StringGrid::SetRow(int row) { moveCurrent(col_, std::clamp(row, 1, rowCount_ - 1), true); }

void StringGrid::SelectColumns(int row, int lastCol)
{
    row = std::clamp(row, 1, rowCount_ - 1);
    moveCurrent(lastCol, row, false);
    const int right = std::clamp(lastCol, 0, kMaxCols - 1);
    syncing_ = true;
    selectionModel()->select(QItemSelection(model()->index(row - 1, 0), model()->index(row - 1, right)),
                             QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
}

void StringGrid::CopyRow(int from, int to)
{
    if (from < 0 || from >= maxRows_ || to < 0 || to >= maxRows_) return;
    CommitEditor();
    cells_[static_cast<size_t>(to)] = cells_[static_cast<size_t>(from)];
    for (int c = 0; c < kMaxCols; ++c) showCell(c, to);
}

void StringGrid::ArrangeRows(const std::vector<int>& order)
{
    CommitEditor();
    std::vector<std::array<QString, kMaxCols>> rows;
    rows.reserve(order.size());
    for (int from : order) rows.push_back(cells_[static_cast<size_t>(from)]);
    for (size_t i = 0; i < rows.size(); ++i) {
        cells_[i + 1] = rows[i];
        for (int c = 0; c < kMaxCols; ++c) showCell(c, static_cast<int>(i) + 1);
    }
}

void StringGrid::SetEditing(bool on)
{
    if (!on) CommitEditor();
    editing_ = on;
}

bool StringGrid::EditorOpenOnRow(int row) const
{
    return editor_ && state() == QAbstractItemView::EditingState && editorRow_ == row;
}

void StringGrid::CommitEditor() const
{
    if (!editor_) return;
    QLineEdit* editor = editor_;
    editor_ = nullptr;
    auto* self = const_cast<StringGrid*>(this);
    // A mouse press elsewhere in the grid takes the focus first, and Qt
    // closes the editor on its focus-out with its text already in the store
    // (itemChanged); it is no longer this view's editor to close.
    if (indexWidget(model()->index(editorRow_ - 1, editorCol_)) != editor) return;
    if (editorRow_ >= 1 && editorRow_ < maxRows_ && editorCol_ >= 0 && editorCol_ < kMaxCols) {
        self->cells_[static_cast<size_t>(editorRow_)][static_cast<size_t>(editorCol_)] = editor->text();
        self->showCell(editorCol_, editorRow_);
    }
    self->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if ((!editing_ || ColReadOnly(index.column())) && trigger != QAbstractItemView::NoEditTriggers) return false;
    return QTableWidget::edit(index, trigger, event);
}

bool StringGrid::filterTypedKey(QKeyEvent* e)
{
    if (!OnKeyPress) return false;
    char16_t key = 0;
    if (e->matches(QKeySequence::Paste)) {
        // A paste is the control character Ctrl+V to the filter, which
        // decides on it like on a typed key.
        key = 0x16;
    } else {
        const QString text = e->text();
        if (text.isEmpty()) return false;
        key = text.at(0).unicode();
        // Other control keys (Tab, Escape) move or cancel; they are no input.
        if (key < 32 && key != 8) return false;
    }
    OnKeyPress(key);
    return key == 0;
}

void StringGrid::keyPressEvent(QKeyEvent* e)
{
    if (IsEnter(e)) {
        CommitEditor();
        if (OnKeyDown) OnKeyDown(13);
        return;
    }
    if (filterTypedKey(e)) return;
    QTableWidget::keyPressEvent(e);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    moveCurrent(current.column(), current.row() + 1, true);
}

bool StringGrid::ownsWidget(const QWidget* w) const { return w && (w == this || isAncestorOf(w)); }

void StringGrid::focusChanged(QWidget* old, QWidget* now)
{
    const bool wasIn = ownsWidget(old);
    const bool isIn = ownsWidget(now);
    if (!wasIn && isIn && OnEnter) OnEnter();
    // No focus widget means another window took the activation; the focus
    // comes back to the grid, which is no exit.
    if (wasIn && !isIn && now && OnExit) OnExit();
}

bool StringGrid::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == viewport() && e->type() == QEvent::MouseButtonPress) {
        // Before the press moves the current cell: the cell being left is
        // committed first.
        auto* me = static_cast<QMouseEvent*>(e);
        if (OnMouseActivate) OnMouseActivate(me->button(), me->buttons() & ~Qt::MouseButtons(me->button()));
    }
    if (e->type() == QEvent::MouseMove && OnMouseMove) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = me->position().toPoint();
        if (obj == viewport()) OnMouseMove(QPoint(p.x(), p.y() + header_->height()));
        else if (obj == header_) OnMouseMove(p);
    }
    if (obj == this && e->type() == QEvent::Leave && OnMouseLeave) OnMouseLeave();
    return QTableWidget::eventFilter(obj, e);
}

StringGridHeader::StringGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setFont(GridFont());
}

void StringGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // A flat face in the style's button colour with a line at its right and
    // bottom edge: the face the texts' colours are chosen against is the
    // face drawn (a style's gradient would lighten it unseen).
    const QColor face = palette().color(QPalette::Button);
    painter->fillRect(rect, face);
    painter->setPen(palette().color(QPalette::Dark));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (!Content) return;
    const Cell cell = Content(logicalIndex);
    painter->save();
    painter->setFont(font());
    // The page's colour for what the column holds, kept readable on that
    // face; no colour: the header's own text colour.
    const QColor text = cell.colour.isValid() ? cell.colour : palette().color(QPalette::ButtonText);
    painter->setPen(ReadableOn(text, face, kReadableText + kThinTextMargin));
    const QFontMetrics fm(font());
    painter->drawText(rect.left() + cell.first.left, rect.top() + fm.ascent() + 1, cell.first.text);
    painter->drawText(rect.left() + cell.second.left, rect.top() + 15 + fm.ascent() + 1, cell.second.text);
    painter->restore();
}

} // namespace brevanto
