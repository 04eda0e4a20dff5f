#include "design/StateValidation.h"

#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "design/ReinforcementRules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace brevanto {

namespace {

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

template <std::size_t N>
bool allFinite(const Arr<float, N>& a, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!std::isfinite(a[i])) return false;
    return true;
}

// A length, distance or thickness in mm: finite, and no more than a kilometre
// either way, so that sums of a few of them (twice the cover plus a leg, an
// edge plus the channel) stay finite as well.
constexpr float kLongestDimension = 1.0e6f;

bool dimension(float x)
{
    return std::fabs(x) <= kLongestDimension; // false for NaN as well
}

bool allDimensions(std::initializer_list<float> values)
{
    for (float v : values)
        if (!dimension(v)) return false;
    return true;
}

template <std::size_t N>
bool allDimensions(const Arr<float, N>& a, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!dimension(a[i])) return false;
    return true;
}

// A size (thickness, cover, edge distance, diameter, leg, width): a dimension
// that cannot be negative. A negative edge distance put the square root of a
// negative number into the corner factors, and the NaN read as passed.
bool allSizes(std::initializer_list<float> values)
{
    for (float v : values)
        if (!(v >= 0.0f && dimension(v))) return false;
    return true;
}

template <std::size_t N>
bool allSizes(const Arr<float, N>& a, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!(a[i] >= 0.0f && dimension(a[i]))) return false;
    return true;
}

// Distance from the first to the last of the positions 1..n, whatever their
// order; infinite when one of them is not a number.
template <std::size_t N>
double spread(const Arr<float, N>& x, int n)
{
    double lo = x[1], hi = x[1];
    for (int i = 1; i <= n; ++i) {
        if (!dimension(x[i])) return std::numeric_limits<double>::infinity();
        lo = std::min(lo, static_cast<double>(x[i]));
        hi = std::max(hi, static_cast<double>(x[i]));
    }
    return hi - lo;
}

// ---- counts and indices ----------------------------------------------------------

bool bracketVariantKnown(const DesignState& ds)
{
    return ds.KonBerJ >= BracketVariant::None && ds.KonBerJ <= BracketVariant::General;
}

// A bracket has one to fifty bolts, every one of them a load on the channel.
bool bracketBoltCountFits(const DesignState& ds)
{
    return ds.KonBerJ == BracketVariant::None || (ds.KonBoltAnz >= 1 && ds.KonBoltAnz <= kMaxBracketBolts);
}

// Continuous loads are at least two equal loads at a spacing; with a bracket
// the bolts are the loads, and a single bolt is a load of its own.
bool loadCountFits(const DesignState& ds)
{
    const int n = ds.AnzahlLast;
    if (n < 1 || n > kMaxLoads) return false;
    return !(ds.KonBerJ == BracketVariant::None && ds.Lasttyp == LoadArrangement::Continuous && n < 2);
}

// The tenth profile is offered by no list; stainless channels come in six.
bool profileOffered(const DesignState& ds)
{
    const int offered = ds.Material == ChannelMaterial::Stainless ? ChannelProfile::StainlessCount
                                                                  : ChannelProfile::GalvanisedCount;
    return ds.Schienenprofil >= 1 && ds.Schienenprofil <= offered;
}

bool materialsKnown(const DesignState& ds)
{
    auto known = [](int32_t m) { return m == ChannelMaterial::Galvanised || m == ChannelMaterial::Stainless; };
    return known(ds.Material) && known(ds.Werkstoffgute);
}

bool boltSizesKnown(const DesignState& ds)
{
    for (int p = 1; p <= 10; ++p)
        if (ds.Durchmesser[p] < BoltSize::None || ds.Durchmesser[p] > BoltSize::M30) return false;
    return true;
}

// The two additional cube strengths exist only while their option is on.
bool concreteClassKnown(const DesignState& ds)
{
    const int classes = ds.ZusBetonEnab == 1 ? ConcreteClass::CountWithAdditional : ConcreteClass::Count;
    return ds.Betongute >= 1 && ds.Betongute <= classes;
}

// ---- lengths, forces, factors --------------------------------------------------------

bool channelLengthFits(const DesignState& ds)
{
    return std::isfinite(ds.ChannelLength) && ds.ChannelLength > 0.0f
        && ds.ChannelLength <= LongestFreeChannelLength();
}

// Length of the load group as the load layout will place it.
double loadGroupExtent(const DesignState& ds)
{
    const int n = ds.AnzahlLast;
    const double spacing = std::fabs(static_cast<double>(ds.Lastabst));
    switch (ds.Lasttyp) {
    case LoadArrangement::Pair: return spacing;
    case LoadArrangement::Continuous: return spacing * (n - 1);
    case LoadArrangement::Any:
        if (ds.KonBerJ == BracketVariant::General) return spread(ds.KonBoltX, n);
        if (ds.KonBerJ != BracketVariant::None) return spacing * (n - 1);
        return spread(ds.KraftX1, n);
    default: return 0.0;
    }
}

// Each millimetre of the load group is a step of the flexure proof and of the
// load search; the group is no longer than the longest free channel.
bool loadGroupFits(const DesignState& ds)
{
    if (!allSizes({ds.Lastabst, ds.VerschibDef, ds.KonDx}) || !dimension(ds.KonX)) return false;
    return loadGroupExtent(ds) <= LongestFreeChannelLength();
}

// A force in kN or a moment in kNm: finite, and no more than a million
// either way, so that fifty loads of it, shared among the anchors, stay
// finite as well.
constexpr float kLargestForce = 1.0e6f;

bool force(float x)
{
    return std::fabs(x) <= kLargestForce; // false for NaN as well
}

bool allForces(std::initializer_list<float> values)
{
    for (float v : values)
        if (!force(v)) return false;
    return true;
}

// Design values of every load and profile; with characteristic entry also
// the parts, the partial factors and the design values they give. With a
// bracket the bracket analysis derives the loads from the bracket loads (a
// bolt group that cannot carry them gets the largest float on purpose); they
// need only be numbers.
bool loadsFinite(const DesignState& ds)
{
    const int n = ds.AnzahlLast;
    const bool derived = ds.KonBerJ != BracketVariant::None;
    auto fits = [&](float x) { return derived ? std::isfinite(x) : force(x); };
    for (int k = 1; k <= n; ++k) {
        if (!fits(ds.KraftVy[k]) || !fits(ds.KraftVx[k])) return false;
        for (int p = 1; p <= 10; ++p)
            if (!fits(ds.KraftN[p][k])) return false;
    }
    if (LoadsAreDesignValues(ds)) return true;
    const float g = ds.WertYG, q = ds.WertYQ;
    if (!allFinite({g, q})) return false;
    for (int k = 1; k <= n; ++k) {
        if (!allForces({g * ds.LastNg[k] + q * ds.LastNq[k], g * ds.LastVyg[k] + q * ds.LastVyq[k],
                        g * ds.LastVxg[k] + q * ds.LastVxq[k]}))
            return false;
    }
    return true;
}

bool memberFinite(const DesignState& ds)
{
    if (!allSizes({ds.BetonDeckung, ds.Randabstand1, ds.Randabstand2, ds.Randabstand3, ds.Randabstand4}))
        return false;
    // An edge is either there or not, and a present edge lies some way off
    // the channel: at no distance the concrete cone and edge capacities are
    // nil, and only reinforcement could seem to carry the load.
    const struct { int32_t present; float distance; } edges[] = {
        {ds.Randabstand1Enable, ds.Randabstand1}, {ds.Randabstand2Enable, ds.Randabstand2},
        {ds.Randabstand3Enable, ds.Randabstand3}, {ds.Randabstand4Enable, ds.Randabstand4}};
    for (const auto& e : edges) {
        if (e.present != 0 && e.present != 1) return false;
        if (e.present == 1 && !(e.distance > 0.0f)) return false;
    }
    return true;
}

bool memberThicknessFinite(const DesignState& ds)
{
    return allSizes({ds.BetonDicke});
}

bool fixtureFinite(const DesignState& ds)
{
    return std::isfinite(ds.Einspanngrad)
        && allSizes({ds.Anbauteildicke, ds.Abstand, ds.BoltLength, ds.Zahnschebendicke});
}

// A bar diameter is one the diameter lists offer a size of (6 to 14 mm):
// pages and project files give no other. The run lengthens the legs by ten
// diameters, so a bar of 139 m, a valid size on its own, raised a leg past
// any member and left a state that the next run refuses.
template <std::size_t N>
bool allBarDiameters(const Arr<float, N>& a, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (!(a[i] >= kThinnestBarDiameter && a[i] <= kThickestBarDiameter)) return false; // NaN too
    return true;
}

bool reinforcementFinite(const DesignState& ds)
{
    if (!allFinite({ds.TensionReinforcementBond, ds.Verbund})) return false;
    for (const DesignState::PerProfile* a : {&ds.AnzAnker, &ds.Bugelform, &ds.RandAnzAnker, &ds.Bugelform2})
        if (!allFinite(*a, 1, 10)) return false;
    if (!allBarDiameters(ds.DurchmesBug, 1, 10) || !allBarDiameters(ds.RandDurchmesBug, 1, 10)) return false;
    return allSizes(ds.minSchenkelLgZ, 1, 10) && allSizes(ds.minSchenkelLgQ, 1, 10);
}

// Dimensions, bolts and loads of the bracket, read by the bracket analysis
// whenever it runs.
bool bracketInputsFinite(const DesignState& ds)
{
    if (!allForces({ds.KonNd, ds.KonVyd, ds.KonVxd, ds.KonMxd, ds.KonMyd, ds.KonMzd})) return false;
    if (!allSizes({ds.KonAr1, ds.KonAr2, ds.KonH, ds.KonB, ds.KonBp, ds.KonCp, ds.KonBoltDs, ds.KonDx,
                   ds.KonRiAb, ds.SlotLength})
        || !allDimensions({ds.KonX, ds.KonAy, ds.KonAx, ds.KonAz}))
        return false;
    return allDimensions(ds.KonBoltX, 1, std::clamp(ds.KonBoltAnz, 0, kMaxBracketBolts));
}

// The checks and the run read the bracket only while a variant is set.
bool variantBracketFinite(const DesignState& ds)
{
    return ds.KonBerJ == BracketVariant::None || bracketInputsFinite(ds);
}

bool standardValuesFinite(const DesignState& ds)
{
    return allFinite({ds.GammaMsa, ds.GammaMsca, ds.GammaMscaShear, ds.GammaMsl, ds.GammaMsflex,
                      ds.GammaMc, ds.GammaMsRe, ds.GammaMsReinf, ds.PryOutFactor, ds.FykReinforcement})
        && allFinite(ds.GammaMsBolt, 1, 4) && allFinite(ds.GammaMsVBolt, 1, 4);
}

struct Rule {
    int fault;
    unsigned scope;
    bool (*holds)(const DesignState&);
};

using namespace ValidationScope;

// Counts and indices first: the rules after them loop over the loads and bolts.
constexpr Rule kRules[] = {
    {StateFault::Bracket, WholeState, bracketVariantKnown},
    {StateFault::Bracket, Bracket | Design, bracketBoltCountFits},
    {StateFault::LoadCount, LoadLayout | Design, loadCountFits},
    {StateFault::ChannelProfile, Bracket | Design, profileOffered},
    {StateFault::Material, Design, materialsKnown},
    {StateFault::BoltSize, Design, boltSizesKnown},
    {StateFault::ConcreteClass, Bracket | Design, concreteClassKnown},
    {StateFault::ChannelLength, WholeState, channelLengthFits},
    {StateFault::LoadGroup, LoadLayout | Design, loadGroupFits},
    {StateFault::Loads, Design, loadsFinite},
    {StateFault::Member, Bracket | Design, memberFinite},
    {StateFault::Member, RunOnly, memberThicknessFinite},
    {StateFault::Fixture, Design, fixtureFinite},
    {StateFault::Reinforcement, Design, reinforcementFinite},
    {StateFault::Bracket, Bracket, bracketInputsFinite},
    {StateFault::Bracket, Design, variantBracketFinite},
    {StateFault::StandardValues, Design, standardValuesFinite},
};

} // namespace

int ValidateDesignState(const DesignState& ds, unsigned scope)
{
    for (const Rule& rule : kRules)
        if ((rule.scope & scope) != 0 && !rule.holds(ds)) return rule.fault;
    return StateFault::None;
}

QString StateFaultMessage(const DesignState& ds, int fault)
{
    if (fault < 1 || fault > StateFault::Count) return {};
    const QString& text = ds.MsgInvalidState[fault];
    if (!text.contains(QLatin1String("%1"))) return text;
    return text.arg(QString::number(static_cast<double>(LongestFreeChannelLength()), 'f', 0));
}

} // namespace brevanto
