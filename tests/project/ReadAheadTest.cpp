// The read-ahead under SQLite's reads never gives bytes the file no longer
// holds: a value another connection overwrote in place, or a file cut short
// between two reads, is read as the file now is, not from the buffer the
// first read filled (the reader gives up its lock between two reads). A file
// in the write-ahead log is read only in exclusive locking mode, without
// shared memory: a connection in shared mode gets an error, never a map of
// the log's index.

#include "project/ReadAhead.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace brevanto;

namespace {

constexpr int kBytes = 1024 * 1024;

sqlite3* OpenFile(const QString& path)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr), SQLITE_OK);
    return db;
}

int Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Copies the log into the database file and empties it, so that the reader
// reads the file's pages rather than the log's.
void Checkpoint(sqlite3* db, bool writeAheadLog)
{
    if (writeAheadLog) {
        ASSERT_EQ(Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    }
}

// The value of row 1 read in pieces of 4 KB, as a read of a long value
// walks its pages; the result code of the first read that failed.
int ReadValue(sqlite3* db, QByteArray& out)
{
    sqlite3_blob* blob = nullptr;
    int result = sqlite3_blob_open(db, "main", "t", "v", 1, 0, &blob);
    out = QByteArray(result == SQLITE_OK ? sqlite3_blob_bytes(blob) : 0, '\0');
    for (int at = 0; result == SQLITE_OK && at < out.size(); at += 4096)
        result = sqlite3_blob_read(blob, out.data() + at, std::min<int>(4096, int(out.size()) - at), at);
    sqlite3_blob_close(blob);
    return result;
}

struct ReadAheadFixture : ::testing::TestWithParam<bool> {
    const bool writeAheadLog = GetParam();
    QTemporaryDir dir;
    QString path = dir.path() + "/values.db";
    sqlite3* reader = nullptr;
    sqlite3* writer = nullptr;

    void SetUp() override
    {
        UseReadAhead();
        writer = OpenFile(path);
        ASSERT_EQ(Exec(writer, writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE"), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer,
                               "CREATE TABLE t (v BLOB); INSERT INTO t VALUES (CAST(printf('%.*c', 1048576, 'a') "
                               "AS BLOB)); CREATE TABLE after (x); INSERT INTO after VALUES (1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_NO_FATAL_FAILURE(Checkpoint(writer, writeAheadLog));
        reader = OpenFile(path);
        // The first read fills the buffers (the value's last pages among
        // them).
        const qint64 aheadBefore = ReadAheadCountsSoFar().readAheads;
        QByteArray value;
        ASSERT_EQ(ReadValue(reader, value), SQLITE_OK);
        ASSERT_EQ(value, QByteArray(kBytes, 'a'));
        ASSERT_GT(ReadAheadCountsSoFar().readAheads, aheadBefore);
    }
    void TearDown() override
    {
        sqlite3_close(reader);
        sqlite3_close(writer);
    }
};

TEST_P(ReadAheadFixture, ValueOverwrittenByAnotherConnectionIsReadAnew)
{
    // The same pages written over: no page moves, only their bytes change.
    sqlite3_blob* blob = nullptr;
    ASSERT_EQ(sqlite3_blob_open(writer, "main", "t", "v", 1, 1, &blob), SQLITE_OK);
    const QByteArray b(kBytes, 'b');
    ASSERT_EQ(sqlite3_blob_write(blob, b.constData(), kBytes, 0), SQLITE_OK);
    ASSERT_EQ(sqlite3_blob_close(blob), SQLITE_OK);
    ASSERT_NO_FATAL_FAILURE(Checkpoint(writer, writeAheadLog));
    QByteArray value;
    ASSERT_EQ(ReadValue(reader, value), SQLITE_OK);
    EXPECT_EQ(value, b);
}

TEST_P(ReadAheadFixture, FileCutShortIsAFailedReadNotTheBytesReadBefore)
{
    QFile file(path);
    ASSERT_TRUE(file.resize(kBytes / 2));
    // With the log, SQLite keeps the pages it holds while the log is
    // unchanged, and a cut leaves the log as it was: they are let go, so
    // that the reader asks for them again.
    sqlite3_db_release_memory(reader);
    QByteArray value;
    EXPECT_NE(ReadValue(reader, value), SQLITE_OK);
    EXPECT_NE(value.right(4096), QByteArray(4096, 'a'));
}

INSTANTIATE_TEST_SUITE_P(Journals, ReadAheadFixture, ::testing::Values(false),
                         [](const auto&) { return "RollbackJournal"; });

// Another program (SQLite's own file system, which maps the log's index)
// holds a file in the write-ahead log with a change in its log: a
// connection of this process in shared locking mode is refused by its
// statement; once the other program let go, one in exclusive locking mode
// reads the change from the log, the log's index in its own memory.
TEST(WriteAheadLogFile, IsReadWithoutSharedMemoryOrNotAtAll)
{
    UseReadAhead();
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix"),
              SQLITE_OK);
    ASSERT_EQ(Exec(other, "PRAGMA journal_mode=WAL; CREATE TABLE t (v); INSERT INTO t VALUES (7)"), SQLITE_OK);
    ASSERT_EQ(sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    sqlite3* shared = OpenFile(path);
    EXPECT_EQ(Exec(shared, "SELECT * FROM t") & 0xff, SQLITE_IOERR);
    sqlite3_close(shared);
    sqlite3_close(other);
    ASSERT_TRUE(QFile::exists(path + "-wal"));
    sqlite3* exclusive = OpenFile(path);
    ASSERT_EQ(Exec(exclusive, "PRAGMA locking_mode=EXCLUSIVE"), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(exclusive, "SELECT v FROM t", -1, &read, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 7);
    sqlite3_finalize(read);
    sqlite3_close(exclusive);
}

} // namespace
