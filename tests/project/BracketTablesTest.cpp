// The bracket tables of a position on real files: a bracket variant chosen
// from the menu writes and records, a restore writes nothing, added
// positions take the current one's bracket rows, rename and remove reach
// every bracket table, and updates of tables not yet made write nothing.

#include "design/DesignState.h"
#include "project/DataModule.h"
#include "support/FakePageRows.h"
#include "support/ProjectFileFixture.h"

#include <QDir>

#include <memory>

using namespace brevanto;
using namespace brevanto::test;

namespace {

// Runs the data module against a project file and reads the rows back from it. SetUp creates a
// scratch project with one position and fills the fake pages with bracket values. A test changes
// those values or chooses a variant, calls the data module, then checks by position name what the
// file holds. The pages' current name moves along when a position is added, so the order of
// inserting, copying and updating matters.
struct BracketTables : ProjectFileFixture {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakePageRows pages;
    // attach hands over plain pointers to the state and the pages. Both are declared earlier, so
    // they are destroyed after the module.
    std::unique_ptr<TDataModule1> dm = std::make_unique<TDataModule1>();

    void SetUp() override
    {
        // This override replaces the base one, which would not run without this call.
        ProjectFileFixture::SetUp();
        QDir().mkpath(dir.path() + "/Projects");
        ds->Prj_Pfad = dir.path() + "/Projects/";
        ds->DefaultProjectName = "Project";
        dm->attach(ds.get(), &pages);
        dm->CreateScratchProject();
        dm->Insert_Menu01_Projektverwaltung();
        dm->Insert_Menu01_Position();
        // The 100 is KonBoltDs and, in the next row, 5.5 is KonNd; the added position is checked
        // for both.
        pages.m09_1 = {{}, 35, 140, 40, 200, false, 0, 0, 100, 2, false, 0};
        pages.m10_1 = {{}, 100, 20, 5.5f, 1.25f, 0, false, -1, -1};
        pages.m09_2 = {{}, 80, 80, 70, 200, 20, 100, 2, false, 0};
        pages.bolts = {{{}, "Bolt number 1", 50}, {{}, "Bolt number 2", 150}};
    }
    ProjectFile& file() { return dm->file(); }
    // A missing table and a position without rows both give an empty list, so tests that need the
    // difference ask hasTable.
    template <typename Row>
    std::vector<Row> rowsOf(const QString& position)
    {
        if (!file().hasTable(TableOf<Row>().name)) return {};
        return file().read<Row>(position, ReadContext{});
    }
    // -1 means that the position has no row, which keeps it apart from a recorded variant 0.
    int recordedVariant(const QString& position)
    {
        const auto row = file().readOne<Menu01PositionRow>(position, ReadContext{});
        return row ? row->KonBerJ : -1;
    }
    void addPosition(const QString& name)
    {
        // Saved before the current name changes, because the copy needs the position that was
        // current until now.
        const QString source = pages.current;
        pages.positions.append({0, name, 1});
        pages.current = name;
        dm->Insert_Menu01_Position();
        dm->CopyBracketRows(source);
    }
};

TEST_F(BracketTables, MenuChoiceCreatesTablesOnceAndRecordsEveryTime)
{
    dm->WriteChosenVariant(1);
    ASSERT_EQ(rowsOf<Menu09_1KonsolenabmessungenRow>("Position 1").size(), 1u);
    EXPECT_EQ(recordedVariant("Position 1"), 1);

    // Variant 2 twice in a file that holds the variant-1 tables.
    dm->WriteChosenVariant(2);
    EXPECT_EQ(recordedVariant("Position 1"), 2);
    // Changes the page only. The 240 reaches the file with the second choice of variant 2, which
    // shows that the existing row was updated.
    pages.m09_2.KonB = 240;
    // Recording 0 in between means the 2 read afterwards can only come from the repeated choice.
    dm->WriteChosenVariant(0);
    EXPECT_EQ(recordedVariant("Position 1"), 0);
    dm->WriteChosenVariant(2);
    EXPECT_EQ(recordedVariant("Position 1"), 2);
    const auto rows = rowsOf<Menu09_2KonsolenabmessungenRow>("Position 1");
    ASSERT_EQ(rows.size(), 1u); // updated, not inserted again
    EXPECT_EQ(rows[0].KonB, 240);
    EXPECT_EQ(rowsOf<Menu10_2KonsolenBelastungRow>("Position 1").size(), 1u);
}

TEST_F(BracketTables, RestoreUnderTheWriteGuardWritesNothing)
{
    {
        // The inner block ends the guard before the file is checked.
        TDataModule1::RowWriteGuard hold(*dm);
        dm->WriteChosenVariant(3);
    }
    EXPECT_FALSE(file().hasTable("Menu09_3_Konsolenabmessungen"));
    // 0 and not -1: the position's own row is there, with its variant unchanged.
    EXPECT_EQ(recordedVariant("Position 1"), 0);
}

TEST_F(BracketTables, UpdatesOfTablesNotYetMadeWriteNothing)
{
    EXPECT_NO_THROW(dm->Update_Menu09_1_Konsolenabmessungen());
    EXPECT_NO_THROW(dm->Update_Menu10_3_KonsolenBelastung());
    EXPECT_NO_THROW(dm->UpdateRows_Menu09_3_BoltGrid());
    EXPECT_FALSE(file().hasTable("Menu09_1_Konsolenabmessungen"));
}

TEST_F(BracketTables, AddedPositionTakesTheCurrentOnesBracketRows)
{
    dm->WriteChosenVariant(1);
    addPosition("Position 2");
    const auto dims = rowsOf<Menu09_1KonsolenabmessungenRow>("Position 2");
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].KonBoltDs, 100);
    const auto loads = rowsOf<Menu10_1KonsolenBelastungRow>("Position 2");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FLOAT_EQ(loads[0].KonNd, 5.5f);

    // Its own edits go to its own row only.
    pages.m09_1.KonBoltDs = 80;
    // The added position is still the current one, so the 80 belongs to Position 2 while Position
    // 1 keeps 100.
    dm->Update_Menu09_1_Konsolenabmessungen();
    EXPECT_EQ(rowsOf<Menu09_1KonsolenabmessungenRow>("Position 2")[0].KonBoltDs, 80);
    EXPECT_EQ(rowsOf<Menu09_1KonsolenabmessungenRow>("Position 1")[0].KonBoltDs, 100);
}

TEST_F(BracketTables, RemovalReachesEveryBracketTable)
{
    dm->WriteChosenVariant(1);
    dm->WriteChosenVariant(2);
    dm->WriteChosenVariant(3);
    // RemovePosition takes no name, so the pages supply it.
    pages.toRemove = "Position 1";
    pages.positions.append({0, "Position 2", 1});
    dm->Insert_Menu01_Position();
    EXPECT_TRUE(dm->RemovePosition());
    EXPECT_TRUE(rowsOf<Menu09_1KonsolenabmessungenRow>("Position 1").empty());
    EXPECT_TRUE(rowsOf<Menu10_1KonsolenBelastungRow>("Position 1").empty());
    EXPECT_TRUE(rowsOf<Menu09_2KonsolenabmessungenRow>("Position 1").empty());
    EXPECT_TRUE(rowsOf<Menu10_2KonsolenBelastungRow>("Position 1").empty());
    EXPECT_TRUE(rowsOf<Menu09_3BoltGridRow>("Position 1").empty());
    EXPECT_TRUE(rowsOf<Menu10_3KonsolenBelastungRow>("Position 1").empty());
}

TEST_F(BracketTables, RenameMovesEveryBracketRow)
{
    dm->WriteChosenVariant(1);
    dm->WriteChosenVariant(3);
    dm->RenamePosition("Position 1", "Stütze A", 2);
    EXPECT_TRUE(rowsOf<Menu09_1KonsolenabmessungenRow>("Position 1").empty());
    EXPECT_EQ(rowsOf<Menu09_1KonsolenabmessungenRow>("Stütze A").size(), 1u);
    // Two rows, one for each bolt that SetUp put in the grid.
    EXPECT_EQ(rowsOf<Menu09_3BoltGridRow>("Stütze A").size(), 2u);
}

TEST_F(BracketTables, BoltRowsFollowTheGridByOrderWhateverTheirLanguage)
{
    dm->WriteChosenVariant(3);
    // Renumbered in German, one bolt added: the rows are the grid's.
    pages.bolts = {{{}, "Schrauben Nr. 1", 40}, {{}, "Schrauben Nr. 2", 95}, {{}, "Schrauben Nr. 3", 160}};
    dm->UpdateRows_Menu09_3_BoltGrid();
    auto rows = rowsOf<Menu09_3BoltGridRow>("Position 1");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].BoltNames, "Schrauben Nr. 2");
    EXPECT_FLOAT_EQ(rows[1].KonBoltX, 95);
    // The middle bolt goes and the last one takes its number, so the second row must change from
    // 95 to 160 and the third must disappear.
    pages.bolts.removeAt(1);
    pages.bolts[1].BoltNames = "Schrauben Nr. 2";
    dm->UpdateRows_Menu09_3_BoltGrid();
    rows = rowsOf<Menu09_3BoltGridRow>("Position 1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[1].KonBoltX, 160);
}

} // namespace
