// Section 5 of the long form: shear.
#include "design/DesignState.h"
#include "report/LongFormRows.h"
#include "report/Verdicts.h"

namespace brevanto {

void AddLongFormShear(LongForm&) {}

} // namespace brevanto
