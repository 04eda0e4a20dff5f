#pragma once
// Constants that several of the design tests' files use alike.

#include <cmath>
#include <limits>

namespace brevanto::test {

// pi in double precision, for the hand calculations of the bracket plate.
inline const double kPi = 4.0 * std::atan(1.0);

// A NaN input, which the checks must refuse.
inline const float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace brevanto::test
