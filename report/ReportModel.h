#pragma once
// The page model of a report: a document of pages, each page a list of
// items in the order they were made. A builder fills it; one renderer
// (ReportRenderer.h) paints it on the preview, the printer and a PDF; tests
// read it.
//
// Coordinates are report units, 96 per inch (37.7953 per cm), as floats,
// measured from the top-left corner of the printable area, which lies 10 mm
// in from the paper's corner on every side of an A4 sheet.

#include <QColor>
#include <QDate>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace brevanto {

inline constexpr float kReportUnitsPerInch = 96.0f;
inline constexpr float kReportUnitsPerCm = 37.7953f;
inline constexpr float kReportUnitsPerMm = 3.77953f;
// The paper, A4 portrait, each side rounded to a whole unit.
inline constexpr float kReportPageWidth = 794.0f;
inline constexpr float kReportPageHeight = 1123.0f;
// The margin on every side, 10 mm.
inline constexpr float kReportMargin = 10.0f * kReportUnitsPerMm;
// The printable width, the paper's less its two margins.
inline constexpr float kReportPrintableWidth = kReportPageWidth - 2 * kReportMargin;
// The printable height, 277 mm.
inline constexpr float kReportPrintableHeight = 277.0f * kReportUnitsPerMm;

// The font a cell asks for. Every report text is set in the text font; a
// symbol cell carries the Unicode character its symbol-font code stood for.
enum class ReportFontRole { Text, Symbol };

// The five pen styles of lines and frames.
enum class ReportPenStyle { Solid, Dash, Dot, DashDot, DashDotDot };

// Placeholders resolved when a page is painted.
inline constexpr const char* kPagePlaceholder = "[PAGE#]";
inline constexpr const char* kTotalPagesPlaceholder = "[TOTALPAGES#]";
inline constexpr const char* kDatePlaceholder = "[DATE]";

struct ReportTextCell {
    QRectF box;
    QString text; // may hold line breaks and placeholders
    ReportFontRole role = ReportFontRole::Text;
    float pointSize = 8;
    bool bold = false;
    QColor color = Qt::black;
    int rotation = 0; // degrees counter-clockwise about the box centre: 0, 90 or 55
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // Text beyond the box is cut off (the header rows beside the logo).
    bool clipped = false;
    // Painted as filled letter outlines: seen on the page, but no text that
    // a reader copies or searches (the draft mark across the rows).
    bool outlined = false;
    // A label of a drawing: the layout may move it off a line or a text it
    // would cross (report/LabelPlacement.h).
    bool label = false;
    // Painted first where the letters stand (their room, ReportTextCells),
    // so that the text reads whatever lies beneath; nothing while
    // transparent.
    QColor background = Qt::transparent;

    friend bool operator==(const ReportTextCell&, const ReportTextCell&) = default;
};

struct ReportLine {
    QPointF from, to;
    float width = 1;
    QColor color = Qt::black;
    ReportPenStyle style = ReportPenStyle::Solid;

    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

enum class ReportShapeKind { Rectangle, Ellipse };

struct ReportShape {
    ReportShapeKind kind = ReportShapeKind::Rectangle;
    QRectF box;
    QColor fill = Qt::transparent; // transparent: no fill
    QColor frame = Qt::black;      // transparent: no frame
    float frameWidth = 1;
    ReportPenStyle frameStyle = ReportPenStyle::Solid;

    friend bool operator==(const ReportShape&, const ReportShape&) = default;
};

struct ReportPicture {
    QString resource; // name of a PNG resource of the picture library
    QRectF box;
    bool stretched = false; // false: natural size, cut to the box

    friend bool operator==(const ReportPicture&, const ReportPicture&) = default;
};

using ReportItem = std::variant<ReportTextCell, ReportLine, ReportShape, ReportPicture>;

struct ReportPage {
    QString name; // "Page1", "Page2", ...
    std::vector<ReportItem> items;

    friend bool operator==(const ReportPage&, const ReportPage&) = default;
};

struct ReportDocument {
    std::vector<ReportPage> pages;
    QDate date = QDate::currentDate(); // the [DATE] of every page

    // The page of that name, or nullptr.
    ReportPage* findPage(const QString& name);
};

// The text of a cell as it stands on page `pageIndex` (0-based) of a
// document of `pageCount` pages dated `date`: [PAGE#], [TOTALPAGES#] and
// [DATE] (dd.MM.yyyy in every language) replaced, the digits written
// whatever the user's or the C library's locale.
QString ResolvePlaceholders(const QString& text, int pageIndex, int pageCount, const QDate& date);
// Replaces the placeholders of every text cell of `doc` by its page's
// number, the page count and the document's date, once its last page is
// made: the pages then print as they stand, whenever and wherever painted.
void NumberPages(ReportDocument& doc);

// The character a one-character cell in the symbol font stands for: D -> Δ,
// a -> α, y -> ψ, g -> γ, p -> π, b -> β, the byte A3 -> ≤, B3 -> ≥, B1 ->
// ±; any other text is returned unchanged.
QString SymbolFontText(const QString& text);

} // namespace brevanto
