#pragma once
// The design run: for every channel profile of the chosen material, or for
// the profile the user fixed, the anchor layout, the governing load position
// and the anchor forces there, the T-bolt with its automatic size, the
// tension and shear proofs and the supplementary reinforcement; then the
// choice of profile, the result window and the refreshed views. It reads the
// inputs and the product tables from the design state and writes every
// result back into it; windows are reached only through the services.

namespace brevanto {

struct DesignState;
struct Services;
struct DesignRunPass;

// How a run ended: with results; stopped on inputs that fail the validation
// (the message list names them); or stopped because no load carries any
// force, which the caller tells the user.
enum class DesignRunEnd { Designed, InvalidInputs, NothingLoaded };

DesignRunEnd RunDesignCalculation(DesignState& ds, Services& sv);

// Bolt range of the pass (smallest and largest size to try, or the user's
// size) and, with a bracket, the bracket bolt forces of the starting size as
// the loads' tension. restartSize > 0 is the size a failed T-bolt check of a
// bracket pass asked for.
void SetBoltRange(DesignState& ds, Services& sv, DesignRunPass& pass, int restartSize);

// T-bolt under the tension and shear of each load (with the lever arm of a
// stand-off installation); with the automatic size the smallest size that
// passes, growing from load to load. Returns the size with which a bracket
// pass must start again (its bolt forces change with the size), else 0.
int CheckTBolt(DesignState& ds, Services& sv, DesignRunPass& pass);

// Sizes above the largest a profile takes become 0 (no size) for every
// profile; the smallest bolt spacing of the pass's profile and size.
void LimitBoltSizes(DesignState& ds, Services& sv, const DesignRunPass& pass);

} // namespace brevanto
