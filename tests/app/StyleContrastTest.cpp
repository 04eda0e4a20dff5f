// Every style the options window offers keeps the verdicts, the designations
// and the links readable: grabbed from the real windows, text and background
// differ by a contrast ratio of at least 4.5 : 1 (relative luminance as the
// web content accessibility guidelines define it).
#include "app/FormUber.h"
#include "app/PictureLibrary.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/FormErgebnis.h"
#include "tests/design/support/FakeServices.h"
#include "pages/PageControls.h"
#include "tests/app/support/BuiltPictureLibrary.h"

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

double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QColor c)
{
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// Text against its background inside `area` of a grabbed window: the
// background is the area's most common colour, the text the pixel that
// stands out from it most (the core of a letter's stroke). NaN when the
// area holds no second colour, which fails every comparison.
double TextContrast(const QImage& shot, QRect area)
{
    area &= shot.rect();
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[shot.pixel(x, y) | 0xff000000u];
    if (count.size() < 2) return std::nan("");
    const QRgb back = std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    double best = 1.0;
    for (const auto& [rgb, n] : count) best = std::max(best, Contrast(QColor(rgb), QColor(back)));
    return best;
}

QRect AreaIn(QWidget* window, QWidget* w, QRect r)
{
    return QRect(w->mapTo(window, r.topLeft()), r.size());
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
    static QImage Shot(QWidget* window)
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        return window->grab().toImage();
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
        const auto expectReadable = [&](const QImage& shot, QRect area, const char* what) {
            const double ratio = TextContrast(shot, area);
            EXPECT_GE(ratio, kReadable) << what;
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
        const QImage window = Shot(&result);
        QWidget* viewport = result.VST->viewport();
        for (QTreeWidgetItem* row : {static_cast<QTreeWidgetItem*>(passes), static_cast<QTreeWidgetItem*>(fails),
                                     static_cast<QTreeWidgetItem*>(failsToo)})
            for (int col : {1, 2}) {
                const QRect line = result.VST->visualItemRect(row);
                const QRect cell(result.VST->header()->sectionViewportPosition(col), line.top(),
                                 result.VST->header()->sectionSize(col), line.height());
                expectReadable(window, AreaIn(&result, viewport, cell),
                               (row->text(0) + " column " + QString::number(col)).toUtf8().constData());
            }
        for (QLabel* l : {result.L_Schiene_Bez, result.L_Schraube_Bez, result.L_Lagerware})
            expectReadable(window, AreaIn(&result, l, l->rect()), l->objectName().toUtf8().constData());
        result.hide();

        // Side bar summary, after a profile that passes and one that fails.
        for (bool pass : {true, false}) {
            TForm08_Ergebnis summary(PageContext{*ds, sv, {}, {}, {}});
            summary.InitPage();
            summary.resize(341, 144);
            summary.ShowResult("KLVA 40/25-0300-3A-", "HS M12x60 verzinkt 4.6", "1", 176, pass);
            const QImage side = Shot(&summary);
            for (QLabel* l : {summary.L_Schiene_Bez, summary.L_Schraube_Bez})
                expectReadable(side, AreaIn(&summary, l, l->rect()),
                               (l->objectName() + (pass ? " passes" : " fails")).toUtf8().constData());
            summary.hide();
        }

        // About box: the six contact lines that open mail or a web page.
        TFormUber about(*ds);
        about.FormActivate();
        const QImage box = Shot(&about);
        for (QLabel* l : {about.Label19, about.Label20, about.Label21, about.Label22, about.Label29, about.Label30}) {
            const QRect text(QPoint(0, 0), QSize(l->fontMetrics().horizontalAdvance(l->text()) + 2, l->height()));
            expectReadable(box, AreaIn(&about, l, text), l->objectName().toUtf8().constData());
        }
        about.hide();
    }
}

} // namespace
