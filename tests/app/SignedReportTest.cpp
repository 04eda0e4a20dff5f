// The paper a checking engineer signs, through the real design run, the
// result window and both report forms (page model and PDF): the verdict is
// the one its printed rows give, the bolt it names is the bolt its proofs
// were made with, and a layout rejected by a rule of the profile says so
// instead of naming a failing proof that does not exist.
#include "design/DesignRunEnd.h"
#include "design/NumberFormat.h"
#include "design/ProofFigures.h"
#include "pages/FormErgebnis.h"
#include "report/LongForm.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/ProofRows.h"

#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace brevanto;
using namespace brevanto::testing;
using brevanto::testing::proof_rows::Flat;

namespace {

// A free length of profile `profile` with any-loads at `x`, the profile
// fixed and the position's own bolt list item `bolt` (0: the program's
// choice).
void AnyLoadsOn(LongFormPosition& s, int profile, float length, const std::vector<float>& x, int bolt)
{
    DesignState& ds = s.ds;
    s.fake.PresetList(ListId::Form02_CB_Schienenprofil, positions::kProfileItems, profile);
    s.fake.PresetList(ListId::Form02_CB_Durchmesser, positions::kBoltItems, bolt);
    s.fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, 1);
    s.fake.PresetList(ListId::Form07_CB_Lasttyp, positions::kLoadTypeItems, LoadArrangement::Any - 1);
    ds.Schienenprofil = profile;
    ds.ProfilesToDesign = 1;
    ds.ChannelLength = length;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = static_cast<int>(x.size());
    for (int k = 1; k <= ds.AnzahlLast; ++k)
        ds.KraftX1[k] = ds.LoadX[k] = x[static_cast<size_t>(k - 1)];
}

// KLVA 54/33-fv, l = 350, design loads Nd 24.5 / Vyd 2.25 kN at 125 and
// 225, the edge c1,1 at 100, a member 300 thick of C30/37, cracked.
void InteractionAtItsLimit(LongFormPosition& s)
{
    AnyLoadsOn(s, 5, 350, {125, 225}, 3);
    DesignState& ds = s.ds;
    ds.BemesEnable = 1;
    for (int k = 1; k <= 2; ++k) {
        for (int p = 1; p <= 10; ++p)
            ds.KraftN[p][k] = 24.5f;
        ds.KraftVy[k] = 2.25f;
        ds.KraftVx[k] = 0;
    }
    s.Edge(4, 100);
    ds.BetonDicke = 300;
    ds.Betongute = ConcreteClass::C30_37;
    ds.Vgrund = 1;
}

// The result window of a designed position with the texts of `language`.
struct ResultTree {
    TFormErgebnis window;
    ResultTree(DesignState& ds, Services& sv, int language) : window(ds, sv)
    {
        for (int i = 10; i <= 39; ++i)
            window.CheckTexts[static_cast<size_t>(i)] = LookUpText("FormErgebnis", "CheckTexts", language, i);
        window.ListedProfileCount = 1;
        window.BuildResultTree();
    }
    QTreeWidgetItem* Profile() { return window.VST->topLevelItem(0); }
    // The row `text` under element `element` (0 the anchors, 1 the loads)
    // number `number`.
    QTreeWidgetItem* Row(int element, int number, int text)
    {
        QTreeWidgetItem* parent = Profile()->child(element)->child(number - 1);
        for (int c = 0; c < parent->childCount(); ++c)
            if (parent->child(c)->text(0) == window.CheckTexts[static_cast<size_t>(text)])
                return parent->child(c);
        return nullptr;
    }
};

// The short form's and the long form's PDF text of a position in a language,
// rows flattened; BREVANTO_KEEP_REPORT_PDF keeps the files.
struct Printed {
    QString shortForm, longForm;
    Printed(DesignState& ds, int language, const QString& name)
    {
        ds.Language = language;
        ApplyDesignStateTexts(ds, language);
        ReportTextTable texts;
        FillReportTexts(texts, language);
        const ShortFormBuild built(ds, texts);
        LongFormReport longReport(ds, language);
        longReport.Build();
        const QString shortPdf = longReport.dir.filePath(QStringLiteral("short.pdf"));
        EXPECT_TRUE(WriteReportPdfFile(built.layout.Report, shortPdf).ok());
        const QString longPdf = longReport.Pdf();
        if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_REPORT_PDF"); !keep.isEmpty())
            for (const auto& [from, form] : {std::pair{shortPdf, "short"}, std::pair{longPdf, "long"}}) {
                const QString kept = QStringLiteral("%1/%2-%3-%4.pdf").arg(keep, name, form).arg(language);
                QFile::remove(kept);
                QFile::copy(from, kept);
            }
        shortForm = Flat(shortPdf);
        longForm = Flat(longPdf);
    }
};

QString T(int language, int key) { return LookUpText("Form_FR", "ReportTexts", language, key); }

} // namespace

// The concrete interaction holds when beta_N^1.5 + beta_V^1.5 <= 1 or, with
// each part within 1, beta_N + beta_V <= 1.2; its utilisation is the smaller
// of the power form and the sum / 1.2. The run gives anchor 1 the cone
// beta_N = 0.936628 (N = 25.06 kN) and the edge c1,1 beta_V = 0.248491
// (pinned as the run gave them); by hand:
//   power form 0.936628^1.5 + 0.248491^1.5 = 0.906464 + 0.123870 = 1.030334 > 1
//   sum        0.936628 + 0.248491 = 1.185119 <= 1.2, each part within 1
//   utilisation min(1.030334, 1.185119 / 1.2 = 0.987599) = 0.987599: OK.
// Every other proof stays below it (the anchor steel 0.791267), so the
// position passes at 98.76 % on every place that shows it, and the
// supplementary reinforcement is not called upon.
TEST(SignedReport, ConcreteInteractionWithinItsSumPassesWhereverItIsShown)
{
    LocaleScope locale("de_DE");
    LongFormPosition position(InteractionAtItsLimit);
    DesignState& ds = position.ds;
    const int p = 5, a = 1;
    ASSERT_EQ(ds.Schienenprofil, p);
    ASSERT_EQ(ds.ResultsValid, 1);
    ASSERT_EQ(ds.DecisiveAnchor[p], a);
    EXPECT_NEAR(ds.UtilConcreteN[a][p], 0.936628, 2e-6);
    EXPECT_NEAR(ds.UtilConcreteV[a][p], 0.248491, 2e-6);
    EXPECT_NEAR(ds.InteractionConcretePow[a][p], 1.030334, 4e-6);
    EXPECT_NEAR(ds.InteractionConcreteSum[a][p], 1.185119, 4e-6);
    EXPECT_NEAR(ds.UtilInteractionAnchorConcrete[p][a], 0.987599, 4e-6);
    EXPECT_EQ(ds.ProfileMaxUtil[p], ds.UtilInteractionAnchorConcrete[p][a]);
    EXPECT_EQ(ConcreteInteractionFormulaAt(ds, p, a), ConcreteInteractionFormula::SumOverLimit);
    EXPECT_EQ(ds.ReinforcementProofOk[a][p], 1.0f);

    // The result window: the profile at 98,76 %, the concrete row with the
    // formula its value comes from.
    {
        ResultTree tree(ds, position.fake.sv, 0);
        EXPECT_EQ(tree.Profile()->text(1), QStringLiteral("98,76 %"));
        QTreeWidgetItem* concrete = tree.Row(0, a, 18);
        ASSERT_NE(concrete, nullptr);
        EXPECT_EQ(concrete->text(2), QStringLiteral("(ßN + ßVx + ßVy) / 1,2 = 98,76 %"));
    }

    // On paper, German and Chinese: page 1, the short form's row and both
    // summaries pass at 98,76 %; the long form prints the power row failing
    // and the sum row that carries the utilisation.
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        const Printed paper(ds, language, QStringLiteral("interaction"));
        for (const QString& form : {paper.shortForm, paper.longForm}) {
            EXPECT_TRUE(form.contains("OK (" + T(language, 788) + " 98,76%)")) << form.toStdString();
            EXPECT_FALSE(form.contains(T(language, 787))) << form.toStdString();
            EXPECT_FALSE(form.contains(T(language, 849)));
            EXPECT_TRUE(form.contains(T(language, 848) + " 98,76 %"));
        }
        EXPECT_TRUE(InOrder(paper.shortForm, {T(language, 878), "98,76 %", "(ßN + ßV y + ßV x", ")/1,2 = 98,76 %"}));
        EXPECT_TRUE(InOrder(paper.longForm, {"n = ß", "+ ß", "= 0,94", "+ 0,25", "= 1,03", ">", "1,00", T(language, 767),
                                             T(language, 913), "n = (ß", "+ ß", ") / 1,2", "= (0,94", "+ 0,25) / 1,2",
                                             "= 0,99", "≤", "1,00", "OK", T(language, 914)}));
    }

    // The same position with the supplementary tension reinforcement: the
    // concrete holds, so the bars take nothing over.
    LongFormPosition reinforced([](LongFormPosition& s) {
        InteractionAtItsLimit(s);
        s.ds.ZbewehrungEnable = 1;
    });
    EXPECT_EQ(reinforced.ds.ReinforcementProofOk[a][p], 1.0f);
    EXPECT_FALSE(ReinforcementCarriesTension(reinforced.ds, p, a));
}

// The result window writes the exponent and the divisor of an interaction
// formula in the decimal sign of the numbers beside them, as the reports
// do: "/ 1,2" and "^1,5" under German, "/ 1.2" and "^1.5" under C. The
// position at its limit takes the sum / 1.2; with a third of its tension
// the power form holds and carries the utilisation.
TEST(SignedReport, ResultWindowWritesTheInteractionFormulasInTheDecimalSignOfItsNumbers)
{
    const struct {
        const char* locale;
        float tension;
        ConcreteInteractionFormula formula;
        const char* text;
    } cases[] = {
        {"de_DE", 24.5f, ConcreteInteractionFormula::SumOverLimit, "(ßN + ßVx + ßVy) / 1,2 = 98,76 %"},
        {"C", 24.5f, ConcreteInteractionFormula::SumOverLimit, "(ßN + ßVx + ßVy) / 1.2 = 98.76 %"},
        {"de_DE", 8.0f, ConcreteInteractionFormula::Powers, "ßN^1,5 + ßVx^1,5 + ßVy^1,5 = "},
        {"C", 8.0f, ConcreteInteractionFormula::Powers, "ßN^1.5 + ßVx^1.5 + ßVy^1.5 = "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ", Nd " + std::to_string(c.tension));
        LocaleScope locale(c.locale);
        LongFormPosition position([&](LongFormPosition& s) {
            InteractionAtItsLimit(s);
            for (int k = 1; k <= 2; ++k)
                for (int p = 1; p <= 10; ++p)
                    s.ds.KraftN[p][k] = c.tension;
        });
        DesignState& ds = position.ds;
        ASSERT_EQ(ds.ResultsValid, 1);
        ASSERT_EQ(ConcreteInteractionFormulaAt(ds, 5, 1), c.formula);
        ResultTree tree(ds, position.fake.sv, 0);
        QTreeWidgetItem* concrete = tree.Row(0, 1, 18);
        ASSERT_NE(concrete, nullptr);
        EXPECT_TRUE(concrete->text(2).startsWith(QString::fromUtf8(c.text))) << concrete->text(2).toStdString();
        for (const int row : {17, 18}) {
            const QString text = tree.Row(0, 1, row)->text(2);
            // Every number of the row in the one decimal sign: none with the
            // other.
            const QChar other = DecimalSeparator() == u',' ? u'.' : u',';
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d\\") + other + QStringLiteral("\\d"))))
                << text.toStdString();
        }
    }
}

// KLVA 38/17-fv, l = 450, the bolt left to the program, three
// characteristic loads at 75 / 225 / 375 (gamma_G 1.35, gamma_Q 1.5):
//   N_Ed  = 1.35 Ng + 1.5 Nq   = 5.2875, 8.4375, 4.4325 kN
//   V_Ed,y = 1.35 Vg + 1.5 Vq  = 2.0475, 2.61, 1.4775 kN
// M8 4.6 on the 38/17: N_Rd,s = 14.3 / 2.0 = 7.15, V_Rd,s = 7.3 / 1.67 =
// 4.371257. Load 1 alone passes with it (5.2875 / 7.15 = 73.95 %), load 2
// does not (8.4375 / 7.15 = 118.01 %): the size rises to M10 8.8, N_Rd,s =
// 46.4 / 1.5 = 30.933333, V_Rd,s = 23.2 / 1.25 = 18.56. Every load is
// proven with the M10 8.8 the position names:
//   u_N = 0.170932, 0.272764, 0.143292;  u_V = 0.110318, 0.140625, 0.079607.
TEST(SignedReport, EveryLoadIsProvenWithTheBoltThePositionNames)
{
    LocaleScope locale("de_DE");
    LongFormPosition position([](LongFormPosition& s) {
        AnyLoadsOn(s, 2, 450, {75, 225, 375}, 0);
        DesignState& ds = s.ds;
        ds.BemesEnable = 0;
        const float ng[] = {2.25f, 3.75f, 1.95f}, nq[] = {1.5f, 2.25f, 1.2f};
        const float vg[] = {0.85f, 1.1f, 0.65f}, vq[] = {0.6f, 0.75f, 0.4f};
        for (int k = 1; k <= 3; ++k) {
            ds.LastNg[k] = ng[k - 1];
            ds.LastNq[k] = nq[k - 1];
            ds.LastVyg[k] = vg[k - 1];
            ds.LastVyq[k] = vq[k - 1];
            ds.LastVxg[k] = ds.LastVxq[k] = 0;
        }
        s.Edge(4, 100);
        ds.BetonDicke = 200;
    });
    DesignState& ds = position.ds;
    const int p = 2;
    ASSERT_EQ(ds.Schienenprofil, p);
    ASSERT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.Durchmesser[p], BoltSize::M10);
    EXPECT_EQ(ds.BoltGrade[p], BoltGrade::G8_8);
    const double uN[] = {0.170932, 0.272764, 0.143292}, uV[] = {0.110318, 0.140625, 0.079607};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ds.ProofBoltSize[k][p], BoltSize::M10);
        EXPECT_NEAR(ds.ResistanceBoltN[k][p], 30.933333, 1e-4);
        EXPECT_NEAR(ds.ResistanceBoltVy[k][p], 18.56, 1e-4);
        EXPECT_NEAR(ds.UtilBoltN[k][p], uN[k - 1], 2e-6);
        EXPECT_NEAR(ds.UtilBoltVy[k][p], uV[k - 1], 2e-6);
    }

    // On screen every load names the M10 8.8; on paper no M8 at all.
    ResultTree tree(ds, position.fake.sv, 0);
    for (int k = 1; k <= 3; ++k) {
        QTreeWidgetItem* bolt = tree.Row(1, k, 24);
        ASSERT_NE(bolt, nullptr);
        ASSERT_EQ(bolt->childCount(), 1);
        EXPECT_EQ(bolt->child(0)->text(0), tree.window.CheckTexts[33] + "M10 8.8");
        EXPECT_EQ(bolt->child(0)->text(2), QStringLiteral("NRk,s = 46,40 kN, γMs = 1,50"));
    }
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        const Printed paper(ds, language, QStringLiteral("bolt"));
        for (const QString& form : {paper.shortForm, paper.longForm}) {
            EXPECT_TRUE(form.contains(T(language, 967) + "M10 8.8")) << form.toStdString();
            EXPECT_FALSE(form.contains("M8")) << form.toStdString();
        }
    }
}

// Two anchors typed on a 28/15 channel of 500 mm: 450 mm apart, above the
// profile's largest spacing of 200 mm, while every proof of the three loads
// (Nd 1, Vyd 0.5 at 75, 225 and 375) passes. Both summaries say that every
// proof holds and that the layout breaks the profile's rule, naming it, in
// each language; neither claims a failing proof.
TEST(SignedReport, ALayoutRejectedForItsSpacingNamesTheRuleNotAFailingProof)
{
    LocaleScope locale("de_DE");
    LongFormPosition position([](LongFormPosition& s) {
        AnyLoadsOn(s, 1, 500, {75, 225, 375}, 3);
        s.fake.PresetChecked(CheckId::Form02_ChB_AnzahlAnker, true);
        s.ds.AnzahlAnker[1] = 2;
        s.ds.BemesEnable = 1;
        for (int k = 1; k <= 3; ++k) {
            for (int p = 1; p <= 10; ++p)
                s.ds.KraftN[p][k] = 1.0f;
            s.ds.KraftVy[k] = 0.5f;
            s.ds.KraftVx[k] = 0;
        }
    });
    DesignState& ds = position.ds;
    const int p = 1;
    ASSERT_EQ(ds.LayoutFault[p], ChannelLayoutFault::SpacingTooLarge);
    ASSERT_EQ(ds.AnchorSpacing[p], 450.0f);
    ASSERT_EQ(ds.MaxAnchorSpacing[p], 200.0f);
    ASSERT_LT(ds.ProfileMaxUtil[p], 1.0f);
    const QString percent = FormatFixed(ds.ProfileMaxUtil[p] * 100.0, 15, 2) + " %";
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        const Printed paper(ds, language, QStringLiteral("spacing"));
        const QString rule = ds.MsgAnchorSpacingTooLarge.trimmed();
        for (const QString& form : {paper.shortForm, paper.longForm}) {
            EXPECT_TRUE(InOrder(form, {T(language, 847), T(language, 848) + " " + percent, T(language, 973), rule,
                                       "450 mm > 200 mm"}));
            EXPECT_FALSE(form.contains(T(language, 849))) << form.toStdString();
        }
    }
}

// The short form's steel interaction takes the larger of the anchor's own
// steel and its connection in tension; where the anchor is the larger (the
// position above: anchor 1, N = 25.06 kN, beta = 0.791267 against the
// connection's 0.601363), its row is printed, and the interaction
// 0.055227^2 + 0.791267^2 = 0.629153 computes from the printed rows; the
// result window shows the same row.
TEST(SignedReport, SteelInteractionComputesFromARowTheShortFormPrints)
{
    LocaleScope locale("de_DE");
    LongFormPosition position(InteractionAtItsLimit);
    DesignState& ds = position.ds;
    const int p = 5, a = 1;
    EXPECT_NEAR(ds.UtilAnchorSteelN[a][p], 0.791267, 2e-6);
    EXPECT_NEAR(ds.UtilAnchorChannelN[a][p], 0.601363, 2e-6);
    EXPECT_NEAR(ds.UtilAnchorChannelVy[a][p], 0.055227, 2e-6);
    EXPECT_NEAR(ds.UtilInteractionAnchorSteel[p][a], 0.629153, 4e-6);
    for (int language : {0, 2}) {
        SCOPED_TRACE(language);
        const Printed paper(ds, language, QStringLiteral("steel"));
        EXPECT_TRUE(InOrder(paper.shortForm, {T(language, 870) + "1", T(language, 972), "79,13 %", T(language, 871),
                                              "60,14 %", T(language, 874), "5,52 %", T(language, 877), "62,92 %"}));
    }
    ResultTree tree(ds, position.fake.sv, 0);
    QTreeWidgetItem* steel = tree.Row(0, a, 19);
    ASSERT_NE(steel, nullptr);
    EXPECT_EQ(steel->text(1), QStringLiteral("79,13 %"));
}
