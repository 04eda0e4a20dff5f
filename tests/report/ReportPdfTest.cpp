// PDFs written through the one renderer, read back with poppler's tools:
// paper, page count, embedded fonts with their Unicode maps, the frame's
// texts and positions, the draft mark, umlauts, Greek letters and Chinese
// extracting exactly; and the failures of writing a PDF file.
#include "report/ReportLayout.h"
#include "report/ReportRenderer.h"
#include "support/PdfTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace brevanto;
using namespace brevanto::testing;

namespace {

struct Pdf : ::testing::Test {
    QTemporaryDir dir;
    ReportLayout layout;

    void SetUp() override
    {
        layout.Header = {QStringLiteral("Ingenieurbüro Groß & Partner\nHafenstraße 1\n20457 Hamburg"),
                         QStringLiteral("Bearbeiter"), QStringLiteral("Jürgen Weiß"),
                         QStringLiteral("Bauvorhaben"), QStringLiteral("Brücke Süd"),
                         QStringLiteral("Bauteil"), QStringLiteral("Widerlager"),
                         QStringLiteral("Datum")};
        layout.VersionText = QStringLiteral("1.1.0.4");
        layout.StartReport();
        layout.Report.date = QDate(2026, 12, 12);
    }

    // A row of cells at the cursor: label, a symbol cell, a value.
    void AddRow(const QString& label, const QString& symbol, const QString& value)
    {
        layout.ReportCellLeft = layout.ReportLeftX;
        layout.ReportCellTop = layout.ReportCursorY;
        layout.ReportCellWidth = 794;
        layout.ReportCellHeight = 16;
        layout.ReportCellFontSize = 8;
        layout.ReportCellFontName = QStringLiteral("Arial");
        layout.ReportCellText = label;
        layout.AddCellBold();
        layout.ReportCellLeft = 263;
        layout.ReportCellFontName = QStringLiteral("Symbol");
        layout.ReportCellText = symbol;
        layout.AddCell();
        layout.ReportCellLeft = 271;
        layout.ReportCellFontName = QStringLiteral("Arial");
        layout.ReportCellText = value;
        layout.AddCell();
        layout.ReportCursorY += 18;
    }

    // The report as a build leaves it, numbered, written to a PDF.
    QString Write(const QString& name = QStringLiteral("r.pdf"))
    {
        NumberPages(layout.Report);
        const QString path = dir.filePath(name);
        const PdfFileResult r = WriteReportPdfFile(layout.Report, path);
        EXPECT_TRUE(r.ok()) << static_cast<int>(r.error) << r.detail.toStdString();
        return path;
    }
};

TEST_F(Pdf, A4PagesWithEveryFontEmbeddedAndTheFrameTextsExtracted)
{
    layout.NewPage();
    AddRow(QStringLiteral("Verschiebebereich"), QStringLiteral("D"), QStringLiteral("x = ±12.5 mm"));
    AddRow(QStringLiteral("Auslastung ß"), QString(QChar(0xA3)), QStringLiteral("1.0 OK"));
    layout.NewPage();
    const QString pdf = Write();

    const QString info = PdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")))
        << info.toStdString();

    // Every font is embedded (emb) and carries a ToUnicode map (uni).
    const QStringList fonts = PdfFonts(pdf).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& row : fonts) {
        const QStringList cols = row.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5) << row.toStdString();
        EXPECT_EQ(cols[cols.size() - 5], "yes") << "not embedded: " << row.toStdString();
        EXPECT_EQ(cols[cols.size() - 3], "yes") << "no ToUnicode: " << row.toStdString();
        EXPECT_TRUE(row.contains("LiberationSans")) << row.toStdString();
    }

    for (int page = 1; page <= 2; ++page) {
        const QString text = PdfText(pdf, page);
        for (const QString& line :
             {QStringLiteral("Ingenieurbüro Groß & Partner"), QStringLiteral("Hafenstraße 1"),
              QStringLiteral("20457 Hamburg"), QStringLiteral("Bearbeiter: Jürgen Weiß"),
              QStringLiteral("Bauvorhaben: Brücke Süd"), QStringLiteral("Bauteil: Widerlager"),
              QStringLiteral("Datum: 12.12.2026"), QStringLiteral("Ver. 1.1.0.4"),
              QStringLiteral("%1 / 2").arg(page)})
            EXPECT_TRUE(text.contains(line)) << "page " << page << ": " << line.toStdString()
                                             << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("Veltrino Deutschland GmbH * ")) << text.toStdString();
    }
    const QString first = PdfText(pdf, 1);
    for (const char* piece : {"Verschiebebereich", "Δ", "x = ±12.5 mm", "Auslastung ß", "≤", "1.0 OK"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(piece))) << piece << "\n" << first.toStdString();
}

TEST_F(Pdf, FrameTextsStandWhereTheModelPutsThem)
{
    layout.NewPage();
    AddRow(QStringLiteral("Zeile"), QStringLiteral("a"), QStringLiteral("Wert"));
    const auto words = PdfWords(Write());
    const auto find = [&](const QString& text) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    };
    // Word boxes start at the cell's top (within the font's internal leading).
    struct Expect {
        const char* word;
        double x, y;
    };
    for (const Expect& e : {Expect{"Bearbeiter:", 13, 38}, Expect{"Datum:", 536, 70},
                            Expect{"Zeile", 13, 82 + 18}, Expect{"Wert", 271, 82 + 18},
                            Expect{"Ver.", 680, 277 * 3.77953 - 25 + 30}}) {
        const PdfWord* w = find(QString::fromUtf8(e.word));
        ASSERT_TRUE(w) << e.word;
        EXPECT_NEAR(w->xMin, PointsOf(e.x), 1.0) << e.word;
        EXPECT_NEAR(w->yMin, PointsOf(e.y), 2.0) << e.word;
    }
}

// Pixels inside the draft mark's silver strokes on a page picture: silver
// with silver all round, which the grey edges of black letters are not.
int SilverPixels(const QImage& image)
{
    const auto silver = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - 192) <= 16 && c.red() == c.green() && c.green() == c.blue();
    };
    int n = 0;
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x)
            n += silver(x, y) && silver(x - 1, y) && silver(x + 1, y) && silver(x, y - 1) && silver(x, y + 1) ? 1 : 0;
    return n;
}

TEST_F(Pdf, DraftMarkOnEveryPageWithABracketVariantButOutOfTheText)
{
    // Rows down the whole page, so that the mark crosses several of them.
    const QStringList rows{"Nachweis Stahlversagen Anker", "Schienenprofil gewaehlt", "Randabstand vorhanden",
                           "Zusatzbewehrung Querzug", "Auslastung Schraube"};
    layout.BracketVariant = 2;
    for (int language : {0, 1}) {
        layout.StartReport();
        layout.Report.date = QDate(2026, 12, 12);
        layout.Language = language;
        for (int page = 0; page < 3; ++page) {
            layout.NewPage();
            for (int row = 0; row < 45; ++row)
                AddRow(rows[row % rows.size()], QStringLiteral("D"), QStringLiteral("x = 12.5 mm"));
        }
        const QString pdf = Write(QStringLiteral("draft%1.pdf").arg(language));
        for (int page = 1; page <= 3; ++page) {
            // The mark is on the paper ...
            EXPECT_GT(SilverPixels(PdfPageImage(pdf, page)), 500) << language << " page " << page;
            // ... but none of its letters reaches the text: every word the
            // text tool finds is a word of the page's own texts.
            QStringList written;
            for (const ReportItem& item : layout.Report.pages[static_cast<size_t>(page - 1)].items)
                if (const auto* cell = std::get_if<ReportTextCell>(&item); cell && !cell->outlined)
                    written << ResolvePlaceholders(cell->text, page - 1, 3, layout.Report.date);
            const QStringList known = written.join(' ').split(QRegularExpression("[\\sΔ/]+"), Qt::SkipEmptyParts);
            const QString text = PdfText(pdf, page, QStringLiteral("-layout"));
            // The rows themselves come out whole (no text at all would
            // pass the check below without testing anything).
            for (const QString& row : rows)
                EXPECT_TRUE(text.contains(row)) << language << " page " << page << ": no \"" << row.toStdString()
                                                << "\" in\n" << text.toStdString();
            for (const QString& word : text.split(QRegularExpression("[\\sΔ/]+"), Qt::SkipEmptyParts))
                EXPECT_TRUE(known.contains(word)) << language << " page " << page << ": \"" << word.toStdString()
                                                  << "\" is no word of the page";
        }
    }
    layout.BracketVariant = 0;
    layout.StartReport();
    layout.NewPage();
    for (int row = 0; row < 45; ++row)
        AddRow(rows[row % rows.size()], QStringLiteral("D"), QStringLiteral("x = 12.5 mm"));
    EXPECT_LT(SilverPixels(PdfPageImage(Write(QStringLiteral("plain.pdf")), 1)), 20);
}

TEST_F(Pdf, ChineseTextsExtractExactlyAndDigitsBesideThemStay)
{
    layout.Header.project = QStringLiteral("上海中心大厦 2号楼");
    layout.Header.projectCaption = QStringLiteral("建设项目");
    layout.NewPage();
    AddRow(QStringLiteral("CEN 表1, 案例1"), QStringLiteral("b"), QStringLiteral("最大利用率 0.85"));
    const QString text = PdfText(Write());
    for (const char* piece : {"建设项目: 上海中心大厦 2号楼", "CEN 表1, 案例1", "最大利用率 0.85", "β",
                              "1 / 1", "Ver. 1.1.0.4"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
    // The Chinese font is embedded next to the text font.
    EXPECT_TRUE(PdfFonts(dir.filePath("r.pdf")).contains("WenQuanYi"));
}

TEST_F(Pdf, LongProjectNameAndManyCompanyLinesStayOutOfTheLogoAndTheDate)
{
    layout.Header.company = QStringLiteral("L1\nL2\nL3\nL4\nL5\nL6\nL7\nL8");
    layout.Header.project = QString(300, QLatin1Char('X'));
    layout.PictureLibraryLoaded = false;
    layout.NewPage();
    const QString pdf = Write();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("L4"));
    EXPECT_FALSE(text.contains("L5"));
    EXPECT_TRUE(text.contains("Datum: 12.12.2026"));
    // No glyph of the header rows lies right of the logo's left edge.
    for (const PdfWord& w : PdfWords(pdf))
        if (w.text.startsWith("XXX") || w.text.startsWith("Bauvorhaben")) {
            EXPECT_LE(w.xMin, PointsOf(540)) << w.text.left(20).toStdString();
        }
}

TEST_F(Pdf, WritingToMemoryGivesTheSamePages)
{
    layout.NewPage();
    layout.NewPage();
    NumberPages(layout.Report);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteReportPdf(layout.Report, buffer));
    EXPECT_TRUE(buffer.data().startsWith("%PDF-"));
    // Pages 2 to 2 alone keep their own page number.
    const QString path = dir.filePath("range.pdf");
    ASSERT_TRUE(WriteReportPdfFile(layout.Report, path, 2, 2).ok());
    EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(PdfText(path).contains("2 / 2"));
    // A range reaching past the last page ends at the last page; one wholly
    // past it keeps the last page rather than writing a blank sheet.
    for (const auto& [first, last] : {std::pair{2, 9}, std::pair{5, 6}}) {
        ASSERT_TRUE(WriteReportPdfFile(layout.Report, path, first, last).ok());
        EXPECT_TRUE(PdfInfo(path).contains(QRegularExpression("Pages:\\s+1\\n"))) << first;
        EXPECT_TRUE(PdfText(path).contains("2 / 2")) << first;
    }
}

TEST_F(Pdf, FailedWritesNameTheReasonAndLeaveEverythingAsItWas)
{
    layout.NewPage();
    // A missing folder.
    const PdfFileResult missing = WriteReportPdfFile(layout.Report, dir.filePath("none/r.pdf"));
    EXPECT_EQ(missing.error, PdfFileError::FolderMissing);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none")));
    // A folder's name.
    QDir(dir.path()).mkdir("sub.pdf");
    EXPECT_EQ(WriteReportPdfFile(layout.Report, dir.filePath("sub.pdf")).error, PdfFileError::NameIsFolder);
    // A read-only file keeps its content; no temporary file is left.
    const QString locked = dir.filePath("locked.pdf");
    {
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadUser);
    EXPECT_EQ(WriteReportPdfFile(layout.Report, locked).error, PdfFileError::ReadOnly);
    QFile f(locked);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"locked.pdf"});
}

} // namespace
