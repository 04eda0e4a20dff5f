// Placeholder bodies; the load layout follows once the design state stands.
#include "design/LoadLayout.h"

namespace brevanto {

void UpdateLoadLayout(DesignState&, Services&) {}
void ComputeLoadSlidingRange(DesignState&, Services&, int, int) {}
void UpdateBoltPositions(DesignState&) {}
int CheckLoadPositions(DesignState&) { return 0; }

} // namespace brevanto
