// Project files from elsewhere, held by another program or on a full disk,
// through the real Open path and the real pages: every failure is one message
// in the interface language naming what was not saved or opened, the file and
// the reason; a refused file leaves the open project and the file as they
// were; an accepted file fills every page and takes the next change.
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "design/DesignState.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/PageRows.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "project/support/ProjectFileFixture.h"
#include "project/support/PositionTables.h"
#include "tests/app/ProjectFileTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

using namespace brevanto;
using brevanto::test::FileHash;
using brevanto::test::Sqlite3;

namespace {

// German and English texts of one message.
struct Text {
    const char* german;
    const char* english;
    QString in(int language) const { return QString::fromUtf8(language == 0 ? german : english); }
};

const Text kNotOpened{"Die Datei \"%1\" wurde nicht geöffnet.", "The file \"%1\" was not opened."};
const Text kInUse{"Die Datei wird von einem anderen Programm verwendet.",
                  "The file is in use by another program."};
const Text kDiskFull{"Der Datenträger ist voll.", "The disk is full."};
const Text kDamaged{"Die Datei ist beschädigt.", "The file is damaged."};
const Text kNotAFile{"Der Name bezeichnet keine Datei, sondern zum Beispiel einen Ordner.",
                     "The name is not a file but, for example, a folder."};
const Text kChangeNotSaved{"Die Änderung wurde nicht in der Datei \"%1\" gespeichert.",
                           "The change was not saved in the file \"%1\"."};
const Text kProjectNotSaved{"Das Projekt wurde nicht in der Datei \"%1\" gespeichert.",
                            "The project was not saved in the file \"%1\"."};
const Text kNotCreated{"Die Projektdatei \"%1\" wurde nicht angelegt.", "The project file \"%1\" was not created."};
const Text kFolderMissing{"Den Ordner, in dem die Datei liegen soll, gibt es nicht.",
                          "The folder the file is to go in does not exist."};
const Text kValueKept{
    "Der eingegebene Wert bleibt auf der Seite und wird mit der nächsten gelungenen Änderung gespeichert.",
    "The value entered stays on the page and is saved with the next successful change."};

// Every table with rows of a position without a bracket, as the messages
// list them.
const char* const kPageTables = "Menu02_Schieneschraube, Menu03_Beton, Menu04_Bewehrung, "
                                "Menu05_Zulagebewehrung, Menu06_Rbewehrung, Menu07_Belastung, "
                                "Menu07_LastGrid";

struct FileFailures : ::testing::TestWithParam<int>, brevanto::testing::WiredProjectFile {
    FileFailures() : WiredProjectFile("C") {}
    int language() const { return GetParam(); }

    void SetUp() override
    {
        WireProgram();
        data.seams.text = DataModuleText;
        form->FormShow();
        form->ds.Language = language();
    }
    void TearDown() override { CloseProgram(); }

    static void TypeThickness(const QString& text)
    {
        Form03_Beton->E_BetonDicke->setText(text);
        Form03_Beton->E_BetonDickeExit();
    }
    static void TypeCover(const QString& text)
    {
        Form03_Beton->E_BetonDeckung->setText(text);
        Form03_Beton->E_BetonDeckungExit();
    }
    // The open project saved by the program as `name` (it stays open).
    QString saveAs(const QString& name)
    {
        chosen = folder + name;
        EXPECT_TRUE(data.SaveProjectAs());
        return chosen;
    }
    // A copy of a program-saved file changed by sqlite3 statements.
    QString fixture(const QString& from, const QString& name, const QString& sql)
    {
        const QString path = folder + name;
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(from, path));
        EXPECT_EQ(Sqlite3(path, sql), "");
        return path;
    }
    void open(const QString& path)
    {
        chosen = path;
        messages.clear();
        data.OpenProject();
    }
    QString notOpened(const QString& path, const Text& reason) const
    {
        return kNotOpened.in(language()).arg(path) + "\n" + reason.in(language());
    }
    QString stored(const QString& path, const QString& sql) const { return Sqlite3(path, sql); }
};

TEST_P(FileFailures, APositionWithoutRowsOpensWithTheDefaultsOfANewOneAndKeepsItsChanges)
{
    // The concrete page of a new position.
    chosen = folder + "new.qzp";
    data.NewProject();
    const QString newThickness = Form03_Beton->E_BetonDicke->text();
    ASSERT_NE(newThickness, "300");
    TypeThickness("300");
    const QString base = saveAs("base.qzp");
    ASSERT_EQ(stored(base, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");
    // A position listed last with no row in any page table, in a file that
    // records no position worked on last (written before that record
    // existed): it opens on the last position.
    const QString file = fixture(base, "empty.qzp",
                                 "INSERT INTO Menu01_Position VALUES(0, 'Leer', 1);"
                                 "DROP TABLE Menu01_AktuellePosition");
    open(file);

    // The pages show a new position's values, not the project before.
    EXPECT_EQ(form->ds.LeztePrj_Pfad, file);
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), "Leer");
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), newThickness);
    const QString tables = kPageTables;
    const QString expected =
        language() == 0
            ? QString("Die Datei enthielt für die Position \"Leer\" keine Zeile in den Tabellen %1. Die Seiten "
                      "zeigen dort die Vorgabewerte einer neuen Position; sie wurden in die Datei geschrieben.")
                  .arg(tables)
            : QString("The file held no row of the position \"Leer\" in the tables %1. The pages show the "
                      "defaults of a new position there; they were written to the file.")
                  .arg(tables);
    EXPECT_EQ(messages, QStringList{expected});
    // The default rows are in the file, so the next change has a row to reach.
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Leer'"),
              newThickness + ".0");
    EXPECT_EQ(stored(file, "SELECT count(*) FROM Menu07_LastGrid WHERE PositionNames='Leer'"), "1");
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Position 1'"), "300.0");
    messages.clear();
    TypeThickness("350");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Leer'"), "350.0");

    // A row another program removed while the file is open: the change is
    // written anew and the user told, never lost in silence.
    ASSERT_EQ(Sqlite3(file, "DELETE FROM Menu03_Beton WHERE PositionNames='Leer'"), "");
    TypeThickness("360");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Menu03_Beton")) << messages[0].toStdString();
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Leer'"), "360.0");
}

TEST_P(FileFailures, ChoosingAPositionWithoutRowsWritesWhatThePagesShowAndSaysSo)
{
    TypeThickness("300");
    const QString base = saveAs("base.qzp");
    // "Leer" listed first without rows; "Position 1" last, opened.
    const QString file = fixture(base, "choose.qzp",
                                 "INSERT INTO Menu01_Position VALUES(0, 'Leer', 1);"
                                 "UPDATE Menu01_Position SET rowid = 100 WHERE PositionNames = 'Position 1';");
    open(file);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), "Position 1");
    Form01_Projektverwaltung->VST_Form01ColumnClick(0, 1);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), "Leer");
    const QString tables = kPageTables;
    const QString expected =
        language() == 0
            ? QString("Die Datei enthielt für die Position \"Leer\" keine Zeile in den Tabellen %1. Die Werte, "
                      "die die Seiten zeigen, wurden in die Datei geschrieben.")
                  .arg(tables)
            : QString("The file held no row of the position \"Leer\" in the tables %1. The values the pages "
                      "show were written to the file.")
                  .arg(tables);
    EXPECT_EQ(messages, QStringList{expected});
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Leer'"), "300.0");
    messages.clear();
    TypeThickness("320");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Leer'"), "320.0");
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Position 1'"), "300.0");
}

TEST_P(FileFailures, AFileAnotherProgramHoldsIsRefusedAsInUseAndAChangeOnItIsToldOnce)
{
    TypeThickness("300");
    const QString other = saveAs("other.qzp");
    const QString open1 = saveAs("open.qzp");
    chosen = open1;
    data.OpenProject();
    ASSERT_EQ(data.workingFile(), open1);
    const QByteArray openBefore = FileHash(open1);

    for (const char* begin : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(begin);
        const QByteArray before = FileHash(other);
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(other);
            ASSERT_TRUE(holder.open());
            QSqlQuery q(holder);
            ASSERT_TRUE(q.exec(begin));
            // A write of its own, as a program that is writing the file.
            ASSERT_TRUE(q.exec("UPDATE Menu03_Beton SET BetonDicke = 999"));
            open(other);
            q.exec("ROLLBACK");
            holder.close();
        }
        QSqlDatabase::removeDatabase("holder");
        EXPECT_EQ(messages, QStringList{notOpened(other, kInUse)});
        EXPECT_EQ(data.workingFile(), open1);
        EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), "300");
        EXPECT_EQ(FileHash(other), before);
    }
    EXPECT_EQ(FileHash(open1), openBefore);

    // The open file held by another writer: the change is refused at once
    // with one message, and the value is written with the next change.
    messages.clear();
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(open1);
        ASSERT_TRUE(holder.open());
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec("BEGIN EXCLUSIVE"));
        TypeThickness("260");
        q.exec("ROLLBACK");
        holder.close();
    }
    QSqlDatabase::removeDatabase("holder");
    EXPECT_EQ(messages, QStringList{kChangeNotSaved.in(language()).arg(open1) + "\n" + kInUse.in(language())
                                    + "\n" + kValueKept.in(language())});
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), "260");
    QCoreApplication::processEvents(); // the next user action
    messages.clear();
    TypeCover("40");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored(open1, "SELECT BetonDicke, BetonDeckung FROM Menu03_Beton"), "260.0|40.0");
}

TEST_P(FileFailures, AFullDiskIsNamedAndTheValueIsWrittenOnceThereIsRoom)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a tmpfs needs root";
    QTemporaryDir mountDir;
    const QString disk = mountDir.path();
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", disk}) != 0)
        GTEST_SKIP() << "this machine does not let a tmpfs be mounted";
    struct Unmount {
        QString at;
        ~Unmount()
        {
            DataModule1->file().close(); // the project leaves the disk first
            QProcess::execute("umount", {at});
        }
    } unmount{disk};

    TypeThickness("300");
    chosen = disk + "/full.qzp";
    ASSERT_TRUE(data.SaveProjectAs());
    const QString file = chosen;
    // Fill the disk to its last byte.
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    messages.clear();
    TypeThickness("280");
    EXPECT_EQ(messages, QStringList{kChangeNotSaved.in(language()).arg(file) + "\n" + kDiskFull.in(language())
                                    + "\n" + kValueKept.in(language())});
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");

    // Save As onto the full disk: the project is not saved, nothing is left.
    QCoreApplication::processEvents();
    messages.clear();
    chosen = disk + "/copy.qzp";
    try {
        data.SaveProjectAs();
        ADD_FAILURE() << "Save As onto a full disk succeeded";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  kProjectNotSaved.in(language()).arg(chosen) + "\n" + kDiskFull.in(language()));
    }
    EXPECT_FALSE(QFileInfo::exists(chosen));
    // Only the open project stays (the full disk took no write-ahead log
    // for it), beside it at most its journal, empty: the failed change left
    // nothing in it to roll back.
    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    if (left.removeAll("full.qzp-journal") > 0) {
        EXPECT_EQ(QFileInfo(disk + "/full.qzp-journal").size(), 0);
    }
    EXPECT_EQ(left, (QStringList{"filler", "full.qzp"}));
    EXPECT_EQ(data.workingFile(), file);

    ASSERT_TRUE(QFile::remove(disk + "/filler"));
    QCoreApplication::processEvents();
    messages.clear();
    TypeCover("45");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(stored(file, "SELECT BetonDicke, BetonDeckung FROM Menu03_Beton"), "280.0|45.0");
}

// A new project whose folder is not there: the message names the missing
// folder as the reason, not a permission, and the title goes on naming the
// project that is open, never the file that was not made.
TEST_P(FileFailures, ANewProjectInAFolderThatIsNotThereNamesTheFolderAndKeepsTheTitle)
{
    data.seams.setCaption = [this](const QString& caption) { form->setWindowTitle(caption); };
    const QString before = form->windowTitle();
    ASSERT_TRUE(before.contains("Project.qzp")) << before.toStdString();
    QFile plain(folder + "plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"missing folder", folder + "fehlt/neu.qzp"},
        {"missing folder below a missing folder", folder + "fehlt/auch/neu.qzp"},
        {"a file where the folder should be", folder + "plain/neu.qzp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        chosen = c.file;
        data.NewProject();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], kNotCreated.in(language()).arg(QDir::toNativeSeparators(c.file)) + "\n"
                                   + kFolderMissing.in(language()));
        EXPECT_EQ(form->windowTitle(), before);
        EXPECT_FALSE(form->windowTitle().contains("neu.qzp"));
        EXPECT_FALSE(QFileInfo::exists(c.file));
        EXPECT_TRUE(form->ds.LeztePrj_Pfad.isEmpty());
    }
}

// Save As into a folder that is not there names the missing folder too;
// the project stays in its file, under its title.
TEST_P(FileFailures, ASaveAsIntoAFolderThatIsNotThereNamesTheFolder)
{
    data.seams.setCaption = [this](const QString& caption) { form->setWindowTitle(caption); };
    const QString before = form->windowTitle();
    const QString open = data.workingFile();
    chosen = folder + "fehlt/neu.qzp";
    try {
        data.SaveProjectAs();
        ADD_FAILURE() << "Save As into a missing folder succeeded";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  kProjectNotSaved.in(language()).arg(chosen) + "\n" + kFolderMissing.in(language()));
    }
    EXPECT_EQ(form->windowTitle(), before);
    EXPECT_EQ(data.workingFile(), open);
    EXPECT_FALSE(QFileInfo::exists(folder + "fehlt"));
}

TEST_P(FileFailures, ValuesFromAFileMeetTheLimitsOfTypedValues)
{
    const QString base = saveAs("base.qzp");
    const QString file = fixture(base, "limits.qzp",
                                 "UPDATE Menu02_Schieneschraube SET TypLange = 1, Edit_Lange = 100000, "
                                 "AnzahlAnkerEnable = 'true', AnzahlAnker = 1e308;"
                                 "UPDATE Menu03_Beton SET Betongute = 17, BetonguteWurfel = NULL;");
    open(file);
    const Menu02SchieneschraubeRow channel = rows->ReadMenu02SchieneschraubeFromPages();
    EXPECT_EQ(channel.Edit_Lange, 9850.0f);
    EXPECT_EQ(channel.AnzahlAnker, 50.0);
    EXPECT_EQ(Form03_Beton->CB_Beton->currentIndex(), 0);
    // Under the position, each value by its page and field with the reason
    // of its change: a list place outside its list reads as the list's
    // first entry, a number beyond the page's limits as the nearest limit.
    const QString expected =
        language() == 0
            ? "Die Datei enthielt Werte, die die Seiten so nicht übernehmen; sie wurden anders gelesen:\n"
              "Position \"Position 1\":\n"
              "  Schiene und Schraube → Länge (mm) (Tabelle Menu02_Schieneschraube, Spalte Edit_Lange): "
              "Wert 100000, gelesen als 9850 (außerhalb der Grenzen der Seite: nächste Grenze)\n"
              "  Schiene und Schraube → Anzahl Anker (Tabelle Menu02_Schieneschraube, Spalte AnzahlAnker): "
              "Wert 1e+308, gelesen als 50 (außerhalb der Grenzen der Seite: nächste Grenze)\n"
              "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte Betongute): Wert 17, gelesen als 0 "
              "(Listenstelle außerhalb der Liste: erster Eintrag)"
            : "The file held values the pages cannot take as stored; they were read otherwise:\n"
              "Position \"Position 1\":\n"
              "  Channel and bolt → Length (mm) (table Menu02_Schieneschraube, column Edit_Lange): value 100000, "
              "read as 9850 (beyond the page's limits: the nearest limit)\n"
              "  Channel and bolt → Number of studs (table Menu02_Schieneschraube, column AnzahlAnker): "
              "value 1e+308, read as 50 (beyond the page's limits: the nearest limit)\n"
              "  Concrete, Concrete dimension → Concrete grade (table Menu03_Beton, column Betongute): value 17, "
              "read as 0 (list place outside the list: the first entry)";
    EXPECT_EQ(messages, QStringList{expected}) << messages.join('\n').toStdString();
}

// Every value that reading changes is named: a list place that is no whole
// number, a load count the load rows do not bear out, a text longer than its
// field (20 MB in the construction project, which takes 40 characters: read
// cut, so Open is quick), a position name longer than the list takes.
TEST_P(FileFailures, EveryValueChangedOnReadingIsNamed)
{
    const QString base = saveAs("base.qzp");
    const QString name(30, QChar(u'P'));
    const QString file = fixture(base, "changed.qzp",
                                 "UPDATE Menu03_Beton SET Betongute = 3.7, BetonguteWurfel = NULL;"
                                 "UPDATE Menu07_Belastung SET Lasttyp = '0', AnzahlLast = 5;"
                                 "UPDATE Menu01_Projektverwaltung SET Bauvorhaben = hex(zeroblob(10485760)), "
                                 "Datum = hex(zeroblob(500));"
                                 "UPDATE Menu02_Schieneschraube SET AnzahlAnker = 1;");
    ASSERT_EQ(stored(file, "SELECT count(*) || ' ' || length(Bauvorhaben) FROM Menu07_LastGrid, "
                           "Menu01_Projektverwaltung"),
              "1 20971520");
    open(file);
    ASSERT_EQ(data.workingFile(), file);
    // What the pages show: the list's first item, one load, 40 characters.
    EXPECT_EQ(Form03_Beton->CB_Beton->currentIndex(), 0);
    EXPECT_EQ(rows->ReadMenu07BelastungFromPages().AnzahlLast, 1.0);
    EXPECT_EQ(rows->ReadMenu01ProjektverwaltungFromPages().Bauvorhaben, QString(40, QChar(u'0')));
    // A date that is no date reads as today's, shown only as long as its field.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The project data first, then the position, each value with the page
    // and field that show it and the reason of its change.
    const QString expected =
        language() == 0
            ? "Die Datei enthielt Werte, die die Seiten so nicht übernehmen; sie wurden anders gelesen:\n"
              "Projektdaten:\n"
              "  Projektverwaltung → Bauvorhaben (Tabelle Menu01_Projektverwaltung, Spalte Bauvorhaben): "
              "die ersten 40 Zeichen (Text länger als sein Feld: gekürzt)\n"
              "  Projektverwaltung → Datum (Tabelle Menu01_Projektverwaltung, Spalte Datum): Wert "
              + QString(25, QChar(u'0')) + "…, gelesen als " + today + " (kein gültiges Datum: heutiges Datum)\n"
              "Position \"Position 1\":\n"
              "  Schiene und Schraube → Anzahl Anker (Tabelle Menu02_Schieneschraube, Spalte AnzahlAnker): "
              "Wert 1, gelesen als 2 (außerhalb der Grenzen der Seite: nächste Grenze)\n"
              "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte Betongute): Wert 3.7, gelesen als 0 "
              "(Listenstelle keine ganze Zahl: erster Eintrag)\n"
              "  Belastung → Anzahl Lasten (Tabelle Menu07_Belastung, Spalte AnzahlLast): Wert 5, gelesen als 1 "
              "(Lastanzahl passt nicht zu den Lastzeilen: Anzahl der Lastzeilen)"
            : "The file held values the pages cannot take as stored; they were read otherwise:\n"
              "Project data:\n"
              "  Project administration → Construction project (table Menu01_Projektverwaltung, column "
              "Bauvorhaben): the first 40 characters (text longer than its field: cut)\n"
              "  Project administration → Date (table Menu01_Projektverwaltung, column Datum): value "
              + QString(25, QChar(u'0')) + "…, read as " + today + " (no valid date: today's date)\n"
              "Position \"Position 1\":\n"
              "  Channel and bolt → Number of studs (table Menu02_Schieneschraube, column AnzahlAnker): value 1, "
              "read as 2 (beyond the page's limits: the nearest limit)\n"
              "  Concrete, Concrete dimension → Concrete grade (table Menu03_Beton, column Betongute): value 3.7, "
              "read as 0 (list place not a whole number: the first entry)\n"
              "  Loads → Number of loads (table Menu07_Belastung, column AnzahlLast): value 5, read as 1 "
              "(load count the load rows do not match: the count the rows give)";
    EXPECT_EQ(messages, QStringList{expected}) << messages.join('\n').toStdString();

    // A position name longer than the position list takes is cut in every
    // table, so the position keeps its rows.
    QString rename = "UPDATE Menu03_Beton SET BetonDicke = 444;";
    for (const char* table : {"Menu01_Position", "Menu02_Schieneschraube", "Menu03_Beton", "Menu04_Bewehrung",
                              "Menu05_Zulagebewehrung", "Menu06_Rbewehrung", "Menu07_Belastung", "Menu07_LastGrid"})
        rename += QString("UPDATE %1 SET PositionNames = '%2';").arg(table, name);
    const QString longName = fixture(base, "long.qzp", rename);
    open(longName);
    ASSERT_EQ(data.workingFile(), longName);
    EXPECT_EQ(Form01_Projektverwaltung->CurrentPositionName(), name.left(25));
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), "444");
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].endsWith(
        language() == 0 ? QString("Position \"%1\":\n  Projektverwaltung → Position (Tabelle Menu01_Position, "
                                  "Spalte PositionNames): die ersten 25 Zeichen (Text länger als sein Feld: "
                                  "gekürzt)").arg(name.left(25))
                        : QString("Position \"%1\":\n  Project administration → Position (table Menu01_Position, "
                                  "column PositionNames): the first 25 characters (text longer than its field: "
                                  "cut)").arg(name.left(25))))
        << messages.join('\n').toStdString();
    EXPECT_EQ(stored(longName, "SELECT count(*) FROM Menu03_Beton WHERE PositionNames = '" + name.left(25) + "'"), "1");
}

TEST_P(FileFailures, AFolderFifoOrDamagedFileIsRefusedAndChangesNothing)
{
    TypeThickness("300");
    const QString open1 = saveAs("open.qzp");
    const QByteArray before = FileHash(open1);
    const QString folderNamed = folder + "x.qzp";
    ASSERT_TRUE(QDir().mkpath(folderNamed));
    const QString fifo = folder + "y.qzp";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A saved file whose table pages (all but the first, the schema) are
    // overwritten.
    const QString damaged = folder + "damaged.qzp";
    ASSERT_TRUE(QFile::copy(open1, damaged));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        ASSERT_GT(f.size(), pageSize);
        f.seek(pageSize);
        f.write(QByteArray(int(f.size() - pageSize), '\x5a'));
    }
    const std::pair<QString, Text> cases[] = {{folderNamed, kNotAFile}, {fifo, kNotAFile}, {damaged, kDamaged}};
    for (const auto& [path, reason] : cases) {
        open(path);
        EXPECT_EQ(messages, QStringList{notOpened(path, reason)});
        EXPECT_EQ(data.workingFile(), open1);
        EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), "300");
    }
    EXPECT_EQ(FileHash(open1), before);
}

TEST_P(FileFailures, ASecondPositionOfTheSameNameIsRenamedOnOpen)
{
    TypeThickness("300");
    const QString base = saveAs("base.qzp");
    QString sql = "INSERT INTO Menu01_Position VALUES(0, 'Position 1', 3);";
    for (const char* table : {"Menu02_Schieneschraube", "Menu03_Beton", "Menu04_Bewehrung",
                              "Menu05_Zulagebewehrung", "Menu06_Rbewehrung", "Menu07_Belastung"})
        sql += QString("INSERT INTO %1 SELECT * FROM %1;").arg(table);
    sql += "UPDATE Menu03_Beton SET BetonDicke = 444 WHERE rowid = (SELECT max(rowid) FROM Menu03_Beton);";
    // Without the record of the position worked on last: it opens on the last.
    sql += "DROP TABLE Menu01_AktuellePosition;";
    const QString file = fixture(base, "twice.qzp", sql);
    open(file);
    const QList<Menu01PositionRow> list = rows->PositionList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].PositionNames, "Position 1");
    EXPECT_EQ(list[1].PositionNames, "Position 1 (2)");
    EXPECT_EQ(list[1].PositionStuk, 3);
    EXPECT_EQ(Form03_Beton->E_BetonDicke->text(), "444");
    // The load rows cannot be told apart: they stay with the first, and the
    // renamed position gets the load list of a new one.
    const QString expected =
        language() == 0
            ? "Die Datei enthielt mehrere Positionen gleichen Namens; sie wurden umbenannt:\n"
              "\"Position 1\" heißt jetzt \"Position 1 (2)\"\n\n"
              "Die Datei enthielt für die Position \"Position 1 (2)\" keine Zeile in den Tabellen "
              "Menu07_LastGrid. Die Seiten zeigen dort die Vorgabewerte einer neuen Position; sie wurden "
              "in die Datei geschrieben."
            : "The file held several positions of the same name; they were renamed:\n"
              "\"Position 1\" is now \"Position 1 (2)\"\n\n"
              "The file held no row of the position \"Position 1 (2)\" in the tables Menu07_LastGrid. "
              "The pages show the defaults of a new position there; they were written to the file.";
    EXPECT_EQ(messages, QStringList{expected});
    EXPECT_EQ(stored(file, "SELECT group_concat(PositionNames || ':' || BetonDicke, ',') FROM Menu03_Beton"),
              "Position 1:300.0,Position 1 (2):444.0");
    // Each position is reachable: a change reaches the renamed one's row.
    messages.clear();
    TypeThickness("450");
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Position 1 (2)'"), "450.0");
    EXPECT_EQ(stored(file, "SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames='Position 1'"), "300.0");
}

// Names that the position list cannot take as they are stay apart: two long
// names alike in their first 25 characters, and a second position of a
// 25-character name, each get a name of at most 25 characters of their own,
// and each position keeps its rows (the load rows, which only the name ties
// to a position, too).
TEST_P(FileFailures, ShortenedAndNumberedPositionNamesStayApartWithinTheirLength)
{
    TypeThickness("300");
    const QString base = saveAs("base.qzp");
    const QString longA(30, QChar(u'P')), longB = QString(29, QChar(u'P')) + "Q";
    const QString full(25, QChar(u'R'));
    struct Case {
        QString first, second, firstNow, secondNow;
    } cases[] = {{longA, longB, longA.left(25), longA.left(21) + " (2)"},
                 {full, full, full, full.left(21) + " (2)"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        QString sql = "UPDATE Menu07_LastGrid SET KraftN = 1;";
        for (const char* table : {"Menu01_Position", "Menu02_Schieneschraube", "Menu03_Beton", "Menu04_Bewehrung",
                                  "Menu05_Zulagebewehrung", "Menu06_Rbewehrung", "Menu07_Belastung",
                                  "Menu07_LastGrid"})
            sql += QString("UPDATE %1 SET PositionNames = '%2';"
                           "INSERT INTO %1 SELECT * FROM %1;"
                           "UPDATE %1 SET PositionNames = '%3' WHERE rowid = (SELECT max(rowid) FROM %1);")
                       .arg(table, c.first, c.second);
        sql += "UPDATE Menu03_Beton SET BetonDicke = 444 WHERE rowid = (SELECT max(rowid) FROM Menu03_Beton);"
               "UPDATE Menu07_LastGrid SET KraftN = 2 WHERE rowid = (SELECT max(rowid) FROM Menu07_LastGrid);";
        const QString file = fixture(base, QString("names%1.qzp").arg(++n), sql);
        open(file);
        ASSERT_EQ(data.workingFile(), file);
        const QList<Menu01PositionRow> list = rows->PositionList();
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].PositionNames, c.firstNow);
        EXPECT_EQ(list[1].PositionNames, c.secondNow);
        EXPECT_EQ(c.secondNow.size(), 25);
        // The second position's own rows, a load row among them.
        const QString where = " WHERE PositionNames = '" + c.secondNow + "'";
        EXPECT_EQ(stored(file, "SELECT group_concat(BetonDicke) FROM Menu03_Beton" + where), "444.0");
        if (c.first != c.second) {
            EXPECT_EQ(stored(file, "SELECT group_concat(KraftN) FROM Menu07_LastGrid" + where), "2.0");
        }
        EXPECT_EQ(stored(file, "SELECT group_concat(BetonDicke) FROM Menu03_Beton WHERE PositionNames = '"
                                   + c.firstNow + "'"),
                  "300.0");
        EXPECT_EQ(stored(file, "SELECT max(length(PositionNames)) FROM Menu01_Position"), "25");
        // The second position is named as renamed, under the name it had once cut.
        const QString renamed = QString(language() == 0 ? "\"%1\" heißt jetzt \"%2\"" : "\"%1\" is now \"%2\"")
                                    .arg(c.second.left(25), c.secondNow);
        EXPECT_TRUE(messages.join('\n').contains(renamed)) << messages.join('\n').toStdString();
    }
}

// A file from elsewhere with 1,011 positions whose long names share their
// first 25 characters: each is cut, and all but the first numbered apart.
// The message names the first ten changes and counts the rest, as the
// language writes numbers, so that its box and its OK button stay on the
// screen.
TEST_P(FileFailures, AMessageOfThousandsOfChangesListsTenAndCountsTheRest)
{
    const QString base = saveAs("base.qzp");
    const QString sql = brevanto::testing::AlikeLongNamesEdit(1011, 4).join(';') + ';';
    const QString file = fixture(base, "alike.qzp", sql);
    open(file);
    ASSERT_EQ(data.workingFile(), file);
    ASSERT_EQ(rows->PositionList().size(), 1011);
    const bool german = language() == 0;
    QStringList renamed;
    for (int k = 2; k <= 11; ++k)
        renamed << QString(german ? "\"%1\" heißt jetzt \"%2\"" : "\"%1\" is now \"%2\"")
                       .arg("Anschluss Stahlträger Ach", (k < 10 ? "Anschluss Stahlträger" : "Anschluss Stahlträge")
                                                               + QString(" (%1)").arg(k));
    const QString expected =
        (german ? "Die Datei enthielt mehrere Positionen gleichen Namens; sie wurden umbenannt:\n"
                : "The file held several positions of the same name; they were renamed:\n")
        + renamed.join('\n') + (german ? "\nund 1.000 weitere\n\n" : "\nand 1,000 more\n\n")
        + (german ? "Die Datei enthielt Werte, die die Seiten so nicht übernehmen; sie wurden anders gelesen:\n"
                    "Position \"Anschluss Stahlträger Ach\":\n"
                    "  Projektverwaltung → Position (Tabelle Menu01_Position, Spalte PositionNames): die ersten 25 "
                    "Zeichen (Text länger als sein Feld: gekürzt)\n"
                    "und 1.010 weitere"
                  : "The file held values the pages cannot take as stored; they were read otherwise:\n"
                    "Position \"Anschluss Stahlträger Ach\":\n"
                    "  Project administration → Position (table Menu01_Position, column PositionNames): the first "
                    "25 characters (text longer than its field: cut)\n"
                    "and 1,010 more");
    ASSERT_EQ(messages, QStringList{expected}) << messages.join('\n').toStdString();
    // The box the program shows it in fits the screen.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Veltrino"), messages[0], QMessageBox::Ok);
    EXPECT_LE(box.sizeHint().height(), box.screen()->availableGeometry().height());
}

// The class a file records and the class its stored list place names
// disagree (a file an older program changed, or one edited): which list
// wrote the place is unknown, so the position is designed with the weakest
// of the class recorded and the classes the place names in either list,
// and the message says so.
TEST_P(FileFailures, ARecordedClassAndAListPlaceThatDisagreeDesignWithTheWeakerSaid)
{
    const QString base = saveAs("base.qzp");
    const struct {
        const char* sql;
        const char* recorded;
        const char* listed;
        const char* designed;
        float cube;
    } cases[] = {
        // Place 9 is C50/60 in this computer's list and C40/50 in the list
        // with the cube entries: the recorded C30/37 is the weakest.
        {"UPDATE Menu03_Beton SET BetonguteWurfel = 37, Betongute = 8", "C30/37", "C40/50", "C30/37", 37},
        // Place 6 is C35/45 here and C30/37 in the list with the cube
        // entries: C30/37, weaker than the recorded C40/50 and than C35/45.
        {"UPDATE Menu03_Beton SET BetonguteWurfel = 50, Betongute = 5", "C40/50", "C30/37", "C30/37", 37},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString file = fixture(base, QString("classes%1.qzp").arg(++n), c.sql);
        open(file);
        ASSERT_EQ(data.workingFile(), file);
        EXPECT_EQ(Form03_Beton->CB_Beton->currentText(), c.designed);
        EXPECT_EQ(form->ds.ConcreteCubeStrength[form->ds.Betongute], c.cube);
        const QString line
            = QString(language() == 0 ? "Position \"Position 1\": aufgezeichnet %1, nach der Listenstelle %2 → %3"
                                      : "Position \"Position 1\": recorded %1, by the list place %2 → %3")
                  .arg(c.recorded, c.listed, c.designed);
        EXPECT_EQ(messages,
                  QStringList{(language() == 0 ? "Die aufgezeichnete Betongüte und ihre gespeicherte Listenstelle "
                                                 "nennen verschiedene Betongüten; bemessen wird mit der schwächeren:\n"
                                               : "The recorded concrete class and its stored list place name "
                                                 "different classes; the design uses the weaker one:\n")
                              + line});
    }
    // A recorded class beside no list place at all (NULL) is no
    // disagreement: the recorded class is designed with, without a word.
    const QString file = fixture(base, "classNull.qzp", "UPDATE Menu03_Beton SET BetonguteWurfel = 37, Betongute = NULL");
    open(file);
    ASSERT_EQ(data.workingFile(), file);
    EXPECT_EQ(Form03_Beton->CB_Beton->currentText(), "C30/37");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_P(FileFailures, SaveAsRemovesTheTemporariesOfAKilledSaveAs)
{
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QStringList stale = {".old.qzp.saving-" + QString::number(deadPid),
                               ".old.qzp.saving-" + QString::number(deadPid) + "-journal"};
    // pid 1 runs as long as the system does.
    const QString alive = ".busy.qzp.saving-1";
    for (const QString& name : stale + QStringList{alive}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    saveAs("new.qzp");
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(folder + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + alive));
}

INSTANTIATE_TEST_SUITE_P(Languages, FileFailures, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(info.param == 0 ? "German" : "English"); });

// Under a German locale a message writes numbers as the pages do, with a
// decimal comma; a recorded cube strength of no concrete class is named by
// the value the file holds (never "inf" or a rounded float), and the class
// it falls back to is the list's first, not the page's default.
struct GermanMessages : ::testing::Test, brevanto::testing::WiredProjectFile {
    GermanMessages() : WiredProjectFile("de_DE") {}
    void SetUp() override
    {
        WireProgram();
        data.seams.text = DataModuleText;
        form->FormShow();
        form->ds.Language = 0;
    }
    void TearDown() override { CloseProgram(); }
};

TEST_F(GermanMessages, NumbersAreWrittenAsThePagesWriteThemAndAStoredCubeAsStored)
{
    chosen = folder + "base.qzp";
    ASSERT_TRUE(data.SaveProjectAs());
    const QString base = chosen;
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"UPDATE Menu03_Beton SET Betongute = 3.7, BetonguteWurfel = NULL",
         "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte Betongute): Wert 3,7, gelesen als 0 "
         "(Listenstelle keine ganze Zahl: erster Eintrag)"},
        {"UPDATE Menu03_Beton SET BetonDicke = 1234.5",
         "  Beton, Betondeckung → Betondicke (mm) (Tabelle Menu03_Beton, Spalte BetonDicke): Wert 1234,5, "
         "gelesen als 1000 (außerhalb der Grenzen der Seite: nächste Grenze)"},
        {"UPDATE Menu03_Beton SET BetonguteWurfel = 9223372036854775807",
         "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte BetonguteWurfel): "
         "Wert 9223372036854775807, gelesen als C12/15 (Würfeldruckfestigkeit keiner Betongüte: erste Betongüte "
         "der Liste)"},
        {"UPDATE Menu03_Beton SET BetonguteWurfel = 1e300",
         "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte BetonguteWurfel): Wert 1e+300, "
         "gelesen als C12/15 (Würfeldruckfestigkeit keiner Betongüte: erste Betongüte der Liste)"},
        {"UPDATE Menu03_Beton SET BetonguteWurfel = 37.5",
         "  Beton, Betondeckung → Betongüte (Tabelle Menu03_Beton, Spalte BetonguteWurfel): Wert 37,5, "
         "gelesen als C12/15 (Würfeldruckfestigkeit keiner Betongüte: erste Betongüte der Liste)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString file = folder + QString("case%1.qzp").arg(++n);
        ASSERT_TRUE(QFile::copy(base, file));
        ASSERT_EQ(Sqlite3(file, c.sql), "");
        chosen = file;
        messages.clear();
        data.OpenProject();
        ASSERT_EQ(data.workingFile(), file) << messages.join('\n').toStdString();
        // Under the position, its page and field named as the windows name them.
        EXPECT_EQ(messages, QStringList{"Die Datei enthielt Werte, die die Seiten so nicht übernehmen; sie wurden "
                                        "anders gelesen:\nPosition \"Position 1\":\n"
                                        + QString::fromUtf8(c.expected)});
    }
    EXPECT_EQ(Form03_Beton->CB_Beton->currentText(), "C12/15");
}

// ---------------------------------------------------------------- settings

struct SettingsCase {
    const char* name;
    QByteArray ini;
    const char* expected;
};

TEST(SettingsAtStart, KeysOutOfRangeTakeTheirDefaultAndOneMessageNamesThem)
{
    const SettingsCase cases[] = {
        {"German", "[Language]\nLanguage=99\n[Standard]\nHintEnab=1000000000\nQZP_ETA=1000000000\n",
         "Diese Einstellungen waren ungültig und wurden auf ihre Vorgabewerte zurückgesetzt: "
         "Language, HintEnab, QZP_ETA"},
        {"English", "[Language]\nLanguage=1\n[Standard]\nHintEnab=7\nZusBetonEnab=1\n",
         "These settings were invalid and were reset to their defaults: HintEnab"},
        {"unreadable", QByteArray::fromHex("000102fffe2062696e617279"),
         "Die Einstellungsdatei %1 war unlesbar; sie wurde als %2 aufbewahrt, und alle Einstellungen "
         "wurden auf ihre Vorgabewerte zurückgesetzt."},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        {
            QFile ini(folder + "Veltrino.ini");
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(c.ini);
        }
        QStringList messages;
        {
            // The program's objects, wired as its start wires them.
            ProgramObjects program(folder);
            TForm00_Haupt& form = *Form00_Haupt;
            form.seams.checkInternetConnection = [] { return 1; };
            form.seams.startChecks = [] {};
            form.seams.showMessage = [&](const QString& m) { messages << m; };
            form.FormShow();
            EXPECT_GE(form.ds.Language, 0);
            EXPECT_LE(form.ds.Language, 2);
            EXPECT_EQ(form.ds.HintEnab, 1);
            EXPECT_EQ(form.ds.QZP_ETA, 1);
        }
        if (c.ini.contains('\0')) {
            // The file as the start found it is kept beside it.
            QFile bad(folder + "Veltrino.ini.bad");
            ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
            EXPECT_EQ(bad.readAll(), c.ini);
        }
        QString expected = QString::fromUtf8(c.expected);
        if (expected.contains("%1"))
            expected = expected.arg(QDir::toNativeSeparators(folder + "Veltrino.ini"),
                                    QDir::toNativeSeparators(folder + "Veltrino.ini.bad"));
        EXPECT_EQ(messages, QStringList{expected});
    }
}

// ---------------------------------------------------------------- whole program

TEST(WholeProgram, StartsAndClosesCleanly)
{
    // Run under the sanitizers this covers what every exit tears down: the
    // side bar with the position list and its tree, the data module and the
    // scratch file.
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    int terminated = 0;
    QString scratch;
    {
        // The start's update check reaches nothing but this computer.
        QFile ini(folder + "Veltrino.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Online]\nProbeHost=127.0.0.1\nProbePort=9\nUpdateHost=127.0.0.1\nUpdatePort=9\n");
        ini.close();
        ProgramObjects objects(folder);
        Form00_Haupt->seams.checkInternetConnection = [] { return 1; };
        Form00_Haupt->seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
        Form00_Haupt->seams.showMessage = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        Form00_Haupt->seams.terminate = [&] { ++terminated; };
        objects.Start();
        Form00_Haupt->show();
        QCoreApplication::processEvents();
        scratch = DataModule1->workingFile();
        EXPECT_TRUE(QFileInfo::exists(scratch)) << scratch.toStdString();
        Form00_Haupt->close();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_EQ(Form00_Haupt, nullptr);
    EXPECT_EQ(DataModule1, nullptr);
}

} // namespace
