// Page writes and Save over a project file another program writes as well.
//
// A project of one position, built and saved through the real windows: a
// member 240 mm thick under a cover of 30 mm. A second program (the sqlite3
// tool) changes a value of the file; the engineer then changes a value on
// the same page, or saves. The file keeps every value the engineer did not
// change as the other program left it, and gets the engineer's changes; the
// page takes up the other program's values and one message names them by
// page and field. Where both changed the same field, the engineer's value
// stays on the page and in the file, and the message names the value it
// replaced.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "report/ReportModel.h"
#include "report/ReportWindow.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventLoopIdle.h"
#include "tests/project/support/ProjectFileFixture.h"
#include "widgets/CategoryPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace brevanto;

namespace {

struct SharedPageWrites : test::ProgramFixture {
    LocaleScope locale{"de_DE"};
    QString project;

    void SetUp() override
    {
        // A folder of its own, which may vanish.
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/Projekte"));
        project = dir.path() + "/Projekte/Halle.qzp";
        ASSERT_NO_FATAL_FAILURE(createProgram());
        ConfirmResultsAtOnce();
        UseProjectFile(project);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        Type(Form03_Beton->E_BetonDicke, "240", [] { Form03_Beton->E_BetonDickeExit(); });
        Type(Form03_Beton->E_BetonDeckung, "30", [] { Form03_Beton->E_BetonDeckungExit(); });
        form->SpBtn_SaveClick();
        ASSERT_EQ(data->workingFile(), project);
        ASSERT_EQ(Stored("BetonDicke"), QStringLiteral("240.0"));
        ASSERT_EQ(Stored("BetonDeckung"), QStringLiteral("30.0"));
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
        messages.clear();
    }

    static void Type(QLineEdit* edit, const char* value, const std::function<void()>& leave)
    {
        edit->setText(QString::fromLatin1(value));
        leave();
    }

    // The second program's statement; its output, empty when it went well.
    void Write(const QString& sql)
    {
        const QString said = test::Sqlite3(project, sql);
        ASSERT_TRUE(said.isEmpty()) << said.toStdString();
    }

    // The second program as sync tools and many editors write: a copy of
    // the file, the statement on the copy, the copy renamed over the file.
    // `meanwhile` runs between the copy and the statement.
    void WriteByRename(const QString& sql, const std::function<void()>& meanwhile = {})
    {
        const QString copy = project + QStringLiteral(".new");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(project, copy));
        if (meanwhile)
            meanwhile();
        const QString said = test::Sqlite3(copy, sql);
        ASSERT_TRUE(said.isEmpty()) << said.toStdString();
        ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(project).constData()), 0);
    }

    // `statement` (%1 the table, %2 `position`) for every table of the file
    // that holds rows of positions.
    QString InEveryPositionTable(const QString& statement, const QString& position) const
    {
        QStringList all;
        for (const QString& table :
             test::Sqlite3(project, QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                                   "WHERE m.type='table' AND c.name='PositionNames'"))
                 .split('\n', Qt::SkipEmptyParts))
            all << statement.arg(table, position);
        return all.join(' ');
    }

    // A column of the concrete row as the file the program works on holds it.
    QString Stored(const char* column) const
    {
        return test::Sqlite3(data->workingFile(), QStringLiteral("SELECT printf('%.1f', %1) FROM Menu03_Beton")
                                                      .arg(QString::fromLatin1(column)));
    }

    // Every message and box shown so far, one text.
    QString Said() const { return (messages + errorBoxes).join('\n'); }
};

// What the engineer does after the other program set the member to 120 mm,
// in place or through a copy renamed over the file.
struct AfterAnotherProgram {
    const char* label;
    bool byRename;
    std::function<void()> act;
    const char* thickness; // the member's thickness the file and the page hold then
    const char* cover;     // the cover the file and the page hold then
    // What the message says of the thickness, besides naming the field.
    std::vector<const char*> said;
};

struct SharedValue : SharedPageWrites, ::testing::WithParamInterface<AfterAnotherProgram> {};

TEST_P(SharedValue, TheFileKeepsWhatTheEngineerLeftAndThePageShowsIt)
{
    const AfterAnotherProgram& c = GetParam();
    const QString sql = QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120");
    if (c.byRename)
        WriteByRename(sql);
    else
        Write(sql);
    c.act();

    EXPECT_EQ(Stored("BetonDicke"), QString::fromLatin1(c.thickness) + QStringLiteral(".0"));
    EXPECT_EQ(Stored("BetonDeckung"), QString::fromLatin1(c.cover) + QStringLiteral(".0"));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QString::fromLatin1(c.thickness));
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QString::fromLatin1(c.cover));
    EXPECT_EQ(form->ds.BetonDicke, QString::fromLatin1(c.thickness).toFloat());
    // One message names the page's field and the other program's value.
    const QString said = Said();
    EXPECT_EQ(messages.size() + errorBoxes.size(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("anderes Programm"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Betondicke"))) << said.toStdString();
    for (const char* words : c.said)
        EXPECT_TRUE(said.contains(QString::fromUtf8(words))) << words << "\n" << said.toStdString();
}

void TypeCover() { SharedPageWrites::Type(Form03_Beton->E_BetonDeckung, "35", [] { Form03_Beton->E_BetonDeckungExit(); }); }
void TypeThickness() { SharedPageWrites::Type(Form03_Beton->E_BetonDicke, "250", [] { Form03_Beton->E_BetonDickeExit(); }); }
void Save() { Form00_Haupt->SpBtn_SaveClick(); }
// Saved under another name: the copy holds what the file under the old name
// holds now, with the engineer's values.
void SaveAs()
{
    const QString other = QFileInfo(DataModule1->workingFile()).absolutePath() + QStringLiteral("/Halle2.qzp");
    DataModule1->seams.saveFileName = [other](const QString&, const QString&, const QString&) { return other; };
    Form00_Haupt->SpBtn_SaveAsClick();
    ASSERT_EQ(DataModule1->workingFile(), other);
}

const AfterAnotherProgram kAfterAnotherProgram[] = {
    {"TheCoverTyped", false, TypeCover, "120", "35", {"120 statt 240"}},
    {"TheSameFieldTyped", false, TypeThickness, "250", "30", {"schrieb 120", "Ihr Wert 250"}},
    {"Saved", false, Save, "120", "30", {"120 statt 240"}},
    {"TheCoverTypedOnAFileReplaced", true, TypeCover, "120", "35", {"120 statt 240"}},
    {"TheSameFieldTypedOnAFileReplaced", true, TypeThickness, "250", "30", {"schrieb 120", "Ihr Wert 250"}},
    {"AFileReplacedSaved", true, Save, "120", "30", {"120 statt 240"}},
    {"AFileReplacedSavedAs", true, SaveAs, "120", "30", {"120 statt 240"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SharedValue, ::testing::ValuesIn(kAfterAnotherProgram),
                         [](const ::testing::TestParamInfo<AfterAnotherProgram>& info) {
                             return std::string(info.param.label);
                         });

// A value the engineer typed before the other program wrote stays in the
// file through a Save: only the other program's field takes its value.
TEST_F(SharedPageWrites, ASaveAfterTheEngineersChangeKeepsBoth)
{
    Type(Form03_Beton->E_BetonDeckung, "35", [] { Form03_Beton->E_BetonDeckungExit(); });
    Write(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"));
    form->SpBtn_SaveClick();
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("120.0"));
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("120"));
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
    // Saved again: nothing left to name.
    messages.clear();
    errorBoxes.clear();
    form->SpBtn_SaveClick();
    EXPECT_TRUE(Said().isEmpty()) << Said().toStdString();
}

// The engineer types a cover after the other program took its copy and
// before the copy replaced the file: the value went into the file replaced.
// The file now under the name gets it at the next write or trust point,
// beside the other program's thickness, and the page keeps it.
struct TypedBeforeAReplacement {
    const char* label;
    std::function<void()> act;
    const char* thickness; // the file and the page hold then
    std::vector<const char*> said;
};

struct TypedBeforeReplacement : SharedPageWrites, ::testing::WithParamInterface<TypedBeforeAReplacement> {};

TEST_P(TypedBeforeReplacement, TheTypedValueReachesTheFileUnderTheName)
{
    const TypedBeforeAReplacement& c = GetParam();
    WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"), TypeCover);
    c.act();
    EXPECT_EQ(Stored("BetonDicke"), QString::fromLatin1(c.thickness) + QStringLiteral(".0"));
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QString::fromLatin1(c.thickness));
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
    const QString said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("Betondicke"))) << said.toStdString();
    // The copy's 30 may be a stale copy or the colleague's deliberate
    // reset; the cover written again over it is named with both values.
    EXPECT_TRUE(said.contains(QStringLiteral("Spalte BetonDeckung): die Datei, die ein anderes Programm an ihre Stelle "
                                             "setzte, enthielt 30"))
                && said.contains(QStringLiteral("Ihr Wert 35 ist wieder gespeichert")))
        << said.toStdString();
    for (const char* words : c.said)
        EXPECT_TRUE(said.contains(QString::fromUtf8(words))) << words << "\n" << said.toStdString();
}

const TypedBeforeAReplacement kTypedBeforeAReplacement[] = {
    {"Saved", Save, "120", {"120 statt 240"}},
    {"Calculated", [] { Form00_Haupt->SpBtn_CalcClick(); }, "120", {}},
    {"TheThicknessTyped", TypeThickness, "250", {"schrieb 120", "Ihr Wert 250"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypedBeforeReplacement, ::testing::ValuesIn(kTypedBeforeAReplacement),
                         [](const ::testing::TestParamInfo<TypedBeforeAReplacement>& info) {
                             return std::string(info.param.label);
                         });

// Once the file under the name holds the engineer's value, a later copy of
// it is the other program's newer work: a value it sets back to the one the
// engineer replaced stays in the file, comes onto the page and is named,
// with a page write and with Save alike.
TEST_F(SharedPageWrites, AValueSetBackByTheOtherProgramAfterTheEngineersValueWasFollowedStays)
{
    const std::function<void()> after[] = {Save, TypeCover};
    for (const auto& act : after) {
        // The thickness typed into the file a stale copy then replaces:
        // Save brings it into the copy.
        WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=240, BetonDeckung=30"), TypeThickness);
        Save();
        ASSERT_EQ(Stored("BetonDicke"), QStringLiteral("250.0"));
        ASSERT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("250"));
        // The colleague, having the 250 before him, sets 240 again.
        messages.clear();
        errorBoxes.clear();
        WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=240"));
        act();
        EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("240.0"));
        EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("240"));
        EXPECT_TRUE(Said().contains(QStringLiteral("240 statt 250"))) << Said().toStdString();
    }
}

// The colleague's copy was taken after the engineer's thickness reached the
// file, and the colleague set the thickness back on purpose. From that value
// alone the copy cannot be told from one taken before the write: the
// engineer's value goes in again, and the message names the field, the
// copy's value and the engineer's, at Save and at a page write alike. Where
// the copy holds a value the engineer typed after the thickness, it was
// taken after the thickness too: the colleague's value stays, comes onto the
// page and is named.
TEST_F(SharedPageWrites, AValueSetBackByTheOtherProgramBeforeTheEngineersValueWasFollowedIsNamed)
{
    struct Step {
        const char* typed;
        const char* setBack;    // the value the engineer's typing replaced
        const char* coverAfter; // typed after the thickness, before the copy; none
        std::function<void()> act;
        const char* kept;       // the thickness the file and the page hold then
        std::vector<QString> said;
    };
    const auto writtenAgain = [](const char* copy, const char* typed) {
        return std::vector<QString>{
            QStringLiteral("Spalte BetonDicke): die Datei, die ein anderes Programm an ihre Stelle setzte, enthielt %1")
                .arg(QString::fromLatin1(copy)),
            QStringLiteral("Ihr Wert %1 ist wieder gespeichert").arg(QString::fromLatin1(typed))};
    };
    const Step steps[] = {
        {"250", "240", nullptr, Save, "250", writtenAgain("240", "250")},
        {"260", "250", nullptr, TypeCover, "260", writtenAgain("250", "260")},
        {"270", "260", "36", Save, "260", {QStringLiteral("260 statt 270")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        messages.clear();
        errorBoxes.clear();
        Type(Form03_Beton->E_BetonDicke, step.typed, [] { Form03_Beton->E_BetonDickeExit(); });
        ASSERT_EQ(Stored("BetonDicke"), QString::fromLatin1(step.typed) + QStringLiteral(".0"));
        if (step.coverAfter)
            Type(Form03_Beton->E_BetonDeckung, step.coverAfter, [] { Form03_Beton->E_BetonDeckungExit(); });
        WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=%1").arg(QString::fromLatin1(step.setBack)));
        step.act();
        EXPECT_EQ(Stored("BetonDicke"), QString::fromLatin1(step.kept) + QStringLiteral(".0"));
        EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QString::fromLatin1(step.kept));
        const QString said = Said();
        for (const QString& words : step.said)
            EXPECT_TRUE(said.contains(words)) << words.toStdString() << "\n" << said.toStdString();
    }
}

// The other program's copy lacks the position the engineer works on, and
// the engineer's cover of 35 is not in it: typed into the file the copy
// replaced, or typed in the very write that finds the copy. A position
// renamed (the same place of the list under another name) keeps the
// engineer's entries: the cover reaches its rows, the pages stay on it and
// the message names the new name. A position removed is not written again;
// the message names the cover left unsaved with its value.
struct PositionLackedByACopy {
    const char* label;
    bool renamed;
    bool typedBeforeTheCopyReplacedTheFile;
};

struct PositionLacked : SharedPageWrites, ::testing::WithParamInterface<PositionLackedByACopy> {};

TEST_P(PositionLacked, NoValueTypedIsLostWithoutAWord)
{
    const PositionLackedByACopy& c = GetParam();
    const QString first = Form01_Projektverwaltung->CurrentPositionName();
    AddPositionsAsOffered();
    AddAndChoosePosition();
    const QString second = Form01_Projektverwaltung->CurrentPositionName();
    ChoosePosition(1);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), first);
    messages.clear();
    errorBoxes.clear();
    const QString renamed = QStringLiteral("Wand A");
    const QString sql = c.renamed
        ? InEveryPositionTable(QStringLiteral("UPDATE %1 SET PositionNames='Wand A' WHERE PositionNames='%2';"), first)
        : InEveryPositionTable(QStringLiteral("DELETE FROM %1 WHERE PositionNames='%2';"), first);
    if (c.typedBeforeTheCopyReplacedTheFile) {
        WriteByRename(sql, TypeCover);
        form->SpBtn_CalcClick();
    } else {
        WriteByRename(sql);
        TypeCover();
    }
    const QString said = Said();
    EXPECT_TRUE(said.contains(first)) << said.toStdString();
    const auto cover = [&](const QString& position) {
        return test::Sqlite3(project, QStringLiteral("SELECT printf('%.1f', BetonDeckung) FROM Menu03_Beton "
                                                     "WHERE PositionNames='%1'")
                                          .arg(position));
    };
    if (c.renamed) {
        EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), renamed);
        EXPECT_EQ(cover(renamed), QStringLiteral("35.0"));
        EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
        EXPECT_TRUE(said.contains(renamed)) << said.toStdString();
    } else {
        EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), second);
        EXPECT_EQ(cover(first), QString());
        EXPECT_TRUE(said.contains(QStringLiteral("Spalte BetonDeckung): 35"))) << said.toStdString();
    }
}

const PositionLackedByACopy kPositionLackedByACopy[] = {
    {"RenamedAfterTheCoverWasWritten", true, true},
    {"RenamedInTheWriteOfTheCover", true, false},
    {"RemovedAfterTheCoverWasWritten", false, true},
    {"RemovedInTheWriteOfTheCover", false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, PositionLacked, ::testing::ValuesIn(kPositionLackedByACopy),
                         [](const ::testing::TestParamInfo<PositionLackedByACopy>& info) {
                             return std::string(info.param.label);
                         });

// The other program removed the position the engineer works on and put
// another in its place in the list, with rows of its own (a wall 300 mm
// thick). That is no rename: the engineer's cover of 35 stays out of the
// other position's rows, which keep their cover of 30, and the message
// names the cover left unsaved, not a new name of the position.
TEST_F(SharedPageWrites, APositionPutInThePlaceOfTheOneWorkedOnTakesNoneOfItsEntries)
{
    const QString first = Form01_Projektverwaltung->CurrentPositionName();
    AddPositionsAsOffered();
    AddAndChoosePosition();
    const QString second = Form01_Projektverwaltung->CurrentPositionName();
    messages.clear();
    errorBoxes.clear();
    WriteByRename(InEveryPositionTable(QStringLiteral("DELETE FROM %1 WHERE PositionNames='%2';"), second) + ' '
                      + InEveryPositionTable(QStringLiteral("CREATE TEMP TABLE t AS SELECT * FROM %1 WHERE "
                                                            "PositionNames='%2'; UPDATE t SET PositionNames='Wand B'; "
                                                            "INSERT INTO %1 SELECT * FROM t; DROP TABLE t;"),
                                             first)
                      + QStringLiteral(" UPDATE Menu03_Beton SET BetonDicke=300 WHERE PositionNames='Wand B';"),
                  TypeCover);
    form->SpBtn_CalcClick();
    const auto concrete = [&](const char* column) {
        return test::Sqlite3(project, QStringLiteral("SELECT printf('%.1f', %1) FROM Menu03_Beton WHERE "
                                                     "PositionNames='Wand B'")
                                          .arg(QString::fromLatin1(column)));
    };
    EXPECT_EQ(concrete("BetonDeckung"), QStringLiteral("30.0"));
    EXPECT_EQ(concrete("BetonDicke"), QStringLiteral("300.0"));
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), first);
    const QString said = Said();
    EXPECT_TRUE(said.contains(second) && said.contains(QStringLiteral("Spalte BetonDeckung): 35")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("heißt jetzt"))) << said.toStdString();
}

// The other program removed the position whose first bolts the engineer
// wrote: its copy, taken before, holds no bolt row of it, as the file did
// before the write. The bolts are named, and no row of the removed
// position comes back into the file.
TEST_F(SharedPageWrites, NoRowOfAPositionTheOtherProgramRemovedComesBack)
{
    AddPositionsAsOffered();
    AddAndChoosePosition();
    const QString second = Form01_Projektverwaltung->CurrentPositionName();
    ChoosePosition(1);
    form->KonsoleV3Click();
    form->SpBtn_SaveClick();
    ChoosePosition(2);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), second);
    messages.clear();
    errorBoxes.clear();
    WriteByRename(InEveryPositionTable(QStringLiteral("DELETE FROM %1 WHERE PositionNames='%2';"), second), [&] {
        form->KonsoleV3Click();
        form->SpBtn_SaveClick();
    });
    form->SpBtn_CalcClick();
    EXPECT_EQ(test::Sqlite3(project, InEveryPositionTable(QStringLiteral("SELECT '%1' FROM %1 WHERE PositionNames='%2';"),
                                                          second)),
              QString());
    EXPECT_TRUE(Said().contains(QStringLiteral("Spalte BoltNames): Ihre"))) << Said().toStdString();
}

// The general bracket's bolts: a bolt added after the other program took
// its copy and before the copy replaced the file reaches the file now under
// the name at the next trust point, as the pages' values do, beside the
// other program's thickness, and the message names the rows written again.
TEST_F(SharedPageWrites, BoltRowsWrittenBeforeAReplacementReachTheFileUnderTheName)
{
    form->KonsoleV3Click();
    form->SpBtn_SaveClick();
    const auto bolts = [&] {
        return test::Sqlite3(project, QStringLiteral("SELECT group_concat(printf('%.0f', KonBoltX), ' ') FROM "
                                                     "(SELECT KonBoltX FROM Menu09_3_BoltGrid ORDER BY rowid)"));
    };
    const QString two = bolts();
    ASSERT_EQ(two.split(' ').size(), 2) << two.toStdString();
    messages.clear();
    errorBoxes.clear();
    WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"),
                  [] { Form09_3_Konsolenabmessungen->BitBtn_3_HinzufugenClick(); });
    StringGrid* grid = Form09_3_Konsolenabmessungen->StrGrid_3_Kon;
    ASSERT_EQ(grid->RowCount(), 4);
    const QString onPage = grid->Cells(1, 1) + ' ' + grid->Cells(1, 2) + ' ' + grid->Cells(1, 3);
    form->SpBtn_CalcClick();
    EXPECT_EQ(bolts(), onPage);
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("120.0"));
    EXPECT_TRUE(Said().contains(QStringLiteral("enthielt die 2 Zeilen von vor Ihrer Änderung; Ihre 3 Zeilen sind "
                                               "wieder gespeichert")))
        << Said().toStdString();
}

// The general bracket's bolts 35 and 165 as the engineer saved them; another
// program then moves the first to 40. A place the engineer types afterwards
// into the other bolt's row keeps the other program's place of the first
// in the file and brings it onto the grid, named with the place it
// replaced; typed over the bolt the other program moved, the engineer's
// place stays, named with the other program's. Nothing is lost unsaid.
struct BoltMovedByAnotherProgram {
    const char* label;
    bool byRename;
    int typedRow;        // the grid row the engineer types a place into
    const char* typed;   // the place typed, mm
    const char* held;    // the places the file and the grid hold then
    const char* said;    // what the message says of the first bolt
};

// The general bracket with its bolts at 35 and 165 mm, typed and saved.
struct BoltsSaved : SharedPageWrites {
    StringGrid* grid = nullptr;
    void SetUp() override
    {
        SharedPageWrites::SetUp();
        form->KonsoleV3Click();
        grid = Form09_3_Konsolenabmessungen->StrGrid_3_Kon;
        ASSERT_EQ(grid->RowCount(), 3);
        TypeBolt(1, "35");
        TypeBolt(2, "165");
        form->SpBtn_SaveClick();
        ASSERT_EQ(BoltsInFile(), QStringLiteral("35 165"));
        messages.clear();
        errorBoxes.clear();
    }
    // The engineer types `place` into the bolt grid's row `row` and commits it.
    void TypeBolt(int row, const char* place)
    {
        grid->SetCells(1, row, QString::fromLatin1(place));
        grid->SetCol(1);
        grid->SetRow(row);
        Form09_3_Konsolenabmessungen->CommitBoltCell();
    }
    // The places of the file's bolts, whole mm, smallest first.
    QString BoltsInFile() const
    {
        return test::Sqlite3(project, QStringLiteral("SELECT group_concat(printf('%.0f', KonBoltX), ' ') FROM "
                                                     "(SELECT KonBoltX FROM Menu09_3_BoltGrid ORDER BY KonBoltX)"));
    }
    QString BoltsOnGrid() const { return grid->Cells(1, 1) + ' ' + grid->Cells(1, 2); }
};

struct BoltMoved : BoltsSaved, ::testing::WithParamInterface<BoltMovedByAnotherProgram> {};

TEST_P(BoltMoved, TheOtherProgramsPlaceIsKeptOrNamed)
{
    const BoltMovedByAnotherProgram& c = GetParam();
    const QString sql = QStringLiteral("UPDATE Menu09_3_BoltGrid SET KonBoltX=40 WHERE KonBoltX=35");
    if (c.byRename)
        WriteByRename(sql);
    else
        Write(sql);
    TypeBolt(c.typedRow, c.typed);
    EXPECT_EQ(BoltsInFile(), QString::fromLatin1(c.held));
    EXPECT_EQ(BoltsOnGrid(), QString::fromLatin1(c.held));
    const QString said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("anderes Programm"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Spalte KonBoltX)"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << c.said << "\n" << said.toStdString();
}

const BoltMovedByAnotherProgram kBoltMovedByAnotherProgram[] = {
    {"TheOtherBoltTyped", false, 2, "150", "40 150", "40 statt 35"},
    {"TheSameBoltTyped", false, 1, "30", "30 165", "das andere Programm schrieb 40; Ihr Wert 30"},
    {"TheOtherBoltTypedOnAFileReplaced", true, 2, "150", "40 150", "40 statt 35"},
    {"TheSameBoltTypedOnAFileReplaced", true, 1, "30", "30 165", "das andere Programm schrieb 40; Ihr Wert 30"},
    // The place typed into the second row sorts it before the first bolt:
    // the first bolt is still the one the other program moved.
    {"TheOtherBoltTypedBeforeIt", false, 2, "30", "30 40", "40 statt 35"},
    {"TheOtherBoltTypedBeforeItOnAFileReplaced", true, 2, "30", "30 40", "40 statt 35"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoltMoved, ::testing::ValuesIn(kBoltMovedByAnotherProgram),
                         [](const ::testing::TestParamInfo<BoltMovedByAnotherProgram>& info) {
                             return std::string(info.param.label);
                         });

// Another program moves the bolt at 35 past the one at 165, to 170: the
// file's rows stand out of the order the grid shows them in. The place
// taken up stays with its bolt through the engineer's next places: 150
// typed over 165, then 100 over 150, leave the bolts at 100 and 170.
TEST_F(BoltsSaved, APlaceTakenUpOutOfOrderStaysWithItsBolt)
{
    Write(QStringLiteral("UPDATE Menu09_3_BoltGrid SET KonBoltX=170 WHERE KonBoltX=35"));
    TypeBolt(2, "150");
    ASSERT_EQ(BoltsOnGrid(), QStringLiteral("150 170"));
    TypeBolt(1, "100");
    EXPECT_EQ(BoltsInFile(), QStringLiteral("100 170"));
    EXPECT_EQ(BoltsOnGrid(), QStringLiteral("100 170"));
}

// The other program's copy holds another position list: the next trust
// point shows it. A position added appears and the one worked on stays; one
// the other program renamed is named, and the first of the file is shown.
TEST_F(SharedPageWrites, TheListOfAFileReplacedIsShown)
{
    const QString first = Form01_Projektverwaltung->CurrentPositionName();
    const auto names = [] {
        QStringList n;
        for (const Menu01PositionRow& p : Form01_Projektverwaltung->PositionList())
            n << p.PositionNames;
        return n;
    };
    WriteByRename(QStringLiteral("INSERT INTO Menu01_Position VALUES(0, 'Wand B', 2)"));
    form->SpBtn_CalcClick();
    EXPECT_EQ(names(), (QStringList{first, QStringLiteral("Wand B")}));
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), first);

    // Every row of the position under another name.
    messages.clear();
    errorBoxes.clear();
    WriteByRename(InEveryPositionTable(QStringLiteral("UPDATE %1 SET PositionNames='Wand A' WHERE PositionNames='%2';"), first));
    form->SpBtn_CalcClick();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Wand A"), QStringLiteral("Wand B")}));
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), QStringLiteral("Wand A"));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("240"));
    const QString said = Said();
    EXPECT_TRUE(said.contains(first) && said.contains(QStringLiteral("Wand A"))) << said.toStdString();
}

// The other program removed a position in its copy; the engineer then
// chooses that position from the list the program still shows: it is named
// as gone, the first one is shown, and no row of it comes back into the file.
TEST_F(SharedPageWrites, APositionChosenThatAFileReplacedLacksIsNamedAndNotWrittenAgain)
{
    const QString first = Form01_Projektverwaltung->CurrentPositionName();
    AddPositionsAsOffered();
    AddAndChoosePosition();
    const QString second = Form01_Projektverwaltung->CurrentPositionName();
    ASSERT_NE(second, first);
    ChoosePosition(1);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), first);
    messages.clear();
    errorBoxes.clear();
    WriteByRename(InEveryPositionTable(QStringLiteral("DELETE FROM %1 WHERE PositionNames='%2';"), second));
    ChoosePosition(2);
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), first);
    // One row of the position left, in each table.
    for (const char* table : {"Menu02_Schieneschraube", "Menu03_Beton", "Menu07_Belastung"})
        EXPECT_EQ(test::Sqlite3(project, QStringLiteral("SELECT group_concat(PositionNames, '|') FROM %1")
                                             .arg(QString::fromLatin1(table))),
                  first)
            << table;
    EXPECT_EQ(test::Sqlite3(project, QStringLiteral("SELECT count(*) FROM Menu01_Position")), QStringLiteral("1"));
    EXPECT_TRUE(Said().contains(second)) << Said().toStdString();
    EXPECT_FALSE(Said().contains(QStringLiteral("keine Zeile"))) << Said().toStdString();
}

// Another program holds the file locked for a long write of its own: a
// change typed meanwhile waits no longer than the file's busy timeout, is
// said to be unsaved because the file is in use, and stays on the page;
// once the lock is gone, Save writes it.
TEST_F(SharedPageWrites, AValueTypedWhileAnotherProgramHoldsTheFileIsSavedOnceItLetsGo)
{
    QProcess holder;
    holder.start(QStringLiteral("sqlite3"), {project, QStringLiteral("BEGIN EXCLUSIVE"), QStringLiteral(".shell echo held"),
                                             QStringLiteral(".shell sleep 10"), QStringLiteral("COMMIT")});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_TRUE(holder.readAllStandardOutput().contains("held"));
    Type(Form03_Beton->E_BetonDeckung, "35", [] { Form03_Beton->E_BetonDeckungExit(); });
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
    const QString said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("anderen Programm verwendet"))
                && said.contains(QStringLiteral("bleibt auf der Seite")))
        << said.toStdString();
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("30.0"));
    messages.clear();
    errorBoxes.clear();
    form->SpBtn_SaveClick();
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("240.0"));
    EXPECT_TRUE(Said().isEmpty()) << Said().toStdString();
}

// The folder holding the project vanishes (renamed away, a share gone): the
// next change says the folder is gone and keeps the value on the page; Save
// As into another folder keeps every value.
TEST_F(SharedPageWrites, AFolderGoneIsNamedAndSaveAsElsewhereKeepsTheValues)
{
    const QString folder = QFileInfo(project).absolutePath();
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-weg")));
    Type(Form03_Beton->E_BetonDeckung, "35", [] { Form03_Beton->E_BetonDeckungExit(); });
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
    const QString said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("Ordner")) && said.contains(QStringLiteral("bleibt auf der Seite")))
        << said.toStdString();
    // Calculate and the print menu go on with what the pages show.
    form->SpBtn_CalcClick();
    EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QStringLiteral("35"));
    EXPECT_EQ(form->ds.BetonDeckung, 35.0f);

    const QString other = dir.path() + QStringLiteral("/Halle2.qzp");
    data->seams.saveFileName = [other](const QString&, const QString&, const QString&) { return other; };
    form->SpBtn_SaveAsClick();
    ASSERT_EQ(data->workingFile(), other);
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("240.0"));
}

// ---------------------------------------------------------------- two programs

// The colleague's program: a second process of this test program, started
// as the program starts, that opens the project through Open and types,
// saves and calculates in its main window what the parent asks on its
// standard input, one command a line ("thickness 250", "cover 35", "save",
// "calculate", "end"). After each it answers one line: the thickness and
// the cover its concrete page shows, and every message it showed since the
// last answer.
constexpr const char* kColleague = "shared-file-colleague";
constexpr const char* kColleagueProject = "BREVANTO_TEST_SHARED_PROJECT";

struct ColleagueProgram : test::ProgramFixture {
    void TestBody() override {}

    void answer()
    {
        QString said = (messages + errorBoxes).join(QStringLiteral(" / "));
        said.replace(QLatin1Char('\n'), QLatin1Char(' '));
        messages.clear();
        errorBoxes.clear();
        const QString line = Form03_Beton->E_BetonDicke->text() + QLatin1Char('\t') + Form03_Beton->E_BetonDeckung->text()
                             + QLatin1Char('\t') + said + QLatin1Char('\n');
        std::fputs(line.toUtf8().constData(), stdout);
        std::fflush(stdout);
    }

    int run()
    {
        LocaleScope locale{"de_DE"};
        createProgram();
        ConfirmResultsAtOnce();
        UseProjectFile(qEnvironmentVariable(kColleagueProject));
        startProgram();
        QApplication::setActiveWindow(form);
        form->SpBtn_PrjOpenClick();
        test::ProcessEventsUntilIdle();
        answer();
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
            const QStringList words = QString::fromUtf8(buffer).trimmed().split(QLatin1Char(' '));
            const QString value = words.value(1);
            if (words[0] == QLatin1String("thickness")) {
                Form03_Beton->E_BetonDicke->setText(value);
                Form03_Beton->E_BetonDickeExit();
            } else if (words[0] == QLatin1String("cover")) {
                Form03_Beton->E_BetonDeckung->setText(value);
                Form03_Beton->E_BetonDeckungExit();
            } else if (words[0] == QLatin1String("save")) {
                form->SpBtn_SaveClick();
            } else if (words[0] == QLatin1String("calculate")) {
                form->SpBtn_CalcClick();
            } else {
                break;
            }
            test::ProcessEventsUntilIdle();
            answer();
        }
        program.reset();
        return 0;
    }
};

const bool kColleagueRegistered = test::RegisterChildMain(kColleague, [] { return ColleagueProgram().run(); });

struct TwoPrograms : SharedPageWrites {
    QProcess colleague;

    void TearDown() override
    {
        if (colleague.state() != QProcess::NotRunning) {
            colleague.kill();
            colleague.waitForFinished(10000);
        }
        SharedPageWrites::TearDown();
    }

    // The colleague's answer: what its page shows, and what it said.
    struct Answer {
        QString thickness, cover, said;
    };
    Answer Read()
    {
        while (!colleague.canReadLine())
            if (!colleague.waitForReadyRead(20000))
                return {QStringLiteral("(no answer)"), {}, {}};
        const QStringList parts = QString::fromUtf8(colleague.readLine()).chopped(1).split(QLatin1Char('\t'));
        return {parts.value(0), parts.value(1), parts.value(2)};
    }
    Answer Ask(const char* command)
    {
        colleague.write(QByteArray(command) + '\n');
        return Read();
    }
};

// Two engineers on one project, each in a program of their own with the real
// main window: each typed value reaches the file, each program's page takes
// up the other's value where its engineer left the field and names it, a
// value both typed is named in the program that typed last, and the design
// and the printed report of either stand on the values the file holds.
TEST_F(TwoPrograms, EveryValueOfEitherReachesTheFileOrIsNamed)
{
    QProcessEnvironment env = test::ChildEnvironment(QString::fromLatin1(kColleague));
    env.insert(QString::fromLatin1(kColleagueProject), project);
    colleague.setProcessEnvironment(env);
    colleague.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    colleague.start(QCoreApplication::applicationFilePath(), {});
    Answer a = Read();
    ASSERT_EQ(a.thickness, QStringLiteral("240")) << a.said.toStdString();
    ASSERT_EQ(a.cover, QStringLiteral("30"));

    // Here the cover, there the thickness: each takes up the other's.
    TypeCover();
    a = Ask("thickness 250");
    EXPECT_EQ(a.thickness, QStringLiteral("250"));
    EXPECT_EQ(a.cover, QStringLiteral("35"));
    EXPECT_TRUE(a.said.contains(QStringLiteral("35 statt 30"))) << a.said.toStdString();
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("250.0"));
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));
    Save();
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("250"));
    EXPECT_TRUE(Said().contains(QStringLiteral("250 statt 240"))) << Said().toStdString();

    // Both type the thickness: the program that writes last names the
    // value it wrote over, and the other takes it up at its next run.
    messages.clear();
    errorBoxes.clear();
    Type(Form03_Beton->E_BetonDicke, "260", [] { Form03_Beton->E_BetonDickeExit(); });
    a = Ask("thickness 270");
    EXPECT_EQ(a.thickness, QStringLiteral("270"));
    EXPECT_TRUE(a.said.contains(QStringLiteral("schrieb 260")) && a.said.contains(QStringLiteral("Ihr Wert 270")))
        << a.said.toStdString();
    a = Ask("save");
    EXPECT_TRUE(a.said.isEmpty()) << a.said.toStdString();
    colleague.write("end\n");
    colleague.closeWriteChannel();
    ASSERT_TRUE(colleague.state() == QProcess::NotRunning || colleague.waitForFinished(20000));
    EXPECT_EQ(colleague.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(colleague.exitCode(), 0);
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("270.0"));
    EXPECT_EQ(Stored("BetonDeckung"), QStringLiteral("35.0"));

    // The first run finds the colleague's thickness, shows and names it; the
    // next designs and prints what the file holds.
    form->SpBtn_CalcClick();
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("270"));
    EXPECT_TRUE(Said().contains(QStringLiteral("Betondicke"))) << Said().toStdString();
    form->SpBtn_CalcClick();
    EXPECT_EQ(form->ds.BetonDicke, 270.0f);
    EXPECT_EQ(form->ds.BetonDeckung, 35.0f);
    QStringList printed;
    form->seams.showReportWindow = [&] {
        Form_FR->FormShow();
        for (const ReportPage& page : Form_FR->Report.pages)
            for (const ReportItem& item : page.items)
                if (const auto* t = std::get_if<ReportTextCell>(&item))
                    printed << t->text;
    };
    form->Kurzform->trigger();
    test::ProcessEventsUntilIdle();
    const QString report = printed.join(QLatin1Char('|'));
    EXPECT_TRUE(report.contains(QStringLiteral("d = 270 mm"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("c = 35 mm"))) << report.toStdString();
}

// ---------------------------------------------------------------- the load grid

// Two loads placed freely (design values), saved.
struct SharedLoads : SharedPageWrites {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedPageWrites::SetUp());
        TForm07_Belastung* f = Form07_Belastung;
        form->CategoryPanel7->expand();
        f->CB_Lasttyp->setCurrentIndex(3); // any loads
        f->CB_Lasttyp->OnChange();
        ASSERT_TRUE(f->ChB_Bemes->isChecked());
        f->BitBtn_HinzufugenClick();
        ASSERT_EQ(f->StrGrid->RowCount(), 3);
        TypeLoadCell(4, 1, "100");
        TypeLoadCell(1, 1, "4");
        TypeLoadCell(1, 2, "4");
        form->SpBtn_SaveClick();
        ASSERT_EQ(Load(1, "KraftX1"), QStringLiteral("100.00"));
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
        messages.clear();
    }
    // A column of load row `row` (from 1, in the order written) as the file holds it.
    QString Load(int row, const char* column) const
    {
        return test::Sqlite3(project, QStringLiteral("SELECT printf('%.2f', %1) FROM Menu07_LastGrid "
                                                     "ORDER BY rowid LIMIT 1 OFFSET %2")
                                          .arg(QString::fromLatin1(column))
                                          .arg(row - 1));
    }
    static QString Cell(int col, int row) { return Form07_Belastung->StrGrid->Cells(col, row); }
};

// A place stored with a fraction (another program's, or a hand-made file):
// the grid shows and the design takes it in whole millimetres, which Open
// names; the file keeps it while the engineer types into another row, or
// removes one.
TEST_F(SharedLoads, AStoredFractionOfAPlaceIsNamedAtOpenAndKeptUntilTyped)
{
    Write(QStringLiteral("UPDATE Menu07_LastGrid SET KraftX1=102.5, KraftX2=102.5 "
                         "WHERE rowid=(SELECT min(rowid) FROM Menu07_LastGrid)"));
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    const QString said = Said();
    EXPECT_TRUE(said.contains(QStringLiteral("102,5")) && said.contains(QStringLiteral("103"))) << said.toStdString();
    EXPECT_EQ(Cell(4, 1), QStringLiteral("103"));
    EXPECT_EQ(form->ds.KraftX1[1], 103.0f);

    TypeLoadCell(1, 2, "5");
    EXPECT_EQ(Load(2, "KraftN"), QStringLiteral("5.00"));
    EXPECT_EQ(Load(1, "KraftX1"), QStringLiteral("102.50"));
    EXPECT_EQ(Load(1, "KraftX2"), QStringLiteral("102.50"));
    form->SpBtn_SaveClick();
    EXPECT_EQ(Load(1, "KraftX1"), QStringLiteral("102.50"));

    // Its force typed, the load keeps its place; its place typed, the
    // file takes the place typed.
    TypeLoadCell(1, 1, "6");
    EXPECT_EQ(Load(1, "KraftN"), QStringLiteral("6.00"));
    EXPECT_EQ(Load(1, "KraftX1"), QStringLiteral("102.50"));
    TypeLoadCell(4, 1, "104");
    EXPECT_EQ(Load(1, "KraftX1"), QStringLiteral("104.00"));
}

// Another program changes a load while the engineer types another one: the
// file keeps both, the grid shows the other program's, and one message
// names it.
TEST_F(SharedLoads, AnotherProgramsLoadOutlastsALoadTyped)
{
    Write(QStringLiteral("UPDATE Menu07_LastGrid SET KraftN=7 WHERE rowid=(SELECT min(rowid) FROM Menu07_LastGrid)"));
    TypeLoadCell(1, 2, "5");
    EXPECT_EQ(Load(1, "KraftN"), QStringLiteral("7.00"));
    EXPECT_EQ(Load(2, "KraftN"), QStringLiteral("5.00"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("7,00"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("5,00"));
    const QString said = Said();
    EXPECT_EQ(messages.size() + errorBoxes.size(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("anderes Programm")) && said.contains(QStringLiteral("7 statt 4")))
        << said.toStdString();
}

// A load typed after the other program took its copy and before the copy
// replaced the file: Save brings it into the file now under the name,
// beside the other program's thickness, and the grid keeps it.
TEST_F(SharedLoads, ALoadTypedBeforeAReplacementReachesTheFileUnderTheName)
{
    WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"), [] { TypeLoadCell(1, 2, "5"); });
    form->SpBtn_SaveClick();
    EXPECT_EQ(Load(2, "KraftN"), QStringLiteral("5.00"));
    EXPECT_EQ(Load(1, "KraftN"), QStringLiteral("4.00"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("5,00"));
    EXPECT_EQ(Stored("BetonDicke"), QStringLiteral("120.0"));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("120"));
}

// The load brought into a stale copy is in the file under the name; the
// other program then sets the load back in a copy of its own: Save keeps
// its value, the grid shows it, and the message names it.
TEST_F(SharedLoads, ALoadSetBackByTheOtherProgramAfterTheEngineersLoadWasFollowedStays)
{
    WriteByRename(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"), [] { TypeLoadCell(1, 2, "5"); });
    form->SpBtn_SaveClick();
    ASSERT_EQ(Load(2, "KraftN"), QStringLiteral("5.00"));
    messages.clear();
    errorBoxes.clear();
    WriteByRename(QStringLiteral("UPDATE Menu07_LastGrid SET KraftN=4 WHERE rowid=(SELECT max(rowid) FROM Menu07_LastGrid)"));
    form->SpBtn_SaveClick();
    EXPECT_EQ(Load(2, "KraftN"), QStringLiteral("4.00"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("4,00"));
    EXPECT_TRUE(Said().contains(QStringLiteral("4 statt 5"))) << Said().toStdString();
}

} // namespace
