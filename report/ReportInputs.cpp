/*
 * Ties the blocks of a report to one layout, design state, text table and set of page inputs, all
 * held by reference, and derives small judgements and texts from them.
 */
#include "report/ReportInputs.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

#include <cmath>

namespace brevanto {

ReportBuild::ReportBuild(ReportLayout& layout, const DesignState& state, const ReportTextTable& texts,
                         const ReportPageInputs& pageInputs, int profile)
    : L(layout), ds(state), T(texts), page(pageInputs), p(profile), section(layout.ReportSectionNo)
{
}

// Binds to the same counter, not a copy, so sections numbered here advance the first build too;
// `drawn` must outlive this object.
ReportBuild::ReportBuild(const ReportBuild& b, const DesignState& drawn)
    : L(b.L), ds(drawn), T(b.T), page(b.page), p(b.p), section(b.section)
{
}

ProfileWarningInputs WarningInputs(const ReportPageInputs& page)
{
    ProfileWarningInputs in;
    in.edgePresent = {page.edgeChecked[4], page.edgeChecked[3], page.edgeChecked[1], page.edgeChecked[2]};
    in.standOffMounting = page.standOffMounting;
    in.edgeTexts = page.edgeWarningTexts;
    return in;
}

bool UtilisationDecisive(float u)
{
    if (!std::isfinite(u))
        return true;
    // Rounds in double: 0.004 becomes 0.0 and is not decisive, 0.006 becomes 0.01 and is; negative
    // values give false.
    return std::round(static_cast<double>(u) * 100.0) / 100.0 > 0.0;
}

bool SlidingAreaEntered(const DesignState& ds) { return ds.VerschibDefEnable == 1; }

QString WholeChannelSearchRemark(const DesignState& ds, int p, const ReportTextTable& T)
{
    if (SlidingAreaEntered(ds))
        return {};
    return T[965].arg(FormatReportGeneral(ds.LoadShiftMinX[p]), FormatReportGeneral(ds.LoadShiftMaxX[p]));
}

QString Fixed2(float v) { return FormatFixed(v, 15, 2); }

} // namespace brevanto
