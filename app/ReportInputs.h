#pragma once
// The inputs of a position as the project file stores them, in one list of
// values: what a design run designed, to compare with the inputs when a
// report is asked for. Names (position, loads, bolts) are left out: they
// change with a rename or the interface language, never the design.

#include "project/PageRowAccess.h"

#include <QVariant>
#include <vector>

namespace brevanto {

std::vector<QVariant> DesignInputs(const PageRowAccess& pages, int bracketVariant);

} // namespace brevanto
