/*
 * Both paths end in a slash, so a caller can append a file name directly, and both functions need
 * the application object to exist first.
 */
#include "app/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brevanto {

QString ExecutableFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString ProgramFolder()
{
    QString dir = qEnvironmentVariable(kProgramFolderEnv);
    if (dir.isEmpty()) {
        const QFileInfo exe(QCoreApplication::applicationDirPath());
        dir = exe.isDir() && exe.isWritable()
                  ? exe.absoluteFilePath()
                  : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // A relative path from the environment variable is resolved against the current directory.
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    QDir root;
    // The empty entry creates the folder itself; mkpath also accepts folders that already exist.
    for (const char* sub : {"", "Projects", "Dxf", "Pdf", "Update"})
        root.mkpath(dir + QLatin1String(sub));
    return dir;
}

} // namespace brevanto
