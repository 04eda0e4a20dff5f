// The language commands of the main window from a prepared position: every
// list keeps the entry the user chose, the inputs and loads of the design
// state and the rows of the load grid stay, no table row is written, and the
// texts on screen are those of the language picked last.
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "widgets/CategoryPanel.h"
#include "widgets/VclControls.h"
#include "design/Defaults.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/BracketRows.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/PageRows.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "project/DataModule.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;

namespace {

// Takes the place of the real data module. Each overridden update, rewrite or insert appends a
// short tag to writes and does nothing else, so a test can clear the list, switch the language and
// then demand that the joined tags are empty. Methods of the base class that are not overridden
// here still run as they are.
class WriteRecorder : public TDataModule1 {
public:
    QStringList writes;
    void Update_Menu02_Schieneschraube() override { writes << "Update02"; }
    void Update_Menu03_Beton() override { writes << "Update03"; }
    void Update_Menu04_Bewehrung() override { writes << "Update04"; }
    void Update_Menu05_Zulagebewehrung() override { writes << "Update05"; }
    void Update_Menu06_Rbewehrung() override { writes << "Update06"; }
    void Update_Menu07_Belastung() override { writes << "Update07"; }
    void UpdateRows_Menu07_LastGrid() override { writes << "UpdateRows07"; }
    void RewriteRows_Menu07_LastGrid() override { writes << "RewriteRows07"; }
    void InsertRow_Menu07_LastGrid() override { writes << "InsertRow07"; }
    void Insert_Menu01_Projektverwaltung() override { writes << "Insert01P"; }
    void Insert_Menu01_Position() override { writes << "Insert01"; }
    void Insert_Menu02_Schieneschraube() override { writes << "Insert02"; }
    void Insert_Menu03_Beton() override { writes << "Insert03"; }
    void Insert_Menu04_Bewehrung() override { writes << "Insert04"; }
    void Insert_Menu05_Zulagebewehrung() override { writes << "Insert05"; }
    void Insert_Menu06_Rbewehrung() override { writes << "Insert06"; }
    void Insert_Menu07_Belastung() override { writes << "Insert07"; }
    // These two are emptied and leave no tag, so calls to them do not count as table writes in the
    // comparisons.
    void CreateScratchProject() override {}
    void CloseConnection() override {}
};

// What a switch must leave as it found it: the chosen entry of every list,
// the inputs and load table of the design state, the load grid's cells.
struct Kept {
    // One index per combo box, in the order of Lists(). Indices are kept rather than texts because
    // the texts are meant to change with the language.
    QList<int> listIndices;
    // Integers, flags and choices are cast to float so that they share one list with the real
    // measures. A position in the list has a meaning only through the order in Snapshot().
    QList<float> inputs;
    QList<float> loads;
    QStringList gridValues; // columns 1.. of every row (names follow the language)
    // Kept beside gridValues because that list is flat and does not show where one row ends and
    // the next begins.
    int gridRows = 0;

    bool operator==(const Kept&) const = default;
};

// Turns the indices into text such as 0,5,1, so that a failed comparison prints both rows of
// numbers and the differing list can be counted off.
QString Join(const QList<int>& v)
{
    QStringList s;
    for (int i : v) s << QString::number(i);
    return s.join(',');
}

// Fixture that runs the real main window on a temporary settings folder with a recording data
// module. The order of the members matters: folder is initialised from dir, and data is declared
// before form, so it is destroyed after it. The tests prepare a position, take a Snapshot(), call
// SwitchTo() and compare with ExpectKept().
struct Switch : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    WriteRecorder data;
    std::unique_ptr<TForm00_Haupt> form;
    QStringList messages;

    // The global data module is set before the window is built, so that anything start-up sends
    // through it lands in the recorder. The seams need an existing window, yet have to be in place
    // before FormShow() runs.
    void SetUp() override
    {
        DataModule1 = &data;
        form = std::make_unique<TForm00_Haupt>(folder);
        // The argument is ignored and German is applied for any number, which gives the tests the
        // same German starting point.
        form->seams.applyLanguageTexts = [this](int) { form->ApplyTextsGerman(); };
        // Message texts are gathered in a list of the fixture. Setting this before FormShow() also
        // catches those raised while the window starts.
        form->seams.showMessage = [this](const QString& m) { messages << m; };
        form->FormShow();
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // The window goes first, while DataModule1 still points at the recorder, so code that runs
    // during its destruction finds a valid object. Only then is the global cleared, because data
    // itself dies with the fixture.
    void TearDown() override
    {
        form.reset();
        DataModule1 = nullptr;
    }
    DesignState& ds() { return form->ds; }
    TForm02_SchieneSchraube& f2() { return *Form02_SchieneSchraube; }
    TForm03_Beton& f3() { return *Form03_Beton; }
    TForm07_Belastung& f7() { return *Form07_Belastung; }
    StringGrid& grid() { return *Form07_Belastung->StrGrid; }

    // Imitates a pick by the user. The index is set first so that the handler reads the new entry,
    // and the handler is called by hand because Qt does not emit activated for a selection made in
    // code.
    static void Choose(QComboBox* list, int item, const std::function<void()>& change)
    {
        list->setCurrentIndex(item);
        change();
    }
    // 0 is German, 1 is English and any other number is Chinese. The same numbers index the text
    // arrays of the tests and are compared with ds().Language. The click methods are called
    // directly, without going through the menu actions.
    void SwitchTo(int language)
    {
        if (language == 0) form->Deutsch1Click();
        else if (language == 1) form->English1Click();
        else form->Chinesisch1Click();
    }
    // The position as a user would have set it up: KLVA 54/33-fv fixed,
    // stainless bolts on the galvanised channel, the additional concrete
    // classes with cube 40 chosen, a user-defined length.
    void PrepareChannelAndConcrete()
    {
        // The profile name carries a suffix that depends on the language (fv in German, hdg in
        // English), so this choice shows whether the entry is renamed while its index stays.
        Choose(f2().CB_Schienenprofil, 5, [&] { f2().CB_SchienenprofilChange(); });
        Choose(f2().CB_Werkstoffgute, 1, [&] { f2().CB_WerkstoffguteChange(); });
        Choose(f2().CB_TypLange, 1, [&] { f2().CB_TypLangeChange(); });
        // The flag has to be set before the list is filled, since entry 6 is picked from the
        // refilled list. The check below confirms that it is the cube 40 class.
        ds().ZusBetonEnab = 1;
        FillConcreteClasses(ds(), form->services());
        Choose(f3().CB_Beton, 6, [&] { f3().CB_BetonChange(); });
        // The expected texts are German, so this helper has to run before the first switch to
        // another language.
        ASSERT_EQ(f2().CB_Schienenprofil->currentText(), "KLVA 54/33-fv");
        ASSERT_TRUE(f3().CB_Beton->currentText().startsWith("Würfel 40")) << f3().CB_Beton->currentText().toStdString();
    }
    // Entry 2 is the continuous arrangement. The count is typed as text and taken over by the exit
    // handler, so the check on AnzahlLast proves that it reached the design state and not just the
    // edit field.
    void ContinuousLoads(int count)
    {
        Choose(f7().CB_Lasttyp, 2, [&] { f7().CB_LasttypChange(); });
        f7().E_AnzahlLast->setText(QString::number(count));
        f7().E_AnzahlLastExit();
        ASSERT_EQ(ds().AnzahlLast, count);
    }
    // Any loads typed as characteristic values, one row per position.
    void AnyCharacteristicLoads(std::initializer_list<int> xs)
    {
        Choose(f7().CB_Lasttyp, 3, [&] { f7().CB_LasttypChange(); });
        // Has to come before the cells are filled, because the values below are meant as
        // characteristic ones. The check on BemesEnable confirms that clearing the box reached the
        // design state.
        f7().ChB_Bemes->setChecked(false);
        ASSERT_EQ(ds().BemesEnable, 0);
        int r = 0;
        for (int x : xs) {
            // The first load uses the row that is already there, so a row is added only from the
            // second load on: five positions make four clicks. After the increment r is the load
            // number counted from 1.
            if (r++ > 0) f7().BitBtn_HinzufugenClick();
            // Row 0 holds the captions, so the last row is RowCount() - 1, which is the row just
            // added.
            const int row = grid().RowCount() - 1;
            // Selects the cell, writes the text and commits it, in that order, so that the commit
            // finds the cell as the current one. Mind the arguments: SelectColumns takes row then
            // column, SetCells takes column then row.
            const auto enter = [&](int col, const QString& text) {
                grid().SelectColumns(row, col);
                grid().SetCells(col, row, text);
                ASSERT_TRUE(f7().CommitGridCell());
            };
            // The values grow with the load number, so no two rows are alike and an exchange of
            // rows would show. The third load gets Ng 3, Nq 3.5 and Vyg 6.
            enter(5, QString::number(r));         // Ng
            enter(6, QString::number(r + 0.5));   // Nq
            enter(7, QString::number(2 * r));     // Vyg
            enter(11, QString::number(x));        // x
        }
        ASSERT_EQ(ds().AnzahlLast, static_cast<int>(xs.size()));
    }

    // The order fixes the positions in Kept::listIndices: the second number in a failure text
    // belongs to CB_Schienenprofil, the last one to CB_Lasttyp. Add new lists at the end to keep
    // that reading.
    QList<QComboBox*> Lists()
    {
        return {f2().CB_Material, f2().CB_Schienenprofil, f2().CB_TypLange, f2().CB_Werkstoffgute,
                f2().CB_Lange, f2().CB_Durchmesser, f3().CB_Beton, f3().CB_Vgrund,
                f3().CB_BetonRohdichte, Form05_Zulagebewehrung->CB_Verbund,
                Form05_Zulagebewehrung->CB_Bugelform, Form06_Randbewehrung->CB_RandBewehrung,
                Form06_Randbewehrung->CB_Verbund2, Form06_Randbewehrung->CB_Bugelform2,
                f7().CB_Lasttyp};
    }
    // Copies the state into plain values, so that later switches cannot alter the reference. It
    // only reads, and may be called any number of times within a test.
    Kept Snapshot()
    {
        Kept k;
        for (QComboBox* list : Lists()) k.listIndices << list->currentIndex();
        const DesignState& d = ds();
        // ResultsValid is part of the list, so a switch may neither discard a valid result nor
        // mark an outdated one as valid.
        k.inputs = {float(d.Material), float(d.Schienenprofil), float(d.ProfilesToDesign),
                    float(d.Werkstoffgute), d.ChannelLength, float(d.Betongute),
                    float(d.ZusBetonEnab), d.BetonDicke, d.BetonDeckung, d.Randabstand1,
                    d.Randabstand2, d.Randabstand3, d.Randabstand4, float(d.RandBewehrung),
                    float(d.Lasttyp), float(d.AnzahlLast), d.Lastabst, float(d.BemesEnable),
                    d.WertYG, d.WertYQ, d.VerschibDef, float(d.VerschibDefEnable),
                    float(d.ResultsValid)};
        // Runs over all kLoads slots, not just the AnzahlLast in use, so a stray write behind the
        // last load is noticed too. Each load adds nine values and then kProfiles - 1 normal
        // forces, kProfiles + 8 in all. An index from a failure text divided by that number gives
        // the load, and the remainder gives the field.
        for (std::size_t i = 0; i < kLoads; ++i) {
            for (const DesignState::PerLoad* a : {&d.KraftX1, &d.KraftVy, &d.KraftVx, &d.LastNg, &d.LastNq,
                                                  &d.LastVyg, &d.LastVyq, &d.LastVxg, &d.LastVxq})
                k.loads << (*a)[i];
            // Starts at 1, so the entries of profile index 0 are not compared.
            for (std::size_t p = 1; p < kProfiles; ++p) k.loads << d.KraftN[p][i];
        }
        k.gridRows = grid().RowCount();
        // Row 0 and column 0 are left out because captions and load names follow the language. The
        // cells are appended row by row, from left to right.
        for (int r = 1; r < grid().RowCount(); ++r)
            for (int c = 1; c < grid().ColCount(); ++c) k.gridValues << grid().Cells(c, r);
        return k;
    }
    // Reads the settings back from disk into a fresh state, so the answer does not depend on what
    // the window holds in memory.
    QString IniLanguage() const
    {
        DesignState read{};
        // A value-initialised state would hold 0, which is German. Starting from -1 keeps that
        // default from passing for a language that was read.
        read.Language = -1;
        ReadSettings(read, folder);
        return QString::number(read.Language);
    }
    // Copies the entries of the message list in their order. Calling contains() on the result
    // matches whole entries, not parts of them, so an expected message has to be given in full.
    QStringList MessageList() const
    {
        QStringList out;
        for (int i = 0; i < form->LB_Feler_Meldungen->count(); ++i)
            out << form->LB_Feler_Meldungen->item(i)->text();
        return out;
    }
};

// Compares two snapshots field by field rather than as a whole, so that a failure names the part
// that moved. The language only labels the output.
void ExpectKept(const Kept& before, const Kept& after, int language)
{
    SCOPED_TRACE(language);
    EXPECT_EQ(Join(after.listIndices).toStdString(), Join(before.listIndices).toStdString());
    EXPECT_EQ(after.inputs, before.inputs);
    // Field by field, so that a NaN or a moved value names its place.
    ASSERT_EQ(after.loads.size(), before.loads.size());
    // A slot that held NaN beforehand is passed over, since NaN is unequal even to itself. A
    // number that turned into NaN is reported: with 3 before and NaN after, the equality fails and
    // 3 is not NaN, so both conditions hold.
    for (qsizetype i = 0; i < before.loads.size(); ++i)
        if (!(after.loads[i] == before.loads[i]) && !(before.loads[i] != before.loads[i])) {
            ADD_FAILURE() << "load value " << i << ": " << before.loads[i] << " became " << after.loads[i];
            // Only the first difference is reported, because one shifted row would otherwise
            // produce a line for nearly each value that follows.
            break;
        }
    EXPECT_EQ(after.gridRows, before.gridRows);
    EXPECT_EQ(after.gridValues, before.gridValues);
}

// Combines the prepared channel and concrete with seven continuous loads, then goes through
// English and Chinese back to German.
TEST_F(Switch, RoundTripKeepsListsInputsLoadsAndWritesNoRow)
{
    PrepareChannelAndConcrete();
    ContinuousLoads(7);
    const Kept before = Snapshot();
    // Start-up and preparation may have recorded writes of their own. From here on, an entry can
    // only come from a switch.
    data.writes.clear();
    // The texts expected after each step. German comes last because the window starts in German;
    // as the first step it would change nothing, while as the last one it closes the round trip.
    struct Expected {
        int language;
        const char* profile;
        const char* grade;
        const char* arrangement;
        const char* lengthType;
    } steps[] = {
        {1, "KLVA 54/33-hdg", "Stainless steel A4-50 resp. A4-70", "Continuous", "User defined"},
        {2, "KLVA 54/33-fv", "不锈钢 A4-50 或 A4-70", "持续的", "用户定义"},
        {0, "KLVA 54/33-fv", "Edelstahl A4-50 bzw. A4-70", "regelmäßig", "Benutzerdefiniert"},
    };
    for (const Expected& e : steps) {
        SwitchTo(e.language);
        // Each step is compared with the state before the first switch, not with the previous
        // step, so small changes cannot add up unnoticed.
        ExpectKept(before, Snapshot(), e.language);
        EXPECT_EQ(data.writes.join(",").toStdString(), "") << e.language;
        EXPECT_EQ(IniLanguage(), QString::number(e.language));
        EXPECT_EQ(ds().Language, e.language);
        EXPECT_EQ(f2().CB_Schienenprofil->currentText(), QString::fromUtf8(e.profile));
        EXPECT_EQ(f2().CB_Werkstoffgute->currentText(), QString::fromUtf8(e.grade));
        // The list has to be refilled, not extended. Appending the translated entries would give
        // four here while the current text could still be right.
        EXPECT_EQ(f2().CB_Werkstoffgute->count(), 2);
        EXPECT_EQ(f7().CB_Lasttyp->currentText(), QString::fromUtf8(e.arrangement));
        EXPECT_EQ(f2().CB_TypLange->currentText(), QString::fromUtf8(e.lengthType));
        // Translating the arrangement list must not act like a new choice of arrangement, which
        // could reset the typed count or lock its field.
        EXPECT_EQ(f7().E_AnzahlLast->text(), "7");
        EXPECT_TRUE(f7().E_AnzahlLast->isEnabled());
    }
}

// Same idea for freely placed loads, where column 0 of the grid holds translated names and the
// other columns hold typed values. The reference is taken after the rows are entered, so whatever
// order the grid has then must stay.
TEST_F(Switch, AnyCharacteristicLoadsKeepRowsOrderAndValuesAndTakeTheNewNames)
{
    AnyCharacteristicLoads({400, 100, 700, 250, 550});
    const Kept before = Snapshot();
    data.writes.clear();
    const char* any[] = {"beliebige Last", "Any loads", "任意荷载"};
    const char* second[] = {"Last 2", "Load 2", "荷载 2"};
    // The current column is not a position column: the names follow anyway.
    grid().SelectColumns(3, 6);
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        ExpectKept(before, Snapshot(), language);
        EXPECT_EQ(data.writes.join(",").toStdString(), "") << language;
        EXPECT_EQ(f7().CB_Lasttyp->currentText(), QString::fromUtf8(any[language]));
        EXPECT_EQ(grid().Cells(0, 2).toStdString(), second[language]);
        // Derives the name of the fifth row from that of the second, for example Last 2 becomes
        // Last 5, so each row has to keep its own number in the translated name.
        EXPECT_EQ(grid().Cells(0, 5), QString::fromUtf8(second[language]).replace('2', '5'));
        EXPECT_EQ(ds().AnzahlLast, 5);
        EXPECT_EQ(ds().BemesEnable, 0);
    }
}

// Checks the strings that other code reads from the pages, not just the captions in view, and that
// a message already on the list reappears in the new language.
TEST_F(Switch, MessagesAndTextFieldsFollowTheLanguage)
{
    // A member thinner than the channel needs raises a plausibility message.
    f3().E_BetonDicke->setText("60");
    // Setting the text in code does not leave the field, so the exit handler is called to take
    // over the 60 mm and bring up the message.
    f3().E_BetonDickeExit();
    const char* thin[] = {"Die Betondicke ist zu klein!", "The member thickness is not enough!", "构件厚度不够 !"};
    ASSERT_TRUE(MessageList().contains(QString::fromUtf8(thin[0])));

    // Table of the text fields that the pages and the result window read.
    struct Row {
        const char* name;
        // A function rather than a stored string, since the text has to be fetched anew after each
        // switch. The name is only used in the failure output.
        std::function<QString()> read;
        // Indexed by the language number: German, English, Chinese.
        const char* text[3];
    };
    TForm05_Zulagebewehrung& f5 = *Form05_Zulagebewehrung;
    TForm06_Randbewehrung& f6 = *Form06_Randbewehrung;
    TFormErgebnis& fe = *FormErgebnis;
    const Row rows[] = {
        {"MaterialSuffixText", [&] { return ds().MaterialSuffixText; }, {"fv", "hdg", "fv"}},
        {"MaterialItemTexts 0", [&] { return f2().MaterialItemTexts[0]; }, {"feuerverzinkt", "hot dip galvanized", "热浸镀锌"}},
        {"MaterialItemTexts 1", [&] { return f2().MaterialItemTexts[1]; }, {"Edelstahl", "Stainless steel", "不锈钢"}},
        {"AllChannelsText", [&] { return f2().AllChannelsText; }, {"Alle Schienen", "All channels", "所有槽"}},
        {"LengthTypeItemTexts 0", [&] { return f2().LengthTypeItemTexts[0]; }, {"Standard", "Standard", "标准"}},
        {"SteelGradeItemTexts 0", [&] { return f2().SteelGradeItemTexts[0]; }, {"verzinkt 4.6 bzw. 8.8", "galvanised 4.6 resp. 8.8", "镀锌 4.6 或 8.8"}},
        {"SteelGradeItemTexts 1", [&] { return f2().SteelGradeItemTexts[1]; }, {"Edelstahl A4-50 bzw. A4-70", "Stainless steel A4-50 resp. A4-70", "不锈钢 A4-50 或 A4-70"}},
        {"CubeStrengthTexts 0", [&] { return f3().CubeStrengthTexts[0]; }, {"Würfel", "Cube", "立方體"}},
        {"CubeStrengthTexts 1", [&] { return f3().CubeStrengthTexts[1]; }, {" N/mm²", " MPa", " MPa"}},
        {"ConcreteConditionItemTexts 0", [&] { return f3().ConcreteConditionItemTexts[0]; }, {"gerissener Beton", "Cracked concrete", "开裂混凝土"}},
        {"ConcreteConditionItemTexts 1", [&] { return f3().ConcreteConditionItemTexts[1]; }, {"ungerissener Beton", "Uncracked concrete", "未裂化混凝土"}},
        {"BondItemTexts 0 (5)", [&] { return f5.BondItemTexts[0]; }, {"gut (VB I)", "good (VB I)", "良好 (VB I)"}},
        {"BondItemTexts 1 (5)", [&] { return f5.BondItemTexts[1]; }, {"mäßig (VB II)", "moderate (VB II)", "中等 (VB II)"}},
        {"StirrupShapeItemTexts 0 (5)", [&] { return f5.StirrupShapeItemTexts[0]; }, {"Gerade Bügel", "Straight stirrup", "直箍筋"}},
        {"StirrupShapeItemTexts 1 (5)", [&] { return f5.StirrupShapeItemTexts[1]; }, {"Bügel mit Haken", "Hooked stirrup", "钩状箍筋"}},
        {"BondItemTexts 0 (6)", [&] { return f6.BondItemTexts[0]; }, {"gut (VB I)", "good (VB I)", "良好 (VB I)"}},
        {"BondItemTexts 1 (6)", [&] { return f6.BondItemTexts[1]; }, {"mäßig (VB II)", "moderate (VB II)", "中等 (VB II)"}},
        {"StirrupShapeItemTexts 0 (6)", [&] { return f6.StirrupShapeItemTexts[0]; }, {"Gerade Bügel", "Straight stirrup", "直箍筋"}},
        {"StirrupShapeItemTexts 1 (6)", [&] { return f6.StirrupShapeItemTexts[1]; }, {"Bügel mit Haken", "Hooked stirrup", "钩状箍筋"}},
        {"EdgeReinforcementItemTexts 0", [&] { return f6.EdgeReinforcementItemTexts[0]; }, {"keine Randbewehrung Querzug", "No edge reinforcement for shear", "无剪力用的边缘钢筋"}},
        {"EdgeReinforcementItemTexts 1", [&] { return f6.EdgeReinforcementItemTexts[1]; }, {"gerade Randbewehrung ≥ ø 12 mm", "straight edge reinforcement ≥ ø 12 mm", "直边钢筋 ≥ ø 12 mm"}},
        {"EdgeReinforcementItemTexts 2", [&] { return f6.EdgeReinforcementItemTexts[2]; }, {"mit Randbewehrung und Bügel a ≤ 100 mm", "with edge reinforcement and stirrup a ≤ 100 mm", "含边缘钢筋和箍筋 a ≤ 100 mm"}},
        {"EdgeReinforcementItemTexts 3", [&] { return f6.EdgeReinforcementItemTexts[3]; }, {"Berechnung der zusätzlichen Bewehrung am Anker", "Calculation additional reinforcement at anchor", "计算锚栓的附加钢筋"}},
        {"LoadArrangementItemTexts 0", [&] { return f7().LoadArrangementItemTexts[0]; }, {"Einzellast", "Single load", "单荷载"}},
        {"LoadArrangementItemTexts 1", [&] { return f7().LoadArrangementItemTexts[1]; }, {"Lastpaar", "Pair load", "成对荷载"}},
        {"LoadArrangementItemTexts 2", [&] { return f7().LoadArrangementItemTexts[2]; }, {"regelmäßig", "Continuous", "持续的"}},
        {"LoadArrangementItemTexts 3", [&] { return f7().LoadArrangementItemTexts[3]; }, {"beliebige Last", "Any loads", "任意荷载"}},
        {"LoadNamePrefix", [&] { return f7().LoadNamePrefix; }, {"Last ", "Load ", "荷载 "}},
        {"ColumnCaptionTexts 0", [&] { return fe.ColumnCaptionTexts[0]; }, {"Bezeichnung", "Description", "描述"}},
        {"ColumnCaptionTexts 1", [&] { return fe.ColumnCaptionTexts[1]; }, {"Maximale Auslastung", "Maximum utilisation", "最大利用率"}},
        {"ColumnCaptionTexts 2", [&] { return fe.ColumnCaptionTexts[2]; }, {"Ergebnis", "Result", "结果"}},
        {"CheckTexts 10", [&] { return fe.CheckTexts[10]; }, {"Anker", "Anchor", "锚栓"}},
        {"CheckTexts 11", [&] { return fe.CheckTexts[11]; }, {"Zug - Verbindung zwischen Anker und Schiene", "Tension - Connection between anchor and channel", "拉力 - 锚栓和槽之间的连接"}},
        {"CheckTexts 12", [&] { return fe.CheckTexts[12]; }, {"Zug - Herausziehen", "Tension - Pullout failure", "拉力 - 拉出破坏"}},
        {"CheckTexts 13", [&] { return fe.CheckTexts[13]; }, {"Zug - Kegelförmiger Betonausbruch", "Tension - Concrete cone failure", "拉力 - 混凝土锥体破坏"}},
        {"CheckTexts 14", [&] { return fe.CheckTexts[14]; }, {"Quer - Anker Y", "Shear - Steel anchor failure", "剪力 - 钢锚栓破坏"}},
        {"CheckTexts 15", [&] { return fe.CheckTexts[15]; }, {"Quer - Rückwärtiger Betonausbruch", "Shear - Concrete pry -out-failure", "剪力 - 混凝土剪撬破坏"}},
        {"CheckTexts 16", [&] { return fe.CheckTexts[16]; }, {"Quer - Betonkantenbruch c", "Shear - Concrete edge failure c", "剪力 - 混凝土边缘破坏 c"}},
        {"CheckTexts 17", [&] { return fe.CheckTexts[17]; }, {"Interaktion Anker Stahl", "Interaction anchor steel", "交互锚钢"}},
        {"CheckTexts 18", [&] { return fe.CheckTexts[18]; }, {"Interaktion Anker Beton", "Interaction anchor concrete", "交互锚固混凝土"}},
        {"CheckTexts 21", [&] { return fe.CheckTexts[21]; }, {"Laststelung", "Load position", "荷载位置"}},
        {"CheckTexts 22", [&] { return fe.CheckTexts[22]; }, {"Lastpunkt", "Load point", "荷载点"}},
        {"CheckTexts 23", [&] { return fe.CheckTexts[23]; }, {"Zug - Aufbiegung der Schiene", "Tension - steel failure channel lips", "拉力 - 钢破坏槽边缘"}},
        {"CheckTexts 24", [&] { return fe.CheckTexts[24]; }, {"Zug - Schraube", "Tension - steel failure bolt", "拉力 - 钢破坏螺栓"}},
        {"CheckTexts 25", [&] { return fe.CheckTexts[25]; }, {"Quer - Schraube Y", "Shear - steel failure bolt", "剪力 - 钢破坏螺栓"}},
        {"CheckTexts 26", [&] { return fe.CheckTexts[26]; }, {"Quer - Profilschenkel Y", "Shear - steel failure channel lips", "剪力 - 钢破坏槽边缘"}},
        {"CheckTexts 27", [&] { return fe.CheckTexts[27]; }, {"Interaktion am Lastangriffspunkt", "Interaction at the load point", "在荷载点交互"}},
        {"CheckTexts 28", [&] { return fe.CheckTexts[28]; }, {"Interaktion Schraube", "Interaction bolt", "交互螺栓"}},
        {"CheckTexts 29", [&] { return fe.CheckTexts[29]; }, {"- Der Randabstand cmin vom Anker zum Betonrand c11 ist zu klein! ", "- The edge distance c11 is too small ! ", "- 边距c11太小 ! "}},
        {"CheckTexts 30", [&] { return fe.CheckTexts[30]; }, {"- Der Randabstand cmin vom Anker zum Betonrand c12 ist zu klein! ", "- The edge distance c12 is too small ! ", "- 边距c12太小 ! "}},
        {"CheckTexts 31", [&] { return fe.CheckTexts[31]; }, {"- Der Randabstand cmin vom Schienenende zum Betonrand c21-x ist zu klein! ", "- The distance c21-x from the end of the channel to the concrete edge is too small ! ", "- 槽端至混凝土边缘的距离c21-x太小 ! "}},
        {"CheckTexts 32", [&] { return fe.CheckTexts[32]; }, {"- Der Randabstand cmin vom Schienenende zum Betonrand c22-x ist zu klein! ", "- The distance c22-x from the end of the channel to the concrete edge is too small !  ", "- 槽端至混凝土边缘的距离c22-x太小 ! "}},
        {"profile 1 entry", [&] { return f2().CB_Schienenprofil->itemText(1); }, {"KLVA 28/15-fv", "KLVA 28/15-hdg", "KLVA 28/15-fv"}},
    };
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        for (const Row& r : rows)
            EXPECT_EQ(r.read(), QString::fromUtf8(r.text[language])) << r.name << " in language " << language;
        // The message must still be there after the switch, now worded in the current language,
        // although the thickness has not been entered again.
        EXPECT_TRUE(MessageList().contains(QString::fromUtf8(thin[language])))
            << MessageList().join('|').toStdString();
    }

    // Stainless: six profiles, each "-A4" in every language.
    Choose(f2().CB_Material, 1, [&] { f2().CB_MaterialChange(); });
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        // Seven is the leading entry for all channels plus the six stainless profiles, which is
        // why the loop below starts at 1.
        ASSERT_EQ(f2().CB_Schienenprofil->count(), 7) << language;
        // Unlike the fv and hdg suffix of the galvanised profiles, this one is not translated, so
        // the same ending is expected three times.
        for (int i = 1; i <= 6; ++i)
            EXPECT_TRUE(f2().CB_Schienenprofil->itemText(i).endsWith("-A4")) << language << " " << i;
        EXPECT_EQ(f2().CB_Material->currentIndex(), 1);
    }
}

// Every control caption of the input pages, the summary and the result
// window, in German after a round trip through the other two languages.
TEST_F(Switch, GermanCaptionsOfEveryPageStandAsWritten)
{
    // Passing through both other languages first means that the German captions checked below were
    // put there by a switch and are not just left from start-up.
    SwitchTo(1);
    SwitchTo(2);
    SwitchTo(0);
    TForm04_Bewehrung& f4 = *Form04_Bewehrung;
    TForm05_Zulagebewehrung& f5 = *Form05_Zulagebewehrung;
    TForm06_Randbewehrung& f6 = *Form06_Randbewehrung;
    TForm08_Ergebnis& f8 = *Form08_Ergebnis;
    TFormErgebnis& fe = *FormErgebnis;
    // Reads the caption through whichever class the control has. The parameter is a QObject
    // because the table also holds a QAction, which is not a widget. Any other type gives a
    // question mark, which matches no expected caption and so fails the test.
    const auto text = [](QObject* o) -> QString {
        if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        return "?";
    };
    struct Caption {
        QObject* control;
        const char* german;
    } captions[] = {
        {f2().GrB_Schiene, "Schiene"}, {f2().L_Material, "Material"}, {f2().L_Schienenprofil, "Schienenprofil"},
        {f2().L_TypLange, "Typ (Länge)"}, {f2().L_Lange, "Länge (mm)"}, {f2().ChB_AnzahlAnker, "Anzahl Anker"},
        {f2().L_Anbauteildicke, "Anbauteildicke"}, {f2().GrB_Schraube, "Schraube"},
        {f2().L_Werkstoffgute, "Werkstoffgüte"}, {f2().L_Durchmesser, "Durchmesser (mm)"},
        {f2().ChB_AbstMont, "Abstandsmontage"}, {f2().L_Abstand, "Abstand (mm)"},
        {f2().L_Einspanngrad, "Einspanngrad (Xm)"}, {f2().ChB_Langloch, "Langloch im Anbauteil"},
        {f2().L_Zahnschebendicke, "Zahnscheibendicke"}, {f2().L_KonsoleEinspanngrad, "Einspanngrad"},
        {f3().RB_BetonNormal, "Normalbeton"}, {f3().RB_BetonLeicht, "Leichtbeton"},
        {f3().L_Betongute, "Betongüte"}, {f3().L_BetonRohdichte, "Beton Rohdichte"},
        {f3().L_Vgrund, "Verankerungsgrund"}, {f3().L_BetonDicke, "Betondicke (mm)"},
        {f3().L_BetonDeckung, "Betondeckung (mm)"}, {f3().ChB_Randabstand1, "Randabstand (mm)"},
        {f3().ChB_Randabstand2, "Randabstand (mm)"}, {f3().ChB_Randabstand3, "Randabstand (mm)"},
        {f3().ChB_Randabstand4, "Randabstand (mm)"},
        {f4.RB_Unbewehrter, "unbewehrter Beton"}, {f4.RB_Normal, "normal bewehrter Beton"},
        {f4.RB_Dicht, "dicht bewehrter Beton"},
        {f5.ChB_Zbewehrung, "Zulagebewehrung vorhanden ?"}, {f5.L_DurchmesBug, "Durchmesser Bügel (mm)"},
        {f5.L_AnzAnker, "Anzahl je Anker"}, {f5.L_SchenkelLgZ, "minimale Schenkellänge"},
        {f5.L_Verbund, "Verbundbedinung"}, {f5.L_Bugelform, "Bügelform"},
        {f6.RB_SteckerBu, "Bügel als Stecker"}, {f6.RB_GeschloseneBu, "geschlossener Bügel"},
        {f6.L_DurchmesRand, "Durchmesser Randstab (mm)"}, {f6.L_DurchmesBug, "Durchmesser Bügel (mm)"},
        {f6.L_AnzAnker, "Anzahl je Anker"}, {f6.L_SchenkelLgQ, "minimale Schenkellänge"},
        {f6.L_Verbund2, "Verbundbedingung"}, {f6.L_Bugelform2, "Bügelform"},
        {f7().L_Lasttyp, "Lasttyp"}, {f7().ChB_Bemes, "Bemessungslasten"},
        {f7().L_WertYG, "Beiwert ständige Lasten"}, {f7().L_WertYQ, "Beiwert veränderliche Lasten"},
        {f7().L_Lastabst, "Lastabstand (mm)"}, {f7().L_AnzahlLast, "Anzahl Lasten"},
        {f7().ChB_VerschibDef, "Verschiebebereich definiren (mm)"}, {f7().BitBtn_Hinzufugen, "Hinzufügen"},
        {f7().BitBtn_Entfernen, "Entfernen"}, {f7().Anpassen1, "Anpassen"},
        {f8.L_Schiene, "Schiene"}, {f8.L_Schraube, "Schraube"}, {f8.L_BerechnungOption, "Berechnung nach Option "},
        {fe.BitBtn_Weiter, "Weiter"}, {fe.GrB_Optim, "Randabstände"}, {fe.GrB_Beschr, "Beschreibung"},
        {fe.L_Durcmesser, "Durchmesser"}, {fe.L_Gute, "Ausführung / Güte"}, {fe.L_Lange, "Länge"},
        {fe.L_Schiene, "Schiene"}, {fe.L_Schraube, "Schraube"}, {fe.L_Verfug, "Verfügbarkeit"},
        {fe.L_Lagerware, "Lagerware"},
    };
    for (const Caption& c : captions)
        EXPECT_EQ(text(c.control), QString::fromUtf8(c.german)) << c.control->objectName().toStdString();
    // Checked on its own because the table above compares captions, and this text exists as a tool
    // tip.
    EXPECT_EQ(f2().ChB_ZusSchAnker->toolTip(), "Zusätzlicher Schienenanker");
}

// Every text the windows show: captions, tool tips, list entries, the
// message list and the window caption.
QStringList TextsOnScreen()
{
    QStringList out;
    // Covers all top-level widgets of the application, hidden ones included, with their children
    // at any depth. Each text is stored with the object name in front, so a difference can be
    // traced to its control.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        out << top->objectName() + "=" + top->windowTitle();
        for (QObject* o : top->findChildren<QObject*>()) {
            const QString name = o->objectName();
            if (auto* g = qobject_cast<QGroupBox*>(o)) out << name + "=" + g->title();
            else if (auto* b = qobject_cast<QAbstractButton*>(o)) out << name + "=" + b->text();
            else if (auto* l = qobject_cast<QLabel*>(o)) out << name + "=" + l->text();
            else if (auto* a = qobject_cast<QAction*>(o)) out << name + "=" + a->text();
            // Not part of the chain above, because a control can have both a caption and a tool
            // tip and then adds two lines.
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->toolTip().isEmpty())
                out << name + " hint=" + w->toolTip();
            // Each entry is listed with its index, so a doubled, missing or moved entry changes
            // the result as well as a different wording.
            if (auto* c = qobject_cast<QComboBox*>(o))
                for (int i = 0; i < c->count(); ++i) out << name + "[" + QString::number(i) + "]=" + c->itemText(i);
            if (auto* list = qobject_cast<QListWidget*>(o))
                for (int i = 0; i < list->count(); ++i) out << name + "[" + QString::number(i) + "]=" + list->item(i)->text();
        }
    }
    return out;
}

// Picking the language that is already current must change nothing. This finds lists that are
// extended instead of refilled, messages added a second time and prefixes put before a text that
// already has them.
TEST_F(Switch, SwitchingTwiceGivesTheTextsOfSwitchingOnce)
{
    PrepareChannelAndConcrete();
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        const QStringList once = TextsOnScreen();
        const Kept kept = Snapshot();
        SwitchTo(language);
        EXPECT_EQ(TextsOnScreen(), once) << language;
        ExpectKept(kept, Snapshot(), language);
    }
}

// Three positions, the second current and renamed, a project name in the
// tree header: the switch renames nothing and keeps the second current.
TEST_F(Switch, PositionsKeepTheirNamesTheCurrentOneAndTheProjectName)
{
    TForm01_Projektverwaltung& f1 = *Form01_Projektverwaltung;
    f1.ApplyPositionList({{0, "Position 1", 1}, {0, "Wand Achse 3", 2}, {0, "Position 3", 1}});
    f1.RebuildPositionTree(QStringLiteral("Wand Achse 3"));
    // Replaces the default word in the header by a name of the user's own, which a switch has to
    // leave alone. The translated default is covered by the next test.
    f1.VST_Form01->headerItem()->setText(0, "Neubau Halle 5");
    // Row 0 of the position grid is the caption row, so row 2 is the second position. The loop
    // below relies on this starting point.
    ASSERT_EQ(f1.CurrentPositionRow, 2);
    data.writes.clear();
    const char* add[] = {"Position hinzufügen", "Add position", "添加位置"};
    const char* pieces[] = {"Stk", "#", "编号"};
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        EXPECT_EQ(f1.CurrentPositionRow, 2) << language;
        EXPECT_EQ(f1.CurrentPositionName(), "Wand Achse 3");
        EXPECT_EQ(f1.StrGrid.Cells(0, 1), "Position 1");
        EXPECT_EQ(f1.StrGrid.Cells(0, 3), "Position 3");
        EXPECT_EQ(f1.VST_Form01->headerItem()->text(0), "Neubau Halle 5");
        EXPECT_EQ(f1.VST_Form01->headerItem()->text(1).toStdString(), pieces[language]);
        // The first entry of the tree is the command for adding a position and is translated. It
        // shifts the positions by one, so the second position is item 2, whose name has to stay.
        EXPECT_EQ(f1.VST_Form01->topLevelItem(0)->text(0).toStdString(), add[language]);
        EXPECT_EQ(f1.VST_Form01->topLevelItem(2)->text(0), "Wand Achse 3");
        EXPECT_TRUE(form->windowTitle().endsWith(" - Wand Achse 3")) << form->windowTitle().toStdString();
        EXPECT_EQ(data.writes.join(",").toStdString(), "");
    }
}

// No project name is entered here, so the header shows the default word and that is translated.
// The position name beside it is data and stays Position 1 in all three languages.
TEST_F(Switch, TheDefaultProjectWordFollowsTheLanguage)
{
    const char* word[] = {"Bauvorhaben", "Construction project", "施工项目"};
    for (int language : {1, 2, 0}) {
        SwitchTo(language);
        EXPECT_EQ(Form01_Projektverwaltung->VST_Form01->headerItem()->text(0).toStdString(), word[language]);
        EXPECT_EQ(Form01_Projektverwaltung->StrGrid.Cells(0, 1), "Position 1");
    }
}

// German is already current, yet picking it again must do the full work. Each effect is first
// undone by hand, so that it can be seen to happen again.
TEST_F(Switch, TheCurrentLanguageStillCollapsesChecksAndWritesTheSettings)
{
    form->CategoryPanel2->expand();
    ASSERT_FALSE(form->CategoryPanel2->collapsed());
    // The removal has to succeed, which also proves that start-up wrote the file. Reading 0
    // afterwards then means that the pick wrote it anew.
    ASSERT_TRUE(QFile::remove(SettingsFilePath(folder)));
    // An entry no check would produce. It disappears only if the message list is cleared and built
    // again.
    form->LB_Feler_Meldungen->addItem("left over");
    form->Deutsch1Click();
    EXPECT_TRUE(form->CategoryPanel2->collapsed());
    EXPECT_EQ(IniLanguage(), "0");
    EXPECT_FALSE(MessageList().contains("left over"));
    EXPECT_TRUE(form->windowTitle().startsWith("Veltrino Ankerschienen Bemessungsprogramm Brevanto v"));
    // The tree rebuild appends the project file and the current position.
    EXPECT_TRUE(form->windowTitle().contains(", Datei - ")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->windowTitle().endsWith(".qzp - Position 1")) << form->windowTitle().toStdString();
}

TEST_F(Switch, CheckMarksFollowTheLastPick)
{
    // Reads the three marks in the order German, English, Chinese, so each comparison also shows
    // that the previous mark has been removed.
    const auto marks = [this] {
        return QList<bool>{form->Deutsch1->isChecked(), form->English1->isChecked(),
                           form->Chinesisch1->isChecked()};
    };
    // None before the first pick, whatever language the settings gave.
    EXPECT_EQ(marks(), QList<bool>({false, false, false}));
    // Uses trigger() rather than the click method, so the path from the menu action to its handler
    // is tested as well.
    form->English1->trigger();
    EXPECT_EQ(marks(), QList<bool>({false, true, false}));
    form->Chinesisch1->trigger();
    EXPECT_EQ(marks(), QList<bool>({false, false, true}));
    form->Deutsch1->trigger();
    EXPECT_EQ(marks(), QList<bool>({true, false, false}));
}

// Compares the calculated point first and then the position of the menu that was really opened, so
// an error in the formula can be told from one in opening it.
TEST_F(Switch, MenuOpensBelowTheButtonFromTheWindowsOuterCorner)
{
    // Moves the window off the screen origin, because at 0, 0 a mix-up of window and screen
    // coordinates would not show. The events are processed so that the frame geometry is up to
    // date before it is read.
    form->move(120, 80);
    QApplication::processEvents();
    // The frame geometry includes title bar and border, unlike geometry(). With a left edge at
    // 120, the expected x is 120 + 464 + 8 = 592.
    const QRect outer = form->frameGeometry();
    // Button at 464 in the tool bar; tool bar 50 px high; the menu 8 px to
    // the right of the button and 20 px below the tool bar.
    const QPoint expected(outer.left() + 464 + 8, outer.top() + form->SpBtn_Lng->y() + 50 + 20);
    EXPECT_EQ(form->LanguageMenuPoint(), expected);
    form->SpBtn_Lng->click();
    // Reached only after the click has returned, so the menu has to be opened without waiting for
    // a choice.
    EXPECT_TRUE(form->PopupMenu_Lng->isVisible());
    EXPECT_EQ(form->PopupMenu_Lng->pos(), expected);
    // An open popup would keep grabbing the input, so it is closed before the window is torn down.
    form->PopupMenu_Lng->close();
}

} // namespace

// Covers the names in both grids: rows that are on screen during a switch, and rows with German
// names that are loaded while English is current.
TEST_F(Switch, EveryLoadAndBoltRowOnScreenTakesTheNewNames)
{
    const char* loadPrefix[] = {"Last ", "Load ", "荷载 "};
    // The trailing space belongs to the prefix. The bolt grid shows the bare prefix in its corner
    // cell and the prefix plus number in the rows, for example Bolt number 2.
    const char* boltPrefix[] = {"Schrauben Nr. ", "Bolt number ", "螺栓数量 "};
    StringGrid& bolts = *Form09_3_Konsolenabmessungen->StrGrid_3_Kon;
    // Row counts are given without the caption row, hence the + 1. They are asserted before the
    // cells are read, so a missing row is reported as a wrong count.
    const auto expectNames = [&](int language, int loadRows, int boltRows) {
        SCOPED_TRACE(language);
        const QString load = QString::fromUtf8(loadPrefix[language]);
        const QString bolt = QString::fromUtf8(boltPrefix[language]);
        ASSERT_EQ(grid().RowCount(), loadRows + 1);
        for (int r = 1; r <= loadRows; ++r) EXPECT_EQ(grid().Cells(0, r), load + QString::number(r));
        ASSERT_EQ(bolts.RowCount(), boltRows + 1);
        EXPECT_EQ(bolts.Cells(0, 0), bolt);
        for (int r = 1; r <= boltRows; ++r) EXPECT_EQ(bolts.Cells(0, r), bolt + QString::number(r));
    };
    // Rows made in German: two default bolts of the general bracket, two
    // any loads.
    form->KonsoleV3Click();
    AnyCharacteristicLoads({100, 300});
    expectNames(0, 2, 2);
    // The extra 1 at the end leaves English current, so the German names loaded below differ from
    // the language on screen.
    for (int language : {1, 2, 0, 1}) {
        SwitchTo(language);
        expectNames(language, 2, 2);
    }
    // Rows stored by a session in another language, shown after the switch.
    BracketRowAccess(ds(), form->services())
        .ApplyBoltGrid({{{}, "Schrauben Nr. 1", 30}, {{}, "Schrauben Nr. 2", 90}, {{}, "Schrauben Nr. 3", 170}});
    // One row serves as a pattern and is copied into both places of the list. The second copy then
    // gets its own name and position.
    Menu07LastGridRow stored;
    stored.LastNames = QStringLiteral("Last 1");
    stored.KraftX1 = stored.KraftX2 = 100;
    QList<Menu07LastGridRow> loads{stored, stored};
    loads[1].LastNames = QStringLiteral("Last 2");
    loads[1].KraftX1 = loads[1].KraftX2 = 300;
    PageRows(ds(), form->services(), {}).ApplyMenu07LastGridToPages(loads, 2);
    // The stored names must not come through: two loads and now three bolts have to carry English
    // names, although the rows were supplied with German ones.
    expectNames(1, 2, 3);
}
