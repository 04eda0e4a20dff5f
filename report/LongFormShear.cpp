// Section 5 of the long form: shear. Steel failure of the anchor, of the
// connection anchor/channel, of the lips and of the T-bolt (with the lever
// arm of a stand-off); then pry-out, concrete edge failure towards each of
// the four edges and the supplementary reinforcement at the anchor.
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/ProofFigures.h"
#include "report/LongFormRows.h"

#include <cmath>
#include <iterator>

namespace brevanto {

using namespace longform;

namespace {

// V (sub, super) at x, as the rows write a shear symbol.
void ShearSymbol(ReportLayout& L, int x, const QString& sub, const QString& sup, int subX)
{
    // Writes into the current row. Subscript and superscript share subX, so they stand one above
    // the other behind the letter.
    Cell(L, x, QStringLiteral("V"));
    Sub(L, subX, sub);
    if (!sup.isEmpty())
        Sup(L, subX, sup);
}

// The acting shear row: V_Ed with its superscript = value kN.
void ActingShearRow(ReportLayout& L, const QString& sup, float value)
{
    // Starts its own row, so a caller must not call Row first.
    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Ed"), sup, 58);
    Cell(L, 86, QStringLiteral("= ") + ProofForce(value) + QStringLiteral(" kN"));
}

// The utilisation row ß = X_Ed / X_Rd = u with the verdict.
struct BetaRow {
    // The defaults describe a shear proof; the reinforcement proofs switch the letters to N. An
    // empty superscript is left out of the row altogether.
    QString symbol = QStringLiteral("V"); // quotient's letter
    QString betaSub = QStringLiteral("V"), betaSup;
    QString ed = QStringLiteral("Ed"), edSup;
    QString rd, rdSup;
    QString greater = QStringLiteral(" > ");
    QString suffix;
    int signX = 220, limitX = 228;
};

void AddBetaRow(LongForm& f, float u, const BetaRow& b)
{
    // The quotient is written in symbols only. Its value u comes ready from the design state, and
    // the same u goes to the printed figure and to the verdict, so both judge one number against
    // one limit.
    ReportLayout& L = f.L;
    Row(L);
    Cell(L, 50, QStringLiteral("ß"));
    Sub(L, 58, b.betaSub);
    if (!b.betaSup.isEmpty())
        Sup(L, 58, b.betaSup);
    Cell(L, 86, QStringLiteral("= ") + b.symbol);
    Sub(L, 104, b.ed);
    if (!b.edSup.isEmpty())
        Sup(L, 104, b.edSup);
    Cell(L, 128, QStringLiteral("/ ") + b.symbol);
    Sub(L, 142, b.rd);
    if (!b.rdSup.isEmpty())
        Sup(L, 142, b.rdSup);
    Cell(L, 168, QStringLiteral("= ") + JudgedValue(u, f.ds.AllowedUtilisation));
    VerdictCells(f, u, b.greater, b.suffix, b.signX, b.limitX);
}

// V_Rd = V_Rk / gamma = ... with the ETA reference; `design` is the
// resistance the design run divided by (see ResistanceFormula).
void ShearResistanceRow(LongForm& f, const QString& rd, const QString& rk, const QString& sup, const QString& gamma,
                        float rkValue, float factor, float design, int ref, const LipSharing& sharing = {})
{
    ReportLayout& L = f.L;
    Row(L);
    ShearSymbol(L, 50, rd, sup, 58);
    // A factor of exactly 1.0 means no reduction. ResistanceFormula makes the same test, so the
    // symbols and the numbers either both show the factor or both omit it.
    const bool reduced = sharing.factor != 1.0f;
    const int x = ResistanceSymbols(L, QStringLiteral("V"), rk, sup, gamma, reduced);
    Cell(L, x, (reduced ? QString() : QStringLiteral(" ")) + ResistanceFormula(rkValue, factor, design, sharing.factor));
    // The reference has to be written before LipSharingRow, which moves the cursor on to further
    // rows.
    Ref(L, Text(f, ref));
    // The digits are computed from the same four values as inside ResistanceFormula, so the factor
    // appears with equal decimals in the resistance row and in the row that explains it.
    if (reduced)
        LipSharingRow(f, sharing, LipSharingDigits(sharing.factor, rkValue, factor, design));
}

void AddBoltShear(LongForm& f, int i)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float u = ds.UtilBoltVy[i][p], uLever = ds.UtilBoltVyLever[i][p];
    ProofHeading(f, Text(f, 834), i, Text(f, 903));
    // Either utilisation can open the block. Which one is then shown depends on the stand-off
    // below: u without one, uLever with one.
    if (!UtilisationDecisive(u) && !UtilisationDecisive(uLever)) {
        NotDecisive(f);
        return;
    }
    // The figures supply the action and the final resistance for both branches; the characteristic
    // values are read from the design state in each branch.
    const ProofFigures shear = LoadProofFigures(ds, p, i, LoadProof::BoltVy);
    // The bolt whose table values proved this load.
    const TableBolt proven = LoadProofBolt(ds, p, i);
    Row(L);
    Cell(L, 50, Text(f, 967) + BoltDesignation(proven.size, proven.grade));
    ActingShearRow(L, QStringLiteral("y"), shear.action);
    const int w = ds.Werkstoffgute, size = proven.size;
    const float gammaV = ds.GammaMsVBolt[proven.grade];
    // Exactly zero means no stand-off: the table resistance of the bolt is shown and the method
    // ends here. Any other value goes on to the bending rows with the lever arm.
    if (ds.Abstand == 0.0f) {
        ShearResistanceRow(f, QStringLiteral("Rd,s"), QStringLiteral("Rk,s"), {}, QStringLiteral("Ms"),
                           ds.BoltShearResistance[w][size][p], gammaV, shear.resistance, 904);
        BetaRow b;
        b.betaSup = QStringLiteral("y");
        b.edSup = QStringLiteral("y");
        b.rd = QStringLiteral("Rd,s");
        b.rdSup = QStringLiteral("y");
        b.greater = QStringLiteral(" >");
        b.suffix = f.boltSuffix;
        AddBetaRow(f, u, b);
        return;
    }

    // Stand-off: the bending resistance reduced by the bolt's tension, the
    // shear the bolt carries over the lever e + t/2 (in cm).
    const double nRd = static_cast<double>(proven.nRk) / proven.gammaMs;
    // Both values are taken as stored and already contain the reductions that the next rows spell
    // out; these rows print the calculation and do not repeat it.
    const float mRk = ds.BoltMomentResistance[i][p];
    const float vRk = ds.BoltLeverShearResistance[i][p];
    Row(L);
    Cell(L, 50, QStringLiteral("M"));
    Sub(L, 62, QStringLiteral("Rk,s"));
    Sup(L, 62, QStringLiteral("y"));
    Cell(L, 86, QStringLiteral("= M"));
    Sub(L, 106, QStringLiteral("Rk,s"));
    Sup(L, 106, QStringLiteral("0"));
    Cell(L, 128, QStringLiteral("* ( 1 - N"));
    Sub(L, 168, QStringLiteral("Ed"));
    Cell(L, 178, QStringLiteral(" / N"));
    Sub(L, 196, QStringLiteral("Rd,s"));
    // The factor 0.1 turns Nm into kNcm, while mRk is already in kNcm. Example: a table value of
    // 60 Nm prints as 6.00 kNcm; with 5.00 kN of tension against 20.00 kN, 6.00 * (1 - 0.25) gives
    // 4.50 kNcm.
    Cell(L, 214, QStringLiteral(" ) = ") + F2(0.1 * ds.BoltBendingResistance[w][size][p])
                     + QStringLiteral(" kNcm * ( 1 - ") + F2(ds.KraftN[p][i]) + QStringLiteral(" / ") + F2(nRd)
                     + QStringLiteral(" ) = ") + F2(mRk) + QStringLiteral(" kNcm"));
    Ref(L, Text(f, 904));

    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Rk,s"), QStringLiteral("y"), 58);
    Cell(L, 86, QStringLiteral("= "));
    Symbol(L, 96, 'a', -3, 3);
    Sub(L, 110, QStringLiteral("M"));
    Cell(L, 116, QStringLiteral(" * M"));
    Sub(L, 138, QStringLiteral("Rk,s"));
    Sup(L, 138, QStringLiteral("y"));
    Cell(L, 158, QStringLiteral("/ ( e + t / 2) = "));
    // Stand-off and fixture thickness are in mm: 0.1 converts to cm, and 0.05 converts and halves
    // at once. Example: e = 30 and t = 10 give 3.00 + 0.50 = 3.50 cm; with a factor of 2.00 and
    // 4.50 kNcm the shear is 9.00 / 3.50 = 2.57 kN.
    Cell(L, 220, F2(ds.Einspanngrad) + QStringLiteral(" * ") + F2(mRk) + QStringLiteral(" kNcm / ( ")
                     + F2(0.1 * ds.Abstand) + QStringLiteral(" + ") + F2(0.05 * ds.Anbauteildicke)
                     + QStringLiteral(" ) cm = ") + F2(vRk) + QStringLiteral("kN"));
    Ref(L, Text(f, 904));

    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Rd,s"), QStringLiteral("y"), 58);
    Cell(L, 86, QStringLiteral("= V"));
    Sub(L, 104, QStringLiteral("Rk,s"));
    Cell(L, 128, QStringLiteral("/"));
    Symbol(L, 136, 'g', -4, 2);
    Sub(L, 142, QStringLiteral("Ms"));
    // Starts from the lever shear of the row above instead of the table resistance, and ends in
    // the resistance that belongs to this load's proof.
    Cell(L, 168, QStringLiteral(" ") + ResistanceFormula(vRk, gammaV, shear.resistance));
    Ref(L, Text(f, 904));

    BetaRow b;
    b.betaSup = QStringLiteral("y");
    b.edSup = QStringLiteral("y");
    b.rd = QStringLiteral("Rd,s");
    b.rdSup = QStringLiteral("y");
    b.greater = QStringLiteral(" >");
    // Sign and limit both move 10 to the left of their defaults, keeping the distance of 8 between
    // them.
    b.signX = 210;
    b.limitX = 218;
    AddBetaRow(f, uLever, b);
}

void AddSteelFailure(LongForm& f)
{
    // Two indices run through this block: k numbers the decisive anchor for the proofs of anchor
    // and channel connection, i the decisive load for the proofs of lips and T-bolt. Mixing them
    // would print the figures of another position under the heading.
    const DesignState& ds = f.ds;
    const int p = f.p, k = ds.DecisiveAnchor[p], i = ds.DecisiveLoad[p];

    // The anchor and both proofs along the channel never decide.
    ProofHeading(f, Text(f, 829), k);
    NotDecisive(f);

    const float uChannel = ds.UtilAnchorChannelVy[k][p];
    ProofHeading(f, Text(f, 830), k);
    if (!UtilisationDecisive(uChannel)) {
        NotDecisive(f);
    } else {
        // The action here is the shear of the anchor, not of a load, hence the superscript ay; the
        // lips and the bolt below take theirs from LoadProofFigures.
        ActingShearRow(f.L, QStringLiteral("ay"), ds.AnchorShearY[k][p]);
        ShearResistanceRow(f, QStringLiteral("Rd,s,c"), QStringLiteral("Rk,s,c"), QStringLiteral("y"),
                           QStringLiteral("Ms"), ds.VRksc[p], ds.GammaMscaShear, ds.ResistanceAnchorChannelVy[p], 900);
        BetaRow b;
        b.betaSup = QStringLiteral("y");
        b.edSup = QStringLiteral("ay");
        b.rd = QStringLiteral("Rd,s,c");
        b.rdSup = QStringLiteral("y");
        b.greater = QStringLiteral(" >");
        AddBetaRow(f, uChannel, b);
    }

    ProofHeading(f, Text(f, 831), k);
    NotDecisive(f);

    const float uLips = ds.UtilLipsVy[i][p];
    ProofHeading(f, Text(f, 832), i, Text(f, 901));
    if (!UtilisationDecisive(uLips)) {
        NotDecisive(f);
    } else {
        const ProofFigures lips = LoadProofFigures(ds, p, i, LoadProof::LipsVy);
        ActingShearRow(f.L, QStringLiteral("y"), lips.action);
        // Of the proofs in this section, this one alone passes a lip sharing. When a close
        // neighbouring bolt reduces the lips, the row grows by the factor and the explaining rows
        // follow before the utilisation.
        ShearResistanceRow(f, QStringLiteral("Rd,s,l"), QStringLiteral("Rk,s,l"), QStringLiteral("y"),
                           QStringLiteral("Ms,l"), ds.VRksl[p], ds.GammaMsl, lips.resistance, 902,
                           LoadLipSharing(ds, p, i));
        BetaRow b;
        b.betaSup = QStringLiteral("y");
        b.edSup = QStringLiteral("y");
        b.rd = QStringLiteral("Rd,s,l");
        b.rdSup = QStringLiteral("y");
        b.greater = QStringLiteral(" >");
        AddBetaRow(f, uLips, b);
    }

    ProofHeading(f, Text(f, 833), i);
    NotDecisive(f);

    AddBoltShear(f, i);
}

// The three rows of the acting shear at an anchor: V_Ed^ay, ^ax (none) and
// the resultant ^a.
void AnchorShearRows(LongForm& f, float vy, const QString& zero, bool continueRow)
{
    // With continueRow set, the first line goes into a row the caller has already started;
    // starting another would leave an empty one. The component along the channel is zero, so the
    // resultant repeats vy instead of being calculated.
    ReportLayout& L = f.L;
    if (!continueRow)
        Row(L);
    ShearSymbol(L, 50, QStringLiteral("Ed"), QStringLiteral("ay"), 58);
    Cell(L, 86, QStringLiteral("= ") + ProofForce(vy) + QStringLiteral(" kN"));
    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Ed"), QStringLiteral("ax"), 58);
    Cell(L, 86, QStringLiteral("= ") + zero + QStringLiteral(" kN"));
    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Ed"), QStringLiteral("a"), 58);
    Cell(L, 86, QStringLiteral("= ") + ProofForce(vy) + QStringLiteral(" kN"));
}

void AddPryOut(LongForm& f, int a)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float u = ds.UtilPryout[a][p];
    ProofHeading(f, Text(f, 836), a, Text(f, 905));
    if (!UtilisationDecisive(u)) {
        NotDecisive(f);
        return;
    }
    AnchorShearRows(f, ds.AnchorShearY[a][p], F2(0.0), false);
    // The reference after this call lands on the row that AddBasicConeRow has just written, so
    // nothing may advance the cursor between the two.
    AddBasicConeRow(f, 360);
    Ref(L, Text(f, 906));

    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rk,c"));
    Cell(L, 86, QStringLiteral("= N"));
    Sub(L, 106, QStringLiteral("Rk,c"));
    Sup(L, 106, QStringLiteral("0"));
    // Each entry holds the x positions of the star, the Greek letter and its subscript. The order
    // has to match the figures in the next row, which follow as s,N, c,N, e,N, re,N and ucr,N.
    const struct { int star, greek; char latin; int dy, sub; const char* text; } factors[] = {
        {128, 136, 'a', 0, 144, "s,N"}, {160, 168, 'a', 0, 178, "c,N"}, {194, 202, 'a', 0, 212, "e,N"},
        {228, 236, 'y', -2, 246, "re,N"}, {262, 270, 'y', -2, 280, "ucr,N"}};
    for (const auto& c : factors) {
        Cell(L, c.star, QStringLiteral("*"));
        Symbol(L, c.greek, c.latin, c.dy, 0);
        Sub(L, c.sub, QString::fromLatin1(c.text));
    }
    Ref(L, Text(f, 907));

    // The two cone resistances are calculated again for printing, while the pry-out resistance is
    // the stored one that the proof used. Example for the last step: 2.00 * 30.00 kN / 1.50 =
    // 40.00 kN.
    const double n0 = BasicConeResistance(ds, p);
    const double nRkc = ConeResistance(ds, p, a);
    const float vRdcp = ds.ResistancePryout[a][p];
    Row(L);
    Cell(L, 86, QStringLiteral("= ") + F2(n0) + QStringLiteral(" kN * ") + F2(ds.PsiChSN[p]) + QStringLiteral(" * ")
                    + F2(ds.PsiChCN[a][p]) + QStringLiteral(" * ") + F2(ds.PsiChEN[p]) + QStringLiteral(" * ")
                    + F2(ds.PsiReN[p]) + QStringLiteral(" * ") + F2(ds.PsiUcrN) + QStringLiteral(" = ") + F2(nRkc)
                    + QStringLiteral(" kN"));

    Row(L);
    Cell(L, 50, QStringLiteral("V"));
    Sub(L, 58, QStringLiteral("Rd,cp"));
    Cell(L, 86, QStringLiteral("= k"));
    Sub(L, 106, QStringLiteral("5"));
    Cell(L, 128, QStringLiteral("*"));
    Cell(L, 136, QStringLiteral("N"));
    Sub(L, 144, QStringLiteral("Rk,c"));
    Cell(L, 170, QStringLiteral("/"));
    Symbol(L, 178, 'g', -4, 2);
    Sub(L, 188, QStringLiteral("Mc"));
    Cell(L, 204, QStringLiteral(" = ") + F2(ds.PryOutFactor) + QStringLiteral(" * ") + F2(nRkc)
                     + QStringLiteral(" kN / ") + F2(ds.GammaMc) + QStringLiteral(" = ") + ProofForce(vRdcp)
                     + QStringLiteral(" kN"));
    Ref(L, Text(f, 908));

    BetaRow b;
    b.edSup = QStringLiteral("a");
    b.rd = QStringLiteral("Rd,cp");
    b.greater = QStringLiteral(" >");
    AddBetaRow(f, u, b);
}

// Concrete edge failure of anchor a towards an edge: `edge` 1 the edge
// across the channel in the direction of the shear, 2 c2,1, 3 c2,2; c the
// edge distance; factor psi_a,V (1.0 across, 2.5 towards a channel end).
void AddEdgeFailureProof(LongForm& f, int a, int edge, float c, float factor)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    // The basic resistance is rebuilt here for display, with 0.001 turning N into kN. Example: a
    // cube strength of 25, a profile factor of 2.5 and c = 100 give 5 * 2.5 * 1000 * 0.001 = 12.50
    // kN.
    const double fck = ds.ConcreteCubeStrength[ds.Betongute];
    const double v0 = std::pow(fck, 0.5) * ds.PsiReVProfile[p] * std::pow(static_cast<double>(c), 1.5) * 0.001;
    const float alphaH = ds.PsiChHV[p];
    // The corner factor depends on the edge and the anchor. The spacing factor is stored per
    // profile for the edge across the channel, while both channel ends share a single value.
    const float alphaC = edge == 1 ? ds.PsiChCVC1[a][p] : edge == 2 ? ds.PsiChCVC21[a][p] : ds.PsiChCVC22[a][p];
    const float alphaS = edge == 1 ? ds.PsiChSV[p] : ds.PsiChSVEnd;
    // The edge number is also the index into the stored results, so it must stay within 1 to 3 and
    // agree with the numbering of the design state.
    const float vRdc = ds.ResistanceEdgeFailure[a][edge][p];

    // The caller has already started the row, so the first shear line continues it.
    AnchorShearRows(f, ds.AnchorShearY[a][p], QStringLiteral("0,00"), true);

    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Rk,c"), QStringLiteral("0"), 58);
    Cell(L, 86, QStringLiteral("= ("));
    Symbol(L, 98, 'a', 0, 0, true);
    Sub(L, 108, QStringLiteral("p"));
    Cell(L, 114, QStringLiteral("*"));
    Symbol(L, 120, 'y', 0, 0);
    Sub(L, 130, QStringLiteral("re,V"));
    Cell(L, 144, QStringLiteral(" ) * f"));
    Sub(L, 166, QStringLiteral("ck,cube"));
    Sup(L, 166, QStringLiteral("0,5"));
    Cell(L, 194, QStringLiteral("* c"));
    Sub(L, 208, edge == 1 ? QStringLiteral("1") : edge == 2 ? QStringLiteral("2,1") : QStringLiteral("2,2"));
    Sup(L, 208, QStringLiteral("1,5"));
    // One stored figure stands for the product of alpha_p and psi_re,V that the symbols show in
    // brackets.
    Cell(L, 220, QStringLiteral("= ") + F2(ds.PsiReVProfile[p]) + QStringLiteral(" * ") + F2(fck));
    Sup(L, 290, QStringLiteral("0,5"));
    Cell(L, 304, QStringLiteral("* ") + F2(c));
    Sup(L, 344, QStringLiteral("1,5"));
    Cell(L, 358, QStringLiteral("= ") + F2(v0) + QStringLiteral(" kN"));

    Row(L);
    ShearSymbol(L, 50, QStringLiteral("Rd,c"), {}, 58);
    Cell(L, 86, QStringLiteral("= "));
    ShearSymbol(L, 94, QStringLiteral("Rk,c"), QStringLiteral("0"), 104);
    // The order s, c, h, a has to match the figures in the next row. Example: 12.50 kN * 0.90 *
    // 1.00 * 1.00 * 2.50 / 1.50 = 18.75 kN.
    const struct { int star, greek; char latin; bool blank; int sub; const char* text; } factors[] = {
        {122, 128, 'a', true, 140, "s,V"}, {156, 162, 'a', true, 174, "c,V"}, {190, 196, 'a', true, 208, "h,V"},
        {224, 234, 'y', false, 244, "a,V"}};
    for (const auto& e : factors) {
        Cell(L, e.star, QStringLiteral("*"));
        Symbol(L, e.greek, e.latin, 0, 0, e.blank);
        Sub(L, e.sub, QString::fromLatin1(e.text));
    }
    Cell(L, 260, QStringLiteral("/"));
    Symbol(L, 270, 'g', 0, 2);
    Sub(L, 276, QStringLiteral("Mc"));

    Row(L);
    Cell(L, 86, QStringLiteral("= ") + F2(v0) + QStringLiteral(" kN * ") + F2(alphaS) + QStringLiteral(" * ")
                    + F2(alphaC) + QStringLiteral(" * ") + F2(alphaH) + QStringLiteral(" * ") + F2(factor)
                    + QStringLiteral(" / ") + F2(ds.GammaMc) + QStringLiteral(" = ") + ProofForce(vRdc) + QStringLiteral(" kN"));

    BetaRow b;
    b.edSup = QStringLiteral("a");
    b.rd = QStringLiteral("Rd,c");
    // There is no test for a decisive utilisation here, unlike in the pry-out proof; the edge's
    // flag in AddConcreteFailure has already settled that the proof is printed.
    AddBetaRow(f, ds.UtilEdgeFailure[a][edge][p], b);
}

void AddShearReinforcement(LongForm& f, int a)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    // The mark is looked up for the anchor passed in and goes behind the verdict of both proofs
    // below. The number in their headings comes from ShearReinfAnchor.
    const QString suffix = ds.ReinforcementProofOk[a][p] == 1.0f ? QStringLiteral(" **") : QString();
    const int anchor = ds.ShearReinfAnchor[p];

    const float uSteel = ds.UtilReinforcementSteelV[p];
    ProofHeading(f, Text(f, 824), anchor, Text(f, 922));
    if (!UtilisationDecisive(uSteel)) {
        NotDecisive(f);
    } else {
        Row(L);
        Cell(L, 50, QStringLiteral("N"));
        Sub(L, 58, QStringLiteral("Ed,re"));
        Cell(L, 80, QStringLiteral(" = V"));
        Sub(L, 100, QStringLiteral("Ed"));
        Cell(L, 110, QStringLiteral(" * ( e"));
        Sub(L, 133, QStringLiteral("s"));
        Cell(L, 138, QStringLiteral(" / z + 1 ) = "));
        // The eccentricity enlarges the force in the reinforcement. Example: 10.00 * (50.0 / 200.0
        // + 1) = 12.50 kN. The result printed behind it is the stored value.
        Cell(L, 190, F2(ds.ShearReinfVEd[p]) + QStringLiteral(" * ( ") + Fd(ds.ShearReinfEccentricity[p], 1)
                         + QStringLiteral(" / ") + Fd(ds.ShearReinfLeverArm[p], 1) + QStringLiteral(" + 1 )"));
        Cell(L, 320, QStringLiteral(" = ") + F2(ds.ShearReinfNEd[p]) + QStringLiteral(" kN "));
        Ref(L, Text(f, 923));

        Row(L);
        Cell(L, 50, QStringLiteral("N"));
        Sub(L, 58, QStringLiteral("Rd,re"));
        Cell(L, 86, QStringLiteral("= ( n * ds² * "));
        Symbol(L, 147, 'p', -5, 3);
        Cell(L, 155, QStringLiteral(" / 4 * F "));
        Sub(L, 188, QStringLiteral("yk"));
        Cell(L, 193, QStringLiteral(" ) /"));
        Symbol(L, 209, 'g', 0, 0);
        Sub(L, 215, QStringLiteral("Ms,re"));
        // The figure after the last equals sign is the stored characteristic resistance over the
        // partial factor; it is not multiplied out from the printed terms.
        Cell(L, 239, QStringLiteral("= ( ") + G(ds.RandAnzAnker[p]) + QStringLiteral(" * ")
                         + Fd(ds.RandDurchmesBug[p], 0) + QStringLiteral("² * ") + F2(ds.Pi) + QStringLiteral(" / 4 * ")
                         + G(ds.FykReinforcement) + QStringLiteral(" ) / ") + F2(ds.GammaMsReinf)
                         + QStringLiteral(" = ") + F2(static_cast<double>(ds.ShearReinfNRk[p]) / ds.GammaMsReinf)
                         + QStringLiteral(" kN"));
        Ref(L, Text(f, 920));

        BetaRow b;
        b.symbol = QStringLiteral("N");
        b.betaSub = QStringLiteral("N");
        b.ed = QStringLiteral("Ed,re");
        b.rd = QStringLiteral("Rd,re");
        b.greater = QStringLiteral(" >");
        b.suffix = suffix;
        AddBetaRow(f, uSteel, b);
    }

    // The anchorage proof stands on its own: a steel proof that is not decisive skips its own rows
    // only.
    const float uBond = ds.UtilReinforcementAnchorageV[p];
    ProofHeading(f, Text(f, 825), anchor, Text(f, 922));
    if (!UtilisationDecisive(uBond)) {
        NotDecisive(f);
        return;
    }
    // The force is printed again because the steel block above, which derives it, may have been
    // left out.
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Ed,re"));
    Cell(L, 86, QStringLiteral("= ") + F2(ds.ShearReinfNEd[p]) + QStringLiteral(" kN"));

    const int c = ConcreteClassTableIndex(ds);
    // Moderate bond reads the table of poor bond strengths; any other condition reads the good
    // one.
    const float fbd = ds.Verbund == BondCondition::Moderate ? ds.BondStrengthPoor[c] : ds.BondStrengthGood[c];
    // The value is a divisor, so 0.7 raises the anchorage resistance: 18.85 kN with 1.0 becomes
    // 26.93 kN. Either the stored stirrup form or the input's closed stirrups is enough. It serves
    // the printed formula only, as the result comes from the design state, so the condition has to
    // agree with the one used there.
    const double hook = ds.Bugelform2[p] == 1.0f || f.in.closedStirrups ? 0.7 : 1.0;
    Row(L);
    Cell(L, 50, QStringLiteral("N"));
    Sub(L, 58, QStringLiteral("Rd,a"));
    Cell(L, 86, QStringLiteral("= n * ds * "));
    Symbol(L, 132, 'p', -5, 3);
    Cell(L, 140, QStringLiteral(" * l"));
    Sub(L, 154, QStringLiteral("1"));
    Cell(L, 158, QStringLiteral(" / k"));
    Cell(L, 173, QStringLiteral(" * f"));
    Sub(L, 188, QStringLiteral("bd"));
    Cell(L, 202, QStringLiteral("= ") + G(ds.RandAnzAnker[p]) + QStringLiteral(" * ") + Fd(ds.RandDurchmesBug[p], 0)
                     + QStringLiteral(" * ") + F2(ds.Pi) + QStringLiteral(" * ") + Fd(ds.rbqLbZ[p], 0)
                     + QStringLiteral(" / ") + Fd(hook, 1) + QStringLiteral(" * ") + G(fbd) + QStringLiteral(" = ")
                     + F2(ds.ShearReinfNRda[p]) + QStringLiteral(" kN"));
    Ref(L, Text(f, 921));

    BetaRow b;
    b.symbol = QStringLiteral("N");
    b.betaSub = QStringLiteral("N");
    b.ed = QStringLiteral("Ed,re");
    b.rd = QStringLiteral("Rd,a");
    b.suffix = suffix;
    AddBetaRow(f, uBond, b);
}

void AddConcreteFailure(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p, a = ds.DecisiveAnchor[p];
    // The concrete rows whose load the shear reinforcement at the anchor
    // carries say so under their proof.
    const bool carried = ReinforcementCarriesShear(ds, p, a);
    // Adds a row of its own directly below whatever was printed last, so it has to be called
    // straight after the proof it refers to. It does nothing when the reinforcement does not carry
    // the shear.
    const auto carriedNote = [&] {
        if (!carried)
            return;
        Row(L);
        Cell(L, 50, Text(f, 970));
    };
    AddPryOut(f, a);
    carriedNote();

    // The first two entries share edge number, distance and factor, so they would show the same
    // figures; their flags decide under which heading these appear. The position in the array also
    // selects the reference text, from 909 to 912, so reordering the entries would swap the
    // references.
    const struct {
        int heading;
        int32_t flag;
        int edge;
        float c, factor;
    } edges[] = {
        {837, ds.Randabstand4EdgeProof, 1, ds.ShearEdgeDistance, ds.EdgeFactorC1},
        {838, ds.Randabstand3EdgeProof, 1, ds.ShearEdgeDistance, ds.EdgeFactorC1},
        {839, ds.Randabstand1EdgeProof, 2, ds.AnchorDistC21[a][p], ds.EdgeFactorC2},
        {840, ds.Randabstand2EdgeProof, 3, ds.AnchorDistC22[a][p], ds.EdgeFactorC2},
    };
    for (size_t n = 0; n < std::size(edges); ++n) {
        const auto& e = edges[n];
        ProofHeading(f, Text(f, e.heading), a, Text(f, 909 + static_cast<int>(n)));
        // The row is started before the flag is tested, because both branches write into it. This
        // is why AddEdgeFailureProof continues a row, and why the other branch writes its text
        // directly instead of calling NotDecisive, which would add a second row.
        Row(L);
        if (e.flag == 1) {
            AddEdgeFailureProof(f, a, e.edge, e.c, e.factor);
            carriedNote();
        } else
            Cell(L, 50, Text(f, 766));
    }

    // With any other kind of edge reinforcement the section ends after the four edges.
    if (ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
        AddShearReinforcement(f, a);
}

} // namespace

void AddLongFormShear(LongForm& f)
{
    ReportLayout& L = f.L;
    const int S = L.ReportBaseFontSize;

    // Four rows of 28, 112 in all: the two headings, the first proof heading and the row below it.
    // They move to the next page together.
    KeepTogether(L, 4 * (S + 2 * L.ReportLineGap));
    Row(L);
    // Raised once and before the first heading; the three headings of this section then share the
    // number.
    f.section += 1;
    Bold(L, 0, I(f.section) + Text(f, 827), 2);
    Row(L);
    Bold(L, 0, I(f.section) + Text(f, 828), 2);
    AddSteelFailure(f);

    L.CheckPageBreak();
    // This heading is written at the cursor without Row, so the gap above it is added by hand. It
    // has to come before KeepTogether, which measures from the cursor.
    L.ReportCursorY += 3 * S;
    KeepTogether(L, 3 * (S + 2 * L.ReportLineGap));
    Bold(L, 0, I(f.section) + Text(f, 835), 2);
    AddConcreteFailure(f);
}

} // namespace brevanto
