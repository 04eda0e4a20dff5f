#include "app/ServerDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

namespace brevanto {

namespace {
QString PartFile(const QString& target)
{
    return target + QLatin1String(".part");
}
} // namespace

ServerDownload::ServerDownload(QObject* parent) : QObject(parent)
{
    connect(&transfer_, &FtpTransfer::Finished, this,
            [this](bool ok, const QByteArray&, const QString& error) { TransferEnded(ok, error); });
}

bool ServerDownload::Start(const FtpAccount& account, const QString& serverPath, const QString& folder)
{
    if (Running())
        return false;
    serverPath_ = serverPath;
    const QString name = serverPath.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    target_ = QDir(folder).filePath(name);
    if (!QDir().mkpath(folder)) {
        // Reported like a transfer's end: the caller waits for one signal.
        pendingEnd_ = true;
        const QString reason = QStringLiteral("mkdir %1").arg(QDir::toNativeSeparators(folder));
        QMetaObject::invokeMethod(this, [this, reason] { TransferEnded(false, reason); },
                                  Qt::QueuedConnection);
        return true;
    }
    return transfer_.Start(account, serverPath, PartFile(target_));
}

void ServerDownload::TransferEnded(bool ok, const QString& error)
{
    pendingEnd_ = false;
    const QString part = PartFile(target_);
    QString reason = error;
    if (!ok && reason.isEmpty())
        reason = QStringLiteral("?");
    if (ok) {
        // An older copy gives way only to a complete new one.
        if (QFileInfo::exists(target_) && !QFile::remove(target_))
            reason = QStringLiteral("remove %1").arg(QDir::toNativeSeparators(target_));
        else if (!QFile::rename(part, target_))
            reason = QStringLiteral("rename %1").arg(QDir::toNativeSeparators(target_));
    }
    if (!reason.isEmpty())
        QFile::remove(part);
    emit Ended(reason.isEmpty(), serverPath_, target_, reason);
}

} // namespace brevanto
