#pragma once
// What the program last read from the project file, or wrote to it, for
// the position the pages show: the rows the pages started from, the
// engineer's writes since with the values they replaced, and the rows
// known to stand for the file while no other program changed it. A value
// of a page that differs from what is held is the engineer's change; a
// value of the file that differs from it is another program's. A file
// another program put under the name that holds one of the values the
// engineer's writes replaced is a copy taken before them: the values
// written go into it again.

#include "project/PositionRows.h"
#include "project/ProjectFile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace brevanto {

// The numbers of a load row, each with the decimals the grid shows it with.
struct LoadNumber {
    float Menu07LastGridRow::*member;
    const char* column;
    int decimals;
};
inline constexpr LoadNumber kLoadNumbers[] = {
    {&Menu07LastGridRow::KraftN, "KraftN", 2},   {&Menu07LastGridRow::KraftVy, "KraftVy", 2},
    {&Menu07LastGridRow::KraftVx, "KraftVx", 2}, {&Menu07LastGridRow::KraftX1, "KraftX1", 0},
    {&Menu07LastGridRow::LastNg, "LastNg", 2},   {&Menu07LastGridRow::LastNq, "LastNq", 2},
    {&Menu07LastGridRow::LastVyg, "LastVyg", 2}, {&Menu07LastGridRow::LastVyq, "LastVyq", 2},
    {&Menu07LastGridRow::LastVxg, "LastVxg", 2}, {&Menu07LastGridRow::LastVxq, "LastVxq", 2},
    {&Menu07LastGridRow::KraftX2, "KraftX2", 0},
};

class HeldFileRows {
public:
    // The row of a table as the program last read it onto the page or
    // wrote it from there, as a read of it gives it: what the page started
    // from. With where the file's rows stood then: while they stand there,
    // the next write of the table compares the page with it instead of
    // reading the row again (none: the row is read).
    struct HeldRow {
        QString position;
        bool additionalConcrete = false;
        RowValues values;
        std::optional<ProjectFile::ContentMark> mark;
        // The transactions this connection had undone then: one undone
        // since may have taken back a write the row holds, and the page
        // then starts from what the file holds.
        qint64 undone = -1;
    };
    // The load rows of a position as the program last read them onto the
    // load grid or wrote them from there (`stored`, as a read gives them),
    // and the grid's rows as it showed them then (`shown`): a load value the
    // grid shows as it showed it then keeps the value the file holds, so
    // that the grid's whole millimetres and hundredths never round a stored
    // value the engineer did not type.
    struct HeldLoads {
        QString position;
        QList<Menu07LastGridRow> stored;
        QList<Menu07LastGridRow> shown;
        qint64 undone = -1; // as HeldRow::undone
        // The entry the grid showed them under (BemesEnable): under the
        // other one its design columns showed loads derived from the parts.
        int designEntry = 1;
    };
    // The general bracket's bolt rows of a position as the program last
    // read them onto the bolt grid or wrote them from there (`stored`, as a
    // read gives them), and the grid's rows as it showed them then
    // (`shown`), as HeldLoads.
    struct HeldBolts {
        QString position;
        QList<Menu09_3BoltGridRow> stored;
        QList<Menu09_3BoltGridRow> shown;
        qint64 undone = -1; // as HeldRow::undone
    };
    // The bolt grid's rows `grid` as it shows the rows `stored` (sorted by
    // place), in the order of `stored`: the grid row of each stored row.
    static QList<Menu09_3BoltGridRow> BoltGridInStoredOrder(const QList<Menu09_3BoltGridRow>& stored,
                                                            const QList<Menu09_3BoltGridRow>& grid);
    // A value a page write stored for the current position since its rows
    // were read, with the values the file held before.
    struct OwnWrite {
        QString table;
        QString position;
        std::size_t column = 0;
        QList<QVariant> replaced; // the values the writes replaced, the latest last
        QVariant written;         // as a read of the file gives it back
        qint64 order = 0;         // the page write that stored it, counted
    };
    // The load rows of a position as the file held them before each of the
    // grid's writes since they were read, the latest last.
    struct LoadsReplaced {
        QString position;
        QList<QList<Menu07LastGridRow>> rows;
    };
    // The general bracket's bolt places of a position as the file held them
    // before each of the bolt grid's writes since the rows were read (the
    // latest last), and the rows as last written.
    struct BoltsReplaced {
        QString position;
        QList<QList<float>> places;
        QList<Menu09_3BoltGridRow> written;
    };
    // The current position's rows as the last read of them gave them (the
    // stored values of its one-row tables' rows as well), where the file's
    // rows stood then, and its size: while they stand there, they answer
    // for the file without reading it. A page write of one table moves the
    // mark by this connection's changes alone: the mark follows it, and the
    // row takes the values written where a read would give them as
    // written, else the table is read again at the next answer.
    struct KnownPositionRows {
        QString position;
        bool additionalConcrete = false;
        ProjectFile::ContentMark mark;
        qint64 fileSize = -1;
        std::pair<PositionRows, int> rows;
        FirstRowValues first;
        QSet<QString> written;   // tables written since and not yet read again
        QSet<QString> undecoded; // tables whose row takes the values written
        // A write may leave the rows otherwise than bound, uncounted (a
        // trigger or a table ignoring or replacing rows): every table
        // written is read again.
        bool writesMayActUncounted = true;
    };

    // Values kept of what own writes replaced, per field or load list.
    static constexpr qsizetype kReplacedKept = 8;

    static bool SameLoadNumbers(const QList<Menu07LastGridRow>& a, const QList<Menu07LastGridRow>& b);

    QHash<QString, HeldRow>& rows() { return rows_; } // by table
    const QHash<QString, HeldRow>& rows() const { return rows_; }
    std::optional<HeldLoads>& loads() { return loads_; }
    const std::optional<HeldLoads>& loads() const { return loads_; }
    std::optional<HeldBolts>& bolts() { return bolts_; }
    const std::vector<OwnWrite>& ownWrites() const { return ownWrites_; }
    const std::optional<LoadsReplaced>& loadsBeforeOwnWrites() const { return loadsBeforeOwnWrites_; }
    const std::optional<BoltsReplaced>& boltsBeforeOwnWrites() const { return boltsBeforeOwnWrites_; }
    std::optional<KnownPositionRows>& known() { return known_; }

    // The rows the pages started from belong to another file: all but the
    // known rows are forgotten.
    void forgetPagesStart();
    // The one-row tables' rows of a position just read onto the pages, as
    // the rows every later write of them starts from; the engineer's
    // writes before are forgotten. `undone` as HeldRow::undone.
    void holdRowsRead(const QString& position, bool additionalConcrete, const PositionRows& rows, qint64 undone);
    // Whether the engineer wrote anything a file put under the name may lack.
    bool hasOwnWrites() const { return !ownWrites_.empty() || loadsBeforeOwnWrites_ || boltsBeforeOwnWrites_; }
    // The file under the name holds the engineer's writes now.
    void forgetOwnWrites();
    // Whether a page write stored the column `column` of `table` for `position`.
    bool writtenHere(const QString& table, const QString& position, std::size_t column) const;
    // Another program renamed the position `current` to `name`: what is held
    // of it follows the new name; the known rows are read again.
    void renamePosition(const QString& current, const QString& name);
    // A page write stored the columns at `places` of `written` over
    // `before`; the values at `takenUp` are another program's the page took.
    void noteOwnWrites(const TableDef& table, const QString& position, const RowValues& before,
                       const RowValues& written, const std::vector<std::size_t>& places,
                       const std::vector<std::size_t>& takenUp);
    // A page write of the columns at `places` of `values` into `table`'s
    // rows of `position` changed `changed` rows of `file` since the mark
    // `before`.
    void noteOwnRowWrite(const ProjectFile& file, const TableDef& table, const QString& position,
                         const RowValues& values, const std::vector<std::size_t>& places,
                         const std::optional<ProjectFile::ContentMark>& before, qint64 changed);
    // The load grid's write replaced the rows `now` of `position`.
    void noteLoadsReplaced(const QString& position, const QList<Menu07LastGridRow>& now);
    // The bolt grid's write replaced the places `before` of `position` by `rows`.
    void noteBoltsReplaced(const QString& position, const QList<float>& before,
                           const std::vector<Menu09_3BoltGridRow>& rows);

private:
    // The known stored values of `table`'s row take the values written (the
    // row is made of them at the next answer); false where a read
    // might give another value than the one bound (a text changed, a column
    // of text, NULL) or the row is not known.
    bool takeOwnRowWrite(const TableDef& table, const QString& position, const RowValues& values,
                         const std::vector<std::size_t>& places);

    QHash<QString, HeldRow> rows_;
    std::optional<HeldLoads> loads_;
    std::optional<HeldBolts> bolts_;
    qint64 ownWritesCounted_ = 0;
    std::vector<OwnWrite> ownWrites_;
    std::optional<LoadsReplaced> loadsBeforeOwnWrites_;
    std::optional<BoltsReplaced> boltsBeforeOwnWrites_;
    std::optional<KnownPositionRows> known_;
};

// For each of a grid's rows `page` now, the row of its rows `held` (as it
// showed them then) it stood in, -1 for none. A row at a place the grid
// showed stands where it showed it (a sort moves the rows), every held
// row taken once; the rows left, with a place typed, stand in the held
// rows left, in order: a typed place sorted before an untouched row
// never takes that row's place.
template <class Row>
std::vector<int> HeldRowsOf(const QList<Row>& held, float Row::*place, const QList<Row>& page)
{
    std::vector<int> from(std::size_t(page.size()), -1);
    std::vector<bool> used(std::size_t(held.size()), false);
    for (qsizetype i = 0; i < page.size(); ++i)
        for (qsizetype k = 0; k < held.size(); ++k)
            if (!used[std::size_t(k)] && held[k].*place == page[i].*place) {
                from[std::size_t(i)] = int(k);
                used[std::size_t(k)] = true;
                break;
            }
    qsizetype k = 0;
    for (int& f : from) {
        if (f >= 0)
            continue;
        while (k < held.size() && used[std::size_t(k)])
            ++k;
        if (k == held.size())
            break;
        f = int(k);
        used[std::size_t(k)] = true;
    }
    return from;
}

// The places along the bracket of bolt rows, in their order.
QList<float> BoltPlaces(const auto& rows)
{
    QList<float> places;
    for (const Menu09_3BoltGridRow& row : rows)
        places << row.KonBoltX;
    return places;
}

} // namespace brevanto
