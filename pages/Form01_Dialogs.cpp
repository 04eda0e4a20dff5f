/*
 * Runs the modal dialogs that add, rename and remove positions and edit the project data, and
 * carries each confirmed change into the project file and the position list. Showing a dialog fits
 * its caption column and then calls FormActivate, which takes its values from the list's grid or
 * tree. The add and edit dialogs check the input on OK, write through DataModule1, and then update
 * the grid and rebuild the tree. The project data dialog sets the name in the list first, because
 * ReadRow takes it from there. DataModule1 may be null, and then only the list changes. The grid
 * holds a heading in row 0 and positions from row 1 on, with name, piece count and KonBerJ in
 * columns 0 to 2.
 */
#include "pages/Form01_Dialogs.h"

#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/common/PageKit.h"
#include "project/DataModule.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <limits>

namespace brevanto {

// These stay null until the dialogs are created, so code that can run earlier has to test them.
TForm01_PositionHinzufugen* Form01_PositionHinzufugen = nullptr;
TForm01_EditPosition* Form01_EditPosition = nullptr;
TForm01_PositionEntfernen* Form01_PositionEntfernen = nullptr;
TForm01_Projektdaten* Form01_Projektdaten = nullptr;

namespace {
// Lengths are compared with QString::size, which counts UTF-16 units: a character outside the
// basic plane takes two of them, and a line break in the office text takes one.
constexpr int kMaxNameLength = 25;   // PositionNames VARCHAR (25)
constexpr int kMaxProjectText = 40;  // Bauvorhaben, Bauteil, Bearbeiter
constexpr int kMaxOfficeText = 150;  // M_BuroFirma
// Lines here are separated by line breaks; a long line wrapped on the screen still counts as one.
constexpr int kMaxOfficeLines = 4;

// True when `name` names a data row of the grid other than `except`; names
// compare exactly, letter case included.
bool NameTaken(const PositionGrid& grid, const QString& name, int except = -1)
{
    // Row 0 is the heading and is not compared. The default -1 for `except` matches no row, so a
    // new name is checked against all the positions.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (r != except && grid.Cells(0, r) == name)
            return true;
    return false;
}
} // namespace

bool AcceptablePositionName(const QString& name)
{
    // Nothing is trimmed, so "A" and "A " are two names. A name of 25 characters passes, one of 26
    // does not.
    return !name.isEmpty() && name != QLatin1String(" ") && name.size() <= kMaxNameLength;
}

std::optional<int32_t> ParsePieceCount(const QString& text)
{
    // The largest count, 2147483647, has ten digits. Stopping longer texts here also means that
    // the conversion below cannot overflow; leading zeros count towards the ten.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    // toLongLong alone would also take a sign or surrounding blanks, so anything but the digits 0
    // to 9 is refused first.
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 v = text.toLongLong();
    // Ten digits can still be too many: "2147483648" passes the length test and is refused here,
    // as is "0".
    if (v < 1 || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(v);
}

// ---------------------------------------------------------------- frame

PositionDialog::PositionDialog(const char* objectName, int width, int height, DesignState& ds)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ds_(ds)
{
    // The dialog is built without a parent widget, so no window deletes it. The controls made
    // through make() are its children and go with it.
    setObjectName(QLatin1String(objectName));
    setModal(true);
    setFixedSize(width, height);
}

// The message is not a control's text, so namedControl cannot reach it and it is set by field name
// here. False tells the caller that the dialog has no such field; the index is not used.
bool PositionDialog::setTextField(const QString& name, int, const QString& text)
{
    if (name != QLatin1String("DuplicateNameText"))
        return false;
    DuplicateNameText = text;
    return true;
}

QLabel* PositionDialog::label(const char* name, int x, int y, int w)
{
    QLabel* l = make<QLabel>(name);
    l->setGeometry(x, y, w, 22);
    return l;
}

QPushButton* PositionDialog::button(const char* name, int x, int y)
{
    QPushButton* b = make<QPushButton>(name);
    b->setGeometry(x, y, 90, 26);
    // Push buttons in a QDialog are auto-default on their own, which lets Enter in a field press
    // one. Here Enter moves on instead; the remove dialog switches the setting back on.
    b->setAutoDefault(false);
    return b;
}

VclEdit* PositionDialog::edit(const char* name, int x, int y, int w)
{
    VclEdit* e = make<VclEdit>(name);
    e->setGeometry(x, y, w, 22);
    return e;
}

void PositionDialog::FormKeyPress(char16_t& key)
{
    if (key != 13)
        return;
    // Clearing the key through the reference tells the caller that it is used up.
    key = 0;
    focusNextChild();
}

// The column is fitted at each showing and not in the constructor, because the caption texts can
// change in between. FormActivate comes last and finds the fields in their final places.
void PositionDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FitCaptionColumn();
    FormActivate();
}

void PositionDialog::FitCaptionColumn()
{
    // The captions' column widens to the longest caption of the language
    // shown; a field that reaches the right edge keeps its right edge, a
    // short one its width.
    int width = kCaptionWidth;
    // Starting from kCaptionWidth keeps the column at 110 or more, and lets it shrink back when a
    // language with shorter captions follows a long one.
    for (const QLabel* l : captions_)
        width = std::max(width, l->fontMetrics().horizontalAdvance(l->text()) + 2);
    // With the narrowest column this is 8 + 110 + 4 = 122, the x the constructors give the fields.
    // A caption 148 wide makes the column 150 and moves the fields to 162.
    const int left = kCaptionLeft + width + 4;
    for (QLabel* l : captions_)
        l->resize(width, l->height());
    // QRect::right() is x + width - 1. In a dialog 341 wide, a field at 122 with width 210 has its
    // right at 331, which meets the limit 341 - 8 - 2 = 331; moved to 162 it becomes 331 + 1 - 162
    // = 170 wide. A count field 80 wide ends at 201 and keeps its 80.
    for (QWidget* f : fields_) {
        const int right = f->geometry().right();
        const bool toEdge = right >= this->width() - kCaptionLeft - 2;
        f->setGeometry(left, f->y(), toEdge ? right + 1 - left : f->width(), f->height());
    }
}

void PositionDialog::keyPressEvent(QKeyEvent* e)
{
    // A key gets here only when the focused control has not used it. The office memo takes Enter
    // for a new line, so there it does not move the focus.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on a focused button presses it, as a click does.
    if (auto* b = qobject_cast<QPushButton*>(focusWidget()); enter && b && b->isEnabled()) {
        b->click();
        return;
    }
    if (enterMovesOn_ && enter) {
        char16_t key = 13;
        FormKeyPress(key);
        return;
    }
    // Other keys go to QDialog, which closes the dialog as rejected on Escape. With enterMovesOn_
    // off, Enter arrives here too when no enabled button has the focus.
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- name and count

NameCountDialog::NameCountDialog(const char* objectName, DesignState& ds, TForm01_Projektverwaltung& list)
    : PositionDialog(objectName, 341, 99, ds), list_(list)
{
    L_PosNames = label("L_PosNames", 8, 8, 110);
    L_Stuckzahl = label("L_Stuckzahl", 8, 36, 110);
    E_PosNames = edit("E_PosNames", 122, 8, 210);
    E_Stuckzahl = edit("E_Stuckzahl", 122, 36, 80);
    // The name's caption differs between the add and the edit dialog, so their constructors set
    // it.
    L_Stuckzahl->setText(QStringLiteral("Stückzahl"));
    E_Stuckzahl->OnKeyPress = [this](char16_t& key) { E_StuckzahlKeyPress(key); };
    captions_ = {L_PosNames, L_Stuckzahl};
    fields_ = {E_PosNames, E_Stuckzahl};
}

void NameCountDialog::E_StuckzahlKeyPress(char16_t& key)
{
    // This judges single keys only. The finished text is checked again by ParsePieceCount on OK,
    // whichever way it got into the field.
    FilterKey(ds_, KeyFilter::Integer, E_Stuckzahl, key);
}

std::optional<int32_t> NameCountDialog::AcceptedCount(int ownRow, const QString& caption)
{
    const QString name = E_PosNames->text();
    const std::optional<int32_t> count = ParsePieceCount(E_Stuckzahl->text());
    // For an edit, ownRow is the edited row: keeping the name of row 2 while editing row 2 passes,
    // giving it the name of row 1 does not.
    if (AcceptablePositionName(name) && !NameTaken(list_.StrGrid, name, ownRow) && count)
        return count;
    // Focus and selection are set before the message, so that afterwards typing replaces the
    // refused name.
    E_PosNames->setFocus();
    E_PosNames->selectAll();
    ShowWarningBox(DuplicateNameText, caption);
    return std::nullopt;
}

// ---------------------------------------------------------------- add

TForm01_PositionHinzufugen::TForm01_PositionHinzufugen(DesignState& ds, TForm01_Projektverwaltung& list)
    : NameCountDialog("Form01_PositionHinzufugen", ds, list)
{
    setWindowTitle(QStringLiteral("Position Hinzufügen"));
    BitBtn_PosHin_OK = button("BitBtn_PosHin_OK", 146, 66);
    BitBtn_PosHin_Abrechen = button("BitBtn_PosHin_Abrechen", 242, 66);
    L_PosNames->setText(QStringLiteral("Position Names"));
    BitBtn_PosHin_OK->setText(QStringLiteral("OK"));
    BitBtn_PosHin_Abrechen->setText(QStringLiteral("Abbrechen"));
    DuplicateNameText = QStringLiteral("Positionsbezeichnung bereits vorhanden !");
    E_PosNames->OnClick = [this] { E_PosNamesClick(); };
    E_Stuckzahl->OnClick = [this] { E_StuckzahlClick(); };
    connect(BitBtn_PosHin_OK, &QPushButton::clicked, this, [this] { BitBtn_PosHin_OKClick(); });
    connect(BitBtn_PosHin_Abrechen, &QPushButton::clicked, this, [this] { BitBtn_PosHin_AbrechenClick(); });
}

void TForm01_PositionHinzufugen::FormActivate()
{
    E_PosNames->clear();
    E_PosNames->setFocus();
    // The row count counts the heading row: the number the new position gets.
    E_PosNames->setText(list_.PositionColumnText + QLatin1Char(' ') + QString::number(list_.StrGrid.RowCount()));
    // The name is only a suggestion: selected, it is replaced by the first key typed, and OK
    // checks it like a typed one.
    E_PosNames->selectAll();
    E_Stuckzahl->clear();
    E_Stuckzahl->setText(QStringLiteral("1"));
}

void TForm01_PositionHinzufugen::E_PosNamesClick() { SelectAllOnClick(E_PosNames); }
void TForm01_PositionHinzufugen::E_StuckzahlClick() { SelectAllOnClick(E_Stuckzahl); }

void TForm01_PositionHinzufugen::BitBtn_PosHin_OKClick()
{
    // A new position has no row of its own yet, so -1 leaves no row out of the name check.
    const std::optional<int32_t> count = AcceptedCount(-1, QStringLiteral("Veltrino"));
    if (!count)
        return;
    const QString name = E_PosNames->text();
    // The new position starts as a copy of the current one; its rows are in
    // the file before the list shows it, so a failed write leaves no
    // position without rows.
    const Menu01PositionRow row{int32_t(ds_.KonBerJ), name, *count};
    // Read before the list changes below, while it still names the position to copy from.
    const QString from = list_.CurrentPositionName();
    if (DataModule1)
        DataModule1->AddPosition(row, from);
    // The callback is optional. It runs once the file has the copy and before the grid shows it.
    if (list_.positionCopied)
        list_.positionCopied(from, name);
    PositionGrid& grid = list_.StrGrid;
    // The old row count is the index of the new last row: a heading and three positions make 4, so
    // the new position goes into row 4 and the count becomes 5.
    const int r = grid.RowCount();
    grid.SetRowCount(r + 1);
    grid.SetRow(r);
    grid.SetCells(0, r, name);
    grid.SetCells(1, r, QString::number(*count));
    grid.SetCells(2, r, QString::number(row.KonBerJ));
    list_.RebuildPositionTree();
    if (DataModule1)
        DataModule1->CloseConnection();
    accept();
}

void TForm01_PositionHinzufugen::BitBtn_PosHin_AbrechenClick() { reject(); }

// ---------------------------------------------------------------- edit

TForm01_EditPosition::TForm01_EditPosition(DesignState& ds, TForm01_Projektverwaltung& list)
    : NameCountDialog("Form01_EditPosition", ds, list)
{
    setWindowTitle(QStringLiteral("Position bearbeiten"));
    BitBtn_EditPosition_OK = button("BitBtn_EditPosition_OK", 146, 66);
    BitBtn_EditPosition_Abrechen = button("BitBtn_EditPosition_Abrechen", 242, 66);
    L_PosNames->setText(QStringLiteral("Positionsname"));
    BitBtn_EditPosition_OK->setText(QStringLiteral("OK"));
    BitBtn_EditPosition_Abrechen->setText(QStringLiteral("Abbrechen"));
    DuplicateNameText = QStringLiteral("Positionbezeichnung bereits vorhanden !");
    E_PosNames->OnClick = [this] { SelectAllOnClick(E_PosNames); };
    E_Stuckzahl->OnClick = [this] { SelectAllOnClick(E_Stuckzahl); };
    connect(BitBtn_EditPosition_OK, &QPushButton::clicked, this, [this] { BitBtn_EditPosition_OKClick(); });
    connect(BitBtn_EditPosition_Abrechen, &QPushButton::clicked, this,
            [this] { BitBtn_EditPosition_AbrechenClick(); });
}

void TForm01_EditPosition::FormActivate()
{
    E_PosNames->clear();
    E_PosNames->setFocus();
    E_PosNames->setText(list_.StrGrid.Cells(0, row));
    // OldName keeps the name the file knows while the field is being edited; RenamePosition needs
    // it to find the position.
    OldName = E_PosNames->text();
    E_PosNames->selectAll();
    E_Stuckzahl->clear();
    E_Stuckzahl->setText(list_.StrGrid.Cells(1, row));
}

void TForm01_EditPosition::BitBtn_EditPosition_OKClick()
{
    const std::optional<int32_t> count = AcceptedCount(row, QStringLiteral("Veltrino-KLVA"));
    if (!count)
        return;
    const QString name = E_PosNames->text();
    // The position edited need not be the current one: renaming it neither
    // makes it current nor reads it.
    const QString current = row == list_.CurrentPositionRow ? name : list_.CurrentPositionName();
    // Called even when the name is unchanged, because it carries the piece count as well. The
    // positionRenamed callback below runs only for a different name.
    if (DataModule1)
        DataModule1->RenamePosition(OldName, name, *count);
    if (list_.positionRenamed && name != OldName)
        list_.positionRenamed(OldName, name);
    list_.StrGrid.SetCells(0, row, name);
    list_.StrGrid.SetCells(1, row, QString::number(*count));
    // The current position is passed under the name it has after the change. With row 2 current,
    // editing row 3 passes the name of row 2, and editing row 2 passes the new name, since the old
    // one is no longer in the grid.
    list_.RebuildPositionTree(current);
    if (DataModule1)
        DataModule1->CloseConnection();
    accept();
}

void TForm01_EditPosition::BitBtn_EditPosition_AbrechenClick() { reject(); }

// ---------------------------------------------------------------- remove

TForm01_PositionEntfernen::TForm01_PositionEntfernen(DesignState& ds, TForm01_Projektverwaltung& list)
    : PositionDialog("Form01_PositionEntfernen", 341, 99, ds), list_(list)
{
    setWindowTitle(QStringLiteral("Position Entfernen"));
    enterMovesOn_ = false; // Enter presses the focused button: cancel
    L_PositionEnt = label("L_PositionEnt", 8, 8, 325);
    L_Entfernen = label("L_Entfernen", 8, 34, 325);
    BitBtn_PosEnt_OK = button("BitBtn_PosEnt_OK", 146, 66);
    BitBtn_PosEnt_Abrechen = button("BitBtn_PosEnt_Abrechen", 242, 66);
    QFont bold = L_PositionEnt->font();
    bold.setBold(true);
    L_PositionEnt->setFont(bold);
    L_Entfernen->setText(QStringLiteral("Wollen Sie die Position entfernen ?"));
    BitBtn_PosEnt_OK->setText(QStringLiteral("OK"));
    BitBtn_PosEnt_Abrechen->setText(QStringLiteral("Abbrechen"));
    // Undoes what button() sets: a focused auto-default button is the one Enter presses.
    BitBtn_PosEnt_OK->setAutoDefault(true);
    BitBtn_PosEnt_Abrechen->setAutoDefault(true);
    connect(BitBtn_PosEnt_OK, &QPushButton::clicked, this, [this] { BitBtn_PosEnt_OKClick(); });
    connect(BitBtn_PosEnt_Abrechen, &QPushButton::clicked, this, [this] { BitBtn_PosEnt_AbrechenClick(); });
}

void TForm01_PositionEntfernen::FormActivate()
{
    L_PositionEnt->clear();
    // RemovePosition gets no name passed and goes by the one shown here, so the label must hold
    // the grid's name and nothing else.
    L_PositionEnt->setText(list_.StrGrid.Cells(0, row));
    // The focus starts on cancel, so an Enter pressed straight away removes nothing.
    BitBtn_PosEnt_Abrechen->setFocus();
}

void TForm01_PositionEntfernen::BitBtn_PosEnt_OKClick()
{
    // The handlers the fill and the reading run must not write a row until
    // the position that is current afterwards has been read whole: without
    // this they wrote the defaults over the surviving position's rows.
    TDataModule1::RowWriteGuard hold(DataModule1);
    // The rows go first, found by the name the dialog shows; the file refuses
    // to lose its last position, and a failed delete leaves the list as it was.
    if (DataModule1 && !DataModule1->RemovePosition()) {
        reject();
        return;
    }
    // The row has to be out of the grid before the fill or the rebuild below makes the tree anew,
    // or the removed position would still be among the grid's rows.
    list_.StrGrid.DeleteRow(row);
    if (fillInputForms)
        fillInputForms(false); // rebuilds the tree: the last position current
    else
        list_.RebuildPositionTree();
    if (list_.repaintMain)
        list_.repaintMain();
    // The reading follows the fill, so that the stored rows of the position now current replace
    // the defaults the fill leaves. The guard above lives until the function returns and so covers
    // both.
    if (DataModule1) {
        DataModule1->LoadCurrentPosition();
        DataModule1->CloseConnection();
    }
    // The caption comes after the change of position, so that MainCaption is asked for the final
    // state.
    if (list_.setCaption)
        list_.setCaption(list_.MainCaption());
    accept();
}

void TForm01_PositionEntfernen::BitBtn_PosEnt_AbrechenClick() { reject(); }

// ---------------------------------------------------------------- project data

TForm01_Projektdaten::TForm01_Projektdaten(DesignState& ds, TForm01_Projektverwaltung& list)
    : PositionDialog("Form01_Projektdaten", 341, 309, ds), list_(list)
{
    setWindowTitle(QStringLiteral("Projektdaten"));
    L_Bauvorhaben = label("L_Bauvorhaben", 8, 8, 110);
    L_Bauteil = label("L_Bauteil", 8, 36, 110);
    L_BuroFirma = label("L_BuroFirma", 8, 64, 110);
    L_Bearbeiter = label("L_Bearbeiter", 8, 182, 110);
    L_Datum = label("L_Datum", 8, 210, 110);
    E_Bauvorhaben = edit("E_Bauvorhaben", 122, 8, 210);
    E_Bauteil = edit("E_Bauteil", 122, 36, 210);
    M_BuroFirma = make<QPlainTextEdit>("M_BuroFirma");
    M_BuroFirma->setGeometry(122, 64, 210, 110);
    // Tab would otherwise be typed into the memo. Since Enter starts a new line there, Tab is the
    // key that leads out of it.
    M_BuroFirma->setTabChangesFocus(true);
    E_Bearbeiter = edit("E_Bearbeiter", 122, 182, 210);
    DTP = make<QDateEdit>("DTP");
    DTP->setGeometry(122, 210, 120, 22);
    DTP->setCalendarPopup(true);
    BitBtn_Projktdaten_OK = button("BitBtn_Projktdaten_OK", 146, 276);
    BitBtn_Projktdaten_Abrechen = button("BitBtn_Projktdaten_Abrechen", 242, 276);
    for (VclEdit* e : {E_Bauvorhaben, E_Bauteil, E_Bearbeiter})
        e->setMaxLength(kMaxProjectText);
    L_Bauvorhaben->setText(QStringLiteral("Bauvorhaben"));
    L_Bauteil->setText(QStringLiteral("Bauteil"));
    L_BuroFirma->setText(QStringLiteral("Büro / Firma"));
    L_Bearbeiter->setText(QStringLiteral("Bearbeiter"));
    L_Datum->setText(QStringLiteral("Datum"));
    BitBtn_Projktdaten_OK->setText(QStringLiteral("OK"));
    BitBtn_Projktdaten_Abrechen->setText(QStringLiteral("Abbrechen"));
    DTP->setDate(QDate::currentDate());
    // A memo has no length limit of its own: the office text is cut to its
    // 150 characters as it is typed or pasted.
    connect(M_BuroFirma, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = M_BuroFirma->toPlainText();
        if (text.size() <= kMaxOfficeText)
            return;
        // Without the blocker, setPlainText would raise textChanged again from inside its own
        // handler.
        QSignalBlocker block(M_BuroFirma);
        M_BuroFirma->setPlainText(text.left(kMaxOfficeText));
        // setPlainText puts the cursor at the start of the text; moving it to the end lets typing
        // go on there.
        M_BuroFirma->moveCursor(QTextCursor::End);
    });
    // The filter lets the dialog see the memo's key presses and loss of focus without a memo class
    // of its own.
    M_BuroFirma->installEventFilter(this);
    captions_ = {L_Bauvorhaben, L_Bauteil, L_BuroFirma, L_Bearbeiter, L_Datum};
    fields_ = {E_Bauvorhaben, E_Bauteil, M_BuroFirma, E_Bearbeiter, DTP};
    connect(BitBtn_Projktdaten_OK, &QPushButton::clicked, this, [this] { BitBtn_Projktdaten_OKClick(); });
    connect(BitBtn_Projktdaten_Abrechen, &QPushButton::clicked, this,
            [this] { BitBtn_Projktdaten_AbrechenClick(); });
}

bool TForm01_Projektdaten::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == M_BuroFirma) {
        // The filter runs before the memo gets the key, so the line count is that of the text
        // before this key. A fifth line begun with Enter stands until the next key press or until
        // the focus leaves.
        if (e->type() == QEvent::KeyPress)
            M_BuroFirmaKeyPress();
        else if (e->type() == QEvent::FocusOut)
            M_BuroFirmaExit();
    }
    // The event is passed on and not swallowed, so the memo still handles the key or the focus
    // change.
    return PositionDialog::eventFilter(obj, e);
}

void TForm01_Projektdaten::FormActivate()
{
    E_Bauvorhaben->clear();
    E_Bauvorhaben->setFocus();
    // setText also clears the field's modified flag. OK relies on this to tell the column's word
    // shown here from the same word typed by the user.
    E_Bauvorhaben->setText(list_.VST_Form01->headerItem()->text(0));
    E_Bauvorhaben->selectAll();
    // Each showing proposes today's date in place of the one ApplyRow set. The part, office and
    // editor fields are not refilled and keep what they hold.
    DTP->setDate(QDate::currentDate());
}

void TForm01_Projektdaten::M_BuroFirmaKeyPress()
{
    // The office text keeps four lines: a fifth one goes.
    QStringList lines = M_BuroFirma->toPlainText().split(QLatin1Char('\n'));
    if (lines.size() <= kMaxOfficeLines)
        return;
    // The list counts from 0, so index 4 is the fifth line.
    lines.removeAt(kMaxOfficeLines);
    // This raises textChanged, but the text has only become shorter, so the handler that cuts at
    // 150 characters leaves it alone.
    M_BuroFirma->setPlainText(lines.join(QLatin1Char('\n')));
    M_BuroFirma->moveCursor(QTextCursor::End);
}

// Catches a fifth line that no further key press followed.
void TForm01_Projektdaten::M_BuroFirmaExit() { M_BuroFirmaKeyPress(); }

Menu01ProjektverwaltungRow TForm01_Projektdaten::ReadRow() const
{
    // The project name is the tree's caption, which the dialog's OK sets
    // from E_Bauvorhaben before the row is written; a project without a
    // name keeps none, not the caption's word.
    return Menu01ProjektverwaltungRow{list_.ProjectName(), E_Bauteil->text(),
                                      M_BuroFirma->toPlainText(),
                                      E_Bearbeiter->text(), DTP->date()};
}

void TForm01_Projektdaten::ApplyRow(const Menu01ProjektverwaltungRow& row)
{
    // The list holds the name that ReadRow returns, so setting only the edit field would lose the
    // name at the next write.
    list_.ShowProjectName(row.Bauvorhaben);
    E_Bauvorhaben->setText(row.Bauvorhaben);
    E_Bauteil->setText(row.Bauteil);
    M_BuroFirma->setPlainText(row.BuroFirma);
    E_Bearbeiter->setText(row.Bearbeiter);
    // A row without a valid date shows today's.
    DTP->setDate(row.Datum.isValid() ? row.Datum : QDate::currentDate());
}

// The project name in the list is not touched: ReadRow goes on returning it until ShowProjectName
// sets another.
void TForm01_Projektdaten::Clear()
{
    E_Bauvorhaben->clear();
    E_Bauteil->clear();
    M_BuroFirma->clear();
    E_Bearbeiter->clear();
    DTP->setDate(QDate::currentDate());
}

QString TForm01_Projektdaten::ProjectName() const
{
    return list_.ProjectName();
}

void TForm01_Projektdaten::BitBtn_Projktdaten_OKClick()
{
    // Confirmed without typing, an unnamed project stays unnamed: the field
    // shows the column's word, which is no name. A typed name is the
    // project's, even when it is that word.
    if (list_.ProjectName().isEmpty() && !E_Bauvorhaben->isModified()
        && E_Bauvorhaben->text() == list_.VST_Form01->headerItem()->text(0))
        list_.ShowProjectName(QString());
    else
        list_.ShowProjectName(E_Bauvorhaben->text());
    // Passing the current name keeps the same position current while the tree is rebuilt under the
    // new project name.
    list_.RebuildPositionTree(list_.CurrentPositionName());
    // Written after ShowProjectName, since ReadRow asks the list for the name and would otherwise
    // give the previous one.
    if (DataModule1)
        DataModule1->Replace_Menu01_Projektverwaltung();
    accept();
}

void TForm01_Projektdaten::BitBtn_Projktdaten_AbrechenClick() { reject(); }

} // namespace brevanto
