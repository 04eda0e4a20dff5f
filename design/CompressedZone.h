#pragma once
// Compressed zone of a bracket foot plate that bears on the concrete member.
// The plate and its T-bolts form a cracked transformed section: the concrete
// under the plate takes compression only and every bolt counts with the
// modular ratio n. From the four corner stresses of the previous pass the
// case choice finds where the zero-stress line crosses the plate edges, picks
// one of twelve shapes of the compressed zone and builds its section.
//
// Plate frame (mm): x from the left edge (0..B), s from the bottom edge (0..H),
// the bottom edge on the side of the front protrusion KonAr2. Corners:
// C1 (0, H), C2 (B, H), C3 (0, 0), C4 (B, 0). Section frame: xc = x - B/2,
// y = e0 + s (bracket frame, bolt row at y = KonAr2). Stresses in N/mm²,
// tension positive.

#include "design/Arrays.h"
#include "design/DesignState.h"

#include <cstdint>

namespace brevanto {

// The effective plate and its bolts for one bolt size. Widths and depths are
// single precision like the design state they come from; bolt values and the
// modular ratio are double.
struct BracketPlate {
    float B = 0;       // plate width along the channel over the member
    float H = 0;       // plate depth across the channel, sb + hK1
    float sb = 0;      // bolt row above the bottom edge
    float hK1 = 0;     // top edge above the bolt row
    float e0 = 0;      // y of the bottom edge (overhang beyond the member edge)
    double yK1 = 0;    // y of the top edge, hK1 + KonAr2
    float konAr2 = 0;  // y of the bolt row
    int32_t nb = 0;    // number of bolts, numbered by growing x
    Arr<float, kMaxBracketBolts + 1> x;   // bolt x from the plate's left edge
    Arr<double, kMaxBracketBolts + 1> xc; // bolt x from the plate's centre line
    double d1 = 0;     // end distance of the first bolt from the left edge
    double d2 = 0;     // end distance of the last bolt from the right edge
    float boltDs = 0;  // bolt diameter
    double r = 0;      // bolt radius
    double abol = 0;   // bolt area
    double ibol = 0;   // bolt's own second moment of area
    double n = 0;      // modular ratio Es/Ecm
};

// Transformed section in concrete units.
struct BracketSection {
    double Apr = 0;        // area, mm²
    double Sx = 0;         // first moment about y = 0, mm³
    double Sy = 0;         // first moment about the centre line xc = 0, mm³
    double Xc = 0;         // centroid from the centre line
    double Yc = 0;         // centroid y in the bracket frame
    float e0MinusYc = 0;   // bottom edge relative to the centroid, kept single precision
    double Ixo = 0;        // second moment about the centroidal axis parallel to x, mm⁴
    double Iyo = 0;        // second moment about the centroidal axis parallel to y
    double Ixoyo = 0;      // product moment about the centroid
};

struct CornerStresses {
    double sig1 = 0; // C1 (0, H)
    double sig2 = 0; // C2 (B, H)
    double sig3 = 0; // C3 (0, 0)
    double sig4 = 0; // C4 (B, 0)
};

// Shape of the compressed zone and where the zero-stress line meets the edges.
struct CompressedZoneCase {
    int32_t fall = 0; // 1..12, 0 when no shape fits (plate all compressed or all lifting)
    // Crossing points of the chosen shape (mm): sL, sR from the bottom corners
    // up, tL, tR from the top corners down, xT along the top edge from C1, xB
    // along the bottom edge from C3, wT along the top edge from C2 to the left,
    // wB along the bottom edge from C4 to the left.
    double sL = 0, sR = 0, tL = 0, tR = 0, xT = 0, xB = 0, wT = 0, wB = 0;
    // Record of the crossing points as the compressed-zone record keeps them:
    // [2] left edge (s from C3), [4] top edge (x from C1), [6] right edge
    // (s from C4), [8] bottom edge (x from C3); 0 where no test wrote one.
    Arr<double, 9> edgePoint;
};

// Picks the shape from the signs of the (rounded) corner stresses.
CompressedZoneCase ChooseCompressedZoneCase(const BracketPlate& plate, const CornerStresses& sig);

// Share of bolt j's area that lies in the compressed zone of the case, 0..1.
double BoltShareInCompressedZone(const BracketPlate& plate, const CompressedZoneCase& zone, int j);

// Transformed section of the compressed zone of a case 1..12.
BracketSection ComputeCaseSection(const BracketPlate& plate, const CompressedZoneCase& zone);

// One pass's section step: chooses the case and, for a case 1..12, replaces
// the section; with case 0 the section stays as it was. Returns the case.
CompressedZoneCase ComputeCompressedZoneSection(const BracketPlate& plate, const CornerStresses& sig,
                                                BracketSection& section);

} // namespace brevanto
