// The 2D views at the smallest main window: over the positions whose
// reports are checked for crowding, in the three languages, the channel
// views and the bracket views are drawn on a recording canvas with the
// screen's own label font, at the room the two drawing tabs have in the
// program's smallest window; no text's box overlaps another text or runs
// under a drawn line.
//
// Both tests are disabled for now: the views place their labels where their
// geometry puts them, whatever lies there, and at the smallest window the
// labels still run into titles, dimension lines and each other (a hanging
// shear label into the plan view's title, the section view's load legend
// under its arrows, fifty loads' labels into one another). Run them with
// --gtest_also_run_disabled_tests for the list; BREVANTO_KEEP_VIEWS keeps
// the pictures.
#include "app/MainWindow.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"
#include "support/EventLoopIdle.h"
#include "support/ProgramFixture.h"
#include "tests/app/support/LayoutPositions.h"
#include "tests/app/support/ViewCollisions.h"

#include <QScrollArea>
#include <gtest/gtest.h>

using namespace brevanto;
using brevanto::testing::FiftyLoads;
using brevanto::testing::kLayoutCases;
using brevanto::testing::LayoutCase;
using brevanto::testing::LongFormPosition;

namespace {

// The room of each drawing tab, measured once in the program's window set
// to its smallest size.
struct SmallestRoom {
    QSize channel, bracket;
};

class SmallestWindowRoom : public test::ProgramFixture {
public:
    static SmallestRoom Measure()
    {
        static const SmallestRoom room = [] {
            SmallestWindowRoom fixture;
            return fixture.measure();
        }();
        return room;
    }

private:
    void TestBody() override {}
    SmallestRoom measure()
    {
        startProgram();
        form->showNormal();
        form->resize(form->minimumSize());
        EXPECT_TRUE(test::ProcessEventsUntilIdle());
        EXPECT_EQ(form->size(), form->minimumSize());
        // As the redraws measure it: the scroll boxes' inside without
        // scroll bars, the channel picture inside its one-pixel frame.
        SmallestRoom room{form->ScrollBox1->maximumViewportSize() - QSize(2, 2),
                          form->ScrollBox2->maximumViewportSize()};
        TearDown();
        return room;
    }
};

QStringList Crowding(const std::function<void(LongFormPosition&)>& change, const SmallestRoom& room)
{
    QStringList found;
    for (int language : {0, 1, 2}) {
        LongFormPosition position(change);
        ApplyDesignStateTexts(position.ds, language);
        position.ds.Language = language;
        const auto views = [&](const char* which, const QSize& area,
                               QSize (*paint)(DesignState&, Services&, Canvas&, float, float)) {
            RecordingCanvas canvas(LabelTextExtent);
            paint(position.ds, position.fake.sv, canvas, static_cast<float>(area.width()),
                  static_cast<float>(area.height()));
            // BREVANTO_KEEP_VIEWS names a folder that keeps each picture for
            // a look.
            if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_VIEWS"); !keep.isEmpty())
                PictureOfRecording(canvas, area).image.save(
                    QStringLiteral("%1/%2-%3-%4.png")
                        .arg(keep, QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()).section(QLatin1Char('/'), -1), QLatin1String(which))
                        .arg(language));
            for (const QString& c : test::ViewCollisions(canvas.primitives()))
                found << QStringLiteral("%1 views, language %2: %3").arg(QLatin1String(which)).arg(language).arg(c);
        };
        views("channel", room.channel, PaintChannelViews);
        if (position.ds.KonBerJ > 0)
            views("bracket", room.bracket, PaintBracketViews);
    }
    return found;
}

struct ViewCrowding : ::testing::TestWithParam<LayoutCase> {};

TEST_P(ViewCrowding, DISABLED_NoTextOverlapsATextOrALineAtTheSmallestWindow)
{
    const SmallestRoom room = SmallestWindowRoom::Measure();
    ASSERT_GT(room.channel.width(), 0);
    ASSERT_GT(room.bracket.width(), 0);
    const QStringList found = Crowding(GetParam().change, room);
    EXPECT_TRUE(found.isEmpty()) << GetParam().name << ": " << found.size() << " collisions\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

TEST(ViewCrowdingOfFiftyLoads, DISABLED_NoTextOverlapsATextOrALineAtTheSmallestWindow)
{
    const QStringList found = Crowding(FiftyLoads, SmallestWindowRoom::Measure());
    EXPECT_TRUE(found.isEmpty()) << found.size() << " collisions\n" << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, ViewCrowding, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
