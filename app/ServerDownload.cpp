/*
 * Downloads one server file through a part file beside its target. Start sets the paths and hands
 * over to the transfer, whose Finished signal leads to TransferEnded; a folder that cannot be made
 * leads there through a queued call. TransferEnded then renames or deletes the part file and emits
 * Ended.
 */
#include "app/ServerDownload.h"

#include <QDebug>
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
            [this](bool, const QByteArray&, FtpFailure failure) { TransferEnded(failure); });
}

bool ServerDownload::Start(const FtpAccount& account, const QString& serverPath, const QString& folder,
                           qint64 maxBytes)
{
    if (Running())
        return false;
    serverPath_ = serverPath;
    // Takes the last non-empty section: "docs/a.pdf" and "docs/a.pdf/" both give "a.pdf".
    const QString name = serverPath.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
    target_ = QDir(folder).filePath(name);
    if (!QDir().mkpath(folder)) {
        // Reported like a transfer's end: the caller waits for one signal.
        pendingEnd_ = true;
        qWarning().noquote() << "Download: cannot make" << QDir::toNativeSeparators(folder);
        // Queued, so Ended arrives after Start has returned; until then pendingEnd_ keeps
        // Running() true and a second Start cannot overwrite the paths.
        QMetaObject::invokeMethod(this, [this] { TransferEnded(FtpFailure::LocalWrite); },
                                  Qt::QueuedConnection);
        return true;
    }
    return transfer_.Start(account, serverPath, maxBytes, PartFile(target_));
}

void ServerDownload::TransferEnded(FtpFailure failure)
{
    pendingEnd_ = false;
    const QString part = PartFile(target_);
    if (failure == FtpFailure::None) {
        // An older copy gives way only to a complete new one.
        const bool replaced = !QFileInfo::exists(target_) || QFile::remove(target_);
        // QFile::rename refuses an existing destination, hence the removal before it.
        if (!replaced || !QFile::rename(part, target_)) {
            qWarning().noquote() << "Download: cannot replace" << QDir::toNativeSeparators(target_);
            failure = FtpFailure::LocalWrite;
        }
    }
    // Also reached when the transfer succeeded but replacing the target failed.
    if (failure != FtpFailure::None)
        QFile::remove(part);
    emit Ended(failure == FtpFailure::None, serverPath_, target_, failure);
}

} // namespace brevanto
