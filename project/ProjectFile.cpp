#include "project/ProjectFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlRecord>

#include <array>
#include <cerrno>
#include <tuple>
#include <csignal>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace brevanto {

namespace {

QString NextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brevanto-project-%1").arg(counter.fetchAndAddRelaxed(1));
}

[[noreturn]] void Fail(ProjectFileError::Kind kind, const QString& detail,
                       const QString& table = {})
{
    throw ProjectFileError(kind, detail, table);
}

const QString kPositionNames = QStringLiteral("PositionNames");
ProjectFile::Work gWork;

std::vector<std::size_t> AllColumnsOf(const TableDef& table)
{
    std::vector<std::size_t> columns(table.columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = i;
    return columns;
}

// Counts what a read took of a stored value.
void CountRead(const QVariant& v)
{
    const int type = v.typeId();
    if (type == QMetaType::QString)
        gWork.charactersRead += v.toString().size();
    else if (type == QMetaType::QByteArray)
        gWork.charactersRead += v.toByteArray().size();
}

// How long a statement waits for another program's lock on the file before
// it gives up, ms. Short, so that a page change on a file another program
// holds ends at once with a message instead of freezing the window.
constexpr int kBusyTimeoutMs = 400;

// The user's reason behind an error of SQLite (its primary result code).
ProjectFileError::Reason ReasonOf(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return ProjectFileError::NoReason;
    switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return ProjectFileError::Busy;
    case 13: // SQLITE_FULL
        return ProjectFileError::DiskFull;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
    case 23: // SQLITE_AUTH
        return ProjectFileError::NoPermission;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return ProjectFileError::Damaged;
    default:
        return ProjectFileError::NoReason;
    }
}

// The folder a new file is to go in; a folder that is not there (or is a
// file) is named as such, before SQLite would report it as a file it cannot
// open.
QFileInfo FolderOf(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        throw ProjectFileError(ProjectFileError::FileOperation, ProjectFileError::FolderMissing,
                               QStringLiteral("no folder ") + folder.absoluteFilePath());
    return folder;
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

[[noreturn]] void FailSql(ProjectFileError::Kind kind, const QString& detail, const QSqlError& error,
                          const QString& table = {})
{
    throw ProjectFileError(kind, ReasonOf(error), detail + QStringLiteral(": ") + error.text(), table);
}

} // namespace

ProjectFile::ProjectFile() = default;

ProjectFile::~ProjectFile()
{
    close();
}

void ProjectFile::connect(const QString& path, bool readOnly, bool mustExist)
{
    // QSQLITE creates a missing file on open, and a FIFO would block the
    // open: look first.
    if (mustExist)
        CheckIsFile(path);
    connectionName_ = NextConnectionName();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db_.setConnectOptions(options);
    if (!db_.open()) {
        const QSqlError error = db_.lastError();
        close();
        FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot open ") + path, error);
    }
    path_ = path;
    // Reading the schema is the first access; a file that is no SQLite
    // database fails here, and so does one another program is writing (it
    // holds its lock past the busy time-out).
    QSqlQuery probe(db_);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError error = probe.lastError();
        close();
        const ProjectFileError::Reason reason = ReasonOf(error);
        if (reason == ProjectFileError::Busy)
            throw ProjectFileError(ProjectFileError::InUse, reason,
                                   QStringLiteral("file in use by another program: ") + path);
        if (reason == ProjectFileError::NoPermission)
            throw ProjectFileError(ProjectFileError::FileOperation, reason,
                                   QStringLiteral("cannot read ") + path);
        Fail(ProjectFileError::NotDatabase, QStringLiteral("not a project file: ") + path);
    }
    probe.finish();
    // Temporary tables (the renames on Open) stay in memory: a huge old
    // name held in one would otherwise be written out to a temporary file,
    // read back at every table it is compared in, and freed again.
    probe.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    probe.finish();
    if (!readOnly) {
        QSqlQuery journal(db_);
        // A closed project keeps the rollback journal, and opening and
        // reading write nothing into the file: the write-ahead log comes
        // with the first change (begin()). A file another connection holds
        // open, or a killed program left, may be in it already.
        QString mode;
        if (journal.exec(QStringLiteral("PRAGMA journal_mode")) && journal.next())
            mode = journal.value(0).toString().toLower();
        journal.finish();
        writeAheadLog_ = mode == QStringLiteral("wal");
        // The sync level belongs to the connection, not to the file.
        if (writeAheadLog_)
            journal.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        if (!writeAheadLog_ && mode != QStringLiteral("delete")
            && !journal.exec(QStringLiteral("PRAGMA journal_mode=DELETE"))) {
            const QSqlError error = journal.lastError();
            close();
            if (ReasonOf(error) == ProjectFileError::Busy)
                throw ProjectFileError(ProjectFileError::InUse, ProjectFileError::Busy,
                                       QStringLiteral("file in use by another program: ") + path);
            FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot write ") + path, error);
        }
        journal.finish();
    }
    findMissingAddedColumns();
}

QStringList ProjectFile::columnsOf(const QString& table)
{
    QSqlQuery info(db_);
    info.prepare(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    info.bindValue(QStringLiteral(":t"), table);
    info.exec();
    QStringList columns;
    while (info.next())
        columns << info.value(0).toString();
    info.finish();
    return columns;
}

void ProjectFile::findMissingAddedColumns()
{
    missingColumns_.clear();
    for (const TableDef* table : AllTables()) {
        QStringList added;
        for (const ColumnDef& c : table->columns)
            if (c.added)
                added << c.name;
        if (added.isEmpty())
            continue;
        const QStringList columns = columnsOf(table->name);
        // A table the file lacks gets every column when it is created.
        if (columns.isEmpty())
            continue;
        for (const QString& c : added)
            if (!columns.contains(c))
                missingColumns_.insert(table->name + QLatin1Char('.') + c);
    }
}

bool ProjectFile::columnMissing(const TableDef& table, const ColumnDef& column) const
{
    return column.added && missingColumns_.contains(table.name + QLatin1Char('.') + column.name);
}

void ProjectFile::addMissingColumns(const TableDef& table)
{
    for (const ColumnDef& c : table.columns) {
        if (!columnMissing(table, c))
            continue;
        Transaction t(*this);
        QSqlQuery q(db_);
        const QString type = c.sql == SqlType::Integer ? QStringLiteral("INTEGER")
                             : c.sql == SqlType::Float ? QStringLiteral("FLOAT")
                                                       : QStringLiteral("VARCHAR (%1)").arg(c.length);
        if (!q.exec(QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") + c.name
                    + QLatin1Char(' ') + type))
            FailSql(ProjectFileError::Statement, QStringLiteral("cannot add column ") + c.name,
                    q.lastError(), table.name);
        t.commit();
        missingColumns_.remove(table.name + QLatin1Char('.') + c.name);
    }
}

void ProjectFile::create(const QString& path)
{
    close();
    const QFileInfo folder = FolderOf(path);
    if (!folder.isWritable() || !(folder.permissions() & QFileDevice::WriteOwner))
        throw ProjectFileError(ProjectFileError::FileOperation, ProjectFileError::NoPermission,
                               QStringLiteral("cannot write in the folder ") + folder.absoluteFilePath());
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw ProjectFileError(ProjectFileError::FileOperation, ProjectFileError::NoPermission,
                               QStringLiteral("cannot replace ") + path);
    connect(path, false, false);
    Transaction t(*this);
    for (const TableDef* table : BaseTables())
        createTable(*table);
    t.commit();
}

void ProjectFile::createInMemory()
{
    close();
    connect(QStringLiteral(":memory:"), false, false);
    inMemory_ = true;
    Transaction t(*this);
    for (const TableDef* table : BaseTables())
        createTable(*table);
    t.commit();
}

void ProjectFile::CheckIsFile(const QString& path)
{
    const QFileInfo info(path);
    // A folder, FIFO or device of that name is there but is no file.
    if (info.exists() && !info.isFile())
        Fail(ProjectFileError::NotAFile, QStringLiteral("not a file: ") + path);
    if (!info.isFile())
        Fail(ProjectFileError::Missing, QStringLiteral("file not found: ") + path);
}

namespace {
// A project file must be there and take the writes of every page change.
void CheckWritableFile(const QString& path)
{
    ProjectFile::CheckIsFile(path);
    const QFileInfo info(path);
    // The owner's write bit too: a file marked read-only stays so, also for
    // a user whom the system would let write it.
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
        Fail(ProjectFileError::ReadOnly, QStringLiteral("file is read-only: ") + path);
}
} // namespace

void ProjectFile::open(const QString& path)
{
    CheckWritableFile(path);
    ProjectFile candidate;
    candidate.connect(path, true, true);
    candidate.checkTables(false, {});
    candidate.close();
    close();
    connect(path, false, true);
    // Every page change writes at once: a file that cannot take a write lock
    // now (another program is writing it) is refused here, not at the first
    // change.
    QSqlQuery lock(db_);
    if (!lock.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        const QSqlError error = lock.lastError();
        close();
        if (ReasonOf(error) == ProjectFileError::Busy)
            throw ProjectFileError(ProjectFileError::InUse, ProjectFileError::Busy,
                                   QStringLiteral("file in use by another program: ") + path);
        FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot write ") + path, error);
    }
    lock.exec(QStringLiteral("ROLLBACK"));
    lock.finish();
}

void ProjectFile::CheckProjectFile(const QString& path, const ReadContext& context)
{
    CheckWritableFile(path);
    ProjectFile candidate;
    candidate.connect(path, true, true);
    candidate.checkTables(true, context);
}

void ProjectFile::checkTables(bool checkValues, const ReadContext& context)
{
    QSqlQuery q(db_);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    QStringList present;
    while (q.next())
        present << q.value(0).toString();
    q.finish();
    if (present.isEmpty())
        Fail(ProjectFileError::NotDatabase, QStringLiteral("not a project file: ") + path_);
    for (const TableDef* table : AllTables()) {
        const bool base = std::find(BaseTables().begin(), BaseTables().end(), table)
                          != BaseTables().end();
        if (!present.contains(table->name)) {
            if (base)
                Fail(ProjectFileError::TableMissing, QStringLiteral("table missing"), table->name);
            continue;
        }
        const QStringList columns = columnsOf(table->name);
        for (const ColumnDef& c : table->columns)
            if (!columns.contains(c.name) && !c.added)
                throw ProjectFileError(ProjectFileError::ColumnMissing,
                                       QStringLiteral("column missing"), table->name, c.name);
        if (!checkValues)
            continue;
        // Every stored number through the read limits (a text column cannot
        // refuse a value): a refusal names table, column and position.
        std::vector<std::size_t> numbers;
        for (std::size_t i = 0; i < table->columns.size(); ++i) {
            const ColumnDef& c = table->columns[i];
            if (c.sql == SqlType::Varchar || columnMissing(*table, c))
                continue;
            numbers.push_back(i);
        }
        if (numbers.empty())
            continue;
        const std::vector<BoundedRow> rows = selectBounded(*table, numbers);
        for (const BoundedRow& row : rows) {
            try {
                for (std::size_t i : numbers)
                    DecodeValue(*table, table->columns[i], row.values[i], QString());
            } catch (ProjectFileError& e) {
                e.position = positionOfRow(*table, row.rowid);
                throw;
            }
        }
    }
    QSqlQuery count(db_);
    count.exec(QStringLiteral("SELECT count(*) FROM Menu01_Position"));
    const bool anyPosition = count.next() && count.value(0).toLongLong() > 0;
    count.finish();
    if (!anyPosition)
        Fail(ProjectFileError::NoPosition, QStringLiteral("the file holds no position"),
             QStringLiteral("Menu01_Position"));
    (void)context;
}

void ProjectFile::close()
{
    queries_.clear();
    missingColumns_.clear();
    depth_ = 0;
    failed_ = false;
    inMemory_ = false;
    const bool writeAheadLog = writeAheadLog_;
    writeAheadLog_ = false;
    walTried_ = false;
    if (db_.isValid()) {
        if (db_.isOpen() && writeAheadLog) {
            // Back to the rollback journal: the log goes into the file and
            // is removed (best effort; a file in use elsewhere keeps it).
            QSqlQuery journal(db_);
            journal.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    path_.clear();
}

// ---------------------------------------------------------------- statements

QSqlQuery& ProjectFile::prepared(const QString& sql)
{
    if (!isOpen())
        Fail(ProjectFileError::Statement, QStringLiteral("no project file is open"));
    auto it = queries_.find(sql);
    if (it == queries_.end()) {
        QSqlQuery q(db_);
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

int ProjectFile::updateValues(const TableDef& table, const RowValues& values,
                               const QStringList& columns, const std::optional<QString>& keyName,
                               const std::optional<QString>& rowName)
{
    Transaction t(*this);
    addMissingColumns(table);
    QString sql = QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET \n");
    for (int i = 0; i < columns.size(); ++i) {
        if (table.columnIndex(columns[i]) < 0)
            Fail(ProjectFileError::Statement, QStringLiteral("no column ") + columns[i], table.name);
        sql += (i ? QStringLiteral(",") : QString()) + columns[i] + QStringLiteral("= :")
               + columns[i] + QLatin1Char('\n');
    }
    if (keyName)
        sql += QStringLiteral(" WHERE PositionNames= :KeyName");
    if (keyName && rowName)
        sql += QStringLiteral(" AND ") + table.rowNameColumn + QStringLiteral("= :RowName");
    QSqlQuery& q = prepared(sql);
    for (const QString& c : columns)
        q.bindValue(QLatin1Char(':') + c, values[table.columnIndex(c)]);
    if (keyName)
        q.bindValue(QStringLiteral(":KeyName"), QVariant(NonNullText(*keyName)));
    if (keyName && rowName)
        q.bindValue(QStringLiteral(":RowName"), QVariant(NonNullText(*rowName)));
    run(q, QStringLiteral("update of ") + table.name);
    const int rows = q.numRowsAffected();
    t.commit();
    return rows;
}

QString ProjectFile::boundedColumn(const TableDef& table, const ColumnDef& column, int n) const
{
    // A column the file does not have yet reads as NULL, an empty field.
    if (columnMissing(table, column))
        return QStringLiteral("NULL");
    // typeof() reads nothing of the value: a number passes as it is, and
    // of a text only its first characters are read.
    const QString& c = column.name;
    return QStringLiteral("CASE typeof(%1) WHEN 'text' THEN substr(%1, 1, :Characters%2) "
                          "WHEN 'blob' THEN substr(%1, 1, :Bytes%2) ELSE %1 END")
        .arg(c)
        .arg(n);
}

void ProjectFile::bindReadLengths(QSqlQuery& q, const TableDef& table, const std::vector<std::size_t>& columns) const
{
    for (std::size_t i : columns) {
        if (columnMissing(table, table.columns[i]))
            continue;
        const qsizetype length = ReadLength(table.columns[i]);
        q.bindValue(QStringLiteral(":Characters%1").arg(i), qint64(length));
        // A character takes at most four bytes in UTF-8.
        q.bindValue(QStringLiteral(":Bytes%1").arg(i), qint64(4 * (length - 1) + 1));
    }
}

std::vector<ProjectFile::BoundedRow> ProjectFile::selectBounded(const TableDef& table,
                                                                const std::vector<std::size_t>& columns,
                                                                const QString& where,
                                                                const std::function<void(QSqlQuery&)>& bind)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (std::size_t i : columns)
        sql += QStringLiteral(", ") + boundedColumn(table, table.columns[i], int(i));
    sql += QStringLiteral(" FROM ") + table.name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY rowid");
    QSqlQuery& q = prepared(sql);
    bindReadLengths(q, table, columns);
    if (bind)
        bind(q);
    run(q, QStringLiteral("read of ") + table.name);
    std::vector<BoundedRow> rows;
    while (q.next()) {
        BoundedRow row{q.value(0).toLongLong(), RowValues(table.columns.size())};
        for (std::size_t k = 0; k < columns.size(); ++k) {
            QVariant& v = row.values[columns[k]];
            v = q.value(int(k) + 1);
            CountRead(v);
        }
        rows.push_back(std::move(row));
    }
    // An open read would hold the file's shared lock.
    q.finish();
    return rows;
}

std::vector<RowValues> ProjectFile::selectValues(const TableDef& table,
                                                 const std::optional<QString>& position)
{
    std::vector<BoundedRow> read =
        selectBounded(table, AllColumnsOf(table), position ? QStringLiteral("PositionNames= :Name") : QString(),
                      [&](QSqlQuery& q) {
                          if (position) q.bindValue(QStringLiteral(":Name"), QVariant(NonNullText(*position)));
                      });
    std::vector<RowValues> rows;
    rows.reserve(read.size());
    for (BoundedRow& r : read)
        rows.push_back(std::move(r.values));
    return rows;
}

QString ProjectFile::positionOfRow(const TableDef& table, qint64 rowid)
{
    const int nameColumn = table.columnIndex(kPositionNames);
    if (nameColumn < 0)
        return {};
    const std::vector<BoundedRow> rows = selectBounded(
        table, {std::size_t(nameColumn)}, QStringLiteral("rowid = :RowId"),
        [&](QSqlQuery& q) { q.bindValue(QStringLiteral(":RowId"), rowid); });
    return rows.empty() ? QString() : rows.front().values[std::size_t(nameColumn)].toString();
}

std::vector<ProjectFile::ListedPosition> ProjectFile::readPositionList(const ReadContext& context)
{
    const TableDef& table = TableOf<Menu01PositionRow>();
    std::vector<ListedPosition> positions;
    for (const BoundedRow& row : selectBounded(table, AllColumnsOf(table)))
        positions.push_back({DecodeRow<Menu01PositionRow>(row.values, context), row.rowid, row.rowid, 1});
    // Which rows share a name. A name a position can take was read whole;
    // a longer one only so far as to show that it is longer: of those, the
    // ones alike in what was read are compared in the file, whose names
    // only the file holds whole (so a huge name alone is never compared).
    QHash<QString, std::pair<qint64, int>> seen; // first rowid, rows so far
    QHash<QString, QJsonArray> alike;
    for (const ListedPosition& p : positions)
        if (p.row.PositionNames.size() > kPositionNameLength)
            alike[p.row.PositionNames].append(p.rowid);
    QJsonArray compared;
    for (const QJsonArray& rows : std::as_const(alike))
        if (rows.size() > 1)
            for (const QJsonValue& rowid : rows)
                compared.append(rowid);
    for (ListedPosition& p : positions) {
        if (p.row.PositionNames.size() > kPositionNameLength)
            continue;
        auto& [first, count] = seen[p.row.PositionNames];
        if (count++ == 0)
            first = p.rowid;
        p.firstOfName = first;
        p.occurrence = count;
    }
    if (!compared.isEmpty()) {
        QSqlQuery& q = prepared(QStringLiteral(
            "SELECT p.rowid, first_value(p.rowid) OVER Name, row_number() OVER Name "
            "FROM json_each(:Rows) AS e JOIN Menu01_Position AS p ON p.rowid = e.value "
            "WINDOW Name AS (PARTITION BY p.PositionNames ORDER BY p.rowid)"));
        q.bindValue(QStringLiteral(":Rows"), QString::fromUtf8(QJsonDocument(compared).toJson(QJsonDocument::Compact)));
        run(q, QStringLiteral("names of ") + table.name);
        QHash<qint64, std::pair<qint64, int>> identity;
        while (q.next())
            identity.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toInt()});
        q.finish();
        for (ListedPosition& p : positions)
            if (const auto it = identity.constFind(p.rowid); it != identity.cend())
                std::tie(p.firstOfName, p.occurrence) = *it;
    }
    return positions;
}

void ProjectFile::renamePositions(const std::vector<PositionRename>& renames)
{
    if (renames.empty())
        return;
    Transaction t(*this);
    // The renames go in as one bound list, each taking its old name from its
    // row of the position list: a name is never read out of the file whole.
    QJsonArray list;
    for (const PositionRename& r : renames)
        list.append(QJsonArray{r.rowid, r.occurrence, NonNullText(r.newName)});
    const auto exec = [&](const QString& sql, const QString& what) {
        QSqlQuery& q = prepared(sql);
        run(q, what);
        q.finish();
    };
    // The old names' pages are freed without being overwritten with zeros
    // (they are when they are used again): a huge name renamed in every
    // table would otherwise be written over once per table.
    QSqlQuery& secureDelete = prepared(QStringLiteral("PRAGMA secure_delete"));
    run(secureDelete, QStringLiteral("renames"));
    const int overwriting = secureDelete.next() ? secureDelete.value(0).toInt() : 1;
    secureDelete.finish();
    exec(QStringLiteral("PRAGMA secure_delete = FAST"), QStringLiteral("renames"));
    // A table with row ids: a name stored as NULL (a file edited elsewhere)
    // may stand in its key; such rows match no name and stay as they are.
    exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS PositionRenames "
                        "(OldName, Occurrence INTEGER, NewName TEXT, PRIMARY KEY (OldName, Occurrence))"),
         QStringLiteral("renames"));
    QSqlQuery& fill = prepared(QStringLiteral(
        "INSERT OR REPLACE INTO temp.PositionRenames (OldName, Occurrence, NewName) "
        "SELECT p.PositionNames, json_extract(e.value, '$[1]'), json_extract(e.value, '$[2]') "
        "FROM json_each(:Renames) AS e JOIN main.Menu01_Position AS p ON p.rowid = json_extract(e.value, '$[0]')"));
    fill.bindValue(QStringLiteral(":Renames"), QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    run(fill, QStringLiteral("renames"));
    fill.finish();
    const bool byPlace = std::any_of(renames.begin(), renames.end(), [](const PositionRename& r) {
        return r.occurrence > 0;
    });
    const bool whole = std::any_of(renames.begin(), renames.end(), [](const PositionRename& r) {
        return r.occurrence == 0;
    });
    for (const TableDef* table : AllTables()) {
        if (!table->perPosition || !hasTable(table->name))
            continue;
        const QString& name = table->name;
        // One row per position: the rows of a name by their place among
        // the rows of that name, as the position list holds them.
        if (byPlace && table->rowNameColumn.isEmpty())
            exec(QStringLiteral("UPDATE %1 SET PositionNames = r.NewName FROM "
                                "(SELECT rowid AS RowId, PositionNames AS Name, row_number() OVER "
                                "(PARTITION BY PositionNames ORDER BY rowid) AS Occurrence FROM %1 "
                                "WHERE PositionNames IN "
                                "(SELECT OldName FROM temp.PositionRenames WHERE Occurrence > 0)) AS o "
                                "JOIN temp.PositionRenames AS r ON r.OldName = o.Name AND r.Occurrence = o.Occurrence "
                                "WHERE %1.rowid = o.RowId")
                     .arg(name),
                 QStringLiteral("rename in ") + name);
        // Every other row of a name renamed whole.
        if (whole)
            exec(QStringLiteral("UPDATE %1 SET PositionNames = r.NewName FROM temp.PositionRenames AS r "
                                "WHERE r.Occurrence = 0 AND %1.PositionNames = r.OldName")
                     .arg(name),
                 QStringLiteral("rename in ") + name);
    }
    exec(QStringLiteral("DROP TABLE temp.PositionRenames"), QStringLiteral("renames"));
    exec(QStringLiteral("PRAGMA secure_delete = %1").arg(overwriting), QStringLiteral("renames"));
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

// ---------------------------------------------------------------- transactions

void ProjectFile::begin()
{
    if (depth_++ > 0)
        return;
    ++gWork.transactions;
    failed_ = false;
    QSqlQuery q(db_);
    // Every page change is one transaction. The write-ahead log takes it
    // with one sync at most (at a checkpoint) instead of syncing the
    // journal, its folder and the file; with synchronous=NORMAL a commit is
    // in the log before the call returns, so a killed program loses none.
    // close() folds the log back, so a closed project is one file again.
    // The switch is tried once per connection: a file another program holds
    // stays in the rollback journal rather than waiting at every change.
    if (!writeAheadLog_ && !inMemory_ && !walTried_) {
        walTried_ = true;
        writeAheadLog_ = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next()
                         && q.value(0).toString().toLower() == QStringLiteral("wal");
        q.finish();
        if (writeAheadLog_)
            q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.finish();
    }
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        depth_ = 0;
        FailSql(ProjectFileError::Statement, QStringLiteral("cannot begin"), q.lastError());
    }
}

void ProjectFile::commitOutermost()
{
    if (--depth_ > 0)
        return;
    if (failed_) {
        rollbackOutermost();
        Fail(ProjectFileError::Statement, QStringLiteral("a statement of the operation failed"));
    }
    finishQueries();
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        rollbackOutermost();
        FailSql(ProjectFileError::Statement, QStringLiteral("cannot commit"), error);
    }
}

void ProjectFile::rollbackOutermost()
{
    depth_ = 0;
    failed_ = false;
    if (!isOpen())
        return;
    finishQueries();
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    q.finish();
    // A column added inside the transaction is gone again.
    findMissingAddedColumns();
}

ProjectFile::Transaction::Transaction(ProjectFile& file) : file_(file)
{
    file_.begin();
}

void ProjectFile::Transaction::commit()
{
    done_ = true;
    file_.commitOutermost();
}

ProjectFile::Transaction::~Transaction()
{
    if (done_)
        return;
    // An error left the operation: the whole operation is undone.
    if (file_.depth_ > 1) {
        --file_.depth_;
        file_.failed_ = true;
    } else {
        file_.rollbackOutermost();
    }
}

} // namespace brevanto
