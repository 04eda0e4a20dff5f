#include "project/ReadAhead.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

#include <sqlite3.h>

namespace brevanto {

namespace {

// Bytes taken in one call once reads go on one after the other: 32 pages of
// the usual 4 KB, a few calls for a chain of 1 MB. Memory: at most kStreams
// buffers per open database file.
constexpr int kAheadBytes = 128 * 1024;
// Reads that went on where the one before ended, before the next is read
// ahead: a lone pair of neighbouring pages (a table's pages) reads no more.
constexpr int kRunBeforeAhead = 2;

std::atomic<qint64> gFileReads{0};
std::atomic<qint64> gReadAheads{0};

sqlite3_vfs* gBelow = nullptr; // the file system wrapped

// Reads that go on one after the other: several at once, as when a long
// value is compared with another chunk by chunk, each with its buffer.
struct Stream {
    char* buffer = nullptr;     // kAheadBytes, once a read went ahead
    sqlite3_int64 start = 0;    // where the buffer's bytes lie in the file
    sqlite3_int64 length = 0;   // 0: the buffer holds nothing
    sqlite3_int64 lastEnd = -1; // where its last read ended, -1: none
    int run = 0;                // reads in a row that went on from the last
    quint64 used = 0;           // when it was last read, to take the oldest
};
constexpr int kStreams = 8;

// A database file, with the file of the system below it right behind it in
// the memory SQLite gives (szOsFile covers both).
struct AheadFile {
    sqlite3_file base;
    sqlite3_file* below;
    Stream streams[kStreams];
    quint64 reads;
};

constexpr int kFileBytes = int((sizeof(AheadFile) + 7) & ~std::size_t(7));

AheadFile* Of(sqlite3_file* file)
{
    return reinterpret_cast<AheadFile*>(file);
}

const sqlite3_io_methods* Below(AheadFile* f)
{
    return f->below->pMethods;
}

// Anything but a read may mean that the file changed, or may change before
// the next read: a lock taken or given up (another program writes between
// two transactions), a write, a cut, a sync, the log's shared memory (the
// next read transaction may see other pages). The buffers are dropped.
void Forget(AheadFile* f)
{
    for (Stream& s : f->streams) {
        s.length = 0;
        s.lastEnd = -1;
        s.run = 0;
    }
}

int Close(sqlite3_file* file)
{
    AheadFile* f = Of(file);
    const int result = Below(f)->xClose(f->below);
    for (Stream& s : f->streams) {
        sqlite3_free(s.buffer);
        s.buffer = nullptr;
    }
    Forget(f);
    return result;
}

int Read(sqlite3_file* file, void* to, int amount, sqlite3_int64 offset)
{
    AheadFile* f = Of(file);
    const quint64 now = ++f->reads;
    Stream* stream = nullptr;
    for (Stream& s : f->streams) {
        if (s.length > 0 && offset >= s.start && offset + amount <= s.start + s.length) {
            std::memcpy(to, s.buffer + (offset - s.start), std::size_t(amount));
            s.lastEnd = offset + amount;
            s.used = now;
            return SQLITE_OK;
        }
        if (s.lastEnd == offset && !stream)
            stream = &s;
    }
    if (stream) {
        ++stream->run;
    } else {
        stream = &f->streams[0];
        for (Stream& s : f->streams)
            if (s.used < stream->used)
                stream = &s;
        stream->run = 0;
    }
    stream->used = now;
    stream->lastEnd = offset + amount;
    stream->length = 0;
    ++gFileReads;
    if (stream->run >= kRunBeforeAhead && amount > 0 && amount < kAheadBytes) {
        // Never past the file's end: a read the file cannot fill is read
        // as asked, and fails or is filled with zeros exactly as below.
        sqlite3_int64 size = 0;
        if (!stream->buffer)
            stream->buffer = static_cast<char*>(sqlite3_malloc(kAheadBytes));
        if (stream->buffer && Below(f)->xFileSize(f->below, &size) == SQLITE_OK && size - offset >= amount) {
            const int length = int(std::min<sqlite3_int64>(kAheadBytes, size - offset));
            ++gReadAheads;
            if (Below(f)->xRead(f->below, stream->buffer, length, offset) == SQLITE_OK) {
                stream->start = offset;
                stream->length = length;
                std::memcpy(to, stream->buffer, std::size_t(amount));
                return SQLITE_OK;
            }
            ++gFileReads;
        }
    }
    return Below(f)->xRead(f->below, to, amount, offset);
}

int Write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset)
{
    Forget(Of(file));
    return Below(Of(file))->xWrite(Of(file)->below, from, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    Forget(Of(file));
    return Below(Of(file))->xTruncate(Of(file)->below, size);
}

int Sync(sqlite3_file* file, int flags)
{
    Forget(Of(file));
    return Below(Of(file))->xSync(Of(file)->below, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Below(Of(file))->xFileSize(Of(file)->below, size);
}

int Lock(sqlite3_file* file, int level)
{
    Forget(Of(file));
    return Below(Of(file))->xLock(Of(file)->below, level);
}

int Unlock(sqlite3_file* file, int level)
{
    Forget(Of(file));
    return Below(Of(file))->xUnlock(Of(file)->below, level);
}

int CheckReservedLock(sqlite3_file* file, int* out)
{
    return Below(Of(file))->xCheckReservedLock(Of(file)->below, out);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    Forget(Of(file));
    return Below(Of(file))->xFileControl(Of(file)->below, op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Below(Of(file))->xSectorSize(Of(file)->below);
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Below(Of(file))->xDeviceCharacteristics(Of(file)->below);
}

// No shared memory and no memory map, of any file: a mapped file that
// another program cuts short (a write-ahead log's index, a database on a
// share that goes away) ends the process with a bus error at the next
// access. A file in the write-ahead log is read by a connection in exclusive
// locking mode, whose index lies in the heap; any other connection that meets
// one gets an error of its statement instead of a mapping.
int ShmMap(sqlite3_file* file, int, int, int, void volatile** to)
{
    Forget(Of(file));
    *to = nullptr;
    return SQLITE_IOERR_SHMMAP;
}

int ShmLock(sqlite3_file* file, int, int, int)
{
    Forget(Of(file));
    return SQLITE_IOERR_SHMLOCK;
}

void ShmBarrier(sqlite3_file* file)
{
    Forget(Of(file));
}

int ShmUnmap(sqlite3_file* file, int)
{
    Forget(Of(file));
    return SQLITE_OK;
}

int Fetch(sqlite3_file* file, sqlite3_int64, int, void** to)
{
    Forget(Of(file));
    *to = nullptr;
    return SQLITE_OK;
}

int Unfetch(sqlite3_file* file, sqlite3_int64, void*)
{
    Forget(Of(file));
    return SQLITE_OK;
}

// Every method; those the file system below lacks answer as SQLite expects
// of a file without them.
sqlite3_io_methods gMethods = {3,        &Close,      &Read,        &Write,    &Truncate,   &Sync,
                               &FileSize, &Lock,      &Unlock,      &CheckReservedLock, &FileControl,
                               &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier,
                               &ShmUnmap, &Fetch,     &Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Journals, logs and temporary files are written and read as they are.
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return gBelow->xOpen(gBelow, name, file, flags, outFlags);
    auto* f = new (file) AheadFile{};
    f->below = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kFileBytes);
    Forget(f);
    const int result = gBelow->xOpen(gBelow, name, f->below, flags, outFlags);
    if (!f->below->pMethods) {
        file->pMethods = nullptr;
        return result;
    }
    file->pMethods = &gMethods;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    return gBelow->xDelete(gBelow, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return gBelow->xAccess(gBelow, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return gBelow->xFullPathname(gBelow, name, n, out);
}

void* DlOpen(sqlite3_vfs*, const char* name)
{
    return gBelow->xDlOpen(gBelow, name);
}

void DlError(sqlite3_vfs*, int n, char* out)
{
    gBelow->xDlError(gBelow, n, out);
}

void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return gBelow->xDlSym(gBelow, library, symbol);
}

void DlClose(sqlite3_vfs*, void* library)
{
    gBelow->xDlClose(gBelow, library);
}

int Randomness(sqlite3_vfs*, int n, char* out)
{
    return gBelow->xRandomness(gBelow, n, out);
}

int Sleep(sqlite3_vfs*, int microseconds)
{
    return gBelow->xSleep(gBelow, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* out)
{
    return gBelow->xCurrentTime(gBelow, out);
}

int LastError(sqlite3_vfs*, int n, char* out)
{
    return gBelow->xGetLastError(gBelow, n, out);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return gBelow->xCurrentTimeInt64(gBelow, out);
}

sqlite3_vfs gVfs{};

} // namespace

void UseReadAhead()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gBelow = sqlite3_vfs_find(nullptr);
        if (!gBelow || gBelow->iVersion < 2)
            return;
        gVfs.iVersion = 2;
        gVfs.szOsFile = kFileBytes + gBelow->szOsFile;
        gVfs.mxPathname = gBelow->mxPathname;
        gVfs.zName = "brevanto-read-ahead";
        gVfs.xOpen = &Open;
        gVfs.xDelete = &Delete;
        gVfs.xAccess = &Access;
        gVfs.xFullPathname = &FullPathname;
        gVfs.xDlOpen = &DlOpen;
        gVfs.xDlError = &DlError;
        gVfs.xDlSym = &DlSym;
        gVfs.xDlClose = &DlClose;
        gVfs.xRandomness = &Randomness;
        gVfs.xSleep = &Sleep;
        gVfs.xCurrentTime = &CurrentTime;
        gVfs.xGetLastError = &LastError;
        gVfs.xCurrentTimeInt64 = &CurrentTimeInt64;
        sqlite3_vfs_register(&gVfs, 1);
    });
}

ReadAheadCounts ReadAheadCountsSoFar()
{
    return {gFileReads, gReadAheads};
}

} // namespace brevanto
