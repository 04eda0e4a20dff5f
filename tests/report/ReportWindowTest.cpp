// The report window: a fresh report per showing that starts on page 1, the
// page caption following the page shown (wheel and buttons), paging at the
// ends, zoom within its bounds, "whole page" showing the whole page, the
// report dropped on Esc, print with no printer, the print dialog cancelled,
// and "print to file" proposing the PDF folder and the report's name.
#include "design/DesignState.h"
#include "pages/support/LocaleScope.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"
#include "support/PdfTools.h"
#include "widgets/ErrorBox.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

// A report window whose short form has three pages.
class ThreePageReport : public TForm_FR {
public:
    void BuildKurzform() override
    {
        StartReport();
        NewPage();
        NewPage();
        NewPage();
    }
};

struct ReportWindow : ::testing::Test {
    QTemporaryDir dir;
    DesignState ds;
    ThreePageReport form;
    QStringList boxes;

    void SetUp() override
    {
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        ds.Firma_Nom = 1;
        ds.ReportKind = ReportVariant::Short;
        ds.Pdf_Pfad = dir.filePath("Pdf") + "/";
        form.ds = &ds;
        form.PositionName = QStringLiteral("Pos 1");
        form.MsgNoPrinter = QStringLiteral("Es ist kein Drucker eingerichtet.");
        form.MsgPdfNotWritten = QStringLiteral("PDF %1: %2");
        form.MsgFileReadOnly = QStringLiteral("schreibgeschützt");
        form.setTextField("ReportTexts", 768, ". Eingabedaten");
    }
    void TearDown() override
    {
        form.reject();
        SetErrorBoxForTesting({});
    }
    QString Caption() const { return form.SpBtn_PageN->text(); }
};

TEST_F(ReportWindow, EveryShowingBuildsAFreshReportOnPageOneAndEveryCloseDropsIt)
{
    EXPECT_EQ(form.ReportTexts[768], ". Eingabedaten");
    // What the screen computes while it paints is computed again before
    // every build, with no page of the last report left.
    int prepared = 0;
    form.prepareBuild = [&] {
        ++prepared;
        EXPECT_EQ(form.PageCount(), 0);
    };
    form.show();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(form.PageCount(), 3);
    EXPECT_EQ(form.frxPreview1->pageCount(), 3);
    EXPECT_EQ(form.PreviewPage(), 1);
    EXPECT_EQ(Caption(), "1 / 3");
    EXPECT_EQ(form.Report.pages.front().name, "Page1");

    form.SpBtn_NextPageClick();
    EXPECT_EQ(Caption(), "2 / 3");
    form.SpBtn_NextPageClick();
    form.SpBtn_NextPageClick(); // on the last page: stays
    EXPECT_EQ(Caption(), "3 / 3");
    EXPECT_EQ(form.PreviewPage(), 3);
    form.SpBtn_PagePriorClick();
    EXPECT_EQ(Caption(), "2 / 3");

    // Esc drops the report; the next showing starts again on page 1.
    form.reject();
    EXPECT_EQ(form.PageCount(), 0);
    form.show();
    EXPECT_EQ(form.PageCount(), 3);
    EXPECT_EQ(form.PreviewPage(), 1);
    EXPECT_EQ(Caption(), "1 / 3");
    EXPECT_EQ(form.Report.pages.front().name, "Page1");
    // The exit button does the same.
    form.SpBtn_ListExitClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.PageCount(), 0);

    // A report kind of neither form builds nothing.
    ds.ReportKind = 7;
    form.show();
    EXPECT_EQ(form.PageCount(), 0);
    EXPECT_EQ(Caption(), "0 / 0");
}

TEST_F(ReportWindow, EveryBuildNumbersItsSectionsFromOne)
{
    // A showing that no activation of the window follows (the window
    // manager keeps the focus elsewhere) must not leave the next report
    // numbering its sections on from the last one.
    struct Recording : ThreePageReport {
        std::vector<int> sectionAtStart;
        void BuildKurzform() override
        {
            sectionAtStart.push_back(ReportSectionNo);
            ThreePageReport::BuildKurzform();
            ReportSectionNo = 4; // the short form's four sections
        }
    } report;
    report.ds = &ds;
    report.ReportSectionNo = 4;
    report.FormShow();
    report.FormShow();
    EXPECT_EQ(report.sectionAtStart, (std::vector<int>{0, 0}));
}

// The texts of page `i` (0-based) as they stand in the report, one a line.
QString CellTexts(const TForm_FR& form, int i)
{
    QStringList texts;
    for (const ReportItem& item : form.Report.pages[static_cast<size_t>(i)].items)
        if (const auto* cell = std::get_if<ReportTextCell>(&item))
            texts << cell->text;
    return texts.join('\n');
}

// The page numbers and the date stand in the pages once the build is done,
// written alike under every locale, so the preview, the PDF and the
// printer print the same digits whenever they paint.
TEST_F(ReportWindow, TheBuildNumbersItsPagesAndDatesThemWhateverTheLocale)
{
    for (const char* locale : {"de_DE", "C"}) {
        SCOPED_TRACE(locale);
        LocaleScope scope{locale};
        form.show();
        ASSERT_EQ(form.PageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString all = CellTexts(form, i);
            EXPECT_TRUE(all.contains(QStringLiteral("\n%1 / 3").arg(i + 1))) << all.toStdString();
            EXPECT_FALSE(all.contains('[')) << all.toStdString();
        }
        QFile pdf(dir.filePath(QStringLiteral("numbered-%1.pdf").arg(locale)));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        ASSERT_TRUE(WriteReportPdf(form.Report, pdf, 1, 3));
        pdf.close();
        const QString text = PdfText(pdf.fileName());
        for (const char* number : {"1 / 3", "2 / 3", "3 / 3"})
            EXPECT_TRUE(text.contains(QLatin1String(number))) << number;
        form.reject();
    }
}

// A build that stops (a picture the library lacks) keeps the pages it made
// in the preview, numbered of their own count and dated like a whole one.
TEST_F(ReportWindow, ABuildThatStopsNumbersThePagesItMade)
{
    struct Stopping : ThreePageReport {
        void BuildKurzform() override
        {
            StartReport();
            Report.date = QDate(2026, 3, 7);
            NewPage();
            NewPage();
            throw std::runtime_error("Resource Veltrino_Logo of type PNG not found");
        }
    } report;
    report.ds = &ds;
    report.show();
    ASSERT_EQ(report.PageCount(), 2);
    EXPECT_EQ(boxes, QStringList{"Resource Veltrino_Logo of type PNG not found"});
    for (int i = 0; i < 2; ++i) {
        const QString all = CellTexts(report, i);
        EXPECT_TRUE(all.contains(QStringLiteral("\n%1 / 2").arg(i + 1))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral(": 07.03.2026"))) << all.toStdString();
        EXPECT_FALSE(all.contains('[')) << all.toStdString();
    }
    report.reject();
}

TEST_F(ReportWindow, ZoomStaysWithinAQuarterAndFourTimes)
{
    form.show();
    EXPECT_EQ(form.ReportZoom, 1.0f);
    for (int i = 0; i < 6; ++i)
        form.SpBtn_ListZoomOutClick();
    EXPECT_EQ(form.ReportZoom, 0.25f);
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 0.25);
    form.SpBtn_ListZoomInClick();
    EXPECT_EQ(form.ReportZoom, 0.75f);
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 0.75);

    form.SpBtn_ListWidthMaxClick();
    EXPECT_EQ(form.frxPreview1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    form.SpBtn_ListZoomInClick();
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 2.5);
    for (int i = 0; i < 6; ++i)
        form.SpBtn_ListZoomInClick();
    EXPECT_EQ(form.ReportZoom, 4.0f);

    form.SpBtn_ListZoomClick();
    EXPECT_EQ(form.frxPreview1->zoomMode(), QPrintPreviewWidget::FitInView);
    EXPECT_EQ(form.ReportZoom, 1.0f);
    form.SpBtn_List100Click();
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 1.0);
}

TEST_F(ReportWindow, TheWheelScrollsThePreviewDownAndUpOnly)
{
    form.show();
    for (int i = 0; i < 6; ++i)
        form.SpBtn_ListZoomInClick(); // wider and taller than the window
    QApplication::processEvents();
    auto* view = form.frxPreview1->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    QScrollBar* down = view->verticalScrollBar();
    QScrollBar* across = view->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    ASSERT_GT(across->maximum(), 0);
    down->setValue(down->maximum() / 2);
    across->setValue(across->maximum() / 2);
    const int top = down->value(), left = across->value();

    const auto wheel = [](QWidget* target, QPoint angle, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    // A sideways wheel moves nothing.
    wheel(view->viewport(), QPoint(-120, 0));
    EXPECT_EQ(across->value(), left);
    EXPECT_EQ(down->value(), top);
    // Turned towards the user, the wheel scrolls down, wherever it turns in
    // the window (the horizontal bar and the tool bar included); it never
    // zooms.
    wheel(view->viewport(), QPoint(0, -120), Qt::ControlModifier);
    EXPECT_GT(down->value(), top);
    wheel(across, QPoint(0, -120));
    const int lower = down->value();
    EXPECT_GT(lower, top);
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 4.0);
    wheel(form.Panel_SpBtn_Druck, QPoint(0, -120));
    EXPECT_GT(down->value(), lower);
    wheel(form.SpBtn_NextPage, QPoint(0, 240));
    EXPECT_LT(down->value(), lower);
    EXPECT_EQ(across->value(), left);
}

void Wheel(QWidget* target, QPoint angle)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(target, &e);
}

TEST_F(ReportWindow, CaptionFollowsThePageTheWheelScrollsTo)
{
    form.show();
    QApplication::processEvents();
    auto* view = form.frxPreview1->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    // Down, a notch at a time, until the preview shows the last page: the
    // caption names the page shown after every notch; then back up.
    for (const int notch : {-120, 120}) {
        const int target = notch < 0 ? 3 : 1;
        for (int i = 0; i < 400 && form.PreviewPage() != target; ++i) {
            Wheel(view->viewport(), QPoint(0, notch));
            ASSERT_EQ(Caption(), QString::number(form.PreviewPage()) + " / 3") << "notch " << i;
        }
        EXPECT_EQ(form.PreviewPage(), target);
        EXPECT_EQ(Caption(), QString::number(target) + " / 3");
    }
    // With the whole page in view a notch turns one page on, not three.
    form.SpBtn_ListZoom->click();
    QApplication::processEvents();
    Wheel(view->viewport(), QPoint(0, -120));
    EXPECT_EQ(form.PreviewPage(), 2);
    EXPECT_EQ(Caption(), "2 / 3");
}

TEST_F(ReportWindow, FitPageShowsTheWholePageAndHundredPercentTheTrueSize)
{
    // The window as the report command shows it on a 1600 x 1000 screen.
    form.setGeometry(0, 0, 1600, 1000);
    form.show();
    QApplication::processEvents();
    auto* view = form.frxPreview1->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    // The pages stand one below the other in the preview's scene.
    QList<QGraphicsItem*> pages;
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            pages << item;
    std::sort(pages.begin(), pages.end(),
              [](QGraphicsItem* a, QGraphicsItem* b) { return a->sceneBoundingRect().top() < b->sceneBoundingRect().top(); });
    ASSERT_EQ(pages.size(), 3);
    for (const int page : {1, 2, 3}) {
        while (form.PreviewPage() < page)
            form.SpBtn_NextPage->click();
        // The button "Seite passen" / "Fit page".
        form.SpBtn_ListZoom->click();
        QApplication::processEvents();
        // The paper itself (the item's box less its drop shadow of a few
        // pixels) lies wholly in the view, to the pixel.
        const QRectF paper = pages[page - 1]->sceneBoundingRect().adjusted(0, 0, -4, -4);
        const QRect onScreen = view->mapFromScene(paper).boundingRect();
        const QRect viewport = view->viewport()->rect();
        EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(onScreen))
            << "page " << page << ": paper at " << onScreen.top() << ".." << onScreen.bottom() << " in a view of "
            << viewport.height() << " pixels";
        EXPECT_EQ(form.PreviewPage(), page);
        EXPECT_EQ(Caption(), QString::number(page) + " / 3");
        EXPECT_EQ(form.ReportZoom, 1.0f);
    }
    // The button "100%": the paper at its true size, taller than the view.
    form.SpBtn_List100->click();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(form.PreviewZoom(), 1.0);
    EXPECT_EQ(form.ReportZoom, 1.0f);
    EXPECT_GT(view->mapFromScene(pages[2]->sceneBoundingRect()).boundingRect().height(),
              view->viewport()->height());
}

TEST_F(ReportWindow, PrintWithoutAPrinterSaysSoInOneBox)
{
    // No printer is set up on this machine: the real list stays in place.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up here";
    form.show();
    form.SpBtn_PrintClick();
    EXPECT_EQ(boxes, QStringList{"Es ist kein Drucker eingerichtet."});
    EXPECT_EQ(form.PageCount(), 3); // the report stays in the preview
}

TEST_F(ReportWindow, CancelledPrintDialogWritesNothingAfterProposingThePdf)
{
    form.show();
    QString proposed;
    form.runPrintDialog = [&](QPrinter& printer) {
        proposed = printer.outputFileName();
        return false;
    };
    form.SpBtn_PrintOptClick();
    EXPECT_EQ(proposed, dir.filePath("Pdf/Pos 1 Kurzform.pdf"));
    // The missing PDF folder is made for the dialog; nothing is written.
    EXPECT_TRUE(QFileInfo(dir.filePath("Pdf")).isDir());
    EXPECT_TRUE(QDir(dir.filePath("Pdf")).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(ds.Pdf_Pfad, dir.filePath("Pdf") + "/");

    ds.ReportKind = ReportVariant::Long;
    form.SpBtn_PrintOptClick();
    EXPECT_EQ(proposed, dir.filePath("Pdf/Pos 1 Langform.pdf"));

    // A position named after two axes names one file in the PDF folder, not
    // a file in a new sub-folder.
    form.PositionName = QStringLiteral("Achse 3/4");
    form.SpBtn_PrintOptClick();
    EXPECT_EQ(proposed, dir.filePath("Pdf/Achse 3-4 Langform.pdf"));
    EXPECT_TRUE(QDir(dir.filePath("Pdf")).isEmpty());
}

TEST_F(ReportWindow, PrintToFileWritesThePdfAndRemembersItsFolder)
{
    form.show();
    QDir(dir.path()).mkdir("Abgabe");
    const QString chosen = dir.filePath("Abgabe/Bericht.pdf");
    form.runPrintDialog = [&](QPrinter& printer) {
        printer.setOutputFileName(chosen);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    form.SpBtn_PrintOptClick();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(PdfInfo(chosen).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QString text = PdfText(chosen);
    EXPECT_TRUE(text.contains("2 / 3"));
    EXPECT_TRUE(text.contains("3 / 3"));
    EXPECT_EQ(ds.Pdf_Pfad, dir.filePath("Abgabe") + "/");

    // Over a read-only file: one box naming file and reason, the file stays.
    QFile::setPermissions(chosen, QFile::ReadOwner);
    const QByteArray before = [&] {
        QFile f(chosen);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    form.SpBtn_PrintOptClick();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Bericht.pdf"));
    EXPECT_TRUE(boxes[0].endsWith("schreibgeschützt"));
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.filePath("Abgabe")).entryList(QDir::Files), QStringList{"Bericht.pdf"});
}

} // namespace
