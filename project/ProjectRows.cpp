#include "project/ProjectRows.h"

#include "design/Defaults.h"
#include "design/NumberFormat.h"
#include "design/ProductTables.h"

#include <QLocale>

#include <algorithm>
#include <charconv>

#include <cmath>
#include <limits>
#include <span>
#include <type_traits>

namespace brevanto {

namespace {

// Largest length, spacing or distance a file may hold, mm (100 m): the pages
// set no maximum, but anything beyond a member is a damaged value.
constexpr double kMaxLength = 100000;
// Forces and moments beyond this are no loads of an anchor channel, kN / kNm.
constexpr double kMaxForce = 1.0e6;
constexpr int kLoadsMax = 50;
constexpr int kAnchorsMax = 50;

// The types a row's members have.
enum class FieldType { Int, Double, Float, Bool, Text, Date };

// A member of a row of type Row, with its type. A plain tagged union
// rather than a std::variant: a variant and its visits are instantiated
// again for every row type, which made most of this file's compile time;
// the tag lets the one code below handle the members of every table.
template <class Row>
struct Member {
    FieldType type;
    union {
        int32_t Row::*i;
        double Row::*d;
        float Row::*f;
        bool Row::*b;
        QString Row::*s;
        QDate Row::*t;
    };
    constexpr Member(int32_t Row::*m) : type(FieldType::Int), i(m) {}
    constexpr Member(double Row::*m) : type(FieldType::Double), d(m) {}
    constexpr Member(float Row::*m) : type(FieldType::Float), f(m) {}
    constexpr Member(bool Row::*m) : type(FieldType::Bool), b(m) {}
    constexpr Member(QString Row::*m) : type(FieldType::Text), s(m) {}
    constexpr Member(QDate Row::*m) : type(FieldType::Date), t(m) {}

    // The member's address in `row` (a Row or a const Row).
    template <class R>
    auto in(R& row) const
    {
        using Address = std::conditional_t<std::is_const_v<R>, const void*, void*>;
        switch (type) {
        case FieldType::Int: return Address(&(row.*i));
        case FieldType::Double: return Address(&(row.*d));
        case FieldType::Float: return Address(&(row.*f));
        case FieldType::Bool: return Address(&(row.*b));
        case FieldType::Text: return Address(&(row.*s));
        case FieldType::Date: return Address(&(row.*t));
        }
        return Address(nullptr);
    }
};

// A column as the tables below list it: ColumnDef with its name as a
// literal, so that each table is a constant array in the program's data
// rather than code building a list of temporaries at its first use.
struct ColumnSpec {
    const char* name;
    SqlType sql;
    int length;
    Codec codec;
    ReadLimit limit;
    bool added = false;
};

template <class Row>
struct FieldDef {
    ColumnSpec column;
    Member<Row> member;
};

// Shorthands for the column lists below.
// A text of at most `held` characters (the field's length when -1): a longer
// stored text is read cut to it.
template <class Row>
constexpr FieldDef<Row> Name(const char* name, QString Row::*m, int length = 25, int held = -1)
{
    return {{name, SqlType::Varchar, length, Codec::Text, {ReadLimit::Clamp, 0, double(held < 0 ? length : held)}},
            m};
}
// The position's name: the key of its rows in every table, read as stored
// (Open renames a position whose name is longer than the position list takes).
template <class Row>
constexpr FieldDef<Row> Key(QString Row::*m)
{
    return {{"PositionNames", SqlType::Varchar, kPositionNameLength, Codec::Text, {}}, m};
}
template <class Row>
constexpr FieldDef<Row> YesNo(const char* name, bool Row::*m)
{
    return {{name, SqlType::Varchar, 5, Codec::YesNo, {}}, m};
}
// A list index: an index outside first..last reads as item 0. A list that
// may stand without a choice stores -1 for it (first = -1).
template <class Row>
constexpr FieldDef<Row> Index(const char* name, int32_t Row::*m, int last, int first = 0)
{
    return {{name, SqlType::Integer, 0, Codec::Index, {ReadLimit::Index, double(first), double(last)}}, m};
}
// A typed whole number, clamped into [lo, hi] as the page clamps it.
template <class Row>
constexpr FieldDef<Row> Whole(const char* name, double Row::*m, double lo, double hi)
{
    return {{name, SqlType::Integer, 0, Codec::Whole, {ReadLimit::Clamp, lo, hi}}, m};
}
template <class Row>
constexpr FieldDef<Row> Float(const char* name, float Row::*m, double lo, double hi)
{
    return {{name, SqlType::Float, 0, Codec::Decimal, {ReadLimit::Clamp, lo, hi}}, m};
}

// Appends the listed column to the table, its name as the file spells it.
// One function for every table: the tables differ in their lists alone.
void AddColumn(TableDef& def, const ColumnSpec& c)
{
    def.columns.push_back({QString::fromLatin1(c.name), c.sql, c.length, c.codec, c.limit, c.added});
}

// A table's columns as the file holds them (def) and the row member each
// column's value belongs to (the constant list `fields`, in the same order).
template <class Row>
struct Fields {
    TableDef def;
    std::span<const FieldDef<Row>> fields;

    template <std::size_t N>
    Fields(const char* name, const char* rowNameColumn, bool positionRows, const FieldDef<Row> (&list)[N])
        : fields(list)
    {
        def.name = QString::fromLatin1(name);
        def.rowNameColumn = QString::fromLatin1(rowNameColumn);
        def.perPosition = positionRows;
        def.columns.reserve(N);
        for (const FieldDef<Row>& fd : list)
            AddColumn(def, fd.column);
    }
};

template <class Row>
struct RowTable {
    static const Fields<Row>& get();
};

#define BREVANTO_ROW_TABLE(RowType, name, rowNameColumn, positionRows, ...)                      \
    template <>                                                                                  \
    const Fields<RowType>& RowTable<RowType>::get()                                              \
    {                                                                                            \
        using R = RowType;                                                                       \
        static const FieldDef<R> fields[] = __VA_ARGS__;                                         \
        static const Fields<R> f(name, rowNameColumn, positionRows, fields);                     \
        return f;                                                                                \
    }

BREVANTO_ROW_TABLE(Menu01ProjektverwaltungRow, "Menu01_Projektverwaltung", "", false,
    {Name("Bauvorhaben", &R::Bauvorhaben, 40), Name("Bauteil", &R::Bauteil, 40),
     // The office memo takes 150 characters of its 160.
     Name("BuroFirma", &R::BuroFirma, 160, 150), Name("Bearbeiter", &R::Bearbeiter, 40),
     {{"Datum", SqlType::Varchar, 25, Codec::Date, {}}, &R::Datum}})

BREVANTO_ROW_TABLE(Menu01AktuellePositionRow, "Menu01_AktuellePosition", "", false,
    {Name("AktuellePosition", &R::AktuellePosition)})

BREVANTO_ROW_TABLE(Menu01PositionRow, "Menu01_Position", "", true,
    {Index("KonBerJ", &R::KonBerJ, 3), Key(&R::PositionNames),
     {{"PositionStuk", SqlType::Integer, 0, Codec::Index, {ReadLimit::Clamp, 0, 2147483647.0}},
      &R::PositionStuk}})

BREVANTO_ROW_TABLE(Menu02SchieneschraubeRow, "Menu02_Schieneschraube", "", true,
    {Key(&R::PositionNames), Index("Material", &R::Material, 1),
     Index("Schienenprofil", &R::Schienenprofil, 9), Index("TypLange", &R::TypLange, 1),
     Index("Lange", &R::Lange, 15), Float("Edit_Lange", &R::Edit_Lange, 0, LongestFreeChannelLength()),
     YesNo("AnzahlAnkerEnable", &R::AnzahlAnkerEnable),
     YesNo("ZusSchAnkerEnable", &R::ZusSchAnkerEnable),
     Whole("AnzahlAnker", &R::AnzahlAnker, 2, kAnchorsMax),
     Whole("Anbauteildicke", &R::Anbauteildicke, 0, kMaxLength),
     Index("Werkstoffgute", &R::Werkstoffgute, 1), Index("Durchmesser", &R::Durchmesser, 7),
     YesNo("AbstMontEnable", &R::AbstMontEnable), Whole("Abstand", &R::Abstand, 0, kMaxLength),
     // The restraint degree keeps its decimal in the INTEGER column.
     {{"Einspanngrad", SqlType::Integer, 0, Codec::Decimal, {ReadLimit::Clamp, 1, 2}},
      &R::Einspanngrad},
     YesNo("KonsoleEnable", &R::KonsoleEnable), YesNo("LanglochEnable", &R::LanglochEnable),
     Whole("Zahnschebendicke", &R::Zahnschebendicke, 0, kMaxLength),
     {{"KonsoleEinspanngrad", SqlType::Integer, 0, Codec::Decimal, {ReadLimit::Clamp, 1, 2}},
      &R::KonsoleEinspanngrad}})

BREVANTO_ROW_TABLE(Menu03BetonRow, "Menu03_Beton", "", true,
    {Key(&R::PositionNames), YesNo("BetonNormal", &R::BetonNormal),
     YesNo("BetonLeicht", &R::BetonLeicht), Index("Betongute", &R::Betongute, 15),
     YesNo("BetonRohdichteEnable", &R::BetonRohdichteEnable),
     // Written, never read: -1 is the list without a selection.
     {{"BetonRohdichte", SqlType::Integer, 0, Codec::Index, {ReadLimit::Index, -1, 5}},
      &R::BetonRohdichte},
     Index("Vgrund", &R::Vgrund, 1), Float("BetonDicke", &R::BetonDicke, 0, 1000),
     Float("BetonDeckung", &R::BetonDeckung, 20, 100),
     YesNo("Randabstand1Enable", &R::Randabstand1Enable),
     Float("Randabstand1", &R::Randabstand1, 0, 2000),
     YesNo("Randabstand2Enable", &R::Randabstand2Enable),
     Float("Randabstand2", &R::Randabstand2, 0, 2000),
     YesNo("Randabstand3Enable", &R::Randabstand3Enable),
     Float("Randabstand3", &R::Randabstand3, 0, 2000),
     YesNo("Randabstand4Enable", &R::Randabstand4Enable),
     Float("Randabstand4", &R::Randabstand4, 0, 2000),
     {{"BetonguteWurfel", SqlType::Integer, 0, Codec::Decimal, {}, true}, &R::BetonguteWurfel}})

BREVANTO_ROW_TABLE(Menu04BewehrungRow, "Menu04_Bewehrung", "", true,
    {Key(&R::PositionNames), YesNo("Unbewehrter", &R::Unbewehrter),
     YesNo("Normal", &R::Normal), YesNo("Dicht", &R::Dicht)})

BREVANTO_ROW_TABLE(Menu05ZulagebewehrungRow, "Menu05_Zulagebewehrung", "", true,
    {Key(&R::PositionNames), Float("zbzLb", &R::zbzLb, 0, kMaxLength),
     YesNo("ZbewehrungEnable", &R::ZbewehrungEnable),
     Index("DurchmesBug", &R::DurchmesBug, 5), Index("AnzAnker", &R::AnzAnker, 1),
     Float("minSchenkelLgZ", &R::minSchenkelLgZ, 0, kMaxLength),
     Index("Verbund", &R::Verbund, 1), Index("Bugelform", &R::Bugelform, 1)})

BREVANTO_ROW_TABLE(Menu06RbewehrungRow, "Menu06_Rbewehrung", "", true,
    {Key(&R::PositionNames), YesNo("SteckerBu", &R::SteckerBu),
     YesNo("GeschloseneBu", &R::GeschloseneBu), Float("rbqLbZ", &R::rbqLbZ, 0, kMaxLength),
     Index("RandBewehrung", &R::RandBewehrung, 3), Index("DurchmesRand2", &R::DurchmesRand2, 5),
     Index("DurchmesBug", &R::DurchmesBug, 5), Index("AnzAnker", &R::AnzAnker, 1),
     Float("minSchenkelLgQ", &R::minSchenkelLgQ, 0, kMaxLength),
     Index("Verbund2", &R::Verbund2, 1), Index("Bugelform2", &R::Bugelform2, 1)})

BREVANTO_ROW_TABLE(Menu07BelastungRow, "Menu07_Belastung", "", true,
    {Key(&R::PositionNames),
     {{"Lasttyp", SqlType::Varchar, 25, Codec::IndexText, {ReadLimit::Index, 0, 3}}, &R::Lasttyp},
     YesNo("BemesEnable", &R::BemesEnable), Float("WertYG", &R::WertYG, 0, 5),
     Float("WertYQ", &R::WertYQ, 0, 5), Float("Lastabst", &R::Lastabst, -kMaxLength, kMaxLength),
     Whole("AnzahlLast", &R::AnzahlLast, 1, kLoadsMax),
     YesNo("VerschibDefEnable", &R::VerschibDefEnable),
     Whole("VerschibDef", &R::VerschibDef, 0, kMaxLength)})

BREVANTO_ROW_TABLE(Menu07LastGridRow, "Menu07_LastGrid", "LastNames", true,
    {Key(&R::PositionNames), Name("LastNames", &R::LastNames),
     Float("KraftN", &R::KraftN, -kMaxForce, kMaxForce),
     Float("KraftVy", &R::KraftVy, -kMaxForce, kMaxForce),
     Float("KraftVx", &R::KraftVx, -kMaxForce, kMaxForce),
     Float("KraftX1", &R::KraftX1, 0, kMaxLength),
     Float("LastNg", &R::LastNg, -kMaxForce, kMaxForce),
     Float("LastNq", &R::LastNq, -kMaxForce, kMaxForce),
     Float("LastVyg", &R::LastVyg, -kMaxForce, kMaxForce),
     Float("LastVyq", &R::LastVyq, -kMaxForce, kMaxForce),
     Float("LastVxg", &R::LastVxg, -kMaxForce, kMaxForce),
     Float("LastVxq", &R::LastVxq, -kMaxForce, kMaxForce),
     Float("KraftX2", &R::KraftX2, 0, kMaxLength)})

BREVANTO_ROW_TABLE(Menu09_1KonsolenabmessungenRow, "Menu09_1_Konsolenabmessungen", "", true,
    {Key(&R::PositionNames), Whole("KonAr1", &R::KonAr1, 0, kMaxLength),
     Whole("KonAr2", &R::KonAr2, 0, kMaxLength), Whole("KonH", &R::KonH, 0, kMaxLength),
     Whole("KonB", &R::KonB, 0, kMaxLength), YesNo("DruckpunktEnable", &R::DruckpunktEnable),
     Whole("KonBp", &R::KonBp, 0, kMaxLength), Whole("KonCp", &R::KonCp, 0, kMaxLength),
     Whole("KonBoltDs", &R::KonBoltDs, 0, kMaxLength),
     Whole("KonBoltAnz", &R::KonBoltAnz, 1, kLoadsMax), YesNo("KonDxEnable", &R::KonDxEnable),
     Whole("KonDx", &R::KonDx, 0, kMaxLength)})

BREVANTO_ROW_TABLE(Menu09_2KonsolenabmessungenRow, "Menu09_2_Konsolenabmessungen", "", true,
    {Key(&R::PositionNames), Whole("KonAr1", &R::KonAr1, 0, kMaxLength),
     Whole("KonAr2", &R::KonAr2, 0, kMaxLength), Whole("KonH", &R::KonH, 0, kMaxLength),
     Whole("KonB", &R::KonB, 0, kMaxLength), Whole("KonRiAb", &R::KonRiAb, 0, kMaxLength),
     Whole("KonBoltDs", &R::KonBoltDs, 0, kMaxLength),
     Whole("KonBoltAnz", &R::KonBoltAnz, 1, kLoadsMax), YesNo("KonDxEnable", &R::KonDxEnable),
     Whole("KonDx", &R::KonDx, 0, kMaxLength)})

BREVANTO_ROW_TABLE(Menu09_3BoltGridRow, "Menu09_3_BoltGrid", "BoltNames", true,
    {Key(&R::PositionNames), Name("BoltNames", &R::BoltNames),
     Float("KonBoltX", &R::KonBoltX, -kMaxLength, kMaxLength)})

BREVANTO_ROW_TABLE(Menu09_3KonsolenabmessungenRow, "Menu09_3_Konsolenabmessungen", "", true,
    {Key(&R::PositionNames), Whole("KonX", &R::KonX, 0, kMaxLength),
     Whole("KonAr1", &R::KonAr1, 0, kMaxLength), Whole("KonAr2", &R::KonAr2, 0, kMaxLength),
     Whole("KonB", &R::KonB, 0, kMaxLength), YesNo("DruckpunktEnable", &R::DruckpunktEnable),
     Whole("KonBp", &R::KonBp, 0, kMaxLength), Whole("KonCp", &R::KonCp, 0, kMaxLength),
     YesNo("KonDxEnable", &R::KonDxEnable), Whole("KonDx", &R::KonDx, 0, kMaxLength)})

BREVANTO_ROW_TABLE(Menu10_1KonsolenBelastungRow, "Menu10_1_KonsolenBelastung", "", true,
    {Key(&R::PositionNames), Whole("KonAx", &R::KonAx, 0, kMaxLength),
     Whole("KonAz", &R::KonAz, 0, kMaxLength),
     Float("KonNd", &R::KonNd, -kMaxForce, kMaxForce),
     Float("KonVyd", &R::KonVyd, -kMaxForce, kMaxForce),
     Float("KonVxd", &R::KonVxd, -kMaxForce, kMaxForce),
     YesNo("BrandbelastungEnable", &R::BrandbelastungEnable),
     Index("Feuerwiderst", &R::Feuerwiderst, 99, -1), Index("Beflammungs", &R::Beflammungs, 99, -1)})

BREVANTO_ROW_TABLE(Menu10_2KonsolenBelastungRow, "Menu10_2_KonsolenBelastung", "", true,
    {Key(&R::PositionNames), Whole("KonAy", &R::KonAy, 0, kMaxLength),
     Whole("KonAz", &R::KonAz, 0, kMaxLength),
     Float("KonNd", &R::KonNd, -kMaxForce, kMaxForce),
     Float("KonVyd", &R::KonVyd, -kMaxForce, kMaxForce),
     Float("KonVxd", &R::KonVxd, -kMaxForce, kMaxForce),
     YesNo("BrandbelastungEnable", &R::BrandbelastungEnable),
     Index("Feuerwiderst", &R::Feuerwiderst, 99, -1), Index("Beflammungs", &R::Beflammungs, 99, -1)})

BREVANTO_ROW_TABLE(Menu10_3KonsolenBelastungRow, "Menu10_3_KonsolenBelastung", "", true,
    {Key(&R::PositionNames), Whole("KonAx", &R::KonAx, 0, kMaxLength),
     Whole("KonAy", &R::KonAy, 0, kMaxLength),
     Float("KonNd", &R::KonNd, -kMaxForce, kMaxForce),
     Float("KonVyd", &R::KonVyd, -kMaxForce, kMaxForce),
     Float("KonVxd", &R::KonVxd, -kMaxForce, kMaxForce),
     Float("KonMzd", &R::KonMzd, -kMaxForce, kMaxForce),
     Float("KonMxd", &R::KonMxd, -kMaxForce, kMaxForce),
     Float("KonMyd", &R::KonMyd, -kMaxForce, kMaxForce),
     YesNo("BrandbelastungEnable", &R::BrandbelastungEnable),
     Index("Feuerwiderst", &R::Feuerwiderst, 99, -1), Index("Beflammungs", &R::Beflammungs, 99, -1)})

#undef BREVANTO_ROW_TABLE

} // namespace

// ---------------------------------------------------------------- tables

int TableDef::columnIndex(const QString& column) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return int(i);
    return -1;
}

QString TableDef::createStatement() const
{
    // A head line, then one line per column: name, blank, type word.
    QString s = QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (\n");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = columns[i];
        s += c.name + QLatin1Char(' ');
        switch (c.sql) {
        case SqlType::Integer: s += QStringLiteral("INTEGER"); break;
        case SqlType::Float: s += QStringLiteral("FLOAT"); break;
        case SqlType::Varchar: s += QStringLiteral("VARCHAR (%1)").arg(c.length); break;
        }
        s += i + 1 < columns.size() ? QStringLiteral(", \n") : QStringLiteral(")");
    }
    return s;
}

const std::vector<const TableDef*>& BaseTables()
{
    static const std::vector<const TableDef*> t = {
        &RowTable<Menu01ProjektverwaltungRow>::get().def, &RowTable<Menu01PositionRow>::get().def,
        &RowTable<Menu02SchieneschraubeRow>::get().def, &RowTable<Menu03BetonRow>::get().def,
        &RowTable<Menu04BewehrungRow>::get().def, &RowTable<Menu05ZulagebewehrungRow>::get().def,
        &RowTable<Menu06RbewehrungRow>::get().def, &RowTable<Menu07BelastungRow>::get().def,
        &RowTable<Menu07LastGridRow>::get().def};
    return t;
}

std::vector<const TableDef*> BracketTables(int variant)
{
    switch (variant) {
    case 1:
        return {&RowTable<Menu09_1KonsolenabmessungenRow>::get().def,
                &RowTable<Menu10_1KonsolenBelastungRow>::get().def};
    case 2:
        return {&RowTable<Menu09_2KonsolenabmessungenRow>::get().def,
                &RowTable<Menu10_2KonsolenBelastungRow>::get().def};
    case 3:
        return {&RowTable<Menu09_3KonsolenabmessungenRow>::get().def,
                &RowTable<Menu09_3BoltGridRow>::get().def,
                &RowTable<Menu10_3KonsolenBelastungRow>::get().def};
    default: return {};
    }
}

const std::vector<const TableDef*>& AllTables()
{
    static const std::vector<const TableDef*> t = [] {
        std::vector<const TableDef*> all = BaseTables();
        for (int v = 1; v <= 3; ++v)
            for (const TableDef* d : BracketTables(v))
                all.push_back(d);
        return all;
    }();
    return t;
}

// ---------------------------------------------------------------- errors

ProjectFileError::ProjectFileError(Kind k, const QString& d, const QString& t, const QString& c,
                                   const QString& p)
    : std::runtime_error(
          (d + (t.isEmpty() ? QString() : QStringLiteral(" (table %1").arg(t))
           + (c.isEmpty() ? QString() : QStringLiteral(", column %1").arg(c))
           + (p.isEmpty() ? QString() : QStringLiteral(", position \"%1\"").arg(p))
           + (t.isEmpty() ? QString() : QStringLiteral(")")))
              .toStdString()),
      kind(k), detail(d), table(t), column(c), position(p)
{
}

ProjectFileError::ProjectFileError(Kind k, Reason why, const QString& d, const QString& t)
    : ProjectFileError(k, d, t)
{
    reason = why;
}

// ---------------------------------------------------------------- codec

QString CutText(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(std::max<qsizetype>(0, length));
}

QString NonNullText(const QString& s)
{
    return s.isNull() ? QString::fromLatin1("", 0) : s;
}

qint64 RoundHalfAwayFromZero(double v)
{
    // Limited before the conversion: a double beyond the integer range has
    // no integer value (2^63 is exactly representable, so '<' keeps it out).
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(v))
        return 0;
    if (v >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (v <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::round(v)); // std::round rounds halves away from zero
}

double ShortestDecimal(float v)
{
    // The shortest decimal that reads back as the same float32, as a double.
    // Both conversions are std::charconv's: the file must hold 1.35, not the
    // 1.0 that a reader following a German decimal comma makes of "1.35".
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

float RoundToDecimals(float v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::round(double(v) * scale) / scale);
}

QDate ParseStoredDate(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    for (const QLocale& locale : {QLocale(), QLocale::system()}) {
        const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
        d = locale.toDate(t, shortFormat);
        if (d.isValid()) {
            // A two-digit year of a short date is one of this century.
            if (!shortFormat.contains(QLatin1String("yyyy")) && d.year() < 2000)
                d = d.addYears(100);
            return d;
        }
        QString longYear = shortFormat;
        if (!longYear.contains(QLatin1String("yyyy")))
            longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        d = locale.toDate(t, longYear);
        if (d.isValid())
            return d;
    }
    if (ok)
        *ok = false;
    return QDate::currentDate();
}

QVariant EncodeValue(const TableDef& table, const ColumnDef& column, const QVariant& value)
{
    const auto finite = [&](double v) {
        if (!std::isfinite(v))
            throw ProjectFileError(ProjectFileError::NotFinite,
                                   QStringLiteral("value to write is not a finite number"),
                                   table.name, column.name);
        return v;
    };
    switch (column.codec) {
    case Codec::Index: return QVariant(qint64(value.toInt()));
    case Codec::Whole: return QVariant(RoundHalfAwayFromZero(finite(value.toDouble())));
    case Codec::Decimal: return QVariant(ShortestDecimal(float(finite(value.toFloat()))));
    case Codec::YesNo: return QVariant(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case Codec::Text: {
        return QVariant(NonNullText(value.toString()));
    }
    case Codec::IndexText: return QVariant(QString::number(value.toInt()));
    case Codec::Date: {
        const QDate d = value.toDate().isValid() ? value.toDate() : QDate::currentDate();
        return QVariant(d.toString(Qt::ISODate));
    }
    }
    return {};
}

qsizetype ReadLength(const ColumnDef& column)
{
    // A number column: a stored text is refused, named by its first 40.
    if (column.sql != SqlType::Varchar)
        return 41;
    // A text with a read limit holds that many; a key, a yes/no text, a list
    // place or a date written as text, the field's length.
    const qsizetype held = column.codec == Codec::Text && column.limit.kind == ReadLimit::Clamp
                               ? qsizetype(column.limit.hi)
                               : qsizetype(column.length);
    return held + 1;
}

QVariant DecodeValue(const TableDef& table, const ColumnDef& column, const QVariant& stored,
                     const QString& position, std::optional<ReplacedValue::Kind>* change)
{
    const bool isNull = stored.isNull() || !stored.isValid();
    const auto note = [&](ReplacedValue::Kind kind) {
        if (change && !*change)
            *change = kind;
    };
    const auto refuse = [&](ProjectFileError::Kind kind, const QString& what) -> double {
        throw ProjectFileError(kind, what, table.name, column.name, position);
    };
    // A stored number; NULL is an empty field and reads as 0.
    const auto number = [&]() -> double {
        if (isNull)
            return 0;
        const int type = stored.typeId();
        if (type == QMetaType::QString || type == QMetaType::QByteArray)
            return refuse(ProjectFileError::NotANumber,
                          QStringLiteral("text \"%1\" where a number belongs")
                              .arg(stored.toString().left(40)));
        const double v = stored.toDouble();
        if (!std::isfinite(v))
            return refuse(ProjectFileError::NotFinite, QStringLiteral("number is not finite"));
        return v;
    };
    // Limits apply to the stored number before it becomes an integer: a huge
    // stored value is clamped (or replaced), never converted. A list place
    // must be a whole number inside its list: 3.7 names no item.
    const auto limited = [&](double v) {
        const ReadLimit& l = column.limit;
        if (l.kind == ReadLimit::Clamp) {
            const double inside = std::clamp(v, l.lo, l.hi);
            if (inside != v)
                note(ReplacedValue::BeyondLimits);
            return inside;
        }
        if (l.kind == ReadLimit::Index) {
            if (v != std::round(v) || v < l.lo || v > l.hi) {
                note(v != std::round(v) ? ReplacedValue::NotWholePlace : ReplacedValue::OutsideList);
                return std::max(0.0, l.lo);
            }
            return v;
        }
        return v;
    };
    // A whole number in an INTEGER column: a stored fraction is rounded, and
    // said so.
    const auto whole = [&](double v) {
        const double w = double(RoundHalfAwayFromZero(v));
        if (w != v)
            note(ReplacedValue::Rounded);
        return w;
    };
    // Characters the field takes; the read gave at most one more.
    const qsizetype held = ReadLength(column) - 1;
    // A text of at most the length its field takes; `cut` tells whether the
    // stored one was longer. A BLOB counts by the bytes its characters take.
    bool cut = false;
    const auto text = [&]() {
        if (isNull)
            return QString();
        QString t;
        if (stored.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = stored.toByteArray();
            cut = bytes.size() > held * 4;
            t = QString::fromUtf8(bytes.left(held * 4));
        } else {
            t = stored.toString();
        }
        if (t.size() > held) {
            cut = true;
            t = CutText(t, held);
        }
        return t;
    };
    switch (column.codec) {
    case Codec::Index: return QVariant(int(limited(number())));
    case Codec::Whole: return QVariant(whole(limited(number())));
    case Codec::Decimal: return QVariant(float(limited(number())));
    case Codec::YesNo: return QVariant(!isNull && stored.toString() == QLatin1String("true"));
    case Codec::Text: {
        // A key (no read limit) is read as the read gave it: a name longer
        // than the position list takes shows as such, and Open renames it.
        if (column.limit.kind != ReadLimit::Clamp)
            return QVariant(NonNullText(isNull ? QString() : stored.toString()));
        const QString t = text();
        if (cut)
            note(ReplacedValue::TextCut);
        return QVariant(NonNullText(t));
    }
    case Codec::IndexText: {
        // Only a number that fits the field names an item; anything else
        // reads as the first one.
        bool ok = false;
        const double v = text().trimmed().toDouble(&ok);
        if (!isNull && (cut || !(ok && std::isfinite(v)))) {
            note(ReplacedValue::NotWholePlace);
            return QVariant(0);
        }
        return QVariant(int(limited(ok && std::isfinite(v) ? v : 0)));
    }
    case Codec::Date: {
        if (isNull)
            return QVariant(QDate::currentDate());
        bool ok = false;
        const QDate d = ParseStoredDate(text(), &ok);
        if (!ok)
            note(ReplacedValue::NotADate);
        else if (cut)
            note(ReplacedValue::TextCut);
        return QVariant(d);
    }
    }
    return {};
}

QString ValueText(const QVariant& v)
{
    const int type = v.typeId();
    if (type == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::Bool)
        return v.toString();
    // An integer as stored: 9223372036854775807 stays itself.
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt)
        return QString::number(v.toLongLong());
    if (type == QMetaType::ULongLong)
        return QString::number(v.toULongLong());
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    if (!isNumber)
        return v.toString();
    if (!std::isfinite(d))
        return FormatGeneral(float(d));
    if (d == std::round(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // The shortest decimal, with the pages' separator.
    if (type == QMetaType::Float)
        return FormatGeneral(v.toFloat());
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    return QString::fromLatin1(buffer, int(end - buffer)).replace(QLatin1Char('.'), DecimalSeparator());
}

// ---------------------------------------------------------------- rows

namespace {

// Limits that depend on another column of the row or on the options.
template <class Row>
void ApplyRowLimits(Row&, const ReadContext&, const RowValues&)
{
}

void NoteReplaced(const ReadContext& c, const char* table, const char* column, const QString& position,
                  const QString& stored, const QString& read, ReplacedValue::Kind kind, float readCube = 0)
{
    if (c.replaced)
        c.replaced->push_back({QString::fromLatin1(table), QString::fromLatin1(column), position, stored, read,
                               kind, readCube});
}

void ApplyRowLimits(Menu02SchieneschraubeRow& r, const ReadContext& c, const RowValues&)
{
    // The profile list holds "Alle Schienen" and the profiles of the material.
    const int profiles = r.Material == 0 ? 9 : 6;
    if (r.Schienenprofil > profiles) {
        NoteReplaced(c, "Menu02_Schieneschraube", "Schienenprofil", r.PositionNames,
                     QString::number(r.Schienenprofil), QStringLiteral("0"), ReplacedValue::OutsideList);
        r.Schienenprofil = 0;
    }
}

void ApplyRowLimits(Menu03BetonRow& r, const ReadContext& c, const RowValues& stored)
{
    const bool additional = c.additionalConcrete;
    const auto placeNote = [&](const ReplacedValue& v) {
        return v.table == QLatin1String("Menu03_Beton") && v.column == QLatin1String("Betongute")
               && v.position == r.PositionNames;
    };
    if (r.BetonguteWurfel != 0) {
        // The class itself is recorded: its place in this computer's list,
        // or the strongest class below it where the list lacks it.
        const float cube = r.BetonguteWurfel;
        if (ConcreteClassOfCube(cube, true).kept) {
            // A stored place outside the list names no class: it counts for
            // nothing then, nor a note of it.
            const TableDef& table = RowTable<Menu03BetonRow>::get().def;
            // Only among the notes of this row, the last its columns made:
            // the notes of a whole file's read stay untouched, and a row
            // costs the same however many came before it.
            if (c.replaced) {
                std::vector<ReplacedValue>& notes = *c.replaced;
                const auto from = notes.end() - std::ptrdiff_t(std::min(notes.size(), table.columns.size()));
                notes.erase(std::remove_if(from, notes.end(), placeNote), notes.end());
            }
            const int placeColumn = table.columnIndex(QStringLiteral("Betongute"));
            std::optional<ReplacedValue::Kind> placeChange;
            if (placeColumn < int(stored.size()))
                DecodeValue(table, table.columns[placeColumn], stored[placeColumn], r.PositionNames, &placeChange);
            // Nor does a place the row holds no value for (NULL, or a row
            // without the column): the recorded class stands alone.
            const bool placeNamesNoClass = placeChange.has_value() || placeColumn < 0
                                           || placeColumn >= int(stored.size()) || stored[placeColumn].isNull();
            const ConcreteClassPlace here = ConcreteClassOfCube(cube, additional);
            const float cubeHere = ConcreteCubeStrengthAt(here.place, additional);
            // The row was written with the place of the class in the list of
            // the computer that wrote it, with or without the cube entries.
            // A place that names another class in both lists (a file an older
            // program changed, or one edited) disagrees with the class
            // recorded. Which list wrote the place is not known: the weakest
            // of the class recorded and the classes the place names in
            // either list is designed with (in this computer's list, the
            // strongest class not above it).
            const int storedPlace = r.Betongute + 1;
            const float withCubes = ConcreteCubeStrengthAt(storedPlace, true);
            const float withoutCubes = ConcreteCubeStrengthAt(storedPlace, false);
            const bool agrees = withCubes == cube || withoutCubes == cube;
            float listed = 0;
            for (const float v : {withCubes, withoutCubes})
                if (v != 0 && (listed == 0 || v < listed))
                    listed = v;
            if (!placeNamesNoClass && !agrees && listed != 0) {
                const ConcreteClassPlace used = ConcreteClassOfCube(std::min(listed, cubeHere), additional);
                if (c.concreteDisagreeing)
                    c.concreteDisagreeing->push_back(
                        {r.PositionNames, cube, listed, ConcreteCubeStrengthAt(used.place, additional)});
                r.Betongute = used.place - 1;
                return;
            }
            if (!here.kept && c.concreteReplaced)
                c.concreteReplaced->push_back({r.PositionNames, cube, cubeHere});
            r.Betongute = here.place - 1;
            return;
        }
        // A strength of no concrete class, named as the file holds it.
        const int column = RowTable<Menu03BetonRow>::get().def.columnIndex(QStringLiteral("BetonguteWurfel"));
        NoteReplaced(c, "Menu03_Beton", "BetonguteWurfel", r.PositionNames,
                     column < int(stored.size()) ? ValueText(stored[column]) : ValueText(cube),
                     QString(), ReplacedValue::CubeOfNoClass, ConcreteCubeStrengthAt(1, additional));
        r.Betongute = 0;
        return;
    }
    // A row written before the class was recorded: its place in the list of
    // this computer, as it was always read.
    const int last = additional ? 15 : 13;
    if (r.Betongute > last) {
        NoteReplaced(c, "Menu03_Beton", "Betongute", r.PositionNames, QString::number(r.Betongute),
                     QStringLiteral("0"), ReplacedValue::OutsideList);
        r.Betongute = 0;
    }
}

void ApplyRowLimits(Menu07BelastungRow& r, const ReadContext& c, const RowValues&)
{
    // Continuous loads are at least two loads at a spacing.
    if (r.Lasttyp == 2 && r.AnzahlLast < 2) {
        NoteReplaced(c, "Menu07_Belastung", "AnzahlLast", r.PositionNames, ValueText(r.AnzahlLast),
                     QStringLiteral("2"), ReplacedValue::BeyondLimits);
        r.AnzahlLast = 2;
    }
}

void ApplyRowLimits(Menu07LastGridRow& r, const ReadContext& c, const RowValues&)
{
    // The load grid shows a load's place in whole millimetres, and the
    // design takes it as shown: a stored fraction is named with the place
    // designed. The row keeps it, so that the file keeps it too until the
    // engineer types into the row.
    const auto note = [&](const char* column, float x) {
        if (x == std::round(x))
            return;
        NoteReplaced(c, "Menu07_LastGrid", column, r.PositionNames, ValueText(x), FormatFixed(x, 6, 0),
                     ReplacedValue::Rounded);
    };
    note("KraftX1", r.KraftX1);
    if (r.KraftX2 != r.KraftX1)
        note("KraftX2", r.KraftX2);
}

} // namespace

namespace {

// Where a column's value lies in a row: its type and address, one type for
// the members of every row type, so that the values of any table are bound
// and read by the one code below; a row type only lists its members.
template <class Address>
struct FieldAt {
    FieldType type;
    Address at;
};
using ConstFieldPtr = FieldAt<const void*>;
using FieldPtr = FieldAt<void*>;

// The members of `row` (a Row or a const Row) in column order.
template <class Row, class R>
auto FieldsOf(R& row)
{
    const Fields<Row>& f = RowTable<Row>::get();
    std::vector<FieldAt<decltype(f.fields.front().member.in(row))>> fields;
    fields.reserve(f.fields.size());
    for (const FieldDef<Row>& fd : f.fields)
        fields.push_back({fd.member.type, fd.member.in(row)});
    return fields;
}

// A member's value as a QVariant of its own type.
QVariant FieldValue(const ConstFieldPtr& field)
{
    switch (field.type) {
    case FieldType::Int: return QVariant::fromValue(*static_cast<const int32_t*>(field.at));
    case FieldType::Double: return QVariant::fromValue(*static_cast<const double*>(field.at));
    case FieldType::Float: return QVariant::fromValue(*static_cast<const float*>(field.at));
    case FieldType::Bool: return QVariant::fromValue(*static_cast<const bool*>(field.at));
    case FieldType::Text: return QVariant::fromValue(*static_cast<const QString*>(field.at));
    case FieldType::Date: return QVariant::fromValue(*static_cast<const QDate*>(field.at));
    }
    return {};
}

// Sets a member to a read value, converted to the member's type.
void SetField(const FieldPtr& field, const QVariant& v)
{
    switch (field.type) {
    case FieldType::Int: *static_cast<int32_t*>(field.at) = v.value<int32_t>(); break;
    case FieldType::Double: *static_cast<double*>(field.at) = v.value<double>(); break;
    case FieldType::Float: *static_cast<float*>(field.at) = v.value<float>(); break;
    case FieldType::Bool: *static_cast<bool*>(field.at) = v.value<bool>(); break;
    case FieldType::Text: *static_cast<QString*>(field.at) = v.value<QString>(); break;
    case FieldType::Date: *static_cast<QDate*>(field.at) = v.value<QDate>(); break;
    }
}

RowValues EncodeFields(const TableDef& table, const std::vector<ConstFieldPtr>& fields)
{
    RowValues values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QVariant v = FieldValue(fields[i]);
        values.push_back(EncodeValue(table, table.columns[i], v));
    }
    return values;
}

void DecodeFields(const TableDef& table, const std::vector<FieldPtr>& fields, const RowValues& stored,
                  const ReadContext& context)
{
    // The position's name first, so that a refusal can name it.
    QString position;
    const int nameColumn = table.columnIndex(QStringLiteral("PositionNames"));
    if (nameColumn >= 0 && std::size_t(nameColumn) < stored.size())
        position = stored[nameColumn].toString();
    for (std::size_t i = 0; i < fields.size() && i < stored.size(); ++i) {
        std::optional<ReplacedValue::Kind> change;
        const ColumnDef& column = table.columns[i];
        const QVariant v = DecodeValue(table, column, stored[i], position, &change);
        if (change && context.replaced) {
            // A cut text by the characters its field takes. Any other stored
            // text (a list place or a date written as text) is shown no
            // longer than its field, its cut marked.
            const qsizetype held = ReadLength(column) - 1;
            if (*change == ReplacedValue::TextCut) {
                context.replaced->push_back({table.name, column.name, position, QString::number(held),
                                             QString::number(held), *change});
            } else {
                QString was = ValueText(stored[i]);
                if (column.sql == SqlType::Varchar && was.size() > held)
                    was = was.left(held) + QChar(0x2026);
                context.replaced->push_back({table.name, column.name, position, was, ValueText(v), *change});
            }
        }
        SetField(fields[i], v);
    }
}

} // namespace

template <class Row>
RowValues EncodeRow(const Row& row)
{
    return EncodeFields(TableOf<Row>(), FieldsOf<Row>(row));
}

template <class Row>
Row DecodeRow(const RowValues& stored, const ReadContext& context)
{
    Row row{};
    DecodeFields(TableOf<Row>(), FieldsOf<Row>(row), stored, context);
    ApplyRowLimits(row, context, stored);
    return row;
}

template <class Row>
const TableDef& TableOf()
{
    return RowTable<Row>::get().def;
}

#define BREVANTO_INSTANTIATE(RowType)                                                            \
    template RowValues EncodeRow<RowType>(const RowType&);                                       \
    template RowType DecodeRow<RowType>(const RowValues&, const ReadContext&);                   \
    template const TableDef& TableOf<RowType>();
BREVANTO_INSTANTIATE(Menu01PositionRow)
BREVANTO_INSTANTIATE(Menu01AktuellePositionRow)
BREVANTO_INSTANTIATE(Menu01ProjektverwaltungRow)
BREVANTO_INSTANTIATE(Menu02SchieneschraubeRow)
BREVANTO_INSTANTIATE(Menu03BetonRow)
BREVANTO_INSTANTIATE(Menu04BewehrungRow)
BREVANTO_INSTANTIATE(Menu05ZulagebewehrungRow)
BREVANTO_INSTANTIATE(Menu06RbewehrungRow)
BREVANTO_INSTANTIATE(Menu07BelastungRow)
BREVANTO_INSTANTIATE(Menu07LastGridRow)
BREVANTO_INSTANTIATE(Menu09_1KonsolenabmessungenRow)
BREVANTO_INSTANTIATE(Menu09_2KonsolenabmessungenRow)
BREVANTO_INSTANTIATE(Menu09_3BoltGridRow)
BREVANTO_INSTANTIATE(Menu09_3KonsolenabmessungenRow)
BREVANTO_INSTANTIATE(Menu10_1KonsolenBelastungRow)
BREVANTO_INSTANTIATE(Menu10_2KonsolenBelastungRow)
BREVANTO_INSTANTIATE(Menu10_3KonsolenBelastungRow)
#undef BREVANTO_INSTANTIATE

} // namespace brevanto
