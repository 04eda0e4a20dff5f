// Section 4 of the long form: tension. Steel failure of the anchor, of the
// connection anchor/channel, of the lips, of the T-bolt and flexure of the
// channel; then pull-out, the supplementary tension reinforcement (steel
// and anchorage) and the concrete cone at the decisive anchor.
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/ProofFigures.h"
#include "report/LongFormRows.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

using namespace longform;

namespace {

// A steel proof in tension: N_Ed, N_Rd = N_Rk / gamma, beta = N_Ed / N_Rd.
struct SteelProof {
    // Both keys are looked up through Text(): heading titles the proof and ref is passed to
    // ProofHeading with it.
    int heading, ref;       // text keys
    int number;             // anchor or load in the heading
    // Decides through UtilisationDecisive whether the rows are printed at all, and is printed as
    // it stands rather than divided again from the figures above it.
    float u;                // utilisation as the design run left it
    bool anchorSuper;       // the acting value is the anchor's (super "a")
    float acting;           // kN
    QString rd, rk, gamma;  // subscripts of the design and characteristic value and of gamma
    float rkValue, factor;  // characteristic value (kN) and partial factor
    // Passed to the formula beside rkValue and factor, so that the row is built with the
    // resistance behind the utilisation and not only with a fresh quotient.
    float design;           // the resistance the design run divided by (kN)
    // Used only by the unreduced row; a reduced one gets its symbols from ResistanceSymbols and
    // ignores this column.
    int slashX;             // "/" of the resistance row
    // Since 0 switches the reference off, text key 0 cannot be used here.
    int etaRef = 0;         // ETA reference of the resistance row, 0 none
    // The bolt proof passes " >" instead, because its suffix " **" brings its own leading space.
    QString greater = QStringLiteral(" > ");
    QString suffix;
    // Left empty by the other proofs, which then omit the row.
    QString bolt;           // the bolt whose table values the proof used, named on a row of its own
    LipSharing sharing;     // the lips' reduction by a close neighbouring T-bolt
};

// Prints the rows in the order action, bolt if named, resistance, lip reduction if there is one,
// utilisation. Nothing is calculated here: every figure comes from s, so the caller must fill it
// with values that belong to the same proof.
void AddSteelProof(LongForm& f, const SteelProof& s)
{
    ReportLayout& L = f.L;
    ProofHeading(f, Text(f, s.heading), s.number, Text(f, s.ref));
    // The heading is already out at this point, so a proof that does not decide still appears in
    // the section, followed by its note instead of the rows.
    if (!UtilisationDecisive(s.u)) {
        NotDecisive(f);
        return;
    }
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Ed"));
    // The superscript takes the same x as the subscript, so the two stand one above the other
    // behind the N.
    if (s.anchorSuper)
        Sup(L, 58, QStringLiteral("a"));
    Cell(L, 86, QStringLiteral("= ") + ProofForce(s.acting) + QStringLiteral(" kN"));

    if (!s.bolt.isEmpty()) {
        Row(L);
        Cell(L, 50, Text(f, 967) + s.bolt);
    }

    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, s.rd);
    // An exact comparison: 1 stands for no reduction, and any other value switches to the longer
    // formula and adds the row that explains the factor.
    const bool reduced = s.sharing.factor != 1.0f;
    if (reduced) {
        // With the extra factor the symbols need more room, so the numbers start at the x this
        // call returns instead of the fixed column 168.
        const int x = ResistanceSymbols(L, QStringLiteral("N"), s.rk, {}, s.gamma, true);
        Cell(L, x, ResistanceFormula(s.rkValue, s.factor, s.design, s.sharing.factor));
    } else {
        Cell(L, 86, QStringLiteral("= N"));
        Sub(L, 105, s.rk);
        Cell(L, s.slashX, QStringLiteral("/"));
        Symbol(L, 136, 'g', -4, 2);
        Sub(L, 142, s.gamma);
        Cell(L, 168, ResistanceFormula(s.rkValue, s.factor, s.design));
    }
    if (s.etaRef)
        Ref(L, Text(f, s.etaRef));
    // The digits for the factor are chosen from the same four numbers the resistance row was built
    // with, so the two rows have to be given identical arguments.
    if (reduced)
        LipSharingRow(f, s.sharing, LipSharingDigits(s.sharing.factor, s.rkValue, s.factor, s.design));

    Row(L);
    Cell(L, 50, QStringLiteral("ß"));
    Sub(L, 58, QStringLiteral("N"));
    Cell(L, 86, QStringLiteral("= N"));
    Sub(L, 105, QStringLiteral("Ed"));
    if (s.anchorSuper)
        Sup(L, 105, QStringLiteral("a"));
    Cell(L, 128, QStringLiteral("/ N"));
    Sub(L, 142, s.rd);
    Cell(L, 168, QStringLiteral("= ") + JudgedValue(s.u, f.ds.AllowedUtilisation));
    VerdictCells(f, s.u, s.greater, s.suffix);
}

// Flexure of the channel: the moments are held in kN mm and printed in
// kN cm. The block shows any utilisation above 0.
void AddFlexureProof(LongForm& f, int load)
{
    // The utilisation and both moments are stored per position; load only supplies the number in
    // the heading.
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float u = ds.UtilChannelFlexure[p];
    ProofHeading(f, Text(f, 821), load, Text(f, 894));
    // Zero and finite negative values end here. NaN also fails u > 0 but is not finite, so it goes
    // on to the rows and the verdict, as an infinite value does; a failed calculation is therefore
    // not reported as not decisive.
    if (!(u > 0.0f) && std::isfinite(u)) {
        NotDecisive(f);
        return;
    }
    // Ten millimetres make one centimetre: 1250 kN mm is printed as 125 kN cm.
    const double mEd = 0.1 * ds.ChannelFlexureMEd[p];
    const double mRk = 0.1 * ds.MRksflex[p];
    Row(L);
    Cell(L, 50, QStringLiteral("M"));
    Sub(L, 60, QStringLiteral("ed"));
    Cell(L, 86, QStringLiteral("= ") + F2(mEd) + QStringLiteral(" kNcm"));

    Row(L);
    Cell(L, 50, QStringLiteral("M"));
    Sub(L, 60, QStringLiteral("Rd,s,flex"));
    Cell(L, 96, QStringLiteral("= M"));
    Sub(L, 116, QStringLiteral("Rk,s,flex"));
    Cell(L, 153, QStringLiteral("/"));
    Symbol(L, 161, 'g', -4, 2);
    Sub(L, 167, QStringLiteral("Ms,flex"));
    // Unlike the steel proofs above, the design moment is divided out here for display. The
    // utilisation below still comes from the design run, so changing this quotient does not change
    // the verdict.
    Cell(L, 220, QStringLiteral("= ") + F2(mRk) + QStringLiteral(" kNcm / ") + F2(ds.GammaMsflex) + QStringLiteral(" = ")
                     + F2(mRk / ds.GammaMsflex) + QStringLiteral(" kNcm"));

    Row(L);
    Cell(L, 50, QStringLiteral("ß"));
    Sub(L, 58, QStringLiteral("N"));
    Cell(L, 86, QStringLiteral("= M"));
    Sub(L, 105, QStringLiteral("ed"));
    Cell(L, 118, QStringLiteral("/ M"));
    Sub(L, 135, QStringLiteral("Rd,s,flex"));
    Cell(L, 168, QStringLiteral("= ") + JudgedValue(u, ds.AllowedUtilisation));
    VerdictCells(f, u, QStringLiteral(" > "), {});
}

// Settles the bolt note first, then collects the figures of the decisive anchor k and the decisive
// load i, prints the four steel proofs and ends with flexure. k and i number different things:
// anchors for the steel and channel proofs, loads for lips, bolt and flexure.
void AddSteelFailure(LongForm& f)
{
    const DesignState& ds = f.ds;
    const int p = f.p, k = ds.DecisiveAnchor[p], i = ds.DecisiveLoad[p];

    // The bolt note of the expert report is decided by every long form.
    f.notes.boltDesignation = SpecialBoltDesignation(ds, p);
    f.notes.boltNote = !f.notes.boltDesignation.isEmpty();
    // Has to be set before the table below, because the bolt entry copies it.
    f.boltSuffix = f.notes.boltNote ? QStringLiteral(" **") : QString();

    // The bolt whose table values proved this load: the position's bolt.
    const TableBolt proven = LoadProofBolt(ds, p, i);

    // Utilisation, action and resistance of a proof are taken from one ProofFigures, so the three
    // printed values belong together.
    const ProofFigures steel = AnchorProofFigures(ds, p, k, AnchorProof::SteelN);
    const ProofFigures channel = AnchorProofFigures(ds, p, k, AnchorProof::ChannelN);
    const ProofFigures lips = LoadProofFigures(ds, p, i, LoadProof::LipsN);
    const ProofFigures bolt = LoadProofFigures(ds, p, i, LoadProof::BoltN);
    // The entries are filled by position, so a field added to or moved within SteelProof must be
    // followed in all four. Their order is the order of printing. The bolt's characteristic value
    // and partial factor come from the proven bolt, those of the other three from the design
    // state.
    const SteelProof proofs[] = {
        {817, 887, k, steel.utilisation, true, steel.action, QStringLiteral("Rd,s,a"), QStringLiteral("Rk,s,a"),
         QStringLiteral("Ms"), ds.NRksa[p], ds.GammaMsa, steel.resistance, 130, 0, QStringLiteral(" > "), {}, {}, {}},
        {818, 888, k, channel.utilisation, true, channel.action, QStringLiteral("Rd,s,c"), QStringLiteral("Rk,s,c"),
         QStringLiteral("Ms,ca"), ds.NRksc[p], ds.GammaMsca, channel.resistance, 130, 889, QStringLiteral(" > "), {}, {}, {}},
        {819, 890, i, lips.utilisation, false, lips.action, QStringLiteral("Rd,s,l"), QStringLiteral("Rk,s,l"),
         QStringLiteral("Ms,l"), ds.NRksl[p], ds.GammaMsl, lips.resistance, 128, 891, QStringLiteral(" > "), {}, {},
         LoadLipSharing(ds, p, i)},
        {820, 892, i, bolt.utilisation, false, bolt.action, QStringLiteral("Rd,s"), QStringLiteral("Rk,s"),
         QStringLiteral("Ms"), proven.nRk, proven.gammaMs, bolt.resistance, 128, 893, QStringLiteral(" >"), f.boltSuffix,
         BoltDesignation(proven.size, proven.grade), {}},
    };
    for (const SteelProof& s : proofs)
        AddSteelProof(f, s);
    AddFlexureProof(f, i);
}

// The common rows of the concrete proofs: N_Ed^a of the anchor proved.
void AnchorActingRow(LongForm& f, const QString& sub, bool anchorSuper, float action)
{
    ReportLayout& L = f.L;
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, sub);
    if (anchorSuper)
        Sup(L, 58, QStringLiteral("a"));
    Cell(L, 86, QStringLiteral("= ") + ProofForce(action) + QStringLiteral(" kN"));
}

// beta_N = N_Ed / N_Rd with the verdict.
void UtilisationRow(LongForm& f, float u, const QString& ed, bool anchorSuper, const QString& rd,
                    const QString& suffix)
{
    // Shared by pull-out, both reinforcement proofs and the cone. The ed and rd subscripts must
    // match those of the action and resistance rows above it, since they are what ties the
    // quotient to its figures.
    ReportLayout& L = f.L;
    Row(L);
    Cell(L, 50, QStringLiteral("ß"));
    Sub(L, 58, QStringLiteral("N"));
    Cell(L, 86, QStringLiteral("= N"));
    Sub(L, 104, ed);
    if (anchorSuper)
        Sup(L, 104, QStringLiteral("a"));
    Cell(L, 128, QStringLiteral("/ N"));
    Sub(L, 142, rd);
    Cell(L, 168, QStringLiteral("= ") + JudgedValue(u, f.ds.AllowedUtilisation));
    VerdictCells(f, u, QStringLiteral(" >"), suffix);
}

// Tension and utilisation belong to anchor k, while the resistance is one value for the whole
// position.
void AddPullOut(LongForm& f, int k)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float u = ds.UtilPulloutN[k][p];
    ProofHeading(f, Text(f, 823), k, Text(f, 895));
    if (!UtilisationDecisive(u)) {
        NotDecisive(f);
        return;
    }
    AnchorActingRow(f, QStringLiteral("Ed"), true, ds.AnchorTension[k][p]);
    // The factor of the concrete class the design run took, not of its
    // place in the list.
    const float psiC = ds.PullOutConcreteFactor[ConcreteClassTableIndex(ds)];
    // The stored resistance closes the formula row. With 20 kN, factors 1.5 and 1.4 and a partial
    // factor of 1.5, the row reads 20 * 1.5 * 1.4 / 1.5 = 28 kN.
    const float nRdp = ds.ResistancePulloutN[p];
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rd,p"));
    Cell(L, 86, QStringLiteral("= N"));
    Sub(L, 104, QStringLiteral("Rk,p"));
    Cell(L, 128, QStringLiteral("*"));
    Symbol(L, 136, 'y', -2, 0);
    Sub(L, 144, QStringLiteral("c"));
    Cell(L, 150, QStringLiteral("*"));
    Symbol(L, 158, 'y', -2, 0);
    Sub(L, 166, QStringLiteral("ucr,N"));
    Cell(L, 190, QStringLiteral("/"));
    Symbol(L, 196, 'g', -4, 2);
    Sub(L, 202, QStringLiteral("Mp"));
    Cell(L, 216, QStringLiteral("= ") + F2(ds.NRkp[p]) + QStringLiteral(" kN * ") + F2(psiC) + QStringLiteral(" * ")
                     + F2(ds.PsiUcrN) + QStringLiteral(" / ") + G(ds.GammaMc) + QStringLiteral(" = ") + ProofForce(nRdp)
                     + QStringLiteral(" kN"));
    Ref(L, Text(f, 896));
    UtilisationRow(f, u, QStringLiteral("Ed"), true, QStringLiteral("Rd,p"), {});
}

// Two independent proofs, steel and anchorage. Either may be not decisive without suppressing the
// other, and each may name a different anchor.
void AddTensionReinforcement(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    // Each proof names the anchor whose bars it decides, with that anchor's
    // tension: the anchor of the largest tension, unless the bars of
    // another anchor are used more (equal tensions keep the named anchor).
    const auto mostUsed = [&](const DesignState::PerPointProfile& u) {
        // Anchors are numbered from 1, so a stored 0 becomes 1 and a number beyond the last anchor
        // becomes the last. The inner max keeps the upper bound at 1 or more, because std::clamp
        // requires bounds in order even when the position has no anchors.
        int best = std::clamp<int>(ds.MaxAnchorTensionAnchor[p], 1, std::max<int>(1, ds.AnzahlAnker[p]));
        // The strict comparison lets an anchor take over only when it is used more. Starting from
        // anchor 2 with utilisations 0.5, 0.7 and 0.7, anchor 2 stays; with 0.8 at anchor 1,
        // anchor 1 is named.
        for (int j = 1; j <= ds.AnzahlAnker[p]; ++j)
            if (u[j][p] > u[best][p])
                best = j;
        return best;
    };
    const int steelAnchor = mostUsed(ds.UtilTensionReinfSteel);
    const int bondAnchor = mostUsed(ds.UtilTensionReinfAnchorage);
    // The marker of reinforcement the concrete did not need follows the
    // decisive anchor.
    const QString suffix =
        ds.ReinforcementProofOk[ds.DecisiveAnchor[p]][p] == 1.0f ? QStringLiteral(" **") : QString();

    // Steel of the bars.
    const float uSteel = ds.UtilReinforcementSteelN[p];
    ProofHeading(f, Text(f, 824), steelAnchor, Text(f, 919));
    // No return here, as the anchorage proof must still follow.
    if (!UtilisationDecisive(uSteel)) {
        NotDecisive(f);
    } else {
        AnchorActingRow(f, QStringLiteral("Ed,re"), false, ds.AnchorTension[steelAnchor][p]);
        // Stored in N and printed in kN. For n = 2, 12 mm bars and 500 N/mm² the formula gives 2 *
        // 2 * 12² * 3.14 / 4 * 500, about 226 195 N or 226.19 kN.
        const double nRk = 0.001 * ds.TensionReinfNRk[p];
        Row(L);
        Cell(L, 50, QStringLiteral("N"));
        Sub(L, 58, QStringLiteral("Rk,re"));
        Cell(L, 86, QStringLiteral("= n * 2 * ds² * "));
        Symbol(L, 152, 'p', -5, 3);
        Cell(L, 160, QStringLiteral(" / 4 * F "));
        Sub(L, 193, QStringLiteral("yk"));
        Cell(L, 204, QStringLiteral("= ") + G(ds.AnzAnker[p]) + QStringLiteral(" * 2 * ") + Fd(ds.DurchmesBug[p], 0)
                         + QStringLiteral("² * ") + F2(ds.Pi) + QStringLiteral(" / 4 * ") + G(ds.FykReinforcement)
                         + QStringLiteral(" = ") + F2(nRk) + QStringLiteral(" kN"));
        Row(L);
        Cell(L, 50, QStringLiteral("N"));
        Sub(L, 58, QStringLiteral("Rd,re"));
        Cell(L, 86, QStringLiteral("= N"));
        Sub(L, 104, QStringLiteral("Rk,re"));
        Cell(L, 128, QStringLiteral("/"));
        Symbol(L, 134, 'g', -4, 2);
        Sub(L, 140, QStringLiteral("Ms,re"));
        // The divisor joins the partial factor with the step from N to kN: 226 195 / (1000 * 1.15)
        // gives 196.69 kN.
        Cell(L, 168, QStringLiteral("= ") + F2(nRk) + QStringLiteral(" kN  / ") + F2(ds.GammaMsReinf)
                         + QStringLiteral(" = ") + F2(ds.TensionReinfNRk[p] / (1000.0 * ds.GammaMsReinf))
                         + QStringLiteral(" kN"));
        Ref(L, Text(f, 920));
        UtilisationRow(f, uSteel, QStringLiteral("Ed,re"), false, QStringLiteral("Rd,re"), suffix);
    }

    // Anchorage of the bars, with the bond the reinforcement page set for
    // the design.
    const float uBond = ds.UtilReinforcementAnchorageN[p];
    ProofHeading(f, Text(f, 825), bondAnchor, Text(f, 919));
    if (!UtilisationDecisive(uBond)) {
        NotDecisive(f);
        return;
    }
    AnchorActingRow(f, QStringLiteral("Ed,re"), false, ds.AnchorTension[bondAnchor][p]);
    const int c = ConcreteClassTableIndex(ds);
    // Moderate bond reads the table of poor bond strengths and every other setting the good one,
    // both at the index of the same concrete class.
    const float fbd = ds.TensionReinforcementBond == BondCondition::Moderate ? ds.BondStrengthPoor[c]
                                                                               : ds.BondStrengthGood[c];
    // Only a shape value of exactly 1 earns the 0.7. It stands in the denominator, so it raises
    // the resistance: 69.37 kN without it becomes 99.09 kN.
    const double hook = ds.Bugelform[p] == 1.0f ? 0.7 : 1.0;
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rd,a"));
    Cell(L, 86, QStringLiteral("= n * 2 * ds * "));
    Symbol(L, 150, 'p', -5, 3);
    Cell(L, 160, QStringLiteral(" * l"));
    Sub(L, 174, QStringLiteral("1"));
    Cell(L, 178, QStringLiteral(" / k"));
    Cell(L, 193, QStringLiteral(" * f"));
    Sub(L, 208, QStringLiteral("bd"));
    Cell(L, 222, QStringLiteral("= ") + G(ds.AnzAnker[p]) + QStringLiteral(" * 2 * ") + Fd(ds.DurchmesBug[p], 0)
                     + QStringLiteral(" * ") + F2(ds.Pi) + QStringLiteral(" * ") + Fd(ds.zbzLb[p], 0)
                     + QStringLiteral(" / ") + Fd(hook, 1) + QStringLiteral(" * ") + G(fbd) + QStringLiteral(" = ")
                     + F2(0.001 * ds.TensionReinfNRda[p]) + QStringLiteral(" kN"));
    Ref(L, Text(f, 921));
    UtilisationRow(f, uBond, QStringLiteral("Ed,re"), false, QStringLiteral("Rd,a"), suffix);
}

} // namespace

// Calculates 8.5 * alpha_ch * sqrt(fck) * hef^1.5 in N and turns it into kN. With hef = 100 mm,
// fck = 25 N/mm² and alpha_ch = 1 that is 1000 * 5 * 8.5 * 0.001 = 42.5 kN. The printed row, the
// cone proof and ConeResistance all start from this value, so a change here reaches all three.
double longform::BasicConeResistance(const DesignState& ds, int p)
{
    const double hef = ds.EffectiveEmbedmentDepth[p];
    const double fck = ds.ConcreteCubeStrength[ds.Betongute];
    return std::pow(hef, 1.5) * (std::pow(fck, 0.5) * (8.5 * ds.AlphaCh[p])) * 0.001;
}

// Leaves its row open, so the caller can still set a reference beside it, as the cone proof does.
// superX places the last exponent, the one behind the embedment depth.
void longform::AddBasicConeRow(LongForm& f, int superX)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const double n0 = BasicConeResistance(ds, p);
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rk,c"));
    Sup(L, 58, QStringLiteral("0"));
    // The 8,5 here and in the number cell below is plain text and must be kept equal to the
    // constant in BasicConeResistance.
    Cell(L, 86, QStringLiteral("= 8,5 * "));
    Symbol(L, 118, 'a', 0, 0, true);
    Sub(L, 128, QStringLiteral("ch"));
    Cell(L, 138, QStringLiteral(" * f"));
    Sub(L, 154, QStringLiteral("ck,cube"));
    Sup(L, 154, QStringLiteral("0,5"));
    Cell(L, 180, QStringLiteral(" * h"));
    Sub(L, 198, QStringLiteral("ef"));
    Sup(L, 198, QStringLiteral("1,5"));
    Cell(L, 208, QStringLiteral(" = 8,5 * ") + F2(ds.AlphaCh[p]) + QStringLiteral(" * ")
                     + F2(ds.ConcreteCubeStrength[ds.Betongute]));
    // Exponents are separate items at a fixed x rather than measured from the text, so a longer
    // number or a changed format in front of them calls for a new position.
    Sup(L, 304, QStringLiteral("0,5"));
    Cell(L, 320, QStringLiteral(" * ") + F2(ds.EffectiveEmbedmentDepth[p]));
    Sup(L, superX, QStringLiteral("1,5"));
    Cell(L, 370, QStringLiteral(" = ") + F2(n0) + QStringLiteral(" kN"));
}

double longform::ConeResistance(const DesignState& ds, int p, int k)
{
    return BasicConeResistance(ds, p) * ds.PsiChSN[p] * ds.PsiChCN[k][p] * ds.PsiChEN[p] * ds.PsiReN[p]
           * ds.PsiUcrN;
}

namespace {

// Prints the basic resistance, then the symbols of the design resistance and, on a row of their
// own, the numbers for them.
void AddCone(LongForm& f, int k)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float u = ds.UtilConeN[k][p];
    ProofHeading(f, Text(f, 826), k, Text(f, 897));
    if (!UtilisationDecisive(u)) {
        NotDecisive(f);
        return;
    }
    AnchorActingRow(f, QStringLiteral("Ed"), true, ds.AnchorTension[k][p]);
    AddBasicConeRow(f, 356);
    Ref(L, Text(f, 898));

    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rd,c"));
    Cell(L, 86, QStringLiteral("= N"));
    Sub(L, 106, QStringLiteral("Rk,c"));
    Sup(L, 106, QStringLiteral("0"));
    // Each entry holds the columns of the star, the Greek letter and the subscript. The order s,N,
    // c,N, e,N, re,N, ucr,N must match the numbers printed below, and a further factor would also
    // have to enter ConeResistance.
    const struct { int star, greek; char latin; int dy, size, sub; const char* text; } factors[] = {
        {128, 136, 'a', 0, 1, 144, "s,N"}, {160, 168, 'a', 0, 1, 178, "c,N"}, {194, 202, 'a', 0, 1, 212, "e,N"},
        {228, 236, 'y', -2, 0, 246, "re,N"}, {262, 270, 'y', -2, 0, 280, "ucr,N"}};
    for (const auto& c : factors) {
        Cell(L, c.star, QStringLiteral("*"));
        Symbol(L, c.greek, c.latin, c.dy, c.size);
        Sub(L, c.sub, QString::fromLatin1(c.text));
    }
    Cell(L, 300, QStringLiteral(" / "));
    Symbol(L, 308, 'g', -4, 2);
    Sub(L, 314, QStringLiteral("Mc"));
    Ref(L, Text(f, 899));

    const double n0 = BasicConeResistance(ds, p);
    // The result is the design run's value for this anchor, not the product of the rounded factors
    // shown in front of it.
    const float nRdc = ds.ResistanceConeN[k][p];
    Row(L);
    Cell(L, 86, QStringLiteral("= ") + F2(n0) + QStringLiteral(" kN * ") + F2(ds.PsiChSN[p]) + QStringLiteral(" * ")
                    + F2(ds.PsiChCN[k][p]) + QStringLiteral(" * ") + F2(ds.PsiChEN[p]) + QStringLiteral(" * ")
                    + F2(ds.PsiReN[p]) + QStringLiteral(" * ") + F2(ds.PsiUcrN) + QStringLiteral(" / ")
                    + F2(ds.GammaMc) + QStringLiteral(" = ") + ProofForce(nRdc) + QStringLiteral(" kN"));
    UtilisationRow(f, u, QStringLiteral("Ed"), true, QStringLiteral("Rd,c"), {});
}

} // namespace

// Prints the steel proofs first, then the concrete ones under a second sub-heading, all for the
// decisive anchor of the position except where a proof names its own load or anchor.
void AddLongFormTension(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int S = L.ReportBaseFontSize;
    const int k = ds.DecisiveAnchor[f.p];

    // The heading, the sub-heading and the first proof's heading stay
    // together.
    KeepTogether(L, 4 * (S + 2 * L.ReportLineGap));
    Row(L);
    // Raised once, before any heading is written, so that this heading and both sub-headings carry
    // the same section number.
    f.section += 1;
    Bold(L, 0, I(f.section) + Text(f, 815), 2);
    Row(L);
    Bold(L, 0, I(f.section) + Text(f, 816), 2);
    AddSteelFailure(f);

    L.CheckPageBreak();
    // The gap is added before the room is reserved, so the reservation counts from where the
    // sub-heading will stand. That heading is set at the cursor directly, without a Row of its
    // own.
    L.ReportCursorY += 3 * S;
    KeepTogether(L, 3 * (S + 2 * L.ReportLineGap));
    Bold(L, 0, I(f.section) + Text(f, 822), 2);
    AddPullOut(f, k);
    // The cone proof follows whether or not reinforcement is enabled.
    if (ds.ZbewehrungEnable == 1)
        AddTensionReinforcement(f);
    AddCone(f, k);
    // A cone the tension reinforcement carries says so under its proof.
    if (ReinforcementCarriesTension(ds, f.p, k)) {
        // Reached even when AddCone stopped at its not-decisive note, so the remark can stand
        // under either form of the proof.
        Row(L);
        Cell(L, 50, Text(f, 969));
    }
}

} // namespace brevanto
