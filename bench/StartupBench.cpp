// Start of the program up to the first paint of its main window, the
// splash's fixed delay left out: the real program runs with
// BREVANTO_STARTUP_REPORT set (offscreen, a program folder of its own), lets
// the splash go as soon as the start-up work is done and reports the time
// from its own start to the first paint ("inside_ms"). The time of the
// iteration is taken from the process start here to that report, so it
// holds loading the program and its libraries too. Target: 300 ms.
#include "bench/Repeats.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace brevanto {
namespace {

void BM_StartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir programDir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BREVANTO_STARTUP_REPORT"), QStringLiteral("1"));
    env.insert(QStringLiteral("BREVANTO_PROGRAM_DIR"), programDir.path());
    // A runtime folder of its own, where the program keeps its lock against
    // a second copy: a copy running elsewhere on the machine (an engineer's
    // session) does not turn these starts away.
    const QString runtime = programDir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    double inside = 0, worst = 0;
    int runs = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer t;
        t.start();
        program.start(QStringLiteral(BREVANTO_PROGRAM_BINARY), {});
        QByteArray out;
        while (!out.contains('\n') && program.waitForReadyRead(20000)) out += program.readAllStandardOutput();
        const double seconds = static_cast<double>(t.nsecsElapsed()) * 1e-9;
        program.waitForFinished(20000);
        if (!out.startsWith("startup_ms=")) {
            state.SkipWithError("the program did not report its first paint");
            break;
        }
        state.SetIterationTime(seconds);
        inside += out.mid(11).trimmed().toDouble();
        worst = std::max(worst, seconds * 1e3);
        ++runs;
    }
    if (runs > 0) {
        state.counters["inside_ms"] = inside / runs;
        state.counters["worst_ms"] = worst;
    }
}
BENCHMARK(BM_StartToFirstPaint)->Iterations(bench::Repeats(10))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
