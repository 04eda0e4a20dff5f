#include "project/PositionRows.h"

#include "design/DesignState.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>

namespace brevanto {

namespace {
constexpr int kMaxLoadRows = 50;
// Item of CB_Lasttyp for continuous loads: the load list holds one row, the
// count lives in Menu07_Belastung.
constexpr int kContinuousLoadsItem = 2;
constexpr int kSingleLoadItem = 0, kPairOfLoadsItem = 1;
} // namespace


namespace {
// The first `max` rows of the position in the table, and how many it holds:
// the rows past them are counted, never read.
template <class Row>
QList<Row> FirstRows(ProjectFile& file, const QString& position, const ReadContext& c, int max,
                     std::vector<TruncatedRows>& cut, int* held = nullptr)
{
    const std::vector<Row> rows = file.read<Row>(position, c, max);
    qint64 count = qint64(rows.size());
    if (count == max)
        count = file.countRows(TableOf<Row>(), position);
    if (count > max)
        cut.push_back({TableOf<Row>().name, position, int(std::min<qint64>(count, INT_MAX)), max});
    if (held)
        *held = int(std::min<qint64>(count, INT_MAX));
    return QList<Row>(rows.begin(), rows.end());
}

} // namespace

namespace {
// A single load is one load, a pair two (both from one row); any loads have
// a row each. A stored count the arrangement does not bear out is read as
// it does, and said so (a position without rows, or with more than the grid
// takes, is named by its own message; continuous loads keep their count).
void NoteLoadCount(const Menu07BelastungRow* loadPage, int held, const QString& position, const ReadContext& c)
{
    if (!loadPage || !c.replaced || held <= 0 || held > kMaxLoadRows || loadPage->Lasttyp == kContinuousLoadsItem)
        return;
    const int loads = loadPage->Lasttyp == kSingleLoadItem ? 1 : loadPage->Lasttyp == kPairOfLoadsItem ? 2 : held;
    if (int(loadPage->AnzahlLast) != loads)
        c.replaced->push_back({TableOf<Menu07BelastungRow>().name, QStringLiteral("AnzahlLast"), position,
                               ValueText(loadPage->AnzahlLast), QString::number(loads), ReplacedValue::LoadCount});
}

// The rows of `names` a choice of each would read of a table (the first, or
// the first `max` of a list), read once for all of them and their values
// checked and noted as that read would; how many rows each holds, in the
// order of `names`.
template <class Row>
std::vector<qint64> CheckFirstRows(ProjectFile& file, const QStringList& names, int max, const ReadContext& c,
                                   std::vector<std::optional<Row>>* first = nullptr)
{
    if (names.isEmpty())
        return {};
    const ProjectFile::RowsOfEach read = file.firstRowsOfEach(TableOf<Row>(), names, max);
    if (first)
        first->resize(read.rows.size());
    // In the order of the list, so that the notes come as each choice
    // would make them.
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        for (const RowValues& values : read.rows[i]) {
            const Row row = DecodeRow<Row>(values, c);
            if (first && !(*first)[i])
                (*first)[i] = row;
        }
    }
    return read.held;
}
} // namespace

void CheckEveryPosition(ProjectFile& file, const std::vector<Menu01PositionRow>& positions, const QString& read,
                        const ReadContext& c, std::vector<TruncatedRows>& cut)
{
    // Every other position once, in the order of the list, with its
    // bracket variant.
    QHash<QString, int> variant;
    QStringList order;
    for (const Menu01PositionRow& p : positions)
        if (p.PositionNames != read && !variant.contains(p.PositionNames)) {
            variant.insert(p.PositionNames, p.KonBerJ);
            order << p.PositionNames;
        }
    // The positions a table concerns: every one, or those of a variant. A
    // table that concerns none is not read at all.
    const auto of = [&](int v) {
        QStringList names;
        for (const QString& name : order)
            if (v < 0 || variant.value(name) == v)
                names << name;
        return names;
    };
    const QStringList every = of(-1);
    if (every.isEmpty())
        return;
    CheckFirstRows<Menu02SchieneschraubeRow>(file, every, 1, c);
    CheckFirstRows<Menu03BetonRow>(file, every, 1, c);
    CheckFirstRows<Menu04BewehrungRow>(file, every, 1, c);
    CheckFirstRows<Menu05ZulagebewehrungRow>(file, every, 1, c);
    CheckFirstRows<Menu06RbewehrungRow>(file, every, 1, c);
    std::vector<std::optional<Menu07BelastungRow>> loadPages;
    const QStringList channels = of(0);
    CheckFirstRows<Menu07BelastungRow>(file, channels, 1, c, &loadPages);
    const std::vector<qint64> loads = CheckFirstRows<Menu07LastGridRow>(file, channels, kMaxLoadRows, c);
    const auto bracketTable = [&](auto row, int v, int max) {
        using Row = decltype(row);
        const QStringList names = of(v);
        if (!names.isEmpty() && file.hasTable(TableOf<Row>().name))
            return CheckFirstRows<Row>(file, names, max, c);
        return std::vector<qint64>{};
    };
    bracketTable(Menu09_1KonsolenabmessungenRow{}, 1, 1);
    bracketTable(Menu10_1KonsolenBelastungRow{}, 1, 1);
    bracketTable(Menu09_2KonsolenabmessungenRow{}, 2, 1);
    bracketTable(Menu10_2KonsolenBelastungRow{}, 2, 1);
    bracketTable(Menu09_3KonsolenabmessungenRow{}, 3, 1);
    bracketTable(Menu10_3KonsolenBelastungRow{}, 3, 1);
    const std::vector<qint64> bolts = bracketTable(Menu09_3BoltGridRow{}, 3, kMaxBracketBolts);
    // The lists, position by position in the order of the list (the counts
    // in the order of the positions of their variant).
    std::size_t channel = 0, bracket = 0;
    for (const QString& name : order) {
        const int v = variant.value(name);
        if (v == 0) {
            const std::size_t i = channel++;
            const qint64 held = i < loads.size() ? loads[i] : 0;
            if (held > kMaxLoadRows)
                cut.push_back({QStringLiteral("Menu07_LastGrid"), name, int(std::min<qint64>(held, INT_MAX)), kMaxLoadRows});
            const Menu07BelastungRow* page = i < loadPages.size() && loadPages[i] ? &*loadPages[i] : nullptr;
            NoteLoadCount(page, int(std::min<qint64>(held, INT_MAX)), name, c);
        } else if (v == 3) {
            const std::size_t i = bracket++;
            const qint64 held = i < bolts.size() ? bolts[i] : 0;
            if (held > kMaxBracketBolts)
                cut.push_back({QStringLiteral("Menu09_3_BoltGrid"), name, int(std::min<qint64>(held, INT_MAX)),
                               kMaxBracketBolts});
        }
    }
}

void ReadLoadRows(ProjectFile& file, const QString& position,
                  const std::optional<Menu07BelastungRow>& loadPage, const ReadContext& c,
                  PositionRows& r, std::vector<TruncatedRows>& warnings)
{
    int held = 0;
    r.loads = FirstRows<Menu07LastGridRow>(file, position, c, kMaxLoadRows, warnings, &held);
    // Continuous loads keep their stored count: the list holds one row.
    const bool continuous = loadPage && loadPage->Lasttyp == kContinuousLoadsItem;
    r.loadCount = continuous ? int(loadPage->AnzahlLast) : std::max<int>(1, int(r.loads.size()));
    NoteLoadCount(loadPage ? &*loadPage : nullptr, held, position, c);
}

namespace {
// One read of a position's rows: the tables it reads, the bracket variant
// whose positions it concerns (-1: every position), and how it reads them.
// A read of a table's first row keeps its stored values in `first` (by
// table; none when it has no row), and `decode` makes the row of them again.
struct RowsPart {
    QStringList tables;
    int variant = -1;
    std::function<void(ProjectFile&, const QString&, const ReadContext&, PositionRows&,
                       std::vector<TruncatedRows>&, FirstRowValues*)> read;
    std::function<void(const RowValues&, const ReadContext&, PositionRows&)> decode;
};

template <class Row>
RowsPart FirstRowOf(std::optional<Row> PositionRows::*member, int variant)
{
    const QString table = TableOf<Row>().name;
    return {{table}, variant,
            [member, table](ProjectFile& file, const QString& position, const ReadContext& c, PositionRows& r,
                            std::vector<TruncatedRows>&, FirstRowValues* first) {
                // As readOne reads it: the first row only.
                const std::vector<RowValues> stored = file.selectValues(TableOf<Row>(), position, 1);
                if (first)
                    first->remove(table);
                r.*member = std::nullopt;
                if (stored.empty())
                    return;
                r.*member = DecodeRow<Row>(stored.front(), c);
                if (first)
                    first->insert(table, stored.front());
            },
            [member](const RowValues& stored, const ReadContext& c, PositionRows& r) {
                r.*member = DecodeRow<Row>(stored, c);
            }};
}

// The reads in the order choosing a position makes them. The load page and
// its list are one read: the list's count follows the page's load type.
const std::vector<RowsPart>& PositionParts()
{
    static const std::vector<RowsPart> parts = {
        FirstRowOf(&PositionRows::m02, -1),
        FirstRowOf(&PositionRows::m03, -1),
        FirstRowOf(&PositionRows::m04, -1),
        FirstRowOf(&PositionRows::m05, -1),
        FirstRowOf(&PositionRows::m06, -1),
        {{TableOf<Menu07BelastungRow>().name, TableOf<Menu07LastGridRow>().name}, 0,
         [](ProjectFile& file, const QString& position, const ReadContext& c, PositionRows& r,
            std::vector<TruncatedRows>& cut, FirstRowValues*) {
             r.m07 = file.readOne<Menu07BelastungRow>(position, c);
             ReadLoadRows(file, position, r.m07, c, r, cut);
         },
         {}},
        FirstRowOf(&PositionRows::m09_1, 1),
        FirstRowOf(&PositionRows::m10_1, 1),
        FirstRowOf(&PositionRows::m09_2, 2),
        FirstRowOf(&PositionRows::m10_2, 2),
        FirstRowOf(&PositionRows::m09_3, 3),
        {{TableOf<Menu09_3BoltGridRow>().name}, 3,
         [](ProjectFile& file, const QString& position, const ReadContext& c, PositionRows& r,
            std::vector<TruncatedRows>& cut, FirstRowValues*) {
             r.bolts = FirstRows<Menu09_3BoltGridRow>(file, position, c, kMaxBracketBolts, cut);
         },
         {}},
        FirstRowOf(&PositionRows::m10_3, 3),
    };
    return parts;
}

bool Concerns(const RowsPart& part, int variant)
{
    return part.variant < 0 || part.variant == variant;
}
} // namespace

PositionRows ReadPositionRows(ProjectFile& file, const QString& position, int variant,
                              const ReadContext& c, std::vector<TruncatedRows>& warnings, FirstRowValues* first)
{
    PositionRows r;
    if (first)
        first->clear();
    for (const RowsPart& part : PositionParts())
        if (Concerns(part, variant))
            part.read(file, position, c, r, warnings, first);
    return r;
}

bool ReadPositionTablesAgain(ProjectFile& file, const QSet<QString>& tables, const QString& position,
                             int variant, const ReadContext& c, PositionRows& rows, FirstRowValues* first)
{
    QSet<QString> known;
    for (const RowsPart& part : PositionParts())
        for (const QString& table : part.tables)
            known.insert(table);
    if (!known.contains(tables))
        return false;
    std::vector<TruncatedRows> cut;
    for (const RowsPart& part : PositionParts())
        if (Concerns(part, variant)
            && std::any_of(part.tables.begin(), part.tables.end(),
                           [&](const QString& table) { return tables.contains(table); }))
            part.read(file, position, c, rows, cut, first);
    return true;
}

bool DecodePositionRow(const QString& table, const RowValues& stored, int variant, const ReadContext& c,
                       PositionRows& rows)
{
    for (const RowsPart& part : PositionParts())
        if (part.decode && Concerns(part, variant) && part.tables.contains(table)) {
            part.decode(stored, c, rows);
            return true;
        }
    return false;
}

// The rows of one position onto the pages, in the loaders' order: channel,
// concrete, reinforcement, then the variant command and the rows it uses. The
// variant command puts its edge defaults in place; the concrete row is put
// back after it so the stored edge distances stay.
void ApplyPositionRows(PageRowAccess& pages, const PositionRows& r, int variant)
{
    if (r.m02) pages.ApplyMenu02SchieneschraubeToPages(*r.m02);
    if (r.m03) pages.ApplyMenu03BetonToPages(*r.m03);
    if (r.m04) pages.ApplyMenu04BewehrungToPages(*r.m04);
    if (r.m05) pages.ApplyMenu05ZulagebewehrungToPages(*r.m05);
    if (r.m06) pages.ApplyMenu06RbewehrungToPages(*r.m06);
    pages.ApplyBracketVariant(variant);
    if (r.m03 && variant != 0) pages.ApplyMenu03BetonToPages(*r.m03);
    if (variant == 0) {
        if (r.m07) pages.ApplyMenu07BelastungToPages(*r.m07);
        pages.ApplyMenu07LastGridToPages(r.loads, r.loadCount);
    } else if (variant == 1) {
        if (r.m09_1) pages.ApplyMenu09_1KonsolenabmessungenToPages(*r.m09_1);
        if (r.m10_1) pages.ApplyMenu10_1KonsolenBelastungToPages(*r.m10_1);
    } else if (variant == 2) {
        if (r.m09_2) pages.ApplyMenu09_2KonsolenabmessungenToPages(*r.m09_2);
        if (r.m10_2) pages.ApplyMenu10_2KonsolenBelastungToPages(*r.m10_2);
    } else if (variant == 3) {
        if (r.m09_3) pages.ApplyMenu09_3KonsolenabmessungenToPages(*r.m09_3);
        pages.ApplyMenu09_3BoltGridToPages(r.bolts);
        if (r.m10_3) pages.ApplyMenu10_3KonsolenBelastungToPages(*r.m10_3);
    }
}

} // namespace brevanto
