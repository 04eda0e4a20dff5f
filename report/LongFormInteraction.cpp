// Sections 6 and 7 of the long form: interaction and summary.
#include "design/DesignState.h"
#include "report/LongFormRows.h"
#include "report/Verdicts.h"

namespace brevanto {

void AddLongFormInteraction(LongForm&) {}

} // namespace brevanto
