/*
 * Asks an update server for the newest build number, compares it with the program's own and, on
 * request, fetches the setup program, compares its digest and starts it. One FtpTransfer does all
 * the transfers, one at a time; step_ records what the current one is for, and TransferEnded uses
 * it to choose the handler. TakeVersionId stores the two build numbers and the digest that the
 * later download steps rely on, so a check has to succeed before a download can. A check begins
 * either when the window is shown or through StartCheck, which opens the window only for a newer
 * build.
 */
#include "app/FormUpdate.h"

#include "app/IniFile.h"
#include "app/InternetCheck.h"
#include "app/LanguageTexts.h"
#include "app/PictureLibrary.h"
#include "app/VersionInfo.h"
#include "design/DesignState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtDebug>
#include <limits>

namespace brevanto {

TFormUpdate* FormUpdate = nullptr;

// An unknown edition gives an empty name, which StartCheck takes as nothing to check.
QString VersionIdFile(int edition)
{
    switch (edition) {
    case 1: return QLatin1String(kVersionIdFile1);
    case 2: return QLatin1String(kVersionIdFile2);
    case 3: return QLatin1String(kVersionIdFile3);
    default: return {};
    }
}

// Tests size, decoding, version, build and digest in that order, and the first failure decides the
// fault. The text "2.10", CR LF, "417", CR LF splits into "2.10", "417" and an empty third line,
// so it gives build 417 with no digest and is accepted.
std::optional<VersionId> ParseVersionId(const QByteArray& bytes, VersionIdFault* fault)
{
    const auto refuse = [fault](VersionIdFault why) -> std::optional<VersionId> {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    if (fault)
        *fault = VersionIdFault::None;
    // Tested before any decoding; exactly 4096 bytes still pass.
    if (bytes.size() > kVersionIdMaxBytes)
        return refuse(VersionIdFault::Unreadable);
    const std::optional<QString> text = IniFile::DecodeText(bytes);
    if (!text)
        return refuse(VersionIdFault::VersionText);
    // CR LF has to come before the single characters in the pattern. Otherwise the pair would
    // count as two breaks and an empty line would land where the build number is expected.
    const QStringList lines = text->split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Whatever the server sends is shown in the window or compared: only
    // what the update server itself writes is taken.
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$"));
    // Nine digits at most keep the value at or below 999999999, which fits an int, so the later
    // toInt cannot overflow.
    static const QRegularExpression build(QStringLiteral("^[0-9]{1,9}$"));
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{64}$"));
    VersionId v;
    // split keeps empty parts and returns at least one, so lines[0] exists even for an empty file;
    // the version pattern then refuses it.
    v.versionText = lines[0].trimmed();
    if (!version.match(v.versionText).hasMatch())
        return refuse(VersionIdFault::VersionText);
    // A missing second line becomes an empty string, which fails the build pattern and is reported
    // as BuildNumber.
    const QString buildText = lines.size() > 1 ? lines[1].trimmed() : QString();
    if (!build.match(buildText).hasMatch())
        return refuse(VersionIdFault::BuildNumber);
    v.build = buildText.toInt();
    // Lower case matches what FileSha256 returns, so the two can be compared as plain strings.
    if (lines.size() > 2)
        v.digest = lines[2].trimmed().toLower();
    // An absent digest is no fault at this point; DownloadEnded is where it stops the update.
    if (!v.digest.isEmpty() && !digest.match(v.digest).hasMatch())
        return refuse(VersionIdFault::Digest);
    return v;
}

QString FileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Reads the file through the device in pieces, so a large setup program need not fit in memory
    // at once. A failed open and a failed read both give an empty string, which cannot equal the
    // non-empty digest it is compared with.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

namespace {
QPushButton* Button(QWidget* parent, const char* name, const QRect& at)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(at);
    return b;
}
QLabel* Label(QWidget* parent, const char* name, const QRect& at)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(at);
    return l;
}
} // namespace

TFormUpdate::TFormUpdate(DesignState& ds, QWidget* parent)
    : QDialog(parent), ds_(ds)
{
    setObjectName(QStringLiteral("FormUpdate"));
    setWindowTitle(QStringLiteral("Veltrino-KLVA Update"));
    setFixedSize(774, 565);
    Image_Logo_U = Label(this, "Image_Logo_U", {2, 2, 770, 490});
    Image_Logo_U->setScaledContents(true);
    L_AktuelleVer = Label(this, "L_AktuelleVer", {10, 498, 130, 18});
    L_AktuelleVer->setText(QStringLiteral("Aktuelle Version:"));
    L_AVer = Label(this, "L_AVer", {140, 498, 200, 18});
    L_Hinweis = Label(this, "L_Hinweis", {10, 517, 520, 18});
    // Never shown: it carries the server's version text from TakeVersionId to the notice built in
    // CheckEnded.
    L_NVer = Label(this, "L_NVer", {0, 0, 0, 0});
    L_NVer->hide();
    L_AVerNum = Label(this, "L_AVerNum", {0, 0, 0, 0});
    L_AVerNum->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    ProgressBar_Update = new QProgressBar(this);
    ProgressBar_Update->setObjectName(QStringLiteral("ProgressBar_Update"));
    ProgressBar_Update->setGeometry(10, 537, 386, 25);
    ProgressBar_Update->setTextVisible(false);
    ProgressBar_Update->setStyleSheet(
        QStringLiteral("QProgressBar{border:1px solid #888;background:#fff}"
                       "QProgressBar::chunk{background:#d01c1c}"));
    BitBtn_Prufen = Button(this, "BitBtn_Prufen", {540, 498, 226, 28});
    BitBtn_Prufen->setText(QStringLiteral("Auf Aktualisierung prüfen"));
    BitBtn_Download = Button(this, "BitBtn_Download", {540, 532, 110, 28});
    BitBtn_Download->setText(QStringLiteral("Herunterladen"));
    BitBtn_Install = Button(this, "BitBtn_Install", {540, 498, 110, 28});
    BitBtn_Install->setText(QStringLiteral("Installieren"));
    BitBtn_Close = Button(this, "BitBtn_Close", {656, 532, 110, 28});
    BitBtn_Close->setText(QStringLiteral("Schließen"));
    // Push buttons in a QDialog are auto-default, so the Enter key could press one of them; this
    // turns that off.
    for (QPushButton* b : {BitBtn_Prufen, BitBtn_Download, BitBtn_Install, BitBtn_Close})
        b->setAutoDefault(false);
    connect(BitBtn_Prufen, &QPushButton::clicked, this, [this] { BitBtn_PrufenClick(); });
    connect(BitBtn_Download, &QPushButton::clicked, this, [this] { BitBtn_DownloadClick(); });
    connect(BitBtn_Install, &QPushButton::clicked, this, [this] { BitBtn_InstallClick(); });
    connect(BitBtn_Close, &QPushButton::clicked, this, [this] { BitBtn_CloseClick(); });
    connect(&IdFTP1, &FtpTransfer::Progress, this, &TFormUpdate::IdFTP1Work);
    connect(&IdFTP1, &FtpTransfer::Finished, this, &TFormUpdate::TransferEnded);
    BitBtn_Download->hide();
    BitBtn_Install->hide();
    ProgressBar_Update->hide();
    FormUpdate = this;
}

TFormUpdate::~TFormUpdate()
{
    if (FormUpdate == this)
        FormUpdate = nullptr;
}

// A non-empty property of the window named like the field takes precedence over the text table. A
// language outside 0 to 2 falls back to 0, so 3 reads the same text as 0.
QString TFormUpdate::Text(const char* field) const
{
    const QString t = property(field).toString();
    if (!t.isEmpty())
        return t;
    const int language = ds_.Language >= 0 && ds_.Language <= 2 ? ds_.Language : 0;
    return LookUpText("FormUpdate", field, language);
}

void TFormUpdate::Fail(const char* field, const QString& file, FtpFailure reason)
{
    // The two-argument arg fills both places in one pass, so a percent sign inside the file name
    // is not taken for a placeholder.
    const QString text = Text(field).arg(file, FtpFailureText(reason, ds_.Language));
    qWarning().noquote() << "Update:" << text;
    // The check at start only logs: nothing may hold up the start.
    if (!quiet_ && seams.showError)
        seams.showError(text);
}

// Build numbers, digest and labels are written only after all tests have passed, so a refused file
// leaves the earlier values in place; Memo1 alone already shows the new text. The program's own
// build number is read from the Comments entry of its version information.
bool TFormUpdate::TakeVersionId(const QByteArray& data, const QString& file)
{
    Memo1->setPlainText(QString::fromLatin1(data));
    VersionIdFault fault = VersionIdFault::None;
    const std::optional<VersionId> v = ParseVersionId(data, &fault);
    const QString ownText = GetVersionInfoString(QStringLiteral("Comments"));
    bool ownOk = false;
    const int own = ownText.toInt(&ownOk);
    // The parser gives Unreadable only for a file over the size limit, hence the reason TooLarge.
    if (fault == VersionIdFault::Unreadable) {
        Fail("MsgUpdateReadFailed", file, FtpFailure::TooLarge);
        return false;
    }
    if (fault == VersionIdFault::VersionText || fault == VersionIdFault::Digest) {
        Fail(fault == VersionIdFault::Digest ? "MsgUpdateBadDigest" : "MsgUpdateBadVersionText", file);
        return false;
    }
    // What remains here is a bad build line from the server or an own build number that is no
    // integer; both share one message.
    if (!v || !ownOk) {
        Fail("MsgUpdateBadVersionId", file);
        return false;
    }
    L_NVer->setText(v->versionText);
    ServerBuildNumber = v->build;
    serverDigest_ = v->digest;
    L_AVerNum->setText(ownText);
    OwnBuildNumber = own;
    return true;
}

FtpAccount TFormUpdate::Account() const
{
    return {online.updateHost, online.updatePort, online.updateUser, online.updatePassword};
}

// Joins folder and name without adding a separator, so Update_Pfad must end with one.
QString TFormUpdate::TargetFile() const
{
    return ds_.Update_Pfad + QLatin1String(kSetupProgramName);
}

bool TFormUpdate::Busy() const
{
    return IdFTP1.Running();
}

void TFormUpdate::SetBusy(bool busy)
{
    BitBtn_Prufen->setEnabled(!busy);
    BitBtn_Download->setEnabled(!busy);
}

void TFormUpdate::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

bool TFormUpdate::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TFormUpdate::FormShow()
{
    Image_Logo_U->setPixmap(LoadPicture(ds_.BibDllHandle, QStringLiteral("PNG"),
                                        QStringLiteral("Load_Bild"), QSize(770, 490)));
    L_AVer->setText(GetVersionInfoString(QStringLiteral("FileVersion")));
    // Needed in addition to the clearing in BitBtn_PrufenClick, which returns before that point
    // when the computer is offline.
    ClearSteps();
    BitBtn_PrufenClick();
}

void TFormUpdate::ClearSteps()
{
    // What an earlier check or download showed says nothing about this one.
    L_NVer->hide();
    L_Hinweis->hide();
    L_Hinweis->setText(Text("UpToDateText"));
    BitBtn_Download->hide();
    BitBtn_Install->hide();
    ProgressBar_Update->setValue(0);
    ProgressBar_Update->hide();
    BitBtn_Close->show();
}

void TFormUpdate::FormActivate()
{
    if (seams.closeSplash)
        seams.closeSplash();
}

void TFormUpdate::BitBtn_PrufenClick()
{
    if (IdFTP1.Running())
        return;
    Memo1->clear();
    // Offline, the check stops after the internet check's message and the
    // window stays as it was.
    if (!seams.checkInternetConnection || seams.checkInternetConnection() != 0)
        return;
    ClearSteps();
    // Must be set before the transfer starts, since progress and end are sorted by it.
    step_ = Step::Check;
    SetBusy(true);
    // No target file is passed here, and the content is taken from the bytes that arrive with the
    // Finished signal.
    IdFTP1.Start(Account(), QLatin1String(kVersionIdFile1), kVersionIdMaxBytes);
}

void TFormUpdate::BitBtn_DownloadClick()
{
    if (IdFTP1.Running())
        return;
    BitBtn_Close->hide();
    ProgressBar_Update->setValue(0);
    ProgressBar_Update->show();
    // Equal numbers count as up to date: with 417 on both sides the window closes and nothing is
    // fetched.
    if (OwnBuildNumber >= ServerBuildNumber) {
        close();
        return;
    }
    if (!seams.checkInternetConnection || seams.checkInternetConnection() != 0)
        return;
    const QString folder = ds_.Update_Pfad;
    // mkpath also succeeds when the folder already exists, so only a real failure gets here.
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "Update: cannot make" << QDir::toNativeSeparators(folder);
        Fail("MsgUpdateSaveFailed", QDir::toNativeSeparators(TargetFile()), FtpFailure::LocalWrite);
        BitBtn_Close->show();
        return;
    }
    step_ = Step::Download;
    SetBusy(true);
    // A provisional maximum until IdFTP1Work learns the real size.
    ProgressBar_Update->setMaximum(kSetupProgramSize);
    // The download goes to a .part file; the final name is given in DownloadEnded once the digest
    // matches.
    IdFTP1.Start(Account(), QLatin1String(kSetupProgramFile), kSetupProgramMaxBytes,
                 TargetFile() + QLatin1String(".part"));
}

void TFormUpdate::IdFTP1Work(qint64 done, qint64 total)
{
    if (step_ != Step::Download)
        return;
    // The gauge's maximum is the file's size once the server has given it.
    if (total > 0 && total <= std::numeric_limits<int>::max())
        ProgressBar_Update->setMaximum(static_cast<int>(total));
    // QProgressBar ignores values above its maximum, so the gauge would freeze short of the end.
    // With a maximum of 5419956 and 6000000 bytes done, it is set to 5419956 and stays full.
    ProgressBar_Update->setValue(static_cast<int>(std::min<qint64>(done, ProgressBar_Update->maximum())));
}

// Takes the step out of step_ before calling a handler. StartCheckEnded can open the window
// modally, and showing it begins a new check that sets step_ again while this call is still
// waiting; clearing it afterwards would lose that step.
void TFormUpdate::TransferEnded(bool ok, const QByteArray& data, FtpFailure failure)
{
    const Step step = step_;
    step_ = Step::None;
    quiet_ = step == Step::StartCheck;
    SetBusy(false);
    if (step == Step::Check)
        CheckEnded(ok, data, failure);
    else if (step == Step::Download)
        DownloadEnded(ok, failure);
    else if (step == Step::StartCheck)
        StartCheckEnded(ok, data, failure);
    quiet_ = false;
    // After a check at start that opened the window modally, this signal comes only once the
    // window has closed.
    emit StepEnded();
}

void TFormUpdate::CheckEnded(bool ok, const QByteArray& data, FtpFailure failure)
{
    const QString file = QLatin1String(kVersionIdFile1);
    if (!ok) {
        Fail("MsgUpdateReadFailed", file, failure);
        return;
    }
    if (!TakeVersionId(data, file))
        return;
    if (OwnBuildNumber >= ServerBuildNumber) {
        L_Hinweis->setText(Text("UpToDateText"));
        L_Hinweis->show();
        BitBtn_Download->hide();
        BitBtn_Install->hide();
        return;
    }
    L_Hinweis->setText(Text("NewVersionTextHead") + L_NVer->text() + Text("NewVersionTextTail"));
    L_Hinweis->show();
    BitBtn_Download->show();
    BitBtn_Install->hide();
    BitBtn_Close->show();
}

void TFormUpdate::DownloadEnded(bool ok, FtpFailure failure)
{
    const QString part = TargetFile() + QLatin1String(".part");
    const QString target = TargetFile();
    // The download click hid this button; showing it before any test lets each of the exits below
    // leave a way to close the window.
    BitBtn_Close->show();
    if (!ok) {
        QFile::remove(part);
        Fail("MsgUpdateReadFailed", QLatin1String(kSetupProgramFile), failure);
        return;
    }
    // A program fetched over a plain channel runs only when it is the one
    // the version-id file names by its digest.
    if (serverDigest_.isEmpty() || FileSha256(part) != serverDigest_) {
        QFile::remove(part);
        Fail(serverDigest_.isEmpty() ? "MsgUpdateNoDigest" : "MsgUpdateDigestMismatch",
             QDir::toNativeSeparators(target));
        return;
    }
    // QFile::rename does not overwrite, so a setup program left from an earlier download has to go
    // first.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        Fail("MsgUpdateSaveFailed", QDir::toNativeSeparators(target), FtpFailure::LocalWrite);
        return;
    }
    // Install was placed at 498, where the check button sits; it moves to the row of Download,
    // 532, whose place it takes.
    BitBtn_Install->move(BitBtn_Install->x(), BitBtn_Download->y());
    BitBtn_Download->hide();
    BitBtn_Install->show();
}

void TFormUpdate::BitBtn_InstallClick()
{
    close();
    const QString program = TargetFile();
    // A freshly written file has no execute permission on Unix-like systems and could not be
    // started; the bits are added to those already set.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner
                                       | QFileDevice::ExeUser);
    // Detached, the setup program keeps running after this program ends.
    QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    if (seams.terminate)
        seams.terminate();
}

void TFormUpdate::BitBtn_CloseClick()
{
    close();
}

void TFormUpdate::StartCheck()
{
    const QString file = VersionIdFile(ds_.Firma_Nom);
    if (file.isEmpty() || IdFTP1.Running())
        return;
    // The probe answers later through the callback. The file name is copied into it, and Running
    // is tested again because the window may have begun its own transfer in the meantime.
    ProbeConnectionAsync(this, online.probeHost, online.probePort, [this, file](bool isOnline) {
        if (!isOnline) {
            if (seams.offlineNotice)
                seams.offlineNotice();
            return;
        }
        if (IdFTP1.Running())
            return;
        step_ = Step::StartCheck;
        startFile_ = file;
        IdFTP1.Start(Account(), file, kVersionIdMaxBytes);
    });
}

void TFormUpdate::StartCheckEnded(bool ok, const QByteArray& data, FtpFailure failure)
{
    if (!ok) {
        Fail("MsgUpdateReadFailed", startFile_, failure);
        return;
    }
    // TakeVersionId has already logged its failure, and an equal or older build needs no window.
    if (!TakeVersionId(data, startFile_) || OwnBuildNumber >= ServerBuildNumber)
        return;
    // From here on the user sees the window, so failures of the check it starts must be shown and
    // not just logged.
    quiet_ = false;
    if (seams.showModal)
        seams.showModal();
    else
        exec();
}

} // namespace brevanto
