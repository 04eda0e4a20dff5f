#include "app/FtpTransfer.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <curl/curl.h>

namespace brevanto {

namespace {
struct Sink {
    QByteArray memory;
    QFile* file = nullptr;
    bool writeFailed = false;
};

size_t Write(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = static_cast<qint64>(size * count);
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
    curl_off_t last = -1;
};

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* p = static_cast<ProgressContext*>(user);
    if (p->abort->load())
        return 1;
    if (now != p->last) {
        p->last = now;
        const qint64 t = total > 0 ? static_cast<qint64>(total) : -1;
        QMetaObject::invokeMethod(p->owner, [owner = p->owner, now, t] {
            emit owner->Progress(static_cast<qint64>(now), t);
        }, Qt::QueuedConnection);
    }
    return 0;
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

FtpTransfer::FtpTransfer(QObject* parent) : QObject(parent)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

FtpTransfer::~FtpTransfer()
{
    abort_ = true;
    Join();
}

void FtpTransfer::Join()
{
    if (worker_.joinable())
        worker_.join();
}

bool FtpTransfer::Start(const FtpAccount& account, const QString& path, const QString& targetFile)
{
    if (running_)
        return false;
    Join();
    running_ = true;
    abort_ = false;
    const QByteArray url = UrlOf(account, path).toUtf8();
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    worker_ = std::thread([this, url, user, password, targetFile] {
        Sink sink;
        QFile file(targetFile);
        QString error;
        if (!targetFile.isEmpty()) {
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                error = file.errorString();
            sink.file = &file;
        }
        if (error.isEmpty()) {
            CURL* curl = curl_easy_init();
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
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kFtpConnectTimeoutS);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kFtpStallTimeoutS);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
            const CURLcode rc = curl_easy_perform(curl);
            if (sink.writeFailed)
                error = file.errorString();
            else if (rc != CURLE_OK)
                error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(rc));
            curl_easy_cleanup(curl);
        }
        if (file.isOpen())
            file.close();
        const bool ok = error.isEmpty();
        QByteArray data = std::move(sink.memory);
        QMetaObject::invokeMethod(this, [this, ok, data, error] {
            running_ = false;
            emit Finished(ok, data, error);
        }, Qt::QueuedConnection);
    });
    return true;
}

} // namespace brevanto
