// The position list page and its dialogs on the main window, with a real
// project file: what each dialog accepts and refuses, what it writes, which
// position is current afterwards, sorting, the fill of the pages and a click
// below the nodes. The page rows come from an in-memory fake; the position
// list is the page's own grid.

#include "app/MainWindow.h"
#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/PageRows.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "project/support/FakePageRows.h"
#include "project/support/ProjectFileFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;
using namespace brevanto::test;

namespace {

// The fake page rows with the position list of the real page.
class ListedPageRows : public FakePageRows {
public:
    // The list and the current name are read from the real page, so the data module works on the
    // same grid the tests look at. What isn't overridden here comes from the fake.
    QString CurrentPositionName() const override { return Form01_Projektverwaltung->CurrentPositionName(); }
    QList<Menu01PositionRow> PositionList() const override { return Form01_Projektverwaltung->PositionList(); }
    void ApplyPositionListToPages(const QList<Menu01PositionRow>& rows, const QString& current) override
    {
        Form01_Projektverwaltung->ApplyPositionList(rows, current);
    }
    // The position to remove is known by the text of the dialog's label, so the label has to be
    // filled before OK is pressed.
    QString PositionNameToRemove() const override { return Form01_PositionEntfernen->L_PositionEnt->text(); }
    Menu01ProjektverwaltungRow ReadMenu01ProjektverwaltungFromPages() const override
    {
        return Form01_Projektdaten->ReadRow();
    }
};

struct PositionList : ::testing::Test {
    LocaleScope locale{"de_DE"};
    QTemporaryDir dir;
    // Members are initialised in the order of their declaration, so the folder has to stand after
    // the directory it is built from.
    QString folder = dir.path() + "/";
    TDataModule1 data;
    ListedPageRows rows;
    std::unique_ptr<TForm00_Haupt> form;
    TForm01_Projektverwaltung* list = nullptr;
    QStringList shown, warnings;
    // Plays the user inside a dialog: it runs while the dialog counts as open, so a test fills the
    // fields and presses OK from here.
    std::function<void(QWidget*)> onShow;

    // The message seams and the warning hook are in place before FormShow, because a real box
    // opened during the start would wait for a user. The list pointer is taken once the window
    // exists, and the tests rely on it.
    void SetUp() override
    {
        DataModule1 = &data;
        form = std::make_unique<TForm00_Haupt>(folder);
        form->seams.showMessage = [](const QString&) {};
        form->seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
        data.seams.setCaption = [](const QString&) {};
        data.seams.showMessage = [](const QString&) {};
        data.attach(&form->ds, &rows);
        SetWarningBoxForTesting([this](const QString& m) { warnings << m; });
        form->FormShow();
        list = Form01_Projektverwaltung;
        // Replaces the modal run and returns at once without making the dialog visible.
        // FormActivate comes before onShow, so the inputs a test makes there are set last and
        // aren't overwritten by the activation.
        list->showModal = [this](QWidget* d) {
            shown << d->objectName();
            // The cast isn't checked at run time, so each dialog opened through this seam has to
            // be a PositionDialog.
            static_cast<PositionDialog*>(d)->FormActivate();
            if (onShow)
                onShow(d);
        };
        // Drops the reads made during the start, so that a test sees the calls it caused itself.
        rows.calls.clear();
    }
    // The hook captures the fixture and goes first. The window is destroyed while the global still
    // points to the data module; the global is cleared after that.
    void TearDown() override
    {
        SetWarningBoxForTesting(nullptr);
        form.reset();
        DataModule1 = nullptr;
    }
    QString file() const { return data.workingFile(); }
    QString dump() const { return Sqlite3(file(), ".dump"); }
    // The file's rows but the record of the position it opens on, which
    // follows every choice of a position.
    static QString PageRowsOf(const QString& path)
    {
        QStringList lines = Sqlite3(path, ".dump").split('\n');
        lines.removeIf([](const QString& l) { return l.startsWith("INSERT INTO Menu01_AktuellePosition"); });
        return lines.join('\n');
    }
    QStringList names() const
    {
        QStringList n;
        // Row 0 of the grid is no position, so the count starts at 1. Each entry joins name and
        // count, as in "Pos/2".
        for (int r = 1; r < list->StrGrid.RowCount(); ++r)
            n << list->StrGrid.Cells(0, r) + "/" + list->StrGrid.Cells(1, r);
        return n;
    }
    QStringList nodes() const
    {
        QStringList n;
        // Node 0 is the add row, so this list is one longer than names(), and a position has the
        // same number as node and as grid row.
        for (int i = 0; i < list->VST_Form01->topLevelItemCount(); ++i)
            n << list->VST_Form01->topLevelItem(i)->text(0);
        return n;
    }
    // The add dialog from the add row, with these inputs, OK pressed.
    void add(const QString& name, const QString& count = "1")
    {
        // Capturing by reference works because the click below runs the dialog before add returns.
        // The hook is cleared afterwards, or a later dialog would use arguments that no longer
        // exist.
        onShow = [&](QWidget*) {
            Form01_PositionHinzufugen->E_PosNames->setText(name);
            Form01_PositionHinzufugen->E_Stuckzahl->setText(count);
            Form01_PositionHinzufugen->BitBtn_PosHin_OKClick();
        };
        // The arguments are column and node. Column 2 on node 0 opens the add dialog and on a
        // position the remove dialog; column 0 makes the position current.
        list->VST_Form01ColumnClick(2, 0);
        onShow = nullptr;
    }
    // Node 0 is the add row, so positions start at 1. Nothing is returned: whether OK took the
    // inputs shows in the warnings and the grid.
    void edit(int node, const QString& name, const QString& count)
    {
        onShow = [&](QWidget*) {
            Form01_EditPosition->E_PosNames->setText(name);
            Form01_EditPosition->E_Stuckzahl->setText(count);
            Form01_EditPosition->BitBtn_EditPosition_OKClick();
        };
        list->VST_Form01ColumnDblClick(node);
        onShow = nullptr;
    }
};

TEST_F(PositionList, StartsWithOnePositionWithoutRemovePictureAndProposesTheNextName)
{
    EXPECT_EQ(names(), QStringList{"Position 1/1"});
    EXPECT_EQ(nodes(), (QStringList{"Position hinzufügen", "Position 1"}));
    // The last remaining position can't be removed, so its node carries no remove picture; from
    // two positions on the picture is there.
    EXPECT_TRUE(list->VST_Form01->topLevelItem(1)->icon(2).isNull());
    EXPECT_EQ(list->CurrentPositionRow, 1);
    // A click on the only position's remove column does nothing.
    list->VST_Form01ColumnClick(2, 1);
    EXPECT_TRUE(shown.isEmpty());
    // Opens the dialog without pressing OK, so its fields still hold the proposals when they are
    // read below.
    onShow = [](QWidget*) {};
    list->VST_Form01ColumnClick(2, 0);
    EXPECT_EQ(Form01_PositionHinzufugen->E_PosNames->text(), "Position 2");
    EXPECT_EQ(Form01_PositionHinzufugen->E_Stuckzahl->text(), "1");
    // The caption joins folder and file with one separator.
    EXPECT_TRUE(form->windowTitle().endsWith(QDir::toNativeSeparators(folder + "Projects/Project.qzp") + " - Position 1"))
        << form->windowTitle().toStdString();
}

TEST_F(PositionList, RefusedInputsChangeNothing)
{
    // The second position gives the add dialog a name to collide with.
    add("Pos");
    const QString before = dump();
    const QStringList grid = names();
    // The count must be at least 1 and fit a signed 32-bit integer: 2147483648 is one more than
    // the largest such value. Names fail when empty, blank or 26 characters long.
    struct Case {
        const char* what;
        QString name, count;
    } cases[] = {
        {"existing name", "Pos", "1"},
        {"empty name", "", "1"},
        {"one blank", " ", "1"},
        {"26 characters", QString(26, 'x'), "1"},
        {"empty count", "Neu", ""},
        {"count 0", "Neu", "0"},
        {"beyond 32 bits", "Neu", "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        add(c.name, c.count);
        // The add dialog has one message for each of these refusals, so a bad count is also
        // reported as an existing name.
        EXPECT_EQ(warnings, QStringList{"Positionsbezeichnung bereits vorhanden !"});
        EXPECT_EQ(names(), grid);
        // The dump holds the whole file as SQL text, so equality shows that no table was touched,
        // not just the position list.
        EXPECT_EQ(dump(), before);
        warnings.clear();
        // For the existing name the edit gets the position's own name and count, which is a valid
        // confirmation that changes nothing. That is why the warning isn't compared in this case,
        // while grid and file still are.
        edit(1, c.name == "Pos" ? "Position 1" : c.name, c.count);
        if (QString(c.what) != "existing name") {
            EXPECT_EQ(warnings, QStringList{"Positionbezeichnung bereits vorhanden !"});
        }
        EXPECT_EQ(names(), grid);
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(PositionList, NamesDifferingInCaseAreTwoPositionsWithTheirOwnRows)
{
    add("Pos", "2");
    add("pos", "3");
    EXPECT_EQ(names(), (QStringList{"Position 1/1", "Pos/2", "pos/3"}));
    // The page table must hold a row for each spelling. If names were matched without regard to
    // case, "pos" would share or overwrite the row of "Pos".
    EXPECT_EQ(Sqlite3(file(), "SELECT group_concat(PositionNames) FROM Menu03_Beton"), "Position 1,Pos,pos");
    EXPECT_EQ(list->CurrentPositionName(), "pos");
    EXPECT_FALSE(list->VST_Form01->topLevelItem(1)->icon(2).isNull());
}

TEST_F(PositionList, EditKeepingTheNameChangesOnlyTheCountAndRenamingLeavesTheCurrentPosition)
{
    add("Pos");
    // The count belongs to the position list alone, so the concrete page's rows must come out
    // identical after the edit.
    const QString before = Sqlite3(file(), "SELECT * FROM Menu03_Beton");
    edit(2, "Pos", "12");
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(Sqlite3(file(), "SELECT PositionNames, PositionStuk FROM Menu01_Position WHERE rowid=2"), "Pos|12");
    EXPECT_EQ(Sqlite3(file(), "SELECT * FROM Menu03_Beton"), before);
    // Renaming the first, which is not current: it is neither made current
    // nor read.
    rows.calls.clear();
    // Adding "Pos" made it the current one, so node 1 is a position in the background. An empty
    // call list shows that renaming it didn't load its pages.
    edit(1, "Erdgeschoss", "1");
    EXPECT_EQ(names(), (QStringList{"Erdgeschoss/1", "Pos/12"}));
    EXPECT_EQ(list->CurrentPositionName(), "Pos");
    EXPECT_TRUE(rows.calls.isEmpty());
    // Page rows are found by position name, so the new name has to reach the page tables too, or
    // the renamed position would lose its inputs.
    EXPECT_EQ(Sqlite3(file(), "SELECT count(*) FROM Menu02_Schieneschraube WHERE PositionNames='Erdgeschoss'"), "1");
}

TEST_F(PositionList, RemovingTheFirstOfThreeMakesTheLastCurrentAndReadsIt)
{
    add("B");
    add("C");
    // Makes the middle position current, so that the result C can't be mistaken for the current
    // position simply being kept.
    list->VST_Form01ColumnClick(0, 2); // B current
    ASSERT_EQ(list->CurrentPositionName(), "B");
    rows.calls.clear();
    onShow = [](QWidget*) {
        EXPECT_EQ(Form01_PositionEntfernen->L_PositionEnt->text(), "Position 1");
        // The replaced modal run doesn't show the dialog, and a hidden widget has no focus, so the
        // focus is required only if the dialog is visible.
        EXPECT_TRUE(Form01_PositionEntfernen->BitBtn_PosEnt_Abrechen->hasFocus()
                    || !Form01_PositionEntfernen->isVisible());
        Form01_PositionEntfernen->BitBtn_PosEnt_OKClick();
    };
    list->VST_Form01ColumnClick(2, 1);
    EXPECT_EQ(names(), (QStringList{"B/1", "C/1"}));
    EXPECT_EQ(list->CurrentPositionName(), "C");
    // With three positions reduced to two, the last one is row 2. The index has to follow the
    // shortened grid, not keep C's former 3.
    EXPECT_EQ(list->CurrentPositionRow, 2);
    EXPECT_TRUE(rows.calls.contains("Menu02Schieneschraube"));
    EXPECT_EQ(Sqlite3(file(), "SELECT group_concat(PositionNames) FROM Menu01_Position"), "B,C");
    // Removing a position also deletes its page rows, not just its entry in the list.
    EXPECT_EQ(Sqlite3(file(), "SELECT count(*) FROM Menu03_Beton WHERE PositionNames='Position 1'"), "0");
}

TEST_F(PositionList, SortsCompareTextsAndNumbersAndKeepTheCurrentPosition)
{
    add("Position 10", "10");
    add("Position 2", "2");
    list->VST_Form01ColumnClick(0, 2); // Position 10 current
    const QString caption = form->windowTitle();
    const QString before = dump();
    // Column 0 sorts as text: "Position 10" comes before "Position 2" because "1" is less than "2"
    // at the first character that differs.
    list->VST_Form01HeaderClick(0);
    EXPECT_EQ(names(), (QStringList{"Position 1/1", "Position 10/10", "Position 2/2"}));
    EXPECT_EQ(list->CurrentPositionName(), "Position 10");
    // Column 1 sorts by value, giving 1, 2, 10; as text it would be 1, 10, 2. The current position
    // is followed by its name, so its row moves from 2 to 3.
    list->VST_Form01HeaderClick(1);
    EXPECT_EQ(names(), (QStringList{"Position 1/1", "Position 2/2", "Position 10/10"}));
    EXPECT_EQ(list->CurrentPositionName(), "Position 10");
    EXPECT_EQ(list->CurrentPositionRow, 3);
    EXPECT_EQ(form->windowTitle(), caption);
    // Sorting changes the display alone; the order isn't written to the file.
    EXPECT_EQ(dump(), before);
}

// Enter in an edit of a position dialog moves on to the next control; Enter
// on the focused OK button presses it, as a click does.
TEST_F(PositionList, EnterPressesTheFocusedOkButtonAndMovesOnFromAnEdit)
{
    TForm01_PositionHinzufugen* d = Form01_PositionHinzufugen;
    // Shown for real here, unlike in the tests that go through showModal, because keyboard focus
    // needs a visible dialog.
    d->show();
    QApplication::processEvents();
    d->E_PosNames->setText("Stütze A");
    d->E_PosNames->setFocus();
    QTest::keyClick(d->E_PosNames, Qt::Key_Return);
    // focusWidget names the dialog's focused child even when its window isn't the active one,
    // where hasFocus would be false.
    EXPECT_EQ(d->focusWidget(), d->E_Stuckzahl);
    // Enter in the edit must not confirm the dialog, so the list still has one position here.
    EXPECT_EQ(names(), QStringList{"Position 1/1"});
    d->BitBtn_PosHin_OK->setFocus();
    QTest::keyClick(d->BitBtn_PosHin_OK, Qt::Key_Return);
    EXPECT_EQ(names(), (QStringList{"Position 1/1", "Stütze A/1"}));
    EXPECT_FALSE(d->isVisible());
}

// The project data and the position dialogs show every caption whole in
// each language, with their fields beside and not over the captions.
TEST_F(PositionList, DialogCaptionsReadWholeInEveryLanguage)
{
    for (int language : {0, 1, 2}) {
        if (language == 0) form->Deutsch1Click();
        else if (language == 1) form->English1Click();
        else form->Chinesisch1Click();
        // Captions and fields are paired by index: field i belongs beside caption i. A new caption
        // needs its field at the same place, as the loop below runs over the captions and indexes
        // the fields with the same number.
        const struct {
            PositionDialog* dialog;
            QList<QLabel*> captions;
            QList<QWidget*> fields;
        } dialogs[] = {
            {Form01_Projektdaten,
             {Form01_Projektdaten->L_Bauvorhaben, Form01_Projektdaten->L_Bauteil, Form01_Projektdaten->L_BuroFirma,
              Form01_Projektdaten->L_Bearbeiter, Form01_Projektdaten->L_Datum},
             {Form01_Projektdaten->E_Bauvorhaben, Form01_Projektdaten->E_Bauteil, Form01_Projektdaten->M_BuroFirma,
              Form01_Projektdaten->E_Bearbeiter, Form01_Projektdaten->DTP}},
            {Form01_PositionHinzufugen,
             {Form01_PositionHinzufugen->L_PosNames, Form01_PositionHinzufugen->L_Stuckzahl},
             {Form01_PositionHinzufugen->E_PosNames, Form01_PositionHinzufugen->E_Stuckzahl}},
        };
        for (const auto& d : dialogs) {
            d.dialog->show();
            // Lets the pending show and layout events run, so that the geometry read below is
            // settled for this language.
            QApplication::processEvents();
            for (int i = 0; i < d.captions.size(); ++i) {
                const QLabel* l = d.captions[i];
                SCOPED_TRACE(std::to_string(language) + ": " + l->text().toStdString());
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
                // QRect's right() is x + width - 1, so + 2 leaves one free pixel: a caption at 0
                // with width 100 ends at 99, and the field may start at 101.
                EXPECT_GE(d.fields[i]->x(), l->geometry().right() + 2);
                // The same counting applies to the dialog: with a width of 300, the last pixel
                // inside is 299.
                EXPECT_LE(d.fields[i]->geometry().right(), d.dialog->width() - 1);
                EXPECT_GE(d.fields[i]->width(), 60);
            }
            d.dialog->hide();
        }
    }
}

TEST_F(PositionList, ProjectDataDialogShowsTheTreeCaptionAndTodayAndReplacesTheRow)
{
    // Column 2 of the header opens the project data, whereas columns 0 and 1 sort.
    list->VST_Form01HeaderClick(2);
    ASSERT_EQ(shown, QStringList{"Form01_Projektdaten"});
    TForm01_Projektdaten* d = Form01_Projektdaten;
    EXPECT_EQ(d->E_Bauvorhaben->text(), "Bauvorhaben");
    EXPECT_EQ(d->DTP->date(), QDate::currentDate());
    d->E_Bauvorhaben->setText("Parkhaus Süd");
    d->M_BuroFirma->setPlainText("Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5");
    // Setting the text doesn't move the focus, so the exit handler is called by hand. It cuts the
    // memo to its first four lines.
    d->M_BuroFirmaExit();
    EXPECT_EQ(d->M_BuroFirma->toPlainText(), "Zeile 1\nZeile 2\nZeile 3\nZeile 4");
    d->M_BuroFirma->setPlainText(QString(200, 'x'));
    // The limit of 150 characters takes effect as the text is set, without the exit handler.
    EXPECT_EQ(d->M_BuroFirma->toPlainText().size(), 150);
    d->M_BuroFirma->setPlainText("Büro Köln");
    d->BitBtn_Projktdaten_OKClick();
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Parkhaus Süd");
    // A single result line also shows that OK replaced the project row instead of adding a second
    // one.
    EXPECT_EQ(Sqlite3(file(), "SELECT Bauvorhaben, BuroFirma FROM Menu01_Projektverwaltung"), "Parkhaus Süd|Büro Köln");
    EXPECT_EQ(list->CurrentPositionName(), "Position 1");
}

// The dialog shows the column's word for a project without a name:
// confirmed untouched, the project stays unnamed (nothing stored, and the
// report's line, which reads the stored name, is empty before a save as
// after Open); a typed name is kept, even one spelt like that word, also
// after it came back from the file.
TEST_F(PositionList, AnUntouchedProjectNameStaysUnnamedAndATypedOneIsKept)
{
    TForm01_Projektdaten* d = Form01_Projektdaten;
    list->VST_Form01HeaderClick(2);
    EXPECT_EQ(d->E_Bauvorhaben->text(), "Bauvorhaben");
    d->BitBtn_Projktdaten_OKClick();
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Bauvorhaben");
    EXPECT_EQ(d->ProjectName(), "");
    // quote() makes the stored value visible: an empty text prints as two quotes, a NULL would
    // print as NULL.
    EXPECT_EQ(Sqlite3(file(), "SELECT quote(Bauvorhaben) FROM Menu01_Projektverwaltung"), "''");
    list->VST_Form01HeaderClick(2);
    d->E_Bauvorhaben->clear();
    // Typed key by key as a user would, since setText doesn't emit QLineEdit's textEdited signal.
    // The spelling equals the column's word, so the text alone can't tell the two cases apart.
    QTest::keyClicks(d->E_Bauvorhaben, "Bauvorhaben");
    d->BitBtn_Projktdaten_OKClick();
    EXPECT_EQ(d->ProjectName(), "Bauvorhaben");
    EXPECT_EQ(Sqlite3(file(), "SELECT Bauvorhaben FROM Menu01_Projektverwaltung"), "Bauvorhaben");
    // Back from the file (Open), and confirmed again untouched.
    d->ApplyRow(d->ReadRow());
    list->VST_Form01HeaderClick(2);
    d->BitBtn_Projktdaten_OKClick();
    EXPECT_EQ(d->ProjectName(), "Bauvorhaben");
    EXPECT_EQ(Sqlite3(file(), "SELECT Bauvorhaben FROM Menu01_Projektverwaltung"), "Bauvorhaben");
}

TEST_F(PositionList, TheFillResetsThePagesAndWithTheFlagTheProjectDataAndTheList)
{
    TForm03_Beton* beton = Form03_Beton;
    TForm07_Belastung* load = Form07_Belastung;
    add("Pos");
    Form01_Projektdaten->E_Bauteil->setText("Decke");
    Form01_Projektdaten->DTP->setDate(QDate(2020, 1, 2));
    list->VST_Form01->headerItem()->setText(0, "Halle");
    beton->ChB_Randabstand4->setChecked(true);
    beton->ChB_Randabstand1->setChecked(true);
    load->ChB_Bemes->setChecked(false);
    ASSERT_EQ(form->ds.Randabstand4Enable, 1);
    // Taken after all the inputs above, so that whatever their handlers stored is already included
    // and any difference later comes from the fill.
    const QString before = dump();

    // Without the flag, only the page inputs return to their defaults; the position list, the
    // project data and the header caption stay.
    form->FillInputFormsFromState(false);
    EXPECT_EQ(names(), (QStringList{"Position 1/1", "Pos/1"}));
    EXPECT_EQ(Form01_Projektdaten->E_Bauteil->text(), "Decke");
    EXPECT_EQ(Form01_Projektdaten->DTP->date(), QDate(2020, 1, 2));
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Halle");
    for (VclCheckBox* tick : {beton->ChB_Randabstand4, beton->ChB_Randabstand1})
        EXPECT_FALSE(tick->isChecked());
    EXPECT_FALSE(beton->E_Randabstand4->isEnabled());
    EXPECT_EQ(beton->E_Randabstand4->text(), "150");
    EXPECT_EQ(form->ds.Randabstand4Enable, 0);
    EXPECT_EQ(form->ds.Randabstand1Enable, 0);
    EXPECT_TRUE(load->ChB_Bemes->isChecked());
    // Two rows are the heading and one load, so the fill leaves the load grid with its first entry
    // instead of an empty table.
    EXPECT_EQ(load->StrGrid->RowCount(), 2);
    EXPECT_EQ(load->StrGrid->Cells(0, 1), "Last 1");
    // The handlers the fill ran wrote nothing: rows are held by the callers.
    EXPECT_EQ(dump(), before);

    // With the flag, the fill also starts the project over: one position, empty project data,
    // today's date and the column's own word in the header.
    form->FillInputFormsFromState(true);
    EXPECT_EQ(names(), QStringList{"Position 1/1"});
    EXPECT_EQ(list->StrGrid.Cells(2, 1), "0");
    EXPECT_TRUE(Form01_Projektdaten->E_Bauteil->text().isEmpty());
    EXPECT_EQ(Form01_Projektdaten->DTP->date(), QDate::currentDate());
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Bauvorhaben");
    EXPECT_EQ(nodes(), (QStringList{"Position hinzufügen", "Position 1"}));
}

TEST_F(PositionList, AClickBelowTheNodesOpensNothingAndRerunsTheChecks)
{
    add("Pos");
    shown.clear();
    QListWidget* messages = form->LB_Feler_Meldungen;
    // A marker that no check would produce. Its disappearance shows that the message list was
    // rebuilt.
    messages->addItem("stale");
    QWidget* viewport = list->VST_Form01->viewport();
    const QPoint below(10, viewport->height() - 3);
    // Guards the premise: if a node reached down to this point, the click would hit it and the
    // test would prove nothing.
    ASSERT_EQ(list->VST_Form01->itemAt(below), nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, below, viewport->mapToGlobal(below), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Item views receive mouse events on their viewport, so the release goes there and not to the
    // tree itself.
    QApplication::sendEvent(viewport, &release);
    QApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(messages->findItems("stale", Qt::MatchExactly).size() > 0);
    EXPECT_EQ(list->CurrentPositionName(), "Pos");
}

} // namespace

namespace {

// The same window with the real page rows: the concrete page's edge c1,1 of
// two positions differs, and neither choosing, opening nor removing writes a
// row.
struct PositionListOnPages : PositionList {
    std::unique_ptr<PageRows> pageRows;
    void SetUp() override
    {
        // The base start runs with the fake rows still attached, and the real ones replace them
        // afterwards. Position 1 is therefore stored before the real pages take part.
        PositionList::SetUp();
        pageRows = std::make_unique<PageRows>(form->ds, form->services(),
                                              [this](int n) { return form->categoryPanel(n); });
        // Gives the page rows a way back to the window's fill, passing on whether a new project is
        // meant.
        pageRows->fillInputForms = [this](bool newProject) { form->FillInputFormsFromState(newProject); };
        data.attach(&form->ds, pageRows.get());
    }
    void TearDown() override
    {
        // The real page rows work on the window's state, which the base teardown destroys, while
        // they themselves live until the fixture goes. Detaching first keeps the data module from
        // reaching them in between.
        data.attach(&form->ds, nullptr);
        PositionList::TearDown();
    }
};

TEST_F(PositionListOnPages, ChoosingOpeningAndRemovingWriteNothing)
{
    TForm03_Beton* beton = Form03_Beton;
    add("Position 2");
    beton->ChB_Randabstand4->setChecked(true);
    beton->E_Randabstand4->setText("300");
    // setText changes the text without leaving the edit, so the exit handler is called to commit
    // 300 to the state and the row.
    beton->E_Randabstand4Exit();
    add("Position 3"); // a copy of Position 2
    // Unticking stores false but keeps the value, so the two copies differ in the tick alone:
    // true:300.0 against false:300.0.
    beton->ChB_Randabstand4->setChecked(false);
    // (Position 1's row came from the fake rows of the start.)
    ASSERT_EQ(Sqlite3(file(), "SELECT group_concat(Randabstand4Enable || ':' || Randabstand4) FROM Menu03_Beton "
                              "WHERE PositionNames<>'Position 1'"),
              "true:300.0,false:300.0");
    const QString before = PageRowsOf(file());
    // Position 2 is entered once from an unticked neighbour on each side and left once, so a tick
    // carried over in either direction would show. The round ends on it, which the reopening below
    // relies on.
    for (int node : {1, 2, 3, 2}) {
        list->VST_Form01ColumnClick(0, node);
        EXPECT_EQ(beton->ChB_Randabstand4->isChecked(), node == 2) << node;
    }
    EXPECT_EQ(beton->E_Randabstand4->text(), "300");
    EXPECT_EQ(form->ds.Randabstand4, 300.0f);
    // The full dump would differ here, because each choice records the current position; the page
    // rows must not.
    EXPECT_EQ(PageRowsOf(file()), before);
    EXPECT_EQ(Sqlite3(file(), "SELECT AktuellePosition FROM Menu01_AktuellePosition"), "Position 2");

    const QString saved = dir.path() + "/o.qzp";
    // The open project's last changes may still be in its write-ahead log:
    // a copy of the file alone takes them once they are checkpointed.
    Sqlite3(file(), "PRAGMA wal_checkpoint(TRUNCATE)");
    QFile::copy(file(), saved);
    data.seams.openFileName = [&](const QString&, const QString&) { return saved; };
    data.OpenProject();
    // On the position chosen last, with its edge.
    EXPECT_EQ(list->CurrentPositionName(), "Position 2");
    EXPECT_TRUE(beton->ChB_Randabstand4->isChecked());
    // Opening fills the pages from the file, which runs their handlers; equal rows show that none
    // of them wrote back.
    EXPECT_EQ(PageRowsOf(saved), before);

    // Removing the first: Position 3 (unticked) is read, Position 2 keeps its
    // edge.
    ASSERT_TRUE(beton->ChB_Randabstand4->isChecked());
    onShow = [](QWidget*) { Form01_PositionEntfernen->BitBtn_PosEnt_OKClick(); };
    list->VST_Form01ColumnClick(2, 1);
    EXPECT_EQ(names(), (QStringList{"Position 2/1", "Position 3/1"}));
    EXPECT_EQ(list->CurrentPositionName(), "Position 3");
    EXPECT_FALSE(beton->ChB_Randabstand4->isChecked());
    // Asked of the copy, which is the open project by now. Loading the unticked Position 3 must
    // not have put its false into Position 2's row.
    EXPECT_EQ(Sqlite3(saved, "SELECT group_concat(PositionNames || '=' || Randabstand4Enable || ':' || Randabstand4) "
                             "FROM Menu03_Beton"),
              "Position 2=true:300.0,Position 3=false:300.0");
}

} // namespace

namespace {

TEST_F(PositionList, TheLanguageRebuildKeepsTheCurrentPositionAndAGivenProjectName)
{
    add("Pos");
    // Adding made "Pos" current, so the first position is chosen again; a rebuild that simply took
    // the last node would be noticed.
    list->VST_Form01ColumnClick(0, 1);
    form->ApplyTextsEnglish();
    // Applying the texts isn't enough for the tree: its nodes and header are rebuilt here from the
    // new texts, and the current position has to survive that.
    list->RefreshLanguage();
    EXPECT_EQ(nodes(), (QStringList{"Add position", "Position 1", "Pos"}));
    EXPECT_EQ(list->CurrentPositionName(), "Position 1");
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Construction project");
    EXPECT_EQ(list->VST_Form01->headerItem()->text(1), "#");
    // A caption other than the column's own word counts as a given project name. The next rebuild
    // must leave it alone while it still translates the count column from "#" to "Stk".
    list->VST_Form01->headerItem()->setText(0, "Halle 4");
    form->ApplyTextsGerman();
    list->RefreshLanguage();
    EXPECT_EQ(list->VST_Form01->headerItem()->text(0), "Halle 4");
    EXPECT_EQ(list->VST_Form01->headerItem()->text(1), "Stk");
    EXPECT_EQ(Form01_PositionEntfernen->L_Entfernen->text(), "Wollen Sie die Position entfernen ?");
}

} // namespace
