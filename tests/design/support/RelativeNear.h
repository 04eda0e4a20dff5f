#pragma once
// Comparison of a computed single-precision result with a value worked by
// hand in double precision: equal within the relative tolerance kRel found
// where the check is written (plus a tiny absolute floor for zeros). A test
// file takes the tolerance below with `using test::kRel;`; a test of a longer
// chain of single-precision steps declares a wider one in a narrower scope,
// its fixture, so that files compiled together keep their own.

#include <gtest/gtest.h>

#include <cmath>

namespace brevanto::test {
// A few single-precision operations on the way to the result.
inline constexpr double kRel = 2e-5;
} // namespace brevanto::test

#define EXPECT_REL(actual, expected) \
    EXPECT_NEAR((actual), (expected), std::abs(static_cast<double>(expected)) * kRel + 1e-7)
