#include "design/EdgeStirrupRow.h"

namespace brevanto {

// The state's row, made once here for the core's callers.
template float AnchorProximityShift(const DesignState&, float, float);
template std::vector<float> EdgeStirrupRow(const DesignState&);

} // namespace brevanto
