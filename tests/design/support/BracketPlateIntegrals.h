#pragma once
// Independent integration over the compressed part of a bracket plate, for
// checking the transformed sections and the equilibrium of the bracket
// analysis. The stress field is the plane through the corner stresses C3, C4
// and C1; the compressed part is the plate clipped to where that plane is
// not positive.

#include "design/CompressedZone.h"

#include <vector>

namespace brevanto::test {

struct PlatePoint {
    double x, s; // plate frame, mm
};

// Plane of the stress field: sigma = a + b·x + c·s.
struct StressPlane {
    double a, b, c;
    double at(double x, double s) const { return a + b * x + c * s; }
};

inline StressPlane planeThroughCorners(const BracketPlate& pl, const CornerStresses& sig)
{
    return {sig.sig3, (sig.sig4 - sig.sig3) / pl.B, (sig.sig1 - sig.sig3) / pl.H};
}

inline std::vector<PlatePoint> compressedPolygon(const BracketPlate& pl, const StressPlane& plane)
{
    const std::vector<PlatePoint> plate = {{0, 0}, {pl.B, 0}, {pl.B, pl.H}, {0, pl.H}};
    std::vector<PlatePoint> out;
    for (size_t i = 0; i < plate.size(); ++i) {
        const PlatePoint p = plate[i], q = plate[(i + 1) % plate.size()];
        const double sp = plane.at(p.x, p.s), sq = plane.at(q.x, q.s);
        if (sp <= 0) out.push_back(p);
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0)) {
            const double t = sp / (sp - sq);
            out.push_back({p.x + t * (q.x - p.x), p.s + t * (q.s - p.s)});
        }
    }
    return out;
}

// Raw moments about xc = 0 (the plate's centre line) and y = 0 (bracket frame).
struct RawMoments {
    double A = 0, Sy = 0, Sx = 0, xx = 0, yy = 0, xy = 0;
};

inline RawMoments polygonMoments(const BracketPlate& pl, const std::vector<PlatePoint>& poly)
{
    RawMoments m;
    for (size_t i = 0; i < poly.size(); ++i) {
        const PlatePoint p = poly[i], q = poly[(i + 1) % poly.size()];
        const double x0 = p.x - pl.B / 2.0, y0 = pl.e0 + p.s;
        const double x1 = q.x - pl.B / 2.0, y1 = pl.e0 + q.s;
        const double cr = x0 * y1 - x1 * y0;
        m.A += cr / 2.0;
        m.Sy += (x0 + x1) * cr / 6.0;
        m.Sx += (y0 + y1) * cr / 6.0;
        m.xx += (x0 * x0 + x0 * x1 + x1 * x1) * cr / 12.0;
        m.yy += (y0 * y0 + y0 * y1 + y1 * y1) * cr / 12.0;
        m.xy += (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) * cr / 24.0;
    }
    return m;
}

// Resultants of the concrete stresses over the compressed part: the force
// and its moments about the centre line (sum sigma·xc) and about y = 0
// (sum sigma·y).
struct Resultant {
    double force = 0, momentXc = 0, momentY = 0;
};

inline Resultant concreteResultant(const BracketPlate& pl, const StressPlane& plane)
{
    const RawMoments m = polygonMoments(pl, compressedPolygon(pl, plane));
    // sigma in section coordinates: a0 + b·xc + c·y
    const double a0 = plane.a + plane.b * pl.B / 2.0 - plane.c * pl.e0;
    Resultant r;
    r.force = a0 * m.A + plane.b * m.Sy + plane.c * m.Sx;
    r.momentXc = a0 * m.Sy + plane.b * m.xx + plane.c * m.xy;
    r.momentY = a0 * m.Sx + plane.b * m.xy + plane.c * m.yy;
    return r;
}

} // namespace brevanto::test
