// The language texts of the main window, the shell windows and the
// messages: exact texts per language, nothing left over from the previous
// language, the edition's home-page hint.
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "widgets/CategoryPanel.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace brevanto;

namespace {

enum { de = 0, en = 1, zh = 2 };

struct Texts : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<TForm00_Haupt> form;
    void SetUp() override { form = std::make_unique<TForm00_Haupt>(dir.path() + "/"); }
    void apply(int language, int firmaNom = 1)
    {
        ApplyLanguageTexts(form->ds, language, firmaNom, {form.get()});
    }
};

struct MainWindowText {
    const char* name;
    int language;
    std::function<QString(TForm00_Haupt&)> read;
    QString expected;
};

} // namespace

TEST_F(Texts, MainWindowAndMessagesGetTheExactTextOfTheirLanguage)
{
    const MainWindowText cases[] = {
        {"title de", de, [](auto& f) { return f.ds.ProgramTitleText; },
         "Veltrino Ankerschienen Bemessungsprogramm Brevanto v"},
        {"file caption en", en, [](auto& f) { return f.ds.FileCaptionText; }, ", file- "},
        {"file caption zh", zh, [](auto& f) { return f.ds.FileCaptionText; },
         QString::fromUtf8("，文件-")},
        {"open hint de", de, [](auto& f) { return f.SpBtn_PrjOpen->toolTip(); },
         QString::fromUtf8("Projekt öffnen")},
        {"dxf hint en", en, [](auto& f) { return f.SpBtn_Dxf->toolTip(); },
         QString::fromUtf8("Save as … (dxf-file)")},
        {"bracket menu zh", zh, [](auto& f) { return f.KonsoleV3->text(); },
         QString::fromUtf8("用户定义锚板")},
        {"long form de", de, [](auto& f) { return f.Langform->text(); }, "Langausdruck"},
        {"short form en", en, [](auto& f) { return f.Kurzform->text(); }, "Short print out"},
        {"panel 5 de", de, [](auto& f) { return f.CategoryPanel5->caption(); },
         "Zulagebewehrung Zug"},
        {"panel 10 en", en, [](auto& f) { return f.CategoryPanel10->caption(); }, "Loads"},
        {"plan view zh", zh, [](auto& f) { return f.ds.TitlePlanView; },
         QString::fromUtf8("顶视图")},
        // Trailing blanks belong to the text.
        {"spacing too small de", de, [](auto& f) { return f.ds.MsgAnchorSpacingTooSmall; },
         "Der Abstand der Anker ist zu klein! "},
        {"spacing too big en", en, [](auto& f) { return f.ds.MsgAnchorSpacingTooLarge; },
         "The anchor spacing is too big! "},
        // Typos stand as the program shows them.
        {"no bolt for spacing en", en, [](auto& f) { return f.ds.MsgNoBoltForSpacing; },
         "No bolt available for hte given spacing, edge distances and attachment part "
         "thickness!"},
        {"bolt position en", en, [](auto& f) { return f.ds.MsgBoltPositionWrong; },
         "Not screw position correctly!"},
        // Equal German texts, different English texts, separate fields.
        {"outside rail de", de, [](auto& f) { return f.ds.MsgLoadsOutsideRail; },
         QString::fromUtf8("Es befinden sich Lasten außerhalb der Schiene!")},
        {"outside channel de", de, [](auto& f) { return f.ds.MsgLoadsOutsideChannel; },
         QString::fromUtf8("Es befinden sich Lasten außerhalb der Schiene!")},
        {"outside rail en", en, [](auto& f) { return f.ds.MsgLoadsOutsideRail; },
         "There are loads outside the rail!"},
        {"outside channel en", en, [](auto& f) { return f.ds.MsgLoadsOutsideChannel; },
         "There are loads located outside the channel!"},
        {"bracket right zh", zh, [](auto& f) { return f.ds.MsgBracketBeyondMemberRight; },
         QString::fromUtf8("锚板位置超过了结构构件的最右侧")},
        {"save question de", de, [](auto& f) { return f.ds.MsgSaveProject; },
         "Soll das bearbeitete Projekt gespeichert werden ?"},
    };
    for (const auto& c : cases) {
        apply(c.language);
        EXPECT_EQ(c.read(*form), c.expected) << c.name;
    }
}

TEST_F(Texts, EveryTargetOfTheMainWindowExists)
{
    for (const LanguageText& t : LanguageTextTable()) {
        if (QLatin1String(t.window) != QLatin1String("Form00_Haupt")) continue;
        if (t.kind == TextKind::Field) continue; // a text field of the window itself
        EXPECT_NE(form->findChild<QObject*>(QLatin1String(t.target)), nullptr) << t.target;
    }
}

TEST_F(Texts, EveryMessageFieldHasATextInEveryLanguage)
{
    for (int language : {de, en, zh}) {
        apply(language);
        const DesignState& ds = form->ds;
        const QString fields[] = {
            ds.MsgNoBoltForLoadDistance, ds.MsgLoadsOutsideRail, ds.MsgBoltPositionWrong,
            ds.MsgAnchorSpacingTooSmall, ds.MsgAnchorSpacingTooLarge,
            ds.MsgEdgeReinforcementNeedsEdge, ds.MsgNoBoltForSpacing, ds.MsgSaveProject,
            ds.MsgLoadsOutsideChannel, ds.MsgMemberTooThin, ds.MsgSlidingRangeTooLarge,
            ds.MsgTensionReinforcementLegTooLong, ds.MsgShearReinforcementLegTooLong,
            ds.MsgBracketBeyondMemberLeft, ds.MsgBracketBeyondMemberRight};
        for (const QString& f : fields) EXPECT_FALSE(f.trimmed().isEmpty()) << language;
    }
}

TEST_F(Texts, SwitchingLanguageLeavesNoTextOfThePreviousOne)
{
    auto snapshot = [this] {
        QStringList all;
        for (QObject* o : form->findChildren<QObject*>()) {
            if (auto* b = qobject_cast<QToolButton*>(o)) all << b->objectName() + b->toolTip();
            if (auto* a = qobject_cast<QAction*>(o)) all << a->objectName() + a->text();
            if (auto* p = qobject_cast<CategoryPanel*>(o)) all << p->objectName() + p->caption();
        }
        const DesignState& ds = form->ds;
        all << ds.ProgramTitleText << ds.FileCaptionText << ds.TitleFrontView
            << ds.MsgSaveProject << ds.MsgMemberTooThin << ds.MsgBoltPositionWrong;
        return all;
    };
    apply(en);
    const QStringList englishOnce = snapshot();
    for (int first : {de, zh}) {
        SetUp();
        apply(first);
        apply(en);
        EXPECT_EQ(snapshot(), englishOnce) << "after language " << first;
    }
    apply(de);
    apply(de);
    const QStringList germanTwice = snapshot();
    SetUp();
    apply(de);
    EXPECT_EQ(snapshot(), germanTwice);
}

TEST_F(Texts, HomePageHintFollowsTheEdition)
{
    apply(de, 3);
    EXPECT_EQ(form->SpBtn_WWW->toolTip(), "jvu - Homepage");
    apply(de, 2);
    EXPECT_EQ(form->SpBtn_WWW->toolTip(), "Veltrino - Homepage");
    apply(zh, 1);
    EXPECT_EQ(form->SpBtn_WWW->toolTip(), QString::fromUtf8("Veltrino - 主页"));
    // Any other edition leaves the hint as it was.
    apply(en, 4);
    EXPECT_EQ(form->SpBtn_WWW->toolTip(), QString::fromUtf8("Veltrino - 主页"));
    SetUp();
    apply(en, 4);
    EXPECT_TRUE(form->SpBtn_WWW->toolTip().isEmpty());
}

TEST_F(Texts, ALanguageOutsideZeroToTwoChangesNothing)
{
    apply(en);
    apply(3);
    EXPECT_EQ(form->ds.MsgSaveProject, "Save the project ?");
    EXPECT_EQ(form->SpBtn_Calc->toolTip(), "Calculate");
}

TEST_F(Texts, TheMainWindowsRoutinesEachSetTheirLanguage)
{
    form->ApplyTextsChinese();
    EXPECT_EQ(form->SpBtn_Calc->toolTip(), QString::fromUtf8("计算"));
    form->ApplyTextsGerman();
    EXPECT_EQ(form->SpBtn_Calc->toolTip(), "Berechnen");
    EXPECT_EQ(form->ds.TitleSectionView, "Schnitt");
    form->ApplyTextsEnglish();
    EXPECT_EQ(form->SpBtn_Calc->toolTip(), "Calculate");
    EXPECT_EQ(form->CategoryPanel3->caption(), "Concrete, Concrete dimension");
}
