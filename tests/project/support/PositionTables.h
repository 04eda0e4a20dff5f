#pragma once
// The tables of a project file that hold rows per position (a position
// without a bracket), and the edit of a saved one-position project that
// makes many positions with long names alike in their first 25 characters:
// what Open has to cut and number apart in every table.
#include <QString>
#include <QStringList>

namespace brevanto::testing {

inline constexpr const char* kPositionTables[] = {"Menu01_Position",        "Menu02_Schieneschraube", "Menu03_Beton",
                                                  "Menu04_Bewehrung",       "Menu05_Zulagebewehrung", "Menu06_Rbewehrung",
                                                  "Menu07_Belastung",       "Menu07_LastGrid"};

// The statements that repeat the one position of a saved project until
// there are `count`, in every table, the copies in order.
inline QStringList RepeatedPositionEdit(int count)
{
    QStringList edit{QStringLiteral("CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 2 UNION ALL "
                                    "SELECT i + 1 FROM c WHERE i < %1) SELECT i FROM c")
                         .arg(count)};
    for (const char* table : kPositionTables)
        edit << QStringLiteral("INSERT INTO %1 SELECT %1.* FROM %1, n ORDER BY n.i").arg(QString::fromLatin1(table));
    return edit;
}

// The statements that repeat the one position of a saved project until
// there are `count`, in every table, each then named "Anschluss Stahlträger
// Achse B " + its row id in `digits` digits + `suffix`.
inline QStringList AlikeLongNamesEdit(int count, int digits, const QString& suffix = {})
{
    QStringList edit = RepeatedPositionEdit(count);
    QString name = QStringLiteral("'Anschluss Stahlträger Achse B ' || printf('%0") + QString::number(digits)
                   + QStringLiteral("d', rowid)");
    if (!suffix.isEmpty())
        name += QStringLiteral(" || '%1'").arg(suffix);
    for (const char* table : kPositionTables)
        edit << QStringLiteral("UPDATE %1 SET PositionNames = ").arg(QString::fromLatin1(table)) + name;
    return edit;
}

} // namespace brevanto::testing
