#pragma once
// What the long form reads of the input pages, gathered when a report is
// built.

#include "report/LongForm.h"

namespace brevanto {

// The edge tick of the alpha-p note and the profile warnings in the result
// window's words, from the page inputs gathered for the build.
LongFormInputs LongFormPageInputs(const DesignState& ds, const ReportPageInputs& page);

} // namespace brevanto
