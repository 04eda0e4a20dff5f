// A position's state is a function of the rows it holds: the first position
// as the program starts it, the same position chosen again after a copy was
// added and chosen, and a program started afresh on the saved file draw the
// same member drawing (the same T-bolt symbol, every line, every text),
// designed or not; and the characteristic parts of its loads, which design
// entry does not use, are there again when characteristic entry is chosen.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "pages/Form07_Belastung.h"
#include "pages/support/LocaleScope.h"
#include "tests/app/support/ProgramFixture.h"

#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

struct ChosenAgainPicture : test::ProgramFixture {
    LocaleScope locale{"de_DE"};

    // Saved, the program ended and started afresh on the file, Position 1.
    void SaveAndStartAfresh()
    {
        form->SpBtn_SaveClick();
        ASSERT_TRUE(QFileInfo::exists(projectFile));
        program.reset();
        ASSERT_NO_FATAL_FAILURE(StartOnProjectFile(projectFile));
        ChoosePosition(1);
    }
    // The member drawing as the 2D tab draws the state shown.
    QVector<Primitive> Picture()
    {
        RecordingCanvas canvas;
        PaintChannelViews(form->ds, form->services().pages, canvas, 1200, 800);
        return canvas.primitives();
    }
};

// The first primitive in which two pictures differ, for the failure text.
::testing::AssertionResult SamePicture(const QVector<Primitive>& now, const QVector<Primitive>& fresh)
{
    if (now == fresh) return ::testing::AssertionSuccess();
    qsizetype i = 0;
    while (i < now.size() && i < fresh.size() && now[i] == fresh[i]) ++i;
    const auto describe = [](const QVector<Primitive>& p, qsizetype i) {
        if (i >= p.size()) return std::string("<none>");
        const Primitive& x = p[i];
        return QStringLiteral("kind %1 (%2,%3)-(%4,%5) \"%6\"")
            .arg(x.kind).arg(x.a.x()).arg(x.a.y()).arg(x.b.x()).arg(x.b.y()).arg(x.text)
            .toStdString();
    };
    return ::testing::AssertionFailure() << now.size() << " against " << fresh.size()
                                         << " primitives; the first that differs, #" << i << ": "
                                         << describe(now, i) << " against " << describe(fresh, i);
}

TEST_F(ChosenAgainPicture, TheFirstPositionDrawsAlikeAtTheStartAfterACopyAndOnItsFile)
{
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile());
    const QVector<Primitive> atStart = Picture();
    AddAndChoosePosition();
    ChoosePosition(1);
    const QVector<Primitive> chosenAgain = Picture();
    ASSERT_NO_FATAL_FAILURE(SaveAndStartAfresh());
    const QVector<Primitive> fresh = Picture();
    EXPECT_TRUE(SamePicture(atStart, fresh)) << "as the program starts";
    EXPECT_TRUE(SamePicture(chosenAgain, fresh)) << "chosen again after its copy";
}

TEST_F(ChosenAgainPicture, ADesignedPositionChosenAfterItsCopyDrawsAsAFreshProgramDrawsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile());
    form->SpBtn_CalcClick();
    ASSERT_EQ(form->ds.ResultsValid, 1);
    AddAndChoosePosition();
    ChoosePosition(1);
    ASSERT_EQ(form->ds.ResultsValid, 1);
    const QVector<Primitive> now = Picture();
    ASSERT_NO_FATAL_FAILURE(SaveAndStartAfresh());
    form->SpBtn_CalcClick();
    ASSERT_EQ(form->ds.ResultsValid, 1);
    EXPECT_TRUE(SamePicture(now, Picture()));
}

// A new position holds characteristic parts of 3 + 4 kN beside its design
// load; saved and opened again with design entry, characteristic entry
// chosen then takes 1.35 x 3 + 1.5 x 4 kN, as before the save.
TEST_F(ChosenAgainPicture, CharacteristicEntryChosenOnTheReopenedFileTakesThePartsItHolds)
{
    ASSERT_NO_FATAL_FAILURE(StartOnProjectFile());
    ASSERT_NO_FATAL_FAILURE(SaveAndStartAfresh());
    ASSERT_EQ(form->ds.BemesEnable, 1);
    form->CategoryPanel7->expand();
    Form07_Belastung->ChB_Bemes->setChecked(false);
    EXPECT_FLOAT_EQ(form->ds.LastNg[1], 3.0f);
    EXPECT_FLOAT_EQ(form->ds.LastNq[1], 4.0f);
    EXPECT_FLOAT_EQ(form->ds.KraftN[form->ds.Schienenprofil][1], 10.05f);
    EXPECT_FLOAT_EQ(form->ds.KraftVy[1], 10.05f);
}

} // namespace
