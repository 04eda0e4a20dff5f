#pragma once
// Real project files in a temporary folder, inspected with the sqlite3
// command-line program, so that what the tests see is what another reader of
// the file would see. The locale is pinned to German (decimal comma).

#include "pages/support/LocaleScope.h"
#include "project/ProjectFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace brevanto::test {

// Output of `sqlite3 <file> <command>...` (trimmed), or the error output on
// failure; a command may be a dot command of the shell.
inline QString Sqlite3(const QString& file, const QStringList& commands)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), QStringList{file} + commands);
    p.waitForFinished(20000);
    const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
    return QString::fromUtf8(out).trimmed();
}

inline QString Sqlite3(const QString& file, const QString& sql) { return Sqlite3(file, QStringList{sql}); }

inline QByteArray FileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct ProjectFileFixture : ::testing::Test {
    // German as a user sets it: QLocale's and the C library's numbers.
    LocaleScope locale{"de_DE"};
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    void SetUp() override
    {
        // For a look at the files with other readers: keep them.
        if (qEnvironmentVariableIsSet("BREVANTO_KEEP_PROJECT_FILES")) {
            dir.setAutoRemove(false);
            std::printf("project files kept in %s\n", qPrintable(dir.path()));
        }
    }

    // A new file holding one position "P" with a row in every base table.
    QString makeProject(const QString& name = QStringLiteral("p.qzp"))
    {
        const QString p = path(name);
        ProjectFile f;
        f.create(p);
        ProjectFile::Transaction t(f);
        f.insert(Menu01ProjektverwaltungRow{"Halle", "Decke", "Büro", "Keller", QDate(2026, 3, 14)});
        f.insert(Menu01PositionRow{0, "P", 1});
        f.insert(Menu02SchieneschraubeRow{.PositionNames = "P"});
        f.insert(Menu03BetonRow{.PositionNames = "P", .BetonDicke = 200, .BetonDeckung = 30});
        f.insert(Menu04BewehrungRow{.PositionNames = "P"});
        f.insert(Menu05ZulagebewehrungRow{.PositionNames = "P"});
        f.insert(Menu06RbewehrungRow{.PositionNames = "P"});
        f.insert(Menu07BelastungRow{.PositionNames = "P"});
        f.insert(Menu07LastGridRow{.PositionNames = "P", .LastNames = "Last 1", .KraftN = 10});
        t.commit();
        return p;
    }
};

} // namespace brevanto::test
