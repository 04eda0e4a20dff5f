// The depth by which the concrete cover exceeds the channel height: the
// supplementary bars and edge stirrups lie that much deeper than the channel
// back, in the drawings and in the report alike, worked out from the design
// state alone.
#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "design/ReinforcementRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace brevanto;

namespace {

TEST(CoverExcess, IsTheCoverBeyondTheChannelHeightOfTheProfile)
{
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    StoreResistanceTables(ds);
    struct Case {
        int profile;
        float cover, excess;
    };
    // Channel heights: 28/15 15 mm, 49/30 30 mm, 72/49 49 mm, 40/22 22 mm.
    for (const Case c : {Case{1, 25, 10}, Case{1, 15, 0}, Case{1, 10, 0}, Case{4, 30, 0}, Case{4, 45, 15},
                         Case{6, 40, 0}, Case{6, 60, 11}, Case{7, 22.5f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << ", cover " << c.cover);
        ds.Schienenprofil = c.profile;
        ds.BetonDeckung = c.cover;
        EXPECT_EQ(CoverExcessOf(ds, c.profile), c.excess);
    }
}

TEST(CoverExcess, NothingForAProfileOutsideTheTableOrAnUnsetCover)
{
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    StoreResistanceTables(ds);
    ds.BetonDeckung = 80;
    EXPECT_EQ(CoverExcessOf(ds, 0), 0.0f);
    EXPECT_EQ(CoverExcessOf(ds, static_cast<int>(kProfiles)), 0.0f);
    EXPECT_EQ(CoverExcessOf(ds, -3), 0.0f);
    ds.BetonDeckung = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CoverExcessOf(ds, 1), 0.0f);
}

} // namespace
