#include "design/DesignRun.h"

#include "design/AnchorLoads.h"
#include "design/BracketAnalysis.h"
#include "design/DerivedValues.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/ProofFigures.h"
#include "design/Services.h"
#include "design/StateValidation.h"
#include "design/TensionProofs.h"

#include <algorithm>

namespace brevanto {

namespace {

bool OnFirstItem(Services& sv, ListId list)
{
    return sv.pages.ItemIndex(list) == 0;
}

// Brings the inputs of the run up to date, as the channel drawing does
// before every draw, for every profile and not only the current one.
void PrepareInputs(DesignState& ds, Services& sv)
{
    // Every run offers the bolt lengths from the required length again; a
    // length chosen in the last result window does not carry over.
    ds.BoltLengthChosen = 0;
    UpdateBoltLength(ds);
    // Results of an earlier run are void from here on.
    ds.ResultsValid = 0;
    CountAnchorsNotTyped(ds, sv, ds.Schienenprofil);
    for (int p = 1; p <= 10; ++p) DeriveDesignLoads(ds, p);
    // The T-bolt forces of every bolt size from the bracket as it stands.
    UpdateBracketBoltLoads(ds, sv);
    // Every run starts from the loads as entered (or as the bracket, whose
    // analysis has just set the arrangement, places them), never from the
    // worst position an earlier run moved them to: the sliding range is
    // measured from there, and the same inputs give the same design.
    UpdateLoadLayout(ds, sv);
    // With a bracket the load arrays hold the forces at its T-bolts: each
    // stands where the layout has just put its bolt, not at a place the load
    // page last held for a channel (another position's, or another file's).
    if (ds.KonBerJ != BracketVariant::None)
        for (int k = 1; k <= std::min<int>(ds.AnzahlLast, kMaxLoads); ++k) ds.KraftX1[k] = ds.LoadX[k];
}

// Resistances of the chosen channel material and calculation option.
void CopyMaterialValues(DesignState& ds)
{
    const bool stainless = ds.Material == ChannelMaterial::Stainless;
    const bool alphaP = ds.CalcOption == CalculationOption::TestReportAlphaP;
    const DesignState::EdgeFactorTable& edge = stainless
        ? (alphaP ? ds.PsiReVTablesStainless2 : ds.PsiReVTablesStainless)
        : (alphaP ? ds.PsiReVTablesGalvanised2 : ds.PsiReVTablesGalvanised);
    for (int p = 1; p <= 10; ++p) {
        ds.NRksa[p] = stainless ? ds.NRksaStainless[p] : ds.NRksaGalvanised[p];
        ds.NRksc[p] = stainless ? ds.NRkscStainless[p] : ds.NRkscGalvanised[p];
        ds.NRksl[p] = stainless ? ds.NRkslStainless[p] : ds.NRkslGalvanised[p];
        ds.MRksflex[p] = stainless ? ds.MRksflexStainless[p] : ds.MRksflexGalvanised[p];
        ds.VRksl[p] = stainless ? ds.VRkslStainless[p] : ds.VRkslGalvanised[p];
        ds.VRksc[p] = stainless ? ds.VRkscStainless[p] : ds.VRkscGalvanised[p];
        ds.PsiReVProfileNone[p] = edge[1][p];
        ds.PsiReVProfileEdgeBar[p] = edge[2][p];
        ds.PsiReVProfileStirrups[p] = edge[3][p];
    }
}

// An anchor count outside 2..50 cannot be laid out (no spacing, or more
// anchors than the per-anchor results hold): such a profile gets no proofs.
// Its count is brought into 2..50 so that no step of the run reads past the
// arrays; the warning names the count as entered.
void CheckAnchorCounts(DesignState& ds)
{
    for (int p = 1; p <= 10; ++p) {
        const int32_t n = ds.AnzahlAnker[p];
        ds.AnchorCountEntered[p] = n;
        if (n < 2 || n > kMaxAnchors) ds.LayoutFault[p] = ChannelLayoutFault::AnchorCount;
        ds.AnzahlAnker[p] = std::clamp<int32_t>(n, 2, kMaxAnchors);
    }
}

// Every result the window, the summary, the drawings and the reports read
// per profile, anchor and load starts from nothing, for all anchors and loads
// the arrays hold: a profile, anchor or load this run does not compute shows
// none of an earlier run's values. Where the loads stand and may slide is
// left to the passes (LeaveLoadsWhereEntered): a run that stops before them
// keeps the range the drawings show.
void ClearResults(DesignState& ds)
{
    for (int p = 1; p <= 10; ++p) {
        ds.LayoutFault[p] = ChannelLayoutFault::None;
        ds.UtilChannelFlexure[p] = 0.0f;
        ds.ChannelFlexureMEd[p] = 0.0f;
        ds.UtilReinforcementSteelV[p] = 0.0f;
        ds.UtilReinforcementAnchorageV[p] = 0.0f;
        ds.MaxAnchorTension[p] = ds.MaxAnchorShear[p] = 0.0f;
        ds.MaxAnchorTensionAnchor[p] = ds.MaxAnchorShearAnchor[p] = 0;
        ds.MaxLoadTension[p] = 0.0f;
        ds.ResistanceAnchorSteelN[p] = ds.ResistanceAnchorChannelN[p] = 0.0f;
        ds.ResistancePulloutN[p] = ds.ResistanceAnchorChannelVy[p] = 0.0f;
        ds.zbzLb[p] = 0.0f;
        ds.rbqLbZ[p] = 0.0f;
        ds.TensionReinfAnchored[p] = 0;
        ds.ShearReinfAnchored[p] = 0;
    }
    // Anchor by anchor and load by load, the profiles innermost: an
    // array holds the profiles of one anchor side by side, so each part of
    // it is cleared in one go rather than once per profile.
    for (int j = 1; j <= kMaxAnchors; ++j) {
        for (int p = 1; p <= 10; ++p) {
            ds.UtilAnchorSteelN[j][p] = 0.0f;
            ds.UtilAnchorChannelN[j][p] = 0.0f;
            ds.UtilAnchorChannelVy[j][p] = 0.0f;
            ds.UtilPulloutN[j][p] = 0.0f;
            ds.UtilConeN[j][p] = 0.0f;
            ds.UtilPryout[j][p] = 0.0f;
            ds.UtilTensionReinfSteel[j][p] = 0.0f;
            ds.UtilTensionReinfAnchorage[j][p] = 0.0f;
            for (int l = 1; l <= 3; ++l) ds.UtilEdgeFailure[j][l][p] = 0.0f;
            ds.ResistanceConeN[j][p] = ds.ResistancePryout[j][p] = 0.0f;
            ds.ResistanceLipsN[j][p] = ds.ResistanceLipsVy[j][p] = 0.0f;
            ds.ResistanceBoltN[j][p] = ds.ResistanceBoltVy[j][p] = 0.0f;
            ds.ProofBoltSize[j][p] = 0;
            ds.LipSharingFactorUsed[j][p] = ds.LipSharingSpacingUsed[j][p] = 0.0f;
            for (int l = 1; l <= 3; ++l) ds.ResistanceEdgeFailure[j][l][p] = 0.0f;
            ds.AnchorTension[j][p] = 0.0f;
            ds.AnchorShearY[j][p] = 0.0f;
        }
    }
    for (int k = 1; k <= kMaxLoads; ++k) {
        for (int p = 1; p <= 10; ++p) {
            ds.UtilBoltN[k][p] = 0.0f;
            ds.UtilBoltVy[k][p] = 0.0f;
            ds.UtilBoltVyLever[k][p] = 0.0f;
            ds.BoltMomentResistance[k][p] = ds.BoltLeverShearResistance[k][p] = 0.0f;
            ds.UtilLipsN[k][p] = 0.0f;
            ds.UtilLipsVy[k][p] = 0.0f;
        }
    }
}

void SetUpRun(DesignState& ds, Services& sv, DesignRunPass& run)
{
    ds.ProfileCount = ds.Material == ChannelMaterial::Stainless ? ChannelProfile::StainlessCount
                                                                : ChannelProfile::GalvanisedCount;
    CopyMaterialValues(ds);
    ClearResults(ds);
    CheckAnchorCounts(ds);

    run.profileAutomatic = OnFirstItem(sv, ListId::Form02_CB_Schienenprofil);
    run.boltSizeAutomatic = OnFirstItem(sv, ListId::Form02_CB_Durchmesser);
    run.freeLength = !OnFirstItem(sv, ListId::Form02_CB_TypLange);
    if (run.profileAutomatic) ds.ProfilesToDesign = ds.ProfileCount;
    if (ds.ProfilesToDesign == 1) {
        run.firstProfile = run.lastProfile = ds.Schienenprofil;
        ds.SelectedProfile = ds.Schienenprofil;
    } else {
        // The first profile always runs; the tenth profile is never offered.
        run.firstProfile = 1;
        run.lastProfile = std::clamp<int>(ds.ProfilesToDesign, 1, 10);
        ds.SelectedProfile = 0;
    }
}

// The first load of the current profile has neither tension nor shear.
// With a bracket the loads are its T-bolts, whose tension each pass takes
// from the bracket analysis for its own bolt size, so the load table before
// the passes holds what the last run left there: a bracket leaves nothing to
// design only while none of its loads is entered. One pressed onto the
// concrete is designed, and shows how little its bolts carry.
bool NothingToDesign(const DesignState& ds)
{
    if (ds.KonBerJ > 0) {
        for (const float load : {ds.KonNd, ds.KonVyd, ds.KonVxd, ds.KonMxd, ds.KonMyd, ds.KonMzd})
            if (load != 0.0f) return false;
        return true;
    }
    return ds.KraftN[ds.Schienenprofil][1] == 0.0f && ds.KraftVy[1] == 0.0f && ds.KraftVx[1] == 0.0f;
}

void ClearPassMaxima(DesignState& ds, DesignRunPass& pass)
{
    const int p = pass.p;
    ds.MaxAnchorTension[p] = 0.0f;
    ds.MaxAnchorShear[p] = 0.0f;
    ds.MaxAnchorTensionAnchor[p] = 0;
    ds.MaxAnchorShearAnchor[p] = 0;
    ds.UtilReinforcementSteelN[p] = 0.0f;
    ds.UtilReinforcementAnchorageN[p] = 0.0f;
    pass.betaNMax = 0.0f;
    pass.betaVMax = 0.0f;
    pass.coneResistance.fill(0.0f);
}

// A free length shorter than the profile's shortest channel cannot be made,
// and anchors farther apart than the profile's largest spacing are not
// covered by its resistances: the proofs of such a profile are made all the
// same, and the profile is rejected with its reason.
int32_t LayoutFaultOf(const DesignState& ds, const DesignRunPass& pass)
{
    const int p = pass.p;
    if (pass.freeLength && ds.ChannelLength < ds.MinChannelLength[p]) return ChannelLayoutFault::ChannelTooShort;
    if (pass.anchorSpacing > ds.MaxAnchorSpacing[p]) return ChannelLayoutFault::SpacingTooLarge;
    return ChannelLayoutFault::None;
}

// A profile whose anchors cannot be laid out has no proof at all; its
// results stay cleared, its loads stand where they were entered, and its
// sliding range is the one its channel allows. It searches nothing, so it
// cuts the sliding range of no later profile.
void LeaveLoadsWhereEntered(DesignState& ds, Services& sv, int p)
{
    const float sliding = ds.VerschibDef;
    SetLoadSearchRange(ds, sv, p);
    ds.VerschibDef = sliding;
    ds.GoverningLoadX[p] = ds.MaxAnchorTensionLoadX[p] = ds.MaxAnchorShearLoadX[p] = ds.LoadX[1];
}

void RunProfilePass(DesignState& ds, Services& sv, DesignRunPass& pass, int p)
{
    pass.p = p;
    // A group longer than the room between the profile's end distances
    // would leave a load beyond one wherever the search put it: the profile
    // is rejected before any proof is made on such a place. A channel
    // shorter than its two end distances has no room for any anchor; the
    // layout names that reason.
    if (ds.LayoutFault[p] == ChannelLayoutFault::None && !(LoadGroupRoom(ds, p) < 0.0f)
        && !LoadGroupFitsProfile(ds, p))
        ds.LayoutFault[p] = ChannelLayoutFault::LoadsBeyondEndDistances;
    if (ds.LayoutFault[p] != ChannelLayoutFault::None) {
        LeaveLoadsWhereEntered(ds, sv, p);
        return;
    }
    // A bracket pass whose T-bolt fails starts again with the next size,
    // because the bracket bolt forces, and with them every anchor force,
    // depend on the size.
    int restartSize = 0;
    pass.shearSearch.valid = false;
    do {
        SetBoltRange(ds, sv, pass, restartSize);
        ClearPassMaxima(ds, pass);
        if (!LayOutAnchors(ds, pass)) {
            ds.LayoutFault[p] = ChannelLayoutFault::NoSpacing;
            LeaveLoadsWhereEntered(ds, sv, p);
            return;
        }
        ds.LayoutFault[p] = LayoutFaultOf(ds, pass);
        SetUpLoadSearch(ds, sv, pass);
        FindGoverningLoadPosition(ds, pass);
        StoreGoverningAnchorForces(ds, pass);
        RunAnchorTensionProofs(ds, pass);
        restartSize = CheckTBolt(ds, sv, pass);
    } while (restartSize > 0);

    LimitBoltSizes(ds, sv, pass);
    RunLipProofs(ds, pass);
    RunChannelFlexureProof(ds, pass);
    RunConeProof(ds, pass);
    RunShearProofs(ds, pass);
    RunSupplementaryReinforcement(ds, sv, pass);
}

} // namespace

void SetBoltRange(DesignState& ds, Services& sv, DesignRunPass& pass, int restartSize)
{
    const int p = pass.p;
    int32_t& size = ds.Durchmesser[p];
    if (pass.boltSizeAutomatic) {
        if (ds.KonBerJ > 0 && restartSize > 0) {
            size = restartSize;
        } else {
            SetMinBoltSize(ds, sv, p);
            size = static_cast<int32_t>(ds.RangeMin);
        }
        SetMaxBoltSize(ds, sv, p);
        pass.maxBoltSize = static_cast<int32_t>(ds.RangeMax);
        pass.boltSizeFixed = false;
    } else {
        if (pass.profileAutomatic) {
            // The user's size, brought into the sizes this profile takes.
            SetMinBoltSize(ds, sv, p);
            if (static_cast<float>(size) < ds.RangeMin) size = static_cast<int32_t>(ds.RangeMin);
            SetMaxBoltSize(ds, sv, p);
            if (static_cast<float>(size) > ds.RangeMax) size = static_cast<int32_t>(ds.RangeMax);
        }
        pass.maxBoltSize = size;
        pass.boltSizeFixed = true;
    }
    // The bracket's bolt forces for this size become the loads' design
    // tension.
    if (ds.KonBerJ > 0) TakeBracketBoltTension(ds, p, size);
}

namespace {

// The T-bolt proofs of load k of profile p with bolt size b, the grade the
// table gives that size: tension, shear (with a stand-off the bending of the
// bolt under the shear) and their interaction. Whether the size carries the
// load.
bool ProveTBolt(DesignState& ds, int p, int k, int32_t b)
{
    const int32_t w = ds.Werkstoffgute;
    const float N = ds.KraftN[p][k];
    const float V = ds.KraftVy[k];
    // The table's value and grade of this size (a value above 1000 marks the
    // lower grade).
    const TableBolt bolt = TableBoltOf(ds, p, b);
    const int32_t grade = bolt.grade;
    ds.BoltGrade[p] = grade;
    const float tensionResistance = bolt.nRk / bolt.gammaMs;
    ds.ResistanceBoltN[k][p] = tensionResistance;
    ds.ProofBoltSize[k][p] = b;
    const float uN = N / tensionResistance;
    ds.UtilBoltN[k][p] = uN;
    float uV;
    if (ds.Abstand == 0.0f) {
        ds.ResistanceBoltVy[k][p] = ds.BoltShearResistance[w][b][p] / ds.GammaMsVBolt[grade];
        uV = std::fabs(V) / ds.ResistanceBoltVy[k][p];
        ds.UtilBoltVy[k][p] = uV;
    } else {
        // Stand-off: the bolt bends as a cantilever of lever e + t/2
        // (mm to cm); its bending resistance (N m to kN cm) is reduced
        // by the tension it carries.
        ds.BoltMomentResistance[k][p] = (1.0f - N / tensionResistance) * ds.BoltBendingResistance[w][b][p] * 0.1f;
        ds.BoltLeverShearResistance[k][p] =
            ds.Einspanngrad * ds.BoltMomentResistance[k][p] / (0.1f * ds.Abstand + 0.05f * ds.Anbauteildicke);
        ds.ResistanceBoltVy[k][p] = ds.BoltLeverShearResistance[k][p] / ds.GammaMsVBolt[grade];
        uV = std::fabs(V) / ds.ResistanceBoltVy[k][p];
        ds.UtilBoltVyLever[k][p] = uV;
    }
    // Squares in double precision, the sum kept in single precision.
    const float interaction = static_cast<float>(static_cast<double>(uV) * uV + static_cast<double>(uN) * uN);
    const float larger = uN > uV ? uN : uV;
    return interaction <= 1.0f && larger <= 1.0f;
}

} // namespace

int CheckTBolt(DesignState& ds, Services& sv, DesignRunPass& pass)
{
    const int p = pass.p;
    for (int k = 1; k <= ds.AnzahlLast; ++k) {
        bool sized = false;
        int32_t loadSize = 0;
        ds.ProofBoltSize[k][p] = 0;
        for (int32_t b = ds.Durchmesser[p]; b <= pass.maxBoltSize; ++b) {
            if (ProveTBolt(ds, p, k, b)) {
                loadSize = b;
                sized = true;
                break;
            }
            if (ds.KonBerJ > 0) {
                if (!pass.boltSizeFixed) {
                    SetMaxBoltSize(ds, sv, p);
                    pass.maxBoltSize = static_cast<int32_t>(ds.RangeMax);
                    if (b + 1 <= pass.maxBoltSize) return b + 1;
                }
                loadSize = b;
                sized = true;
                break;
            }
        }
        // The size only grows from load to load; a load that no size carries
        // leaves it as it was.
        if (!pass.boltSizeFixed && sized && loadSize >= ds.Durchmesser[p]) ds.Durchmesser[p] = loadSize;
    }
    // The position is given one bolt, the size the loads have settled: a
    // later load may have raised it above the size an earlier load was tried
    // with, and a load no size carries was tried up to the largest. Every
    // load is proven with the bolt the position names, size and grade, so
    // that no proof stands for a bolt that is not installed.
    for (int k = 1; k <= ds.AnzahlLast; ++k)
        if (ds.ProofBoltSize[k][p] != ds.Durchmesser[p]) ProveTBolt(ds, p, k, ds.Durchmesser[p]);
    return 0;
}

void LimitBoltSizes(DesignState& ds, Services& sv, const DesignRunPass& pass)
{
    for (int q = 1; q <= 10; ++q) {
        SetMaxBoltSize(ds, sv, q);
        if (static_cast<float>(ds.Durchmesser[q]) > ds.RangeMax) ds.Durchmesser[q] = 0;
    }
    SetMinBoltSpacing(ds, pass.p, ds.Durchmesser[pass.p]);
}

DesignRunEnd RunDesignCalculation(DesignState& ds, Services& sv)
{
    // The arrangement shown on the load page decides which load counts hold.
    ReadLoadArrangement(ds, sv.pages);
    if (ValidateDesignState(ds, ValidationScope::DesignRun) != StateFault::None) {
        EndDesignRunOnInvalidState(ds, sv);
        return DesignRunEnd::InvalidInputs;
    }
    PrepareInputs(ds, sv);
    DesignRunPass run;
    SetUpRun(ds, sv, run);
    if (NothingToDesign(ds)) {
        EndDesignRunAtEntryTest(ds, sv);
        return DesignRunEnd::NothingLoaded;
    }
    // A sliding range cut to fit one profile stays cut for the profiles
    // after it, within this run only: the next run starts from the range
    // as entered again.
    const float enteredSliding = ds.VerschibDef;
    int p = run.firstProfile;
    do {
        RunProfilePass(ds, sv, run, p);
    } while (++p <= run.lastProfile);
    ds.VerschibDef = enteredSliding;
    const bool designed = FinishDesignRun(ds, sv, run);
    EndDesignRun(ds, sv);
    return designed ? DesignRunEnd::Designed : DesignRunEnd::InvalidInputs;
}

} // namespace brevanto
