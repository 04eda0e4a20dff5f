// The 2D views at the smallest main window: over the positions whose
// reports are checked for crowding, in the three languages, the channel
// views and the bracket views are drawn on a recording canvas with the
// screen's own label font, at the room the two drawing tabs have in the
// program's smallest window; no text's box overlaps another text or runs
// under a drawn line.
//
// The channel views hold this for every position, fifty loads along one
// channel included; the bracket views also lie wholly inside the panel the
// tab shows and scrolls. BREVANTO_KEEP_VIEWS keeps the pictures.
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

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace brevanto;
using brevanto::testing::FiftyLoads;
using brevanto::testing::InEachLanguage;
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

enum class Views { Channel, Bracket };

QStringList Crowding(const std::function<void(LongFormPosition&)>& change, const SmallestRoom& room,
                     Views which)
{
    QStringList found;
    InEachLanguage(change, [&](LongFormPosition& position, int language) {
        const auto views = [&](const char* tab, const QSize& area,
                               QSize (*paint)(DesignState&, Services&, Canvas&, float, float, QSize)) {
            RecordingCanvas canvas(LabelTextExtent);
            const QSize panel = paint(position.ds, position.fake.sv, canvas, static_cast<float>(area.width()),
                                      static_cast<float>(area.height()), QSize(0, 0));
            // BREVANTO_KEEP_VIEWS names a folder that keeps each picture for
            // a look.
            if (const QString keep = qEnvironmentVariable("BREVANTO_KEEP_VIEWS"); !keep.isEmpty())
                PictureOfRecording(canvas, area).image.save(
                    QStringLiteral("%1/%2-%3-%4.png")
                        .arg(keep, QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()).section(QLatin1Char('/'), -1), QLatin1String(tab))
                        .arg(language));
            // A picture without a text would pass unseen.
            if (std::none_of(canvas.primitives().begin(), canvas.primitives().end(),
                             [](const Primitive& p) { return p.kind == Primitive::Text; }))
                found << QStringLiteral("%1 views, language %2: nothing drawn").arg(QLatin1String(tab)).arg(language);
            // The panel the tab shows (and scrolls) holds the whole drawing.
            if (which == Views::Bracket && !QRect(QPoint(0, 0), panel).contains(canvas.bounds()))
                found << QStringLiteral("%1 views, language %2: drawn at (%3, %4) %5 x %6 beyond the panel %7 x %8")
                             .arg(QLatin1String(tab)).arg(language)
                             .arg(canvas.bounds().left()).arg(canvas.bounds().top())
                             .arg(canvas.bounds().width()).arg(canvas.bounds().height())
                             .arg(panel.width()).arg(panel.height());
            for (const QString& c : test::ViewCollisions(canvas.primitives()))
                found << QStringLiteral("%1 views, language %2: %3").arg(QLatin1String(tab)).arg(language).arg(c);
        };
        if (which == Views::Channel) {
            views("channel", room.channel, PaintChannelViews);
        } else if (position.ds.KonBerJ > 0) {
            // The bracket tab draws with the margins the drawing tab's
            // redraw set, as in the program.
            RecordingCanvas first(LabelTextExtent);
            PaintChannelViews(position.ds, position.fake.sv, first, static_cast<float>(room.channel.width()),
                              static_cast<float>(room.channel.height()));
            views("bracket", room.bracket, PaintBracketViews);
        }
    });
    return found;
}

} // namespace

namespace brevanto::testing {
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
} // namespace brevanto::testing

namespace {

std::vector<LayoutCase> BracketCases()
{
    std::vector<LayoutCase> cases;
    for (const LayoutCase& c : kLayoutCases)
        if (std::string_view(c.name).find("Bracket") != std::string_view::npos) cases.push_back(c);
    return cases;
}

void ExpectNoCrowding(const LayoutCase& c, Views which)
{
    const SmallestRoom room = SmallestWindowRoom::Measure();
    ASSERT_GT(room.channel.width(), 0);
    ASSERT_GT(room.bracket.width(), 0);
    const QStringList found = Crowding(c.change, room, which);
    EXPECT_TRUE(found.isEmpty()) << c.name << ": " << found.size() << " collisions\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

struct ChannelViewCrowding : ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChannelViewCrowding, NoTextOverlapsATextOrALineAtTheSmallestWindow)
{
    ExpectNoCrowding(GetParam(), Views::Channel);
}

INSTANTIATE_TEST_SUITE_P(Positions, ChannelViewCrowding, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BracketViewCrowding : ::testing::TestWithParam<LayoutCase> {};

TEST_P(BracketViewCrowding, NoTextOverlapsATextOrALineAtTheSmallestWindow)
{
    ExpectNoCrowding(GetParam(), Views::Bracket);
}

INSTANTIATE_TEST_SUITE_P(Positions, BracketViewCrowding, ::testing::ValuesIn(BracketCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewCrowdingOfFiftyLoads, NoTextOverlapsATextOrALineAtTheSmallestWindow)
{
    ExpectNoCrowding({"FiftyLoads", FiftyLoads}, Views::Channel);
}

// Loads set apart at a scale that makes the picture wider than the tab: the
// horizontal bar comes, and the picture, only padded to the tab's height,
// leaves that bar's height, so that no vertical bar comes to scroll a strip
// of white. In the window of a common screen's size (in the smallest one
// this drawing is taller than the tab as well).
TEST(ViewCrowdingOfFiftyLoads, APictureWiderThanTheTabLeavesTheHorizontalBarItsHeight)
{
    // The fifty loads 58 apart along a channel of 6050, from 80 on.
    const auto longChannel = [](LongFormPosition& t) {
        FiftyLoads(t);
        t.ds.ChannelLength = 6050;
        for (int i = 1; i <= 50; ++i) t.ds.LoadX[i] = t.ds.KraftX1[i] = 80.0f + 58.0f * static_cast<float>(i - 1);
    };
    const QSize bars(15, 13), area(1190, 848);
    LongFormPosition position(longChannel);
    const ChannelPicture pic = RenderChannelViews(position.ds, position.fake.sv, static_cast<float>(area.width()),
                                                  static_cast<float>(area.height()), LabelTextExtent, bars);
    ASSERT_GT(pic.image.width(), area.width());
    EXPECT_EQ(pic.image.height(), area.height() - bars.height());
    // Without bars (a box that never shows them) the picture fills the box.
    LongFormPosition again(longChannel);
    EXPECT_EQ(RenderChannelViews(again.ds, again.fake.sv, static_cast<float>(area.width()),
                                 static_cast<float>(area.height()), LabelTextExtent)
                  .image.height(),
              area.height());
}

} // namespace
