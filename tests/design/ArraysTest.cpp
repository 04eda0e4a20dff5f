#include "design/Arrays.h"

#include <gtest/gtest.h>

using namespace brevanto;

TEST(Arrays, AreZeroFilledAndOneBasedWithElementZeroPresent)
{
    Arr2<float, kLoads, kProfiles> perPointAndProfile;
    EXPECT_EQ(perPointAndProfile.size(), 51u);
    EXPECT_EQ(perPointAndProfile[50].size(), 11u);
    for (long j = 0; j < 51; ++j)
        for (long p = 0; p < 11; ++p) EXPECT_EQ(perPointAndProfile[j][p], 0.0f);
    perPointAndProfile[50][10] = 3.5f;
    EXPECT_EQ(perPointAndProfile[50][10], 3.5f);
    EXPECT_EQ(perPointAndProfile[10][50 % 11], 0.0f);
}

#ifdef BREVANTO_RANGE_CHECKS
TEST(ArraysDeathTest, IndexPastTheEndStopsWithTheIndex)
{
    Arr<int, 11> perProfile;
    EXPECT_DEATH(perProfile[11] = 1, "index 11 outside 0..10");
    EXPECT_DEATH(perProfile[-1] = 1, "index -1 outside 0..10");
}
#endif
