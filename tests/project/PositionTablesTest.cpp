// The position list and the project data in the file: round trips of awkward
// values, adding, renaming and removing positions across every table that
// holds them, and the read order of choosing a position.

#include "design/DesignState.h"
#include "project/DataModule.h"
#include "support/FakePageRows.h"
#include "support/ProjectFileFixture.h"

#include <QDir>

#include <memory>

using namespace brevanto;
using namespace brevanto::test;

namespace {

struct PositionTables : ProjectFileFixture {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakePageRows pages;
    std::unique_ptr<TDataModule1> dm = std::make_unique<TDataModule1>();
    QString file;

    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        ds->Prj_Pfad = dir.path() + "/";
        ds->DefaultProjectName = "Project";
        dm->attach(ds.get(), &pages);
        dm->seams.setCaption = [](const QString&) {};
        dm->seams.showMessage = [](const QString&) {};
        dm->CreateScratchProject();
        dm->Insert_Menu01_Projektverwaltung();
        dm->Insert_Menu01_Position();
        dm->Insert_Menu02_Schieneschraube();
        dm->Insert_Menu03_Beton();
        dm->Insert_Menu04_Bewehrung();
        dm->Insert_Menu05_Zulagebewehrung();
        dm->Insert_Menu06_Rbewehrung();
        dm->Insert_Menu07_Belastung();
        dm->InsertRow_Menu07_LastGrid();
        file = dm->workingFile();
    }
    // A position added as the add dialog does it, copying the loads of the
    // position current so far; it becomes current.
    void add(const QString& name, int count = 1, int variant = 0)
    {
        const Menu01PositionRow row{variant, name, count};
        dm->AddPosition(row, pages.current);
        pages.positions << row;
        pages.current = name;
    }
    void createAllBracketTables()
    {
        for (int v = 1; v <= 3; ++v)
            dm->CreateTablesOfVariant(v);
    }
    // Rows of `name` in every table of the file, as "table:count" where the
    // count is not zero.
    QString rowsOf(const QString& name)
    {
        QStringList out;
        for (const TableDef* t : AllTables()) {
            if (!t->perPosition || !dm->file().hasTable(t->name))
                continue;
            QString n = name;
            n.replace("'", "''");
            const QString c = Sqlite3(file, "SELECT count(*) FROM " + t->name + " WHERE PositionNames='" + n + "'");
            if (c != "0")
                out << t->name + ":" + c;
        }
        return out.join(' ');
    }
};

TEST_F(PositionTables, PositionListAndProjectDataComeBackAsWritten)
{
    const QStringList names{QString::fromUtf8("O'Brien \"Ü\" 位置 1"), "x' OR 'a'='a", "Position 3", "Position 4"};
    const int counts[] = {1, 2147483647, 7, 2};
    QList<Menu01PositionRow> written{pages.positions.first()};
    for (int i = 0; i < names.size(); ++i) {
        add(names[i], counts[i], i % 4);
        written << Menu01PositionRow{i % 4, names[i], counts[i]};
    }
    pages.projectData = {QString(40, QChar(u'ä')), QString(40, 'B'),
                         QString::fromUtf8("Ingenieurbüro Müller\nStraße 1\n12345 Köln\nTel. 0221"),
                         QString(40, QChar(u'ß')), QDate(2026, 12, 12)};
    dm->Replace_Menu01_Projektverwaltung();
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu01_Projektverwaltung"), "1");

    FakePageRows again;
    TDataModule1 reader;
    reader.attach(ds.get(), &again);
    reader.file().open(file);
    reader.LoadAll_Menu01_Position();
    reader.Load_Menu01_Projektverwaltung();
    EXPECT_EQ(again.positions, written);
    EXPECT_EQ(again.current, names.last());
    EXPECT_EQ(again.projectData, pages.projectData);
    // The injection text is a name like any other.
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu03_Beton"), "5");
}

TEST_F(PositionTables, AddedPositionTakesTheRowsOfItsSourceAndItsLoadsInOrder)
{
    pages.loads = {Menu07LastGridRow{{}, {}, 1, 0, 0, 100}, Menu07LastGridRow{{}, {}, 2, 0, 0, 300},
                   Menu07LastGridRow{{}, {}, 3, 0, 0, 500}};
    dm->RewriteRows_Menu07_LastGrid();
    createAllBracketTables(); // with rows of Position 1
    // The copy is of the position as its file holds it (its inputs), not of
    // a value the pages show and no commit wrote.
    pages.m03.BetonDicke = 321;
    add("Neu");
    EXPECT_EQ(Sqlite3(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Neu'"), "200.0");
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(LastNames || '=' || KraftN, ',') FROM "
                            "(SELECT * FROM Menu07_LastGrid WHERE PositionNames='Neu' ORDER BY rowid)"),
              "Last 1=1.0,Last 2=2.0,Last 3=3.0");
    EXPECT_EQ(Sqlite3(file, "SELECT KonBerJ, PositionStuk FROM Menu01_Position WHERE PositionNames='Neu'"), "0|1");
    // The page tables, the load list, and the bracket rows of the position it
    // was made from, so that choosing it under a bracket loads its values.
    EXPECT_EQ(rowsOf("Neu"), "Menu01_Position:1 Menu02_Schieneschraube:1 Menu03_Beton:1 Menu04_Bewehrung:1 "
                             "Menu05_Zulagebewehrung:1 Menu06_Rbewehrung:1 Menu07_Belastung:1 Menu07_LastGrid:3 "
                             "Menu09_1_Konsolenabmessungen:1 Menu10_1_KonsolenBelastung:1 "
                             "Menu09_2_Konsolenabmessungen:1 Menu10_2_KonsolenBelastung:1 "
                             "Menu09_3_Konsolenabmessungen:1 Menu10_3_KonsolenBelastung:1");
}

TEST_F(PositionTables, RenameAndRemoveReachEveryTableAndSpareTheCaseVariant)
{
    add("Pos");
    pages.bolts = {Menu09_3BoltGridRow{{}, "Schrauben Nr. 1", 50}};
    createAllBracketTables(); // rows of "Pos" in the tables of all three variants
    add("pos");
    const QString variantRows = rowsOf("pos");
    const QString posRows = rowsOf("Pos");
    EXPECT_TRUE(posRows.contains("Menu09_1_Konsolenabmessungen:1"));
    EXPECT_TRUE(posRows.contains("Menu09_3_BoltGrid:1"));
    EXPECT_TRUE(posRows.contains("Menu10_2_KonsolenBelastung:1"));

    // Renaming a position that is not current leaves the current one.
    dm->RenamePosition("Pos", "Halle 2", 9);
    EXPECT_EQ(rowsOf("Pos"), "");
    EXPECT_EQ(rowsOf("Halle 2"), posRows);
    EXPECT_EQ(rowsOf("pos"), variantRows);
    EXPECT_EQ(Sqlite3(file, "SELECT PositionStuk FROM Menu01_Position WHERE PositionNames='Halle 2'"), "9");
    EXPECT_EQ(pages.current, "pos");

    pages.toRemove = "Halle 2";
    EXPECT_TRUE(dm->RemovePosition());
    EXPECT_EQ(rowsOf("Halle 2"), "");
    EXPECT_EQ(rowsOf("pos"), variantRows);
}

TEST_F(PositionTables, TheLastPositionOfTheFileIsNeverRemoved)
{
    pages.toRemove = "Position 1";
    const QString before = Sqlite3(file, ".dump");
    EXPECT_FALSE(dm->RemovePosition());
    EXPECT_EQ(Sqlite3(file, ".dump"), before);
    add("Position 2");
    EXPECT_TRUE(dm->RemovePosition());
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(PositionNames) FROM Menu01_Position"), "Position 2");
}

// Choosing a position reads its variant, its page rows, runs the variant
// command, then reads the rows the variant uses; the concrete row is put back
// after the variant command so that its edge defaults do not replace the
// stored edges. Nothing is written but the record of the position the file
// opens on, which names the chosen position (here the same one each time).
TEST_F(PositionTables, ChoosingReadsInTheVariantsOrderAndWritesNothing)
{
    createAllBracketTables();
    dm->LoadCurrentPosition();
    ASSERT_EQ(Sqlite3(file, "SELECT AktuellePosition FROM Menu01_AktuellePosition"), "Position 1");
    struct Case {
        int variant;
        QStringList tail;
    } cases[] = {
        {0, {"Variant0", "Menu07Belastung", "Menu07LastGrid"}},
        {1, {"Variant1", "Menu03Beton", "Menu09_1Konsolenabmessungen", "Menu10_1KonsolenBelastung"}},
        {2, {"Variant2", "Menu03Beton", "Menu09_2Konsolenabmessungen", "Menu10_2KonsolenBelastung"}},
        {3, {"Variant3", "Menu03Beton", "Menu09_3Konsolenabmessungen", "Menu09_3BoltGrid",
             "Menu10_3KonsolenBelastung"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        Sqlite3(file, QString("UPDATE Menu01_Position SET KonBerJ=%1").arg(c.variant));
        const QString before = Sqlite3(file, ".dump");
        pages.calls.clear();
        // A page handler writing its row during the read is held back.
        pages.duringApply = [&](const QString&) {
            if (!dm->RowWritesHeld())
                ADD_FAILURE() << "row writes open during a read";
            dm->Update_Menu03_Beton();
        };
        dm->LoadCurrentPosition();
        pages.duringApply = nullptr;
        const QStringList expected = QStringList{"Menu02Schieneschraube", "Menu03Beton", "Menu04Bewehrung",
                                                 "Menu05Zulagebewehrung", "Menu06Rbewehrung"}
                                     + c.tail;
        EXPECT_EQ(pages.calls, expected);
        EXPECT_EQ(ds->KonBerJ, c.variant);
        EXPECT_EQ(Sqlite3(file, ".dump"), before);
    }
}

} // namespace
