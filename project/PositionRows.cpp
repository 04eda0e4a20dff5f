#include "project/PositionRows.h"

#include "design/DesignState.h"

#include <climits>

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

// Every row of a table, read once; of what the read noted, only what
// concerns the positions `uses` names is kept.
template <class Row, class Uses>
std::vector<Row> ReadWholeTable(ProjectFile& file, const ReadContext& c, const Uses& uses)
{
    std::vector<ReplacedValue> replaced;
    std::vector<ReplacedConcreteClass> concrete;
    std::vector<DisagreeingConcreteClass> disagreeing;
    ReadContext own = c;
    own.replaced = c.replaced ? &replaced : nullptr;
    own.concreteReplaced = c.concreteReplaced ? &concrete : nullptr;
    own.concreteDisagreeing = c.concreteDisagreeing ? &disagreeing : nullptr;
    std::vector<Row> rows = file.read<Row>(std::nullopt, own);
    const auto keep = [&](const auto& notes, auto* to) {
        if (to)
            for (const auto& n : notes)
                if (uses(n.position))
                    to->push_back(n);
    };
    keep(replaced, c.replaced);
    keep(concrete, c.concreteReplaced);
    keep(disagreeing, c.concreteDisagreeing);
    return rows;
}

// Rows per position name.
template <class Row>
QHash<QString, int> CountByPosition(const std::vector<Row>& rows)
{
    QHash<QString, int> count;
    for (const Row& r : rows)
        ++count[r.PositionNames];
    return count;
}
} // namespace

void CheckEveryPosition(ProjectFile& file, const std::vector<Menu01PositionRow>& positions, const QString& read,
                        const ReadContext& c, std::vector<TruncatedRows>& cut)
{
    QHash<QString, int> variant;
    for (const Menu01PositionRow& p : positions)
        if (p.PositionNames != read && !variant.contains(p.PositionNames))
            variant.insert(p.PositionNames, p.KonBerJ);
    // The positions a table concerns: every one, or those of a variant.
    const auto of = [&variant](int v) {
        return [&variant, v](const QString& name) {
            const auto it = variant.constFind(name);
            return it != variant.constEnd() && (v < 0 || *it == v);
        };
    };
    // A table that concerns no other position is not read at all: the
    // position opened reads its own rows, the first of each list only.
    const auto anyOf = [&variant](int v) {
        for (auto it = variant.cbegin(); it != variant.cend(); ++it)
            if (v < 0 || *it == v)
                return true;
        return false;
    };
    if (!anyOf(-1))
        return;
    ReadWholeTable<Menu02SchieneschraubeRow>(file, c, of(-1));
    ReadWholeTable<Menu03BetonRow>(file, c, of(-1));
    ReadWholeTable<Menu04BewehrungRow>(file, c, of(-1));
    ReadWholeTable<Menu05ZulagebewehrungRow>(file, c, of(-1));
    ReadWholeTable<Menu06RbewehrungRow>(file, c, of(-1));
    QHash<QString, Menu07BelastungRow> loadPages;
    QHash<QString, int> loads;
    if (anyOf(0)) {
        for (const Menu07BelastungRow& r : ReadWholeTable<Menu07BelastungRow>(file, c, of(0)))
            if (!loadPages.contains(r.PositionNames))
                loadPages.insert(r.PositionNames, r);
        loads = CountByPosition(ReadWholeTable<Menu07LastGridRow>(file, c, of(0)));
    }
    QHash<QString, int> bolts;
    const auto bracketTable = [&](auto row, int v) {
        using Row = decltype(row);
        if (anyOf(v) && file.hasTable(TableOf<Row>().name))
            return ReadWholeTable<Row>(file, c, of(v));
        return std::vector<Row>{};
    };
    bracketTable(Menu09_1KonsolenabmessungenRow{}, 1);
    bracketTable(Menu10_1KonsolenBelastungRow{}, 1);
    bracketTable(Menu09_2KonsolenabmessungenRow{}, 2);
    bracketTable(Menu10_2KonsolenBelastungRow{}, 2);
    bracketTable(Menu09_3KonsolenabmessungenRow{}, 3);
    bracketTable(Menu10_3KonsolenBelastungRow{}, 3);
    bolts = CountByPosition(bracketTable(Menu09_3BoltGridRow{}, 3));
    // The lists, position by position in the order of the list.
    for (const Menu01PositionRow& p : positions) {
        const QString& name = p.PositionNames;
        if (!variant.contains(name) || variant.value(name) != p.KonBerJ)
            continue;
        if (p.KonBerJ == 0) {
            const int held = loads.value(name);
            if (held > kMaxLoadRows)
                cut.push_back({QStringLiteral("Menu07_LastGrid"), name, held, kMaxLoadRows});
            const auto page = loadPages.constFind(name);
            NoteLoadCount(page == loadPages.constEnd() ? nullptr : &*page, held, name, c);
        } else if (p.KonBerJ == 3 && bolts.value(name) > kMaxBracketBolts) {
            cut.push_back({QStringLiteral("Menu09_3_BoltGrid"), name, bolts.value(name), kMaxBracketBolts});
        }
        variant.remove(name); // a name listed twice is checked once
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

PositionRows ReadPositionRows(ProjectFile& file, const QString& position, int variant,
                              const ReadContext& c, std::vector<TruncatedRows>& warnings)
{
    PositionRows r;
    r.m02 = file.readOne<Menu02SchieneschraubeRow>(position, c);
    r.m03 = file.readOne<Menu03BetonRow>(position, c);
    r.m04 = file.readOne<Menu04BewehrungRow>(position, c);
    r.m05 = file.readOne<Menu05ZulagebewehrungRow>(position, c);
    r.m06 = file.readOne<Menu06RbewehrungRow>(position, c);
    if (variant == 0) {
        r.m07 = file.readOne<Menu07BelastungRow>(position, c);
        ReadLoadRows(file, position, r.m07, c, r, warnings);
    } else if (variant == 1) {
        r.m09_1 = file.readOne<Menu09_1KonsolenabmessungenRow>(position, c);
        r.m10_1 = file.readOne<Menu10_1KonsolenBelastungRow>(position, c);
    } else if (variant == 2) {
        r.m09_2 = file.readOne<Menu09_2KonsolenabmessungenRow>(position, c);
        r.m10_2 = file.readOne<Menu10_2KonsolenBelastungRow>(position, c);
    } else if (variant == 3) {
        r.m09_3 = file.readOne<Menu09_3KonsolenabmessungenRow>(position, c);
        r.bolts = FirstRows<Menu09_3BoltGridRow>(file, position, c, kMaxBracketBolts, warnings);
        r.m10_3 = file.readOne<Menu10_3KonsolenBelastungRow>(position, c);
    }
    return r;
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
