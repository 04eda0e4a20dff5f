#pragma once
// One FTP download (passive mode, IPv4, binary type) through libcurl on a
// worker thread of its own: the windows keep running while it waits. The
// object lives on the interface thread, which gets the progress and the end
// as signals; destroying it aborts a transfer under way, waits for the
// worker to end and removes the target file it had begun.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace brevanto {

struct FtpAccount {
    QString host;
    int port = 21;
    QString user;
    QString password;
};

// Why a transfer failed, in kinds a user can act on; the window words each
// kind in its interface language (FtpFailureText), while the transport's own
// wording goes to the log only.
enum class FtpFailure {
    None,
    CannotConnect, // no connection to the server (address, port, network)
    LoginRefused,  // account or password not accepted
    FileMissing,   // the server has no such file
    TimedOut,      // no answer, or the transfer stalled, within its time-out
    BrokenOff,     // the connection ended in the middle of the transfer
    LocalWrite,    // the local copy cannot be written (disk full, no permission)
    TooLarge,      // more bytes than a file of its kind can have
    Other,
};

// The reason sentence of `failure` in `language` (0 German, 1 English,
// 2 Chinese).
QString FtpFailureText(FtpFailure failure, int language);

inline constexpr long kFtpConnectTimeoutS = 10;
// A transfer that moves fewer than 1 byte/s for this long is given up.
inline constexpr long kFtpStallTimeoutS = 30;

class FtpTransfer : public QObject {
    Q_OBJECT
public:
    explicit FtpTransfer(QObject* parent = nullptr);
    ~FtpTransfer() override;

    // Reads the server file `path` (as the server names it) into memory,
    // or into `targetFile` when it is not empty; at most `maxBytes`: a file
    // announced larger is refused, and one that grows larger while it comes
    // is broken off at that size (TooLarge). False when a transfer is still
    // running.
    bool Start(const FtpAccount& account, const QString& path, qint64 maxBytes,
               const QString& targetFile = {});
    bool Running() const { return running_; }

signals:
    // Bytes read so far; `total` is the file's size, or -1 when the server
    // did not give it.
    void Progress(qint64 done, qint64 total);
    // The end: `data` holds the file when read into memory; `failure` is
    // the kind of a failure (None on success).
    void Finished(bool ok, const QByteArray& data, FtpFailure failure);

private:
    void Join();
    std::thread worker_;
    std::atomic<bool> abort_{false};
    bool running_ = false;
    QString targetFile_;
};

} // namespace brevanto
