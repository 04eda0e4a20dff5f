// Every style the options window offers keeps the verdicts, the designations,
// the links and the values that cannot be edited readable: grabbed from the
// real windows, every text and the background under its glyphs differ by a
// contrast ratio of at least 4.5 : 1 (relative luminance as the web content
// accessibility guidelines define it).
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
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
        // The chosen bolt's lists, which the window shows but does not let
        // change, and the edge distances that cannot be enlarged.
        for (VclComboBox* list : {result.CB_Durchmesser, result.CB_Gute, result.CB_Lange}) {
            list->clear();
            list->addItem(list == result.CB_Durchmesser ? "M12" : list == result.CB_Gute ? "4.6 verzinkt" : "60");
        }
        result.BitBtn_c12->setText("c1,2 = 150");
        result.BitBtn_c12->setEnabled(false);
        Shot(&result);
        ASSERT_FALSE(result.CB_Durchmesser->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{result.VST, result.L_Schiene_Bez, result.L_Schraube_Bez,
                                                          result.L_Lagerware, result.BitBtn_c12, result.CB_Durchmesser,
                                                          result.CB_Gute, result.CB_Lange})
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

// A value shown in a control that cannot be edited reads at 4.5 : 1 in
// every style and still looks unlike the same value in an input: its text
// colour stands at least 1.3 : 1 from the editable one's (a step the eye
// takes at a glance), or its face differs.
TEST_F(StyleContrast, ValuesThatCannotBeEditedAreReadableAndLookIt)
{
    ModuleHandle lib = BuiltLibrary();
    ASSERT_NE(lib, nullptr);
    constexpr double kStep = 1.3;
    QWidget window;
    window.resize(560, 330);
    // Each kind of control twice, editable on the left, fixed on the right.
    const auto pair = [&](int row, auto make) {
        std::array<QWidget*, 2> made{};
        for (int i = 0; i < 2; ++i) {
            made[i] = make();
            made[i]->setParent(&window);
            made[i]->setObjectName(QStringLiteral("row %1 %2").arg(row).arg(i == 0 ? "editable" : "fixed"));
            made[i]->setGeometry(10 + 270 * i, 10 + 50 * row, 250, row == 4 ? 60 : 30);
            made[i]->setEnabled(i == 0);
        }
        return made;
    };
    const std::array<QWidget*, 2> rows[] = {
        pair(0, [] { return new QLabel(QString::fromUtf8("Streckgrenze")); }),
        pair(1, [] { return new QLineEdit(QStringLiteral("1,35")); }),
        pair(2, [] { return new QPushButton(QStringLiteral("c1,2 = 150")); }),
        pair(3,
             [] {
                 auto* c = new QComboBox;
                 c->addItem(QString::fromUtf8("500 N/mm²"));
                 return c;
             }),
        pair(4,
             [] {
                 auto* l = new QListWidget;
                 l->addItem(QStringLiteral("M12"));
                 return l;
             }),
    };
    for (const QString& style : VisualStyleNames()) {
        SCOPED_TRACE(style.toStdString());
        ApplyVisualStyle(lib, style);
        Shot(&window);
        for (const auto& row : rows) {
            const auto editable = TextsOf(&window, row[0]);
            const auto fixed = TextsOf(&window, row[1]);
            ASSERT_EQ(editable.size(), 1u) << row[0]->objectName().toStdString();
            ASSERT_EQ(fixed.size(), 1u) << row[1]->objectName().toStdString();
            const test::TextReading &e = editable[0], &f = fixed[0];
            SCOPED_TRACE(f.name.toStdString() + " \"" + f.text.toStdString() + "\"");
            EXPECT_GE(f.ratio, kReadable) << f.glyph.name().toStdString() << " on " << f.background.name().toStdString();
            EXPECT_TRUE(test::ContrastRatio(e.glyph, f.glyph) >= kStep || e.background != f.background)
                << "editable " << e.glyph.name().toStdString() << " on " << e.background.name().toStdString()
                << ", fixed " << f.glyph.name().toStdString() << " on " << f.background.name().toStdString();
        }
        window.hide();
    }
}

} // namespace
