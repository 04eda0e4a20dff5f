// Texts of the reinforcement, supplementary and edge reinforcement pages in
// the three languages: list items kept by index across a switch, the exact
// German captions and the special signs.
#include "app/LanguageTexts.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/PageControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace brevanto;

namespace {

QStringList Items(const QComboBox* list)
{
    QStringList items;
    // Index order is kept, so comparing the result with an expected list checks the number and the
    // order of the items as well as their texts.
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Decodes the literals as UTF-8, so umlauts, signs such as ≥ and the Chinese texts compare
// character by character.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The members initialise in the order they are declared, and each builds on the ones above it:
// fake takes ds, sv takes pages and fake, context takes ds and sv, and the three forms take
// context. Keep that order when adding a member. The one fake fills four of the service slots.
// GoogleTest creates a fresh fixture for each test, so no language or selection carries over.
struct ReinforcementPageTexts : ::testing::Test {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    PageControlServices pages;
    Services sv{pages, fake, fake, fake, fake};
    PageContext context{*ds, sv, nullptr, nullptr, nullptr};
    TForm04_Bewehrung form04{context, pages};
    TForm05_Zulagebewehrung form05{context, pages};
    TForm06_Randbewehrung form06{context, pages};

    void SetUp() override
    {
        form04.InitPage();
        form05.InitPage();
        form06.InitPage();
    }
    // A language switch takes two steps here: the texts are applied to all three forms, then the
    // lists of form05 and form06 are rebuilt. The tests read captions and items only after both.
    void apply(int language)
    {
        ApplyLanguageTexts(*ds, language, 1, {&form04, &form05, &form06});
        form05.RebuildLanguageLists();
        form06.RebuildLanguageLists();
    }
};

} // namespace

TEST_F(ReinforcementPageTexts, ListsTakeTheTextsOfTheLanguageAndKeepTheirItem)
{
    // One expected list serves two controls for bond and for shape, so form05 and form06 must
    // offer identical items there.
    struct Case {
        int language;
        QStringList bond, shape, kinds;
    } const cases[] = {
        {0,
         {U("gut (VB I)"), U("mäßig (VB II)")},
         {U("Gerade Bügel"), U("Bügel mit Haken")},
         {U("keine Randbewehrung Querzug"), U("gerade Randbewehrung ≥ ø 12 mm"),
          U("mit Randbewehrung und Bügel a ≤ 100 mm"),
          U("Berechnung der zusätzlichen Bewehrung am Anker")}},
        {1,
         {U("good (VB I)"), U("moderate (VB II)")},
         {U("Straight stirrup"), U("Hooked stirrup")},
         {U("No edge reinforcement for shear"), U("straight edge reinforcement ≥ ø 12 mm"),
          U("with edge reinforcement and stirrup a ≤ 100 mm"),
          U("Calculation additional reinforcement at anchor")}},
        {2,
         {U("良好 (VB I)"), U("中等 (VB II)")},
         {U("直箍筋"), U("钩状箍筋")},
         {U("无剪力用的边缘钢筋"), U("直边钢筋 ≥ ø 12 mm"), U("含边缘钢筋和箍筋 a ≤ 100 mm"),
          U("计算锚栓的附加钢筋")}},
    };
    // None of these is the first item, so a rebuild that falls back to index 0 or clears the
    // selection to -1 fails the index checks below.
    form05.CB_Verbund->setCurrentIndex(1);
    form06.CB_Bugelform2->setCurrentIndex(1);
    form06.CB_RandBewehrung->setCurrentIndex(2);
    // The languages run 0, 1, 2, 0, 1, 2, so the second round also covers the step from 2 back to
    // 0. A rebuild that appended items instead of replacing them would fail the list comparison.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            apply(c.language);
            EXPECT_EQ(Items(form05.CB_Verbund), c.bond) << c.language;
            EXPECT_EQ(Items(form06.CB_Verbund2), c.bond) << c.language;
            EXPECT_EQ(Items(form05.CB_Bugelform), c.shape) << c.language;
            EXPECT_EQ(Items(form06.CB_Bugelform2), c.shape) << c.language;
            EXPECT_EQ(Items(form06.CB_RandBewehrung), c.kinds) << c.language;
            EXPECT_EQ(form05.CB_Verbund->currentIndex(), 1);
            EXPECT_EQ(form06.CB_Bugelform2->currentIndex(), 1);
            EXPECT_EQ(form06.CB_RandBewehrung->currentIndex(), 2);
        }
    }
    // The signs are the exact characters, not look-alikes.
    const QString bar = form06.EdgeReinforcementItemTexts[1];
    // The loop ended on language 2, so these item texts are the Chinese ones: ≥ is U+2265 and ø is
    // U+00F8, the letter.
    EXPECT_TRUE(bar.contains(QChar(0x2265)) && bar.contains(QChar(0x00F8)));
    EXPECT_TRUE(form06.EdgeReinforcementItemTexts[2].contains(QChar(0x2264)));
    // Here the whole label is the single sign U+2205, a different character from the ø in the list
    // items.
    EXPECT_EQ(form05.Label1->text(), QString(QChar(0x2205)));
    EXPECT_EQ(form06.Label5->text(), QString(QChar(0x2205)));
}

TEST_F(ReinforcementPageTexts, GermanCaptionsStandAsWritten)
{
    struct Case {
        QObject* control;
        const char* text;
    } const cases[] = {
        {form04.RB_Unbewehrter, "unbewehrter Beton"},
        {form04.RB_Normal, "normal bewehrter Beton"},
        {form04.RB_Dicht, "dicht bewehrter Beton"},
        {form05.ChB_Zbewehrung, "Zulagebewehrung vorhanden ?"},
        {form05.L_DurchmesBug, "Durchmesser Bügel (mm)"},
        {form05.L_AnzAnker, "Anzahl je Anker"},
        {form05.L_SchenkelLgZ, "minimale Schenkellänge"},
        {form05.L_Verbund, "Verbundbedinung"},
        {form05.L_Bugelform, "Bügelform"},
        {form06.RB_SteckerBu, "Bügel als Stecker"},
        {form06.RB_GeschloseneBu, "geschlossener Bügel"},
        {form06.L_DurchmesBug, "Durchmesser Bügel (mm)"},
        {form06.L_AnzAnker, "Anzahl je Anker"},
        {form06.L_SchenkelLgQ, "minimale Schenkellänge"},
        {form06.L_Verbund2, "Verbundbedingung"},
        {form06.L_Bugelform2, "Bügelform"},
    };
    // Radio buttons and check boxes answer as QAbstractButton; anything else in the table has to
    // be a QLabel, because the second cast is used without a null check.
    const auto caption = [](QObject* o) {
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        return qobject_cast<QLabel*>(o)->text();
    };
    // Passing through English first shows that the German captions come from apply(0) and are not
    // left over from InitPage. A caption that reads the same in both languages therefore can't
    // join the table.
    apply(1);
    for (const Case& c : cases) EXPECT_NE(caption(c.control), U(c.text)) << c.text;
    apply(0);
    for (const Case& c : cases) EXPECT_EQ(caption(c.control), U(c.text)) << c.text;
}

TEST_F(ReinforcementPageTexts, EveryRowOfThesePagesHasItsTargetInEveryLanguage)
{
    int rows = 0;
    for (const LanguageText& t : LanguageTextTable()) {
        const bool ours = std::strcmp(t.window, "Form04_Bewehrung") == 0
                          || std::strcmp(t.window, "Form05_Zulagebewehrung") == 0
                          || std::strcmp(t.window, "Form06_Randbewehrung") == 0;
        if (!ours) continue;
        ++rows;
        for (int language = 0; language < 3; ++language)
            EXPECT_STRNE(t.text(language), "") << t.target;
        // Field rows need their three texts but are not looked up as controls.
        if (t.kind == TextKind::Field) continue;
        // The filter above leaves three possible windows, so the last branch can only be
        // Form06_Randbewehrung.
        const PageForm* page = std::strcmp(t.window, "Form04_Bewehrung") == 0 ? static_cast<PageForm*>(&form04)
                               : std::strcmp(t.window, "Form05_Zulagebewehrung") == 0
                                   ? static_cast<PageForm*>(&form05)
                                   : static_cast<PageForm*>(&form06);
        EXPECT_NE(page->namedControl(QString::fromUtf8(t.target)), nullptr) << t.target;
    }
    // If no row matched the window names, the loop would check nothing and still pass; this count
    // prevents that.
    EXPECT_GT(rows, 0);
}
