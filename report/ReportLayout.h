#pragma once
// The page frame of the report and the layout state that every block of a
// report shares: the cursor, the counters, the current page and its bands,
// the parameter block of the next text cell. NewPage makes a page with its
// frame (header with the project data and the logo, column band, watermark
// while a bracket variant is active, footer with the address, the page
// number and the version); AddCell and AddCellBold put a text cell into the
// column band at the cursor; CheckPageBreak starts a new page at the foot.
//
// Positions follow the page model: report units from the printable area's
// corner. The column band lies directly under the page header, so a cell
// whose band top is ReportCursorY stands at page y = header height +
// ReportCursorY. Page-level objects (logo, drawings) are given in printable-
// area coordinates.

#include "report/ReportModel.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace brevanto {

// What the page header prints: the project data as the project-data dialog
// holds it (captions in the interface language).
struct ReportHeaderData {
    QString company; // office / company, any number of lines
    QString designerCaption, designer;
    QString projectCaption, project;
    QString partCaption, part;
    QString dateCaption;
};

// The cut of the page at which CheckPageBreak starts a new page.
inline constexpr int kReportPageBreakY = 890;
// At most this many company lines print in the header.
inline constexpr int kReportHeaderCompanyLines = 4;

// The maker's address line of the footer for an edition (1, 2: one line; 3:
// the distributor's and the maker's line).
QString ReportFooterAddress(int edition);

class ReportLayout {
public:
    virtual ~ReportLayout() = default;

    // ---- What the frame reads, set before a build.
    ReportHeaderData Header;
    int32_t Edition = 1;        // Firma_Nom: logo and footer address
    int32_t BracketVariant = 0; // KonBerJ: watermark while > 0
    int32_t Language = 0;       // watermark "Entwurf" (German) or "draft"
    QString VersionText;        // "1.1.0.4"
    // The picture library is loaded: a logo it lacks stops the build with a
    // resource error. Without a library the pages carry no logo.
    bool PictureLibraryLoaded = false;
    // Runs once per page made (the progress window's bar).
    std::function<void()> pageMade;

    // ---- The report being built.
    ReportDocument Report;
    int ReportCurrentPageIndex = -1;
    ReportPage& ReportCurrentPage() { return Report.pages.at(static_cast<size_t>(ReportCurrentPageIndex)); }
    QRectF ReportPageHeader; // bounds of the header band of the current page
    QRectF ReportColumnBand; // bounds of the column band as set (its output top is the header height)

    // ---- The shared layout state.
    int32_t ReportBaseFontSize = 0;
    int32_t ReportLineGap = 0;
    int32_t ReportLeftX = 0;
    int32_t ReportHeaderRightX = 0;
    int32_t ReportHeaderRowY = 0;
    int32_t ReportCursorY = 0;
    int32_t ReportPageCounter = 0;
    int32_t ReportPictureCounter = 0;
    // The running number of the sections, which every build starts at 0.
    int32_t ReportSectionNo = 0;
    int32_t ReportCellLeft = 0, ReportCellTop = 0, ReportCellWidth = 0, ReportCellHeight = 0;
    int32_t ReportCellFontSize = 0;
    QColor ReportCellColor = Qt::black;
    QString ReportCellFontName = QStringLiteral("Arial");
    QString ReportCellText;
    int32_t ReportFigureTop = 0;
    float ReportFigureHeight = 0;
    float ReportUnitsPerCm = kReportUnitsPerCm;
    float ReportSideMargin = 2.5f * kReportUnitsPerCm;
    float ReportValueColumnX = 0;
    float ReportTempA = 0, ReportTempB = 0, ReportTempC = 0;
    float ReportDrawingScale = 0, ReportAppendixScale = 0;
    QString ReportVerdictSuffix;
    QString ReportNoteText;
    int32_t ReportBoltNoteFlag = 0;

    // ---- Operations.
    // Starts a new report: an empty document dated today and the base
    // values of the layout (base size 8, gap 10, left 13, side margin 2 cm,
    // counters 0); makes no page.
    void StartReport();
    // A new page with its frame becomes the current page; the cursor goes to
    // base + 10.
    void NewPage();
    // NewPage when the cursor has reached the foot of the page (890).
    void CheckPageBreak();
    // A text cell from the cell parameter block, plain or bold, in the
    // column band of the current page. The block is left as it is.
    void AddCell();
    void AddCellBold();
    // A page-level object on the current page, in printable-area coordinates.
    void AddPageItem(ReportItem item);
    // Drops the pages of the last build.
    void FreeReport();

private:
    void AddTextCell(bool bold);
    // Moves a cell right, off the letters of the cells before it on its line.
    void KeepClearOfTheTextBefore(ReportTextCell& cell);
    void AddHeader(ReportPage& page, float headerHeight);
    void AddFooter(ReportPage& page);

    // Where the letters of the column-band cells of the current page stand,
    // with the top and the size of each cell.
    struct RowInk {
        QRectF ink;
        double top;
        float pointSize;
    };
    std::vector<RowInk> rowInks_;
};

} // namespace brevanto
