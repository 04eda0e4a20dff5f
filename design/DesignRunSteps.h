#pragma once
// The steps of one design run. RunDesignCalculation (DesignRun.cpp) owns the
// frame: set-up, the pass over the profiles and the order of the steps. The
// shear proofs, the supplementary reinforcement and the end of the run are
// separate steps that share the pass's local values through DesignRunPass.

#include "design/Arrays.h"

#include <cstdint>

namespace brevanto {

struct DesignState;
struct Services;

// Values that live for one pass over a profile (or for the whole run) and
// that several steps read. Everything that outlives the run is a field of
// the design state instead.
struct DesignRunPass {
    int p = 0;                 // profile of the pass
    float anchorSpacing = 0;   // s, mm
    float influenceLength = 0; // li, mm
    float inverseInfluenceLength = 0; // 1/li, 1/mm
    float betaNMax = 0;        // largest tension utilisation of the pass
    float betaVMax = 0;        // largest shear utilisation of the pass
    bool boltSizeAutomatic = false; // item 0 "auto" of the bolt list
    bool profileAutomatic = false;  // item 0 "Alle Schienen" of the profile list
    bool freeLength = false;        // a free (user-defined) channel length
    // Characteristic cone resistance N_Rk,c of each anchor (kN), stored by
    // the cone proof of the pass; the pry-out resistance is a multiple of it.
    Arr<float, kLoads> coneResistance{};

    // Range of the run: the fixed profile alone, or 1..ProfilesToDesign.
    // Set once by the set-up; the steps after the last pass walk the same
    // range (firstProfile..lastProfile).
    int firstProfile = 1;
    int lastProfile = 1;
    // Bolt range of the pass: the largest BoltSize the T-bolt check may try,
    // and whether the user fixed the size (no automatic choice).
    int maxBoltSize = 0;
    bool boltSizeFixed = false;
    // Shear half of the last load search of the pass (design/AnchorLoads.cpp).
    // A bracket pass that starts again with the next bolt size changes only
    // the tension forces; over the same range, anchors, load positions and
    // shear forces the shear maxima stand and are taken over.
    struct ShearSearch {
        bool valid = false;
        // what the shear search depends on
        int p = 0, anchors = 0, loads = 0;
        bool towardsEnd2 = false;
        float minX = 0, maxX = 0, firstAnchorX = 0, spacing = 0, influenceLength = 0;
        float startForce = 0, startLoadX = 0;
        int32_t startAnchor = 0;
        Arr<float, kLoads> startX{}, shearY{};
        // what it found
        float force = 0, loadX = 0;
        int32_t anchor = 0;
    } shearSearch;
};

// Utilisation of a resistance by an action. An anchor without action uses
// nothing, also of a resistance that has vanished (an edge at no distance):
// 0 / 0 would be NaN, and a NaN concrete utilisation hands the anchor to the
// supplementary reinforcement.
inline float Utilisation(float action, float resistance)
{
    return action == 0.0f ? 0.0f : action / resistance;
}

// Shear proofs of the profile of the pass: connection anchor/channel in
// shear, pry-out (from pass.coneResistance, so it runs after the cone proof),
// edge-reinforcement factor, edge-proof flags and concrete edge failure
// towards each edge; raises pass.betaVMax.
void RunShearProofs(DesignState& ds, DesignRunPass& pass);

// Sizing of the supplementary tension reinforcement and the edge
// reinforcement for shear for the profile of the pass. Reads the diameter
// lists, the closed-stirrup option and the c1,2 tick of the pages.
void RunSupplementaryReinforcement(DesignState& ds, Services& sv, DesignRunPass& pass);

// After the last pass: utilisation maxima, interaction, choice of profile,
// result window, reinforcement texts, checks, results-valid flag, bolt
// positions. Does not redraw: EndDesignRun follows. False, with no result
// window and the results invalidated, when the leg lengths the run raised or
// the edge c1,2 it widens for them leave a state the validation refuses; the
// checks then name the fault.
bool FinishDesignRun(DesignState& ds, Services& sv, DesignRunPass& run);

// Last step of every run that computed: redraws and the rebuild of the 3D
// model.
void EndDesignRun(DesignState& ds, Services& sv);

// Ends a run stopped by the entry test (first load without any force). Call
// this INSTEAD of EndDesignRun there: the set-up has already cleared the
// utilisations, so the results are marked not valid and the report commands
// disabled before the redraws, and no report prints the zeros as a design.
void EndDesignRunAtEntryTest(DesignState& ds, Services& sv);

// Ends a run whose state failed the validation (design/StateValidation.h)
// before anything was computed: results not valid, report commands off, the
// checks rerun so that the message list names the fault, then the redraws.
void EndDesignRunOnInvalidState(DesignState& ds, Services& sv);

} // namespace brevanto
