// The 2D views at the smallest main window: over the positions whose
// reports are checked for crowding, in the three languages, the channel
// views and the bracket views are drawn on a recording canvas with the
// screen's own label font, at the room the two drawing tabs have in the
// program's smallest window; no text's box overlaps another text or runs
// under a drawn line.
//
// The channel views hold this for every position, fifty loads along one
// channel included; the bracket views also lie wholly inside the panel the
// tab shows and scrolls. Loads close together or at one place keep the
// channel views in their places as well, at the smallest window and in a
// maximised one. BREVANTO_KEEP_VIEWS keeps the pictures.
#include "app/MainWindow.h"
#include "design/DerivedValues.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/ChannelViews.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"
#include "support/EventLoopIdle.h"
#include "support/ProgramFixture.h"
#include "tests/app/support/LayoutPositions.h"
#include "tests/app/support/ViewCollisions.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace brevanto;
using brevanto::testing::FiftyLoads;
using brevanto::testing::InEachLanguage;
using brevanto::testing::kLayoutCases;
using brevanto::testing::LayoutCase;
using brevanto::testing::LoadsAt;
using brevanto::testing::LongFormPosition;
using brevanto::testing::Spaced;

namespace {

// The room of each drawing tab, measured once in the program's window set
// to its smallest size, and the drawing tab's room in a window filling a
// screen of 1600 x 1000.
struct TabRooms {
    QSize channel, bracket;
    QSize channelMaximised;
};

class WindowRooms : public test::ProgramFixture {
public:
    static TabRooms Measure()
    {
        static const TabRooms room = [] {
            WindowRooms fixture;
            return fixture.measure();
        }();
        return room;
    }

private:
    void TestBody() override {}
    TabRooms measure()
    {
        startProgram();
        form->showNormal();
        form->resize(form->minimumSize());
        EXPECT_TRUE(test::ProcessEventsUntilIdle());
        EXPECT_EQ(form->size(), form->minimumSize());
        // As the redraws measure it: the scroll boxes' inside without
        // scroll bars, the channel picture inside its one-pixel frame.
        TabRooms room{form->ScrollBox1->maximumViewportSize() - QSize(2, 2),
                      form->ScrollBox2->maximumViewportSize(), {}};
        form->resize(1600, 1000);
        EXPECT_TRUE(test::ProcessEventsUntilIdle());
        room.channelMaximised = form->ScrollBox1->maximumViewportSize() - QSize(2, 2);
        TearDown();
        return room;
    }
};

enum class Views { Channel, Bracket };

// The member areas of the channel views in the order drawn (front, plan,
// section): grey, outlined in white.
std::vector<QRect> MemberAreas(const QVector<Primitive>& drawn)
{
    std::vector<QRect> areas;
    for (const Primitive& p : drawn)
        if (p.kind == Primitive::Rectangle && p.brush == kConcreteGrey && p.pen.color == QColor(Qt::white))
            areas.push_back(QRect(p.a, p.b).normalized());
    return areas;
}

// Whether the channel views of `drawn` keep their places, sizes and titles:
// the three members apart, none shorter or narrower than in `alone` (the
// same position with its first load alone) by more than two label sizes,
// each view's title drawn once, over its own member and on none.
QStringList ViewPlaces(const QVector<Primitive>& drawn, const QVector<Primitive>& alone, const PictureInputs& record)
{
    const DrawnState& ds = record.state();
    QStringList found;
    const std::vector<QRect> members = MemberAreas(drawn), reference = MemberAreas(alone);
    if (members.size() != 3 || reference.size() != 3)
        return {QStringLiteral("%1 member areas drawn, %2 with the first load alone")
                    .arg(members.size()).arg(reference.size())};
    const char* names[] = {"front", "plan", "section"};
    const QString titles[] = {ds.TitleFrontView, ds.TitlePlanView, ds.TitleSectionView};
    const int slack = static_cast<int>(std::ceil(2 * record.values.labelSize));
    for (size_t i = 0; i < 3; ++i) {
        const QRect& m = members[i];
        for (size_t j = i + 1; j < 3; ++j)
            if (m.intersects(members[j])) found << QStringLiteral("%1 and %2 views overlap").arg(names[i], names[j]);
        if (m.width() + slack < reference[i].width() || m.height() + slack < reference[i].height())
            found << QStringLiteral("%1 view %2 x %3, with the first load alone %4 x %5")
                         .arg(names[i]).arg(m.width()).arg(m.height())
                         .arg(reference[i].width()).arg(reference[i].height());
        std::vector<QRectF> boxes;
        for (const Primitive& p : drawn)
            // The section's title goes on with the profile it draws.
            if (p.kind == Primitive::Text && (p.text == titles[i] || p.text.startsWith(titles[i] + QLatin1Char(' '))))
                boxes.push_back(test::TextCover(p));
        if (boxes.size() != 1) {
            found << QStringLiteral("%1 view title \"%2\" drawn %3 times").arg(names[i], titles[i]).arg(boxes.size());
            continue;
        }
        const QRectF title = boxes.front();
        if (title.bottom() > m.top())
            found << QStringLiteral("%1 view title \"%2\" reaches down to %3, its view begins at %4")
                         .arg(names[i], titles[i]).arg(title.bottom()).arg(m.top());
        for (size_t j = 0; j < 3; ++j)
            if (title.intersects(QRectF(members[j]).adjusted(0, 0, 1, 1)))
                found << QStringLiteral("%1 view title \"%2\" on the %3 view").arg(names[i], titles[i], names[j]);
    }
    return found;
}

// BREVANTO_KEEP_VIEWS names a folder that keeps each picture for a look,
// named by the test, the views, the room's width and the language.
void KeepPicture(const RecordingCanvas& canvas, const QSize& area, const QString& views, int language)
{
    const QString keep = qEnvironmentVariable("BREVANTO_KEEP_VIEWS");
    if (keep.isEmpty()) return;
    const QString test = QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name());
    PictureOfRecording(canvas, area)
        .image.save(QStringLiteral("%1/%2-%3-%4-%5.png")
                        .arg(keep, test.section(QLatin1Char('/'), -1), views)
                        .arg(area.width())
                        .arg(language));
}

// With `places`, the channel views are checked for their places as well
// (ViewPlaces).
QStringList Crowding(const std::function<void(LongFormPosition&)>& change, const TabRooms& room,
                     Views which, bool places = false)
{
    QStringList found;
    InEachLanguage(change, [&](LongFormPosition& position, int language) {
        const auto views = [&](const char* tab, const QSize& area,
                               QSize (*paint)(const DesignState&, const PageServices&, Canvas&, float, float, QSize)) {
            RecordingCanvas canvas(LabelTextExtent);
            const QSize panel = paint(position.ds, position.fake.sv.pages, canvas, static_cast<float>(area.width()),
                                      static_cast<float>(area.height()), QSize(0, 0));
            KeepPicture(canvas, area, QLatin1String(tab), language);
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
            if (!places) return;
            LongFormPosition alone([&](LongFormPosition& t) {
                if (change) change(t);
                t.ds.AnzahlLast = 1;
            });
            ApplyDesignStateTexts(alone.ds, language);
            alone.ds.Language = language;
            RecordingCanvas reference(LabelTextExtent);
            paint(alone.ds, alone.fake.sv.pages, reference, static_cast<float>(area.width()),
                  static_cast<float>(area.height()), QSize(0, 0));
            // The label size of the picture checked.
            PictureInputs drawn;
            DeriveChannelPicture(position.ds, position.fake.sv.pages, {QSizeF(area), QSize(0, 0)}, LabelTextExtent, drawn);
            for (const QString& c : ViewPlaces(canvas.primitives(), reference.primitives(), drawn))
                found << QStringLiteral("%1 views, language %2: %3").arg(QLatin1String(tab)).arg(language).arg(c);
        };
        if (which == Views::Channel) {
            views("channel", room.channel, PaintChannelViews);
        } else if (position.ds.KonBerJ > 0) {
            // The bracket tab draws the loads the core laid out, as in the
            // program.
            UpdateDerivedValues(position.ds, position.fake.sv);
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
    const TabRooms room = WindowRooms::Measure();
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

// The section's title names the profile drawn, or says that no run chose
// one; at the smallest window it stays within the tab in every language,
// clear of every other text and line, the profile or the note on a line of
// its own where the whole title does not fit.
TEST(SectionTitleAtTheSmallestWindow, StaysInTheTabInEveryLanguage)
{
    const TabRooms room = WindowRooms::Measure();
    ASSERT_GT(room.channel.width(), 0);
    // The channel list's names as the program writes them.
    const auto programNames = [](LongFormPosition& t) {
        QStringList names = positions::kProfileItems;
        for (qsizetype i = 1; i < names.size(); ++i)
            names[i] = QStringLiteral("KLVA ") + names[i] + QStringLiteral("-fv");
        t.fake.PresetList(ListId::Form02_CB_Schienenprofil, names,
                          t.fake.sv.pages.ItemIndex(ListId::Form02_CB_Schienenprofil));
    };
    for (const bool designed : {true, false}) {
        InEachLanguage(programNames, [&](LongFormPosition& position, int language) {
            DesignState& ds = position.ds;
            if (!designed)
                ds.SelectedProfile = 0; // read without a design kept
            const QString subject =
                designed ? position.fake.sv.pages.ItemText(ListId::Form02_CB_Schienenprofil, ds.Schienenprofil)
                         : ds.NoProfileDesignedText;
            ASSERT_FALSE(subject.isEmpty());
            RecordingCanvas canvas(LabelTextExtent);
            PaintChannelViews(ds, position.fake.sv.pages, canvas, static_cast<float>(room.channel.width()),
                              static_cast<float>(room.channel.height()), QSize(0, 0));
            KeepPicture(canvas, room.channel, QStringLiteral("section-title"), language);
            bool named = false;
            for (const Primitive& p : canvas.primitives()) {
                if (p.kind != Primitive::Text
                    || !(p.text.startsWith(ds.TitleSectionView) || p.text.contains(subject)))
                    continue;
                named = named || p.text.contains(subject);
                const QRectF box = test::TextCover(p);
                EXPECT_GE(box.left(), 0) << p.text.toStdString() << ", language " << language;
                EXPECT_LE(box.right(), room.channel.width())
                    << p.text.toStdString() << ", language " << language << ", designed " << designed;
            }
            EXPECT_TRUE(named) << subject.toStdString() << ", language " << language;
            const QStringList collisions = test::ViewCollisions(canvas.primitives());
            EXPECT_TRUE(collisions.isEmpty()) << "language " << language << ", designed " << designed << "\n"
                                              << collisions.join(QLatin1Char('\n')).toStdString();
        });
    }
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
    const ChannelPicture pic = RenderChannelViews(position.ds, position.fake.sv.pages, static_cast<float>(area.width()),
                                                  static_cast<float>(area.height()), LabelTextExtent, bars);
    ASSERT_GT(pic.image.width(), area.width());
    EXPECT_EQ(pic.image.height(), area.height() - bars.height());
    // Without bars (a box that never shows them) the picture fills the box.
    LongFormPosition again(longChannel);
    EXPECT_EQ(RenderChannelViews(again.ds, again.fake.sv.pages, static_cast<float>(area.width()),
                                 static_cast<float>(area.height()), LabelTextExtent)
                  .image.height(),
              area.height());
}

const LayoutCase kCloseLoads[] = {
    {"TwentyLoadsAtOnePlace", [](LongFormPosition& t) { LoadsAt(t, 450, std::vector<float>(20, 225)); }},
    {"ThirtyLoadsOneMillimetreApart", brevanto::testing::ThirtyLoadsOneMillimetreApart},
    {"ThirtyLoadsFiveMillimetresApart", [](LongFormPosition& t) { LoadsAt(t, 450, Spaced(30, 150, 5)); }},
    {"ThirtyLoadsTwentyMillimetresApart", [](LongFormPosition& t) { LoadsAt(t, 800, Spaced(30, 110, 20)); }},
    {"FiftyLoadsFiveMillimetresApart", brevanto::testing::FiftyLoadsFiveApart},
    {"TwentyOneLoadsTwoAndAHalfApart", [](LongFormPosition& t) { brevanto::testing::TwentyOneLoadsApart(t, 2.5f); }},
    {"FiftyLoadsAdded", brevanto::testing::FiftyLoadsAdded},
};

struct CloseLoadsViews : ::testing::TestWithParam<LayoutCase> {};

// Loads closer than their labels can stand apart at any readable scale, or
// at one place: at the smallest window and maximised, in every language,
// the views keep their places, sizes and titles (ViewPlaces) and no text
// meets another text or a line.
TEST_P(CloseLoadsViews, KeepTheirPlacesAndTitlesWithNoTextOnATextOrALine)
{
    const TabRooms room = WindowRooms::Measure();
    ASSERT_GT(room.channelMaximised.width(), room.channel.width());
    for (const QSize& area : {room.channel, room.channelMaximised}) {
        SCOPED_TRACE(std::to_string(area.width()) + " x " + std::to_string(area.height()));
        const QStringList found = Crowding(GetParam().change, {area, room.bracket, {}}, Views::Channel, true);
        EXPECT_TRUE(found.isEmpty()) << GetParam().name << ": " << found.size() << " problems\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The front view's chain of load distances and its numbers, as drawn: a
// horizontal dimension is a tick at either end, the line between them and a
// dot on each tick, drawn in that order. The chain's dimensions are those
// inside the front member's width, under its upper edge and over the plan
// view; its numbers the black level texts there that stand over the chain
// or begin within their own height under it. Each number is to stand on
// its own interval: its middle within that interval and in no other, one
// number to each interval, none beyond the chain's ends, none on a dot of
// the chain, and its value (the interval's length, or k times s) the length
// of that interval at the drawing's scale `z`. And each stands on the line:
// the numbers on either side of it in one row, none over or under another
// one on its side, so that no number climbs towards the arrows.
QStringList ChainNumbersOffTheirIntervals(const QVector<Primitive>& drawn, float z)
{
    const std::vector<QRect> members = MemberAreas(drawn);
    if (members.empty()) return {QStringLiteral("no member drawn")};
    const QRect& front = members.front();
    const int below = members.size() == 3 ? members[1].top() : std::numeric_limits<int>::max();
    struct Interval {
        int from, to, y;
        int numbers = 0;
    };
    std::vector<Interval> chain;
    std::vector<QRectF> dots;
    const auto upright = [](const Primitive& p) { return p.kind == Primitive::Line && p.a.x() == p.b.x(); };
    for (qsizetype i = 0; i + 4 < drawn.size(); ++i) {
        const Primitive &t1 = drawn[i], &t2 = drawn[i + 1], &line = drawn[i + 2];
        if (!upright(t1) || !upright(t2) || line.kind != Primitive::Line || line.a.y() != line.b.y()
            || drawn[i + 3].kind != Primitive::Ellipse || drawn[i + 4].kind != Primitive::Ellipse)
            continue;
        const int y = line.a.y();
        if (t1.a.x() >= front.left() && t2.a.x() <= front.right() && y > front.top() && y < below) {
            chain.push_back({t1.a.x(), t2.a.x(), y});
            for (const Primitive& dot : {drawn[i + 3], drawn[i + 4]})
                dots.push_back(QRectF(dot.a, dot.b).normalized());
        }
    }
    if (chain.empty()) return {QStringLiteral("no chain drawn")};
    QStringList found;
    const int y = chain.front().y;
    if (std::any_of(chain.begin(), chain.end(), [&](const Interval& c) { return c.y != y; }))
        found << QStringLiteral("the chain's dimensions on more than one line");
    static const QRegularExpression number(QStringLiteral("^(\\d+(?:[.,]\\d+)?)(?: \u00d7 (\\d+(?:[.,]\\d+)?))?$"));
    const auto value = [](const QString& t) { return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    std::vector<std::pair<QString, QRectF>> over, under;
    for (const Primitive& p : drawn) {
        const QRegularExpressionMatch m = number.match(p.text);
        if (p.kind != Primitive::Text || p.font.angle != 0 || p.font.color != QColor(Qt::black) || !m.hasMatch())
            continue;
        const QRectF box = test::TextCover(p);
        const double middle = box.center().x();
        if (middle < front.left() || middle > front.right() || box.top() <= front.top()
            || box.top() > y + box.height())
            continue;
        (box.bottom() <= y + 1 ? over : under).emplace_back(p.text, box);
        // The interval whose middle lies nearest, among those the number's
        // middle lies within (a pixel's rounding either side).
        Interval* own = nullptr;
        for (Interval& c : chain)
            if (middle >= c.from - 1 && middle <= c.to + 1
                && (!own || std::fabs(middle - (c.from + c.to) / 2.0) < std::fabs(middle - (own->from + own->to) / 2.0)))
                own = &c;
        if (!own) {
            found << QStringLiteral("\"%1\" at x %2 stands over no interval of the chain").arg(p.text).arg(middle);
            continue;
        }
        ++own->numbers;
        for (const QRectF& dot : dots) {
            // The dot's centre to the nearest point of the number's box.
            const QPointF c = dot.center();
            const double dx = c.x() - std::clamp(c.x(), box.left(), box.right());
            const double dy = c.y() - std::clamp(c.y(), box.top(), box.bottom());
            if (std::hypot(dx, dy) < dot.width() / 2 - 0.5)
                found << QStringLiteral("\"%1\" at x %2 on the dot at (%3, %4)")
                             .arg(p.text).arg(middle).arg(c.x()).arg(c.y());
        }
        const double mm = m.captured(2).isEmpty() ? value(m.captured(1)) : value(m.captured(1)) * value(m.captured(2));
        if (std::fabs(mm - (own->to - own->from) / z) > 2 / z + 0.01)
            found << QStringLiteral("\"%1\" stands over the interval %2..%3, %4 mm long")
                         .arg(p.text).arg(own->from).arg(own->to).arg((own->to - own->from) / z);
    }
    for (const Interval& c : chain)
        if (c.numbers != 1)
            found << QStringLiteral("%1 numbers over the interval %2..%3").arg(c.numbers).arg(c.from).arg(c.to);
    for (const auto* side : {&over, &under})
        for (size_t i = 0; i < side->size(); ++i)
            for (size_t j = i + 1; j < side->size(); ++j) {
                const QRectF &a = (*side)[i].second, &b = (*side)[j].second;
                const bool oneRow = std::fabs(a.top() - b.top()) < std::min(a.height(), b.height());
                if (!oneRow || (a.left() < b.right() && b.left() < a.right()))
                    found << QStringLiteral("\"%1\" at (%2, %3) and \"%4\" at (%5, %6) stacked %7 the line")
                                 .arg((*side)[i].first).arg(a.left()).arg(a.top())
                                 .arg((*side)[j].first).arg(b.left()).arg(b.top())
                                 .arg(side == &over ? QStringLiteral("over") : QStringLiteral("under"));
            }
    return found;
}

// Close loads at the smallest window and maximised, in every language, with
// all views and with the front view alone: the chain's numbers each over
// their own interval, and no text on another text or a line.
TEST_P(CloseLoadsViews, EachChainNumberStandsOverItsOwnInterval)
{
    const TabRooms room = WindowRooms::Measure();
    for (const QSize& area : {room.channel, room.channelMaximised})
        for (const int mode : {ViewLayout::All, ViewLayout::Front})
            InEachLanguage(GetParam().change, [&](LongFormPosition& position, int language) {
                SCOPED_TRACE(std::to_string(area.width()) + " x " + std::to_string(area.height()) + ", view mode "
                             + std::to_string(mode) + ", language " + std::to_string(language));
                position.ds.CurrentViewMode = mode;
                RecordingCanvas canvas(LabelTextExtent);
                PictureInputs drawn;
                DeriveChannelPicture(position.ds, position.fake.sv.pages, {QSizeF(area)}, LabelTextExtent, drawn);
                PictureOutputs out;
                PaintChannelPicture(drawn, canvas, out);
                KeepPicture(canvas, area, QStringLiteral("mode%1").arg(mode), language);
                QStringList found = ChainNumbersOffTheirIntervals(canvas.primitives(), drawn.values.zoom);
                found << test::ViewCollisions(canvas.primitives());
                EXPECT_TRUE(found.isEmpty()) << GetParam().name << "\n" << found.join(QLatin1Char('\n')).toStdString();
            });
}

// The last column and row of `image` that are not white (-1: none).
QPoint InkReach(const QImage& image)
{
    QPoint reach(-1, -1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) reach = QPoint(std::max(reach.x(), x), y);
    return reach;
}

// A picture taller than the tab and no wider than it brings the vertical
// bar, which takes its width from the tab: a horizontal bar comes only
// where the drawing reaches into that width, and scrolls no white strip.
// The same for a picture wider than the tab and no taller than it. At the
// smallest window and maximised, in every language.
TEST_P(CloseLoadsViews, ScrollOnlyTheWayTheDrawingOverrunsTheTab)
{
    const TabRooms room = WindowRooms::Measure();
    const QSize bars(15, 13);
    for (const QSize& area : {room.channel, room.channelMaximised}) {
        InEachLanguage(GetParam().change, [&](LongFormPosition& position, int language) {
            SCOPED_TRACE(std::to_string(area.width()) + " x " + std::to_string(area.height()) + ", language "
                         + std::to_string(language));
            const QImage image = RenderChannelViews(position.ds, position.fake.sv.pages, static_cast<float>(area.width()),
                                                    static_cast<float>(area.height()), LabelTextExtent, bars)
                                     .image;
            const QPoint ink = InkReach(image);
            if (image.height() > area.height() && image.width() <= area.width()
                && image.width() > area.width() - bars.width()) {
                EXPECT_GE(ink.x(), area.width() - bars.width())
                    << "a picture " << image.width() << " x " << image.height()
                    << " brings both bars, the horizontal one over white";
            }
            if (image.width() > area.width() && image.height() <= area.height()
                && image.height() > area.height() - bars.height()) {
                EXPECT_GE(ink.y(), area.height() - bars.height())
                    << "a picture " << image.width() << " x " << image.height()
                    << " brings both bars, the vertical one over white";
            }
        });
    }
}

// The texts of the channel views of a position drawn into `area`, in
// German, each once as drawn.
QStringList DrawnTexts(const std::function<void(LongFormPosition&)>& change, const QSize& area,
                       QStringList* collisions = nullptr)
{
    LongFormPosition position(change);
    ApplyDesignStateTexts(position.ds, 0);
    RecordingCanvas canvas(LabelTextExtent);
    PaintChannelViews(position.ds, position.fake.sv.pages, canvas, static_cast<float>(area.width()),
                      static_cast<float>(area.height()), QSize(0, 0));
    KeepPicture(canvas, area, QStringLiteral("channel"), 0);
    if (collisions) *collisions = test::ViewCollisions(canvas.primitives());
    QStringList texts;
    for (const Primitive& p : canvas.primitives())
        if (p.kind == Primitive::Text) texts << QString(p.text).replace(QLatin1Char('.'), QLatin1Char(','));
    return texts;
}

// Loads that stand apart at positions with decimals (as a bracket's bolts
// can stand): every number of the front view's chain is its interval's
// true length with the decimals it has, "52,5", not "53": maximised each
// interval's own; at the smallest window, where the numbers are wider than
// their intervals and find no room apart, those that stand (the last one
// among them), never one rounded.
TEST(ChainOfLoadDistances, EveryNumberIsItsIntervalsTrueLengthWithItsDecimals)
{
    const TabRooms room = WindowRooms::Measure();
    const auto loads = [](LongFormPosition& t) {
        LoadsAt(t, 450, {100, 152.5f, 205, 257.75f});
        t.ds.VerschibDefEnable = 1;
        t.ds.VerschibDef = 0;
    };
    for (const QSize& area : {room.channel, room.channelMaximised}) {
        SCOPED_TRACE(std::to_string(area.width()) + " x " + std::to_string(area.height()));
        const QStringList texts = DrawnTexts(loads, area);
        EXPECT_EQ(texts.count(QStringLiteral("52,75")), 1);
        if (area == room.channelMaximised) {
            EXPECT_EQ(texts.count(QStringLiteral("100")), 1);
            EXPECT_EQ(texts.count(QStringLiteral("52,5")), 2);
        }
        for (const char* rounded : {"52", "53"}) EXPECT_EQ(texts.count(QLatin1String(rounded)), 0) << rounded;
    }
}

// Anchors too close for a number each along a long channel, their outer
// anchors 25 mm from its ends: the plan view dimensions their equal
// spacings once, and that number is the anchors' span as the chain of the
// front view reads it (25 + span + 25 = the channel's length): "k × s"
// where k times s as written is the span, else the span itself, never a
// spacing rounded to whole millimetres and multiplied (35 × 199 = 6965 for
// a span of 6950). No spacing's number stands alone, and the number stands
// on no other text and no line, at the smallest window and maximised.
TEST(ViewCrowdingOfManyAnchors, EqualSpacingsAreDimensionedOnceAsTheirSpan)
{
    const TabRooms room = WindowRooms::Measure();
    for (const brevanto::testing::ManyAnchorsCase& c : brevanto::testing::kManyAnchorsCases)
        for (const QSize& area : {room.channel, room.channelMaximised}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(area.width()) + " x "
                         + std::to_string(area.height()));
            QStringList collisions;
            const QStringList texts = DrawnTexts(c, area, &collisions);
            const QString number = QString::fromUtf8(c.number);
            EXPECT_EQ(texts.count(number), 1) << texts.join(QStringLiteral(" | ")).toStdString();
            for (const char* rounded : brevanto::testing::kRoundedAnchorSpacings)
                EXPECT_EQ(texts.count(QString::fromUtf8(rounded)), 0) << rounded;
            for (const QString& found : collisions)
                EXPECT_FALSE(found.contains(number)) << found.toStdString();
        }
}

// Anchors few enough for a number over each spacing: each spacing's number
// is its length with the decimals it has where those numbers add up to the
// anchors' span (4 × 162,5 = 650), or "k × s" once where the numbers are
// wider than their spacings; where no number of up to two decimals does
// (650 / 3), the span stands once over the spacings, never a spacing
// rounded (3 × 217 = 651) or cut to two decimals (3 × 216,67 = 650,01). At
// the smallest window and maximised, clear of every other text and line.
TEST(ViewCrowdingOfFewAnchors, TheSpacingsNumbersAddUpToTheAnchorsSpan)
{
    const TabRooms room = WindowRooms::Measure();
    for (const brevanto::testing::FewAnchorsCase& c : brevanto::testing::kFewAnchorsCases)
        for (const QSize& area : {room.channel, room.channelMaximised}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(area.width()) + " x "
                         + std::to_string(area.height()));
            QStringList collisions;
            const QStringList texts = DrawnTexts(c, area, &collisions);
            const qsizetype each = *c.each ? texts.count(QString::fromUtf8(c.each)) : 0;
            const qsizetype once = texts.count(QString::fromUtf8(c.once));
            EXPECT_TRUE((each == c.anchors - 1 && once == 0) || (once == 1 && each == 0))
                << texts.join(QStringLiteral(" | ")).toStdString();
            for (const char* inexact : brevanto::testing::kInexactFewAnchorSpacings)
                EXPECT_EQ(texts.count(QString::fromUtf8(inexact)), 0) << inexact;
            EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QLatin1Char('\n')).toStdString();
        }
}

// The collisions of the channel views of a position in German, drawn in
// tabs as high as `height` from the smallest window's width to wider than
// a maximised one's, 20 px apart; each names its width.
QStringList CollisionsAtEveryWidth(const std::function<void(LongFormPosition&)>& change, int height)
{
    const TabRooms room = WindowRooms::Measure();
    LongFormPosition position(change);
    ApplyDesignStateTexts(position.ds, 0);
    QStringList found;
    for (int width = room.channel.width(); width <= 2 * room.channelMaximised.width(); width += 20) {
        RecordingCanvas canvas(LabelTextExtent);
        PaintChannelViews(position.ds, position.fake.sv.pages, canvas, static_cast<float>(width),
                          static_cast<float>(height), QSize(0, 0));
        for (const QString& c : test::ViewCollisions(canvas.primitives()))
            found << QStringLiteral("%1 x %2: %3").arg(width).arg(height).arg(c);
    }
    return found;
}

// Fifty loads added by "Hinzufügen", the last ones at one place, in tabs
// as high as a maximised one: no number of the front view's chain touches
// a Vy arrow's shaft or head beside it, nor any other line or text.
TEST(ViewCrowdingOfFiftyLoads, ChainNumbersStandClearOfTheArrowsAtEveryWindowWidth)
{
    const LayoutCase& added = kCloseLoads[std::size(kCloseLoads) - 1];
    ASSERT_STREQ(added.name, "FiftyLoadsAdded");
    const QStringList found = CollisionsAtEveryWidth(added.change, WindowRooms::Measure().channelMaximised.height());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Thirty loads 1 mm apart in tabs as high as the smallest window's: their
// one Vy label hangs so far below the front view that the gap under it,
// which takes height from the scale, must grow more than once; it grows
// until the label clears the plan view's title, at every width.
TEST(ViewCrowdingOfThirtyLoads, TheVyLabelClearsThePlanViewsTitleAtEveryWindowWidth)
{
    const QStringList found = CollisionsAtEveryWidth(brevanto::testing::ThirtyLoadsOneMillimetreApart,
                                                     WindowRooms::Measure().channel.height());
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Thirty-six anchors along 7000 mm draw the views at a scale of about a
// twentieth of a pixel per millimetre, smaller than any label: the front
// view's Vx label, which the member holds no row for under its upper edge,
// stands under the Vy label, and the section's N and Vy labels stand in
// the gap before the section, clear of the front view's far edge and of
// the member thickness's number; with a stand-off of 15 mm and
// characteristic loads, the stand-off's number shares the thickness
// number's row and stands left of it, and the Ng / Nq labels left of both.
// Nothing touches a line or a text in any language, in tabs from the
// smallest window's to a maximised one's, as wide and as high as those or
// between them.
TEST(ViewCrowdingOfManyAnchors, NoTextOnALineOrATextFromTheSmallestWindowToAMaximisedOne)
{
    const auto standingOff = [](LongFormPosition& t) {
        brevanto::testing::ThirtySixAnchorsOn7000(t);
        brevanto::testing::CharacteristicLoads(t);
        t.ds.Abstand = 15;
    };
    const TabRooms room = WindowRooms::Measure();
    const QSize small = room.channel, large = room.channelMaximised;
    std::vector<QSize> areas;
    for (int k = 0; k <= 4; ++k)
        for (const int height : {small.height(), (small.height() + large.height()) / 2, large.height()})
            areas.emplace_back(small.width() + (large.width() - small.width()) * k / 4, height);
    QStringList found;
    for (const QSize& area : areas)
        for (const auto& change : {std::function<void(LongFormPosition&)>(brevanto::testing::ThirtySixAnchorsOn7000),
                                   std::function<void(LongFormPosition&)>(standingOff)})
            InEachLanguage(change, [&](LongFormPosition& position, int language) {
                RecordingCanvas canvas(LabelTextExtent);
                PaintChannelViews(position.ds, position.fake.sv.pages, canvas, static_cast<float>(area.width()),
                                  static_cast<float>(area.height()), QSize(0, 0));
                KeepPicture(canvas, area, QStringLiteral("channel-%1").arg(area.height()), language);
                for (const QString& c : test::ViewCollisions(canvas.primitives()))
                    found << QStringLiteral("%1 x %2, language %3: %4")
                                 .arg(area.width()).arg(area.height()).arg(language).arg(c);
            });
    EXPECT_TRUE(found.isEmpty()) << found.size() << " collisions\n" << found.join(QLatin1Char('\n')).toStdString();
}

// A window maximised on a screen of 1600 x 1000 holds the whole fitted
// picture: what hangs below the plan view (the N arrows, the rows of Vx
// labels and the upright N labels under them) grows with the scale and
// with the rows of labels, and stays inside the tab with a few pixels to
// spare, so that no vertical bar comes and no label ends at the tab's
// edge. Fifty loads added by "Hinzufügen", and members 120 to 200 mm thick
// with one load and with those fifty, in every language.
TEST(ViewCrowdingMaximised, ThePictureFitsTheTabWithoutABar)
{
    const TabRooms room = WindowRooms::Measure();
    const QSize area = room.channelMaximised, bars(15, 13);
    const LayoutCase& added = kCloseLoads[std::size(kCloseLoads) - 1];
    ASSERT_STREQ(added.name, "FiftyLoadsAdded");
    std::vector<LayoutCase> cases{added};
    for (const float thickness : {120.0f, 140.0f, 160.0f, 180.0f, 200.0f}) {
        cases.push_back({"one load", [thickness](LongFormPosition& t) { t.ds.BetonDicke = thickness; }});
        cases.push_back({"fifty loads added", [thickness, addLoads = added.change](LongFormPosition& t) {
                             addLoads(t);
                             t.ds.BetonDicke = thickness;
                         }});
    }
    for (const LayoutCase& c : cases)
        InEachLanguage(c.change, [&](LongFormPosition& position, int language) {
            SCOPED_TRACE(std::string(c.name) + ", member " + std::to_string(position.ds.BetonDicke) + " thick, language "
                         + std::to_string(language));
            const QImage image = RenderChannelViews(position.ds, position.fake.sv.pages, static_cast<float>(area.width()),
                                                    static_cast<float>(area.height()), LabelTextExtent, bars)
                                     .image;
            EXPECT_EQ(image.size(), area);
            const QPoint ink = InkReach(image);
            EXPECT_LT(ink.y(), area.height() - 2) << "the drawing reaches the tab's lower edge";
        });
}

INSTANTIATE_TEST_SUITE_P(Loads, CloseLoadsViews, ::testing::ValuesIn(kCloseLoads),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
