// Nothing collides on the printed pages: over a table of designed positions
// (each bracket variant, each reinforcement kind, one and fifty loads,
// characteristic loads) in the three languages, the long and the short
// form are built, everything drawn lies on the paper's printable area, no
// two texts of a page overlap and no drawn line runs through a text,
// measured both on the page model with the renderer's fonts and on the
// printed PDF as poppler reads its words.
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/LayoutPositions.h"
#include "tests/report/support/PageCollisions.h"
#include "tests/report/support/PdfCollisions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

using namespace brevanto;
using brevanto::testing::DocumentCollisions;
using brevanto::testing::FiftyLoads;
using brevanto::testing::kLayoutCases;
using brevanto::testing::LayoutCase;
using brevanto::testing::DocumentOverhangs;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;
using brevanto::testing::PageInks;
using brevanto::testing::PdfDocumentCollisions;

namespace {

// How the collisions are measured: on the page model with the renderer's
// fonts, or on the printed PDF by the word boxes poppler reads.
enum class Measure { PageModel, PrintedPdf };

// The report of a kind for the position in a language; every page's
// collisions, each with its page.
QStringList Collisions(LongFormPosition& position, int language, int kind, const char* name,
                       Measure measure = Measure::PageModel)
{
    DesignState& ds = position.ds;
    LongFormReport report(ds, language);
    ds.ReportKind = kind;
    report.form.ReportFigureHeight = 433;
    report.form.BracketVariant = ds.KonBerJ;
    report.form.Language = language;
    ds.ReportSectionNo = 0;
    if (kind == ReportVariant::Long)
        report.form.BuildLangform();
    else
        report.form.BuildKurzform();
    EXPECT_FALSE(report.form.Report.pages.empty());
    // BREVANTO_KEEP_REPORT_PDF names a folder that keeps each report as PDF
    // for a look at the pages.
    if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_REPORT_PDF"); !keep.isEmpty())
        WriteReportPdfFile(report.form.Report, QStringLiteral("%1/%2-%3-%4.pdf")
                                                   .arg(keep, QLatin1String(name),
                                                        kind == ReportVariant::Long ? "long" : "short")
                                                   .arg(language));
    if (measure == Measure::PrintedPdf) {
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        EXPECT_TRUE(WriteReportPdfFile(report.form.Report, pdf).ok());
        return PdfDocumentCollisions(report.form.Report, pdf);
    }
    // Everything drawn lies wholly on the paper.
    return DocumentOverhangs(report.form.Report) + DocumentCollisions(report.form.Report);
}

// Every collision of both forms of the position in the three languages,
// each with its form and language.
QStringList EveryFormAndLanguage(const std::function<void(LongFormPosition&)>& change, const char* name,
                                 Measure measure)
{
    QStringList found;
    brevanto::testing::InEachLanguage(change, [&](LongFormPosition& position, int language) {
        for (const int kind : {ReportVariant::Long, ReportVariant::Short})
            for (const QString& c : Collisions(position, language, kind, name, measure))
                found << QStringLiteral("%1 form, language %2, %3")
                             .arg(kind == ReportVariant::Long ? "long" : "short")
                             .arg(language)
                             .arg(c);
    });
    return found;
}

struct ReportCollisions : ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReportCollisions, NoTextOverlapsATextOrALineInEitherFormOrLanguage)
{
    const LayoutCase& c = GetParam();
    for (int language : {0, 1, 2}) {
        LongFormPosition position(c.change);
        ApplyDesignStateTexts(position.ds, language);
        position.ds.Language = language;
        for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
            const QStringList found = Collisions(position, language, kind, c.name);
            EXPECT_TRUE(found.isEmpty()) << c.name << (kind == ReportVariant::Long ? " long" : " short")
                                         << " form, language " << language << ": " << found.size()
                                         << " collisions\n"
                                         << found.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Fifty loads 25 apart: the member views of the first page carry a label
// longer than the member face below the channel is deep at every load, and
// a chain of load distances denser than its numbers are wide; the proof
// pages run over several pages.
TEST(ReportCollisionsOfFiftyLoads, NoTextOverlapsATextOrALineOnAnyPage)
{
    for (int language : {0, 1, 2}) {
        LongFormPosition position(FiftyLoads);
        ApplyDesignStateTexts(position.ds, language);
        position.ds.Language = language;
        for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
            const QStringList found = Collisions(position, language, kind, "FiftyLoads");
            EXPECT_TRUE(found.isEmpty()) << (kind == ReportVariant::Long ? "long" : "short") << " form, language "
                                         << language << ": " << found.size() << " collisions\n"
                                         << found.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Printed to PDF and read back with poppler, every word's box stays clear
// of every other word and of every drawn line: the load labels of the
// member views off their arrowheads and off the line under the figure, the
// dimension numbers off the member, the indices of the formula pages off
// the row above.
struct PrintedReportCollisions : ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintedReportCollisions, NoWordOverlapsAWordOrALineInEitherFormOrLanguage)
{
    const LayoutCase& c = GetParam();
    const QStringList found = EveryFormAndLanguage(c.change, c.name, Measure::PrintedPdf);
    EXPECT_TRUE(found.isEmpty()) << c.name << ": " << found.size() << " collisions\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(PrintedReportCollisionsOfFiftyLoads, NoWordOverlapsAWordOrALineOnAnyPage)
{
    const QStringList found = EveryFormAndLanguage(FiftyLoads, "FiftyLoads", Measure::PrintedPdf);
    EXPECT_TRUE(found.isEmpty()) << found.size() << " collisions\n" << found.join(QLatin1Char('\n')).toStdString();
}

// Moved clear of each other, the texts of the member views still say what
// they belong to: every number of the chain of load distances stands off
// the member and within its own interval (a zero interval's number on its
// point), and every load label starts right of its own arrow and short of
// the next load's.
TEST(ReportCollisionsOfFiftyLoads, EachNumberStaysOnItsIntervalAndEachLabelBesideItsLoad)
{
    LongFormPosition position(FiftyLoads);
    DesignState& ds = position.ds;
    ApplyDesignStateTexts(ds, 0);
    LongFormReport report(ds, 0);
    report.form.ReportFigureHeight = 433;
    report.Build();
    ASSERT_FALSE(report.form.Report.pages.empty());
    const ReportPage& page = report.form.Report.pages[0];

    // The member is centred on the printable width, its edges drawn at
    // most 150 mm.
    const float s = report.form.ReportDrawingScale;
    const float c21 = std::min(ds.Randabstand1, 150.0f), c22 = std::min(ds.Randabstand2, 150.0f);
    const float x0 = (kReportPrintableWidth - (c21 + ds.ChannelLength + c22) * s) / 2;
    const auto at = [&](float x) { return x0 + (c21 + x) * s; };
    const int n = ds.AnzahlLast;
    ASSERT_EQ(n, 50);

    std::vector<QRectF> member;
    for (const ReportItem& item : page.items)
        if (const auto* shape = std::get_if<ReportShape>(&item); shape && shape->kind == ReportShapeKind::Rectangle)
            member.push_back(shape->box);
    const auto inks = PageInks(page, 1, static_cast<int>(report.form.Report.pages.size()));

    std::vector<float> points{0};
    for (int i = 1; i <= n; ++i)
        points.push_back(ds.LoadX[i]);
    points.push_back(ds.ChannelLength);
    for (size_t k = 1; k < points.size(); ++k) {
        const QString text = QString::number(std::lround(points[k] - points[k - 1]));
        const double from = at(points[k - 1]) - (points[k] == points[k - 1] ? 1 : 0);
        const double to = at(points[k]) + (points[k] == points[k - 1] ? 1 : 0);
        int found = 0;
        for (const auto& t : inks)
            if (t.text == text && t.ink.center().x() > from && t.ink.center().x() < to) {
                ++found;
                for (const QRectF& r : member)
                    EXPECT_FALSE(r.intersects(t.ink)) << "\"" << text.toStdString() << "\" of interval " << k
                                                      << " stands on the member";
            }
        EXPECT_EQ(found, 1) << "interval " << k << " from " << points[k - 1] << " to " << points[k];
    }

    for (int i = 1; i < n; ++i)
        for (const char* symbol : {"Vyd", "Nd"}) {
            const QString prefix = QLatin1String(symbol) + QString::number(i) + QLatin1Char('=');
            const auto label = std::find_if(inks.begin(), inks.end(),
                                            [&](const auto& t) { return t.text.startsWith(prefix); });
            ASSERT_NE(label, inks.end()) << prefix.toStdString();
            EXPECT_GT(label->ink.left(), at(ds.LoadX[i])) << prefix.toStdString();
            EXPECT_LT(label->ink.left(), at(ds.LoadX[i + 1])) << prefix.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Positions, ReportCollisions, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Positions, PrintedReportCollisions, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
