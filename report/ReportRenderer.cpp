/*
 * Paints the report's page model, measures where its texts land and writes it as PDF.
 * RenderReportPage sets scale and origin once, then hands each item to the Painter overload for
 * its type. Painting and measuring take their font from ReportFont, and TextBox repeats the
 * painter's line layout, so a change to one must be made in the other; the background of a text
 * cell is already sized by that measurement. For a file, WriteReportPdfFile checks the path and
 * opens a temporary file, WriteReportPdf fills it through RenderReportPage, and the commit puts it
 * in place.
 */
#include "report/ReportRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTransform>
#include <QPageLayout>
#include <QPageSize>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>
#include <tuple>

namespace brevanto {

namespace {

// A single UTF-16 unit from 0x2E80 up is enough, so kana, Hangul and surrogate pairs count too,
// while umlauts and other Latin letters do not.
bool HasChinese(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

Qt::PenStyle QtPenStyle(ReportPenStyle style)
{
    switch (style) {
    case ReportPenStyle::Dash: return Qt::DashLine;
    case ReportPenStyle::Dot: return Qt::DotLine;
    case ReportPenStyle::DashDot: return Qt::DashDotLine;
    case ReportPenStyle::DashDotDot: return Qt::DashDotDotLine;
    // Solid leaves the switch and shares the return below with any value outside the enum.
    case ReportPenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

QPen ReportPen(const QColor& color, float width, ReportPenStyle style)
{
    // A fully transparent colour means no stroke at all. The flat cap below ends a line exactly at
    // its end points instead of half a pen width beyond them.
    if (color.alpha() == 0)
        return Qt::NoPen;
    QPen pen(color, width, QtPenStyle(style), Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

class Painter {
public:
    // Holds the painter by reference, so it must not outlive it. The scale is the one already
    // applied to the painter; it is kept so that fonts can be divided by it.
    Painter(QPainter& p, double scale) : p_(p), scale_(scale)
    {
    }

    void operator()(const ReportTextCell& cell)
    {
        const QString& text = cell.text;
        if (text.isEmpty())
            return;
        if (cell.outlined) {
            DrawOutlined(cell, text);
            return;
        }
        p_.save();
        // The fill covers the room of the letters, not the whole cell box. ReportTextCells returns
        // page coordinates with the rotation already applied, so this must come before the painter
        // is turned below.
        if (cell.background.alpha() != 0)
            p_.fillRect(ReportTextCells(cell, text), cell.background);
        p_.setFont(ReportFont(text, cell.pointSize, cell.bold, scale_));
        p_.setPen(cell.color);
        int flags = static_cast<int>(cell.alignment);
        if (!cell.clipped)
            flags |= Qt::TextDontClip;
        // The origin moves to the box centre and the box is restated around it with its unturned
        // width and height. Qt turns clockwise for positive angles, so the minus sign makes a
        // positive cell rotation run counter-clockwise.
        if (cell.rotation != 0) {
            const QPointF centre = cell.box.center();
            p_.translate(centre);
            p_.rotate(-cell.rotation);
            p_.drawText(QRectF(-cell.box.width() / 2, -cell.box.height() / 2, cell.box.width(),
                               cell.box.height()),
                        flags, text);
        } else {
            p_.drawText(cell.box, flags, text);
        }
        p_.restore();
    }

    // The letters as filled paths, set in the box like drawText would set
    // them: centred on the advance width and on ascent plus descent, turned
    // about the box centre. The font is sized in report units, so the path
    // does not depend on the device's resolution.
    void DrawOutlined(const ReportTextCell& cell, const QString& text)
    {
        QFont font = ReportFont(text, cell.pointSize, cell.bold);
        // The pixel size replaces the point size set by ReportFont: 12 pt gives 12 * 96 / 72 = 16
        // units. It is a whole number, so 10 pt becomes 13 rather than 13.33.
        font.setPixelSize(qRound(cell.pointSize * kReportUnitsPerInch / 72.0f));
        const QFontMetricsF metrics(font);
        const QRectF local(-cell.box.width() / 2, -cell.box.height() / 2, cell.box.width(),
                           cell.box.height());
        const double advance = metrics.horizontalAdvance(text);
        double x = local.left();
        if (cell.alignment & Qt::AlignHCenter)
            x = local.center().x() - advance / 2;
        else if (cell.alignment & Qt::AlignRight)
            x = local.right() - advance;
        double top = local.top();
        if (cell.alignment & Qt::AlignVCenter)
            top = local.center().y() - metrics.height() / 2;
        else if (cell.alignment & Qt::AlignBottom)
            top = local.bottom() - metrics.height();
        QPainterPath path;
        // addText expects the baseline, hence the ascent added to the top of the line.
        path.addText(QPointF(x, top + metrics.ascent()), font, text);
        p_.save();
        p_.translate(cell.box.center());
        p_.rotate(-cell.rotation);
        p_.fillPath(path, cell.color);
        p_.restore();
    }

    void operator()(const ReportLine& line)
    {
        p_.setPen(ReportPen(line.color, line.width, line.style));
        p_.drawLine(line.from, line.to);
    }

    void operator()(const ReportShape& shape)
    {
        p_.setPen(ReportPen(shape.frame, shape.frameWidth, shape.frameStyle));
        // A transparent fill becomes no brush, so whatever lies under the shape stays visible.
        p_.setBrush(shape.fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(shape.fill));
        if (shape.kind == ReportShapeKind::Ellipse)
            p_.drawEllipse(shape.box);
        else
            p_.drawRect(shape.box);
        // The brush is cleared so this fill does not carry over to later items. The pen needs no
        // reset because the overloads that draw with one set their own.
        p_.setBrush(Qt::NoBrush);
    }

    void operator()(const ReportPicture& picture)
    {
        const QString path = QStringLiteral(":/PNG/") + picture.resource;
        // A picture whose resource is missing is skipped silently and its box stays blank.
        if (!QFileInfo(path).isFile())
            return;
        p_.save();
        // An unstretched picture is drawn at its natural size from the top-left corner, one pixel
        // per report unit; the clip cuts off what exceeds the box.
        p_.setClipRect(picture.box, Qt::IntersectClip);
        QSvgRenderer svg(path);
        // SVG is tried first, and whatever it cannot read is loaded as a raster image.
        if (svg.isValid()) {
            const QSizeF natural = svg.defaultSize();
            const QRectF target = picture.stretched
                                      ? picture.box
                                      : QRectF(picture.box.topLeft(), natural);
            svg.render(&p_, target);
        } else {
            const QImage image(path);
            const QRectF target = picture.stretched
                                      ? picture.box
                                      : QRectF(picture.box.topLeft(), QSizeF(image.size()));
            p_.drawImage(target, image);
        }
        p_.restore();
    }

private:
    QPainter& p_;
    double scale_;
};

} // namespace

QFont ReportFont(const QString& text, float pointSize, bool bold, double deviceScale)
{
    QFont font;
    // The text family stays first in the list, so Latin letters in a mixed text keep it and only
    // glyphs it lacks come from the Chinese family.
    if (HasChinese(text))
        font.setFamilies({QString::fromLatin1(kReportTextFamily),
                          QString::fromLatin1(kReportChineseFamily)});
    else
        font.setFamilies({QString::fromLatin1(kReportTextFamily)});
    // At 1200 dpi the scale is 12.5: a 10 pt font is set as 0.8 pt and the painter enlarges it
    // back to 10 pt.
    font.setPointSizeF(pointSize / deviceScale);
    font.setBold(bold);
    // Without kerning a letter's advance does not depend on its neighbour, which keeps partial
    // widths, such as those of leading blanks in TextBox, additive.
    font.setKerning(false);
    return font;
}

namespace {
// The box of each line of a cell's text, as the renderer sets it, united:
// the glyphs' tight box (ink), or that together with the letters' cells
// (their advance from the first to the last letter by the font's ascent
// plus descent).
enum class TextExtent { Ink, LetterCells };

QRectF TextBox(const ReportTextCell& cell, const QString& text, TextExtent extent)
{
    if (text.trimmed().isEmpty())
        return {};
    // Report units are the pixels of a 96-dpi device.
    static const QImage device = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        // 3780 dots per metre * 0.0254 is about 96 dpi, so the metrics come out directly in report
        // units.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    const QFontMetricsF m(ReportFont(text, cell.pointSize, cell.bold), &device);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A turned cell is measured around the origin and moved to its place at the end.
    const QRectF box = cell.rotation ? QRectF(-cell.box.width() / 2, -cell.box.height() / 2, cell.box.width(),
                                              cell.box.height())
                                     : cell.box;
    double top = box.top();
    // Three lines of height 15 make a block of 45; centred in a box 100 high, the first line
    // starts 27.5 below its top. Blank lines count towards the height.
    const double block = m.height() * static_cast<double>(lines.size());
    if (cell.alignment & Qt::AlignVCenter)
        top = box.center().y() - block / 2;
    else if (cell.alignment & Qt::AlignBottom)
        top = box.bottom() - block;
    QRectF ink;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            const double advance = m.horizontalAdvance(line);
            // The glyphs' box starts at the first letter, after any blanks.
            qsizetype blanks = 0;
            // The loop needs no bounds check, since the test above ensured a character that is not
            // a space.
            while (line.at(blanks).isSpace())
                ++blanks;
            double x = box.left();
            if (cell.alignment & Qt::AlignHCenter)
                x = box.center().x() - advance / 2;
            else if (cell.alignment & Qt::AlignRight)
                x = box.right() - advance;
            // Alignment uses the full advance including blanks; the leading ones then push the
            // start to the right.
            const double start = x + m.horizontalAdvance(line.left(blanks));
            ink |= m.tightBoundingRect(line.mid(blanks)).translated(start, top + m.ascent());
            // A glyph may reach past its cell (an italic, or the ink
            // rounded out to whole pixels): the room holds both.
            if (extent == TextExtent::LetterCells)
                ink |= QRectF(start, top, m.horizontalAdvance(line.mid(blanks).trimmed()), m.height());
        }
        top += m.height();
    }
    // The clip comes before the turn because ink and box are both still in the unturned frame.
    if (cell.clipped)
        ink &= box;
    // QTransform applies the last call first: the box is turned, then moved to the cell's centre,
    // as in painting. mapRect returns the upright bounds, so 100 by 20 turned by 90 degrees
    // becomes 20 by 100.
    if (cell.rotation)
        ink = QTransform()
                  .translate(cell.box.center().x(), cell.box.center().y())
                  .rotate(-cell.rotation)
                  .mapRect(ink);
    return ink;
}
} // namespace

QRectF ReportTextInk(const ReportTextCell& cell, const QString& text)
{
    return TextBox(cell, text, TextExtent::Ink);
}

QRectF ReportTextCells(const ReportTextCell& cell, const QString& text)
{
    return TextBox(cell, text, TextExtent::LetterCells);
}

QRectF ReportItemsExtent(const ReportPage& page, size_t first)
{
    QRectF extent;
    // isNull is tested rather than isEmpty because a horizontal or vertical line has a box without
    // height or width that must still count.
    const auto add = [&](const QRectF& box) { extent = extent.isNull() ? box : extent.united(box); };
    for (size_t i = first; i < page.items.size(); ++i) {
        const ReportItem& item = page.items[i];
        if (const auto* cell = std::get_if<ReportTextCell>(&item)) {
            const QRectF ink = ReportTextInk(*cell, cell->text);
            if (!ink.isEmpty())
                add(ink);
        } else if (const auto* line = std::get_if<ReportLine>(&item)) {
            // A line may run right to left or upwards; normalising removes the negative width or
            // height. The pen width is not included.
            add(QRectF(line->from, line->to).normalized());
        } else if (const auto* shape = std::get_if<ReportShape>(&item)) {
            add(shape->box.normalized());
        } else if (const auto* picture = std::get_if<ReportPicture>(&item)) {
            add(picture->box.normalized());
        }
    }
    return extent;
}

void RenderReportPage(QPainter& painter, const ReportDocument& doc, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= static_cast<int>(doc.pages.size()))
        return;
    QPaintDevice* device = painter.device();
    // The horizontal resolution sets the scale for both axes: 1200 dpi gives 12.5, and 96 dpi
    // gives 1.
    const double scale = device ? device->logicalDpiX() / double(kReportUnitsPerInch) : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // Translating after scaling keeps the margin in report units on any device.
    painter.translate(kReportMargin, kReportMargin);
    Painter paint(painter, scale);
    // Items are painted in list order, so later ones cover earlier ones.
    for (const ReportItem& item : doc.pages[static_cast<size_t>(pageIndex)].items)
        std::visit(paint, item);
    painter.restore();
}

std::pair<int, int> ReportPageRange(int count, int first, int last)
{
    // The last page is settled first because it limits the first. With five pages, (0, 0) gives 1
    // to 5, (7, 9) gives 5 to 5 and (4, 2) gives 2 to 2. No pages with (0, 0) gives 1 to 0, over
    // which a loop does not run.
    last = last < 1 || last > count ? count : last;
    first = first < 1 ? 1 : std::min(first, last);
    return {first, last};
}

bool WriteReportPdf(const ReportDocument& doc, QIODevice& out, int first, int last)
{
    std::tie(first, last) = ReportPageRange(static_cast<int>(doc.pages.size()), first, last);
    QPdfWriter pdf(&out);
    // With one dot per report unit the scale in RenderReportPage becomes 1. The zero page margins
    // below put the origin at the paper's corner, which that function expects before adding its
    // own margin.
    pdf.setResolution(static_cast<int>(kReportUnitsPerInch));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setCreator(QStringLiteral("Brevanto"));
    // Declared after the writer so that, on an early return, it is destroyed first and ends
    // painting while its device still exists.
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    for (int page = first; page <= last; ++page) {
        // begin has already opened the first page, so a new one is requested only before the
        // following pages.
        if (page > first && !pdf.newPage())
            return false;
        RenderReportPage(painter, doc, page - 1);
    }
    return painter.end();
}

PdfFileResult WriteReportPdfFile(const ReportDocument& doc, const QString& path, int first, int last)
{
    const QFileInfo info(path);
    // The path is checked before anything is opened, so the caller gets a specific reason instead
    // of a general write failure.
    if (info.isDir())
        return {PdfFileError::NameIsFolder, {}};
    if (!info.absoluteDir().exists())
        return {PdfFileError::FolderMissing, {}};
    // The temporary file would replace a write-protected file on rename:
    // such a file is left alone.
    // A file that carries no write permission counts as read-only even for
    // a user the system would let write it.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        return {PdfFileError::ReadOnly, {}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {PdfFileError::WriteFailed, file.errorString()};
    if (!WriteReportPdf(doc, file, first, last)) {
        // After cancelling, the temporary file is discarded and the target keeps its earlier
        // content.
        file.cancelWriting();
        return {PdfFileError::WriteFailed, file.errorString()};
    }
    // Only the commit replaces the target, and it also fails if an earlier write to the file
    // failed.
    if (!file.commit())
        return {PdfFileError::WriteFailed, file.errorString()};
    return {};
}

} // namespace brevanto
