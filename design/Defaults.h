#pragma once
// Inputs of a new position, the built-in product tables, the concrete class
// list and the standard anchor counts.

namespace brevanto {

struct DesignState;
struct Services;

// Gives the design state the inputs of a new position and stores every
// product table; resets the side-bar panel heights and the one-time set-up
// flags of the pages so that their initialisers run in full again. Fields it
// does not name (settings, message texts, bolt length, old results) keep
// their values; ResultsValid is 0 afterwards.
void SetDefaultDesignState(DesignState& ds, Services& sv);

// Rebuilds the concrete class list of the concrete page and
// ConcreteCubeStrength from ZusBetonEnab (14 classes, or 16 with the two
// cube-strength entries), ticks the additional-concrete box to match and
// shows entry 5. Betongute is not changed.
void FillConcreteClasses(DesignState& ds, Services& sv);

// AnzahlAnker of all ten profiles for a standard channel length (the
// additional-anchor box of the channel page counts at 300 mm only); other
// lengths keep the counts. Every count ends within 2..50.
void SetStandardAnchorCounts(DesignState& ds, Services& sv);

} // namespace brevanto
