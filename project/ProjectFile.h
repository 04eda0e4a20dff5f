#pragma once
// The project file as a file: one SQLite connection (Qt's QSQLITE driver),
// opened with the project and closed with it, statements prepared once and
// every value bound. Knows no window and no design state; the data module
// above it decides what goes into the rows.
//
// Every write runs inside a transaction. One operation of the data module is
// one transaction: nested transactions join the outermost one, which commits
// at its end or rolls back everything when an error leaves it. A process
// killed while writing leaves the rows before or after.
//
// A write that would store what the file holds already writes nothing: a
// field left without a change, a position chosen again or a save of an
// unchanged project leave the file byte for byte as it was (its header's
// change counter too). Changes go through the rollback journal; no file is
// mapped into memory. A file another program left in the write-ahead log is
// read in exclusive locking mode (its log's index in this process) and kept
// as found unless it is changed; close() then folds the log back.

#include "project/ProjectRows.h"
#include "project/StoredValues.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace brevanto {

class ProjectFile {
public:
    ProjectFile();
    ~ProjectFile();
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    // Makes a new project file at `path`, replacing a file that is there,
    // with the nine base tables, and keeps it open. Throws ProjectFileError.
    void create(const QString& path);
    // Opens an existing project file for reading and writing. Refuses (throws
    // ProjectFileError, this object unchanged) a missing or read-only file, a
    // file that is no database, and one whose tables or columns are missing.
    // With checkValues, every stored number goes through the read limits as
    // well (CheckProjectFile's refusals). All of it is looked at through a
    // read-only connection before the file is opened for writing: a refused
    // file keeps its bytes, its write-ahead log and its hot journal.
    // Without `lockNow`, the check that the file takes a write lock is left
    // to checkWritable(), after what may still refuse the file's values.
    void open(const QString& path, bool checkValues = false, bool lockNow = true);
    // Refuses (InUse) a file that cannot take a write lock now; inside a
    // transaction the lock is kept to its end.
    void checkWritable();
    // Refuses a file that is no longer under its name: Missing when the name
    // holds none, Replaced when another file took its place.
    void checkSameFile();
    // At a point where the program trusts what it read: when another file
    // took the place of the one this connection reads (a sync tool, an
    // editor saving by rename), the connection moves to the file now under
    // the name, and the marks (contentMark, othersCommitMark) move on as by
    // another program's commit, so that every row known is read again. True
    // when it moved; outside a transaction only. Throws ProjectFileError,
    // staying on the file it reads, when the file under the name is no
    // project file.
    bool followFileUnderName();
    // Refuses (Damaged) a file cut short since this connection's
    // transaction began; inside it too.
    void checkWhole();
    // The same checks without opening for writing, plus every stored value
    // through the read limits: what Open must know before it touches the
    // project that is open. Never changes the file.
    static void CheckProjectFile(const QString& path, const ReadContext& context);
    // Closes a file whose Open was refused: while nothing was committed, a
    // file found in the write-ahead log stays in it (close() would switch
    // it back to the rollback journal, which rewrites its header).
    void closeAsFound();
    // An in-memory project with the base tables, for when no file can be
    // made; Save As writes it out.
    void createInMemory();
    void close();
    bool isOpen() const { return db_.isValid() && db_.isOpen(); }
    bool inMemory() const { return inMemory_; }
    // Where the file stands as to the commits of other connections: the
    // name of this connection and SQLite's data version on it, which
    // changes when another connection (another program) commits to the
    // file and never for this connection's own writes. None while no file
    // is open or the file cannot be asked.
    std::optional<std::pair<QString, qint64>> othersCommitMark();
    const QString& path() const { return path_; }

    // RAII transaction; see the header comment.
    class Transaction {
    public:
        // AtFirstWrite: the file's write lock is taken by the first write,
        // so that a transaction that reads first (and may write nothing)
        // reads a file another program is writing.
        enum class Lock { AtOnce, AtFirstWrite };
        explicit Transaction(ProjectFile& file, Lock lock = Lock::AtOnce);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    private:
        ProjectFile& file_;
        bool done_ = false;
    };

    bool hasTable(const QString& table);
    void createTable(const TableDef& table);

    // Rows as bound values in column order.
    void insertValues(const TableDef& table, const RowValues& values);
    // Updates the named columns. Without `keyName` every row (the project
    // data); with `rowName` the list row of that name. A row that holds the
    // values already is left as it is. Says how many rows it changed and how
    // many it reached: those it changed, or when it changed none, those that
    // held the values already (0: the file has no such row).
    struct Updated {
        int changed = 0; // rows that held other values
        int reached = 0;
    };
    Updated updateValues(const TableDef& table, const RowValues& values, const QStringList& columns,
                         const std::optional<QString>& keyName,
                         const std::optional<QString>& rowName = std::nullopt);
    // Rows of a position (every row without one), in the order written; at
    // most `limit` of them when it is not negative.
    std::vector<RowValues> selectValues(const TableDef& table,
                                        const std::optional<QString>& position, int limit = -1);
    // How many rows the position has in the table (nothing of them is read).
    qint64 countRows(const TableDef& table, const QString& position);
    // Whether an update may leave rows otherwise than its statement sets
    // them without SQLite counting the difference among the connection's
    // changes: a trigger's RAISE(IGNORE) or a table's ON CONFLICT IGNORE
    // skips a row, a table's ON CONFLICT REPLACE removes one uncounted. Any
    // other effect of a trigger is a change SQLite counts. True also when
    // the file cannot tell.
    bool updatesMayActUncounted();
    // The first `max` rows of each of `positions` in the table, in the order
    // written, and how many rows each holds, both in the order of
    // `positions`: the rows past the first are counted in one pass over the
    // table, never read.
    struct RowsOfEach {
        std::vector<std::vector<RowValues>> rows;
        std::vector<qint64> held;
    };
    RowsOfEach firstRowsOfEach(const TableDef& table, const QStringList& positions, int max);

    // Gives the position (without one, the whole table) exactly `rows`, in
    // their order; nothing is written when the table holds them so already.
    void replaceRows(const TableDef& table, const std::optional<QString>& position,
                     const std::vector<RowValues>& rows);
    template <class Row>
    void replace(const std::optional<QString>& position, const std::vector<Row>& rows)
    {
        std::vector<RowValues> values;
        values.reserve(rows.size());
        for (const Row& row : rows)
            values.push_back(EncodeRow(row));
        replaceRows(TableOf<Row>(), position, values);
    }

    void deleteRows(const TableDef& table, const QString& position);
    void deleteAllRows(const TableDef& table);
    // Gives every row of `oldName` in the table the new name.
    void renameRows(const TableDef& table, const QString& oldName, const QString& newName);

    // The position list as Open reads it: every row in the order written,
    // each name as the program shows it and how the file holds it, and which
    // rows share one stored name. A stored name is never read whole: of a
    // name only its first characters reach the program, and names are told
    // apart by a hash the file computes of the whole stored value, checked
    // value against value in the file where two hashes agree.
    enum class StoredName {
        AsShown,    // a text of at most kPositionNameLength readable characters
        Longer,     // a readable text longer than a position's name: shown cut
        Unshowable, // a number, BLOB, NULL, or a text holding a NUL or bytes that
                    // are no UTF-8: shown as read, each such character as U+FFFD
    };
    struct ListedPosition {
        Menu01PositionRow row;  // PositionNames: the name shown, cut to its length
        qint64 rowid = 0;
        qint64 firstOfName = 0; // the rowid of the first row of its stored name (type and bytes)
        int occurrence = 1;     // its place among the rows of its name, from 1
        StoredName stored = StoredName::AsShown;
        std::optional<qint64> nameKey; // hash of the stored name; none for NULL
    };
    std::vector<ListedPosition> readPositionList(const ReadContext& context);
    // A new name for the rows of one stored name: the name of the position
    // list's row `nameRow` (the first of that name), found in every table by
    // the exact stored value (a short name by its bytes, a long one by its
    // size, then `nameKey` where several long names share it, then byte for
    // byte), a BLOB apart from a text of its bytes (a row takes a name of
    // another type only where the list holds none of its own). Occurrence k
    // (from 1)
    // renames, in each table that holds one row per position, the k-th row
    // of that name; occurrence 0 renames every row of it that no other
    // rename reaches (the rows of the list tables among them).
    struct PositionRename {
        qint64 nameRow = 0;
        std::optional<qint64> nameKey;
        int occurrence = 1;
        QString newName;
        // A name the list holds as text, shown as stored: only the rows
        // that hold its bytes as no text (a BLOB, a number) take it as text.
        bool onlyRowsOfNoText = false;
    };
    // Gives the positions their new names in every table of the file that
    // holds positions, in one transaction: one pass over each table's names
    // and one prepared statement for its renamed rows, however many
    // positions are renamed; a stored name is neither copied nor sorted.
    void renamePositions(const std::vector<PositionRename>& renames);
    // Whether a table of positions holds a name as a BLOB or a number (the
    // type alone, no name is read).
    bool holdsNamesOfNoText();
    // Gives every position of the list the piece count and bracket variant
    // of `rows` (found by name), in a few statements however many there are.
    void updatePositionList(const std::vector<Menu01PositionRow>& rows);

    // Copies the load rows of one position to another in one statement.
    void copyLoadRows(const QString& from, const QString& to);
    // Copies the rows of one position in `table` to another, in their order.
    void copyRows(const TableDef& table, const QString& from, const QString& to);

    // Writes a compact copy of the whole file to `target` (VACUUM INTO a
    // temporary name beside it, then rename(2) over it): the target is either
    // its old self or the complete copy, never half a file.
    void saveCopyTo(const QString& target);
    // Removes the temporaries of saveCopyTo in `folder` whose process no
    // longer runs (a Save As that was killed before its rename).
    static void RemoveStaleSaveTemporaries(const QString& folder);
    // Refuses (ProjectFileError) a path that names no file: Missing when
    // nothing is there, NotAFile for a folder, FIFO or device.
    static void CheckIsFile(const QString& path);

    // Typed helpers.
    template <class Row>
    void insert(const Row& row) { insertValues(TableOf<Row>(), EncodeRow(row)); }
    template <class Row>
    Updated update(const Row& row, const QStringList& columns, const std::optional<QString>& key,
               const std::optional<QString>& rowName = std::nullopt)
    {
        return updateValues(TableOf<Row>(), EncodeRow(row), columns, key, rowName);
    }
    template <class Row>
    std::vector<Row> read(const std::optional<QString>& position, const ReadContext& context, int limit = -1)
    {
        std::vector<Row> rows;
        for (const RowValues& v : selectValues(TableOf<Row>(), position, limit))
            rows.push_back(DecodeRow<Row>(v, context));
        return rows;
    }
    template <class Row>
    std::optional<Row> readOne(const std::optional<QString>& position, const ReadContext& context)
    {
        // Only the first row is read: a table may hold any number.
        std::vector<Row> rows = read<Row>(position, context, 1);
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    }

    // Where the file's rows stand as this connection sees them. Two marks
    // of one connection that are equal say that no row changed in between:
    // none by this connection (it counts the rows its statements changed
    // and the transactions it undid) and none by another program (SQLite's
    // data version moves with every commit of another connection). None
    // while no file is open or the file cannot tell.
    struct ContentMark {
        QString connection;
        qint64 othersVersion = 0;
        qint64 ownChanges = 0;
        qint64 undone = 0;
        bool operator==(const ContentMark&) const = default;
    };
    std::optional<ContentMark> contentMark();
    // The mark `before` moved by this connection's own changes since, without
    // asking the file: equal to contentMark() unless another program
    // committed in between, and then never equal to a later contentMark().
    ContentMark withOwnChanges(const ContentMark& before) const;

    // Whether an operation's transaction is open on this connection.
    bool inTransaction() const { return depth_ > 0; }

    // How a commit of the rollback journal meets the disk. Every commit
    // waits until the file holds the change (SQLite's synchronous FULL)
    // unless quick commits are on: a page change commits as soon as the
    // system has its bytes (synchronous OFF) and waits for no disk, and
    // flushToDisk() (at the latest close()) makes it durable afterwards.
    // A crash of the program loses no commit either way and leaves the file
    // whole: the journal and the file's pages are in the system's cache,
    // which outlives the process. A crash of the system or a power cut
    // before the flush loses the quick commits not yet flushed, and one that
    // falls while the system is writing them out may leave the file damaged
    // (the journal that would undo a half-written change was not forced to
    // the disk first). Applies to the outermost transactions begun while on.
    void setQuickCommits(bool on) { quickCommits_ = on; }
    bool quickCommits() const { return quickCommits_; }
    // Whether a quick commit is not yet known to be on the disk.
    bool unflushed() const { return unflushed_; }
    // Forces what the file's commits wrote to the disk; outside a
    // transaction only. False when the system reported a failure (the
    // commits stay unflushed).
    bool flushToDisk();

    // Statements run so far on this connection (for the tests of the
    // prepare-once rule).
    int preparedStatementCount() const { return int(queries_.size()); }

    // The work of every project file of this process so far: statements run,
    // transactions begun, characters (a BLOB's bytes) of the stored values
    // read. The tests hold Open to work that does not grow with the number
    // of positions it renames or the length of the texts it cuts.
    struct Work {
        qint64 statements = 0;
        qint64 transactions = 0;
        qint64 charactersRead = 0;
        qint64 rowsRead = 0; // rows whose values were read
    };
    static Work WorkDone();

private:
    void connect(const QString& path, bool readOnly, bool mustExist);
    QSqlQuery& prepared(const QString& sql);
    void run(QSqlQuery& q, const QString& what);
    void finishQueries();
    void begin();
    void commitOutermost();
    void rollbackOutermost();
    void checkTables(bool checkValues);
    // Columns a later version added to a table (ColumnDef::added) that this
    // file lacks: read as NULL, and added by the first write to the table.
    void findMissingAddedColumns();
    // The columns the file's table has (none for a table it lacks).
    QStringList columnsOf(const QString& table);
    bool columnMissing(const TableDef& table, const ColumnDef& column) const;
    // The column as the statement of a read takes it: a number as it is,
    // a text or BLOB only as a mark of its kind (nothing of it is read).
    QString boundedColumn(const TableDef& table, const ColumnDef& column) const;
    // The value of a text or BLOB that boundedColumn marked, read from the
    // file as far as the column takes it; any other value as it is.
    QVariant boundedValue(StoredColumn& values, qint64 rowid, const ColumnDef& column,
                          const QVariant& marked) const;
    // The rows of `table` in the order of their row ids, each with its row
    // id and the `columns` as a read takes them (boundedColumn), the other
    // places of the row empty. `where` (with its values bound by `bind`)
    // picks the rows. Every read of a table's values goes through here, so
    // none can read a stored text further than its field holds.
    // `limit` >= 0 reads no more than that many rows; `extra` are further
    // expressions after the columns, whose values go into BoundedRow::extra.
    struct BoundedRow {
        qint64 rowid = 0;
        RowValues values;
        std::vector<QVariant> extra;
    };
    std::vector<BoundedRow> selectBounded(const TableDef& table, const std::vector<std::size_t>& columns,
                                          const QString& where = {},
                                          const std::function<void(QSqlQuery&)>& bind = {},
                                          int limit = -1, const QStringList& extra = {});
    // The name of the position of row `rowid` of `table`, as a read takes it.
    QString positionOfRow(const TableDef& table, qint64 rowid);
    void addMissingColumns(const TableDef& table, const QStringList& only = {});
    // Whether the rows of the position (without one, of the whole table)
    // are exactly `rows`, value for value and in their order.
    bool holdsRows(const TableDef& table, const std::optional<QString>& position,
                   const std::vector<RowValues>& rows);
    // SQLite's file change counter (the header's bytes 24..27), read through
    // the connection's own file handle; none before the file has a header.
    std::optional<quint32> changeCounter() const;
    // SQLite's data version on this connection, and how far the
    // connection's own journal switch moved it.
    std::optional<qint64> dataVersion();
    // The data version is asked on SQLite's handle, by one statement kept
    // for the marks every page write takes: a mark is one short read
    // transaction, without the driver's work of describing a result.
    sqlite3_stmt* versionStatement_ = nullptr;
    qint64 ownVersionMoves_ = 0;
    qint64 undone_ = 0; // outermost transactions rolled back

    QSqlDatabase db_;
    sqlite3* handle_ = nullptr; // SQLite's own handle under db_
    TextEncoding encoding_ = TextEncoding::Utf8;
    QString connectionName_;
    // The name the marks carry: the connection's, kept when the connection
    // follows a file another program put under the name.
    QString markName_;
    QString path_;
    bool inMemory_ = false;
    bool writeAheadLog_ = false; // found in the write-ahead log (held in exclusive locking mode)
    bool logFoundAtOpen_ = false; // a write-ahead log with frames was there
    bool emptiedJournal_ = false; // the rollback journal is emptied at each commit, not removed
    bool deferNextBegin_ = false; // the next outermost begin takes no lock yet
    bool quickCommits_ = false;
    bool syncOff_ = false;   // the connection's synchronous level is OFF
    bool unflushed_ = false; // a quick commit not yet forced to the disk
    qint64 temporaryRowsWritten_ = 0; // rows of temporary tables, not of the file
    std::optional<quint32> changeCounterAtOpen_;
    QHash<QString, QSqlQuery> queries_;
    QHash<QString, QString> updateStatements_; // by table, columns and key
    QSet<QString> missingColumns_; // "table.column"
    // The columns missing as the outermost transaction began, and whether
    // it tried to add one: only then does a rollback ask the file again.
    QSet<QString> missingAtBegin_;
    bool columnAddTried_ = false;
    int depth_ = 0;
    bool failed_ = false;
};

} // namespace brevanto
