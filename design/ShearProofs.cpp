// Shear proofs of one pass of the design run: connection anchor/channel,
// pry-out, concrete edge failure towards the edge c1 in the direction of the
// shear and towards the two channel-end edges c2,1 and c2,2.
#include "design/ShearProofs.h"

#include "design/DesignRunSteps.h"
#include "design/DesignState.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

float NeighbourAnchorFactor(const Arr2<float, kLoads, kProfiles>& force, int p, int anchorCount,
                            int governing, float peak, float s, float scr)
{
    float sum = 0.0f;
    auto add = [&](int i, float si) {
        if (si < scr && peak != 0.0f) {
            const double w = std::pow(1.0 - static_cast<double>(si) / scr, 1.5);
            sum += static_cast<float>(w * force[i][p] / peak);
        }
    };
    float si = s;
    for (int i = governing - 1; i >= 1; --i, si += s) add(i, si);
    si = s;
    for (int i = governing + 1; i <= anchorCount; ++i, si += s) add(i, si);
    return 1.0f / (1.0f + sum);
}

float EdgeCornerFactor(float d, float ccr, bool edgePresent)
{
    if (!edgePresent || d >= ccr) return 1.0f;
    return static_cast<float>(std::sqrt(static_cast<double>(d) / ccr));
}

float BasicEdgeResistance(float fckCube, float psiReV, float c)
{
    return static_cast<float>(0.001 * std::sqrt(static_cast<double>(fckCube)) * psiReV
                              * std::pow(static_cast<double>(c), 1.5));
}

namespace {

// Edge reinforcement: the product tables already hold its effect on the
// edge resistance; psi_re,V itself is only printed.
void chooseEdgeReinforcementFactor(DesignState& ds, int p)
{
    switch (ds.RandBewehrung) {
    case 1:
    case 3:
        ds.PsiReVProfile[p] = ds.PsiReVProfileEdgeBar[p];
        ds.PsiReV = 1.2f;
        break;
    case 2:
        ds.PsiReVProfile[p] = ds.PsiReVProfileStirrups[p];
        ds.PsiReV = 1.4f;
        break;
    default:
        ds.PsiReVProfile[p] = ds.PsiReVProfileNone[p];
        ds.PsiReV = 1.0f;
        break;
    }
}

// Which edge proofs the result window and the reports present: an edge
// farther than 10 h_ef does not govern.
void setEdgeProofFlags(DesignState& ds, int p, bool shearTowardsC11)
{
    const float reach = 10.0f * ds.EffectiveEmbedmentDepth[p];
    ds.Randabstand4EdgeProof = 0;
    ds.Randabstand3EdgeProof = 0;
    ds.Randabstand1EdgeProof = 0;
    ds.Randabstand2EdgeProof = 0;
    if (ds.ShearEdgeDistance <= reach) {
        if (ds.Randabstand4Enable == 1 && shearTowardsC11) ds.Randabstand4EdgeProof = 1;
        if (ds.Randabstand3Enable == 1 && !shearTowardsC11) ds.Randabstand3EdgeProof = 1;
    }
    if (ds.Randabstand1 + ds.ChannelEndOffset[p] <= reach && ds.Randabstand1Enable == 1)
        ds.Randabstand1EdgeProof = 1;
    if (ds.Randabstand2 + ds.ChannelEndOffset[p] <= reach && ds.Randabstand2Enable == 1)
        ds.Randabstand2EdgeProof = 1;
}

} // namespace

void RunShearProofs(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    const int n = ds.AnzahlAnker[p];
    const float s = ds.AnchorSpacing[p];
    const float bch = ds.ChannelWidth[p];
    const float gammaMc = ds.GammaMc;

    // A positive (or zero) shear of the first load pushes towards c1,1.
    const bool towardsC11 = ds.KraftVy[1] >= 0.0f;
    const float c1 = towardsC11 ? ds.Randabstand4 : ds.Randabstand3;
    ds.ShearEdgeDistance = c1;

    chooseEdgeReinforcementFactor(ds, p);
    setEdgeProofFlags(ds, p, towardsC11);

    const float connectionResistance = ds.VRksc[p] / ds.GammaMscaShear;
    ds.ResistanceAnchorChannelVy[p] = connectionResistance;
    for (int j = 1; j <= n; ++j) {
        const float v = ds.AnchorShearY[j][p];
        ds.UtilAnchorChannelVy[j][p] = v / connectionResistance;
        // Pry-out: the concrete behind the anchor breaks out on the side
        // away from the load; its resistance is a multiple of the cone's.
        const float pryoutResistance = ds.PryOutFactor * pass.coneResistance[j];
        ds.ResistancePryout[j][p] = pryoutResistance / gammaMc;
        ds.UtilPryout[j][p] = Utilisation(v, ds.ResistancePryout[j][p]);
    }

    // Concrete edge failure. The spread of the breakout body along the edge
    // sets the characteristic spacing 2 b_ch + 4 c1.
    const float scrV = 2.0f * bch + 4.0f * c1;
    ds.PsiChSV[p] = NeighbourAnchorFactor(ds.AnchorShearY, p, n, ds.MaxAnchorShearAnchor[p],
                                          ds.MaxAnchorShear[p], s, scrV);
    ds.PsiChSVEnd = 1.0f;
    // A member thinner than the breakout body (2 c1 + 2 h_ch) cuts it off.
    const float hcrV = 2.0f * c1 + 2.0f * ds.ChannelHeight[p];
    ds.PsiChHV[p] = std::min(
        1.0f, static_cast<float>(std::sqrt(static_cast<double>(ds.BetonDicke) / hcrV)));
    ds.EdgeFactorC1 = 1.0f;
    // Towards a channel-end edge the shear runs parallel to the edge.
    ds.EdgeFactorC2 = 2.5f;

    const float fck = ds.ConcreteCubeStrength[ds.Betongute];
    const float psiReV = ds.PsiReVProfile[p];
    const float ccrV = 2.0f * c1 + bch;
    const bool c21 = ds.Randabstand1Enable == 1, c22 = ds.Randabstand2Enable == 1;
    const bool c12 = ds.Randabstand3Enable == 1, c11 = ds.Randabstand4Enable == 1;
    const float v0c1 = BasicEdgeResistance(fck, psiReV, c1);

    for (int j = 1; j <= n; ++j) {
        const float d1 = static_cast<float>(j - 1) * s + ds.Randabstand1 + ds.ChannelEndOffset[p];
        const float d2 = static_cast<float>(n - j) * s + ds.Randabstand2 + ds.ChannelEndOffset[p];
        ds.PsiChCVC1[j][p] = EdgeCornerFactor(d1, ccrV, c21) * EdgeCornerFactor(d2, ccrV, c22);

        // Towards a channel-end edge the two edges across the channel are
        // the corners of the breakout body.
        ds.AnchorDistC21[j][p] = d1;
        const float ccr21 = 2.0f * d1 + bch;
        ds.PsiChCVC21[j][p] = EdgeCornerFactor(ds.Randabstand3, ccr21, c12)
                              * EdgeCornerFactor(ds.Randabstand4, ccr21, c11);
        ds.AnchorDistC22[j][p] = d2;
        const float ccr22 = 2.0f * d2 + bch;
        ds.PsiChCVC22[j][p] = EdgeCornerFactor(ds.Randabstand4, ccr22, c11)
                              * EdgeCornerFactor(ds.Randabstand3, ccr22, c12);

        const float v = ds.AnchorShearY[j][p];
        const float vrk1 =
            v0c1 * ds.PsiChSV[p] * ds.PsiChCVC1[j][p] * ds.PsiChHV[p] * ds.EdgeFactorC1;
        const float vrk21 = BasicEdgeResistance(fck, psiReV, d1) * ds.PsiChSVEnd
                            * ds.PsiChCVC21[j][p] * ds.PsiChHV[p] * ds.EdgeFactorC2;
        const float vrk22 = BasicEdgeResistance(fck, psiReV, d2) * ds.PsiChSVEnd
                            * ds.PsiChCVC22[j][p] * ds.PsiChHV[p] * ds.EdgeFactorC2;
        const float vrk[] = {0.0f, vrk1, vrk21, vrk22};
        for (int e = 1; e <= 3; ++e) {
            ds.ResistanceEdgeFailure[j][e][p] = vrk[e] / gammaMc;
            ds.UtilEdgeFailure[j][e][p] = Utilisation(v, ds.ResistanceEdgeFailure[j][e][p]);
        }

        // The reinforcement sizing works against the largest concrete shear
        // utilisation, every edge counted whether present or not.
        const float worst = std::max({ds.UtilPryout[j][p], ds.UtilEdgeFailure[j][1][p],
                                      ds.UtilEdgeFailure[j][2][p], ds.UtilEdgeFailure[j][3][p]});
        pass.betaVMax = std::max(pass.betaVMax, worst);
    }
}

} // namespace brevanto
