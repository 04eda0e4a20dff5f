#include "view3d/ModelInputs.h"

#include <algorithm>
#include <cmath>

namespace brevanto::view3d {

namespace {
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
} // namespace

ModelInputs ReadModelInputs(const DesignState& ds)
{
    ModelInputs in;
    in.profile = ds.Schienenprofil;
    // Per-profile values exist for the profiles 1..10 only.
    if (in.profile >= 1 && in.profile < static_cast<int>(kProfiles)) {
        const int p = in.profile;
        in.boltSize = ds.Durchmesser[p];
        in.anchorCount = ds.AnzahlAnker[p];
        in.anchorEndDistance = Finite(ds.ProfileTable[p][4]);
        in.channelEndOffset = Finite(ds.ChannelEndOffset[p]);
    }
    in.channelLength = Finite(ds.ChannelLength);
    in.boltLength = Finite(ds.BoltLength);
    for (int s = 0; s < static_cast<int>(in.nutHeight.size()); ++s)
        in.nutHeight[static_cast<std::size_t>(s)] = Finite(ds.BoltNutTable[s][1]);
    in.standOff = Finite(ds.Abstand);
    in.fixtureThickness = Finite(ds.Anbauteildicke);
    in.loadCount = std::clamp(ds.AnzahlLast, 0, kModelMaxLoads);
    const auto& x = ds.ResultsValid == 1 ? ds.ShiftedLoadX : ds.LoadX;
    for (int i = 1; i <= in.loadCount; ++i) in.loadX[static_cast<std::size_t>(i)] = Finite(x[i]);
    in.memberThickness = Finite(ds.BetonDicke);
    in.edgeC21 = Finite(ds.Randabstand1);
    in.edgeC22 = Finite(ds.Randabstand2);
    in.edgeC12 = Finite(ds.Randabstand3);
    in.edgeC11 = Finite(ds.Randabstand4);
    in.bracketVariant = ds.KonBerJ;
    return in;
}

} // namespace brevanto::view3d
