// Every text of the input pages, the grids, the position tree, the dialogs
// and the report window's tool bar stays readable in every style the options
// window offers: measured on the glyphs' own pixels against the background
// drawn under them (support/GlyphContrast.h), at least 4.5 : 1. The mark
// that tells a grid's read-only cells from its input cells stands at least
// 3 : 1 from the input cells' face.
#include "app/FormOption.h"
#include "app/FormUpdate.h"
#include "app/PictureLibrary.h"
#include "pages/FormErgebnis.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "report/ReportWindow.h"
#include "tests/app/support/BuiltPictureLibrary.h"
#include "tests/app/support/GlyphContrast.h"
#include "tests/app/support/ProgramFixture.h"
#include "widgets/CategoryPanel.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::test::ContrastRatio;
using brevanto::test::GlyphContrast;
using brevanto::test::TextReading;

namespace {

constexpr double kText = 4.5;
constexpr double kMarks = 3.0;

TEST(GlyphContrastMeasure, RatiosOfKnownPairs)
{
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// The measurement itself: a label in a known colour on a known face scores
// that pair, a border around it does not lift a faint text, the blended
// edges of a text of another hue do not lift it above its own colour
// (magenta on green is 2.29 : 1, its half-covered grey edges 2.9 : 1), and a
// text in its background's colour scores 1.
TEST(GlyphContrastMeasure, ScoresTheGlyphsNotTheFrame)
{
    const struct {
        const char* name;
        const char* sheet;
        double low, high;
    } cases[] = {
        {"black on white", "color: #000000; background: #ffffff;", 20.0, 21.0},
        {"faint grey in a black frame", "color: #dddddd; background: #ffffff; border: 2px solid black;", 1.0, 1.4},
        {"magenta on green", "color: #ff00ff; background: #00ff00; font: bold 20px;", 2.2, 2.35},
        {"white on white", "color: #ffffff; background: #ffffff;", 1.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 60);
        auto* l = new QLabel(QStringLiteral("Nd (kN) 12,50"), &window);
        l->setObjectName("probe");
        l->setGeometry(10, 10, 180, 40);
        l->setStyleSheet(QString::fromLatin1(c.sheet));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto readings = GlyphContrast(&window).Measure();
        ASSERT_EQ(readings.size(), 1u);
        EXPECT_GE(readings[0].ratio, c.low);
        EXPECT_LE(readings[0].ratio, c.high);
    }
}

struct TextContrast : test::ProgramFixture {
    QPalette palette = QApplication::palette();
    QString sheet = qApp->styleSheet();
    QString style;
    std::vector<QString> failures;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // Opening the result panel runs the design: the result window is
        // left with Continue at once.
        form->seams.showResultWindow = [] {
            FormErgebnis->FormShow();
            FormErgebnis->BitBtn_WeiterClick();
        };
        form->resize(1400, 1000);
        Settle();
    }
    void TearDown() override
    {
        QApplication::setPalette(palette);
        qApp->setStyleSheet(sheet);
        test::ProgramFixture::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    void ExpectMarkedReadOnlyCells();
    void Check(const char* where, QWidget* window, QWidget* only = nullptr)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Settle();
        GlyphContrast measure(window, only);
        const std::vector<TextReading> readings = measure.Measure();
        EXPECT_FALSE(readings.empty()) << where;
        for (const TextReading& r : readings)
            if (!(r.ratio >= kText))
                failures.push_back(QStringLiteral("%1 %2 %3 \"%4\": %5 (%6 on %7)")
                                       .arg(style, where, r.name, r.text)
                                       .arg(r.ratio, 0, 'f', 2)
                                       .arg(r.glyph.name(), r.background.name()));
    }
};

// The load grid's read-only cells carry a mark that stands 3 : 1 from the
// input cells' face: in a row that is not selected, as drawn without texts,
// at least a two-pixel column through the cell's height.
void TextContrast::ExpectMarkedReadOnlyCells()
{
    StringGrid* grid = Form07_Belastung->StrGrid;
    CategoryPanel* panel = form->categoryPanel(7);
    panel->expand();
    Settle();
    GlyphContrast measure(form, grid);
    measure.Measure();
    const int row = grid->Row() == 1 ? 1 : 0; // view row, not the selected one
    int readOnly = -1, input = -1;
    for (int c = 1; c < grid->ColCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        if (grid->ColReadOnly(c) && readOnly < 0) readOnly = c;
        if (!grid->ColReadOnly(c) && input < 0) input = c;
    }
    ASSERT_GE(readOnly, 0);
    ASSERT_GE(input, 0);
    const auto cellRect = [&](int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return QRect(grid->viewport()->mapTo(form, cell.topLeft()), cell.size());
    };
    const QColor inputFace = measure.FaceOf(cellRect(input));
    const QRect cell = cellRect(readOnly).adjusted(0, 1, -1, -1);
    int marked = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (ContrastRatio(QColor(measure.Bare().pixel(x, y)), inputFace) >= kMarks) ++marked;
    if (marked < 2 * cell.height())
        failures.push_back(QStringLiteral("%1 read-only cells: %2 pixels stand 3 : 1 from the input face %3")
                               .arg(style)
                               .arg(marked)
                               .arg(inputFace.name()));
}

TEST_F(TextContrast, EveryTextOfThePagesDialogsAndGridsIsReadableInEveryStyle)
{
    ModuleHandle lib = test::BuiltLibrary();
    ASSERT_NE(lib, nullptr);
    // Three loads, the second selected, so that the grid shows input
    // cells, read-only cells and a selected row.
    Form07_Belastung->BitBtn_HinzufugenClick();
    Form07_Belastung->BitBtn_HinzufugenClick();
    Settle();
    for (const QString& name : VisualStyleNames()) {
        style = name;
        ApplyVisualStyle(lib, name);
        Settle();
        // The side bar without a bracket, with design and with characteristic
        // loads, then with each bracket variant (the general one with its
        // bolt grid).
        const auto panels = [&](const char* variant) {
            for (int n = 1; n <= 10; ++n) {
                CategoryPanel* panel = form->categoryPanel(n);
                if (!panel || !panel->isVisible()) continue;
                panel->expand();
                Settle();
                Check(qPrintable(QStringLiteral("%1 panel %2").arg(variant).arg(n)), form, panel);
            }
        };
        panels("no bracket");
        ExpectMarkedReadOnlyCells();
        Form07_Belastung->ChB_Bemes->click();
        panels("characteristic loads");
        ExpectMarkedReadOnlyCells();
        Form07_Belastung->ChB_Bemes->click();
        const struct {
            void (TForm00_Haupt::*choose)();
            const char* name;
        } brackets[] = {{&TForm00_Haupt::KonsoleV1Click, "bracket 1"},
                        {&TForm00_Haupt::KonsoleV2Click, "bracket 2"},
                        {&TForm00_Haupt::KonsoleV3Click, "general bracket"}};
        for (const auto& b : brackets) {
            (form->*b.choose)();
            panels(b.name);
        }
        form->KonsoleV0Click();
        for (QDialog* d : std::initializer_list<QDialog*>{FormOption, FormUpdate, Form01_Projektdaten,
                                                          Form01_PositionHinzufugen, Form01_EditPosition,
                                                          Form01_PositionEntfernen}) {
            Check(qPrintable(d->objectName()), d);
            d->hide();
        }
        Check("report tool bar", Form_FR, Form_FR->Panel_SpBtn_Druck);
        Form_FR->hide();
    }
    for (const QString& f : failures) ADD_FAILURE() << f.toStdString();
}

} // namespace
