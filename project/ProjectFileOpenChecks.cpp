// Open's checks of what a project file holds, apart from the file's
// operations: its tables, columns and stored numbers, the position list with
// each stored name as the program shows it, the renames that keep names
// apart, and the first rows of every position, read as choosing it reads
// them. A stored name or value is never read whole: hashes and heads are
// taken from the file by row id (StoredValues).

#include "project/ProjectFile.h"
#include "project/ProjectFileInternal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include <sqlite3.h>

namespace brevanto {

USING_PROJECT_FILE_DETAIL

void ProjectFile::checkTables(bool checkValues)
{
    QSqlQuery q(db_);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    QStringList present;
    while (q.next())
        present << q.value(0).toString();
    CheckRowsEnded(q, QStringLiteral("table list"));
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
    // A list that cannot be read (a damaged page) is named as such, not as
    // a file without positions.
    QSqlQuery count(db_);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM Menu01_Position")))
        FailSql(ProjectFileError::Statement, QStringLiteral("count of Menu01_Position"), count.lastError());
    const bool anyPosition = count.next() && count.value(0).toLongLong() > 0;
    CheckRowsEnded(count, QStringLiteral("count of Menu01_Position"));
    count.finish();
    if (!anyPosition)
        Fail(ProjectFileError::NoPosition, QStringLiteral("the file holds no position"),
             QStringLiteral("Menu01_Position"));
}

namespace {

// The type under which a read binds its counts for brevanto_first_rows():
// SQL of the file's own (a view, a trigger) cannot hand the function any.
constexpr const char* kFirstRowsPointer = "brevanto-first-rows";

// The names a read asks for and how many rows of each it met so far.
struct FirstRowsCounts {
    QHash<QByteArray, std::size_t> index; // a name's UTF-8 bytes: its place
    std::vector<qint64> held;
    qint64 max = 0;
};

// brevanto_first_rows(name, counts): whether the row is among the first
// `max` rows of a name asked for, the rows met in the order of their row
// ids; every row of such a name is counted. A name asked for is a text:
// a BLOB or a number of the same bytes is no such name.
void FirstRowsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    auto* counts = static_cast<FirstRowsCounts*>(sqlite3_value_pointer(arguments[1], kFirstRowsPointer));
    bool take = false;
    if (counts && sqlite3_value_type(arguments[0]) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        if (!text)
            return sqlite3_result_error_nomem(context);
        const auto it = counts->index.constFind(QByteArray::fromRawData(text, sqlite3_value_bytes(arguments[0])));
        if (it != counts->index.cend())
            take = ++counts->held[*it] <= counts->max;
    }
    sqlite3_result_int(context, take ? 1 : 0);
}

} // namespace

namespace detail {

void AddReadFunctions(sqlite3* handle)
{
    // Only in the program's own statements, never in the file's schema.
    sqlite3_create_function_v2(handle, "brevanto_first_rows", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                               &FirstRowsFunction, nullptr, nullptr, nullptr);
}

} // namespace detail

namespace {

// A statement of the program's own, run on SQLite's handle: rows come
// without a copy into Qt's values. A failure, also one after the last row,
// throws.
class RawStatement {
public:
    RawStatement(sqlite3* db, const QString& sql, QString table) : db_(db), table_(std::move(table))
    {
        const QByteArray text = sql.toUtf8();
        ++gWork.statements;
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot prepare"));
    }
    ~RawStatement() { sqlite3_finalize(statement_); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    // SQLITE_ROW or SQLITE_DONE; SQLITE_TOOBIG when `tooBig` (a value past
    // the length limit, nothing of it read); any other result throws.
    int step(const QString& what, bool tooBig = false)
    {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW || result == SQLITE_DONE || (tooBig && result == SQLITE_TOOBIG))
            return result;
        fail(what);
    }
    void reset() { sqlite3_reset(statement_); }
    [[noreturn]] void fail(const QString& what) const
    {
        throw ProjectFileError(ProjectFileError::Statement, ReasonOfCode(sqlite3_extended_errcode(db_)),
                               what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_)), table_);
    }

private:
    sqlite3* db_;
    QString table_;
    sqlite3_stmt* statement_ = nullptr;
};

// Values of at most this many bytes are read whole by a statement (SQLite's
// length limit refuses a longer one before reading any of it); a longer one
// only piece by piece, by row id (StoredColumn).
constexpr int kWholeValueBytes = 64 * 1024;

// SQLite's length limit on the connection, for the life of the guard.
class LengthLimit {
public:
    LengthLimit(sqlite3* db, int bytes) : db_(db), before_(sqlite3_limit(db, SQLITE_LIMIT_LENGTH, bytes)) {}
    ~LengthLimit() { sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, before_); }
    LengthLimit(const LengthLimit&) = delete;
    LengthLimit& operator=(const LengthLimit&) = delete;

private:
    sqlite3* db_;
    int before_;
};

} // namespace

ProjectFile::RowsOfEach ProjectFile::firstRowsOfEach(const TableDef& table, const QStringList& positions, int max)
{
    RowsOfEach out;
    if (positions.isEmpty() || max <= 0)
        return out;
    finishQueries();
    // One pass over the table in the order of its row ids: the function
    // counts the rows of each name asked for and lets the first `max` of
    // each through, whose values alone are read. The names compare byte for
    // byte, whatever collation the file declares.
    FirstRowsCounts counts;
    counts.max = max;
    counts.index.reserve(positions.size());
    for (qsizetype i = 0; i < positions.size(); ++i)
        counts.index.insert(positions[i].toUtf8(), std::size_t(i));
    const std::size_t nameColumn = std::size_t(table.columnIndex(kPositionNames));
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (i != nameColumn)
            columns.push_back(i);
    // First with every value as it is stored, SQLite's length limit
    // refusing the statement at a longer one before reading it; then, for a
    // table that holds one, with each text or BLOB marked and read by row
    // id as far as its column takes it. Both give each value as the read of
    // a position does (boundedValue).
    const auto pass = [&](bool whole) {
        counts.held.assign(std::size_t(positions.size()), 0);
        out.rows.assign(std::size_t(positions.size()), {});
        QString sql = QStringLiteral("SELECT rowid, PositionNames");
        for (std::size_t i : columns)
            sql += QStringLiteral(", ")
                   + (whole && !columnMissing(table, table.columns[i]) ? table.columns[i].name
                                                                        : boundedColumn(table, table.columns[i]));
        sql += QStringLiteral(" FROM %1 NOT INDEXED WHERE brevanto_first_rows(PositionNames, ?1) ORDER BY rowid")
                   .arg(table.name);
        const QString what = QStringLiteral("rows of ") + table.name;
        RawStatement statement(handle_, sql, table.name);
        sqlite3_stmt* s = statement.get();
        if (sqlite3_bind_pointer(s, 1, &counts, kFirstRowsPointer, nullptr) != SQLITE_OK)
            statement.fail(what);
        std::optional<LengthLimit> limit;
        if (whole)
            limit.emplace(handle_, kWholeValueBytes);
        // The texts and BLOBs of each column, read by row id.
        std::vector<std::unique_ptr<StoredColumn>> stored(columns.size());
        // Each column's last text or BLOB as stored and as read: the rows of
        // a table mostly repeat them (a yes/no field), and share one copy.
        std::vector<std::pair<QByteArray, QVariant>> last(columns.size());
        int result = SQLITE_ROW;
        while ((result = statement.step(what, whole)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            const auto it = counts.index.constFind(QByteArray::fromRawData(text, sqlite3_column_bytes(s, 1)));
            if (!text || it == counts.index.cend())
                continue;
            const qint64 rowid = sqlite3_column_int64(s, 0);
            RowValues values(table.columns.size());
            values[nameColumn] = positions[qsizetype(*it)];
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const int at = int(k) + 2;
                const ColumnDef& column = table.columns[columns[k]];
                QVariant& v = values[columns[k]];
                const int type = sqlite3_column_type(s, at);
                const auto bytes = [&] {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(s, at));
                    return QByteArray(data, sqlite3_column_bytes(s, at));
                };
                const qsizetype length = ReadLength(column);
                if (type == SQLITE_INTEGER)
                    v = QVariant(qlonglong(sqlite3_column_int64(s, at)));
                else if (type == SQLITE_FLOAT)
                    v = QVariant(sqlite3_column_double(s, at));
                else if (type == SQLITE_NULL)
                    v = QVariant(QMetaType::fromType<QString>());
                else if (!whole) {
                    if (!stored[k])
                        stored[k] = std::make_unique<StoredColumn>(handle_, table.name, column.name);
                    v = boundedValue(*stored[k], rowid, column, bytes());
                } else {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(s, at));
                    const QByteArray held = QByteArray::fromRawData(data ? data : "", sqlite3_column_bytes(s, at));
                    auto& [lastBytes, lastValue] = last[k];
                    if (!lastValue.isValid() || lastBytes != held || (type == SQLITE_TEXT) != (lastValue.typeId() == QMetaType::QString)) {
                        lastBytes = QByteArray(held.constData(), held.size());
                        lastValue = type == SQLITE_TEXT ? QVariant(TextHead(held.left(4 * length), encoding_, length))
                                                        : QVariant(lastBytes.left(4 * (length - 1) + 1));
                    }
                    v = lastValue;
                }
                CountRead(v);
            }
            ++gWork.rowsRead;
            out.rows[*it].push_back(std::move(values));
        }
        return result == SQLITE_DONE;
    };
    if (!pass(true))
        pass(false);
    out.held = std::move(counts.held);
    return out;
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

namespace {

// Bytes of a stored name the position list reads: the characters a name
// takes and one more, at most four bytes each in UTF-8 as in UTF-16.
constexpr int kNameHeadBytes = 4 * (kPositionNameLength + 1);

// The expressions that give a stored name's kind without reading it, and a
// number's bytes as a CAST to a BLOB gives them (what its hash is of).
const QString kNameType = QStringLiteral("typeof(PositionNames)");
const QString kNumberBytes =
    QStringLiteral("CASE WHEN typeof(PositionNames) IN ('integer', 'real') THEN CAST(PositionNames AS BLOB) END");

// A stored name is its bytes and its type: a BLOB never equals a text of
// its bytes (SQLite compares them as unequal), while a number counts as
// its text, which is how a column of text affinity stores and compares it.
enum class NameType { None, Text, Blob };
NameType TypeOfName(const StoredValue& v)
{
    return v.kind == StoredValue::Null ? NameType::None
           : v.kind == StoredValue::Blob ? NameType::Blob
                                          : NameType::Text;
}

StoredValue StoredNameOf(qint64 rowid, const QVariant& type, const QVariant& numberBytes)
{
    StoredValue v{rowid, StoredKind(type.toString()), {}};
    if (v.kind == StoredValue::Number)
        v.number = numberBytes.toByteArray();
    return v;
}

// The name the program shows for a stored one, from the first bytes of it
// (`size` bytes in all), and how the file holds it.
void ShowStoredName(const StoredValue& name, qint64 size, const QByteArray& bytes, TextEncoding encoding,
                    ProjectFile::ListedPosition& p)
{
    using Stored = ProjectFile::StoredName;
    p.stored = Stored::Unshowable;
    if (name.kind == StoredValue::Null) {
        p.row.PositionNames = QString();
        return;
    }
    // A text, and a number's text (as the file's CAST gives it), in the
    // file's encoding; a BLOB as UTF-8. A byte sequence that is no text
    // comes out as a NUL, as a stored NUL does; a byte-order mark stays a
    // character of the name.
    const auto converter = name.kind == StoredValue::Blob        ? QStringConverter::Utf8
                           : encoding == TextEncoding::Utf16le ? QStringConverter::Utf16LE
                           : encoding == TextEncoding::Utf16be ? QStringConverter::Utf16BE
                                                               : QStringConverter::Utf8;
    const bool units = converter != QStringConverter::Utf8;
    QStringDecoder decoder(converter, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInvalidToNull
                                          | QStringConverter::Flag::ConvertInitialBom);
    QStringEncoder encoder(converter, QStringConverter::Flag::Stateless);
    const bool whole = size <= bytes.size();
    // Of UTF-16, whole units only: a last odd byte is no character, and
    // neither is a surrogate without its partner.
    QString text = decoder.decode(units ? bytes.left(bytes.size() & ~qsizetype(1)) : bytes);
    if (units && whole && bytes.size() % 2 != 0)
        text += QChar(0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (text[i].isSurrogate() && !(!whole && i + 1 == text.size() && text[i].isHighSurrogate()))
            text[i] = QChar(0);
    }
    QString shown = CutText(text, kPositionNameLength);
    // A text is shown as stored only when what is shown is its bytes again.
    const bool readable = name.kind == StoredValue::Text && !shown.contains(QChar(0))
                          && (whole ? QByteArray(encoder.encode(text)) == bytes
                                    : bytes.startsWith(QByteArray(encoder.encode(shown))));
    shown.replace(QChar(0), QChar::ReplacementCharacter);
    p.row.PositionNames = shown;
    if (readable)
        p.stored = !whole || text.size() > kPositionNameLength ? Stored::Longer : Stored::AsShown;
}

} // namespace

std::vector<ProjectFile::ListedPosition> ProjectFile::readPositionList(const ReadContext& context)
{
    const TableDef& table = TableOf<Menu01PositionRow>();
    const std::size_t nameColumn = std::size_t(table.columnIndex(kPositionNames));
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (i != nameColumn)
            others.push_back(i);
    // typeof() reads nothing of the name: its length, first bytes and hash
    // are read from the file by row id, a chunk at a time.
    StoredColumn names(handle_, table.name, kPositionNames), firstNames(handle_, table.name, kPositionNames);
    std::vector<ListedPosition> positions;
    std::vector<StoredValue> stored;
    for (BoundedRow& row : selectBounded(table, others, {}, {}, -1, {kNameType, kNumberBytes})) {
        ListedPosition p;
        p.rowid = p.firstOfName = row.rowid;
        const StoredValue name = StoredNameOf(row.rowid, row.extra[0], row.extra[1]);
        if (name.kind != StoredValue::Null)
            p.nameKey = qint64(names.hash(name));
        // A number is shown as its text.
        const QByteArray head = name.kind == StoredValue::Number ? row.extra[1].toByteArray()
                                                                   : names.head(name, kNameHeadBytes);
        ShowStoredName(name, names.size(name), head, encoding_, p);
        row.values[nameColumn] = p.row.PositionNames;
        p.row = DecodeRow<Menu01PositionRow>(row.values, context);
        positions.push_back(std::move(p));
        stored.push_back(name);
    }
    // Which rows share one stored name: rows of one type and hash are
    // compared with the first of them, value against value, and those that
    // differ (a hash shared by two names) with the first of the rest.
    QHash<QPair<int, qint64>, std::vector<std::size_t>> byKey;
    for (std::size_t i = 0; i < positions.size(); ++i)
        byKey[{int(TypeOfName(stored[i])), positions[i].nameKey.value_or(0)}].push_back(i);
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        std::vector<std::size_t> open = std::move(*it);
        while (open.size() > 1) {
            const std::size_t first = open.front();
            std::vector<std::size_t> differing;
            for (std::size_t k = 1; k < open.size(); ++k) {
                const std::size_t i = open[k];
                if (StoredColumn::Same(names, stored[i], firstNames, stored[first]))
                    positions[i].firstOfName = positions[first].rowid;
                else
                    differing.push_back(i);
            }
            open = std::move(differing);
        }
    }
    QHash<qint64, int> seen;
    for (ListedPosition& p : positions)
        p.occurrence = ++seen[p.firstOfName];
    return positions;
}

bool ProjectFile::holdsNamesOfNoText()
{
    for (const TableDef* table : AllTables()) {
        if (!table->perPosition || !hasTable(table->name))
            continue;
        QSqlQuery& q = prepared(QStringLiteral("SELECT 1 FROM %1 WHERE typeof(PositionNames) IN ('blob', 'integer', "
                                               "'real') LIMIT 1")
                                    .arg(table->name));
        run(q, QStringLiteral("names of ") + table->name);
        const bool found = q.next();
        CheckRowsEnded(q, QStringLiteral("names of ") + table->name, table->name);
        q.finish();
        if (found)
            return true;
    }
    return false;
}

namespace {

// The stored names of a table's rows, in the order of their row ids: each
// row's id, its name's kind and, for a name of at most kWholeValueBytes
// bytes, its bytes as stored (a number's as a CAST to a BLOB gives them).
// A longer name is passed without its bytes (nullptr), to be read by row id.
void ScanNames(sqlite3* db, const QString& table,
               const std::function<void(qint64 rowid, StoredValue::Kind kind, const QByteArray* bytes)>& row)
{
    const QString what = QStringLiteral("names of ") + table;
    RawStatement names(db,
                       QStringLiteral("SELECT rowid, PositionNames, CASE WHEN typeof(PositionNames) IN ('integer', "
                                      "'real') THEN CAST(PositionNames AS BLOB) END FROM %1 NOT INDEXED WHERE rowid > "
                                      "?1 ORDER BY rowid")
                           .arg(table),
                       table);
    // The row a long name stopped the names at: its kind alone.
    RawStatement next(db,
                      QStringLiteral("SELECT rowid, typeof(PositionNames) FROM %1 NOT INDEXED WHERE rowid > ?1 "
                                     "ORDER BY rowid LIMIT 1")
                          .arg(table),
                      table);
    LengthLimit limit(db, kWholeValueBytes);
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        names.reset();
        sqlite3_bind_int64(names.get(), 1, after);
        int result = SQLITE_ROW;
        while ((result = names.step(what, true)) == SQLITE_ROW) {
            sqlite3_stmt* s = names.get();
            after = sqlite3_column_int64(s, 0);
            const int type = sqlite3_column_type(s, 1);
            const StoredValue::Kind kind = type == SQLITE_TEXT    ? StoredValue::Text
                                           : type == SQLITE_BLOB  ? StoredValue::Blob
                                           : type == SQLITE_NULL  ? StoredValue::Null
                                                                  : StoredValue::Number;
            const int column = kind == StoredValue::Number ? 2 : 1;
            const auto* data = static_cast<const char*>(sqlite3_column_blob(s, column));
            const QByteArray bytes = QByteArray::fromRawData(data ? data : "", sqlite3_column_bytes(s, column));
            row(after, kind, &bytes);
        }
        if (result == SQLITE_DONE)
            break;
        names.reset();
        sqlite3_reset(next.get());
        sqlite3_bind_int64(next.get(), 1, after);
        if (next.step(what) != SQLITE_ROW)
            next.fail(what);
        after = sqlite3_column_int64(next.get(), 0);
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(next.get(), 1));
        row(after, StoredKind(QString::fromLatin1(type)), nullptr);
    }
    names.reset();
    sqlite3_reset(next.get());
}

// Bytes compared at a time: as many as the file is read ahead in one call
// (ReadAhead), so that each chunk of a long name costs about one.
constexpr int kCompareChunk = 128 * 1024;

} // namespace

void ProjectFile::renamePositions(const std::vector<PositionRename>& renames)
{
    if (renames.empty())
        return;
    Transaction t(*this);
    finishQueries();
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
    // The stored names renamed, each named by the first list row that holds
    // it, and what their rows become.
    struct Renamed {
        qint64 nameRow = 0;
        std::optional<QString> whole;
        bool wholeOnlyForNoText = false;
        QHash<int, QString> byPlace;
        std::optional<qint64> key;
        StoredValue stored;
        qint64 size = 0;
    };
    std::vector<Renamed> names;
    QHash<qint64, std::size_t> byRow;
    for (const PositionRename& r : renames) {
        auto it = byRow.constFind(r.nameRow);
        if (it == byRow.cend()) {
            it = byRow.insert(r.nameRow, names.size());
            names.push_back({r.nameRow, std::nullopt, false, {}, r.nameKey, {}, 0});
        }
        Renamed& n = names[*it];
        if (r.occurrence == 0) {
            n.whole = NonNullText(r.newName);
            n.wholeOnlyForNoText = r.onlyRowsOfNoText;
        } else
            n.byPlace.insert(r.occurrence, NonNullText(r.newName));
    }
    // The position list last: every table is compared with its names as
    // stored.
    std::vector<const TableDef*> tables;
    for (const TableDef* table : AllTables())
        if (table->perPosition && table != &TableOf<Menu01PositionRow>() && hasTable(table->name))
            tables.push_back(table);
    const TableDef& list = TableOf<Menu01PositionRow>();
    tables.push_back(&list);
    // The renamed names as the list stores them: a short one by its bytes,
    // a long one by its size (its bytes stay in the file).
    std::optional<std::size_t> nullName;
    QHash<QByteArray, std::vector<std::size_t>> shortNames;
    QHash<qint64, std::vector<std::size_t>> longNames;
    auto listNames = std::make_unique<StoredColumn>(handle_, list.name, kPositionNames);
    // The types the list holds of each short name and of each long name's
    // size, renamed or not: a row is taken by a name of another type only
    // where the list holds none of the row's own (of a long name, none of
    // its size).
    const auto typeBit = [](StoredValue::Kind kind) { return 1 << int(TypeOfName(StoredValue{0, kind, {}})); };
    QHash<QByteArray, int> shortTypes;
    QHash<qint64, int> longTypes;
    ScanNames(handle_, list.name, [&](qint64 rowid, StoredValue::Kind kind, const QByteArray* bytes) {
        if (kind != StoredValue::Null) {
            if (bytes)
                shortTypes[QByteArray(bytes->constData(), bytes->size())] |= typeBit(kind);
            else
                longTypes[listNames->size({rowid, kind, {}})] |= typeBit(kind);
        }
        const auto it = byRow.constFind(rowid);
        if (it == byRow.cend())
            return;
        Renamed& n = names[*it];
        n.stored = {rowid, kind, kind == StoredValue::Number ? QByteArray(bytes->constData(), bytes->size()) : QByteArray()};
        if (kind == StoredValue::Null)
            nullName = *it;
        else if (bytes)
            shortNames[QByteArray(bytes->constData(), bytes->size())].push_back(*it);
        else
            longNames[n.size = listNames->size(n.stored)].push_back(*it);
    });
    // Each row of a renamed name in each table, in the order of the rows,
    // and whether it holds the name as text.
    std::vector<std::vector<std::vector<std::pair<qint64, bool>>>> rowsOfTable(
        tables.size(), std::vector<std::vector<std::pair<qint64, bool>>>(names.size()));
    // A long stored name of the size of long renamed names that may take
    // it (not a list row of a renamed name): compared with them after every
    // table was read, each list name read once for many such rows.
    struct LongRow {
        std::size_t table = 0;
        StoredValue row;
        qint64 size = 0;
        std::vector<std::size_t> takers;
        std::vector<std::size_t> same;
    };
    std::vector<LongRow> longRows;
    for (std::size_t ti = 0; ti < tables.size(); ++ti) {
        const TableDef* table = tables[ti];
        const QString& name = table->name;
        const bool isList = table == &list;
        auto& rowsOf = rowsOfTable[ti];
        // Closed before the table is written.
        auto rowNames = std::make_unique<StoredColumn>(handle_, name, kPositionNames);
        // A text row of a name only its rows of no text take is left alone.
        const auto takes = [&](std::size_t n, StoredValue::Kind kind) {
            return !(kind == StoredValue::Text && names[n].wholeOnlyForNoText && names[n].byPlace.isEmpty());
        };
        // The renamed names of a row's bytes that may take it, in the order
        // they do: a row belongs to the name of its type and bytes; a name
        // of the same bytes and another type takes it only where the list
        // holds none of the row's type (a BLOB row beside the list's text).
        const auto takersOf = [&](const std::vector<std::size_t>& sameBytes, StoredValue::Kind kind, int listedTypes) {
            const NameType type = TypeOfName(StoredValue{0, kind, {}});
            const bool listHoldsOwn = (listedTypes & typeBit(kind)) != 0;
            std::vector<std::size_t> takers;
            for (const bool own : {true, false})
                for (std::size_t n : sameBytes)
                    if ((TypeOfName(names[n].stored) == type) == own && (own || !listHoldsOwn) && takes(n, kind))
                        takers.push_back(n);
            return takers;
        };
        // A long stored name: the long renamed names of its size that may
        // take it, compared with it later.
        const auto longTakers = [&](const StoredValue& row) {
            const qint64 size = rowNames->size(row);
            const auto it = longNames.constFind(size);
            if (it == longNames.cend())
                return;
            std::vector<std::size_t> open = takersOf(*it, row.kind, longTypes.value(size));
            // Names alike to their last byte would each be read beside it
            // in full: of several, only those of its hash are compared.
            if (open.size() > 1) {
                const qint64 hash = qint64(rowNames->hash(row));
                std::erase_if(open, [&](std::size_t n) { return names[n].key != hash; });
            }
            if (!open.empty())
                longRows.push_back({ti, row, size, std::move(open), {}});
        };
        ScanNames(handle_, name, [&](qint64 rowid, StoredValue::Kind kind, const QByteArray* bytes) {
            std::optional<std::size_t> match;
            if (kind == StoredValue::Null) {
                match = nullName;
            } else if (const auto self = isList ? byRow.constFind(rowid) : byRow.cend(); self != byRow.cend()) {
                // A list row that names a renamed name is that name.
                if (takes(*self, kind))
                    match = *self;
            } else if (bytes) {
                if (const auto it = shortNames.constFind(*bytes); it != shortNames.cend())
                    if (const std::vector<std::size_t> takers = takersOf(*it, kind, shortTypes.value(*bytes));
                        !takers.empty())
                        match = takers.front();
            } else {
                longTakers({rowid, kind, {}});
            }
            if (match)
                rowsOf[*match].push_back({rowid, kind == StoredValue::Text});
        });
        rowNames.reset();
    }
    listNames.reset();
    // Each long renamed name against the long rows that it may take, a
    // batch of rows at a time, in one reading of it beside theirs; nothing
    // of either is held but a chunk. Each row is read through a handle of
    // its own, which goes on from where it was (a handle moved to another
    // row starts its overflow pages again from the first).
    constexpr std::size_t kRowsCompared = 64;
    {
        StoredColumn listName(handle_, list.name, kPositionNames);
        QByteArray mine(kCompareChunk, Qt::Uninitialized), other(kCompareChunk, Qt::Uninitialized);
        std::vector<std::vector<std::size_t>> rowsOfNames(names.size());
        for (std::size_t r = 0; r < longRows.size(); ++r)
            for (std::size_t n : longRows[r].takers)
                rowsOfNames[n].push_back(r);
        for (std::size_t n = 0; n < names.size(); ++n) {
            const std::vector<std::size_t>& rowsOfName = rowsOfNames[n];
            for (std::size_t from = 0; from < rowsOfName.size(); from += kRowsCompared) {
                std::vector<std::pair<std::size_t, std::unique_ptr<StoredColumn>>> open;
                for (std::size_t k = from; k < std::min(rowsOfName.size(), from + kRowsCompared); ++k) {
                    const LongRow& r = longRows[rowsOfName[k]];
                    open.emplace_back(rowsOfName[k], std::make_unique<StoredColumn>(handle_, tables[r.table]->name,
                                                                                    kPositionNames));
                }
                const qint64 size = names[n].size;
                for (qint64 at = 0; at < size && !open.empty(); at += kCompareChunk) {
                    const int bytes = int(std::min<qint64>(kCompareChunk, size - at));
                    listName.read(names[n].stored, mine.data(), bytes, at);
                    std::erase_if(open, [&](const auto& row) {
                        row.second->read(longRows[row.first].row, other.data(), bytes, at);
                        return std::memcmp(mine.constData(), other.constData(), std::size_t(bytes)) != 0;
                    });
                }
                for (const auto& row : open)
                    longRows[row.first].same.push_back(n);
            }
        }
    }
    // A long row goes to the first name that may take it and holds its
    // bytes, in the order of its table's rows.
    for (const LongRow& r : longRows) {
        for (std::size_t n : r.takers) {
            if (std::find(r.same.begin(), r.same.end(), n) == r.same.end())
                continue;
            rowsOfTable[r.table][n].push_back({r.row.rowid, r.row.kind == StoredValue::Text});
            break;
        }
    }
    if (!longRows.empty())
        for (auto& rowsOf : rowsOfTable)
            for (auto& rows : rowsOf)
                std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t ti = 0; ti < tables.size(); ++ti) {
        const TableDef* table = tables[ti];
        const QString& name = table->name;
        const auto& rowsOf = rowsOfTable[ti];
        // In a table of one row per position, the k-th row of a name is the
        // k-th position of it; the rows of a list table go with the first.
        const bool onePerPosition = table->rowNameColumn.isEmpty();
        RawStatement update(handle_, QStringLiteral("UPDATE %1 SET PositionNames = ?1 WHERE rowid = ?2").arg(name),
                            name);
        for (std::size_t n = 0; n < names.size(); ++n) {
            int place = 0;
            for (const auto& [rowid, isText] : rowsOf[n]) {
                ++place;
                std::optional<QString> newName = names[n].whole;
                if (names[n].wholeOnlyForNoText && isText)
                    newName.reset();
                if (onePerPosition)
                    if (const auto it = names[n].byPlace.constFind(place); it != names[n].byPlace.cend())
                        newName = *it;
                if (!newName)
                    continue;
                const QByteArray text = newName->toUtf8();
                sqlite3_reset(update.get());
                if (sqlite3_bind_text(update.get(), 1, text.constData(), int(text.size()), SQLITE_TRANSIENT)
                        != SQLITE_OK
                    || sqlite3_bind_int64(update.get(), 2, rowid) != SQLITE_OK)
                    update.fail(QStringLiteral("rename in ") + name);
                update.step(QStringLiteral("rename in ") + name);
            }
        }
    }
    exec(QStringLiteral("PRAGMA secure_delete = %1").arg(overwriting), QStringLiteral("renames"));
    t.commit();
}

} // namespace brevanto
