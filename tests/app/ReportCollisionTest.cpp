// Nothing collides on the printed pages: over a table of designed positions
// (each bracket variant, each reinforcement kind, one and fifty loads,
// characteristic loads) in the three languages, the long and the short
// form are built, everything drawn lies on the paper's printable area, no
// two texts of a page overlap and no drawn line runs through a text.
#include "design/BracketAnalysis.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/report/support/PageCollisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <variant>
#include <vector>

using namespace brevanto;
using brevanto::testing::DocumentCollisions;
using brevanto::testing::DocumentOverhangs;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;
using brevanto::testing::PageInks;

namespace {

// A bracket of the variant on the channel: its bolts at KonX + KonBoltX,
// the loads on the channel taken from the bracket analysis.
void BracketWithBolts(LongFormPosition& t, int variant, int bolts, float spacing)
{
    DesignState& ds = t.ds;
    ds.KonBerJ = variant;
    ds.KonBoltAnz = bolts;
    ds.KonBoltDs = spacing;
    for (int i = 1; i <= bolts; ++i)
        ds.KonBoltX[i] = (ds.KonB - static_cast<float>(bolts - 1) * spacing) / 2 + static_cast<float>(i - 1) * spacing;
    if (variant != 3)
        ds.KonX = ds.ChannelLength / 2 - ds.KonB / 2;
    for (int i = 1; i <= bolts; ++i)
        ds.LoadX[i] = ds.KraftX1[i] = ds.KonX + ds.KonBoltX[i];
    ds.Lasttyp = LoadArrangement::Any;
    ComputeBracketBoltLoads(ds, t.fake.sv);
}

void GeneralBracket(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 1050;
    ds.KonX = 300;
    ds.KonB = 400;
    ds.KonAx = 150;
    ds.KonAy = 60;
    ds.KonNd = -6;
    ds.KonVyd = 3;
    ds.KonVxd = 1.5f;
    ds.KonMzd = 0.5f;
    ds.KonMxd = 0.3f;
    ds.KonMyd = 0.8f;
    BracketWithBolts(t, 3, 5, 80);
}

// A slab-edge bracket standing `height` out from the edge, its load `armZ`
// out.
void SlabEdgeBracket(LongFormPosition& t, float height, float armZ)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 500;
    ds.KonH = height;
    ds.KonAz = armZ;
    ds.KonNd = 4;
    ds.KonVyd = 3;
    ds.KonVxd = 1;
    BracketWithBolts(t, 2, 2, 100);
}

void SlabEdgeBracketTallSection(LongFormPosition& t) { SlabEdgeBracket(t, 400, 300); }

// Farther out than the paper is wide at the member's scale.
void SlabEdgeBracketStandingFarOut(LongFormPosition& t) { SlabEdgeBracket(t, 1400, 700); }

void SlabTopBracket(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.ChannelLength = 500;
    ds.KonNd = 4;
    ds.KonVyd = 3;
    ds.KonVxd = 1;
    ds.KonMxd = 0.5f;
    BracketWithBolts(t, 1, 2, 100);
}

void EdgeReinforcement(LongFormPosition& t, int kind)
{
    t.Edge(4, 100);
    t.ds.RandBewehrung = kind;
}

// Fifty loads 25 apart along a 1300 channel, of changing sign, in a
// member with edges on both faces.
void FiftyLoads(LongFormPosition& t)
{
    t.Edge(3, 150);
    t.Edge(4, 150);
    DesignState& ds = t.ds;
    ds.ChannelLength = 1300;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = 25.0f * static_cast<float>(i);
        for (int q = 1; q <= 10; ++q)
            ds.KraftN[q][i] = i % 3 == 0 ? -1.5f : 2.5f;
        ds.KraftVy[i] = i % 2 ? 1.25f : -0.75f;
        ds.KraftVx[i] = i % 4 == 0 ? 0.5f : 0;
    }
}

void CharacteristicLoads(LongFormPosition& t)
{
    DesignState& ds = t.ds;
    ds.BemesEnable = 0;
    ds.LastNg[1] = 2;
    ds.LastNq[1] = 3;
    ds.LastVyg[1] = 1.5f;
    ds.LastVyq[1] = 2.25f;
    ds.LastVxg[1] = 0.5f;
    ds.LastVxq[1] = 0.75f;
    ds.KraftVx[1] = 1.5f * 0.5f + 1.5f * 0.75f;
}

struct LayoutCase {
    const char* name;
    std::function<void(LongFormPosition&)> change;
};

const LayoutCase kLayoutCases[] = {
    {"DefaultPosition", {}},
    {"GeneralBracket", GeneralBracket},
    {"SlabEdgeBracketTallSection", SlabEdgeBracketTallSection},
    {"SlabEdgeBracketStandingFarOut", SlabEdgeBracketStandingFarOut},
    {"SlabTopBracket", SlabTopBracket},
    {"TensionAndCalculatedEdgeReinforcement",
     [](LongFormPosition& t) {
         EdgeReinforcement(t, 3);
         t.Edge(2, 250);
         t.ds.ZbewehrungEnable = 1;
     }},
    {"EdgeReinforcementWithoutAddedBars", [](LongFormPosition& t) { EdgeReinforcement(t, 1); }},
    {"EdgeReinforcementWithStirrupsAtSpacing", [](LongFormPosition& t) { EdgeReinforcement(t, 2); }},
    {"CharacteristicLoads", CharacteristicLoads},
};

// The report of a kind for the position in a language; every page's
// collisions, each with its page.
QStringList Collisions(LongFormPosition& position, int language, int kind, const char* name)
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
    // Everything drawn lies wholly on the paper.
    return DocumentOverhangs(report.form.Report) + DocumentCollisions(report.form.Report);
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

} // namespace
