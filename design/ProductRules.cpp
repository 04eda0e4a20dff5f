// Placeholder bodies; the rules follow once the design state stands.
#include "design/ProductRules.h"

namespace brevanto {

void InvalidateResults(DesignState&, Services&) {}
int UpdateAnchorCount(DesignState&, Services&) { return 2; }
float SetMinBoltSpacing(DesignState&, int, int) { return 150.0f; }
void ClampBoltLength(DesignState&, int, int) {}
void RoundBoltLengthToStandard(DesignState&, float) {}
void SetMinBoltSize(DesignState&, Services&, int) {}
void SetMaxBoltSize(DesignState&, Services&, int) {}
void LimitBoltSizeChoice(DesignState&, Services&) {}
void SetEdgeDistanceRange(DesignState&, Services&) {}
void SetMemberThicknessRange(DesignState&, Services&) {}
int RoundChannelLengthToStandard(DesignState&) { return 0; }
void UpdateTensionReinforcementLeg(DesignState&, Services&, int) {}
void UpdateShearReinforcementLeg(DesignState&, Services&, int) {}
void FitEdgeDistanceToShearReinforcementLeg(DesignState&, Services&, int) {}

} // namespace brevanto
