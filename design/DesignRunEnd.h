#pragma once
// End of the design run: interactions and maxima per anchor, per load point
// and per profile, the automatic choice of the profile, and the refresh of
// the windows. The steps themselves are declared in design/DesignRunSteps.h.

namespace brevanto {

struct DesignState;

// Interaction of concrete tension (beta_N: pull-out, cone) and concrete shear
// (beta_V: pry-out, edge failure) at one anchor. It holds when the power
// form beta_N^1.5 + beta_V^1.5 is at most 1, or when, with beta_N and beta_V
// each at most 1, the sum beta_N + beta_V is at most 1.2. Its utilisation is
// the smaller of the two criteria, each divided by its limit: the power form,
// or the sum / 1.2 where the parts allow the sum. So the utilisation is at
// most 1 exactly where the interaction holds, and it never falls while a
// load grows. This one rule serves the run, the result window, both reports
// and the decision whether the supplementary reinforcement takes over.
struct ConcreteInteraction {
    float power = 0; // beta_N^1.5 + beta_V^1.5
    float sum = 0;   // beta_N + beta_V
    // The utilisation and the formula it comes from: the sum / 1.2 where
    // `linear`, else the power form.
    float value = 0;
    bool linear = false;
    // The concrete passes without supplementary reinforcement (value <= 1).
    bool proofOk = false;
};
ConcreteInteraction InteractConcrete(float betaN, float betaV);
// The limit of the sum beta_N + beta_V, and the sum as a utilisation: divided
// in double by the limit as stored, so that a sum of exactly 1.2 gives 1.
inline constexpr float kConcreteInteractionSumLimit = 1.2f;
float ConcreteSumOverLimit(float sum);
// The sum counts only with each part within 1 (a part that is not a number
// never).
bool ConcreteSumApplies(float betaN, float betaV);

// Interaction of the anchor where the supplementary reinforcement takes over
// (beta_N', beta_V'): the power form beta_N'^1.5 + beta_V'^1.5, but the plain
// sum beta_N' + beta_V' where that exceeds 1, so that an anchor whose
// reinforcement sizing ended above 1 fails.
float ReinforcedInteraction(float betaN, float betaV);

// The formula of the concrete interaction the run took at anchor i of
// profile q (UtilInteractionAnchorConcrete), for the rows that print it:
// the power form; the plain concrete's sum / 1.2; or, where the
// supplementary reinforcement took over, its plain sum once that exceeds 1.
enum class ConcreteInteractionFormula { Powers, SumOverLimit, ReinforcedSum };
ConcreteInteractionFormula ConcreteInteractionFormulaAt(const DesignState& ds, int q, int i);

// Utilisation maxima per anchor and per load point, the profile maxima and
// the decisive anchor and load of profiles first..last.
void CombineUtilisations(DesignState& ds, int first, int last);

// Automatic choice of the profile: the lowest index of first..last whose
// largest utilisation is at most 1.0, or profile 6 when none passes; with a
// fixed profile the selection stays. Also makes the choice the current
// profile while the choice is left to the program.
void ChooseProfile(DesignState& ds, int first, int last);

} // namespace brevanto
