// A process killed (SIGKILL) while it writes the project file leaves a file
// that passes the integrity check and holds each operation whole: every row
// shows the values from before or after the last operation, never a mix;
// and no operation it had committed is lost, also where its commits did not
// wait for the disk (a page change's quick commits).

#include "support/ChildProcess.h"
#include "support/ProjectFileFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

using namespace brevanto;
using namespace brevanto::test;

namespace {

const char* kChildFileVariable = "BREVANTO_WRITING_CHILD_FILE";
const char* kChildQuickVariable = "BREVANTO_WRITING_CHILD_QUICK";
const QStringList kPositions = {"A", "O'Brien", "C"};
constexpr int kLoadRowsPerPosition = 3;
// What the child reports on its standard output, one line each.
const char* kOpened = "opened";
const char* kCommitted = "committed";

// Reads the child's lines until `line` comes, at most `ms` milliseconds.
bool WaitForLine(QProcess& child, const QByteArray& line, QByteArray& seen, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!seen.split('\n').contains(line)) {
        if (deadline.hasExpired() || !child.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        seen += child.readAllStandardOutput();
    }
    return true;
}

// One operation of the writer: every position's concrete row and load rows
// take the value v.
void WriteOperation(ProjectFile& f, int v)
{
    ProjectFile::Transaction t(f);
    for (const QString& p : kPositions) {
        const float x = float(v);
        f.update(Menu03BetonRow{.PositionNames = p, .BetonDicke = x, .Randabstand1 = x,
                                .Randabstand2 = x, .Randabstand3 = x, .Randabstand4 = x},
                 {"BetonDicke", "Randabstand1", "Randabstand2", "Randabstand3", "Randabstand4"}, p);
        f.deleteRows(TableOf<Menu07LastGridRow>(), p);
        for (int i = 1; i <= kLoadRowsPerPosition; ++i)
            f.insert(Menu07LastGridRow{.PositionNames = p, .LastNames = QString("Last %1").arg(i),
                                       .KraftN = x, .KraftX1 = x, .KraftX2 = x});
    }
    t.commit();
}

// The child process of the test below: writes until it is killed.
int WriteUntilKilled()
{
    ProjectFile f;
    f.open(qEnvironmentVariable(kChildFileVariable));
    f.setQuickCommits(qEnvironmentVariableIsSet(kChildQuickVariable));
    std::printf("%s\n", kOpened);
    std::fflush(stdout);
    WriteOperation(f, 1);
    std::printf("%s\n", kCommitted);
    std::fflush(stdout);
    for (int v = 2;; ++v) {
        WriteOperation(f, v % 1000);
        // Each value once committed: the file must hold it or a later one.
        std::printf("v%d\n", v % 1000);
        std::fflush(stdout);
    }
}
const bool kWriterRegistered = RegisterChildMain("WritingChild", WriteUntilKilled);

} // namespace

// Kills the writer at random moments, through quick commits or commits that
// wait for the disk, and looks at what it left in `p`.
static void KillWriterAndCheckWhatItLeft(const QString& p, bool quick)
{
    {
        ProjectFile f;
        f.create(p);
        for (const QString& name : kPositions) {
            f.insert(Menu01PositionRow{0, name, 1});
            f.insert(Menu03BetonRow{.PositionNames = name});
        }
        WriteOperation(f, 0);
    }
    QRandomGenerator random(20261212);
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        QProcessEnvironment env = ChildEnvironment("WritingChild");
        env.insert(kChildFileVariable, p);
        if (quick)
            env.insert(kChildQuickVariable, "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray seen;
        ASSERT_TRUE(WaitForLine(child, kOpened, seen)) << "the child did not open the file: " << seen.data();
        ASSERT_TRUE(WaitForLine(child, kCommitted, seen)) << "the child did not commit: " << seen.data();
        // A random moment of its writing, anywhere in an operation.
        QThread::usleep(random.bounded(150000));
        child.kill(); // SIGKILL
        child.waitForFinished(10000);
        seen += child.readAllStandardOutput();
        // The last value the child reported committed, and the one after it
        // (committed, not yet reported).
        int reported = 1;
        for (const QByteArray& line : seen.split('\n'))
            if (line.startsWith('v'))
                reported = line.mid(1).toInt();
        const QStringList committed = {QString::number(reported) + ".0",
                                       QString::number((reported + 1) % 1000) + ".0"};

        // The program opens what the killed writer left (with its log).
        if (round % 2 == 0) {
            ProjectFile reopened;
            ASSERT_NO_THROW(reopened.open(p)) << "round " << round;
        }
        ASSERT_EQ(Sqlite3(p, "PRAGMA integrity_check"), "ok") << "round " << round;
        // One value in every written column of every row.
        const QString concrete = Sqlite3(
            p, "SELECT count(DISTINCT BetonDicke), count(*) FROM Menu03_Beton "
               "WHERE BetonDicke=Randabstand1 AND BetonDicke=Randabstand2 "
               "AND BetonDicke=Randabstand3 AND BetonDicke=Randabstand4");
        EXPECT_EQ(concrete, "1|3") << "round " << round;
        const QString loads = Sqlite3(
            p, "SELECT count(DISTINCT KraftN), count(*), (SELECT BetonDicke FROM Menu03_Beton LIMIT 1) = "
               "(SELECT KraftN FROM Menu07_LastGrid LIMIT 1) FROM Menu07_LastGrid "
               "WHERE KraftN=KraftX1 AND KraftX1=KraftX2");
        EXPECT_EQ(loads, "1|9|1") << "round " << round;
        EXPECT_TRUE(committed.contains(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton LIMIT 1")))
            << "round " << round << ": reported " << reported;
    }
    // The children did write: the value moved on from the first one.
    EXPECT_NE(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton LIMIT 1"), "0.0");
}

TEST_F(ProjectFileFixture, KilledWriterLeavesEveryOperationWholeOrNotAtAll)
{
    KillWriterAndCheckWhatItLeft(path("kill.qzp"), false);
}

// A page change commits without waiting for the disk: the system's cache,
// which outlives the process, holds the journal and the file's pages.
TEST_F(ProjectFileFixture, KilledWriterOfQuickCommitsLosesNoneAndLeavesEachWholeOrNotAtAll)
{
    KillWriterAndCheckWhatItLeft(path("kill.qzp"), true);
}
