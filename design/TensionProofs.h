#pragma once
// Proofs of a profile under tension, with the anchor forces at the governing
// load position: steel failure of the anchor, the connection anchor/channel,
// pull-out, local flexure of the channel lips (with its shear twin), flexure
// of the channel and concrete cone failure. Each utilisation is design force
// over design resistance (characteristic value / partial factor); a proof is
// met while the utilisation is at most 1, and a resistance of 0 (product not
// available) gives inf or NaN, which fails.

namespace brevanto {

struct DesignState;
struct DesignRunPass;

// Factor for uncracked concrete, then per anchor the steel, connection and
// pull-out utilisations; raises pass.betaNMax by pull-out.
void RunAnchorTensionProofs(DesignState& ds, DesignRunPass& pass);

// Local flexure of the lips under each load, in tension and in shear Vy; a
// neighbouring load closer than the lip failure spacing (but not closer than
// the smallest bolt spacing) reduces the resistance.
void RunLipProofs(DesignState& ds, const DesignRunPass& pass);

// Flexure of the channel over one anchor spacing with simple supports: the
// largest midspan moment of the load group moved across the span in 1 mm
// steps.
void RunChannelFlexureProof(DesignState& ds, const DesignRunPass& pass);

// Concrete cone: the factors of neighbouring anchors, edge, corners and
// shell spalling, the resistance of each anchor (kept in
// pass.coneResistance for the pry-out) and its utilisation; raises
// pass.betaNMax.
void RunConeProof(DesignState& ds, DesignRunPass& pass);

} // namespace brevanto
