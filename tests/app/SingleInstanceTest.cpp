#include "app/SingleInstance.h"

#include "app/FormOption.h"
#include "app/FormUpdate.h"
#include "app/Program.h"
#include "pages/Form03_Beton.h"
#include "widgets/CategoryPanel.h"
#include "project/support/ProjectFileFixture.h"
#include "support/ProgramFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include <sys/types.h>

using brevanto::SingleInstanceGuard;

TEST(SingleInstanceGuard, SecondCopyIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("Veltrino-KLVA.lock");
    {
        SingleInstanceGuard first(lock);
        EXPECT_FALSE(first.otherCopyRunning());
        SingleInstanceGuard second(lock);
        EXPECT_TRUE(second.otherCopyRunning());
    }
    // The lock ends with its holder; the lock file left behind does not block.
    SingleInstanceGuard next(lock);
    EXPECT_FALSE(next.otherCopyRunning());
}

TEST(SingleInstanceGuard, UnusableLockFileLetsTheStartGoOn)
{
    SingleInstanceGuard g("/nonexistent/dir/Veltrino-KLVA.lock");
    EXPECT_FALSE(g.otherCopyRunning());
}

TEST(SingleInstanceGuard, ARestartedCopyWaitsForTheOneBeforeToEnd)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("Veltrino-KLVA.lock");
    auto before = std::make_unique<SingleInstanceGuard>(lock);
    std::thread ending([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        before.reset();
    });
    QElapsedTimer clock;
    clock.start();
    SingleInstanceGuard next(lock, 10000);
    ending.join();
    EXPECT_FALSE(next.otherCopyRunning());
    EXPECT_GE(clock.elapsed(), 250);
    // A copy that does not end within the wait counts as running.
    SingleInstanceGuard third(lock, 200);
    EXPECT_TRUE(third.otherCopyRunning());
}

// ---------------------------------------------------------------- restart

using namespace brevanto;

namespace {

// A restart through the program's own windows: the program runs its event
// loop, the command ends it. `old` is the program as the test runs it, with
// the single-instance guard its start takes; the program that follows is a
// real second process of the program, started with the restart command
// line, which reports its start and ends on its own (BREVANTO_STARTUP_REPORT).
struct Restart : brevanto::test::ProgramFixture {
    brevanto::test::EnvironmentScope report{"BREVANTO_STARTUP_REPORT", "1"};
    std::optional<SingleInstanceGuard> guard;
    QStringList asked;
    qint64 successor = 0;
    QString scratch;

    void SetUp() override
    {
        guard.emplace();
        ASSERT_FALSE(guard->otherCopyRunning());
        createProgram();
        form->seams.askYesNoCancel = [this](const QString& text, const QString&) {
            asked << text;
            return mrCancel;
        };
        form->seams.startSuccessor = [this](const QString& project) {
            successor = StartSuccessor(BREVANTO_PROGRAM_BINARY, project);
        };
        startProgram();
        scratch = folder + "Projects/Project.qzp1";
        ASSERT_TRUE(QFileInfo::exists(scratch));
    }
    void TearDown() override
    {
        if (successor > 0 && Alive(successor))
            ::kill(pid_t(successor), SIGKILL);
        ProgramFixture::TearDown();
    }
    static void TypeThickness(const QString& text)
    {
        Form03_Beton->E_BetonDicke->setText(text);
        Form03_Beton->E_BetonDickeExit();
    }
    // Types into the thickness field and stays there: the value is on the
    // page only, as long as the field keeps the focus.
    void TypeThicknessAndStay(const QString& text)
    {
        QApplication::setActiveWindow(form);
        form->CategoryPanel3->expand();
        Form03_Beton->E_BetonDicke->setFocus();
        Form03_Beton->E_BetonDicke->setText(text);
        ASSERT_EQ(QApplication::focusWidget(), Form03_Beton->E_BetonDicke);
    }
    // Runs the program's event loop with `command` as its first event; true
    // when the command ended the run (the limit did not).
    static bool RunsUntilTheCommandEndsIt(const std::function<void()>& command)
    {
        bool limitReached = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            limitReached = true;
            QCoreApplication::exit(1);
        });
        limit.start(15000);
        QTimer::singleShot(0, command);
        const int code = QCoreApplication::exec();
        return !limitReached && code == 0;
    }
    static void SaveStyle(int index)
    {
        // The options window is modal: its page is chosen and saved from
        // within its own loop.
        QTimer::singleShot(0, [index] {
            FormOption->LB_Option->setCurrentRow(1);
            FormOption->LB_OptionClick();
            FormOption->skinPage()->LB_Skins->setCurrentRow(index);
            FormOption->BitBtn_Save->click();
        });
        Form00_Haupt->SpBtn_Option->click();
    }
    // A process that has ended (or waits only to be reaped) is not alive.
    static bool Alive(qint64 pid)
    {
        if (::kill(pid_t(pid), 0) != 0)
            return false;
        QFile stat(QString("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end < 0 || line.mid(end + 2, 1) != "Z";
    }
    QByteArray settings() const
    {
        QFile ini(SettingsFilePath(folder));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
};

} // namespace

// Options → appearance → Save: the program ends without the close question,
// with the settings written; the program that follows waits for it to end,
// and then takes over the project that was open, the unnamed project's
// scratch file included, without making it anew.
TEST_F(Restart, AStoredStyleEndsTheProgramFirstAndTheNextOpensItsProject)
{
    const struct {
        const char* name;
        bool named;
    } cases[] = {{"unnamed project", false}, {"named project", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!program)
            SetUp();
        QString project = scratch;
        if (c.named) {
            project = dir.path() + "/Brücke.qzp";
            data->seams.saveFileName = [&](const QString&, const QString&, const QString&) { return project; };
            form->SpBtn_PrjNewClick();
            ASSERT_EQ(data->workingFile(), project);
        }
        TypeThickness("300");
        ASSERT_EQ(brevanto::test::Sqlite3(project, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");

        ASSERT_TRUE(RunsUntilTheCommandEndsIt([] { SaveStyle(4); }));
        EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
        EXPECT_TRUE(settings().contains("SapphireKamri")) << settings().toStdString();
        ASSERT_GT(successor, 0);

        // The one that follows waits while this one has not ended: it
        // neither gives up nor touches the project.
        QTest::qWait(1500);
        EXPECT_TRUE(Alive(successor));
        EXPECT_EQ(brevanto::test::Sqlite3(project, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");

        // This program ends as its run does: the objects go, then the guard.
        program.reset();
        guard.reset();
        QDeadlineTimer deadline(60000);
        while (Alive(successor) && !deadline.hasExpired())
            QThread::msleep(50);
        ASSERT_FALSE(Alive(successor)) << "the restarted program did not start and end";
        successor = 0;

        // The project as it was, and taken over: a scratch file made anew
        // would hold the new project's thickness; a named project opened
        // drops the scratch file the restarted program began with.
        EXPECT_EQ(brevanto::test::Sqlite3(project, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");
        EXPECT_EQ(brevanto::test::Sqlite3(project, "SELECT count(*) FROM Menu01_Position"), "1");
        EXPECT_EQ(QFileInfo::exists(scratch), !c.named);
        asked.clear();
    }
}

// A value still being typed when the style is saved or the update
// installed (its field has the focus, the modal window on top of it) is in
// the project file when the program has ended: nothing typed is lost.
TEST_F(Restart, AValueBeingTypedIsInTheFileWhenTheProgramEnds)
{
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"style saved", [] { SaveStyle(4); }},
        {"update installed",
         [] {
             FormUpdate->seams.checkInternetConnection = [] { return 1; };
             QTimer::singleShot(0, [] { FormUpdate->BitBtn_InstallClick(); });
             FormUpdate->exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!program)
            SetUp();
        TypeThicknessAndStay("310");
        ASSERT_TRUE(RunsUntilTheCommandEndsIt(c.command));
        EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
        EXPECT_EQ(brevanto::test::Sqlite3(scratch, "SELECT BetonDicke FROM Menu03_Beton"), "310.0");
        if (successor > 0)
            ::kill(pid_t(successor), SIGKILL);
        successor = 0;
        program.reset();
        guard.reset();
        asked.clear();
    }
}

// The update window's Install ends the program in the same way: no close
// question, the settings written, the project file as it was.
TEST_F(Restart, InstallEndsTheProgramWithoutTheCloseQuestion)
{
    TypeThickness("300");
    ASSERT_TRUE(RunsUntilTheCommandEndsIt([] { FormUpdate->BitBtn_InstallClick(); }));
    EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    EXPECT_EQ(brevanto::test::Sqlite3(scratch, "SELECT BetonDicke FROM Menu03_Beton"), "300.0");
    EXPECT_EQ(successor, 0);
}

// The program that follows a restart cannot take the scratch file over (it
// is gone, or damaged): it says so and works on a scratch file of its own,
// never on a project that lives in memory only.
struct RestartTakeOver : brevanto::test::ProgramFixture {};

TEST_F(RestartTakeOver, AScratchFileThatCannotBeTakenOverIsMadeAnew)
{
    const struct {
        const char* name;
        QByteArray content; // empty: no file
    } cases[] = {{"gone", QByteArray()}, {"damaged", QByteArray(8192, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        createProgram();
        const QString scratch = folder + "Projects/Project.qzp1";
        QDir().mkpath(folder + "Projects");
        QFile::remove(scratch);
        if (!c.content.isEmpty()) {
            QFile f(scratch);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        form->ReopenAtStart(scratch);
        startProgram();
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].contains(scratch)) << messages[0].toStdString();
        EXPECT_EQ(data->workingFile(), scratch);
        EXPECT_EQ(brevanto::test::Sqlite3(scratch, "SELECT count(*) FROM Menu01_Position"), "1");
        EXPECT_TRUE(form->ds.LeztePrj_Pfad.isEmpty());
        messages.clear();
        program.reset();
    }
}
