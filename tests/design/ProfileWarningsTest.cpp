// The checks that reject a designed profile whatever its utilisation, as the
// result window and the report share them.
#include "design/DesignState.h"
#include "design/ProfileWarnings.h"

#include <gtest/gtest.h>

#include <memory>

namespace brevanto {
namespace {

class ProfileWarningChecks : public ::testing::Test {
protected:
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& d = *state;
    ProfileWarningInputs in;
    static constexpr int p = 2;

    void SetUp() override
    {
        // Channel 17 high, anchor 60 below it, cover 25: the member needs 102.
        d.ProfileTable[p][3] = 17;
        d.ProfileTable[p][6] = 60;
        d.BetonDeckung = 25;
        d.BetonDicke = 102;
        d.AnchorSpacing[p] = 200;
        d.MinAnchorSpacing[p] = 100;
        d.MaxAnchorSpacing[p] = 250;
        d.MinEdgeDistance[p] = 50;
        d.ChannelEndOffset[p] = 25; // beyond the channel's end the minimum is 25
        d.Randabstand4 = d.Randabstand3 = 50;
        d.Randabstand1 = d.Randabstand2 = 25;
        d.MsgMemberTooThin = "thin ";
        d.MsgAnchorSpacingTooSmall = "close ";
        d.MsgAnchorSpacingTooLarge = "far ";
        in.edgePresent = {true, true, true, true};
        in.standOffMounting = true;
        in.edgeTexts = {"c11", "c12", "c21", "c22"};
    }

    std::vector<ProfileWarningKind> Kinds()
    {
        std::vector<ProfileWarningKind> out;
        for (const ProfileWarning& w : ProfileWarnings(d, p, in))
            out.push_back(w.kind);
        return out;
    }
};

TEST_F(ProfileWarningChecks, ValuesAtTheirLimitsPass)
{
    EXPECT_TRUE(ProfileWarnings(d, p, in).empty());
}

TEST_F(ProfileWarningChecks, EachCheckFailsJustBeyondItsLimit)
{
    using K = ProfileWarningKind;
    struct Case {
        const char* name;
        float DesignState::*field;
        float value;
        K kind;
        const char* text;
    } cases[] = {
        {"member", &DesignState::BetonDicke, 101, K::MemberThickness, "- thin 101 mm < 102 mm"},
        {"c1,1", &DesignState::Randabstand4, 49, K::EdgeDistance, "c11\n49 mm < 50 mm"},
        {"c1,2", &DesignState::Randabstand3, 49.5f, K::EdgeDistance, "c12\n49.5 mm < 50 mm"},
        {"c2,1", &DesignState::Randabstand1, 24, K::EdgeDistance, "c21\n24 mm < 25 mm"},
        {"c2,2", &DesignState::Randabstand2, 24, K::EdgeDistance, "c22\n24 mm < 25 mm"},
    };
    for (const Case& c : cases) {
        SetUp();
        d.*c.field = c.value;
        const auto w = ProfileWarnings(d, p, in);
        ASSERT_EQ(w.size(), 1u) << c.name;
        EXPECT_EQ(w[0].kind, c.kind) << c.name;
        EXPECT_EQ(QString(w[0].text).replace(",", "."), c.text) << c.name;
    }
    SetUp();
    d.AnchorSpacing[p] = 99;
    EXPECT_EQ(ProfileWarnings(d, p, in).at(0).text, "- close 99 mm < 100 mm");
    d.AnchorSpacing[p] = 251;
    EXPECT_EQ(ProfileWarnings(d, p, in).at(0).text, "- far 251 mm > 250 mm");
}

TEST_F(ProfileWarningChecks, AbsentEdgesAndSpacingWithoutStandOffAreNotChecked)
{
    d.Randabstand4 = d.Randabstand3 = d.Randabstand1 = d.Randabstand2 = 0;
    d.AnchorSpacing[p] = 10;
    in.edgePresent = {false, false, false, false};
    in.standOffMounting = false;
    EXPECT_TRUE(ProfileWarnings(d, p, in).empty());
    in.edgePresent = {false, true, false, true};
    EXPECT_EQ(Kinds(), std::vector<ProfileWarningKind>(2, ProfileWarningKind::EdgeDistance));
}

TEST_F(ProfileWarningChecks, AllFailingInTheResultWindowsOrder)
{
    d.BetonDicke = 50;
    d.AnchorSpacing[p] = 50;
    d.Randabstand4 = d.Randabstand3 = d.Randabstand1 = d.Randabstand2 = 1;
    using K = ProfileWarningKind;
    EXPECT_EQ(Kinds(), (std::vector<K>{K::MemberThickness, K::AnchorSpacing, K::EdgeDistance, K::EdgeDistance,
                                       K::EdgeDistance, K::EdgeDistance}));
    const auto w = ProfileWarnings(d, p, in);
    EXPECT_TRUE(w[2].text.startsWith("c11") && w[3].text.startsWith("c12") && w[4].text.startsWith("c21")
                && w[5].text.startsWith("c22"));
}

} // namespace
} // namespace brevanto
