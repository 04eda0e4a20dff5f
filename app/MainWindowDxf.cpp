// DXF export of the main window: the save dialog behind the DXF button and
// the export with its failure box.
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "design/DerivedValues.h"
#include "drawing/DxfContent.h"
#include "drawing/DxfWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace brevanto {

namespace {

// The save dialog: "*.dxf" files, ".dxf" appended to a name typed without a
// suffix, a question before an existing file is replaced. New names must be
// allowed, so the dialog does not insist on an existing file.
QString AskDxfFileNameInDialog(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDfxDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.dxf"));
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

const char* ReasonTextName(DxfWriteStatus status)
{
    switch (status) {
    case DxfWriteStatus::FolderMissing: return "DxfFolderMissingText";
    case DxfWriteStatus::NameIsFolder: return "DxfNameIsFolderText";
    case DxfWriteStatus::InvalidDrawing: return "DxfInvalidDrawingText";
    default: return nullptr;
    }
}

} // namespace

void TForm00_Haupt::SpBtn_DxfClick()
{
    // The dialog opens in the folder of the last export; a folder removed
    // since then is made again rather than leaving the dialog somewhere else.
    QDir().mkpath(ds.Dxf_Pfad);
    const QString fileName = seams.askDxfFileName ? seams.askDxfFileName(ds.Dxf_Pfad)
                                                  : AskDxfFileNameInDialog(this, ds.Dxf_Pfad);
    if (fileName.isEmpty())
        return;
    ExportDxf(fileName);
}

bool TForm00_Haupt::ExportDxf(const QString& fileName)
{
    // The file draws the anchors at the spacing the core derives.
    UpdateDerivedValues(ds, sv_);
    const DxfWriteResult result = WriteDxfFile(fileName, DxfDrawingContent(ds));
    if (result.status != DxfWriteStatus::Written) {
        // Nothing else changes: an old file keeps its content and the next
        // dialog opens where this one did.
        const char* reasonName = ReasonTextName(result.status);
        const QString reason = reasonName ? LookUpText("SaveDfxDialog", reasonName, ds.Language)
                                          : result.systemError;
        const QString text = LookUpText("SaveDfxDialog", "DxfWriteFailedText", ds.Language)
                             + QLatin1Char('\n') + QDir::toNativeSeparators(fileName)
                             + QLatin1String("\n\n") + reason;
        const QString caption = QStringLiteral("Veltrino");
        if (seams.showWarning)
            seams.showWarning(text, caption);
        else
            QMessageBox::warning(this, caption, text);
        return false;
    }
    ds.DxfFileName = fileName;
    // The next dialog opens in the folder the user chose; the program folder
    // is kept apart.
    ds.Dxf_Pfad = QFileInfo(fileName).absolutePath() + QLatin1Char('/');
    ds.DxfProgramFolder = programFolder_;
    return true;
}

} // namespace brevanto
