/*
 * Downloads one FTP file with libcurl on a worker thread and reports back to the object's own
 * thread. Start copies what the transfer needs into the worker, where libcurl calls Write for the
 * data and OnProgress for progress and aborting. Both run inside curl_easy_perform, so the Sink
 * they fill needs no lock. The two threads share abort_; everything else goes back through queued
 * calls, so running_ is read and changed only on the object's thread. A failure is reduced to an
 * FtpFailure, which FtpFailureText turns into a sentence.
 */
#include "app/FtpTransfer.h"

#include "app/LanguageTexts.h"

#include <QFile>
#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <curl/curl.h>

namespace brevanto {

namespace {
// Where the bytes go: to `file` when it is set, otherwise to `memory`. The two flags keep the
// reason why Write refused a block, since libcurl reports the same write error for both.
struct Sink {
    QByteArray memory;
    QFile* file = nullptr;
    qint64 received = 0;
    qint64 maxBytes = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

// Called by libcurl for each block. A return other than the block's size makes it stop with
// CURLE_WRITE_ERROR. The limit is tested by subtraction, so no sum can overflow: with maxBytes
// 1000 and 900 received, a block of 200 exceeds the remaining 100 and is refused whole.
size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = static_cast<qint64>(size * count);
    // A server may announce no size, or a false one: the bytes that come
    // are counted, and not one beyond the limit is kept.
    if (n > sink->maxBytes - sink->received) {
        sink->tooLarge = true;
        return 0;
    }
    sink->received += n;
    if (sink->file) {
        if (sink->file->write(data, n) != n) {
            sink->writeFailed = true;
            return 0;
        }
    } else {
        sink->memory.append(data, n);
    }
    return static_cast<size_t>(n);
}

struct ProgressContext {
    FtpTransfer* owner;
    std::atomic<bool>* abort;
    // Starts at -1 so that a first count of 0 is reported too.
    curl_off_t last = -1;
};

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* p = static_cast<ProgressContext*>(user);
    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK; this is how
    // abort_ takes effect.
    if (p->abort->load())
        return 1;
    // libcurl calls this often, also while nothing arrives; only a changed count is worth an event
    // in the owner's queue.
    if (now != p->last) {
        p->last = now;
        // libcurl gives 0 for a size it does not know, which the signal reports as -1.
        const qint64 t = total > 0 ? static_cast<qint64>(total) : -1;
        QMetaObject::invokeMethod(p->owner, [owner = p->owner, now, t] {
            emit owner->Progress(static_cast<qint64>(now), t);
        }, Qt::QueuedConnection);
    }
    return 0;
}

// The kind of a failed transfer from libcurl's result and the server's last
// FTP reply: 530 refuses the login, 550 a file it does not have.
FtpFailure FailureOf(CURLcode rc, long reply)
{
    // The server's reply is more exact than libcurl's code, so it decides first; the codes below
    // serve for other replies, or when there was none.
    if (reply == 530)
        return FtpFailure::LoginRefused;
    if (reply == 550)
        return FtpFailure::FileMissing;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
        return FtpFailure::CannotConnect;
    case CURLE_LOGIN_DENIED:
        return FtpFailure::LoginRefused;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return FtpFailure::FileMissing;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpFailure::TimedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpFailure::BrokenOff;
    case CURLE_WRITE_ERROR:
        return FtpFailure::LocalWrite;
    case CURLE_FILESIZE_EXCEEDED:
        return FtpFailure::TooLarge;
    default:
        return FtpFailure::Other;
    }
}

QString UrlOf(const FtpAccount& a, const QString& path)
{
    // The server's path stands as given; a leading "/" makes it absolute.
    QString p = path;
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return QStringLiteral("ftp://%1:%2%3").arg(a.host).arg(a.port).arg(p);
}
} // namespace

QString FtpFailureText(FtpFailure failure, int language)
{
    const char* target = "ReasonOther";
    switch (failure) {
    case FtpFailure::None: return {};
    case FtpFailure::CannotConnect: target = "ReasonCannotConnect"; break;
    case FtpFailure::LoginRefused: target = "ReasonLoginRefused"; break;
    case FtpFailure::FileMissing: target = "ReasonFileMissing"; break;
    case FtpFailure::TimedOut: target = "ReasonTimedOut"; break;
    case FtpFailure::BrokenOff: target = "ReasonBrokenOff"; break;
    case FtpFailure::LocalWrite: target = "ReasonLocalWrite"; break;
    case FtpFailure::TooLarge: target = "ReasonTooLarge"; break;
    case FtpFailure::Other: break;
    }
    // A language outside 0 to 2 falls back to 0, so 5 gives the German text.
    return LookUpText("FtpTransfer", target, language >= 0 && language <= 2 ? language : 0);
}

FtpTransfer::FtpTransfer(QObject* parent) : QObject(parent)
{
    // A function-local static runs its initialiser once, at the first construction, so libcurl's
    // global set-up is done before a worker can exist.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

FtpTransfer::~FtpTransfer()
{
    // running_ stays true until the queued end has run, so a transfer that is complete but not yet
    // announced counts as unfinished as well.
    const bool unfinished = running_;
    // Must be set before Join, which would otherwise wait for the whole download.
    abort_ = true;
    Join();
    // Nobody is left to take the file over: a partial copy must not stay.
    if (unfinished && !targetFile_.isEmpty())
        QFile::remove(targetFile_);
}

void FtpTransfer::Join()
{
    if (worker_.joinable())
        worker_.join();
}

bool FtpTransfer::Start(const FtpAccount& account, const QString& path, qint64 maxBytes,
                        const QString& targetFile)
{
    if (running_)
        return false;
    // The previous worker may have announced its end but not been joined yet. Assigning to a
    // std::thread that is still joinable would terminate the program.
    Join();
    running_ = true;
    abort_ = false;
    targetFile_ = targetFile;
    const QByteArray url = UrlOf(account, path).toUtf8();
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    // The values are captured by copy, as the caller's arguments may be gone before the worker
    // reads them.
    worker_ = std::thread([this, url, user, password, targetFile, maxBytes] {
        Sink sink;
        sink.maxBytes = maxBytes;
        QFile file(targetFile);
        FtpFailure failure = FtpFailure::None;
        if (!targetFile.isEmpty()) {
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                failure = FtpFailure::LocalWrite;
                qWarning().noquote() << "FTP: cannot write" << targetFile << ":" << file.errorString();
            }
            sink.file = &file;
        }
        if (failure == FtpFailure::None) {
            CURL* curl = curl_easy_init();
            // Zeroed so that an empty message can be told from a written one; the log then falls
            // back to curl_easy_strerror.
            char message[CURL_ERROR_SIZE] = {};
            ProgressContext progress{this, &abort_};
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
            curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
            curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L); // plain passive mode
            curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);  // binary type
            curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, CURLFTPMETHOD_NOCWD);
            curl_easy_setopt(curl, CURLOPT_PROXY, "");
            // Keeps libcurl from using signals for its time-outs, which does not go together with
            // several threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kFtpConnectTimeoutS);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kFtpStallTimeoutS);
            // Lets libcurl refuse a file by its announced size; Write guards the limit when no
            // true size was given. A limit of 0 switches this check off, but Write then refuses
            // the first byte.
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
            const CURLcode rc = curl_easy_perform(curl);
            // The Sink's flags come before the result code, which would give LocalWrite for a file
            // that is too large.
            if (sink.tooLarge) {
                failure = FtpFailure::TooLarge;
                qWarning().noquote() << "FTP:" << QString::fromUtf8(url).section(QLatin1Char('/'), 3)
                                     << "broken off: more than" << maxBytes << "bytes";
            } else if (sink.writeFailed) {
                failure = FtpFailure::LocalWrite;
                qWarning().noquote() << "FTP: cannot write" << targetFile << ":" << file.errorString();
            } else if (rc != CURLE_OK) {
                long reply = 0;
                // Has to be read before curl_easy_cleanup, which frees the handle.
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
                failure = FailureOf(rc, reply);
                // libcurl's own wording stays in the log; the user reads the kind.
                qWarning().noquote() << "FTP:" << QString::fromUtf8(url).section(QLatin1Char('/'), 3)
                                     << "failed, reply" << reply << ":"
                                     << QString::fromUtf8(message[0] ? message : curl_easy_strerror(rc));
            }
            curl_easy_cleanup(curl);
        }
        // Closed before the end is posted, so that a receiver of Finished can open or move the
        // file.
        if (file.isOpen())
            file.close();
        const bool ok = failure == FtpFailure::None;
        // After a failure this may still hold the bytes that came before it; only `ok` says that
        // the data is complete.
        QByteArray data = std::move(sink.memory);
        // Runs on the object's thread, and is dropped if the object is destroyed first. running_
        // is cleared before the signal, so a slot may call Start for the next file at once.
        QMetaObject::invokeMethod(this, [this, ok, data, failure] {
            running_ = false;
            emit Finished(ok, data, failure);
        }, Qt::QueuedConnection);
    });
    return true;
}

} // namespace brevanto
