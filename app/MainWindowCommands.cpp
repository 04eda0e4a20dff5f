// The tool-bar buttons, their menus and the keys F2 and F3. Each handler
// hands the work to the part of the program that owns it.
#include "app/MainWindow.h"

#include "app/FormOption.h"
#include "app/FormUber.h"
#include "app/DesktopOpener.h"
#include "app/FormUpdate.h"
#include "app/LanguageTexts.h"
#include "app/OnlineSettings.h"
#include "app/ServerDownload.h"
#include "app/Settings.h"
#include "design/DesignState.h"
#include "project/DataModule.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

namespace brevanto {

namespace {
// The online manual by interface language; Chinese has none.
QString ManualAddress(int language)
{
    switch (language) {
    case UiLanguage::German: return QStringLiteral("https://manual.veltrino.example/qzp-manual-de.htm");
    case UiLanguage::English: return QStringLiteral("https://manual.veltrino.example/qzp-manual-en.htm");
    default: return {};
    }
}
} // namespace

void TForm00_Haupt::ConnectCommands()
{
    const auto bind = [this](QToolButton* b, void (TForm00_Haupt::*handler)()) {
        connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    bind(SpBtn_PrjNew, &TForm00_Haupt::SpBtn_PrjNewClick);
    bind(SpBtn_PrjOpen, &TForm00_Haupt::SpBtn_PrjOpenClick);
    bind(SpBtn_Save, &TForm00_Haupt::SpBtn_SaveClick);
    bind(SpBtn_SaveAs, &TForm00_Haupt::SpBtn_SaveAsClick);
    bind(SpBtn_Konsolen, &TForm00_Haupt::SpBtn_KonsolenClick);
    bind(SpBtn_Calc, &TForm00_Haupt::SpBtn_CalcClick);
    bind(SpBtn_Print, &TForm00_Haupt::SpBtn_PrintClick);
    bind(SpBtn_Doc, &TForm00_Haupt::SpBtn_DocClick);
    bind(SpBtn_Cad, &TForm00_Haupt::SpBtn_CadClick);
    bind(SpBtn_Option, &TForm00_Haupt::SpBtn_OptionClick);
    bind(SpBtn_Update, &TForm00_Haupt::SpBtn_UpdateClick);
    bind(SpBtn_Info, &TForm00_Haupt::SpBtn_InfoClick);
    bind(SpBtn_Help, &TForm00_Haupt::SpBtn_HelpClick);
    bind(SpBtn_WWW, &TForm00_Haupt::SpBtn_WWWClick);
    bind(SpBtn_Lng, &TForm00_Haupt::SpBtn_LngClick);
    connect(Deutsch1, &QAction::triggered, this, [this] { Deutsch1Click(); });
    connect(English1, &QAction::triggered, this, [this] { English1Click(); });
    connect(Chinesisch1, &QAction::triggered, this, [this] { Chinesisch1Click(); });
    // The document and CAD menus also open at the mouse on a right click.
    for (QToolButton* b : {SpBtn_Doc, SpBtn_Cad}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        QMenu* menu = b == SpBtn_Doc ? PopupMenu_Doc : PopupMenu_Cad;
        connect(b, &QWidget::customContextMenuRequested, this,
                [menu, b](const QPoint& at) { menu->popup(b->mapToGlobal(at)); });
    }
    // F2 and F3 act through the report items, which print or say why not.
    addAction(Kurzform);
    addAction(Langform);
    connect(Kurzform, &QAction::triggered, this, [this] { KurzformClick(); });
    connect(Langform, &QAction::triggered, this, [this] { LangformClick(); });
    connect(Dxf1, &QAction::triggered, this, [this] { Dxf1Click(); });
    connect(Pdf1, &QAction::triggered, this, [this] { Pdf1Click(); });
    connect(Pdf2, &QAction::triggered, this, [this] { Pdf2Click(); });
}

void TForm00_Haupt::PopUpBelow(QMenu* menu, QToolButton* button)
{
    menu->popup(button->mapToGlobal(QPoint(8, button->height() + 4)));
}

bool TForm00_Haupt::Online()
{
    // Without an internet check the computer counts as offline.
    return seams.checkInternetConnection && seams.checkInternetConnection() == 0;
}

void TForm00_Haupt::OpenAddress(const QString& address, const char* notOpenedKey)
{
    if (address.isEmpty())
        return;
    if (seams.openAddress) {
        seams.openAddress(address);
        return;
    }
    // A system without a browser (or without a program for mail): the
    // address goes to the user, who can take it elsewhere.
    OpenWithDesktop(this, address, [this, address, notOpenedKey] {
        const QString text = LookUpText("Form00_Haupt", notOpenedKey, ds.Language).arg(address);
        if (seams.showMessage)
            seams.showMessage(text);
    });
}

void TForm00_Haupt::SpBtn_PrjNewClick()
{
    if (!DataModule1)
        return;
    DataModule1->ProjectNamed = 0;
    // A bolt length chosen for the old project does not carry over.
    ds.BoltLengthChosen = 0;
    DataModule1->NewProject();
}

void TForm00_Haupt::SpBtn_PrjOpenClick()
{
    ds.BoltLengthChosen = 0;
    if (DataModule1)
        DataModule1->OpenProject();
}

void TForm00_Haupt::SpBtn_SaveClick()
{
    // A value still being typed is the engineer's as much as one left with
    // Tab: the file saved holds what the pages show.
    LeaveTypedValue();
    SaveSettings();
    if (DataModule1)
        DataModule1->SaveProject();
}

void TForm00_Haupt::SpBtn_SaveAsClick()
{
    LeaveTypedValue();
    SaveSettings();
    if (DataModule1)
        DataModule1->SaveProjectAs();
}

void TForm00_Haupt::SpBtn_KonsolenClick() { PopUpBelow(PopupMenu_Konsolen, SpBtn_Konsolen); }
void TForm00_Haupt::SpBtn_PrintClick() { PopUpBelow(PopupMenu_Print, SpBtn_Print); }
void TForm00_Haupt::SpBtn_DocClick() { PopUpBelow(PopupMenu_Doc, SpBtn_Doc); }
void TForm00_Haupt::SpBtn_CadClick() { PopUpBelow(PopupMenu_Cad, SpBtn_Cad); }

void TForm00_Haupt::SpBtn_CalcClick()
{
    StartDesignRun(false);
}

void TForm00_Haupt::KurzformClick() { OpenReport(ReportVariant::Short); }
void TForm00_Haupt::LangformClick() { OpenReport(ReportVariant::Long); }

void TForm00_Haupt::SpBtn_OptionClick() { formOption_->exec(); }
void TForm00_Haupt::SpBtn_InfoClick() { formUber_->exec(); }

void TForm00_Haupt::SpBtn_UpdateClick()
{
    if (Online())
        formUpdate_->exec();
}

void TForm00_Haupt::SpBtn_HelpClick()
{
    // Chinese has no manual of its own: the user learns so, with the English
    // manual's address (nothing is opened, so nothing needs the internet).
    if (ManualAddress(ds.Language).isEmpty()) {
        if (seams.showMessage)
            seams.showMessage(LookUpText("Form00_Haupt", "MsgNoManualInLanguage", ds.Language)
                                  .arg(ManualAddress(UiLanguage::English)));
        return;
    }
    if (Online())
        OpenAddress(ManualAddress(ds.Language), "MsgManualNotOpened");
}

void TForm00_Haupt::SpBtn_WWWClick()
{
    if (Online())
        OpenAddress(HomePageAddress(ds.Firma_Nom));
}

// The documents and the drawings archive lie on the download server under
// the update check's account. The program fetches them itself, so the
// account stays in the FTP login and never reaches a browser in an address;
// what opens is the local copy.
// Each kind of file is bounded by a size it can have: an assessment
// document, and an archive of many drawings.
void TForm00_Haupt::Dxf1Click()
{
    DownloadAndOpen("kel-orn/CAD/KLVA-ETA-Querschnitte.zip", "Dxf/", kDrawingArchiveMaxBytes);
}
void TForm00_Haupt::Pdf1Click()
{
    DownloadAndOpen("kel-orn/Documents/ETA-19!7421_de.pdf", "Pdf/", kDocumentMaxBytes);
}
void TForm00_Haupt::Pdf2Click()
{
    DownloadAndOpen("kel-orn/Documents/ETA-19!7421_en.pdf", "Pdf/", kDocumentMaxBytes);
}

bool TForm00_Haupt::DownloadRunning() const
{
    return download_ && download_->Running();
}

void TForm00_Haupt::DownloadAndOpen(const char* serverPath, const char* folderName, qint64 maxBytes)
{
    // One download at a time; a second click while it runs does nothing.
    if (DownloadRunning() || !Online())
        return;
    if (!download_) {
        download_ = std::make_unique<ServerDownload>();
        connect(download_.get(), &ServerDownload::Ended, this,
                [this](bool ok, const QString& file, const QString& localFile, FtpFailure failure) {
                    if (ok) {
                        OpenDownloadedFile(localFile);
                        return;
                    }
                    const QString text = LookUpText("Form00_Haupt", "MsgDownloadFailed", ds.Language)
                                             .arg(file, FtpFailureText(failure, ds.Language));
                    if (seams.showMessage)
                        seams.showMessage(text);
                });
    }
    const OnlineSettings online = ReadOnlineSettings(programFolder_);
    download_->Start({online.updateHost, online.updatePort, online.updateUser, online.updatePassword},
                     QLatin1String(serverPath), programFolder_ + QLatin1String(folderName), maxBytes);
}

void TForm00_Haupt::OpenDownloadedFile(const QString& localFile)
{
    if (seams.openAddress) {
        seams.openAddress(QUrl::fromLocalFile(localFile).toString());
        return;
    }
    // A system without a program for the kind of file: the file is there all
    // the same, and the user learns where.
    OpenWithDesktop(this, localFile, [this, localFile] {
        const QFileInfo file(localFile);
        const QString text = LookUpText("Form00_Haupt", "MsgDownloadNotOpened", ds.Language)
                                 .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
        if (seams.showMessage)
            seams.showMessage(text);
    });
}

} // namespace brevanto
