#pragma once
// Comparison of a computed single-precision result with a value worked by
// hand in double precision: equal within the relative tolerance kRel that
// the including test file defines (plus a tiny absolute floor for zeros).

#include <gtest/gtest.h>

#include <cmath>

#define EXPECT_REL(actual, expected) \
    EXPECT_NEAR((actual), (expected), std::abs(static_cast<double>(expected)) * kRel + 1e-7)
