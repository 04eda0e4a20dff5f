#pragma once
// The comparison of what the drawings read made blind to one part of it for
// the life of the object, as a part left out of it would leave it: the tests
// that show each part needed, and the random changes strong enough to find
// a part left out.
#include "drawing/DrawingInputs.h"

#include <utility>

namespace brevanto::test {

class BlindSpotScope {
public:
    explicit BlindSpotScope(DrawnInputsBlindSpot spot) { SetDrawnInputsBlindSpotForTesting(std::move(spot)); }
    ~BlindSpotScope() { SetDrawnInputsBlindSpotForTesting({}); }
    BlindSpotScope(const BlindSpotScope&) = delete;
    BlindSpotScope& operator=(const BlindSpotScope&) = delete;
};

} // namespace brevanto::test
