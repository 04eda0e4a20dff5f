/*
 * Collects the action, resistance and utilisation of single proofs from the design state and turns
 * them into the texts shown. The utilisations are those the run stored and are not computed again,
 * so the run must come first. Bolts and lip sharing are likewise taken from what the run recorded
 * for a load, with the position's bolt or an unreduced factor where nothing was recorded.
 * UtilisationPasses is the one verdict here: the printed digits and the relation sign both follow
 * it.
 */
#include "design/ProofFigures.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

#include <cmath>

namespace brevanto {

ProofFigures AnchorProofFigures(const DesignState& ds, int p, int k, AnchorProof proof)
{
    // p and k are used as indices unchecked, so the caller must pass a profile and an anchor
    // within the arrays.
    const float N = ds.AnchorTension[k][p], V = ds.AnchorShearY[k][p];
    switch (proof) {
    case AnchorProof::SteelN: return {N, ds.ResistanceAnchorSteelN[p], ds.UtilAnchorSteelN[k][p]};
    case AnchorProof::ChannelN: return {N, ds.ResistanceAnchorChannelN[p], ds.UtilAnchorChannelN[k][p]};
    case AnchorProof::PulloutN: return {N, ds.ResistancePulloutN[p], ds.UtilPulloutN[k][p]};
    case AnchorProof::ConeN: return {N, ds.ResistanceConeN[k][p], ds.UtilConeN[k][p]};
    case AnchorProof::ChannelVy: return {V, ds.ResistanceAnchorChannelVy[p], ds.UtilAnchorChannelVy[k][p]};
    case AnchorProof::Pryout: return {V, ds.ResistancePryout[k][p], ds.UtilPryout[k][p]};
    // The middle index is the edge slot: 1 for c1, 2 for c2,1 and 3 for c2,2.
    case AnchorProof::EdgeC1: return {V, ds.ResistanceEdgeFailure[k][1][p], ds.UtilEdgeFailure[k][1][p]};
    case AnchorProof::EdgeC21: return {V, ds.ResistanceEdgeFailure[k][2][p], ds.UtilEdgeFailure[k][2][p]};
    case AnchorProof::EdgeC22: return {V, ds.ResistanceEdgeFailure[k][3][p], ds.UtilEdgeFailure[k][3][p]};
    }
    // Reached only by a value outside the enumerators; the figures are then all zero.
    return {};
}

AnchorProof SteelInteractionTension(const DesignState& ds, int p, int k)
{
    // Where either is not a number the comparison fails: the anchor.
    return ds.UtilAnchorChannelN[k][p] >= ds.UtilAnchorSteelN[k][p] ? AnchorProof::ChannelN : AnchorProof::SteelN;
}

ProofFigures LoadProofFigures(const DesignState& ds, int p, int i, LoadProof proof)
{
    // The lips and the bolt carry the shear of the load whichever way it
    // points; the proofs divide its magnitude.
    const float N = ds.KraftN[p][i], V = std::fabs(ds.KraftVy[i]);
    switch (proof) {
    case LoadProof::LipsN: return {N, ds.ResistanceLipsN[i][p], ds.UtilLipsN[i][p]};
    case LoadProof::BoltN: return {N, ds.ResistanceBoltN[i][p], ds.UtilBoltN[i][p]};
    case LoadProof::BoltVy:
        // Any Abstand other than zero selects the utilisation computed with the lever arm.
        return {V, ds.ResistanceBoltVy[i][p], ds.Abstand != 0.0f ? ds.UtilBoltVyLever[i][p] : ds.UtilBoltVy[i][p]};
    case LoadProof::LipsVy: return {V, ds.ResistanceLipsVy[i][p], ds.UtilLipsVy[i][p]};
    }
    return {};
}

ProofFigures ChannelFlexureFigures(const DesignState& ds, int p)
{
    // kN mm (N m) to kN cm.
    return {0.1f * ds.ChannelFlexureMEd[p], 0.1f * (ds.MRksflex[p] / ds.GammaMsflex), ds.UtilChannelFlexure[p]};
}

TableBolt TableBoltOf(const DesignState& ds, int p, int size)
{
    const int w = ds.Werkstoffgute;
    // Index 0 is not a valid material, size or profile. The empty result has size 0, which
    // BoltDesignation turns into an empty text.
    if (w < 1 || w >= static_cast<int>(kBoltMaterials) || size < 1 || size >= static_cast<int>(kBoltTableSizes)
        || p < 1 || p >= static_cast<int>(kProfiles))
        return {};
    float rN = ds.BoltTensionResistance[w][size][p];
    int grade;
    // An entry of 1020.5 means 20.5 kN in the lower grade. The mark has to come off before the
    // value is returned, or the resistance would be 1000 kN too high.
    if (rN > 1000.0f) {
        rN -= 1000.0f;
        grade = w == 1 ? BoltGrade::G4_6 : BoltGrade::A4_50;
    } else {
        grade = w == 1 ? BoltGrade::G8_8 : BoltGrade::A4_70;
    }
    return {size, grade, rN, ds.GammaMsBolt[grade]};
}

TableBolt LoadProofBolt(const DesignState& ds, int p, int load)
{
    const int size = load >= 1 && load < static_cast<int>(kLoads) && p >= 1 && p < static_cast<int>(kProfiles)
                         ? ds.ProofBoltSize[load][p]
                         : 0;
    // A recorded size of 0 means that no run proved the load, and the position's bolt is named
    // instead.
    return TableBoltOf(ds, p, size > 0 ? size : ds.Durchmesser[p]);
}

QString BoltDesignation(int size, int grade)
{
    static const char* const kSizes[] = {"", "M8", "M10", "M12", "M16", "M20", "M24", "M30"};
    static const char* const kGrades[] = {"", "4.6", "8.8", "A4-50", "A4-70"};
    // The texts are picked by position, so both lists must stay in step with BoltSize and
    // BoltGrade. An unknown size gives no text at all, an unknown grade leaves the size alone.
    if (size < BoltSize::M8 || size > BoltSize::M30)
        return {};
    QString text = QString::fromLatin1(kSizes[size]);
    if (grade >= 1 && grade <= 4)
        text += QLatin1Char(' ') + QString::fromLatin1(kGrades[grade]);
    return text;
}

float LipSharingFactor(float spacing, float failureSpacing, float minBoltSpacing)
{
    // A spacing of 60 mm against a failure spacing of 80 mm gives (0.75 + 1) / 2 = 0.875. At 80 mm
    // the formula itself reaches 1, so the factor has no jump there.
    return (minBoltSpacing <= spacing && spacing <= failureSpacing) ? (spacing / failureSpacing + 1.0f) * 0.5f
                                                                    : 1.0f;
}

LipSharing LoadLipSharing(const DesignState& ds, int p, int load)
{
    LipSharing s;
    if (load < 1 || load >= static_cast<int>(kLoads) || p < 1 || p >= static_cast<int>(kProfiles))
        return s;
    s.failureSpacing = ds.LipFailureSpacing[p];
    const float factor = ds.LipSharingFactorUsed[load][p];
    // 0: no run proved this load; 1: no neighbour close enough.
    if (!(factor > 0.0f && factor < 1.0f))
        return s;
    s.factor = factor;
    s.spacing = ds.LipSharingSpacingUsed[load][p];
    return s;
}

bool ReinforcementCarriesTension(const DesignState& ds, int p, int anchor)
{
    // ReinforcementProofOk is 0 where the concrete interaction fails; only then is there anything
    // to take over.
    return ds.ZbewehrungEnable == 1 && ds.ReinforcementProofOk[anchor][p] == 0.0f && ds.TensionReinfAnchored[p] == 1
           && std::isfinite(ds.UtilConcreteN[anchor][p]);
}

bool ReinforcementCarriesShear(const DesignState& ds, int p, int anchor)
{
    // Other kinds of edge reinforcement never count here, even with the bar anchored.
    return ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor && ds.ReinforcementProofOk[anchor][p] == 0.0f
           && ds.ShearReinfAnchored[p] == 1 && std::isfinite(ds.UtilConcreteV[anchor][p]);
}

namespace {

// `value` with the fewest decimals from two on (at most five) whose rounded
// value, stored as a float, still exceeds `limit`.
QString ShowExcess(double value, float limit)
{
    for (int digits = 2; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        // The rounded value is cast to float because the limit is one. With a limit of 0.9f, 0.904
        // rounds to 0.90, which as a double lies just above 0.9f and would end the search with the
        // excess still hidden; cast, it equals the limit and the next step prints 0.904.
        if (static_cast<float>(std::round(value * scale) / scale) > limit)
            return FormatFixed(value, 15, digits);
    }
    return FormatFixed(value, 15, 5);
}

} // namespace

bool UtilisationPasses(float u, float limit) { return std::isfinite(u) && u <= limit; }

QString JudgedValue(float u, float limit)
{
    // Values that are not finite are sorted out first, as no number of decimals could show their
    // excess.
    if (!std::isfinite(u) || UtilisationPasses(u, limit))
        return FormatFixed(u, 15, 2);
    return ShowExcess(u, limit);
}

QString JudgedPercent(float u, float limit)
{
    const double percent = static_cast<double>(u) * 100.0;
    // The verdict is taken on u, not on the percentage, so it cannot differ from that of
    // JudgedValue. A u of 1.00004 against 1 prints as 100.004.
    if (!std::isfinite(u) || UtilisationPasses(u, limit))
        return FormatFixed(percent, 15, 2);
    return ShowExcess(percent, limit * 100.0f);
}

QString ProofForce(float kN) { return FormatFixed(kN, 15, 2); }

QString ProofRelation(float u, float limit)
{
    return UtilisationPasses(u, limit) ? QStringLiteral("<=") : QStringLiteral(">");
}

} // namespace brevanto
