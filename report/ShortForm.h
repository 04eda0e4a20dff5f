#pragma once
// The short-form report: the input data with the member figure and the
// overall result on page 1, then the loads with the decisive load point,
// the remarks on the load position, the decisive proofs at the decisive
// anchor and load point, the summary and the closing notes.

#include "report/ReportInputs.h"

namespace brevanto {

void BuildShortForm(ReportBuild& b);

} // namespace brevanto
