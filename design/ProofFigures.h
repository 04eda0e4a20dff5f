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
// The tension proof whose utilisation enters the interaction of the anchor
// steel: the larger of the anchor itself (SteelN) and its connection to the
// channel (ChannelN); the connection where both are equal, the anchor where
// either is not a number.
AnchorProof SteelInteractionTension(const DesignState& ds, int p, int anchor);
ProofFigures LoadProofFigures(const DesignState& ds, int p, int load, LoadProof proof);
// The flexure of the channel, which counts at every load point: M_Ed and
// M_Rd,s,flex in kN cm.
ProofFigures ChannelFlexureFigures(const DesignState& ds, int p);

// A T-bolt of the product tables: size, grade and its characteristic
// tension resistance with the partial factor of its grade.
struct TableBolt {
    int size = 0;     // BoltSize
    int grade = 0;    // BoltGrade
    float nRk = 0;    // kN, N_Rk,s
    float gammaMs = 0; // gamma_Ms of the grade in tension
};
// Bolt size `size` of the chosen material on profile p: the table marks the
// lower grade (4.6, A4-50) by a value above 1000, which stands for the
// value less 1000; every other value is the higher grade (8.8, A4-70).
TableBolt TableBoltOf(const DesignState& ds, int p, int size);
// The bolt whose table values the bolt proofs of a load used, as the run
// recorded it: once the loads have settled the size, the run proves every
// load with the position's bolt; a load no run proved names the position's
// bolt.
TableBolt LoadProofBolt(const DesignState& ds, int p, int load);
// "M8 4.6", "M20 A4-70".
QString BoltDesignation(int size, int grade);

// The lips shared with a neighbouring T-bolt closer than the lip failure
// spacing s_l,N: N_Rd,s,l and V_Rd,s,l of a load are reduced by
// psi = (1 + s / s_l,N) / 2, s the spacing of the closer neighbour.
struct LipSharing {
    float factor = 1;       // psi, 1 without a close neighbour
    float spacing = 0;      // mm, s of the neighbour that reduces (0: none)
    float failureSpacing = 0; // mm, s_l,N of the profile
};
// The factor of one load from the spacings to its neighbours.
float LipSharingFactor(float spacing, float failureSpacing, float minBoltSpacing);
// The reduction of a load's lip resistances as the run recorded it: the
// factor it applied and the spacing of the neighbour that set it.
LipSharing LoadLipSharing(const DesignState& ds, int p, int load);

// Whether the supplementary reinforcement took over the failing concrete of
// an anchor: the tension reinforcement the concrete cone (and pull-out), the
// shear reinforcement at the anchor the edge and pry-out, each only where
// the run let it (the concrete interaction failing, the bar anchored, the
// concrete's utilisation a number). The concrete rows then stand beside a
// passing design and say so.
bool ReinforcementCarriesTension(const DesignState& ds, int p, int anchor);
bool ReinforcementCarriesShear(const DesignState& ds, int p, int anchor);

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
