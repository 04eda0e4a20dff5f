// The page kit: key filters, decimal normalising, the two number formats
// under a German and the C locale, the conversion of edit texts, the radio
// rule, the commit reset and the data module's write guard.
#include "pages/common/PageKit.h"

#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "project/DataModule.h"
#include "pages/support/LocaleScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "pages/support/LocaleScope.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace brevanto;

namespace {

// googletest builds a new fixture object for each test, so scratch fields, messages and flags that
// one test sets in the state don't reach the next one.
struct KitTest : ::testing::Test {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
};

// Sends one key press per character straight to the widget, with key code 0, so the character
// travels in the event's text alone. sendEvent returns after delivery, so the edit can be compared
// right after the call.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

TEST_F(KitTest, CheckNumberKeyAllowsOneSeparatorAndALeadingSignOnly)
{
    // The reject column is the expected ScratchInt: 0 lets the key in, 1 refuses it. Point and
    // comma count as the same separator, so "," into "1.5" gives 1 although that text holds no
    // comma.
    struct Case {
        const char* key;
        const char* text;
        int reject;
    } cases[] = {
        {"-", "", 0},     {"+", "", 0},     {"-", "1", 1},   {"+", "-", 1},
        {".", "1,5", 1},  {",", "1.5", 1},  {".", "12", 0},  {",", "12", 0},
        {".", "", 0},     {"5", "1,5", 0},
    };
    for (const Case& c : cases) {
        // Filled before each round so that the isEmpty test below shows the call itself clearing
        // the text.
        ds->ScratchText = QStringLiteral("left over");
        CheckNumberKey(*ds, QString::fromLatin1(c.key), QString::fromLatin1(c.text));
        EXPECT_EQ(ds->ScratchInt, c.reject) << c.key << " into " << c.text;
        EXPECT_TRUE(ds->ScratchText.isEmpty());
    }
}

TEST_F(KitTest, NormalizeDecimalTextUnderBothLocales)
{
    // Two changes are covered: the other locale's separator is swapped, and a zero goes before a
    // leading separator but after a sign. Under de_DE "-.5" becomes "-0,5"; "7" needs neither and
    // stays.
    struct Case {
        const char* locale;
        const char* in;
        const char* out;
    } cases[] = {
        {"de_DE", ".5", "0,5"},   {"de_DE", "-.5", "-0,5"}, {"de_DE", "+.5", "+0,5"},
        {"de_DE", "1.25", "1,25"}, {"C", "1,25", "1.25"},    {"C", ",5", "0.5"},
        {"C", "-,5", "-0.5"},      {"C", "7", "7"},
    };
    for (const Case& c : cases) {
        // The scope has to span both the normalising and the parsing below, because both depend on
        // the locale's decimal separator.
        LocaleScope scope(c.locale);
        ds->ScratchText = QString::fromLatin1(c.in);
        NormalizeDecimalText(*ds);
        EXPECT_EQ(ds->ScratchText, QString::fromLatin1(c.out)) << c.locale << " " << c.in;
        double v = 0;
        EXPECT_TRUE(ParseNumber(ds->ScratchText, v)) << c.in;
    }
}

TEST_F(KitTest, KeyFiltersByKind)
{
    struct Case {
        KeyFilter kind;
        char16_t key;
        const char* text;
        bool accepted;
    } cases[] = {
        {KeyFilter::Integer, u'7', "", true},        {KeyFilter::Integer, 8, "1", true},
        {KeyFilter::Integer, u'.', "1", false},      {KeyFilter::Integer, u'-', "", false},
        {KeyFilter::Integer, 0x16, "", false},       {KeyFilter::Decimal, u'-', "", true},
        {KeyFilter::Decimal, u'-', "1", false},      {KeyFilter::Decimal, u',', "1.", false},
        {KeyFilter::Decimal, u'a', "", false},       {KeyFilter::Decimal, 0x16, "", false},
        {KeyFilter::SignedInteger, u'-', "", true},  {KeyFilter::SignedInteger, u'.', "", false},
        {KeyFilter::Grid, u'\r', "", true},          {KeyFilter::Grid, u'.', "1.", true},
        {KeyFilter::Grid, u'x', "", false},          {KeyFilter::AcceptAll, u'x', "", true},
    };
    // A separator refused by a whole-number kind is said, never left out
    // silently ("62,5" would read as 625); any other refused key is not.
    QStringList warnings;
    SetWarningBoxForTesting([&](const QString& m) { warnings << m; });
    ds->MsgWholeNumbersOnly = QStringLiteral("Nur ganze Zahlen");
    for (const Case& c : cases) {
        QLineEdit edit(QString::fromLatin1(c.text));
        // FilterKey takes the key by reference and sets it to 0 when it refuses it. The copy keeps
        // c.key intact for the expectations below.
        char16_t key = c.key;
        warnings.clear();
        FilterKey(*ds, c.kind, &edit, key);
        EXPECT_EQ(key != 0, c.accepted) << int(c.kind) << " key " << int(c.key) << " in " << c.text;
        const bool said = (c.kind == KeyFilter::Integer || c.kind == KeyFilter::SignedInteger)
                          && (c.key == u'.' || c.key == u',');
        // Comparing whole lists also catches a message said twice. Decimal refusing "," into "1."
        // has to leave the list empty.
        EXPECT_EQ(warnings, said ? QStringList{"Nur ganze Zahlen"} : QStringList{})
            << int(c.kind) << " key " << int(c.key);
    }
    // The hook holds a reference to the local list, so it has to go before the test returns.
    SetWarningBoxForTesting({});
}

TEST_F(KitTest, SignTypedOverTheWholeSelectionStandsOnceAndDoesNotConvert)
{
    VclEdit edit;
    edit.setText(QStringLiteral("1,5"));
    InstallNumberEdit(&edit, KeyFilter::Decimal, *ds);
    // The sign will replace the selected text, so the filter must judge what is left without the
    // selection. Unselected, a "-" behind existing digits is refused, as the table above has it
    // for "1".
    edit.selectAll();
    Type(&edit, QStringLiteral("-"));
    EXPECT_EQ(edit.text(), QStringLiteral("-"));
    QStringList boxes;
    SetErrorBoxForTesting([&](const QString& m) { boxes << m; });
    // A lone "-" passes the key filter as the start of a number but doesn't convert. The read then
    // gives no value, shows one box and puts the third argument back into the edit.
    EXPECT_FALSE(ReadDecimalEdit(*ds, &edit, QStringLiteral("1,5")).has_value());
    SetErrorBoxForTesting({});
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("1,5")); // the stored value is back
}

TEST_F(KitTest, PasteIsRejectedByTheIntegerFilter)
{
    VclEdit edit;
    edit.setText(QStringLiteral("12"));
    InstallNumberEdit(&edit, KeyFilter::Integer, *ds);
    // Ctrl+V arrives as a key press with the text 0x16, which the filter judges like any other
    // character and refuses, so the edit doesn't get to paste.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(&edit, &paste);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    // The separator is refused with a word (the box stops the typing there).
    QStringList warnings;
    SetWarningBoxForTesting([&](const QString& m) { warnings << m; });
    Type(&edit, QStringLiteral("3."));
    SetWarningBoxForTesting({});
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(KitTest, FixedFormatRoundsToSignificantDigitsFirst)
{
    // The value is rounded to precision significant digits first and written with digits decimals
    // afterwards: 1234.567 with 5 and 2 becomes 1234.6 and then "1234.60", not "1234.57". Whole
    // parts longer than the precision turn to exponent form, as 1000000 with 6 does, and a
    // negative value rounded to zero loses its sign.
    struct Case {
        const char* locale;
        double value;
        int precision, digits;
        const char* text;
    } cases[] = {
        {"de_DE", 1234.567, 5, 2, "1234,60"},
        {"C", 1234.567, 5, 2, "1234.60"},
        {"de_DE", 1.35f, 6, 2, "1,35"},
        {"de_DE", 1.0, 5, 1, "1,0"},
        {"C", 2.0, 5, 1, "2.0"},
        {"de_DE", 240.0, 6, 0, "240"},
        {"C", 9850.0f, 6, 0, "9850"},
        {"de_DE", 12345678.0, 6, 0, "1,23457E+7"},
        {"C", 1000000.0, 6, 0, "1E+6"},
        {"C", -0.001, 6, 0, "0"},
        {"C", std::numeric_limits<double>::quiet_NaN(), 6, 0, "NAN"},
        {"C", -std::numeric_limits<double>::infinity(), 6, 0, "-INF"},
    };
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits), QString::fromLatin1(c.text))
            << c.locale << " " << c.value;
    }
}

TEST_F(KitTest, GeneralFormIsTheShortestTextOfTheFloat)
{
    struct Case {
        const char* locale;
        // The type matters: widened to double, 0.1f is about 0.10000000149, so "0.1" comes out
        // only if the digits are chosen for float precision.
        float value;
        const char* text;
    } cases[] = {
        {"de_DE", 0.1f, "0,1"}, {"C", 0.1f, "0.1"}, {"de_DE", 1975.5f, "1975,5"},
        {"de_DE", 25.0f, "25"}, {"C", 150.0f, "150"},
    };
    for (const Case& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(FormatGeneral(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST_F(KitTest, GroupedTextIsNoNumberUnderTheGermanLocale)
{
    LocaleScope scope("de_DE");
    int i = 0;
    double d = 0;
    // In German the point groups digits, so "1.234" might mean 1234 or a mistyped decimal. Both
    // converters refuse it instead of choosing.
    EXPECT_FALSE(ParseInteger(QStringLiteral("1.234"), i));
    EXPECT_FALSE(ParseNumber(QStringLiteral("1.234"), d));
    EXPECT_TRUE(ParseNumber(QStringLiteral("1,25"), d));
    EXPECT_DOUBLE_EQ(d, 1.25);
    EXPECT_FALSE(ParseInteger(QString(), i));
    EXPECT_FALSE(ParseInteger(QStringLiteral("-"), i));
}

TEST_F(KitTest, EmptyEditTakesTheStoredTextBeforeConverting)
{
    QLineEdit edit;
    // Empty is treated differently from unreadable: the stored text goes into the edit first and
    // is then converted, so the caller gets 240 and no failure.
    const auto v = ReadIntegerEdit(*ds, &edit, QStringLiteral("240"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 240);
    EXPECT_EQ(edit.text(), QStringLiteral("240"));
}

TEST_F(KitTest, SilentCommitIsResetWhenAHandlerEndsByAnError)
{
    ds->SilentCommit = 1;
    // The reset object lives inside the throwing block, so unwinding runs its destructor before
    // the exception is caught. That destructor is what brings the flag from 1 to 0.
    EXPECT_ANY_THROW({
        SilentCommitReset reset(*ds);
        throw std::runtime_error("database");
    });
    EXPECT_EQ(ds->SilentCommit, 0);
}

TEST(VclRadio, RunsItsClickOnlyWhenItBecomesChecked)
{
    QWidget parent;
    // Radio buttons with the same parent exclude each other in Qt, which is how checking b
    // unchecks a. Declared after the parent, they are destroyed first and leave it no stack
    // objects to delete.
    VclRadioButton a(&parent), b(&parent);
    int clicksA = 0;
    a.OnClick = [&] { ++clicksA; };
    a.setChecked(true);
    EXPECT_EQ(clicksA, 1);
    a.setChecked(true); // already checked: nothing
    b.setChecked(true); // a becomes unchecked: nothing
    EXPECT_EQ(clicksA, 1);
    a.click();
    EXPECT_EQ(clicksA, 2);
}

namespace {
struct ConcreteCountingDataModule : TDataModule1 {
    int writes = 0;
    void Update_Menu03_Beton() override { ++writes; }
};
} // namespace

TEST(DataModuleWriteGuard, HoldsEveryPageRowWhileItLives)
{
    ConcreteCountingDataModule dm;
    // WritePageRow gets no module as an argument and finds it through this global, which therefore
    // has to be cleared again before dm goes out of scope.
    DataModule1 = &dm;
    WritePageRow(&TDataModule1::Update_Menu03_Beton);
    {
        // Guards nest. The write under them is dropped, not postponed: one write before and one
        // after the block make 2, while a late delivery would make 3.
        TDataModule1::RowWriteGuard outer(&dm);
        TDataModule1::RowWriteGuard inner(&dm);
        WritePageRow(&TDataModule1::Update_Menu03_Beton);
    }
    WritePageRow(&TDataModule1::Update_Menu03_Beton);
    DataModule1 = nullptr;
    EXPECT_EQ(dm.writes, 2);
}
