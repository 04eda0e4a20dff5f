// F2 and F3: after a design run they show the report window maximised and
// modal with page 1's frame, built from the project data; after an input
// change that left them enabled they refuse with one box in the interface
// language and build nothing. Without a printer the window's first print
// button names the way to a PDF file.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/FormErgebnis.h"
#include "project/DataModule.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"
#include "tests/app/LongFormTestSupport.h"
#include "tests/app/support/ProgramFixture.h"
#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::testing::InOrder;

namespace {

// The program's objects, wired as its start wires them (the data module's
// scratch project in the program folder).
struct ReportCommands : test::ProgramFixture {
    TForm_FR* report = nullptr;
    QStringList& boxes = errorBoxes;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(createProgram());
        report = Form_FR;
        auto& s = form->seams;
        s.applyLanguageTexts = [this](int language) {
            if (language == 1)
                form->ApplyTextsEnglish();
            else
                form->ApplyTextsGerman();
        };
        s.showResultWindow = [] {
            FormErgebnis->FormShow();
            FormErgebnis->BitBtn_WeiterClick();
        };
        form->FormShow();
        form->show();
        form->ApplyTextsGerman();
        QApplication::setActiveWindow(form);
    }

    // Runs `command` (F2 or F3); `inWindow` runs while the report window is
    // open, which it then leaves with Esc. False when no window came up.
    bool OpenReport(const std::function<void()>& command, const std::function<void()>& inWindow)
    {
        bool shown = false;
        QTimer::singleShot(0, report, [&] {
            shown = report->isVisible();
            if (inWindow)
                inWindow();
            report->reject();
        });
        command();
        // A refusal leaves the timer pending: let it run on a closed window.
        QCoreApplication::processEvents();
        return shown;
    }

    // F3 written as PDF from the open window; the text of page `page` (from
    // 1; 0 for all pages) through pdftotext -raw.
    QString LongFormPdfText(int page = 0)
    {
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        bool written = false;
        OpenReport([&] { form->LangformClick(); },
                   [&] { written = WriteReportPdfFile(report->Report, path).ok(); });
        EXPECT_TRUE(written);
        // BREVANTO_KEEP_REPORT_PDF names a folder that keeps the PDF of each
        // language for a look at the pages.
        if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_REPORT_PDF"); !keep.isEmpty()) {
            const QString kept = keep + "/long-" + QString::number(form->ds.Language) + ".pdf";
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        return brevanto::testing::PdfText(path, page);
    }
};

TEST_F(ReportCommands, F3AfterADesignRunShowsTheLongFormMaximisedWithPageOnesFrame)
{
    Form01_Projektdaten->E_Bearbeiter->setText(QStringLiteral("Jürgen Weiß"));
    Form01_Projektdaten->M_BuroFirma->setPlainText(QStringLiteral("Büro Nord\nHamburg"));
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled());

    QStringList header, secondPage;
    bool maximised = false, modal = false;
    QString caption;
    const bool shown = OpenReport([&] { form->LangformClick(); }, [&] {
        maximised = report->windowState().testFlag(Qt::WindowMaximized);
        modal = report->isModal() || QApplication::activeModalWidget() == report;
        caption = report->SpBtn_PageN->text();
        for (const ReportItem& item : report->Report.pages.at(0).items)
            if (const auto* cell = std::get_if<ReportTextCell>(&item))
                header << cell->text;
        if (report->PageCount() > 1)
            for (const ReportItem& item : report->Report.pages.at(1).items)
                if (const auto* cell = std::get_if<ReportTextCell>(&item))
                    secondPage << cell->text;
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(modal);
    // The default position's long form: page 1, the loads from page 2 on, the
    // last closing notes on page 5.
    EXPECT_EQ(caption, "1 / 5");
    EXPECT_TRUE(secondPage.contains("2. Belastungen")) << secondPage.join('|').toStdString();
    EXPECT_TRUE(header.contains("Büro Nord\nHamburg")) << header.join('|').toStdString();
    EXPECT_TRUE(header.contains("Bearbeiter: Jürgen Weiß")) << header.join('|').toStdString();
    // The date stands in the page, as every paint prints it.
    EXPECT_GE(header.indexOf(QRegularExpression("^Datum: \\d\\d\\.\\d\\d\\.\\d{4}$")), 0)
        << header.join('|').toStdString();
    EXPECT_EQ(form->ds.ReportKind, ReportVariant::Long);
    // Back in the main window: results and both commands stay.
    EXPECT_EQ(form->ds.ResultsValid, 1);
    EXPECT_TRUE(form->Kurzform->isEnabled());
    EXPECT_TRUE(form->Langform->isEnabled());
    EXPECT_EQ(report->PageCount(), 0);
    // The report texts of the language are in the window.
    EXPECT_EQ(report->ReportTexts[768], ". Eingabedaten");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    EXPECT_TRUE(OpenReport([&] { form->KurzformClick(); }, {}));
    EXPECT_EQ(form->ds.ReportKind, ReportVariant::Short);

    // A switch of the interface language changes no input: the report opens
    // in the new language.
    for (auto [click, heading] :
         {std::pair<void (TForm00_Haupt::*)(), const char*>{&TForm00_Haupt::English1Click, ". Input data"},
          {&TForm00_Haupt::Chinesisch1Click, ". 输入数据"}}) {
        (form->*click)();
        ASSERT_TRUE(form->Kurzform->isEnabled());
        EXPECT_TRUE(OpenReport([&] { form->KurzformClick(); }, {})) << heading;
        EXPECT_EQ(report->ReportTexts[768], QString::fromUtf8(heading));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ReportCommands, F3PrintsPageOneOfTheShortFormThenTheProofsThenTheClosingNotes)
{
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled());
    const QString text = LongFormPdfText();
    const auto& T = report->ReportTexts;
    // The utilisation is written with the decimal separator of the user's
    // locale (a comma under de_DE), in every interface language.
    const QString utilisation = QStringLiteral("55") + QLocale().decimalPoint() + QStringLiteral("38");
    // Note 850 ends the summary; the six fixed notes follow it.
    EXPECT_TRUE(InOrder(text, {"1. Eingabedaten", "Ankerschiene:", "KLVA 28/15-", "Gesamtergebnis der Bemessung:",
                               "OK (Maximale Auslastung " + utilisation + "%)", "2. Belastungen", "Lastpunkt",
                               "3. Ankerpositionen und resultierende Ankerlasten",
                               "4. Zugbeanspruchung (CEN/TS 1992-4, Abschnitt 6.2)",
                               "5. Querbeanspruchung (CEN/TS 1992-4, Abschnitt 6.3)",
                               "6. Kombinierte Zug- und Querbeanspruchung",
                               "7. Zusammenfassung der Bemessungsergebnisse",
                               "Alle Nachweise der Tragfähigkeit sind OK. Die maximale Auslastung ist " + utilisation + " %",
                               "* Die anzuschließenden Kräfte", T[851].simplified().left(30),
                               T[852].simplified().left(30), T[853].simplified().left(30),
                               T[854].simplified().left(30), T[855].simplified().left(30),
                               T[856].simplified().left(30)}));
    EXPECT_FALSE(text.contains("nicht OK"));
    // Section 1 alone fills page 1, with the member figure's views.
    const QString page1 = LongFormPdfText(1);
    EXPECT_TRUE(InOrder(page1, {"1. Eingabedaten", "Gesamtergebnis der Bemessung:"}));
    EXPECT_FALSE(page1.contains("2. Belastungen"));
    EXPECT_TRUE(LongFormPdfText(2).contains("2. Belastungen"));

    // In English the same pages in the report texts of the language.
    form->English1Click();
    ASSERT_TRUE(form->Langform->isEnabled());
    EXPECT_TRUE(InOrder(LongFormPdfText(), {"1. Input data", "Overall result:", "OK (Maximum utilisation " + utilisation + "%)",
                                            "2. Loads", "7. ", report->ReportTexts[851].simplified().left(30),
                                            report->ReportTexts[856].simplified().left(30)}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(ReportCommands, F3OfAProfileTheResultWindowRejectsFailsOnPageOneAndInTheSummary)
{
    // All channels designed with the edge c1,1 present at 40 mm: the run
    // settles on a profile whose minimum edge distance is larger, and the
    // result window lists it with a warning.
    Form03_Beton->ChB_Randabstand4->setChecked(true);
    Form03_Beton->ChB_Randabstand4Click();
    Form03_Beton->E_Randabstand4->setText(QStringLiteral("40"));
    Form03_Beton->E_Randabstand4Exit();
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled()) << boxes.join('\n').toStdString();
    const DesignState& ds = form->ds;
    ASSERT_LT(ds.Randabstand4, ds.MinEdgeDistance[ds.Schienenprofil]);
    const QString warning = FormErgebnis->CheckTexts[29].simplified().left(25);
    ASSERT_FALSE(warning.isEmpty());
    const QString page1 = LongFormPdfText(1);
    EXPECT_TRUE(InOrder(page1, {"Gesamtergebnis der Bemessung:", "Nachweis nicht OK", warning})) << warning.toStdString();
    // Every proof holds: the summary says so and names the rule that
    // rejects the design.
    EXPECT_TRUE(InOrder(LongFormPdfText(), {"7. Zusammenfassung der Bemessungsergebnisse",
                                            "Alle Nachweise der Tragfähigkeit sind OK",
                                            "Die Ausführung ist dennoch nicht zulässig", warning}));
}

TEST_F(ReportCommands, AnInputChangedSinceTheRunRefusesBothReportsInTheInterfaceLanguage)
{
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Kurzform->isEnabled());
    const float thickness = form->ds.BetonDicke;
    Form03_Beton->E_BetonDicke->setText(QString::number(static_cast<int>(thickness) + 50));
    Form03_Beton->E_BetonDickeExit();
    ASSERT_NE(form->ds.BetonDicke, thickness);
    ASSERT_TRUE(form->Kurzform->isEnabled()); // the edit left the commands as they were

    form->ds.ReportKind = 7;
    EXPECT_FALSE(OpenReport([&] { form->KurzformClick(); }, {}));
    EXPECT_FALSE(OpenReport([&] { form->LangformClick(); }, {}));
    EXPECT_EQ(form->ds.ReportKind, 7);
    const QString german =
        QStringLiteral("Die Eingaben wurden seit der letzten Bemessung geändert. Bitte neu berechnen.");
    EXPECT_EQ(boxes, (QStringList{german, german}));

    form->ds.Language = 1;
    boxes.clear();
    EXPECT_FALSE(OpenReport([&] { form->LangformClick(); }, {}));
    EXPECT_EQ(boxes, QStringList{"The inputs have changed since the last design. Please calculate again."});
    form->ds.Language = 0;

    // The same value typed back matches the design again.
    Form03_Beton->E_BetonDicke->setText(QString::number(static_cast<int>(thickness)));
    Form03_Beton->E_BetonDickeExit();
    boxes.clear();
    EXPECT_TRUE(OpenReport([&] { form->KurzformClick(); }, {}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// With no printer set up, the first print button says so and names the way
// that works: the print dialog of the second button, printing to a PDF file
// (the dialog's own name of that entry in the language of its texts).
TEST_F(ReportCommands, WithoutAPrinterTheFirstPrintButtonNamesPrintingToAPdfFile)
{
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Kurzform->isEnabled());
    const struct {
        int language;
        void (TForm00_Haupt::*apply)();
        QString expected;
    } cases[] = {
        {0, &TForm00_Haupt::ApplyTextsGerman,
         QString::fromUtf8("Es ist kein Drucker eingerichtet, der Bericht kann nicht auf Papier gedruckt werden. Als "
                           "PDF-Datei speichern: Schaltfläche \"Druckereingeschaften\", im Druckdialog als Drucker "
                           "\"In PDF-Datei drucken\" wählen.")},
        {1, &TForm00_Haupt::ApplyTextsEnglish,
         "No printer is set up, so the report cannot be printed on paper. To save it as a PDF file: button "
         "\"Printer setup\", then choose \"Print to File (PDF)\" as the printer in the print dialog."},
        {2, &TForm00_Haupt::ApplyTextsChinese,
         QString::fromUtf8("未设置打印机，无法在纸上打印报告。保存为PDF文件：点击 \"打印机设置\" 按钮，然后在打印对话"
                           "框中选择打印机 \"打印到文件(PDF)\"。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        form->ds.Language = c.language;
        (form->*c.apply)();
        boxes.clear();
        ASSERT_TRUE(OpenReport([&] { form->KurzformClick(); },
                               [&] {
                                   report->printerNames = [] { return QStringList(); };
                                   report->SpBtn_Print->click();
                               }));
        EXPECT_EQ(boxes, QStringList{c.expected});
    }
    form->ds.Language = 0;
    form->ApplyTextsGerman();
}

} // namespace
