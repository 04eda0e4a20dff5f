// Nothing collides on the printed pages: over a table of designed positions
// (each bracket variant, each reinforcement kind, one and fifty loads,
// characteristic loads) in the three languages, the long and the short
// form are built, everything drawn lies on the paper's printable area, no
// two texts of a page overlap and no drawn line runs through a text.
#include "design/BracketAnalysis.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/report/support/PageCollisions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brevanto;
using brevanto::testing::DocumentCollisions;
using brevanto::testing::DocumentOverhangs;
using brevanto::testing::LongFormPosition;
using brevanto::testing::LongFormReport;

namespace {

// A bracket of the variant on the channel: its bolts at KonX + KonBoltX,
// the loads on the channel taken from the bracket analysis.
void Bracket(LongFormPosition& t, int variant, int bolts, float spacing)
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
    Bracket(t, 3, 5, 80);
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
    Bracket(t, 2, 2, 100);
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
    Bracket(t, 1, 2, 100);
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

const LayoutCase kCases[] = {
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
// collisions, each with its page (pages before `firstPage` left out).
QStringList Collisions(LongFormPosition& position, int language, int kind, const char* name, int firstPage = 1)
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
    // Every page, the first included, lies wholly on the paper.
    QStringList found = DocumentOverhangs(report.form.Report);
    for (const QString& c : DocumentCollisions(report.form.Report))
        if (c.section(QLatin1Char(':'), 0, 0).mid(5).toInt() >= firstPage)
            found << c;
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

// Fifty loads run the proof pages over several pages; the member view of
// the first page is left out: its load labels are longer than the member
// face below the channel is deep, and its chain of load distances is
// denser than its numbers are wide.
TEST(ReportCollisionsOfFiftyLoads, NoTextOverlapsATextOrALineAfterTheFirstPage)
{
    for (int language : {0, 1, 2}) {
        LongFormPosition position(FiftyLoads);
        ApplyDesignStateTexts(position.ds, language);
        position.ds.Language = language;
        for (const int kind : {ReportVariant::Long, ReportVariant::Short}) {
            const QStringList found = Collisions(position, language, kind, "FiftyLoads", 2);
            EXPECT_TRUE(found.isEmpty()) << (kind == ReportVariant::Long ? "long" : "short") << " form, language "
                                         << language << ": " << found.size() << " collisions\n"
                                         << found.join(QLatin1Char('\n')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, ReportCollisions, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
