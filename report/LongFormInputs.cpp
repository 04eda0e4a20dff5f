/*
 * Judges the warnings for ds.Schienenprofil and keeps only their texts, in order; the long form's
 * summary fails on a non-empty list and prints it.
 */
#include "report/LongFormInputs.h"

#include "design/DesignState.h"

namespace brevanto {

LongFormInputs LongFormPageInputs(const DesignState& ds, const ReportPageInputs& page)
{
    LongFormInputs in;
    in.edgeC11Checked = EdgeC11Present(ds, page);
    in.closedStirrups = page.closedStirrups;
    for (const ProfileWarning& warning : ProfileWarnings(ds, ds.Schienenprofil, WarningInputs(page)))
        in.profileWarnings << warning.text;
    return in;
}

} // namespace brevanto
