// Entry point of the benchmarks: the one application object of the run
// lives on main's stack around all benchmarks,
// so that it goes before the program's static objects and Qt's own. A
// benchmark that stops with an error (state.SkipWithError: its work did not
// do what it times) makes the run end with exit code 1. The library's own
// flags choose the display (--benchmark_format=console|json|csv, colours by
// --benchmark_color) and the file (--benchmark_out).
#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Hands every report on to the display the library's flags chose, counting
// the benchmarks that stopped with an error.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCountingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}
    int errors = 0;
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                ++errors;
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

private:
    benchmark::BenchmarkReporter* display_;
};

} // namespace

int main(int argc, char** argv)
{
    // Without a display the windows are offscreen; the 3D frames need a
    // display with OpenGL (an X server, under Xvfb Mesa's software GL).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The library reads its flags (--benchmark_min_time=0.01) with the C
    // library's number conversion: before the application object takes
    // the numeric locale from the environment (a decimal comma in German).
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    // The library's default display, made after Initialize has read the flags.
    ErrorCountingReporter report(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return report.errors == 0 ? 0 : 1;
}
