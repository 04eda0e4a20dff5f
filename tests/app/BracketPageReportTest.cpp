// The long form's bracket page and reinforcement appendix of a designed
// position, read on the page model and through the PDF: the bracket drawn
// in its two views for each variant with the bracket's input data and the
// actions on it, and the appendix with its texts, section and plan view.
// The report texts come from the language table, so the test lives with the
// program's shell.
#include "app/LanguageTexts.h"
#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "design/ReinforcementRules.h"
#include "drawing/LoadColours.h"
#include "report/BracketPage.h"
#include "report/ReinforcementAppendix.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "report/support/PdfTools.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/design/support/FakeServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace brevanto;
using brevanto::testing::ExpectInOrder;
using brevanto::testing::PdfText;

namespace {

class BracketReport : public brevanto::testing::DesignedReportTest {
protected:
    void SetUp() override
    {
        DesignPosition(false);
        SetLanguage(0);
        Layout();
        for (int e = 1; e <= 4; ++e)
            page.edgeChecked[e] = true;
    }

    // A bracket of the variant on the designed channel: 200 wide, two bolts
    // 100 apart at the loads, the analysis run on it.
    void SetBracket(int variant)
    {
        positions::twoBoltBracket(ds, variant);
        ds.AnzahlLast = 2;
        ds.LoadX[1] = 50;
        ds.LoadX[2] = 150;
        ComputeBracketBoltLoads(ds, fake.sv);
        ds.AnzahlLast = 2;
        ds.LoadX[1] = 50;
        ds.LoadX[2] = 150;
    }

    void SetReinforcement(bool tension, bool edge)
    {
        const int p = ds.Schienenprofil;
        ds.ZbewehrungEnable = tension ? 1 : 0;
        ds.RandBewehrung = edge ? 3 : 0;
        ds.DurchmesBug[p] = 10;
        ds.AnzAnker[p] = 2;
        ds.Bugelform[p] = 1;
        ds.BetonDicke = 400;
        ds.minSchenkelLgZ[p] = 250;
        ds.minSchenkelLgQ[p] = 200;
        ds.RandDurchmesBug[p] = 8;
        ds.RandDurchmesBugAlt[p] = 8;
        ds.RandAnzAnker[p] = 2;
        ds.ShearReinfEccentricity[p] = 42.5f;
        ds.ShearReinfLeverArm[p] = 120;
        ds.rbqLbZ[p] = 200;
        page.plugInStirrups = true;
        page.edgeStirrupShapeItem = 1;
    }

    ReportBuild Build()
    {
        return ReportBuild{layout, ds, texts, page, ds.Schienenprofil};
    }

    // Page 1 (the input data stands there in the long form), then the
    // bracket page, then the appendix when it applies.
    void BuildPages()
    {
        layout.BracketVariant = ds.KonBerJ;
        layout.Language = ds.Language;
        layout.StartReport();
        layout.ReportSectionNo = 1;
        layout.NewPage();
        layout.NewPage();
        ReportBuild b = Build();
        AddBracketPage(b);
        if (ds.ZbewehrungEnable == 1 || ds.RandBewehrung == 3)
            AddReinforcementAppendix(b);
    }

    const ReportPage& Page(int index) const { return layout.Report.pages.at(static_cast<size_t>(index)); }

    // Every text from page `index` (0-based) on, in the order it was made.
    QStringList PageTexts(int index) const
    {
        QStringList out;
        for (size_t i = static_cast<size_t>(index); i < layout.Report.pages.size(); ++i)
            for (const ReportItem& item : layout.Report.pages[i].items)
                if (const auto* cell = std::get_if<ReportTextCell>(&item))
                    out << cell->text;
        return out;
    }

    template <class Pred>
    int CountLines(int index, Pred pred) const
    {
        int n = 0;
        for (const ReportItem& item : Page(index).items)
            if (const auto* line = std::get_if<ReportLine>(&item))
                n += pred(*line) ? 1 : 0;
        return n;
    }

    QString Pdf(int pageNo = 0, const QString& tag = {})
    {
        return PdfText(WritePdf("long.pdf", tag), pageNo);
    }
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-3; }

TEST_F(BracketReport, EachVariantPrintsItsViewsLoadsInputDataAndActions)
{
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        SetBracket(variant);
        BuildPages();
        EXPECT_EQ(layout.ReportSectionNo, 3);
        EXPECT_TRUE(Pdf(2).contains("Vorderansicht"));
        const QString text = Pdf(0, QString::number(variant));
        // The drawing's labels, some of them turned, on the page model.
        const QStringList labels = PageTexts(1);
        const auto hasLabel = [&](const char* prefix) {
            return std::any_of(labels.begin(), labels.end(),
                               [&](const QString& t) { return t.startsWith(QString::fromLatin1(prefix)); });
        };
        for (const char* prefix : {"Schnitt", "Vxd = ", "Nd = ", "Vyd = "})
            EXPECT_TRUE(hasLabel(prefix)) << prefix;
        for (const char* prefix : {"Mxd = ", "Mzd = ", "Myd = "})
            EXPECT_EQ(hasLabel(prefix), variant == 3) << prefix;
        for (size_t i = 0; i < layout.Report.pages.size(); ++i)
            EXPECT_TRUE(PageTexts(static_cast<int>(i)).contains("Entwurf")) << i;
        ExpectInOrder(text, {"2. Eingabedaten der Konsole", "Konsole:",
                             variant == 2 ? "Überstand oben" : "Überstand hinten",
                             variant == 2 ? "Überstand unten" : "Überstand vorn", "Schrauben:", "Lasten:",
                             "Schraubenabstände vom", "linken Konsolrand:", "3. Einwirkung auf die Konsole",
                             "Normalkraft:", "Torsionsmoment:", "Querkräfte:", "Biegemomente:"});
        EXPECT_EQ(text.contains("Biegemoment X"), variant == 3);
    }
}

TEST_F(BracketReport, BoltPositionsAndActionSignsFollowTheVariant)
{
    const QString four = QStringLiteral("= ") + FormatFixed(4.0, 5, 2) + QStringLiteral(" kN");
    const QString minusFour = QStringLiteral("= ") + FormatFixed(-4.0, 5, 2) + QStringLiteral(" kN");
    struct Case {
        int variant;
        const char* first;
        const char* second;
    };
    // The slab brackets' rows give each bolt's distance from the bracket's
    // left edge; the general bracket's bolts at 50 and 150 give the first
    // one's distance from that edge and the second one's spacing from it.
    for (const Case c : {Case{1, "50", "150"}, Case{2, "50", "150"}, Case{3, "50", "100"}}) {
        SCOPED_TRACE(c.variant);
        SetBracket(c.variant);
        BuildPages();
        const QStringList t = PageTexts(1);
        const qsizetype rows = t.indexOf(texts[956]);
        ASSERT_GE(rows, 0);
        EXPECT_EQ(t.mid(rows, 6), QStringList({texts[956], "1", c.first, "2", c.second, QString::number(3) + texts[957]}));
        EXPECT_TRUE(t.contains(four));
        EXPECT_TRUE(t.contains(minusFour));
    }
}

// Bolts 62.5 apart: the bracket page writes their spacing, the spacings
// drawn over them and their distances from the plate's edge as the lengths
// they are, with their decimals (the general bracket's bolts stand centred
// on its 200 wide plate: (200 - 62.5) / 2 = 68.75 from its edge).
TEST_F(BracketReport, BoltSpacingsPrintWithTheirDecimals)
{
    const QString spacing = FormatFixed(62.5, 6, 1);
    struct Case {
        int variant;
        float first;
        QStringList rows;
    };
    for (const Case& c : {Case{1, 68.75f, {FormatFixed(68.75, 6, 2), FormatFixed(131.25, 6, 2)}},
                          Case{3, 50, {"50", spacing}}}) {
        SCOPED_TRACE(c.variant);
        SetBracket(c.variant);
        ds.KonBoltDs = 62.5f;
        ds.KonBoltX[1] = c.first;
        ds.KonBoltX[2] = c.first + 62.5f;
        ds.LoadX[2] = ds.LoadX[1] + 62.5f;
        BuildPages();
        const QStringList t = PageTexts(1);
        EXPECT_TRUE(t.contains(spacing)) << t.join(" | ").toStdString();
        const qsizetype rows = t.indexOf(texts[956]);
        ASSERT_GE(rows, 0);
        EXPECT_EQ(t.mid(rows, 5), QStringList({texts[956], "1", c.rows[0], "2", c.rows[1]}));
        // The general bracket has no one spacing: its bolts are listed.
        EXPECT_TRUE(t.contains(c.variant == 3 ? QStringLiteral("= \u2013") : QStringLiteral("= ") + spacing + QStringLiteral(" mm")))
            << t.join(" | ").toStdString();
        for (const char* rounded : {"63", "69", "131"}) EXPECT_FALSE(t.contains(QLatin1String(rounded))) << rounded;
    }
}

// General bracket bolts out of order, at 40, 160 and 100 from the plate's
// left edge: the chain above the bolts runs along them as they stand, 40 to
// the nearest, then 60 and 60 between neighbours, each interval its true
// length, and each row gives its bolt's spacing from the bolt standing
// before it (40 from the edge, 160 - 100, 100 - 40); no spacing of bolts
// that are no neighbours (120), no signed one.
TEST_F(BracketReport, BoltsTypedOutOfOrderPrintWhereTheyStandAndTheIntervalsBetween)
{
    SetBracket(3);
    ds.KonBoltAnz = ds.AnzahlLast = 3;
    const float xs[] = {40, 160, 100};
    for (int i = 1; i <= 3; ++i) {
        ds.KonBoltX[i] = xs[i - 1];
        ds.LoadX[i] = ds.KonX + xs[i - 1];
    }
    BuildPages();
    const QStringList t = PageTexts(1);
    const qsizetype rows = t.indexOf(texts[956]);
    ASSERT_GE(rows, 0);
    EXPECT_EQ(t.mid(rows, 7), QStringList({texts[956], "1", "40", "2", "60", "3", "60"}));
    EXPECT_EQ(t.mid(0, rows).count("40"), 1) << t.join(" | ").toStdString();
    EXPECT_EQ(t.mid(0, rows).count("60"), 2) << t.join(" | ").toStdString();
    for (const char* wrong : {"120", "-60", "- 60"}) EXPECT_FALSE(t.contains(QLatin1String(wrong))) << wrong;
    // On paper as on the page model.
    const QString pdf = Pdf(0, QStringLiteral("unordered"));
    EXPECT_FALSE(pdf.contains(QStringLiteral("-60"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("120"))) << pdf.toStdString();
}

TEST_F(BracketReport, SlidingRangeStrokesTheEndsOfTheRangeAndTheFirstAndLastLoad)
{
    SetBracket(1);
    BuildPages();
    const double s = layout.ReportDrawingScale;
    std::vector<double> strokes;
    for (const ReportItem& item : Page(1).items)
        if (const auto* l = std::get_if<ReportLine>(&item);
            l && l->color == QColor(0, 0, 255) && Near(l->from.x(), l->to.x()) && Near(l->to.y() - l->from.y(), 15 * s))
            strokes.push_back(l->from.x());
    // The range's start, the first load, the range's end, the last load.
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_NEAR(strokes[3] - strokes[1], (ds.LoadX[2] - ds.LoadX[1]) * s, 1e-3);
}

// The bracket's sliding tolerance: the half range the bracket slid in, or,
// without a sliding area, that the bracket was moved along the whole
// channel; the text reads after the row's label in every language.
TEST_F(BracketReport, SlidingToleranceSaysWhatTheRunDid)
{
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        SetBracket(3);
        ds.VerschibDefEnable = 0;
        BuildPages();
        QStringList t = PageTexts(1);
        const qsizetype row = t.indexOf(texts[943]);
        ASSERT_GE(row, 0);
        EXPECT_EQ(t.value(row + 1), texts[966]);
        EXPECT_FALSE(texts[966].isEmpty());
        EXPECT_TRUE(t.filter(QStringLiteral("= ") + QChar(0x00B1)).isEmpty());

        ds.VerschibDefEnable = 1;
        ds.LoadShiftHalfRange[ds.Schienenprofil] = 20;
        BuildPages();
        t = PageTexts(1);
        EXPECT_FALSE(t.contains(texts[966]));
        EXPECT_TRUE(t.contains(QStringLiteral("= ") + QChar(0x00B1) + QStringLiteral("20 mm")));
    }
}

TEST_F(BracketReport, ChannelsTakeTheLightColourOfTheDrawingsWhateverTheDesktopTheme)
{
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Midlight, QColor(40, 40, 40));
    dark.setColor(QPalette::Light, QColor(40, 40, 40));
    QGuiApplication::setPalette(dark);
    SetBracket(1);
    SetReinforcement(true, false);
    BuildPages();
    QGuiApplication::setPalette(before);
    // The channel of the bracket page's front view and of the appendix's
    // plan view: the 3-D light colour (227, 227, 227) the 2D drawings use.
    const auto channels = [](const ReportPage& page) {
        int n = 0;
        for (const ReportItem& item : page.items)
            if (const auto* shape = std::get_if<ReportShape>(&item))
                n += shape->fill == QColor(227, 227, 227) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(channels(Page(1)), 1);
    EXPECT_EQ(channels(layout.Report.pages.back()), 1);
}

TEST_F(BracketReport, BadBracketInputsStillBuildThePage)
{
    SetBracket(3);
    struct Case {
        int bolts;
        float force;
    };
    for (const Case c : {Case{0, 0.0f}, Case{1, -2.0f}, Case{50, -0.5f}}) {
        SCOPED_TRACE(c.bolts);
        ds.KonBoltAnz = c.bolts;
        ds.KonNd = ds.KonVyd = ds.KonVxd = ds.KonMxd = ds.KonMyd = ds.KonMzd = c.force;
        ds.KonB = 5000; // far wider than the member
        BuildPages();
        const QStringList t = PageTexts(1);
        EXPECT_EQ(t.contains(texts[956]), c.bolts >= 1);
        EXPECT_TRUE(t.contains(QStringLiteral("Vxd = ") + FormatFixed(c.force, 6, 2) + QStringLiteral("kN")));
    }
    // No analysis run: no compressed zone, nothing else missing.
    ds.BracketPeakCompression = {};
    ds.KonBoltAnz = 2;
    BuildPages();
    EXPECT_EQ(CountLines(1, [](const ReportLine& l) { return l.style == ReportPenStyle::Dot; }), 0);
    EXPECT_TRUE(PageTexts(1).contains(QString::number(3) + texts[957]));
}

TEST_F(BracketReport, CompressedZoneJoinsOnlyItsNonZeroPoints)
{
    SetBracket(1);
    const int b = ds.Durchmesser[ds.Schienenprofil];
    ds.BracketPeakCompression[b] = -5;
    const auto dotted = [](const ReportLine& l) {
        return l.style == ReportPenStyle::Dot && l.color == kLoadRed;
    };
    for (int i = 1; i <= 8; ++i)
        ds.BracketNeutralAxis[b][i] = 0;
    BuildPages();
    EXPECT_EQ(CountLines(1, dotted), 0);
    ds.BracketNeutralAxis[b][2] = 20;
    ds.BracketNeutralAxis[b][4] = 60;
    ds.BracketNeutralAxis[b][7] = 1;
    BuildPages();
    EXPECT_EQ(CountLines(1, dotted), 3); // three points and the closing line
}

TEST_F(BracketReport, SlottedHoleTeethEndAtTheSlotLength)
{
    struct Case {
        int variant;
        float slot;
        int rising, falling;
    };
    for (const Case c : {Case{1, 70, 18, 17}, Case{1, 60, 15, 15}, Case{1, 1, 0, 0}, Case{2, 70, 18, 17},
                         Case{3, 60, 15, 15}}) {
        SCOPED_TRACE(c.variant * 1000 + static_cast<int>(c.slot));
        SetBracket(c.variant);
        ds.LanglochEnable = 1;
        ds.SlotLength = c.slot;
        BuildPages();
        const double s = layout.ReportDrawingScale;
        // A tooth rises 1 mm over 2 mm along the plate: outward (up, or left
        // on the slab edge) and back.
        const auto slope = [&](double along, double across) {
            return [=, this](const ReportLine& l) {
                const double dx = l.to.x() - l.from.x(), dy = l.to.y() - l.from.y();
                return ds.KonBerJ == 2 ? Near(dy, along * s) && Near(dx, across * s)
                                       : Near(dx, along * s) && Near(dy, across * s);
            };
        };
        EXPECT_EQ(CountLines(1, slope(2, -1)), c.rising);
        EXPECT_EQ(CountLines(1, slope(2, 1)), c.falling);
    }
}

TEST_F(BracketReport, LipDrawingsDifferByProfileGroup)
{
    SetBracket(1);
    const auto lines = [&](int profile) {
        ds.Schienenprofil = profile;
        BuildPages();
        return CountLines(1, [](const ReportLine&) { return true; });
    };
    const int plain = lines(1), bevelled = lines(4), layered = lines(6), deep = lines(8);
    // Plain lips: 4 lip segments; two-layer lips: 6; turned-down lips: 4.
    EXPECT_EQ(bevelled - plain, 2);
    EXPECT_EQ(layered - plain, 2);
    EXPECT_EQ(deep, plain);
}

TEST_F(BracketReport, FigureRisingOverTheHeaderMovesDownUnscaled)
{
    // A slab-edge bracket: its protrusions run up and down in both views,
    // so the figure grows in height only and still fits across the paper.
    SetBracket(2);
    BuildPages();
    const auto plate = [&] {
        for (const ReportItem& item : Page(1).items)
            if (const auto* s = std::get_if<ReportShape>(&item); s && s->fill == QColor(0, 128, 128))
                return s->box;
        return QRectF();
    };
    const QRectF normal = plate();
    ds.KonAr1 = 900; // the plate reaches far over the face
    BuildPages();
    const QRectF high = plate();
    EXPECT_GE(high.top(), 90 + 80 * layout.ReportDrawingScale - 1e-3);
    EXPECT_FLOAT_EQ(high.width(), normal.width());
    for (const ReportItem& item : Page(1).items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->text == ds.TitleFrontView) {
            EXPECT_GE(cell->box.top(), 90);
        }
}

TEST_F(BracketReport, LoadFarBehindThePlateMovesTheFigureBelowTheHeader)
{
    // A general bracket whose load lies 900 mm behind the plate's front:
    // the load point, its Vxd text and its moment sign stand far above the
    // plate, and the whole figure moves down until they clear the header.
    SetBracket(3);
    ds.KonAy = 900;
    BuildPages();
    double highest = 1e9;
    for (const ReportItem& item : Page(1).items) {
        if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->text.startsWith("Vxd = "))
            highest = std::min(highest, cell->box.top());
        if (const auto* shape = std::get_if<ReportShape>(&item); shape && shape->fill == QColor(0, 255, 0))
            highest = std::min(highest, shape->box.top());
    }
    EXPECT_GE(highest, 90 - 1e-3);
    EXPECT_LT(highest, 1000);
}

TEST_F(BracketReport, LongFirstPageKeepsTheDrawingWithItsTexts)
{
    // Page 1 ran on to a second page: the bracket page is the third, and
    // its drawing stands there with its texts.
    SetBracket(1);
    layout.BracketVariant = 1;
    layout.StartReport();
    layout.ReportSectionNo = 1;
    layout.NewPage();
    layout.NewPage();
    layout.NewPage();
    ReportBuild b = Build();
    AddBracketPage(b);
    const auto plates = [](const ReportPage& page) {
        return std::count_if(page.items.begin(), page.items.end(), [](const ReportItem& item) {
            const auto* s = std::get_if<ReportShape>(&item);
            return s && s->fill == QColor(0, 128, 128);
        });
    };
    EXPECT_EQ(plates(Page(1)), 0);
    EXPECT_EQ(plates(Page(2)), 1);
    EXPECT_TRUE(PageTexts(2).contains(QString::number(2) + texts[934]));
}

TEST_F(BracketReport, DesignValuesAreRestoredAfterTheBuild)
{
    SetBracket(2);
    SetReinforcement(true, true);
    ds.Randabstand3 = 100;
    ds.Randabstand4 = 400;
    ds.Randabstand1 = 600;
    ds.BetonDicke = 2500;
    const int p = ds.Schienenprofil;
    const float before[] = {ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4, ds.BetonDicke,
                            ds.minSchenkelLgZ[p], ds.minSchenkelLgQ[p]};
    BuildPages();
    const float after[] = {ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4, ds.BetonDicke,
                           ds.minSchenkelLgZ[p], ds.minSchenkelLgQ[p]};
    for (size_t i = 0; i < std::size(before); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    // c1,1 = 400 is drawn at 250: the plan view's title stands at
    // 120 + 60 + 100 + 250 - 108 in the column band.
    const ReportPage& last = layout.Report.pages.back();
    bool found = false;
    for (const ReportItem& item : last.items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && cell->text.startsWith(ds.TitlePlanView)) {
            EXPECT_NEAR(cell->box.top() - layout.ReportPageHeader.height(), 422, 1);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(BracketReport, AppendixNamesTheReinforcementAndTitlesThePlanView)
{
    struct Case {
        bool tension, edge;
        const char* title;
    };
    for (const Case c : {Case{true, false, "Draufsicht: ( Zulagebewehrung Zug )"},
                         Case{false, true, "Draufsicht: ( zusätzliche Querzugbewehrung am Anker )"},
                         Case{true, true,
                              "Draufsicht: ( Zulagebewehrung Zug + zusätzliche Querzugbewehrung am Anker )"}}) {
        SCOPED_TRACE(c.title);
        SetBracket(1);
        SetReinforcement(c.tension, c.edge);
        BuildPages();
        const QString text = Pdf(static_cast<int>(layout.Report.pages.size()), c.tension && c.edge ? "both" : "");
        ExpectInOrder(text, {"Zusätzliche Bewehrung:", "Schnitt"});
        EXPECT_EQ(text.contains("- Zentrischer Zug"), c.tension);
        EXPECT_EQ(text.contains(QString::fromUtf8("≤ 20 mm")), c.tension);
        EXPECT_EQ(text.contains("- Querzug"), c.edge);
        EXPECT_EQ(text.contains("= " + FormatFixed(42.5, 5, 1) + " mm"), c.edge);
        EXPECT_EQ(text.contains("= " + FormatFixed(120.0, 5, 1) + " mm"), c.edge);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title)));
    }
}

TEST_F(BracketReport, SectionViewCutsTheDepthToTheRoomBesideIt)
{
    // The room right of the section's left edge (300): the page's usable
    // width between its margins less the side margin of 2.5 cm.
    const double room = kReportPageWidth - 2 * kReportMargin - 2.5 * 37.7953 - 300;
    struct Case {
        float depth;
        bool cut;
    };
    for (const Case c : {Case{350, true}, Case{300, false}}) {
        SCOPED_TRACE(c.depth);
        SetBracket(1);
        SetReinforcement(true, false);
        ds.BetonDicke = c.depth;
        BuildPages();
        // The opposite face: the vertical line right of the section's left
        // edge at the drawn depth, dashed when the depth was cut.
        const double x = 300 + (c.cut ? room : c.depth);
        int faces = 0;
        for (const ReportItem& item : layout.Report.pages.back().items)
            if (const auto* l = std::get_if<ReportLine>(&item);
                l && Near(l->from.x(), x) && Near(l->to.x(), x) && Near(l->from.y(), 120)) {
                ++faces;
                EXPECT_EQ(l->style, c.cut ? ReportPenStyle::Dash : ReportPenStyle::Solid);
            }
        EXPECT_EQ(faces, 1);
    }
}

TEST_F(BracketReport, EdgeBarsSitInTheCornersOfTheEdgeStirrup)
{
    struct Case {
        int kind;
        bool plugIn, closed;
        int shapeItem, bars;
    };
    for (const Case c : {Case{3, true, false, 0, 2}, Case{3, true, false, 1, 3}, Case{3, false, true, 0, 4},
                         Case{1, false, false, 0, 4}, Case{2, false, false, 1, 4}}) {
        SCOPED_TRACE(c.kind * 100 + c.shapeItem * 10 + c.plugIn);
        SetBracket(1);
        SetReinforcement(true, false);
        ds.RandBewehrung = c.kind;
        page.plugInStirrups = c.plugIn;
        page.closedStirrups = c.closed;
        page.edgeStirrupShapeItem = c.shapeItem;
        BuildPages();
        int bars = 0;
        for (const ReportItem& item : layout.Report.pages.back().items)
            if (const auto* e = std::get_if<ReportShape>(&item);
                e && e->kind == ReportShapeKind::Ellipse && e->fill == QColor(Qt::transparent) &&
                e->frame == QColor(Qt::black))
                ++bars;
        EXPECT_EQ(bars, c.bars);
    }
}

TEST_F(BracketReport, ChineseBracketPageAndAppendixPrintTheirTexts)
{
    SetLanguage(2);
    for (int variant : {1, 2, 3}) {
        SCOPED_TRACE(variant);
        SetBracket(variant);
        SetReinforcement(variant == 3, variant == 3);
        BuildPages();
        const QString text = Pdf(0, QString::number(variant));
        for (int key : {934, 935, 957})
            EXPECT_TRUE(text.contains(texts[key].trimmed().mid(2))) << key;
        if (variant == 3) {
            EXPECT_TRUE(text.contains(texts[924].trimmed()));
            EXPECT_TRUE(text.contains(texts[928].trimmed()));
        }
    }
}

TEST_F(BracketReport, PlanViewCutsALongChannelWithinThePrintableWidth)
{
    SetBracket(1);
    SetReinforcement(true, true);
    ds.ChannelLength = 1000;
    ds.Randabstand1 = 150;
    ds.Randabstand2 = 150;
    BuildPages();
    const ReportPage& last = layout.Report.pages.back();
    double right = 0;
    for (const ReportItem& item : last.items)
        if (const auto* l = std::get_if<ReportLine>(&item))
            right = std::max({right, l->from.x(), l->to.x()});
    EXPECT_LE(right, kReportPageWidth - 2 * kReportMargin);
    // The far end is a cut (dashed) end even though the edge exists.
    EXPECT_GE(CountLines(static_cast<int>(layout.Report.pages.size()) - 1,
                         [](const ReportLine& l) { return l.style == ReportPenStyle::Dash; }),
              1);
}

TEST(LongFormWithBracket, NumbersTheBracketSectionsBetweenTheInputDataAndTheLoads)
{
    brevanto::testing::LongFormPosition position;
    DesignState& ds = position.ds;
    ds.KonBerJ = 1;
    ds.KonB = 200;
    ds.KonH = 150;
    ds.KonAr1 = 35;
    ds.KonAr2 = 140;
    ds.KonBoltAnz = 2;
    ds.KonBoltDs = 100;
    ds.KonNd = 4;
    ComputeBracketBoltLoads(ds, position.fake.sv);
    brevanto::testing::LongFormReport report(ds, 0);
    report.form.ReportFigureHeight = 433;
    report.form.BracketVariant = 1;
    report.Build();
    EXPECT_TRUE(brevanto::testing::InOrder(
        report.Cells(),
        {"1. Eingabedaten", "2. Eingabedaten der Konsole", "3. Einwirkung auf die Konsole", "4. Belastungen",
         "4.1 Belastung / Resultierende Schraubenkräfte", "5. Ankerpositionen", "6. Zugbeanspruchung",
         "6.1. Stahlversagen", "7. Querbeanspruchung", "8. Kombinierte Zug- und Querbeanspruchung",
         "9. Zusammenfassung der Bemessungsergebnisse"}));
    EXPECT_EQ(report.form.ReportSectionNo, 9);
}

TEST(TensionStirrupAlongChannel, HookedBarsTurnOnlyWhereTheyFitAlongTheChannel)
{
    auto state = std::make_unique<DesignState>();
    DesignState& d = *state;
    d.Schienenprofil = 1;
    d.ZbewehrungEnable = 1;
    d.Bugelform[1] = 1;
    d.DurchmesBug[1] = 10; // 2 d + 130 = 150
    d.BetonDeckung = 30;
    d.ProfileTable[1][4] = 25;
    d.Randabstand1 = d.Randabstand2 = 300;
    d.Randabstand3 = d.Randabstand4 = 100;
    EdgePresence all;
    for (int e = 1; e <= 4; ++e)
        all.edge[e] = true;
    EXPECT_EQ(TensionStirrupAlongChannel(d, all), 1); // 150 > 100 - 30, 150 <= 25 + 300 - 30
    d.Randabstand1 = 100;                              // 150 > 25 + 100 - 30
    EXPECT_EQ(TensionStirrupAlongChannel(d, all), 0);
    EdgePresence noEnds = all;
    noEnds.edge[1] = noEnds.edge[2] = false;
    EXPECT_EQ(TensionStirrupAlongChannel(d, noEnds), 1);
    d.Bugelform[1] = 0;
    EXPECT_EQ(TensionStirrupAlongChannel(d, noEnds), 0);
    d.Bugelform[1] = 1;
    d.ZbewehrungEnable = 0;
    EXPECT_EQ(TensionStirrupAlongChannel(d, noEnds), 0);
    d.ZbewehrungEnable = 1;
    d.Schienenprofil = 40; // out of the table
    EXPECT_EQ(TensionStirrupAlongChannel(d, noEnds), 0);
}

} // namespace

