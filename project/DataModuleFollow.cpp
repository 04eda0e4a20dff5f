// The file under the project's name as the program follows it: another
// program (a sync tool, an editor saving by rename) may put another file
// there at any time. Where the program trusts what it read, and before it
// writes, it moves to that file, brings into it the values the engineer
// wrote into the one replaced that a copy taken before their writes lacks,
// naming each with the value it found, and reads its position list again.
// A position the copy holds under another name keeps the engineer's
// entries; one the copy lacks has them named, none dropped unsaid.

#include "project/DataModule.h"

#include "design/DesignState.h"
#include "project/PositionRows.h"

#include <QMap>

#include <algorithm>
#include <stdexcept>

namespace brevanto {

bool TDataModule1::FollowFileUnderName()
{
    const Followed followed = followReplacement();
    tellChangesElsewhere();
    return followed.moved;
}

template <class Row>
std::optional<RowValues> TDataModule1::rowOfOwnWrites(const QString& position, const ReadContext& context)
{
    const TableDef& table = TableOf<Row>();
    if (std::none_of(held_.ownWrites().begin(), held_.ownWrites().end(),
                     [&](const HeldFileRows::OwnWrite& w) { return w.table == table.name && w.position == position; }))
        return std::nullopt;
    const std::optional<Row> stored = file_->readOne<Row>(position, context);
    if (!stored)
        return std::nullopt;
    return EncodeRow(*stored);
}

template <class Row>
void TDataModule1::latestOwnWriteHeld(const QString& position, const ReadContext& context, qint64& latest)
{
    const TableDef& table = TableOf<Row>();
    const std::optional<RowValues> row = rowOfOwnWrites<Row>(position, context);
    if (!row)
        return;
    const RowValues& values = *row;
    for (const HeldFileRows::OwnWrite& w : held_.ownWrites())
        if (w.table == table.name && w.position == position && w.column < values.size()
            && values[w.column] == w.written && !w.replaced.contains(w.written))
            latest = std::max(latest, w.order);
}

template <class Row>
void TDataModule1::rewriteOwnWritesOf(const QString& position, const ReadContext& context, qint64 after)
{
    const TableDef& table = TableOf<Row>();
    // Without a row of the position the page's next write puts one in.
    std::optional<RowValues> row = rowOfOwnWrites<Row>(position, context);
    if (!row)
        return;
    RowValues& values = *row;
    QStringList columns;
    for (const HeldFileRows::OwnWrite& w : held_.ownWrites()) {
        if (w.table != table.name || w.position != position || w.column >= values.size())
            continue;
        // Holding a value from before one of the engineer's writes, the
        // file is a copy taken before it: the value written goes into it
        // again. Any other value the other program wrote itself; the page's
        // next write takes it up and names it, as a change in place.
        const QVariant now = values[w.column];
        if (now == w.written || !w.replaced.contains(now))
            continue;
        // The file holds a value the engineer wrote later: the copy was
        // taken after this write, and the other program set the field back
        // on purpose. The page's next write takes it up and names it.
        if (w.order < after)
            continue;
        values[w.column] = w.written;
        columns << table.columns[w.column].name;
        // A colleague who set the field back to that value on purpose left
        // the same file: the value alone cannot tell, so the engineer reads
        // both.
        changedElsewhere_ << text("MsgOwnValueWrittenAgainLine", {fieldText(table.name, table.columns[w.column].name),
                                                                   ValueText(now), ValueText(w.written)});
    }
    if (!columns.isEmpty())
        file_->updateValues(table, values, columns, position);
}

void TDataModule1::rewriteOwnLoadRows(const QString& position, const ReadContext& context)
{
    if (!held_.loadsBeforeOwnWrites() || !held_.loads() || held_.loadsBeforeOwnWrites()->position != position
        || held_.loads()->position != position)
        return;
    // The load rows as they stood before one of the grid's writes: a copy
    // taken before it. The rows as written go in again, whole.
    const std::vector<Menu07LastGridRow> read = file_->read<Menu07LastGridRow>(position, context);
    const QList<Menu07LastGridRow> now(read.begin(), read.end());
    const QList<QList<Menu07LastGridRow>>& replaced = held_.loadsBeforeOwnWrites()->rows;
    if (std::any_of(replaced.begin(), replaced.end(), [&](const auto& rows) { return HeldFileRows::SameLoadNumbers(now, rows); })
        && !HeldFileRows::SameLoadNumbers(now, held_.loads()->stored)) {
        file_->replace(position, std::vector<Menu07LastGridRow>(held_.loads()->stored.begin(), held_.loads()->stored.end()));
        changedElsewhere_ << loadsWrittenAgainLines(now, held_.loads()->stored);
    }
}

void TDataModule1::rewriteOwnBoltRows(const QString& position, const ReadContext& context)
{
    if (!held_.boltsBeforeOwnWrites() || held_.boltsBeforeOwnWrites()->position != position
        || !file_->hasTable(TableOf<Menu09_3BoltGridRow>().name))
        return;
    // The bolt rows as they stood before one of the grid's writes: a copy
    // taken before it. The rows as written go in again, whole.
    const HeldFileRows::BoltsReplaced& own = *held_.boltsBeforeOwnWrites();
    const std::vector<Menu09_3BoltGridRow> now = file_->read<Menu09_3BoltGridRow>(position, context);
    QList<float> places;
    for (const Menu09_3BoltGridRow& row : now)
        places << row.KonBoltX;
    QList<float> written;
    for (const Menu09_3BoltGridRow& row : own.written)
        written << row.KonBoltX;
    if (places == written || !own.places.contains(places))
        return;
    file_->replace(position, std::vector<Menu09_3BoltGridRow>(own.written.begin(), own.written.end()));
    const QString table = TableOf<Menu09_3BoltGridRow>().name;
    const QString field = fieldText(table, QStringLiteral("KonBoltX"));
    if (places.size() != written.size()) {
        changedElsewhere_ << text("MsgOwnRowsWrittenAgainLine",
                                  {fieldText(table, QStringLiteral("BoltNames")), QString::number(places.size()),
                                   QString::number(written.size())});
        return;
    }
    for (qsizetype i = 0; i < places.size(); ++i)
        if (places[i] != written[i])
            changedElsewhere_ << text("MsgOwnValueWrittenAgainLine",
                                      {field + QStringLiteral(", ") + own.written[i].BoltNames, ValueText(places[i]),
                                       ValueText(written[i])});
}

template <class Each>
void TDataModule1::forEachPositionTable(Each each)
{
    each(Menu02SchieneschraubeRow{});
    each(Menu03BetonRow{});
    each(Menu04BewehrungRow{});
    each(Menu05ZulagebewehrungRow{});
    each(Menu06RbewehrungRow{});
    each(Menu07BelastungRow{});
    if (file_->hasTable(TableOf<Menu09_1KonsolenabmessungenRow>().name)) {
        each(Menu09_1KonsolenabmessungenRow{});
        each(Menu10_1KonsolenBelastungRow{});
    }
    if (file_->hasTable(TableOf<Menu09_2KonsolenabmessungenRow>().name)) {
        each(Menu09_2KonsolenabmessungenRow{});
        each(Menu10_2KonsolenBelastungRow{});
    }
    if (file_->hasTable(TableOf<Menu09_3KonsolenabmessungenRow>().name)) {
        each(Menu09_3KonsolenabmessungenRow{});
        each(Menu10_3KonsolenBelastungRow{});
    }
}

template <class Row>
void TDataModule1::compareHeldRowUnder(const QString& position, const QString& name, const ReadContext& context,
                                       bool& compared, bool& differs)
{
    const TableDef& table = TableOf<Row>();
    const auto held = held_.rows().constFind(table.name);
    if (differs || held == held_.rows().constEnd() || held->position != position
        || held->additionalConcrete != context.additionalConcrete)
        return;
    const std::optional<Row> stored = file_->readOne<Row>(name, context);
    const RowValues now = stored ? EncodeRow(*stored) : RowValues{};
    compared = true;
    if (now.size() != held->values.size()) {
        differs = true;
        return;
    }
    for (std::size_t c = 0; c < now.size() && c < table.columns.size() && !differs; ++c) {
        if (table.columns[c].name == QLatin1String("PositionNames"))
            continue;
        // A field the engineer wrote holds, in a copy taken before the
        // write, the value it replaced.
        differs = !held_.writtenHere(table.name, position, c) && now[c] != held->values[c];
    }
}

bool TDataModule1::holdsRowsOfUnder(const QString& position, const QString& name)
{
    const ReadContext context = readContext();
    bool compared = false;
    bool differs = false;
    forEachPositionTable(
        [&](auto row) { compareHeldRowUnder<decltype(row)>(position, name, context, compared, differs); });
    return compared && !differs;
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
    QStringList unsaved;
    try {
        unsaved = followPositionOfPages();
    } catch (const ProjectFileError&) {
        // A list that cannot be read stays as shown; Open names what it holds.
    }
    if (held_.hasOwnWrites()) {
        const QString position = currentPosition();
        const ReadContext context = readContext();
        try {
            ProjectFile::Transaction t(*file_, ProjectFile::Transaction::Lock::AtFirstWrite);
            // A position the file no longer lists takes no rows: they would
            // stand under a name no position carries (its entries are named).
            if (file_->countRows(TableOf<Menu01PositionRow>(), position) > 0) {
                qint64 latest = 0;
                forEachPositionTable([&](auto row) { latestOwnWriteHeld<decltype(row)>(position, context, latest); });
                forEachPositionTable([&](auto row) { rewriteOwnWritesOf<decltype(row)>(position, context, latest); });
                rewriteOwnLoadRows(position, context);
                rewriteOwnBoltRows(position, context);
            }
            t.commit();
            // The file under the name holds the engineer's values now: a
            // later copy of it that holds a value they replaced is the
            // other program's newer work, which the page writes take up
            // and name.
            held_.forgetOwnWrites();
        } catch (const ProjectFileError& e) {
            // The values stay on the pages; the next write of each brings it.
            changedElsewhere_.clear();
            unwrittenChange_ = true;
            reportChangeFailure(e);
        }
    }
    try {
        followed.positionGone = !readPositionListAgain(unsaved);
    } catch (const ProjectFileError&) {
        // A list that cannot be read stays as shown; Open names what it holds.
    }
    return followed;
}

template <class Row>
void TDataModule1::noteUnsavedOnPage(const Row& onPage, const QString& position, QMap<QString, QString>& lines) const
{
    const TableDef& table = TableOf<Row>();
    const auto held = held_.rows().constFind(table.name);
    if (held == held_.rows().constEnd() || held->position != position)
        return;
    const RowValues shown = EncodeRow(onPage);
    if (shown.size() != held->values.size())
        return;
    // A value the page shows otherwise than the row it started from is one
    // the engineer typed and the page has not written yet.
    for (std::size_t c = 0; c < shown.size() && c < table.columns.size(); ++c)
        if (table.columns[c].name != QLatin1String("PositionNames") && shown[c] != held->values[c])
            lines.insert(table.name + QLatin1Char('.') + table.columns[c].name,
                         text("MsgUnsavedValueLine", {fieldText(table.name, table.columns[c].name), ValueText(shown[c])}));
}

QStringList TDataModule1::followPositionOfPages()
{
    if (!pages_ || servedName_)
        return {};
    const QString current = currentPosition();
    const std::vector<Menu01PositionRow> rows = file_->read<Menu01PositionRow>(std::nullopt, readContext());
    if (rows.empty() || std::any_of(rows.begin(), rows.end(), [&](const Menu01PositionRow& p) {
            return p.PositionNames == current;
        }))
        return {};
    const QList<Menu01PositionRow> shown = pages_->PositionList();
    qsizetype at = -1;
    bool renamed = qsizetype(rows.size()) == shown.size();
    for (qsizetype i = 0; renamed && i < shown.size(); ++i) {
        if (rows[std::size_t(i)].PositionNames == shown[i].PositionNames)
            continue;
        renamed = at < 0 && shown[i].PositionNames == current;
        at = i;
    }
    // The same place of the list under another name, holding the
    // position's rows: the other program renamed the position. One put in
    // the place of a removed one is another position, which the engineer's
    // entries never reach.
    if (renamed && at >= 0 && holdsRowsOfUnder(current, rows[std::size_t(at)].PositionNames)) {
        // The engineer's entries belong to it still;
        // the writes the file followed lacks go into its rows, and the
        // pages' next writes go there too.
        const QString name = rows[std::size_t(at)].PositionNames;
        held_.renamePosition(current, name);
        if (namedAtOpen_.remove(current))
            namedAtOpen_.insert(name);
        const QList<Menu01PositionRow> list(rows.begin(), rows.end());
        positionOrder_.clear();
        for (const Menu01PositionRow& p : list)
            positionOrder_.insert(p.PositionNames, positionOrder_.size());
        {
            RowWriteGuard guard(*this);
            pages_->ApplyPositionListToPages(list, name);
        }
        changedElsewhere_ << text("MsgPositionRenamedElsewhereLine", {current, name});
        return {};
    }
    // Removed: what the engineer entered on it is named, as it will not be
    // written to a position the file no longer holds. By table and
    // column, a value still on the page before the one written earlier.
    QMap<QString, QString> lines;
    for (const HeldFileRows::OwnWrite& w : held_.ownWrites()) {
        if (w.position != current)
            continue;
        const auto& all = AllTables();
        const auto found = std::find_if(all.begin(), all.end(), [&](const TableDef* t) { return t->name == w.table; });
        if (found == all.end() || w.column >= (*found)->columns.size())
            continue;
        const TableDef* table = *found;
        lines.insert(w.table + QLatin1Char('.') + table->columns[w.column].name,
                     text("MsgUnsavedValueLine", {fieldText(w.table, table->columns[w.column].name), ValueText(w.written)}));
    }
    noteUnsavedOnPage(pages_->ReadMenu02SchieneschraubeFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu03BetonFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu04BewehrungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu05ZulagebewehrungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu06RbewehrungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu07BelastungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu09_1KonsolenabmessungenFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu09_2KonsolenabmessungenFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu09_3KonsolenabmessungenFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu10_1KonsolenBelastungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu10_2KonsolenBelastungFromPages(), current, lines);
    noteUnsavedOnPage(pages_->ReadMenu10_3KonsolenBelastungFromPages(), current, lines);
    QStringList named = lines.values();
    if (held_.loads() && held_.loads()->position == current) {
        QList<Menu07LastGridRow> grid = pages_->ReadMenu07LastGridFromPages();
        for (Menu07LastGridRow& row : grid)
            row.KraftX2 = row.KraftX1;
        if ((held_.loadsBeforeOwnWrites() && held_.loadsBeforeOwnWrites()->position == current)
            || !HeldFileRows::SameLoadNumbers(grid, held_.loads()->shown))
            named << text("MsgUnsavedRowsLine", {fieldText(TableOf<Menu07LastGridRow>().name, QStringLiteral("LastNames")),
                                                 QString::number(grid.size())});
    }
    if (held_.boltsBeforeOwnWrites() && held_.boltsBeforeOwnWrites()->position == current)
        named << text("MsgUnsavedRowsLine", {fieldText(TableOf<Menu09_3BoltGridRow>().name, QStringLiteral("BoltNames")),
                                             QString::number(held_.boltsBeforeOwnWrites()->written.size())});
    return named;
}

bool TDataModule1::readPositionListAgain(const QStringList& unsaved)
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
    QString message = text("MsgPositionGoneElsewhere", {current, list.front().PositionNames});
    if (!unsaved.isEmpty())
        message += QLatin1Char('\n') + text("MsgUnsavedOfGonePosition", {current}) + QLatin1Char('\n')
                   + unsaved.join(QLatin1Char('\n'));
    showMessage(message);
    try {
        LoadCurrentPosition();
    } catch (const std::runtime_error& e) {
        showMessage(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace brevanto
