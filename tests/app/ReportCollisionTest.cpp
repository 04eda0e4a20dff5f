// Nothing collides on the printed pages: over a table of designed positions
// (each bracket variant, with moments either way and without, each
// reinforcement kind, one, three and fifty loads, characteristic loads) in
// the three languages, the long and the short form are built, everything
// drawn lies on the paper's printable area, no two texts of a page overlap
// and no drawn line runs through a text, measured both on the page model
// with the renderer's fonts and on the printed PDF, as poppler reads its
// words and its stroked lines.
#include "drawing/ChannelRedraw.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/LayoutPositions.h"
#include "tests/report/support/PageCollisions.h"
#include "tests/report/support/PdfCollisions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace brevanto;
using brevanto::testing::DocumentCollisions;
using brevanto::testing::FiftyLoads;
using brevanto::testing::GeneralBracketWithoutMoments;
using brevanto::testing::GeneralBracketWithReversedActions;
using brevanto::testing::kLayoutCases;
using brevanto::testing::LayoutCase;
using brevanto::testing::DocumentOverhangs;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;
using brevanto::testing::PageInks;
using brevanto::testing::PdfDocumentCollisions;
using brevanto::testing::SevenLoadsCloseTogether;
using brevanto::testing::ThreeCharacteristicLoads;

namespace {

// How the collisions are measured: on the page model with the renderer's
// fonts, or on the printed PDF by the word boxes poppler reads.
enum class Measure { PageModel, PrintedPdf };

// The report of a kind for the position in a language; every page's
// collisions, each with its page.
// Builds the report of a kind for the position in a language.
void BuildForm(LongFormReport& report, DesignState& ds, int language, int kind)
{
    ds.ReportKind = kind;
    report.form.ReportFigureHeight = 433;
    report.form.BracketVariant = ds.KonBerJ;
    report.form.Language = language;
    report.form.ReportSectionNo = 0;
    if (kind == ReportVariant::Long)
        report.form.BuildLangform();
    else
        report.form.BuildKurzform();
    // Numbered as the report window's build numbers them.
    NumberPages(report.form.Report);
    EXPECT_FALSE(report.form.Report.pages.empty());
}

QStringList Collisions(LongFormPosition& position, int language, int kind, const char* name,
                       Measure measure = Measure::PageModel)
{
    DesignState& ds = position.ds;
    LongFormReport report(ds, language);
    BuildForm(report, ds, language, kind);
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
// pages run over several pages. The member is drawn without the drawing
// tab's margins, at the largest scale the paper gives it.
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
// of every other word and of every line the file strokes: the load labels
// of the member views off their arrows' shafts and heads, off the chain of
// load distances and off the line under the figure, the dimension numbers
// off the member, the moment labels of the bracket page off their arcs and
// arrows, the indices of the formula pages off the row above.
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
// point) or, where loads too close for a label each make a run of equal
// spacings, the run's "k × s" stands over those intervals; every load label
// (a group's "Vyd3–7" for loads too close together) starts right of its
// first arrow and short of the arrow after its last. The report draws at
// the scale the drawing tab's margins leave on the paper, painted or not.
// The first page of a position's long form in German, the figure 433
// high, and where a position along the channel (mm) stands on it: the
// member is centred on the printable width, its edges drawn at most 150 mm.
struct FirstPage {
    LongFormPosition position;
    DesignState& ds;
    LongFormReport report;
    float s = 0, x0 = 0, c21 = 0;

    explicit FirstPage(const std::function<void(LongFormPosition&)>& change)
        : position(change), ds(position.ds), report(position.ds, 0)
    {
        ApplyDesignStateTexts(ds, 0);
        report.form.ReportFigureHeight = 433;
        report.Build();
        s = report.form.ReportDrawingScale;
        c21 = std::min(ds.Randabstand1, 150.0f);
        const float c22 = std::min(ds.Randabstand2, 150.0f);
        x0 = (kReportPrintableWidth - (c21 + ds.ChannelLength + c22) * s) / 2;
    }
    bool Built() const { return !report.form.Report.pages.empty(); }
    const ReportPage& Page() const { return report.form.Report.pages.front(); }
    auto Inks() const { return PageInks(Page(), 1, static_cast<int>(report.form.Report.pages.size())); }
    double At(float x) const { return x0 + (c21 + x) * s; }
};

TEST(ReportCollisionsOfFiftyLoads, EachNumberStaysOnItsIntervalAndEachLabelBesideItsLoad)
{
    const FirstPage first(FiftyLoads);
    ASSERT_TRUE(first.Built());
    const DesignState& ds = first.ds;
    const ReportPage& page = first.Page();
    const auto at = [&](float x) { return first.At(x); };
    const int n = ds.AnzahlLast;
    ASSERT_EQ(n, 50);

    std::vector<QRectF> member;
    for (const ReportItem& item : page.items)
        if (const auto* shape = std::get_if<ReportShape>(&item); shape && shape->kind == ReportShapeKind::Rectangle)
            member.push_back(shape->box);
    const auto inks = first.Inks();

    std::vector<float> points{0};
    for (int i = 1; i <= n; ++i)
        points.push_back(ds.LoadX[i]);
    points.push_back(ds.ChannelLength);
    // The runs of equal spacings, each over the intervals it names: as many
    // as it counts, each of its spacing.
    struct Run {
        QString text;
        double from, to;
        long count, spacing;
        long over = 0;
    };
    const QRegularExpression runText(QStringLiteral("^(\\d+) \u00d7 (\\d+)$"));
    std::vector<Run> runs;
    for (const auto& t : inks)
        if (const auto m = runText.match(t.text); m.hasMatch()) {
            const long count = m.captured(1).toLong(), spacing = m.captured(2).toLong();
            const double half = static_cast<double>(count * spacing) * first.s / 2;
            runs.push_back({t.text, t.ink.center().x() - half, t.ink.center().x() + half, count, spacing});
            for (const QRectF& r : member)
                EXPECT_FALSE(r.intersects(t.ink)) << "\"" << t.text.toStdString() << "\" stands on the member";
        }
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
        int inRuns = 0;
        for (Run& r : runs)
            if (r.from - 1 <= from && to <= r.to + 1) {
                ++inRuns;
                ++r.over;
                EXPECT_EQ(r.spacing, std::lround(points[k] - points[k - 1]))
                    << "\"" << r.text.toStdString() << "\" over interval " << k;
            }
        EXPECT_EQ(found + inRuns, 1) << "interval " << k << " from " << points[k - 1] << " to " << points[k];
    }
    for (const Run& r : runs) EXPECT_EQ(r.over, r.count) << "\"" << r.text.toStdString() << "\"";

    const QRegularExpression name(QStringLiteral("^(Vyd|Nd)(\\d+)(?:\u2013(\\d+))?(?:=|$)"));
    for (const QString& symbol : {QStringLiteral("Vyd"), QStringLiteral("Nd")}) {
        SCOPED_TRACE(symbol.toStdString());
        std::vector<int> named(static_cast<size_t>(n) + 1, 0);
        for (const auto& t : inks) {
            const auto m = name.match(t.text);
            if (!m.hasMatch() || m.captured(1) != symbol) continue;
            const int a = m.captured(2).toInt(), b = m.captured(3).isEmpty() ? a : m.captured(3).toInt();
            ASSERT_TRUE(a >= 1 && a <= b && b <= n) << t.text.toStdString();
            for (int i = a; i <= b; ++i) ++named[static_cast<size_t>(i)];
            EXPECT_GT(t.ink.left(), at(ds.LoadX[a])) << t.text.toStdString();
            if (b < n) {
                EXPECT_LT(t.ink.left(), at(ds.LoadX[b + 1])) << t.text.toStdString();
            }
        }
        for (int i = 1; i <= n; ++i) EXPECT_EQ(named[static_cast<size_t>(i)], 1) << "load " << i;
    }
}

// Loads 1 to 9 mm apart as printed: the labels read in the order of their
// arrows, each load named in one label of each kind (a group of loads too
// close together for a label each in one label "Vyd3–7"), each label over
// its own loads; the chain of load distances names each interval once, or
// two neighbours together where their numbers find no room apart.
TEST(ReportCollisionsOfLoadsCloseTogether, EveryLoadIsNamedOnceInTheOrderOfItsArrows)
{
    const FirstPage first(SevenLoadsCloseTogether);
    ASSERT_TRUE(first.Built());
    const DesignState& ds = first.ds;
    const int n = ds.AnzahlLast;
    ASSERT_EQ(n, 7);
    const auto inks = first.Inks();
    const QRegularExpression name(QStringLiteral("^(Vyd|Nd)(\\d+)(?:\u2013(\\d+))?(?:=|$)"));
    for (const QString& symbol : {QStringLiteral("Vyd"), QStringLiteral("Nd")}) {
        SCOPED_TRACE(symbol.toStdString());
        struct Named {
            int first, last;
            QRectF ink;
        };
        std::vector<Named> labels;
        for (const auto& t : inks) {
            const auto m = name.match(t.text);
            if (m.hasMatch() && m.captured(1) == symbol) {
                const int a = m.captured(2).toInt();
                labels.push_back({a, m.captured(3).isEmpty() ? a : m.captured(3).toInt(), t.ink});
            }
        }
        ASSERT_FALSE(labels.empty());
        std::sort(labels.begin(), labels.end(),
                  [](const Named& a, const Named& b) { return a.ink.center().x() < b.ink.center().x(); });
        // In the order of the arrows, no load named twice, every load with
        // a tension named (every load for the shear across the channel).
        std::vector<int> named(static_cast<size_t>(n) + 1, 0);
        int before = 0;
        for (const Named& l : labels) {
            EXPECT_GT(l.first, before) << "a label out of the order of the arrows: " << l.first;
            EXPECT_LE(l.first, l.last);
            before = l.last;
            for (int i = l.first; i <= l.last && i <= n; ++i)
                ++named[static_cast<size_t>(i)];
            // Over its own loads: within the reach of a label's thickness
            // of its first and last arrow.
            EXPECT_GT(l.ink.right(), first.At(ds.LoadX[l.first]) - l.ink.width() - 8) << l.first;
            EXPECT_LT(l.ink.left(), first.At(ds.LoadX[l.last]) + l.ink.width() + 8) << l.last;
        }
        for (int i = 1; i <= n; ++i) {
            if (symbol == QStringLiteral("Vyd") || ds.KraftN[ds.Schienenprofil][i] != 0.0f) {
                EXPECT_EQ(named[static_cast<size_t>(i)], 1) << "load " << i;
            }
        }
    }
    // The chain: 100 to the first load, 38 between the loads that stand
    // apart, what is left to the channel's end, each once. The 19 to the
    // five loads too close together for a label each and the 17 over them
    // (not 9, 5, 2 and 1 between them) find no room beside each other on
    // the chain's line, over it or under it: they stand as one dimension
    // of 36 from the second load to the last, never one over the other.
    const auto count = [&](const char* text) {
        return std::count_if(inks.begin(), inks.end(), [&](const auto& t) { return t.text == text; });
    };
    for (const char* distance : {"100", "38", "36", "126"})
        EXPECT_EQ(count(distance), 1) << distance;
    for (const char* distance : {"19", "17", "9", "5", "2", "1"})
        EXPECT_EQ(count(distance), 0) << distance;
}

// Fifty loads 5 mm apart, each with Nd, Vyd and Vxd, as printed: the labels
// of each kind read in the order of their arrows, each load named once,
// none on another label of its kind; the chain names the fence of equal
// spacings once, 49 × 5 between 100 and 105, and no spacing of 5 between
// the groups of labels.
TEST(ReportCollisionsOfLoadsCloseTogether, AFenceOfFiftyLoadsReadsInOrderOverOneChainOfSpacings)
{
    const FirstPage first(brevanto::testing::FiftyLoadsFiveApart);
    ASSERT_TRUE(first.Built());
    const auto inks = first.Inks();
    const QRegularExpression name(QStringLiteral("^(Vyd|Nd|Vxd)(\\d+)(?:\u2013(\\d+))?(?:=|$)"));
    for (const QString& symbol : {QStringLiteral("Vyd"), QStringLiteral("Nd"), QStringLiteral("Vxd")}) {
        SCOPED_TRACE(symbol.toStdString());
        std::vector<std::pair<QRectF, std::pair<int, int>>> labels;
        for (const auto& t : inks)
            if (const auto m = name.match(t.text); m.hasMatch() && m.captured(1) == symbol)
                labels.push_back({t.ink, {m.captured(2).toInt(), m.captured(3).isEmpty() ? m.captured(2).toInt()
                                                                                          : m.captured(3).toInt()}});
        std::sort(labels.begin(), labels.end(),
                  [](const auto& a, const auto& b) { return a.first.center().x() < b.first.center().x(); });
        int named = 0;
        for (size_t j = 0; j < labels.size(); ++j) {
            EXPECT_EQ(labels[j].second.first, named + 1) << "a label out of the order of the arrows";
            named = labels[j].second.second;
            if (j > 0) {
                EXPECT_FALSE(labels[j].first.intersects(labels[j - 1].first)) << "labels " << j << " and " << j + 1;
            }
        }
        EXPECT_EQ(named, 50);
    }
    const auto count = [&](const QString& text) {
        return std::count_if(inks.begin(), inks.end(), [&](const auto& t) { return t.text == text; });
    };
    for (const char* number : {"100", "105"}) EXPECT_EQ(count(QLatin1String(number)), 1) << number;
    EXPECT_EQ(count(QStringLiteral("49 \u00d7 5")), 1);
    EXPECT_EQ(count(QStringLiteral("5")), 0);
}

// The same fence printed to PDF in both forms, in German and in Chinese,
// with the drawing tab showing all views or the front view alone (whose
// wider margins give the paper a smaller scale), as poppler reads the first
// page: the labels of each kind in the order of their arrows, and each
// number of the chain over its own interval and on no line: 100 to the
// first load, 49 × 5 over the fence from 100 to 345, 105 to the channel's
// end at 450. Where a millimetre along the channel stands on the paper is
// read off the page as well: the plan view's two anchor spacings of 200,
// from the anchors at 25, 225 and 425, are centred on 125 and 325.
TEST(PrintedFenceOfFiftyLoads, ReadsInOrderWithEachChainNumberOverItsOwnInterval)
{
    struct Interval {
        float from, to;
        const char* text;
    };
    const Interval chain[] = {{0, 100, "100"}, {100, 345, "49 \u00d7 5"}, {345, 450, "105"}};
    const QRegularExpression name(QStringLiteral("^(Vyd|Nd|Vxd)(\\d+)(?:\u2013(\\d+))?(?:=|$)"));
    for (const int mode : {ViewLayout::All, ViewLayout::Front})
        for (const int language : {0, 2})
        for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
            SCOPED_TRACE((kind == ReportVariant::Long ? "long form, language " : "short form, language ")
                         + std::to_string(language) + ", view mode " + std::to_string(mode));
            LongFormPosition position([&](LongFormPosition& t) {
                brevanto::testing::FiftyLoadsFiveApart(t);
                t.ds.CurrentViewMode = mode;
            });
            ApplyDesignStateTexts(position.ds, language);
            position.ds.Language = language;
            LongFormReport report(position.ds, language);
            BuildForm(report, position.ds, language, kind);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            ASSERT_TRUE(WriteReportPdfFile(report.form.Report, pdf).ok());
            for (const QString& c : brevanto::testing::PdfDocumentCollisions(report.form.Report, pdf))
                ADD_FAILURE() << c.toStdString();
            // The words of the first page, the parts of a number joined where
            // one follows the other on its row across no more than a blank
            // ("49 × 5").
            static const QRegularExpression part(QStringLiteral("^[\\d.,×]+$"));
            std::vector<brevanto::testing::PdfWord> words;
            for (const auto& w : brevanto::testing::PdfWords(pdf)) {
                if (w.page != 1) continue;
                if (!words.empty() && part.match(w.text).hasMatch()
                    && part.match(words.back().text.section(QLatin1Char(' '), -1)).hasMatch()) {
                    auto& p = words.back();
                    if (std::abs(p.yMin - w.yMin) < 0.5 && std::abs(p.yMax - w.yMax) < 0.5 && w.xMin >= p.xMax - 0.1
                        && w.xMin - p.xMax < 0.3 * (p.yMax - p.yMin)) {
                        p.xMax = w.xMax;
                        p.text += QLatin1Char(' ') + w.text;
                        continue;
                    }
                }
                words.push_back(w);
            }
            const auto middle = [](const brevanto::testing::PdfWord& w) { return (w.xMin + w.xMax) / 2; };

            for (const QString& symbol : {QStringLiteral("Vyd"), QStringLiteral("Nd"), QStringLiteral("Vxd")}) {
                std::vector<std::pair<double, std::pair<int, int>>> labels;
                for (const auto& w : words)
                    if (const auto m = name.match(w.text); m.hasMatch() && m.captured(1) == symbol)
                        labels.push_back({middle(w), {m.captured(2).toInt(), m.captured(3).isEmpty()
                                                                                ? m.captured(2).toInt()
                                                                                : m.captured(3).toInt()}});
                std::sort(labels.begin(), labels.end());
                int named = 0;
                for (const auto& l : labels) {
                    EXPECT_EQ(l.second.first, named + 1) << symbol.toStdString() << " out of the order of the arrows";
                    named = l.second.second;
                }
                EXPECT_EQ(named, 50) << symbol.toStdString();
            }

            std::vector<double> spacings;
            for (const auto& w : words)
                if (w.text == QLatin1String("200")) spacings.push_back(middle(w));
            ASSERT_EQ(spacings.size(), 2u);
            std::sort(spacings.begin(), spacings.end());
            const double perMm = (spacings[1] - spacings[0]) / 200;
            ASSERT_GT(perMm, 0);
            const auto along = [&](float mm) { return spacings[0] + (mm - 125) * perMm; };
            for (const Interval& c : chain) {
                int over = 0;
                for (const auto& w : words)
                    if (w.text == QString::fromUtf8(c.text)) {
                        EXPECT_GT(middle(w), along(c.from)) << c.text << " before its interval";
                        EXPECT_LT(middle(w), along(c.to)) << c.text << " beyond its interval";
                        ++over;
                    }
                EXPECT_EQ(over, 1) << c.text;
            }
        }
}

// Loads entered out of their order along the channel, and loads whose
// characteristic parts cancel to no design tension: each load that stands
// apart keeps a label of its own, and a load without a design tension (no
// arrow) gets no tension label.
TEST(ReportCollisionsOfLoadsCloseTogether, LoadsOutOfOrderOrWithoutATensionKeepTheirOwnLabels)
{
    const FirstPage reversed([](LongFormPosition& t) {
        DesignState& ds = brevanto::testing::AnyLoadsWhereEntered(t, 300, 2);
        const float x[] = {200, 100};
        for (int i = 1; i <= 2; ++i) {
            ds.LoadX[i] = ds.KraftX1[i] = x[i - 1];
            for (int q = 1; q <= 10; ++q)
                ds.KraftN[q][i] = 4;
            ds.KraftVy[i] = 3;
        }
    });
    ASSERT_TRUE(reversed.Built());
    const auto inks = reversed.Inks();
    for (const char* label : {"Vyd1=", "Vyd2=", "Nd1=", "Nd2="})
        EXPECT_EQ(std::count_if(inks.begin(), inks.end(), [&](const auto& t) { return t.text.startsWith(label); }), 1)
            << label;

    const FirstPage cancelled([](LongFormPosition& t) {
        brevanto::testing::CharacteristicLoads(t);
        DesignState& ds = t.ds;
        // γG · Ng + γQ · Nq = 1.35 · 1.5 + 1.5 · (-1.35) = 0.
        ds.LastNg[1] = 1.5f;
        ds.LastNq[1] = -1.35f;
    });
    ASSERT_TRUE(cancelled.Built());
    ASSERT_EQ(cancelled.ds.KraftN[cancelled.ds.Schienenprofil][1], 0.0f);
    const auto printed = cancelled.Inks();
    for (const char* label : {"Ng1", "Nq1"})
        EXPECT_EQ(std::count_if(printed.begin(), printed.end(), [&](const auto& t) { return t.text.startsWith(label); }),
                  0)
            << label;
}

// Three characteristic loads as printed: each load's labels stand beside
// its own arrow, alongside its shaft, the permanent part left of the shaft
// and the variable part right of it, clear of the shaft and of the head
// around it and no farther off than a label is thick; the chain of load
// distances runs below the tension labels.
TEST(ReportCollisionsOfThreeCharacteristicLoads, EachLabelStandsBesideItsOwnArrowAboveTheChain)
{
    const FirstPage first(ThreeCharacteristicLoads);
    ASSERT_TRUE(first.Built());
    const DesignState& ds = first.ds;
    const ReportPage& page = first.Page();
    const auto inks = first.Inks();
    // An arrow's head reaches 0.3 of its 20 mm to either side of the shaft.
    const double head = 0.3 * 20 * first.s;
    ASSERT_EQ(ds.AnzahlLast, 3);

    // The lowest ink of the shear labels (front view) and of the tension
    // labels (plan view, below it).
    double lowestShear = -1, lowestTension = -1;
    for (int i = 1; i <= 3; ++i) {
        const double x = first.At(ds.LoadX[i]);
        for (const auto& [symbol, left] : {std::pair{"Ng", true}, {"Nq", false}, {"Vyg", true}, {"Vyq", false}}) {
            const QString prefix = QLatin1String(symbol) + QString::number(i) + QLatin1Char('=');
            const auto label = std::find_if(inks.begin(), inks.end(),
                                            [&](const auto& t) { return t.text.startsWith(prefix); });
            ASSERT_NE(label, inks.end()) << prefix.toStdString();
            const QRectF& ink = label->ink;
            if (left) {
                EXPECT_LT(ink.right(), x - head) << prefix.toStdString() << " on its arrow";
                EXPECT_GT(ink.right(), x - head - ink.width()) << prefix.toStdString() << " far from its arrow";
            } else {
                EXPECT_GT(ink.left(), x + head) << prefix.toStdString() << " on its arrow";
                EXPECT_LT(ink.left(), x + head + ink.width()) << prefix.toStdString() << " far from its arrow";
            }
            // Alongside the shaft: the arrow's line at x runs down past
            // the label's top.
            const bool alongside = std::any_of(page.items.begin(), page.items.end(), [&](const ReportItem& item) {
                const auto* line = std::get_if<ReportLine>(&item);
                return line && std::abs(line->from.x() - x) < 0.01 && std::abs(line->to.x() - x) < 0.01 &&
                       std::max(line->from.y(), line->to.y()) > ink.top() &&
                       std::min(line->from.y(), line->to.y()) < ink.top();
            });
            EXPECT_TRUE(alongside) << prefix.toStdString() << " not beside its arrow's shaft";
            double& lowest = symbol[0] == 'N' ? lowestTension : lowestShear;
            lowest = std::max(lowest, ink.bottom());
        }
    }
    // The numbers of the chain, in the plan view below the shear labels.
    for (const char* distance : {"75", "150"}) {
        const auto number = std::find_if(inks.begin(), inks.end(), [&](const auto& t) {
            return t.text == QLatin1String(distance) && t.ink.top() > lowestShear;
        });
        ASSERT_NE(number, inks.end()) << distance;
        EXPECT_GT(number->ink.top(), lowestTension) << "\"" << distance << "\" of the chain beside the labels";
    }
}

// A fence of twenty-one loads as printed, at the spacing of 2,5 mm and as
// the load grid keeps it typed so (in whole millimetres): the loads are too
// close together for a label each, so one label of each kind names all of
// them, as the drawing tab groups them; the chain reads each interval's
// true length with the decimals it has, the fence once: "20 × 2,5" where
// its spacings are equal, else its length.
TEST(ReportCollisionsOfLoadsCloseTogether, AFenceOfTwentyOneLoadsIsOneGroupWithItsTrueLengths)
{
    struct Case {
        const char* name;
        std::function<void(LongFormPosition&)> change;
        std::vector<QString> chain, absent;
    };
    const Case cases[] = {
        {"2,5 apart", [](LongFormPosition& t) { brevanto::testing::TwentyOneLoadsApart(t, 2.5f); },
         {QStringLiteral("100"), QStringLiteral("20 \u00d7 2,5"), QStringLiteral("300")},
         {QStringLiteral("3"), QStringLiteral("2,5"), QStringLiteral("30"), QStringLiteral("20"),
          QStringLiteral("12 \u00d7 2,5"), QStringLiteral("7 \u00d7 2,5")}},
        {"typed 2,5 apart", brevanto::testing::TwentyOneLoadsTypedTwoAndAHalfApart,
         {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("300")},
         {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("17"),
          QStringLiteral("20")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FirstPage first(c.change);
        ASSERT_TRUE(first.Built());
        ASSERT_EQ(first.ds.AnzahlLast, 21);
        // The texts as German writes numbers.
        std::vector<QString> texts;
        for (const auto& t : first.Inks()) texts.push_back(QString(t.text).replace(QLatin1Char('.'), QLatin1Char(',')));
        const auto count = [&](const QString& text) { return std::count(texts.begin(), texts.end(), text); };
        for (const QString& number : c.chain) EXPECT_EQ(count(number), 1) << number.toStdString();
        for (const QString& number : c.absent) EXPECT_EQ(count(number), 0) << number.toStdString();
        static const QRegularExpression name(QStringLiteral("^(Vyd|Nd|Vxd)(\\d+)(?:\u2013(\\d+))?(?:=|$)"));
        for (const char* symbol : {"Vyd", "Nd", "Vxd"}) {
            QStringList labels;
            for (const QString& t : texts)
                if (const auto m = name.match(t); m.hasMatch() && m.captured(1) == QLatin1String(symbol)) labels << t;
            ASSERT_EQ(labels.size(), 1) << symbol << ": " << labels.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(labels.front().startsWith(QLatin1String(symbol) + QStringLiteral("1\u201321")))
                << labels.front().toStdString();
        }
    }
}

namespace {
// How often a text stands on the first page, numbers as German writes them.
std::function<long(const char*)> TextCounts(const FirstPage& first)
{
    std::vector<QString> texts;
    for (const auto& t : first.Inks())
        texts.push_back(QString(t.text).replace(QLatin1Char('.'), QLatin1Char(',')));
    return [texts](const char* text) {
        return static_cast<long>(std::count(texts.begin(), texts.end(), QString::fromUtf8(text)));
    };
}
} // namespace

// Anchors too close for a number each as printed (the outer anchors 25 mm
// from the channel's ends): their equal spacings are dimensioned once, and
// the number is the anchors' span, so that 25 + span + 25 is the channel's
// length printed over it: "k × s" where k times s as written is the span,
// else the span itself; never "35 × 199" (6965) for 35 spacings of 198,57
// (6950), and no spacing's number alone.
TEST(ReportCollisionsOfManyAnchors, EqualSpacingsAreDimensionedOnceAsTheirSpan)
{
    for (const brevanto::testing::ManyAnchorsCase& c : brevanto::testing::kManyAnchorsCases) {
        SCOPED_TRACE(c.name);
        const FirstPage first(c);
        ASSERT_TRUE(first.Built());
        ASSERT_EQ(first.ds.AnzahlAnker[first.ds.Schienenprofil], c.anchors);
        const auto count = TextCounts(first);
        EXPECT_EQ(count(c.number), 1);
        for (const char* rounded : brevanto::testing::kRoundedAnchorSpacings)
            EXPECT_EQ(count(rounded), 0) << rounded;
    }
}

// Fifty loads added by "Hinzufügen", their spacings halving towards the
// channel's end until they stand at one place, as printed: the chain of
// load distances runs along one line (the lowest black line that begins
// just before the channel's start and crosses it), and each of its numbers stands on that line, in one
// row over it or one row under it, none over or under another number on
// its side, so that no number climbs into the labels and arrows; read from
// left to right the numbers add up to the channel's length.
TEST(ReportCollisionsOfFiftyLoadsAdded, EveryChainNumberStandsOnItsLineAndTheChainAddsUp)
{
    const FirstPage first(brevanto::testing::FiftyLoadsAdded);
    ASSERT_TRUE(first.Built());
    const double start = first.At(0), end = first.At(first.ds.ChannelLength);
    double yd = -1;
    for (const ReportItem& item : first.Page().items)
        if (const auto* line = std::get_if<ReportLine>(&item);
            line && line->color == QColor(Qt::black) && line->from.y() == line->to.y()
            && std::min(line->from.x(), line->to.x()) < start && std::min(line->from.x(), line->to.x()) > start - 20
            && std::max(line->from.x(), line->to.x()) > start)
            yd = std::max(yd, line->from.y());
    ASSERT_GT(yd, 0);
    static const QRegularExpression number(QStringLiteral("^(\\d+(?:[.,]\\d+)?)(?: \u00d7 (\\d+(?:[.,]\\d+)?))?$"));
    const auto value = [](const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    std::vector<std::pair<QString, QRectF>> over, under;
    double sum = 0;
    for (const auto& t : first.Inks()) {
        const auto m = number.match(t.text);
        const QRectF& ink = t.ink;
        if (!m.hasMatch() || ink.center().x() < start - 1 || ink.center().x() > end + 1
            || ink.bottom() < yd - 3 * ink.height() || ink.top() > yd + 3 * ink.height())
            continue;
        sum += m.captured(2).isEmpty() ? value(m.captured(1)) : value(m.captured(1)) * value(m.captured(2));
        (ink.bottom() <= yd ? over : under).emplace_back(t.text, ink);
    }
    EXPECT_NEAR(sum, first.ds.ChannelLength, 0.01);
    for (const auto* side : {&over, &under}) {
        const bool isOver = side == &over;
        for (size_t i = 0; i < side->size(); ++i) {
            const QRectF& a = (*side)[i].second;
            for (size_t j = i + 1; j < side->size(); ++j) {
                const QRectF& b = (*side)[j].second;
                const bool oneRow = std::abs(a.top() - b.top()) < std::min(a.height(), b.height());
                EXPECT_TRUE(oneRow && !(a.left() < b.right() && b.left() < a.right()))
                    << (*side)[i].first.toStdString() << " and " << (*side)[j].first.toStdString() << " stacked "
                    << (isOver ? "over" : "under") << " the line";
            }
        }
    }
}

// Anchors few enough for a number over each spacing, as printed: each
// spacing carries its length with the decimals it has where those numbers
// add up to the anchors' span (4 × 162,5 = 650), else the span stands
// once over them (650 for three spacings of 216,666...), never a spacing
// rounded (3 × 217 = 651) or cut (3 × 216,67 = 650,01).
TEST(ReportCollisionsOfFewAnchors, TheSpacingsNumbersAddUpToTheAnchorsSpan)
{
    for (const brevanto::testing::FewAnchorsCase& c : brevanto::testing::kFewAnchorsCases) {
        SCOPED_TRACE(c.name);
        const FirstPage first(c);
        ASSERT_TRUE(first.Built());
        ASSERT_EQ(first.ds.AnzahlAnker[first.ds.Schienenprofil], c.anchors);
        const auto count = TextCounts(first);
        const long each = *c.each ? count(c.each) : 0, once = count(c.once);
        EXPECT_TRUE((each == c.anchors - 1 && once == 0) || (once == 1 && each == 0)) << each << " and " << once;
        for (const char* inexact : brevanto::testing::kInexactFewAnchorSpacings)
            EXPECT_EQ(count(inexact), 0) << inexact;
    }
}

// Labels that stand where several lines meet: three loads each labelled
// with a permanent and a variable part over a chain of load distances, and
// the general bracket's moment labels with the moments turned round and
// with no moments at all.
const LayoutCase kCrowdedLabelCases[] = {
    {"ThreeCharacteristicLoads", ThreeCharacteristicLoads},
    {"GeneralBracketWithReversedActions", GeneralBracketWithReversedActions},
    {"GeneralBracketWithoutMoments", GeneralBracketWithoutMoments},
};

// Dimensions and labels crowded along the member: a fence of twenty-one
// loads 2,5 mm apart (as entered and as the grid keeps them), thirty loads
// 1 mm apart, thirty-six anchors along 7000 mm, fifty loads added by
// "Hinzufügen", four and five anchors along 700 mm (spacings of 216,67 and
// 162,5), and the general bracket as the page sets it up and with large
// loads, whose moment labels stand beside the member's edges.
const LayoutCase kDenseDimensionCases[] = {
    {"TwentyOneLoadsTwoAndAHalfApart", [](LongFormPosition& t) { brevanto::testing::TwentyOneLoadsApart(t, 2.5f); }},
    {"TwentyOneLoadsTypedTwoAndAHalfApart", brevanto::testing::TwentyOneLoadsTypedTwoAndAHalfApart},
    {"ThirtyLoadsOneMillimetreApart", brevanto::testing::ThirtyLoadsOneMillimetreApart},
    {"ThirtySixAnchorsOn7000", brevanto::testing::ThirtySixAnchorsOn7000},
    {"FiftyLoadsAdded", brevanto::testing::FiftyLoadsAdded},
    {"FourAnchorsOn700", brevanto::testing::kFewAnchorsCases[0]},
    {"FiveAnchorsOn700", brevanto::testing::kFewAnchorsCases[1]},
    {"GeneralBracketAsSetUp", brevanto::testing::GeneralBracketAsSetUp},
    {"GeneralBracketWithLargeLoads", brevanto::testing::GeneralBracketWithLargeLoads},
};

INSTANTIATE_TEST_SUITE_P(Positions, ReportCollisions, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Positions, PrintedReportCollisions, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CrowdedLabels, ReportCollisions, ::testing::ValuesIn(kCrowdedLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CrowdedLabels, PrintedReportCollisions, ::testing::ValuesIn(kCrowdedLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(DenseDimensions, ReportCollisions, ::testing::ValuesIn(kDenseDimensionCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(DenseDimensions, PrintedReportCollisions, ::testing::ValuesIn(kDenseDimensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
