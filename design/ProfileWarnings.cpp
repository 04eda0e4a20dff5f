/*
 * Compares the stored values of one profile with its limits and returns one text for each limit
 * missed; the design state is only read. The checks do not exclude one another, so a profile can
 * collect several warnings, and the order of the blocks is the order of the list. Layout faults
 * are not worked out here but read from LayoutFault, so the design run must have filled it for the
 * current input first.
 */
#include "design/ProfileWarnings.h"

#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/NumberFormat.h"

#include <algorithm>

namespace brevanto {

namespace {
QString Millimetres(float v) { return FormatFixed(v, 7, 0); }
} // namespace

std::vector<ProfileWarning> ProfileWarnings(const DesignState& d, int p, const ProfileWarningInputs& in)
{
    std::vector<ProfileWarning> out;
    // A thickness equal to the sum passes: columns of 100 and 25 mm with 30 mm cover need 155 mm,
    // and a 155 mm member gives no warning.
    const float needed = d.ProfileTable[p][3] + d.ProfileTable[p][6] + d.BetonDeckung;
    if (needed > d.BetonDicke)
        out.push_back({ProfileWarningKind::MemberThickness,
                       QStringLiteral("- ") + d.MsgMemberTooThin + Millimetres(d.BetonDicke)
                           + QStringLiteral(" mm < ") + Millimetres(needed) + QStringLiteral(" mm")});
    if (in.standOffMounting && d.AnchorSpacing[p] < d.MinAnchorSpacing[p])
        out.push_back({ProfileWarningKind::AnchorSpacing,
                       QStringLiteral("- ") + d.MsgAnchorSpacingTooSmall + Millimetres(d.AnchorSpacing[p])
                           + QStringLiteral(" mm < ") + Millimetres(d.MinAnchorSpacing[p])
                           + QStringLiteral(" mm")});
    // A spacing above the largest is not covered by the profile's
    // resistances: the run rejects it in any mounting, and says why.
    const bool spacingRejected = d.LayoutFault[p] == ChannelLayoutFault::SpacingTooLarge;
    // The fault only opens this check; the spacing is still compared, so the text cannot claim an
    // excess that its two figures do not show.
    if ((in.standOffMounting || spacingRejected) && d.AnchorSpacing[p] > d.MaxAnchorSpacing[p])
        out.push_back({ProfileWarningKind::AnchorSpacing,
                       QStringLiteral("- ") + d.MsgAnchorSpacingTooLarge + Millimetres(d.AnchorSpacing[p])
                           + QStringLiteral(" mm > ") + Millimetres(d.MaxAnchorSpacing[p])
                           + QStringLiteral(" mm")});
    // Both faults share one text, as in either case the remedy is a longer channel.
    if (d.LayoutFault[p] == ChannelLayoutFault::ChannelTooShort || d.LayoutFault[p] == ChannelLayoutFault::NoSpacing) {
        // The shortest channel of the profile, and at least room for its
        // two end distances.
        const float shortest = std::max(d.MinChannelLength[p], 2.0f * d.ProfileTable[p][4]);
        out.push_back({ProfileWarningKind::ChannelLayout,
                       QStringLiteral("- ") + d.MsgChannelTooShort + Millimetres(d.ChannelLength)
                           + QStringLiteral(" mm < ") + Millimetres(shortest) + QStringLiteral(" mm")});
    }
    // An invalid count has no limit to set beside it, so the text ends with the number entered.
    if (d.LayoutFault[p] == ChannelLayoutFault::AnchorCount)
        out.push_back({ProfileWarningKind::ChannelLayout,
                       QStringLiteral("- ") + d.MsgAnchorCountInvalid + QString::number(d.AnchorCountEntered[p])});
    if (d.LayoutFault[p] == ChannelLayoutFault::LoadsBeyondEndDistances)
        out.push_back({ProfileWarningKind::ChannelLayout,
                       QStringLiteral("- ") + d.MsgLoadsBeyondEndDistances + Millimetres(LoadGroupExtent(d))
                           + QStringLiteral(" mm > ") + Millimetres(LoadGroupRoom(d, p)) + QStringLiteral(" mm")});
    // For the edges beyond the channel's ends the minimum shrinks by the end offset: 75 mm less an
    // offset of 25 mm leaves 50 mm.
    const float beyondEnd = d.MinEdgeDistance[p] - d.ChannelEndOffset[p];
    // Both arrays must follow the order of edgePresent, c1,1, c1,2, c2,1, c2,2, which is not the
    // order of the Randabstand numbers.
    const float have[4] = {d.Randabstand4, d.Randabstand3, d.Randabstand1, d.Randabstand2};
    const float need[4] = {d.MinEdgeDistance[p], d.MinEdgeDistance[p], beyondEnd, beyondEnd};
    for (size_t e = 0; e < 4; ++e)
        if (in.edgePresent[e] && have[e] < need[e])
            out.push_back({ProfileWarningKind::EdgeDistance,
                           in.edgeTexts[e] + QLatin1Char('\n') + FormatGeneral(have[e])
                               + QStringLiteral(" mm < ") + FormatGeneral(need[e]) + QStringLiteral(" mm")});
    return out;
}

} // namespace brevanto
