#pragma once
// The notes that end both report forms: six fixed lines on the basis and the
// limits of the calculation, then the notes that apply: reinforcement that
// was not needed, the assessment-values mode, the profile 72/49, a special
// T-bolt, the alpha-p values of concrete edge failure and the rigid-plate
// assumption of a bracket.

#include "report/ReportInputs.h"

#include <QString>

namespace brevanto {

// The conditional notes a report prints; a form evaluates them on its own
// values before it writes the notes.
struct ClosingNoteFlags {
    bool boltNote = false;
    QString boltDesignation; // "HS 28/15 M12"
    bool alphaPNote = false;
};

// The assessment-values mode: the design's own calculation option or the
// option of the settings file.
bool AssessmentValuesMode(const DesignState& ds);
// The special T-bolt of profile p that the approval does not cover, or an
// empty text.
QString SpecialBoltDesignation(const DesignState& ds, int p);
// Whether the alpha-p values of the expert report decided the result:
// the edge c1,1 is present and beyond its minimum and the concrete edge
// failure or the concrete interaction at the decisive anchor passes with
// exactly the largest utilisation of the design run.
bool AlphaPNoteApplies(const DesignState& ds, int p, bool edgeC11Checked);
// Both flags from the design state, as the short form uses them.
ClosingNoteFlags EvaluateClosingNoteFlags(const ReportBuild& b);

// Writes the notes from the cursor on.
void AddClosingNotes(ReportBuild& b, const ClosingNoteFlags& flags);

} // namespace brevanto
