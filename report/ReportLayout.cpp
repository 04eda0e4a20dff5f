#include "report/ReportLayout.h"

#include "report/ReportRenderer.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brevanto {

namespace {

// Lines of a memo text as the memo counts them: none for an empty text, a
// final line break opens no further line.
QStringList MemoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

ReportTextCell FrameText(const QRectF& box, const QString& text, float pointSize)
{
    ReportTextCell cell;
    cell.box = box;
    cell.text = text;
    cell.pointSize = pointSize;
    return cell;
}

ReportLine Rule(float y, float length)
{
    ReportLine rule;
    rule.from = QPointF(0, y);
    rule.to = QPointF(length, y);
    return rule;
}

} // namespace

QString ReportFooterAddress(int edition)
{
    const QString maker = QStringLiteral(
        "Veltrino Deutschland GmbH * Am Gleisdreieck 12 * 04109 Leipzig * www.veltrino.example");
    const QString makerPhone = QStringLiteral("Tel. +49 341 555 210-0 * Fax +49 341 555 210-99");
    if (edition == 3)
        return QStringLiteral("jvu Befestigungstechnik AG * Hafenweg 3 * 20457 Hamburg * ") + maker
               + QLatin1Char('\n') + QStringLiteral("Tel. +49 40 555 730-0 * Fax +49 40 555 730-9 * ")
               + makerPhone;
    return maker + QStringLiteral(" * ") + makerPhone;
}

void ReportLayout::StartReport()
{
    FreeReport();
    Report.date = QDate::currentDate();
    ReportSideMargin = 2 * ReportUnitsPerCm;
    ReportBaseFontSize = 8;
    ReportLeftX = 13;
    ReportLineGap = 10;
    ReportTempA = 150;
    ReportTempB = 300;
    ReportValueColumnX = 250;
    ReportPageCounter = 0;
    ReportPictureCounter = 0;
}

void ReportLayout::FreeReport()
{
    Report.pages.clear();
    rowInks_.clear();
    ReportCurrentPageIndex = -1;
}

void ReportLayout::NewPage()
{
    // 1. Cursor and counters.
    ReportCursorY = ReportBaseFontSize + 10;
    ReportHeaderRowY = 5;
    ReportLeftX = 13;
    ReportHeaderRightX = 362;
    ReportPageCounter += 1;
    ReportPictureCounter += 1;

    // 2. The page, named after the counter.
    ReportPage page;
    page.name = QStringLiteral("Page") + QString::number(ReportPageCounter);
    rowInks_.clear();

    // The watermark lies beneath everything else of the page.
    if (BracketVariant > 0) {
        ReportTextCell mark = FrameText(QRectF(-50, -50, kReportPageWidth, kReportPageHeight),
                                        Language == 0 ? QStringLiteral("Entwurf")
                                                      : QStringLiteral("draft"),
                                        120);
        mark.color = QColor(192, 192, 192);
        mark.rotation = 55;
        mark.alignment = Qt::AlignCenter;
        mark.outlined = true;
        page.items.emplace_back(mark);
    }

    // 3. Header band.
    const float headerHeight = static_cast<float>(ReportBaseFontSize + 74);
    ReportPageHeader = QRectF(0, 0, kReportPageWidth, headerHeight);
    AddHeader(page, headerHeight);

    // 7. Column band, directly under the header.
    ReportColumnBand = QRectF(0, headerHeight + 2,
                              kReportPageWidth - (0.5f * ReportUnitsPerCm + ReportSideMargin) - 10,
                              20);

    // 9.-12. Footer band.
    AddFooter(page);

    Report.pages.push_back(std::move(page));
    ReportCurrentPageIndex = static_cast<int>(Report.pages.size()) - 1;

    // 13. Progress.
    if (pageMade)
        pageMade();
}

void ReportLayout::AddHeader(ReportPage& page, float headerHeight)
{
    // 4. Logo, a page-level picture.
    const bool jvu = Edition == 3;
    const QString logo = jvu ? QStringLiteral("Veltrino_jvu_Logo") : QStringLiteral("Veltrino_Logo");
    const QRectF logoBox = jvu ? QRectF(464, 13, 250, 50) : QRectF(540, 13, 199, 50);
    if (PictureLibraryLoaded) {
        if (!QFileInfo(QStringLiteral(":/PNG/") + logo).isFile())
            throw std::runtime_error(("Resource " + logo + " of type PNG not found").toStdString());
        page.items.emplace_back(ReportPicture{logo, logoBox, false});
    }

    // 5. Header rule under the band.
    page.items.emplace_back(Rule(headerHeight, kReportPageWidth - ReportSideMargin));

    // 6. Header rows at base - 1; the four left rows end where the logo
    // starts, the company block shows its first four lines.
    const float size = static_cast<float>(ReportBaseFontSize - 1);
    const float rowWidth = static_cast<float>(logoBox.left()) - ReportLeftX;
    const auto leftRow = [&](const QString& text, float height) {
        ReportTextCell cell =
            FrameText(QRectF(ReportLeftX, ReportHeaderRowY, rowWidth, height), text, size);
        cell.clipped = true;
        page.items.emplace_back(cell);
    };
    const QStringList company = MemoLines(Header.company).mid(0, kReportHeaderCompanyLines);
    const float rowStep = size * 1.5f;
    leftRow(company.join(QLatin1Char('\n')), headerHeight - ReportHeaderRowY);
    ReportHeaderRowY = static_cast<int32_t>(
        std::trunc(ReportHeaderRowY + static_cast<float>(company.size()) * size * 1.6f));
    leftRow(Header.designerCaption + QStringLiteral(": ") + Header.designer, rowStep + 2);
    ReportHeaderRowY = static_cast<int32_t>(std::trunc(ReportHeaderRowY + rowStep));
    leftRow(Header.projectCaption + QStringLiteral(": ") + Header.project, rowStep + 2);
    ReportHeaderRowY = static_cast<int32_t>(std::trunc(ReportHeaderRowY + rowStep));
    leftRow(Header.partCaption + QStringLiteral(": ") + Header.part, rowStep + 2);
    page.items.emplace_back(FrameText(
        QRectF(ReportHeaderRightX + 174, headerHeight - (ReportBaseFontSize + 4),
               kReportPageWidth - (ReportHeaderRightX + 174), rowStep + 2),
        Header.dateCaption + QStringLiteral(": ") + QLatin1String(kDatePlaceholder), size));
}

void ReportLayout::AddFooter(ReportPage& page)
{
    const float top = kReportPrintableHeight - 25;
    const float size = static_cast<float>(ReportBaseFontSize - 1);
    page.items.emplace_back(Rule(top, kReportPageWidth - ReportSideMargin));
    page.items.emplace_back(FrameText(
        QRectF(3, top + 7, kReportPageWidth, 60),
        ReportFooterAddress(Edition) + QStringLiteral("\n\n") + QLatin1String(kPagePlaceholder)
            + QStringLiteral(" / ") + QLatin1String(kTotalPagesPlaceholder),
        size));
    page.items.emplace_back(FrameText(QRectF(680, top + 30, kReportPageWidth - 680, 20),
                                      QStringLiteral("Ver. ") + VersionText, size));
}

void ReportLayout::CheckPageBreak()
{
    if (ReportCursorY >= kReportPageBreakY)
        NewPage();
}

void ReportLayout::AddTextCell(bool bold)
{
    if (ReportCurrentPageIndex < 0)
        NewPage();
    const bool symbol = ReportCellFontName == QLatin1String("Symbol");
    ReportTextCell cell;
    cell.box = QRectF(ReportColumnBand.left() + ReportCellLeft,
                      ReportPageHeader.height() + ReportCellTop, ReportCellWidth, ReportCellHeight);
    cell.role = symbol ? ReportFontRole::Symbol : ReportFontRole::Text;
    cell.text = symbol ? SymbolFontText(ReportCellText) : ReportCellText;
    cell.pointSize = static_cast<float>(ReportCellFontSize);
    cell.bold = bold;
    cell.color = ReportCellColor;
    KeepClearOfTheTextBefore(cell);
    ReportCurrentPage().items.emplace_back(cell);
}

void ReportLayout::KeepClearOfTheTextBefore(ReportTextCell& cell)
{
    // Cells stand at fixed offsets from the row's left edge. Where the text
    // before a cell on the same line runs longer than its offset allows (an
    // exponent after a long base value, a sign after a value with three
    // decimals, a reference after a long result, a label in a wordier
    // language), the cell moves right until a narrow gap parts them; a cell
    // that collides with nothing stays where the row puts it.
    // Texts on one line keep a narrow gap, and so does the text that goes on
    // after a sub- or superscript; a sub- or superscript itself, set lower
    // or higher than the symbol before it, may touch it but not stand on it.
    QRectF ink = ReportTextInk(cell, cell.text);
    if (ink.isEmpty())
        return;
    const double top = cell.box.top();
    for (bool moved = true; moved;) {
        moved = false;
        for (const RowInk& before : rowInks_) {
            const bool sameLine = before.ink.top() < ink.bottom() && ink.top() < before.ink.bottom();
            const bool script = std::abs(before.top - top) >= 0.5 && cell.pointSize < before.pointSize;
            const double gap = script ? 0.0 : 1.25;
            if (sameLine && before.ink.left() <= ink.left() && before.ink.right() + gap > ink.left()) {
                const double dx = before.ink.right() + gap - ink.left();
                cell.box.translate(dx, 0);
                ink.translate(dx, 0);
                moved = true;
            }
        }
    }
    rowInks_.push_back({ink, top, cell.pointSize});
}

void ReportLayout::AddCell() { AddTextCell(false); }
void ReportLayout::AddCellBold() { AddTextCell(true); }

void ReportLayout::AddPageItem(ReportItem item)
{
    if (ReportCurrentPageIndex < 0)
        NewPage();
    ReportCurrentPage().items.push_back(std::move(item));
}

} // namespace brevanto
