// F2 and F3: after a design run they show the report window maximised and
// modal with page 1's frame, built from the project data; after an input
// change that left them enabled they refuse with one box in the interface
// language and build nothing.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form03_Beton.h"
#include "pages/FormErgebnis.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

struct ReportCommands : ::testing::Test {
    QTemporaryDir dir;
    TDataModule1 data;
    std::unique_ptr<TForm00_Haupt> form;
    std::unique_ptr<TForm_FR> report;
    QStringList boxes;

    void SetUp() override
    {
        DataModule1 = &data;
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        form = std::make_unique<TForm00_Haupt>(dir.path() + "/");
        report = std::make_unique<TForm_FR>();
        Form_FR = report.get();
        report->ds = &form->ds;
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
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        Form_FR = nullptr;
        report.reset();
        form.reset();
        DataModule1 = nullptr;
        SetErrorBoxForTesting({});
    }

    // Runs `command` (F2 or F3); `inWindow` runs while the report window is
    // open, which it then leaves with Esc. False when no window came up.
    bool OpenReport(const std::function<void()>& command, const std::function<void()>& inWindow)
    {
        bool shown = false;
        QTimer::singleShot(0, report.get(), [&] {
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
        modal = report->isModal() || QApplication::activeModalWidget() == report.get();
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
    // closing notes on page 5.
    EXPECT_EQ(caption, "1 / 5");
    EXPECT_TRUE(secondPage.contains("2. Belastungen")) << secondPage.join('|').toStdString();
    EXPECT_TRUE(header.contains("Büro Nord\nHamburg")) << header.join('|').toStdString();
    EXPECT_TRUE(header.contains("Bearbeiter: Jürgen Weiß")) << header.join('|').toStdString();
    EXPECT_TRUE(header.contains("Datum: [DATE]"));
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
        (form.get()->*click)();
        ASSERT_TRUE(form->Kurzform->isEnabled());
        EXPECT_TRUE(OpenReport([&] { form->KurzformClick(); }, {})) << heading;
        EXPECT_EQ(report->ReportTexts[768], QString::fromUtf8(heading));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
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

} // namespace
