// The statements of the project file: rows written, read, replaced,
// renamed and copied, every value bound, and the copy Save As writes. The
// connection, its transactions and the file's identity are in
// ProjectFile.cpp.

#include "project/ProjectFile.h"
#include "project/ProjectFileInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <sqlite3.h>

namespace brevanto {

USING_PROJECT_FILE_DETAIL

namespace {

// A condition: `column` holds exactly `value`, byte for byte. A file from
// elsewhere may declare a collation on a text column (NOCASE, RTRIM) under
// which a change of case or of trailing blanks compares equal, and a write
// that skips held values would lose it.
QString HoldsExactly(const QString& column, const QString& value)
{
    return column + QStringLiteral(" IS ") + value + QStringLiteral(" COLLATE BINARY");
}

ProjectFileError::Reason ReasonOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return ProjectFileError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return ProjectFileError::NoPermission;
    case EBUSY:
    case ETXTBSY: return ProjectFileError::Busy;
    case ENOENT:
    case ENOTDIR: return ProjectFileError::FolderMissing;
    default: return ProjectFileError::NoReason;
    }
}

} // namespace

// ---------------------------------------------------------------- statements

QSqlQuery& ProjectFile::prepared(const QString& sql)
{
    if (!isOpen())
        Fail(ProjectFileError::Statement, QStringLiteral("no project file is open"));
    auto it = queries_.find(sql);
    if (it == queries_.end()) {
        QSqlQuery q(db_);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            Fail(ProjectFileError::Statement,
                 QStringLiteral("cannot prepare: ") + q.lastError().text() + "\n" + sql);
        it = queries_.insert(sql, q);
    }
    return it.value();
}

void ProjectFile::run(QSqlQuery& q, const QString& what)
{
    // Every placeholder carries a value; an unbound one would store NULL.
    const QVariantList bound = q.boundValues();
    for (const QVariant& v : bound)
        if (!v.isValid() || v.isNull()
            || (v.typeId() == QMetaType::QString && v.toString().isNull()))
            Fail(ProjectFileError::Statement, QStringLiteral("unbound value in ") + what);
    // A statement of an operation runs in the operation's transaction or
    // not at all: an error of the disk or of the memory in a statement
    // before it may have made SQLite undo the transaction, and a write run
    // now would be committed on its own while the operation is reported as
    // failed.
    if (depth_ > 0 && handle_ && sqlite3_get_autocommit(handle_))
        Fail(ProjectFileError::Statement, QStringLiteral("the transaction was undone before ") + what);
    ++gWork.statements;
    if (!q.exec())
        FailSql(ProjectFileError::Statement, what, q.lastError());
}

ProjectFile::Work ProjectFile::WorkDone()
{
    return gWork;
}

void ProjectFile::finishQueries()
{
    for (QSqlQuery& q : queries_)
        q.finish();
}

void ProjectFile::createTable(const TableDef& table)
{
    Transaction t(*this);
    QSqlQuery q(db_);
    if (!q.exec(table.createStatement()))
        Fail(ProjectFileError::Statement,
             QStringLiteral("cannot create table: ") + q.lastError().text(), table.name);
    t.commit();
}

bool ProjectFile::hasTable(const QString& table)
{
    QSqlQuery& q = prepared(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=:Name"));
    q.bindValue(QStringLiteral(":Name"), table);
    run(q, QStringLiteral("table list"));
    const bool found = q.next() && q.value(0).toLongLong() > 0;
    CheckRowsEnded(q, QStringLiteral("table list"));
    q.finish();
    return found;
}

void ProjectFile::insertValues(const TableDef& table, const RowValues& values)
{
    // A column the file lacks is added in the same transaction as the row.
    Transaction t(*this);
    addMissingColumns(table);
    QString sql = QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (\n");
    QString params = QStringLiteral("VALUES(\n");
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const QString& name = table.columns[i].name;
        const QString sep = i + 1 < table.columns.size() ? QStringLiteral(", \n") : QStringLiteral(")\n");
        sql += name + sep;
        params += QLatin1Char(':') + name + sep;
    }
    QSqlQuery& q = prepared(sql + params);
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        q.bindValue(QLatin1Char(':') + table.columns[i].name, values[i]);
    run(q, QStringLiteral("insert into ") + table.name);
    t.commit();
}

ProjectFile::Updated ProjectFile::updateValues(const TableDef& table, const RowValues& values,
                                              const QStringList& columns, const std::optional<QString>& keyName,
                                              const std::optional<QString>& rowName)
{
    Transaction t(*this);
    addMissingColumns(table, columns);
    std::vector<int> at(std::size_t(columns.size()));
    for (int i = 0; i < columns.size(); ++i) {
        at[std::size_t(i)] = table.columnIndex(columns[i]);
        if (at[std::size_t(i)] < 0)
            Fail(ProjectFileError::Statement, QStringLiteral("no column ") + columns[i], table.name);
    }
    QString where;
    if (keyName)
        where += QStringLiteral(" WHERE PositionNames= :KeyName");
    if (keyName && rowName)
        where += QStringLiteral(" AND ") + table.rowNameColumn + QStringLiteral("= :RowName");
    // The statement's text is made once for each table and set of columns:
    // a page writes the same columns at every change.
    const QString key = table.name + QLatin1Char('\n') + columns.join(QLatin1Char(',')) + QLatin1Char('\n') + where;
    auto text = updateStatements_.constFind(key);
    if (text == updateStatements_.constEnd()) {
        QString sql = QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET \n");
        QString same;
        for (int i = 0; i < columns.size(); ++i) {
            sql += (i ? QStringLiteral(",") : QString()) + columns[i] + QStringLiteral("= :") + columns[i]
                   + QLatin1Char('\n');
            same += (i ? QStringLiteral(" AND ") : QString())
                    + HoldsExactly(columns[i], QStringLiteral(":Held") + columns[i]);
        }
        // A row that holds the values already is not written: SQLite would
        // write its page again, and the commit would move the file's change
        // counter, although no value changed.
        text = updateStatements_.insert(
            key, sql + (where.isEmpty() ? QStringLiteral(" WHERE ") : where + QStringLiteral(" AND "))
                     + QStringLiteral("NOT (") + same + QStringLiteral(")"));
    }
    const auto bindKey = [&](QSqlQuery& q) {
        if (keyName)
            q.bindValue(QStringLiteral(":KeyName"), QVariant(NonNullText(*keyName)));
        if (keyName && rowName)
            q.bindValue(QStringLiteral(":RowName"), QVariant(NonNullText(*rowName)));
    };
    QSqlQuery& q = prepared(*text);
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant& value = values[std::size_t(at[std::size_t(i)])];
        q.bindValue(QLatin1Char(':') + columns[i], value);
        q.bindValue(QStringLiteral(":Held") + columns[i], value);
    }
    bindKey(q);
    run(q, QStringLiteral("update of ") + table.name);
    Updated updated;
    updated.changed = q.numRowsAffected();
    updated.reached = updated.changed;
    if (updated.changed == 0) {
        QSqlQuery& count = prepared(QStringLiteral("SELECT count(*) FROM ") + table.name + where);
        bindKey(count);
        run(count, QStringLiteral("count of ") + table.name);
        updated.reached = count.next() ? count.value(0).toInt() : 0;
        CheckRowsEnded(count, QStringLiteral("count of ") + table.name, table.name);
        count.finish();
    }
    t.commit();
    return updated;
}

bool ProjectFile::holdsRows(const TableDef& table, const std::optional<QString>& position,
                            const std::vector<RowValues>& rows)
{
    // A column the file lacks holds no value yet: the write adds it.
    for (const ColumnDef& c : table.columns)
        if (columnMissing(table, c))
            return false;
    const QString where = position ? QStringLiteral(" WHERE PositionNames= :Name") : QString();
    // The row ids in the order written, one more than `rows` at most.
    QSqlQuery& ids = prepared(QStringLiteral("SELECT rowid FROM ") + table.name + where
                              + QStringLiteral(" ORDER BY rowid LIMIT :Limit"));
    if (position)
        ids.bindValue(QStringLiteral(":Name"), QVariant(NonNullText(*position)));
    ids.bindValue(QStringLiteral(":Limit"), qint64(rows.size()) + 1);
    run(ids, QStringLiteral("rows of ") + table.name);
    std::vector<qint64> rowids;
    while (ids.next())
        rowids.push_back(ids.value(0).toLongLong());
    CheckRowsEnded(ids, QStringLiteral("rows of ") + table.name, table.name);
    ids.finish();
    if (rowids.size() != rows.size())
        return false;
    QString same;
    for (const ColumnDef& c : table.columns)
        same += QStringLiteral(" AND ") + HoldsExactly(c.name, QLatin1Char(':') + c.name);
    QSqlQuery& held = prepared(QStringLiteral("SELECT count(*) FROM ") + table.name
                               + QStringLiteral(" WHERE rowid= :Row") + same);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        held.bindValue(QStringLiteral(":Row"), rowids[i]);
        for (std::size_t k = 0; k < table.columns.size(); ++k)
            held.bindValue(QLatin1Char(':') + table.columns[k].name, rows[i][k]);
        run(held, QStringLiteral("rows of ") + table.name);
        const bool equal = held.next() && held.value(0).toLongLong() == 1;
        CheckRowsEnded(held, QStringLiteral("rows of ") + table.name, table.name);
        held.finish();
        if (!equal)
            return false;
    }
    return true;
}

void ProjectFile::replaceRows(const TableDef& table, const std::optional<QString>& position,
                              const std::vector<RowValues>& rows)
{
    Transaction t(*this);
    if (!holdsRows(table, position, rows)) {
        if (position)
            deleteRows(table, *position);
        else
            deleteAllRows(table);
        for (const RowValues& row : rows)
            insertValues(table, row);
    }
    t.commit();
}

QString ProjectFile::boundedColumn(const TableDef& table, const ColumnDef& column) const
{
    // A column the file does not have yet reads as NULL, an empty field.
    if (columnMissing(table, column))
        return QStringLiteral("NULL");
    // typeof() reads nothing of the value: a number passes as it is, a text
    // or BLOB as a one-byte mark of its kind, its head read apart by row id.
    return QStringLiteral("CASE typeof(%1) WHEN 'text' THEN x'74' WHEN 'blob' THEN x'62' ELSE %1 END").arg(column.name);
}

QVariant ProjectFile::boundedValue(StoredColumn& values, qint64 rowid, const ColumnDef& column,
                                   const QVariant& marked) const
{
    if (marked.typeId() != QMetaType::QByteArray)
        return marked;
    const qsizetype length = ReadLength(column);
    if (marked.toByteArray() == QByteArrayLiteral("t")) {
        // At most four bytes a character, in UTF-8 as in UTF-16.
        const StoredValue v{rowid, StoredValue::Text, {}};
        return QVariant(TextHead(values.head(v, 4 * length), encoding_, length));
    }
    return QVariant(values.head({rowid, StoredValue::Blob, {}}, 4 * (length - 1) + 1));
}

std::vector<ProjectFile::BoundedRow> ProjectFile::selectBounded(const TableDef& table,
                                                                const std::vector<std::size_t>& columns,
                                                                const QString& where,
                                                                const std::function<void(QSqlQuery&)>& bind,
                                                                int limit, const QStringList& extra)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (std::size_t i : columns)
        sql += QStringLiteral(", ") + boundedColumn(table, table.columns[i]);
    for (const QString& e : extra)
        sql += QStringLiteral(", ") + e;
    sql += QStringLiteral(" FROM ") + table.name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY rowid");
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT :Limit");
    QSqlQuery& q = prepared(sql);
    if (limit >= 0)
        q.bindValue(QStringLiteral(":Limit"), limit);
    if (bind)
        bind(q);
    run(q, QStringLiteral("read of ") + table.name);
    // The texts and BLOBs of each column, read by row id as far as the
    // column takes them.
    std::vector<std::unique_ptr<StoredColumn>> stored(columns.size());
    std::vector<BoundedRow> rows;
    while (q.next()) {
        BoundedRow row{q.value(0).toLongLong(), RowValues(table.columns.size()), {}};
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const ColumnDef& column = table.columns[columns[k]];
            QVariant& v = row.values[columns[k]];
            v = q.value(int(k) + 1);
            if (v.typeId() == QMetaType::QByteArray) {
                if (!stored[k])
                    stored[k] = std::make_unique<StoredColumn>(handle_, table.name, column.name);
                v = boundedValue(*stored[k], row.rowid, column, v);
            }
            CountRead(v);
        }
        for (int k = 0; k < extra.size(); ++k) {
            row.extra.push_back(q.value(int(columns.size()) + 1 + k));
            CountRead(row.extra.back());
        }
        rows.push_back(std::move(row));
        ++gWork.rowsRead;
    }
    CheckRowsEnded(q, QStringLiteral("read of ") + table.name, table.name);
    // An open read would hold the file's shared lock.
    q.finish();
    return rows;
}

std::vector<RowValues> ProjectFile::selectValues(const TableDef& table,
                                                 const std::optional<QString>& position, int limit)
{
    std::vector<BoundedRow> read =
        selectBounded(table, AllColumnsOf(table), position ? QStringLiteral("PositionNames= :Name") : QString(),
                      [&](QSqlQuery& q) {
                          if (position) q.bindValue(QStringLiteral(":Name"), QVariant(NonNullText(*position)));
                      },
                      limit);
    std::vector<RowValues> rows;
    rows.reserve(read.size());
    for (BoundedRow& r : read)
        rows.push_back(std::move(r.values));
    return rows;
}

qint64 ProjectFile::countRows(const TableDef& table, const QString& position)
{
    QSqlQuery& q = prepared(QStringLiteral("SELECT count(*) FROM ") + table.name
                            + QStringLiteral(" WHERE PositionNames= :Name"));
    q.bindValue(QStringLiteral(":Name"), QVariant(NonNullText(position)));
    run(q, QStringLiteral("count of ") + table.name);
    const qint64 count = q.next() ? q.value(0).toLongLong() : 0;
    CheckRowsEnded(q, QStringLiteral("count of ") + table.name, table.name);
    q.finish();
    return count;
}

bool ProjectFile::updatesMayActUncounted()
{
    // A false alarm (the word in a name or a default) costs a read only.
    try {
        QSqlQuery& q = prepared(QStringLiteral("SELECT count(*) FROM sqlite_master"
                                               " WHERE sql LIKE '%ignore%' OR sql LIKE '%replace%'"));
        run(q, QStringLiteral("table list"));
        const bool found = !q.next() || q.value(0).toLongLong() > 0;
        CheckRowsEnded(q, QStringLiteral("table list"));
        q.finish();
        return found;
    } catch (const ProjectFileError&) {
        return true;
    }
}

void ProjectFile::updatePositionList(const std::vector<Menu01PositionRow>& rows)
{
    const TableDef& table = TableOf<Menu01PositionRow>();
    Transaction t(*this);
    addMissingColumns(table);
    // The rows go in as one bound list, into a table keyed by name that the
    // update looks each position up in: one pass over the list, however
    // many positions it holds.
    QJsonArray list;
    for (const Menu01PositionRow& row : rows) {
        QJsonArray values;
        for (const QVariant& v : EncodeRow(row))
            values.append(QJsonValue::fromVariant(v));
        list.append(values);
    }
    const auto exec = [&](const QString& sql) {
        QSqlQuery& q = prepared(sql);
        run(q, QStringLiteral("save of ") + table.name);
        q.finish();
    };
    QString columns, assign, picked, same;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const QString& c = table.columns[i].name;
        columns += QStringLiteral(", ") + c;
        picked += QStringLiteral(", json_extract(e.value, '$[%1]')").arg(i);
        if (c != kPositionNames) {
            assign += (assign.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = s.") + c;
            same += QStringLiteral(" AND ")
                    + HoldsExactly(table.name + QLatin1Char('.') + c, QStringLiteral("s.") + c);
        }
    }
    exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS SavedPositions (Name TEXT PRIMARY KEY") + columns
         + QStringLiteral(")"));
    QSqlQuery& fill = prepared(QStringLiteral("INSERT OR REPLACE INTO temp.SavedPositions (Name") + columns
                               + QStringLiteral(") SELECT json_extract(e.value, '$[%1]')").arg(table.columnIndex(kPositionNames))
                               + picked + QStringLiteral(" FROM json_each(:Rows) AS e"));
    fill.bindValue(QStringLiteral(":Rows"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(handle_);
    run(fill, QStringLiteral("save of ") + table.name);
    fill.finish();
    // SQLite counts these rows among the connection's changes; they are
    // no change of the file.
    temporaryRowsWritten_ += sqlite3_total_changes64(handle_) - changesBefore;
    exec(QStringLiteral("UPDATE %1 SET ").arg(table.name) + assign
         + QStringLiteral(" FROM temp.SavedPositions AS s WHERE s.Name = %1.PositionNames").arg(table.name)
         // A position whose row holds the values already is not written.
         + QStringLiteral(" AND NOT (1") + same + QStringLiteral(")"));
    exec(QStringLiteral("DROP TABLE temp.SavedPositions"));
    t.commit();
}

void ProjectFile::deleteRows(const TableDef& table, const QString& position)
{
    QSqlQuery& q = prepared(QStringLiteral("DELETE FROM ") + table.name
                            + QStringLiteral(" WHERE PositionNames= :Name"));
    q.bindValue(QStringLiteral(":Name"), QVariant(NonNullText(position)));
    Transaction t(*this);
    run(q, QStringLiteral("delete from ") + table.name);
    t.commit();
}

void ProjectFile::deleteAllRows(const TableDef& table)
{
    QSqlQuery& q = prepared(QStringLiteral("DELETE FROM ") + table.name);
    Transaction t(*this);
    run(q, QStringLiteral("delete from ") + table.name);
    t.commit();
}

void ProjectFile::renameRows(const TableDef& table, const QString& oldName, const QString& newName)
{
    QSqlQuery& q = prepared(QStringLiteral("UPDATE ") + table.name
                            + QStringLiteral(" SET PositionNames= :NewName WHERE PositionNames= :OldName"));
    q.bindValue(QStringLiteral(":NewName"), QVariant(NonNullText(newName)));
    q.bindValue(QStringLiteral(":OldName"), QVariant(NonNullText(oldName)));
    Transaction t(*this);
    run(q, QStringLiteral("rename in ") + table.name);
    t.commit();
}

void ProjectFile::copyLoadRows(const QString& from, const QString& to)
{
    copyRows(TableOf<Menu07LastGridRow>(), from, to);
}

void ProjectFile::copyRows(const TableDef& table, const QString& from, const QString& to)
{
    Transaction t(*this);
    addMissingColumns(table);
    QString columns, selected;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const QString& name = table.columns[i].name;
        columns += (i ? QStringLiteral(", ") : QString()) + name;
        selected += (i ? QStringLiteral(", ") : QString())
                    + (name == kPositionNames ? QStringLiteral(":To") : name);
    }
    QSqlQuery& q = prepared(QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + columns
                            + QStringLiteral(") SELECT ") + selected + QStringLiteral(" FROM ") + table.name
                            + QStringLiteral(" WHERE PositionNames= :From ORDER BY rowid"));
    q.bindValue(QStringLiteral(":To"), QVariant(NonNullText(to)));
    q.bindValue(QStringLiteral(":From"), QVariant(NonNullText(from)));
    run(q, QStringLiteral("copy of the rows of ") + table.name);
    t.commit();
}

void ProjectFile::saveCopyTo(const QString& target)
{
    if (depth_ > 0)
        Fail(ProjectFileError::FileOperation, QStringLiteral("copy inside a transaction"));
    finishQueries();
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        Fail(ProjectFileError::NotAFile, QStringLiteral("not a file: ") + target);
    FolderOf(target);
    RemoveStaleSaveTemporaries(info.absolutePath());
    const QString temporary = info.absolutePath() + QStringLiteral("/.") + info.fileName()
                              + QStringLiteral(".saving-") + QString::number(::getpid());
    const auto removeTemporary = [&] {
        QFile::remove(temporary);
        QFile::remove(temporary + QStringLiteral("-journal"));
    };
    removeTemporary();
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("VACUUM INTO :Target"));
    q.bindValue(QStringLiteral(":Target"), temporary);
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        removeTemporary();
        FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot write ") + target, error);
    }
    q.finish();
    // rename(2) replaces the target in one step (QFile::rename would refuse).
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData())
        != 0) {
        const int error = errno;
        removeTemporary();
        throw ProjectFileError(ProjectFileError::FileOperation, ReasonOfErrno(error),
                               QStringLiteral("cannot replace ") + target);
    }
}

void ProjectFile::RemoveStaleSaveTemporaries(const QString& folder)
{
    // ".<name>.saving-<pid>" and its "-journal": the copy of a Save As whose
    // process was ended before the rename. A temporary of a process that
    // still runs is its own business.
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral(".*.saving-*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    const QString marker = QStringLiteral(".saving-");
    for (const QString& name : names) {
        QString pidText = name.mid(name.lastIndexOf(marker) + marker.size());
        if (pidText.endsWith(QStringLiteral("-journal")))
            pidText.chop(8);
        bool ok = false;
        const qint64 pid = pidText.toLongLong(&ok);
        if (!ok || pid <= 0 || pid == ::getpid() || pid > std::numeric_limits<pid_t>::max())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QFile::remove(dir.filePath(name));
    }
}

} // namespace brevanto
