#pragma once
// The warnings that reject a designed channel profile whatever its
// utilisation: a member too thin for channel, anchor and cover, an anchor
// spacing outside the profile's range (stand-off mounting; above the largest
// in any mounting), a channel layout the design run rejected, and every edge
// that is present but closer than its minimum. The result window lists them
// under the profile and colours the profile red; the report prints them
// below the overall result and the summary and judges the design failed.

#include <QString>
#include <array>
#include <vector>

namespace brevanto {

struct DesignState;

// What the checks read besides the design state.
struct ProfileWarningInputs {
    // Edges present, in the order c1,1, c1,2, c2,1, c2,2.
    std::array<bool, 4> edgePresent{};
    // Stand-off mounting ticked on the channel page: the anchor spacing is
    // checked against its range only then.
    bool standOffMounting = false;
    // The result window's words for an edge below its minimum, same order.
    std::array<QString, 4> edgeTexts;
};

// ChannelLayout: the run rejected the channel's length or anchor count
// (design/DesignState.h, ChannelLayoutFault).
enum class ProfileWarningKind { EdgeDistance = 1, AnchorSpacing = 2, MemberThickness = 3, ChannelLayout = 4 };

struct ProfileWarning {
    ProfileWarningKind kind;
    QString text; // an edge warning holds its words, a line break and the figures
};

// The warnings of profile p in the order the result window lists them.
std::vector<ProfileWarning> ProfileWarnings(const DesignState& ds, int p, const ProfileWarningInputs& in);

} // namespace brevanto
