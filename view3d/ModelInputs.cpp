/*
 * Flattens the design state into the snapshot that Build3DModel compares and the part builders
 * read. Per-profile tables are reduced to the row of the selected profile, counts are limited to
 * what the fixed arrays hold, and lengths pass through Finite. With a profile outside the tables,
 * the per-profile fields keep their ModelInputs defaults. Order matters: the profile and the
 * counts are set before the values they index, and edgeKind before the stirrup row that depends on
 * it.
 */
#include "view3d/ModelInputs.h"

#include "design/DerivedValues.h"
#include "design/EdgeStirrupRow.h"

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
    // The limit keeps the 1-based loops below inside arrays of 51 entries: 60 loads become 50, and
    // -3 becomes 0, which skips the loops. Slot 0 stays unused.
    in.loadCount = std::clamp(ds.AnzahlLast, 0, kModelMaxLoads);
    const auto& x = ds.ResultsValid == 1 ? ds.ShiftedLoadX : ds.LoadX;
    for (int i = 1; i <= in.loadCount; ++i) in.loadX[static_cast<std::size_t>(i)] = Finite(x[i]);
    in.memberThickness = Finite(ds.BetonDicke);
    in.edgeC21 = Finite(ds.Randabstand1);
    in.edgeC22 = Finite(ds.Randabstand2);
    in.edgeC12 = Finite(ds.Randabstand3);
    in.edgeC11 = Finite(ds.Randabstand4);
    in.bracketVariant = ds.KonBerJ;

    in.edgeC21On = ds.Randabstand1Enable == 1;
    in.edgeC22On = ds.Randabstand2Enable == 1;
    in.edgeC12On = ds.Randabstand3Enable == 1;
    in.edgeC11On = ds.Randabstand4Enable == 1;

    in.loadType = ds.Lasttyp;
    in.designLoads = LoadsAreDesignValues(ds);
    const bool profileKnown = in.profile >= 1 && in.profile < static_cast<int>(kProfiles);
    for (int i = 1; i <= in.loadCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Only the normal force is stored per profile. Forces are copied without Finite, so a NaN
        // among them makes the snapshot differ from itself and the model is built anew.
        in.N[k] = profileKnown ? ds.KraftN[in.profile][i] : 0.0f;
        in.Vy[k] = ds.KraftVy[i];
        in.Vx[k] = ds.KraftVx[i];
        in.Ng[k] = ds.LastNg[i];
        in.Nq[k] = ds.LastNq[i];
        in.Vyg[k] = ds.LastVyg[i];
        in.Vyq[k] = ds.LastVyq[i];
        in.Vxg[k] = ds.LastVxg[i];
        in.Vxq[k] = ds.LastVxq[i];
        in.enteredX[k] = ds.LoadX[i];
    }

    in.cover = Finite(ds.BetonDeckung);
    // An out-of-range kind becomes 0, for which Add3DEdgeReinforcement makes no parts.
    in.edgeKind = ds.RandBewehrung >= 0 && ds.RandBewehrung <= 3 ? ds.RandBewehrung : 0;
    if (profileKnown) {
        const int p = in.profile;
        in.edgeStirrupDiameter = Finite(ds.RandDurchmesBugUsed[p]);
        in.edgeLeg = Finite(ds.minSchenkelLgQ[p]);
        // Anything but 2 counts as one stirrup per anchor, since the builders place at most a
        // second one.
        in.edgeStirrupsPerAnchor = static_cast<int>(ds.RandAnzAnker[p]) == 2 ? 2 : 1;
        in.edgeHooked = static_cast<int>(ds.Bugelform2[p]) == 1;
        in.barDiameter = Finite(ds.DurchmesBug[p]);
        in.supplementaryLeg = Finite(ds.minSchenkelLgZ[p]);
        in.stirrupsPerAnchor = static_cast<int>(ds.AnzAnker[p]) == 2 ? 2 : 1;
        in.hookedStirrups = static_cast<int>(ds.Bugelform[p]) == 1;
        // For other kinds the row stays empty; kind 3 places its stirrups from the anchor offsets
        // instead.
        if (in.edgeKind == EdgeReinforcementKind::EdgeBar || in.edgeKind == EdgeReinforcementKind::EdgeBarWithStirrups)
            in.edgeRow = EdgeStirrupRow(ds);
    }
    for (float& e : in.edgeRow) e = Finite(e);
    in.supplementary = ds.ZbewehrungEnable == 1;
    in.stirrupTurned = ds.StirrupTurned == 1;

    in.konAr1 = Finite(ds.KonAr1);
    in.konAr2 = Finite(ds.KonAr2);
    in.konH = Finite(ds.KonH);
    in.konB = Finite(ds.KonB);
    in.konBoltDs = Finite(ds.KonBoltDs);
    // Unlike the loads, the lower limit is 1, so konBoltX[1] is filled even when the state holds 0
    // bolts.
    in.konBoltAnz = std::clamp(ds.KonBoltAnz, 1, kModelMaxLoads);
    for (int k = 1; k <= in.konBoltAnz; ++k) in.konBoltX[static_cast<std::size_t>(k)] = Finite(ds.KonBoltX[k]);
    in.konAx = Finite(ds.KonAx);
    in.konAy = Finite(ds.KonAy);
    in.konAz = Finite(ds.KonAz);
    in.konRiAb = Finite(ds.KonRiAb);
    in.konX = Finite(ds.KonX);
    in.konNd = ds.KonNd;
    in.konVyd = ds.KonVyd;
    in.konVxd = ds.KonVxd;
    in.konMxd = ds.KonMxd;
    in.konMyd = ds.KonMyd;
    in.konMzd = ds.KonMzd;
    // loadPanelExpanded and edgeHairpins are not set here and leave with their defaults, true and
    // false.
    return in;
}

} // namespace brevanto::view3d
