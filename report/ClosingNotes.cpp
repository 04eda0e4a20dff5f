#include "report/ClosingNotes.h"

#include "design/DesignState.h"
#include "report/ReportCells.h"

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
    if (p == 3 && size == 3) return QStringLiteral("HS 40/22 M12");
    if (p == 1 && size == 3) return QStringLiteral("HS 28/15 M12");
    if ((p == 4 || p == 5) && size == 5 && grade == 4) return QStringLiteral("HS 50/30 M20-A4-70");
    return {};
}

bool AlphaPNoteApplies(const DesignState& d, int p, bool edgeC11Checked)
{
    if (!edgeC11Checked || !(d.Randabstand4 > d.MinEdgeDistance[p]))
        return false;
    const int k = d.DecisiveAnchor[p];
    const float allowed = d.AllowedUtilisation;
    const float max = d.ProfileMaxUtil[p];
    const bool reinforced = d.ZbewehrungEnable != 0 || d.RandBewehrung == 3;
    const float n = reinforced ? d.InteractionReinforcement[k][p] : d.InteractionConcretePow[k][p];
    float w;
    if (UtilisationPasses(n, allowed)) {
        w = d.InteractionConcretePow[k][p];
    } else {
        const float bn = d.UtilConcreteN[k][p], bv = d.UtilConcreteV[k][p];
        const float sum = d.InteractionConcreteSum[k][p];
        if (reinforced || !UtilisationPasses(bn, allowed) || !UtilisationPasses(bv, allowed)
            || !(static_cast<double>(sum) <= 1.2))
            return false;
        w = sum;
    }
    return d.UtilEdgeFailure[k][1][p] == max || w == max;
}

ClosingNoteFlags EvaluateClosingNoteFlags(const ReportBuild& b)
{
    ClosingNoteFlags f;
    f.boltDesignation = SpecialBoltDesignation(b.ds, b.p);
    f.boltNote = !f.boltDesignation.isEmpty();
    f.alphaPNote = AlphaPNoteApplies(b.ds, b.p, b.page.edgeChecked[4]);
    return f;
}

void AddClosingNotes(ReportBuild& b, const ClosingNoteFlags& flags)
{
    ReportLayout& L = b.L;
    const DesignState& d = b.ds;
    const auto note = [&](const QString& text) {
        L.CheckPageBreak();
        L.ReportCursorY += L.ReportBaseFontSize + L.ReportLineGap;
        PutCell(L, L.ReportLeftX + 50, L.ReportCursorY, text, L.ReportBaseFontSize - 2);
    };
    for (int t = 851; t <= 856; ++t)
        note(b.T[t]);

    const int k = d.DecisiveAnchor[b.p];
    const bool notNeeded = d.ReinforcementProofOk[k][b.p] == 1.0f;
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
    if (d.KonBerJ > 0) {
        note(b.T[866]);
        note(b.T[867]);
    }
}

} // namespace brevanto
