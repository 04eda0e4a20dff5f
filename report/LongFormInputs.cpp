#include "report/LongFormInputs.h"

#include "design/DesignState.h"
#include "pages/Form03_Beton.h"

namespace brevanto {

LongFormInputs LongFormPageInputs(const DesignState& ds, const ReportPageInputs& page)
{
    LongFormInputs in;
    // The concrete page's tick of the edge c1,1; without the page the design
    // state's record of it.
    in.edgeC11Checked = Form03_Beton ? page.edgeChecked[4] : ds.Randabstand4Enable == 1;
    in.closedStirrups = page.closedStirrups;
    for (const ProfileWarning& warning : ProfileWarnings(ds, ds.Schienenprofil, WarningInputs(page)))
        in.profileWarnings << warning.text;
    return in;
}

} // namespace brevanto
