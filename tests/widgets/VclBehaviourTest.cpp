// The event rules of the shared controls: exit on every focus loss, check
// box click on every tick change, no handler for a list index set by code,
// side panels that close each other, Enter as Tab, and errors that escape a
// handler shown while the program goes on.
#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "widgets/KeyPreview.h"
#include "widgets/VclControls.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {
void SendFocusOut(QWidget* w, Qt::FocusReason reason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &e);
}

void PressKey(QWidget* w, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
} // namespace

TEST(VclControls, ExitHandlerRunsOnEveryFocusLossButNotOnWindowSwitchOrPopup)
{
    QLineEdit edit;
    int exits = 0;
    InstallExitHandler(&edit, [&] { ++exits; });
    // No change of the text is needed: leaving the control is the exit.
    SendFocusOut(&edit, Qt::TabFocusReason);
    SendFocusOut(&edit, Qt::MouseFocusReason);
    SendFocusOut(&edit, Qt::OtherFocusReason);
    EXPECT_EQ(exits, 3);
    SendFocusOut(&edit, Qt::ActiveWindowFocusReason);
    SendFocusOut(&edit, Qt::PopupFocusReason);
    EXPECT_EQ(exits, 3);
}

// The control that has the focus when its page is destroyed loses it in
// QWidget's destructor, after its own class and the page's parts are gone:
// that is no exit, the handler would work on what is already destroyed.
TEST(VclControls, ExitHandlerDoesNotRunWhileTheControlIsDestroyed)
{
    QWidget window;
    auto* page = new QWidget(&window);
    auto* edit = new VclEdit(page);
    auto* other = new QLineEdit(&window);
    int exits = 0;
    InstallExitHandler(edit, [&] { ++exits; });
    ASSERT_TRUE(test::ShowActive(&window));
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    other->setFocus(); // leaving it is an exit
    EXPECT_EQ(exits, 1);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    delete page; // the window stays active
    EXPECT_EQ(exits, 1);
}

TEST(VclControls, CheckBoxSetFromCodeRunsClickOnlyWhenTheTickChanges)
{
    VclCheckBox box;
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.setChecked(true);
    EXPECT_EQ(clicks, 1);
    box.setChecked(true); // same tick: nothing
    EXPECT_EQ(clicks, 1);
    box.click(); // the user's click
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.isChecked());
}

TEST(VclControls, ListIndexSetFromCodeRunsNothingUserChoiceRunsHandler)
{
    VclComboBox combo;
    combo.addItems({"a", "b", "c"});
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.setCurrentIndex(2);
    EXPECT_EQ(changes, 0);
    emit combo.activated(1); // what the pop-up list sends on a choice
    EXPECT_EQ(changes, 1);

    VclListBox list;
    list.addItems({"a", "b", "c"});
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    list.setCurrentRow(1);
    EXPECT_EQ(clicks, 0);
    list.show();
    PressKey(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(clicks, 1);
}

namespace {
// Ten panels whose handlers record what ran, in order.
struct SideBar {
    CategoryPanelGroup group;
    std::vector<CategoryPanel*> p; // 1-based: p[0] unused
    QStringList log;
    SideBar()
    {
        p.push_back(nullptr);
        for (int i = 1; i <= 10; ++i) {
            CategoryPanel* panel = group.addPanel(QString("CategoryPanel%1").arg(i));
            panel->OnExpand = [this, i] { log << QString("E%1").arg(i); };
            panel->OnCollapse = [this, i] { log << QString("C%1").arg(i); };
            p.push_back(panel);
        }
    }
};
} // namespace

TEST(CategoryPanels, ExpandingOneCollapsesTheOthersHandlersOnRealChangesOnly)
{
    SideBar sb;
    EXPECT_TRUE(sb.group.allCollapsed());
    sb.p[3]->expand();
    EXPECT_EQ(sb.log, QStringList{"E3"}); // the others were closed already: no handler
    sb.p[3]->expand();
    EXPECT_EQ(sb.log, QStringList{"E3"});
    sb.log.clear();
    sb.p[7]->header()->click(); // the user opens panel 7
    EXPECT_EQ(sb.log, (QStringList{"E7", "C3"}));
    EXPECT_TRUE(sb.p[3]->collapsed());
    EXPECT_FALSE(sb.p[7]->collapsed());
    sb.log.clear();
    sb.group.collapseAll();
    EXPECT_EQ(sb.log, QStringList{"C7"});
    EXPECT_TRUE(sb.group.allCollapsed());
}

TEST(CategoryPanels, HandlersThatExpandEachOtherAreNotReentered)
{
    SideBar sb;
    // Panel 8 refuses by closing itself again; panel 1 opens panel 2, whose
    // handler opens panel 1 again while panel 1's handler still runs.
    sb.p[8]->OnExpand = [&] {
        sb.log << "E8";
        sb.p[8]->collapse();
    };
    sb.p[1]->OnExpand = [&] {
        sb.log << "E1";
        sb.p[2]->expand();
    };
    sb.p[2]->OnExpand = [&] {
        sb.log << "E2";
        sb.p[1]->expand();
    };
    sb.p[4]->expand();
    sb.log.clear();
    sb.p[8]->expand();
    EXPECT_EQ(sb.log, (QStringList{"E8", "C8"}));
    EXPECT_FALSE(sb.p[4]->collapsed()); // a refusal leaves the open page open
    sb.log.clear();
    sb.p[1]->expand();
    // Panel 2's expand closes 1 and 4; its nested expand of 1 runs no handler
    // of 1 again; in the end exactly one panel is open.
    EXPECT_EQ(sb.log.count("E1"), 1);
    EXPECT_EQ(sb.log.count("E2"), 1);
    int open = 0;
    for (int i = 1; i <= 10; ++i)
        open += sb.p[i]->collapsed() ? 0 : 1;
    EXPECT_EQ(open, 1);
}

TEST(KeyPreview, EnterMovesToTheNextControlOnlyWhilePreviewIsOn)
{
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* a = new QLineEdit;
    auto* b = new QLineEdit;
    lay->addWidget(a);
    lay->addWidget(b);
    int seen = 0;
    auto* preview = new KeyPreview(&window, [&](char16_t& key) {
        ++seen;
        if (key == 13) {
            key = 0;
            b->setFocus(Qt::TabFocusReason);
        }
    });
    window.show();
    QApplication::setActiveWindow(&window);
    a->setFocus();
    int returns = 0;
    QObject::connect(a, &QLineEdit::returnPressed, [&] { ++returns; });
    PressKey(a, Qt::Key_X, "x");
    EXPECT_EQ(seen, 1); // every key once, though it travels up the parents
    EXPECT_EQ(a->text(), "x"); // not swallowed
    PressKey(a, Qt::Key_Return, "\r");
    EXPECT_EQ(returns, 0); // swallowed
    EXPECT_EQ(QApplication::focusWidget(), b);
    preview->enabled = false;
    a->setFocus();
    PressKey(a, Qt::Key_Return, "\r");
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(seen, 2);
}

TEST(KeyPreview, EnterInAnOpenGridCellEditorIsLeftToTheGrid)
{
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* grid = new QTableWidget(2, 2);
    lay->addWidget(grid);
    int seen = 0;
    new KeyPreview(&window, [&](char16_t& key) {
        ++seen;
        key = 0;
    });
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setItem(0, 0, new QTableWidgetItem);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    grid->editItem(grid->item(0, 0));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    ASSERT_EQ(editor->parentWidget(), grid->viewport()) << editor->metaObject()->className();
    PressKey(editor, Qt::Key_5, "5");
    PressKey(editor, Qt::Key_Return, "\r");
    QApplication::processEvents(); // the grid commits the cell through a queued call
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(grid->item(0, 0)->text(), "5"); // the editor committed the cell
    PressKey(grid, Qt::Key_Return, "\r");    // the grid itself is previewed
    EXPECT_EQ(seen, 1);
}

TEST(ErrorBox, ErrorEscapingAHandlerIsShownAndTheProgramGoesOn)
{
    QStringList shown;
    SetErrorBoxForTesting([&](const QString& m) { shown << m; });
    EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("database gone"); }));
    EXPECT_TRUE(RunGuarded([] { return true; }));
    EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }));
    SetErrorBoxForTesting({});
    EXPECT_EQ(shown, (QStringList{"database gone", ""}));
}
