#include "design/DerivedValues.h"

#include "design/BracketAnalysis.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

bool StoreAnchorSpacing(DesignState& ds, int p)
{
    if (p < 1 || p > 10) return false;
    const int32_t n = ds.AnzahlAnker[p];
    if (n < 2) return false;
    const float e = ds.ProfileTable[p][4];
    ds.AnchorSpacing[p] = (ds.ChannelLength - 2.0f * e) / static_cast<float>(n - 1);
    return true;
}

void DeriveDesignLoads(DesignState& ds, int p)
{
    if (LoadsAreDesignValues(ds) || p < 1 || p > 10) return;
    const int n = std::min<int>(ds.AnzahlLast, kMaxLoads);
    for (int k = 1; k <= n; ++k) {
        ds.KraftN[p][k] = ds.WertYG * ds.LastNg[k] + ds.WertYQ * ds.LastNq[k];
        ds.KraftVy[k] = ds.WertYG * ds.LastVyg[k] + ds.WertYQ * ds.LastVyq[k];
        ds.KraftVx[k] = ds.WertYG * ds.LastVxg[k] + ds.WertYQ * ds.LastVxq[k];
    }
}

int AnchorCountForLength(const DesignState& ds, int p)
{
    const float e = ds.ProfileTable[p][4];
    const float q = (ds.ChannelLength - 2.0f * e) / ds.MaxAnchorSpacing[p];
    // n = ceil(q) + 1, truncated toward zero like every conversion to a count;
    // q + 2 in double: in single precision a q just below a whole number
    // rounds up to it and gives one anchor too many.
    const double n = (q == std::trunc(q)) ? q + 1.0 : std::trunc(static_cast<double>(q) + 2.0);
    if (!(n >= 2.0)) return 2; // also a length shorter than both end distances
    return n > kMaxAnchors ? kMaxAnchors : static_cast<int>(n);
}

int ConcreteClassTableIndex(const DesignState& ds)
{
    int c = ds.Betongute;
    if (ds.ZusBetonEnab == 1) {
        // list: C12/15 C16/20 C20/25 C25/30 [35] C30/37 [40] C35/45 ... C90/105
        if (c == 5) c = 4;        // cube 35 takes C25/30
        else if (c == 6 || c == 7) c = 5; // C30/37, and cube 40 takes C30/37
        else if (c >= 8) c -= 2;
    }
    return std::clamp(c, 1, 14);
}

namespace {
int AnchorTypeOfProfile(int p, int previous)
{
    switch (p) {
    case 1: return 1;
    case 2: return 2;
    case 3: case 7: return 3;
    case 4: case 5: case 8: case 9: return 4;
    case 6: case 10: return 5;
    default: return previous;
    }
}

float FaceSpacer(float e, float nut, float washer)
{
    if (e > 2.0f * nut + washer) return washer;
    if (e > nut + washer) return e - nut;
    return std::max(e, 0.0f);
}
} // namespace

void UpdateBoltLength(DesignState& ds)
{
    const int p = ds.Schienenprofil;
    if (p < 1 || p >= static_cast<int>(kProfiles)) return;
    const int d = std::clamp(ds.Durchmesser[p], 0, static_cast<int>(kBoltSizeRows) - 1);
    const float chosen = ds.BoltLength;
    float required = ds.Anbauteildicke + ds.Abstand + ds.ProfileTable[p][15] + ds.BoltNutTable[d][0];
    if (ds.LanglochEnable == 1) required += ds.Zahnschebendicke;
    RoundBoltLengthToStandard(ds, required);
    ClampBoltLength(ds, p, d);
    if (ds.BoltLengthChosen == 1 && chosen >= ds.BoltLength && chosen <= ds.RangeMax)
        ds.BoltLength = chosen;
    else
        ds.BoltLengthChosen = 0;
}

namespace {
// The channel's values for the current profile p and its bolt size d; the
// load layout as `layOut` makes it (while ResultsValid is 0).
template <class LayOut>
void DeriveChannelValues(DesignState& ds, LayOut&& layOut)
{
    const int p = ds.Schienenprofil;
    if (p < 1 || p >= static_cast<int>(kProfiles)) return;
    const int d = std::clamp(ds.Durchmesser[p], 0, static_cast<int>(kBoltSizeRows) - 1);
    ds.AnchorType = AnchorTypeOfProfile(p, ds.AnchorType);
    UpdateBoltLength(ds);

    StoreAnchorSpacing(ds, p);
    if (ds.ResultsValid == 0) layOut();
    DeriveDesignLoads(ds, p);

    ds.FaceSpacerThickness = FaceSpacer(ds.Abstand, ds.BoltNutTable[d][1], ds.WasherThickness[d]);
}

EdgePresence EdgesTicked(const PageServices& pages)
{
    EdgePresence edges;
    edges.edge[1] = pages.IsChecked(CheckId::Form03_ChB_Randabstand1);
    edges.edge[2] = pages.IsChecked(CheckId::Form03_ChB_Randabstand2);
    edges.edge[3] = pages.IsChecked(CheckId::Form03_ChB_Randabstand3);
    edges.edge[4] = pages.IsChecked(CheckId::Form03_ChB_Randabstand4);
    return edges;
}
} // namespace

namespace {
// The one rule of the values derived from the inputs, for the state and for
// a drawing's copy alike: the bracket's T-bolt loads first (they set the
// arrangement and the number of loads the layout places, and read nothing
// the channel's values set), the channel's values with the load layout,
// then the direction of the hooked supplementary bars, which turn on the
// member as built: the true edge distances and the edges ticked.
template <class BoltLoads, class LayOut, class Ticked>
void DeriveInputValues(DesignState& ds, BoltLoads&& boltLoads, LayOut&& layOut, Ticked&& ticked)
{
    boltLoads();
    DeriveChannelValues(ds, layOut);
    const int p = ds.Schienenprofil;
    if (ds.ZbewehrungEnable == 1 && p >= 1 && p < static_cast<int>(kProfiles))
        ds.StirrupTurned = TensionStirrupAlongChannel(ds, ticked());
}
} // namespace

void UpdateDerivedValues(DesignState& ds, Services& sv)
{
    DeriveInputValues(
        ds, [&] { UpdateBracketBoltLoads(ds, sv); }, [&] { UpdateLoadLayout(ds, sv); },
        [&] { return EdgesTicked(sv.pages); });
}

void DeriveValuesForDrawing(DesignState& copy, int shownArrangement, const EdgePresence& ticked)
{
    DeriveInputValues(
        copy, [&] { DeriveBracketBoltLoads(copy); },
        [&] {
            TakeShownLoadArrangement(copy, shownArrangement);
            LayOutLoads(copy);
        },
        [&] { return ticked; });
}

} // namespace brevanto
