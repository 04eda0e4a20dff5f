#pragma once
// Inputs of a new position, the built-in product tables, the concrete class
// list and the standard anchor counts.

#include <QString>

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
// shows the entry Betongute names (entry 5 when Betongute lies outside the
// list). Betongute is not changed.
void FillConcreteClasses(DesignState& ds, Services& sv);

// A list place of the concrete class list (from 1) in the list with or
// without the two cube-strength entries.
struct ConcreteClassPlace {
    int place = 0;
    bool kept = true; // false: the class is not in that list and `place` replaces it
};

// Where the class at `place` of one list stands in the other. A cube-strength
// entry that the shorter list lacks gives way to the strongest class below it
// (cube 35 to C25/30, cube 40 to C30/37): never a stronger concrete than the
// engineer chose. A place outside the list is returned as it is.
ConcreteClassPlace ConcreteClassInList(int place, bool fromAdditional, bool toAdditional);

// The place of the class of characteristic cube strength `cube` (N/mm²) in
// the list with or without the cube-strength entries; a strength the list
// lacks gives way to the strongest class below it (kept false). Place 0: no
// class of the list lies at or below `cube`.
ConcreteClassPlace ConcreteClassOfCube(float cube, bool additional);

// The cube strength of the class at `place` (from 1) of a list; 0 outside it.
float ConcreteCubeStrengthAt(int place, bool additional);

// The list text of a place, the cube entries in the page's language.
QString ConcreteClassText(int place, bool additional, const Services& sv);
// The list text of the class of cube strength `cube` (the longer list holds
// every class); a strength of no class as "<cube> N/mm²".
QString ConcreteClassTextOfCube(float cube, const Services& sv);

// What switching the additional-concrete option did to the chosen class.
struct ConcreteClassChange {
    bool replaced = false; // the chosen class is not in the new list
    QString chosen;        // the class before the switch
    QString now;           // the class the position has now
};

// Switches the additional-concrete option: Betongute moves to the place of
// the same class in the new list (or to the class that replaces it), and the
// list is rebuilt showing it.
ConcreteClassChange SetAdditionalConcrete(DesignState& ds, Services& sv, bool on);

// AnzahlAnker of all ten profiles for a standard channel length (the
// additional-anchor box of the channel page counts at 300 mm only); other
// lengths keep the counts. Every count ends within 2..50.
void SetStandardAnchorCounts(DesignState& ds, Services& sv);

} // namespace brevanto
