#pragma once
// The values the 3D builders read, copied from the design state at the start
// of a build: the builders never see the state itself, so a build is a pure
// function of this snapshot and of what the previous build left in the
// object table. Lengths that are not finite numbers are read as 0 (no part
// of the model can then carry a non-finite number).

#include "design/DesignState.h"

#include <array>

namespace brevanto::view3d {

inline constexpr int kModelMaxLoads = 50;

struct ModelInputs {
    int profile = 0;             // Schienenprofil
    int boltSize = 0;            // Durchmesser[profile], 0 none
    float channelLength = 0;     // ChannelLength
    int anchorCount = 0;         // AnzahlAnker[profile]
    float anchorEndDistance = 0; // ProfileTable[profile][4]
    float channelEndOffset = 0;  // ChannelEndOffset[profile]
    float boltLength = 0;        // BoltLength
    // Nut height of every bolt size 0..7 (BoltNutTable column 1).
    std::array<float, 8> nutHeight{};
    float standOff = 0;          // Abstand e
    float fixtureThickness = 0;  // Anbauteildicke t
    int loadCount = 0;           // AnzahlLast, read as 0..50
    // Load positions from the channel start, as the model uses them:
    // ShiftedLoadX while the results are valid, LoadX otherwise; 1..50.
    std::array<float, kModelMaxLoads + 1> loadX{};
    float memberThickness = 0;   // BetonDicke
    float edgeC21 = 0, edgeC22 = 0, edgeC12 = 0, edgeC11 = 0; // Randabstand1..4
    int bracketVariant = 0;      // KonBerJ
};

ModelInputs ReadModelInputs(const DesignState& ds);

} // namespace brevanto::view3d
