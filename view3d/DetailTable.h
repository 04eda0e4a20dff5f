#pragma once
// The part of the object table that the dimension, load and reinforcement
// builders fill: node ids of the parts they made (-1 when not made), their
// built flags, and the placement values the reinforcement builders keep.

#include <array>
#include <vector>

namespace brevanto::view3d {

// Pick tags of the value texts; the main window maps each to its input.
inline constexpr const char* kPickLengthText = "CB_Lange";
inline constexpr const char* kPickThicknessText = "E_BetonDicke";
inline constexpr const char* kPickEdgeC12Text = "E_Randabstand3";
inline constexpr const char* kPickEdgeC11Text = "E_Randabstand4";
inline constexpr const char* kPickEdgeC21Text = "E_Randabstand1";
inline constexpr const char* kPickEdgeC22Text = "E_Randabstand2";

// One dimension: its group, arrow line (or plain line), value text, the
// extension line or tick and its copy at the other end, and the last copy
// of the whole group for the repeated dimensions.
struct DimensionParts {
    bool built = false;
    int group = -1, arrow = -1, text = -1, mark = -1, markCopy = -1, lastCopy = -1;
};

struct DetailTable {
    DimensionParts length, spacing, thickness, edgeC12, edgeC11, edgeC22, edgeC21, standOff;

    bool loadArrowsBuilt = false, loadLabelsBuilt = false;
    int loadArrowGroup = -1, loadSphere = -1, vxArrow = -1, vyArrow = -1, nArrow = -1;
    int loadArrowProxy = -1;
    int loadLabelGroup = -1, lastLoadLabel = -1;

    bool edgeReinfBuilt = false;
    int edgeStirrupGroup = -1;
    std::vector<int> edgeStirrupParts;       // parts of the stirrup group, in creation order
    int edgeStirrupCopy = -1, edgeStirrupSecondCopy = -1;
    std::vector<float> edgeStirrupOffsets;   // kinds 1 and 2: X offset of each stirrup from the first
    int edgeBarGroup = -1;
    std::array<int, 2> edgeBarHalves{-1, -1};
    std::array<int, 3> edgeBarCopies{-1, -1, -1};
    int edgeStirrupFirstFactor = 1, edgeStirrupSecondStep = 2;

    bool stirrupsBuilt = false;
    int stirrupGroup = -1;
    std::vector<int> stirrupParts;           // bend, legs, hook bends and hook legs as made
    std::array<int, 2> stirrupProxies{-1, -1}; // last proxy of the first and the second row
};

} // namespace brevanto::view3d
