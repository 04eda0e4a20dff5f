#pragma once
// What the parts of the project file's layer share inside it: the work
// counters, the failures they throw, and the column lists of a read. Not for
// use outside project/ProjectFile*.cpp.

#include "project/ProjectFile.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <vector>

struct sqlite3;

namespace brevanto::detail {

// The folder a new file is to go in; a folder that is not there (or is a
// file) is refused as such (FolderMissing).
QFileInfo FolderOf(const QString& path);
// The work of every project file of this process (ProjectFile::WorkDone).
extern ProjectFile::Work gWork;
extern const QString kPositionNames;

[[noreturn]] void Fail(ProjectFileError::Kind kind, const QString& detail, const QString& table = {});
[[noreturn]] void FailSql(ProjectFileError::Kind kind, const QString& detail, const QSqlError& error,
                          const QString& table = {});
// After the last row of a read: a read that ended on an error (a page the
// file no longer holds, cut short or replaced by another program) is that
// error, never the end of the rows.
void CheckRowsEnded(const QSqlQuery& q, const QString& what, const QString& table = {});
// Every column of the table, in order.
std::vector<std::size_t> AllColumnsOf(const TableDef& table);
// Counts what a read took of a stored value (Work::charactersRead).
void CountRead(const QVariant& v);
// The SQL functions the layer's reads use, on a new connection.
void AddReadFunctions(sqlite3* handle);

} // namespace brevanto::detail

// The names above, unqualified, in a file of the layer.
#define USING_PROJECT_FILE_DETAIL                                                                          \
    using detail::gWork;                                                                                   \
    using detail::kPositionNames;                                                                          \
    using detail::Fail;                                                                                    \
    using detail::FailSql;                                                                                 \
    using detail::CheckRowsEnded;                                                                          \
    using detail::AllColumnsOf;                                                                            \
    using detail::CountRead;                                                                               \
    using detail::FolderOf;
