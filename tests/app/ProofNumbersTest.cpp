// Every proof row of both report forms computes: printed action / printed
// resistance = printed utilisation within the printed rounding, read back
// from the PDF with poppler; and every proof the result window shows has
// the same numbers as the paper. Over a table of positions: each load type,
// the bracket variants, the reinforcement kinds, a stand-off, a passing and
// a failing design.
#include "app/LanguageTexts.h"
#include "design/BracketAnalysis.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"
#include "design/ProofFigures.h"
#include "pages/FormErgebnis.h"
#include "report/LongFormRows.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/ProofRows.h"

#include <QRegularExpression>
#include <QTreeWidget>

#include <cmath>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

using namespace proof_rows;

struct ProofCase {
    const char* name;
    std::function<void(LongFormPosition&)> change;
    // The supplementary reinforcement carries the decisive anchor's
    // failing concrete.
    bool reinforcementCarries = false;
};

// The checking engineer's position: one 49/30 channel of 450 mm in a member
// 200 thick, the edge c1,1 at 100, three any-loads at 100, 250 and 400;
// `scale` times the loads of a passing design.
void BasePosition(LongFormPosition& s, float scale)
{
    DesignState& ds = s.ds;
    ThreeAnyLoadsOnA4930Channel(s);
    ds.BetonDicke = 200;
    s.Edge(4, 100);
    const float n[] = {3.5f, 2.0f, 4.2f}, vy[] = {3.0f, -1.5f, 2.0f};
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 10; ++p)
            ds.KraftN[p][k] = scale * n[k - 1];
        ds.KraftVy[k] = scale * vy[k - 1];
        ds.KraftVx[k] = 0;
    }
}

// A single load, a pair or continuous loads at `spacing` from x = 150, laid
// out as the load page does it.
void Arrangement(LongFormPosition& s, int type, int count, float spacing, float scale)
{
    BasePosition(s, scale);
    DesignState& ds = s.ds;
    s.fake.PresetList(ListId::Form07_CB_Lasttyp, positions::kLoadTypeItems, type - 1);
    ds.Lasttyp = type;
    ds.AnzahlLast = count;
    ds.Lastabst = spacing;
    ds.KraftX1[1] = ds.LoadX[1] = 150;
    UpdateLoadLayout(ds, s.fake.sv);
}

// A bracket of `variant` with two bolts 100 apart on the channel.
void ScaledBracket(LongFormPosition& s, int variant, float scale)
{
    BasePosition(s, 1.0f);
    DesignState& ds = s.ds;
    positions::twoBoltBracket(ds, variant);
    ds.KonNd *= scale;
    ds.KonVyd *= scale;
    ds.KonX = 100;
    ds.AnzahlLast = 2;
    ds.LoadX[1] = ds.KraftX1[1] = 150;
    ds.LoadX[2] = ds.KraftX1[2] = 250;
    ComputeBracketBoltLoads(ds, s.fake.sv);
}

// A 38/17 channel whose bolt size the run chooses: load 2 needs an M10 8.8,
// load 1 alone would pass with the M8 4.6 the run tried first but is proven
// with the M10 8.8 the position is given, and the channel's flexure sets
// every load point's figure.
void LoadsOnTwoBoltSizes(LongFormPosition& s)
{
    BasePosition(s, 1.0f);
    DesignState& ds = s.ds;
    s.fake.PresetList(ListId::Form02_CB_Schienenprofil, positions::kProfileItems, 2);
    ds.Schienenprofil = 2;
    s.fake.PresetList(ListId::Form02_CB_Durchmesser, positions::kBoltItems, 0);
    const float n[] = {2.0f, 7.5f, 1.0f}, vy[] = {2.0f, 0.0f, 0.5f};
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 10; ++p)
            ds.KraftN[p][k] = n[k - 1];
        ds.KraftVy[k] = vy[k - 1];
    }
}

const ProofCase kProofCases[] = {
    {"AnyLoadsPassing", [](LongFormPosition& s) { BasePosition(s, 1.0f); }},
    {"AnyLoadsFailing", [](LongFormPosition& s) { BasePosition(s, 6.0f); }},
    // Above 1000 %: the window and the paper keep the same two decimals.
    {"FarOverloaded", [](LongFormPosition& s) { BasePosition(s, 40.0f); }},
    {"SingleLoad", [](LongFormPosition& s) { Arrangement(s, LoadArrangement::Single, 1, 0, 2.0f); }},
    // Two T-bolts 60 apart share the lips: the lip resistance is reduced.
    {"CloseLoadPair", [](LongFormPosition& s) { Arrangement(s, LoadArrangement::Pair, 2, 60, 2.0f); }},
    {"ContinuousLoads", [](LongFormPosition& s) { Arrangement(s, LoadArrangement::Continuous, 3, 100, 3.0f); }},
    {"StandOff",
     [](LongFormPosition& s) {
         BasePosition(s, 1.0f);
         s.ds.Abstand = 15;
         s.ds.Anbauteildicke = 10;
     }},
    // No shear at all: the shear proofs still name their resistances.
    {"NoShear",
     [](LongFormPosition& s) {
         BasePosition(s, 2.0f);
         for (int k = 1; k <= 3; ++k)
             s.ds.KraftVy[k] = 0;
     }},
    {"EdgesAtBothEnds",
     [](LongFormPosition& s) {
         BasePosition(s, 2.0f);
         s.Edge(1, 80);
         s.Edge(2, 120);
     }},
    {"TensionReinforcement",
     [](LongFormPosition& s) {
         BasePosition(s, 4.0f);
         s.ds.ZbewehrungEnable = 1;
     }},
    {"EdgeBar",
     [](LongFormPosition& s) {
         BasePosition(s, 3.0f);
         s.ds.RandBewehrung = EdgeReinforcementKind::EdgeBar;
     }},
    {"EdgeBarWithStirrups",
     [](LongFormPosition& s) {
         BasePosition(s, 3.0f);
         s.ds.RandBewehrung = EdgeReinforcementKind::EdgeBarWithStirrups;
     }},
    // The reinforcement at the anchor carries the failing edge and pry-out.
    {"EdgeReinforcementAtAnchor",
     [](LongFormPosition& s) {
         BasePosition(s, 4.0f);
         s.ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
     },
     true},
    // The tension reinforcement carries a failing concrete cone.
    {"TensionReinforcementCarriesTheCone",
     [](LongFormPosition& s) {
         BasePosition(s, 7.0f);
         s.ds.BetonDicke = 400; // room for the bars' hooks
         s.ds.ZbewehrungEnable = 1;
     },
     true},
    {"LoadsOnTwoBoltSizes", LoadsOnTwoBoltSizes},
    {"SlabTopBracket", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::SlabTop, 1.0f); }},
    {"SlabEdgeBracketFailing", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::SlabEdge, 8.0f); }},
    {"GeneralBracket", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::General, 1.0f); }},
};

// BREVANTO_KEEP_REPORT_PDF names a folder that keeps each case's PDFs for a
// look at the pages.
void Keep(const QString& pdf, const QString& name)
{
    const QString keep = qEnvironmentVariable("BREVANTO_KEEP_REPORT_PDF");
    if (keep.isEmpty())
        return;
    QFile::remove(keep + QLatin1Char('/') + name);
    QFile::copy(pdf, keep + QLatin1Char('/') + name);
}

QString Dot(QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); }

class ProofNumbers : public ::testing::TestWithParam<ProofCase> {};

TEST_P(ProofNumbers, EveryRowComputesAndTheWindowShowsThePapersNumbers)
{
    LongFormPosition position(GetParam().change);
    DesignState& ds = position.ds;
    const int p = ds.Schienenprofil;
    ASSERT_GT(ds.AnzahlAnker[p], 0);
    const int k = ds.DecisiveAnchor[p], n = ds.DecisiveLoad[p];
    ReportTextTable texts;
    FillReportTexts(texts, 0);

    // The result window, as the design run left it.
    TFormErgebnis window(ds, position.fake.sv);
    for (int i = 10; i <= 38; ++i)
        window.CheckTexts[static_cast<size_t>(i)] = LookUpText("FormErgebnis", "CheckTexts", 0, i);
    window.ListedProfileCount = 1;
    window.BuildResultTree();
    ASSERT_EQ(window.VST->topLevelItemCount(), 1);
    QTreeWidgetItem* profile = window.VST->topLevelItem(0);
    ASSERT_EQ(profile->childCount(), 2);
    static const QRegularExpression line("= " + kNum + " kN(?:cm)? (<=|>) +[NVM]Rd[^=]*= " + kNum + " kN(?:cm)?$");
    // The single proofs of an element in the window, in their order.
    const auto windowProofs = [&](QTreeWidgetItem* element) {
        std::vector<Shown> shown;
        for (int c = 0; c < element->childCount(); ++c) {
            const auto m = line.match(element->child(c)->text(2));
            if (!m.hasMatch()) {
                // Only an interaction has no action and resistance; a proof
                // line that does not read (NAN, a missing number) fails.
                const QString text = element->child(c)->text(2);
                EXPECT_TRUE(text.startsWith(QChar(0x00DF)) || text.startsWith(QStringLiteral("(\u00DF")))
                    << element->child(c)->text(2).toStdString();
                continue;
            }
            const QString percent = element->child(c)->text(1).chopped(2);
            EXPECT_TRUE(Computes(element->child(c)->text(2), m.captured(1), m.captured(3), percent, true));
            EXPECT_EQ(m.captured(2), Number(percent) <= 100.0 ? QStringLiteral("<=") : QStringLiteral(">"))
                << element->child(c)->text(2).toStdString();
            shown.push_back({percent, m.captured(1), m.captured(3)});
        }
        return shown;
    };
    std::vector<Shown> windowAnchor, windowLoad;
    for (int a = 1; a <= profile->child(0)->childCount(); ++a) {
        const auto shown = windowProofs(profile->child(0)->child(a - 1));
        if (a == k)
            windowAnchor = shown;
    }
    for (int i = 1; i <= profile->child(1)->childCount(); ++i) {
        const auto shown = windowProofs(profile->child(1)->child(i - 1));
        if (i == n)
            windowLoad = shown;
    }

    // The short form: the decisive anchor's rows, then the decisive load's.
    const ShortFormBuild shortForm(ds, texts);
    QTemporaryDir dir;
    const QString shortPdf = dir.filePath(QStringLiteral("short.pdf"));
    ASSERT_TRUE(WriteReportPdfFile(shortForm.layout.Report, shortPdf).ok());
    Keep(shortPdf, GetParam().name + QStringLiteral("-short.pdf"));
    const std::vector<Shown> shortRows =
        ShortFormRows(Flat(shortPdf), texts[869], QString::number(4) + texts[847], ds.AllowedUtilisation);
    ASSERT_EQ(shortRows.size(), windowAnchor.size() + windowLoad.size());
    for (size_t r = 0; r < shortRows.size(); ++r) {
        const Shown& w = r < windowAnchor.size() ? windowAnchor[r] : windowLoad[r - windowAnchor.size()];
        EXPECT_EQ(Dot(shortRows[r].utilisation), Dot(w.utilisation)) << "row " << r;
        EXPECT_EQ(Dot(shortRows[r].action), Dot(w.action)) << "row " << r;
        EXPECT_EQ(Dot(shortRows[r].resistance), Dot(w.resistance)) << "row " << r;
    }

    // The long form: every block computes; the blocks the window also shows
    // name the same action and resistance.
    LongFormReport longForm(ds, 0);
    longForm.Build();
    const QString longPdf = longForm.Pdf();
    Keep(longPdf, GetParam().name + QStringLiteral("-long.pdf"));
    const std::vector<ProofBlock> blocks = LongFormBlocks(Flat(longPdf), texts[766], texts[841].mid(2));
    // The `occurrence`-th block under this heading (the bolt's tension and
    // shear blocks share theirs).
    const auto sameAs = [&](int heading, int number, const Shown& w, int occurrence = 1) {
        const QString title = texts[heading] + QString::number(number) + QStringLiteral(")");
        int seen = 0;
        for (const ProofBlock& block : blocks) {
            if (block.heading != title || ++seen != occurrence)
                continue;
            if (!block.decisive)
                return;
            EXPECT_EQ(Dot(block.shown.action), Dot(w.action)) << title.toStdString();
            EXPECT_EQ(Dot(block.shown.resistance), Dot(w.resistance)) << title.toStdString();
            return;
        }
        ADD_FAILURE() << "no block " << title.toStdString();
    };
    ASSERT_GE(windowAnchor.size(), 5u);
    // Lips and bolt in tension and shear, and the channel's flexure, which
    // counts at every load point.
    ASSERT_EQ(windowLoad.size(), 5u);
    sameAs(818, k, windowAnchor[0]);
    sameAs(823, k, windowAnchor[1]);
    sameAs(826, k, windowAnchor[2]);
    sameAs(830, k, windowAnchor[3]);
    sameAs(836, k, windowAnchor[4]);
    // The edge rows follow in the window as the long form's edge blocks:
    // c1,1, c1,2, c2,1, c2,2, each where its proof is required.
    size_t edgeRow = 5;
    const std::pair<int, int32_t> edges[] = {{837, ds.Randabstand4EdgeProof}, {838, ds.Randabstand3EdgeProof},
                                             {839, ds.Randabstand1EdgeProof}, {840, ds.Randabstand2EdgeProof}};
    for (const auto& [heading, required] : edges)
        if (required == 1) {
            ASSERT_LT(edgeRow, windowAnchor.size());
            sameAs(heading, k, windowAnchor[edgeRow++]);
        }
    EXPECT_EQ(edgeRow, windowAnchor.size());
    sameAs(819, n, windowLoad[0]);
    sameAs(820, n, windowLoad[1]);
    sameAs(834, n, windowLoad[2], 2);
    sameAs(832, n, windowLoad[3]);
    sameAs(821, n, windowLoad[4]);

    // Each group's figure is shown by one of its rows, in the window (each
    // anchor and each load point) and in the short form (the decisive
    // anchor's and load's groups).
    const auto figureShown = [](QTreeWidgetItem* element) {
        QStringList rows;
        for (int c = 0; c < element->childCount(); ++c)
            rows << element->child(c)->text(1);
        EXPECT_TRUE(rows.contains(element->text(1)))
            << element->text(0).toStdString() << " " << element->text(1).toStdString() << " not in "
            << rows.join(" | ").toStdString();
    };
    for (int a = 0; a < profile->child(0)->childCount(); ++a)
        figureShown(profile->child(0)->child(a));
    for (int i = 0; i < profile->child(1)->childCount(); ++i)
        figureShown(profile->child(1)->child(i));
    {
        const QString flat = Flat(shortPdf);
        const qsizetype anchorGroup = flat.indexOf(texts[870] + QString::number(k));
        const qsizetype loadGroup = flat.indexOf(texts[879] + QString::number(n), anchorGroup);
        ASSERT_GE(anchorGroup, 0);
        ASSERT_GT(loadGroup, anchorGroup);
        const QString anchorPercent = JudgedPercent(ds.ProfileMaxUtilAnchors[p], ds.AllowedUtilisation) + " %";
        const QString loadPercent = JudgedPercent(ds.UtilLoadPoint[p][n], ds.AllowedUtilisation) + " %";
        const QString anchorRows = flat.mid(anchorGroup, loadGroup - anchorGroup);
        const QString loadRows = flat.mid(loadGroup, flat.indexOf(QString::number(4) + texts[847], loadGroup) - loadGroup);
        EXPECT_GE(anchorRows.count(anchorPercent), 2) << anchorRows.toStdString();
        EXPECT_GE(loadRows.count(loadPercent), 2) << loadRows.toStdString();
    }

    // A concrete row whose load the supplementary reinforcement carries
    // says so, on screen and on paper.
    const bool tensionCarried = ReinforcementCarriesTension(ds, p, k);
    const bool shearCarried = ReinforcementCarriesShear(ds, p, k);
    EXPECT_EQ(tensionCarried || shearCarried, GetParam().reinforcementCarries);
    {
        QTreeWidgetItem* anchorRow = profile->child(0)->child(k - 1);
        // The row under the concrete row says it, and where the proof is.
        const auto says = [&](QTreeWidgetItem* row, int text, int proof) {
            return row->childCount() == 1 && row->child(0)->text(0) == window.CheckTexts[text]
                   && row->child(0)->text(2) == window.CheckTexts[proof];
        };
        EXPECT_EQ(says(anchorRow->child(2), 34, 37), tensionCarried);
        EXPECT_EQ(says(anchorRow->child(4), 35, 38), shearCarried);
        const QString shortFlat = Flat(shortPdf), longFlat = Flat(longPdf);
        EXPECT_EQ(shortFlat.contains(texts[969]), tensionCarried);
        EXPECT_EQ(longFlat.contains(texts[969]), tensionCarried);
        EXPECT_EQ(shortFlat.contains(texts[970]), shearCarried);
        EXPECT_EQ(longFlat.contains(texts[970]), shearCarried);
    }

    // No factor without a name: the bolt proofs name the bolt whose table
    // values they used, on paper and in the window; a reduced lip
    // resistance names its factor and the neighbouring bolt it comes from.
    const QString longFlat = Flat(longPdf);
    const int reducedLips = ExpectNamedFactors(longFlat);
    if (LoadLipSharing(ds, p, n).factor != 1.0f && UtilisationDecisive(ds.UtilLipsN[n][p])) {
        EXPECT_GE(reducedLips, 1);
    }
    const TableBolt proven = LoadProofBolt(ds, p, n);
    const QString bolt = BoltDesignation(proven.size, proven.grade);
    ASSERT_FALSE(bolt.isEmpty());
    EXPECT_EQ(proven.size, ds.Durchmesser[p]) << bolt.toStdString();
    if (UtilisationDecisive(ds.UtilBoltN[n][p])) {
        EXPECT_TRUE(InOrder(longFlat, {texts[820] + QString::number(n), texts[967] + bolt,
                                       "= " + ProofForce(proven.nRk) + " kN / "}));
    }
    EXPECT_TRUE(Flat(shortPdf).contains(texts[967] + bolt + ": NRk,s = ")) << bolt.toStdString();
    QTreeWidgetItem* boltRow = profile->child(1)->child(n - 1)->child(1);
    ASSERT_EQ(boltRow->childCount(), 1);
    EXPECT_TRUE(boltRow->child(0)->text(0).endsWith(bolt)) << boltRow->child(0)->text(0).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, ProofNumbers, ::testing::ValuesIn(kProofCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Loads of a thousand kilonewtons and more print by the proofs' rule (two
// decimals, no cut to significant digits) in the load tables of both forms
// and in the proof rows alike.
TEST(ReportNumbers, AThousandKilonewtonsPrintAlikeInTheLoadTablesAndTheProofs)
{
    LongFormPosition position([](LongFormPosition& s) {
        BasePosition(s, 1.0f);
        for (int p = 1; p <= 10; ++p)
            s.ds.KraftN[p][2] = 1234.56f;
    });
    DesignState& ds = position.ds;
    ASSERT_EQ(ds.DecisiveLoad[ds.Schienenprofil], 2);
    ReportTextTable texts;
    FillReportTexts(texts, 0);
    const QString load = QStringLiteral("1234") + DecimalSeparator() + QStringLiteral("56");

    const ShortFormBuild shortForm(ds, texts);
    QTemporaryDir dir;
    const QString shortPdf = dir.filePath(QStringLiteral("short.pdf"));
    ASSERT_TRUE(WriteReportPdfFile(shortForm.layout.Report, shortPdf).ok());
    const QString shortFlat = Flat(shortPdf);
    EXPECT_TRUE(InOrder(shortFlat, {texts[791], " " + load + " ", texts[880], "NEd = " + load + " kN"}));

    LongFormReport longForm(ds, 0);
    longForm.Build();
    const QString longFlat = Flat(longForm.Pdf());
    EXPECT_TRUE(InOrder(longFlat, {texts[791], " " + load + " ", texts[819] + "2)", "NEd = " + load + " kN"}));
}

} // namespace

namespace {

// The remark under the load table: every line starts at the left edge in
// each language, the Chinese one (whose taller glyphs reach towards the
// next line) as well, in both forms.
TEST(ReportRemark, EveryLineOfTheLoadRemarkStartsAtTheLeftEdgeInEveryLanguage)
{
    LongFormPosition position([](LongFormPosition& s) { BasePosition(s, 1.0f); });
    DesignState& ds = position.ds;
    for (int language = 0; language <= 2; ++language) {
        ReportTextTable texts;
        FillReportTexts(texts, language);
        // The first word of each remark line: "Anmerkung:", the search, the
        // governing position, the load distances.
        QStringList firsts;
        for (const int key : {792, 965, 795, 796})
            firsts << texts[key].split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
        const auto check = [&](const QString& pdf, const char* form) {
            const std::vector<PdfWord> words = PdfWords(pdf);
            double left = -1;
            for (const QString& first : firsts) {
                const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                    return w.page == 2 && w.text == first.left(w.text.size()) && !w.text.isEmpty()
                           && first.startsWith(w.text);
                });
                ASSERT_NE(word, words.end()) << form << " " << language << ": " << first.toStdString();
                if (left < 0)
                    left = word->xMin;
                EXPECT_NEAR(word->xMin, left, 0.5) << form << " " << language << ": " << first.toStdString();
            }
        };
        const ShortFormBuild shortForm(ds, texts);
        QTemporaryDir dir;
        const QString shortPdf = dir.filePath(QStringLiteral("short.pdf"));
        ASSERT_TRUE(WriteReportPdfFile(shortForm.layout.Report, shortPdf).ok());
        check(shortPdf, "short form");
        LongFormReport longForm(ds, language);
        longForm.Build();
        check(longForm.Pdf(), "long form");
    }
}

} // namespace

namespace {

// A lip resistance reduced by a close neighbour prints its factor with the
// decimals its row needs to compute: psi x N_Rk / gamma as printed gives the
// printed N_Rd. psi = (1 + 75 / 100) / 2 = 0.875: 0.875 x 75 / 1.80 =
// 36.458 -> 36.46 with three decimals. psi = (1 + 75.3 / 100) / 2 = 0.8765:
// 0.8765 x 75 / 1.80 = 36.521 -> 36.52, but the factor cut to three
// decimals, 0.877 (or 0.876), would give 36.54 (36.50): it needs four.
TEST(ReportNumbers, ALipSharingFactorPrintsTheDecimalsItsRowNeeds)
{
    const struct {
        float psi;
        const char* row;
    } cases[] = {
        {0.875f, "= 0.875 * 75.00 kN / 1.80 = 36.46 kN"},
        {0.8765f, "= 0.8765 * 75.00 kN / 1.80 = 36.52 kN"},
    };
    for (const auto& c : cases) {
        const float design = c.psi * 75.0f / 1.8f;
        EXPECT_EQ(longform::ResistanceFormula(75.0f, 1.8f, design, c.psi),
                  QString::fromLatin1(c.row).replace(QLatin1Char('.'), DecimalSeparator()));
    }
}

} // namespace
