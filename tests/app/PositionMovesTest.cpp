// Moving between positions: each position shows, prints and opens as it is.
//
// A project built through the real windows: "Position 1", a channel whose
// profile is left to the design run ("Alle Schienen") with one
// characteristic load; "Position 2", its copy on a slab-top bracket;
// "Position 3", its copy with the profile KLVA 49/30 chosen. Each is
// designed and confirmed ("Weiter"), then chosen in several orders, saved
// and opened again, in German and Chinese: the drawing tab draws and names
// the profile the position's last run chose, and F2 and F3 print it
// without another run. A report asked for without a confirmed design says
// why and what to do, by key and by menu item. A file of many positions
// whose values the pages cannot take as stored names them all at Open, in
// one bounded message, by page and field.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "tests/app/support/PrintedReport.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/project/support/ProjectFileFixture.h"
#include "tests/report/support/PdfTools.h"
#include "widgets/CategoryPanel.h"
#include "widgets/VclControls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace brevanto;

namespace {

// The profiles by their number (ChannelProfile).
const char* const kProfileNames[] = {"", "28/15", "38/17", "40/25", "49/30", "54/33", "72/49", "40/22", "50/30", "52/34"};

struct PositionMoves : test::ProgramFixture {
    // The German engineer's computer: numbers typed with a decimal comma.
    LocaleScope locale{"de_DE"};
    QString project;
    int reportWindows = 0;
    // The profile each position's run chose, and how the result window named it.
    std::map<int, int> designedProfile;
    QString resultChannel;

    void SetUp() override
    {
        project = dir.path() + "/Halle.qzp";
        ASSERT_NO_FATAL_FAILURE(createProgram());
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            resultChannel = FormErgebnis->L_Schiene_Bez->text();
            FormErgebnis->BitBtn_WeiterClick();
        };
        UseProjectFile(project);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        AddPositionsAsOffered();
    }

    static void Choose(int row) { ChoosePosition(row); }
    static void Cell(int col, int row, const char* value) { TypeLoadCell(col, row, value); }

    void BuildProject()
    {
        // 1: all channels, one characteristic load Ng, Nq, Vyg, Vyq.
        Form07_Belastung->ChB_Bemes->setChecked(false);
        for (const auto& [col, value] : {std::pair{5, "12,75"}, {6, "8,5"}, {7, "3,25"}, {8, "2,4"}})
            Cell(col, 1, value);
        // 2: its copy on a slab-top bracket.
        AddAndChoosePosition();
        form->KonsoleV1Click();
        TForm10_KonsolenBelastungBase* p = Form10_1_KonsolenBelastung;
        for (const auto& [edit, field, value] :
             {std::tuple{p->E_Nd, &DesignState::KonNd, "8,25"}, {p->E_Vyd, &DesignState::KonVyd, "3,75"},
              {p->E_Vxd, &DesignState::KonVxd, "1,25"}}) {
            edit->setText(QString::fromLatin1(value));
            p->ForceExit(edit, field);
        }
        // 3: a copy of 1 with the profile chosen.
        Choose(1);
        AddAndChoosePosition();
        Form02_SchieneSchraube->CB_Schienenprofil->setCurrentIndex(ChannelProfile::P49_30);
        Form02_SchieneSchraube->CB_Schienenprofil->OnChange();
        ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 4);
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    }

    // The title of the section the drawing tab draws for the state shown.
    QString SectionTitle()
    {
        RecordingCanvas canvas;
        PaintChannelViews(form->ds, form->services().pages, canvas, 1200, 800);
        for (const Primitive& p : canvas.primitives())
            if (p.kind == Primitive::Text && p.text.startsWith(form->ds.TitleSectionView))
                return p.text;
        return {};
    }

    // Every text the drawing tab draws for the state shown, one a line.
    QString DrawnText() { return DrawnTexts().join(QLatin1Char('\n')); }

    // Both forms through F2 and F3 as PDF; false when either refused.
    bool PrintsBothForms()
    {
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        errorBoxes.clear();
        return test::PrintReportToPdf(form, Form_FR, ReportVariant::Short, path)
               && test::PrintReportToPdf(form, Form_FR, ReportVariant::Long, path) && errorBoxes.isEmpty();
    }

    // Position `row`, reached just now, shows and prints its last design.
    void ExpectAsDesigned(int row, const std::string& where)
    {
        const int profile = designedProfile.at(row);
        EXPECT_EQ(form->ds.Schienenprofil, profile) << where << ", position " << row;
        const QString title = SectionTitle();
        EXPECT_TRUE(title.contains(QStringLiteral("KLVA ") + QLatin1String(kProfileNames[profile])))
            << where << ", position " << row << ": the section is titled \"" << title.toStdString() << "\"";
        EXPECT_TRUE(PrintsBothForms()) << where << ", position " << row << ": " << errorBoxes.join('\n').toStdString();
    }
};

TEST_F(PositionMoves, EachPositionDrawsNamesAndPrintsItsDesignOnEveryRoute)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    for (const int row : {1, 2, 3}) {
        Choose(row);
        form->SpBtn_CalcClick();
        designedProfile[row] = form->ds.Schienenprofil;
        // The result window names the profile the run chose.
        EXPECT_TRUE(resultChannel.contains(QLatin1String(kProfileNames[form->ds.Schienenprofil])))
            << resultChannel.toStdString();
        ExpectAsDesigned(row, "designed");
    }
    // The load of position 1 needs a larger profile than the first one,
    // which the pages work with until a run has chosen.
    EXPECT_EQ(designedProfile[1], ChannelProfile::P54_33);
    EXPECT_EQ(designedProfile[3], ChannelProfile::P49_30);

    std::string seen;
    for (const int row : {1, 3, 2, 1, 2, 3, 1}) {
        seen += std::to_string(row);
        Choose(row);
        ExpectAsDesigned(row, "chosen in the order " + seen);
    }

    // Saved and opened again: the file holds no result, the program keeps
    // the designs of the inputs it holds.
    form->SpBtn_SaveClick();
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    ASSERT_EQ(Form01_Projektverwaltung->StrGrid.RowCount(), 4);
    ExpectAsDesigned(Form01_Projektverwaltung->CurrentPositionRow, "opened again");
    for (const int row : {2, 1, 3})
        Choose(row), ExpectAsDesigned(row, "after Open");

    // In Chinese the title names the profile in that language's words.
    form->Chinesisch1Click();
    for (const int row : {3, 1, 2}) {
        Choose(row);
        ExpectAsDesigned(row, "in Chinese");
        EXPECT_TRUE(SectionTitle().startsWith(QStringLiteral("截面 KLVA"))) << SectionTitle().toStdString();
    }

    // A changed input is no longer designed: the drawing keeps the profile
    // it names, and the report says why it does not print.
    Choose(1);
    Cell(5, 1, "13,5");
    EXPECT_FALSE(PrintsBothForms());
    EXPECT_EQ(errorBoxes.size(), 2);
}

// Without a confirmed design each way of asking for a report says why it
// prints nothing and what to do, in the interface language: F2, F3 and the
// two items of the print menu (which the print button opens).
TEST_F(PositionMoves, AReportAskedForWithoutADesignSaysToCalculateFirst)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    struct Language {
        void (TForm00_Haupt::*choose)();
        const char* calculateFirst;
    };
    for (const Language& language : {Language{&TForm00_Haupt::Deutsch1Click, "Bitte zuerst berechnen"},
                                     Language{&TForm00_Haupt::Chinesisch1Click, "请先计算"}}) {
        (form->*language.choose)();
        for (const int row : {1, 2}) {
            Choose(row);
            const std::vector<std::pair<const char*, std::function<void()>>> asks = {
                {"F2", [&] { QTest::keyClick(form, Qt::Key_F2); }},
                {"F3", [&] { QTest::keyClick(form, Qt::Key_F3); }},
                {"Kurzausdruck", [&] { form->Kurzform->trigger(); }},
                {"Langausdruck", [&] { form->Langform->trigger(); }},
            };
            for (const auto& [name, ask] : asks) {
                errorBoxes.clear();
                bool shown = false;
                QTimer::singleShot(0, Form_FR, [&] {
                    shown = Form_FR->isVisible();
                    Form_FR->reject();
                });
                QApplication::setActiveWindow(form); // the keys reach the main window
                ask();
                QCoreApplication::processEvents();
                EXPECT_FALSE(shown) << name;
                ASSERT_EQ(errorBoxes.size(), 1) << name << ", position " << row;
                EXPECT_TRUE(errorBoxes[0].contains(QString::fromUtf8(language.calculateFirst)))
                    << errorBoxes[0].toStdString();
            }
        }
    }
    // The print button's menu offers both items, never greyed.
    form->SpBtn_Print->click();
    EXPECT_TRUE(form->PopupMenu_Print->actions().contains(form->Kurzform));
    EXPECT_TRUE(form->Kurzform->isEnabled());
    EXPECT_TRUE(form->Langform->isEnabled());
    form->PopupMenu_Print->close();
}

// Over all channels the drawing names no profile that no run of the
// position chose: before the first run, and for a position read without a
// design this program keeps (a copy never designed, a project opened after
// a new start), the section says that no profile is designed yet, in the
// interface language; the run makes it name the profile it chose, and a
// profile the engineer fixed is named as it stands.
TEST_F(PositionMoves, ASectionNoRunChoseSaysThatNoProfileIsDesignedYet)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    const auto drawn = [this] { return DrawnText(); };
    const char* const notDesigned = "(noch kein Profil bemessen)";
    Choose(1);
    EXPECT_TRUE(drawn().contains(notDesigned)) << drawn().toStdString();
    EXPECT_FALSE(drawn().contains("KLVA")) << drawn().toStdString();
    Choose(3);
    EXPECT_TRUE(drawn().contains("KLVA 49/30")) << drawn().toStdString();
    EXPECT_FALSE(drawn().contains(notDesigned));

    Choose(1);
    form->SpBtn_CalcClick();
    const QString chosen = QStringLiteral("KLVA ") + QLatin1String(kProfileNames[form->ds.Schienenprofil]);
    EXPECT_TRUE(drawn().contains(chosen)) << drawn().toStdString();
    EXPECT_FALSE(drawn().contains(notDesigned));

    // The bracket copy was never designed: it draws the profile the pages
    // hold, and names none.
    const struct {
        void (TForm00_Haupt::*choose)();
        const char* note;
    } languages[] = {{&TForm00_Haupt::Deutsch1Click, notDesigned},
                     {&TForm00_Haupt::English1Click, "(no profile designed yet)"},
                     {&TForm00_Haupt::Chinesisch1Click, "(尚未设计型材)"}};
    for (const auto& language : languages) {
        (form->*language.choose)();
        Choose(2);
        EXPECT_TRUE(drawn().contains(QString::fromUtf8(language.note))) << drawn().toStdString();
        EXPECT_FALSE(drawn().contains("KLVA")) << drawn().toStdString();
        Choose(1);
        EXPECT_TRUE(drawn().contains(chosen)) << drawn().toStdString();
    }
}

// Over all channels the engineer may continue with another profile than
// the one the run chose, picked in the result window: that profile is the
// design the reports print, and the section names it as designed.
TEST_F(PositionMoves, AProfilePickedInTheResultWindowIsNamedAsDesigned)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    form->seams.showResultWindow = [] {
        FormErgebnis->FormShow();
        FormErgebnis->VST->setCurrentItem(FormErgebnis->VST->topLevelItem(ChannelProfile::P72_49 - 1));
        FormErgebnis->BitBtn_WeiterClick();
    };
    Choose(1);
    form->SpBtn_CalcClick();
    ASSERT_EQ(form->ds.Schienenprofil, ChannelProfile::P72_49);
    const QString drawn = DrawnText();
    EXPECT_TRUE(drawn.contains(QStringLiteral("KLVA 72/49"))) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains(form->ds.NoProfileDesignedText)) << drawn.toStdString();
    EXPECT_TRUE(PrintsBothForms()) << errorBoxes.join('\n').toStdString();
}

// Opening a side panel changes no input: right after "Weiter" the design
// stands and prints, in every interface language, as it does after another
// position was chosen and this one again. A value then changed on the
// opened panel ends it: a report asks for a run, and a new run prints again.
TEST_F(PositionMoves, ASidePanelOpenedKeepsTheDesignUntilAValueOnItChanges)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    Choose(1);
    for (void (TForm00_Haupt::*choose)() : {&TForm00_Haupt::Chinesisch1Click, &TForm00_Haupt::Deutsch1Click}) {
        (form->*choose)();
        form->SpBtn_CalcClick();
        ASSERT_TRUE(PrintsBothForms()) << errorBoxes.join('\n').toStdString();
        for (CategoryPanel* panel : {form->CategoryPanel3, form->CategoryPanel7, form->CategoryPanel2,
                                     form->CategoryPanel1}) {
            panel->expand();
            EXPECT_TRUE(PrintsBothForms()) << panel->objectName().toStdString() << ": "
                                           << errorBoxes.join('\n').toStdString();
        }
    }
    form->CategoryPanel3->expand();
    const QString thickness = Form03_Beton->E_BetonDicke->text();
    Form03_Beton->E_BetonDicke->setText(QString::number(thickness.toInt() + 10));
    Form03_Beton->E_BetonDickeExit();
    EXPECT_FALSE(PrintsBothForms());
    ASSERT_EQ(errorBoxes.size(), 2); // one for each form
    Form03_Beton->E_BetonDicke->setText(thickness);
    form->SpBtn_CalcClick();
    EXPECT_TRUE(PrintsBothForms()) << errorBoxes.join('\n').toStdString();
}

// The slab-top bracket over all channels with an M16 chosen: the run
// designs the first profile, the 28/15, with an M12 (the largest it takes),
// whose smallest spacing of 60 mm the bracket's bolts 100 mm apart keep; the
// message list names no missing bolt before the run, after it, nor when the
// position is chosen again.
TEST_F(PositionMoves, ASlabTopBracketOverAllChannelsListsNoBoltItsRunDoesNotUse)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    const auto listed = [this] {
        QStringList out;
        for (int i = 0; i < form->LB_Feler_Meldungen->count(); ++i)
            out << form->LB_Feler_Meldungen->item(i)->text();
        return out;
    };
    const QString noBolt = QString::fromUtf8("Keine Schraube zu den eingegebenen Lastabständen verfügbar!");
    Choose(2);
    ASSERT_EQ(form->ds.KonBerJ, 1);
    Form02_SchieneSchraube->CB_Durchmesser->setCurrentIndex(BoltSize::M16);
    Form02_SchieneSchraube->CB_DurchmesserChange();
    EXPECT_FALSE(listed().contains(noBolt)) << listed().join(" | ").toStdString();
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    EXPECT_FALSE(listed().contains(noBolt)) << listed().join(" | ").toStdString();
    Choose(1);
    Choose(2);
    EXPECT_FALSE(listed().contains(noBolt)) << listed().join(" | ").toStdString();
}

// The slab-top bracket (bolts 100 mm apart) on a profile chosen with the bolt
// size left to the program: the galvanised 49/30 and 72/49 take no M8, their
// runs begin at M12 (60 mm apart at least) and M20 (100 mm); the message list
// names no missing bolt before the run, after it, nor when the position is
// chosen again. An M24 chosen in the 72/49 needs 120 mm, and is named.
TEST_F(PositionMoves, ASlabTopBracketWithTheBoltLeftToTheRunListsNoBoltItsRunDoesNotUse)
{
    ASSERT_NO_FATAL_FAILURE(BuildProject());
    const auto listsNoBolt = [this] {
        const QString noBolt = QString::fromUtf8("Keine Schraube zu den eingegebenen Lastabständen verfügbar!");
        QStringList out;
        for (int i = 0; i < form->LB_Feler_Meldungen->count(); ++i)
            out << form->LB_Feler_Meldungen->item(i)->text();
        return ::testing::AssertionResult(out.contains(noBolt)) << out.join(" | ").toStdString();
    };
    // The size first, over all channels, then the profile: a profile chosen
    // first would bring an automatic size into its own at once.
    const auto choose = [](int profile, int bolt) {
        Form02_SchieneSchraube->CB_Schienenprofil->setCurrentIndex(0);
        Form02_SchieneSchraube->CB_Schienenprofil->OnChange();
        Form02_SchieneSchraube->CB_Durchmesser->setCurrentIndex(bolt);
        Form02_SchieneSchraube->CB_DurchmesserChange();
        Form02_SchieneSchraube->CB_Schienenprofil->setCurrentIndex(profile);
        Form02_SchieneSchraube->CB_Schienenprofil->OnChange();
    };
    for (const auto& [profile, size] : {std::pair{ChannelProfile::P49_30, BoltSize::M12},
                                        std::pair{ChannelProfile::P72_49, BoltSize::M20}}) {
        SCOPED_TRACE(kProfileNames[profile]);
        Choose(2);
        ASSERT_EQ(form->ds.KonBerJ, 1);
        ASSERT_EQ(form->ds.KonBoltDs, 100.0f);
        choose(profile, 0);
        ASSERT_EQ(Form02_SchieneSchraube->CB_Durchmesser->currentIndex(), 0);
        EXPECT_FALSE(listsNoBolt());
        form->SpBtn_CalcClick();
        ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
        ASSERT_EQ(form->ds.Schienenprofil, profile);
        EXPECT_EQ(form->ds.Durchmesser[profile], size);
        EXPECT_FALSE(listsNoBolt());
        Choose(1);
        Choose(2);
        EXPECT_FALSE(listsNoBolt());
    }
    choose(ChannelProfile::P72_49, BoltSize::M24);
    EXPECT_TRUE(listsNoBolt());
}

// A general bracket whose file holds its bolt rows out of order, at 40, 160
// and 100 from the plate's left edge: Open takes them in the order they
// stand and numbers them so, as the page's commit does with typed bolts.
// They stand 60 apart, more than the 40 an M8 needs: the message list names
// no missing bolt. The long form's bracket page dimensions them 40, 60 and
// 60, and its rows give 40 from the plate's edge, then 60 and 60 from the
// bolt before: no spacing of bolts that are no neighbours (120), no signed
// one. Open, the run and the print leave the file as it was found.
TEST_F(PositionMoves, AGeneralBracketsBoltsStoredOutOfOrderOpenInTheOrderTheyStand)
{
    form->KonsoleV3Click();
    TForm09_3_Konsolenabmessungen* page = Form09_3_Konsolenabmessungen;
    page->BitBtn_3_HinzufugenClick(); // bolts at 50, 100 and 150
    ASSERT_EQ(form->ds.KonBoltAnz, 3);
    form->SpBtn_SaveAsClick();
    ASSERT_EQ(test::Sqlite3(project, "UPDATE Menu09_3_BoltGrid SET KonBoltX = CASE KonBoltX WHEN 50 THEN 40 "
                                     "WHEN 100 THEN 160 ELSE 100 END;"),
              "");
    const QByteArray found = test::FileHash(project);
    form->SpBtn_PrjOpenClick();
    ASSERT_EQ(data->workingFile(), project);
    EXPECT_EQ(test::FileHash(project), found);
    ASSERT_EQ(form->ds.KonBerJ, 3);
    ASSERT_EQ(form->ds.KonBoltAnz, 3);
    const float standing[] = {40, 100, 160};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(form->ds.KonBoltX[i], standing[i - 1]) << i;
        EXPECT_EQ(page->StrGrid_3_Kon->Cells(0, i), page->BoltNamePrefix + QString::number(i));
    }
    QStringList listed;
    for (int i = 0; i < form->LB_Feler_Meldungen->count(); ++i)
        listed << form->LB_Feler_Meldungen->item(i)->text();
    EXPECT_TRUE(listed.isEmpty()) << listed.join(" | ").toStdString();
    form->SpBtn_CalcClick();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    const QString pdf = dir.path() + "/long.pdf";
    ASSERT_TRUE(test::PrintReportToPdf(form, Form_FR, ReportVariant::Long, pdf));
    const QRegularExpression space("\\s+");
    // The drawing on the bracket page; the rows follow, on the next page.
    const QStringList drawn = brevanto::testing::PdfText(pdf, 2).split(space);
    EXPECT_EQ(drawn.count("60"), 2);
    for (const char* wrong : {"120", "-60"}) EXPECT_FALSE(drawn.contains(QLatin1String(wrong))) << wrong;
    const QStringList words = brevanto::testing::PdfText(pdf).split(space);
    const qsizetype rows = words.indexOf("Konsolrand:");
    ASSERT_GE(rows, 0);
    EXPECT_EQ(words.mid(rows + 1, 6), QStringList({"1", "40", "2", "60", "3", "60"}));
    EXPECT_EQ(test::FileHash(project), found);
}

// A file of a thousand positions, each with a concrete class at list place
// 3.7 and a load count its load rows do not bear out: Open names all two
// thousand values in one message, grouped by position, at most ten of them
// with the rest counted, each by the page and field the windows show.
TEST_F(PositionMoves, OpenNamesTheChangedValuesOfEveryPositionInOneBoundedMessage)
{
    form->SpBtn_SaveAsClick();
    // Another project, so the file is closed while it is changed.
    const QString base = project;
    project = dir.path() + "/Anderes.qzp";
    form->SpBtn_PrjNewClick();
    QString sql = "CREATE TEMP TABLE n(i); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                  "WHERE i < 999) INSERT INTO n SELECT i FROM c;";
    for (const char* table : {"Menu01_Position", "Menu02_Schieneschraube", "Menu03_Beton", "Menu04_Bewehrung",
                              "Menu05_Zulagebewehrung", "Menu06_Rbewehrung", "Menu07_Belastung", "Menu07_LastGrid"})
        sql += QStringLiteral("CREATE TEMP TABLE x AS SELECT t.* FROM %1 t, n WHERE t.PositionNames = 'Position 1' "
                              "ORDER BY n.i; UPDATE x SET PositionNames = 'P' || substr('000' || rowid, -4); "
                              "INSERT INTO %1 SELECT * FROM x; DROP TABLE x;")
                   .arg(QLatin1String(table));
    sql += "UPDATE Menu03_Beton SET Betongute = 3.7, BetonguteWurfel = NULL;"
           "UPDATE Menu07_Belastung SET AnzahlLast = 5;";
    ASSERT_EQ(test::Sqlite3(base, sql), "");
    ASSERT_EQ(test::Sqlite3(base, "SELECT count(*) FROM Menu01_Position"), "1000");
    project = base;

    for (void (TForm00_Haupt::*language)() : {&TForm00_Haupt::Deutsch1Click, &TForm00_Haupt::Chinesisch1Click}) {
        (form->*language)();
        messages.clear();
        form->SpBtn_PrjOpenClick();
        ASSERT_EQ(data->workingFile(), base);
        ASSERT_EQ(messages.size(), 1) << messages.join("\n---\n").toStdString();
        const QStringList lines = messages[0].split('\n');
        // The page and field as the windows show them.
        const QString concrete = form->CategoryPanel3->caption() + " → " + Form03_Beton->L_Betongute->text();
        const QString count = form->CategoryPanel7->caption() + " → " + Form07_Belastung->L_AnzahlLast->text();
        const bool german = form->ds.Language == 0;
        // Position 1 and P0001 to P0004, two values each, then the rest.
        const QStringList positions = {"Position 1", "P0001", "P0002", "P0003", "P0004"};
        ASSERT_EQ(lines.size(), 1 + 5 * 3 + 1) << messages[0].toStdString();
        for (int k = 0; k < 5; ++k) {
            const QString head = lines[1 + 3 * k];
            EXPECT_TRUE(head.contains("\"" + positions[k] + "\"") || head.contains("“" + positions[k] + "”"))
                << head.toStdString();
            EXPECT_TRUE(lines[2 + 3 * k].trimmed().startsWith(concrete)) << lines[2 + 3 * k].toStdString();
            EXPECT_TRUE(lines[3 + 3 * k].trimmed().startsWith(count)) << lines[3 + 3 * k].toStdString();
            // The table and column follow in parentheses.
            EXPECT_TRUE(lines[2 + 3 * k].contains("Menu03_Beton")) << lines[2 + 3 * k].toStdString();
            EXPECT_TRUE(lines[3 + 3 * k].contains("AnzahlLast")) << lines[3 + 3 * k].toStdString();
        }
        EXPECT_EQ(lines.last(), german ? "und 1.990 weitere" : "另有 1,990 项");

        // Choosing a position names nothing again.
        messages.clear();
        Choose(500);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

} // namespace
