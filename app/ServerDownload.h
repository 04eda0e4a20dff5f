#pragma once
// One file fetched from the download server into a local folder: the bytes
// go into "<file>.part" on the FTP worker thread and the part file takes the
// file's name only when the transfer is complete, so an interrupted or
// refused download leaves neither a partial file nor a damaged older copy.
// The account travels in the FTP login alone, never in an address.

#include "app/FtpTransfer.h"

#include <QObject>
#include <QString>

namespace brevanto {

// The most a download of the download server takes of each kind of file.
inline constexpr qint64 kDocumentMaxBytes = 64 * 1024 * 1024;        // an assessment document
inline constexpr qint64 kDrawingArchiveMaxBytes = 128 * 1024 * 1024; // an archive of drawings

class ServerDownload : public QObject {
    Q_OBJECT
public:
    explicit ServerDownload(QObject* parent = nullptr);

    // Starts reading `serverPath` into `folder` (made when missing) under the
    // server file's own name, at most `maxBytes` of it. False when a download
    // is still running; a folder that cannot be made ends at once, through
    // Ended. Destroyed while it runs, it leaves no partial file.
    bool Start(const FtpAccount& account, const QString& serverPath, const QString& folder,
               qint64 maxBytes);
    bool Running() const { return transfer_.Running() || pendingEnd_; }

signals:
    // The end: `localFile` is the complete file on success; `failure` is the
    // kind of a failure (None on success).
    void Ended(bool ok, const QString& serverPath, const QString& localFile, FtpFailure failure);

private:
    void TransferEnded(FtpFailure failure);
    FtpTransfer transfer_;
    QString serverPath_;
    QString target_;
    bool pendingEnd_ = false;
};

} // namespace brevanto
