// A kept design over a project file another program writes as well.
//
// A project of two positions, built and saved through the real windows:
// "Position 1", a member 240 mm thick under one characteristic tension of
// 4 kN, and its copy. A second program (the sqlite3 tool) writes the file
// while the result window is up, after "Weiter", before the next run, or
// while the other position is open. The design is kept only for the rows
// the run read: the pages show what the file holds, the drawing draws it,
// a report asks for a run before it prints, and the next run prints the
// values of the file. The program's own writes of unchanged pages keep it;
// they take none of another program's rows as the design's, and a file
// written by another program before the first run is read before the run.
// A design is taken up again only under the settings it ran with: the
// calculation option, the allowed utilisation, the concrete list and the
// notes of the assessment values. The rows the program fills itself where
// another program left one out are never taken as another program's
// change. A name another program stored as bytes (a BLOB) beside the same
// name as text is a name of its own: each position keeps its rows.
#include "app/FormOption.h"
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "report/ReportRenderer.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/project/support/PositionTables.h"
#include "tests/project/support/ProjectFileFixture.h"
#include "tests/report/support/PdfTools.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

using namespace brevanto;

namespace {

struct SharedProject : test::ProgramFixture {
    LocaleScope locale{"de_DE"};
    QString project;
    // Runs while the result window is up, before "Weiter".
    std::function<void()> whileResultsShown;

    void SetUp() override
    {
        project = dir.path() + "/Halle.qzp";
        ASSERT_NO_FATAL_FAILURE(createProgram());
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            if (whileResultsShown)
                whileResultsShown();
            FormErgebnis->BitBtn_WeiterClick();
        };
        UseProjectFile(project);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        AddPositionsAsOffered();
        // Position 1: C25/30 (at the same place in both concrete lists),
        // 240 mm, one characteristic tension of 4 kN; position 2 its copy;
        // saved, and position 1 worked on.
        Form03_Beton->CB_Beton->setCurrentIndex(3);
        Form03_Beton->CB_Beton->OnChange();
        Form03_Beton->E_BetonDicke->setText(QStringLiteral("240"));
        Form03_Beton->E_BetonDickeExit();
        Form07_Belastung->ChB_Bemes->setChecked(false);
        TypeLoadCell(5, 1, "4");
        AddAndChoosePosition();
        form->SpBtn_SaveClick();
        ASSERT_EQ(data->workingFile(), project);
        ChoosePosition(1);
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
        ASSERT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("240"));
        ASSERT_EQ(Form03_Beton->CB_Beton->currentText(), QStringLiteral("C25/30"));
    }

    // The second program writes a copy and renames it over the file, as
    // sync tools and many editors save, instead of writing the file itself.
    bool writeByRename = false;

    // The second program's statement; its output, empty when it went well.
    void Write(const QString& sql)
    {
        const QString target = writeByRename ? project + QStringLiteral(".new") : project;
        if (writeByRename) {
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(project, target));
        }
        const QString said = test::Sqlite3(target, sql);
        ASSERT_TRUE(said.isEmpty()) << said.toStdString();
        if (writeByRename) {
            ASSERT_EQ(std::rename(QFile::encodeName(target).constData(), QFile::encodeName(project).constData()), 0);
        }
    }

    // The short form through F2's menu item, written as a PDF from the
    // report window: its text, or nothing when no window came up.
    std::optional<QString> PrintedShortForm()
    {
        const QString path = dir.filePath(QStringLiteral("short.pdf"));
        bool written = false;
        QTimer::singleShot(0, Form_FR, [&] {
            if (Form_FR->isVisible())
                written = WriteReportPdfFile(Form_FR->Report, path).ok();
            Form_FR->reject();
        });
        form->KurzformClick();
        // A refusal leaves the timer pending: it runs on a closed window.
        QCoreApplication::processEvents();
        if (!written)
            return std::nullopt;
        return brevanto::testing::PdfText(path);
    }

    // The short form refuses, asking for a run in German.
    void ExpectAsksForARun(const char* where)
    {
        errorBoxes.clear();
        const auto printed = PrintedShortForm();
        EXPECT_FALSE(printed) << where << ": printed\n" << printed.value_or(QString()).toStdString();
        const QString boxes = errorBoxes.join('\n');
        EXPECT_EQ(errorBoxes.size(), 1) << where << ": " << boxes.toStdString();
        EXPECT_TRUE(boxes.contains(QStringLiteral("Bitte zuerst berechnen"))) << where << ": " << boxes.toStdString();
        errorBoxes.clear();
    }

    // The field the second program changed, as the box names it (table
    // and column; empty: not looked for).
    QString changedField;

    // One box says that another program changed the file, names the field,
    // and asks for a run.
    void ExpectChangedElsewhereBox(const char* where)
    {
        const QString boxes = errorBoxes.join('\n');
        EXPECT_EQ(errorBoxes.size(), 1) << where << ": " << boxes.toStdString();
        EXPECT_TRUE(boxes.contains(QStringLiteral("anderes Programm"))) << where << ": " << boxes.toStdString();
        if (!changedField.isEmpty()) {
            EXPECT_TRUE(boxes.contains(QStringLiteral("Geändert hat das andere Programm:\n  ")))
                << where << ": " << boxes.toStdString();
            EXPECT_TRUE(boxes.contains(changedField)) << where << ": " << boxes.toStdString();
        }
        EXPECT_TRUE(boxes.contains(QStringLiteral("Bitte zuerst berechnen"))) << where << ": " << boxes.toStdString();
        // Nothing was being typed: no word of an entry taken over.
        EXPECT_FALSE(boxes.contains(QStringLiteral("Eingabe wurde darüber übernommen")))
            << where << ": " << boxes.toStdString();
    }

    // "Berechnen": whether the result window came up.
    bool CalculateShowsResults()
    {
        bool shown = false;
        whileResultsShown = [&] { shown = true; };
        form->SpBtn_CalcClick();
        whileResultsShown = nullptr;
        return shown;
    }

    // The first load row's characteristic tension as the load page shows it.
    static double ShownTension()
    {
        return QLocale(QLocale::German).toDouble(Form07_Belastung->StrGrid->Cells(5, 1));
    }
};

// ---------------------------------------------------------------- the file written by another program

// What the second program writes, and how the pages and the report show it.
struct SharedRewrite {
    const char* label;
    const char* sql;
    // The value of the file on its page, and the one the run designed.
    std::function<QString()> shown;
    const char* written;
    const char* designed;
    // The line of the report that prints it, with %1 for the value.
    const char* printed;
    // The field the box names for it.
    const char* field;
    bool byRename = false;
};

// When the second program writes.
enum class SharedWrite { WhileTheResultWindowIsUp, AfterWeiter, BeforeTheNextRun, WhileTheOtherPositionIsOpen };

struct SharedCase {
    SharedRewrite rewrite;
    SharedWrite when;
};

const SharedRewrite kRewrites[] = {
    {"Thickness", "UPDATE Menu03_Beton SET BetonDicke=120",
     [] { return Form03_Beton->E_BetonDicke->text(); }, "120", "240", "d = %1 mm", "Tabelle Menu03_Beton, Spalte BetonDicke"},
    {"Load", "UPDATE Menu07_LastGrid SET LastNg=40, KraftN=54",
     [] { return Form07_Belastung->StrGrid->Cells(5, 1); }, "40", "4", nullptr, "Tabelle Menu07_LastGrid, Spalte LastNg"},
    {"ThicknessInAFileRenamedOverIt", "UPDATE Menu03_Beton SET BetonDicke=120",
     [] { return Form03_Beton->E_BetonDicke->text(); }, "120", "240", "d = %1 mm", "Tabelle Menu03_Beton, Spalte BetonDicke",
     true},
};

struct SharedFile : SharedProject, ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedFile, TheDesignStandsOnlyForTheRowsItsRunRead)
{
    const SharedRewrite& rewrite = GetParam().rewrite;
    const SharedWrite when = GetParam().when;
    const QString designed = QString::fromLatin1(rewrite.designed), written = QString::fromLatin1(rewrite.written);
    const auto parse = [](const QString& text) { return QLocale(QLocale::German).toDouble(text); };
    ASSERT_EQ(parse(rewrite.shown()), parse(designed));
    writeByRename = rewrite.byRename;
    changedField = QString::fromUtf8(rewrite.field);

    if (when == SharedWrite::WhileTheResultWindowIsUp)
        whileResultsShown = [&] { Write(QString::fromLatin1(rewrite.sql)); };
    form->SpBtn_CalcClick();
    whileResultsShown = nullptr;
    if (when == SharedWrite::WhileTheResultWindowIsUp) {
        // "Weiter" finds the file changed: the pages show what it holds, and
        // one box says so and asks for a run.
        ExpectChangedElsewhereBox("Weiter");
        EXPECT_EQ(parse(rewrite.shown()), parse(written));
        ExpectAsksForARun("after Weiter");
    } else {
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
        ASSERT_TRUE(PrintedShortForm()) << errorBoxes.join('\n').toStdString();
        if (when == SharedWrite::AfterWeiter) {
            Write(QString::fromLatin1(rewrite.sql));
            // The report command finds the file changed: the pages show
            // what it holds, the box says so and asks for a run.
            errorBoxes.clear();
            EXPECT_FALSE(PrintedShortForm());
            ExpectChangedElsewhereBox("the report command");
            EXPECT_EQ(parse(rewrite.shown()), parse(written));
            ExpectAsksForARun("after the report command");
        } else if (when == SharedWrite::BeforeTheNextRun) {
            Write(QString::fromLatin1(rewrite.sql));
            // "Berechnen" finds the file changed before the run reads the
            // pages: no result window, the pages show what the file holds.
            errorBoxes.clear();
            EXPECT_FALSE(CalculateShowsResults());
            ExpectChangedElsewhereBox("Berechnen");
            EXPECT_EQ(parse(rewrite.shown()), parse(written));
            ExpectAsksForARun("after Berechnen");
        } else {
            const QString name = Form01_Projektverwaltung->CurrentPositionName();
            ChoosePosition(2);
            Write(QString::fromLatin1(rewrite.sql) + QStringLiteral(" WHERE PositionNames='") + name
                  + QStringLiteral("'"));
            errorBoxes.clear();
            ChoosePosition(1);
            EXPECT_EQ(parse(rewrite.shown()), parse(written));
            // The design it had is gone, and one box says that another
            // program's change ended it.
            const QString boxes = errorBoxes.join('\n');
            EXPECT_EQ(errorBoxes.size(), 1) << boxes.toStdString();
            EXPECT_TRUE(boxes.contains(QStringLiteral("Ein anderes Programm hat die Werte der Position \"") + name))
                << boxes.toStdString();
            ExpectAsksForARun("chosen again");
        }
    }

    // Opened again: the pages and the drawing show what the file holds, and
    // the reports ask for a run.
    errorBoxes.clear();
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    ChoosePosition(1);
    EXPECT_EQ(parse(rewrite.shown()), parse(written));
    if (rewrite.printed) {
        EXPECT_EQ(form->ds.BetonDicke, 120.0f);
        const QStringList drawn = DrawnTexts();
        EXPECT_FALSE(drawn.contains(designed)) << drawn.join(' ').toStdString();
        EXPECT_TRUE(drawn.contains(written)) << drawn.join(' ').toStdString();
    }
    ExpectAsksForARun("opened again");

    // The next run designs the values of the file and prints them.
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    const auto printed = PrintedShortForm();
    ASSERT_TRUE(printed) << errorBoxes.join('\n').toStdString();
    if (rewrite.printed) {
        const QString line = QString::fromLatin1(rewrite.printed);
        EXPECT_TRUE(printed->contains(line.arg(written))) << printed->toStdString();
        EXPECT_FALSE(printed->contains(line.arg(designed))) << printed->toStdString();
    }
}

std::string SharedFileCaseName(const ::testing::TestParamInfo<SharedCase>& info)
{
    static const char* const kWhen[] = {"WhileTheResultWindowIsUp", "AfterWeiter", "BeforeTheNextRun",
                                        "WhileTheOtherPositionIsOpen"};
    return std::string(info.param.rewrite.label) + kWhen[static_cast<int>(info.param.when)];
}

INSTANTIATE_TEST_SUITE_P(Rewrites, SharedFile,
                         ::testing::Values(SharedCase{kRewrites[0], SharedWrite::WhileTheResultWindowIsUp},
                                           SharedCase{kRewrites[1], SharedWrite::WhileTheResultWindowIsUp},
                                           SharedCase{kRewrites[0], SharedWrite::AfterWeiter},
                                           SharedCase{kRewrites[1], SharedWrite::AfterWeiter},
                                           SharedCase{kRewrites[0], SharedWrite::BeforeTheNextRun},
                                           SharedCase{kRewrites[1], SharedWrite::BeforeTheNextRun},
                                           SharedCase{kRewrites[0], SharedWrite::WhileTheOtherPositionIsOpen},
                                           SharedCase{kRewrites[1], SharedWrite::WhileTheOtherPositionIsOpen},
                                           SharedCase{kRewrites[2], SharedWrite::WhileTheResultWindowIsUp},
                                           SharedCase{kRewrites[2], SharedWrite::AfterWeiter},
                                           SharedCase{kRewrites[2], SharedWrite::BeforeTheNextRun},
                                           SharedCase{kRewrites[2], SharedWrite::WhileTheOtherPositionIsOpen}),
                         SharedFileCaseName);

// A value typed and not yet left when "Berechnen" finds the file changed by
// another program is committed, not thrown away: the page keeps it and the
// file holds it beside the other program's value, no run is made, and the
// box speaks of the values the program last read or wrote, not of
// calculated ones (nothing was calculated), in every interface language.
TEST_F(SharedProject, AValueBeingTypedIsCommittedBeforeCalculateRefusesAChangedFile)
{
    const struct {
        void (TForm00_Haupt::*language)();
        const char *typed, *cover, *calculated, *kept;
    } cases[] = {
        {&TForm00_Haupt::Deutsch1Click, "260", "31", "berechneten", "Eingabe wurde darüber übernommen"},
        {&TForm00_Haupt::English1Click, "270", "32", "designed", "entry that was not yet completed"},
        {&TForm00_Haupt::Chinesisch1Click, "280", "33", "计算所用", "尚未完成的输入"},
    };
    const QString name = Form01_Projektverwaltung->CurrentPositionName();
    form->CategoryPanel3->expand();
    for (const auto& c : cases) {
        (form->*c.language)();
        QLineEdit* thickness = Form03_Beton->E_BetonDicke;
        thickness->setFocus();
        ASSERT_TRUE(thickness->hasFocus());
        thickness->selectAll();
        QTest::keyClicks(thickness, QString::fromLatin1(c.typed));
        ASSERT_EQ(thickness->text(), QString::fromLatin1(c.typed));
        Write(QStringLiteral("UPDATE Menu03_Beton SET BetonDeckung=%1 WHERE PositionNames='%2'")
                  .arg(QString::fromLatin1(c.cover), name));
        errorBoxes.clear();
        EXPECT_FALSE(CalculateShowsResults()) << c.typed;
        ASSERT_EQ(errorBoxes.size(), 1) << c.typed << ": " << errorBoxes.join('\n').toStdString();
        EXPECT_TRUE(errorBoxes[0].contains(name)) << errorBoxes[0].toStdString();
        EXPECT_FALSE(errorBoxes[0].contains(QString::fromUtf8(c.calculated))) << errorBoxes[0].toStdString();
        EXPECT_TRUE(errorBoxes[0].contains(QString::fromUtf8(c.kept))) << errorBoxes[0].toStdString();
        EXPECT_EQ(thickness->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Form03_Beton->E_BetonDeckung->text(), QString::fromLatin1(c.cover));
        EXPECT_EQ(form->ds.BetonDicke, QString::fromLatin1(c.typed).toFloat());
        EXPECT_EQ(test::Sqlite3(project, QStringLiteral("SELECT BetonDicke || ':' || BetonDeckung FROM Menu03_Beton "
                                                        "WHERE PositionNames='%1'").arg(name)),
                  QStringLiteral("%1.0:%2.0").arg(QString::fromLatin1(c.typed), QString::fromLatin1(c.cover)));
    }
    // The next run designs what the file holds.
    form->Deutsch1Click();
    errorBoxes.clear();
    EXPECT_TRUE(CalculateShowsResults()) << errorBoxes.join('\n').toStdString();
    EXPECT_EQ(form->ds.BetonDicke, 280.0f);
    EXPECT_EQ(form->ds.BetonDeckung, 33.0f);
}

// The program's own writes of pages left as they were keep the design: a
// load for which the run chooses a larger profile than the pages work with
// until a run has chosen, so that the rows written again take that
// profile's values (the leg lengths of the reinforcement pages).
TEST_F(SharedProject, PagesWrittenAgainUnchangedKeepTheDesignPrintable)
{
    for (const auto& [col, value] : {std::pair{5, "12,75"}, {6, "8,5"}, {7, "3,25"}, {8, "2,4"}})
        TypeLoadCell(col, 1, value);
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    const QString reinforcement = QStringLiteral("SELECT * FROM Menu05_Zulagebewehrung; SELECT * FROM Menu06_Rbewehrung");
    const QString before = test::Sqlite3(project, reinforcement);
    data->Update_Menu02_Schieneschraube();
    data->Update_Menu03_Beton();
    data->Update_Menu04_Bewehrung();
    data->Update_Menu05_Zulagebewehrung();
    data->Update_Menu06_Rbewehrung();
    data->Update_Menu07_Belastung();
    // The file holds other values than the run read, all the program's own.
    ASSERT_NE(test::Sqlite3(project, reinforcement), before);
    EXPECT_TRUE(PrintedShortForm()) << errorBoxes.join('\n').toStdString();
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
}

// A page written again over the design takes none of another program's
// rows as the design's: the report reads the file again and asks for a run.
TEST_F(SharedProject, AnotherProgramsRowsOutlastAPageWrittenAgain)
{
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    Write(QStringLiteral("UPDATE Menu07_LastGrid SET LastNg=40, KraftN=54"));
    Form03_Beton->E_BetonDickeExit(); // left as it stood: writes the concrete row again
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    EXPECT_FALSE(PrintedShortForm());
    ExpectChangedElsewhereBox("the report command");
    EXPECT_EQ(ShownTension(), 40.0);
    ExpectAsksForARun("after the report command");
}

// Another program writes the file before the position's first run: the
// run does not design the 4 kN the pages still show under the file's 40 kN.
// The pages take up the file first, and no design is kept for it.
TEST_F(SharedProject, AFileChangedBeforeTheFirstRunIsReadBeforeTheRun)
{
    Write(QStringLiteral("UPDATE Menu07_LastGrid SET LastNg=40, KraftN=54"));
    EXPECT_FALSE(CalculateShowsResults());
    ExpectChangedElsewhereBox("Berechnen");
    EXPECT_EQ(ShownTension(), 40.0);
    ExpectAsksForARun("after Berechnen");

    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    ChoosePosition(1);
    EXPECT_EQ(ShownTension(), 40.0);
    ExpectAsksForARun("opened again");
}

// A run after values typed on the pages reads no row of the file: the
// program knows the rows it wrote itself. Its design prints; another
// program's write before the next run is still found.
TEST_F(SharedProject, ARunAfterTheProgramsOwnChangesReadsNoRowOfTheFile)
{
    ASSERT_TRUE(CalculateShowsResults());
    for (const char* thickness : {"250", "260,5"}) {
        Form03_Beton->E_BetonDicke->setText(QString::fromLatin1(thickness));
        Form03_Beton->E_BetonDickeExit();
        TypeLoadCell(5, 1, "5");
        const qint64 read = ProjectFile::WorkDone().rowsRead;
        EXPECT_TRUE(CalculateShowsResults()) << thickness;
        EXPECT_EQ(ProjectFile::WorkDone().rowsRead - read, 0) << thickness;
        EXPECT_TRUE(PrintedShortForm()) << errorBoxes.join('\n').toStdString();
    }
    EXPECT_EQ(form->ds.BetonDicke, 260.5f);
    Write(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke=120"));
    errorBoxes.clear();
    EXPECT_FALSE(CalculateShowsResults());
    ExpectChangedElsewhereBox("Berechnen");
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QStringLiteral("120"));
}

// ---------------------------------------------------------------- the program's own writes at Open

// A reinforcement row another program left out, filled from the pages by
// the program itself: at Open (the position opened on) or as the position
// is chosen.
struct OwnWriteAtOpen {
    const char* name;
    int row;           // the position worked on, its list row
    const char* owner; // its name
    const char* other; // the other position's name
};
void PrintTo(const OwnWriteAtOpen& c, std::ostream* os) { *os << c.name; }

const OwnWriteAtOpen kOwnWritesAtOpen[] = {
    {"FilledAtOpen", 1, "Position 1", "Position 2"},
    {"FilledAsChosen", 2, "Position 2", "Position 1"},
};

struct OwnWritesAtOpen : SharedProject, ::testing::WithParamInterface<OwnWriteAtOpen> {};

// Open and choose the position; another program writes only the other
// position; Calculate, "Weiter" and F2 print the design without a word of
// a change.
TEST_P(OwnWritesAtOpen, AreNeverTakenForAnotherProgramsChange)
{
    const OwnWriteAtOpen& c = GetParam();
    Write(QStringLiteral("DELETE FROM Menu04_Bewehrung WHERE PositionNames = '%1'").arg(QString::fromUtf8(c.owner)));
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    // Open comes back to the position worked on last: position 1.
    if (c.row != 1)
        ChoosePosition(c.row);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), QString::fromUtf8(c.owner));
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    Write(QStringLiteral("UPDATE Menu03_Beton SET BetonDicke = 300 WHERE PositionNames = '%1'")
              .arg(QString::fromUtf8(c.other)));
    EXPECT_TRUE(CalculateShowsResults());
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    errorBoxes.clear();
    EXPECT_TRUE(PrintedShortForm());
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mended, OwnWritesAtOpen, ::testing::ValuesIn(kOwnWritesAtOpen),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a name and its type

// Another program stored position 1's name as the bytes of "ABC" (a BLOB)
// and position 2's as the text "ABC", each with its own rows, the BLOB's
// first in every table. Open numbers the BLOB's position apart and says so;
// each position shows its own rows when chosen.
TEST_F(SharedProject, ANameStoredAsBytesBesideTheSameTextKeepsItsOwnRows)
{
    QString sql;
    for (const char* table : brevanto::testing::kPositionTables)
        sql += QStringLiteral("UPDATE %1 SET PositionNames = CASE PositionNames WHEN 'Position 1' THEN "
                              "CAST('ABC' AS BLOB) ELSE 'ABC' END;")
                   .arg(QString::fromLatin1(table));
    Write(sql + QStringLiteral("UPDATE Menu03_Beton SET BetonDicke = 300 WHERE typeof(PositionNames) = 'text';"
                               "UPDATE Menu07_LastGrid SET LastNg = 7 WHERE typeof(PositionNames) = 'text';"));
    messages.clear();
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    const QString said = messages.join('\n');
    EXPECT_TRUE(said.contains(QStringLiteral("\"ABC\" heißt jetzt \"ABC (2)\""))) << said.toStdString();
    const struct {
        int row;
        const char* name;
        const char* thickness;
        double tension;
    } expected[] = {{1, "ABC (2)", "240", 4.0}, {2, "ABC", "300", 7.0}};
    for (const auto& e : expected) {
        ChoosePosition(e.row);
        EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), QString::fromUtf8(e.name)) << e.row;
        EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), QString::fromLatin1(e.thickness)) << e.name;
        EXPECT_EQ(ShownTension(), e.tension) << e.name;
    }
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
}

// ---------------------------------------------------------------- the settings a run reads

struct DesignSetting {
    const char* name;
    std::function<void(DesignState&)> change;
};

const DesignSetting kDesignSettings[] = {
    {"CalculationOption", [](DesignState&) { FormOptionStWerte->RB_Options2->click(); }},
    {"AllowedUtilisation", [](DesignState&) { FormOptionStWerte->ChB_AuslastZul->click(); }},
    {"ConcreteList", [](DesignState&) { FormOptionStWerte->ChB_zusBeton->click(); }},
    // The notes of the assessment values come from the settings file the
    // program reads at its start: set as a file read anew would set them.
    {"AssessmentNotes", [](DesignState& ds) { ds.QZP_ETA = ds.QZP_ETA == 2 ? 1 : 2; }},
};

struct DesignSettings : SharedProject, ::testing::WithParamInterface<DesignSetting> {};

TEST_P(DesignSettings, AnotherSettingLeavesThePositionUndesigned)
{
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    // Chosen again under the same settings, the position prints its design.
    ChoosePosition(2);
    ChoosePosition(1);
    ASSERT_TRUE(PrintedShortForm()) << errorBoxes.join('\n').toStdString();

    const QString rows = test::Sqlite3(project, QStringLiteral("SELECT * FROM Menu03_Beton"));
    ChoosePosition(2);
    FormOption->show();
    FormOption->FormActivate();
    GetParam().change(form->ds);
    FormOption->hide();
    // The file holds the position as it was: only the setting differs.
    ASSERT_EQ(test::Sqlite3(project, QStringLiteral("SELECT * FROM Menu03_Beton")), rows);
    messages.clear();
    ChoosePosition(1);
    EXPECT_EQ(form->ds.ResultsValid, 0);
    ExpectAsksForARun(GetParam().name);
}

std::string DesignSettingName(const ::testing::TestParamInfo<DesignSetting>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Settings, DesignSettings, ::testing::ValuesIn(kDesignSettings), DesignSettingName);

} // namespace
