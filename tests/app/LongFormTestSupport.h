#pragma once
// A designed position for the long-form tests: the default position with
// "Alle Schienen" run through the real design calculation (recording fake
// windows), variants changing its inputs before the run, and the report
// window building the long form with the report texts of a language.

#include "app/LanguageTexts.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "report/ReportInputs.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "report/ReportWindow.h"
#include "report/ShortForm.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/DesignPositions.h"
#include "tests/report/support/PdfTools.h"
#include "pages/support/LocaleScope.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace brevanto::testing {

// The report texts (keys 765 to 966) of a language.
inline void FillReportTexts(ReportTextTable& texts, int language)
{
    for (int key = 765; key < static_cast<int>(texts.size()); ++key)
        texts[key] = LookUpText("Form_FR", "ReportTexts", language, key);
}

// The page-model report tests' position: all nine profiles of the default
// position designed, the figures 433 high, the 2D views' margins 100.
struct DesignedReportTest : ::testing::Test {
    // The texts are compared as the C locale writes numbers ("55.38 %"); the
    // user's decimal separator has tests of its own.
    LocaleScope locale{"C"};
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};
    ReportLayout layout;
    ReportTextTable texts;
    ReportPageInputs page;
    QTemporaryDir dir;

    void DesignPosition(bool materials)
    {
        SetDefaultDesignState(ds, fake.sv);
        positions::presetRunLists(fake, 0, materials);
        ds.ProfileCount = 9;
        ds.ProfilesToDesign = 9;
        positions::continueWithInputChecks(ds, fake);
        RunDesignCalculation(ds, fake.sv);
    }
    // The position's and the report's texts in a language.
    void SetLanguage(int language)
    {
        ds.Language = language;
        ApplyDesignStateTexts(ds, language);
        FillReportTexts(texts, language);
    }
    void Layout()
    {
        layout.ReportFigureHeight = 433;
    }
    // Writes the report as PDF file `name` and returns its path.
    // BREVANTO_KEEP_REPORT_PDF names a folder that keeps each test's last
    // PDF for a look at the pages.
    QString WritePdf(const QString& name, const QString& tag)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteReportPdfFile(layout.Report, path).ok());
        if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_REPORT_PDF"); !keep.isEmpty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString kept = keep + "/" + info->name() + "-" + QString::number(ds.Language) + tag + ".pdf";
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        return path;
    }
};

// Each needle after the one before it.
inline void ExpectInOrder(const QString& text, const QStringList& needles)
{
    qsizetype at = 0;
    for (const QString& n : needles) {
        const qsizetype found = text.indexOf(n, at);
        EXPECT_GE(found, 0) << "missing after position " << at << ": " << n.toStdString();
        if (found >= 0)
            at = found + n.size();
    }
}

struct LongFormPosition {
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};

    // The default position; `change` sets inputs before the design run.
    explicit LongFormPosition(const std::function<void(LongFormPosition&)>& change = {})
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.calls.clear();
        positions::presetRunLists(fake, 3, true);
        ds.ProfileCount = 9;
        ds.ProfilesToDesign = 9;
        ds.Schienenprofil = 3;
        positions::continueWithInputChecks(ds, fake);
        if (change)
            change(*this);
        RunDesignCalculation(ds, fake.sv);
    }

    // Ticks edge `n` (1 c2,1, 2 c2,2, 3 c1,2, 4 c1,1) at distance c.
    void Edge(int n, float c)
    {
        const CheckId ticks[] = {CheckId::Form03_ChB_Randabstand1, CheckId::Form03_ChB_Randabstand2,
                                 CheckId::Form03_ChB_Randabstand3, CheckId::Form03_ChB_Randabstand4};
        fake.PresetChecked(ticks[n - 1], true);
        int32_t* enable[] = {&ds.Randabstand1Enable, &ds.Randabstand2Enable, &ds.Randabstand3Enable,
                             &ds.Randabstand4Enable};
        float* distance[] = {&ds.Randabstand1, &ds.Randabstand2, &ds.Randabstand3, &ds.Randabstand4};
        *enable[n - 1] = 1;
        *distance[n - 1] = c;
    }
};

// One 49/30 channel of 450 mm (profile 4 fixed, a free length) with three
// any-loads at x = 100, 250 and 400; the forces are left to the caller.
inline void ThreeAnyLoadsOnA4930Channel(LongFormPosition& s)
{
    DesignState& ds = s.ds;
    s.fake.PresetList(ListId::Form02_CB_Schienenprofil, positions::kProfileItems, 4);
    s.fake.PresetList(ListId::Form02_CB_TypLange, {"Standard", "frei"}, 1);
    s.fake.PresetList(ListId::Form07_CB_Lasttyp, positions::kLoadTypeItems, LoadArrangement::Any - 1);
    ds.Schienenprofil = 4;
    ds.ProfilesToDesign = 1;
    ds.ChannelLength = 450;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = 3;
    const float x[] = {100, 250, 400};
    for (int k = 1; k <= 3; ++k)
        ds.KraftX1[k] = ds.LoadX[k] = x[k - 1];
}

// The short form of a designed position with the report texts given (the
// figure 433 high, no page inputs).
struct ShortFormBuild {
    ReportLayout layout;
    ReportPageInputs page;

    ShortFormBuild(DesignState& ds, const ReportTextTable& texts)
    {
        layout.ReportFigureHeight = 433;
        ReportBuild b{layout, ds, texts, page, ds.Schienenprofil};
        BuildShortForm(b);
    }
};

// The report window building the long form of a position.
struct LongFormReport {
    TForm_FR form;
    QTemporaryDir dir;

    LongFormReport(DesignState& ds, int language)
    {
        form.ds = &ds;
        ds.ReportKind = ReportVariant::Long;
        FillReportTexts(form.ReportTexts, language);
    }
    void Build() { form.BuildLangform(); }
    // Every text cell of the report in order, one per line.
    QString Cells() const
    {
        QStringList texts;
        for (const ReportPage& page : form.Report.pages)
            for (const ReportItem& item : page.items)
                if (const auto* cell = std::get_if<ReportTextCell>(&item))
                    texts << cell->text;
        return texts.join(QLatin1Char('\n'));
    }
    QString Pdf(const QString& name = QStringLiteral("long.pdf"))
    {
        const QString path = dir.filePath(name);
        WriteReportPdfFile(form.Report, path);
        return path;
    }
};

inline // Each needle found after the one before it; the first missing one is named.
::testing::AssertionResult InOrder(const QString& text, const QStringList& needles)
{
    qsizetype at = 0;
    for (const QString& n : needles) {
        const qsizetype found = text.indexOf(n, at);
        if (found < 0)
            return ::testing::AssertionFailure() << "missing after position " << at << ": \"" << n.toStdString()
                                                 << "\"\n"
                                                 << text.mid(at, 1500).toStdString();
        at = found + n.size();
    }
    return ::testing::AssertionSuccess();
}

} // namespace brevanto::testing
