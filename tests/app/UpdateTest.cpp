// The update window and the update check at start against a real FTP server
// on 127.0.0.1.
#include "app/FormUpdate.h"
#include "app/VersionInfo.h"
#include "design/DesignState.h"
#include "LocalFtpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::test::LocalFtpServer;

namespace {
// The tests name server builds relative to this number, so they hold for whatever build is
// compiled: OwnBuild() is up to date, OwnBuild() + 1 is newer. toInt() gives 0 when the version
// entry is not a plain number.
int OwnBuild()
{
    return GetVersionInfoString("Comments").toInt();
}

// SHA-256 gives 32 bytes, so the hexadecimal text has 64 lowercase digits, the shape the third
// line of a version-id file must have.
QByteArray Sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A port on 127.0.0.1 that nobody listens on.
int ClosedPort()
{
    QTcpServer s;
    // Port 0 lets the system pick a free port. Its number is read while the socket still listens;
    // once the socket is destroyed, a connection to it is refused.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort(); // closed again when `s` goes
}

// Google Test builds a new fixture for every test, so server, folder, counters and window start
// fresh. The member order matters: `marker` is initialised from `dir`, and `win`, declared after
// `server`, `dir` and `ds`, is destroyed before them. The window works on this `ds`: tests change
// language, edition or folder after it is built and expect the next step to follow.
struct Update : ::testing::Test {
    LocalFtpServer server;
    QTemporaryDir dir;
    DesignState ds{};
    std::unique_ptr<TFormUpdate> win;
    QStringList errors;
    // Counted by the seams in SetUp: requests to end the program, offline notices, and times the
    // check at start asked to show the window.
    int terminated = 0, offline = 0, shownAtStart = 0;
    // A setup program: a script that leaves a marker, padded to `size`.
    QString marker = dir.path() + "/installed";

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test meets a `win` that was
        // not built.
        ASSERT_GT(server.port(), 0) << "the local FTP server did not start";
        ds.Language = 0;
        ds.Firma_Nom = 1;
        // The trailing slash is needed, because the tests append the file name directly. The
        // folder itself is not made here; the download has to create it.
        ds.Update_Pfad = dir.path() + "/Update/";
        win = std::make_unique<TFormUpdate>(ds);
        // The probe that tells whether the computer is online and the update server have separate
        // addresses. Both lead to the local server, and a test can close one of them while the
        // other stays reachable.
        win->online.probeHost = "127.0.0.1";
        win->online.probePort = server.port();
        win->online.updateHost = "127.0.0.1";
        win->online.updatePort = server.port();
        win->online.updateUser = LocalFtpServer::kUser;
        win->online.updatePassword = LocalFtpServer::kPassword;
        // 0 means online; the offline test replaces this with 1.
        win->seams.checkInternetConnection = [] { return 0; };
        // Messages are collected instead of shown, since a modal box would halt the test. The
        // seams below likewise count instead of ending the program or opening the window modally.
        win->seams.showError = [this](const QString& t) { errors << t; };
        win->seams.terminate = [this] { ++terminated; };
        win->seams.offlineNotice = [this] { ++offline; };
        win->seams.showModal = [this] { ++shownAtStart; };
    }
    // The padding follows `exit 0` as one long comment line, so the shell does not run it. `size`
    // must be at least the script's own length: a script of 60 bytes and a size of 1000 give 940
    // padding characters. Equal sizes give equal bytes within a test, so a digest may be taken
    // from a second call.
    QByteArray setupProgram(int size) const
    {
        QByteArray s = "#!/bin/sh\necho ok > '" + marker.toUtf8() + "'\nexit 0\n";
        s.append(QByteArray(size - s.size(), '#'));
        return s;
    }
    // The default is the file that edition 1, set in SetUp, reads; tests of edition 2 must name
    // theirs.
    void putVersionId(const QByteArray& text, const char* file = kVersionIdFile1) const
    {
        server.put(file, text);
    }
    // Puts a newer build on the server. The digest is passed apart from the program, so that a
    // test can offer one that does not match or an empty third line.
    void offer(const QByteArray& program, const QByteArray& digest)
    {
        server.put(kSetupProgramFile, program);
        putVersionId("1.1.0.5\r\n" + QByteArray::number(OwnBuild() + 1) + "\r\n" + digest + "\r\n");
    }
    // Shows the window (its check runs) and waits for the check's end.
    void showAndCheck()
    {
        // The spy must exist before the step starts, and wait() reports only a signal that arrives
        // while it waits. The helper therefore suits steps that end in the event loop; one that
        // ended inside show() would time out. The window must be hidden beforehand, because show()
        // on a visible window does nothing and no check would run.
        QSignalSpy ended(win.get(), &TFormUpdate::StepEnded);
        win->show();
        ASSERT_TRUE(ended.wait(15000));
    }
    // Needs a preceding check that found a newer build. It suits downloads that end in the event
    // loop; tests whose download fails at once or does not end click the button themselves.
    void download()
    {
        QSignalSpy ended(win.get(), &TFormUpdate::StepEnded);
        win->BitBtn_Download->click();
        ASSERT_TRUE(ended.wait(30000));
    }
};
} // namespace

TEST_F(Update, SameBuildOnTheServerIsUpToDate)
{
    // Two lines are enough here: with no newer build to fetch, the absent digest is not reported
    // as an error.
    putVersionId("1.1.0.4\n" + QByteArray::number(OwnBuild()) + "\n");
    showAndCheck();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_EQ(win->L_Hinweis->text(), "Sie arbeiten bereits mit der neuen Version von Veltrino-KLVA.");
    EXPECT_TRUE(win->L_Hinweis->isVisible());
    EXPECT_FALSE(win->BitBtn_Download->isVisible());
    EXPECT_FALSE(win->BitBtn_Install->isVisible());
    // This label shows the running program's own version, not the version text from the server.
    EXPECT_EQ(win->L_AVer->text(), GetVersionInfoString("FileVersion"));
}

TEST_F(Update, NewerBuildIsOfferedForDownload)
{
    offer(setupProgram(1000), Sha(setupProgram(1000)));
    showAndCheck();
    EXPECT_EQ(win->L_Hinweis->text(),
              "Die neue Version von Veltrino-KLVA 1.1.0.5 steht zum Download bereit.");
    EXPECT_TRUE(win->BitBtn_Download->isVisible());
    EXPECT_TRUE(win->BitBtn_Close->isVisible());
    EXPECT_FALSE(win->BitBtn_Install->isVisible());
    // The build number read from the server stays available after the check.
    EXPECT_EQ(win->ServerBuildNumber, OwnBuild() + 1);
}

TEST_F(Update, FailedChecksNameTheFileAndTheReason)
{
    // `arrange` changes one thing against the state the loop restores before it. `expected` is
    // compared whole, so nothing of a refused file can slip into the message unnoticed.
    struct Case {
        const char* name;
        int language;
        std::function<void(Update&)> arrange;
        QString expected; // the whole message
    };
    const QString file = kVersionIdFile1;
    const QString readFailedDe = "Die Datei " + file + " des Update-Servers konnte nicht gelesen werden: ";
    const QByteArray next = QByteArray::number(OwnBuild() + 1);
    // Only the shape of this digest matters, since these cases end at the check and download
    // nothing.
    const QByteArray digest = Sha("a setup program");
    const QString tooLarge = readFailedDe + "Die Datei ist größer, als eine Datei ihrer Art sein kann; die "
                                            "Übertragung wurde abgebrochen.";
    const QString badVersion = "Die Datei " + file + " des Update-Servers nennt in ihrer ersten Zeile keine "
                               "Versionsnummer aus Ziffern und Punkten.";
    const QString badBuild = "Die Datei " + file + " des Update-Servers nennt in ihrer zweiten Zeile keine "
                             "Build-Nummer.";
    const QString badDigest = "Die Datei " + file + " des Update-Servers nennt in ihrer dritten Zeile keine "
                              "Prüfsumme aus 64 Hexadezimalziffern.";
    const Case cases[] = {
        {"missing file", 0, [](Update&) {}, readFailedDe + "Die Datei liegt nicht auf dem Server."},
        {"wrong password", 0, [](Update& t) {
             // The file is present, so the refused login is the only reason the check can fail.
             t.putVersionId("1.1.0.5\n9999\n");
             t.win->online.updatePassword = "wrong";
         }, readFailedDe + "Der Server hat die Anmeldung abgelehnt."},
        {"wrong password, English", 1, [](Update& t) {
             t.putVersionId("1.1.0.5\n9999\n");
             t.win->online.updatePassword = "wrong";
         }, "The file " + file + " could not be read from the update server: The server refused the login."},
        {"closed port", 0, [](Update& t) { t.win->online.updatePort = ClosedPort(); },
         readFailedDe + "Der Server ist nicht erreichbar."},
        {"line 1 no integer", 0, [](Update& t) { t.putVersionId("1.1.0.5\nelf-null-fünf\n"); }, badBuild},
        // A version-id file is three short lines: more than a few kilobytes,
        // or lines of another shape, are refused, and nothing of them shown.
        {"an endless file", 0, [](Update& t) { t.server.putEndless(kVersionIdFile1); }, tooLarge},
        {"an endless file, English", 1, [](Update& t) { t.server.putEndless(kVersionIdFile1); },
         "The file " + file + " could not be read from the update server: The file is larger than a file of its "
                              "kind can be; the transfer was stopped."},
        {"a 30 MB line before the build number", 0,
         [&](Update& t) { t.putVersionId(QByteArray(30 * 1024 * 1024, '1') + "\n" + next + "\n" + digest); },
         tooLarge},
        {"a version text of 3000 digits", 0,
         [&](Update& t) { t.putVersionId(QByteArray(3000, '1') + "\n" + next + "\n" + digest); }, badVersion},
        {"a version text with markup", 0,
         [&](Update& t) { t.putVersionId("1.1.0.5 <b>jetzt</b>\n" + next + "\n" + digest); }, badVersion},
        {"an empty version text", 0, [&](Update& t) { t.putVersionId("\n" + next + "\n" + digest); },
         badVersion},
        {"a signed build number", 0, [&](Update& t) { t.putVersionId("1.1.0.5\n+" + next + "\n" + digest); },
         badBuild},
        {"a short digest", 0,
         [&](Update& t) { t.putVersionId("1.1.0.5\n" + next + "\n" + digest.left(63)); }, badDigest},
        {"a digest with a letter beyond f", 0,
         [&](Update& t) { t.putVersionId("1.1.0.5\n" + next + "\n" + digest.left(63) + "g"); }, badDigest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        // Hiding first lets showAndCheck() open the window again and so start a new check. Port,
        // password and file are then reset, or the closed port of one case would decide all later
        // ones.
        win->hide();
        ds.Language = c.language;
        win->online.updatePort = server.port();
        win->online.updatePassword = LocalFtpServer::kPassword;
        server.remove(kVersionIdFile1);
        c.arrange(*this);
        showAndCheck();
        // Exactly one message must have come, which also makes errors[0] valid to read.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0], c.expected);
        EXPECT_FALSE(win->BitBtn_Download->isVisible());
        EXPECT_FALSE(win->L_Hinweis->isVisible());
        // The memo may not hold more than a version-id file can, even after the 30 MB and the
        // endless file.
        EXPECT_LE(win->Memo1->toPlainText().size(), kVersionIdMaxBytes);
        // After a failed check the user must be able to try again.
        EXPECT_TRUE(win->BitBtn_Prufen->isEnabled());
    }
}

TEST_F(Update, DownloadFillsTheGaugeAndOffersInstall)
{
    const QByteArray program = setupProgram(2000000);
    offer(program, Sha(program));
    showAndCheck();
    download();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // The gauge counts bytes: its maximum is the size of the program, 2000000.
    EXPECT_EQ(win->ProgressBar_Update->maximum(), 2000000);
    EXPECT_EQ(win->ProgressBar_Update->value(), 2000000);
    EXPECT_TRUE(win->BitBtn_Install->isVisible());
    EXPECT_FALSE(win->BitBtn_Download->isVisible());
    // Install takes the place of the Download button.
    EXPECT_EQ(win->BitBtn_Install->y(), win->BitBtn_Download->y());
    EXPECT_TRUE(win->BitBtn_Close->isVisible());
    QFile saved(ds.Update_Pfad + kSetupProgramName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), program);
    // The data arrives under the name with ".part"; after success only the final name is left.
    EXPECT_FALSE(QFileInfo::exists(saved.fileName() + ".part"));

    win->BitBtn_Install->click();
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(win->isVisible());
    // The script runs as a process of its own, so its marker can appear some time after the click
    // and is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
}

TEST_F(Update, DownloadWithoutAMatchingDigestIsDeleted)
{
    const QByteArray program = setupProgram(5000);
    // Both digests pass the check, unlike a malformed one, which is refused there. An empty third
    // line still lets the program be offered, but the download then has nothing to match and must
    // be deleted too.
    for (const QByteArray& digest : {Sha("another program"), QByteArray()}) {
        SCOPED_TRACE(digest.isEmpty() ? "no digest" : "mismatch");
        errors.clear();
        win->hide();
        offer(program, digest);
        showAndCheck();
        download();
        // The list was cleared before the check, so this one message also shows that the check
        // itself raised none.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(kSetupProgramName)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains("gelöscht")) << errors[0].toStdString();
        EXPECT_FALSE(win->BitBtn_Install->isVisible());
        EXPECT_FALSE(QFileInfo::exists(ds.Update_Pfad + kSetupProgramName));
        EXPECT_FALSE(QFileInfo::exists(ds.Update_Pfad + kSetupProgramName + QString(".part")));
    }
}

// An update folder that cannot be made (here: below a plain file) is named
// with the local reason, and nothing is fetched.
TEST_F(Update, UnwritableUpdateFolderNamesTheLocalReason)
{
    offer(setupProgram(1000), Sha(setupProgram(1000)));
    showAndCheck();
    QFile plain(dir.path() + "/plain");
    // A folder below a plain file cannot be created whatever rights the user has, so the failure
    // does not depend on who runs the test.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Path and language change only after the check, so the download must read both at the click.
    ds.Update_Pfad = plain.fileName() + "/Update/";
    ds.Language = 1;
    // No wait here: the message must be there as soon as the click returns, before the event loop
    // runs again.
    win->BitBtn_Download->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "The file " + QDir::toNativeSeparators(ds.Update_Pfad + kSetupProgramName)
                             + " could not be saved: The file cannot be saved on this computer"
                               " (disk full or no write permission).");
    EXPECT_FALSE(win->BitBtn_Install->isVisible());
}

// A check begins from a clean window: whatever the step before left (a
// full gauge, an Install button, a notice of a newer build), the check's own
// outcome is all the window shows.
TEST_F(Update, EachCheckStartsFromACleanWindow)
{
    const QByteArray program = setupProgram(5000);
    const QString upToDate = "Sie arbeiten bereits mit der neuen Version von Veltrino-KLVA.";
    const struct {
        const char* name;
        QByteArray digest;        // of the offered program: the download before fails or succeeds
        QByteArray nextVersionId; // on the server at the next check; empty: no file
        bool hintShown;
    } cases[] = {
        {"failed download, then up to date", Sha("another program"),
         "1.1.0.4\n" + QByteArray::number(OwnBuild()) + "\n", true},
        {"downloaded, then up to date", Sha(program), "1.1.0.4\n" + QByteArray::number(OwnBuild()) + "\n",
         true},
        {"downloaded, then the check fails", Sha(program), QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win->hide();
        offer(program, c.digest);
        showAndCheck();
        download();
        // Without a visible gauge at this point, finding it hidden after the next check would
        // prove nothing.
        ASSERT_TRUE(win->ProgressBar_Update->isVisible());
        if (c.nextVersionId.isEmpty())
            server.remove(kVersionIdFile1);
        else
            putVersionId(c.nextVersionId);
        // The download with the wrong digest has left a message. It is dropped here, so that the
        // count at the end covers the second check alone.
        errors.clear();
        QSignalSpy ended(win.get(), &TFormUpdate::StepEnded);
        // The window is still open, so the button starts this check; show() would have no effect.
        win->BitBtn_Prufen->click();
        ASSERT_TRUE(ended.wait(15000));
        EXPECT_FALSE(win->ProgressBar_Update->isVisible());
        EXPECT_EQ(win->ProgressBar_Update->value(), 0);
        EXPECT_FALSE(win->BitBtn_Install->isVisible());
        EXPECT_FALSE(win->BitBtn_Download->isVisible());
        EXPECT_TRUE(win->BitBtn_Close->isVisible());
        EXPECT_EQ(win->L_Hinweis->isVisible(), c.hintShown);
        if (c.hintShown)
            EXPECT_EQ(win->L_Hinweis->text(), upToDate);
        else
            EXPECT_EQ(errors.size(), 1);
    }
}

// A check that finds the computer offline stops after its message and
// leaves the window as it was: the program downloaded before can still be
// installed.
TEST_F(Update, AnOfflineCheckLeavesTheWindowAsItWas)
{
    const QByteArray program = setupProgram(5000);
    offer(program, Sha(program));
    showAndCheck();
    download();
    ASSERT_TRUE(win->BitBtn_Install->isVisible());
    const QString notice = win->L_Hinweis->text();
    int checks = 0;
    // Replaced only now, because the check and the download above need the computer to be online.
    win->seams.checkInternetConnection = [&checks] {
        ++checks;
        return 1;
    };
    // An offline check ends within the click, so there is no signal to wait for.
    win->BitBtn_Prufen->click();
    // Proves that the check was really attempted; otherwise an unchanged window would say nothing.
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(win->BitBtn_Install->isVisible());
    EXPECT_TRUE(win->ProgressBar_Update->isVisible());
    EXPECT_EQ(win->ProgressBar_Update->value(), win->ProgressBar_Update->maximum());
    EXPECT_TRUE(win->L_Hinweis->isVisible());
    EXPECT_EQ(win->L_Hinweis->text(), notice);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

// A setup program larger than a setup program can be is broken off while
// it comes, whether the server announces its size or streams without end:
// the part file never grows past the bound and does not stay.
TEST_F(Update, ASetupProgramLargerThanItsKindIsBrokenOffWhileItComes)
{
    const QString part = ds.Update_Pfad + kSetupProgramName + QString(".part");
    const QString expected = QString("Die Datei ") + kSetupProgramFile
                             + " des Update-Servers konnte nicht gelesen werden: Die Datei ist größer, als eine "
                               "Datei ihrer Art sein kann; die Übertragung wurde abgebrochen.";
    const struct {
        const char* name;
        std::function<void(Update&)> arrange;
    } cases[] = {
        {"a file of 200 MB", [](Update& t) { t.server.putSparse(kSetupProgramFile, 200LL * 1024 * 1024); }},
        {"an endless file", [](Update& t) { t.server.putEndless(kSetupProgramFile); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        win->hide();
        // The digest need only be well formed, as the transfer is broken off before there is a
        // whole program to compare.
        putVersionId("1.1.0.5\n" + QByteArray::number(OwnBuild() + 1) + "\n" + Sha("a setup program") + "\n");
        server.remove(kSetupProgramFile);
        c.arrange(*this);
        showAndCheck();
        ASSERT_TRUE(win->BitBtn_Download->isVisible());
        qint64 largest = 0;
        QTimer watch;
        // The timer fires in the event loop in which download() waits, so it samples the part file
        // while the data comes in. A new QFileInfo each time avoids a remembered size, and a file
        // that does not exist counts as 0.
        QObject::connect(&watch, &QTimer::timeout, [&] { largest = std::max(largest, QFileInfo(part).size()); });
        watch.start(2);
        download();
        watch.stop();
        EXPECT_LE(largest, kSetupProgramMaxBytes);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0], expected);
        EXPECT_FALSE(QFileInfo::exists(part));
        EXPECT_FALSE(QFileInfo::exists(ds.Update_Pfad + kSetupProgramName));
        EXPECT_FALSE(win->BitBtn_Install->isVisible());
    }
}

// Closing the program while the setup program comes leaves no part file.
TEST_F(Update, ClosingDuringADownloadRemovesThePartFile)
{
    putVersionId("1.1.0.5\n" + QByteArray::number(OwnBuild() + 1) + "\n" + Sha("a setup program") + "\n");
    server.putEndless(kSetupProgramFile, 200000);
    showAndCheck();
    // Clicked directly, because download() would wait for an end that this stream does not reach.
    win->BitBtn_Download->click();
    const QString part = ds.Update_Pfad + kSetupProgramName + QString(".part");
    // Data must have reached the disk first; otherwise a missing part file at the end would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(part).size() > 0; }, 10000));
    ASSERT_TRUE(win->Busy());
    // Destroying the window must stop the transfer and remove the file before it returns, since
    // the next line already looks for it.
    win.reset();
    EXPECT_FALSE(QFileInfo::exists(part));
}

TEST_F(Update, StartCheckShowsTheWindowOnlyForANewerBuild)
{
    // The same wait as in showAndCheck(), but started through StartCheck(), which leaves the
    // window hidden unless there is something to offer.
    const auto startCheck = [this] {
        QSignalSpy ended(win.get(), &TFormUpdate::StepEnded);
        win->StartCheck();
        return ended.wait(15000);
    };
    putVersionId("1.1.0.4\n" + QByteArray::number(OwnBuild()) + "\n");
    ASSERT_TRUE(startCheck());
    EXPECT_EQ(shownAtStart, 0);

    // Edition 2 reads its own file.
    ds.Firma_Nom = 2;
    // The first file still names the program's own build, so the count rises only if edition 2
    // reads the second file.
    putVersionId("2.0\n" + QByteArray::number(OwnBuild() + 1) + "\n", kVersionIdFile2);
    ASSERT_TRUE(startCheck());
    EXPECT_EQ(shownAtStart, 1);

    // Failures at start end in the log: no box, no window.
    ds.Firma_Nom = 3; // its file is missing
    ASSERT_TRUE(startCheck());
    putVersionId("x\nnone\n", kVersionIdFile2);
    ds.Firma_Nom = 2;
    ASSERT_TRUE(startCheck());
    win->online.updatePassword = "wrong";
    ASSERT_TRUE(startCheck());
    // The right password is needed again, or the refused login would end the check before the
    // endless file is read.
    win->online.updatePassword = LocalFtpServer::kPassword;
    server.putEndless(kVersionIdFile2); // ends all the same
    ASSERT_TRUE(startCheck());
    // Still 1 from the newer build of edition 2: none of the four failures asked for the window.
    EXPECT_EQ(shownAtStart, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // The probe reached its host throughout, so a failing update server must not be taken for a
    // missing connection.
    EXPECT_EQ(offline, 0);
}

TEST_F(Update, OfflineStartCheckShowsOnlyTheMessage)
{
    putVersionId("1.1.0.5\n" + QByteArray::number(OwnBuild() + 1) + "\n");
    // Only the probe fails. The update server still offers a newer build, so a check that went on
    // regardless would show the window.
    win->online.probePort = ClosedPort();
    win->StartCheck();
    QTRY_COMPARE_WITH_TIMEOUT(offline, 1, 5000);
    EXPECT_EQ(shownAtStart, 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST(VersionIdFile, LinesAndBuildNumber)
{
    // 6 letters and 58 zeros make the 64 digits; the capitals test that the digest is turned to
    // lowercase, the form Sha() gives.
    const QByteArray digest = "ABCDEF" + QByteArray(58, '0');
    // The text starts with a UTF-8 byte order mark and ends its lines with a lone carriage return,
    // and both must be accepted. The literal is split after the mark because a hexadecimal escape
    // takes in every hexadecimal digit that follows, so the "1" of the version would become part
    // of it.
    const auto v = ParseVersionId("\xEF\xBB\xBF" "1.2.0.0\r1200\r" + digest + "\r");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->versionText, "1.2.0.0");
    EXPECT_EQ(v->build, 1200);
    EXPECT_EQ(v->digest, QString::fromLatin1(digest.toLower()));
    // A file without a build number gives no result at all, and "12a" is not read as 12.
    EXPECT_FALSE(ParseVersionId("1.2.0.0\n"));
    EXPECT_FALSE(ParseVersionId("1.2.0.0\n12a\n"));
    // An edition without a version-id file gets an empty name.
    EXPECT_EQ(VersionIdFile(4), "");
}
