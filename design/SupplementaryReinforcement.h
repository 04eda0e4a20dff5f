#pragma once
// Sizing of the supplementary reinforcement that can take over failing
// concrete proofs: tension bars hooked around the anchors, and stirrups at
// the anchors towards the edge c1 for shear. Both are sized together.

namespace brevanto {

struct DesignState;

// Choices of the reinforcement pages that the sizing reads.
struct ReinforcementChoices {
    bool tensionDiameterAutomatic = false; // item 0 of the tension bar diameter list
    bool shearDiameterAutomatic = false;   // item 0 of the stirrup diameter list
    bool closedStirrups = false;           // closed stirrups instead of plug-in ones
    bool edgeC12Present = false;           // tick of the edge c1,2 on the concrete page
};

// Outcome of one sizing, for the steps that follow and for tests.
struct ReinforcementSizing {
    float tensionDiameter = 0;  // d_t, mm
    float shearDiameter = 0;    // d_v, mm
    float tensionLength = 0;    // provided anchorage length l1_t, mm
    float shearLength = 0;      // provided anchorage length l1_v, mm
    float betaN = 0;            // tension utilisation of the last step
    float betaV = 0;            // shear utilisation of the last step
    int diameterCycles = 0;
};

// Sizes both reinforcements of profile p against the concrete maxima of the
// pass (betaNMax from pull-out and cone, betaVMax from pry-out and edge
// failure) and stores the utilisations, resistances, diameters and
// anchorage lengths. Runs only when either reinforcement is chosen
// (ZbewehrungEnable 1 or RandBewehrung 3); leaves the leg lengths to the
// caller.
ReinforcementSizing SizeSupplementaryReinforcement(DesignState& ds, int p, float betaNMax,
                                                   float betaVMax,
                                                   const ReinforcementChoices& choices);

} // namespace brevanto
