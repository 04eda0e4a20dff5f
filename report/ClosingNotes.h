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
// The concrete interaction proof at the decisive anchor as both forms judge
// it, by the design run's rule (design/DesignRunEnd.h) on its unrounded
// values: the power row; the row of the sum / 1.2 wherever the power row
// fails or the run carried the sum / 1.2 as the utilisation (failing where
// a part exceeds 1 on its own); the row of the supplementary reinforcement
// when the sum fails too. The reinforcement carries the power row only
// where the concrete fails without it.
struct ConcreteInteractionProof {
    int anchor = 0;
    bool reinforced = false;
    float betaN = 0, betaV = 0, n = 0; // the power row
    bool powerPasses = false;
    // The first row's value is the reinforced interaction's linear sum: it
    // prints without exponents.
    bool powerRowLinear = false;
    bool linearRow = false;
    float sum = 0;         // beta_N + beta_V
    float sumOverLimit = 0; // the sum / 1.2, judged against the allowed utilisation
    bool linearPasses = false;
    // A part above 1 on its own: the sum does not count, whatever its value.
    bool partFails = false;
    bool reinforcementRow = false;
    float betaNReinforced = 0, betaVReinforced = 0, reinforcement = 0;
    bool reinforcementPasses = false;
    // The alpha-p values of the expert report decided the result: the edge
    // c1,1 is present beyond its minimum, a row passes, and the edge failure
    // towards c1 or that row's value is exactly the largest utilisation.
    bool alphaPNote = false;
};
ConcreteInteractionProof JudgeConcreteInteraction(const DesignState& ds, int p, bool edgeC11Checked);
// The alpha-p note of that proof.
bool AlphaPNoteApplies(const DesignState& ds, int p, bool edgeC11Checked);
// The edge c1,1 is present: the concrete page's tick, or without the page
// the design state's record of it.
bool EdgeC11Present(const DesignState& ds, const ReportPageInputs& page);
// Both flags from the design state, as the short form uses them.
ClosingNoteFlags EvaluateClosingNoteFlags(const ReportBuild& b);

// Writes the notes from the cursor on.
void AddClosingNotes(ReportBuild& b, const ClosingNoteFlags& flags);

} // namespace brevanto
