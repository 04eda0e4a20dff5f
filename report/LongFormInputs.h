#pragma once
// What the long form reads of the input pages, gathered when a report is
// built.

#include "report/LongForm.h"

namespace brevanto {

LongFormInputs LongFormPageInputs(const DesignState& ds);

} // namespace brevanto
