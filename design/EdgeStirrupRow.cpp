#include "design/EdgeStirrupRow.h"

#include <cmath>

namespace brevanto {

float AnchorProximityShift(const DesignState& ds, float x, float keep)
{
    const int p = ds.Schienenprofil;
    if (p < 0 || p >= static_cast<int>(kProfiles)) return keep;
    const float b = ds.ProfileTable[p][7] / 2 + ds.RandDurchmesBugUsed[p];
    float shift = keep;
    for (int i = 1; i <= ds.AnzahlAnker[p]; ++i) {
        const float xa = ds.Randabstand1 + ds.ProfileTable[p][4]
                         + static_cast<float>(i - 1) * ds.AnchorSpacing[p];
        if (xa - b <= x && x <= xa) shift = -b;
        if (xa <= x && x <= xa + b) shift = b;
    }
    return shift;
}

std::vector<float> EdgeStirrupRow(const DesignState& ds)
{
    std::vector<float> row;
    const int p = ds.Schienenprofil;
    if (p < 0 || p >= static_cast<int>(kProfiles)) return row;
    const float cover = ds.BetonDeckung;
    const float s = ds.RandDurchmesBugUsed[p], spacing = ds.RandBugelAbstand[p];
    const float end = ds.Randabstand1 + ds.ChannelLength + ds.Randabstand2 - s - cover;
    float e = cover;
    if (!std::isfinite(end)) return {e};
    for (;;) {
        row.push_back(e);
        const float next = e + spacing;
        const float moved = next + AnchorProximityShift(ds, next, 0);
        if (!(moved > e)) break;
        e = moved;
        if (!(e <= end)) break;
    }
    return row;
}

} // namespace brevanto
