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

class ServerDownload : public QObject {
    Q_OBJECT
public:
    explicit ServerDownload(QObject* parent = nullptr);

    // Starts reading `serverPath` into `folder` (made when missing) under the
    // server file's own name. False when a download is still running; a
    // folder that cannot be made ends at once, through Ended.
    bool Start(const FtpAccount& account, const QString& serverPath, const QString& folder);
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
