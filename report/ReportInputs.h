#pragma once
// What a report build reads besides the design state: the report texts of
// the current language and the words and choices of the input pages that
// the report prints as they stand (list entries, captions, check boxes).
// The report window gathers them once before a build, so the blocks of the
// report read plain values and can be built and tested without the pages.

#include "design/Arrays.h"
#include "design/ProfileWarnings.h"
#include "design/ProofFigures.h"

#include <QString>
#include <cstdint>

namespace brevanto {

struct DesignState;
class ReportLayout;

// Report texts 765..971 of the current language.
using ReportTextTable = Arr<QString, 974>;

struct ReportPageInputs {
    QString profileText;        // entry p of the channel page's profile list ("KLVA 28/15-")
    QString boltText;           // entry Durchmesser[p] of the bolt list ("M12")
    bool boltGalvanised = true; // the bolt material list has its first entry chosen
    QString concreteText;       // the concrete class list as it shows
    QString subsoilText;        // the concrete page's second list (cracked / uncracked)
    // Edge check boxes of the concrete page, by edge number: [1] c2,1,
    // [2] c2,2, [3] c1,2, [4] c1,1 (as Randabstand1..4).
    bool edgeChecked[5] = {false, false, false, false, false};
    // Captions of the three reinforcement-density radio buttons, 1..3.
    QString densityCaption[4];
    QString bondText;           // bond list of the supplementary tension reinforcement
    QString bondText2;          // bond list of the edge reinforcement
    int edgeReinforcementItem = 0;      // entry chosen in the edge-reinforcement list
    QString edgeReinforcementItemText;  // its text
    int edgeStirrupShapeItem = 0;       // entry chosen in the edge stirrup shape list
    bool plugInStirrups = false;        // the plug-in stirrup button is checked
    bool closedStirrups = false;        // the closed stirrup button is checked
    bool standOffMounting = false;      // stand-off mounting ticked on the channel page
    // The result window's words for an edge below its minimum, in the order
    // c1,1, c1,2, c2,1, c2,2.
    std::array<QString, 4> edgeWarningTexts;
};

// Everything a block of the report reads and writes. The blocks read the
// design state and write only the pages (L) and the running section number
// (the layout's ReportSectionNo, which every build starts again at 0).
struct ReportBuild {
    ReportBuild(ReportLayout& layout, const DesignState& state, const ReportTextTable& texts,
                const ReportPageInputs& pageInputs, int profile = 1);
    // The same build reading `drawn` (the state as a figure draws it); the
    // sections count on in the build's counter.
    ReportBuild(const ReportBuild& b, const DesignState& drawn);

    ReportLayout& L;
    const DesignState& ds;
    const ReportTextTable& T;
    const ReportPageInputs& page;
    int p = 1; // the designed profile
    int32_t& section; // the running section number
};

// The warning inputs of the shared profile checks, from the page inputs.
ProfileWarningInputs WarningInputs(const ReportPageInputs& page);

// ---- Judging utilisations, for both forms: the shared rule of
// design/ProofFigures.h (UtilisationPasses, JudgedValue, JudgedPercent),
// against the allowed utilisation. Nothing here writes the design state.
// The value is shown as a proof: a positive value that survives rounding to
// two decimals, or a value that is not finite (never "not decisive").
bool UtilisationDecisive(float u);
// Without a sliding area the design run moved the load group over the
// whole channel. The remark of the loads says so, with the range of load
// point 1 ("... from x = 25 mm to 125 mm"); empty while a sliding area is
// entered (the remark then names the sliding area).
QString WholeChannelSearchRemark(const DesignState& ds, int p, const ReportTextTable& T);
// Whether the position has a sliding area; without one the input rows of
// the sliding area print text 966, "not limited (whole channel)".
bool SlidingAreaEntered(const DesignState& ds);

// "3.20": an action or resistance with two decimals.
QString Fixed2(float v);

} // namespace brevanto
