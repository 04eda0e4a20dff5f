/*
 * Writes the short report into the page model in one downward pass, from the input data to the
 * closing notes. The layout's ReportCursorY is the shared state: the steps move it down, check for
 * a page break and place cells at its height, so the order of the calls is the order on paper.
 * Figures are read from the design state for a single profile p and at its decisive anchor and
 * load point. Without a computed anchor layout the remarks and the proofs drop out, while loads,
 * summary and closing notes still follow.
 */
#include "report/ShortForm.h"

#include "design/DesignRunEnd.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/ProofFigures.h"
#include "report/ClosingNotes.h"
#include "report/InputDataBlock.h"
#include "report/ReportCells.h"

namespace brevanto {

namespace {

// One printed comparison of an action with its resistance. The same letter stands on both sides,
// as in N Ed against N Rd,s,c. Either superscript may be empty, and Proof then places no cell for
// it; the resistance's subscript is placed in every row.
struct ProofRow {
    QString label;
    ProofFigures figures; // the element's action, the resistance it was divided by, the utilisation
    QChar action;         // 'N' or 'V'
    QString actionSup;    // superscript of the action
    QString resistanceSub, resistanceSup;
};

// Serves one build and owns none of what it refers to, so the ReportBuild has to outlive it. The
// profile p is fixed for the whole run.
class ShortForm {
public:
    explicit ShortForm(ReportBuild& b) : b_(b), L(b.L), d(b.ds), T(b.T), p(b.p), section(b.section)
    {
        X0 = L.ReportLeftX;
    }

    void Build()
    {
        AddInputData(b_);
        // Read again because AddInputData works on the same build: the sections below start from
        // the left edge as that block leaves it.
        X0 = L.ReportLeftX;
        Loads();
        // Without a layout of the anchors there is no proof to print.
        if (proven()) {
            Remarks();
            DecisiveProofs();
        }
        // Runs without proofs too, since it is the summary that then prints the text standing in
        // for a percentage.
        Summary();
        AddClosingNotes(b_, EvaluateClosingNoteFlags(b_));
    }

private:
    QString Percent(float u) const { return JudgedPercent(u, d.AllowedUtilisation); }
    // The one test for whether proofs exist. Build and Summary both use it, so the report cannot
    // leave the proofs out and still quote their percentage.
    bool proven() const { return ChannelLayoutFault::ProofsComputed(d.LayoutFault[p]); }
    int Base() const { return L.ReportBaseFontSize; }
    // Places a cell at the cursor without moving it, so several calls in a row fill the columns of
    // one line. A size of 0 selects the base font size.
    void Plain(int x, const QString& text, int size = 0) { PutCell(L, x, L.ReportCursorY, text, size ? size : Base()); }
    void Bold(int x, const QString& text, int size = 0)
    {
        PutCell(L, x, L.ReportCursorY, text, size ? size : Base(), true);
    }

    void SectionCells()
    {
        // Called once a section has its place on the page and before its heading is written, so
        // that the cell settings of an earlier block do not carry over.
        L.ReportCellLeft = X0;
        L.ReportCellWidth = static_cast<int32_t>(kReportPageWidth);
        L.ReportCellHeight = 2 * Base();
    }

    void Loads()
    {
        L.NewPage();
        SectionCells();
        // Raised before it is printed, so the number follows on from the sections the input data
        // block has counted.
        section += 1;
        const QString number = QString::number(section);
        Bold(X0, number + T[789], Base() + 2);
        // A positive KonBerJ adds a second heading line under the same section number; the counter
        // does not move again.
        if (d.KonBerJ > 0) {
            L.ReportCursorY += Base() + 2 * L.ReportLineGap;
            Bold(X0, number + T[790], Base() + 2);
        }
        L.ReportCursorY += 28;
        // Subscripts and superscripts take the line's height as an argument, while Plain and Bold
        // read the cursor. Both have to name the same height or the indices leave their symbol.
        const int top = L.ReportCursorY;
        Bold(X0, T[791]);
        Bold(X0 + 150, QStringLiteral("x (mm)"));
        const struct {
            int x;
            const char *symbol, *sup;
        } heads[] = {{300, "N", ""}, {450, "V", "y"}, {600, "V", "x"}};
        // Each head is built from its column offset: for 450 the V stands at 450, its indices at
        // 458 and the unit at 470. The empty superscript of N is skipped.
        for (const auto& h : heads) {
            Bold(X0 + h.x, QLatin1String(h.symbol));
            PutSub(L, X0 + h.x + 8, top, QStringLiteral("Ed"));
            if (*h.sup)
                PutSup(L, X0 + h.x + 8, top, QLatin1String(h.sup));
            Bold(X0 + h.x + 20, QStringLiteral("(kN)"));
        }
        const int n = d.DecisiveLoad[p];
        // Loads count from 1. The clamp holds the index at kLoads - 1 or below whatever the stored
        // count says, and a count of zero or less leaves the table with its heads alone.
        for (int i = 1; i <= std::clamp(d.AnzahlLast, 0, static_cast<int>(kLoads) - 1); ++i) {
            L.ReportCursorY += Base() + L.ReportLineGap;
            L.CheckPageBreak();
            Plain(X0, QString::number(i));
            Plain(X0 + 150, Fixed2(d.LoadX[i]));
            Plain(X0 + 300, Fixed2(d.KraftN[p][i]));
            Plain(X0 + 450, Fixed2(d.KraftVy[i]));
            // The mark (1) goes to the load whose number the last remark prints and whose proofs
            // form the second group, as all three read DecisiveLoad.
            Plain(X0 + 600, Fixed2(d.KraftVx[i]) + (i == n ? QStringLiteral("      (1)") : QString()));
        }
    }

    void RemarkLine(int offset, const QString& text, int x = 0, const QString& font = QStringLiteral("Arial"))
    {
        // The offset is added to the cursor as it stands after the check, and the cursor itself
        // stays put. Lines that share one cursor are therefore told apart by their offsets alone.
        L.CheckPageBreak();
        PutCell(L, X0 + x, L.ReportCursorY + offset, text, Base() - 2, false, font);
    }

    void Remarks()
    {
        L.CheckPageBreak();
        L.ReportCursorY += 28;
        RemarkLine(0, T[792]);
        L.CheckPageBreak();
        // With the heading at 100 and no page break, the cursor goes to 128 and the offsets -18,
        // -8, 2, 12 and 22 put the lines at 110, 120, 130, 140 and 150.
        L.ReportCursorY += 28;
        // A remark on the whole-channel search takes the place of the line with the load shift, so
        // one of the two is printed and both use the same offset.
        if (const QString search = WholeChannelSearchRemark(d, p, T); !search.isEmpty()) {
            RemarkLine(-18, search);
        } else {
            RemarkLine(-18, T[793]);
            // In the Symbol font a D shows as a capital delta. It needs its own cell at 148, and
            // the rest of the line carries on at 154 in Arial.
            RemarkLine(-18, QStringLiteral("D"), 148, QStringLiteral("Symbol"));
            RemarkLine(-18, QStringLiteral("x = \u00B1") + FormatReportGeneral(d.LoadShiftHalfRange[p])
                                + QStringLiteral(" mm ") + T[794], 154);
        }
        RemarkLine(-8, T[795]);
        // The remark's lines stand ten apart, so that the taller Chinese
        // glyphs of one line keep clear of the next.
        RemarkLine(2, T[796]);
        if (d.KonBerJ > 0) {
            // The clamp keeps the index within the bolt size rows for any stored size. The stress
            // is printed as a magnitude, without its sign. When this line is absent, the one below
            // keeps its offset and a gap remains.
            const int size = std::clamp(d.Durchmesser[p], 0, static_cast<int>(kBoltSizeRows) - 1);
            RemarkLine(12, T[797] + Fixed2(std::abs(d.BracketPeakCompression[size])) + QStringLiteral(" N/mm\u00B2"));
        }
        RemarkLine(22, T[798] + QString::number(d.DecisiveLoad[p]) + T[799]);
    }

    void GroupHeading(const QString& title, float u)
    {
        // Asks for 46 units: the 28 stepped down to the heading and 18 for the row after it, so
        // that a heading is not left alone at the foot of a page.
        KeepTogether(L, 28 + 18);
        L.CheckPageBreak();
        L.ReportCursorY += 28;
        Bold(X0, title);
        Plain(X0 + 350, Percent(u) + QStringLiteral(" %"));
    }

    // `note`: a line under the row (the bolt it was proven with, the
    // reinforcement that carries its load).
    void Proof(const ProofRow& r, const QString& note = {})
    {
        L.CheckPageBreak();
        L.ReportCursorY += Base() + L.ReportLineGap;
        const int top = L.ReportCursorY;
        // The utilisation is the one stored with the figures. It is not divided again from the
        // printed forces, whose rounding could give a slightly different percentage.
        const float u = r.figures.utilisation;
        Plain(X0, r.label);
        Plain(X0 + 350, Percent(u) + QStringLiteral(" %"));
        Plain(X0 + 400, QString(r.action));
        PutSub(L, X0 + 408, top, QStringLiteral("Ed"));
        if (!r.actionSup.isEmpty())
            PutSup(L, X0 + 408, top, r.actionSup);
        Plain(X0 + 420, QStringLiteral(" = ") + ProofForce(r.figures.action) + QStringLiteral(" kN "));
        // The sign of the row is the verdict: a failing utilisation has its
        // action above the resistance.
        if (UtilisationPasses(u, d.AllowedUtilisation))
            Plain(X0 + 490, QStringLiteral(" \u2264"));
        else
            Plain(X0 + 490, QStringLiteral(" >"));
        Plain(X0 + 498, QLatin1Char(' ') + QString(r.action));
        PutSub(L, X0 + 510, top, r.resistanceSub);
        if (!r.resistanceSup.isEmpty())
            PutSup(L, X0 + 510, top, r.resistanceSup);
        Plain(X0 + 532, QStringLiteral(" =") + ProofForce(r.figures.resistance) + QStringLiteral(" kN"));
        // A note takes a further line and moves the cursor, so the next row starts below it. The
        // indices above are unaffected because top still holds the row's own height.
        if (!note.isEmpty()) {
            L.CheckPageBreak();
            L.ReportCursorY += Base() + L.ReportLineGap;
            Plain(X0 + 20, note, Base() - 2);
        }
    }

    // The channel's flexure, which counts at every load point: M_Ed and
    // M_Rd,s,flex in kN cm.
    void Flexure(const QString& label, const ProofFigures& f)
    {
        // Follows the columns of Proof up to the sign. The wider M and its longer subscript push
        // the resistance to the right: symbol at 506, subscript at 518 and value at 550, where
        // Proof has 498, 510 and 532.
        L.CheckPageBreak();
        L.ReportCursorY += Base() + L.ReportLineGap;
        const int top = L.ReportCursorY;
        const float u = f.utilisation;
        Plain(X0, label);
        Plain(X0 + 350, Percent(u) + QStringLiteral(" %"));
        Plain(X0 + 400, QStringLiteral("M"));
        PutSub(L, X0 + 410, top, QStringLiteral("Ed"));
        Plain(X0 + 422, QStringLiteral(" = ") + ProofForce(f.action) + QStringLiteral(" kNcm "));
        Plain(X0 + 498, UtilisationPasses(u, d.AllowedUtilisation) ? QStringLiteral(" \u2264") : QStringLiteral(" >"));
        Plain(X0 + 506, QStringLiteral(" M"));
        PutSub(L, X0 + 518, top, QStringLiteral("Rd,s,flex"));
        Plain(X0 + 550, QStringLiteral(" = ") + ProofForce(f.resistance) + QStringLiteral(" kNcm"));
    }

    // ß_N^e + ß_V^(y e) [+ ß_V^(x e)] = percentage; without an exponent the
    // linear sum ß_N + ß_V^y [+ ß_V^x], and with `overLimit` that sum as the
    // utilisation it gives, (ß_N + ß_V^y + ß_V^x) / 1.2.
    void Interaction(const QString& label, float u, const QString& e, bool withX, bool overLimit = false)
    {
        L.CheckPageBreak();
        L.ReportCursorY += Base() + L.ReportLineGap;
        const int top = L.ReportCursorY;
        const auto sup = [&](int x, const QString& axis) {
            // Joins axis and exponent: "y" with "2.0" gives "y 2.0", either one alone is printed
            // as it is, and with both empty no superscript is placed.
            const QString text = e.isEmpty() ? axis : axis.isEmpty() ? e : axis + QLatin1Char(' ') + e;
            if (!text.isEmpty())
                PutSup(L, X0 + x, top, text);
        };
        // The bracket shifts the sum right by its own width.
        const int shift = overLimit ? 4 : 0;
        Plain(X0, label);
        Plain(X0 + 350, Percent(u) + QStringLiteral(" %"));
        if (overLimit)
            Plain(X0 + 400, QStringLiteral("("));
        Plain(X0 + shift + 400, QStringLiteral("\u00DF"));
        PutSub(L, X0 + shift + 408, top, QStringLiteral("N"));
        sup(shift + 408, {});
        Plain(X0 + shift + 420, QStringLiteral(" + "));
        Plain(X0 + shift + 432, QStringLiteral("\u00DF"));
        PutSub(L, X0 + shift + 440, top, QStringLiteral("V"));
        sup(shift + 440, withX ? QStringLiteral("y") : QString());
        // Tracks where the closing "= percentage" goes. With the x term and the bracket it is 4 +
        // 490 = 494; the limit is then written at 486 and the percentage moves on to 508.
        int end = shift + 454;
        if (withX) {
            Plain(X0 + shift + 454, QStringLiteral(" + "));
            Plain(X0 + shift + 464, QStringLiteral("\u00DF"));
            PutSub(L, X0 + shift + 472, top, QStringLiteral("V"));
            sup(shift + 472, QStringLiteral("x"));
            end = shift + 490;
        }
        if (overLimit) {
            // The limit in the decimal sign of the percentage beside it,
            // close after the last superscript.
            Plain(X0 + end - 8, QStringLiteral(")/") + FormatFixed(kConcreteInteractionSumLimit, 15, 1));
            end += 14;
        }
        Plain(X0 + end, QStringLiteral(" = ") + Percent(u) + QStringLiteral(" %"));
    }

    void DecisiveProofs()
    {
        // The heading keeps its group heading and first row with it.
        KeepTogether(L, 5 * Base() + 28 + 18);
        L.CheckPageBreak();
        L.ReportCursorY += 5 * Base();
        SectionCells();
        section += 1;
        Bold(X0, T[869], Base() + 2);

        // One anchor serves the whole first group. Its rows show that anchor's own figures, even
        // where another anchor has a higher value in a single proof.
        const int k = d.DecisiveAnchor[p];
        const auto anchor = [&](AnchorProof proof) { return AnchorProofFigures(d, p, k, proof); };
        GroupHeading(T[870] + QString::number(k), d.ProfileMaxUtilAnchors[p]);
        // The steel interaction takes the larger of the anchor and its
        // connection in tension: where the anchor's own steel is the larger,
        // its row stands first, so that the interaction's beta_N is printed.
        if (SteelInteractionTension(d, p, k) == AnchorProof::SteelN)
            Proof({T[972], anchor(AnchorProof::SteelN), 'N', QStringLiteral("a"), QStringLiteral("Rd,s,a"), {}});
        Proof({T[871], anchor(AnchorProof::ChannelN), 'N', QStringLiteral("a"), QStringLiteral("Rd,s,c"), {}});
        Proof({T[872], anchor(AnchorProof::PulloutN), 'N', QStringLiteral("a"), QStringLiteral("Rd,p"), {}});
        // An empty text means no reinforcement carries the load, and Proof then prints no extra
        // line. The tension note belongs to the concrete cone row, the shear note to pry-out and
        // to each edge row.
        const QString tensionCarried = ReinforcementCarriesTension(d, p, k) ? T[969] : QString();
        const QString shearCarried = ReinforcementCarriesShear(d, p, k) ? T[970] : QString();
        Proof({T[873], anchor(AnchorProof::ConeN), 'N', QStringLiteral("a"), QStringLiteral("Rd,c"), {}},
              tensionCarried);
        Proof({T[874], anchor(AnchorProof::ChannelVy), 'V', QStringLiteral("ay"), QStringLiteral("Rd,s,c"),
               QStringLiteral("y")});
        Proof({T[875], anchor(AnchorProof::Pryout), 'V', QStringLiteral("a"), QStringLiteral("Rd,cp"), {}},
              shearCarried);
        // A row appears only for an edge whose flag is exactly 1. The edges 1,1 and 1,2 share the
        // slot EdgeC1, so if both are required, two rows show the same figures.
        const struct {
            int required;
            const char* edge;
            AnchorProof slot;
        } edges[] = {{d.Randabstand4EdgeProof, "1,1", AnchorProof::EdgeC1},
                     {d.Randabstand3EdgeProof, "1,2", AnchorProof::EdgeC1},
                     {d.Randabstand1EdgeProof, "2,1", AnchorProof::EdgeC21},
                     {d.Randabstand2EdgeProof, "2,2", AnchorProof::EdgeC22}};
        for (const auto& e : edges)
            if (e.required == 1)
                Proof({T[876] + QLatin1String(e.edge), anchor(e.slot), 'V', QStringLiteral("a"),
                       QStringLiteral("Rd,c"), {}},
                      shearCarried);
        Interaction(T[877], d.UtilInteractionAnchorSteel[p][k], QStringLiteral("2.0"), true);
        // The concrete's value comes from the formula the run took it from.
        const ConcreteInteractionFormula concrete = ConcreteInteractionFormulaAt(d, p, k);
        // The formula decides the form: Powers prints the exponent 1.5, SumOverLimit the bracketed
        // sum over the limit, and otherwise the plain sum is shown. Ratios of 0.60, 0.36 and 0.12
        // over 1.2 would read as 90 %.
        Interaction(T[878], d.UtilInteractionAnchorConcrete[p][k],
                    concrete == ConcreteInteractionFormula::Powers ? QStringLiteral("1.5") : QString(), true,
                    concrete == ConcreteInteractionFormula::SumOverLimit);

        const int n = d.DecisiveLoad[p];
        const auto load = [&](LoadProof proof) { return LoadProofFigures(d, p, n, proof); };
        GroupHeading(T[879] + QString::number(n), d.UtilLoadPoint[p][n]);
        Proof({T[880], load(LoadProof::LipsN), 'N', {}, QStringLiteral("Rd,s,l"), {}});
        // The bolt whose table values proved the load: the position's bolt.
        const TableBolt proven = LoadProofBolt(d, p, n);
        // This note is never empty, so the bolt's tension row always takes two lines.
        Proof({T[881], load(LoadProof::BoltN), 'N', {}, QStringLiteral("Rd,s"), {}},
              T[967] + BoltDesignation(proven.size, proven.grade) + QStringLiteral(": NRk,s = ")
                   + ProofForce(proven.nRk) + QStringLiteral(" kN, \u03B3Ms = ") + ProofForce(proven.gammaMs));
        Proof({T[882], load(LoadProof::BoltVy), 'V', QStringLiteral("y"), QStringLiteral("Rd,s"), QStringLiteral("y")});
        Proof({T[883], load(LoadProof::LipsVy), 'V', QStringLiteral("y"), QStringLiteral("Rd,s,l"),
               QStringLiteral("y")});
        // Read for the profile alone, without the load number n, unlike the rows around it.
        Flexure(T[971], ChannelFlexureFigures(d, p));
        // Both interactions of this group leave out the x term, so the shear superscript is the
        // bare exponent without an axis letter.
        Interaction(T[884], d.UtilInteractionLoadPoint[p][n], QStringLiteral("2.0"), false);
        Interaction(T[885], d.UtilInteractionBolt[p][n], QStringLiteral("2.0"), false);
    }

    void Summary()
    {
        KeepTogether(L, 3 * Base() + 28);
        L.CheckPageBreak();
        L.ReportCursorY += 3 * Base();
        SectionCells();
        section += 1;
        Bold(X0, QString::number(section) + T[847], Base() + 2);
        L.CheckPageBreak();
        L.ReportCursorY += 28;
        // Collected once and used both for the verdict and for the rows below, so a warning that
        // counts in the verdict is also the one handed on for printing.
        const auto warnings = ProfileWarnings(d, p, WarningInputs(b_.page));
        const bool passes = DesignPasses(b_, warnings);
        const QString percent = Percent(d.ProfileMaxUtil[p]);
        // Judges the utilisation alone, whereas passes also takes the warnings into account.
        // Keeping the two apart lets the summary tell a failed proof from a broken layout rule.
        const bool proofsPass = UtilisationPasses(d.ProfileMaxUtil[p], d.AllowedUtilisation);
        if (proven())
            Bold(X0 + 50, (proofsPass ? T[848] : T[849]) + QLatin1Char(' ') + percent + QStringLiteral(" %"));
        else
            Bold(X0 + 50, T[787] + QStringLiteral("OK"));
        // Every proof holds, yet the layout breaks a rule of the profile:
        // the summary says so, and the rows below name the rule.
        if (proven() && proofsPass && !passes) {
            L.CheckPageBreak();
            L.ReportCursorY += Base() + L.ReportLineGap;
            Bold(X0 + 50, T[973]);
        }
        // Called whatever the verdict, so warnings are handed on even when the design passes.
        AddWarningRows(b_, warnings, X0 + 50);
        if (passes) {
            L.CheckPageBreak();
            L.ReportCursorY += 28;
            Plain(X0 + 50, T[850], Base() - 2);
        }
    }

    ReportBuild& b_;
    ReportLayout& L;
    const DesignState& d;
    const ReportTextTable& T;
    const int p;
    // A reference to the build's own counter: the numbers used up here are seen by the closing
    // notes, which receive the same build.
    int32_t& section;
    // The constructor replaces this value before any cell is placed.
    int X0 = 13;
};

} // namespace

void BuildShortForm(ReportBuild& b) { ShortForm(b).Build(); }

} // namespace brevanto
