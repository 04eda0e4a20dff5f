// The long form of a designed position read back from its PDF (pdftotext
// -raw): the sections in order, the proofs with their rows, values and
// verdicts, the decimal comma of the locale beside the literal formula
// texts, and a build that leaves the design state as the run left it.
#include "tests/app/LongFormTestSupport.h"

#include "design/NumberFormat.h"

#include <QLocale>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

// Sets the default QLocale for a scope. `saved` has no initialiser of its own: a
// default-constructed QLocale copies the default in force, and members are built before the
// constructor body runs, so it holds the earlier locale. Guards may nest, since the inner one is
// destroyed first and hands back the outer one's locale.
struct LocaleGuard {
    QLocale saved;
    explicit LocaleGuard(QLocale::Language l) { QLocale::setDefault(QLocale(l)); }
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

// Member order matters: `locale` comes before `position`, so the design run in the constructor of
// LongFormPosition already works under English, and the old locale returns only after the position
// is gone. googletest builds a new fixture for each test, so a changed `ds` does not reach the
// next one.
struct LongFormDefault : ::testing::Test {
    LocaleGuard locale{QLocale::English};
    LongFormPosition position;
    DesignState& ds = position.ds;
};

TEST_F(LongFormDefault, PrintsTheSectionsInOrderWithTheLipProofOfTheDecisiveLoad)
{
    // LongFormPosition enters the run with profile 3, so 1 is the run's own choice. The indices
    // and the expected percentage below hold for that profile only.
    ASSERT_EQ(ds.Schienenprofil, 1);
    LongFormReport report(ds, 0);
    report.Build();
    const QString text = PdfText(report.Pdf());
    EXPECT_TRUE(InOrder(text, {"1. Eingabedaten", "Ankerschiene:", "Gesamtergebnis der Bemessung:",
                               "OK (Maximale Auslastung 55.38%)", "2. Belastungen", "Lastpunkt", "x (mm)", "(1) Lastpunkt 1 ist für die Berechnung maßgebend.",
                               "3. Ankerpositionen und resultierende Ankerlasten (CEN/TS 1992-4, Abschnitt 5)",
                               "(2) Anker 1 ist für die Berechnung maßgebend.",
                               "4. Zugbeanspruchung (CEN/TS 1992-4, Abschnitt 6.2)", "4.1. Stahlversagen",
                               "Nachweis Anker (Anker 1)", "Nachweis Anker / Schiene (Anker 1)",
                               "Nachweis lokales Aufbiegen (Last 1)", "= 0.55", "≤", "1.00", "OK",
                               "Nachweis Schraube (Last 1)", "Nachweis Biegung der Schiene (Last 1)",
                               "4.2 Betonversagen", "Nachweis Herausziehen (Anker 1)",
                               "Nachweis kegelförmiger Betonausbruch (Anker 1)",
                               "5. Querbeanspruchung (CEN/TS 1992-4, Abschnitt 6.3)", "5.1. Stahlversagen",
                               "Nachweis Anker (Anker 1)", "nicht maßgebend", "Nachweis Anker / Schiene Y (Anker 1)",
                               "Nachweis Anker / Schiene X (Anker 1)", "nicht maßgebend",
                               "Nachweis Aufbiegen der Schienenlippe Y (Last 1)",
                               "Nachweis Aufbiegen der Schienenlippe X (Last 1)", "nicht maßgebend",
                               "Nachweis Schraube (Last 1)", "5.2. Betonversagen",
                               "Nachweis rückwärtiger Betonausbruch (Anker 1)", "Nachweis Betonkantenbruch c11 (Anker 1)",
                               "nicht maßgebend", "Nachweis Betonkantenbruch c12 (Anker 1)", "nicht maßgebend",
                               "Nachweis Betonkantenbruch c21 (Anker 1)", "nicht maßgebend",
                               "Nachweis Betonkantenbruch c22 (Anker 1)", "nicht maßgebend",
                               "6. Kombinierte Zug- und Querbeanspruchung (CEN/TS 1992-4, Abschnitt 6.4)",
                               "Beton (Anker 1)", "CEN Gl.(46)", "Stahl (Anker 1)", "Schiene (Last 1)",
                               "Schraube (Last 1)", "7. Zusammenfassung der Bemessungsergebnisse",
                               "Alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist 55.38 %",
                               "* Die anzuschließenden Kräfte",
                               LookUpText("Form_FR", "ReportTexts", 0, 851).simplified().left(30)}));
    // The ordered search cannot rule out a failed proof, because its needle "OK" is also found
    // inside "nicht OK".
    EXPECT_FALSE(text.contains("nicht OK"));
    // The counter ends on the number of the last heading, "7. Zusammenfassung".
    EXPECT_EQ(report.form.ReportSectionNo, 7);
    // Without supplementary tension reinforcement its proofs are absent.
    EXPECT_FALSE(text.contains("Zusatzbewehrung"));
    // The lip proof is the largest utilisation of the run.
    EXPECT_FLOAT_EQ(ds.UtilLipsN[1][1], ds.ProfileMaxUtil[1]);
}

// Reads the cells directly instead of the PDF, in language 1. The expected numbers come from the
// design state, not from constants; QString::number writes a decimal point whatever the default
// locale, so they match only under the fixture's English.
TEST_F(LongFormDefault, LoadAndAnchorTablesShowTheDesignedLoadsWithTheDecisiveMarks)
{
    LongFormReport report(ds, 1);
    report.Build();
    const QString cells = report.Cells();
    // Index order differs between the arrays: KraftN takes the profile first, AnchorX and the
    // anchor forces take it second.
    const int p = 1;
    EXPECT_TRUE(InOrder(cells, {"2. Loads", "Load point", "1", QString::number(ds.LoadX[1], 'f', 2),
                                QString::number(ds.KraftN[p][1], 'f', 2), QString::number(ds.KraftVy[1], 'f', 2),
                                "0.00      (1)", "Remark:"}));
    // No sliding area: the remark names the search over the whole channel.
    EXPECT_FALSE(cells.contains("x = ±"));
    EXPECT_TRUE(cells.contains("Without a sliding area the loads are moved along the whole channel"));
    // Needles are plain substrings, so a bare "1" or "2" matches any later digit; the coordinates
    // and forces carry the check. The mark (2) must come before anchor 2's position, which ties it
    // to the row of anchor 1.
    EXPECT_TRUE(InOrder(cells, {"3. Anchor positions", "Anchor", "CEN Eq.(1)", "1",
                                QString::number(ds.AnchorX[1][p], 'f', 2),
                                QString::number(ds.AnchorTension[1][p], 'f', 2),
                                QString::number(ds.AnchorShearY[1][p], 'f', 2), "0.00      (2)", "2",
                                QString::number(ds.AnchorX[2][p], 'f', 2)}));
    // No bracket: neither its sub-heading nor the compression row.
    EXPECT_FALSE(cells.contains("T-bolts"));
    EXPECT_FALSE(cells.contains("compression"));
}

TEST_F(LongFormDefault, DecimalCommaLocaleKeepsTheLiteralFormulaTexts)
{
    // The position was already designed under English when the fixture was built; only the report
    // is formatted under German.
    LocaleGuard german{QLocale::German};
    LongFormReport report(ds, 0);
    report.Build();
    const QString text = PdfText(report.Pdf());
    // The lip utilisation of 55.38 % is 0.5538, printed with two decimals as 0,55.
    EXPECT_TRUE(InOrder(text, {"Nachweis lokales Aufbiegen (Last 1)", "= 0,55", "1,00", "OK"}));
    EXPECT_TRUE(InOrder(text, {"Nachweis kegelförmiger Betonausbruch (Anker 1)", "= 8,5 *", "0,5", "1,5"}));
    // One value that bypassed the locale would leave 0.55 somewhere in the text, which the ordered
    // searches would not notice.
    EXPECT_FALSE(text.contains("0.55"));
}

TEST_F(LongFormDefault, BuildingTwiceLeavesTheDesignStateAndPrintsTheSameText)
{
    // Copies the values out, so a later call can be compared with an earlier one: 13 arrays at
    // first index 1 and 2, plus three single values, 29 floats in all.
    const auto snapshot = [this] {
        std::vector<float> v;
        for (int k = 1; k <= 2; ++k)
            for (const auto* a : {&ds.UtilAnchorSteelN, &ds.UtilAnchorChannelN, &ds.UtilLipsN, &ds.UtilBoltN,
                                  &ds.UtilPulloutN, &ds.UtilConeN, &ds.UtilAnchorChannelVy, &ds.UtilLipsVy,
                                  &ds.UtilBoltVy, &ds.UtilPryout, &ds.UtilConcreteN, &ds.UtilConcreteV,
                                  &ds.InteractionConcretePow})
                v.push_back((*a)[k][1]);
        v.push_back(ds.ProfileMaxUtil[1]);
        v.push_back(ds.UtilChannelFlexure[1]);
        v.push_back(ds.UtilInteractionBolt[1][1]);
        return v;
    };
    const std::vector<float> before = snapshot();
    LongFormReport report(ds, 0);
    // Copied after the report is constructed, because that constructor sets ds.ReportKind to the
    // long form; a copy taken before it could differ for that reason alone.
    const auto state = std::make_unique<const DesignState>(ds);
    report.Build();
    const QString first = report.Cells();
    const int section = report.form.ReportSectionNo;
    // Uses the same report object again: pages left from the first build would double the cells,
    // and a counter not reset would go on from the first build's last section.
    report.Build();
    EXPECT_EQ(report.Cells(), first);
    EXPECT_EQ(report.form.ReportSectionNo, section);
    // Nothing of the state changed, the section counter included.
    EXPECT_TRUE(ds == *state);
    const std::vector<float> after = snapshot();
    // Stops the test on unequal lengths, since the loop indexes both vectors by the size of
    // `before`.
    ASSERT_EQ(after.size(), before.size());
    // Compares bit patterns rather than values: an unchanged NaN counts as equal, and 0.0 turned
    // into -0.0 counts as a change.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof(float)), 0) << i;
}

} // namespace
