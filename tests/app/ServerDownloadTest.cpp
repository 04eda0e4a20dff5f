// The document and drawings-archive items of the main window against a real
// FTP server on 127.0.0.1: the program fetches the file itself and opens the
// local copy; the download account never stands in an address.
#include "app/MainWindow.h"
#include "LocalFtpServer.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>
#include <QUrl>

#include <array>
#include <functional>

using namespace brevanto;
using brevanto::test::LocalFtpServer;

namespace {

constexpr const char* kArchive = "kel-orn/CAD/KLVA-ETA-Querschnitte.zip";
constexpr const char* kDocumentDe = "kel-orn/Documents/ETA-19!7421_de.pdf";
constexpr const char* kDocumentEn = "kel-orn/Documents/ETA-19!7421_en.pdf";

struct DocumentDownload : test::ProgramFixture {
    LocalFtpServer server;
    QStringList opened;
    int online = 0; // 0 online, 1 offline

    // Starts the program with the download server's account in its settings.
    // `port` 0 is the local server's.
    void start(const QByteArray& password = LocalFtpServer::kPassword, int port = 0)
    {
        ASSERT_GT(server.port(), 0) << "the local FTP server did not start";
        writeSettings("[Online]\nProbeHost=127.0.0.1\nProbePort=9\nUpdateHost=127.0.0.1\nUpdatePort="
                      + QByteArray::number(port ? port : server.port()) + "\nUpdateUser="
                      + LocalFtpServer::kUser + "\nUpdatePassword=" + password + "\n");
        createProgram();
        form->seams.checkInternetConnection = [this] { return online; };
        form->seams.openAddress = [this](const QString& a) { opened << a; };
        startProgram();
        messages.clear();
    }
    // Clicks an item; the command returns while the download still runs.
    void clickAndWait(const std::function<void()>& click)
    {
        click();
        ASSERT_TRUE(form->DownloadRunning()) << "the command waited for the download";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->DownloadRunning(); }, 30000));
    }
    // Puts a file on the server at the path the program asks for.
    void put(const char* serverPath, const QByteArray& content) const
    {
        server.put(QLatin1Char('/') + QLatin1String(serverPath), content);
    }
    static QByteArray bytes(const QFileInfo& file)
    {
        QFile f(file.filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DocumentDownload, EachItemFetchesItsFileAndOpensTheLocalCopy)
{
    start();
    const struct {
        const char* name;
        void (TForm00_Haupt::*click)();
        QAction* TForm00_Haupt::*item;
        const char* serverPath;
        const char* localPath;
    } cases[] = {{"Dxf1", &TForm00_Haupt::Dxf1Click, &TForm00_Haupt::Dxf1, kArchive, "Dxf/KLVA-ETA-Querschnitte.zip"},
                 {"Pdf1", &TForm00_Haupt::Pdf1Click, &TForm00_Haupt::Pdf1, kDocumentDe, "Pdf/ETA-19!7421_de.pdf"},
                 {"Pdf2", &TForm00_Haupt::Pdf2Click, &TForm00_Haupt::Pdf2, kDocumentEn, "Pdf/ETA-19!7421_en.pdf"}};
    for (const auto& c : cases) {
        // Binary content with every byte value, so a text-mode transfer shows.
        QByteArray content = QByteArray(c.name) + "\r\n\n\r";
        for (int i = 0; i < 256; ++i) content.append(char(i));
        put(c.serverPath, content);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        clickAndWait([&] { (form->*c.click)(); });
        const QString file = folder + c.localPath;
        EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(file).toString()});
        // The menu item names the file it fetches, as it is.
        EXPECT_EQ((form->*c.item)->text(), QFileInfo(file).fileName());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        QByteArray expected = QByteArray(c.name) + "\r\n\n\r";
        for (int i = 0; i < 256; ++i) expected.append(char(i));
        EXPECT_EQ(bytes(QFileInfo(file)), expected);
        EXPECT_FALSE(QFileInfo::exists(file + ".part"));
        for (const QString& a : opened) {
            EXPECT_FALSE(a.contains('@')) << "no account in an address";
            EXPECT_FALSE(a.contains(LocalFtpServer::kPassword)) << "no account in an address";
        }
    }
}

// A system without a program for the downloaded kind of file: the file is
// kept and the user told its name and folder, in the interface language.
// The desktop's opener is a stand-in on the search path, ending as xdg-open
// ends (3: no program for the kind; 0: opened).
TEST_F(DocumentDownload, ADocumentThatNothingOpensIsNamedWithItsFolder)
{
    start();
    form->seams.openAddress = nullptr;
    put(kArchive, "zip");
    put(kDocumentDe, "%PDF-1.4 de");
    const QString bin = dir.path() + "/bin";
    QDir().mkpath(bin);
    test::EnvironmentScope path("PATH", bin);
    const QString marker = dir.path() + "/opened";
    const QString pdfFolder = QDir::toNativeSeparators(folder + "Pdf");
    const QString dxfFolder = QDir::toNativeSeparators(folder + "Dxf");
    const struct {
        const char* name;
        const char* opener; // the stand-in's script; empty: none on the path
        int language;
        void (TForm00_Haupt::*click)();
        QString expected;   // the message; empty: opened, no message
    } cases[] = {
        {"no opener at all", "", 0, &TForm00_Haupt::Pdf1Click,
         "Die Datei ETA-19!7421_de.pdf wurde im Ordner " + pdfFolder
             + " gespeichert. Auf diesem Computer ist kein Programm eingerichtet, das sie öffnet."},
        {"no program for the kind", "exit 3", 1, &TForm00_Haupt::Dxf1Click,
         "The file KLVA-ETA-Querschnitte.zip has been saved in the folder " + dxfFolder
             + ". No program on this computer is set up to open it."},
        {"the program fails", "exit 4", 0, &TForm00_Haupt::Pdf1Click,
         "Die Datei ETA-19!7421_de.pdf wurde im Ordner " + pdfFolder
             + " gespeichert. Auf diesem Computer ist kein Programm eingerichtet, das sie öffnet."},
        {"opened", "printf '%s' \"$1\" > '__MARKER__'\nexit 0", 0, &TForm00_Haupt::Pdf1Click, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        QFile::remove(marker);
        QFile::remove(bin + "/xdg-open");
        if (*c.opener) {
            QFile script(bin + "/xdg-open");
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\n" + QByteArray(c.opener).replace("__MARKER__", marker.toUtf8()) + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        form->ds.Language = c.language;
        clickAndWait([&] { (form->*c.click)(); });
        if (c.expected.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));
            QTest::qWait(200); // a message would come with the opener's end
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(bytes(QFileInfo(marker)), (folder + "Pdf/ETA-19!7421_de.pdf").toUtf8());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
            EXPECT_EQ(messages, QStringList{c.expected});
        }
    }
}

// A file larger than its kind is broken off; closing the program while a
// file comes leaves no part file behind.
TEST_F(DocumentDownload, ADownloadIsBoundedAndLeavesNoPartFile)
{
    start();
    server.putEndless(QLatin1Char('/') + QLatin1String(kArchive));
    clickAndWait([this] { form->Dxf1Click(); });
    EXPECT_EQ(messages, QStringList{QString("Die Datei ") + kArchive
                                    + " konnte nicht vom Download-Server geladen werden: Die Datei ist größer, als "
                                      "eine Datei ihrer Art sein kann; die Übertragung wurde abgebrochen."});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "Dxf/KLVA-ETA-Querschnitte.zip.part"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Dxf/KLVA-ETA-Querschnitte.zip"));

    server.putEndless(QLatin1Char('/') + QLatin1String(kDocumentDe), 200000);
    form->Pdf1Click();
    const QString part = folder + "Pdf/ETA-19!7421_de.pdf.part";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(part).size() > 0; }, 10000));
    ASSERT_TRUE(form->DownloadRunning());
    program.reset();
    EXPECT_FALSE(QFileInfo::exists(part));
}

TEST_F(DocumentDownload, ASecondClickWhileOneRunsStartsNothing)
{
    start();
    put(kArchive, QByteArray(200000, 'z'));
    put(kDocumentEn, "%PDF-1.4\n");
    form->Dxf1Click();
    form->Pdf2Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->DownloadRunning(); }, 30000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(folder + "Dxf/KLVA-ETA-Querschnitte.zip").toString()});
    EXPECT_FALSE(QFileInfo::exists(folder + "Pdf/ETA-19!7421_en.pdf"));
}

TEST_F(DocumentDownload, OfflineOpensAndFetchesNothing)
{
    start();
    put(kArchive, "zip");
    put(kDocumentDe, "de");
    put(kDocumentEn, "en");
    online = 1;
    const std::array<std::function<void()>, 3> clicks{[this] { form->Dxf1Click(); }, [this] { form->Pdf1Click(); },
                                                      [this] { form->Pdf2Click(); }};
    for (const auto& click : clicks) {
        click();
        EXPECT_FALSE(form->DownloadRunning());
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + "Dxf/KLVA-ETA-Querschnitte.zip"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Pdf/ETA-19!7421_de.pdf"));
    EXPECT_FALSE(QFileInfo::exists(folder + "Pdf/ETA-19!7421_en.pdf"));
}

// A missing file, a refused login and a server that cannot be reached: one
// message in the interface language naming the server file and the reason,
// nothing opened, no partial file, and an older copy kept as it was.
TEST_F(DocumentDownload, FailureNamesTheServerFileAndKeepsTheOlderCopy)
{
    const QString de = QString("Die Datei ") + kDocumentDe + " konnte nicht vom Download-Server geladen werden: ";
    const QString en = QString("The file ") + kDocumentDe + " could not be downloaded from the download server: ";
    const QString zh = QString("无法从下载服务器下载文件 ") + kDocumentDe + ": ";
    const struct {
        const char* name;
        QByteArray password;
        bool onServer;
        bool closedPort;
        int language;
        QString expected;
    } cases[] = {
        {"missing file", LocalFtpServer::kPassword, false, false, 0, de + "Die Datei liegt nicht auf dem Server."},
        {"missing file, Chinese", LocalFtpServer::kPassword, false, false, 2, zh + "服务器上没有该文件."},
        {"login refused", "wrong", true, false, 0, de + "Der Server hat die Anmeldung abgelehnt."},
        {"login refused, English", "wrong", true, false, 1, en + "The server refused the login."},
        {"closed port", LocalFtpServer::kPassword, true, true, 1, en + "The server cannot be reached."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.reset();
        opened.clear();
        int port = 0;
        if (c.closedPort) {
            QTcpServer s; // a port on 127.0.0.1 that nobody listens on once `s` is gone
            s.listen(QHostAddress::LocalHost, 0);
            port = s.serverPort();
        }
        start(c.password, port);
        form->ds.Language = c.language;
        if (c.onServer) put(kDocumentDe, "new");
        const QString file = folder + "Pdf/ETA-19!7421_de.pdf";
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        clickAndWait([this] { form->Pdf1Click(); });
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0], c.expected);
        EXPECT_FALSE(messages[0].contains(LocalFtpServer::kPassword));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(bytes(QFileInfo(file)), "older");
        EXPECT_FALSE(QFileInfo::exists(file + ".part"));
        QFile::remove(file);
    }
}

} // namespace
