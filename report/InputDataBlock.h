#pragma once
// The first block of both report forms: starts the report, writes section 1
// "Eingabedaten" with one row per group of inputs, places the member figure
// below the rows and closes page 1 with the overall result of the design.

#include "report/ReportInputs.h"

#include <QString>
#include <vector>

namespace brevanto {

// Writes the block. On return page 1 is current with the cursor on the
// overall-result row (or on the last warning below it).
void AddInputData(ReportBuild& b);

// The overall verdict of the design: the largest utilisation passes against
// the allowed utilisation and no profile warning rejects it.
bool DesignPasses(const ReportBuild& b, const std::vector<ProfileWarning>& warnings);

// Writes each warning as one red row below the cursor (12 units apart).
void AddWarningRows(ReportBuild& b, const std::vector<ProfileWarning>& warnings, int left);

} // namespace brevanto
