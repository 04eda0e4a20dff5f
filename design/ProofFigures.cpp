#include "design/ProofFigures.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

#include <cmath>

namespace brevanto {

ProofFigures AnchorProofFigures(const DesignState& ds, int p, int k, AnchorProof proof)
{
    const float N = ds.AnchorTension[k][p], V = ds.AnchorShearY[k][p];
    switch (proof) {
    case AnchorProof::SteelN: return {N, ds.ResistanceAnchorSteelN[p], ds.UtilAnchorSteelN[k][p]};
    case AnchorProof::ChannelN: return {N, ds.ResistanceAnchorChannelN[p], ds.UtilAnchorChannelN[k][p]};
    case AnchorProof::PulloutN: return {N, ds.ResistancePulloutN[p], ds.UtilPulloutN[k][p]};
    case AnchorProof::ConeN: return {N, ds.ResistanceConeN[k][p], ds.UtilConeN[k][p]};
    case AnchorProof::ChannelVy: return {V, ds.ResistanceAnchorChannelVy[p], ds.UtilAnchorChannelVy[k][p]};
    case AnchorProof::Pryout: return {V, ds.ResistancePryout[k][p], ds.UtilPryout[k][p]};
    case AnchorProof::EdgeC1: return {V, ds.ResistanceEdgeFailure[k][1][p], ds.UtilEdgeFailure[k][1][p]};
    case AnchorProof::EdgeC21: return {V, ds.ResistanceEdgeFailure[k][2][p], ds.UtilEdgeFailure[k][2][p]};
    case AnchorProof::EdgeC22: return {V, ds.ResistanceEdgeFailure[k][3][p], ds.UtilEdgeFailure[k][3][p]};
    }
    return {};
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
        return {V, ds.ResistanceBoltVy[i][p], ds.Abstand != 0.0f ? ds.UtilBoltVyLever[i][p] : ds.UtilBoltVy[i][p]};
    case LoadProof::LipsVy: return {V, ds.ResistanceLipsVy[i][p], ds.UtilLipsVy[i][p]};
    }
    return {};
}

namespace {

// `value` with the fewest decimals from two on (at most five) whose rounded
// value, stored as a float, still exceeds `limit`.
QString ShowExcess(double value, float limit)
{
    for (int digits = 2; digits <= 5; ++digits) {
        const double scale = std::pow(10.0, digits);
        if (static_cast<float>(std::round(value * scale) / scale) > limit)
            return FormatFixed(value, 15, digits);
    }
    return FormatFixed(value, 15, 5);
}

} // namespace

bool UtilisationPasses(float u, float limit) { return std::isfinite(u) && u <= limit; }

QString JudgedValue(float u, float limit)
{
    if (!std::isfinite(u) || UtilisationPasses(u, limit))
        return FormatFixed(u, 15, 2);
    return ShowExcess(u, limit);
}

QString JudgedPercent(float u, float limit)
{
    const double percent = static_cast<double>(u) * 100.0;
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
