#pragma once
// The rows of one position that choosing it or opening a file puts onto the
// pages, read whole before the first one is applied.

#include "project/PageRowAccess.h"
#include "project/ProjectFile.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <optional>

namespace brevanto {

// The names of every column of a table, for a write of a whole row.
inline QStringList AllColumns(const TableDef& table)
{
    QStringList names;
    for (const ColumnDef& c : table.columns)
        names << c.name;
    return names;
}

template <class Row>
QStringList AllColumns()
{
    return AllColumns(TableOf<Row>());
}

// Every row a position's reading puts onto the pages, read whole before the
// first one is applied: a refusal leaves the pages as they were.
struct PositionRows {
    std::optional<Menu02SchieneschraubeRow> m02;
    std::optional<Menu03BetonRow> m03;
    std::optional<Menu04BewehrungRow> m04;
    std::optional<Menu05ZulagebewehrungRow> m05;
    std::optional<Menu06RbewehrungRow> m06;
    std::optional<Menu07BelastungRow> m07;
    QList<Menu07LastGridRow> loads; // empty: the file holds no load row
    int loadCount = 1;
    std::optional<Menu09_1KonsolenabmessungenRow> m09_1;
    std::optional<Menu09_2KonsolenabmessungenRow> m09_2;
    std::optional<Menu09_3KonsolenabmessungenRow> m09_3;
    QList<Menu09_3BoltGridRow> bolts;
    std::optional<Menu10_1KonsolenBelastungRow> m10_1;
    std::optional<Menu10_2KonsolenBelastungRow> m10_2;
    std::optional<Menu10_3KonsolenBelastungRow> m10_3;
    bool operator==(const PositionRows&) const = default;
};

// A list of a position longer than its page takes: only the first `read`
// of `held` rows were read.
struct TruncatedRows {
    QString table, position;
    int held = 0, read = 0;
};

// The load list of a position into `rows.loads` (at most 50, more are noted
// in `cut`) and the count the load page takes over.
void ReadLoadRows(ProjectFile& file, const QString& position,
                  const std::optional<Menu07BelastungRow>& loadPage, const ReadContext& context,
                  PositionRows& rows, std::vector<TruncatedRows>& cut);
// The stored values of the first row of each table of a position's reading
// that holds one row per position, by table, as the file gave them.
using FirstRowValues = QHash<QString, RowValues>;
// The rows choosing the position reads; with `first`, the stored values of
// its one-row tables' rows as well.
PositionRows ReadPositionRows(ProjectFile& file, const QString& position, int variant,
                              const ReadContext& context, std::vector<TruncatedRows>& cut,
                              FirstRowValues* first = nullptr);
// Reads again into `rows` (read of the position with the variant before)
// the parts of it that come from `tables`, as ReadPositionRows reads them;
// false, reading nothing, when a table is none a position's reading reads
// (the position list among them).
bool ReadPositionTablesAgain(ProjectFile& file, const QSet<QString>& tables, const QString& position,
                             int variant, const ReadContext& context, PositionRows& rows,
                             FirstRowValues* first = nullptr);
// The row of a one-row `table` into `rows` from its stored values, as a read
// of them makes it; false when the variant's reading reads no such row.
// Throws ProjectFileError where a read refuses the values.
bool DecodePositionRow(const QString& table, const RowValues& stored, int variant, const ReadContext& context,
                       PositionRows& rows);
void ApplyPositionRows(PageRowAccess& pages, const PositionRows& rows, int variant);
// Open's check of every position but the one `read` whole: each table read
// once, every value a read changes noted in `context` (the notes of a table
// kept only for the positions whose bracket variant uses it) and every list
// longer than its page takes in `cut`, as choosing each position would.
void CheckEveryPosition(ProjectFile& file, const std::vector<Menu01PositionRow>& positions, const QString& read,
                        const ReadContext& context, std::vector<TruncatedRows>& cut);

} // namespace brevanto
