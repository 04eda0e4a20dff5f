// The design library never fuses a product and a sum into one rounding,
// also in code compiled for processors that could.
#include "design/FloatContraction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brevanto {

TEST(FloatContraction, ProductAndSumRoundSeparatelyInTheDesignLibrary)
{
#if defined(__x86_64__) || defined(__i386__)
    if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "no fused multiply-add on this processor";
#endif
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: the product rounds to 1 + 2^-11 (tie
    // to even), so minus (1 + 2^-11) leaves 0; fused, 2^-24 would remain.
    volatile float a = 1.0f + std::ldexp(1.0f, -12);
    volatile float c = -(1.0f + std::ldexp(1.0f, -11));
    EXPECT_EQ(ProductPlusSumOnFmaHardware(a, a, c), 0.0f);
    EXPECT_EQ(std::fma(static_cast<float>(a), static_cast<float>(a), static_cast<float>(c)), std::ldexp(1.0f, -24));
}

} // namespace brevanto
