#pragma once
// The update window and the update check at start. A small version-id file
// on the update server names the newest build (line 0 its version text,
// line 1 its build number, line 2 the SHA-256 of its setup program); the
// window offers a newer build for download, checks the downloaded program
// against that digest and starts it. Every transfer runs on a worker thread.

#include "app/FtpTransfer.h"
#include "app/OnlineSettings.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace brevanto {

struct DesignState;

// Server paths, as the server names them.
inline constexpr const char* kVersionIdFile1 = "//kel-orn//DownloadUpdate//KLVA//setup_KLVA.ID";
inline constexpr const char* kVersionIdFile2 = "//kel-orn//DownloadUpdate//setup_Veltrino2.ID";
inline constexpr const char* kVersionIdFile3 = "//kel-orn//DownloadUpdate//setup_jvu.ID";
inline constexpr const char* kSetupProgramFile = "//kel-orn//DownloadUpdate//KLVA//setup_KLVA.exe";
inline constexpr const char* kSetupProgramName = "setup_KLVA.exe";
// Gauge maximum when the server does not give the file's size.
inline constexpr int kSetupProgramSize = 5419956;
// The most a transfer takes of each kind of file: a version-id file is three
// short lines; the setup program is a few megabytes, with room to grow.
inline constexpr qint64 kVersionIdMaxBytes = 4 * 1024;
inline constexpr qint64 kSetupProgramMaxBytes = 64 * 1024 * 1024;

// The version-id file of an edition (1..3); empty for any other.
QString VersionIdFile(int edition);

// A version-id file read: its lines, split at CR LF, LF or CR (a byte-order
// mark is honoured, other bytes are Latin-1).
struct VersionId {
    QString versionText; // line 0
    int build = 0;       // line 1
    QString digest;      // line 2, SHA-256 in hex (lower case); empty when missing
};
// What makes a version-id file unusable: more bytes than such a file has,
// or a line not of the shape the update server writes (line 0 a version of
// digits and points, line 1 a build number, line 2, when present, 64 hex
// digits); text that cannot be decoded has no version in its line 0.
enum class VersionIdFault { None, Unreadable, VersionText, BuildNumber, Digest };
// Empty when the file is unusable; `fault` then says why.
std::optional<VersionId> ParseVersionId(const QByteArray& bytes, VersionIdFault* fault = nullptr);

// SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString FileSha256(const QString& path);

class TFormUpdate : public QDialog {
    Q_OBJECT
public:
    TFormUpdate(DesignState& ds, QWidget* parent = nullptr);
    ~TFormUpdate() override;

    int32_t ServerBuildNumber = 0;
    int32_t OwnBuildNumber = 0;

    void FormShow();
    void FormActivate();
    void BitBtn_PrufenClick();
    void BitBtn_DownloadClick();
    void BitBtn_InstallClick();
    void BitBtn_CloseClick();

    // The check at start: the internet probe without waiting (offline: the
    // no-internet message), then the edition's version-id file; a newer
    // build shows this window modally. Any other failure ends in the log.
    void StartCheck();
    // True while the check at start or a transfer of the window runs.
    bool Busy() const;

    // Where the window reaches: server and account, and the others.
    OnlineSettings online;
    struct Seams {
        std::function<int()> checkInternetConnection; // 0 online, 1 offline
        std::function<void()> offlineNotice;          // the no-internet message
        std::function<void()> closeSplash;
        std::function<void(const QString& text)> showError;
        std::function<void()> terminate;
        std::function<void()> showModal; // in place of exec() at start (tests)
    } seams;

    QLabel *Image_Logo_U, *L_AktuelleVer, *L_AVer, *L_Hinweis, *L_NVer, *L_AVerNum;
    QProgressBar* ProgressBar_Update;
    QPushButton *BitBtn_Prufen, *BitBtn_Download, *BitBtn_Install, *BitBtn_Close;
    QPlainTextEdit* Memo1;
    FtpTransfer IdFTP1;

signals:
    // A check of the window or a download has ended (for tests and the log).
    void StepEnded();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    enum class Step { None, Check, Download, StartCheck };
    FtpAccount Account() const;
    void IdFTP1Work(qint64 done, qint64 total);
    void TransferEnded(bool ok, const QByteArray& data, FtpFailure failure);
    void CheckEnded(bool ok, const QByteArray& data, FtpFailure failure);
    void DownloadEnded(bool ok, FtpFailure failure);
    void StartCheckEnded(bool ok, const QByteArray& data, FtpFailure failure);
    void SetBusy(bool busy);
    // The window as a check begins: no notice, gauge or Download and
    // Install buttons of an earlier step.
    void ClearSteps();
    QString Text(const char* field) const;
    void Fail(const char* field, const QString& file, FtpFailure reason = FtpFailure::None);
    // Lines 0 to 2 and the own build number into the window; false (after
    // the message) when line 1 or the own build number is no integer.
    bool TakeVersionId(const QByteArray& data, const QString& file);
    QString TargetFile() const;

    DesignState& ds_;
    Step step_ = Step::None;
    QString serverDigest_;
    QString startFile_;
    bool quiet_ = false; // failures go to the log only
};

extern TFormUpdate* FormUpdate;

} // namespace brevanto
