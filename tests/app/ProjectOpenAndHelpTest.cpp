// Two things the engineer meets through the main window's tool bar:
//  - Open and a restart return to the position worked on last, name it in
//    the window's title and show the project's name over the position tree;
//    a file written before the program recorded that position opens on the
//    last one of its list, as it always did;
//  - the help button on a computer without a program for web pages says so
//    and gives the manual's address, in the interface language; in Chinese,
//    for which there is no manual, it says so and gives the English one's.
#include "app/MainWindow.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "project/DataModule.h"
#include "tests/app/support/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

QString Sqlite(const QString& file, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct ProjectOpen : test::ProgramFixture {
    QString project;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        project = dir.path() + "/Brücke.qzp";
        wireFileDialogs();
    }
    void wireFileDialogs()
    {
        data->seams.saveFileName = [this](const QString&, const QString&, const QString&) { return project; };
        data->seams.openFileName = [this](const QString&, const QString&) { return project; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
    }
    // Through the position dialogs: two more positions, the project's name.
    void BuildProject()
    {
        for (const char* name : {"Wand Achse 3", "Stütze B2"}) {
            Form01_PositionHinzufugen->FormActivate();
            Form01_PositionHinzufugen->E_PosNames->setText(QString::fromUtf8(name));
            Form01_PositionHinzufugen->E_Stuckzahl->setText("2");
            Form01_PositionHinzufugen->BitBtn_PosHin_OKClick();
        }
        Form01_Projektdaten->FormActivate();
        Form01_Projektdaten->E_Bauvorhaben->setText(QString::fromUtf8("Brücke Nord"));
        Form01_Projektdaten->BitBtn_Projktdaten_OKClick();
    }
    // Clicks the tree's node of position `row` (1 the first).
    void Choose(int row)
    {
        QTreeWidget* tree = Form01_Projektverwaltung->VST_Form01;
        const QRect r = tree->visualItemRect(tree->topLevelItem(row));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
        QApplication::processEvents();
    }
    void ExpectOpenedOn(const QString& position, const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), position);
        EXPECT_TRUE(form->windowTitle().endsWith(" - " + position)) << form->windowTitle().toStdString();
        EXPECT_TRUE(form->windowTitle().contains(QDir::toNativeSeparators(project)))
            << form->windowTitle().toStdString();
        EXPECT_EQ(Form01_Projektverwaltung->VST_Form01->headerItem()->text(0), QString::fromUtf8("Brücke Nord"));
    }
};

// The file is written with every change: the position it opens on is the
// one worked on last, whether or not Save came after it.
TEST_F(ProjectOpen, OpenAndRestartReturnToThePositionWorkedOnLast)
{
    BuildProject();
    form->SpBtn_SaveClick(); // names the file; "Stütze B2", the last one, is current
    ASSERT_TRUE(QFileInfo::exists(project));
    // The title names the new file and keeps the position on screen.
    EXPECT_TRUE(form->windowTitle().endsWith(QDir::toNativeSeparators(project) + QString::fromUtf8(" - Stütze B2")))
        << form->windowTitle().toStdString();
    Choose(2); // "Wand Achse 3", the middle one of three, and no Save after it
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), QString::fromUtf8("Wand Achse 3"));
    form->SpBtn_PrjOpenClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ExpectOpenedOn(QString::fromUtf8("Wand Achse 3"), "after Open");

    // Renamed, it stays the position the file opens on.
    Form01_EditPosition->row = 2;
    Form01_EditPosition->FormActivate();
    Form01_EditPosition->E_PosNames->setText(QString::fromUtf8("Wand Achse 3a"));
    Form01_EditPosition->BitBtn_EditPosition_OKClick();
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), QString::fromUtf8("Wand Achse 3a"));

    // The program ends without Save; the one after a restart opens the file.
    program.reset();
    createProgram();
    form->ReopenAtStart(project);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ExpectOpenedOn(QString::fromUtf8("Wand Achse 3a"), "after a restart");
}

TEST_F(ProjectOpen, AFileWithoutTheRecordOpensOnItsLastPosition)
{
    BuildProject();
    Choose(1);
    form->SpBtn_SaveClick();
    ASSERT_TRUE(QFileInfo::exists(project));
    // As a file written before the record existed.
    ASSERT_EQ(Sqlite(project, "DROP TABLE Menu01_AktuellePosition; SELECT count(*) FROM Menu01_Position"), "3");
    form->SpBtn_PrjOpenClick();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ExpectOpenedOn(QString::fromUtf8("Stütze B2"), "older file");
}

// A project the engineer never named: its file holds no name (the
// column's word is no name: a report printed before saving and one printed
// after reopening name no project alike), and after a restart, which takes
// its scratch file over, the tree's header still says what the column
// holds, in the interface language, and not the tree's default "1".
TEST_F(ProjectOpen, AnUnnamedProjectKeepsTheColumnsWordAfterARestart)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        program.reset();
        writeSettings("[Language]\nLanguage=" + QByteArray::number(language) + "\n");
        ASSERT_NO_FATAL_FAILURE(startProgram());
        const QString word = language == 1 ? "Construction project" : "Bauvorhaben";
        ASSERT_EQ(Form01_Projektverwaltung->ProjectColumnText.toStdString(), word.toStdString());
        const QString scratch = data->workingFile();
        EXPECT_EQ(Sqlite(scratch, "SELECT count(*), ifnull(Bauvorhaben, 'NULL') FROM Menu01_Projektverwaltung"), "1|");
        program.reset();
        createProgram();
        form->ReopenAtStart(scratch);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        EXPECT_EQ(Form01_Projektverwaltung->VST_Form01->headerItem()->text(0).toStdString(), word.toStdString());
    }
}

// The desktop's opener is a stand-in on the search path that ends as
// xdg-open ends without a browser (3), or as it ends with one (0), or is
// missing altogether.
struct HelpButton : test::ProgramFixture {};

TEST_F(HelpButton, WithoutAProgramForWebPagesOrAManualInTheLanguageTheManualsAddressIsShown)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    form->seams.checkInternetConnection = [] { return 0; };
    form->seams.openAddress = nullptr;
    const QString bin = dir.path() + "/bin";
    QDir().mkpath(bin);
    test::EnvironmentScope path("PATH", bin);
    const struct {
        const char* name;
        const char* opener; // empty: none on the path
        int language;
        QString expected;
    } cases[] = {
        {"no opener, German", "", 0,
         QString::fromUtf8("Das Handbuch konnte nicht geöffnet werden: Auf diesem Computer ist kein Programm für "
                           "Webseiten eingerichtet. Die Adresse des Handbuchs lautet "
                           "https://manual.veltrino.example/qzp-manual-de.htm")},
        {"no browser, English", "exit 3", 1,
         "The manual could not be opened: no program for web pages is set up on this computer. The manual's "
         "address is https://manual.veltrino.example/qzp-manual-en.htm"},
        {"a browser, Chinese", "exit 0", 2,
         QString::fromUtf8("没有中文版手册。英文手册的地址是 https://manual.veltrino.example/qzp-manual-en.htm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(bin + "/xdg-open");
        if (*c.opener) {
            QFile script(bin + "/xdg-open");
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\n") + c.opener + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        form->ds.Language = c.language;
        QTest::mouseClick(form->SpBtn_Help, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
        EXPECT_EQ(messages, QStringList{c.expected});
    }
}

} // namespace
