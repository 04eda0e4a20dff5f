#pragma once
// Stored values read piece by piece from the file, never whole: a text or
// BLOB of one column is opened by its row id (SQLite's incremental BLOB
// reads) and only the bytes asked for are copied, a chunk at a time. A huge
// value from elsewhere (a name of 200 MB) is thus hashed, compared or cut to
// its field without SQLite or the program ever holding it in memory.

#include "project/ProjectRows.h"

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_blob;

namespace brevanto {

// The user's reason behind a result code of SQLite (its primary code).
ProjectFileError::Reason ReasonOfCode(int code);

// How the file keeps its texts; the bytes of a stored text are in it.
enum class TextEncoding { Utf8, Utf16le, Utf16be };
TextEncoding EncodingOf(sqlite3* db);

// A stored value as the statement that listed its row saw it, without its
// content: NULL, a number (with the bytes a CAST to a BLOB gives, a few), or
// a text or BLOB to be read from the file.
struct StoredValue {
    enum Kind { Null, Number, Text, Blob };
    qint64 rowid = 0;
    Kind kind = Null;
    QByteArray number;
};
// The kind from typeof().
StoredValue::Kind StoredKind(const QString& type);

// One column of one table, read by row id. Throws ProjectFileError when the
// file refuses a read.
class StoredColumn {
public:
    StoredColumn(sqlite3* db, const QString& table, const QString& column);
    ~StoredColumn();
    StoredColumn(const StoredColumn&) = delete;
    StoredColumn& operator=(const StoredColumn&) = delete;

    // Bytes of the value as stored (a text in the file's encoding).
    qint64 size(const StoredValue& v);
    // Its first `bytes` bytes (fewer when it is shorter).
    QByteArray head(const StoredValue& v, qint64 bytes);
    // A 64-bit hash of all its bytes; equal bytes give equal hashes, of a
    // number, a text and a BLOB alike.
    quint64 hash(const StoredValue& v);
    // Whether two values hold the same bytes (NULL only as NULL), compared
    // chunk by chunk up to the first that differs.
    static bool Same(StoredColumn& a, const StoredValue& va, StoredColumn& b, const StoredValue& vb);

    // `n` bytes from `offset` of the value `v` into `to`.
    void read(const StoredValue& v, char* to, int n, qint64 offset);

    // Bytes this process has read of stored values so far.
    static qint64 BytesRead();

private:
    void seek(qint64 rowid);

    sqlite3* db_;
    QByteArray table_, column_;
    sqlite3_blob* blob_ = nullptr;
    qint64 row_ = 0;
};

// A text's first `characters` characters from the head of its stored bytes,
// counted as SQLite counts them (a pair of surrogates is one): what
// substr(text, 1, characters) gives, from at most 4 bytes a character.
QString TextHead(const QByteArray& bytes, TextEncoding encoding, qsizetype characters);

} // namespace brevanto
