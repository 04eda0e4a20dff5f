#pragma once
// A real FTP server on 127.0.0.1 for the update tests: pyftpdlib on a free
// port, serving a temporary folder to one account. Started by the fixture,
// stopped with it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brevanto::test {

class LocalFtpServer {
public:
    static constexpr const char* kUser = "veltrino";
    static constexpr const char* kPassword = "k7m2q9x4v1z";

    LocalFtpServer()
    {
        // The server binds port 0 and tells the port it was given.
        // A file with a "<name>.stream" beside it is served as an endless
        // stream of bytes at the rate the side file names (bytes per second,
        // 0 as fast as possible), as a hostile or broken server would. It
        // ends after 256 MiB, far beyond any bound of the program: a program
        // without its bound then fails the test instead of filling the
        // memory or the disk of the computer running it.
        // The server speaks plain FTP only: its TLS module (OpenSSL, two
        // thirds of its start) is kept out. A refused login is answered at
        // once, where the library would first wait 3 s against password
        // guessing; the program's answer to a refused login is the same.
        const QString script = QStringLiteral(
            "import os, sys, time, logging\n"
            "sys.modules['OpenSSL'] = None\n"
            "logging.disable(logging.CRITICAL)\n"
            "from pyftpdlib.authorizers import DummyAuthorizer\n"
            "from pyftpdlib.filesystems import AbstractedFS\n"
            "from pyftpdlib.handlers import FTPHandler\n"
            "from pyftpdlib.servers import FTPServer\n"
            "class Endless:\n"
            "    def __init__(self, name, rate):\n"
            "        self.name, self.rate, self.closed = name, rate, False\n"
            "        self.left = 256 << 20\n"
            "    def read(self, n):\n"
            "        if self.rate:\n"
            "            n = max(1, min(n, self.rate // 20))\n"
            "            time.sleep(0.05)\n"
            "        n = min(n, self.left)\n"
            "        self.left -= n\n"
            "        return b'7' * n\n"
            "    def close(self):\n"
            "        self.closed = True\n"
            "class FS(AbstractedFS):\n"
            "    def open(self, filename, mode):\n"
            "        if os.path.exists(filename + '.stream'):\n"
            "            with open(filename + '.stream') as f:\n"
            "                return Endless(filename, int(f.read() or 0))\n"
            "        return AbstractedFS.open(self, filename, mode)\n"
            "a = DummyAuthorizer()\n"
            "a.add_user(sys.argv[1], sys.argv[2], sys.argv[3], perm='elr')\n"
            "FTPHandler.authorizer = a\n"
            "FTPHandler.auth_failed_timeout = 0\n"
            "FTPHandler.abstracted_fs = FS\n"
            "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
            "print(s.address[1], flush=True)\n"
            "s.serve_forever()\n");
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), script, QLatin1String(kUser),
                        QLatin1String(kPassword), root_.path()});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(10000))
            return;
        port_ = process_.readLine().trimmed().toInt();
    }
    ~LocalFtpServer()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }
    int port() const { return port_; }
    // Puts a file at a server path (as the program names it).
    void put(const QString& serverPath, const QByteArray& bytes) const
    {
        const QString local = localPath(serverPath);
        QDir().mkpath(QFileInfo(local).absolutePath());
        QFile::remove(local + QLatin1String(".stream"));
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Serves an endless stream at a server path, `bytesPerSecond` fast (0:
    // as fast as the connection goes).
    void putEndless(const QString& serverPath, int bytesPerSecond = 0) const
    {
        put(serverPath, QByteArray());
        put(serverPath + QLatin1String(".stream"), QByteArray::number(bytesPerSecond));
    }
    // Puts a file of `size` bytes that takes no room on the disk (a sparse
    // file of zeros).
    void putSparse(const QString& serverPath, qint64 size) const
    {
        put(serverPath, QByteArray());
        QFile f(localPath(serverPath));
        ASSERT_TRUE(f.resize(size));
    }
    // Takes a file off the server.
    void remove(const QString& serverPath) const
    {
        QFile::remove(localPath(serverPath));
        QFile::remove(localPath(serverPath) + QLatin1String(".stream"));
    }

private:
    QString localPath(const QString& serverPath) const
    {
        QString p = serverPath;
        while (p.contains(QLatin1String("//")))
            p.replace(QLatin1String("//"), QLatin1String("/"));
        return root_.path() + p;
    }
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

} // namespace brevanto::test
