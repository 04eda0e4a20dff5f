// Sections 6 and 7 of the long form: the interaction of tension and shear
// for the concrete, the anchor steel, the channel and the T-bolt; then the
// summary sentence with the largest utilisation.
#include "design/DesignRunEnd.h"
#include "design/DesignState.h"
#include "report/LongFormRows.h"

namespace brevanto {

using namespace longform;

namespace {

// n = ßN^e + ßV^e = βN^e + βV^e = n, judged against `limit`; e empty for the
// linear rows. The verdict passes when `passes` says so.
void InteractionRow(LongForm& f, const QString& e, float betaN, float betaV, float n, float limit,
                    const QString& limitText, bool passes, int ref)
{
    ReportLayout& L = f.L;
    Row(L);
    Cell(L, 50, QStringLiteral("n"));
    Cell(L, 86, QStringLiteral("= ß"));
    Sub(L, 104, QStringLiteral("N"));
    Cell(L, 118, QStringLiteral("+ ß"));
    Sub(L, 136, QStringLiteral("V"));
    Cell(L, 150, QStringLiteral("= ") + F2(betaN));
    Cell(L, 196, QStringLiteral("+ ") + F2(betaV));
    if (!e.isEmpty())
        for (int x : {104, 136, 182, 228})
            Sup(L, x, e);
    Cell(L, 242, QStringLiteral("= ") + JudgedValue(n, limit));
    if (UtilisationPasses(n, limit))
        LessEqual(L, 276);
    else
        Cell(L, 276, QStringLiteral(" > "));
    Cell(L, 284, limitText);
    Cell(L, 638, passes ? QStringLiteral("OK") : Text(f, 767));
    Ref(L, Text(f, ref));
}

// The sum as the utilisation it gives, n = (ßN + ßV) / 1,2 = (βN + βV) / 1,2
// = n, judged against the allowed utilisation like every other row: the
// condition βN + βV <= 1,2 divided by its limit. Where a part exceeds 1 on
// its own the sum does not count: that part's condition stands after the
// value, "ß_N = 1.05 > 1.00", so the row reads why it fails.
void SumOverLimitRow(LongForm& f, const ConcreteInteractionProof& c)
{
    ReportLayout& L = f.L;
    const float allowed = f.ds.AllowedUtilisation;
    // The limit in the decimal sign of the numbers beside it.
    const QString overLimit = QStringLiteral(") / ") + Fd(kConcreteInteractionSumLimit, 1);
    Row(L);
    Cell(L, 50, QStringLiteral("n"));
    Cell(L, 86, QStringLiteral("= (ß"));
    Sub(L, 107, QStringLiteral("N"));
    Cell(L, 119, QStringLiteral("+ ß"));
    Sub(L, 137, QStringLiteral("V"));
    Cell(L, 146, overLimit);
    Cell(L, 182, QStringLiteral("= (") + F2(c.betaN));
    Cell(L, 222, QStringLiteral("+ ") + F2(c.betaV) + overLimit);
    Cell(L, 288, QStringLiteral("= ") + JudgedValue(c.sumOverLimit, allowed));
    if (UtilisationPasses(c.sumOverLimit, allowed))
        LessEqual(L, 322);
    else
        Cell(L, 322, QStringLiteral(" > "));
    Cell(L, 330, QStringLiteral(" ") + F2(allowed));
    if (c.partFails) {
        const bool tension = !ConcreteSumApplies(c.betaN, 0.0f);
        const float part = tension ? c.betaN : c.betaV;
        Cell(L, 362, QStringLiteral("ß"));
        Sub(L, 370, tension ? QStringLiteral("N") : QStringLiteral("V"));
        Cell(L, 380, QStringLiteral("= ") + JudgedValue(part, 1.0f));
        Cell(L, 414, QStringLiteral(" > "));
        Cell(L, 422, QStringLiteral(" ") + F2(1.0));
    }
    Cell(L, 638, c.linearPasses ? QStringLiteral("OK") : Text(f, 767));
    Ref(L, Text(f, 914));
}

// The rows of the concrete proof and the alpha-p note, as the closing notes
// of both forms judge them.
void AddConcreteInteraction(LongForm& f, int a)
{
    const float allowed = f.ds.AllowedUtilisation;
    const QString limitText = QStringLiteral(" ") + F2(allowed);
    ProofHeading(f, Text(f, 842), a);

    const ConcreteInteractionProof c = JudgeConcreteInteraction(f.ds, f.p, f.in.edgeC11Checked);
    f.notes.alphaPNote = c.alphaPNote;
    InteractionRow(f, c.powerRowLinear ? QString() : QStringLiteral("1,5"), c.betaN, c.betaV, c.n, allowed, limitText,
                   c.powerPasses, 913);
    if (c.linearRow)
        SumOverLimitRow(f, c);
    if (c.reinforcementRow)
        InteractionRow(f, {}, c.betaNReinforced, c.betaVReinforced, c.reinforcement, allowed, limitText,
                       c.reinforcementPasses, 915);
}

void AddSquaresInteraction(LongForm& f, int heading, int number, float betaN, float betaV, float n, int ref)
{
    const float allowed = f.ds.AllowedUtilisation;
    ProofHeading(f, Text(f, heading), number);
    InteractionRow(f, QStringLiteral("2,0"), betaN, betaV, n, allowed, QStringLiteral(" ") + F2(allowed),
                   UtilisationPasses(n, allowed), ref);
}

void AddSummary(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p;
    L.CheckPageBreak();
    L.ReportCursorY += 3 * L.ReportBaseFontSize;
    KeepTogether(L, 2 * (L.ReportBaseFontSize + 2 * L.ReportLineGap));
    f.section += 1;
    Bold(L, 0, I(f.section) + Text(f, 847), 2);

    const float allowed = ds.AllowedUtilisation;
    const float u = ds.ProfileMaxUtil[p];
    const bool passes = UtilisationPasses(u, allowed) && f.in.profileWarnings.isEmpty();
    const QString percent = QStringLiteral(" ") + JudgedPercent(u, allowed) + QStringLiteral(" %");
    Row(L);
    if (passes) {
        Bold(L, 50, Text(f, 848) + percent);
        Row(L);
        Cell(L, 50, Text(f, 850), 0, -2);
        return;
    }
    // Where no proof was made there is no utilisation to name, only why.
    const bool proven = ChannelLayoutFault::ProofsComputed(ds.LayoutFault[p]);
    const bool proofsPass = UtilisationPasses(u, allowed);
    Bold(L, 50, !proven ? Text(f, 787) + QStringLiteral("OK") : Text(f, proofsPass ? 848 : 849) + percent);
    // Every proof holds, yet the layout breaks a rule of the profile: the
    // summary says so, and the rows below name the rule.
    if (proven && proofsPass) {
        Row(L);
        Bold(L, 50, Text(f, 973));
    }
    // The warnings that reject the profile, in the result window's words.
    for (const QString& warning : f.in.profileWarnings) {
        Row(L);
        Cell(L, 50, QString(warning).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
    }
}

} // namespace

void AddLongFormInteraction(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int p = f.p, a = ds.DecisiveAnchor[p], load = ds.DecisiveLoad[p];
    if (!ChannelLayoutFault::ProofsComputed(ds.LayoutFault[p])) {
        AddSummary(f);
        return;
    }

    KeepTogether(L, 3 * (L.ReportBaseFontSize + 2 * L.ReportLineGap));
    Row(L);
    f.section += 1;
    Bold(L, 0, I(f.section) + Text(f, 841), 2);

    AddConcreteInteraction(f, a);

    // Anchor steel: the larger of the anchor and the connection in tension.
    const float steelN = AnchorProofFigures(ds, p, a, SteelInteractionTension(ds, p, a)).utilisation;
    AddSquaresInteraction(f, 844, a, steelN, ds.UtilAnchorChannelVy[a][p], ds.UtilInteractionAnchorSteel[p][a], 916);
    // The lips and the bolt at the decisive load point: the two utilisations
    // its interaction was formed from, not those of other loads.
    AddSquaresInteraction(f, 845, load, ds.UtilLipsN[load][p], ds.UtilLipsVy[load][p],
                          ds.UtilInteractionLoadPoint[p][load], 917);
    const float boltV = ds.Abstand == 0.0f ? ds.UtilBoltVy[load][p] : ds.UtilBoltVyLever[load][p];
    AddSquaresInteraction(f, 846, load, ds.UtilBoltN[load][p], boltV, ds.UtilInteractionBolt[p][load], 918);

    AddSummary(f);
}

} // namespace brevanto
