// Sections 2 and 3 of the long form: the loads as the design placed them
// (with the remarks on the sliding range and the decisive load point) and
// the anchors with the loads they take.
#include "design/DesignState.h"
#include "report/LongFormRows.h"

#include <cmath>

namespace brevanto {

using namespace longform;

namespace {

// Column heads of a table: a bold symbol, its subscript and superscript, the
// unit; x relative to the column.
void HeadColumn(ReportLayout& L, int x, const QString& symbol, const QString& sub, const QString& sup)
{
    Bold(L, x, symbol);
    Sub(L, x + 8, sub);
    if (!sup.isEmpty())
        Sup(L, x + 8, sup);
    Bold(L, x + 20, QStringLiteral("(kN)"));
}

void AddLoads(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int S = L.ReportBaseFontSize, G1 = L.ReportLineGap;
    const bool bracket = ds.KonBerJ > 0;

    // The heading, the column heads and the first load stay together.
    KeepTogether(L, 2 * S + 3 * G1 + (bracket ? S + G1 : 0) + S + G1);
    f.section += 1;
    Bold(L, 0, I(f.section) + Text(f, 789), 2);
    if (bracket) {
        L.ReportCursorY += S + G1;
        Bold(L, 0, I(f.section) + Text(f, 790), 2);
    }
    L.ReportCursorY += S + 2 * G1;
    Bold(L, 0, Text(f, 791));
    Bold(L, 150, QStringLiteral("x (mm)"));
    HeadColumn(L, 300, QStringLiteral("N"), QStringLiteral("Ed"), {});
    HeadColumn(L, 450, QStringLiteral("V"), QStringLiteral("Ed"), QStringLiteral("y"));
    HeadColumn(L, 600, QStringLiteral("V"), QStringLiteral("Ed"), QStringLiteral("x"));

    const int p = f.p;
    // Without a layout of the anchors no load position was searched and no
    // load is decisive: the loads stand as entered, without remarks.
    const bool proven = ChannelLayoutFault::ProofsComputed(ds.LayoutFault[p]);
    for (int i = 1; i <= ds.AnzahlLast && i < static_cast<int>(kLoads); ++i) {
        TableRowAdvance(L);
        L.CheckPageBreak();
        Cell(L, 0, I(i));
        Cell(L, 150, F2(ds.LoadX[i]));
        Cell(L, 300, F2(ds.KraftN[p][i]));
        Cell(L, 450, F2(ds.KraftVy[i]));
        Cell(L, 600, F2(ds.KraftVx[i]) + (proven && i == ds.DecisiveLoad[p] ? QStringLiteral("      (1)") : QString()));
    }
    if (!proven)
        return;

    // Remarks: the cursor moves twice, the later rows stand at offsets.
    L.CheckPageBreak();
    L.ReportCursorY += S + 2 * G1;
    Cell(L, 0, Text(f, 792), 0, -2);
    L.CheckPageBreak();
    L.ReportCursorY += S + 2 * G1;
    if (const QString search = WholeChannelSearchRemark(ds, p, f.T); !search.isEmpty()) {
        Cell(L, 0, search, -18, -2);
    } else {
        Cell(L, 0, Text(f, 793), -18, -2);
        Symbol(L, 148, 'D', -18, -2);
        Cell(L, 154,
             QStringLiteral("x = ±") + G(ds.LoadShiftHalfRange[p]) + QStringLiteral(" mm ") + Text(f, 794), -18,
             -2);
    }
    L.CheckPageBreak();
    Cell(L, 0, Text(f, 795), -8, -2);
    L.CheckPageBreak();
    // The remark's lines stand ten apart, so that the taller Chinese glyphs
    // of one line keep clear of the next.
    Cell(L, 0, Text(f, 796), 2, -2);
    if (bracket) {
        L.CheckPageBreak();
        const int size = ds.Durchmesser[p];
        const float peak = size >= 0 && size < static_cast<int>(kBoltSizeRows) ? ds.BracketPeakCompression[size] : 0.0f;
        Cell(L, 0, Text(f, 797) + F2(std::fabs(peak)) + QStringLiteral(" N/mm²"), 12, -2);
    }
    L.CheckPageBreak();
    Cell(L, 0, Text(f, 798) + I(ds.DecisiveLoad[p]) + Text(f, 799), 22, -2);
}

void AddAnchorLoads(LongForm& f)
{
    ReportLayout& L = f.L;
    const DesignState& ds = f.ds;
    const int S = L.ReportBaseFontSize, G1 = L.ReportLineGap;
    const int p = f.p;

    // The heading stands 40 below the cursor and the column heads 68: both
    // and the first anchor go to the next page together when they would not
    // fit above the page-break line.
    L.CheckPageBreak();
    KeepTogether(L, S + 3 * G1 + 30 + S + G1);
    f.section += 1;
    Cell(L, 0, I(f.section) + Text(f, 800), 40, 2, true);
    L.CheckPageBreak();
    L.ReportCursorY += S + 3 * G1 + 30;

    Bold(L, 0, Text(f, 801));
    Bold(L, 150, QStringLiteral("x (mm)"));
    HeadColumn(L, 300, QStringLiteral("N"), QStringLiteral("Ed"), QStringLiteral("a"));
    Sub(L, 350, Text(f, 886));
    HeadColumn(L, 450, QStringLiteral("V"), QStringLiteral("Ed"), QStringLiteral("ay"));
    Sub(L, 500, Text(f, 886));
    HeadColumn(L, 600, QStringLiteral("V"), QStringLiteral("Ed"), QStringLiteral("ax"));

    const int anchors = ds.AnzahlAnker[p];
    for (int k = 1; k <= anchors && k < static_cast<int>(kLoads); ++k) {
        L.CheckPageBreak();
        TableRowAdvance(L);
        Cell(L, 0, I(k));
        Cell(L, 150, F2(ds.AnchorX[k][p]));
        Cell(L, 300, F2(ds.AnchorTension[k][p]));
        Cell(L, 450, F2(ds.AnchorShearY[k][p]));
        Cell(L, 600, F2(0.0) + (k == ds.DecisiveAnchor[p] ? QStringLiteral("      (2)") : QString()));
    }
    L.CheckPageBreak();
    L.ReportCursorY += S + 2 * G1;
    Cell(L, 0, Text(f, 807) + I(ds.DecisiveAnchor[p]) + Text(f, 808), 0, -2);
}

} // namespace

void AddLongFormLoads(LongForm& f)
{
    AddLoads(f);
    // Anchor forces exist only where the anchors could be laid out.
    if (ChannelLayoutFault::ProofsComputed(f.ds.LayoutFault[f.p]))
        AddAnchorLoads(f);
}

void AddLongFormSections(LongForm& f)
{
    AddLongFormLoads(f);
    if (ChannelLayoutFault::ProofsComputed(f.ds.LayoutFault[f.p])) {
        AddLongFormTension(f);
        AddLongFormShear(f);
    }
    AddLongFormInteraction(f);
}

} // namespace brevanto
