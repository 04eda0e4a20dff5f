/*
 * Judges the concrete interaction of one profile at its decisive anchor and writes the notes that
 * close a report. JudgeConcreteInteraction works through the power row, the linear sum and the
 * reinforcement with early returns, and AlphaPNoteApplies reads just the note flag of that
 * verdict. EvaluateClosingNoteFlags gathers the conditional results, which AddClosingNotes prints
 * by moving the shared layout cursor. The design state must already hold the run's results, since
 * the proof values are read from it.
 */
#include "report/ClosingNotes.h"

#include "design/DesignRunEnd.h"
#include "design/DesignState.h"
#include "pages/Form03_Beton.h"
#include "report/ReportCells.h"

#include <cmath>

namespace brevanto {

bool AssessmentValuesMode(const DesignState& ds)
{
    return ds.CalcOption == CalculationOption::TestReportAlphaP || ds.QZP_ETA == 2;
}

QString SpecialBoltDesignation(const DesignState& ds, int p)
{
    if (!AssessmentValuesMode(ds))
        return {};
    const int size = ds.Durchmesser[p];
    const int grade = ds.BoltGrade[p];
    // Size and grade are list indices, not millimetres: index 3 stands for M12 and 5 for M20. Only
    // the M20 case tests the grade, so p = 4 with size 5 and grade 3 gives an empty text.
    if (p == 3 && size == 3) return QStringLiteral("HS 40/22 M12");
    if (p == 1 && size == 3) return QStringLiteral("HS 28/15 M12");
    if ((p == 4 || p == 5) && size == 5 && grade == 4) return QStringLiteral("HS 50/30 M20-A4-70");
    return {};
}

ConcreteInteractionProof JudgeConcreteInteraction(const DesignState& d, int p, bool edgeC11Checked)
{
    ConcreteInteractionProof c;
    const int a = c.anchor = d.DecisiveAnchor[p];
    const float allowed = d.AllowedUtilisation;
    const float max = d.ProfileMaxUtil[p];
    // Strictly greater, so an edge exactly at its minimum distance never sets the note.
    const bool edgeBeyondMinimum = edgeC11Checked && d.Randabstand4 > d.MinEdgeDistance[p];
    // The floats are compared for exact equality, so w must be the unrounded value; a rounded copy
    // could miss the maximum it produced.
    const auto alphaP = [&](float w) {
        if (edgeBeyondMinimum && (d.UtilEdgeFailure[a][1][p] == max || w == max))
            c.alphaPNote = true;
    };

    // A proof flag of 1 means the reinforcement is not needed, as AddClosingNotes also reads it;
    // the plain concrete values then stay in the power row.
    c.reinforced = (d.ZbewehrungEnable == 1 || d.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor)
                   && d.ReinforcementProofOk[a][p] != 1.0f;
    c.betaNReinforced = d.MaxBetaNReinforced[p];
    c.betaVReinforced = d.MaxBetaVReinforced[p];
    c.reinforcement = d.InteractionReinforcement[a][p];
    c.betaN = c.reinforced ? c.betaNReinforced : d.UtilConcreteN[a][p];
    c.betaV = c.reinforced ? c.betaVReinforced : d.UtilConcreteV[a][p];
    c.n = c.reinforced ? c.reinforcement : d.InteractionConcretePow[a][p];
    c.powerPasses = UtilisationPasses(c.n, allowed);
    // The rows print the formula their value comes from: the reinforced
    // interaction is the sum where it exceeds 1.
    const ConcreteInteractionFormula formula = ConcreteInteractionFormulaAt(d, p, a);
    c.powerRowLinear = formula == ConcreteInteractionFormula::ReinforcedSum;
    if (c.reinforced) {
        // The note weighs the plain concrete's power row, as without the
        // reinforcement.
        if (c.powerPasses)
            alphaP(d.InteractionConcretePow[a][p]);
        // The reinforced case ends here even when its row fails, so linearRow and reinforcementRow
        // stay false.
        return c;
    }
    const bool sumCarried = formula == ConcreteInteractionFormula::SumOverLimit;
    if (c.powerPasses && !sumCarried) {
        alphaP(c.n);
        return c;
    }
    // The sum against 1.2, written as the utilisation sum / 1.2 that the
    // run carries, judged like every other row; it counts only with each
    // part within 1.
    c.linearRow = true;
    c.sum = d.InteractionConcreteSum[a][p];
    c.sumOverLimit = ConcreteSumOverLimit(c.sum);
    // With parts 1.05 and 0.10 the sum 1.15 / 1.2 = 0.96 looks sufficient, yet the row fails
    // because one part exceeds 1.
    c.partFails = !ConcreteSumApplies(c.betaN, c.betaV);
    c.linearPasses = !c.partFails && UtilisationPasses(c.sumOverLimit, allowed);
    if (c.linearPasses) {
        alphaP(c.sumOverLimit);
        return c;
    }
    // A reinforcement that carries nothing adds no row; a value that is not
    // finite is shown.
    c.reinforcementRow = c.reinforcement > 0.0f || !std::isfinite(c.reinforcement);
    // A reinforcement value of 0 gives no row and hence no pass, although 0 lies below a positive
    // limit.
    c.reinforcementPasses = c.reinforcementRow && UtilisationPasses(c.reinforcement, allowed);
    if (c.reinforcementPasses)
        alphaP(c.reinforcement);
    return c;
}

bool AlphaPNoteApplies(const DesignState& d, int p, bool edgeC11Checked)
{
    return JudgeConcreteInteraction(d, p, edgeC11Checked).alphaPNote;
}

bool EdgeC11Present(const DesignState& ds, const ReportPageInputs& page)
{
    return Form03_Beton ? page.edgeChecked[4] : ds.Randabstand4Enable == 1;
}

ClosingNoteFlags EvaluateClosingNoteFlags(const ReportBuild& b)
{
    ClosingNoteFlags f;
    f.boltDesignation = SpecialBoltDesignation(b.ds, b.p);
    f.boltNote = !f.boltDesignation.isEmpty();
    f.alphaPNote = AlphaPNoteApplies(b.ds, b.p, EdgeC11Present(b.ds, b.page));
    return f;
}

void AddClosingNotes(ReportBuild& b, const ClosingNoteFlags& flags)
{
    ReportLayout& L = b.L;
    const DesignState& d = b.ds;
    const auto note = [&](const QString& text) {
        // The break check precedes the cursor step, so the row is placed from wherever that check
        // leaves the cursor.
        L.CheckPageBreak();
        L.ReportCursorY += L.ReportBaseFontSize + L.ReportLineGap;
        PutCell(L, L.ReportLeftX + 50, L.ReportCursorY, text, L.ReportBaseFontSize - 2);
    };
    for (int t = 851; t <= 856; ++t)
        note(b.T[t]);

    const int k = d.DecisiveAnchor[b.p];
    const bool notNeeded = d.ReinforcementProofOk[k][b.p] == 1.0f;
    // The dash marks "no note". The three cases below exclude one another, so at most one text
    // replaces it.
    L.ReportNoteText = QStringLiteral("-");
    if (notNeeded && d.ZbewehrungEnable == 1 && d.RandBewehrung != 3) L.ReportNoteText = b.T[862];
    if (notNeeded && d.ZbewehrungEnable == 0 && d.RandBewehrung == 3) L.ReportNoteText = b.T[863];
    if (notNeeded && d.ZbewehrungEnable == 1 && d.RandBewehrung == 3) L.ReportNoteText = b.T[864];
    if (L.ReportNoteText != QLatin1String("-"))
        note(L.ReportNoteText);

    if (AssessmentValuesMode(d))
        note(b.T[860]);
    if (flags.alphaPNote)
        note(b.T[865]);
    // The profile 72/49 lies outside the approval whatever the mode.
    if (b.p == 6)
        note(b.T[861]);
    if (flags.boltNote)
        note(b.T[857] + flags.boltDesignation + b.T[858]);
    // Each of the two rows makes its own break check.
    if (d.KonBerJ > 0) {
        note(b.T[866]);
        note(b.T[867]);
    }
}

} // namespace brevanto
