// A synthetic report of 20 pages, each with its frame and about 250 items
// (rows of text cells with symbol cells and rules, as a long-form proof
// section lays them out): building the page model (target 20 ms), writing
// the PDF to memory (500 ms) and rastering every page at 96 dpi (500 ms).
#include "bench/OffscreenApplication.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "report/ReportRenderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace brevanto {
namespace {

// Both the page at which the build loop stops and the divisor of items_per_page. The benchmark
// names spell out 20 themselves, so a change here has to be carried into them.
constexpr int kPages = 20;

// Fills the layout row by row through its ReportCell fields: each AddCell takes what they hold at
// that moment, so a cell sets only what differs from the one before it. The loop ends only on the
// page numbered kPages, so it relies on CheckPageBreak to advance ReportPageCounter.
void BuildSyntheticReport(ReportLayout& layout)
{
    layout.Header = {QStringLiteral("Ingenieurbüro Groß & Partner\nHafenstraße 12\n20457 Hamburg"),
                     QStringLiteral("Bearbeiter"), QStringLiteral("Jürgen Weiß"),
                     QStringLiteral("Bauvorhaben"), QStringLiteral("Logistikhalle Süd"),
                     QStringLiteral("Bauteil"), QStringLiteral("Decke"), QStringLiteral("Datum")};
    layout.VersionText = QStringLiteral("1.1.0.4");
    layout.BracketVariant = 1;
    layout.StartReport();
    layout.NewPage();
    int row = 0;
    while (true) {
        // One proof row: label, symbol, formula text, value, and a rule.
        layout.ReportCellTop = layout.ReportCursorY;
        layout.ReportCellWidth = 794;
        layout.ReportCellHeight = 16;
        layout.ReportCellFontSize = 8;
        layout.ReportCellLeft = layout.ReportLeftX;
        layout.ReportCellFontName = QStringLiteral("Arial");
        // Labels run from 1 to 50 and start again: row 49 gives 50, row 50 gives 1.
        layout.ReportCellText = QStringLiteral("Nachweis Anker / Schiene (Anker %1)").arg(row % 50 + 1);
        layout.AddCellBold();
        layout.ReportCellLeft = 263;
        layout.ReportCellFontName = QStringLiteral("Symbol");
        layout.ReportCellText = QStringLiteral("b");
        layout.AddCell();
        layout.ReportCellLeft = 275;
        layout.ReportCellFontName = QStringLiteral("Arial");
        layout.ReportCellText = QStringLiteral("= N / N = 12.5 / 33.2999992370605 = 0.38");
        layout.AddCell();
        // Font name, top, size and width carry over from the cell before.
        layout.ReportCellLeft = 560;
        layout.ReportCellText = QStringLiteral("OK");
        layout.AddCell();
        ReportLine rule;
        // The rule's y has 82 added to the cursor, while ReportCellTop takes the bare cursor: at
        // cursor 100 the rule lies at 197.
        rule.from = QPointF(13, 82 + layout.ReportCursorY + 15);
        rule.to = QPointF(650, 82 + layout.ReportCursorY + 15);
        // Cycles through the pen style values 0 to 4, so row 7 gets style 2.
        rule.style = static_cast<ReportPenStyle>(row % 5);
        rule.width = 0.5f;
        layout.AddPageItem(rule);
        ++row;
        layout.ReportCursorY += 18;
        // Tested before CheckPageBreak, so that the full last page ends the build instead of
        // leading to another page.
        if (layout.ReportCursorY >= kReportPageBreakY && layout.ReportPageCounter == kPages)
            break;
        layout.CheckPageBreak();
    }
    // Numbered as the report window's build leaves its pages.
    NumberPages(layout.Report);
}

void BM_ReportModel20Pages(benchmark::State& state)
{
    OffscreenApplication();
    size_t items = 0;
    for (auto _ : state) {
        // Built anew in each pass, so setting up and freeing the layout count towards the time.
        ReportLayout layout;
        BuildSyntheticReport(layout);
        // Reset so that the counter shows one report's items and not the sum over all passes.
        items = 0;
        for (const ReportPage& page : layout.Report.pages)
            items += page.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items_per_page"] = static_cast<double>(items) / kPages;
}
BENCHMARK(BM_ReportModel20Pages)->Unit(benchmark::kMillisecond);

void BM_ReportPdf20PagesToMemory(benchmark::State& state)
{
    OffscreenApplication();
    ReportLayout layout;
    // Built once ahead of the loop: only the PDF writing is timed.
    BuildSyntheticReport(layout);
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!WriteReportPdf(layout.Report, buffer))
            state.SkipWithError("PDF not written");
        size = buffer.size();
    }
    state.counters["pdf_kB"] = static_cast<double>(size) / 1024;
}
BENCHMARK(BM_ReportPdf20PagesToMemory)->Unit(benchmark::kMillisecond);

void BM_ReportRaster20PagesAt96Dpi(benchmark::State& state)
{
    OffscreenApplication();
    ReportLayout layout;
    BuildSyntheticReport(layout);
    // A4 at 96 dpi: 210 mm / 25.4 * 96 = 793.7 and 297 mm / 25.4 * 96 = 1122.5, rounded up. One
    // image serves all pages, which keeps its allocation out of the time.
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(layout.Report.pages.size()); ++i) {
            // Clears the page drawn before; a new QImage also starts with undefined pixels.
            image.fill(Qt::white);
            // Lives for one page only, so painting has ended before the next fill.
            QPainter painter(&image);
            RenderReportPage(painter, layout.Report, i);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReportRaster20PagesAt96Dpi)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
