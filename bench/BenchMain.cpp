// Entry point of the benchmarks: the one application object of the run
// lives on main's stack around all benchmarks,
// so that it goes before the program's static objects and Qt's own. A
// benchmark that stops with an error (state.SkipWithError: its work did not
// do what it times) makes the run end with exit code 1.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

// The console report, counting the benchmarks that stopped with an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, not in a log.
    ErrorCountingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    int errors = 0;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                ++errors;
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Without a display the windows are offscreen; the 3D frames need a
    // display with OpenGL (an X server, under Xvfb Mesa's software GL).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorCountingReporter report;
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return report.errors == 0 ? 0 : 1;
}
