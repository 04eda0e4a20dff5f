/*
 * Tries a non-blocking exclusive flock on the lock file until it succeeds or the wait runs out,
 * pausing 50 ms between tries. The descriptor that wins stays open in fd_ as long as the guard
 * lives. Closing it in the destructor gives the lock up.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brevanto {

QString SingleInstanceGuard::DefaultLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QLatin1String("/Veltrino-KLVA.lock");
}

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath) : SingleInstanceGuard(lockPath, 0) {}

SingleInstanceGuard::SingleInstanceGuard(const QString& lockPath, int waitMs)
{
    const QByteArray path = QFile::encodeName(lockPath);
    // O_CLOEXEC keeps the descriptor out of programs started from here, which would otherwise hold
    // the lock on.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // no lock possible: let the start go on, as with any other failure
    QDeadlineTimer deadline(waitMs);
    // With waitMs 0 the deadline has already expired, so a held lock is tried once.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK || deadline.hasExpired()) {
            // errno is read before close(), which may change it.
            otherCopy_ = errno == EWOULDBLOCK;
            ::close(fd);
            return;
        }
        QThread::msleep(50);
    }
    fd_ = fd;
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace brevanto
