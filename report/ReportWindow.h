#pragma once
// The report window: builds the short or the long report of the current
// position into the page model, previews it, pages and zooms the preview,
// prints it and writes it as PDF through the print dialog's "print to file".
// The report commands show it maximised and modal; every showing builds a
// fresh report, and every way of closing the window drops it.

#include "design/Arrays.h"
#include "design/Services.h"
#include "report/LongForm.h"
#include "report/ReportLayout.h"
#include "widgets/NamedControls.h"

#include <QDialog>
#include <QPrinter>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QToolButton;
class QWheelEvent;

namespace brevanto {

struct DesignState;

class TForm_FR : public QDialog, public ReportLayout, public LanguageTarget {
    Q_OBJECT
public:
    explicit TForm_FR(QWidget* parent = nullptr);
    ~TForm_FR() override;

    // The design state the report reads (set by the program).
    DesignState* ds = nullptr;
    // Name of the current position, for the proposed PDF file name.
    QString PositionName;

    // ---- Handlers.
    void FormActivate();
    // Builds the report chosen by ReportKind and shows it on page 1.
    virtual void FormShow();
    void ResetZoomFactor();
    void SpBtn_PrintClick();
    void SpBtn_PrintOptClick();
    void SpBtn_List100Click();
    void SpBtn_ListWidthMaxClick();
    void SpBtn_ListZoomClick();
    void SpBtn_ListZoomInClick();
    void SpBtn_ListZoomOutClick();
    void SpBtn_NextPageClick();
    void SpBtn_PagePriorClick();
    void SpBtn_ListExitClick();
    // The wheel, wherever it turns in the window, scrolls the preview up or
    // down; it never zooms and never scrolls sideways.
    void FormMouseWheel(const QWheelEvent& e);

    // The two report kinds. Until their content is written each builds the
    // first page's frame.
    virtual void BuildKurzform();
    virtual void BuildLangform();

    // ---- Fields.
    // The notes the last long form asked the closing notes for.
    LongFormNotes LastLongFormNotes;
    // 0 until FormShow has done its one-time set-up.
    uint8_t PageInitialised = 0;
    bool ReportDesignPageRemoved = false;
    float ReportZoom = 1.0f;
    // Report texts 765..966 of the current language, set by the language
    // routines and read while a report is built.
    ReportTextTable ReportTexts;
    // Messages of the window in the interface language.
    QString MsgInputsChanged, MsgNoPrinter, MsgPrintFailed, MsgPdfNotWritten, MsgFolderMissing,
        MsgNameIsFolder, MsgFileReadOnly;

    // ---- Controls.
    QPrintPreviewWidget* frxPreview1;
    QWidget* Panel_SpBtn_Druck;
    QToolButton *SpBtn_Print, *SpBtn_PrintOpt, *SpBtn_List100, *SpBtn_ListWidthMax,
        *SpBtn_ListZoom, *SpBtn_ListZoomIn, *SpBtn_ListZoomOut, *SpBtn_PagePrior, *SpBtn_PageN,
        *SpBtn_NextPage, *SpBtn_ListExit;

    // The printer the report prints on, as the print dialog left it.
    QPrinter& ReportPrinter() { return *printer_; }
    // Where "print to file" proposes to write the report.
    QString ProposedPdfPath() const;

    // ---- Seams. The print dialog (true: confirmed); the names of the
    // system's printers.
    std::function<bool(QPrinter&)> runPrintDialog;
    std::function<QStringList()> printerNames;
    // Runs before every build: brings what the report reads and the inputs
    // decide up to date (the bracket's T-bolt loads, as the design run
    // computed them).
    std::function<void()> prepareBuild;

    // LanguageTarget
    QObject* namedControl(const QString& name) const override { return controls_.find(name); }
    bool setTextField(const QString& name, int index, const QString& text) override;

    // The zoom factor of the preview, the current page and the page count.
    double PreviewZoom() const;
    int PreviewPage() const;
    int PageCount() const { return static_cast<int>(Report.pages.size()); }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PaintPages(QPrinter* printer);
    // Prints on `printer` within its page range; false with `reason` set.
    bool PrintOn(QPrinter& printer, QString& reason);
    void ShowPage(int page);
    void UpdatePageCaption(int page);
    void LoadGlyphs();
    void ApplyZoom();
    void ShowBox(const QString& text);
    void ReadFrameInputs();
    void BuildReport();

    std::unique_ptr<QPrinter> printer_;
    NamedControls controls_;
};

extern TForm_FR* Form_FR;

// What the calculation asks of the report window: the defaults of a new
// project make it repeat its one-time set-up when it is next shown.
class ReportWindowServices : public ReportServices {
public:
    void ClearPageInitialised() override
    {
        if (Form_FR)
            Form_FR->PageInitialised = 0;
    }
};

} // namespace brevanto
