/*
 * Checks the values a design position starts from and the controls that show them:
 * SetDefaultDesignState for the whole reset, FillConcreteClasses and SetAdditionalConcrete for the
 * concrete list, SetStandardAnchorCounts for the anchors. The tests share one fixture, in which
 * the functions write to a DesignState and to a FakeServices built on that same state, and both
 * sides are then read back. Where clearing or overwriting is at stake, wrong values are stored
 * before the call, so that a correct value afterwards must have been written. Numbers kept in the
 * state, such as profiles, loads and concrete classes, count from 1, while list entries and the
 * expected tables count from 0, hence the many offsets by one.
 */
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/NamedValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace brevanto;

namespace {

// GoogleTest builds a new fixture for each test, so nothing carries over from one test to the
// next. Within a test the state does persist, which is why the loops below set their inputs again
// in each pass.
struct DefaultsTest : ::testing::Test {
    // Must stay the first member: members are initialised in the order of declaration, and both ds
    // and fake are made from this pointer.
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    // Receives the raw pointer while the unique_ptr keeps ownership. As the last member it is
    // destroyed first, so the state outlives it.
    FakeServices fake{state.get()};
};

} // namespace

TEST_F(DefaultsTest, ScalarInputsTakeTheirDefaults)
{
    ds.ProfileCount = 9; // galvanised channels, as the last design run left it
    // These flags are expected back at 0 below. Starting from nonzero values, a flag that the
    // reset forgets fails the test instead of passing on a zero it already had.
    ds.ResultsValid = 1;
    ds.SilentCommit = 1;
    ds.KonBerJ = 3;
    ds.Randabstand2Enable = 1;
    ds.Randabstand4EdgeProof = 1;
    SetDefaultDesignState(ds, fake.sv);

    EXPECT_EQ(ds.DefaultProjectName, QStringLiteral("Project"));
    // EXPECT_EQ compares without tolerance, so Pi has to hold exactly the double this expression
    // gives; a value rounded to float would fail.
    EXPECT_EQ(ds.Pi, 4.0 * std::atan(1.0));
    // Integer fields are converted explicitly because brace initialisation refuses an implicit
    // narrowing from int to float. The integers in this table are small enough for a float to hold
    // exactly.
    ExpectNamedValues({
        {"Material", float(ds.Material), 1},
        {"Randabstand1", ds.Randabstand1, 150},
        {"Randabstand2", ds.Randabstand2, 150},
        {"Randabstand3", ds.Randabstand3, 150},
        {"Randabstand4", ds.Randabstand4, 150},
        {"Randabstand1Enable", float(ds.Randabstand1Enable), 0},
        {"Randabstand2Enable", float(ds.Randabstand2Enable), 0},
        {"Randabstand3Enable", float(ds.Randabstand3Enable), 0},
        {"Randabstand4Enable", float(ds.Randabstand4Enable), 0},
        {"Randabstand1EdgeProof", float(ds.Randabstand1EdgeProof), 0},
        {"Randabstand4EdgeProof", float(ds.Randabstand4EdgeProof), 0},
        {"Werkstoffgute", float(ds.Werkstoffgute), 1},
        {"Betongute", float(ds.Betongute), 5},
        {"BetonDicke", ds.BetonDicke, 240},
        {"Vgrund", float(ds.Vgrund), 1},
        {"BetonDeckung", ds.BetonDeckung, 25},
        {"ReinforcementDensity", float(ds.ReinforcementDensity), 1},
        {"ChannelLength", ds.ChannelLength, 200},
        // Profile 1, although the channel page will show "Alle Schienen".
        {"Schienenprofil", float(ds.Schienenprofil), 1},
        {"Anbauteildicke", ds.Anbauteildicke, 10},
        {"SelectedProfile", float(ds.SelectedProfile), 0},
        {"Abstand", ds.Abstand, 0},
        {"Einspanngrad", ds.Einspanngrad, 1.0f},
        {"AnchorType", float(ds.AnchorType), 1},
        {"Zahnschebendicke", ds.Zahnschebendicke, 5},
        {"ProfilesToDesign", float(ds.ProfilesToDesign), 9},
        {"Lasttyp", float(ds.Lasttyp), 1},
        {"AnzahlLast", float(ds.AnzahlLast), 1},
        {"Lastabst", ds.Lastabst, 100},
        {"VerschibDef", ds.VerschibDef, 50},
        {"VerschibDefEnable", float(ds.VerschibDefEnable), 0},
        {"BemesEnable", float(ds.BemesEnable), 1},
        {"WertYG", ds.WertYG, 1.35f},
        {"WertYQ", ds.WertYQ, 1.5f},
        {"ZbewehrungEnable", float(ds.ZbewehrungEnable), 0},
        {"RandBewehrung", float(ds.RandBewehrung), 0},
        {"Verbund", ds.Verbund, 1},
        {"TensionReinforcementBond", ds.TensionReinforcementBond, 1},
        {"CalcOption", float(ds.CalcOption), 1},
        {"AllowedUtilisation", ds.AllowedUtilisation, 1.0f},
        {"ResultsValid", float(ds.ResultsValid), 0},
        {"SilentCommit", float(ds.SilentCommit), 0},
        {"KonBerJ", float(ds.KonBerJ), 0},
        {"FykReinforcement", ds.FykReinforcement, 500},
        {"GammaMsReinf", ds.GammaMsReinf, 1.15f},
        {"GammaMsRe", ds.GammaMsRe, 1.0f},
        // view and drawing
        {"CurrentViewMode", float(ds.CurrentViewMode), 0},
        {"DrawManualZoom", float(ds.DrawManualZoom), 0},
        {"DimTickLength", ds.DimTickLength, 40},
        {"DimDotRadius", ds.DimDotRadius, 4},
        {"LoadArrowLength", ds.LoadArrowLength, 50},
        {"EdgeDrawCap", ds.EdgeDrawCap, 250},
        {"BarClearance", ds.BarClearance, 5},
    });
}

TEST_F(DefaultsTest, BracketRecordTakesItsDefaults)
{
    // Leftovers of an earlier bracket: two forces or moments and two switches that must all read 0
    // after the reset.
    ds.KonVyd = 7;
    ds.KonMzd = 2;
    ds.LanglochEnable = 1;
    ds.DruckpunktEnable = 1;
    SetDefaultDesignState(ds, fake.sv);

    // The bolt defaults depend on each other: KonBoltX 50 and 150 lie KonBoltDs = 100 apart and
    // centred in KonB = 200, since (200 - 100) / 2 = 50. Changing one of them alone would break
    // that agreement. KonBoltX is filled from index 1.
    ExpectNamedValues({
        {"KonAr1", ds.KonAr1, 35},       {"KonAr2", ds.KonAr2, 140},
        {"KonH", ds.KonH, 40},           {"KonB", ds.KonB, 200},
        {"KonBp", ds.KonBp, 20},         {"KonCp", ds.KonCp, 10},
        {"KonBoltDs", ds.KonBoltDs, 100}, {"KonBoltAnz", float(ds.KonBoltAnz), 2},
        {"KonBoltX[1]", ds.KonBoltX[1], 50}, {"KonBoltX[2]", ds.KonBoltX[2], 150},
        {"SlotLength", ds.SlotLength, 70},
        {"KonDx", ds.KonDx, 25},         {"KonNd", ds.KonNd, 4},
        {"KonVyd", ds.KonVyd, 0},        {"KonVxd", ds.KonVxd, 0},
        {"KonMxd", ds.KonMxd, 0},        {"KonMyd", ds.KonMyd, 0},
        {"KonMzd", ds.KonMzd, 0},        {"KonX", ds.KonX, 0},
        {"KonAy", ds.KonAy, 110},        {"KonAx", ds.KonAx, 100},
        {"KonAz", ds.KonAz, 35},         {"KonRiAb", ds.KonRiAb, 40},
        {"LanglochEnable", float(ds.LanglochEnable), 0},
        {"DruckpunktEnable", float(ds.DruckpunktEnable), 0},
    });
}

TEST_F(DefaultsTest, PerProfileInputsAreAlikeForProfiles1To10AndIndex0StaysZero)
{
    SetDefaultDesignState(ds, fake.sv);

    // Holds a reference to the array in the state, not a copy, so the loop below reads the state
    // itself. The name serves only to tell the rows apart in a failure trace.
    struct PerProfileDefault {
        const char* field;
        const DesignState::PerProfile& values;
        float expected;
    };
    const PerProfileDefault fields[] = {
        {"DurchmesBug", ds.DurchmesBug, 6},
        {"AnzAnker", ds.AnzAnker, 1},
        {"Bugelform", ds.Bugelform, 0},
        {"zbzLb", ds.zbzLb, 60},
        {"minSchenkelLgZ", ds.minSchenkelLgZ, 180},
        {"minSchenkelLgQ", ds.minSchenkelLgQ, 185},
        {"DurchmesRand2", ds.DurchmesRand2, 12},
        {"RandDurchmesBugUsed", ds.RandDurchmesBugUsed, 8},
        {"RandBugelAbstand", ds.RandBugelAbstand, 100},
        {"rbqLbZ", ds.rbqLbZ, 60},
        {"RandAnzAnker", ds.RandAnzAnker, 1},
        {"RandDurchmesBug", ds.RandDurchmesBug, 6},
        {"RandDurchmesBugAlt", ds.RandDurchmesBugAlt, 6},
        {"Bugelform2", ds.Bugelform2, 0},
    };
    for (const PerProfileDefault& f : fields) {
        SCOPED_TRACE(f.field);
        // Index 0 stands for no profile. A filling loop that began at 0 instead of 1 would leave
        // the default here and be caught.
        EXPECT_EQ(f.values[0], 0.0f);
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(f.values[p], f.expected) << "profile " << p;
    }
    for (int p = 1; p <= 10; ++p) {
        // The bolt size is stored as an index into the sizes, 3 for M12, not as a diameter in
        // millimetres.
        EXPECT_EQ(ds.Durchmesser[p], 3) << "M12 in profile " << p;
        EXPECT_EQ(ds.AnzahlAnker[p], 2) << "L = 200 gives two anchors in profile " << p;
    }
    // Same rule as for the fields above; these two are checked apart from the table, together with
    // their own loop over the profiles.
    EXPECT_EQ(ds.Durchmesser[0], 0);
    EXPECT_EQ(ds.AnzahlAnker[0], 0);
}

// One load N = 4 kN, Vy = 3 kN at x = 100 mm; rows 2 and 3 hold the values
// a pair or continuous loads start from; everything else of loads 1..50 is
// cleared, whatever the previous position left there.
TEST_F(DefaultsTest, LoadTableHoldsOneLoadAndTwoPreparedRows)
{
    // Fills all 50 rows with 9, a value that occurs nowhere in the expected rows, so any entry the
    // reset skips shows up. KraftN has the profile as first index and the load as second; the
    // other arrays have the load alone.
    for (int k = 1; k <= 50; ++k) {
        for (int p = 1; p <= 10; ++p) ds.KraftN[p][k] = 9;
        ds.KraftVx[k] = ds.KraftVy[k] = ds.LoadX[k] = ds.KraftX1[k] = 9;
        ds.LastNg[k] = ds.LastNq[k] = ds.LastVyg[k] = ds.LastVyq[k] = 9;
        ds.LastVxg[k] = ds.LastVxq[k] = 9;
    }
    SetDefaultDesignState(ds, fake.sv);

    struct LoadRow {
        float x, n, vy, ng, nq, vyg, vyq;
    };
    // Rows are initialised by position in the order x, n, vy, ng, nq, vyg, vyq. In row 1 the parts
    // are defaults of their own and KraftN is not computed from them: 1.35 * 3 + 1.5 * 4 would be
    // 10.05, not 4. Rows 2 and 3 have forces but no parts and no position yet.
    auto expectedRow = [](int k) -> LoadRow {
        switch (k) {
        case 1: return {100, 4, 3, 3, 4, 3, 4};
        case 2: return {0, 4, 5, 0, 0, 0, 0};
        case 3: return {0, 4, 5, 0, 0, 0, 0};
        default: return {0, 0, 0, 0, 0, 0, 0};
        }
    };
    for (int k = 1; k <= 50; ++k) {
        SCOPED_TRACE(k);
        const LoadRow e = expectedRow(k);
        EXPECT_EQ(ds.LoadX[k], e.x);
        // The load position is kept in two arrays, LoadX and KraftX1, which must agree after the
        // reset.
        EXPECT_EQ(ds.KraftX1[k], e.x);
        // The tension force is stored once per profile, and the reset has to give all ten the same
        // value.
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.KraftN[p][k], e.n) << "profile " << p;
        EXPECT_EQ(ds.KraftVy[k], e.vy);
        EXPECT_EQ(ds.KraftVx[k], 0.0f);
        EXPECT_EQ(ds.LastNg[k], e.ng);
        EXPECT_EQ(ds.LastNq[k], e.nq);
        EXPECT_EQ(ds.LastVyg[k], e.vyg);
        EXPECT_EQ(ds.LastVyq[k], e.vyq);
        EXPECT_EQ(ds.LastVxg[k], 0.0f);
        EXPECT_EQ(ds.LastVxq[k], 0.0f);
    }
}

TEST_F(DefaultsTest, FieldsItDoesNotNameKeepTheirValues)
{
    // Values a reset must not touch: settings, the language, the project path, message texts and
    // the figures of the last design run. They are chosen so that a reset which cleared the whole
    // state would be noticed.
    ds.BoltLength = 80;
    ds.KonsoleEinspanngrad = 1.5f;
    ds.ZusBetonEnab = 0;
    ds.Language = 1;
    ds.HintEnab = 1;
    ds.Prj_Pfad = QStringLiteral("/projects/");
    ds.MsgMemberTooThin = QStringLiteral("The member is too thin!");
    ds.ProfileMaxUtil[4] = 0.83f;
    ds.AnchorTension[2][4] = 5.5f;
    SetDefaultDesignState(ds, fake.sv);

    EXPECT_EQ(ds.BoltLength, 80.0f);
    EXPECT_EQ(ds.KonsoleEinspanngrad, 1.5f);
    EXPECT_EQ(ds.Language, 1);
    EXPECT_EQ(ds.HintEnab, 1);
    EXPECT_EQ(ds.Prj_Pfad, QStringLiteral("/projects/"));
    EXPECT_EQ(ds.MsgMemberTooThin, QStringLiteral("The member is too thin!"));
    EXPECT_EQ(ds.ProfileMaxUtil[4], 0.83f);
    EXPECT_EQ(ds.AnchorTension[2][4], 5.5f);
    EXPECT_EQ(ds.ResultsValid, 0); // so nothing treats those results as current
}

TEST_F(DefaultsTest, ResetsSidePanelsAndOneTimeSetUpOfThePagesAndShowsTheLength)
{
    SetDefaultDesignState(ds, fake.sv);

    // Maps compare equal only with the same keys and the same values, so a panel left out or an
    // additional one fails just as a wrong height does.
    const std::map<int, int> heights{{1, 210}, {2, 362}, {3, 332}, {4, 110},
                                     {5, 210}, {6, 84},  {7, 476}, {8, 158}};
    EXPECT_EQ(fake.panelHeights, heights);
    for (const auto& [page, initialised] : fake.pageInitialised)
        EXPECT_FALSE(initialised) << PageName(page).toStdString();
    // The loop above would also pass on an empty map; the count makes sure that ten pages were
    // really looked at.
    EXPECT_EQ(fake.pageInitialised.size(), 10u);
    EXPECT_FALSE(fake.reportPageInitialised);
    EXPECT_FALSE(fake.optionPagesFilled);
    EXPECT_EQ(fake.edits[EditId::Form02_E_Lange], QStringLiteral("200"));
    // the concrete list without the additional option, showing entry 5
    EXPECT_EQ(fake.lists[ListId::Form03_CB_Beton].items.size(), 14);
    // List entries count from 0 and Betongute from 1, so the default class 5 is entry 4.
    EXPECT_EQ(fake.ItemIndex(ListId::Form03_CB_Beton), 4);
    EXPECT_EQ(fake.Text(ListId::Form03_CB_Beton), QStringLiteral("C30/37"));
    EXPECT_FALSE(fake.additionalConcreteTick);
}

// The rows that stay unused (materials 3 and 4, sizes 8 and 9), the tenth
// profile and stainless M30 read 0 whatever the previous state held there.
TEST_F(DefaultsTest, BoltTablesAreClearedBeforeTheyAreFilled)
{
    // Fills the tables over the full range of materials, sizes and profiles with 7, so that a zero
    // found later can only come from the clearing.
    for (int m = 1; m <= 4; ++m)
        for (int s = 1; s <= 9; ++s)
            for (int p = 1; p <= 10; ++p) {
                ds.BoltTensionResistance[m][s][p] = 7;
                ds.BoltShearResistance[m][s][p] = 7;
                ds.BoltBendingResistance[m][s][p] = 7;
                ds.BoltTypeTable[m][s][p] = 7;
            }
    SetDefaultDesignState(ds, fake.sv);

    // Of the 4 * 9 * 10 = 360 combinations, material 1 has 7 * 9 = 63 in use and material 2, which
    // lacks size 7, has 6 * 9 = 54. That leaves 243 for which this returns true.
    auto notAvailable = [](int m, int s, int p) {
        return m > 2 || s > 7 || p == 10 || (m == 2 && s == 7);
    };
    for (int m = 1; m <= 4; ++m)
        for (int s = 1; s <= 9; ++s)
            for (int p = 1; p <= 10; ++p) {
                // Combinations in use are passed over: this test is about the clearing and says
                // nothing about the resistances filled in afterwards.
                if (!notAvailable(m, s, p)) continue;
                SCOPED_TRACE(testing::Message() << "material " << m << " size " << s << " profile " << p);
                EXPECT_EQ(ds.BoltTensionResistance[m][s][p], 0.0f);
                EXPECT_EQ(ds.BoltShearResistance[m][s][p], 0.0f);
                EXPECT_EQ(ds.BoltBendingResistance[m][s][p], 0.0f);
                EXPECT_EQ(ds.BoltTypeTable[m][s][p], 0);
            }
}

// ---- concrete class list

namespace {

// The order matters, because Betongute is the position in this list: entry i here is class i + 1.
const QStringList kClassesWithout = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37",
                                     "C35/45", "C40/50", "C45/55", "C50/60", "C55/67",
                                     "C60/75", "C70/85", "C80/95", "C90/105"};
// Runs parallel to the list above and holds the number after the slash, the cube strength: C30/37
// gives 37.
const std::array<float, 14> kCubesWithout = {15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95, 105};
// German page texts "Würfel" and " N/mm²" joined around " 35 " and " 40 ".
const QStringList kClassesWith = {"C12/15", "C16/20", "C20/25", "C25/30", "Würfel 35  N/mm²",
                                  "C30/37", "Würfel 40  N/mm²", "C35/45", "C40/50", "C45/55",
                                  "C50/60", "C55/67", "C60/75", "C70/85", "C80/95", "C90/105"};
// The two cube entries take positions 5 and 7 and push the later classes up: C30/37 moves from 5
// to 6, and C35/45 from 6 to 8. A stored position therefore means a class only together with the
// option it was chosen under.
const std::array<float, 16> kCubesWith = {15, 20, 25, 30, 35, 37, 40, 45,
                                          50, 55, 60, 67, 75, 85, 95, 105};

// The list as one readable line, so that a failure shows the entries.
std::string joined(const QStringList& items)
{
    return items.join(QStringLiteral(" | ")).toStdString();
}

// Joining the entries checks content, order and number at once; a list filled twice gives a longer
// line and fails.
std::string concreteList(FakeServices& fake)
{
    return joined(fake.lists[ListId::Form03_CB_Beton].items);
}

} // namespace

TEST_F(DefaultsTest, ConcreteClassesWithoutTheAdditionalOption)
{
    ds.ZusBetonEnab = 0;
    ds.Betongute = 9;
    // Marks the two positions that only the longer list uses, to show that the shorter fill stops
    // at 14.
    ds.ConcreteCubeStrength[15] = 123;
    ds.ConcreteCubeStrength[16] = 456;
    // The tick starts out contrary to the option, so the fill has to clear it; the option in the
    // state decides, not the box.
    fake.additionalConcreteTick = true;
    FillConcreteClasses(ds, fake.sv);

    EXPECT_EQ(concreteList(fake), joined(kClassesWithout));
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(ds.ConcreteCubeStrength[i], kCubesWithout[i - 1]) << i;
    EXPECT_EQ(ds.ConcreteCubeStrength[15], 123.0f); // positions 15 and 16 keep their values
    EXPECT_EQ(ds.ConcreteCubeStrength[16], 456.0f);
    // The list shows the class the position has: C50/60 is entry 9.
    EXPECT_EQ(fake.ItemIndex(ListId::Form03_CB_Beton), 8);
    EXPECT_EQ(fake.Text(ListId::Form03_CB_Beton), QStringLiteral("C50/60"));
    EXPECT_FALSE(fake.additionalConcreteTick);
    // Filling only displays the class. It must not write the position back, or a rebuild of the
    // list could change the design input.
    EXPECT_EQ(ds.Betongute, 9);
}

TEST_F(DefaultsTest, ConcreteClassesWithTheAdditionalOption)
{
    ds.ZusBetonEnab = 1;
    ds.Betongute = 2;
    // Here the tick already agrees with the option and has to stay set; the case where it must
    // change is tested with the click handler further down.
    fake.additionalConcreteTick = true;
    FillConcreteClasses(ds, fake.sv);

    EXPECT_EQ(concreteList(fake), joined(kClassesWith));
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(ds.ConcreteCubeStrength[i], kCubesWith[i - 1]) << i;
    // Class 2 lies below both cube entries, so it has the same position in either list.
    EXPECT_EQ(fake.ItemIndex(ListId::Form03_CB_Beton), 1);
    EXPECT_EQ(fake.Text(ListId::Form03_CB_Beton), QStringLiteral("C16/20"));
    EXPECT_TRUE(fake.additionalConcreteTick);
    EXPECT_EQ(ds.Betongute, 2);
}

TEST_F(DefaultsTest, CubeEntriesAreJoinedFromTheTextsOfTheCurrentLanguage)
{
    ds.ZusBetonEnab = 1;
    fake.cubeText = QStringLiteral("Cube");
    fake.cubeUnitText = QStringLiteral(" MPa");
    FillConcreteClasses(ds, fake.sv);

    // The two blanks before the unit are intended: the number is joined as " 35 " and the unit
    // text brings its own leading blank.
    EXPECT_EQ(fake.ItemText(ListId::Form03_CB_Beton, 4), QStringLiteral("Cube 35  MPa"));
    EXPECT_EQ(fake.ItemText(ListId::Form03_CB_Beton, 6), QStringLiteral("Cube 40  MPa"));
}

// A class keeps its name when the option adds or removes the two cube
// entries; a cube entry the shorter list lacks gives way to the class below
// it, never to a stronger one.
TEST_F(DefaultsTest, SwitchingTheAdditionalOptionKeepsTheChosenClass)
{
    // Each case gives the option before and after, the class chosen before, the class expected
    // after and whether that counts as a replacement. For example, the 40 cube at position 7 gives
    // way to C30/37, which is position 5 in the shorter list. The last two cases set the option to
    // the value it already has, and nothing may change.
    const struct {
        bool from, to;
        const char* chosen;
        const char* now;
        bool replaced;
    } cases[] = {
        {false, true, "C12/15", "C12/15", false},  {false, true, "C25/30", "C25/30", false},
        {false, true, "C30/37", "C30/37", false},  {false, true, "C35/45", "C35/45", false},
        {false, true, "C90/105", "C90/105", false}, {true, false, "Würfel 35  N/mm²", "C25/30", true},
        {true, false, "Würfel 40  N/mm²", "C30/37", true}, {true, false, "C30/37", "C30/37", false},
        {true, false, "C35/45", "C35/45", false},  {true, false, "C90/105", "C90/105", false},
        {false, false, "C50/60", "C50/60", false}, {true, true, "Würfel 40  N/mm²", "Würfel 40  N/mm²", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + (c.to ? " with" : " without") + " the cube entries");
        ds.ZusBetonEnab = c.from ? 1 : 0;
        FillConcreteClasses(ds, fake.sv);
        // This refers to the live list, which the switch below builds again, so the position has
        // to be looked up before that call.
        const QStringList& before = fake.lists[ListId::Form03_CB_Beton].items;
        // indexOf returns -1 for a text that is not in the list, which makes Betongute 0. The
        // assertion that follows then ends the whole test, since the remaining checks would mean
        // nothing. fromUtf8 is needed for the umlaut in the cube entries.
        ds.Betongute = static_cast<int>(before.indexOf(QString::fromUtf8(c.chosen))) + 1;
        ASSERT_GE(ds.Betongute, 1);

        const ConcreteClassChange change = SetAdditionalConcrete(ds, fake.sv, c.to);
        EXPECT_EQ(ds.ZusBetonEnab, c.to ? 1 : 0);
        const QString now = QString::fromUtf8(c.now);
        EXPECT_EQ(fake.Text(ListId::Form03_CB_Beton), now);
        // The shown text, the selected entry and the stored position must all name the same class;
        // if they drifted apart, the design would use another concrete than the one on the page.
        EXPECT_EQ(fake.ItemIndex(ListId::Form03_CB_Beton), ds.Betongute - 1);
        EXPECT_EQ(fake.ItemText(ListId::Form03_CB_Beton, ds.Betongute - 1), now);
        // The result lets the caller tell the user about a substitution: replaced is set only when
        // the class name had to change, while chosen and now are filled in either case.
        EXPECT_EQ(change.replaced, c.replaced);
        EXPECT_EQ(change.chosen, QString::fromUtf8(c.chosen));
        EXPECT_EQ(change.now, now);
    }
}

// A change of the additional-concrete tick runs its click handler, which
// stores the option and builds the list again. Whichever way the rebuild is
// entered, the list must end with one set of entries, never two appended.
TEST_F(DefaultsTest, TickClickHandlerReenteringLeavesOneCompleteList)
{
    int handlerRuns = 0;
    // Plays the page's own handler, which calls FillConcreteClasses again while the outer call is
    // still running. The option is stored first so that the inner fill builds the list that
    // belongs to the new tick.
    fake.onAdditionalConcreteClick = [&](bool ticked) {
        ++handlerRuns;
        ds.ZusBetonEnab = ticked ? 1 : 0;
        FillConcreteClasses(ds, fake.sv);
    };

    // The option comes from the settings while the box is still clear.
    ds.ZusBetonEnab = 1;
    fake.additionalConcreteTick = false;
    FillConcreteClasses(ds, fake.sv);
    // One run and no more: the outer fill changes the tick and triggers the handler, and the inner
    // fill finds the box already in agreement, so the recursion ends there.
    EXPECT_EQ(handlerRuns, 1);
    EXPECT_EQ(concreteList(fake), joined(kClassesWith));
    EXPECT_EQ(fake.ItemIndex(ListId::Form03_CB_Beton), 4);

    // The user clears the box on the standard-values page.
    fake.additionalConcreteTick = false;
    // Assigning the tick in the fake does not run the handler, so the click is played by calling
    // it. The box is cleared beforehand, as in a real click, and therefore agrees with the option
    // when the list is rebuilt.
    fake.onAdditionalConcreteClick(false);
    EXPECT_EQ(ds.ZusBetonEnab, 0);
    EXPECT_EQ(concreteList(fake), joined(kClassesWithout));
    // Position 5 held the 35 cube in the longer list and must be overwritten with the strength of
    // C30/37.
    EXPECT_EQ(ds.ConcreteCubeStrength[5], 37.0f);
    EXPECT_EQ(ds.ConcreteCubeStrength[16], 105.0f); // kept from the longer list
}

// ---- standard anchor counts

namespace {

// One length with the state of the additional-anchors box and the counts expected for it; counts[p
// - 1] belongs to profile p.
struct StandardLengthCase {
    float length;
    bool additionalAnchors;
    std::array<int, 10> counts; // profiles 1..10
};

// The box matters at 300, where it raises profiles 3, 4, 7 and 8 from 2 to 3 anchors, but not at
// 350, which is listed both ways with equal counts. From 3050 to 6050 the length grows by 3000 and
// the counts by 15, 12 or 10, which is one anchor per 200, 250 or 300 of length, depending on the
// profile.
const StandardLengthCase kStandardLengths[] = {
    {100, false, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {150, true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {250, false, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {300, true, {3, 3, 3, 3, 2, 2, 3, 3, 2, 2}},
    {300, false, {3, 3, 2, 2, 2, 2, 2, 2, 2, 2}},
    {350, false, {3, 3, 3, 3, 3, 2, 3, 3, 3, 2}},
    {350, true, {3, 3, 3, 3, 3, 2, 3, 3, 3, 2}},
    {400, false, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {450, true, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {550, false, {4, 4, 3, 3, 3, 3, 3, 3, 3, 3}},
    {650, false, {4, 4, 3, 3, 3, 3, 3, 3, 3, 3}},
    {800, false, {5, 5, 4, 4, 4, 4, 4, 4, 4, 4}},
    {850, true, {5, 5, 4, 4, 4, 4, 4, 4, 4, 4}},
    {900, false, {6, 6, 5, 5, 5, 4, 5, 5, 5, 4}},
    {1050, false, {6, 6, 5, 5, 5, 4, 5, 5, 5, 4}},
    {3050, false, {16, 16, 13, 13, 13, 11, 13, 13, 13, 11}},
    {6050, true, {31, 31, 25, 25, 25, 21, 25, 25, 25, 21}},
};

} // namespace

TEST_F(DefaultsTest, StandardLengthsSetTheCountsOfAllTenProfiles)
{
    for (const StandardLengthCase& c : kStandardLengths) {
        SCOPED_TRACE(testing::Message() << "L = " << c.length << (c.additionalAnchors ? " ticked" : ""));
        // No expected count is 9, so a profile the function leaves out is noticed. The refill also
        // keeps the result of the previous length from passing for this one.
        for (int p = 1; p <= 10; ++p) ds.AnzahlAnker[p] = 9;
        ds.ChannelLength = c.length;
        // Set in each pass, ticked or not, because the fake keeps the box from the pass before.
        fake.PresetChecked(CheckId::Form02_ChB_ZusSchAnker, c.additionalAnchors);
        SetStandardAnchorCounts(ds, fake.sv);
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.AnzahlAnker[p], c.counts[p - 1]) << "profile " << p;
    }
}

TEST_F(DefaultsTest, OtherLengthsKeepTheCounts)
{
    // All of these lie within 2 to 50, including both ends, so the range correction tested below
    // leaves them alone and any change must come from the length.
    const std::array<int, 10> kept = {2, 3, 4, 5, 6, 7, 8, 9, 10, 50};
    // Near misses on purpose: 251 and 299.5 lie next to the standard lengths 250 and 300, and 500,
    // 1000 and 6000 are 50 short of 550, 1050 and 6050. Only an exact standard length may set the
    // counts; nothing is rounded to the nearest one.
    for (float length : {251.0f, 299.5f, 500.0f, 1000.0f, 6000.0f}) {
        SCOPED_TRACE(length);
        for (int p = 1; p <= 10; ++p) ds.AnzahlAnker[p] = kept[p - 1];
        ds.ChannelLength = length;
        SetStandardAnchorCounts(ds, fake.sv);
        for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.AnzahlAnker[p], kept[p - 1]) << "profile " << p;
    }
}

// Below 2 anchors the spacing (L - 2 end distances) / (n - 1) divides by
// zero; above 50 the per-anchor arrays overflow. A kept count outside 2..50
// (a fresh state's 0, a count typed elsewhere) ends inside the range.
TEST_F(DefaultsTest, KeptCountsOutsideTwoToFiftyAreBroughtIntoRange)
{
    // Covers both sides of each limit: 0, 1 and -3 rise to 2, 51 and 400 drop to 50, while 2, 25
    // and 50 stay as they are.
    const std::array<int, 10> before = {0, 1, -3, 2, 50, 51, 400, 25, 0, 1};
    const std::array<int, 10> after = {2, 2, 2, 2, 50, 50, 50, 25, 2, 2};
    for (int p = 1; p <= 10; ++p) ds.AnzahlAnker[p] = before[p - 1];
    // Has to be a length without standard counts. With a standard one the counts would be replaced
    // from the table and the correction of kept values would not be seen.
    ds.ChannelLength = 500;
    SetStandardAnchorCounts(ds, fake.sv);
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(ds.AnzahlAnker[p], after[p - 1]) << "profile " << p;
}
