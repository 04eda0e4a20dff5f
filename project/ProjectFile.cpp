#include "project/ProjectFile.h"
#include "project/ProjectFileInternal.h"
#include "project/ReadAhead.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <cerrno>
#include <tuple>
#include <csignal>
#include <cstdio>
#include <limits>
#include <memory>
#include <unistd.h>

#include <sqlite3.h>

namespace brevanto {

USING_PROJECT_FILE_DETAIL

namespace {

QString NextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brevanto-project-%1").arg(counter.fetchAndAddRelaxed(1));
}


// How long a statement waits for another program's lock on the file before
// it gives up, ms. Short, so that a page change on a file another program
// holds ends at once with a message instead of freezing the window.
constexpr int kBusyTimeoutMs = 400;

// The user's reason behind an error of SQLite (its primary result code).
ProjectFileError::Reason ReasonOf(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? ReasonOfCode(code) : ProjectFileError::NoReason;
}



// Whether the file's header says it is in the write-ahead log (its read
// and write versions, bytes 18 and 19, are 2), read by a plain read of its
// first bytes: the mode has to be known before SQLite's first access.
bool HeaderSaysWriteAheadLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && (header[18] == 2 || header[19] == 2);
}

// The SQLite handle under the connection's Qt driver; null when the driver
// gives none.
sqlite3* HandleOf(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}


} // namespace

namespace detail {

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

ProjectFile::Work gWork;
const QString kPositionNames = QStringLiteral("PositionNames");

void Fail(ProjectFileError::Kind kind, const QString& detail, const QString& table)
{
    throw ProjectFileError(kind, detail, table);
}

void FailSql(ProjectFileError::Kind kind, const QString& detail, const QSqlError& error, const QString& table)
{
    throw ProjectFileError(kind, ReasonOf(error), detail + QStringLiteral(": ") + error.text(), table);
}

void CheckRowsEnded(const QSqlQuery& q, const QString& what, const QString& table)
{
    if (q.lastError().isValid())
        FailSql(ProjectFileError::Statement, what, q.lastError(), table);
}

std::vector<std::size_t> AllColumnsOf(const TableDef& table)
{
    std::vector<std::size_t> columns(table.columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = i;
    return columns;
}

void CountRead(const QVariant& v)
{
    const int type = v.typeId();
    if (type == QMetaType::QString)
        gWork.charactersRead += v.toString().size();
    else if (type == QMetaType::QByteArray)
        gWork.charactersRead += v.toByteArray().size();
}

} // namespace detail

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
    // A file in the write-ahead log is read in exclusive locking mode, the
    // log's index in this process's heap (no shared memory is mapped, see
    // ReadAhead.cpp); SQLite takes that lock only on a file opened for
    // writing, which reading alone leaves as it was.
    const bool foundInLog = HeaderSaysWriteAheadLog(path);
    if (foundInLog)
        readOnly = false;
    // A rollback journal left beside the file (a program killed while it
    // wrote) is rolled back by the first reader, which only a connection
    // that may write can do: the file is then as it was at its last commit.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0)
        readOnly = false;
    connectionName_ = NextConnectionName();
    markName_ = connectionName_;
    ownVersionMoves_ = 0;
    // Long stored values are walked a page at a time: their pages are read
    // ahead, many in one call.
    UseReadAhead();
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
    handle_ = HandleOf(db_);
    if (!handle_) {
        close();
        Fail(ProjectFileError::FileOperation, QStringLiteral("no SQLite handle for ") + path);
    }
    // Errors with their extended codes: a short read (a file cut short
    // under the connection) is told from other failures of a read.
    sqlite3_extended_result_codes(handle_, 1);
    detail::AddReadFunctions(handle_);
    if (foundInLog) {
        // Never folded into the file by closing: only a change of this
        // connection takes the file back to the rollback journal (close()).
        sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        QSqlQuery exclusive(db_);
        exclusive.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        exclusive.finish();
    }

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
    encoding_ = EncodingOf(handle_);
    // Temporary tables (the renames on Open) stay in memory: a huge old
    // name held in one would otherwise be written out to a temporary file,
    // read back at every table it is compared in, and freed again.
    probe.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    probe.finish();
    // No memory map of the file (SQLite's default): a file another program
    // cuts short, or a share that goes away, would end the program with a
    // bus error at the first access past its end. Read calls report it as
    // an error of the statement instead, and the file is named damaged.
    probe.exec(QStringLiteral("PRAGMA mmap_size=0"));
    probe.finish();
    if (!readOnly) {
        QSqlQuery journal(db_);
        // Changes go through the rollback journal, which needs no memory
        // shared between programs and holds on a network folder. A file
        // another program left in the write-ahead log is read as it is
        // (exclusively, as above) and not switched: the other program may
        // still hold it.
        QString mode;
        if (journal.exec(QStringLiteral("PRAGMA journal_mode")) && journal.next())
            mode = journal.value(0).toString().toLower();
        journal.finish();
        writeAheadLog_ = mode == QStringLiteral("wal");
        logFoundAtOpen_ = writeAheadLog_ && QFileInfo(path + QStringLiteral("-wal")).size() > 0;
        // The sync level belongs to the connection, not to the file. The
        // rollback journal starts at FULL, whatever the library's default:
        // begin() lowers it for quick commits only.
        journal.exec(writeAheadLog_ ? QStringLiteral("PRAGMA synchronous=NORMAL")
                                    : QStringLiteral("PRAGMA synchronous=FULL"));
        syncOff_ = false;
        // The journal is emptied at the end of each commit instead of being
        // removed and made anew: a page change then makes and removes no
        // file in the folder. An empty journal is no journal to SQLite or to
        // any other program: nothing is rolled back from it, and a program
        // that removes its journal at each commit removes it. close()
        // removes it, so that a closed project is its file alone.
        if (!writeAheadLog_ && mode != QStringLiteral("truncate")
            && !journal.exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE"))) {
            const QSqlError error = journal.lastError();
            close();
            if (ReasonOf(error) == ProjectFileError::Busy)
                throw ProjectFileError(ProjectFileError::InUse, ProjectFileError::Busy,
                                       QStringLiteral("file in use by another program: ") + path);
            FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot write ") + path, error);
        }
        journal.finish();
        emptiedJournal_ = !writeAheadLog_;
        changeCounterAtOpen_ = changeCounter();
    }
    findMissingAddedColumns();
}

std::optional<quint32> ProjectFile::changeCounter() const
{
    // Through SQLite's own handle of the file: a descriptor of our own,
    // once closed, would drop the locks SQLite holds on it.
    sqlite3* sqlite = db_.isOpen() ? HandleOf(db_) : nullptr;
    sqlite3_file* file = nullptr;
    if (!sqlite || sqlite3_file_control(sqlite, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods)
        return std::nullopt;
    unsigned char bytes[4] = {};
    if (file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK)
        return std::nullopt;
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

std::optional<qint64> ProjectFile::dataVersion()
{
    if (!isOpen() || !handle_)
        return std::nullopt;
    if (!versionStatement_
        && sqlite3_prepare_v3(handle_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &versionStatement_,
                              nullptr) != SQLITE_OK) {
        sqlite3_finalize(versionStatement_);
        versionStatement_ = nullptr;
        return std::nullopt;
    }
    const bool row = sqlite3_step(versionStatement_) == SQLITE_ROW;
    const qint64 version = row ? sqlite3_column_int64(versionStatement_, 0) : 0;
    // Reset at once: the statement holds its read transaction until then.
    sqlite3_reset(versionStatement_);
    return row ? std::optional<qint64>(version) : std::nullopt;
}

std::optional<std::pair<QString, qint64>> ProjectFile::othersCommitMark()
{
    const auto version = dataVersion();
    if (!version)
        return std::nullopt;
    return std::pair{markName_, *version - ownVersionMoves_};
}

std::optional<ProjectFile::ContentMark> ProjectFile::contentMark()
{
    const auto version = dataVersion();
    if (!version || !handle_)
        return std::nullopt;
    return ContentMark{markName_, *version - ownVersionMoves_, sqlite3_total_changes64(handle_), undone_};
}

ProjectFile::ContentMark ProjectFile::withOwnChanges(const ContentMark& before) const
{
    ContentMark mark = before;
    mark.ownChanges = handle_ ? sqlite3_total_changes64(handle_) : before.ownChanges;
    mark.undone = undone_;
    return mark;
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
    CheckRowsEnded(info, QStringLiteral("columns of ") + table, table);
    info.finish();
    return columns;
}

void ProjectFile::findMissingAddedColumns()
{
    // Found whole before it replaces what was known: a file that cannot be
    // asked now keeps the columns known to be missing.
    QSet<QString> missing;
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
                missing.insert(table->name + QLatin1Char('.') + c);
    }
    missingColumns_ = std::move(missing);
}

bool ProjectFile::columnMissing(const TableDef& table, const ColumnDef& column) const
{
    return column.added && missingColumns_.contains(table.name + QLatin1Char('.') + column.name);
}

void ProjectFile::addMissingColumns(const TableDef& table, const QStringList& only)
{
    for (const ColumnDef& c : table.columns) {
        if (!columnMissing(table, c) || (!only.isEmpty() && !only.contains(c.name)))
            continue;
        Transaction t(*this);
        columnAddTried_ = true;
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

void ProjectFile::open(const QString& path, bool checkValues, bool lockNow)
{
    CheckWritableFile(path);
    ProjectFile candidate;
    candidate.connect(path, true, true);
    candidate.checkTables(checkValues);
    candidate.close();
    close();
    connect(path, false, true);
    if (lockNow)
        checkWritable();
}

void ProjectFile::checkWritable()
{
    // Every page change writes at once: a file that cannot take a write lock
    // now (another program is writing it) is refused here, not at the first
    // change. Inside a transaction the lock is taken by a statement that
    // writes no row and held to the commit, so that what the transaction
    // wrote is never committed to a file that is then refused; a commit that
    // wrote nothing leaves the file as it was.
    const QString path = path_;
    const bool inTransaction = depth_ > 0;
    QSqlQuery lock(db_);
    if (!lock.exec(inTransaction ? QStringLiteral("DELETE FROM Menu01_Position WHERE 0")
                                 : QStringLiteral("BEGIN IMMEDIATE"))) {
        const QSqlError error = lock.lastError();
        // The transaction's rollback comes as the error leaves it.
        if (!inTransaction)
            close();
        if (ReasonOf(error) == ProjectFileError::Busy)
            throw ProjectFileError(ProjectFileError::InUse, ProjectFileError::Busy,
                                   QStringLiteral("file in use by another program: ") + path);
        FailSql(ProjectFileError::FileOperation, QStringLiteral("cannot write ") + path, error);
    }
    if (!inTransaction)
        lock.exec(QStringLiteral("ROLLBACK"));
    lock.finish();
}

void ProjectFile::checkSameFile()
{
    // A file another program removed, or wrote another file over, leaves
    // this connection on one that is no longer under its name: what it read
    // is not what the name holds, and a change would go where no one finds
    // it again. SQLite compares the file it holds open with the one under
    // the name (device and inode).
    int moved = 0;
    if (inMemory_ || !handle_
        || sqlite3_file_control(handle_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved)
        return;
    if (!QFileInfo::exists(path_)) {
        // The folder gone with it (renamed, a share no longer there) is
        // said as such: the file itself may be whole where it went.
        if (!QFileInfo(path_).absoluteDir().exists())
            throw ProjectFileError(ProjectFileError::Statement, ProjectFileError::FolderMissing,
                                   QStringLiteral("folder removed: ") + path_);
        Fail(ProjectFileError::Missing, QStringLiteral("file removed: ") + path_);
    }
    throw ProjectFileError(ProjectFileError::Statement, ProjectFileError::Replaced,
                           QStringLiteral("file replaced: ") + path_);
}

bool ProjectFile::followFileUnderName()
{
    if (inMemory_ || !handle_ || depth_ > 0)
        return false;
    int moved = 0;
    if (sqlite3_file_control(handle_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved)
        return false;
    const QString path = path_;
    // The file under the name is looked at before this connection lets go
    // of the one it reads: one that is no project file is refused, and the
    // program stays on what it read.
    {
        ProjectFile candidate;
        candidate.connect(path, true, true);
        candidate.checkTables(false);
    }
    const QString mark = markName_;
    const auto others = othersCommitMark();
    close();
    connect(path, false, true);
    // The marks go on as those of the connection before, moved on as by a
    // commit of another program: every row the program knows is read again.
    markName_ = mark;
    if (const auto version = dataVersion())
        ownVersionMoves_ = *version - ((others ? others->second : 0) + 1);
    return true;
}

void ProjectFile::checkWhole()
{
    // A connection's first read compares the file's length with the pages
    // its header counts; this connection, in its transaction, reads what it
    // has in its cache. A connection of its own shows a file another
    // program cut short meanwhile before this one commits anything to it.
    // A file found in the write-ahead log is held in exclusive locking mode:
    // no other connection gets in, and this one reads the file's length at
    // every read of a page past what the log holds.
    if (writeAheadLog_)
        return;
    const bool writing = handle_ && sqlite3_txn_state(handle_, "main") == SQLITE_TXN_WRITE;
    sqlite3* probe = nullptr;
    int result = sqlite3_open_v2(path_.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_extended_result_codes(probe, 1);
        // While this connection writes, no other can hold a lock that keeps
        // the probe out: waiting would only wait for this one.
        sqlite3_busy_timeout(probe, writing ? 0 : kBusyTimeoutMs);
        result = sqlite3_exec(probe, "PRAGMA mmap_size=0; PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    const int code = probe ? sqlite3_extended_errcode(probe) : result;
    const QString message = probe ? QString::fromUtf8(sqlite3_errmsg(probe)) : QString();
    sqlite3_close(probe);
    // A transaction that wrote more than its cache holds has already begun
    // writing the file under an exclusive lock, which no other connection
    // shares: in a rollback-journal file only this one can then hold a lock
    // that keeps a reader out, so a busy probe is this connection's own lock
    // and says nothing of the file's length.
    if ((code & 0xff) == SQLITE_BUSY && writing)
        return;
    if (result != SQLITE_OK)
        throw ProjectFileError(ProjectFileError::Statement, ReasonOfCode(code),
                               QStringLiteral("cannot read ") + path_ + QStringLiteral(": ") + message);
}

void ProjectFile::CheckProjectFile(const QString& path, const ReadContext& context)
{
    (void)context;
    CheckWritableFile(path);
    ProjectFile candidate;
    candidate.connect(path, true, true);
    candidate.checkTables(true);
}

void ProjectFile::closeAsFound()
{
    // Only while nothing was committed: after a change the file goes back
    // to the rollback journal as at every close.
    if (isOpen() && changeCounter() == changeCounterAtOpen_) {
        if (writeAheadLog_ && logFoundAtOpen_ && handle_)
            sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        writeAheadLog_ = false;
    }
    close();
}

bool ProjectFile::flushToDisk()
{
    if (!unflushed_ || depth_ > 0)
        return true;
    // Through SQLite's own handle of the file: a descriptor of our own,
    // once closed, would drop the locks SQLite holds on it.
    sqlite3_file* file = nullptr;
    if (!handle_ || sqlite3_file_control(handle_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods || file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) != SQLITE_OK)
        return false;
    unflushed_ = false;
    return true;
}

void ProjectFile::close()
{
    // What quick commits left in the system's cache goes to the disk with
    // the file's end of use.
    if (depth_ == 0)
        flushToDisk();
    unflushed_ = false;
    syncOff_ = false;
    queries_.clear();
    sqlite3_finalize(versionStatement_);
    versionStatement_ = nullptr;
    missingColumns_.clear();
    columnAddTried_ = false;
    depth_ = 0;
    failed_ = false;
    inMemory_ = false;
    // A file found in the write-ahead log that this connection never
    // changed stays in it: the way back rewrites its header.
    const bool unchanged = !(handle_ && sqlite3_total_changes64(handle_) - temporaryRowsWritten_ > 0);
    const bool writeAheadLog = writeAheadLog_ && !unchanged;
    // The log another program left is not folded into the file by a
    // connection that changed nothing.
    if (writeAheadLog_ && unchanged && logFoundAtOpen_ && handle_)
        sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    writeAheadLog_ = false;
    const bool emptiedJournal = std::exchange(emptiedJournal_, false);
    logFoundAtOpen_ = false;
    temporaryRowsWritten_ = 0;
    changeCounterAtOpen_.reset();
    if (db_.isValid()) {
        if (db_.isOpen() && writeAheadLog) {
            // Back to the rollback journal: the log goes into the file and
            // is removed (best effort; a file in use elsewhere keeps it).
            QSqlQuery journal(db_);
            journal.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } else if (db_.isOpen() && emptiedJournal && handle_) {
            // The empty journal goes with the connection: SQLite removes it
            // on the way back to removed journals, under the file's write
            // lock, after rolling back a journal another program left. Not
            // when another file took the name: the journal of that name is
            // the other file's. A program that holds the file now keeps the
            // journal (it is empty), and the next commit in a program that
            // removes its journal removes it.
            int moved = 0;
            if (sqlite3_file_control(handle_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && !moved) {
                sqlite3_busy_timeout(handle_, 0);
                QSqlQuery journal(db_);
                journal.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            }
        }
        db_.close();
        db_ = QSqlDatabase();
        handle_ = nullptr;
        QSqlDatabase::removeDatabase(connectionName_);
    }
    path_.clear();
}

// ---------------------------------------------------------------- transactions

void ProjectFile::begin()
{
    if (depth_++ > 0)
        return;
    try {
        checkSameFile();
    } catch (const ProjectFileError&) {
        depth_ = 0;
        throw;
    }
    ++gWork.transactions;
    failed_ = false;
    missingAtBegin_ = missingColumns_;
    columnAddTried_ = false;
    // Every page change is one transaction, through the rollback journal:
    // the journal is an ordinary file beside the project, read and written
    // by calls that report a file cut short or a share gone as an error, and
    // its locks are those of the file itself, which work on a network folder
    // as far as any do. The write-ahead log would need its index mapped into
    // memory shared with every other program on the file.
    const bool deferred = deferNextBegin_;
    deferNextBegin_ = false;
    // Kept prepared, as the statements of the operations are.
    QSqlQuery* kept = nullptr;
    try {
        // A page change does not wait for the disk (setQuickCommits); every
        // other operation (Save, Open's mends, a new position) does, and a
        // commit of it that writes forces the quick commits before it to
        // the disk as well. A file found in the write-ahead log keeps the
        // level it was given.
        const bool off = quickCommits_ && !writeAheadLog_ && !inMemory_;
        if (off != syncOff_ && !writeAheadLog_ && !inMemory_) {
            QSqlQuery& level = prepared(off ? QStringLiteral("PRAGMA synchronous=OFF")
                                            : QStringLiteral("PRAGMA synchronous=FULL"));
            if (level.exec())
                syncOff_ = off;
            level.finish();
        }
        kept = &prepared(deferred ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const ProjectFileError&) {
        depth_ = 0;
        throw;
    }
    QSqlQuery& start = *kept;
    if (!start.exec()) {
        depth_ = 0;
        const QSqlError error = start.lastError();
        start.finish();
        FailSql(ProjectFileError::Statement, QStringLiteral("cannot begin"), error);
    }
    start.finish();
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
    QSqlQuery* kept = nullptr;
    try {
        kept = &prepared(QStringLiteral("COMMIT"));
    } catch (const ProjectFileError&) {
        rollbackOutermost();
        throw;
    }
    QSqlQuery& commit = *kept;
    if (!commit.exec()) {
        const QSqlError error = commit.lastError();
        rollbackOutermost();
        FailSql(ProjectFileError::Statement, QStringLiteral("cannot commit"), error);
    }
    commit.finish();
    if (syncOff_)
        unflushed_ = true;
}

void ProjectFile::rollbackOutermost()
{
    depth_ = 0;
    failed_ = false;
    ++undone_;
    if (!isOpen())
        return;
    finishQueries();
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    q.finish();
    // A column added inside the transaction is gone again. Only where one
    // was tried is the file asked (the try may also have failed because
    // another program added the column): an operation undone while another
    // program holds the file does not wait for it once more. Undone on the
    // way out of an error: a file that cannot be asked now is taken to
    // have the columns it had as the transaction began, and the error that
    // ends the operation is told.
    if (!columnAddTried_)
        return;
    columnAddTried_ = false;
    try {
        findMissingAddedColumns();
    } catch (const ProjectFileError&) {
        missingColumns_ = missingAtBegin_;
    }
}

ProjectFile::Transaction::Transaction(ProjectFile& file, Lock lock) : file_(file)
{
    file_.deferNextBegin_ = lock == Lock::AtFirstWrite && file_.depth_ == 0;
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
