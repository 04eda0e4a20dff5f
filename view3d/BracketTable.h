#pragma once
// The part of the object table that the bracket builders fill: per bracket
// variant the body and six further builders, each with its built flag, its
// group and the node ids of what it made (-1 when a part was not made).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto::view3d {

// Pick tag of a bracket value text: the variant whose model carries it and
// the input it leads to ("2:E_2_KonB"). The main window maps it only while
// that variant is active.
inline std::string BracketPickTag(int variant, std::string_view input)
{
    return std::to_string(variant) + ":" + std::string(input);
}

// One bracket builder's objects, in the order it made them.
struct BracketPart {
    bool built = false;
    int group = -1;
    int secondGroup = -1;     // variant 2's rib dimensions
    int lastCopy = -1;        // last copy of the whole group (bolt spacing)
    std::vector<int> lines;   // dimension arrows or plain lines
    std::vector<int> texts;   // value texts and load labels
    std::vector<int> marks;   // extension lines and their copies
};

struct BracketVariantParts {
    bool bodyBuilt = false;
    int body = -1;
    std::vector<int> plates;
    // Width, spacing, end distance (variant 3: first bolt), section, load
    // point and load labels, in the order the build calls them.
    BracketPart width, spacing, endDistance, section, loadPoint, labels;
    // Made by the load point builder.
    int marker = -1, vxArrow = -1, vyArrow = -1, nArrow = -1;
    int mxArc = -1, myArc = -1, mzArc = -1;
    std::array<int, 2> pins{-1, -1};
    // Height and head height of the Vy arrow, which place the labels.
    float vyHeight = 0, vyHead = 0;
};

struct BracketTable {
    std::array<BracketVariantParts, 3> variant; // variants 1..3
    BracketVariantParts& operator[](int v) { return variant[static_cast<std::size_t>(v - 1)]; }
    const BracketVariantParts& operator[](int v) const { return variant[static_cast<std::size_t>(v - 1)]; }
};

} // namespace brevanto::view3d
