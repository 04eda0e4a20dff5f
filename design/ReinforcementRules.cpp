/*
 * Works out leg lengths and preset bar values for the reinforcement pages and stores them for
 * profiles 1 to 10. The required legs depend on the bar diameters held per profile, so a changed
 * diameter must be stored before the leg is committed again.
 */
#include "design/ReinforcementRules.h"

#include "design/DesignState.h"

#include <algorithm>

namespace brevanto {

namespace {
float anchorageFactor(bool hooked) { return hooked ? 7.0f : 10.0f; }
} // namespace

float StirrupShapeLeastLeg(float diameter, bool hooked)
{
    if (!hooked) return 10.0f * diameter;
    return diameter >= 12.0f ? 74.0f : 55.0f;
}

float RequiredTensionLeg(const DesignState& ds, int p, bool hooked)
{
    // With 150 mm embedment, 30 mm cover, a 28 mm channel and a hooked 8 mm bar: 150 - 30 + 7 x 8
    // = 176 mm.
    return ds.EffectiveEmbedmentDepth[p] - std::max(ds.BetonDeckung, ds.ChannelHeight[p])
           + anchorageFactor(hooked) * ds.DurchmesBug[p];
}

float RequiredShearLeg(const DesignState& ds, int p, bool hooked)
{
    return ds.Randabstand4 - ds.BetonDeckung + anchorageFactor(hooked) * ds.RandDurchmesBug[p];
}

void CommitTensionLeg(DesignState& ds, float entered, bool hooked)
{
    for (int i = 1; i <= 10; ++i) {
        const float r = RequiredTensionLeg(ds, i, hooked);
        // If 176 mm are required, an entry of 150 is stored as 176 and an entry of 200 stays.
        ds.minSchenkelLgZ[i] = r > entered ? r : entered;
    }
}

void CommitShearLeg(DesignState& ds, float entered, bool hooked)
{
    for (int i = 1; i <= 10; ++i) {
        const float r = RequiredShearLeg(ds, i, hooked);
        ds.minSchenkelLgQ[i] = r > entered ? r : entered;
    }
}

void SetEdgeBarValues(DesignState& ds, int kind)
{
    if (kind != EdgeReinforcementKind::EdgeBar && kind != EdgeReinforcementKind::EdgeBarWithStirrups)
        return;
    const float spacing = kind == EdgeReinforcementKind::EdgeBar ? 175.0f : 100.0f;
    for (int i = 1; i <= 10; ++i) {
        ds.RandBugelAbstand[i] = spacing;
        ds.DurchmesRand2[i] = 12.0f;
        // Goes to the used diameter; the chosen one in RandDurchmesBug is left as it is.
        ds.RandDurchmesBugUsed[i] = 8.0f;
    }
}

void SetAnchorStirrupValues(DesignState& ds)
{
    for (int i = 1; i <= 10; ++i) {
        ds.RandBugelAbstand[i] = 100.0f;
        ds.RandDurchmesBug[i] = 6.0f;
        ds.RandDurchmesBugAlt[i] = 6.0f;
    }
}

float StirrupDiameterOfItem(int item)
{
    static constexpr float diameters[] = {6.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f};
    return item >= 0 && item < 6 ? diameters[item] : 6.0f;
}

float StirrupLegLength(float diameter)
{
    // Exact comparison works because whole millimetres are exact in a float.
    if (diameter == 6) return 80;
    if (diameter == 8) return 110;
    if (diameter == 10) return 130;
    if (diameter == 12) return 160;
    if (diameter == 14) return 190;
    return 210;
}

EdgeDistances EdgeDistancesOf(const DesignState& ds)
{
    // The leading 0 fills the unused index, so c[1] is Randabstand1.
    return EdgeDistances{{0, ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4}};
}

int TensionStirrupAlongChannel(const DesignState& ds, const EdgePresence& edges)
{
    return TensionStirrupAlongChannel(ds, edges, EdgeDistancesOf(ds));
}

} // namespace brevanto
