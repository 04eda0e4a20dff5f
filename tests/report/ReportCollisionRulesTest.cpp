// Texts that would collide on a report page: the collision finder the
// report tests use (checked on hand-made pages), a cell of a row that runs
// into the text before it moving right while every other cell keeps its
// offset, and a drawing label moving off a line that crosses it while a
// label that crosses nothing stays, on the paper and over its own
// dimension; and on a printed page, the lines read from the PDF itself:
// every stroked path, curves and circles too, page by page, a fill without
// a pen none.
#include "report/LabelPlacement.h"
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "support/PageCollisions.h"
#include "support/PdfCollisions.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

using namespace brevanto;
using brevanto::testing::PageCollisions;

namespace {

ReportTextCell Text(const QString& text, double x, double y, float size = 8, int rotation = 0)
{
    ReportTextCell cell;
    cell.box = QRectF(x, y, rotation ? 12 : 794, rotation ? 80 : 16);
    cell.text = text;
    cell.pointSize = size;
    cell.rotation = rotation;
    if (rotation)
        cell.alignment = Qt::AlignCenter;
    return cell;
}

ReportLine Line(double x1, double y1, double x2, double y2)
{
    ReportLine line;
    line.from = QPointF(x1, y1);
    line.to = QPointF(x2, y2);
    return line;
}

TEST(CollisionFinder, FindsOverlapsTouchingSignsAndCrossingLinesOnly)
{
    // An 8-point digit is 5.9 units wide (0.556 em of 10.7 units) and its
    // ink lies about 2.4 to 8.2 units below the cell's top; a comma and a
    // blank are 3 units wide.
    struct Case {
        const char* name;
        std::vector<ReportItem> items;
        bool collides;
    };
    const Case cases[] = {
        {"two rows 18 apart", {Text("155,00", 100, 100), Text("155,00", 100, 118)}, false},
        {"exponent over the number before it", {Text("155,00", 100, 100), Text("1,5", 118, 96, 6)}, true},
        {"exponent after the number", {Text("155,00", 100, 100), Text("1,5", 136, 96, 6)}, false},
        {"sign touching a value", {Text("1,002", 100, 100), Text(">", 127, 100)}, true},
        {"sign a blank after a value", {Text("1,002", 100, 100), Text(">", 130, 100)}, false},
        {"result running into its reference", {Text(" = 21,71 kN", 100, 100), Text("CEN Gl.(28)", 140, 104, 6)}, true},
        {"line through a text", {Text("Draufsicht", 100, 100), Line(90, 106, 200, 106)}, true},
        {"line under a text", {Text("Draufsicht", 100, 100), Line(90, 110, 200, 110)}, false},
        {"tick through a number", {Text("25", 100, 100), Line(103, 95, 103, 115)}, true},
        {"turned label crossed by an edge", {Text("Vyd1=3.00kN", 100, 100, 6, 90), Line(50, 140, 200, 140)}, true},
        {"turned label beside its arrow", {Text("Vyd1=3.00kN", 100, 100, 6, 90), Line(100, 100, 100, 180)}, false},
    };
    for (const Case& c : cases) {
        ReportPage page;
        page.items = c.items;
        EXPECT_EQ(!PageCollisions(page, 0, 1).isEmpty(), c.collides) << c.name;
    }
}

struct RowLayout : ::testing::Test {
    ReportLayout layout;
    void SetUp() override
    {
        layout.StartReport();
        layout.NewPage();
        layout.ReportCellTop = layout.ReportCursorY;
        layout.ReportCellWidth = 794;
        layout.ReportCellHeight = 16;
        layout.ReportCellFontName = QStringLiteral("Arial");
    }
    const ReportTextCell& Add(const QString& text, int left, int dy = 0, int size = 8)
    {
        layout.ReportCellLeft = left;
        layout.ReportCellTop = layout.ReportCursorY + dy;
        layout.ReportCellFontSize = size;
        layout.ReportCellText = text;
        layout.AddCell();
        return std::get<ReportTextCell>(layout.ReportCurrentPage().items.back());
    }
};

TEST_F(RowLayout, ACellRunningIntoTheTextBeforeItMovesRightAndNoOtherCellMoves)
{
    // Cells of a formula row at their offsets: nothing collides, nothing
    // moves (the band starts at x 0, so a cell stands at its offset).
    EXPECT_EQ(Add(QStringLiteral("N"), 50).box.left(), 50);
    EXPECT_EQ(Add(QStringLiteral("Rd,c"), 58, 4, 6).box.left(), 58);
    EXPECT_EQ(Add(QStringLiteral("= 8,5 * "), 86).box.left(), 86);
    // A long value, then an exponent and a reference at offsets that suit
    // shorter values: both move clear of it (an exponent or a subscript
    // may touch the text before it, not stand on it).
    const ReportTextCell value = Add(QStringLiteral(" * 155,00 = 21,71 kN"), 300);
    const double valueRight = ReportTextInk(value, value.text).right();
    const ReportTextCell exponent = Add(QStringLiteral("1,5"), 330, -4, 6);
    EXPECT_GT(exponent.box.left(), 330);
    EXPECT_GE(ReportTextInk(exponent, exponent.text).left(), valueRight);
    const ReportTextCell ref = Add(QStringLiteral("CEN Gl.(28)"), 350, 4, 6);
    EXPECT_GT(ref.box.left(), 350);
    EXPECT_GE(ReportTextInk(ref, ref.text).left(), valueRight);
    // A sign on the value's line keeps a gap from a value with three
    // decimals.
    const ReportTextCell number = Add(QStringLiteral("1,002"), 500);
    const ReportTextCell sign = Add(QStringLiteral(">"), 525);
    EXPECT_GE(ReportTextInk(sign, sign.text).left(), ReportTextInk(number, number.text).right() + 1);
    // The text that goes on after a subscript keeps a gap from it.
    layout.ReportCursorY += 18;
    Add(QString(QChar(0x3B3)), 100);
    const ReportTextCell sub = Add(QStringLiteral("Mp"), 106, 4, 6);
    const ReportTextCell goesOn = Add(QStringLiteral("= 7.60 kN"), 112);
    EXPECT_GE(ReportTextInk(goesOn, goesOn.text).left(), ReportTextInk(sub, sub.text).right() + 1);
    // A cell far enough to the right stays at its offset.
    EXPECT_EQ(Add(QStringLiteral("OK"), 638).box.left(), 638);
    EXPECT_TRUE(brevanto::testing::PageCollisions(layout.Report.pages[0], 0, 1).isEmpty());
    // The next row starts afresh at its offsets.
    layout.ReportCursorY += 18;
    EXPECT_EQ(Add(QStringLiteral("1,5"), 330, -4, 6).box.left(), 330);
}

TEST(DrawingLabels, ALabelCrossedByALineMovesOffItAndOthersStay)
{
    ReportPage page;
    ReportTextCell crossed = Text("60", 100, 100);
    crossed.label = true;
    ReportTextCell free = Text("35", 300, 100);
    free.label = true;
    ReportTextCell row = Text("2. Eingabedaten der Konsole", 100, 200);
    page.items = {Line(90, 106, 95, 106), Line(95, 106, 104, 106), crossed, free, row,
                  Line(90, 206, 400, 206)};
    SettleDrawingLabels(page);
    const auto& moved = std::get<ReportTextCell>(page.items[2]);
    const double shift = (moved.box.topLeft() - QPointF(100, 100)).manhattanLength();
    EXPECT_GT(shift, 0);
    EXPECT_LE(shift, 12); // a few units, beside where it stood
    EXPECT_EQ(std::get<ReportTextCell>(page.items[3]).box.topLeft(), QPointF(300, 100));
    // A text of the rows is no label: it stays, and so does what crosses it.
    EXPECT_EQ(std::get<ReportTextCell>(page.items[4]).box.topLeft(), QPointF(100, 200));
    EXPECT_EQ(PageCollisions(page, 0, 1).size(), 1) << PageCollisions(page, 0, 1).join('\n').toStdString();
}

TEST(DrawingLabels, AMovedLabelStaysOnThePaperAndOverItsOwnDimension)
{
    // A load label at the paper's left edge, crossed near its right end:
    // sliding left would clear the line, but only past the paper's edge.
    {
        ReportPage page;
        ReportTextCell label = Text("Nd = 4.00kN", 1, 100);
        label.label = true;
        page.items = {Line(55, 80, 55, 130), label};
        SettleDrawingLabels(page);
        const auto& moved = std::get<ReportTextCell>(page.items[1]);
        EXPECT_NE(moved.box.topLeft(), QPointF(1, 100));
        EXPECT_GE(ReportTextInk(moved, moved.text).left(), 0);
        EXPECT_TRUE(PageCollisions(page, 0, 1).isEmpty()) << PageCollisions(page, 0, 1).join('\n').toStdString();
    }
    // A number of a chain of short dimensions, struck by its tick, the
    // ticks of its neighbours 10 units to each side: the first free place
    // along the chain lies over the next dimension, so it leaves the line
    // across instead and stays over its own.
    {
        ReportPage page;
        ReportTextCell label = Text("25", 100, 100);
        label.label = true;
        page.items = {Line(95, 80, 95, 130), Line(105, 80, 105, 130), Line(115, 80, 115, 130), label};
        SettleDrawingLabels(page);
        const auto& moved = std::get<ReportTextCell>(page.items[3]);
        EXPECT_NE(moved.box.topLeft(), QPointF(100, 100));
        EXPECT_LE(std::abs(moved.box.left() - 100), 8) << "moved along the chain to " << moved.box.left();
        EXPECT_TRUE(PageCollisions(page, 0, 1).isEmpty()) << PageCollisions(page, 0, 1).join('\n').toStdString();
    }
}

// The printed check takes its lines from what the PDF strokes: a circle's
// outline through a word counts as much as a straight line, a line
// crosses only the words of its own page, and a grey fill without a pen
// under a word is no line.
TEST(PrintedLines, EveryStrokedPathOfItsOwnPageCrossesAWordAndAFillDoesNot)
{
    ReportDocument doc;
    ReportShape circle;
    circle.kind = ReportShapeKind::Ellipse;
    circle.box = QRectF(80, 86, 40, 40); // through "Draufsicht" at x 120
    circle.fill = Qt::transparent;
    ReportShape grey;
    grey.box = QRectF(90, 290, 100, 30);
    grey.fill = QColor(168, 169, 171);
    grey.frame = Qt::transparent;
    doc.pages.push_back({QStringLiteral("Page1"),
                         {circle, Text("Draufsicht", 100, 100), grey, Text("Schnitt", 100, 300),
                          Text("Vorderansicht", 300, 100)}});
    doc.pages.push_back({QStringLiteral("Page2"), {Line(90, 406, 200, 406), Text("Draufsicht", 100, 400)}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    ASSERT_TRUE(WriteReportPdfFile(doc, pdf).ok());

    const brevanto::testing::PdfLines lines = brevanto::testing::PdfStrokedLines(pdf);
    EXPECT_TRUE(lines.error.isEmpty()) << lines.error.toStdString();
    ASSERT_EQ(lines.pages.size(), 2u);
    // The line of page 2, in points from the paper's corner.
    using brevanto::testing::PointsOf;
    const QLineF expected(PointsOf(90), PointsOf(406), PointsOf(200), PointsOf(406));
    const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 0.1; };
    EXPECT_TRUE(std::any_of(lines.pages[1].begin(), lines.pages[1].end(), [&](const QLineF& l) {
        return (near(l.p1(), expected.p1()) && near(l.p2(), expected.p2())) ||
               (near(l.p1(), expected.p2()) && near(l.p2(), expected.p1()));
    }));

    const QStringList found = brevanto::testing::PdfDocumentCollisions(doc, pdf);
    EXPECT_EQ(found.size(), 2) << found.join('\n').toStdString();
    EXPECT_EQ(found.filter(QStringLiteral("page 1: \"Draufsicht\"")).size(), 1) << found.join('\n').toStdString();
    EXPECT_EQ(found.filter(QStringLiteral("page 2: \"Draufsicht\"")).size(), 1) << found.join('\n').toStdString();
}

// A path draws with a pen whether its pen stands in its style or in an
// attribute of its own; the style's word wins, and a pen without opacity
// or named "none" draws nothing.
TEST(PrintedLines, APenIsReadFromTheStyleOrFromItsOwnAttribute)
{
    const struct {
        const char* element;
        bool stroked;
    } cases[] = {
        {R"svg(<path style="fill:none;stroke-width:0.5;stroke:rgb(0%,0%,0%);"/>)svg", true},
        {R"svg(<path style="fill:rgb(66%,66%,67%);stroke:none;"/>)svg", false},
        {R"svg(<path fill="none" stroke-width="0.5" stroke="rgb(0%, 0%, 0%)"/>)svg", true},
        {R"svg(<path fill="rgb(66%, 66%, 67%)" stroke="none"/>)svg", false},
        {R"svg(<path fill="rgb(66%, 66%, 67%)"/>)svg", false},
        {R"svg(<path style="stroke:none;" stroke="rgb(0%, 0%, 0%)"/>)svg", false},
        {R"svg(<path style="stroke:rgb(0%,0%,0%);" stroke="none"/>)svg", true},
        {R"svg(<path stroke="rgb(0%, 0%, 0%)" stroke-opacity="0"/>)svg", false},
        {R"svg(<path style="stroke:rgb(0%,0%,0%);stroke-opacity:1;" stroke-opacity="0"/>)svg", true},
    };
    for (const auto& c : cases) {
        QXmlStreamReader xml(QString::fromUtf8(c.element));
        ASSERT_EQ(xml.readNext(), QXmlStreamReader::StartDocument);
        ASSERT_EQ(xml.readNext(), QXmlStreamReader::StartElement) << c.element;
        EXPECT_EQ(brevanto::testing::Stroked(xml.attributes()), c.stroked) << c.element;
    }
}

} // namespace
