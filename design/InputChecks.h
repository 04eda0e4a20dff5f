#pragma once
// Plausibility checks of the current inputs. They refill the red message
// list of the main window and set the two flags with which the result panel
// refuses to start a design run (member too thin; loads or bracket bolts
// outside the channel).

namespace brevanto {

struct DesignState;
struct Services;

// Clears the message list, runs the checks in their fixed order (each adds at
// most one message, in the current language of the design state's message
// fields) and sets ThicknessTooSmallFlag and LoadsOutsideFlag. Also leaves
// RangeMin/RangeMax and a clamped BoltLength (bolt-length rule),
// MinBoltSpacing and ScratchInt (load positions) behind for the callers.
// A state that fails the validation (design/StateValidation.h) gets the one
// message of its fault in place of the checks, and both flags 0.
void RunInputChecks(DesignState& ds, Services& sv);

} // namespace brevanto
