#pragma once
// Proofs of the anchors under the shear Vy across the channel, and the
// factors of the concrete resistances they share with the tension proofs.

#include "design/Arrays.h"

namespace brevanto {

struct DesignState;

// Neighbouring-anchor factor psi_ch,s: every other anchor closer than the
// characteristic spacing scr takes a share of the concrete resistance in
// proportion to its force, weighted by (1 - s_i/scr)^1.5. force[i][p] is the
// anchor force, `peak` that of the governing anchor; the distances s_i grow
// by the anchor spacing s on both sides of the governing anchor.
float NeighbourAnchorFactor(const Arr2<float, kLoads, kProfiles>& force, int p, int anchorCount,
                            int governing, float peak, float s, float scr);

// Corner factor of one edge: an edge nearer than the characteristic edge
// distance ccr scales the resistance by sqrt(d/ccr); an absent edge counts
// as far away.
float EdgeCornerFactor(float d, float ccr, bool edgePresent);

// Characteristic edge resistance V0 (kN) of a channel anchor at the edge
// distance c (mm): 0.001 * sqrt(fck,cube) * psi_re,V * c^1.5.
float BasicEdgeResistance(float fckCube, float psiReV, float c);

} // namespace brevanto
