// The edge reinforcement page in the main window's side bar: the kind of
// edge reinforcement sets the height of side panel 6, which shows the
// stirrup inputs or hides them, and never opens or closes the panel.
#include "app/MainWindow.h"
#include "widgets/CategoryPanel.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"

#include <QGroupBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brevanto;

TEST(ReinforcementDocking, KindSetsTheHeightOfPanelSixWithoutOpeningIt)
{
    QTemporaryDir dir;
    TForm00_Haupt form(dir.path() + "/");
    TForm06_Randbewehrung& page = *Form06_Randbewehrung;
    Form04_Bewehrung->InitPage();
    Form05_Zulagebewehrung->InitPage();
    page.InitPage();
    EXPECT_EQ(Form04_Bewehrung->GrB_Bewehrung->parentWidget(), form.CategoryPanel4->content());
    EXPECT_EQ(Form05_Zulagebewehrung->GrB_Zulagebewehrung->parentWidget(), form.CategoryPanel5->content());

    CategoryPanel* panel = form.CategoryPanel6;
    const int header = panel->header()->height();
    QGroupBox* stirrups = page.GrB_Zugbewehrung2;
    EXPECT_EQ(page.GrB_Randbewehrung->parentWidget(), panel->content());
    EXPECT_EQ(stirrups->parentWidget(), panel->content());
    EXPECT_TRUE(panel->collapsed());
    EXPECT_EQ(panel->contentHeight() + header, TForm06_Randbewehrung::kHeightKindOnly);

    struct Case {
        int kind;
        int height;
        bool stirrupsShown;
    } const cases[] = {{3, 266, true}, {1, 84, false}, {3, 266, true}, {0, 84, false}};
    for (bool open : {false, true}) {
        panel->setCollapsed(!open);
        for (const Case& c : cases) {
            page.CB_RandBewehrung->setCurrentIndex(c.kind);
            emit page.CB_RandBewehrung->activated(c.kind);
            EXPECT_EQ(panel->collapsed(), !open) << c.kind;
            EXPECT_EQ(panel->contentHeight() + header, c.height) << c.kind;
            // The kind list always shows; the stirrup group lies inside the
            // panel only for the reinforcement calculated at the anchor.
            EXPECT_LE(page.GrB_Randbewehrung->geometry().bottom(), panel->contentHeight());
            EXPECT_EQ(stirrups->geometry().bottom() < panel->contentHeight(), c.stirrupsShown) << c.kind;
        }
    }
}
