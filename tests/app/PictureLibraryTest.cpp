// The picture library built from our drawings holds every name the windows
// ask for, and its visual styles differ from each other.
#include "app/PictureLibrary.h"
#include "app/Splash.h"
#include "app/VersionInfo.h"
#include "tests/app/support/BuiltPictureLibrary.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::test::BuiltLibrary;

TEST(PictureLibrary, HoldsEveryPictureOfTheMainWindowAndSplash)
{
    ModuleHandle lib = BuiltLibrary();
    ASSERT_NE(lib, nullptr);
    const char* toolbar[] = {"01_new", "02_open", "03_save", "04_saveas", "05_calculate",
                             "06_print", "07_docs", "08_cad", "09_settings", "10_language",
                             "11_update", "12_info", "13_help", "14_web", "15_exitapp"};
    for (const char* base : toolbar)
        for (const char* edition : {"_QZP", "_jvu"})
            EXPECT_FALSE(LoadGlyph(lib, QString(base) + edition).isNull()) << base << edition;
    for (const char* bracket : {"04_V0_konsole_QZP", "04_V1_konsole_QZP", "04_V2_konsole_QZP",
                                "04_V3_konsole_QZP"})
        EXPECT_FALSE(LoadGlyph(lib, bracket).isNull()) << bracket;
    for (const char* name : {"DE_Flag", "EN_Flag", "CH_Flag", "zoomin", "zoomout", "dxf",
                             "expand", "collapse", "arrow_right"})
        EXPECT_FALSE(LoadGlyph(lib, name).isNull()) << name;
    const QPixmap logo = LoadPicture(lib, "PNG", "Veltrino_Logo", QSize());
    EXPECT_EQ(logo.size(), QSize(199, 42));
    EXPECT_EQ(LoadPicture(lib, "PNG", "Veltrino_jvu_Logo", QSize()).size(), QSize(250, 42));
    EXPECT_FALSE(LoadPicture(lib, "PNG", "Load_Bild", QSize(770, 490)).isNull());
    EXPECT_FALSE(LoadPicture(lib, "ICON", "Veltrino_Icon", QSize(32, 32)).isNull());
    // A name the library lacks is an error; without a library there is no
    // picture and no error.
    EXPECT_THROW(LoadGlyph(lib, "no_such_picture"), std::runtime_error);
    EXPECT_TRUE(LoadGlyph(nullptr, "01_new_QZP").isNull());
}

TEST(PictureLibrary, SevenStylesLookDifferent)
{
    ModuleHandle lib = BuiltLibrary();
    ASSERT_NE(lib, nullptr);
    const QPalette before = QApplication::palette();
    const QString sheetBefore = qApp->styleSheet();
    QSet<QRgb> windows, highlights;
    for (const QString& name : VisualStyleNames()) {
        ApplyVisualStyle(lib, name);
        EXPECT_TRUE(qApp->styleSheet().contains("categoryHeader")) << name.toStdString();
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
        highlights.insert(QApplication::palette().color(QPalette::Highlight).rgb());
    }
    EXPECT_EQ(windows.size(), 7);
    EXPECT_GE(highlights.size(), 6);
    EXPECT_THROW(ApplyVisualStyle(lib, ""), std::runtime_error); // a file without a style
    ApplyVisualStyle(nullptr, "Carbon"); // no library: nothing happens
    QApplication::setPalette(before);
    qApp->setStyleSheet(sheetBefore);
}

TEST(Splash, TitleByLanguageVersionLineAndTimerFromCreation)
{
    DesignState ds{};
    struct Case {
        int language;
        const char* title;
    } cases[] = {{0, "Veltrino Ankerschienen Bemessungsprogramm Brevanto"},
                 {1, "Veltrino Cast-in-channel calculation program Brevanto"}};
    for (const Case& c : cases) {
        ds.Language = c.language;
        TForm_VideoLaden splash(ds);
        // The timer runs from the creation, before any showing.
        EXPECT_TRUE(splash.Timer_VideoLaden.isActive());
        EXPECT_EQ(splash.Timer_VideoLaden.interval(), 8000);
        splash.show();
        EXPECT_EQ(splash.L_ProgName->text(), c.title);
        EXPECT_TRUE(QRegularExpression(R"(^Ver\. \d+\.\d+\.\d+\.\d+$)")
                        .match(splash.L_Ver->text())
                        .hasMatch())
            << splash.L_Ver->text().toStdString();
        int mainShown = 0;
        splash.showMainWindow = [&] { ++mainShown; };
        splash.Timer_VideoLadenTimer();
        EXPECT_FALSE(splash.isVisible());
        EXPECT_FALSE(splash.Timer_VideoLaden.isActive()); // fires once
        EXPECT_EQ(mainShown, 1);
    }
}

TEST(VersionInfo, BuildNumberIsTheFileVersionWrittenAsOneInteger)
{
    // This build is file version 1.1.0.4; the update check compares the four
    // parts written one after the other, 1104, with the server's number.
    const QString version = GetVersionInfoString("FileVersion");
    EXPECT_EQ(version, "1.1.0.4");
    ASSERT_EQ(version.split('.').size(), 4);
    EXPECT_EQ(GetVersionInfoString("Comments"), QString(version).remove('.'));
    EXPECT_EQ(GetVersionInfoString("Comments"), "1104");
    EXPECT_EQ(GetVersionInfoString("ProductName"), "");
}
