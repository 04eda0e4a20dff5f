#pragma once
// Gathers the page words and choices a report prints from the input pages
// and the result window as they stand.

#include "report/ReportInputs.h"

namespace brevanto {

ReportPageInputs ReadReportPageInputs(const DesignState& ds);

} // namespace brevanto
