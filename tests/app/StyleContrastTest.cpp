// Every style the options window offers keeps the verdicts, the designations
// and the links readable: grabbed from the real windows, every text and the
// background under its glyphs differ by a contrast ratio of at least 4.5 : 1
// (relative luminance as the web content accessibility guidelines define it).
#include "app/FormUber.h"
#include "app/PictureLibrary.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/FormErgebnis.h"
#include "tests/design/support/FakeServices.h"
#include "pages/PageControls.h"
#include "tests/app/support/BuiltPictureLibrary.h"
#include "tests/app/support/GlyphContrast.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using namespace brevanto;
using brevanto::test::BuiltLibrary;

namespace {

// The texts `control` draws in `window`, each against the background drawn
// under its own glyphs (support/GlyphContrast.h).
std::vector<test::TextReading> TextsOf(QWidget* window, QWidget* control)
{
    return test::GlyphContrast(window, control).Measure();
}

struct StyleContrast : ::testing::Test {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    PageControlServices controls;
    Services sv{controls, fake, fake, fake, fake};
    QPalette palette = QApplication::palette();
    QString sheet = qApp->styleSheet();

    void SetUp() override { SetDefaultDesignState(*ds, sv); }
    void TearDown() override
    {
        QApplication::setPalette(palette);
        qApp->setStyleSheet(sheet);
    }
    static void Shot(QWidget* window)
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
    }
};

constexpr double kReadable = 4.5;

TEST_F(StyleContrast, VerdictsDesignationsAndLinksAreReadableInEveryStyle)
{
    ModuleHandle lib = BuiltLibrary();
    ASSERT_NE(lib, nullptr);
    ds->Firma_Nom = 1;
    ds->Language = 1; // the about box with all its contact blocks
    for (const QString& style : VisualStyleNames()) {
        SCOPED_TRACE(style.toStdString());
        ApplyVisualStyle(lib, style);
        const auto expectReadable = [&](QWidget* window, QWidget* control) {
            const auto texts = TextsOf(window, control);
            EXPECT_FALSE(texts.empty()) << control->objectName().toStdString();
            for (const test::TextReading& t : texts)
                EXPECT_GE(t.ratio, kReadable) << t.name.toStdString() << " \"" << t.text.toStdString() << "\"";
        };

        // Result window: a passing and a failing profile, the failing one
        // selected, and the designations as the window shows them.
        TFormErgebnis result(*ds, sv);
        result.resize(840, 595);
        Shot(&result); // the window's own show builds its tree: rows go in after it
        result.VST->clear();
        auto* passes = new ResultRow({"KLVA 28/15-", "NEd,a = 3.85 kN <= NRd,c = 7.00 kN", "55.00 %", 0.55f, 0, 0});
        auto* fails = new ResultRow({"KLVA 38/17-", "NEd,a = 9.00 kN <= NRd,c = 7.00 kN", "128.57 %", 1.2857f, 0, 0});
        auto* failsToo = new ResultRow({"KLVA 40/25-", "VEd,a = 9.00 kN <= VRd,c = 8.00 kN", "112.50 %", 1.125f, 0, 0});
        result.VST->addTopLevelItems({passes, fails, failsToo});
        result.VST->setColumnWidth(0, 300);
        result.VST->setColumnWidth(1, 140);
        result.VST->setColumnWidth(2, 360);
        result.VST->setCurrentItem(failsToo);
        result.L_Schiene_Bez->setText("KLVA 40/25-0300-3A-");
        result.L_Schraube_Bez->setText("HS M12x60 verzinkt 4.6");
        result.L_Lagerware->setText("Lagerware");
        Shot(&result);
        for (QWidget* w : std::initializer_list<QWidget*>{result.VST, result.L_Schiene_Bez, result.L_Schraube_Bez,
                                                          result.L_Lagerware})
            expectReadable(&result, w);
        result.hide();

        // Side bar summary, after a profile that passes and one that fails.
        for (bool pass : {true, false}) {
            TForm08_Ergebnis summary(PageContext{*ds, sv, {}, {}, {}});
            summary.InitPage();
            summary.resize(341, 144);
            summary.ShowResult("KLVA 40/25-0300-3A-", "HS M12x60 verzinkt 4.6", "1", 176, pass);
            SCOPED_TRACE(pass ? "passes" : "fails");
            Shot(&summary);
            for (QLabel* l : {summary.L_Schiene_Bez, summary.L_Schraube_Bez}) expectReadable(&summary, l);
            summary.hide();
        }

        // About box: the six contact lines that open mail or a web page.
        TFormUber about(*ds);
        about.FormActivate();
        Shot(&about);
        for (QLabel* l : {about.Label19, about.Label20, about.Label21, about.Label22, about.Label29, about.Label30})
            expectReadable(&about, l);
        about.hide();
    }
}

} // namespace
