// Every proof row of both report forms computes: printed action / printed
// resistance = printed utilisation within the printed rounding, read back
// from the PDF with poppler; and every proof the result window shows has
// the same numbers as the paper. Over a table of positions: each load type,
// the bracket variants, the reinforcement kinds, a stand-off, a passing and
// a failing design.
#include "app/LanguageTexts.h"
#include "design/BracketAnalysis.h"
#include "design/LoadLayout.h"
#include "pages/FormErgebnis.h"
#include "tests/app/LongFormTestSupport.h"

#include <QRegularExpression>
#include <QTreeWidget>

#include <cmath>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

// A decimal of the German report, "1.180,86" never occurs (no group
// separator), "-3,00" does.
double Number(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Decimals of a printed number, with either separator (the locale's):
// "0,24" 2, "1.002" 3.
int DecimalsOf(const QString& text)
{
    const qsizetype separator = std::max(text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(QLatin1Char('.')));
    return separator < 0 ? 0 : static_cast<int>(text.size() - separator - 1);
}

// action / resistance against the printed utilisation (a ratio, or a
// percentage with `percent`), each printed number known only within half
// its last digit.
::testing::AssertionResult Computes(const QString& row, const QString& action, const QString& resistance,
                                    const QString& utilisation, bool percent)
{
    const double a = std::fabs(Number(action)), r = Number(resistance), u = Number(utilisation);
    const double ha = 0.005, hr = 0.005, hu = 0.5 * std::pow(10.0, -DecimalsOf(utilisation));
    const double scale = percent ? 100.0 : 1.0;
    if (!(r > 0.0))
        return ::testing::AssertionFailure() << "resistance " << resistance.toStdString() << " in: "
                                             << row.toStdString();
    const double low = scale * std::max(0.0, a - ha) / (r + hr), high = scale * (a + ha) / std::max(1e-9, r - hr);
    if (u + hu >= low && u - hu <= high)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << action.toStdString() << " / " << resistance.toStdString() << " = "
                                         << scale * a / r << ", printed " << utilisation.toStdString()
                                         << " in: " << row.toStdString();
}

struct ProofCase {
    const char* name;
    std::function<void(LongFormPosition&)> change;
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
    {"EdgeReinforcementAtAnchor",
     [](LongFormPosition& s) {
         BasePosition(s, 4.0f);
         s.ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
     }},
    {"SlabTopBracket", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::SlabTop, 1.0f); }},
    {"SlabEdgeBracketFailing", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::SlabEdge, 8.0f); }},
    {"GeneralBracket", [](LongFormPosition& s) { ScaledBracket(s, BracketVariant::General, 1.0f); }},
};

const QString kNum = QStringLiteral("(-?\\d+[.,]\\d+)");

// The numbers of one proof as a place shows them: utilisation (a ratio or a
// percentage), action and resistance.
struct Shown {
    QString utilisation, action, resistance;
};

// The text of `pdf` with the lines of each row joined by blanks.
QString Flat(const QString& pdf)
{
    return PdfText(pdf).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The short form's proof rows ("label 3.53 % NEd a = 4.20 kN <= NRd,s,c =
// 17.22 kN"), in their order.
std::vector<Shown> ShortFormRows(const QString& flat, const QString& text869, const QString& text847,
                                 float allowed)
{
    std::vector<Shown> rows;
    const qsizetype from = flat.indexOf(text869), to = flat.indexOf(text847, from);
    EXPECT_GE(from, 0);
    const QString section = flat.mid(from, to - from);
    static const QRegularExpression row(kNum + " % [NV]Ed[^=%]*= " + kNum + " kN (≤|>) ?[NV]Rd[^=%]*= ?" + kNum
                                        + " kN");
    for (auto it = row.globalMatch(section); it.hasNext();) {
        const auto m = it.next();
        EXPECT_TRUE(Computes(m.captured(0), m.captured(2), m.captured(4), m.captured(1), true));
        const bool passes = Number(m.captured(1)) <= 100.0 * allowed;
        EXPECT_EQ(m.captured(3), passes ? QStringLiteral("≤") : QStringLiteral(">")) << m.captured(0).toStdString();
        rows.push_back({m.captured(1), m.captured(2), m.captured(4)});
    }
    return rows;
}

// The long form's proof blocks by heading ("Nachweis Anker / Schiene (Anker
// 3)"): the first value after the heading is the action, the last one before
// the utilisation row the resistance; the utilisation row ends in "= 0.24 <=
// 1.00 OK". Interaction rows "n = ßN + ßV = 1.44 + 1.96 (exponents) = 4.47"
// add up their own terms.
struct ProofBlock {
    QString heading;
    bool decisive = false;
    Shown shown;
};

std::vector<ProofBlock> LongFormBlocks(const QString& flat, const QString& notDecisive, const QString& interactionHeading)
{
    std::vector<ProofBlock> blocks;
    // The single proofs end where the interaction section begins.
    const QString proofs = flat.left(flat.indexOf(interactionHeading));
    static const QRegularExpression heading(QStringLiteral("Nachweis [^()]+\\((?:Anker|Last) \\d+\\)"));
    static const QRegularExpression value("= " + kNum + " (?:kN|kNcm)\\b");
    static const QRegularExpression verdict("= " + kNum + " ?(≤|>) ?" + kNum + " (OK|nicht OK)");
    std::vector<std::pair<qsizetype, QString>> starts;
    for (auto it = heading.globalMatch(proofs); it.hasNext();) {
        const auto m = it.next();
        starts.push_back({m.capturedEnd(), m.captured(0)});
    }
    for (size_t b = 0; b < starts.size(); ++b) {
        const qsizetype end = b + 1 < starts.size() ? starts[b + 1].first : proofs.size();
        const QString block = proofs.mid(starts[b].first, end - starts[b].first);
        blocks.push_back({starts[b].second, false, {}});
        const auto v = verdict.match(block);
        if (!v.hasMatch()) {
            // A proof either is not decisive or ends in a verdict that reads
            // (a NAN or a missing number never passes unread).
            EXPECT_TRUE(block.contains(notDecisive)) << "no verdict in: " << block.toStdString();
            continue;
        }
        if (block.left(v.capturedStart()).contains(notDecisive))
            continue;
        const QString rows = block.left(v.capturedStart());
        QStringList values;
        for (auto it = value.globalMatch(rows); it.hasNext();)
            values << it.next().captured(1);
        if (values.size() < 2) {
            ADD_FAILURE() << "no action and resistance in: " << block.toStdString();
            continue;
        }
        const QString where = starts[b].second + ": " + block.left(v.capturedEnd());
        EXPECT_TRUE(Computes(where, values.first(), values.last(), v.captured(1), false));
        const bool passes = Number(v.captured(1)) <= Number(v.captured(3));
        EXPECT_EQ(v.captured(2), passes ? QStringLiteral("≤") : QStringLiteral(">")) << where.toStdString();
        blocks.back() = {starts[b].second, true, {v.captured(1), values.first(), values.last()}};
    }
    // The squares of the steel, the lips and the bolt (the concrete's row
    // with supplementary reinforcement holds the reinforced form instead).
    static const QRegularExpression interaction("n = ß N \\+ ß V = " + kNum + " \\+ " + kNum
                                                + " ((?:2,0 )+)= " + kNum + " ?(≤|>)");
    int squares = 0;
    for (auto it = interaction.globalMatch(flat); it.hasNext(); ++squares) {
        const auto m = it.next();
        const QStringList exponents = m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const double e = exponents.isEmpty() ? 1.0 : Number(exponents.first());
        const double bN = Number(m.captured(1)), bV = Number(m.captured(2)), n = Number(m.captured(4));
        // Each term is known within half a hundredth.
        const double low = std::pow(std::max(0.0, bN - 0.005), e) + std::pow(std::max(0.0, bV - 0.005), e);
        const double high = std::pow(bN + 0.005, e) + std::pow(bV + 0.005, e);
        EXPECT_TRUE(n + 0.005 >= low && n - 0.005 <= high) << m.captured(0).toStdString();
    }
    // The steel, the channel at the load and the bolt: each read, none
    // passing unread.
    EXPECT_EQ(squares, 3);
    return blocks;
}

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
    for (int i = 10; i <= 32; ++i)
        window.CheckTexts[static_cast<size_t>(i)] = LookUpText("FormErgebnis", "CheckTexts", 0, i);
    window.ListedProfileCount = 1;
    window.BuildResultTree();
    ASSERT_EQ(window.VST->topLevelItemCount(), 1);
    QTreeWidgetItem* profile = window.VST->topLevelItem(0);
    ASSERT_EQ(profile->childCount(), 2);
    static const QRegularExpression line("= " + kNum + " kN (<=|>) +[NV]Rd[^=]*= " + kNum + " kN$");
    // The single proofs of an element in the window, in their order.
    const auto windowProofs = [&](QTreeWidgetItem* element) {
        std::vector<Shown> shown;
        for (int c = 0; c < element->childCount(); ++c) {
            const auto m = line.match(element->child(c)->text(2));
            if (!m.hasMatch()) {
                // Only an interaction has no action and resistance; a proof
                // line that does not read (NAN, a missing number) fails.
                EXPECT_TRUE(element->child(c)->text(2).startsWith(QChar(0x00DF)))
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
    ASSERT_EQ(windowLoad.size(), 4u);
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
}

INSTANTIATE_TEST_SUITE_P(Positions, ProofNumbers, ::testing::ValuesIn(kProofCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
