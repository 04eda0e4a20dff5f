#pragma once
// The values the 3D builders read, copied from the design state at the start
// of a build: the builders never see the state itself, so a build is a pure
// function of this snapshot and of what the previous build left in the
// object table. Lengths that are not finite numbers are read as 0 (no part
// of the model can then carry a non-finite number).

#include "design/DesignState.h"

#include <array>
#include <vector>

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

    // Dimensions: which edges exist (Randabstand1Enable .. 4Enable).
    bool edgeC21On = false, edgeC22On = false, edgeC12On = false, edgeC11On = false;

    // Load texts, by load 1..50: design values (KraftN of the profile,
    // KraftVy, KraftVx) or characteristic parts, as entered.
    int loadType = 0;            // Lasttyp
    bool designLoads = true;     // the loads are design values (LoadsAreDesignValues)
    bool loadPanelExpanded = true; // side-bar panel of the loads (a control)
    using PerLoad = std::array<float, kModelMaxLoads + 1>;
    PerLoad N{}, Vy{}, Vx{}, Ng{}, Nq{}, Vyg{}, Vyq{}, Vxg{}, Vxq{};
    PerLoad enteredX{};          // LoadX, for the texts of any loads

    // Edge reinforcement.
    int edgeKind = 0;            // RandBewehrung 0..3
    float cover = 0;             // BetonDeckung
    float edgeStirrupDiameter = 0; // RandDurchmesBugUsed
    float edgeLeg = 0;           // minSchenkelLgQ
    int edgeStirrupsPerAnchor = 1; // RandAnzAnker, 1 or 2
    bool edgeHairpins = false;   // RB_SteckerBu on (a control)
    bool edgeHooked = false;     // Bugelform2 item 1
    // Kinds 1 and 2: the plan view's row of stirrups, mm from the member's
    // c2,1 end face to each stirrup's near face.
    std::vector<float> edgeRow;

    // Supplementary reinforcement.
    bool supplementary = false;  // ZbewehrungEnable
    float barDiameter = 0;       // DurchmesBug
    float supplementaryLeg = 0;  // minSchenkelLgZ
    int stirrupsPerAnchor = 1;   // AnzAnker, 1 or 2
    bool hookedStirrups = false; // Bugelform item 1
    bool stirrupTurned = false;  // StirrupTurned

    // The bracket (variants 1..3), mm and kN, kNm.
    float konAr1 = 0, konAr2 = 0;  // back and front protrusion
    float konH = 0;                // upright height, variant 2 rib protrusion
    float konB = 0;                // width along the channel
    float konBoltDs = 0;           // bolt spacing (variants 1, 2)
    int konBoltAnz = 1;            // bolts, read as 1..50
    PerLoad konBoltX{};            // variant 3: bolt k from the bracket's edge, 1..50
    float konAx = 0, konAy = 0, konAz = 0; // load point
    float konRiAb = 0;             // variant 2: lip distance between the ribs
    float konX = 0;                // variant 3: edge from the channel start
    float konNd = 0, konVyd = 0, konVxd = 0, konMxd = 0, konMyd = 0, konMzd = 0;

    // Every field, so that a field added later takes part as well; a NaN
    // never equals itself, so a model with one is always built anew.
    bool operator==(const ModelInputs&) const = default;
};

ModelInputs ReadModelInputs(const DesignState& ds);

} // namespace brevanto::view3d
