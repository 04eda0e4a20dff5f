// A channel whose anchors stand farther apart than its profile allows,
// designed through the real windows of a new project: the result window and
// both printed reports give every row a number this run computed (no "INF",
// no "NaN", no "Anker 0", nothing left over from an earlier run) and name
// the reason the profile is not OK; the loads stay where they were typed
// (or at the run's governing place, never beyond the end distances); and
// the next calculation of a valid layout runs and shows what a freshly
// started program shows for the same inputs, also after Save and Open.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "tests/app/support/PrintedReport.h"
#include "tests/app/support/ProgramFixture.h"
#include "tests/report/support/PdfTools.h"
#include "widgets/VclControls.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace brevanto;

namespace {

// What one calculation showed and printed.
struct Shown {
    int runs = 0;
    QStringList rows; // every row of the result window, its columns joined by '|'
    QString shortForm, longForm, shortPage1, longPage1;
};

struct ChannelLayoutRun : test::ProgramFixture {
    LocaleScope locale{"de_DE"};
    Shown last;

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(createProgram());
        form->seams.showResultWindow = [this] {
            FormErgebnis->FormShow();
            ++last.runs;
            last.rows.clear();
            for (QTreeWidgetItemIterator it(FormErgebnis->VST); *it; ++it) {
                QStringList columns;
                for (int c = 0; c < (*it)->columnCount(); ++c) columns << (*it)->text(c);
                last.rows << columns.join(QLatin1Char('|'));
            }
            FormErgebnis->BitBtn_WeiterClick();
        };
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
    }
    DesignState& ds() { return form->ds; }
    // A program just started whose one run, on a channel of 7000 mm, left
    // values a later run must not show (the range "25 to 6975 mm").
    void StartAfterALongChannelRun()
    {
        program.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
        Channel(1, 7000, 0);
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1);
        ASSERT_TRUE(last.shortForm.contains(QLatin1String("6975"))) << last.shortForm.toStdString();
    }

    // ---- the engineer's hands ---------------------------------------------
    static void Pick(VclComboBox* list, int item)
    {
        list->setCurrentIndex(item);
        list->OnChange();
    }
    static void Enter(QLineEdit* edit, int value, const std::function<void()>& leave)
    {
        edit->setText(QString::number(value));
        leave();
    }
    // Profile item (0 all channels), a user length and, unless 0, the
    // anchor count typed by hand.
    static void Channel(int profileItem, int length, int anchors)
    {
        TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
        Pick(f->CB_Schienenprofil, profileItem);
        Pick(f->CB_TypLange, 1);
        Enter(f->E_Lange, length, [f] { f->E_LangeExit(); });
        if (anchors == 0) return;
        f->ChB_AnzahlAnker->setChecked(true);
        f->ChB_AnzahlAnkerClick();
        Enter(f->E_AnzahlAnker, anchors, [f] { f->E_AnzahlAnkerExit(); });
    }
    // The member thickness, mm.
    static void Thickness(int mm)
    {
        Enter(Form03_Beton->E_BetonDicke, mm, [] { Form03_Beton->E_BetonDickeExit(); });
    }
    // The edge c2,1 before channel end 1, mm, ticked if it is not.
    static void LeftEdge(int mm)
    {
        if (!Form03_Beton->ChB_Randabstand1->isChecked()) {
            Form03_Beton->ChB_Randabstand1->setChecked(true);
            Form03_Beton->ChB_Randabstand1Click();
        }
        Enter(Form03_Beton->E_Randabstand1, mm, [] { Form03_Beton->E_Randabstand1Exit(); });
    }
    // Any loads at the places typed, each N (4 kN unless given) and Vy = 3 kN.
    static void AnyLoads(const std::vector<int>& x, const QString& n = QStringLiteral("4,00"))
    {
        TForm07_Belastung* f = Form07_Belastung;
        Pick(f->CB_Lasttyp, 3);
        while (f->StrGrid->RowCount() - 1 < static_cast<int>(x.size())) f->BitBtn_HinzufugenClick();
        const auto cell = [f](int col, int row, const QString& v) {
            f->StrGrid->SetCells(col, row, v);
            f->StrGrid->SetCol(col);
            f->StrGrid->SetRow(row);
            f->CommitGridCell();
        };
        for (int r = 1; r <= static_cast<int>(x.size()); ++r) {
            cell(4, r, QString::number(x[static_cast<size_t>(r - 1)]));
            cell(1, r, n);
            cell(2, r, QStringLiteral("3,00"));
        }
    }
    // Calculate, then both report forms written to PDF and read back.
    void Calculate()
    {
        last = {};
        form->SpBtn_CalcClick();
        if (last.runs == 0) return;
        const QString shortPdf = dir.filePath(QStringLiteral("short.pdf")), longPdf = dir.filePath(QStringLiteral("long.pdf"));
        ASSERT_TRUE(test::PrintReportToPdf(form, Form_FR, ReportVariant::Short, shortPdf));
        ASSERT_TRUE(test::PrintReportToPdf(form, Form_FR, ReportVariant::Long, longPdf));
        last.shortForm = brevanto::testing::PdfText(shortPdf);
        last.longForm = brevanto::testing::PdfText(longPdf);
        last.shortPage1 = brevanto::testing::PdfText(shortPdf, 1);
        last.longPage1 = brevanto::testing::PdfText(longPdf, 1);
    }
    // Save and Open answered with `file`; the question to save first, No.
    void AnswerFileDialogs(const QString& file)
    {
        data->seams.saveFileName = [file](const QString&, const QString&, const QString&) { return file; };
        data->seams.openFileName = [file](const QString&, const QString&) { return file; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
    }
    // Every load between the end distances of the profile shown; of a
    // profile whose anchors could not be laid out, where typed and on the
    // channel.
    void ExpectLoadsOnTheChannel()
    {
        const int p = ds().Schienenprofil;
        const bool proven = ChannelLayoutFault::ProofsComputed(ds().LayoutFault[p]);
        const float e = proven ? ds().ChannelEndOffset[p] : 0.0f;
        for (int k = 1; k <= ds().AnzahlLast; ++k) {
            EXPECT_GE(ds().LoadX[k], e) << k;
            EXPECT_LE(ds().LoadX[k], ds().ChannelLength - e) << k;
            if (!proven) {
                EXPECT_EQ(ds().LoadX[k], ds().KraftX1[k]) << k;
            }
        }
    }
    // The places typed, in the load table and in the grid.
    void ExpectLoadsAsTyped(const std::vector<int>& loads)
    {
        for (size_t k = 1; k <= loads.size(); ++k) {
            EXPECT_EQ(ds().KraftX1[k], static_cast<float>(loads[k - 1])) << k;
            EXPECT_EQ(Form07_Belastung->StrGrid->Cells(4, static_cast<int>(k)), QString::number(loads[k - 1])) << k;
        }
    }
    // The places of the loads as the drawing and the checks read them.
    std::vector<float> Places()
    {
        std::vector<float> x;
        for (int k = 1; k <= ds().AnzahlLast; ++k) x.push_back(ds().LoadX[k]);
        return x;
    }
    // Both report commands, which must show no report: the boxes they show.
    QStringList RefusedReports()
    {
        bool shown = false;
        form->seams.showReportWindow = [&shown] { shown = true; };
        errorBoxes.clear();
        form->KurzformClick();
        form->LangformClick();
        form->seams.showReportWindow = nullptr;
        EXPECT_FALSE(shown);
        return errorBoxes;
    }
    QStringList Messages() const
    {
        QStringList out;
        for (int i = 0; i < form->LB_Feler_Meldungen->count(); ++i) out << form->LB_Feler_Meldungen->item(i)->text();
        return out;
    }
};

// No value in the window or on paper that this run did not compute.
::testing::AssertionResult EveryRowComputes(const Shown& s)
{
    // Whole words only: "Schraubenanzahl" holds "nan".
    static const QRegularExpression bad(QStringLiteral("\\b(?:INF|NaN|nan)\\b|Anker 0 "));
    const QString window = s.rows.join(QLatin1Char('\n'));
    for (const QString& text : {window, s.shortForm, s.longForm})
        if (const auto m = bad.match(text); m.hasMatch())
            return ::testing::AssertionFailure() << "\"" << m.captured(0).toStdString() << "\" in:\n" << text.toStdString();
    return ::testing::AssertionSuccess();
}

// Two runs that showed and printed the same, compared as text so that a
// failure shows the lines that differ.
void ExpectTheSameRun(const Shown& expected, const Shown& actual)
{
    EXPECT_EQ(expected.rows.join('\n').toStdString(), actual.rows.join('\n').toStdString());
    EXPECT_EQ(expected.shortForm.toStdString(), actual.shortForm.toStdString());
    EXPECT_EQ(expected.longForm.toStdString(), actual.longForm.toStdString());
}

struct FailingLayout {
    const char* name;
    int profileItem, length, anchors;
    std::vector<int> loads; // any loads at these places; empty: the single load of a new project
    const char* reason;     // the result window's row and page 1 of both forms
};

TEST_F(ChannelLayoutRun, AnchorsTooFarApartGiveATrueResultAndLeaveTheInputsAsTyped)
{
    const FailingLayout cases[] = {
        {"two anchors typed on 500 mm", 1, 500, 2, {}, "Der Abstand der Anker ist zu groß! 450 mm > 200 mm"},
        {"the same over all channels", 0, 500, 2, {}, "Der Abstand der Anker ist zu groß! 450 mm > 200 mm"},
        {"three loads on 450 mm, two anchors", 1, 450, 2, {75, 225, 375},
         "Der Abstand der Anker ist zu groß! 400 mm > 200 mm"},
    };
    for (const FailingLayout& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAfterALongChannelRun());
        Channel(c.profileItem, c.length, c.anchors);
        if (!c.loads.empty()) AnyLoads(c.loads);
        EXPECT_TRUE(Messages().contains(ds().MsgAnchorSpacingTooLarge)) << Messages().join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        EXPECT_TRUE(last.rows.join('\n').simplified().contains(QString::fromUtf8(c.reason)))
            << last.rows.join('\n').toStdString();
        for (const QString& text : {last.shortForm, last.longForm})
            EXPECT_FALSE(text.contains(QLatin1String("6975"))) << text.toStdString();
        if (c.profileItem != 0) {
            // The profile designed is the one rejected: page 1 says so and why.
            for (const QString& page1 : {last.shortPage1, last.longPage1}) {
                EXPECT_TRUE(page1.contains(QLatin1String("Nachweis nicht OK"))) << page1.toStdString();
                EXPECT_TRUE(page1.simplified().contains(QString::fromUtf8(c.reason))) << page1.toStdString();
            }
            // Channel flexure between the two anchors, computed: M_Ed > 0.
            EXPECT_FALSE(last.rows.join('\n').contains(QLatin1String("MEd = 0,00"))) << last.rows.join('\n').toStdString();
        } else {
            EXPECT_NE(ds().Schienenprofil, ChannelProfile::P28_15);
        }

        // The loads: at the run's governing place, on the channel; the grid
        // keeps the places typed; no message of loads outside.
        ExpectLoadsOnTheChannel();
        ExpectLoadsAsTyped(c.loads);
        EXPECT_FALSE(Messages().contains(ds().MsgLoadsOutsideChannel)) << Messages().join('|').toStdString();

        // Saved and opened again: the file holds the places typed; the
        // position takes up the design it was confirmed with, so the loads
        // stand where that run left them.
        std::vector<float> placesOfTheRun;
        for (int k = 1; k <= ds().AnzahlLast; ++k) placesOfTheRun.push_back(ds().LoadX[k]);
        AnswerFileDialogs(dir.filePath(QStringLiteral("%1.qzp").arg(c.length + c.profileItem)));
        form->SpBtn_SaveClick();
        form->SpBtn_PrjOpenClick();
        ASSERT_EQ(ds().AnzahlLast, c.loads.empty() ? 1 : static_cast<int>(c.loads.size()));
        for (size_t k = 1; k <= c.loads.size(); ++k) {
            EXPECT_EQ(ds().KraftX1[k], static_cast<float>(c.loads[k - 1])) << k;
            EXPECT_EQ(ds().LoadX[k], placesOfTheRun[k - 1]) << k;
        }

        // A valid profile next: the count follows the length again, and the
        // calculation runs as in a program just started with these inputs.
        Pick(Form02_SchieneSchraube->CB_Schienenprofil, 2);
        ASSERT_NO_FATAL_FAILURE(Calculate());
        EXPECT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        const Shown afterFailing = last;

        program.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
        Channel(2, c.length, 0);
        if (!c.loads.empty()) AnyLoads(c.loads);
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ExpectTheSameRun(afterFailing, last);
    }
}

// After a run of a profile whose end distance is 25 mm put the load at its
// governing place x = 25, a profile with 35 mm is chosen: the calculation
// judges the load where it is typed and runs.
TEST_F(ChannelLayoutRun, TheNextCalculationJudgesTheLoadsWhereTheyAreTyped)
{
    Channel(1, 500, 0);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    ASSERT_EQ(last.runs, 1);
    ASSERT_EQ(ds().LoadX[1], 25.0f);
    Pick(Form02_SchieneSchraube->CB_Schienenprofil, 5); // 54/33, 35 mm
    ASSERT_EQ(ds().ChannelEndOffset[ds().Schienenprofil], 35.0f);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    EXPECT_EQ(last.runs, 1);
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('|').toStdString();
    EXPECT_GE(ds().LoadX[1], 35.0f);
}

// The message list always speaks of the position shown: a channel whose
// loads stand 20 mm apart (closer than any T-bolt allows) and a bracket
// position made as its copy, whose two bolts stand 100 mm apart and design,
// chosen and calculated in both orders, and the file opened again.
TEST_F(ChannelLayoutRun, TheMessageListShowsThePositionShown)
{
    AddPositionsAsOffered();
    AnyLoads({100, 120, 300});
    const QStringList tooClose{ds().MsgNoBoltForLoadDistance}, none;
    ASSERT_EQ(Messages(), tooClose);
    AddAndChoosePosition();
    form->KonsoleV1Click();
    const auto run = [this] {
        last = {};
        form->SpBtn_CalcClick();
        return last.runs;
    };
    const struct Step {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    } steps[] = {
        {"the copy made a bracket", [] {}, none},
        {"the bracket calculated", [&] { EXPECT_EQ(run(), 1); }, none},
        {"the channel chosen", [] { ChoosePosition(1); }, tooClose},
        {"the bracket chosen", [] { ChoosePosition(2); }, none},
        {"the channel calculated", [&] { ChoosePosition(1); EXPECT_EQ(run(), 1); }, tooClose},
        {"the bracket chosen after the channel's run", [] { ChoosePosition(2); }, none},
        {"the bracket calculated again", [&] { EXPECT_EQ(run(), 1); }, none},
        {"the channel chosen after the bracket's run", [] { ChoosePosition(1); }, tooClose},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(Messages().join('|').toStdString(), s.expected.join('|').toStdString());
    }
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('|').toStdString();

    // Saved on the bracket, the channel shown, the file opened again: the
    // list is that of the position the file opens on.
    ChoosePosition(2);
    AnswerFileDialogs(dir.filePath(QStringLiteral("two.qzp")));
    form->SpBtn_SaveClick();
    ChoosePosition(1);
    ASSERT_EQ(Messages(), tooClose);
    form->SpBtn_PrjOpenClick();
    EXPECT_EQ(Messages().join('|').toStdString(), (ds().KonBerJ > 0 ? none : tooClose).join('|').toStdString());
}

// Layouts the checks reject or warn about, each calculated after a run on a
// long channel and then put right: a refused layout shows no result and
// prints none, a layout that runs gives every row a number of its own run
// with the loads on the channel; what was typed stays typed; the valid
// layout that follows calculates and prints as in a program just started
// with its inputs, and is saved and opened as typed.
struct LayoutStep {
    const char* name;
    std::function<void(TForm00_Haupt*)> failing; // after the channel of 500 mm with profile 1
    std::function<void(TForm00_Haupt*)> valid;   // what puts it right
    std::vector<int> loads;                      // the places typed, if any loads are typed
    const char* refusal;                         // the box of a refused run; null when it runs
    const char* reason = nullptr;                // a row of the result window, when the run rejects
    bool reasonOnPage1 = false;                  // the profile shown is the one rejected
};

TEST_F(ChannelLayoutRun, FailingLayoutsShowNothingLeftOverAndTheValidOneAfterThemRunsAsNew)
{
    const auto thickness = [](int mm) { return [mm](TForm00_Haupt*) { Thickness(mm); }; };
    const auto edgeLeft = [](int mm) { return [mm](TForm00_Haupt*) { LeftEdge(mm); }; };
    const auto validProfile = [](TForm00_Haupt*) { Pick(Form02_SchieneSchraube->CB_Schienenprofil, 2); };
    const char* const tooFarApart450 = "Der Abstand der Anker ist zu groß! 450 mm > 200 mm";
    const LayoutStep cases[] = {
        // The channel shortened under loads typed at 100 and 450 mm.
        {"loads outside the channel", [](TForm00_Haupt*) { Channel(1, 300, 0); },
         [](TForm00_Haupt*) { Channel(1, 500, 0); }, {100, 450}, "Es befinden sich Lasten außerhalb der Schiene!"},
        // 28/15 needs its height 28 mm, the anchor below it and 20 mm cover.
        {"a member too thin", thickness(50), thickness(200), {}, "Die Betondicke ist zu klein!"},
        {"a member too thin under a bracket on the slab top",
         [](TForm00_Haupt* f) {
             f->KonsoleV1Click();
             Thickness(50);
         },
         thickness(200), {}, "Die Betondicke ist zu klein!"},
        {"a member too thin under a bracket on the slab edge",
         [](TForm00_Haupt* f) {
             f->KonsoleV2Click();
             Thickness(50);
         },
         thickness(200), {}, "Die Betondicke ist zu klein!"},
        // The general bracket's first bolt 50 mm in, the member's edge 0 mm
        // before the channel end: the bracket stands out over the edge.
        {"a bracket beyond the member",
         [edgeLeft](TForm00_Haupt* f) {
             f->KonsoleV3Click();
             edgeLeft(0)(f);
         },
         edgeLeft(200), {}, "Es befinden sich Lasten außerhalb der Schiene!"},
        // T-bolts 20 mm apart: the run designs them, the list warns.
        {"no bolt for the load distances", [](TForm00_Haupt*) {}, validProfile, {100, 120, 300}, nullptr},
        // Two anchors typed on 500 mm of 28/15: 500 - 2 * 25 = 450 mm apart,
        // more than its largest spacing of 200 mm.
        {"a user length with a hand count too small for the spacing", [](TForm00_Haupt*) { Channel(1, 500, 2); },
         validProfile, {}, nullptr, tooFarApart450, true},
        {"the same over all channels", [](TForm00_Haupt*) { Channel(0, 500, 2); }, validProfile, {}, nullptr,
         tooFarApart450},
        // 450 - 2 * 25 = 400 mm between the two anchors.
        {"three loads on 450 mm with two anchors", [](TForm00_Haupt*) { Channel(1, 450, 2); }, validProfile,
         {75, 225, 375}, nullptr, "Der Abstand der Anker ist zu groß! 400 mm > 200 mm", true},
        // Over all channels a group of 470 - 30 = 440 mm that no profile
        // carries: the largest, 72/49, is shown, and its channel has only
        // 500 - 2 * 35 = 430 mm between its end distances. Lighter loads
        // typed again at the same places then pass on a profile whose end
        // distance of 25 mm leaves 450 mm.
        {"a load group wider than the largest profile's room",
         [](TForm00_Haupt*) {
             Channel(0, 500, 0);
             AnyLoads({30, 470}, QStringLiteral("200,00"));
         },
         [](TForm00_Haupt*) { AnyLoads({30, 470}); }, {30, 470}, nullptr,
         "Die Lasten passen nicht zwischen die Randabstände des Profils! 440 mm > 430 mm", true},
    };
    for (const LayoutStep& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAfterALongChannelRun());
        Channel(1, 500, 0);
        if (!c.loads.empty()) AnyLoads(c.loads);
        c.failing(form);
        // The list and the loads the drawing shows are those of these inputs.
        const QStringList listed = Messages();
        const std::vector<float> drawnAt = Places();
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        if (c.refusal) {
            EXPECT_EQ(last.runs, 0);
            EXPECT_EQ(errorBoxes, QStringList{QString::fromUtf8(c.refusal)});
            // Nothing to print: both report commands say why.
            EXPECT_EQ(RefusedReports().size(), 2);
        } else {
            ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
            EXPECT_TRUE(EveryRowComputes(last));
            for (const QString& text : {last.shortForm, last.longForm})
                EXPECT_FALSE(text.contains(QLatin1String("6975"))) << text.toStdString();
            ExpectLoadsOnTheChannel();
            // The list judges the loads as the next calculation will.
            EXPECT_FALSE(Messages().contains(ds().MsgLoadsOutsideChannel)) << Messages().join('|').toStdString();
            if (c.reason) {
                const QString reason = QString::fromUtf8(c.reason);
                EXPECT_TRUE(last.rows.join('\n').simplified().contains(reason)) << last.rows.join('\n').toStdString();
                for (const QString& page1 : {last.shortPage1, last.longPage1}) {
                    if (!c.reasonOnPage1) continue;
                    EXPECT_TRUE(page1.contains(QLatin1String("Nachweis nicht OK"))) << page1.toStdString();
                    EXPECT_TRUE(page1.simplified().contains(reason)) << page1.toStdString();
                }
            }
        }
        // What was typed stays typed.
        ExpectLoadsAsTyped(c.loads);

        c.valid(form);
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        const Shown afterFailing = last;
        const QString file = dir.filePath(QStringLiteral("valid.qzp"));
        AnswerFileDialogs(file);
        form->SpBtn_SaveClick();

        // A program just started, given the same inputs.
        program.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
        Channel(1, 500, 0);
        if (!c.loads.empty()) AnyLoads(c.loads);
        c.failing(form);
        EXPECT_EQ(listed.join('|').toStdString(), Messages().join('|').toStdString());
        EXPECT_EQ(drawnAt, Places());
        c.valid(form);
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ExpectTheSameRun(afterFailing, last);

        // And the file written after the failing run opens as typed and
        // calculates the same.
        AnswerFileDialogs(file);
        form->SpBtn_PrjOpenClick();
        for (size_t k = 1; k <= c.loads.size(); ++k)
            EXPECT_EQ(ds().KraftX1[k], static_cast<float>(c.loads[k - 1])) << k;
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        ExpectTheSameRun(afterFailing, last);
    }
}

// A bracket position the checks refuse (a member too thin under each
// bracket variant; a general bracket standing out over the member's edge),
// saved and opened again, is refused again with the same reason and prints
// nothing; put right, it calculates, and saved and opened again it
// calculates and prints the same, every row with a number of its own run.
TEST_F(ChannelLayoutRun, RefusedBracketPositionsSavedAndOpenedAreRefusedAgainAndRunOncePutRight)
{
    const auto thickness = [](int mm) { return [mm] { Thickness(mm); }; };
    const auto edgeLeft = [](int mm) { return [mm] { LeftEdge(mm); }; };
    const QString tooThin = QStringLiteral("Die Betondicke ist zu klein!");
    const struct {
        const char* name;
        void (TForm00_Haupt::*variant)();
        std::function<void()> failing, valid;
        QString refusal;
    } cases[] = {
        {"a member too thin, bracket on the slab top", &TForm00_Haupt::KonsoleV1Click, thickness(50), thickness(200),
         tooThin},
        {"a member too thin, bracket on the slab edge", &TForm00_Haupt::KonsoleV2Click, thickness(50), thickness(200),
         tooThin},
        {"a member too thin, general bracket", &TForm00_Haupt::KonsoleV3Click, thickness(50), thickness(200), tooThin},
        {"a general bracket beyond the member", &TForm00_Haupt::KonsoleV3Click, edgeLeft(0), edgeLeft(200),
         QStringLiteral("Es befinden sich Lasten außerhalb der Schiene!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAfterALongChannelRun());
        Channel(1, 500, 0);
        (form->*c.variant)();
        const int variant = ds().KonBerJ;
        ASSERT_GT(variant, 0);
        c.failing();
        const QStringList listed = Messages();
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        EXPECT_EQ(last.runs, 0);
        EXPECT_EQ(errorBoxes, QStringList{c.refusal});

        AnswerFileDialogs(dir.filePath(QStringLiteral("refused.qzp")));
        form->SpBtn_SaveClick();
        form->SpBtn_PrjOpenClick();
        EXPECT_EQ(ds().KonBerJ, variant);
        EXPECT_EQ(listed.join('|').toStdString(), Messages().join('|').toStdString());
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        EXPECT_EQ(last.runs, 0);
        EXPECT_EQ(errorBoxes, QStringList{c.refusal});
        EXPECT_EQ(RefusedReports().size(), 2);

        c.valid();
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        for (const QString& text : {last.shortForm, last.longForm})
            EXPECT_FALSE(text.contains(QLatin1String("6975"))) << text.toStdString();
        const Shown putRight = last;

        AnswerFileDialogs(dir.filePath(QStringLiteral("right.qzp")));
        form->SpBtn_SaveClick();
        form->SpBtn_PrjOpenClick();
        EXPECT_EQ(ds().KonBerJ, variant);
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        ExpectTheSameRun(putRight, last);
    }
}

// A fixed profile whose anchor count lies outside 2..50 (no page lets one
// be typed; a state may still hold it) shows in the result window as not OK
// with the count, and with no proof row under it.
TEST_F(ChannelLayoutRun, AnAnchorCountOutsideTwoToFiftyIsNotOkInTheResultWindow)
{
    Channel(1, 500, 2);
    ds().AnzahlAnker[ds().Schienenprofil] = 60;
    last = {};
    form->SpBtn_CalcClick();
    ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
    ASSERT_EQ(last.rows.size(), 1) << last.rows.join('\n').toStdString();
    EXPECT_EQ(last.rows[0].simplified(),
              QStringLiteral("KLVA 28/15-fv|nicht OK|- Die Anzahl der Anker ist ungültig (2 bis 50)! 60"));
}

// An input changed after a run and typed back as the run read it: the run's
// results stand again with the loads at the places its proofs were made,
// so both reports print what they printed after the run, load table and
// page-1 drawing included.
TEST_F(ChannelLayoutRun, AnInputTypedBackPrintsTheRunAsItWas)
{
    Channel(1, 500, 0);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    ASSERT_EQ(last.runs, 1);
    const Shown run = last;
    // The one load is governing at the channel's end distance, 25 mm.
    ASSERT_EQ(ds().LoadX[1], 25.0f);

    Channel(1, 600, 0);
    EXPECT_NE(ds().LoadX[1], 25.0f);
    Channel(1, 500, 0);
    EXPECT_EQ(ds().LoadX[1], 25.0f);

    const QString shortPdf = dir.filePath(QStringLiteral("back-short.pdf"));
    const QString longPdf = dir.filePath(QStringLiteral("back-long.pdf"));
    errorBoxes.clear();
    ASSERT_TRUE(test::PrintReportToPdf(form, Form_FR, ReportVariant::Short, shortPdf));
    ASSERT_TRUE(test::PrintReportToPdf(form, Form_FR, ReportVariant::Long, longPdf));
    EXPECT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(brevanto::testing::PdfText(shortPdf), run.shortForm);
    EXPECT_EQ(brevanto::testing::PdfText(longPdf), run.longForm);
}

// Over all channels a load no profile carries: the run shows the largest
// profile, not OK, with its loads on its own channel; the places typed (the
// first at 30 mm, inside the end distance of 35 mm of the largest profile,
// not of the smallest) stay typed, and Save, Open and the next run read
// them so: the next run runs and shows the same.
TEST_F(ChannelLayoutRun, NoProfilePassingLeavesTheLoadsAsTypedForTheNextRun)
{
    Channel(1, 7000, 0);
    ASSERT_NO_FATAL_FAILURE(Calculate());
    Channel(0, 500, 0);
    const std::vector<int> typed{30, 300};
    AnyLoads(typed, QStringLiteral("200,00"));
    ASSERT_NO_FATAL_FAILURE(Calculate());
    ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
    EXPECT_EQ(ds().Schienenprofil, ChannelProfile::P72_49);
    EXPECT_TRUE(EveryRowComputes(last));
    for (const QString& page1 : {last.shortPage1, last.longPage1})
        EXPECT_TRUE(page1.contains(QLatin1String("Nachweis nicht OK"))) << page1.toStdString();
    ExpectLoadsOnTheChannel();
    ExpectLoadsAsTyped(typed);
    const Shown first = last;

    AnswerFileDialogs(dir.filePath(QStringLiteral("none.qzp")));
    form->SpBtn_SaveClick();
    form->SpBtn_PrjOpenClick();
    ExpectLoadsAsTyped(typed);
    ExpectLoadsOnTheChannel();
    errorBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(Calculate());
    ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
    ExpectTheSameRun(first, last);
    ExpectLoadsAsTyped(typed);
}

// Over all channels a run chose and shows a profile other than the first;
// then an anchor count is typed, or ticked so that the page shows the count
// of the profile shown. The next run designs the first profile with the
// count on the page, and so do Save, Open and the run after them: 28/15 on
// 500 mm with three anchors has them (500 - 2 x 25) / (3 - 1) = 225 mm
// apart, more than its largest spacing of 200 mm.
TEST_F(ChannelLayoutRun, ACountOnThePageAfterARunOverAllChannelsIsTheCountTheNextRunDesigns)
{
    const QString threeAnchors = QString::fromUtf8("Der Abstand der Anker ist zu groß! 225 mm > 200 mm");
    const struct {
        const char* name;
        std::function<void()> firstRun; // the inputs of the run before
        std::function<void()> count;    // what is done on the page after it
    } cases[] = {
        // Two anchors typed: 28/15 is rejected (450 mm apart) and another
        // profile is shown; then three are typed.
        {"three typed after a run with two", [] { Channel(0, 500, 2); },
         [] {
             TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
             Enter(f->E_AnzahlAnker, 3, [f] { f->E_AnzahlAnkerExit(); });
         }},
        // Loads no profile carries: 72/49 is shown, and ticked the page
        // shows its count, ceil((500 - 2 x 35) / 400) + 1 = 3.
        {"the count ticked after a run that showed 72/49",
         [] {
             Channel(0, 500, 0);
             AnyLoads({30, 300}, QStringLiteral("200,00"));
         },
         [] {
             TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
             f->ChB_AnzahlAnker->setChecked(true);
             f->ChB_AnzahlAnkerClick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.reset();
        ASSERT_NO_FATAL_FAILURE(Start());
        c.firstRun();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        ASSERT_NE(ds().Schienenprofil, ChannelProfile::P28_15);
        c.count();
        const auto shown = [] { return Form02_SchieneSchraube->E_AnzahlAnker->text(); };
        ASSERT_EQ(shown(), QStringLiteral("3"));

        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        EXPECT_TRUE(EveryRowComputes(last));
        const QString rows = last.rows.join('\n').simplified();
        EXPECT_TRUE(rows.contains(threeAnchors)) << rows.toStdString();
        EXPECT_FALSE(rows.contains(QLatin1String("450 mm >"))) << rows.toStdString();
        EXPECT_EQ(shown(), QStringLiteral("3"));
        const Shown typed = last;

        AnswerFileDialogs(dir.filePath(QStringLiteral("count.qzp")));
        form->SpBtn_SaveClick();
        form->SpBtn_PrjOpenClick();
        EXPECT_TRUE(Form02_SchieneSchraube->ChB_AnzahlAnker->isChecked());
        EXPECT_EQ(shown(), QStringLiteral("3"));
        errorBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(Calculate());
        ASSERT_EQ(last.runs, 1) << errorBoxes.join('|').toStdString();
        ExpectTheSameRun(typed, last);
    }
}

} // namespace
