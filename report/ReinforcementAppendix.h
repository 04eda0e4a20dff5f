#pragma once
// The reinforcement appendix, the long form's last page when supplementary
// tension reinforcement or the calculated edge reinforcement at the anchor
// applies: a text block naming the reinforcement with the limits of the bar
// distances and e_s, z; a section across the channel at one anchor with the
// channel's cross-section, the anchor and the reinforcement; and a plan
// view along the channel with every anchor and its reinforcement. The
// appendix draws 1 report unit per mm; a thick member, long edges and legs
// are cut for a drawing on copies, the design state stays untouched.

#include "report/ReportInputs.h"

namespace brevanto {

void AddReinforcementAppendix(ReportBuild& b);

} // namespace brevanto
