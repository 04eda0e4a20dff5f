// Two programs on one project file, each with its own connection, pages and
// design state, as two engineers on a shared folder: they change the concrete
// page's values in turn. The file keeps every value last typed by either;
// each program's pages take up what the other wrote where its engineer left
// the field, and every value of the other taken up or typed over is named.
#include "design/DesignState.h"
#include "project/DataModule.h"
#include "tests/project/support/FakePageRows.h"
#include "tests/project/support/ProjectFileFixture.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace brevanto;
using namespace brevanto::test;

namespace {

// One program: its design state, pages and data module; messages by target
// (no text table is wired, so each message reads as its targets).
struct Program {
    DesignState ds;
    FakePageRows pages;
    TDataModule1 dm;
    QStringList messages;

    explicit Program(const QString& folder)
    {
        ds.Prj_Pfad = folder;
        ds.DefaultProjectName = QStringLiteral("Project");
        dm.attach(&ds, &pages);
        dm.seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
        dm.seams.showMessage = [this](const QString& text) { messages << text; };
    }
};

struct TwoPrograms : ProjectFileFixture {
    QString file;
    std::unique_ptr<Program> a, b;

    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        file = path(QStringLiteral("Halle.qzp"));
        a = std::make_unique<Program>(dir.path() + QLatin1Char('/'));
        // The first program makes the project (cover 30, member 200 mm) and
        // saves it; the second opens it.
        a->dm.CreateScratchProject();
        a->dm.Insert_Menu01_Projektverwaltung();
        a->dm.Insert_Menu01_Position();
        a->dm.Insert_Menu02_Schieneschraube();
        a->dm.Insert_Menu03_Beton();
        a->dm.Insert_Menu04_Bewehrung();
        a->dm.Insert_Menu05_Zulagebewehrung();
        a->dm.Insert_Menu06_Rbewehrung();
        a->dm.Insert_Menu07_Belastung();
        a->dm.InsertRow_Menu07_LastGrid();
        a->dm.seams.saveFileName = [this](const QString&, const QString&, const QString&) { return file; };
        ASSERT_TRUE(a->dm.SaveProjectAs());
        ASSERT_EQ(a->dm.workingFile(), file);
        b = std::make_unique<Program>(dir.path() + QLatin1Char('/'));
        ASSERT_TRUE(b->dm.OpenProjectFile(file));
        a->messages.clear();
        ASSERT_TRUE(b->messages.isEmpty()) << b->messages.join('\n').toStdString();
    }

    QString Stored(const char* column) const
    {
        return Sqlite3(file, QStringLiteral("SELECT %1 FROM Menu03_Beton").arg(QString::fromLatin1(column)));
    }
};

// One turn: which program's engineer types which value, and what follows.
struct Turn {
    char who;        // 'a' or 'b'
    float thickness; // typed into the thickness (0: left as shown)
    float cover;     // typed into the cover (0: left as shown)
    const char* fileThickness;
    const char* fileCover;
    float pageThickness; // the typing program's pages then
    float pageCover;
    const char* named; // the message target its write shows, "" none
};

TEST_F(TwoPrograms, TakingTurnsLosesNoValueAndNamesEachOneOfTheOther)
{
    const Turn turns[] = {
        {'a', 250, 0, "250.0", "30.0", 250, 30, ""},
        // The second program's engineer types the cover: its page takes up
        // the first one's thickness.
        {'b', 0, 35, "250.0", "35.0", 250, 35, "MsgValueTakenUpLine"},
        {'a', 260, 0, "260.0", "35.0", 260, 35, "MsgValueTakenUpLine"},
        // The same field typed over the other's newer value: named.
        {'b', 270, 0, "270.0", "35.0", 270, 35, "MsgValueReplacedElsewhereLine"},
        {'a', 0, 40, "270.0", "40.0", 270, 40, "MsgValueTakenUpLine"},
        {'b', 0, 45, "270.0", "45.0", 270, 45, "MsgValueReplacedElsewhereLine"},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(::testing::Message() << t.who << " " << t.thickness << " " << t.cover);
        Program& p = t.who == 'a' ? *a : *b;
        p.messages.clear();
        if (t.thickness != 0)
            p.pages.m03.BetonDicke = t.thickness;
        if (t.cover != 0)
            p.pages.m03.BetonDeckung = t.cover;
        p.dm.Update_Menu03_Beton();
        EXPECT_EQ(Stored("BetonDicke"), QString::fromLatin1(t.fileThickness));
        EXPECT_EQ(Stored("BetonDeckung"), QString::fromLatin1(t.fileCover));
        EXPECT_EQ(p.pages.m03.BetonDicke, t.pageThickness);
        EXPECT_EQ(p.pages.m03.BetonDeckung, t.pageCover);
        const QString said = p.messages.join('\n');
        if (*t.named)
            EXPECT_TRUE(said.contains(QString::fromLatin1(t.named))) << said.toStdString();
        else
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    }
    // Each saves: the file keeps the values of the last turns, and a save
    // changes nothing the other wrote.
    for (Program* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->dm.SaveProject());
        EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("270.0"));
        EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("45.0"));
    }
    EXPECT_EQ(a->pages.m03.BetonDeckung, 45.0f);
}

// The other program holds the write lock while the engineer's write of the
// channel page reads the file, and commits its change a moment later: the
// write waits for it and compares with what it committed, as at any turn.
// Typed over, the other program's value is named; in a field the engineer
// left, the page takes it up and names it.
TEST_F(TwoPrograms, AWriteThatWaitsForTheOtherProgramComparesWithWhatItCommitted)
{
    struct Case {
        const char* what;
        const char* otherWrites;
        double plate; // fixture thickness typed by the engineer, mm
        const char* filePlate;
        const char* fileDistance;
        double pageDistance;
        const char* named;
    };
    const Case cases[] = {
        {"same field", "UPDATE Menu02_Schieneschraube SET Anbauteildicke = 28", 21, "21", "0", 0,
         "MsgValueReplacedElsewhereLine"},
        {"field left", "UPDATE Menu02_Schieneschraube SET Abstand = 140", 24, "24", "140", 140,
         "MsgValueTakenUpLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::promise<void> holding;
        std::thread other([&] {
            sqlite3* db = nullptr;
            EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, c.otherWrites, nullptr, nullptr, nullptr), SQLITE_OK);
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        });
        holding.get_future().wait();
        a->messages.clear();
        a->pages.m02.Anbauteildicke = c.plate;
        a->dm.Update_Menu02_Schieneschraube();
        other.join();
        EXPECT_EQ(Sqlite3(file, "SELECT Anbauteildicke FROM Menu02_Schieneschraube"), QString::fromLatin1(c.filePlate));
        EXPECT_EQ(Sqlite3(file, "SELECT Abstand FROM Menu02_Schieneschraube"), QString::fromLatin1(c.fileDistance));
        EXPECT_EQ(a->pages.m02.Anbauteildicke, c.plate);
        EXPECT_EQ(a->pages.m02.Abstand, c.pageDistance);
        const QString said = a->messages.join('\n');
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.named))) << said.toStdString();
    }
}

} // namespace
