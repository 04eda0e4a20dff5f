// A position taken back to no bracket is designed with the loads of its own
// load page, as the file holds them, and never with the forces the bracket's
// analysis put at its T-bolts: those belong to the bracket alone. A channel
// whose loads use it to 55 % must not be designed, and printed, as one used
// to 16 % under a single T-bolt force.
//
// The route of an engineer through the real windows (German): position 1
// designed and confirmed; a copy of it turned into a slab-top bracket with
// its defaults, designed and confirmed; then the bracket position itself
// (saved first, or not), or a copy of it, taken back to "Keine Konsole" and
// designed. The
// run must design exactly what a program started afresh on the saved file
// designs for that position: every profile's utilisation, the loads.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form07_Belastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "tests/app/support/ProgramFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brevanto;

namespace {

// What one run designed: every profile's largest utilisation and the design
// loads of the profile it chose, load by load (N, Vy, x).
struct Designed {
    std::vector<float> utilisation;
    std::vector<float> loads;
    int loadCount = 0;
};

enum class Route { TheBracketItself, TheBracketSavedFirst, CopyOfTheBracket };

struct NoBracketLoads : test::ProgramFixture, ::testing::WithParamInterface<Route> {
    LocaleScope locale{"de_DE"};

    // "Berechnen" and "Weiter": what the run designed.
    Designed Calculate()
    {
        errorBoxes.clear();
        form->SpBtn_CalcClick();
        Designed d;
        const DesignState& s = form->ds;
        for (int p = ChannelProfile::P28_15; p < static_cast<int>(kProfiles); ++p)
            d.utilisation.push_back(s.ProfileMaxUtil[p]);
        d.loadCount = s.AnzahlLast;
        const int p = s.Schienenprofil;
        for (int k = 1; k <= s.AnzahlLast; ++k)
            d.loads.insert(d.loads.end(), {s.KraftN[p][k], s.KraftVy[k], s.KraftX1[k]});
        return d;
    }
};

TEST_P(NoBracketLoads, ThePositionIsDesignedWithTheLoadsOfItsLoadPage)
{
    const Route route = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile());
    // Position 1 as the program starts it (Nd 4,00 kN, Vyd 3,00 kN).
    Calculate();
    // A copy, the slab-top bracket with its defaults.
    AddAndChoosePosition();
    form->KonsoleV1Click();
    ASSERT_EQ(form->ds.KonBerJ, 1);
    Calculate();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();
    if (route == Route::CopyOfTheBracket)
        AddAndChoosePosition();
    // Save writes the position's rows while the bracket is chosen.
    if (route == Route::TheBracketSavedFirst)
        form->SpBtn_SaveClick();
    const QString name = Form01_Projektverwaltung->CurrentPositionName();
    const int row = Form01_Projektverwaltung->CurrentPositionRow;
    form->KonsoleV0Click();
    ASSERT_EQ(form->ds.KonBerJ, 0);
    const Designed now = Calculate();
    ASSERT_TRUE(errorBoxes.isEmpty()) << errorBoxes.join('\n').toStdString();

    // A program started on the saved file designs the same position.
    form->SpBtn_SaveClick();
    ASSERT_TRUE(QFileInfo::exists(projectFile));
    program.reset();
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile(projectFile));
    ChoosePosition(row);
    ASSERT_EQ(Form01_Projektverwaltung->CurrentPositionName(), name);
    ASSERT_EQ(form->ds.KonBerJ, 0);
    const Designed fresh = Calculate();

    // The load page's single load: Nd 4,00 kN and Vyd 3,00 kN.
    ASSERT_EQ(fresh.loadCount, 1);
    EXPECT_EQ(fresh.loads[0], 4.0f);
    EXPECT_EQ(fresh.loads[1], 3.0f);
    EXPECT_EQ(now.loadCount, fresh.loadCount);
    EXPECT_EQ(now.loads, fresh.loads);
    EXPECT_EQ(now.utilisation, fresh.utilisation);
    // 28/15 is used to 55,38 % by these loads, far above 16 %.
    EXPECT_NEAR(now.utilisation[0], 0.5538f, 0.00005f);
}

INSTANTIATE_TEST_SUITE_P(Routes, NoBracketLoads,
                         ::testing::Values(Route::TheBracketItself, Route::TheBracketSavedFirst,
                                           Route::CopyOfTheBracket),
                         [](const auto& info) {
                             return info.param == Route::TheBracketItself      ? "TheBracketItself"
                                    : info.param == Route::TheBracketSavedFirst ? "TheBracketSavedFirst"
                                                                                : "CopyOfTheBracket";
                         });

// Taken back to no bracket from the menu, the position's load rows are read
// as every command reads the file: what the engineer is told is said in the
// interface language, and a list longer than the grid's 50 loads is named.
enum class StoredLoads { MoreThanTheGridHolds, TableGone };

struct NoBracketLoadRowsRead : test::ProgramFixture, ::testing::WithParamInterface<StoredLoads> {
    LocaleScope locale{"de_DE"};
};

TEST_P(NoBracketLoadRowsRead, WhatTheReadMetIsSaidInTheInterfaceLanguage)
{
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile());
    form->KonsoleV1Click();
    ASSERT_EQ(form->ds.KonBerJ, 1);
    const QString file = data->workingFile();
    {
        // Another program changes the position's load rows meanwhile.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(file);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        if (GetParam() == StoredLoads::TableGone) {
            ASSERT_TRUE(q.exec("DROP TABLE Menu07_LastGrid"));
        } else {
            // 51 loads: the stored one and 50 copies of it further along.
            for (int k = 2; k <= 51; ++k)
                ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Menu07_LastGrid SELECT * FROM Menu07_LastGrid LIMIT 1")))
                    << k;
        }
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    messages.clear();
    errorBoxes.clear();
    form->KonsoleV0Click();
    EXPECT_EQ(form->ds.KonBerJ, 0);
    const QString said = (messages + errorBoxes).join("\n");
    if (GetParam() == StoredLoads::TableGone) {
        EXPECT_TRUE(said.contains("Die Datei \"" + QDir::toNativeSeparators(file) + "\" konnte nicht gelesen werden."))
            << said.toStdString();
        // No text of the database's own, in its English.
        EXPECT_FALSE(said.contains("no such table")) << said.toStdString();
    } else {
        EXPECT_TRUE(said.contains("Die Position \"Position 1\" hat 51 Zeilen in der Tabelle Menu07_LastGrid; "
                                  "die ersten 50 wurden gelesen."))
            << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, NoBracketLoadRowsRead,
                         ::testing::Values(StoredLoads::MoreThanTheGridHolds, StoredLoads::TableGone),
                         [](const auto& info) {
                             return info.param == StoredLoads::TableGone ? "TableGone" : "MoreThanTheGridHolds";
                         });

} // namespace
