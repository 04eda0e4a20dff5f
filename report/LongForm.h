#pragma once
// The long-form report's proof sections: loads and anchor loads, tension,
// shear, interaction and the summary, each proof with its formula rows,
// values, resistances and verdict. The sections print what the design run
// left in the design state and write nothing back into it (the running
// section number is the build's own), so a second build and the result
// window see the same values.

#include "design/Arrays.h"
#include "report/ClosingNotes.h"
#include "report/ReportLayout.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace brevanto {

struct DesignState;

// What the long form reads besides the design state and the report texts.
struct LongFormInputs {
    // The concrete page's edge c1,1 is ticked (the alpha-p note).
    bool edgeC11Checked = false;
    // The warnings that reject the designed profile in the result window's
    // words; any warning makes the summary the failing sentence.
    QStringList profileWarnings;
    // Closed stirrups are chosen for the edge reinforcement: the design
    // anchors them as hooked bars, whatever the shape list holds.
    bool closedStirrups = false;
};

// The notes the proofs ask the closing notes to print.
using LongFormNotes = ClosingNoteFlags;

struct LongForm {
    ReportLayout& L;
    const DesignState& ds;
    const ReportTextTable& T;
    int p = 1;
    LongFormInputs in;
    LongFormNotes notes;
    // The verdict suffix of the bolt proofs (" **" for a bolt of the expert
    // report).
    QString boltSuffix;
    // The running section number, the build's own.
    int32_t& section = L.ReportSectionNo;
};

// Section 2 (loads) and 3 (anchor positions and anchor loads). Starts at
// the cursor; with a bracket the loads get the bracket's sub-heading and
// the concrete-compression row.
void AddLongFormLoads(LongForm& f);
// Section 4: steel failure, then pull-out, supplementary tension
// reinforcement and concrete cone.
void AddLongFormTension(LongForm& f);
// Section 5: steel failure, then pry-out, the four edges and the
// supplementary shear reinforcement.
void AddLongFormShear(LongForm& f);
// Section 6 (interaction) and 7 (summary).
void AddLongFormInteraction(LongForm& f);

// Sections 2 to 7 in order, from the cursor of a fresh page 2 (or below
// the bracket drawing).
void AddLongFormSections(LongForm& f);

} // namespace brevanto
