#pragma once
// End of the design run: interactions and maxima per anchor, per load point
// and per profile, the automatic choice of the profile, and the refresh of
// the windows. The steps themselves are declared in design/DesignRunSteps.h.

namespace brevanto {

struct DesignState;

// Interaction of concrete tension (beta_N: pull-out, cone) and concrete shear
// (beta_V: pry-out, edge failure) at one anchor.
struct ConcreteInteraction {
    float power = 0; // beta_N^1.5 + beta_V^1.5
    float sum = 0;   // beta_N + beta_V
    // The power form; where it exceeds 1 the linear sum is taken instead when
    // that is smaller or at most 1.2.
    float value = 0;
    // The concrete passes without supplementary reinforcement.
    bool proofOk = false;
};
ConcreteInteraction InteractConcrete(float betaN, float betaV);

// Interaction of the anchor where the supplementary reinforcement takes over
// (beta_N', beta_V'): the power form beta_N'^1.5 + beta_V'^1.5, but the plain
// sum beta_N' + beta_V' where that exceeds 1, so that an anchor whose
// reinforcement sizing ended above 1 fails.
float ReinforcedInteraction(float betaN, float betaV);

// The concrete interaction the run took at anchor i of profile q
// (UtilInteractionAnchorConcrete) is the linear sum beta_N + beta_V, not the
// power form: where the supplementary reinforcement took over, when its sum
// exceeds 1; otherwise when the power form exceeds 1 and the sum is smaller
// or at most 1.2. The reports and the result window print the formula the
// value comes from.
bool ConcreteInteractionIsLinear(const DesignState& ds, int q, int i);

// Utilisation maxima per anchor and per load point, the profile maxima and
// the decisive anchor and load of profiles first..last.
void CombineUtilisations(DesignState& ds, int first, int last);

// Automatic choice of the profile: the lowest index of first..last whose
// largest utilisation is at most 1.0, or profile 6 when none passes; with a
// fixed profile the selection stays. Also makes the choice the current
// profile while the choice is left to the program.
void ChooseProfile(DesignState& ds, int first, int last);

} // namespace brevanto
