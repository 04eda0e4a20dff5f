// The file under the project's name as the program follows it: another
// program (a sync tool, an editor saving by rename) may put another file
// there at any time. Where the program trusts what it read, and before it
// writes, it moves to that file, brings into it the values the engineer
// wrote into the one replaced that a copy taken before their writes lacks,
// and reads its position list again.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <algorithm>
#include <stdexcept>

namespace brevanto {

bool TDataModule1::FollowFileUnderName()
{
    const Followed followed = followReplacement();
    tellChangesElsewhere();
    return followed.moved;
}

void TDataModule1::noteOwnWrites(const TableDef& table, const QString& position, const RowValues& before,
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
    }
}

template <class Row>
void TDataModule1::rewriteOwnWritesOf(const QString& position, const ReadContext& context)
{
    const TableDef& table = TableOf<Row>();
    if (std::none_of(ownWrites_.begin(), ownWrites_.end(),
                     [&](const OwnWrite& w) { return w.table == table.name && w.position == position; }))
        return;
    // Without a row of the position the page's next write puts one in.
    const std::optional<Row> stored = file_->readOne<Row>(position, context);
    if (!stored)
        return;
    RowValues values = EncodeRow(*stored);
    QStringList columns;
    for (const OwnWrite& w : ownWrites_) {
        if (w.table != table.name || w.position != position || w.column >= values.size())
            continue;
        // Holding a value from before one of the engineer's writes, the
        // file is a copy taken before it: the value written goes into it
        // again. Any other value the other program wrote itself; the page's
        // next write takes it up and names it, as a change in place.
        const QVariant now = values[w.column];
        if (now == w.written || !w.replaced.contains(now))
            continue;
        values[w.column] = w.written;
        columns << table.columns[w.column].name;
    }
    if (!columns.isEmpty())
        file_->updateValues(table, values, columns, position);
}

void TDataModule1::rewriteOwnLoadRows(const QString& position, const ReadContext& context)
{
    if (!loadsBeforeOwnWrites_ || !heldLoads_ || loadsBeforeOwnWrites_->position != position
        || heldLoads_->position != position)
        return;
    // The load rows as they stood before one of the grid's writes: a copy
    // taken before it. The rows as written go in again, whole.
    const std::vector<Menu07LastGridRow> read = file_->read<Menu07LastGridRow>(position, context);
    const QList<Menu07LastGridRow> now(read.begin(), read.end());
    const QList<QList<Menu07LastGridRow>>& replaced = loadsBeforeOwnWrites_->rows;
    if (std::any_of(replaced.begin(), replaced.end(), [&](const auto& rows) { return SameLoadNumbers(now, rows); })
        && !SameLoadNumbers(now, heldLoads_->stored))
        file_->replace(position, std::vector<Menu07LastGridRow>(heldLoads_->stored.begin(), heldLoads_->stored.end()));
}

TDataModule1::Followed TDataModule1::followReplacement()
{
    Followed followed;
    if (!file_ || !file_->isOpen())
        return followed;
    try {
        followed.moved = file_->followFileUnderName();
    } catch (const ProjectFileError&) {
        // The file under the name is no project file: the program stays on
        // what it read, and the next write names the replacement.
        return followed;
    }
    if (!followed.moved)
        return followed;
    if (!ownWrites_.empty() || loadsBeforeOwnWrites_) {
        const QString position = currentPosition();
        const ReadContext context = readContext();
        try {
            ProjectFile::Transaction t(*file_, ProjectFile::Transaction::Lock::AtFirstWrite);
            rewriteOwnWritesOf<Menu02SchieneschraubeRow>(position, context);
            rewriteOwnWritesOf<Menu03BetonRow>(position, context);
            rewriteOwnWritesOf<Menu04BewehrungRow>(position, context);
            rewriteOwnWritesOf<Menu05ZulagebewehrungRow>(position, context);
            rewriteOwnWritesOf<Menu06RbewehrungRow>(position, context);
            rewriteOwnWritesOf<Menu07BelastungRow>(position, context);
            if (file_->hasTable(TableOf<Menu09_1KonsolenabmessungenRow>().name)) {
                rewriteOwnWritesOf<Menu09_1KonsolenabmessungenRow>(position, context);
                rewriteOwnWritesOf<Menu10_1KonsolenBelastungRow>(position, context);
            }
            if (file_->hasTable(TableOf<Menu09_2KonsolenabmessungenRow>().name)) {
                rewriteOwnWritesOf<Menu09_2KonsolenabmessungenRow>(position, context);
                rewriteOwnWritesOf<Menu10_2KonsolenBelastungRow>(position, context);
            }
            if (file_->hasTable(TableOf<Menu09_3KonsolenabmessungenRow>().name)) {
                rewriteOwnWritesOf<Menu09_3KonsolenabmessungenRow>(position, context);
                rewriteOwnWritesOf<Menu10_3KonsolenBelastungRow>(position, context);
            }
            rewriteOwnLoadRows(position, context);
            t.commit();
            // The file under the name holds the engineer's values now: a
            // later copy of it that holds a value they replaced is the
            // other program's newer work, which the page writes take up
            // and name.
            ownWrites_.clear();
            loadsBeforeOwnWrites_.reset();
        } catch (const ProjectFileError& e) {
            // The values stay on the pages; the next write of each brings it.
            changedElsewhere_.clear();
            unwrittenChange_ = true;
            reportChangeFailure(e);
        }
    }
    try {
        followed.positionGone = !readPositionListAgain();
    } catch (const ProjectFileError&) {
        // A list that cannot be read stays as shown; Open names what it holds.
    }
    return followed;
}

bool TDataModule1::readPositionListAgain()
{
    if (!pages_)
        return true;
    const std::vector<Menu01PositionRow> rows = file_->read<Menu01PositionRow>(std::nullopt, readContext());
    // A file of no position is refused when it is opened; the list stays.
    if (rows.empty())
        return true;
    const QList<Menu01PositionRow> list(rows.begin(), rows.end());
    const QList<Menu01PositionRow> shown = pages_->PositionList();
    if (list == shown)
        return true;
    const QString current = currentPosition();
    const bool kept = std::any_of(list.begin(), list.end(),
                                  [&](const Menu01PositionRow& p) { return p.PositionNames == current; });
    positionOrder_.clear();
    for (const Menu01PositionRow& p : list)
        positionOrder_.insert(p.PositionNames, positionOrder_.size());
    {
        RowWriteGuard guard(*this);
        pages_->ApplyPositionListToPages(list, kept ? current : list.front().PositionNames);
    }
    if (kept)
        return true;
    // The position worked on is gone (removed or renamed by the other
    // program): the first one of the file is shown, read whole.
    showMessage(text("MsgPositionGoneElsewhere", {current, list.front().PositionNames}));
    try {
        LoadCurrentPosition();
    } catch (const std::runtime_error& e) {
        showMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace brevanto
