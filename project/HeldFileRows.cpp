#include "project/HeldFileRows.h"

#include "design/LoadLayout.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace brevanto {

bool HeldFileRows::SameLoadNumbers(const QList<Menu07LastGridRow>& a, const QList<Menu07LastGridRow>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return std::all_of(std::begin(kLoadNumbers), std::end(kLoadNumbers),
                                  [&](const LoadNumber& n) { return x.*n.member == y.*n.member; });
           });
}

QList<Menu09_3BoltGridRow> HeldFileRows::BoltGridInStoredOrder(const QList<Menu09_3BoltGridRow>& stored,
                                                               const QList<Menu09_3BoltGridRow>& grid)
{
    if (grid.size() > stored.size())
        return grid;
    // The grid shows the first of the stored places in the order they
    // stand on the plate: its row j is the stored row order[j] (numbered
    // from 1).
    std::vector<float> places(1);
    for (const Menu09_3BoltGridRow& row : stored.mid(0, grid.size()))
        places.push_back(row.KonBoltX);
    const std::vector<int> order = PlaceOrder(places.data(), int(grid.size()));
    QList<Menu09_3BoltGridRow> shown = grid;
    for (qsizetype j = 0; j < grid.size(); ++j)
        shown[order[std::size_t(j)] - 1] = grid[j];
    return shown;
}

void HeldFileRows::forgetPagesStart()
{
    rows_.clear();
    loads_.reset();
    bolts_.reset();
    forgetOwnWrites();
}

void HeldFileRows::forgetOwnWrites()
{
    ownWrites_.clear();
    loadsBeforeOwnWrites_.reset();
    boltsBeforeOwnWrites_.reset();
}

void HeldFileRows::holdRowsRead(const QString& position, bool additionalConcrete, const PositionRows& rows,
                                qint64 undone)
{
    rows_.clear();
    forgetOwnWrites();
    // Without a mark: the file may have changed since the rows were read,
    // and the first write of each reads its row.
    const auto hold = [&](const auto& row) {
        if (!row)
            return;
        try {
            rows_.insert(TableOf<std::decay_t<decltype(*row)>>().name,
                         {position, additionalConcrete, EncodeRow(*row), std::nullopt, undone});
        } catch (const ProjectFileError&) {
            // A value no write could store (a recorded class read as no
            // number): the row's first write compares the page with the file.
        }
    };
    hold(rows.m02);
    hold(rows.m03);
    hold(rows.m04);
    hold(rows.m05);
    hold(rows.m06);
    hold(rows.m07);
    hold(rows.m09_1);
    hold(rows.m09_2);
    hold(rows.m09_3);
    hold(rows.m10_1);
    hold(rows.m10_2);
    hold(rows.m10_3);
}

bool HeldFileRows::writtenHere(const QString& table, const QString& position, std::size_t column) const
{
    return std::any_of(ownWrites_.begin(), ownWrites_.end(), [&](const OwnWrite& w) {
        return w.table == table && w.position == position && w.column == column;
    });
}

void HeldFileRows::renamePosition(const QString& current, const QString& name)
{
    for (OwnWrite& w : ownWrites_)
        if (w.position == current)
            w.position = name;
    for (HeldRow& held : rows_)
        if (held.position == current)
            held.position = name;
    if (loadsBeforeOwnWrites_ && loadsBeforeOwnWrites_->position == current)
        loadsBeforeOwnWrites_->position = name;
    if (loads_ && loads_->position == current)
        loads_->position = name;
    if (bolts_ && bolts_->position == current)
        bolts_->position = name;
    if (boltsBeforeOwnWrites_ && boltsBeforeOwnWrites_->position == current)
        boltsBeforeOwnWrites_->position = name;
    known_.reset();
}

void HeldFileRows::noteOwnWrites(const TableDef& table, const QString& position, const RowValues& before,
                                 const RowValues& written, const std::vector<std::size_t>& places,
                                 const std::vector<std::size_t>& takenUp)
{
    const auto find = [&](std::size_t c) {
        return std::find_if(ownWrites_.begin(), ownWrites_.end(), [&](const OwnWrite& w) {
            return w.column == c && w.table == table.name && w.position == position;
        });
    };
    // Another program's value the page took up stands instead of the
    // engineer's earlier one.
    for (const std::size_t c : takenUp)
        if (const auto at = find(c); at != ownWrites_.end())
            ownWrites_.erase(at);
    ++ownWritesCounted_;
    for (const std::size_t c : places) {
        if (c >= before.size() || c >= written.size())
            continue;
        // A copy taken before any of the writes holds what one replaced.
        auto at = find(c);
        if (at == ownWrites_.end())
            at = ownWrites_.insert(ownWrites_.end(), {table.name, position, c, {}, {}});
        if (!at->replaced.contains(before[c]))
            at->replaced << before[c];
        if (at->replaced.size() > kReplacedKept)
            at->replaced.removeFirst();
        at->written = written[c];
        at->order = ownWritesCounted_;
    }
}

void HeldFileRows::noteOwnRowWrite(const ProjectFile& file, const TableDef& table, const QString& position,
                                   const RowValues& values, const std::vector<std::size_t>& places,
                                   const std::optional<ProjectFile::ContentMark>& before, qint64 changed)
{
    // Known rows stand for the file only while nothing but this write
    // changed it since they were read.
    if (!known_)
        return;
    if (!before || known_->mark != *before) {
        known_.reset();
        return;
    }
    const ProjectFile::ContentMark after = file.withOwnChanges(*before);
    if (after.undone != before->undone || after.ownChanges != before->ownChanges + changed) {
        known_.reset();
        return;
    }
    known_->mark = after;
    // No row changed: the file holds what it held (a row that held the
    // values already, or one a trigger kept from the write).
    if (changed == 0)
        return;
    if (!takeOwnRowWrite(table, position, values, places))
        known_->written.insert(table.name);
}

bool HeldFileRows::takeOwnRowWrite(const TableDef& table, const QString& position, const RowValues& values,
                                   const std::vector<std::size_t>& places)
{
    KnownPositionRows& known = *known_;
    if (known.writesMayActUncounted || position != known.position || known.written.contains(table.name))
        return false;
    const auto row = known.first.find(table.name);
    if (row == known.first.end())
        return false;
    RowValues& stored = *row;
    // A column added to the file by the write reads as its default then,
    // not as the NULL read before.
    if (std::any_of(stored.begin(), stored.end(), [](const QVariant& v) { return v.isNull() || !v.isValid(); }))
        return false;
    const auto isNumber = [](const QVariant& v) {
        const int type = v.typeId();
        return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    };
    // A number bound where the file held a number before reads back as that
    // number (a column of text would have held the number as text). A text
    // only where it stands as read: a read of another one may take it
    // otherwise (cut, converted by the column).
    for (const std::size_t c : places) {
        if (c >= stored.size() || c >= values.size())
            return false;
        const QVariant& bound = values[c];
        const QVariant& read = stored[c];
        // A negative zero excepted: a column of reals holds it as 0.
        const bool negativeZero =
            bound.typeId() == QMetaType::Double && bound.toDouble() == 0 && std::signbit(bound.toDouble());
        if (!(isNumber(bound) && isNumber(read) && !negativeZero)
            && !(bound.typeId() == QMetaType::QString && read.typeId() == QMetaType::QString
                 && bound.toString() == read.toString()))
            return false;
    }
    for (const std::size_t c : places)
        stored[c] = values[c];
    // The row is made of them when the rows are next asked for.
    known.undecoded.insert(table.name);
    return true;
}

void HeldFileRows::noteLoadsReplaced(const QString& position, const QList<Menu07LastGridRow>& now)
{
    if (!loadsBeforeOwnWrites_ || loadsBeforeOwnWrites_->position != position)
        loadsBeforeOwnWrites_ = LoadsReplaced{position, {}};
    QList<QList<Menu07LastGridRow>>& replaced = loadsBeforeOwnWrites_->rows;
    if (replaced.isEmpty() || !SameLoadNumbers(replaced.last(), now))
        replaced << now;
    if (replaced.size() > kReplacedKept)
        replaced.removeFirst();
}

void HeldFileRows::noteBoltsReplaced(const QString& position, const QList<float>& before,
                                     const std::vector<Menu09_3BoltGridRow>& rows)
{
    // A copy of the file taken before this write holds the places it
    // replaced: followed, it takes the rows written again.
    if (!boltsBeforeOwnWrites_ || boltsBeforeOwnWrites_->position != position)
        boltsBeforeOwnWrites_ = BoltsReplaced{position, {}, {}};
    QList<QList<float>>& replaced = boltsBeforeOwnWrites_->places;
    if (before != BoltPlaces(rows) && !replaced.contains(before))
        replaced << before;
    if (replaced.size() > kReplacedKept)
        replaced.removeFirst();
    boltsBeforeOwnWrites_->written = QList<Menu09_3BoltGridRow>(rows.begin(), rows.end());
}

} // namespace brevanto
