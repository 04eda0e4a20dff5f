#include "design/DesignState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

using namespace brevanto;

static_assert(std::is_copy_constructible_v<DesignState>);
static_assert(std::is_copy_assignable_v<DesignState>);
static_assert(std::is_same_v<decltype(DesignState::Pi), double>);
static_assert(std::is_same_v<decltype(DesignState::ThicknessTooSmallFlag), uint8_t>);
static_assert(std::is_same_v<decltype(DesignState::LoadsOutsideFlag), uint8_t>);
static_assert(std::is_same_v<decltype(DesignState::Verbund), float>);
static_assert(std::is_same_v<decltype(DesignState::TensionReinforcementBond), float>);
static_assert(std::is_same_v<decltype(DesignState::Durchmesser), Arr<int32_t, 11>>);
static_assert(std::is_same_v<decltype(DesignState::BoltTypeTable), Arr3<int32_t, 5, 10, 11>>);

// The two index orders and the odd shapes are where slips happen: a field
// declared [profile][load] read as [load][profile] would still compile if
// both dimensions were alike, so pin every shape that matters.
TEST(DesignState, ArraysHaveTheDeclaredShapesAndIndexOrder)
{
    auto ds = std::make_unique<DesignState>();
    // profile x load, profile-major
    EXPECT_EQ(ds->KraftN.size(), 11u);
    EXPECT_EQ(ds->KraftN[10].size(), 51u);
    EXPECT_EQ(ds->UtilAnchorMax.size(), 11u);
    EXPECT_EQ(ds->UtilInteractionAnchorConcrete[1].size(), 51u);
    // point x profile, point-major
    EXPECT_EQ(ds->AnchorTension.size(), 51u);
    EXPECT_EQ(ds->AnchorTension[50].size(), 11u);
    EXPECT_EQ(ds->UtilConcreteN.size(), 51u);
    // point x edge x profile
    EXPECT_EQ(ds->UtilEdgeFailure.size(), 51u);
    EXPECT_EQ(ds->UtilEdgeFailure[1].size(), 4u);
    EXPECT_EQ(ds->UtilEdgeFailure[1][3].size(), 11u);
    // bolt tables: material x size x profile
    EXPECT_EQ(ds->BoltTensionResistance.size(), 5u);
    EXPECT_EQ(ds->BoltTensionResistance[1].size(), 10u);
    EXPECT_EQ(ds->BoltTensionResistance[1][9].size(), 11u);
    // tables with element 0 used as a zero row or a real column
    EXPECT_EQ(ds->BoltNutTable.size(), 8u);       // sizes 0..7
    EXPECT_EQ(ds->BoltNutTable[7].size(), 12u);   // columns 0..11
    EXPECT_EQ(ds->WasherDiameter.size(), 8u);
    EXPECT_EQ(ds->ProfileTable.size(), 11u);
    EXPECT_EQ(ds->ProfileTable[10].size(), 21u);
    EXPECT_EQ(ds->AnchorTable.size(), 6u);
    EXPECT_EQ(ds->AnchorTable[5].size(), 13u);
    EXPECT_EQ(ds->PsiReVTablesStainless2.size(), 4u);
    EXPECT_EQ(ds->PsiReVTablesStainless2[3].size(), 11u);
    EXPECT_EQ(ds->GammaMsBolt.size(), 5u);
    EXPECT_EQ(ds->PullOutConcreteFactor.size(), 15u);
    EXPECT_EQ(ds->ConcreteCubeStrength.size(), 17u);
    // bracket analysis and labels
    EXPECT_EQ(ds->BracketBoltForces.size(), 8u);
    EXPECT_EQ(ds->BracketBoltForces[7].size(), 51u);
    EXPECT_EQ(ds->BracketNeutralAxis[7].size(), 9u);
    EXPECT_EQ(ds->KonBoltX.size(), 51u);
    EXPECT_EQ(ds->ModelResourceNames.size(), 7u);
}

TEST(DesignState, FreshStateIsZeroFilledWithEmptyTexts)
{
    // Default-initialised over a buffer of garbage, so that a member without
    // its own initialiser shows up instead of reading a lucky zero.
    alignas(DesignState) static unsigned char buffer[sizeof(DesignState)];
    std::memset(buffer, 0xA5, sizeof buffer);
    auto* ds = new (buffer) DesignState;

    EXPECT_EQ(ds->Pi, 0.0);
    EXPECT_EQ(ds->BibDllHandle, nullptr);
    EXPECT_EQ(ds->PickedObject, nullptr);
    EXPECT_EQ(ds->Scene3DObjects[290], nullptr);
    EXPECT_EQ(ds->AnzahlLast, 0);
    EXPECT_EQ(ds->ThicknessTooSmallFlag, 0);
    EXPECT_EQ(ds->ChannelLength, 0.0f);
    EXPECT_EQ(ds->KraftN[10][50], 0.0f);
    EXPECT_EQ(ds->UtilEdgeFailure[50][3][10], 0.0f);
    EXPECT_EQ(ds->BoltTypeTable[4][9][10], 0);
    EXPECT_EQ(ds->BracketNeutralAxis[7][8], 0.0f);
    EXPECT_EQ(ds->SceneScale, 0.0f);
    EXPECT_TRUE(ds->Skin.isEmpty());
    EXPECT_TRUE(ds->MsgBracketBeyondMemberRight.isEmpty());
    ds->~DesignState();
}

TEST(DesignState, CopiesAreIndependent)
{
    auto a = std::make_unique<DesignState>();
    a->KraftN[3][7] = 4.0f;
    a->MsgMemberTooThin = QStringLiteral("Die Betondicke ist zu klein!");
    a->ModelResourceNames[1] = QStringLiteral("schiene.3ds");

    auto b = std::make_unique<DesignState>(*a);
    b->KraftN[3][7] = 9.0f;
    b->MsgMemberTooThin += QStringLiteral("!");
    b->ModelResourceNames[1].clear();

    EXPECT_EQ(a->KraftN[3][7], 4.0f);
    EXPECT_EQ(a->MsgMemberTooThin, QStringLiteral("Die Betondicke ist zu klein!"));
    EXPECT_EQ(a->ModelResourceNames[1], QStringLiteral("schiene.3ds"));
    EXPECT_EQ(b->KraftN[3][7], 9.0f);
}
