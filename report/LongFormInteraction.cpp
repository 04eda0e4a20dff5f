// Sections 6 and 7 of the long form: the interaction of tension and shear
// for the concrete, the anchor steel, the channel and the T-bolt; then the
// summary sentence with the largest utilisation.
#include "design/DesignState.h"
#include "report/LongFormRows.h"

#include <cmath>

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

// The alpha-p values of the expert report decided the result when the
// edge c1,1 is present beyond its minimum and the edge failure towards c1
// or the passing concrete interaction is the largest utilisation of the run.
void AlphaPTest(LongForm& f, int a, float w)
{
    const DesignState& ds = f.ds;
    const int p = f.p;
    if (!(f.in.edgeC11Checked && ds.Randabstand4 > ds.MinEdgeDistance[p]))
        return;
    if (ds.UtilEdgeFailure[a][1][p] == ds.ProfileMaxUtil[p] || w == ds.ProfileMaxUtil[p])
        f.notes.alphaPNote = true;
}

void AddConcreteInteraction(LongForm& f, int a)
{
    const DesignState& ds = f.ds;
    const int p = f.p;
    const float allowed = ds.AllowedUtilisation;
    const QString limitText = QStringLiteral(" ") + F2(allowed);
    ProofHeading(f, Text(f, 842), a);

    // The supplementary reinforcement counts only where the concrete fails
    // without it; otherwise the plain concrete interaction is the proof.
    const bool reinforced = (ds.ZbewehrungEnable == 1 || ds.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
                            && ds.ReinforcementProofOk[a][p] != 1.0f;
    const float betaN = reinforced ? ds.MaxBetaNReinforced[p] : ds.UtilConcreteN[a][p];
    const float betaV = reinforced ? ds.MaxBetaVReinforced[p] : ds.UtilConcreteV[a][p];
    const float n = reinforced ? ds.InteractionReinforcement[a][p] : ds.InteractionConcretePow[a][p];

    f.notes.alphaPNote = false;
    const bool powerPasses = UtilisationPasses(n, allowed);
    InteractionRow(f, QStringLiteral("1,5"), betaN, betaV, n, allowed, limitText, powerPasses, 913);
    if (powerPasses)
        AlphaPTest(f, a, ds.InteractionConcretePow[a][p]);

    // Each part within the limit while their powers are not: the linear sum
    // against 1.2. The interaction with supplementary reinforcement has no
    // such allowance (it is the sum itself once that exceeds 1), so the
    // plain concrete's sum must not pass it.
    if (powerPasses || reinforced || !UtilisationPasses(betaN, allowed) || !UtilisationPasses(betaV, allowed))
        return;
    const float sum = ds.InteractionConcreteSum[a][p];
    const float linearLimit = 1.2f;
    const bool linearPasses = UtilisationPasses(sum, linearLimit);
    InteractionRow(f, {}, betaN, betaV, sum, linearLimit, QStringLiteral(" 1.2"), linearPasses, 914);
    if (linearPasses) {
        AlphaPTest(f, a, sum);
        return;
    }

    const float r = ds.InteractionReinforcement[a][p];
    if (!(r > 0.0f) && std::isfinite(r))
        return;
    const bool reinforcedPasses = UtilisationPasses(r, allowed);
    InteractionRow(f, {}, ds.MaxBetaNReinforced[p], ds.MaxBetaVReinforced[p], r, allowed, limitText,
                   reinforcedPasses, 915);
    if (reinforcedPasses)
        AlphaPTest(f, a, r);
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
    DesignState& ds = f.ds;
    const int p = f.p;
    L.CheckPageBreak();
    L.ReportCursorY += 3 * L.ReportBaseFontSize;
    KeepTogether(L, 2 * (L.ReportBaseFontSize + 2 * L.ReportLineGap));
    ds.ReportSectionNo += 1;
    Bold(L, 0, I(ds.ReportSectionNo) + Text(f, 847), 2);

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
    Bold(L, 50, Text(f, 849) + percent);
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
    DesignState& ds = f.ds;
    const int p = f.p, a = ds.DecisiveAnchor[p], load = ds.DecisiveLoad[p];

    KeepTogether(L, 3 * (L.ReportBaseFontSize + 2 * L.ReportLineGap));
    Row(L);
    ds.ReportSectionNo += 1;
    Bold(L, 0, I(ds.ReportSectionNo) + Text(f, 841), 2);

    AddConcreteInteraction(f, a);

    // Anchor steel: the larger of the anchor and the connection in tension.
    const float steelN = ds.UtilAnchorSteelN[a][p] > ds.UtilAnchorChannelN[a][p] ? ds.UtilAnchorSteelN[a][p]
                                                                                   : ds.UtilAnchorChannelN[a][p];
    AddSquaresInteraction(f, 844, a, steelN, ds.UtilAnchorChannelVy[a][p], ds.UtilInteractionAnchorSteel[p][a], 916);
    const int tensionLoad = ds.MaxTensionLoadIndex, shearLoad = ds.MaxShearLoadIndex;
    AddSquaresInteraction(f, 845, load, ds.UtilLipsN[tensionLoad][p], ds.UtilLipsVy[shearLoad][p],
                          ds.UtilInteractionLoadPoint[p][load], 917);
    const float boltV = ds.Abstand == 0.0f ? ds.UtilBoltVy[shearLoad][p]
                                           : ds.UtilBoltVyLever[ds.DecisiveLeverLoad[p]][p];
    AddSquaresInteraction(f, 846, load, ds.UtilBoltN[tensionLoad][p], boltV, ds.UtilInteractionBolt[p][load], 918);

    AddSummary(f);
}

} // namespace brevanto
