#include "design/ProfileWarnings.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"

namespace brevanto {

namespace {
QString Millimetres(float v) { return FormatFixed(v, 7, 0); }
} // namespace

std::vector<ProfileWarning> ProfileWarnings(const DesignState& d, int p, const ProfileWarningInputs& in)
{
    std::vector<ProfileWarning> out;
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
    if (in.standOffMounting && d.AnchorSpacing[p] > d.MaxAnchorSpacing[p])
        out.push_back({ProfileWarningKind::AnchorSpacing,
                       QStringLiteral("- ") + d.MsgAnchorSpacingTooLarge + Millimetres(d.AnchorSpacing[p])
                           + QStringLiteral(" mm > ") + Millimetres(d.MaxAnchorSpacing[p])
                           + QStringLiteral(" mm")});
    const float beyondEnd = d.MinEdgeDistance[p] - d.ChannelEndOffset[p];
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
