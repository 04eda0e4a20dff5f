// The load page and its grid: the commit of a cell (formats, clamps, sort,
// zero entries, conversion errors), add and remove, the arrangements, the
// edits' limits, the sliding warning, the adapt command, the rows written
// to the project file, the header hints and the page's texts.
//
// Unless a test says otherwise: German locale, a 1000 mm channel of
// "KLVA 54/33-fv" (end distance e = 35 mm), design entry.
#include "pages/Form07_Belastung.h"

#include "app/LanguageTexts.h"
#include "widgets/ErrorBox.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "pages/PageControls.h"
#include "pages/PageRows.h"
#include "pages/common/PageKit.h"
#include "pages/support/LoadPageServices.h"
#include "pages/support/LocaleScope.h"
#include "support/ActiveWindow.h"
#include "project/DataModule.h"

#include <QAction>
#include <QMenu>
#include <QImage>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace brevanto;

namespace {

// Stands in for the data module and notes the name of each row write instead of carrying it out,
// in the order of the calls. SetUp installs it as DataModule1, so a test can compare the whole
// list and thereby check which rows were written, how often and in which order.
class LoadRowsRecordingDataModule : public TDataModule1 {
public:
    // Grows over the whole test, as neither SetUp nor TearDown empties it. A test therefore clears
    // it after its preparing steps and before the step it checks, since choosing, adding and
    // committing can write too.
    QStringList writes;
    void Update_Menu07_Belastung() override { writes << QStringLiteral("Update_Menu07_Belastung"); }
    void InsertRow_Menu07_LastGrid() override { writes << QStringLiteral("InsertRow_Menu07_LastGrid"); }
    void RewriteRows_Menu07_LastGrid() override { writes << QStringLiteral("RewriteRows_Menu07_LastGrid"); }
    void UpdateRows_Menu07_LastGrid() override { writes << QStringLiteral("UpdateRows_Menu07_LastGrid"); }
};

// Serves both as the item of the profile list and as the profile index in ProfileTable and in the
// first dimension of KraftN, so the two numberings must stay the same.
constexpr int kP5433 = 5; // KLVA 54/33

struct LoadPage : ::testing::Test {
    LocaleScope locale{"de_DE"};
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    LoadPageServices fake{ds.get()};
    LoadRowsRecordingDataModule dm;
    PageControlServices controls;
    // Saved once when the fixture is built, not in SetUp. Some tests call SetUp again without a
    // TearDown in between, and a save made there would take &dm for the old module and leave the
    // global pointing at it after the fixture is gone.
    TDataModule1* oldDm = DataModule1;
    std::unique_ptr<TForm07_Belastung> page;
    QStringList errors, warnings;

    // Also called from inside tests to start a case on fresh defaults and a new page. The lists
    // errors, warnings and dm.writes carry over from case to case. On the first call DataModule1
    // is set last, so the writes of building and initialising the page are not recorded.
    void SetUp() override
    {
        // The defaults must come first, as the lines after it replace single values of them.
        SetDefaultDesignState(*ds, fake.sv);
        ds->ChannelLength = 1000;
        ds->Schienenprofil = kP5433;
        // The profile is set in the list as well as in the state: the cases of the commit test
        // change only this list item and get another end distance, so the state alone would not
        // decide the clamps.
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, kP5433);
        ds->MsgInvalidNumber = QStringLiteral("'%1' ist keine gültige Zahl.");
        ds->MsgSlidingRangeTooLarge = QStringLiteral("Verschiebebereich zu groß");
        // On a repeated SetUp the new page is built before the old one is destroyed, and fake.page
        // is moved to the new one right after, before InitPage runs.
        page = std::make_unique<TForm07_Belastung>(PageContext{*ds, fake.sv, {}, {}, {}}, controls);
        fake.page = page.get();
        page->InitPage();
        SetErrorBoxForTesting([this](const QString& m) { errors << m; });
        SetWarningBoxForTesting([this](const QString& m) { warnings << m; });
        DataModule1 = &dm;
    }
    // Undoes the global hooks, which capture this fixture or point into it and must not outlive
    // it. The page itself stays until the fixture ends or the next SetUp replaces it.
    void TearDown() override
    {
        DataModule1 = oldDm;
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
        fake.page = nullptr;
    }

    StringGrid& grid() { return *page->StrGrid; }
    // Items: 0 a single load, 1 two loads at a spacing, 2 a typed count of loads at a spacing, 3
    // any loads with typed positions. The handler is called directly, so it runs even when the
    // item was already the current one and the list signals no change.
    void choose(int item)
    {
        page->CB_Lasttyp->setCurrentIndex(item);
        page->CB_LasttypChange();
    }
    // Types `text` into the cell and commits it as Enter does.
    bool enter(int col, int row, const QString& text)
    {
        // Mind the argument order: SelectColumns takes row before column, SetCells column before
        // row. Columns 1 to 3 hold N, Vy and Vx of design entry and 4 the position; 5 to 11 belong
        // to characteristic entry. The result is false when the text could not be converted.
        grid().SelectColumns(row, col);
        grid().SetCells(col, row, text);
        return page->CommitGridCell();
    }
    // Calls the exit handler directly instead of moving the focus, so it works on a page that is
    // not shown and on an edit that is disabled.
    void leave(VclEdit* edit, const QString& text, void (TForm07_Belastung::*exit)())
    {
        edit->setText(text);
        (page.get()->*exit)();
    }
    // Shows the page, types "1" into the N cell of load 1 and returns the
    // cell editor that the key opened (nullptr when none opened).
    QLineEdit* typeIntoFirstForceCell()
    {
        // Keyboard focus needs an active window; without one focusWidget could not name the
        // editor, so the helper gives up and the caller's ASSERT reports it.
        if (!test::ShowActive(page.get())) return nullptr;
        grid().setFocus();
        // This call counts from the model, where row 0 is the first load, while Cells and
        // SelectColumns count the header as row 0 and the first load as row 1.
        grid().setCurrentCell(0, 1);
        if (grid().Col() != 1) return nullptr;
        // The key that opens the editor is also its first character, so the returned editor
        // already holds "1" and later keys are appended to it.
        QTest::keyClick(&grid(), Qt::Key_1);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // Any loads at the given positions (the first row takes the first).
    void anyLoadsAt(std::initializer_list<int> xs)
    {
        // Expects the positions in rising order and between e and L - e. Otherwise the commit
        // would clamp them, or the stored loads would be sorted away from their rows, and row n
        // would no longer be load n.
        choose(3);
        int r = 0;
        for (int x : xs) {
            // The row from the arrangement takes the first position, and each further one needs a
            // new row first. RowCount includes the header, so RowCount - 1 is the last load's row;
            // the position that the add command proposed there is overwritten.
            if (r++ > 0) page->BitBtn_HinzufugenClick();
            enter(4, grid().RowCount() - 1, QString::number(x));
        }
    }
};

// Guards the numbers the other tests are built on: with e = 35 and a 1000 mm channel a position
// may lie from 35 to 965. If the profile table changes, this test names the cause.
TEST_F(LoadPage, EndDistanceOfTheFixtureProfile)
{
    ASSERT_EQ(ds->ProfileTable[kP5433][4], 35.0f);
}

// Runs each text through a fresh page and checks the cell's text and the stored number together.
// The limits follow from e: 1000 - 35 = 965 for the fixture's profile and 1000 - 25 = 975 for the
// first one. A negative force becomes zero with any loads but stays with a single load.
TEST_F(LoadPage, CommitFormatsClampsAndRefusesCellTexts)
{
    struct Case {
        const char* name;
        int arrangement; // list item
        int col;
        const char* typed;
        const char* shown;
        float stored; // in the load array of the column
        int profileItem = kP5433; // the channel page's profile list
    } cases[] = {
        {"position below e", 3, 4, "10", "35", 35.0f},
        {"position beyond L - e", 3, 4, "990", "965", 965.0f},
        // Over all channels the pages work with the first profile, e = 25,
        // whichever profile (here 54/33, e = 35) the last run chose.
        {"all channels, a position between the end distances of the first profile", 3, 4, "30", "30", 30.0f, 0},
        {"all channels, a position below e of the first profile", 3, 4, "10", "25", 25.0f, 0},
        {"all channels, a position beyond L - e of the first profile", 3, 4, "990", "975", 975.0f, 0},
        {"negative force, any loads", 3, 1, "-3", "0,00", 0.0f},
        {"negative force, single load", 0, 1, "-3", "-3,00", -3.0f},
        {"point as separator", 0, 2, "2.5", "2,50", 2.5f},
        {"emptied force", 0, 1, "", "0,00", 0.0f},
        {"sign only", 0, 2, "-", "0,00", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Must come after SetUp, which puts the list back to the fixture's profile, and before the
        // commit that reads the end distance. ds->Schienenprofil is left at 54/33 on purpose, to
        // show that a stale profile of the state does not decide the limit.
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, c.profileItem);
        choose(c.arrangement);
        // Both forces start from 7, so that an expected "0,00" can only come from the commit under
        // test and not from a cell that was zero all along.
        enter(1, 1, QStringLiteral("7"));
        enter(2, 1, QStringLiteral("7"));
        // An emptied cell and a lone sign also count as committed: they become zero without an
        // error box. The factor edits differ, where a lone sign raises one.
        EXPECT_TRUE(enter(c.col, 1, QString::fromLatin1(c.typed)));
        EXPECT_EQ(grid().Cells(c.col, 1), QString::fromUtf8(c.shown));
        // N is stored per profile, Vy and the position once per load, hence the extra index for
        // column 1 only.
        const float stored = c.col == 4 ? ds->KraftX1[1] : c.col == 1 ? ds->KraftN[kP5433][1] : ds->KraftVy[1];
        EXPECT_EQ(stored, c.stored);
        EXPECT_TRUE(errors.isEmpty());
        TearDown();
    }
}

// A refused text changes nothing but the cell, which is filled again from the stored 4.5. The
// first commit gives the store a value other than zero, so that a reset to zero would be noticed.
TEST_F(LoadPage, UnconvertibleCellShowsTheErrorAndTheStoredValueAgain)
{
    enter(1, 1, QStringLiteral("4,5"));
    dm.writes.clear();
    EXPECT_FALSE(enter(1, 1, QStringLiteral("1,,5")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("'1,,5' ist keine gültige Zahl."));
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("4,50"));
    EXPECT_EQ(ds->KraftN[kP5433][1], 4.5f);
    EXPECT_TRUE(dm.writes.isEmpty());
}

TEST_F(LoadPage, CommitUnderTheCLocaleWritesPoints)
{
    // Overrides the fixture's German locale after the page was built, so the page has to look the
    // separator up at commit time. The typed comma is still read as a decimal separator; only the
    // output changes to a point.
    LocaleScope c("C");
    enter(1, 1, QStringLiteral("2,25"));
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("2.25"));
    EXPECT_EQ(ds->KraftN[kP5433][1], 2.25f);
}

// The new load goes midway between the last load and L - e, not the channel's end: the last usable
// point is 965, the gap is 864 and half of it is 432, which gives 533.
TEST_F(LoadPage, AddPutsTheLoadHalfWayToTheLastUsablePoint)
{
    anyLoadsAt({101});
    page->BitBtn_HinzufugenClick();
    // 101 + (1000 - 35 - 101) / 2
    EXPECT_EQ(grid().Cells(4, 2), QStringLiteral("533"));
    EXPECT_EQ(ds->KraftX1[2], 533.0f);
    EXPECT_EQ(ds->AnzahlLast, 2);
    EXPECT_EQ(page->E_AnzahlLast->text(), QStringLiteral("2"));
    EXPECT_EQ(grid().Cells(0, 2), QStringLiteral("Last 2"));
    EXPECT_TRUE(page->BitBtn_Entfernen->isEnabled());
}

TEST_F(LoadPage, FiftiethLoadDisablesAddAndARemovalEnablesIt)
{
    choose(3);
    // The arrangement starts with one row, so 48 additions make 49 loads. Add must still be
    // enabled there and go off only with the fiftieth.
    for (int i = 1; i < 49; ++i) page->BitBtn_HinzufugenClick();
    EXPECT_TRUE(page->BitBtn_Hinzufugen->isEnabled());
    page->BitBtn_HinzufugenClick();
    EXPECT_EQ(grid().RowCount() - 1, 50);
    EXPECT_EQ(ds->AnzahlLast, 50);
    EXPECT_FALSE(page->BitBtn_Hinzufugen->isEnabled());
    page->BitBtn_EntfernenClick();
    EXPECT_EQ(ds->AnzahlLast, 49);
    EXPECT_TRUE(page->BitBtn_Hinzufugen->isEnabled());
}

TEST_F(LoadPage, RemovingTheMiddleOfThreeLoadsKeepsTheOuterOnes)
{
    anyLoadsAt({100, 400, 700});
    // The forces 1 and 3 mark the outer loads, so the test sees that the force moves down together
    // with its position.
    enter(1, 1, QStringLiteral("1"));
    enter(1, 3, QStringLiteral("3"));
    dm.writes.clear();
    // Removal works on the current row, so the middle load has to be selected first.
    grid().SelectColumns(2, 4);
    page->BitBtn_EntfernenClick();
    ASSERT_EQ(grid().RowCount() - 1, 2);
    EXPECT_EQ(grid().Cells(0, 1), QStringLiteral("Last 1"));
    EXPECT_EQ(grid().Cells(0, 2), QStringLiteral("Last 2"));
    EXPECT_EQ(grid().Cells(4, 2), QStringLiteral("700"));
    EXPECT_EQ(ds->KraftX1[1], 100.0f);
    EXPECT_EQ(ds->KraftX1[2], 700.0f);
    EXPECT_EQ(ds->KraftN[kP5433][2], 3.0f);
    // The slot the last load moved out of must be cleared, or a stale third load would stay in the
    // array behind the new count.
    EXPECT_EQ(ds->KraftX1[3], 0.0f);
    EXPECT_EQ(ds->AnzahlLast, 2);
    // The load rows, then the page's row with the new count.
    EXPECT_EQ(dm.writes, (QStringList{QStringLiteral("RewriteRows_Menu07_LastGrid"),
                                      QStringLiteral("Update_Menu07_Belastung")}));
}

// A place refused while typing leaves its row the load it held: the next
// commit of any cell keeps every load where it stands.
TEST_F(LoadPage, ARefusedPlaceLeavesItsRowTheLoadItHeld)
{
    anyLoadsAt({100, 200, 300});
    EXPECT_FALSE(enter(4, 3, QStringLiteral("1,,5")));
    EXPECT_EQ(grid().Cells(4, 3), QStringLiteral("300"));
    // This commit concerns another cell, yet it checks the stored positions of all three loads:
    // had the refused row lost its place, the sort would now put it elsewhere.
    enter(1, 1, QStringLiteral("2"));
    EXPECT_EQ(ds->KraftX1[1], 100.0f);
    EXPECT_EQ(ds->KraftX1[2], 200.0f);
    EXPECT_EQ(ds->KraftX1[3], 300.0f);
}

// The loads take the order along the channel at once; the rows keep the
// place they were typed in until the page is left.
TEST_F(LoadPage, APositionBeyondTheNextLoadReordersAndRenames)
{
    anyLoadsAt({100, 200});
    // The force of 9 marks the load that is moved, so its new index in the store can be followed.
    enter(1, 1, QStringLiteral("9"));
    enter(4, 1, QStringLiteral("300"));
    EXPECT_EQ(grid().Cells(4, 1), QStringLiteral("300"));
    // From here until the rows are arranged, row and load index differ: row 1 still shows 300
    // while load 1 is the one at 200. The moved load is number 2 in the store and took its force
    // along.
    EXPECT_EQ(ds->KraftX1[1], 200.0f);
    EXPECT_EQ(ds->KraftX1[2], 300.0f);
    EXPECT_EQ(ds->KraftN[kP5433][2], 9.0f);
    // Brings the rows into the order of the store. Only the grid changes, as the checks on the
    // store after it show; the names are given by row, so the second row is still "Last 2".
    page->ArrangeRowsAsLoads();
    EXPECT_EQ(grid().Cells(4, 1), QStringLiteral("200"));
    EXPECT_EQ(grid().Cells(4, 2), QStringLiteral("300"));
    EXPECT_EQ(grid().Cells(1, 2), QStringLiteral("9,00"));
    EXPECT_EQ(grid().Cells(0, 2), QStringLiteral("Last 2"));
    EXPECT_EQ(ds->KraftX1[1], 200.0f);
    EXPECT_EQ(ds->KraftN[kP5433][2], 9.0f);
}

// Every value a cell takes (four digits with sign and two decimals under
// either separator) and every load name up to 50 read whole in every column
// of every layout, in the three languages; so do the header's two lines.
TEST_F(LoadPage, EveryValueAndNameFitsItsColumnInEveryLayout)
{
    const QStringList values = {"-1234,56", "-1234.56", "1234,56", "30,00", "-12,50", "1975,5"};
    const struct {
        bool design;
        // Items 0 and 3 stand for fixed and typed positions. Together with the entry mode this
        // gives the four column layouts, as the position column exists only with any loads.
        int arrangement;
    } layouts[] = {{true, 0}, {true, 3}, {false, 0}, {false, 3}};
    // Cells and header are measured with their own fonts, since a width that suits one need not
    // suit the other.
    const QFontMetrics cells(grid().font());
    const QFontMetrics header(grid().Header()->font());
    for (const char* prefix : {"Last ", "Load ", "荷载 "}) {
        page->LoadNamePrefix = QString::fromUtf8(prefix);
        for (const auto& l : layouts) {
            choose(l.arrangement);
            page->ChB_Bemes->setChecked(l.design);
            int shown = 0;
            for (int c = 0; c < StringGrid::kMaxCols; ++c) {
                if (grid().isColumnHidden(c)) continue;
                ++shown;
                SCOPED_TRACE(std::string(prefix) + (l.design ? "design" : "characteristic") + ", arrangement "
                             + std::to_string(l.arrangement) + ", column " + std::to_string(c));
                const int width = grid().columnWidth(c);
                // Fifty is the largest number of loads, so the name with "50" is measured for the
                // name column and the sample values for the others.
                const QStringList texts = c == 0 ? QStringList{page->LoadNamePrefix + "50"} : values;
                for (const QString& t : texts)
                    EXPECT_LE(cells.horizontalAdvance(t), StringGrid::TextRoom(width)) << t.toStdString();
                const StringGridHeader::Cell head = grid().Header()->Content(c);
                // Both header lines have their own left offset, which counts towards the width;
                // the text has to end at least one pixel before the column does.
                EXPECT_LE(head.first.left + header.horizontalAdvance(head.first.text), width - 1);
                EXPECT_LE(head.second.left + header.horizontalAdvance(head.second.text), width - 1);
            }
            // Keeps the test from passing on nothing: if the columns were hidden by mistake, the
            // loop above would skip them without a check.
            EXPECT_GE(shown, 4);
        }
    }
}

// Each cycle lists the columns in the order Enter visits them and ends with its first column
// again, which checks the wrap. Vx is visited as well, although it takes no typing.
TEST_F(LoadPage, EnterMovesThroughTheTypedColumns)
{
    struct Case {
        const char* name;
        bool design;
        int arrangement;
        std::vector<int> cycle;
    } cases[] = {
        {"design, fixed", true, 0, {1, 2, 3, 1}},
        {"design, any", true, 3, {1, 2, 3, 4, 1}},
        {"characteristic, fixed", false, 1, {5, 6, 7, 8, 9, 10, 5}},
        {"characteristic, any", false, 3, {5, 6, 7, 8, 9, 10, 11, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        choose(c.arrangement);
        page->ChB_Bemes->setChecked(c.design);
        // The first entry is the start and not a step, so the loop begins at the second one.
        grid().SelectColumns(1, c.cycle.front());
        for (size_t i = 1; i < c.cycle.size(); ++i) {
            QTest::keyClick(&grid(), Qt::Key_Return);
            EXPECT_EQ(grid().Col(), c.cycle[i]) << "step " << i;
        }
        TearDown();
    }
}

TEST_F(LoadPage, TypedTextAndEnterThroughTheCellEditorReachTheStore)
{
    QLineEdit* editor = typeIntoFirstForceCell();
    ASSERT_TRUE(editor);
    // The opening key gave "1", so with the letter dropped the editor holds "12,5". Return commits
    // it as "12,50" and moves on to Vy.
    QTest::keyClicks(editor, QStringLiteral("2a,5")); // the letter is filtered out
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("12,50"));
    EXPECT_EQ(ds->KraftN[kP5433][1], 12.5f);
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(LoadPage, PastingIntoTheCellEditorIsRejectedByTheGridFilter)
{
    // The grid filter lets digits, signs and separators through, nothing
    // else: a paste (Ctrl+V, the control character 0x16) is no such key.
    QLineEdit* editor = typeIntoFirstForceCell();
    ASSERT_TRUE(editor);
    QApplication::clipboard()->setText(QStringLiteral("7x"));
    // As the window system delivers it: Ctrl+V with the control character.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(editor, &paste);
    // Only the opening key's "1" remains. Had the paste come through, whole or with its digit
    // alone, the 7 would show here.
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
}

// The value is only put into the cell and not committed, so the click on Vy must store it. Exactly
// one write is expected: taking the press and the change of cell as two commits would write twice.
TEST_F(LoadPage, AMousePressCommitsTheCellBeingLeftAndWritesOnce)
{
    page->show();
    grid().SelectColumns(1, 1);
    grid().SetCells(1, 1, QStringLiteral("3"));
    dm.writes.clear();
    // Model row 0 is the first load, grid row 1. The rectangle is in viewport coordinates, which
    // is why the click goes to the viewport and not to the grid.
    const QRect cell = grid().visualRect(grid().model()->index(0, 2));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(ds->KraftN[kP5433][1], 3.0f);
    EXPECT_EQ(dm.writes, QStringList{QStringLiteral("UpdateRows_Menu07_LastGrid")});
}

// Column 3 can be the current cell without being open for editing, unlike column 2. Choosing the
// name column selects the row instead, after which Col reports 11, the last column; Add and Remove
// must stay usable in that state.
TEST_F(LoadPage, VxColumnsAreNotEditedInPlaceAndANameCellSelectsTheRow)
{
    grid().SetCol(3);
    EXPECT_FALSE(grid().Editing());
    grid().SetCol(2);
    EXPECT_TRUE(grid().Editing());
    choose(3);
    page->BitBtn_HinzufugenClick();
    grid().SetCol(0);
    EXPECT_EQ(grid().Col(), 11);
    EXPECT_TRUE(page->BitBtn_Entfernen->isEnabled());
    EXPECT_TRUE(page->BitBtn_Hinzufugen->isEnabled());
}

TEST_F(LoadPage, TheGridKeepsTheKeyPreviewOffWhileItHasTheFocus)
{
    // Declared before the second page, whose callback refers to it, so it is still alive when that
    // page is destroyed.
    QList<bool> preview;
    PageControlServices controls2;
    // A page of its own is needed because the fixture's page was built with an empty callback, and
    // it gets its own control services as well.
    TForm07_Belastung p(PageContext{*ds, fake.sv, {}, {}, [&](bool on) { preview << on; }}, controls2);
    p.InitPage();
    ASSERT_TRUE(test::ShowActive(&p));
    p.StrGrid->setFocus();
    ASSERT_FALSE(preview.isEmpty());
    EXPECT_FALSE(preview.last());
    // Design entry leaves the factor edit disabled, and a disabled widget cannot take the focus
    // away from the grid.
    p.E_WertYG->setEnabled(true);
    p.E_WertYG->setFocus();
    EXPECT_TRUE(preview.last());
}

TEST_F(LoadPage, OpeningTheSpacingMenuCommitsNothing)
{
    // The spacing edit is enabled with two loads; with the single load of the start it could not
    // take the focus.
    choose(1);
    ASSERT_TRUE(test::ShowActive(page.get()));
    page->E_Lastabst->setFocus();
    page->E_Lastabst->setText(QStringLiteral("30"));
    dm.writes.clear();
    // Opening the menu takes the focus from the edit, which would normally commit the typed 30.
    // The stored spacing must still be 100, so that the menu's command works on a value the user
    // has not yet left.
    emit page->E_Lastabst->customContextMenuRequested(QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_TRUE(page->PopupMenu1->isVisible());
    EXPECT_EQ(ds->Lastabst, 100.0f);
    EXPECT_TRUE(dm.writes.isEmpty());
    // An open popup grabs mouse and keyboard, so it is closed before other tests send their
    // events.
    page->PopupMenu1->close();
}

TEST_F(LoadPage, ChoosingAnArrangementShapesPageAndGrid)
{
    choose(1);
    EXPECT_EQ(ds->AnzahlLast, 2);
    EXPECT_EQ(page->E_AnzahlLast->text(), QStringLiteral("2"));
    EXPECT_TRUE(page->E_Lastabst->isEnabled());
    EXPECT_FALSE(page->E_AnzahlLast->isEnabled());

    choose(2);
    leave(page->E_AnzahlLast, QStringLiteral("7"), &TForm07_Belastung::E_AnzahlLastExit);
    EXPECT_EQ(ds->AnzahlLast, 7);
    // Choosing another arrangement and coming back starts again at two loads; the typed 7 is not
    // remembered. Applying the load type without a new choice keeps it, as the next test shows.
    choose(1);
    choose(2);
    EXPECT_EQ(page->E_AnzahlLast->text(), QStringLiteral("2"));
    EXPECT_EQ(ds->AnzahlLast, 2);
}

// Reapplying the current arrangement must not act like a new choice. The first half checks this
// for a typed count, the second for rows with their own positions, including the enabled state of
// the buttons and edits around them.
TEST_F(LoadPage, ReloadEntryModeAndLanguageKeepTheCountAndTheRows)
{
    choose(2);
    leave(page->E_AnzahlLast, QStringLiteral("7"), &TForm07_Belastung::E_AnzahlLastExit);
    page->ApplyLoadType(); // as a loader or the language refresh runs it
    EXPECT_EQ(ds->AnzahlLast, 7);
    page->ChB_Bemes->setChecked(false);
    page->ChB_Bemes->setChecked(true);
    EXPECT_EQ(ds->AnzahlLast, 7);
    EXPECT_EQ(page->E_AnzahlLast->text(), QStringLiteral("7"));

    anyLoadsAt({100, 300, 500});
    page->ChB_Bemes->setChecked(false);
    page->ApplyLoadType();
    EXPECT_EQ(grid().RowCount() - 1, 3);
    EXPECT_EQ(ds->AnzahlLast, 3);
    EXPECT_TRUE(page->BitBtn_Hinzufugen->isEnabled());
    EXPECT_TRUE(page->ChB_VerschibDef->isEnabled());
    EXPECT_FALSE(page->E_Lastabst->isEnabled());
}

TEST_F(LoadPage, EntryModeSwitchesThePartialFactorsAndKeepsThem)
{
    EXPECT_FALSE(page->E_WertYG->isEnabled());
    page->ChB_Bemes->setChecked(false);
    EXPECT_EQ(ds->BemesEnable, 0);
    // The casts give the list one element type, since edits and labels are different classes.
    for (QWidget* w : {static_cast<QWidget*>(page->E_WertYG), static_cast<QWidget*>(page->E_WertYQ),
                       static_cast<QWidget*>(page->L_WertYG), static_cast<QWidget*>(page->Label6)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // A value other than the default, so the test shows that switching back to design entry only
    // disables the factor and neither resets nor drops it. It also gains its second decimal,
    // "1,20".
    leave(page->E_WertYQ, QStringLiteral("1,2"), &TForm07_Belastung::E_WertYQExit);
    page->ChB_Bemes->setChecked(true);
    EXPECT_EQ(ds->BemesEnable, 1);
    EXPECT_FALSE(page->E_WertYQ->isEnabled());
    EXPECT_FALSE(page->Label4->isEnabled());
    EXPECT_EQ(page->E_WertYQ->text(), QStringLiteral("1,20"));
    EXPECT_EQ(ds->WertYQ, 1.2f);
}

TEST_F(LoadPage, SingleLoadChosenAfterAnyLoadsLeavesOneRow)
{
    anyLoadsAt({100, 300, 500});
    // With the first row current, each removal lets the next load move up into it: 100 goes, then
    // 300, and 500 is left.
    grid().SelectColumns(1, 4);
    choose(0);
    EXPECT_EQ(grid().RowCount() - 1, 1);
    EXPECT_EQ(ds->AnzahlLast, 1);
    // The current row was removed each time: the last load survives.
    EXPECT_EQ(grid().Cells(4, 1), QStringLiteral("500"));
}

// The cases run in turn on one page and differ in what a bad value does: counts and factors are
// moved to the nearest limit, a spacing of zero or less falls back to the stored one, and a text
// that is no number raises a box. A count within its limits keeps its text as typed, even "07".
TEST_F(LoadPage, EditsClampOrRefuseTheirValues)
{
    choose(2);
    struct Case {
        const char* name;
        // Pointers to members let the table name an edit and its exit handler; they are applied to
        // the current page when the case runs.
        VclEdit* TForm07_Belastung::*edit;
        void (TForm07_Belastung::*exit)();
        const char* typed;
        const char* shown;
        int boxes;
    } cases[] = {
        {"count 0", &TForm07_Belastung::E_AnzahlLast, &TForm07_Belastung::E_AnzahlLastExit, "0", "2", 0},
        {"count 1", &TForm07_Belastung::E_AnzahlLast, &TForm07_Belastung::E_AnzahlLastExit, "1", "2", 0},
        {"count 51", &TForm07_Belastung::E_AnzahlLast, &TForm07_Belastung::E_AnzahlLastExit, "51", "50", 0},
        {"count 07 kept", &TForm07_Belastung::E_AnzahlLast, &TForm07_Belastung::E_AnzahlLastExit, "07", "07", 0},
        {"factor 7", &TForm07_Belastung::E_WertYG, &TForm07_Belastung::E_WertYGExit, "7", "5,00", 0},
        {"factor -1", &TForm07_Belastung::E_WertYG, &TForm07_Belastung::E_WertYGExit, "-1", "0,00", 0},
        {"factor sign only", &TForm07_Belastung::E_WertYQ, &TForm07_Belastung::E_WertYQExit, "-", "1,50", 1},
        {"spacing -50", &TForm07_Belastung::E_Lastabst, &TForm07_Belastung::E_LastabstExit, "-50", "100", 0},
        {"spacing 0", &TForm07_Belastung::E_Lastabst, &TForm07_Belastung::E_LastabstExit, "0", "100", 0},
        {"spacing 1e9", &TForm07_Belastung::E_Lastabst, &TForm07_Belastung::E_LastabstExit, "1000000000", "9850", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back before each case, so that the cases which refuse a value have a known stored
        // one to show again, 100 and "1,50".
        ds->Lastabst = 100;
        ds->WertYQ = 1.5f;
        errors.clear();
        leave(page.get()->*c.edit, QString::fromLatin1(c.typed), c.exit);
        EXPECT_EQ((page.get()->*c.edit)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(errors.size(), c.boxes);
    }
    // These are what the last case of each edit left in the store: 9850 from the cut spacing, 1.5
    // after the refused sign and 0 from the factor of -1. Reordering the table changes them.
    EXPECT_EQ(ds->Lastabst, 9850.0f);
    EXPECT_EQ(ds->WertYQ, 1.5f);
    EXPECT_EQ(ds->WertYG, 0.0f);
}

TEST_F(LoadPage, SlidingAreaLargerThanTheLoadsCanMoveIsCutWithOneWarning)
{
    // Fresh start: the 200 mm channel of the defaults.
    ds->ChannelLength = 200;
    ds->Schienenprofil = 1;
    const float e = ds->ProfileTable[1][4];
    // In the middle of the channel the load has the same way to either side: 100 mm to the end
    // less e = 25 leaves 75. A typed range of 100 is therefore cut to 75.
    anyLoadsAt({100});
    page->ChB_VerschibDef->setChecked(true);
    leave(page->E_VerschibDef, QStringLiteral("100"), &TForm07_Belastung::E_VerschibDefExit);
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Verschiebebereich zu groß")});
    EXPECT_EQ(page->E_VerschibDef->text(), FormatFixed(100.0 - e, 6, 0));
    // The fixed text backs up the computed one above, which would follow along if the end distance
    // in the table changed.
    EXPECT_EQ(page->E_VerschibDef->text(), QStringLiteral("75"));

    // A fitting range after a stale cut flag raises no warning.
    warnings.clear();
    // The flag left at 1 must not be taken for a cut of this run: 20 is well below the 75
    // available, so the handler has to set it anew.
    ds->ScratchInt = 1;
    leave(page->E_VerschibDef, QStringLiteral("20"), &TForm07_Belastung::E_VerschibDefExit);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(page->E_VerschibDef->text(), QStringLiteral("20"));
}

// The sliding range is whole millimetres: the field shows it without
// decimals, and a decimal separator typed into it is refused with a word
// instead of being left out ("62,5" read as 625 before).
TEST_F(LoadPage, TheSlidingRangeIsWholeMillimetresAndASeparatorIsRefusedWithAWord)
{
    ds->MsgWholeNumbersOnly = QStringLiteral("Nur ganze Zahlen");
    anyLoadsAt({500});
    page->ChB_VerschibDef->click();
    ASSERT_TRUE(page->E_VerschibDef->isEnabled());
    struct Case {
        const char* locale;
        const char* separator;
    } cases[] = {{"de_DE", ","}, {"de_DE", "."}, {"C", "."}, {"C", ","}};
    // Both separators are tried under both locales, because the one that is not the locale's own
    // must be refused with the same word.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.separator);
        LocaleScope scope(c.locale);
        // Each round starts from 50 in state and field, so the 62 checked later can only come from
        // this round's exit.
        ds->VerschibDef = 50;
        page->E_VerschibDef->setText("50");
        warnings.clear();
        // The selection makes the typed "62" replace the old text instead of being added to it.
        page->E_VerschibDef->selectAll();
        QTest::keyClicks(page->E_VerschibDef, "62");
        QTest::keyClicks(page->E_VerschibDef, c.separator);
        EXPECT_EQ(warnings, QStringList{"Nur ganze Zahlen"});
        EXPECT_EQ(page->E_VerschibDef->text(), "62");
        // The warning belongs to the keystroke. Leaving the edit stores 62 and must not repeat it,
        // so the list still holds one entry afterwards.
        page->E_VerschibDefExit();
        EXPECT_EQ(ds->VerschibDef, 62.0f);
        EXPECT_EQ(page->E_VerschibDef->text(), "62");
        EXPECT_EQ(warnings, QStringList{"Nur ganze Zahlen"});
    }

    // A stored range is shown as it is typed, without decimals.
    TForm07_Belastung* const before = Form07_Belastung;
    // The row functions reach the page through this global, so it is pointed at the fixture's page
    // while they run and put back before the check.
    Form07_Belastung = page.get();
    PageRows rows(*ds, fake.sv, [](int) { return nullptr; });
    // Reading the row first fills its other fields with what the page shows, so applying it
    // changes only the two set below.
    Menu07BelastungRow row = rows.ReadMenu07BelastungFromPages();
    row.VerschibDefEnable = true;
    row.VerschibDef = 50;
    {
        // Holds back the row writes while the values go into the page, so that loading a row is
        // not recorded as a change by the user.
        TDataModule1::RowWriteGuard hold(dm);
        rows.ApplyMenu07BelastungToPages(row);
    }
    Form07_Belastung = before;
    EXPECT_EQ(page->E_VerschibDef->text(), "50");
}

// Two loads at 30 mm stand closer than the bolt permits, and the exit handler accepts that; only
// the adapt command raises the spacing. The least value is 60 for M12 and 150 while the list shows
// "auto".
TEST_F(LoadPage, AdaptRaisesTheSpacingToTheLeastBoltSpacing)
{
    struct Case {
        const char* name;
        int boltItem; // 0 "auto", 3 M12
        const char* shown;
    } cases[] = {{"M12", 3, "60,0"}, {"auto", 0, "150,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ds->ChannelLength = 1050;
        ds->Schienenprofil = 3; // KLVA 40/25
        // The same in both cases, so the different results come from the item of the bolt list set
        // next and not from this stored diameter.
        ds->Durchmesser[3] = 3;
        fake.PresetList(ListId::Form02_CB_Durchmesser, {"auto", "M8", "M10", "M12"}, c.boltItem);
        choose(1);
        leave(page->E_Lastabst, QStringLiteral("30"), &TForm07_Belastung::E_LastabstExit);
        dm.writes.clear();
        page->Anpassen1Click();
        EXPECT_EQ(page->E_Lastabst->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dm.writes, QStringList{QStringLiteral("Update_Menu07_Belastung")});
        TearDown();
    }
}

// Five loads at 400 mm would span 4 x 400 = 1600 mm, more than the 930 mm between the end
// distances, so adapt spreads them evenly over that length. A single load has no gap, and the same
// division would have a divisor of 1 - 1 = 0; it gets the least spacing instead.
TEST_F(LoadPage, AdaptSpreadsLoadsThatLeaveTheChannelAndNeverDividesByZero)
{
    choose(2);
    leave(page->E_AnzahlLast, QStringLiteral("5"), &TForm07_Belastung::E_AnzahlLastExit);
    leave(page->E_Lastabst, QStringLiteral("400"), &TForm07_Belastung::E_LastabstExit);
    page->Anpassen1Click();
    // (1000 - 2 x 35) / (5 - 1)
    EXPECT_EQ(page->E_Lastabst->text(), QStringLiteral("232,5"));

    SetUp();
    ds->Lastabst = 10;
    page->Anpassen1Click(); // a single load
    EXPECT_EQ(ds->Lastabst, 150.0f); // least spacing while the bolt list shows "auto"
    EXPECT_EQ(page->E_Lastabst->text(), QStringLiteral("150,0"));
}

// A cell commit updates the load rows only. Adding and removing also change the count, which is
// kept in the page's own row, so that row is written after the load rows.
TEST_F(LoadPage, EveryChangeWritesItsRowsOnceAndNoneUnderTheWriteGuard)
{
    choose(3);
    dm.writes.clear();
    enter(1, 1, QStringLiteral("2"));
    EXPECT_EQ(dm.writes, QStringList{QStringLiteral("UpdateRows_Menu07_LastGrid")});
    dm.writes.clear();
    page->BitBtn_HinzufugenClick();
    EXPECT_EQ(dm.writes, (QStringList{QStringLiteral("InsertRow_Menu07_LastGrid"),
                                      QStringLiteral("Update_Menu07_Belastung")}));
    dm.writes.clear();
    page->BitBtn_EntfernenClick();
    EXPECT_EQ(dm.writes, (QStringList{QStringLiteral("RewriteRows_Menu07_LastGrid"),
                                      QStringLiteral("Update_Menu07_Belastung")}));

    dm.writes.clear();
    {
        // The guard withholds the writes and nothing else: the page still works on the state, as
        // the stored force of 3 shows afterwards. The scope ends the guard before the checks.
        TDataModule1::RowWriteGuard hold(&dm);
        enter(1, 1, QStringLiteral("3"));
        page->BitBtn_HinzufugenClick();
        page->BitBtn_EntfernenClick();
        page->Anpassen1Click();
        leave(page->E_WertYG, QStringLiteral("1"), &TForm07_Belastung::E_WertYGExit);
    }
    EXPECT_TRUE(dm.writes.isEmpty());
    EXPECT_EQ(ds->KraftN[kP5433][1], 3.0f);
}

// Columns 5 and 6 hold the two parts of N, which are weighted with WertYG and WertYQ and added.
// The sum goes to the profiles 1 to 10, not just the chosen one, so a later change of profile
// finds its design load ready.
TEST_F(LoadPage, CharacteristicEntryDerivesTheDesignLoadsOfEveryProfile)
{
    page->ChB_Bemes->setChecked(false);
    ds->WertYG = 1.35f;
    ds->WertYQ = 1.5f;
    enter(5, 1, QStringLiteral("10"));
    enter(6, 1, QStringLiteral("4"));
    // 1,35 x 10 + 1,5 x 4 = 19,5 for each profile
    for (int p = 1; p <= 10; ++p) EXPECT_NEAR(ds->KraftN[p][1], 19.5f, 1e-4f) << "profile " << p;
    // Row 1 shows the derived design value after the page's redraw.
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("19,50"));
}

TEST_F(LoadPage, HeaderPaintingLeavesATypedValueInRowOne)
{
    page->show();
    // The value is neither committed nor stored, so painting the header must not refill the first
    // row from the store, or the user's typing would be lost.
    grid().SetCells(1, 1, QStringLiteral("8"));
    grid().Header()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(grid().Cells(1, 1), QStringLiteral("8"));
}

// Checks the choice of hint picture from plain numbers, without a shown grid. A width of -1 marks
// a column that the layout lacks. The result is 0 over the name column and below the header, and
// -1 on a border or beyond the last column.
TEST_F(LoadPage, HeaderHintZonesFollowTheLayout)
{
    using W = std::array<int, StringGrid::kMaxCols>;
    const W freeDesign{90, 50, 50, 50, 50, 35, 35, 35, 35, 35, 35, 35};
    const W fixedDesign{130, 60, 60, 60, -1, 35, 35, 35, 35, 35, 35, 35};
    const W freeChar{45, -1, -1, -1, -1, 35, 35, 35, 35, 35, 35, 35};
    const W fixedChar{67, -1, -1, -1, -1, 40, 40, 40, 40, 40, 40, -1};
    struct Case {
        const char* name;
        const W* widths;
        // In design entry each force has one column: N ends at 90 + 50 = 140, and exactly there no
        // picture is given. In characteristic entry two columns share one header, so x = 80, the
        // line between them at 45 + 35, still gives the picture of N. With fixed positions Vx ends
        // at 67 + 6 x 40 = 307, so 308 finds nothing.
        int cols, x, y, id;
    } cases[] = {
        {"name column", &freeDesign, 5, 40, 10, 0},
        {"data row", &freeDesign, 5, 120, 40, 0},
        {"N", &freeDesign, 5, 100, 10, 71},
        {"Vy", &freeDesign, 5, 150, 10, 72},
        {"Vx", &freeDesign, 5, 200, 10, 73},
        {"x", &freeDesign, 5, 250, 10, 75},
        {"bound", &freeDesign, 5, 140, 10, -1},
        {"no x in fixed positions", &fixedDesign, 5, 310, 10, -1},
        {"fixed Vx", &fixedDesign, 5, 300, 10, 73},
        {"char N", &freeChar, 12, 80, 10, 71},
        {"char Vy", &freeChar, 12, 130, 10, 72},
        {"char Vx", &freeChar, 12, 200, 10, 73},
        {"char x", &freeChar, 12, 270, 10, 75},
        {"char fixed Vx", &fixedChar, 12, 300, 10, 73},
        {"char fixed no x", &fixedChar, 12, 308, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadGridHintPicture(*c.widths, c.cols, 32, c.x, c.y), c.id) << c.name;
}

// Applies the languages one after the other to the same page, so each must replace the texts of
// the one before. The expected texts are read as UTF-8 because of the umlaut and the Chinese
// characters.
TEST_F(LoadPage, TextsOfThePageInThreeLanguages)
{
    const char* prefixes[] = {"Last Nr.", "Load Nr.", "荷载 Nr."};
    const char* anyLoads[] = {"beliebige Last", "Any loads", "任意荷载"};
    const char* add[] = {"Hinzufügen", "Add", "添加"};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        ApplyLanguageTexts(*ds, lang, 1, {page.get()});
        // Adding "Nr." makes the blank at the end of the prefix visible to the comparison; without
        // it the name and number would run together.
        EXPECT_EQ(page->LoadNamePrefix + QStringLiteral("Nr."), QString::fromUtf8(prefixes[lang]));
        EXPECT_EQ(page->LoadArrangementItemTexts[3], QString::fromUtf8(anyLoads[lang]));
        EXPECT_EQ(page->BitBtn_Hinzufugen->text(), QString::fromUtf8(add[lang]));
        EXPECT_FALSE(page->Anpassen1->text().isEmpty());
        EXPECT_FALSE(page->L_WertYG->text().isEmpty());
    }
    EXPECT_EQ(page->Label11->text(), QString(QChar(0x0394)));
}

} // namespace

namespace {

// Pixels of the header in the hue of `c`, deep enough to tell it (the
// header may darken or lighten a colour to keep it readable on its face).
int PixelsNear(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Hue is an angle, so the distance is taken the shorter way round: red is 0, and a
            // pixel of hue 350 is 10 away, not 350. Grey pixels have hue -1 and are left out, and
            // the limit on saturation drops the pale edges of smoothed letters.
            const int turn = std::abs(p.hsvHue() - c.hsvHue());
            if (p.hsvHue() >= 0 && std::min(turn, 360 - turn) < 20 && p.hsvSaturation() > 120)
                ++n;
        }
    return n;
}

// Compares hues instead of exact colours and asks for more than five pixels, so neither font
// smoothing nor a shifted brightness breaks it.
TEST_F(LoadPage, HeaderShowsTheColumnsInTheirColours)
{
    page->show();
    QApplication::processEvents();
    const QImage design = grid().Header()->grab().toImage();
    EXPECT_GT(PixelsNear(design, Qt::red), 5);
    EXPECT_GT(PixelsNear(design, Qt::blue), 5);
    page->ChB_Bemes->setChecked(false);
    // Lets the layout change of the entry mode take effect before the header is grabbed again.
    QApplication::processEvents();
    const QImage characteristic = grid().Header()->grab().toImage();
    EXPECT_GT(PixelsNear(characteristic, Qt::red), 5);
}

} // namespace

namespace {
// Global because Qt takes a plain function pointer as message handler, which cannot capture a list
// of its own.
QStringList g_viewWarnings;
void RecordViewWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are dropped, so that harmless output does not fail a test that
    // expects silence.
    if (type != QtDebugMsg && type != QtInfoMsg) g_viewWarnings << message;
}
// Every warning Qt logs while it lives (the item view's complaints about
// editors that cannot open or are closed twice).
struct WarningRecorder {
    // Member initialisers run before the constructor's body, so the handler is already in place
    // when the list is emptied. The destructor puts the previous handler back, which keeps the
    // recording to the recorder's scope.
    QtMessageHandler previous = qInstallMessageHandler(RecordViewWarning);
    WarningRecorder() { g_viewWarnings.clear(); }
    ~WarningRecorder() { qInstallMessageHandler(previous); }
};
} // namespace

// The tries build on each other: typing, double-click and F2 count on the Tab of the second try
// having made Vx the current cell. They must keep their order.
TEST_F(LoadPage, VxCellsLookReadOnlyAndTriesToTypeThereLogNothing)
{
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    const auto cellCentre = [this](int col) { return grid().visualRect(grid().model()->index(0, col)).center(); };
    // Asked anew at each call, because the first key opens an editor that takes the focus, and the
    // next key has to go there and not to the grid.
    const auto focused = [] { return QApplication::focusWidget(); };
    // What a person does to put a value into Vx: from a value just typed
    // into N or Vy, click Vx or Tab over to it; then type, double-click, F2.
    const struct {
        const char* name;
        std::function<void()> act;
    } tries[] = {
        {"type into N, click Vx",
         [&] {
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(1));
             QTest::keyClick(focused(), Qt::Key_2);
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(3));
         }},
        {"type into Vy, Tab",
         [&] {
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(2));
             QTest::keyClick(focused(), Qt::Key_4);
             QTest::keyClick(focused(), Qt::Key_Tab);
         }},
        {"type on Vx", [&] { QTest::keyClick(focused(), Qt::Key_1); }},
        {"double-click Vx", [&] { QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(3)); }},
        {"F2 on Vx", [&] { QTest::keyClick(focused(), Qt::Key_F2); }},
    };
    for (const auto& t : tries) {
        SCOPED_TRACE(t.name);
        grid().setFocus();
        // Made after the focus change and once per try, so it holds only the messages of this try
        // and the trace names the one that caused them.
        WarningRecorder recorder;
        t.act();
        QApplication::processEvents();
        EXPECT_EQ(g_viewWarnings.join(u'\n'), QString());
        // Checks both that no editor opened in Vx and that the one left in N or Vy was closed.
        EXPECT_EQ(qobject_cast<QLineEdit*>(focused()), nullptr) << "an editor opened";
    }
    // The typed values of N and Vy arrived (N committed by the click, Vy
    // still in its cell); nothing reached Vx.
    EXPECT_EQ(ds->KraftN[kP5433][1], 2.0f);
    EXPECT_EQ(grid().Cells(2, 1), QStringLiteral("4"));
    EXPECT_EQ(ds->KraftVx[1], 0.0f);

    // Vx cells stand on the window's colour, the typed ones on the input colour.
    QTest::mouseMove(page.get(), QPoint(1, 1));
    grid().clearSelection();
    const QImage shot = grid().viewport()->grab().toImage();
    const auto background = [&](int col) {
        const QRect r = grid().visualRect(grid().model()->index(0, col));
        // Takes the colour just inside the upper right corner, clear of the cell's border lines.
        return shot.pixelColor(r.right() - 2, r.top() + 2);
    };
    EXPECT_EQ(background(3), grid().palette().color(QPalette::Window));
    EXPECT_EQ(background(2), grid().palette().color(QPalette::Base));
}
