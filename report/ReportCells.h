#pragma once
// Text cells of the report's rows: a cell at x of the column band and a row
// top, in the text font or the symbol font, and the sub- and superscripts
// two points smaller, 4 units below or above the row's top.

#include "report/ReportLayout.h"

#include <QString>

namespace brevanto {

inline void PutCell(ReportLayout& L, int x, int top, const QString& text, int size, bool bold = false,
                    const QString& font = QStringLiteral("Arial"))
{
    L.ReportCellLeft = x;
    L.ReportCellTop = top;
    L.ReportCellFontSize = size;
    L.ReportCellFontName = font;
    L.ReportCellText = text;
    if (bold)
        L.AddCellBold();
    else
        L.AddCell();
    L.ReportCellFontName = QStringLiteral("Arial");
}

inline void PutSub(ReportLayout& L, int x, int top, const QString& text)
{
    PutCell(L, x, top + 4, text, L.ReportBaseFontSize - 2);
}

inline void PutSup(ReportLayout& L, int x, int top, const QString& text)
{
    PutCell(L, x, top - 4, text, L.ReportBaseFontSize - 2);
}

// Starts a new page before a block of `height` units (a heading with its
// column head and first row) that would not fit above the page-break line.
inline void KeepTogether(ReportLayout& L, int height)
{
    if (L.ReportCursorY + height >= kReportPageBreakY)
        L.NewPage();
}

} // namespace brevanto
