// Another program may cut the project file's side files (a journal, a log,
// a log's index) at any moment: a sync tool, a clean-up script, a second
// engineer's program. Nothing of them is mapped into this process's memory,
// so a cut is at worst an error of one statement, never a signal that ends
// the program, and a change committed after it is in the file.

#include "support/ChildProcess.h"
#include "support/ProjectFileFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <unistd.h>

using namespace brevanto;
using namespace brevanto::test;

namespace {

const char* kCutFileVariable = "BREVANTO_CUT_CHILD_FILE";
constexpr int kChildWrites = 150;

// The child: page writes of the concrete thickness, one operation each, as
// an engineer types; a write refused (a statement's error) is reported and
// the next one goes on. Its last line names the last value committed.
int WriteWhileSideFilesAreCut()
{
    ProjectFile f;
    f.open(qEnvironmentVariable(kCutFileVariable));
    std::printf("opened\n");
    std::fflush(stdout);
    int committed = 0;
    for (int v = 1; v <= kChildWrites; ++v) {
        try {
            ProjectFile::Transaction t(f);
            f.update(Menu03BetonRow{.PositionNames = "A", .BetonDicke = float(100 + v)}, {"BetonDicke"},
                     QStringLiteral("A"));
            t.commit();
            committed = 100 + v;
        } catch (const ProjectFileError& e) {
            std::printf("refused: %s\n", qPrintable(e.detail));
        }
    }
    std::printf("last %d\n", committed);
    std::fflush(stdout);
    return 0;
}
const bool kCutChildRegistered = RegisterChildMain("SideFileCutChild", WriteWhileSideFilesAreCut);

// The files of this process's memory maps whose name begins with `prefix`.
QStringList MappedFiles(const QString& prefix)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf('/');
        if (at >= 0 && QString::fromUtf8(line.mid(at)).startsWith(prefix))
            found << QString::fromUtf8(line.mid(at));
    }
    return found;
}

} // namespace

TEST_F(ProjectFileFixture, CuttingTheSideFilesDuringWritesNeverEndsTheProgram)
{
    const QString p = path("cut.qzp");
    {
        ProjectFile f;
        f.create(p);
        f.insert(Menu01PositionRow{0, "A", 1});
        f.insert(Menu03BetonRow{.PositionNames = "A", .BetonDicke = 100});
    }
    QProcess child;
    QProcessEnvironment env = ChildEnvironment("SideFileCutChild");
    env.insert(kCutFileVariable, p);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray seen;
    QDeadlineTimer opened(20000);
    while (!seen.contains("opened\n") && !opened.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        seen += child.readAllStandardOutput();
    }
    ASSERT_TRUE(seen.contains("opened\n")) << seen.data();
    // Every side file SQLite may keep beside the project, cut to nothing at
    // random moments while the child writes.
    QRandomGenerator random(84);
    const QStringList sides = {p + "-shm", p + "-wal", p + "-journal"};
    while (child.state() == QProcess::Running) {
        for (const QString& side : sides)
            if (QFileInfo::exists(side))
                (void)::truncate(QFile::encodeName(side).constData(), 0);
        QThread::usleep(random.bounded(3000));
        child.waitForFinished(0);
    }
    child.waitForFinished(20000);
    seen += child.readAllStandardOutput();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the writer ended by a signal: " << seen.right(400).data();
    ASSERT_EQ(child.exitCode(), 0) << seen.right(400).data();
    // The last value the child committed is what the file holds.
    const int at = seen.lastIndexOf("last ");
    ASSERT_GE(at, 0) << seen.right(400).data();
    const int last = seen.mid(at + 5).trimmed().toInt();
    EXPECT_GT(last, 100);
    EXPECT_EQ(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton"), QString::number(last) + ".0");
    EXPECT_EQ(Sqlite3(p, "PRAGMA integrity_check"), "ok");
}

// No file of the project is mapped into memory: neither while the program
// changes a file nor while it reads one another program left in the
// write-ahead log, whose log index (-shm) another program may cut.
TEST_F(ProjectFileFixture, NoFileOfTheProjectIsMappedIntoMemory)
{
    const struct {
        const char* name;
        bool foundInLog;
    } cases[] = {{"changed by the program", false}, {"found in the write-ahead log", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = path(QString("mapped-%1.qzp").arg(int(c.foundInLog)));
        {
            ProjectFile f;
            f.create(p);
            f.insert(Menu01PositionRow{0, "A", 1});
            f.insert(Menu03BetonRow{.PositionNames = "A", .BetonDicke = 100});
        }
        if (c.foundInLog) {
            ASSERT_EQ(Sqlite3(p, QStringList{".dbconfig no_ckpt_on_close on", "PRAGMA journal_mode=WAL",
                                             "UPDATE Menu03_Beton SET BetonDicke = 321"}),
                      "no_ckpt_on_close on\nwal");
            ASSERT_GT(QFileInfo(p + "-wal").size(), 0);
        }
        ProjectFile f;
        f.open(p);
        const auto row = f.readOne<Menu03BetonRow>(QStringLiteral("A"), ReadContext{});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->BetonDicke, c.foundInLog ? 321.f : 100.f);
        for (int v = 1; v <= 3; ++v) {
            ProjectFile::Transaction t(f);
            f.update(Menu03BetonRow{.PositionNames = "A", .BetonDicke = float(200 + v)}, {"BetonDicke"},
                     QStringLiteral("A"));
            t.commit();
        }
        EXPECT_EQ(MappedFiles(p), QStringList{});
        f.close();
        EXPECT_EQ(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton"), "203.0");
    }
}
