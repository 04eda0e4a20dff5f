/*
 * Centres a row of bolts on the bracket width and the matching loads on the channel, then hands
 * the result to the load layout. The second half takes typed bracket lengths and the sliding
 * tolerance from edits into the shared DesignState. The functions pass data through that state, so
 * its count, spacing and widths must be set before placing, and positions before the layout is
 * updated.
 */
#include "pages/BracketPlacement.h"

#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

void PlaceBracketBolts(DesignState& ds)
{
    const int n = ds.KonBoltAnz;
    const float s = ds.KonBoltDs;
    // Half of what the group leaves free goes before the first bolt: width 300, two bolts at 150
    // give 75, so the bolts sit at 75 and 225.
    const float first = (ds.KonB - static_cast<float>(n - 1) * s) / 2.0f;
    for (int i = 1; i <= n && i < static_cast<int>(kLoads); ++i)
        ds.KonBoltX[i] = first + static_cast<float>(i - 1) * s;
}

void PlaceBracketLoads(DesignState& ds)
{
    const int n = ds.KonBoltAnz;
    const float s = ds.KonBoltDs;
    // Without a bolt LoadX stays as it was; the first load is written outside the loop and needs
    // this guard.
    if (n < 1) return;
    ds.LoadX[1] = (ds.ChannelLength - static_cast<float>(n - 1) * s) / 2.0f;
    for (int i = 2; i <= n && i < static_cast<int>(kLoads); ++i) ds.LoadX[i] = ds.LoadX[i - 1] + s;
}

void PlaceBracketAfterLoad(DesignState& ds, Services& sv)
{
    // Other variants keep their own bolt and load positions.
    if (ds.KonBerJ != BracketVariant::SlabTop && ds.KonBerJ != BracketVariant::SlabEdge) return;
    PlaceBracketBolts(ds);
    ds.AnzahlLast = ds.KonBoltAnz;
    ds.Lastabst = ds.KonBoltDs;
    PlaceBracketLoads(ds);
    ds.Lasttyp = ds.KonBoltAnz == 2 ? LoadArrangement::Pair : LoadArrangement::Continuous;
    UpdateLoadLayout(ds, sv);
}

float BracketBoltMargin(const DesignState& ds, Services& sv)
{
    return 10.0f + ds.BoltNutTable[BoltSizeOfPageRanges(ds, sv)][9];
}

float MaxBracketBoltSpacing(const DesignState& ds, int count)
{
    const float longest = MaxUserChannelLength(ds);
    // Ten bolts have nine gaps, so 6000 mm would allow 666; a count of one or less divides by 1
    // instead of zero.
    return std::trunc(longest / static_cast<float>(std::max(1, count - 1)));
}

} // namespace brevanto

#include "widgets/ErrorBox.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/PageKit.h"

#include <QLineEdit>

namespace brevanto {

bool CommitBracketLength(DesignState& ds, QLineEdit* edit, float& field, std::optional<LengthLimit> lower,
                         std::optional<LengthLimit> upper)
{
    const float previous = field;
    const auto typed = ReadIntegerEdit(ds, edit, FormatFixed(field, 6, 0));
    if (!typed) return false;
    field = static_cast<float>(*typed);
    // The field is read back from the edit's text, so it holds the rounded number shown.
    const auto replace = [&](float value) {
        edit->setText(FormatFixed(value, 6, 0));
        int v = 0;
        ParseInteger(edit->text(), v);
        field = static_cast<float>(v);
    };
    if (lower && field < lower->value) replace(lower->keepPrevious ? previous : lower->value);
    // Tested on the value the lower limit may just have replaced, so the upper limit has the last
    // word.
    if (upper && field > upper->value) replace(upper->keepPrevious ? previous : upper->value);
    return true;
}

bool CommitSlidingTolerance(DesignState& ds, Services& sv, QLineEdit* edit)
{
    const auto v = ReadDecimalEdit(ds, edit, FormatFixed(ds.KonDx, 6, 0));
    if (!v) return false;
    ds.KonDx = static_cast<float>(*v);
    edit->setText(FormatFixed(ds.KonDx, 6, 0));
    SlideByBracketTolerance(ds);
    UpdateLoadLayout(ds, sv);
    ds.ScratchInt = 0; // the range leaves it untouched while results are valid
    ComputeLoadSlidingRange(ds, sv, ds.Schienenprofil, 1);
    if (ds.ScratchInt == 1) ShowWarningBox(ds.MsgSlidingRangeTooLarge);
    return true;
}

void SlideByBracketTolerance(DesignState& ds)
{
    ds.VerschibDef = ds.KonDx;
    if (Form07_Belastung) Form07_Belastung->E_VerschibDef->setText(FormatFixed(ds.VerschibDef, 6, 0));
}

void SlideAsBracketTicks(DesignState& ds, bool ticked)
{
    ds.VerschibDefEnable = ticked ? 1 : 0;
    // Unticking clears just the flag; VerschibDef keeps its last value.
    if (ticked) SlideByBracketTolerance(ds);
}

void LayOutAfterSlidingTick(DesignState& ds, Services& sv, int arrangement)
{
    // A silent commit leaves even the arrangement untouched.
    if (ds.SilentCommit == 1) return;
    ds.Lasttyp = arrangement;
    UpdateLoadLayout(ds, sv);
    ds.ScratchInt = 0;
    ComputeLoadSlidingRange(ds, sv, ds.Schienenprofil, 1);
    if (ds.ScratchInt == 1) ShowWarningBox(ds.MsgSlidingRangeTooLarge);
    sv.drawing.RedrawBracketViews();
}

float StripLimit(const DesignState& ds, float otherStripValue)
{
    return ds.Randabstand4 - otherStripValue - ds.ProfileTable[ds.Schienenprofil][2];
}

} // namespace brevanto
