// libFuzzer target of the calculation core. Each input is a list of edits of
// the default position: any input a page or a project file can set, given a
// value from the awkward ones (NaN, infinities, zero, negatives, huge values,
// counts around the array bounds) or from the raw bytes. Then the core runs as
// the program drives it: the derived step of the redraw, the checks, the
// bracket analysis and the design run, the recording fake standing in for
// the windows.
//
// Built with clang, AddressSanitizer, UndefinedBehaviorSanitizer and the
// range checks of the design state's arrays, so that a crash, a sanitizer
// report or an index outside an array ends the run. The oracle below adds the
// one fault no sanitizer sees: a profile reported as passed while one of its
// utilisations or forces, or an input, is not a finite number.

#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/StateValidation.h"
#include "tests/design/support/FakeServices.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace brevanto;

namespace {

using D = DesignState;

// Inputs of the pages and of the project file.
constexpr float D::*kFloats[] = {
    &D::ChannelLength, &D::Lastabst, &D::VerschibDef, &D::BetonDicke, &D::BetonDeckung,
    &D::Randabstand1, &D::Randabstand2, &D::Randabstand3, &D::Randabstand4, &D::Anbauteildicke,
    &D::Abstand, &D::Einspanngrad, &D::BoltLength, &D::Zahnschebendicke, &D::WertYG, &D::WertYQ,
    &D::TensionReinforcementBond, &D::Verbund, &D::KonAr1, &D::KonAr2, &D::KonH, &D::KonB,
    &D::KonBp, &D::KonCp, &D::KonBoltDs, &D::KonDx, &D::KonNd, &D::KonVyd, &D::KonVxd,
    &D::KonMxd, &D::KonMyd, &D::KonMzd, &D::KonX, &D::KonAy, &D::KonAx, &D::KonAz, &D::KonRiAb,
    &D::SlotLength, &D::FykReinforcement,
};
constexpr int32_t D::*kInts[] = {
    &D::Material, &D::Werkstoffgute, &D::Betongute, &D::ZusBetonEnab, &D::Vgrund, &D::Lasttyp,
    &D::AnzahlLast, &D::Schienenprofil, &D::ProfilesToDesign, &D::BemesEnable,
    &D::VerschibDefEnable, &D::KonBerJ, &D::KonBoltAnz, &D::RandBewehrung, &D::ZbewehrungEnable,
    &D::CalcOption, &D::ReinforcementDensity, &D::Randabstand1Enable, &D::Randabstand2Enable,
    &D::Randabstand3Enable, &D::Randabstand4Enable, &D::LanglochEnable, &D::DruckpunktEnable,
    &D::ResultsValid,
};
constexpr D::PerProfile D::*kPerProfile[] = {
    &D::DurchmesBug, &D::AnzAnker, &D::Bugelform, &D::RandDurchmesBug, &D::RandAnzAnker,
    &D::Bugelform2, &D::minSchenkelLgZ, &D::minSchenkelLgQ,
};
constexpr D::PerProfileInt D::*kPerProfileInt[] = {&D::AnzahlAnker, &D::Durchmesser};
constexpr D::PerLoad D::*kPerLoad[] = {
    &D::KraftX1, &D::KraftVx, &D::KraftVy, &D::LastNg, &D::LastNq, &D::LastVyg,
    &D::LastVyq, &D::LastVxg, &D::LastVxq, &D::KonBoltX, &D::LoadX,
};
constexpr ListId kLists[] = {
    ListId::Form02_CB_Schienenprofil, ListId::Form02_CB_Durchmesser, ListId::Form02_CB_Material,
    ListId::Form02_CB_Werkstoffgute, ListId::Form05_CB_DurchmesBug, ListId::Form05_CB_Bugelform,
    ListId::Form06_CB_RandBewehrung, ListId::Form06_CB_DurchmesBug, ListId::Form06_CB_Bugelform2,
    ListId::Form07_CB_Lasttyp, ListId::Form02_CB_TypLange,
};
constexpr CheckId kChecks[] = {
    CheckId::Form02_ChB_ZusSchAnker, CheckId::Form03_ChB_Randabstand1, CheckId::Form03_ChB_Randabstand2,
    CheckId::Form03_ChB_Randabstand3, CheckId::Form03_ChB_Randabstand4, CheckId::Form05_ChB_Zbewehrung,
    CheckId::Form06_RB_GeschloseneBu, CheckId::Form06_RB_SteckerBu, CheckId::Form02_ChB_AnzahlAnker,
};

template <class T, std::size_t N>
constexpr int count(const T (&)[N])
{
    return static_cast<int>(N);
}

float awkwardFloat(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return 0.0f;
    case 4: return -1.0f;
    case 5: return 1.0e9f;
    case 6: return 3.0e9f;
    case 7: return std::numeric_limits<float>::max();
    case 8: return static_cast<float>(in.ConsumeIntegralInRange<int>(-5, 60));
    case 9: return in.ConsumeFloatingPointInRange<float>(-1.0e4f, 1.0e4f);
    case 10: return in.ConsumeFloatingPointInRange<float>(0.0f, 12000.0f);
    default: return std::bit_cast<float>(in.ConsumeIntegral<uint32_t>());
    }
}

int32_t awkwardInt(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<int32_t>(-2, 60);
    case 1: return std::numeric_limits<int32_t>::min();
    case 2: return std::numeric_limits<int32_t>::max();
    default: return in.ConsumeIntegral<int32_t>();
    }
}

int anyProfile(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(0, 10); }
int anyLoad(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(0, kMaxLoads); }

void applyEdit(FuzzedDataProvider& in, DesignState& ds, FakeServices& fake)
{
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: ds.*kFloats[in.ConsumeIntegralInRange<int>(0, count(kFloats) - 1)] = awkwardFloat(in); break;
    case 1: ds.*kInts[in.ConsumeIntegralInRange<int>(0, count(kInts) - 1)] = awkwardInt(in); break;
    case 2: {
        auto field = kPerProfile[in.ConsumeIntegralInRange<int>(0, count(kPerProfile) - 1)];
        (ds.*field)[anyProfile(in)] = awkwardFloat(in);
        break;
    }
    case 3: {
        auto field = kPerProfileInt[in.ConsumeIntegralInRange<int>(0, count(kPerProfileInt) - 1)];
        (ds.*field)[anyProfile(in)] = awkwardInt(in);
        break;
    }
    case 4: {
        auto field = kPerLoad[in.ConsumeIntegralInRange<int>(0, count(kPerLoad) - 1)];
        (ds.*field)[anyLoad(in)] = awkwardFloat(in);
        break;
    }
    case 5: {
        const int p = anyProfile(in);
        ds.KraftN[p][anyLoad(in)] = awkwardFloat(in);
        break;
    }
    case 6:
        fake.PresetItemIndex(kLists[in.ConsumeIntegralInRange<int>(0, count(kLists) - 1)],
                             in.ConsumeIntegralInRange<int>(-1, 20));
        break;
    default:
        fake.PresetChecked(kChecks[in.ConsumeIntegralInRange<int>(0, count(kChecks) - 1)],
                           in.ConsumeBool());
        break;
    }
}

[[noreturn]] void fault(const char* what, int profile)
{
    std::fprintf(stderr, "design fuzz: profile %d reported as passed with %s not finite\n", profile, what);
    std::abort();
}

template <class F>
void requireFinite(int q, const char* what, int count, F value)
{
    for (int i = 1; i <= count; ++i)
        if (!std::isfinite(value(i))) fault(what, q);
}

// Every profile the run computed and reported as passed has finite
// utilisations and forces, and was designed from a valid state.
void checkPassedProfiles(const DesignState& ds)
{
    if (ds.ResultsValid != 1) return;
    int first = 1, last = std::clamp<int>(ds.ProfilesToDesign, 1, 10);
    if (ds.ProfilesToDesign == 1) first = last = ds.SelectedProfile;
    for (int q = first; q <= last; ++q) {
        if (!(ds.ProfileMaxUtil[q] <= 1.0f)) continue;
        if (const int f = ValidateDesignState(ds, ValidationScope::DesignRun); f != StateFault::None) {
            std::fprintf(stderr, "design fuzz: the state after the run breaks rule %d\n", f);
            fault("an input", q);
        }
        const int anchors = std::clamp<int>(ds.AnzahlAnker[q], 1, kMaxAnchors);
        const int loads = std::clamp<int>(ds.AnzahlLast, 1, kMaxLoads);
        requireFinite(q, "an anchor utilisation", anchors, [&](int i) { return ds.UtilAnchorMax[q][i]; });
        requireFinite(q, "a concrete tension utilisation", anchors, [&](int i) { return ds.UtilConcreteN[i][q]; });
        requireFinite(q, "a concrete shear utilisation", anchors, [&](int i) { return ds.UtilConcreteV[i][q]; });
        requireFinite(q, "an anchor tension", anchors, [&](int i) { return ds.AnchorTension[i][q]; });
        requireFinite(q, "an anchor shear", anchors, [&](int i) { return ds.AnchorShearY[i][q]; });
        requireFinite(q, "a load-point utilisation", loads, [&](int k) { return ds.UtilLoadPoint[q][k]; });
        requireFinite(q, "a load tension", loads, [&](int k) { return ds.KraftN[q][k]; });
        requireFinite(q, "a load shear Vy", loads, [&](int k) { return ds.KraftVy[k]; });
        requireFinite(q, "a load shear Vx", loads, [&](int k) { return ds.KraftVx[k]; });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake(&ds);
    SetDefaultDesignState(ds, fake.sv);
    fake.PresetList(ListId::Form07_CB_Lasttyp,
                    {"Einzellast", "Lastpaar", "regelmäßige Lasten", "beliebige Lasten"}, ds.Lasttyp - 1);
    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, ds.Durchmesser[ds.Schienenprofil]);
    for (int edits = 0; edits < 64 && in.remaining_bytes() > 0; ++edits) applyEdit(in, ds, fake);

    // The redraw's derived step, the checks and the bracket analysis as the
    // windows run them, then the design run itself.
    StoreAnchorSpacing(ds, ds.Schienenprofil);
    UpdateLoadLayout(ds, fake.sv);
    ComputeLoadSlidingRange(ds, fake.sv, ds.Schienenprofil, 1);
    DeriveDesignLoads(ds, ds.Schienenprofil);
    RunInputChecks(ds, fake.sv);
    if (ds.KonBerJ > 0) ComputeBracketBoltLoadsWithCappedEdges(ds, fake.sv);
    RunDesignCalculation(ds, fake.sv);
    checkPassedProfiles(ds);
    return 0;
}
