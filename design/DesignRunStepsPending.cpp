// Placeholders for the steps of the design run that are not built yet; the
// file that builds a step removes its placeholder here.
#include "design/DesignRunSteps.h"

namespace brevanto {

void FinishDesignRun(DesignState&, Services&, DesignRunPass&) {}
void EndDesignRun(DesignState&, Services&) {}
void EndDesignRunAtEntryTest(DesignState&, Services&) {}

} // namespace brevanto
