#include "design/CompressedZone.h"

#include <cmath>
#include <initializer_list>

namespace brevanto {

namespace {

// Where the zero-stress line meets an edge of length len whose end stresses
// are a (at the end the distance is measured from) and b. When both are zero
// after rounding the whole edge lies on the line; the crossing is then taken
// at the edge's start so that the zone stays a finite polygon.
double crossing(double a, double b, double len)
{
    const double diff = a - b;
    if (diff == 0.0) return 0.0;
    return a * len / diff;
}

// One part of the compressed polygon: a rectangle or a right triangle, taken
// with sign +1 when it belongs to the zone and -1 when it is cut out of it.
// Its centroid y is a length measured up from the bottom edge or down from
// the top edge; the two are offset from the section centroid differently.
struct ZonePart {
    double sign = 1;
    double area = 0;
    double xp = 0;     // centroid x from the centre line
    double length = 0; // centroid distance from the bottom (or top) edge
    bool fromTop = false;
    double ix = 0, iy = 0, ixy = 0; // own moments about the part's centroid
};

ZonePart rectangle(double w, double h, double xp, bool fromTop, double length)
{
    ZonePart p;
    p.area = w * h;
    p.xp = xp;
    p.length = length;
    p.fromTop = fromTop;
    p.ix = w * h * h * h / 12.0;
    p.iy = h * w * w * w / 12.0;
    p.ixy = 0.0;
    return p;
}

// Right triangle with legs w (along x) and h (along s). orientation is -1 when
// both legs point the same way from the right angle, +1 when they point
// opposite ways; it fixes the sign of the product moment. Legs may be signed
// (strip cases): the formulas then describe the strip of the other slope.
ZonePart triangle(double w, double h, double orientation, double xp, bool fromTop, double length)
{
    ZonePart p;
    p.area = w * h / 2.0;
    p.xp = xp;
    p.length = length;
    p.fromTop = fromTop;
    p.ix = w * h * h * h / 36.0;
    p.iy = h * w * w * w / 36.0;
    p.ixy = orientation * w * w * h * h / 72.0;
    return p;
}

// Cosine of the angle between the zero-stress line and the leg a of a right
// triangle with legs a and b.
double legRatio(double a, double b)
{
    return a / std::sqrt(a * a + b * b);
}

ZonePart cutOut(ZonePart p)
{
    p.sign = -1;
    return p;
}

// The parts of one shape: every shape is one or two of them. Held in place,
// as the passes of every bolt size build a shape each.
struct ZoneParts {
    ZonePart part[2];
    int count = 0;

    ZoneParts() = default;
    ZoneParts(std::initializer_list<ZonePart> parts)
    {
        for (const ZonePart& p : parts) part[count++] = p;
    }
    const ZonePart* begin() const { return part; }
    const ZonePart* end() const { return part + count; }
};

constexpr bool kBottom = false;
constexpr bool kTop = true;

ZoneParts zoneParts(const BracketPlate& pl, const CompressedZoneCase& z)
{
    const double B = pl.B;
    const double H = pl.H;
    const ZonePart wholePlate = rectangle(B, H, 0.0, kBottom, H / 2.0);
    switch (z.fall) {
    case 1:
        return {rectangle(B, z.sR, 0.0, kBottom, z.sR / 2.0),
                triangle(B, z.sL - z.sR, -1, -B / 6.0, kBottom, (2.0 * z.sR + z.sL) / 3.0)};
    case 2:
        return {wholePlate, cutOut(triangle(B - z.xT, H - z.sR, -1, B / 2.0 - (B - z.xT) / 3.0, kTop,
                                            (H - z.sR) / 3.0))};
    case 3:
        return {triangle(z.xB, z.sL, -1, z.xB / 3.0 - B / 2.0, kBottom, z.sL / 3.0)};
    case 4:
        return {rectangle(z.xT, H, (z.xT - B) / 2.0, kBottom, H / 2.0),
                triangle(z.xB - z.xT, H, -1, z.xT + (z.xB - z.xT) / 3.0 - B / 2.0, kBottom, H / 3.0)};
    case 5:
        return {rectangle(B, z.tR, 0.0, kTop, z.tR / 2.0),
                triangle(B, z.tL - z.tR, +1, -B / 6.0, kTop, z.tR + (z.tL - z.tR) / 3.0)};
    case 6:
        return {triangle(z.wT, z.tR, -1, B / 2.0 - z.wT / 3.0, kTop, z.tR / 3.0)};
    case 7:
        return {wholePlate, cutOut(triangle(z.xB, z.sL, -1, z.xB / 3.0 - B / 2.0, kBottom, z.sL / 3.0))};
    case 8:
        return {rectangle(B - z.xT, H, z.xT / 2.0, kBottom, H / 2.0),
                triangle(z.xT - z.xB, H, +1, z.xT - (z.xT - z.xB) / 3.0 - B / 2.0, kBottom, H / 3.0)};
    case 9:
        return {triangle(z.wB, z.sR, +1, B / 2.0 - z.wB / 3.0, kBottom, z.sR / 3.0)};
    case 10:
        return {wholePlate, cutOut(triangle(z.wB, z.sR, +1, B / 2.0 - z.wB / 3.0, kBottom, z.sR / 3.0))};
    case 11:
        return {triangle(z.xT, z.tL, +1, z.xT / 3.0 - B / 2.0, kTop, z.tL / 3.0)};
    case 12:
        return {wholePlate, cutOut(triangle(z.xT, z.tL, +1, z.xT / 3.0 - B / 2.0, kTop, z.tL / 3.0))};
    default:
        return {};
    }
}

double centroidY(const BracketPlate& pl, const ZonePart& p)
{
    return p.fromTop ? pl.yK1 - p.length : double(pl.e0) + p.length;
}

} // namespace

CompressedZoneCase ChooseCompressedZoneCase(const BracketPlate& pl, const CornerStresses& sig)
{
    const double s1 = sig.sig1, s2 = sig.sig2, s3 = sig.sig3, s4 = sig.sig4;
    const double B = pl.B;
    const double H = pl.H;
    CompressedZoneCase z;
    auto& e = z.edgePoint;
    // Each crossing point, by its edge and the corner it is measured from.
    auto sL = [&] { return z.sL = crossing(s3, s1, H); };
    auto sR = [&] { return z.sR = crossing(s4, s2, H); };
    auto tL = [&] { return z.tL = crossing(s1, s3, H); };
    auto tR = [&] { return z.tR = crossing(s2, s4, H); };
    auto xT = [&] { return z.xT = crossing(s1, s2, B); };
    auto xB = [&] { return z.xB = crossing(s3, s4, B); };
    auto wT = [&] { return z.wT = crossing(s2, s1, B); };
    auto wB = [&] { return z.wB = crossing(s4, s3, B); };

    // The tests run in this order; a later match replaces the case and the
    // entries it writes, entries written only by an earlier match stay.
    if (s3 < 0) {
        if (s1 >= 0 && s2 >= 0 && s4 <= 0) { z.fall = 1; e[2] = sL(); e[6] = sR(); }
        if (s1 <= 0 && s2 > 0 && s4 <= 0) { z.fall = 2; e[4] = xT(); e[6] = sR(); }
        if (s1 >= 0 && s4 >= 0) { z.fall = 3; e[2] = sL(); e[8] = xB(); }
        if (s1 <= 0 && s2 >= 0 && s4 >= 0) { z.fall = 4; e[4] = xT(); e[8] = xB(); }
    }
    if (s3 > 0) {
        if (s1 <= 0 && s2 <= 0 && s4 >= 0) { z.fall = 5; e[2] = H - tL(); e[6] = H - tR(); }
        if (s1 >= 0 && s2 < 0 && s4 >= 0) { z.fall = 6; e[4] = B - wT(); e[6] = H - tR(); }
        if (s1 <= 0 && s4 <= 0) { z.fall = 7; e[2] = sL(); e[8] = xB(); }
        if (s1 >= 0 && s2 <= 0 && s4 <= 0) { z.fall = 8; e[4] = xT(); e[8] = xB(); }
    }
    if (s2 >= 0 && s3 >= 0 && s4 < 0) { z.fall = 9; wB(); e[6] = sR(); e[8] = B - z.wB; }
    if (s2 <= 0 && s3 <= 0 && s4 > 0) { z.fall = 10; wB(); e[6] = sR(); e[8] = B - z.wB; }
    if (s1 < 0 && s2 >= 0 && s3 >= 0) { z.fall = 11; e[2] = H - tL(); e[4] = xT(); }
    if (s1 > 0 && s2 <= 0 && s3 <= 0) { z.fall = 12; e[2] = H - tL(); e[4] = xT(); }
    return z;
}

double BoltShareInCompressedZone(const BracketPlate& pl, const CompressedZoneCase& z, int j)
{
    const double xj = pl.x[j];
    const double B = pl.B;
    const double H = pl.H;
    const double sb = pl.sb;
    const double hK1 = pl.hK1;
    const double r = pl.r;

    // The bolt is placed against the zero-stress line either by the line's s
    // at the bolt's x (Ab) or by the line's x on the bolt row (Xb).
    bool byAb = true;
    double Ab = 0, Xb = 0, lineFactor = 0;
    bool compressed = false;

    switch (z.fall) {
    case 1: {
        const double k = -(z.sL - z.sR) / B;
        lineFactor = legRatio(B, z.sL - z.sR);
        Ab = k * xj + z.sL;
        compressed = Ab > sb;
        break;
    }
    case 2: {
        // Triangle in tension at C2 above the bolt circles, or right of the last bolt.
        if (sb + r <= z.sR || B + r - pl.d2 < z.xT) return 1.0;
        byAb = false;
        lineFactor = legRatio(H - z.sR, B - z.xT);
        Xb = z.xT + (B - z.xT) * hK1 / (H - z.sR);
        compressed = Xb >= xj;
        break;
    }
    case 3:
    case 7: {
        Ab = (1.0 - xj / z.xB) * z.sL;
        // The corner triangle at C3 cannot reach the bolt.
        if (pl.d1 - r >= z.xB || Ab <= 0 || sb - r >= z.sL) return z.fall == 3 ? 0.0 : 1.0;
        lineFactor = legRatio(z.xB, z.sL);
        compressed = z.fall == 3 ? Ab > sb : Ab <= sb;
        break;
    }
    case 4:
    case 8: {
        byAb = false;
        lineFactor = legRatio(H, z.xB - z.xT);
        Xb = z.xT + (z.xB - z.xT) * hK1 / H;
        compressed = z.fall == 4 ? Xb >= xj : Xb < xj;
        break;
    }
    case 5: {
        const double k = (z.tL - z.tR) / B;
        lineFactor = 1.0 / std::sqrt(k * k + 1.0);
        Ab = k * xj + H - z.tL;
        compressed = Ab < sb;
        break;
    }
    case 6: {
        // The corner triangle at C2 cannot reach the bolt row or the last bolt.
        if (hK1 - r >= z.tR || pl.d2 - r >= z.wT) return 0.0;
        byAb = false;
        lineFactor = legRatio(z.tR, z.wT);
        Xb = B - (1.0 - hK1 / z.tR) * z.wT;
        compressed = Xb < xj;
        break;
    }
    case 9:
    case 10: {
        Ab = (xj - (B - z.wB)) * z.sR / z.wB;
        // The corner triangle at C4 cannot reach the bolt.
        if (pl.d2 - r >= z.wB || Ab <= 0 || sb - r >= z.sR) return z.fall == 9 ? 0.0 : 1.0;
        lineFactor = legRatio(z.wB, z.sR);
        compressed = z.fall == 9 ? Ab > sb : Ab <= sb;
        break;
    }
    case 11:
    case 12: {
        Ab = H - (1.0 - xj / z.xT) * z.tL;
        // The corner triangle at C1 cannot reach the bolt.
        if (pl.d1 - r >= z.xT || Ab >= H || hK1 - r >= z.tL) return z.fall == 11 ? 0.0 : 1.0;
        lineFactor = legRatio(z.xT, z.tL);
        compressed = z.fall == 11 ? Ab <= sb : Ab > sb;
        break;
    }
    default:
        return 0.0;
    }

    const double dist = byAb ? std::fabs(sb - Ab) * lineFactor : std::fabs(xj - Xb) * lineFactor;
    if (dist >= r) return compressed ? 1.0 : 0.0;
    // The line cuts the bolt's circle: the circular segment beyond the line
    // is taken as 0.74 x height x chord.
    const double h = r - dist;
    const double chord = 2.0 * std::sqrt((double(pl.boltDs) - h) * h);
    const double segment = double(0.74f) * h * chord;
    return compressed ? 1.0 - segment / pl.abol : segment / pl.abol;
}

BracketSection ComputeCaseSection(const BracketPlate& pl, const CompressedZoneCase& z)
{
    const ZoneParts parts = zoneParts(pl, z);
    const double n = pl.n;
    const double boltY = pl.konAr2;

    // Bolts count n times their area less the share that lies in the
    // compressed concrete they displace.
    Arr<double, kMaxBracketBolts + 1> share;
    double Abl = 0, Sxb = 0, Syb = 0;
    for (int j = 1; j <= pl.nb; ++j) {
        share[j] = BoltShareInCompressedZone(pl, z, j);
        const double bet3 = (n - share[j]) * pl.abol;
        Abl += bet3;
        Sxb += bet3 * boltY;
        Syb += bet3 * pl.xc[j];
    }

    BracketSection s;
    s.Apr = Abl;
    s.Sx = Sxb;
    s.Sy = Syb;
    for (const ZonePart& p : parts) {
        s.Apr += p.sign * p.area;
        s.Sx += p.sign * p.area * centroidY(pl, p);
        s.Sy += p.sign * p.area * p.xp;
    }
    s.Xc = s.Sy / s.Apr;
    s.Yc = s.Sx / s.Apr;
    s.e0MinusYc = float(double(pl.e0) - s.Yc);

    double Ixb = 0, Iyb = 0, Ixyb = 0;
    for (int j = 1; j <= pl.nb; ++j) {
        const double factor = n - share[j];
        const double dy = boltY - s.Yc;
        const double dx = pl.xc[j] - s.Xc;
        Ixb += (dy * dy * pl.abol + pl.ibol) * factor;
        Iyb += (dx * dx * pl.abol + pl.ibol) * factor;
        Ixyb += dy * pl.abol * dx * factor;
    }

    s.Ixo = Ixb;
    s.Iyo = Iyb;
    s.Ixoyo = Ixyb;
    for (const ZonePart& p : parts) {
        // Offsets measured from the bottom edge go through the single
        // precision bottom-edge offset, as the stress routine's corners do.
        const double dy = p.fromTop ? pl.yK1 - p.length - s.Yc : p.length + double(s.e0MinusYc);
        const double dx = p.xp - s.Xc;
        s.Ixo += p.sign * (p.ix + p.area * dy * dy);
        s.Iyo += p.sign * (p.iy + p.area * dx * dx);
        s.Ixoyo += p.sign * (p.ixy + p.area * dx * dy);
    }
    return s;
}

CompressedZoneCase ComputeCompressedZoneSection(const BracketPlate& pl, const CornerStresses& sig,
                                                BracketSection& section)
{
    CompressedZoneCase z = ChooseCompressedZoneCase(pl, sig);
    if (z.fall != 0) section = ComputeCaseSection(pl, z);
    return z;
}

} // namespace brevanto
