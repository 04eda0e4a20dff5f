#pragma once
// Bracket analysis: turns the design loads on a bracket into the forces of the
// T-bolts that fix it to the channel. The part of the bracket foot plate that
// bears on the member, together with the bolts, is a transformed section in
// concrete units; the compressed zone is found by repeating the section
// analysis until the bolt forces settle. Every bolt size M8 to M30 is
// analysed, so that the design run can take the forces of the size it tries.
//
// Inside the analysis forces are in N, moments in N·mm, lengths in mm and
// stresses in N/mm² (tension positive); the design state keeps kN and kNm.

#include "design/CompressedZone.h"
#include "design/DesignState.h"

#include <QList>
#include <QPoint>
#include <QPointF>

namespace brevanto {

struct Services;

// Loads on the plate with the point they act at: x from the plate's left
// edge, y in the bracket frame, height of the shear forces above the plate.
struct BracketLoads {
    double Nd = 0;  // N, positive when it pulls the plate off the member
    double Vxd = 0; // N, along the channel
    double Vyd = 0; // N, across the channel
    double Mxd = 0, Myd = 0, Mzd = 0; // N·mm
    float ax = 0, ay = 0, az = 0;     // mm
};

// The effective plate and the internal loads of the current bracket.
struct BracketInput {
    BracketPlate plate; // bolt size not yet set
    BracketLoads loads;
};

// Corner stresses (rounded) and bolt forces (N) of one stress analysis.
struct BracketStresses {
    CornerStresses sig;
    Arr<double, kMaxBracketBolts + 1> boltForce;
};

// Outcome of one bolt size before it is stored.
struct BracketBoltSizeResult {
    CornerStresses sig;                          // final corner stresses, tension not yet cut off
    Arr<double, kMaxBracketBolts + 1> boltForce; // N, tension positive
    CompressedZoneCase zone;                     // case of the last pass; fall 0 when none ran
    BracketSection section;                      // section of the last stress analysis
    int passes = 0;                              // 0 when the start already decided
};

// Outline of the compressed zone of the current profile's bolt size, for the
// bracket plan view to paint (red, dotted, closed). Empty when that size has
// no compressed zone or no size is fixed.
struct BracketZoneOutline {
    int boltSize = 0;           // bolt size the outline belongs to
    QList<QPointF> platePoints; // (x, s) in the plate frame, mm
    QList<QPoint> canvasPoints; // the same on the bracket canvas, pixels
};

// Effective plate, bolt positions on it and internal loads of the bracket
// variant. The levers are the loads' ax, ay, az; the plate's overhang over
// the member edge is plate.e0, its depth on the member plate.H and the bolt
// x from the plate's edge plate.x.
BracketInput PrepareBracketAnalysis(const DesignState& ds);

// Diameter, radius, area and own second moment of bolt size 1..7.
void SetBracketBoltSize(BracketPlate& plate, int boltSize, double pi);

// Whole plate in contact, each bolt adding (n - 1) times its area.
BracketSection UncrackedBracketSection(const BracketPlate& plate);

// Stresses of the section under the loads, about its principal axes.
BracketStresses ComputeBracketStresses(const BracketPlate& plate, const BracketSection& section,
                                       const BracketLoads& loads);

// Start decision and passes for one bolt size (plate with its bolt size set).
BracketBoltSizeResult AnalyseBracketBoltSize(const BracketPlate& plate, const BracketLoads& loads,
                                             int variant);

// What the analysis of the current bracket gives, before it is stored: per
// bolt size the bolt forces, the peak compression and the compressed-zone
// record; the moments moved to the bolt group, the channel loads at the bolts
// (shear shares, count) and the load arrangement. A state that fails the
// validation (design/StateValidation.h) is not analysed, nor is a bracket
// without a bolt past its plate: `stage` says how far it went.
struct BracketAnalysisResult {
    enum Stage { NotAnalysed, PlateOnly, Complete };
    Stage stage = NotAnalysed;
    BracketInput input;                                           // from PrepareBracketAnalysis
    Arr2<float, kBoltSizeRows, kNeutralAxisEntries> neutralAxis{}; // as BracketNeutralAxis
    Arr<float, kBoltSizeRows> peakCompression{};                  // N/mm², as BracketPeakCompression
    Arr2<float, kBoltSizeRows, kLoads> boltForces{};              // kN, [size][bolt]; bolts 1..nb
    Arr<float, kLoads> vx{}, vy{};                                // kN, channel shear per bolt 1..nb
    float mzEnd = 0, mxEnd = 0, myEnd = 0;                        // kNm, moved to the bolt group
    int32_t loadCount = 0;                                        // the bracket's bolt count
    int32_t arrangement = 0; // by the forces alike or not; the general bracket's is stored as "any"
    BracketZoneOutline outline;                                   // plate points only
};

// The analysis of `ds` as it stands; writes nothing.
BracketAnalysisResult AnalyseBracket(const DesignState& ds);

// Writes an analysis into the design state: what the report, the design run,
// the load page and the project file read; selects the arrangement in the
// load page's list.
void StoreBracketAnalysis(DesignState& ds, Services& sv, const BracketAnalysisResult& a);
// Its writes into the state alone, the load page's list left to the caller.
void StoreBracketAnalysisInState(DesignState& ds, const BracketAnalysisResult& a);

// The design tension of the loads of profile p: the forces the bracket puts
// at its T-bolts of bolt size `size` (a size out of the tables leaves them
// as they are).
void TakeBracketBoltTension(DesignState& ds, int p, int size);

// The outline of the compressed zone on the bracket canvas of the drawing
// of `drawn` at `zoom` px per mm whose left and top margins (px) are
// `margins`.
QList<QPoint> BracketZoneOnCanvas(const DesignState& drawn, double zoom, QPointF margins, const BracketAnalysisResult& a);

// The whole analysis on the design state, stored (see StoreBracketAnalysis),
// with the outline placed on the bracket canvas at the user's zoom within
// `margins` (left, top; px).
BracketZoneOutline ComputeBracketBoltLoads(DesignState& ds, Services& sv, QPointF margins = QPointF());

// The analysis with the edge distances above 400 mm counted as 400 mm while
// it runs (restored afterwards), as the bracket tab has always shown it.
BracketZoneOutline ComputeBracketBoltLoadsWithCappedEdges(DesignState& ds, Services& sv);

// Brings the stored T-bolt loads up to date with the bracket's inputs: the
// capped analysis, stored, while a bracket variant is active. Whoever
// changes an input of the bracket, and whoever reads its bolt loads (the
// design run, the report), calls it; the drawings only read.
void UpdateBracketBoltLoads(DesignState& ds, Services& sv);
// The same values on a copy of the state a drawing is made from: the capped
// analysis stored in the copy alone, no page touched.
void DeriveBracketBoltLoads(DesignState& copy);

} // namespace brevanto
