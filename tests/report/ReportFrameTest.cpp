// The page frame read from the page model: header rows, logo, rules, column
// band, watermark and footer as NewPage lays them out; the page break, the
// text cells at the cursor, the placeholders and the symbol cells.
#include "report/ReportLayout.h"

#include <QResource>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

// Copies the text cells out in the order the page holds them, leaving lines, pictures and shapes
// behind. The copies stay good while the layout goes on, and the order matters: the company test
// takes the first one.
std::vector<ReportTextCell> Cells(const ReportPage& page)
{
    std::vector<ReportTextCell> cells;
    for (const ReportItem& item : page.items)
        if (const auto* c = std::get_if<ReportTextCell>(&item))
            cells.push_back(*c);
    return cells;
}

// Keeps the page's item order, so that the rule test can take index 0 as the header rule and index
// 1 as the footer rule.
std::vector<ReportLine> Lines(const ReportPage& page)
{
    std::vector<ReportLine> lines;
    for (const ReportItem& item : page.items)
        if (const auto* l = std::get_if<ReportLine>(&item))
            lines.push_back(*l);
    return lines;
}

// The first match wins, and null means no cell starts so. The pointer leads into the caller's
// vector, so the cells must be held in a local variable while it is used; a temporary would leave
// it dangling.
const ReportTextCell* CellStarting(const std::vector<ReportTextCell>& cells, const QString& start)
{
    for (const ReportTextCell& c : cells)
        if (c.text.startsWith(start))
            return &c;
    return nullptr;
}

// SetUp starts a report but opens no page. A test sets its edition, language, margin or header
// first and then calls NewPage, which lays the frame out from these values.
struct Frame : ::testing::Test {
    ReportLayout layout;
    void SetUp() override
    {
        layout.Header.company = QStringLiteral("Ingenieurbüro Nord\nHafenstraße 1\n20457 Hamburg");
        layout.Header.designerCaption = QStringLiteral("Bearbeiter");
        layout.Header.designer = QStringLiteral("M. Müller");
        layout.Header.projectCaption = QStringLiteral("Bauvorhaben");
        layout.Header.project = QStringLiteral("Halle 3");
        layout.Header.partCaption = QStringLiteral("Bauteil");
        layout.Header.part = QStringLiteral("Decke");
        layout.Header.dateCaption = QStringLiteral("Datum");
        layout.VersionText = QStringLiteral("1.1.0.4");
        layout.StartReport();
    }
    std::vector<ReportTextCell> PageCells(int i = 0) { return Cells(layout.Report.pages.at(i)); }
};

TEST_F(Frame, HeaderRowsFollowTheCompanyLinesAndTheDateRowSitsAboveTheRule)
{
    layout.NewPage();
    const auto cells = PageCells();
    // Three company lines put the rows at 5, 38, 48 and 58; size base - 1.
    const std::pair<const char*, double> rows[] = {
        {"Ingenieurbüro Nord", 5}, {"Bearbeiter: M. Müller", 38},
        {"Bauvorhaben: Halle 3", 48}, {"Bauteil: Decke", 58}};
    // The second row's top follows from the company block: 5 + 3 x 11.2 = 38.6, cut to 38. The
    // rows below it follow at steps of 10.
    for (const auto& [text, top] : rows) {
        const ReportTextCell* c = CellStarting(cells, QString::fromUtf8(text));
        ASSERT_TRUE(c) << text;
        EXPECT_EQ(c->box.top(), top) << text;
        EXPECT_EQ(c->box.left(), 13) << text;
        EXPECT_EQ(c->pointSize, 7) << text;
        // The four left rows end where the logo begins (540).
        EXPECT_EQ(c->box.right(), 540) << text;
        EXPECT_TRUE(c->clipped) << text;
    }
    const ReportTextCell* date = CellStarting(cells, "Datum: ");
    ASSERT_TRUE(date);
    // The page model keeps the placeholder; the date itself is put in by ResolvePlaceholders.
    EXPECT_EQ(date->text, "Datum: [DATE]");
    // The date row starts 4 units left of the logo's edge at 540 and 12 above the header rule at
    // 82, so it cannot share the clipping of the rows above.
    EXPECT_EQ(date->box.topLeft(), QPointF(536, 70));
    EXPECT_FALSE(date->clipped);
}

TEST_F(Frame, CompanyBlockPrintsAtMostFourLines)
{
    struct Case {
        const char* company;
        int designerTop;
        int lines;
    };
    // The expected tops are whole units with the fraction cut off: four lines give 5 + 44.8 =
    // 49.8, so 49, and one line gives 16.2, so 16.
    const Case cases[] = {
        {"", 5, 0},                                        // empty memo: same top as the memo
        {"A\nB\nC\nD", 49, 4},                             // 5 + 4 x 11.2
        {"A\nB\nC\nD\nE", 49, 4},                          // the fifth line is left out
        {"A\nB\nC\nD\nE\nF\nG\nH", 49, 4},                 // eight lines
        {"A\n", 16, 1},                                    // a final line break opens no line
    };
    for (const Case& c : cases) {
        // PageCells reads page 0, so each case needs a fresh report; without it every pass would
        // see the first case's page. The header texts from SetUp outlast the restart.
        layout.StartReport();
        layout.Header.company = QString::fromUtf8(c.company);
        layout.NewPage();
        const auto cells = PageCells();
        const ReportTextCell* designer = CellStarting(cells, "Bearbeiter: ");
        ASSERT_TRUE(designer) << c.company;
        EXPECT_EQ(designer->box.top(), c.designerTop) << c.company;
        // Relies on NewPage adding the company block before any other text cell, and on an empty
        // block still leaving its empty cell there.
        const ReportTextCell& company = cells.front();
        // Three line breaks make four lines. An empty text has no break either but counts as 0
        // lines, hence the separate case.
        EXPECT_EQ(company.text.isEmpty() ? 0 : company.text.count('\n') + 1, c.lines) << c.company;
    }
}

TEST_F(Frame, RulesAndColumnBandShortenOnceTheFigureWidenedTheSideMargin)
{
    layout.NewPage();
    const auto first = Lines(layout.Report.pages[0]);
    ASSERT_EQ(first.size(), 2u);
    // Header rule under the 82-unit header, footer rule at the footer's top.
    EXPECT_FLOAT_EQ(first[0].from.y(), 82);
    // The paper is 794 units wide and a centimetre is 37.7953 units: 794 less 2 cm (75.6) leaves
    // 718.4.
    EXPECT_NEAR(first[0].to.x() - first[0].from.x(), 718.4, 0.05);
    EXPECT_NEAR(first[1].from.y(), 277 * 3.77953 - 25, 0.01);
    EXPECT_NEAR(first[1].to.x(), 718.4, 0.05);
    EXPECT_NEAR(layout.ReportColumnBand.width(), 689.5, 0.05);

    // Has to be set before NewPage, which reads it for the rules and the band. With 2.5 cm the
    // rules end at 794 - 94.5 = 699.5, and the band loses the same 18.9 units: 689.5 becomes
    // 670.6.
    layout.ReportSideMargin = 2.5f * layout.ReportUnitsPerCm; // the member figure's set-up
    layout.NewPage();
    const auto later = Lines(layout.Report.pages[1]);
    EXPECT_NEAR(later[0].to.x(), 699.5, 0.05);
    EXPECT_NEAR(later[1].to.x(), 699.5, 0.05);
    EXPECT_NEAR(layout.ReportColumnBand.width(), 670.6, 0.05);
}

TEST_F(Frame, FooterCarriesAddressPageNumberAndVersion)
{
    for (int edition : {1, 3}) {
        layout.StartReport();
        layout.Edition = edition;
        layout.NewPage();
        const auto cells = PageCells();
        const double footerTop = 277 * 3.77953 - 25;
        const ReportTextCell* version = CellStarting(cells, "Ver. ");
        ASSERT_TRUE(version);
        EXPECT_EQ(version->text, "Ver. 1.1.0.4");
        EXPECT_NEAR(version->box.top(), footerTop + 30, 0.01);
        EXPECT_EQ(version->box.left(), 680);
        const ReportTextCell* address = CellStarting(cells, "Veltrino");
        // The address block of edition 3 opens with another text and has one line more, which
        // moves the page number from index 2 to index 3.
        if (edition == 3)
            address = CellStarting(cells, "jvu");
        ASSERT_TRUE(address) << edition;
        EXPECT_NEAR(address->box.top(), footerTop + 7, 0.01);
        // Page number on the third line (fourth for edition 3).
        const QStringList lines = address->text.split('\n');
        const int pageLine = edition == 3 ? 3 : 2;
        // Checked with ASSERT because the next lines index into the list; the page number must
        // also be the last line of the block.
        ASSERT_EQ(lines.size(), pageLine + 1) << edition;
        EXPECT_EQ(lines[pageLine], "[PAGE#] / [TOTALPAGES#]");
        EXPECT_TRUE(lines[pageLine - 1].isEmpty());
    }
}

TEST_F(Frame, WatermarkOnEveryPageOnlyWhileABracketVariantIsActive)
{
    struct Case {
        int variant, language;
        const char* mark;
    };
    for (const Case& c : {Case{0, 0, nullptr}, Case{1, 0, "Entwurf"}, Case{2, 1, "draft"},
                          Case{3, 2, "draft"}}) {
        layout.StartReport();
        layout.BracketVariant = c.variant;
        layout.Language = c.language;
        layout.NewPage();
        layout.NewPage();
        for (int page = 0; page < 2; ++page) {
            const auto cells = PageCells(page);
            // The checks inside the loop run only on a mark that was found, so the count is what
            // catches a missing or doubled one. The mark is told from the other cells by its size
            // of 120.
            int marks = 0;
            for (const ReportTextCell& cell : cells)
                if (cell.pointSize == 120) {
                    ++marks;
                    EXPECT_EQ(cell.text, c.mark);
                    EXPECT_EQ(cell.rotation, 55);
                    EXPECT_EQ(cell.color, QColor(192, 192, 192));
                    EXPECT_EQ(cell.alignment, Qt::AlignCenter);
                    EXPECT_EQ(cell.box, QRectF(-50, -50, 794, 1123));
                }
            EXPECT_EQ(marks, c.mark ? 1 : 0) << c.variant << " page " << page;
        }
    }
}

TEST_F(Frame, PageBreakAtTheFootStartsANamedPageWithTheCursorAtTheTop)
{
    layout.NewPage();
    EXPECT_EQ(layout.ReportCursorY, 18);
    // The limit is 890: at 889 CheckPageBreak leaves page and cursor alone, at 890 it opens the
    // next page and sets the cursor back to 18.
    layout.ReportCursorY = 889;
    layout.CheckPageBreak();
    EXPECT_EQ(layout.ReportPageCounter, 1);
    EXPECT_EQ(layout.ReportCursorY, 889);
    layout.ReportCursorY = 890;
    layout.CheckPageBreak();
    EXPECT_EQ(layout.ReportPageCounter, 2);
    EXPECT_EQ(layout.ReportCursorY, 18);
    ASSERT_EQ(layout.Report.pages.size(), 2u);
    EXPECT_EQ(layout.Report.pages[1].name, "Page2");
    EXPECT_EQ(&layout.ReportCurrentPage(), &layout.Report.pages[1]);
    EXPECT_TRUE(layout.Report.findPage("Page1"));
}

TEST_F(Frame, TextCellsStandInTheColumnBandUnderTheHeaderAndLeaveTheBlockAsItWas)
{
    layout.NewPage();
    // NewPage has already put the frame's items on the page, so the cells added below start at
    // this index.
    const size_t frameItems = layout.ReportCurrentPage().items.size();
    layout.ReportCellLeft = layout.ReportLeftX;
    layout.ReportCellTop = layout.ReportCursorY;
    layout.ReportCellWidth = 794;
    layout.ReportCellHeight = 16;
    layout.ReportCellFontSize = 10;
    layout.ReportCellText = QStringLiteral("1. Eingabedaten");
    layout.AddCellBold();
    // Only what changes is set again; top, width, height and size carry over from the heading,
    // because adding a cell leaves the block untouched.
    layout.ReportCellLeft = 300;
    layout.ReportCellFontName = QStringLiteral("Symbol");
    layout.ReportCellText = QStringLiteral("D");
    layout.AddCell();
    layout.ReportCellFontName = QStringLiteral("Symbol");
    layout.ReportCellText = QString(QChar(0xA3));
    layout.AddCell();

    const auto& items = layout.ReportCurrentPage().items;
    ASSERT_EQ(items.size(), frameItems + 3);
    // References into the items are taken only after the last AddCell, as a growing vector may
    // move its elements.
    const auto& heading = std::get<ReportTextCell>(items[frameItems]);
    // The cursor counts from the header's lower edge: 82 + 18 puts the cell at 100 on the paper.
    EXPECT_EQ(heading.box, QRectF(13, 82 + 18, 794, 16));
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.pointSize, 10);
    const auto& delta = std::get<ReportTextCell>(items[frameItems + 1]);
    EXPECT_EQ(delta.text, "Δ");
    EXPECT_EQ(delta.role, ReportFontRole::Symbol);
    // Bold belongs to the one cell added by AddCellBold and does not carry over to the next.
    EXPECT_FALSE(delta.bold);
    EXPECT_EQ(delta.box.topLeft(), QPointF(300, 100));
    EXPECT_EQ(std::get<ReportTextCell>(items[frameItems + 2]).text, "≤");
    // The parameter block is input only.
    EXPECT_EQ(layout.ReportCellText, QString(QChar(0xA3)));
    EXPECT_EQ(layout.ReportCellLeft, 300);
}

TEST(ReportText, PlaceholdersAndSymbolCharacters)
{
    const QDate date(2026, 3, 7);
    // The page is passed as an index from 0 and printed from 1, so index 1 of 3 pages reads "2 /
    // 3".
    EXPECT_EQ(ResolvePlaceholders("[PAGE#] / [TOTALPAGES#]", 1, 3, date), "2 / 3");
    EXPECT_EQ(ResolvePlaceholders("Datum: [DATE]", 0, 1, date), "Datum: 07.03.2026");
    EXPECT_EQ(ResolvePlaceholders("[x] plain", 0, 1, date), "[x] plain");
    // Only a text of a single character is translated: "a" becomes alpha, while "ab" comes back
    // unchanged.
    const std::pair<QString, QString> symbols[] = {
        {"D", "Δ"}, {"a", "α"}, {"y", "ψ"}, {"g", "γ"}, {"p", "π"}, {QString(QChar(0xA3)), "≤"},
        {"ab", "ab"}};
    for (const auto& [in, out] : symbols)
        EXPECT_EQ(SymbolFontText(in), out) << in.toStdString();
}

TEST_F(Frame, ALogoMissingFromALoadedPictureLibraryStopsThePage)
{
    // No library is registered in this test: as a loaded library without the
    // logo, the page is refused with a resource error naming the logo.
    layout.PictureLibraryLoaded = true;
    try {
        // Must throw; if it returns, FAIL on the next line ends the test.
        layout.NewPage();
        FAIL() << "no resource error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Veltrino_Logo"), std::string::npos);
    }
    layout.PictureLibraryLoaded = false;
    // Starts over so that page 0 is the one laid out with the flag off, which goes through without
    // a logo instead of being refused.
    layout.StartReport();
    layout.NewPage();
    for (const ReportItem& item : layout.Report.pages[0].items)
        EXPECT_FALSE(std::holds_alternative<ReportPicture>(item));
}

} // namespace
