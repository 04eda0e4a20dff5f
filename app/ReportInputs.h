#pragma once
// The inputs of a position as the project file stores them, in one list of
// values: what a design run designed, to compare with the inputs when a
// report is asked for. Names (position, loads, bolts) are left out: they
// change with a rename or the interface language, never the design; so are
// the load values of the entry not chosen (the characteristic parts with
// design entry, the design loads with characteristic entry), which the
// design does not read.

#include "project/PageRowAccess.h"
#include "project/PositionRows.h"

#include <QVariant>
#include <vector>

namespace brevanto {

std::vector<QVariant> DesignInputs(const PageRowAccess& pages, int bracketVariant);
// The same of a position's rows as its project file holds them: what
// choosing the position puts onto the pages. Unlike the pages' values, it
// does not depend on the profile a design run left in the design state.
std::vector<QVariant> StoredInputs(const PositionRows& rows, int bracketVariant);

} // namespace brevanto
