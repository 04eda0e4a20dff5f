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

ProjectFile::RowsOfEach ProjectFile::firstRowsOfEach(const TableDef& table, const QStringList& positions, int max)
{
    RowsOfEach out;
    if (positions.isEmpty() || max <= 0)
        return out;
    finishQueries();
    // One pass over the names: each row of a position asked for gives its
    // row id, the first `max` of each (in the order stored, as choosing the
    // position reads them) are kept and the rest only counted. The names
    // compare byte for byte, whatever collation the file declares. Where
    // the file has an index on the names (whatever its other columns),
    // SQLite may take it and give the rows in its own order: the smallest
    // row ids are kept as they come, never a sort of every row found.
    const QByteArray names = QJsonDocument(QJsonArray::fromStringList(positions)).toJson(QJsonDocument::Compact);
    const QByteArray sql = QStringLiteral("SELECT rowid, PositionNames FROM %1 WHERE PositionNames COLLATE BINARY IN "
                                          "(SELECT value FROM json_each(?1))")
                               .arg(table.name)
                               .toUtf8();
    sqlite3_stmt* statement = nullptr;
    const auto fail = [&](const QString& what) {
        const int code = sqlite3_extended_errcode(handle_);
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
        sqlite3_finalize(statement);
        throw ProjectFileError(ProjectFileError::Statement, ReasonOfCode(code), what + QStringLiteral(": ") + message,
                               table.name);
    };
    ++gWork.statements;
    if (sqlite3_prepare_v2(handle_, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK
        || sqlite3_bind_text(statement, 1, names.constData(), int(names.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(QStringLiteral("names of ") + table.name);
    struct Found {
        qint64 held = 0;
        std::vector<qint64> rowids;
    };
    QHash<QByteArray, Found> found;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const QByteArray name = QByteArray::fromRawData(text, sqlite3_column_bytes(statement, 1));
        auto it = found.find(name);
        if (it == found.end())
            it = found.insert(QByteArray(name.constData(), name.size()), {});
        ++it->held;
        // A heap of the row ids kept, the largest on top.
        const qint64 rowid = sqlite3_column_int64(statement, 0);
        std::vector<qint64>& kept = it->rowids;
        if (kept.size() < std::size_t(max)) {
            kept.push_back(rowid);
            std::push_heap(kept.begin(), kept.end());
        } else if (rowid < kept.front()) {
            std::pop_heap(kept.begin(), kept.end());
            kept.back() = rowid;
            std::push_heap(kept.begin(), kept.end());
        }
    }
    if (result != SQLITE_DONE)
        fail(QStringLiteral("names of ") + table.name);
    sqlite3_finalize(statement);
    statement = nullptr;
    // The rows kept, read by row id in one statement.
    QJsonArray rowids;
    QHash<qint64, QString> nameOfRow;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const QString name = QString::fromUtf8(it.key());
        out.held.insert(name, it->held);
        for (const qint64 rowid : it->rowids) {
            rowids.append(rowid);
            nameOfRow.insert(rowid, name);
        }
    }
    if (rowids.isEmpty())
        return out;
    const QString list = QString::fromUtf8(QJsonDocument(rowids).toJson(QJsonDocument::Compact));
    for (BoundedRow& row : selectBounded(table, AllColumnsOf(table), QStringLiteral("rowid IN (SELECT value FROM json_each(:Rows))"),
                                         [&](QSqlQuery& q) { q.bindValue(QStringLiteral(":Rows"), list); }))
        out.rows[nameOfRow.value(row.rowid)].push_back(std::move(row.values));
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

void ProjectFile::renamePositions(const std::vector<PositionRename>& renames)
{
    if (renames.empty())
        return;
    Transaction t(*this);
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
    };
    std::vector<Renamed> names;
    QHash<qint64, std::size_t> byRow;
    QHash<qint64, std::vector<std::size_t>> byKey;
    std::optional<std::size_t> nullName;
    for (const PositionRename& r : renames) {
        auto it = byRow.constFind(r.nameRow);
        if (it == byRow.cend()) {
            it = byRow.insert(r.nameRow, names.size());
            names.push_back({r.nameRow, std::nullopt, false, {}});
            if (r.nameKey)
                byKey[*r.nameKey].push_back(names.size() - 1);
            else
                nullName = names.size() - 1;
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
    tables.push_back(&TableOf<Menu01PositionRow>());
    // The list's names as stored, by row, for the comparisons.
    QHash<qint64, StoredValue> listed;
    {
        QSqlQuery& q = prepared(QStringLiteral("SELECT rowid, %1, %2 FROM Menu01_Position").arg(kNameType, kNumberBytes));
        run(q, QStringLiteral("names of Menu01_Position"));
        while (q.next())
            if (byRow.contains(q.value(0).toLongLong()))
                listed.insert(q.value(0).toLongLong(), StoredNameOf(q.value(0).toLongLong(), q.value(1), q.value(2)));
        CheckRowsEnded(q, QStringLiteral("names of Menu01_Position"));
        q.finish();
    }
    for (const TableDef* table : tables) {
        const QString& name = table->name;
        // Every row's name by its hash, read from the file a chunk at a
        // time; the rows whose hash is one of a renamed name are compared
        // with it value against value.
        QSqlQuery& keys =
            prepared(QStringLiteral("SELECT rowid, %1, %2 FROM %3 ORDER BY rowid").arg(kNameType, kNumberBytes, name));
        run(keys, QStringLiteral("names of ") + name);
        std::vector<std::vector<qint64>> rowsOf(names.size());
        QSet<qint64> textRows;
        // Closed before the table is written.
        auto rowNames = std::make_unique<StoredColumn>(handle_, name, kPositionNames);
        auto listNames = std::make_unique<StoredColumn>(handle_, TableOf<Menu01PositionRow>().name, kPositionNames);
        // A list row that names a renamed name is that name: nothing to
        // compare.
        const bool isList = table == &TableOf<Menu01PositionRow>();
        const auto selfInList = [&](std::size_t n, qint64 rowid) { return isList && rowid == names[n].nameRow; };
        while (keys.next()) {
            const StoredValue stored = StoredNameOf(keys.value(0).toLongLong(), keys.value(1), keys.value(2));
            if (stored.kind == StoredValue::Null) {
                if (nullName)
                    rowsOf[*nullName].push_back(stored.rowid);
                continue;
            }
            const auto it = byKey.constFind(qint64(rowNames->hash(stored)));
            if (it == byKey.cend())
                continue;
            const bool isText = stored.kind == StoredValue::Text;
            if (isText)
                textRows.insert(stored.rowid);
            // A row belongs to the renamed name of its type and bytes; a
            // name of the same bytes and another type takes it only where
            // the list holds none of the row's type (a BLOB row beside the
            // list's text). The text rows of a name only its rows of no
            // text take stay as they are: where no other name shares the
            // hash they are left alone, uncompared.
            std::vector<std::size_t> ofType, ofOtherType;
            for (std::size_t n : *it)
                (TypeOfName(listed.value(names[n].nameRow)) == TypeOfName(stored) ? ofType : ofOtherType).push_back(n);
            if (isText && ofOtherType.empty() && ofType.size() == 1 && names[ofType.front()].wholeOnlyForNoText
                && names[ofType.front()].byPlace.isEmpty())
                continue;
            ofType.insert(ofType.end(), ofOtherType.begin(), ofOtherType.end());
            for (std::size_t n : ofType)
                if (selfInList(n, stored.rowid)
                    || StoredColumn::Same(*rowNames, stored, *listNames, listed.value(names[n].nameRow))) {
                    rowsOf[n].push_back(stored.rowid);
                    break;
                }
        }
        CheckRowsEnded(keys, QStringLiteral("names of ") + name, name);
        keys.finish();
        rowNames.reset();
        listNames.reset();
        // In a table of one row per position, the k-th row of a name is the
        // k-th position of it; the rows of a list table go with the first.
        const bool onePerPosition = table->rowNameColumn.isEmpty();
        QJsonArray updates;
        for (std::size_t n = 0; n < names.size(); ++n) {
            int place = 0;
            for (const qint64 rowid : rowsOf[n]) {
                ++place;
                std::optional<QString> newName = names[n].whole;
                if (names[n].wholeOnlyForNoText && textRows.contains(rowid))
                    newName.reset();
                if (onePerPosition)
                    if (const auto it = names[n].byPlace.constFind(place); it != names[n].byPlace.cend())
                        newName = *it;
                if (newName)
                    updates.append(QJsonArray{rowid, *newName});
            }
        }
        if (updates.isEmpty())
            continue;
        QSqlQuery& update = prepared(
            QStringLiteral("UPDATE %1 SET PositionNames = json_extract(e.value, '$[1]') FROM json_each(:Renames) AS e "
                           "WHERE %1.rowid = json_extract(e.value, '$[0]')")
                .arg(name));
        update.bindValue(QStringLiteral(":Renames"),
                         QString::fromUtf8(QJsonDocument(updates).toJson(QJsonDocument::Compact)));
        run(update, QStringLiteral("rename in ") + name);
        update.finish();
    }
    exec(QStringLiteral("PRAGMA secure_delete = %1").arg(overwriting), QStringLiteral("renames"));
    t.commit();
}

} // namespace brevanto
