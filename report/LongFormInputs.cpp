#include "report/LongFormInputs.h"

#include "design/DesignState.h"
#include "pages/Form03_Beton.h"
#include "report/ReportPageInputs.h"
#include "widgets/VclControls.h"

namespace brevanto {

LongFormInputs LongFormPageInputs(const DesignState& ds)
{
    LongFormInputs in;
    // The concrete page's tick of the edge c1,1; without the page the design
    // state's record of it.
    in.edgeC11Checked = Form03_Beton ? Form03_Beton->ChB_Randabstand4->isChecked() : ds.Randabstand4Enable == 1;
    const ReportPageInputs page = ReadReportPageInputs(ds);
    in.closedStirrups = page.closedStirrups;
    // The result window's warnings that reject the designed profile.
    for (const ProfileWarning& w : ProfileWarnings(ds, ds.Schienenprofil, WarningInputs(page)))
        in.profileWarnings << w.text;
    return in;
}

} // namespace brevanto
