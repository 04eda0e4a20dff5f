#pragma once
// The numbers of one proof, as the result window and both reports show it:
// the action of the element whose utilisation is shown (that anchor's, that
// load's), the design resistance the run divided it by, and the utilisation.
// And the one rule by which every place writes them, so that the screen and
// the paper show the same digits for the same design.

#include <QString>

namespace brevanto {

struct DesignState;

struct ProofFigures {
    float action = 0;      // kN
    float resistance = 0;  // kN, design value
    float utilisation = 0; // action / resistance as the run computed it
};

// Single proofs at an anchor. The edge proofs name the edge slot of the
// run: c1 towards the shear, c2,1 and c2,2 beyond the channel's ends.
enum class AnchorProof { SteelN, ChannelN, PulloutN, ConeN, ChannelVy, Pryout, EdgeC1, EdgeC21, EdgeC22 };
// Single proofs at a load point (a T-bolt on the lips).
enum class LoadProof { LipsN, BoltN, BoltVy, LipsVy };

ProofFigures AnchorProofFigures(const DesignState& ds, int p, int anchor, AnchorProof proof);
ProofFigures LoadProofFigures(const DesignState& ds, int p, int load, LoadProof proof);

// ---- Judging and writing utilisations. A verdict compares the unrounded
// value with the limit in single precision, as both are stored, so 1.2f
// against a limit of 1.2f passes; NaN and infinities never pass. A printed
// value keeps two decimals unless that rounding would hide an excess ("1.00
// <= 1.00" for a failing 1.004): then it gets the fewest decimals (three, up
// to five) that show it. Digits are never cut to a count of significant
// digits, so 1180.86 % stays 1180.86 % wherever it is written.
bool UtilisationPasses(float u, float limit);
// The printed utilisation, "0.55"; "NAN", "INF" as they are.
QString JudgedValue(float u, float limit);
// The same as a percentage (u x 100 against limit x 100): "55.38".
QString JudgedPercent(float u, float limit);
// An action or a resistance of a proof, kN with two decimals: "3.20".
QString ProofForce(float kN);
// The relation of action and resistance: "<=" where the proof passes, ">"
// where it fails (also where the utilisation is not a number).
QString ProofRelation(float u, float limit);

} // namespace brevanto
