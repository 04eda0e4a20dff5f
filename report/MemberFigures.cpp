#include "report/MemberFigures.h"

namespace brevanto {

void DrawFigures(ReportBuild&, int) {}

} // namespace brevanto
