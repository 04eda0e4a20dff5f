#pragma once
// Read-ahead under SQLite's reads of a database file. Without a memory map
// (a file cut short would end the process with a bus error) SQLite reads a
// page at a time, one system call each; a long stored value lies in a chain
// of overflow pages that mostly follow one another in the file, and walking
// it (reading it, skipping it to the columns behind it, freeing it) cost a
// call per page. Reads that go on where the last one ended take the next
// pages in one call; they are served from that buffer until the file may
// have changed under it.

#include <QtGlobal>

namespace brevanto {

// Puts the read-ahead under every database file this process opens after
// the call (SQLite's default file system, wrapped once); every other file
// and every write pass through untouched. The wrapped files offer no shared
// memory and no memory map: nothing another program can cut is ever mapped
// into this process.
void UseReadAhead();

// Calls that read the file on behalf of SQLite, and of them those that
// filled the read-ahead buffer, in this process so far.
struct ReadAheadCounts {
    qint64 fileReads = 0;
    qint64 readAheads = 0;
};
ReadAheadCounts ReadAheadCountsSoFar();

} // namespace brevanto
