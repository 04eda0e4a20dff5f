#include "project/StoredValues.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>

#include <sqlite3.h>

namespace brevanto {

namespace {

std::atomic<qint64> gBytesRead{0};

// Bytes read at a time: a multiple of the hash's block, small enough that a
// read of it stays in the processor's cache.
constexpr int kChunk = 64 * 1024;

// A hash of a byte stream fed in chunks: four independent lanes of 8-byte
// words (so that a 200 MB name hashes at memory speed), mixed at the end with
// the length. Every chunk but the last is a multiple of the 32-byte block,
// so the hash does not depend on how the stream was cut.
class StreamHash {
public:
    void add(const char* bytes, qsizetype n)
    {
        qsizetype i = 0;
        for (; i + 32 <= n; i += 32)
            for (int lane = 0; lane < 4; ++lane)
                lanes_[lane] = Round(lanes_[lane], Word(bytes + i + 8 * lane));
        for (int lane = 0; i < n; i += 8, ++lane) {
            char last[8] = {};
            std::memcpy(last, bytes + i, std::size_t(std::min<qsizetype>(8, n - i)));
            lanes_[lane] = Round(lanes_[lane], Word(last));
        }
        length_ += quint64(n);
    }
    quint64 value() const
    {
        quint64 h = length_ * kPrime1;
        for (const quint64 lane : lanes_)
            h = Round(h, lane);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

private:
    static constexpr quint64 kPrime1 = 0x9E3779B97F4A7C15ULL, kPrime2 = 0xC2B2AE3D27D4EB4FULL;
    static quint64 Word(const char* p)
    {
        quint64 w;
        std::memcpy(&w, p, 8);
        return qFromLittleEndian(w);
    }
    static quint64 Round(quint64 h, quint64 w)
    {
        h += w * kPrime2;
        h = (h << 31) | (h >> 33);
        return h * kPrime1;
    }
    quint64 lanes_[4] = {1, 2, 3, 4};
    quint64 length_ = 0;
};

[[noreturn]] void FailRead(sqlite3* db, const QByteArray& table, const QString& what)
{
    throw ProjectFileError(ProjectFileError::Statement, ReasonOfCode(sqlite3_extended_errcode(db)),
                           what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)),
                           QString::fromUtf8(table));
}

} // namespace

ProjectFileError::Reason ReasonOfCode(int code)
{
    // A read that found the file shorter than its own header says: another
    // program cut it short or wrote another file over it.
    if (code == SQLITE_IOERR_SHORT_READ)
        return ProjectFileError::Damaged;
    switch (code) {
    // SQLite refuses to write a file that was removed or renamed, or that
    // another file replaced, since it was opened: no lack of permission.
    case SQLITE_READONLY_DBMOVED:
        return ProjectFileError::Replaced;
    // Another program holds the file (or is recovering it) in a way that
    // keeps this one from writing: it is in use.
    case SQLITE_READONLY_CANTLOCK:
    case SQLITE_READONLY_RECOVERY:
    case SQLITE_READONLY_CANTINIT:
    case SQLITE_READONLY_ROLLBACK:
    case SQLITE_IOERR_SHMMAP:
    case SQLITE_IOERR_SHMLOCK:
        return ProjectFileError::Busy;
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ProjectFileError::Busy;
    case SQLITE_FULL:
        return ProjectFileError::DiskFull;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return ProjectFileError::NoPermission;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ProjectFileError::Damaged;
    default:
        return ProjectFileError::NoReason;
    }
}

TextEncoding EncodingOf(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    TextEncoding encoding = TextEncoding::Utf8;
    if (sqlite3_prepare_v2(db, "PRAGMA encoding", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (name == "UTF-16le")
            encoding = TextEncoding::Utf16le;
        else if (name == "UTF-16be")
            encoding = TextEncoding::Utf16be;
    }
    sqlite3_finalize(statement);
    return encoding;
}

StoredValue::Kind StoredKind(const QString& type)
{
    if (type == QLatin1String("text"))
        return StoredValue::Text;
    if (type == QLatin1String("blob"))
        return StoredValue::Blob;
    if (type == QLatin1String("integer") || type == QLatin1String("real"))
        return StoredValue::Number;
    return StoredValue::Null;
}

StoredColumn::StoredColumn(sqlite3* db, const QString& table, const QString& column)
    : db_(db), table_(table.toUtf8()), column_(column.toUtf8())
{
}

StoredColumn::~StoredColumn()
{
    if (blob_)
        sqlite3_blob_close(blob_);
}

void StoredColumn::seek(qint64 rowid)
{
    if (blob_ && row_ == rowid)
        return;
    const int result = blob_ ? sqlite3_blob_reopen(blob_, rowid)
                             : sqlite3_blob_open(db_, "main", table_.constData(), column_.constData(), rowid, 0,
                                                 &blob_);
    if (result != SQLITE_OK) {
        // A handle whose move failed serves no further read.
        const QString what = QStringLiteral("cannot read row %1 of column %2").arg(rowid).arg(QString::fromUtf8(column_));
        if (blob_)
            sqlite3_blob_close(blob_);
        blob_ = nullptr;
        FailRead(db_, table_, what);
    }
    row_ = rowid;
}

qint64 StoredColumn::size(const StoredValue& v)
{
    if (v.kind == StoredValue::Number)
        return v.number.size();
    if (v.kind == StoredValue::Null)
        return 0;
    seek(v.rowid);
    return sqlite3_blob_bytes(blob_);
}

void StoredColumn::read(const StoredValue& v, char* to, int n, qint64 offset)
{
    if (n <= 0)
        return;
    if (v.kind == StoredValue::Number) {
        std::memcpy(to, v.number.constData() + offset, std::size_t(n));
        return;
    }
    seek(v.rowid);
    if (sqlite3_blob_read(blob_, to, n, int(offset)) != SQLITE_OK)
        FailRead(db_, table_, QStringLiteral("cannot read row %1").arg(v.rowid));
    gBytesRead += n;
}

QByteArray StoredColumn::head(const StoredValue& v, qint64 bytes)
{
    QByteArray out(int(std::clamp<qint64>(size(v), 0, std::max<qint64>(0, bytes))), Qt::Uninitialized);
    read(v, out.data(), int(out.size()), 0);
    return out;
}

quint64 StoredColumn::hash(const StoredValue& v)
{
    StreamHash h;
    const qint64 total = size(v);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < total; at += kChunk) {
        const int n = int(std::min<qint64>(kChunk, total - at));
        read(v, chunk.data(), n, at);
        h.add(chunk.constData(), n);
    }
    return h.value();
}

bool StoredColumn::Same(StoredColumn& a, const StoredValue& va, StoredColumn& b, const StoredValue& vb)
{
    if ((va.kind == StoredValue::Null) != (vb.kind == StoredValue::Null))
        return false;
    const qint64 total = a.size(va);
    if (total != b.size(vb))
        return false;
    QByteArray left(kChunk, Qt::Uninitialized), right(kChunk, Qt::Uninitialized);
    for (qint64 at = 0; at < total; at += kChunk) {
        const int n = int(std::min<qint64>(kChunk, total - at));
        a.read(va, left.data(), n, at);
        b.read(vb, right.data(), n, at);
        if (std::memcmp(left.constData(), right.constData(), std::size_t(n)) != 0)
            return false;
    }
    return true;
}

qint64 StoredColumn::BytesRead()
{
    return gBytesRead;
}

QString TextHead(const QByteArray& bytes, TextEncoding encoding, qsizetype characters)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype end = 0;
    if (encoding == TextEncoding::Utf8) {
        // A lead byte takes the continuation bytes after it, as SQLite's
        // substr() counts; any other byte is a character of its own.
        for (qsizetype k = 0; k < characters && end < n; ++k)
            if (b[end++] >= 0xc0)
                while (end < n && (b[end] & 0xc0) == 0x80)
                    ++end;
        return QString::fromUtf8(bytes.constData(), end);
    }
    QString text(n / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(encoding == TextEncoding::Utf16le ? qFromLittleEndian<quint16>(b + 2 * i)
                                                          : qFromBigEndian<quint16>(b + 2 * i));
    for (qsizetype k = 0; k < characters && end < text.size(); ++k) {
        const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    text.truncate(end);
    return text;
}

} // namespace brevanto
