#include "report/ReportWindow.h"

#include "report/BracketPage.h"
#include "report/ReinforcementAppendix.h"

#include "Version.h"
#include "design/DesignState.h"
#include "pages/Form01_Dialogs.h"
#include "report/ClosingNotes.h"
#include "report/InputDataBlock.h"
#include "report/LabelPlacement.h"
#include "report/LongForm.h"
#include "report/LongFormInputs.h"
#include "report/MemberFigures.h"
#include "report/ReportPageInputs.h"
#include "report/ReportRenderer.h"
#include "report/ShortForm.h"
#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace brevanto {

TForm_FR* Form_FR = nullptr;

namespace {
constexpr float kMinZoom = 0.25f;
constexpr float kMaxZoom = 4.0f;
constexpr int kToolBarHeight = 50;

struct ButtonDef {
    const char* name;
    int x;
    const char* glyph;
};
} // namespace

TForm_FR::TForm_FR(QWidget* parent) : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Form_FR"));
    setWindowTitle(QStringLiteral("Form_FR"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(800, 600);
    ReportUnitsPerCm = kReportUnitsPerCm;
    ReportSideMargin = 2.5f * ReportUnitsPerCm;

    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setFullPage(true);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    Panel_SpBtn_Druck = new QWidget(this);
    Panel_SpBtn_Druck->setObjectName(QStringLiteral("Panel_SpBtn_Druck"));
    Panel_SpBtn_Druck->setFixedHeight(kToolBarHeight);
    layout->addWidget(Panel_SpBtn_Druck);

    const auto button = [this](const char* name, int x, int width) {
        auto* b = new QToolButton(Panel_SpBtn_Druck);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 5, width, 40);
        b->setAutoRaise(true);
        b->setIconSize(QSize(32, 32));
        b->setFocusPolicy(Qt::NoFocus);
        controls_.add(b);
        return b;
    };
    SpBtn_Print = button("SpBtn_Print", 2, 40);
    SpBtn_PrintOpt = button("SpBtn_PrintOpt", 48, 40);
    SpBtn_List100 = button("SpBtn_List100", 112, 40);
    SpBtn_ListWidthMax = button("SpBtn_ListWidthMax", 158, 40);
    SpBtn_ListZoom = button("SpBtn_ListZoom", 204, 40);
    SpBtn_ListZoomIn = button("SpBtn_ListZoomIn", 272, 40);
    SpBtn_ListZoomOut = button("SpBtn_ListZoomOut", 318, 40);
    SpBtn_PagePrior = button("SpBtn_PagePrior", 386, 40);
    SpBtn_PageN = button("SpBtn_PageN", 432, 80);
    SpBtn_NextPage = button("SpBtn_NextPage", 518, 40);
    SpBtn_ListExit = button("SpBtn_ListExit", 582, 40);
    SpBtn_PageN->setToolButtonStyle(Qt::ToolButtonTextOnly);

    frxPreview1 = new QPrintPreviewWidget(printer_.get(), this);
    frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
    layout->addWidget(frxPreview1, 1);
    connect(frxPreview1, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { PaintPages(printer); });
    // The caption follows the page the preview shows, however it got there
    // (the wheel, the scroll bar, the paging buttons, a zoom).
    connect(frxPreview1, &QPrintPreviewWidget::previewChanged, this,
            [this] { UpdatePageCaption(PageCount() == 0 ? 0 : frxPreview1->currentPage()); });

    // The preview's own wheel handling would scroll sideways and page on
    // Ctrl, and the tool bar would ignore the wheel: the window takes the
    // wheel over the page, its bars and the tool bar.
    QList<QWidget*> wheelAreas = Panel_SpBtn_Druck->findChildren<QWidget*>();
    wheelAreas << Panel_SpBtn_Druck;
    if (auto* view = frxPreview1->findChild<QGraphicsView*>())
        wheelAreas << view->viewport() << view->horizontalScrollBar() << view->verticalScrollBar();
    for (QWidget* area : wheelAreas)
        area->installEventFilter(this);

    connect(SpBtn_Print, &QToolButton::clicked, this, [this] { SpBtn_PrintClick(); });
    connect(SpBtn_PrintOpt, &QToolButton::clicked, this, [this] { SpBtn_PrintOptClick(); });
    connect(SpBtn_List100, &QToolButton::clicked, this, [this] { SpBtn_List100Click(); });
    connect(SpBtn_ListWidthMax, &QToolButton::clicked, this, [this] { SpBtn_ListWidthMaxClick(); });
    connect(SpBtn_ListZoom, &QToolButton::clicked, this, [this] { SpBtn_ListZoomClick(); });
    connect(SpBtn_ListZoomIn, &QToolButton::clicked, this, [this] { SpBtn_ListZoomInClick(); });
    connect(SpBtn_ListZoomOut, &QToolButton::clicked, this, [this] { SpBtn_ListZoomOutClick(); });
    connect(SpBtn_PagePrior, &QToolButton::clicked, this, [this] { SpBtn_PagePriorClick(); });
    connect(SpBtn_NextPage, &QToolButton::clicked, this, [this] { SpBtn_NextPageClick(); });
    connect(SpBtn_ListExit, &QToolButton::clicked, this, [this] { SpBtn_ListExitClick(); });

    printerNames = [] { return QPrinterInfo::availablePrinterNames(); };
    runPrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, std::max(1, PageCount()));
        return dialog.exec() == QDialog::Accepted;
    };
    pageMade = [] {
        if (FormProgressBar)
            FormProgressBar->ProgressBar1->StepBy(25);
    };
}

TForm_FR::~TForm_FR() = default;

bool TForm_FR::setTextField(const QString& name, int index, const QString& text)
{
    if (name == QLatin1String("ReportTexts")) {
        if (index >= 765 && index < static_cast<int>(ReportTexts.size()))
            ReportTexts[index] = text;
        return true;
    }
    QString* const fields[] = {&MsgInputsChanged, &MsgNoPrinter, &MsgPrintFailed, &MsgPdfNotWritten,
                               &MsgFolderMissing, &MsgNameIsFolder, &MsgFileReadOnly};
    const char* const names[] = {"MsgInputsChanged", "MsgNoPrinter", "MsgPrintFailed", "MsgPdfNotWritten",
                                 "MsgFolderMissing", "MsgNameIsFolder", "MsgFileReadOnly"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == QLatin1String(names[i])) {
            *fields[i] = text;
            return true;
        }
    return false;
}

void TForm_FR::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TForm_FR::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The preview keeps its scroll position when the window grows to its
    // maximised size: bring the current page's top into view again once the
    // preview has its new size.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && PageCount() > 0)
            ShowPage(PreviewPage());
    });
}

bool TForm_FR::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Wheel) {
        FormMouseWheel(*static_cast<QWheelEvent*>(e));
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TForm_FR::FormMouseWheel(const QWheelEvent& e)
{
    auto* view = frxPreview1->findChild<QGraphicsView*>();
    const int delta = e.angleDelta().y();
    if (!view || delta == 0)
        return;
    // One notch (120) scrolls the platform's wheel step: that many single
    // steps of the bar, but never more than the view's height (with the
    // whole page in view a single step is a page).
    QScrollBar* bar = view->verticalScrollBar();
    const int notchStep = std::min(QApplication::wheelScrollLines() * bar->singleStep(), bar->pageStep());
    bar->setValue(bar->value() - delta * notchStep / 120);
}

bool TForm_FR::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TForm_FR::FormActivate()
{
    // The window covers the screen's available area (it is shown maximised);
    // the section counter starts again for the next build.
    ReportSectionNo = 0;
}

void TForm_FR::ReadFrameInputs()
{
    if (ds) {
        Edition = ds->Firma_Nom;
        BracketVariant = ds->KonBerJ;
        Language = ds->Language;
        PictureLibraryLoaded = ds->BibDllHandle != nullptr;
    }
    VersionText = QStringLiteral(BREVANTO_FILE_VERSION);
    Header = {};
    if (TForm01_Projektdaten* d = Form01_Projektdaten) {
        Header.company = d->M_BuroFirma->toPlainText();
        Header.designerCaption = d->L_Bearbeiter->text();
        Header.designer = d->E_Bearbeiter->text();
        Header.projectCaption = d->L_Bauvorhaben->text();
        // The name the file stores: the same before a save and after Open.
        Header.project = d->ProjectName();
        Header.partCaption = d->L_Bauteil->text();
        Header.part = d->E_Bauteil->text();
        Header.dateCaption = d->L_Datum->text();
    }
}

void TForm_FR::BuildKurzform()
{
    const ReportPageInputs page = ReadReportPageInputs(*ds);
    ReportBuild build{*this, *ds, ReportTexts, page, ds->Schienenprofil};
    BuildShortForm(build);
    SettleDrawingLabels(Report);
}

void TForm_FR::BuildLangform()
{
    // Page 1: the input data with the member figure and the overall result
    // (section 1), as the short form prints it.
    const ReportPageInputs page = ReadReportPageInputs(*ds);
    ReportBuild build{*this, *ds, ReportTexts, page, ds->Schienenprofil};
    ReportSectionNo = 0;
    AddInputData(build);
    LongForm form{*this, *ds, ReportTexts, ds->Schienenprofil, LongFormPageInputs(*ds, page), {}, {}};
    // The loads start a new page; a position with a bracket puts the
    // bracket page there first and the loads below it.
    NewPage();
    AddBracketPage(build);
    ReportCellWidth = static_cast<int>(kReportPageWidth);
    ReportCellHeight = 2 * ReportBaseFontSize;
    ReportCellFontName = QStringLiteral("Arial");
    AddLongFormSections(form);
    LastLongFormNotes = form.notes;
    // The closing notes with the notes the proofs asked for.
    AddClosingNotes(build, form.notes);
    if (ds->ZbewehrungEnable == 1 || ds->RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
        AddReinforcementAppendix(build);
    SettleDrawingLabels(Report);
}

void TForm_FR::BuildReport()
{
    FreeReport();
    if (!ds)
        return;
    ReadFrameInputs();
    // Sections are numbered from 1 in every build. The activation that
    // follows a build resets the counter as well, but a window the window
    // manager never activates would otherwise number on from the last one.
    ReportSectionNo = 0;
    ReportFigureHeight = 433;
    if (prepareBuild)
        prepareBuild();
    if (ds->ReportKind != ReportVariant::Long && ds->ReportKind != ReportVariant::Short)
        return;
    if (FormProgressBar)
        FormProgressBar->Start(100);
    ReportDesignPageRemoved = true;
    try {
        if (ds->ReportKind == ReportVariant::Long)
            BuildLangform();
        else
            BuildKurzform();
    } catch (const std::exception& error) {
        // A picture the library lacks stops the build; the pages made so
        // far stay in the preview.
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
    NumberPages(Report);
    if (FormProgressBar)
        FormProgressBar->Finish();
}

void TForm_FR::FormShow()
{
    ResetZoomFactor();
    LoadGlyphs();
    BuildReport();
    PageInitialised = 1;
    frxPreview1->updatePreview();
    frxPreview1->fitToWidth();
    ShowPage(1);
}

void TForm_FR::LoadGlyphs()
{
    const std::pair<QToolButton*, const char*> glyphs[] = {
        {SpBtn_Print, "ausgabe_druck"},         {SpBtn_PrintOpt, "ausgabe_druck_extra"},
        {SpBtn_List100, "pagesetup1_druck"},    {SpBtn_ListWidthMax, "pagesetup2_druck"},
        {SpBtn_ListZoom, "pagesetup3_druck"},   {SpBtn_ListZoomIn, "zoomin_druck"},
        {SpBtn_ListZoomOut, "zoomout_druck"},   {SpBtn_PagePrior, "arrow_left_druck"},
        {SpBtn_NextPage, "arrow_right_druck"},  {SpBtn_ListExit, "exit_druck"},
    };
    for (const auto& [button, name] : glyphs) {
        const QString path = QStringLiteral(":/BITMAP/") + QLatin1String(name);
        if (QFileInfo(path).isFile())
            button->setIcon(QIcon(path));
        else
            button->setText(button->toolTip());
    }
}

void TForm_FR::PaintPages(QPrinter* printer)
{
    QPainter painter(printer);
    for (int i = 0; i < PageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        RenderReportPage(painter, Report, i);
    }
}

void TForm_FR::ShowPage(int page)
{
    if (page >= 1 && page <= frxPreview1->pageCount()) {
        // The preview scrolls to a page only when the page changes: step off
        // and back, or to the very top for page 1, so the page's top shows.
        if (page > 1)
            frxPreview1->setCurrentPage(page - 1);
        frxPreview1->setCurrentPage(page);
        if (page == 1)
            if (auto* view = frxPreview1->findChild<QGraphicsView*>())
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    }
    UpdatePageCaption(PageCount() == 0 ? 0 : frxPreview1->currentPage());
}

void TForm_FR::UpdatePageCaption(int page)
{
    SpBtn_PageN->setText(QString::number(page) + QStringLiteral(" / ") + QString::number(PageCount()));
}

double TForm_FR::PreviewZoom() const { return frxPreview1->zoomFactor(); }
int TForm_FR::PreviewPage() const { return frxPreview1->currentPage(); }

void TForm_FR::ResetZoomFactor() { ReportZoom = 1.0f; }

void TForm_FR::ApplyZoom()
{
    ReportZoom = std::clamp(ReportZoom, kMinZoom, kMaxZoom);
    frxPreview1->setZoomFactor(ReportZoom);
}

// "100%" shows the paper at its true size; "Seite passen" ("Fit page")
// shows the whole page in the window. Either leaves the zoom factor of the
// zoom buttons at 1.0.
void TForm_FR::SpBtn_List100Click()
{
    ResetZoomFactor();
    ApplyZoom();
}

void TForm_FR::SpBtn_ListWidthMaxClick()
{
    frxPreview1->fitToWidth();
    ReportZoom = 2.0f;
}

void TForm_FR::SpBtn_ListZoomClick()
{
    frxPreview1->fitInView();
    ReportZoom = 1.0f;
}

void TForm_FR::SpBtn_ListZoomInClick()
{
    ReportZoom += 0.5f;
    ApplyZoom();
}

void TForm_FR::SpBtn_ListZoomOutClick()
{
    ReportZoom -= 0.5f;
    ApplyZoom();
}

void TForm_FR::SpBtn_NextPageClick() { ShowPage(std::min(PreviewPage() + 1, PageCount())); }
void TForm_FR::SpBtn_PagePriorClick() { ShowPage(std::max(PreviewPage() - 1, 1)); }

void TForm_FR::SpBtn_ListExitClick() { accept(); }

void TForm_FR::done(int result)
{
    // Every way out (exit button, Esc, close box) drops the report.
    FreeReport();
    QDialog::done(result);
}

void TForm_FR::ShowBox(const QString& text) { ShowErrorBox(text); }

QString TForm_FR::ProposedPdfPath() const
{
    QString folder = ds ? ds->Pdf_Pfad : QString();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const bool longForm = ds && ds->ReportKind == ReportVariant::Long;
    // A slash in the position's name ("Achse 3/4") would name a sub-folder.
    QString position = PositionName;
    position.replace(QLatin1Char('/'), QLatin1Char('-'));
    return folder + position + (longForm ? QStringLiteral(" Langform.pdf") : QStringLiteral(" Kurzform.pdf"));
}

bool TForm_FR::PrintOn(QPrinter& printer, QString& reason)
{
    const int first = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
    const int last = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        const PdfFileResult written = WriteReportPdfFile(Report, file, first, last);
        switch (written.error) {
        case PdfFileError::None:
            if (ds)
                ds->Pdf_Pfad = QFileInfo(file).absolutePath() + QLatin1Char('/');
            return true;
        case PdfFileError::FolderMissing: reason = MsgFolderMissing; break;
        case PdfFileError::NameIsFolder: reason = MsgNameIsFolder; break;
        case PdfFileError::ReadOnly: reason = MsgFileReadOnly; break;
        case PdfFileError::WriteFailed: reason = written.detail; break;
        }
        reason = MsgPdfNotWritten.arg(QDir::toNativeSeparators(file), reason);
        return false;
    }
    if (printerNames().isEmpty()) {
        reason = MsgNoPrinter;
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        reason = MsgPrintFailed.arg(printer.printerName());
        return false;
    }
    const auto [from, to] = ReportPageRange(PageCount(), first, last);
    // Copies the printing system does not make itself are printed here.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    for (int copy = 0; copy < copies; ++copy)
        for (int page = from; page <= to; ++page) {
            if (copy > 0 || page > from)
                printer.newPage();
            RenderReportPage(painter, Report, page - 1);
        }
    if (!painter.end()) {
        reason = MsgPrintFailed.arg(printer.printerName());
        return false;
    }
    return true;
}

void TForm_FR::SpBtn_PrintClick()
{
    QString reason;
    if (!PrintOn(*printer_, reason))
        ShowBox(reason);
    frxPreview1->updatePreview();
    frxPreview1->fitToWidth();
}

void TForm_FR::SpBtn_PrintOptClick()
{
    // "Print to file" proposes the PDF folder and the report's name; the
    // folder is made when it is missing.
    const QString proposal = ProposedPdfPath();
    QDir().mkpath(QFileInfo(proposal).absolutePath());
    printer_->setDocName(QFileInfo(proposal).completeBaseName());
    printer_->setOutputFileName(proposal);
    if (!runPrintDialog(*printer_))
        return;
    QString reason;
    if (!PrintOn(*printer_, reason))
        ShowBox(reason);
    frxPreview1->updatePreview();
    frxPreview1->fitToWidth();
}

} // namespace brevanto
