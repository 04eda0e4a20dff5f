// The DXF drawing of the channel views: its bytes, its entities for every
// profile, its numbers in any C locale, and every file read back by a real
// reader (ezdxf). Reference values are worked by hand from the profile table
// of 28/15 and the defaults of a new position: edges 150, length 200,
// thickness 240, two anchors 150 apart.
#include "design/DerivedValues.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/ChannelViews.h"
#include "drawing/DxfContent.h"
#include "drawing/DxfWriter.h"
#include "drawing/RecordingCanvas.h"
#include "drawing/support/DxfReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace brevanto;
using brevanto::test::ExpectReadCleanly;
using brevanto::test::ReadDxfFiles;

namespace {

// A group code and its value, as two lines of the file.
struct Pair {
    int code;
    std::string value;
};
struct Record {
    std::string type;
    std::vector<Pair> pairs;
    std::string value(int code) const
    {
        for (const Pair& p : pairs)
            if (p.code == code) return p.value;
        return "(missing " + std::to_string(code) + ")";
    }
};

std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// The entity records of the ENTITIES section, in file order.
std::vector<Record> Entities(const std::string& text)
{
    const std::vector<std::string> lines = SplitCrLf(text);
    std::vector<Record> out;
    bool inEntities = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        const std::string& v = lines[i + 1];
        if (code == 2 && v == "ENTITIES") inEntities = true;
        else if (code == 0 && v == "ENDSEC") inEntities = false;
        else if (inEntities && code == 0) out.push_back({v, {}});
        else if (inEntities && !out.empty()) out.back().pairs.push_back({code, v});
    }
    return out;
}

struct DxfDrawing : ::testing::Test {
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};
    QTemporaryDir dir;

    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        // As the core leaves it after start: the spacing current.
        StoreAnchorSpacing(ds, ds.Schienenprofil);
    }
    void useProfile(int p, int anchors)
    {
        ds.Schienenprofil = p;
        ds.AnzahlAnker[p] = anchors;
        ds.ChannelLength = 2 * ds.ProfileTable[p][4] + 150.0f * static_cast<float>(anchors - 1);
        StoreAnchorSpacing(ds, p);
    }
    QString write(const QString& name, const std::string& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }
};

TEST_F(DxfDrawing, DefaultPositionFileLineByLine)
{
    ASSERT_EQ(ds.Schienenprofil, 1);
    const std::string text = DxfFileText(DxfDrawingContent(ds));
    for (std::size_t i = 0; i < text.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80) << "byte " << i;
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    const std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines.size(), 1408u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 16);
    EXPECT_EQ(head, (std::vector<std::string>{"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "VPORT", "70",
                                              "4", "0", "VPORT", "5", "A", "2", "*ACTIVE"}));
    EXPECT_EQ(lines[90], "2");
    EXPECT_EQ(lines[91], "ENTITIES");
    EXPECT_EQ(lines[92], "0");
    EXPECT_EQ(lines[93], "LINE"); // line 94
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
    // The viewport's fixed reals in the six-digit form.
    EXPECT_EQ(lines[28], "22");
    EXPECT_EQ(lines[29], "148.839");
    EXPECT_EQ(lines[54], "40");
    EXPECT_EQ(lines[55], "301.028");
    EXPECT_EQ(lines[57], "1.76438");

    const std::vector<Record> e = Entities(text);
    ASSERT_EQ(e.size(), 80u);
    int lineCount = 0, circles = 0, arcs = 0, blue = 0, red = 0, green = 0;
    for (std::size_t k = 0; k < e.size(); ++k) {
        EXPECT_EQ(e[k].pairs.front().code, 5);
        EXPECT_EQ(e[k].value(5), std::to_string(k + 1)) << "decimal handles from 1";
        EXPECT_EQ(e[k].value(8), "0");
        lineCount += e[k].type == "LINE";
        circles += e[k].type == "CIRCLE";
        arcs += e[k].type == "ARC";
        const std::string c = e[k].value(62);
        blue += c == "5";
        red += c == "1";
        green += c == "3";
        if (e[k].type != "LINE") {
            EXPECT_EQ(e[k].value(30), "0");
        }
    }
    EXPECT_EQ(lineCount, 70);
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(arcs, 8);
    EXPECT_EQ(blue, 12);
    EXPECT_EQ(red, 2);
    EXPECT_EQ(green, 66);

    // Plan view: lip lines at yc -+ (14 - 7.7), yc = 240 + 200 + 150.
    EXPECT_EQ(e[8].value(20), "596.3");
    EXPECT_EQ(e[8].value(21), "596.3");
    EXPECT_EQ(e[9].value(20), "583.7");
    EXPECT_EQ(e[9].value(21), "583.7");
    // Anchor circles at 100 + 150 + 25 and 150 further, radius 12/2.
    for (int k : {10, 11}) {
        EXPECT_EQ(e[k].type, "CIRCLE");
        EXPECT_EQ(e[k].value(62), "1");
        EXPECT_EQ(e[k].value(20), "590");
        EXPECT_EQ(e[k].value(40), "6");
    }
    EXPECT_EQ(e[10].value(10), "275");
    EXPECT_EQ(e[11].value(10), "425");
    // Entity 21, the first anchor's left neck flank: (275 - 6, 15) -> (275 - 3, 15 + 4).
    EXPECT_EQ(e[20].value(10), "269");
    EXPECT_EQ(e[20].value(20), "15");
    EXPECT_EQ(e[20].value(11), "272");
    EXPECT_EQ(e[20].value(21), "19");
    // Entity 27, the head's right side down to the step 15 + 32 - 0.45 * 3.5.
    EXPECT_EQ(e[26].value(20), "47");
    EXPECT_EQ(e[26].value(21), "45.425");
    // Entity 64, the lower lip corner: centre (800 + 1.25 + 2.5, 590 - 10.25).
    EXPECT_EQ(e[63].type, "ARC");
    EXPECT_EQ(e[63].value(10), "803.75");
    EXPECT_EQ(e[63].value(20), "579.75");
    EXPECT_EQ(e[63].value(40), "1.25");
    EXPECT_EQ(e[63].value(50), "180");
    EXPECT_EQ(e[63].value(51), "270");

    const auto read = ReadDxfFiles({write("default.dxf", text)});
    ASSERT_EQ(read.size(), 1);
    ExpectReadCleanly(read[0]);
    const QJsonObject types = read[0].value("types").toObject();
    EXPECT_EQ(types.value("LINE").toInt(), 70);
    EXPECT_EQ(types.value("CIRCLE").toInt(), 2);
    EXPECT_EQ(types.value("ARC").toInt(), 8);
    const QJsonObject colours = read[0].value("colours").toObject();
    EXPECT_EQ(colours.value("5").toInt(), 12);
    EXPECT_EQ(colours.value("1").toInt(), 2);
    EXPECT_EQ(colours.value("3").toInt(), 66);
    const QJsonArray handles = read[0].value("handles").toArray();
    ASSERT_EQ(handles.size(), 80);
    EXPECT_EQ(handles[0].toString(), "1");
    EXPECT_EQ(handles[79].toString(), "80");
}

// 10 + n plan entities, 8 + 12 n front, 16 + 20 (rolled) or 18 (curled) in
// the section: 54 + 13 n or 52 + 13 n.
TEST_F(DxfDrawing, EntityCountsOfEveryProfileAndAnchorCount)
{
    QStringList files;
    std::vector<int> expected;
    for (int p = 1; p <= 10; ++p) {
        for (int n : {2, 7, 50}) {
            SCOPED_TRACE("profile " + std::to_string(p) + ", " + std::to_string(n) + " anchors");
            useProfile(p, n);
            const auto content = DxfDrawingContent(ds);
            const bool curled = p >= 7;
            const int total = (curled ? 52 : 54) + 13 * n;
            ASSERT_EQ(static_cast<int>(content.size()), total);
            int circles = 0, arcs = 0;
            for (const DxfEntity& en : content) {
                circles += en.type == DxfEntity::Type::Circle;
                arcs += en.type == DxfEntity::Type::Arc;
            }
            EXPECT_EQ(circles, n);
            EXPECT_EQ(arcs, curled ? 6 : 8);
            const std::string text = DxfFileText(content);
            const std::size_t lines = SplitCrLf(text).size();
            EXPECT_EQ(lines, 93u + 16u * (total - arcs) + 20u * arcs + 3u);
            if (n == 2) {
                EXPECT_EQ(lines, curled ? 1368u : 1408u);
            }
            files << write(QString("p%1-n%2.dxf").arg(p).arg(n), text);
            expected.push_back(total);
        }
    }
    const auto read = ReadDxfFiles(files);
    ASSERT_EQ(read.size(), files.size());
    for (int i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        ExpectReadCleanly(read[i]);
        const QJsonArray handles = read[i].value("handles").toArray();
        ASSERT_EQ(handles.size(), expected[i]);
        for (int k = 0; k < handles.size(); ++k)
            ASSERT_EQ(handles[k].toString(), QString::number(k + 1));
    }
}

// Every corner arc of the channel section ends where a line of the outline
// meets it (or, at the back wall, runs through it): the outline is closed
// for every profile, lip shape and curl.
TEST_F(DxfDrawing, SectionArcsMeetTheChannelLines)
{
    for (int p = 1; p <= 10; ++p) {
        SCOPED_TRACE("profile " + std::to_string(p));
        useProfile(p, 2);
        const auto content = DxfDrawingContent(ds);
        const std::vector<DxfEntity> section(content.end() - (p >= 7 ? 18 : 20), content.end());
        const auto onALine = [&](double x, double y) {
            for (const DxfEntity& l : section) {
                if (l.type != DxfEntity::Type::Line) continue;
                const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
                const double len2 = dx * dx + dy * dy;
                const double t = len2 > 0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / len2, 0.0, 1.0) : 0;
                if (std::hypot(l.x1 + t * dx - x, l.y1 + t * dy - y) < 2e-3) return true;
            }
            return false;
        };
        std::vector<std::pair<double, double>> angles;
        for (const DxfEntity& a : section) {
            if (a.type != DxfEntity::Type::Arc) continue;
            angles.push_back({a.startAngle, a.endAngle});
            for (double deg : {a.startAngle, a.endAngle}) {
                const double x = a.x1 + a.radius * std::cos(deg * ds.Pi / 180);
                const double y = a.y1 + a.radius * std::sin(deg * ds.Pi / 180);
                EXPECT_TRUE(onALine(x, y)) << "arc end at " << deg << " deg: (" << x << ", " << y << ")";
            }
        }
        using A = std::vector<std::pair<double, double>>;
        const A expected = p <= 2   ? A{{180, 270}, {270, 360}, {180, 270}, {270, 360}, {90, 180}, {0, 90}, {90, 180}, {0, 90}}
                           : p <= 6 ? A{{150, 270}, {270, 360}, {150, 270}, {270, 360}, {90, 210}, {0, 90}, {90, 210}, {0, 90}}
                                    : A{{-45, 90}, {135, 270}, {-90, 0}, {-90, 45}, {90, 225}, {0, 90}};
        EXPECT_EQ(angles, expected);
    }
}

struct NumberCase {
    double value;
    const char* text;
};
constexpr NumberCase kNumbers[] = {
    {210.0, "210"},           {0.0, "0"},           {148.8390212418176, "148.839"},
    {-45.0, "-45"},           {2.5, "2.5"},         {1234.5678, "1234.57"},
    {12345.678, "12345.7"},   {999999.0, "999999"}, {1234567.0, "1.23457e+06"},
    {0.0001, "0.0001"},       {0.00001234, "1.234e-05"},
};

void ExpectNumberTable()
{
    for (const NumberCase& c : kNumbers)
        EXPECT_EQ(FormatDxfReal(c.value), c.text) << c.value;
}

TEST(DxfNumbers, GeneralFormatWithSixDigits)
{
    ExpectNumberTable();
}

// Qt sets the C library's locale from the environment when the application
// object is made; a German one writes "148,839" through printf.
TEST(DxfNumbers, GermanNumericLocaleChangesNothing)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "locale de_DE.UTF-8 missing: scripts/setup.sh generates it";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", 148.8390212418176);
    EXPECT_STREQ(printed, "148,839"); // the locale is in force
    ExpectNumberTable();
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    FakeServices fake{state.get()};
    SetDefaultDesignState(*state, fake.sv);
    StoreAnchorSpacing(*state, state->Schienenprofil);
    const std::string text = DxfFileText(DxfDrawingContent(*state));
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_NE(text.find("\r\n45.425\r\n"), std::string::npos);
}

// The left margin of the drawing tab's view mode moves the whole drawing
// sideways.
TEST_F(DxfDrawing, SingleViewMarginMovesEveryXBy200)
{
    const auto allViews = DxfDrawingContent(ds);
    ds.CurrentViewMode = ViewLayout::Front;
    const auto oneView = DxfDrawingContent(ds);
    ASSERT_EQ(allViews.size(), oneView.size());
    EXPECT_EQ(allViews.front().x1, 100);
    EXPECT_EQ(oneView.front().x1, 300);
    for (std::size_t k = 0; k < allViews.size(); ++k) {
        const DxfEntity &a = allViews[k], &b = oneView[k];
        EXPECT_NEAR(b.x1 - a.x1, 200, 1e-3) << "entity " << k + 1;
        EXPECT_EQ(b.y1, a.y1) << "entity " << k + 1;
        if (a.type == DxfEntity::Type::Line) {
            EXPECT_NEAR(b.x2 - a.x2, 200, 1e-3) << "entity " << k + 1;
            EXPECT_EQ(b.y2, a.y2) << "entity " << k + 1;
        }
    }
    const auto read = ReadDxfFiles({write("all.dxf", DxfFileText(allViews)), write("one.dxf", DxfFileText(oneView))});
    ASSERT_EQ(read.size(), 2);
    ExpectReadCleanly(read[0]);
    ExpectReadCleanly(read[1]);
}

// The screen cuts edges beyond 250 mm; the file keeps the entered values.
TEST_F(DxfDrawing, LargeEdgesAreWrittenTrue)
{
    ds.Randabstand1 = 400;
    ds.Randabstand3 = 400;
    const auto read = ReadDxfFiles({write("edges.dxf", DxfFileText(DxfDrawingContent(ds)))});
    ASSERT_EQ(read.size(), 1);
    ExpectReadCleanly(read[0]);
    const QJsonArray rects = read[0].value("member_outlines").toArray();
    ASSERT_EQ(rects.size(), 3);
    const auto rect = [&](int i) {
        std::vector<double> v;
        for (const QJsonValue& x : rects[i].toArray()) v.push_back(x.toDouble());
        return v;
    };
    // W = 400 + 200 + 150, B = 400 + 150, h = 240.
    EXPECT_EQ(rect(0), (std::vector<double>{100, 440, 850, 990}));   // plan
    EXPECT_EQ(rect(1), (std::vector<double>{100, 0, 850, 240}));     // front
    EXPECT_EQ(rect(2), (std::vector<double>{1050, 440, 1290, 990})); // section
    // The first anchor axis lies at X0 + c21 + T4.
    EXPECT_EQ(read[0].value("circles").toArray()[0].toArray()[0].toDouble(), 525);
}

// The file and the screen draw the same position: after a redraw on the
// recording canvas the written file, read back by ezdxf, holds the member
// outlines the screen drew (over the zoom, edges up to the screen's cap so
// nothing is cut) and one circle per anchor of the screen's front view, at
// the same distance from the left margin. The file's plan view is the
// screen's front view (W x B), its front view the screen's plan view
// (W x h), its section the screen's section (h x B).
struct ScreenPosition {
    std::string name;
    std::function<void(DesignState&)> set;
};

void AllEdgesAt(DesignState& ds, float c1, float c2, float c3, float c4)
{
    ds.Randabstand1Enable = ds.Randabstand2Enable = ds.Randabstand3Enable = ds.Randabstand4Enable = 1;
    ds.Randabstand1 = c1;
    ds.Randabstand2 = c2;
    ds.Randabstand3 = c3;
    ds.Randabstand4 = c4;
}

const ScreenPosition kScreenPositions[] = {
    {"default", [](DesignState&) {}},
    {"edges_at_the_cap_five_anchors",
     [](DesignState& ds) {
         AllEdgesAt(ds, 250, 250, 250, 250);
         ds.ChannelLength = 1000;
         ds.AnzahlAnker[1] = 5;
         ds.BetonDicke = 300;
     }},
    {"inclined_lips_uneven_edges",
     [](DesignState& ds) {
         AllEdgesAt(ds, 100, 200, 80, 240);
         ds.Schienenprofil = 3;
         ds.ChannelLength = 1200;
         ds.AnzahlAnker[3] = AnchorCountForLength(ds, 3);
         ds.BetonDicke = 180;
     }},
    {"curled_lips_three_anchors",
     [](DesignState& ds) {
         AllEdgesAt(ds, 60, 120, 200, 100);
         ds.Schienenprofil = 8;
         ds.ChannelLength = 600;
         ds.AnzahlAnker[8] = 3;
         ds.BetonDicke = 400;
     }},
    {"front_view_alone",
     [](DesignState& ds) {
         ds.CurrentViewMode = ViewLayout::Front;
         ds.ChannelLength = 900;
         ds.AnzahlAnker[1] = 4;
     }},
};

TEST_F(DxfDrawing, FileMatchesTheRecordedScreenOfTheSamePosition)
{
    struct Seen {
        std::string name;
        float zoom = 0, x0 = 0;
        int anchors = 0;
        // Member rectangles of the screen in mm (width, height), by the file's
        // view order plan, front, section; absent when the screen hid the view.
        std::vector<std::optional<std::pair<float, float>>> members;
        std::vector<float> anchorX; // front view, mm right of the margin
        std::vector<DxfEntity> content;
    };
    std::vector<Seen> seen;
    QStringList files;
    for (const ScreenPosition& pos : kScreenPositions) {
        SetUp();
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
        pos.set(ds);
        // The change brought into the derived values the file reads, as the
        // program's core does.
        UpdateDerivedValues(ds, fake.sv);
        RecordingCanvas rec;
        PictureInputs picture;
        DeriveChannelPicture(
            ds, fake.sv.pages, {QSizeF(1170, 1000)},
            [&rec](const QString& text, const CanvasFont& font) { return rec.measure(text, font); }, picture);
        PictureOutputs out;
        PaintChannelPicture(picture, rec, out);
        const DrawnState& drawn = picture.state();
        Seen s;
        s.name = pos.name;
        s.zoom = picture.values.zoom;
        s.x0 = picture.values.marginLeft;
        s.anchors = ds.AnzahlAnker[ds.Schienenprofil];
        // The grey member area each view starts at its origin.
        const ViewOrigins o = ChannelViewOrigins(drawn, picture.values);
        const auto memberAt = [&](bool shown, QPointF at) -> std::optional<std::pair<float, float>> {
            if (!shown) return std::nullopt;
            for (const Primitive& pr : rec.primitives())
                if (pr.kind == Primitive::Rectangle && pr.brush == kConcreteGrey
                    && pr.a == QPoint(toPixel(at.x()), toPixel(at.y())))
                    return std::make_pair((pr.b.x() - pr.a.x()) / s.zoom, (pr.b.y() - pr.a.y()) / s.zoom);
            ADD_FAILURE() << pos.name << ": no member area at the view origin " << at.x() << ", " << at.y();
            return std::make_pair(0.0f, 0.0f);
        };
        s.members = {memberAt(o.front, o.frontAt), memberAt(o.plan, o.planAt), memberAt(o.section, o.sectionAt)};
        for (const Primitive& pr : rec.primitives())
            if (pr.kind == Primitive::Ellipse && pr.brush == kAnchorGrey)
                s.anchorX.push_back(((pr.a.x() + pr.b.x()) / 2.0f - s.x0) / s.zoom);
        s.content = DxfDrawingContent(ds);
        files << write(QString::fromStdString(pos.name + ".dxf"), DxfFileText(s.content));
        seen.push_back(std::move(s));
    }

    const auto read = ReadDxfFiles(files);
    ASSERT_EQ(read.size(), files.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        SCOPED_TRACE(s.name);
        ExpectReadCleanly(read[i]);
        ASSERT_GT(s.zoom, 0);
        // Corners become whole pixels by truncation: one pixel of play.
        const double play = 1.0 / s.zoom;
        const QJsonArray rects = read[i].value("member_outlines").toArray();
        ASSERT_EQ(rects.size(), 3);
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE("view " + std::to_string(v));
            const QJsonArray r = rects[v].toArray();
            const double width = r[2].toDouble() - r[0].toDouble(), height = r[3].toDouble() - r[1].toDouble();
            if (v < 2) {
                EXPECT_EQ(r[0].toDouble(), s.x0) << "the member starts at the margin";
            }
            if (!s.members[v]) continue;
            EXPECT_NEAR(s.members[v]->first, width, play);
            EXPECT_NEAR(s.members[v]->second, height, play);
        }
        const QJsonArray circles = read[i].value("circles").toArray();
        ASSERT_EQ(static_cast<int>(s.anchorX.size()), s.anchors);
        ASSERT_EQ(circles.size(), s.anchors);
        for (int k = 0; k < circles.size(); ++k)
            EXPECT_NEAR(circles[k].toArray()[0].toDouble() - s.x0, s.anchorX[k], 1.5 * play) << "anchor " << k + 1;
    }
}

TEST_F(DxfDrawing, BracketChangesNothing)
{
    const std::string without = DxfFileText(DxfDrawingContent(ds));
    ds.KonBerJ = 2;
    ds.KonB = 300;
    ds.KonAr2 = 80;
    EXPECT_EQ(DxfFileText(DxfDrawingContent(ds)), without);
}

// A value that is not a number refuses the file: readers take "nan" as a
// point somewhere and say nothing.
TEST_F(DxfDrawing, NonFiniteValueRefusesTheFile)
{
    const QString name = dir.filePath("nan.dxf");
    for (float DesignState::*field : {&DesignState::BetonDicke, &DesignState::Randabstand3,
                                      &DesignState::ChannelLength}) {
        SetUp();
        for (float bad : {std::nanf(""), INFINITY}) {
            ds.*field = bad;
            const auto content = DxfDrawingContent(ds);
            EXPECT_FALSE(DxfContentFinite(content));
            EXPECT_EQ(WriteDxfFile(name, content).status, DxfWriteStatus::InvalidDrawing);
            EXPECT_FALSE(QFile::exists(name));
        }
    }
    SetUp();
    ds.ProfileTable[1][17] = std::nanf(""); // the corner radius
    EXPECT_FALSE(DxfContentFinite(DxfDrawingContent(ds)));
    SetUp();
    ds.Pi = NAN; // the angles of the inclined lips
    useProfile(3, 2);
    EXPECT_FALSE(DxfContentFinite(DxfDrawingContent(ds)));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
