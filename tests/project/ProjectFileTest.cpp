// The file layer on real files: the tables as a reader of the file sees them,
// how values are stored, what a read lets through, refused files, names that
// look like SQL, transactions, and the copy of Save As.

#include "design/Defaults.h"
#include "support/ProjectFileFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <functional>

#include <sqlite3.h>

using namespace brevanto;
using namespace brevanto::test;

namespace {

// Column list of a table as sqlite3 reports it: "name type pk" per line.
QString TableInfo(const QString& file, const QString& table)
{
    // The rows are joined with '|' into one string, so a single comparison covers the names, the
    // declared types, the key flags and the column order. A pk of 0 means the column is not part
    // of a primary key, so the 0 that ends each expected entry also asserts that the table has no
    // key.
    return Sqlite3(file, QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || pk, '|') "
                                        "FROM pragma_table_info('%1')")
                             .arg(table));
}

} // namespace

// The declared types are compared as text, blank included: "VARCHAR (25)" and "VARCHAR(25)" mean
// the same to SQLite but would differ here. A change to a table definition has to be made in these
// strings too.
TEST_F(ProjectFileFixture, NewFileHoldsTheNineBaseTablesAsSpecifiedWithoutKeysOrIndexes)
{
    const QString p = path("new.qzp");
    ProjectFile f;
    f.create(p);
    // Closed first, so that the checks look at the finished file and not at one that still has a
    // connection open on it.
    f.close();
    // The names come in the order sqlite_master holds them, which in a new file is the order of
    // creation, so the string pins that order as well as the set of tables.
    EXPECT_EQ(Sqlite3(p, "SELECT group_concat(name, ' ') FROM sqlite_master WHERE type='table'"),
              "Menu01_Projektverwaltung Menu01_Position Menu02_Schieneschraube Menu03_Beton "
              "Menu04_Bewehrung Menu05_Zulagebewehrung Menu06_Rbewehrung Menu07_Belastung "
              "Menu07_LastGrid");
    // Indexes, views and triggers are the other entries sqlite_master can hold. The index SQLite
    // makes by itself for a UNIQUE or a non-integer PRIMARY KEY column is listed there too, so 0
    // also rules out such constraints.
    EXPECT_EQ(Sqlite3(p, "SELECT count(*) FROM sqlite_master WHERE type<>'table'"), "0");
    EXPECT_EQ(TableInfo(p, "Menu01_Position"),
              "KonBerJ INTEGER 0|PositionNames VARCHAR (25) 0|PositionStuk INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu01_Projektverwaltung"),
              "Bauvorhaben VARCHAR (40) 0|Bauteil VARCHAR (40) 0|BuroFirma VARCHAR (160) 0|"
              "Bearbeiter VARCHAR (40) 0|Datum VARCHAR (25) 0");
    EXPECT_EQ(TableInfo(p, "Menu02_Schieneschraube"),
              "PositionNames VARCHAR (25) 0|Material INTEGER 0|Schienenprofil INTEGER 0|"
              "TypLange INTEGER 0|Lange INTEGER 0|Edit_Lange FLOAT 0|AnzahlAnkerEnable VARCHAR (5) 0|"
              "ZusSchAnkerEnable VARCHAR (5) 0|AnzahlAnker INTEGER 0|Anbauteildicke INTEGER 0|"
              "Werkstoffgute INTEGER 0|Durchmesser INTEGER 0|AbstMontEnable VARCHAR (5) 0|"
              "Abstand INTEGER 0|Einspanngrad INTEGER 0|KonsoleEnable VARCHAR (5) 0|"
              "LanglochEnable VARCHAR (5) 0|Zahnschebendicke INTEGER 0|KonsoleEinspanngrad INTEGER 0");
    // SQLite can add a column to an existing table only at its end. BetonguteWurfel, which older
    // files may lack, therefore has to stand last if a new file and an extended one are to have
    // the same column order.
    EXPECT_EQ(TableInfo(p, "Menu03_Beton"),
              "PositionNames VARCHAR (25) 0|BetonNormal VARCHAR (5) 0|BetonLeicht VARCHAR (5) 0|"
              "Betongute INTEGER 0|BetonRohdichteEnable VARCHAR (5) 0|BetonRohdichte INTEGER 0|"
              "Vgrund INTEGER 0|BetonDicke FLOAT 0|BetonDeckung FLOAT 0|"
              "Randabstand1Enable VARCHAR (5) 0|Randabstand1 FLOAT 0|"
              "Randabstand2Enable VARCHAR (5) 0|Randabstand2 FLOAT 0|"
              "Randabstand3Enable VARCHAR (5) 0|Randabstand3 FLOAT 0|"
              "Randabstand4Enable VARCHAR (5) 0|Randabstand4 FLOAT 0|BetonguteWurfel INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu04_Bewehrung"),
              "PositionNames VARCHAR (25) 0|Unbewehrter VARCHAR (5) 0|Normal VARCHAR (5) 0|"
              "Dicht VARCHAR (5) 0");
    EXPECT_EQ(TableInfo(p, "Menu05_Zulagebewehrung"),
              "PositionNames VARCHAR (25) 0|zbzLb FLOAT 0|ZbewehrungEnable VARCHAR (5) 0|"
              "DurchmesBug INTEGER 0|AnzAnker INTEGER 0|minSchenkelLgZ FLOAT 0|Verbund INTEGER 0|"
              "Bugelform INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu06_Rbewehrung"),
              "PositionNames VARCHAR (25) 0|SteckerBu VARCHAR (5) 0|GeschloseneBu VARCHAR (5) 0|"
              "rbqLbZ FLOAT 0|RandBewehrung INTEGER 0|DurchmesRand2 INTEGER 0|DurchmesBug INTEGER 0|"
              "AnzAnker INTEGER 0|minSchenkelLgQ FLOAT 0|Verbund2 INTEGER 0|Bugelform2 INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu07_Belastung"),
              "PositionNames VARCHAR (25) 0|Lasttyp VARCHAR (25) 0|BemesEnable VARCHAR (5) 0|"
              "WertYG FLOAT 0|WertYQ FLOAT 0|Lastabst FLOAT 0|AnzahlLast INTEGER 0|"
              "VerschibDefEnable VARCHAR (5) 0|VerschibDef INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu07_LastGrid"),
              "PositionNames VARCHAR (25) 0|LastNames VARCHAR (25) 0|KraftN FLOAT 0|KraftVy FLOAT 0|"
              "KraftVx FLOAT 0|KraftX1 FLOAT 0|LastNg FLOAT 0|LastNq FLOAT 0|LastVyg FLOAT 0|"
              "LastVyq FLOAT 0|LastVxg FLOAT 0|LastVxq FLOAT 0|KraftX2 FLOAT 0");
    // Rollback journal: the file alone is the project.
    EXPECT_EQ(Sqlite3(p, "PRAGMA journal_mode"), "delete");
}

// A new file holds the base tables only, so the bracket tables of the three variants are created
// here before their columns are looked at.
TEST_F(ProjectFileFixture, BracketTablesHaveTheirColumnsInOrder)
{
    const QString p = path("b.qzp");
    ProjectFile f;
    f.create(p);
    // The program's list (the bracket table tests' fixture has its name).
    for (int v = 1; v <= 3; ++v)
        for (const TableDef* t : brevanto::BracketTables(v))
            f.createTable(*t);
    f.close();
    EXPECT_EQ(TableInfo(p, "Menu09_2_Konsolenabmessungen"),
              "PositionNames VARCHAR (25) 0|KonAr1 INTEGER 0|KonAr2 INTEGER 0|KonH INTEGER 0|"
              "KonB INTEGER 0|KonRiAb INTEGER 0|KonBoltDs INTEGER 0|KonBoltAnz INTEGER 0|"
              "KonDxEnable VARCHAR (5) 0|KonDx INTEGER 0");
    EXPECT_EQ(TableInfo(p, "Menu09_3_BoltGrid"),
              "PositionNames VARCHAR (25) 0|BoltNames VARCHAR (25) 0|KonBoltX FLOAT 0");
    EXPECT_EQ(TableInfo(p, "Menu10_3_KonsolenBelastung"),
              "PositionNames VARCHAR (25) 0|KonAx INTEGER 0|KonAy INTEGER 0|KonNd FLOAT 0|"
              "KonVyd FLOAT 0|KonVxd FLOAT 0|KonMzd FLOAT 0|KonMxd FLOAT 0|KonMyd FLOAT 0|"
              "BrandbelastungEnable VARCHAR (5) 0|Feuerwiderst INTEGER 0|Beflammungs INTEGER 0");
    // The nine base tables and seven for the brackets: two each for variants 1 and 2, and three
    // for variant 3, which has the bolt grid besides its dimensions and loads.
    EXPECT_EQ(AllTables().size(), 16u);
}

// Writes values that need a conversion on their way into the file, then looks at both the value
// and the storage class with sqlite3, since SQLite would accept a value of another class in these
// columns without an error.
TEST_F(ProjectFileFixture, ValuesAreStoredAsNumbersAndTextsNeverNull)
{
    const QString p = makeProject();
    ProjectFile f;
    f.open(p);
    // Each value exercises one conversion: Lasttyp is a number kept in a text column and becomes
    // '2', the flags become 'true' and 'false', and the two halves show the rounding, 2.5 to 3 and
    // -0.5 to -1.
    Menu07BelastungRow loads{.PositionNames = "P", .Lasttyp = 2, .BemesEnable = false,
                             .WertYG = 1.35f, .WertYQ = 1.5f, .Lastabst = 250.5f,
                             .AnzahlLast = 2.5, .VerschibDefEnable = true, .VerschibDef = -0.5};
    f.update(loads, {"Lasttyp", "BemesEnable", "WertYG", "WertYQ", "Lastabst", "AnzahlLast",
                     "VerschibDefEnable", "VerschibDef"},
             QString("P"));
    // An INTEGER column in SQLite turns a real into an integer only when nothing is lost, so 1.5
    // and 1.2 can stay as they are. That works only if the encoder does not round these two, as it
    // does round AnzahlLast, which is also declared INTEGER.
    Menu02SchieneschraubeRow channel{.PositionNames = "P", .Einspanngrad = 1.5f,
                                     .KonsoleEinspanngrad = 1.2f};
    f.update(channel, {"Einspanngrad", "KonsoleEinspanngrad"}, QString("P"));
    f.close();
    // 1.35f is stored as 1.35, not as 1.35000002384; half away from zero.
    EXPECT_EQ(Sqlite3(p, "SELECT Lasttyp, typeof(Lasttyp), BemesEnable, WertYG, typeof(WertYG), "
                         "WertYQ, Lastabst, AnzahlLast, typeof(AnzahlLast), VerschibDefEnable, "
                         "VerschibDef FROM Menu07_Belastung"),
              "2|text|false|1.35|real|1.5|250.5|3|integer|true|-1");
    // The restraint degree keeps its decimal in the INTEGER column.
    EXPECT_EQ(Sqlite3(p, "SELECT Einspanngrad, KonsoleEinspanngrad FROM Menu02_Schieneschraube"),
              "1.5|1.2");
    // No column of any base table holds NULL, no number column holds text.
    for (const TableDef* t : BaseTables())
        for (const ColumnDef& c : t->columns) {
            // Counts rows, so the result says something only for a table in which makeProject has
            // put one; an empty table gives 0 as well.
            EXPECT_EQ(Sqlite3(p, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL")
                                     .arg(t->name, c.name)),
                      "0")
                << t->name.toStdString() << "." << c.name.toStdString();
            // A number column converts text that looks like a number by itself, so text found here
            // is something SQLite could not convert, such as 'true' or '1,5'.
            if (c.sql != SqlType::Varchar) {
                EXPECT_EQ(Sqlite3(p, QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2)='text'")
                                         .arg(t->name, c.name)),
                          "0")
                    << t->name.toStdString() << "." << c.name.toStdString();
            }
        }
    // The date stands as ISO text, year first, whatever form the user's locale gives it.
    EXPECT_EQ(Sqlite3(p, "SELECT Datum FROM Menu01_Projektverwaltung"), "2026-03-14");
}

TEST(Codec, RoundsHalfAwayFromZeroAndKeepsTheFloatsShortestForm)
{
    // Halves tell this rounding apart from rounding half to even, which would give 2 and -2 for
    // these two.
    EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3);
    EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(RoundHalfAwayFromZero(2.4999), 2);
    // Widened to double, 1.35f is 1.35000002384 and would fail this exact comparison. The result
    // has to be the double nearest to the shortest decimal that reads back as the same float.
    EXPECT_EQ(ShortestDecimal(1.35f), 1.35);
    EXPECT_EQ(ShortestDecimal(0.1f), 0.1);
    EXPECT_FLOAT_EQ(RoundToDecimals(12.345f, 2), 12.35f);
    EXPECT_FLOAT_EQ(RoundToDecimals(1975.5f, 0), 1976.0f);
}

// SQLite stores a bound NaN as NULL, and an infinite number makes CheckProjectFile refuse the
// whole file (case InfiniteShear below). Throwing while the value is encoded keeps both out before
// any statement runs.
TEST(Codec, NonFiniteNumbersAreNotWritten)
{
    const TableDef& t = TableOf<Menu07LastGridRow>();
    const ColumnDef& vx = t.columns[t.columnIndex("KraftVx")];
    EXPECT_THROW(EncodeValue(t, vx, QVariant(std::nanf(""))), ProjectFileError);
    EXPECT_THROW(EncodeValue(t, vx, QVariant(INFINITY)), ProjectFileError);
}

TEST(Codec, StoredDatesReadInIsoAndTheLocalesFormsElseToday)
{
    // The default locale belongs to the whole process. It is set to C further down, which is also
    // what the tests that run after this one find unless they set their own.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ParseStoredDate("2026-03-14"), QDate(2026, 3, 14));
    // Qt takes a two-digit year as one of the 1900s unless told otherwise, so the parser has to
    // move 26 to 2026.
    EXPECT_EQ(ParseStoredDate("14.03.26"), QDate(2026, 3, 14));
    EXPECT_EQ(ParseStoredDate("14.03.2026"), QDate(2026, 3, 14));
    EXPECT_EQ(ParseStoredDate("foo"), QDate::currentDate());
    QLocale::setDefault(QLocale::c());
    // The ISO form is read under the C locale too, so a stored date does not depend on the setting
    // of the computer that opens the file.
    EXPECT_EQ(ParseStoredDate("2026-03-14"), QDate(2026, 3, 14));
    EXPECT_EQ(ParseStoredDate(""), QDate::currentDate());
}

// Under a German number setting every decimal stands in the file as another
// reader of it sees a number: with a point, and exactly the value typed.
TEST_F(ProjectFileFixture, DecimalsStandInTheFileWithAPointAndTheirFullValue)
{
    const QString p = makeProject(QStringLiteral("decimals.qzp"));
    // 1.35, 0.3 and -0.8 have no exact binary form and would show extra digits if the float were
    // merely widened; 1.5 and 0.5 are exact and show that such values pass unchanged as well.
    Menu07BelastungRow factors{.PositionNames = "P"};
    factors.WertYG = 1.35f;
    factors.WertYQ = 1.5f;
    Menu10_3KonsolenBelastungRow bracket{.PositionNames = "P"};
    bracket.KonVyd = 1.5f;
    bracket.KonMzd = 0.3f;
    bracket.KonMxd = 0.5f;
    bracket.KonMyd = -0.8f;
    {
        ProjectFile f;
        f.open(p);
        // The table has to exist before the insert below.
        f.createTable(TableOf<Menu10_3KonsolenBelastungRow>());
        // An update whose key matches no row is no error in SQL. The count of rows reached shows
        // that the row "P" was there to be written, which the checks below depend on.
        ASSERT_EQ(f.update(factors, {"WertYG", "WertYQ"}, QString("P")).reached, 1);
        f.insert(bracket);
    }
    EXPECT_EQ(Sqlite3(p, "SELECT WertYG, WertYQ FROM Menu07_Belastung"), "1.35|1.5");
    EXPECT_EQ(Sqlite3(p, "SELECT KonVyd, KonMzd, KonMxd, KonMyd FROM Menu10_3_KonsolenBelastung"),
              "1.5|0.3|0.5|-0.8");
    // A second connection, opened after the first one has gone out of scope, so what it reads
    // comes from the file.
    ProjectFile f;
    f.open(p);
    const auto stored = f.readOne<Menu07BelastungRow>(QString("P"), {});
    ASSERT_TRUE(stored);
    // Exact equality is meant: the shortest decimal of a float identifies that float, so the value
    // read back must be the same bit for bit, not merely close.
    EXPECT_EQ(stored->WertYG, 1.35f);
    EXPECT_EQ(stored->WertYQ, 1.5f);
    // An optional compared with a plain row is unequal when it is empty, so a missing row fails
    // here just as a wrong field does.
    EXPECT_EQ(f.readOne<Menu10_3KonsolenBelastungRow>(QString("P"), {}), bracket);
}

// Takes one row of each base table through write, close, open and read, and compares whole rows. A
// column left out of the encoder or the decoder shows up as long as its value here differs from
// the default, so give a new column a value other than its default.
TEST_F(ProjectFileFixture, EveryColumnOfEveryBaseTableRoundTripsThroughAFreshConnection)
{
    const QString p = path("rt.qzp");
    const Menu01ProjektverwaltungRow m01p{"Bau \"A\"", "Wand", "Büro\nZeile 2", "Ö", QDate(2025, 12, 31)};
    const Menu01PositionRow m01{3, "Pos 1", 7};
    // The values lie inside the limits a read applies (see kLimits): the free length 1234.5 is
    // below 9850 and the 7 anchors are between 2 and 50. A value outside them would come back
    // changed and the rows could not be equal.
    const Menu02SchieneschraubeRow m02{"Pos 1", 1, 0, 1, 15, 1234.5f, true, true, 7, 12, 1, 0,
                                       true, 40, 1.5f, false, true, 3, 1.2f};
    // Concrete class 15, counted from 0, is the sixteenth and needs the context with the
    // additional classes to survive the read. BetonRohdichte -1 must come back as -1, although a
    // negative RandBewehrung reads as 0. BetonguteWurfel has no value here and keeps its default.
    const Menu03BetonRow m03{"Pos 1", true, false, 15, false, -1, 1, 250.5f, 35, true, 80.5f,
                             false, 90, true, 100, true, 300};
    const Menu04BewehrungRow m04{"Pos 1", false, false, true};
    const Menu05ZulagebewehrungRow m05{"Pos 1", 345.25f, true, 5, 1, 180, 1, 1};
    const Menu06RbewehrungRow m06{"Pos 1", false, true, 123.5f, 3, 5, 4, 1, 210, 1, 1};
    // 50 loads is the upper limit itself, which a read must leave as it is; 99 would come back as
    // 50.
    const Menu07BelastungRow m07{"Pos 1", 3, false, 1.35f, 1.5f, 150.5f, 50, true, 25};
    const Menu07LastGridRow m07g{"Pos 1", "Last 1", 12.5f, -3.25f, 0.5f, 1975.5f, 1, 2, 3, 4, 5, 6, 1975.5f};
    {
        ProjectFile f;
        f.create(p);
        // The nine inserts form one operation; leaving the block without the commit would undo
        // them all and the reads below would find nothing.
        ProjectFile::Transaction t(f);
        f.insert(m01p); f.insert(m01); f.insert(m02); f.insert(m03); f.insert(m04);
        f.insert(m05); f.insert(m06); f.insert(m07); f.insert(m07g);
        t.commit();
    }
    ProjectFile f;
    f.open(p);
    // The flag set to true stands for the additional concrete classes; the empty context used for
    // the other reads leaves them off.
    const ReadContext withAdditionalConcrete{true};
    // The project data has no PositionNames column to select by, so it is read without a key.
    EXPECT_EQ(f.readOne<Menu01ProjektverwaltungRow>(std::nullopt, {}), m01p);
    EXPECT_EQ(f.readOne<Menu01PositionRow>(QString("Pos 1"), {}), m01);
    EXPECT_EQ(f.readOne<Menu02SchieneschraubeRow>(QString("Pos 1"), {}), m02);
    EXPECT_EQ(f.readOne<Menu03BetonRow>(QString("Pos 1"), withAdditionalConcrete), m03);
    EXPECT_EQ(f.readOne<Menu04BewehrungRow>(QString("Pos 1"), {}), m04);
    EXPECT_EQ(f.readOne<Menu05ZulagebewehrungRow>(QString("Pos 1"), {}), m05);
    EXPECT_EQ(f.readOne<Menu06RbewehrungRow>(QString("Pos 1"), {}), m06);
    EXPECT_EQ(f.readOne<Menu07BelastungRow>(QString("Pos 1"), {}), m07);
    EXPECT_EQ(f.readOne<Menu07LastGridRow>(QString("Pos 1"), {}), m07g);
    // The fifteenth and sixteenth concrete classes exist only with the
    // additional classes.
    EXPECT_EQ(f.readOne<Menu03BetonRow>(QString("Pos 1"), {})->Betongute, 0);
}

// Runs insert, update, rename, delete and copy with names that would break or widen a statement if
// they were pasted into its text, and with two names that differ only in case.
TEST_F(ProjectFileFixture, NamesAreValuesAndMatchExactly)
{
    const QString p = path("names.qzp");
    // Inside quotes in a WHERE clause the second name would end the literal and add a condition
    // that is true for each row. "Pos" and "pos" become one name under LIKE or a NOCASE
    // comparison.
    const QStringList names = {QStringLiteral("O'Brien \"Ü\" 位置 1"), "x' OR 'a'='a", "Pos", "pos"};
    ProjectFile f;
    f.create(p);
    for (const QString& n : names) {
        f.insert(Menu03BetonRow{.PositionNames = n, .BetonDicke = 100});
        f.insert(Menu07LastGridRow{.PositionNames = n, .LastNames = "Last 1"});
    }
    const auto thickness = [&](const QString& n) {
        return f.readOne<Menu03BetonRow>(n, {})->BetonDicke;
    };
    // Each row gets a thickness of its own, 101 to 104 in the order of the list. An update that
    // reached a second row would leave a later number in an earlier row, or the other way round,
    // and one of the four checks would fail.
    int i = 1;
    for (const QString& n : names)
        f.update(Menu03BetonRow{.PositionNames = n, .BetonDicke = float(100 + i++)}, {"BetonDicke"}, n);
    EXPECT_EQ(thickness(names[0]), 101);
    EXPECT_EQ(thickness(names[1]), 102);
    EXPECT_EQ(thickness("Pos"), 103);
    EXPECT_EQ(thickness("pos"), 104);

    // Taken as SQL, this name would rename all four rows. As a value it changes one, so three rows
    // remain after the delete: 101 under its old name, 102 as "neu" and 104 as "pos".
    f.renameRows(TableOf<Menu03BetonRow>(), "x' OR 'a'='a", "neu");
    f.deleteRows(TableOf<Menu03BetonRow>(), "Pos");
    // Rename and delete above were given the concrete table only, so the load list still has its
    // four names and the copy adds a fifth row at the end.
    f.copyLoadRows(names[0], "Kopie");
    f.close();
    EXPECT_EQ(Sqlite3(p, "SELECT group_concat(PositionNames || '=' || BetonDicke, ';') FROM Menu03_Beton"),
              QStringLiteral("O'Brien \"Ü\" 位置 1=101.0;neu=102.0;pos=104.0"));
    EXPECT_EQ(Sqlite3(p, "SELECT group_concat(PositionNames, ';') FROM Menu07_LastGrid"),
              QStringLiteral("O'Brien \"Ü\" 位置 1;x' OR 'a'='a;Pos;pos;Kopie"));
}

TEST_F(ProjectFileFixture, LoadListCopyIsOneStatementInOrderAndLeavesNoTable)
{
    const QString p = makeProject();
    ProjectFile f;
    f.open(p);
    // makeProject has already put in "Last 1" with a force of 10. With 20, 30 and 40 added, row i
    // of the copy, counted from 0, must carry the number i + 1 and the force 10 * (i + 1).
    for (int i = 2; i <= 4; ++i)
        f.insert(Menu07LastGridRow{.PositionNames = "P", .LastNames = QString("Last %1").arg(i),
                                   .KraftN = float(10 * i)});
    f.copyLoadRows("P", "Q");
    const auto copied = f.read<Menu07LastGridRow>(QString("Q"), {});
    // An assertion that ends the test, because the loop below indexes four elements and a shorter
    // result would be read past its end.
    ASSERT_EQ(copied.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copied[i].LastNames, QString("Last %1").arg(i + 1));
        EXPECT_EQ(copied[i].KraftN, 10.0f * (i + 1));
    }
    f.close();
    // Looks for a helper table the copy might have left in the file. LIKE ignores the case of
    // ASCII letters, so a name with "temp" would be found as well.
    EXPECT_EQ(Sqlite3(p, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%Temp%'"), "0");
}

TEST_F(ProjectFileFixture, StatementsArePreparedOnce)
{
    const QString p = makeProject();
    ProjectFile f;
    f.open(p);
    Menu03BetonRow row{.PositionNames = "P", .BetonDicke = 150};
    f.update(row, {"BetonDicke"}, QString("P"));
    // Counted after the first update, so the statements it needs are included. The next five use
    // the same table, columns and key and differ only in the value, and so must not add one.
    const int prepared = f.preparedStatementCount();
    for (int i = 0; i < 5; ++i) {
        row.BetonDicke = float(160 + i);
        f.update(row, {"BetonDicke"}, QString("P"));
    }
    EXPECT_EQ(f.preparedStatementCount(), prepared);
    // The last of the five values, 160 + 4. It shows that a reused statement takes the new value
    // each time and does not repeat the first one.
    EXPECT_EQ(f.readOne<Menu03BetonRow>(QString("P"), {})->BetonDicke, 164.0f);
}

TEST_F(ProjectFileFixture, AFailedStatementUndoesTheWholeOperation)
{
    const QString p = makeProject();
    ProjectFile f;
    f.open(p);
    try {
        ProjectFile::Transaction t(f);
        // This step succeeds, and inside the transaction the row is already called "Q". Only the
        // undo can bring "P" back, which is what the test is about.
        f.renameRows(TableOf<Menu03BetonRow>(), "P", "Q");
        // The columns are given by name at run time, so a wrong one is found only when the
        // statement is made or run, and comes back as a ProjectFileError.
        f.updateValues(TableOf<Menu03BetonRow>(), EncodeRow(Menu03BetonRow{}), {"NoSuchColumn"}, QString("Q"));
        t.commit();
        FAIL() << "the update of a missing column must fail";
    } catch (const ProjectFileError&) {
    }
    // The transaction object is destroyed while the exception leaves the try block, so the undo is
    // done by now. Both names are checked: "P" has to be back and "Q" gone. The reads also show
    // that the connection can still be used after the failure.
    EXPECT_TRUE(f.readOne<Menu03BetonRow>(QString("P"), {}).has_value());
    EXPECT_FALSE(f.readOne<Menu03BetonRow>(QString("Q"), {}).has_value());
}

// SQLite undoes a transaction by itself after an error of the disk or of
// the memory in one of its statements (here the undo is made on the
// connection directly): a write of the operation after it is refused rather
// than committed on its own, so an operation reported as failed changed
// nothing.
TEST_F(ProjectFileFixture, AWriteAfterSQLiteUndidTheOperationIsRefused)
{
    const QString p = makeProject();
    const QString before = Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton");
    ProjectFile f;
    f.open(p);
    QSqlDatabase connection;
    // Looks among Qt's connections for the one the file layer opened on this file, since a
    // ROLLBACK from another connection would not touch its transaction. The argument false keeps
    // Qt from opening a closed connection merely because it is looked at.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (QSqlDatabase::database(name, false).databaseName() == p)
            connection = QSqlDatabase::database(name, false);
    // If no name matched, the variable is still the default invalid connection, which is not open,
    // and the test stops here.
    ASSERT_TRUE(connection.isOpen());
    Menu03BetonRow row{.PositionNames = "P", .BetonDicke = 777};
    try {
        ProjectFile::Transaction t(f, ProjectFile::Transaction::Lock::AtFirstWrite);
        ASSERT_TRUE(f.readOne<Menu03BetonRow>(QString("P"), {}).has_value());
        QSqlQuery undo(connection);
        // SQLite reports an error for ROLLBACK when no transaction is running, so this assertion
        // also shows that the read above took place inside one.
        ASSERT_TRUE(undo.exec("ROLLBACK"));
        undo.finish();
        // After the ROLLBACK the connection commits each statement by itself, so an update that
        // reached SQLite would be permanent at once. The file layer has to notice that its
        // transaction is gone and throw instead.
        f.update(row, {"BetonDicke"}, QString("P"));
        t.commit();
        // Records the failure without leaving the test, so the comparison at the end still tells
        // whether 777 got into the file.
        ADD_FAILURE() << "a write outside its operation's transaction ran";
    } catch (const ProjectFileError&) {
    }
    f.close();
    EXPECT_EQ(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton"), before);
}

// A file older than a column the program adds (the cube strength of the
// concrete class), held exclusively by another program while an operation
// reads it, or writes the column it lacks: the operation fails and is
// undone, the columns the file lacks stay known, and once the other program
// lets go the rows read as before and the column is added by its write.
TEST_F(ProjectFileFixture, AnOperationUndoneWhileAnotherProgramHoldsTheFileKeepsTheColumnsItLacks)
{
    const QString p = makeProject();
    // Dropping the column turns the new file into one like those written before the column
    // existed.
    ASSERT_EQ(Sqlite3(p, QStringLiteral("ALTER TABLE Menu03_Beton DROP COLUMN BetonguteWurfel")), "");
    ProjectFile f;
    f.open(p);
    // Carries the cube strength to be written; the column list at the calls names that column
    // alone, so the defaults in the other fields do not reach the file.
    Menu03BetonRow cube{.PositionNames = "P", .BetonguteWurfel = 50};
    // The two ways to meet the missing column: a read that has to do without it, and a write that
    // has to add it. Both run against the locked file, one after the other on the same
    // ProjectFile.
    const std::function<void()> operations[] = {
        [&] { f.readOne<Menu03BetonRow>(QString("P"), {}); },
        [&] { f.updateValues(TableOf<Menu03BetonRow>(), EncodeRow(cube), {"BetonguteWurfel"}, QString("P")); },
    };
    for (const auto& operation : operations) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(p.toUtf8().constData(), &other), SQLITE_OK);
        // An exclusive lock keeps readers out as well when the file uses a rollback journal; BEGIN
        // IMMEDIATE would still let the first operation read and no error would come.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            ProjectFile::Transaction t(f, ProjectFile::Transaction::Lock::AtFirstWrite);
            operation();
            t.commit();
            // Does not leave the test, because the other connection must still let go of its lock
            // and be closed below.
            ADD_FAILURE() << "a file held exclusively was read";
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.reason, ProjectFileError::Busy);
        }
        EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        // If the failed operation had lost the knowledge that BetonguteWurfel is missing, this
        // read would ask for a column the table does not have and fail. The thickness 200 and the
        // cover 30 are those makeProject wrote.
        const auto row = f.readOne<Menu03BetonRow>(QString("P"), {});
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->BetonDicke, 200.0f);
        EXPECT_EQ(row->BetonDeckung, 30.0f);
    }
    // With the lock gone the same write adds the column and stores 50. It comes after the loop
    // because a column added earlier would leave the second case nothing to test.
    f.updateValues(TableOf<Menu03BetonRow>(), EncodeRow(cube), {"BetonguteWurfel"}, QString("P"));
    EXPECT_EQ(Sqlite3(p, QStringLiteral("SELECT BetonguteWurfel FROM Menu03_Beton")), "50");
}

// ---------------------------------------------------------------- refused files

namespace {
// One way to damage a project file and the error it must lead to. Table, column and position say
// where the error has to point; an empty string means the error names none, as for a missing
// table, which has no column to name.
struct MalformedCase {
    const char* name;
    const char* sql; // applied to a good project file; "" for a special case
    ProjectFileError::Kind kind;
    const char* table;
    const char* column;
    const char* position;
};

// 'abc', '1,50' and 'NaN' stay text in a FLOAT column, because SQLite converts only well-formed
// numbers, while 9e999 exceeds a double and becomes infinity; hence two kinds of error. A bracket
// table may be absent from a project, but one that is there must have its columns.
const MalformedCase kMalformed[] = {
    {"TableMissing", "DROP TABLE Menu04_Bewehrung", ProjectFileError::TableMissing,
     "Menu04_Bewehrung", "", ""},
    {"ColumnMissing", "ALTER TABLE Menu03_Beton DROP COLUMN Randabstand2",
     ProjectFileError::ColumnMissing, "Menu03_Beton", "Randabstand2", ""},
    {"TextInNumberColumn", "UPDATE Menu03_Beton SET BetonDicke='abc'", ProjectFileError::NotANumber,
     "Menu03_Beton", "BetonDicke", "P"},
    {"DecimalCommaText", "UPDATE Menu07_LastGrid SET KraftN='1,50'", ProjectFileError::NotANumber,
     "Menu07_LastGrid", "KraftN", "P"},
    {"InfiniteShear", "UPDATE Menu07_LastGrid SET KraftVx=9e999", ProjectFileError::NotFinite,
     "Menu07_LastGrid", "KraftVx", "P"},
    {"NaNText", "UPDATE Menu07_LastGrid SET KraftVx='NaN'", ProjectFileError::NotANumber,
     "Menu07_LastGrid", "KraftVx", "P"},
    {"BracketTableColumnMissing",
     "CREATE TABLE Menu09_1_Konsolenabmessungen (PositionNames VARCHAR (25), KonAr1 INTEGER)",
     ProjectFileError::ColumnMissing, "Menu09_1_Konsolenabmessungen", "KonAr2", ""},
    {"NoPosition", "DELETE FROM Menu01_Position", ProjectFileError::NoPosition, "Menu01_Position", "", ""},
};

class MalformedFile : public ProjectFileFixture,
                      public ::testing::WithParamInterface<MalformedCase> {};
} // namespace

TEST_P(MalformedFile, IsRefusedNamingWhereAndLeftUnchanged)
{
    const MalformedCase& c = GetParam();
    const QString p = makeProject();
    // The sqlite3 program prints nothing when a change succeeds, so any output here is an error
    // message and the file would not be damaged as the case needs.
    ASSERT_EQ(Sqlite3(p, c.sql), "");
    // Taken after the damage and before the check, so the comparison at the end covers only what
    // the check itself does to the file.
    const QByteArray before = FileHash(p);
    try {
        ProjectFile::CheckProjectFile(p, {});
        FAIL() << "accepted";
    } catch (const ProjectFileError& e) {
        // The kind is compared first and with the message attached, since a wrong kind usually
        // explains why the place below it differs too.
        EXPECT_EQ(e.kind, c.kind) << e.what();
        EXPECT_EQ(e.table, c.table);
        EXPECT_EQ(e.column, c.column);
        EXPECT_EQ(e.position, c.position);
    }
    EXPECT_EQ(FileHash(p), before);
}

// The case name becomes part of the test's name. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new entry must keep to that.
INSTANTIATE_TEST_SUITE_P(Files, MalformedFile, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileFixture, FilesThatAreNoProjectAreRefused)
{
    struct Case {
        QString file;
        QByteArray content;
        ProjectFileError::Kind kind;
    };
    // The empty file needs a check of its own: SQLite takes a file of zero bytes for a new
    // database and opens it without an error.
    const Case cases[] = {
        {path("text.qzp"), "Dies ist keine Datenbank.\n", ProjectFileError::NotDatabase},
        {path("empty.qzp"), "", ProjectFileError::NotDatabase},
    };
    for (const Case& c : cases) {
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        try {
            ProjectFile::CheckProjectFile(c.file, {});
            // Records the failure and goes on, so the content is still compared and the next case
            // still runs.
            ADD_FAILURE() << "accepted " << c.file.toStdString();
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.kind, c.kind) << e.what();
        }
        QFile again(c.file);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // Refusing must not write either; a database header put into the empty file, for example,
        // would show here.
        EXPECT_EQ(again.readAll(), c.content);
    }
    // A missing file is not created by the look at it.
    EXPECT_THROW(ProjectFile::CheckProjectFile(path("none.qzp"), {}), ProjectFileError);
    // SQLite creates a missing file when it is opened in the usual way, so the check has to open
    // without creating or look for the file first.
    EXPECT_FALSE(QFileInfo::exists(path("none.qzp")));
    // A read-only file would refuse every page change later: refused now.
    const QString p = makeProject("ro.qzp");
    QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadUser);
    try {
        ProjectFile::CheckProjectFile(p, {});
        ADD_FAILURE() << "read-only file accepted";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(e.kind, ProjectFileError::ReadOnly);
    }
}

// ---------------------------------------------------------------- read limits

namespace {
// A value set behind the program's back and what a read must make of it. Each reader returns
// double so that integer and float fields fit one table; the largest expected integer, 2147483647,
// is exact in a double.
struct LimitCase {
    const char* name;
    const char* sql;
    std::function<double(ProjectFile&)> read;
    double expected;
};

// Out-of-range values go two ways. Counts and measures move to the nearest limit: 99 loads become
// 50, 0 anchors become 2, a cover of 5 becomes 20. A place in a list that does not exist becomes
// 0, the first entry, as profile 12 does. Some limits depend on another field: profile 7 is
// refused together with Material 1, and one load becomes two when Lasttyp is '2'.
const LimitCase kLimits[] = {
    {"LoadCount99", "UPDATE Menu07_Belastung SET AnzahlLast=99",
     [](ProjectFile& f) { return f.readOne<Menu07BelastungRow>(QString("P"), {})->AnzahlLast; }, 50},
    {"ContinuousLoadsAtLeastTwo", "UPDATE Menu07_Belastung SET AnzahlLast=1, Lasttyp='2'",
     [](ProjectFile& f) { return f.readOne<Menu07BelastungRow>(QString("P"), {})->AnzahlLast; }, 2},
    {"AnchorCount0", "UPDATE Menu02_Schieneschraube SET AnzahlAnker=0",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->AnzahlAnker; }, 2},
    {"AnchorCount80", "UPDATE Menu02_Schieneschraube SET AnzahlAnker=80",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->AnzahlAnker; }, 50},
    {"Variant7", "UPDATE Menu01_Position SET KonBerJ=7",
     [](ProjectFile& f) { return f.readOne<Menu01PositionRow>(QString("P"), {})->KonBerJ; }, 0},
    {"Profile12", "UPDATE Menu02_Schieneschraube SET Schienenprofil=12",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Schienenprofil; }, 0},
    {"Profile11", "UPDATE Menu02_Schieneschraube SET Schienenprofil=11",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Schienenprofil; }, 0},
    {"StainlessProfile7", "UPDATE Menu02_Schieneschraube SET Material=1, Schienenprofil=7",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Schienenprofil; }, 0},
    {"BoltSize8", "UPDATE Menu02_Schieneschraube SET Durchmesser=8",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Durchmesser; }, 0},
    {"BoltMaterial2", "UPDATE Menu02_Schieneschraube SET Werkstoffgute=2",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Werkstoffgute; }, 0},
    {"ConcreteClass17", "UPDATE Menu03_Beton SET Betongute=17",
     [](ProjectFile& f) { return f.readOne<Menu03BetonRow>(QString("P"), {})->Betongute; }, 0},
    {"NegativeIndex", "UPDATE Menu06_Rbewehrung SET RandBewehrung=-1",
     [](ProjectFile& f) { return f.readOne<Menu06RbewehrungRow>(QString("P"), {})->RandBewehrung; }, 0},
    {"LoadArrangementText9", "UPDATE Menu07_Belastung SET Lasttyp='9'",
     [](ProjectFile& f) { return f.readOne<Menu07BelastungRow>(QString("P"), {})->Lasttyp; }, 0},
    {"RestraintAbove2", "UPDATE Menu02_Schieneschraube SET Einspanngrad=7.5",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Einspanngrad; }, 2},
    {"PartialFactor9", "UPDATE Menu07_Belastung SET WertYG=9",
     [](ProjectFile& f) { return f.readOne<Menu07BelastungRow>(QString("P"), {})->WertYG; }, 5},
    {"Thickness1500", "UPDATE Menu03_Beton SET BetonDicke=1500",
     [](ProjectFile& f) { return f.readOne<Menu03BetonRow>(QString("P"), {})->BetonDicke; }, 1000},
    {"Cover5", "UPDATE Menu03_Beton SET BetonDeckung=5",
     [](ProjectFile& f) { return f.readOne<Menu03BetonRow>(QString("P"), {})->BetonDeckung; }, 20},
    {"EdgeDistance5000", "UPDATE Menu03_Beton SET Randabstand4=5000",
     [](ProjectFile& f) { return f.readOne<Menu03BetonRow>(QString("P"), {})->Randabstand4; }, 2000},
    {"NullReadsAsEmpty", "UPDATE Menu03_Beton SET Vgrund=NULL",
     [](ProjectFile& f) { return f.readOne<Menu03BetonRow>(QString("P"), {})->Vgrund; }, 0},
    // Numbers beyond every integer are clamped before they become one.
    {"AnchorCount1e308", "UPDATE Menu02_Schieneschraube SET AnzahlAnker=1e308",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->AnzahlAnker; }, 50},
    {"AnchorCount3e9", "UPDATE Menu02_Schieneschraube SET AnzahlAnker=3e9",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->AnzahlAnker; }, 50},
    {"AnchorCountMinus1e308", "UPDATE Menu02_Schieneschraube SET AnzahlAnker=-1e308",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->AnzahlAnker; }, 2},
    {"Variant1e308", "UPDATE Menu01_Position SET KonBerJ=1e308",
     [](ProjectFile& f) { return f.readOne<Menu01PositionRow>(QString("P"), {})->KonBerJ; }, 0},
    {"PieceCount1e308", "UPDATE Menu01_Position SET PositionStuk=1e308",
     [](ProjectFile& f) { return f.readOne<Menu01PositionRow>(QString("P"), {})->PositionStuk; }, 2147483647},
    // A free length as long as the page lets one type, 9850 mm.
    {"FreeLength100000", "UPDATE Menu02_Schieneschraube SET Edit_Lange=100000",
     [](ProjectFile& f) { return f.readOne<Menu02SchieneschraubeRow>(QString("P"), {})->Edit_Lange; }, 9850},
};

class ReadLimits : public ProjectFileFixture, public ::testing::WithParamInterface<LimitCase> {};
} // namespace

TEST_P(ReadLimits, ValuesPassThePagesLimits)
{
    const LimitCase& c = GetParam();
    const QString p = makeProject();
    ASSERT_EQ(Sqlite3(p, c.sql), "");
    // Must not throw: a number out of range is no reason to refuse a file, unlike the damage in
    // kMalformed. It is put right when the row is read.
    ProjectFile::CheckProjectFile(p, {});
    ProjectFile f;
    f.open(p);
    // The expected values are whole numbers that both float and double hold exactly, so plain
    // equality is enough for the float fields too.
    EXPECT_EQ(c.read(f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ReadLimits, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectFileFixture, UnreadableDateReadsAsToday)
{
    const QString p = makeProject();
    ASSERT_EQ(Sqlite3(p, "UPDATE Menu01_Projektverwaltung SET Datum='foo'"), "");
    ProjectFile f;
    f.open(p);
    EXPECT_EQ(f.readOne<Menu01ProjektverwaltungRow>(std::nullopt, {})->Datum, QDate::currentDate());
    // Closed while sqlite3 changes the date from outside; the same object is then opened a second
    // time, which a closed ProjectFile has to allow.
    f.close();
    ASSERT_EQ(Sqlite3(p, "UPDATE Menu01_Projektverwaltung SET Datum='31.12.25'"), "");
    f.open(p);
    EXPECT_EQ(f.readOne<Menu01ProjektverwaltungRow>(std::nullopt, {})->Datum, QDate(2025, 12, 31));
}

// ---------------------------------------------------------------- Save As copy

TEST_F(ProjectFileFixture, CopyReplacesTheTargetWholeAndSqlite3ReadsIt)
{
    const QString p = makeProject();
    const QString target = path("ziel.qzp");
    {
        // The target starts as a file that is not a database, so a copy that opened it and wrote
        // tables into it would fail instead of replacing it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file that is replaced");
    }
    ProjectFile f;
    f.open(p);
    f.update(Menu03BetonRow{.PositionNames = "P", .Randabstand4Enable = true, .Randabstand4 = 300},
             {"Randabstand4Enable", "Randabstand4"}, QString("P"));
    // Copies while the project is open, right after a change, so the copy has to include what was
    // just committed.
    f.saveCopyTo(target);
    EXPECT_EQ(Sqlite3(target, "PRAGMA integrity_check"), "ok");
    // The .tables command prints names in padded columns whose layout depends on their lengths;
    // collapsing the blanks and sorting leaves a list that can be compared.
    QStringList tables = Sqlite3(target, ".tables").simplified().split(' ');
    tables.sort();
    EXPECT_EQ(tables.join(' '),
              "Menu01_Position Menu01_Projektverwaltung Menu02_Schieneschraube Menu03_Beton "
              "Menu04_Bewehrung Menu05_Zulagebewehrung Menu06_Rbewehrung Menu07_Belastung "
              "Menu07_LastGrid");
    // The copy must keep the plain declaration of the table, with its name unquoted, as the
    // original has it.
    EXPECT_TRUE(Sqlite3(target, ".schema Menu03_Beton").startsWith("CREATE TABLE Menu03_Beton ("));
    EXPECT_EQ(Sqlite3(target, "SELECT Randabstand4Enable, Randabstand4 FROM Menu03_Beton"), "true|300.0");
    // No temporary file is left beside it; the open project's side files
    // (its empty journal) go when it closes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^(?!p\\.qzp-(wal|shm|journal)$)")),
              (QStringList{"p.qzp", "ziel.qzp"}));
    f.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"p.qzp", "ziel.qzp"}));
    // Of SQLite's journal modes only WAL is recorded in the file; the others belong to a
    // connection. A new reader that reports "delete" therefore shows that the project was not left
    // in WAL mode.
    EXPECT_EQ(Sqlite3(p, "PRAGMA journal_mode"), "delete");
    EXPECT_EQ(Sqlite3(p, "SELECT Randabstand4 FROM Menu03_Beton"), "300.0");
}

// Writing what the file holds already, as a field left without a change, a
// position chosen again or a save of an unchanged project do, leaves the
// file byte for byte as it was: no page written again, no header field of
// SQLite's moved (the change counter at offset 24), no switch of the
// journal. Each case works on a file of its own, made as makeProject makes
// it; the last one changes a value and so must change the file.
TEST_F(ProjectFileFixture, WritingWhatTheFileHoldsLeavesItByteForByte)
{
    // Equal to the load row makeProject writes, so replacing the rows of "P" with it changes
    // nothing, while the same row given twice does.
    const Menu07LastGridRow load{.PositionNames = "P", .LastNames = "Last 1", .KraftN = 10};
    const struct {
        const char* name;
        std::function<void(ProjectFile&)> write;
        // Tells whether the file must differ afterwards. The cases with true guard against a
        // comparison that would pass because nothing is ever written.
        bool changes;
    } cases[] = {
        {"a transaction without a statement", [](ProjectFile& f) { ProjectFile::Transaction(f).commit(); }, false},
        {"the page's columns as held",
         [](ProjectFile& f) {
             // The result counts two things: the rows the key found, and those whose values really
             // changed. Here one row is reached and none changed, which tells a skipped write from
             // a key that matched nothing.
             const ProjectFile::Updated u =
                 f.update(Menu03BetonRow{.PositionNames = "P", .BetonDicke = 200, .BetonDeckung = 30},
                          {"PositionNames", "BetonDicke", "BetonDeckung"}, QString("P"));
             EXPECT_EQ(u.changed, 0);
             EXPECT_EQ(u.reached, 1);
         },
         false},
        {"the load rows as held", [&](ProjectFile& f) { f.replace(QString("P"), std::vector{load}); }, false},
        {"the project data as held",
         [](ProjectFile& f) {
             // These are the values makeProject stores; if it changes, this case has to follow or
             // it will rewrite the file.
             f.replace(std::nullopt,
                       std::vector{Menu01ProjektverwaltungRow{"Halle", "Decke", "Büro", "Keller", QDate(2026, 3, 14)}});
         },
         false},
        {"the position list as held", [](ProjectFile& f) { f.updatePositionList({Menu01PositionRow{0, "P", 1}}); }, false},
        {"two of these and a read in one transaction",
         [&](ProjectFile& f) {
             ProjectFile::Transaction t(f);
             f.replace(QString("P"), std::vector{load});
             // WertYG has its default here, and the file must hold the same value for the case to
             // count as unchanged.
             f.update(Menu07BelastungRow{.PositionNames = "P"}, {"WertYG"}, QString("P"));
             // Read inside the transaction: one row, so the replace before it neither added a
             // second nor removed the first.
             EXPECT_EQ(f.read<Menu07LastGridRow>(QString("P"), {}).size(), 1u);
             t.commit();
         },
         false},
        {"the load rows once more", [&](ProjectFile& f) { f.replace(QString("P"), std::vector{load, load}); }, true},
        {"a thickness typed anew",
         [](ProjectFile& f) {
             EXPECT_EQ(f.update(Menu03BetonRow{.PositionNames = "P", .BetonDicke = 210}, {"BetonDicke"},
                                QString("P")).changed,
                       1);
         },
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = makeProject(QStringLiteral("case%1.qzp").arg(++n));
        // The hash is taken before the project is opened and again after the block below has
        // closed it, so opening and closing count as well as the write.
        const QByteArray before = FileHash(p);
        {
            ProjectFile f;
            f.open(p);
            c.write(f);
            // Another write after it: the journal stays as it was unless
            // the file changed.
            f.update(Menu03BetonRow{.PositionNames = "P", .BetonDeckung = 30}, {"BetonDeckung"}, QString("P"));
        }
        // Works both ways: a file that changed without need fails, and so does one that stayed the
        // same although a value was changed.
        EXPECT_EQ(FileHash(p) != before, c.changes);
        // The pattern also matches names such as case1.qzp-journal, so a side file left behind
        // would make the list longer than one entry.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("case%1.qzp*").arg(n)}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("case%1.qzp").arg(n)});
    }
}

// The rollback journal stays beside an open project between commits, empty,
// and a program killed while the project is open leaves it so. An empty
// journal is no journal: the project closes as its file alone, without it.
// A journal of the name that is not the project's own (another program
// renamed a file over the project and is writing it) is that file's
// undo record and stays: removed, a crash of that program would leave its
// file half written.
TEST_F(ProjectFileFixture, AnEmptyJournalGoesWithTheProjectAndAnotherFilesJournalStays)
{
    const struct {
        const char* name;
        bool otherFileWriting; // another program renamed its file over the project and writes it
    } cases[] = {
        {"an empty journal a killed program left", false},
        {"the journal of a file renamed over the project", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = makeProject(QStringLiteral("case%1.qzp").arg(++n));
        // SQLite finds a journal by its name alone, the database's path with "-journal" added.
        // That is why a journal of this name can belong to another file that has taken over the
        // path.
        const QString journal = p + QStringLiteral("-journal");
        sqlite3* other = nullptr;
        {
            ProjectFile f;
            if (!c.otherFileWriting) {
                // The journal is put there before the project is opened, as a program killed
                // earlier would have left it.
                QFile left(journal);
                ASSERT_TRUE(left.open(QIODevice::WriteOnly));
                left.close();
                f.open(p);
            } else {
                f.open(p);
                // A write before the swap, so that the project has used a journal of its own under
                // this name before the other file takes its place.
                f.update(Menu03BetonRow{.PositionNames = "P", .BetonDicke = 210}, {"BetonDicke"}, QString("P"));
                const QString copy = makeProject(QStringLiteral("copy%1.qzp").arg(n));
                // The rename swaps the file under the path while the open connection keeps the old
                // one. From here on the path, and with it the journal's name, belongs to the copy.
                ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(p).constData()), 0);
                ASSERT_EQ(sqlite3_open_v2(p.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
                // The transaction stays open on purpose: until its commit the journal holds the
                // old pages, and that is the moment at which the project is closed.
                ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE Menu03_Beton SET BetonDicke=250", nullptr,
                                       nullptr, nullptr),
                          SQLITE_OK);
                // Without content the journal would count as an empty one, and the case would show
                // nothing about another file's undo record.
                ASSERT_GT(QFileInfo(journal).size(), 0);
            }
        }
        if (!c.otherFileWriting) {
            // The project has been closed at the end of the block, and its file is left alone and
            // with its old value.
            EXPECT_FALSE(QFileInfo::exists(journal));
            EXPECT_EQ(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton"), "200.0");
            continue;
        }
        // The project is closed by now while the other transaction is still open, so a journal
        // that is still there and not empty was neither deleted nor cut to zero.
        EXPECT_GT(QFileInfo(journal).size(), 0);
        EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        EXPECT_EQ(Sqlite3(p, "PRAGMA integrity_check"), "ok");
        // 250 is the other program's value. The 210 written through the project went into the file
        // that was renamed over, so it must not appear here.
        EXPECT_EQ(Sqlite3(p, "SELECT BetonDicke FROM Menu03_Beton"), "250.0");
    }
}

// A file from elsewhere may declare a text column with a collation under
// which "Halle" and "HALLE" (NOCASE) or "Halle" and "Halle " (RTRIM) are
// one text. A write that skips the values the file holds already must
// still store such a change of case or of trailing blanks.
TEST_F(ProjectFileFixture, ATextChangedOnlyInCaseOrTrailingBlanksIsWrittenWhateverTheColumnCollates)
{
    // Only the name varies; the other four fields are what the file holds, so the case or the
    // blanks of the name are the whole difference.
    const auto row = [](const QString& name) {
        return Menu01ProjektverwaltungRow{name, "Decke", "Büro", "Keller", QDate(2026, 3, 14)};
    };
    const QStringList projectColumns = {"Bauvorhaben", "Bauteil", "BuroFirma", "Bearbeiter", "Datum"};
    // The write goes through update and through replace, as both skip what is held. Compared under
    // the column's own collation, "HALLE" would equal the stored "Halle" and be skipped. The
    // brackets around the stored text make trailing blanks part of the comparison.
    const struct {
        const char* collation;
        const char* table;
        const char* column;
        std::function<void(ProjectFile&)> write;
        const char* stored; // "[" || column || "]"
    } cases[] = {
        {"NOCASE", "Menu01_Projektverwaltung", "Bauvorhaben",
         [&](ProjectFile& f) { f.update(row("HALLE"), projectColumns, std::nullopt); }, "[HALLE]"},
        {"RTRIM", "Menu01_Projektverwaltung", "Bauvorhaben",
         [&](ProjectFile& f) { f.replace(std::nullopt, std::vector{row("Halle  ")}); }, "[Halle  ]"},
        {"NOCASE", "Menu07_LastGrid", "LastNames",
         [](ProjectFile& f) {
             f.replace(QString("P"),
                       std::vector{Menu07LastGridRow{.PositionNames = "P", .LastNames = "LAST 1", .KraftN = 10}});
         },
         "[LAST 1]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.collation) + " " + c.column);
        const QString p = makeProject(QStringLiteral("collate%1.qzp").arg(++n));
        // The table made anew with the collation on the column.
        QString create = Sqlite3(p, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(c.table));
        // Matches the name with its declared type, for example "Bauvorhaben VARCHAR (40)", so that
        // the collation can be put directly behind it. A column declared in another way would not
        // match, and the next assertion says so with the statement found.
        const QRegularExpression declared(QStringLiteral("\\b%1 VARCHAR \\(\\d+\\)").arg(c.column));
        const QRegularExpressionMatch m = declared.match(create);
        ASSERT_TRUE(m.hasMatch()) << create.toStdString();
        create.insert(m.capturedEnd(), QStringLiteral(" COLLATE ") + c.collation);
        // The CREATE text was read before the renaming and so still carries the original name,
        // which the first statement makes free. The rows are copied by position, which works
        // because both tables have the same columns in the same order.
        ASSERT_EQ(Sqlite3(p, QStringLiteral("ALTER TABLE %1 RENAME TO Old; %2; INSERT INTO %1 SELECT * FROM Old;"
                                            " DROP TABLE Old;")
                                 .arg(c.table, create)),
                  "");
        {
            ProjectFile f;
            f.open(p);
            // The block closes the project after the write, before sqlite3 reads the column.
            c.write(f);
        }
        EXPECT_EQ(Sqlite3(p, QStringLiteral("SELECT '[' || %1 || ']' FROM %2").arg(c.column, c.table)),
                  QString::fromUtf8(c.stored));
    }
}

// A row that records C40/50 (cube 50 N/mm²) at list place 6, which is
// C30/37 in the list with the two cube-strength entries and C35/45 in the
// list without them: which list wrote the place is unknown, so the weakest
// of the three, C30/37 (cube 37), is designed with on every computer, and
// the disagreement is named with the weaker place's class.
TEST(ConcreteClassRecord, APlaceThatDisagreesIsReadAsTheWeakestItMayName)
{
    Menu03BetonRow stored;
    // The record is encoded and decoded in memory; no file takes part, so the outcome depends only
    // on the row and the context.
    stored.PositionNames = "Pos 1";
    stored.BetonguteWurfel = 50;
    stored.Betongute = 5; // place 6, counted from 0 in the file
    for (const bool additional : {false, true}) {
        std::vector<DisagreeingConcreteClass> disagreeing;
        ReadContext context{additional};
        // The decoder reports each disagreement into this list through a pointer, so the list has
        // to live as long as the context is used.
        context.concreteDisagreeing = &disagreeing;
        const Menu03BetonRow read = DecodeRow<Menu03BetonRow>(EncodeRow(stored), context);
        // Strengths are compared, not places, because the place of C30/37 differs between the two
        // lists. The function counts from 1 and the row from 0, hence the + 1.
        EXPECT_EQ(ConcreteCubeStrengthAt(read.Betongute + 1, additional), 37.0f) << additional;
        ASSERT_EQ(disagreeing.size(), 1u);
        // The candidates are 50 from the record, 45 from place 6 without the additional classes
        // and 37 from place 6 with them. The least is 37, so the class listed and the class read
        // are the same here, under either setting.
        EXPECT_EQ(disagreeing[0].recorded, 50.0f);
        EXPECT_EQ(disagreeing[0].listed, 37.0f);
        EXPECT_EQ(disagreeing[0].read, 37.0f);
    }
}
