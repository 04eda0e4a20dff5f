#include "design/BracketAnalysis.h"

#include "design/DerivedValues.h"
#include "design/Services.h"
#include "design/StateValidation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brevanto {

namespace {

constexpr double kSteelModulus = 210000.0; // N/mm², bolts
constexpr float kBoltDiameters[BoltSize::Count + 1] = {0, 8, 10, 12, 16, 20, 24, 30};
constexpr int kMaxPasses = 17;
constexpr int kRelaxFromPass = 11;       // corner stresses are averaged with the previous pass
constexpr double kConvergedPercent = 0.01; // change of the governing bolt force
constexpr float kDrawnEdgeCap = 400.0f;  // mm, edge distances the bracket tab works with

// Pixel of the bracket canvas, truncated toward zero; a bracket far off the
// drawing (or not a number) lands on the canvas border instead of wrapping.
int canvasPixel(double x)
{
    constexpr double kFar = 1e6;
    if (!(x > -kFar)) return -static_cast<int>(kFar);
    if (!(x < kFar)) return static_cast<int>(kFar);
    return static_cast<int>(x);
}

// Corner stresses are rounded to 1e-5 N/mm² before any sign test, so that
// rounding noise of a stress that should vanish counts as zero.
double roundStress(double s)
{
    return std::round(s * 1e5) / 1e5;
}

CornerStresses rounded(const CornerStresses& c)
{
    return {roundStress(c.sig1), roundStress(c.sig2), roundStress(c.sig3), roundStress(c.sig4)};
}

CornerStresses average(const CornerStresses& a, const CornerStresses& b)
{
    return {(a.sig1 + b.sig1) / 2.0, (a.sig2 + b.sig2) / 2.0, (a.sig3 + b.sig3) / 2.0,
            (a.sig4 + b.sig4) / 2.0};
}

bool anyBelowZero(const CornerStresses& c)
{
    return c.sig1 < 0 || c.sig2 < 0 || c.sig3 < 0 || c.sig4 < 0;
}

bool anyAboveZero(const CornerStresses& c)
{
    return c.sig1 > 0 || c.sig2 > 0 || c.sig3 > 0 || c.sig4 > 0;
}

// Modulus of the concrete class chosen in the concrete list. With the
// additional-concrete option the list has two extra cube-strength entries
// (positions 5 and 7) with no modulus of their own; they take the class
// below them.
float concreteModulus(const DesignState& ds)
{
    return ds.ConcreteEcm[ConcreteClassTableIndex(ds)];
}

// Bolt-group check: the bolts alone carry a tension force and the moments
// about the bolt row, as a group with their own second moments.
struct BoltGroupCheck {
    CornerStresses sig;
    Arr<double, kMaxBracketBolts + 1> boltForce;
    double MXb = 0; // N·mm, moment about the bolt row
};

BoltGroupCheck checkBoltGroup(const BracketPlate& pl, const BracketLoads& ld)
{
    const int nb = pl.nb;
    const double B = pl.B;
    double sumX = 0;
    for (int j = 1; j <= nb; ++j) sumX += pl.abol * pl.xc[j];
    const double xb = sumX / (nb * pl.abol);

    BoltGroupCheck g;
    g.MXb = -ld.Nd * (double(pl.konAr2) - ld.ay) - ld.Vyd * ld.az + ld.Mxd;
    const double MYb = (double(ld.ax) - B / 2.0 - xb) * ld.Nd - ld.Vxd * ld.az + ld.Myd;

    const double Ixb = nb * pl.ibol;
    double Iyb = nb * pl.ibol;
    for (int j = 1; j <= nb; ++j) Iyb += pl.abol * (pl.xc[j] - xb) * (pl.xc[j] - xb);
    const double alfa1 = ld.Nd / (nb * pl.abol);
    const double alfa2 = g.MXb / Ixb;
    const double alfa3 = MYb / Iyb;

    g.sig = rounded({alfa1 + alfa2 * pl.hK1 + alfa3 * (-B / 2.0 - xb),
                     alfa1 + alfa2 * pl.hK1 + alfa3 * (B / 2.0 - xb),
                     alfa1 - alfa2 * pl.sb + alfa3 * (-B / 2.0 - xb),
                     alfa1 - alfa2 * pl.sb + alfa3 * (B / 2.0 - xb)});
    for (int j = 1; j <= nb; ++j) g.boltForce[j] = (alfa1 + alfa3 * (pl.xc[j] - xb)) * pl.abol;
    return g;
}

// Load cases in which the plate is known to lift at the bolt row from the
// start, so the passes begin from the bolt group alone.
bool startsFromBoltGroup(int variant, const BracketPlate& pl, const BracketLoads& ld, double MXb)
{
    const double ay = ld.ay, ar2 = pl.konAr2;
    switch (variant) {
    case BracketVariant::SlabTop:
        return ld.Vyd < 0 && MXb < 0;
    case BracketVariant::SlabEdge:
        return (ay <= ar2 && MXb < 0 && ld.Vyd < 0) || (ay >= ar2 && MXb > 0 && ld.Vyd > 0);
    case BracketVariant::General:
        return (ay <= ar2 && ld.Mxd > 0 && MXb < 0) || (ay >= ar2 && ld.Mxd < 0 && MXb > 0);
    default:
        return false;
    }
}

// Change of the governing bolt force between two passes, in percent. A force
// that stays 0 has settled; one that drops to 0 from a non-zero value has not.
double changePercent(double previous, double current)
{
    if (previous == 0.0 && current == 0.0) return 0.0;
    return std::fabs((previous - current) * 100.0 / current);
}

// Results of bolt size i. A plate with no width or depth over the member
// cannot bear on it and leaves the stresses undefined; the bolts of such a
// bracket get the largest float as their force, so that the T-bolt check
// fails instead of passing on a meaningless (or NaN) force, and no zone is
// recorded.
void keepBoltSizeResult(BracketAnalysisResult& a, int i, const BracketPlate& pl, const BracketBoltSizeResult& res)
{
    const int nb = pl.nb;
    auto& axis = a.neutralAxis[i];
    bool defined = pl.B > 0 && pl.H > 0 && std::isfinite(res.sig.sig1) && std::isfinite(res.sig.sig2) &&
                   std::isfinite(res.sig.sig3) && std::isfinite(res.sig.sig4);
    for (int j = 1; j <= nb; ++j) defined = defined && std::isfinite(res.boltForce[j]);
    if (!defined) {
        for (int k = 1; k <= 8; ++k) axis[k] = 0.0f;
        a.peakCompression[i] = 0.0f;
        for (int j = 1; j <= nb; ++j) a.boltForces[i][j] = std::numeric_limits<float>::max();
        return;
    }
    if (res.passes > 0)
        for (int k = 2; k <= 8; k += 2)
            axis[k] = std::isfinite(res.zone.edgePoint[k]) ? float(res.zone.edgePoint[k]) : 0.0f;
    // Concrete takes no tension: lifting corners record no stress.
    const double s1 = std::min(res.sig.sig1, 0.0), s2 = std::min(res.sig.sig2, 0.0);
    const double s3 = std::min(res.sig.sig3, 0.0), s4 = std::min(res.sig.sig4, 0.0);
    a.peakCompression[i] = float(std::min({s1, s2, s3, s4}));
    axis[1] = float(s3);
    axis[3] = float(s1);
    axis[5] = float(s2);
    axis[7] = float(s4);
    for (int j = 1; j <= nb; ++j) a.boltForces[i][j] = float(res.boltForce[j] * 0.001);
}

} // namespace

BracketInput PrepareBracketAnalysis(const DesignState& ds)
{
    BracketInput in;
    BracketPlate& pl = in.plate;
    BracketLoads& ld = in.loads;

    // Across the channel only the part of the foot over the member bears.
    pl.sb = std::min(ds.Randabstand4, ds.KonAr2);
    pl.hK1 = std::min(ds.Randabstand3, ds.KonAr1);
    pl.H = pl.sb + pl.hK1;
    pl.e0 = ds.KonAr2 - pl.sb;
    pl.yK1 = double(pl.hK1) + double(ds.KonAr2);
    pl.konAr2 = ds.KonAr2;

    // Along the channel: the general bracket sits at KonX, the others centred.
    const float halfB = ds.KonB / 2.0f;
    const float xBr = ds.KonBerJ == BracketVariant::General ? ds.KonX : ds.ChannelLength / 2.0f - halfB;
    const float bL = std::min(ds.Randabstand1 + xBr + halfB, halfB);
    const float bR = std::min(ds.Randabstand2 + ds.ChannelLength - (halfB + xBr), halfB);
    const float oL = halfB - bL;
    pl.B = bL + bR;

    pl.nb = std::clamp(ds.KonBoltAnz, 0, kMaxBracketBolts);
    for (int j = 1; j <= pl.nb; ++j) {
        pl.x[j] = ds.KonBoltX[j] - oL;
        pl.xc[j] = double(pl.x[j]) - double(pl.B) / 2.0;
    }
    if (pl.nb > 0) {
        pl.d1 = pl.x[1];
        pl.d2 = double(pl.B) - pl.x[pl.nb];
    }
    pl.n = kSteelModulus / concreteModulus(ds);

    ld.Vxd = 1000.0 * ds.KonVxd;
    ld.Vyd = -1000.0 * ds.KonVyd;
    switch (ds.KonBerJ) {
    case BracketVariant::SlabEdge:
        ld.Nd = 1000.0 * ds.KonNd;
        ld.ax = pl.B / 2.0f;
        ld.ay = ds.KonAr1 + ds.KonAr2 - ds.KonAy;
        ld.az = ds.KonAz;
        break;
    case BracketVariant::General:
        ld.Nd = -1000.0 * ds.KonNd;
        ld.Mxd = 1e6 * ds.KonMxd;
        ld.Myd = -1e6 * ds.KonMyd;
        ld.Mzd = 1e6 * ds.KonMzd;
        ld.ax = ds.KonAx - oL;
        ld.ay = ds.KonAy;
        ld.az = 0;
        break;
    default: // bracket on the slab top
        ld.Nd = -1000.0 * ds.KonNd;
        ld.ax = ds.KonAx - oL;
        ld.ay = 0;
        ld.az = ds.KonAz;
        break;
    }
    return in;
}

void SetBracketBoltSize(BracketPlate& pl, int boltSize, double pi)
{
    pl.boltDs = kBoltDiameters[boltSize];
    const double d = pl.boltDs;
    pl.r = d / 2.0;
    pl.abol = pi * d * d / 4.0;
    pl.ibol = pi * d * d * d * d / 64.0;
}

BracketSection UncrackedBracketSection(const BracketPlate& pl)
{
    const double B = pl.B, H = pl.H, e0 = pl.e0, boltY = pl.konAr2;
    const double n1 = pl.n - 1.0;
    const int nb = pl.nb;
    BracketSection s;
    double sumX = 0;
    for (int j = 1; j <= nb; ++j) sumX += pl.abol * pl.xc[j];
    s.Apr = H * B + n1 * nb * pl.abol;
    s.Sx = (e0 + H / 2.0) * H * B + n1 * nb * pl.abol * boltY;
    s.Sy = n1 * sumX;
    s.Xc = s.Sy / s.Apr;
    s.Yc = s.Sx / s.Apr;
    s.e0MinusYc = float(e0 - s.Yc);

    const double plateDy = e0 + H / 2.0 - s.Yc;
    const double boltDy = boltY - s.Yc;
    double sumDx2 = 0, sumDxDy = 0;
    for (int j = 1; j <= nb; ++j) {
        const double dx = pl.xc[j] - s.Xc;
        sumDx2 += pl.abol * dx * dx;
        sumDxDy += pl.abol * boltDy * dx;
    }
    s.Ixo = B * H * H * H / 12.0 + plateDy * plateDy * B * H + n1 * nb * (boltDy * boltDy * pl.abol + pl.ibol);
    s.Iyo = H * B * B * B / 12.0 + s.Xc * s.Xc * B * H + n1 * nb * pl.ibol + n1 * sumDx2;
    s.Ixoyo = n1 * sumDxDy - B * H * s.Xc * plateDy;
    return s;
}

BracketStresses ComputeBracketStresses(const BracketPlate& pl, const BracketSection& s, const BracketLoads& ld)
{
    // Principal second moments; the scaling by the smaller moment keeps the squares small.
    const double Imin = std::min(s.Ixo, s.Iyo);
    const double Ih = (s.Ixo + s.Iyo) / 2.0;
    const double qd = (s.Ixo - s.Iyo) / Imin;
    const double qp = s.Ixoyo / Imin;
    const double Iq = 0.5 * Imin * std::sqrt(qd * qd + 4.0 * qp * qp);
    const double I1 = Ih + Iq;
    const double I2 = Ih - Iq;

    // Principal direction. A product moment that is only rounding residue of
    // a symmetric section counts as zero; otherwise the quotient below would
    // turn the axes by a meaningless angle. It is residue when far below the
    // moments, or when too small to lift I1 above the larger of them (the
    // corner stresses of the two sides of a symmetric plate, rounded apart,
    // leave such a product moment, and I1 - Iyo is then residue too).
    const bool residue = std::fabs(s.Ixoyo) < 1e-9 * (s.Ixo + s.Iyo) || !(I1 > std::max(s.Ixo, s.Iyo));
    const double Ixy = residue ? 0.0 : s.Ixoyo;
    double t1 = 0;
    if (Ixy == 0 || I1 == s.Iyo || I1 == s.Ixo) t1 = s.Iyo < s.Ixo ? 0.0 : 1000000.0;
    if (std::fabs(Ixy) > 0 && I1 > s.Iyo) t1 = -Ixy / (I1 - s.Iyo);
    const double co1 = 1.0 / std::sqrt(t1 * t1 + 1.0);
    const double si1 = t1 * co1;

    auto u = [&](double dx, double dy) { return dx * co1 + dy * si1; };
    auto v = [&](double dx, double dy) { return dx * si1 - dy * co1; };

    const double loadDx = double(ld.ax) - double(pl.B) / 2.0 - s.Xc;
    const double loadDy = double(ld.ay) - s.Yc;
    const double Un = u(loadDx, loadDy);
    const double Vn = v(loadDx, loadDy);
    const double Mv = ld.Nd * Un - (ld.Vyd * si1 + ld.Vxd * co1) * ld.az + ld.Mxd * si1 + ld.Myd * co1;
    const double Mu = (ld.Vyd * co1 - ld.Vxd * si1) * ld.az + ld.Nd * Vn - ld.Mxd * co1 + ld.Myd * si1;
    auto sigma = [&](double dx, double dy) { return ld.Nd / s.Apr + (Mv / I2) * u(dx, dy) + (Mu / I1) * v(dx, dy); };

    // The corners' y offsets go through the single-precision bottom-edge offset.
    const double left = -double(pl.B) / 2.0 - s.Xc;
    const double right = double(pl.B) / 2.0 - s.Xc;
    const double bottom = s.e0MinusYc;
    const double top = double(pl.H) + double(s.e0MinusYc);
    BracketStresses st;
    st.sig = rounded({sigma(left, top), sigma(right, top), sigma(left, bottom), sigma(right, bottom)});
    const double boltDy = double(pl.konAr2) - s.Yc;
    for (int j = 1; j <= pl.nb; ++j) st.boltForce[j] = sigma(pl.xc[j] - s.Xc, boltDy) * pl.n * pl.abol;
    return st;
}

BracketBoltSizeResult AnalyseBracketBoltSize(const BracketPlate& pl, const BracketLoads& ld, int variant)
{
    BracketBoltSizeResult res;
    BracketSection section = UncrackedBracketSection(pl);
    res.section = section;
    CornerStresses sig;
    Arr<double, kMaxBracketBolts + 1> Nb; // bolt forces of the previous pass

    bool fromBoltGroup = false;
    bool boltGroupRan = false;
    BoltGroupCheck group;
    if (ld.Nd > 0) {
        group = checkBoltGroup(pl, ld);
        boltGroupRan = true;
        if (!anyBelowZero(group.sig)) {
            // The plate lifts everywhere: the bolts alone carry the load.
            res.sig = {};
            res.boltForce = group.boltForce;
            return res;
        }
        fromBoltGroup = startsFromBoltGroup(variant, pl, ld, group.MXb);
    }

    if (fromBoltGroup) {
        sig = group.sig;
        Nb = group.boltForce;
    } else {
        const BracketStresses uncracked = ComputeBracketStresses(pl, section, ld);
        if (!anyAboveZero(uncracked.sig)) {
            // The whole plate presses on the concrete: the uncracked result stands.
            res.sig = uncracked.sig;
            res.boltForce = uncracked.boltForce;
            return res;
        }
        sig = uncracked.sig;
        Nb = uncracked.boltForce;
        // Lifting corners but none pressing: start from the bolt group when
        // it was checked, otherwise stay with the uncracked section.
        if (!anyBelowZero(uncracked.sig) && boltGroupRan) {
            sig = group.sig;
            Nb = group.boltForce;
        }
    }

    CornerStresses sigPrev;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        res.passes = pass;
        res.zone = ComputeCompressedZoneSection(pl, sig, section);
        res.section = section;
        const BracketStresses st = ComputeBracketStresses(pl, section, ld);
        sig = st.sig;
        res.boltForce = st.boltForce;

        const int g = std::fabs(Nb[1]) < std::fabs(Nb[pl.nb]) ? pl.nb : 1;
        const double change = changePercent(Nb[g], res.boltForce[g]);

        if (pass == kMaxPasses) {
            // No settling: take the mean of the last two passes.
            for (int j = 1; j <= pl.nb; ++j) res.boltForce[j] = (res.boltForce[j] + Nb[j]) / 2.0;
            sig = average(sig, sigPrev);
            break;
        }
        // Late passes relax the corner stresses that choose the next zone.
        if (pass >= kRelaxFromPass) sig = average(sig, sigPrev);
        sigPrev = sig;
        if (change <= kConvergedPercent) break;
        Nb = res.boltForce;
    }
    res.sig = sig;
    return res;
}

BracketAnalysisResult AnalyseBracket(const DesignState& ds)
{
    BracketAnalysisResult a;
    if (ValidateDesignState(ds, ValidationScope::Bracket) != StateFault::None) return a;

    a.input = PrepareBracketAnalysis(ds);
    a.stage = BracketAnalysisResult::PlateOnly;
    BracketPlate& pl = a.input.plate;
    const BracketLoads& ld = a.input.loads;
    const int nb = pl.nb;
    if (nb < 1) return a; // a bracket always has at least one bolt
    a.stage = BracketAnalysisResult::Complete;

    for (int i = 1; i <= BoltSize::Count; ++i) {
        SetBracketBoltSize(pl, i, ds.Pi);
        keepBoltSizeResult(a, i, pl, AnalyseBracketBoltSize(pl, ld, ds.KonBerJ));
    }

    // Loads moved to the bolt group (about the mean bolt x on the bolt row).
    double sumX = 0;
    for (int j = 1; j <= nb; ++j) sumX += pl.xc[j];
    const double xb = sumX / nb;
    const double armX = double(ld.ax) - double(pl.B) / 2.0 - xb;
    const double Mz = ld.Vxd * (double(ds.KonAr2) - ld.ay) + armX * ld.Vyd + ld.Mzd;
    const double Mx = (double(ld.ay) - pl.e0 - double(pl.H) / 2.0) * ld.Nd - ld.Vyd * ld.az + ld.Mxd;
    const double My = armX * ld.Nd - ld.Vxd * ld.az + ld.Myd;

    // Shear shares: equal shares of both shear forces, and the torsion taken
    // across the channel in proportion to each bolt's distance from the mean.
    // Bolts in one line across the channel cannot take a torsion moment: their
    // shear across the channel is then the largest float, so that every proof
    // with it fails; an infinity could turn into NaN (times a zero share) and
    // NaN would read as a pass.
    double J = 0;
    for (int j = 1; j <= nb; ++j) J += (pl.xc[j] - xb) * (pl.xc[j] - xb);
    const bool noPolarMoment = J < 1e-6; // mm², bolts less than a thousandth of a mm apart
    for (int j = 1; j <= nb; ++j) {
        a.vx[j] = float((ld.Vxd / nb) * 0.001);
        if (noPolarMoment && Mz != 0) {
            a.vy[j] = std::copysign(std::numeric_limits<float>::max(), float(-Mz));
            continue;
        }
        const double torsionShare = noPolarMoment ? 0.0 : (pl.xc[j] - xb) * (-Mz / J);
        a.vy[j] = float((-ld.Vyd / nb + torsionShare) * 0.001);
    }
    a.mzEnd = float(Mz * 1e-6);
    a.mxEnd = float(Mx * 1e-6);
    a.myEnd = float(My * 1e-6);
    a.loadCount = ds.KonBoltAnz;

    // Equal loads (forces of M8 and shear shares alike) make a pair or a row.
    bool equal = true;
    auto differ = [](float x, float y) { return std::fabs(double(x) - double(y)) >= 0.0001; };
    for (int j = 2; j <= nb; ++j) {
        if (differ(a.boltForces[1][j], a.boltForces[1][j - 1]) || differ(a.vx[j], a.vx[j - 1]) ||
            differ(a.vy[j], a.vy[j - 1]))
            equal = false;
    }
    a.arrangement = !equal ? LoadArrangement::Any : nb == 2 ? LoadArrangement::Pair : LoadArrangement::Continuous;

    // Outline of the compressed zone of the current profile's bolt size.
    const int m = ds.Durchmesser[ds.Schienenprofil];
    if (m < 1 || m > BoltSize::Count || a.peakCompression[m] == 0.0f) return a;
    a.outline.boltSize = m;
    const auto& rec = a.neutralAxis[m];
    const double B = pl.B, H = pl.H;
    const QPointF candidates[9] = {{},
                                   {0, 0},        {0, rec[2]}, {0, H},        {rec[4], H},
                                   {B, H},        {B, rec[6]}, {B, 0},        {rec[8], 0}};
    for (int k = 1; k <= 8; ++k)
        if (rec[k] != 0.0f) a.outline.platePoints.append(candidates[k]);
    return a;
}

void StoreBracketAnalysisInState(DesignState& ds, const BracketAnalysisResult& a)
{
    for (int i = 1; i <= BoltSize::Count; ++i)
        for (int k = 1; k <= 8; ++k) ds.BracketNeutralAxis[i][k] = a.neutralAxis[i][k];
    if (a.stage == BracketAnalysisResult::NotAnalysed) return;
    const BracketPlate& pl = a.input.plate;
    const BracketLoads& ld = a.input.loads;
    for (int j = 1; j <= pl.nb; ++j) ds.BracketBoltXRel[j] = pl.x[j];
    ds.KonLoadArmX = ld.ax;
    ds.KonLoadArmY = ld.ay;
    ds.KonLoadArmZ = ld.az;
    ds.KonAr2OverEdge = pl.e0;
    ds.KonDepthInMember = pl.H;
    if (a.stage != BracketAnalysisResult::Complete) return;

    for (int i = 1; i <= BoltSize::Count; ++i) {
        ds.BracketPeakCompression[i] = a.peakCompression[i];
        for (int j = 1; j <= pl.nb; ++j) ds.BracketBoltForces[i][j] = a.boltForces[i][j];
    }
    for (int j = 1; j <= pl.nb; ++j) {
        ds.KraftVx[j] = a.vx[j];
        ds.KraftVy[j] = a.vy[j];
    }
    ds.KonMzdEnd = a.mzEnd;
    ds.KonMxdEnd = a.mxEnd;
    ds.KonMydEnd = a.myEnd;
    ds.AnzahlLast = a.loadCount;
    // The loads are the T-bolts: their tension is the bracket's, for each
    // profile's bolt size, whatever the load page held for a channel. The
    // pictures drawn before a run show it; each pass of a run takes it again
    // for the size it tries, and its results keep the tension of the size
    // the pass ended with.
    if (ds.ResultsValid == 0)
        for (int p = 1; p < static_cast<int>(kProfiles); ++p) TakeBracketBoltTension(ds, p, ds.Durchmesser[p]);
    // The general bracket's loads stand anywhere.
    ds.Lasttyp = ds.KonBerJ == BracketVariant::General ? LoadArrangement::Any : a.arrangement;
}

void TakeBracketBoltTension(DesignState& ds, int p, int size)
{
    if (p < 1 || p >= static_cast<int>(kProfiles) || size < 0 || size >= static_cast<int>(kBoltSizeRows)) return;
    // A bolt in compression presses the plate onto the concrete and pulls
    // nothing out of the channel: its load carries no tension (as the load
    // page refuses a negative N). NaN stays NaN, so that no proof passes on
    // it.
    for (int k = 1; k <= std::min<int>(ds.AnzahlLast, kMaxLoads); ++k) {
        const float force = ds.BracketBoltForces[size][k];
        ds.KraftN[p][k] = force < 0.0f ? 0.0f : force;
    }
}

void StoreBracketAnalysis(DesignState& ds, Services& sv, const BracketAnalysisResult& a)
{
    StoreBracketAnalysisInState(ds, a);
    if (a.stage != BracketAnalysisResult::Complete) return;
    // The load page's list shows the arrangement the analysis found, and
    // then, for the general bracket, any loads.
    sv.pages.SetItemIndex(ListId::Form07_CB_Lasttyp, a.arrangement - 1);
    if (ds.KonBerJ == BracketVariant::General) sv.pages.SetItemIndex(ListId::Form07_CB_Lasttyp, ds.Lasttyp - 1);
}

QList<QPoint> BracketZoneOnCanvas(const DesignState& drawn, double Z, QPointF margins, const BracketAnalysisResult& a)
{
    QList<QPoint> points;
    if (a.outline.platePoints.isEmpty()) return points;
    const double X0 = (double(drawn.Randabstand1) + drawn.LoadX[1] - a.input.plate.x[1]) * Z + 2.0 * margins.x();
    const double Y0 = 2.0 * margins.y() + (double(drawn.Randabstand3) + a.input.plate.sb) * Z;
    for (const QPointF& p : a.outline.platePoints)
        points.append(QPoint(canvasPixel(X0 + p.x() * Z), canvasPixel(Y0 - p.y() * Z)));
    return points;
}

BracketZoneOutline ComputeBracketBoltLoads(DesignState& ds, Services& sv, QPointF margins)
{
    const BracketAnalysisResult a = AnalyseBracket(ds);
    StoreBracketAnalysis(ds, sv, a);
    BracketZoneOutline outline = a.outline;
    outline.canvasPoints = BracketZoneOnCanvas(ds, ds.UserZoom, margins, a);
    return outline;
}

namespace {
// `run` on `ds` with the edge distances above 400 mm counted as 400 mm,
// restored afterwards.
template <class Run>
auto WithCappedEdges(DesignState& ds, Run&& run)
{
    float* edges[] = {&ds.Randabstand1, &ds.Randabstand2, &ds.Randabstand3, &ds.Randabstand4};
    float saved[4];
    for (int e = 0; e < 4; ++e) {
        saved[e] = *edges[e];
        *edges[e] = std::min(*edges[e], kDrawnEdgeCap);
    }
    auto result = run();
    for (int e = 0; e < 4; ++e) *edges[e] = saved[e];
    return result;
}
} // namespace

BracketZoneOutline ComputeBracketBoltLoadsWithCappedEdges(DesignState& ds, Services& sv)
{
    return WithCappedEdges(ds, [&] { return ComputeBracketBoltLoads(ds, sv); });
}

void UpdateBracketBoltLoads(DesignState& ds, Services& sv)
{
    if (ds.KonBerJ > 0) ComputeBracketBoltLoadsWithCappedEdges(ds, sv);
}

void DeriveBracketBoltLoads(DesignState& copy)
{
    if (copy.KonBerJ <= 0) return;
    WithCappedEdges(copy, [&] {
        StoreBracketAnalysisInState(copy, AnalyseBracket(copy));
        return true;
    });
}

} // namespace brevanto
