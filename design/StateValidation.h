#pragma once
// Validation of the design state before anything computes with it. A page
// clamps what is typed and the project file what it reads, but the core must
// be safe by itself: every count and index that reaches an array lies within
// it, every factor is a finite number, every force a finite number of at most
// a million kN, every length, distance and thickness one of at most a
// kilometre (and no thickness, cover, edge distance or other size negative),
// every bar diameter within the range the reinforcement pages' lists offer,
// and the channel and the load group are no longer than the longest free
// channel. One table of rules serves every entry; each rule names the
// operations whose reads it guards.

#include <QString>

namespace brevanto {

struct DesignState;

// Who validates (bit flags). The load layout and the bracket analysis run on
// every redraw and read only part of the state; the checks and the design
// run validate the whole of it, so that the checks name any fault that stops
// the run.
namespace ValidationScope {
constexpr unsigned LoadLayout = 1; // UpdateLoadLayout, ComputeLoadSlidingRange
constexpr unsigned Bracket = 2;    // bracket analysis
constexpr unsigned Design = 4;     // the design run's own reads
constexpr unsigned WholeState = LoadLayout | Bracket | Design; // RunInputChecks
// Faults that a check names and refuses with a message of its own (a member
// thickness that is not a number is "too thin"); only the run stops on them.
constexpr unsigned RunOnly = 8;
constexpr unsigned DesignRun = WholeState | RunOnly; // RunDesignCalculation
} // namespace ValidationScope

// The first rule of the scope that the state breaks (StateFault), or
// StateFault::None. The rules run in table order, so a later rule may rely on
// the counts an earlier one has checked.
int ValidateDesignState(const DesignState& ds, unsigned scope);

// The message of a fault in the current language (MsgInvalidState), with the
// longest free channel filled in where the text names it.
QString StateFaultMessage(const DesignState& ds, int fault);

} // namespace brevanto
