// Texts of the channel and concrete pages in the three languages: the text
// fields of the language table reach the docked pages, their lists are
// rebuilt on the entry they stood on, captions and the tool tip follow.
#include "app/MainWindow.h"
#include "design/Defaults.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"

#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;

namespace {
struct PageTexts : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<TForm00_Haupt> form;
    void SetUp() override
    {
        form = std::make_unique<TForm00_Haupt>(dir.path() + "/");
        form->ApplyTextsGerman();
        form->FormShow(); // sets up the pages of the scratch project
        form->ds.ZusBetonEnab = 1;
        FillConcreteClasses(form->ds, form->services());
    }
    void Apply(int language)
    {
        // Through the language commands, which also refill the lists.
        if (language == 0) form->Deutsch1Click();
        else if (language == 1) form->English1Click();
        else form->Chinesisch1Click();
    }
};
} // namespace

TEST_F(PageTexts, TableOneFieldsCaptionsAndListsInEveryLanguage)
{
    struct Expected {
        const char* allChannels;
        const char* profile3;
        const char* material1;
        const char* lengthType1;
        const char* grade0;
        const char* cube35;
        const char* cracked;
        const char* anchorCount;
        const char* channelBox;
        const char* extraAnchorHint;
    } expected[] = {
        {"Alle Schienen", "KLVA 40/25-fv", "Edelstahl", "Benutzerdefiniert", "verzinkt 4.6 bzw. 8.8",
         "Würfel 35  N/mm²", "gerissener Beton", "Anzahl Anker", "Schiene", "Zusätzlicher Schienenanker"},
        {"All channels", "KLVA 40/25-hdg", "Stainless steel", "User defined", "galvanised 4.6 resp. 8.8",
         "Cube 35  MPa", "Cracked concrete", "Number of studs", "Channel", "Additional rail anchors"},
        {"所有槽", "KLVA 40/25-fv", "不锈钢", "用户定义", "镀锌 4.6 或 8.8", "立方體 35  MPa", "开裂混凝土",
         "锚栓数量", "槽", "附加槽锚栓"},
    };
    TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
    TForm03_Beton* f3 = Form03_Beton;
    ASSERT_TRUE(f2 && f3);
    f2->CB_Schienenprofil->setCurrentIndex(3);
    // Chosen as the user chooses it: the state holds the class the refilled
    // lists show again.
    f3->CB_Beton->setCurrentIndex(7);
    f3->CB_Beton->OnChange();
    for (int language : {1, 2, 0}) {
        Apply(language);
        const Expected& e = expected[language];
        EXPECT_EQ(f2->AllChannelsText, QString::fromUtf8(e.allChannels)) << language;
        EXPECT_EQ(f2->CB_Schienenprofil->itemText(0), QString::fromUtf8(e.allChannels)) << language;
        EXPECT_EQ(f2->CB_Schienenprofil->itemText(3), QString::fromUtf8(e.profile3)) << language;
        EXPECT_EQ(f2->CB_Schienenprofil->currentIndex(), 3) << language;
        EXPECT_EQ(f2->CB_Material->itemText(1), QString::fromUtf8(e.material1)) << language;
        EXPECT_EQ(f2->CB_TypLange->itemText(1), QString::fromUtf8(e.lengthType1)) << language;
        EXPECT_EQ(f2->CB_Werkstoffgute->itemText(0), QString::fromUtf8(e.grade0)) << language;
        EXPECT_EQ(f3->CB_Beton->itemText(4), QString::fromUtf8(e.cube35)) << language;
        EXPECT_EQ(f3->CB_Beton->currentIndex(), 7) << language;
        EXPECT_EQ(f3->CB_Vgrund->itemText(0), QString::fromUtf8(e.cracked)) << language;
        // Docked in the side bar, found through the page's own map.
        EXPECT_EQ(f2->ChB_AnzahlAnker->text(), QString::fromUtf8(e.anchorCount)) << language;
        EXPECT_EQ(f2->GrB_Schiene->title(), QString::fromUtf8(e.channelBox)) << language;
        EXPECT_EQ(f2->ChB_ZusSchAnker->toolTip(), QString::fromUtf8(e.extraAnchorHint)) << language;
        EXPECT_TRUE(f2->ChB_ZusSchAnker->text().isEmpty());
    }
    // Kept as the program names it.
    EXPECT_EQ(f2->L_Einspanngrad->text(), QStringLiteral("Einspanngrad (Xm)"));
    EXPECT_NE(f2->GrB_Schiene->parentWidget(), static_cast<QWidget*>(f2));
}
