/*
 * Prints the report's input section, the member figure and the overall result on one running
 * cursor. InputRows turns design state and page inputs into label and value rows; each row first
 * advances the shared layout cursor, and its cells then hang on that height. AddInputData starts
 * the report, writes the rows, draws the figure and moves the cursor clear of it before printing
 * verdict and warnings. FigureBottom measures what the drawing put on the page, so the figure must
 * be drawn before the cursor is set below it.
 */
#include "report/InputDataBlock.h"

#include "design/DesignState.h"
#include "design/ReinforcementRules.h"
#include "design/NumberFormat.h"
#include "drawing/DrawingKit.h"
#include "report/MemberFigures.h"
#include "report/ReportCells.h"
#include "report/ReportRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace brevanto {

namespace {

QString G(float v) { return FormatReportGeneral(v); }
QString F0(float v) { return FormatFixed(v, 15, 0); }
const QString kSquared = QStringLiteral(" N/mm\u00B2");

// Value and Sub place their text at the height the latest Row call stored in top_, so a Row must
// come before them. Horizontal offsets count from the value column V and are fixed numbers, not
// measured text widths: a longer symbol or subscript needs larger offsets for the pieces after it.
class InputRows {
public:
    explicit InputRows(ReportBuild& b) : L(b.L), d(b.ds), T(b.T), pg(b.page), p(b.p), section(b.section)
    {
        // Truncated to whole units; AddInputData repeats the same expression so that the verdict
        // lines up with the values above it.
        V = static_cast<int>(std::trunc(L.ReportLeftX + L.ReportValueColumnX));
    }

    void Write()
    {
        Heading();
        Channel();
        Bolt();
        Embedment();
        StandOff();
        Concrete();
        Edges();
        Overhang();
        Row(T[783], 28);
        // The clamp keeps the index within 1 to 3: a density of 0 reads caption 1, a density of 5
        // reads caption 3.
        Value(0, pg.densityCaption[std::clamp(d.ReinforcementDensity, 1, 3)]);
        TensionReinforcement();
        EdgeReinforcement();
    }

private:
    // A new row: advance, then the label in bold.
    void Row(const QString& label, int step = 0)
    {
        // A step of 0 stands for the normal line advance, font size plus gap. An empty label still
        // advances, which is how continuation rows under the same label are made.
        L.ReportCursorY += step ? step : L.ReportBaseFontSize + L.ReportLineGap;
        top_ = L.ReportCursorY;
        if (!label.isEmpty())
            PutCell(L, L.ReportLeftX, top_, label, L.ReportBaseFontSize, true);
    }
    void Value(int dx, const QString& text, const QString& font = QStringLiteral("Arial"))
    {
        PutCell(L, V + dx, top_, text, L.ReportBaseFontSize, false, font);
    }
    void Sub(int dx, const QString& text) { PutSub(L, V + dx, top_, text); }

    void Heading()
    {
        L.ReportCellLeft = L.ReportLeftX;
        L.ReportCellTop = L.ReportCursorY;
        L.ReportCellWidth = static_cast<int32_t>(kReportPageWidth);
        L.ReportCellHeight = 2 * L.ReportBaseFontSize;
        // The counter is raised before it is printed, so a build that arrives with 0 gets heading
        // number 1. The cursor stays on the heading; the first Row moves below it.
        section += 1;
        PutCell(L, L.ReportLeftX, L.ReportCursorY, QString::number(section) + T[768],
                L.ReportBaseFontSize + 2, true);
    }

    void Channel()
    {
        Row(T[769]);
        Value(0, pg.profileText + QStringLiteral(", l = ") + G(d.ChannelLength) + QStringLiteral("mm, ")
                     + QString::number(d.AnzahlAnker[p]) + QLatin1Char(' ') + T[770]);
    }

    void Bolt()
    {
        // Where the run made no proof it checked no bolt: none is named.
        if (!ChannelLayoutFault::ProofsComputed(d.LayoutFault[p])) {
            Row(T[771]);
            Value(0, QStringLiteral("\u2013"));
            return;
        }
        const int size = d.Durchmesser[p];
        // Both indices are range-checked before the table is read, and the short-circuit keeps
        // that order necessary. A material or size outside the table simply counts as not own and
        // prints the plain "HS " prefix.
        const bool own = d.Werkstoffgute >= 0 && d.Werkstoffgute < static_cast<int>(kBoltMaterials) && size >= 0
                         && size < static_cast<int>(kBoltTableSizes)
                         && d.BoltTypeTable[d.Werkstoffgute][size][p] == 2;
        // The grade stays empty when the stored number does not belong to the chosen material:
        // grades 1 and 2 print only for galvanised bolts, 3 and 4 only for stainless ones.
        QString material, grade;
        const bool english = d.Language == 1;
        if (pg.boltGalvanised) {
            material = english ? QStringLiteral("galvanised") : QStringLiteral("verzinkt");
            if (d.BoltGrade[p] == 1) grade = QStringLiteral(" 4.6");
            if (d.BoltGrade[p] == 2) grade = QStringLiteral(" 8.8");
        } else {
            material = english ? QStringLiteral("Stainless steel") : QStringLiteral("Edelstahl");
            if (d.BoltGrade[p] == 3) grade = QStringLiteral(" A4-50");
            if (d.BoltGrade[p] == 4) grade = QStringLiteral(" A4-70");
        }
        Row(T[771]);
        Value(0, (own ? QStringLiteral("HS/QZP ") : QStringLiteral("HS ")) + pg.boltText + QStringLiteral(" x ")
                     + G(d.BoltLength) + QStringLiteral(", ") + material + grade + QStringLiteral(", ") + T[772]);
    }

    void Embedment()
    {
        Row(T[773]);
        Value(0, QStringLiteral("h"));
        Sub(8, QStringLiteral("ef"));
        Value(20, QStringLiteral("= ") + G(d.EffectiveEmbedmentDepth[p]) + QStringLiteral(" mm"));
    }

    void StandOff()
    {
        // Only an exact zero selects T[778]; a stand-off of 0.5 mm already takes T[777].
        const QString mark = d.Abstand == 0.0f ? T[778] : T[777];
        Row(T[774]);
        Value(0, T[775] + QStringLiteral(" = ") + G(d.Abstand) + QStringLiteral(" mm ") + mark + QLatin1Char(' ')
                     + T[779] + G(d.Anbauteildicke) + QStringLiteral(" mm"));
    }

    void Concrete()
    {
        Row(T[780]);
        Value(0, pg.concreteText + QStringLiteral(", ") + pg.subsoilText + QLatin1Char(','));
        Row(QString());
        Value(0, QStringLiteral("f"));
        Sub(8, QStringLiteral("ck,cube"));
        // A class below 0 reads the first cube strength and one past the end reads the last, so
        // the lookup stays inside the table.
        const int cls = std::clamp(d.Betongute, 0, static_cast<int>(kCubeStrengths) - 1);
        Value(48, QStringLiteral("= ") + G(d.ConcreteCubeStrength[cls]) + kSquared + QStringLiteral(", d = ")
                      + G(d.BetonDicke) + QStringLiteral(" mm,"));
        Row(QString());
        Value(0, QStringLiteral("c = ") + G(d.BetonDeckung) + QStringLiteral(" mm, c"));
        Sub(62, QStringLiteral("s"));
        Value(68, QStringLiteral("= ") + G(d.BetonDeckung) + QStringLiteral(" mm,"));
    }

    void Edges()
    {
        const QString none = T[765];
        // Edge numbers differ from the printed subscripts: edge 4 is c1,1, edge 3 is c1,2, edge 1
        // is c2,1 and edge 2 is c2,2. An edge that is not checked prints T[765] in place of its
        // distance.
        const auto c1 = [&](int e, float v) {
            return pg.edgeChecked[e] ? QStringLiteral("   = ") + G(v) + QStringLiteral(" mm,")
                                     : QStringLiteral("   ") + none + QStringLiteral(", ");
        };
        Row(QString());
        Value(0, QStringLiteral("c"));
        Sub(8, QStringLiteral("1,1"));
        Value(26, c1(4, d.Randabstand4));
        Value(170, QStringLiteral("c"));
        Sub(178, QStringLiteral("1,2"));
        Value(196, c1(3, d.Randabstand3));
        Row(QString());
        Value(0, QStringLiteral("c"));
        Sub(8, QStringLiteral("2,1"));
        // The value is printed as c2,1 less x, where x is the overhang that the next row states.
        Value(24, pg.edgeChecked[1] ? QStringLiteral("-x = ") + G(d.Randabstand1) + QStringLiteral(" mm,")
                                    : QStringLiteral("-x ") + none + QStringLiteral(", "));
        Value(170, QStringLiteral("c"));
        Sub(178, QStringLiteral("2,2"));
        Value(194, pg.edgeChecked[2] ? QStringLiteral("-x = ") + G(d.Randabstand2) + QStringLiteral(" mm")
                                     : QStringLiteral("-x ") + none);
    }

    void Overhang()
    {
        Row(QString());
        Value(0, T[781] + QStringLiteral(" x = ") + G(d.ProfileTable[p][4]) + QStringLiteral(" mm,"));
        Value(170, T[782]);
        if (!SlidingAreaEntered(d)) {
            Value(278, T[966]);
            return;
        }
        // In the Symbol font the letter D shows as a capital delta, so the two cells together read
        // as delta x.
        Value(270, QStringLiteral("D"), QStringLiteral("Symbol"));
        Value(278, QStringLiteral("x = \u00B1") + G(d.LoadShiftHalfRange[p]) + QStringLiteral(" mm."));
    }

    static float LegLength(float diameter) { return StirrupLegLength(diameter); }

    void TensionReinforcement()
    {
        Row(T[784]);
        if (d.ZbewehrungEnable != 1) {
            Value(0, T[765]);
            return;
        }
        Value(0, QStringLiteral("f"));
        Sub(4, QStringLiteral("yk"));
        Value(14, QStringLiteral(" = ") + G(d.FykReinforcement) + kSquared + QStringLiteral(", ") + pg.bondText
                      + QStringLiteral(", ") + G(d.AnzAnker[p]) + QLatin1Char(' ') + T[802] + QStringLiteral("\u00D8")
                      + F0(d.DurchmesBug[p]) + QStringLiteral(" mm ") + T[803]);
        // Stays empty unless the stirrup shape is 1, so the row below then ends after the minimum
        // leg length.
        const QString hook = d.Bugelform[p] == 1
                                 ? T[806] + F0(LegLength(d.DurchmesBug[p])) + QStringLiteral(" mm")
                                 : QString();
        // The deeper of concrete cover and channel height is taken off the embedment depth. With
        // depth 150, cover 30, channel height 40 and zbzLb 100 the result is 150 - 40 + 100 = 210
        // mm.
        L.ReportTempA = d.EffectiveEmbedmentDepth[p] - std::max(d.BetonDeckung, d.ChannelHeight[p]) + d.zbzLb[p];
        Row(QString());
        Value(0, T[804] + F0(L.ReportTempA) + QStringLiteral(" mm, ") + T[805] + F0(d.minSchenkelLgZ[p])
                     + QStringLiteral(" mm") + hook);
    }

    void EdgeReinforcement()
    {
        Row(T[785]);
        if (d.RandBewehrung < 1) {
            Value(0, T[765]);
            return;
        }
        QString part;
        // Mode 3 describes stirrups with their number and goes on to a second row. The other modes
        // fit on one row: 1 ends with a full stop, the rest with the spacing limit of 100 mm.
        if (d.RandBewehrung == 3)
            part = F0(d.RandDurchmesBug[p]) + QStringLiteral(" mm, ") + G(d.RandAnzAnker[p]) + QLatin1Char(' ')
                   + T[810] + QStringLiteral("\u00D8") + F0(d.RandDurchmesBug[p]) + QStringLiteral(" mm ") + T[811]
                   + QLatin1Char(',');
        else
            part = F0(d.DurchmesRand2[p]) + QStringLiteral(" mm, ") + T[810] + QStringLiteral("\u00D8")
                   + F0(d.RandDurchmesBugUsed[p]) + QStringLiteral(" mm")
                   + (d.RandBewehrung == 1 ? QStringLiteral(".") : QStringLiteral(" a \u2264 100 mm."));
        Value(0, QStringLiteral("f"));
        Sub(4, QStringLiteral("yk"));
        Value(14, QStringLiteral(" = ") + G(d.FykReinforcement) + kSquared + QStringLiteral(", ") + pg.bondText2
                      + QStringLiteral(", ") + T[809] + QStringLiteral("\u00D8 \u2265 ") + part);
        if (d.RandBewehrung != 3)
            return;
        const QString hook = pg.edgeStirrupShapeItem == 1 && pg.plugInStirrups
                                 ? QStringLiteral(", ") + T[813] + F0(LegLength(d.RandDurchmesBug[p]))
                                       + QStringLiteral(" mm")
                                 : QStringLiteral(".");
        // With an edge distance of 100, cover 30 and rbqLbZ 150 this gives 100 - 30 + 150 = 220
        // mm. The temporary is shared layout state and replaces what TensionReinforcement left in
        // it.
        L.ReportTempA = d.Randabstand4 - d.BetonDeckung + d.rbqLbZ[p];
        // A closed stirrup spans the member only when both edges exist: distances 100 and 200 with
        // cover 30 give 300 - 60 = 240 mm. Otherwise the minimum leg length is printed.
        L.ReportTempB = pg.closedStirrups && pg.edgeChecked[4] && pg.edgeChecked[3]
                            ? d.Randabstand4 + d.Randabstand3 - 2 * d.BetonDeckung
                            : d.minSchenkelLgQ[p];
        Row(QString());
        Value(0, T[812] + F0(L.ReportTempA) + QStringLiteral(" mm, ") + T[814] + F0(L.ReportTempB)
                     + QStringLiteral(" mm") + hook);
    }

    ReportLayout& L;
    const DesignState& d;
    const ReportTextTable& T;
    const ReportPageInputs& pg;
    const int p;
    // A reference to the build's own counter, so the increment in Heading outlives this
    // short-lived object and later sections number on from it.
    int32_t& section;
    int V = 0;
    int top_ = 0;
};

// The lowest point of what the page's items from `first` on put on the
// paper, texts by their letters' cells; minus infinity when there is none.
double FigureBottom(const ReportPage& page, size_t first)
{
    // Starting from minus infinity lets the first measured item win whatever its position, and
    // lets the caller tell an empty figure from one ending at 0.
    double bottom = -std::numeric_limits<double>::infinity();
    for (size_t i = first; i < page.items.size(); ++i) {
        const ReportItem& item = page.items[i];
        if (const auto* cell = std::get_if<ReportTextCell>(&item)) {
            const QRectF cells = ReportTextCells(*cell, cell->text);
            if (!cells.isEmpty())
                bottom = std::max(bottom, cells.bottom());
        } else if (const auto* line = std::get_if<ReportLine>(&item)) {
            // Only the end points count; the pen width is not added.
            bottom = std::max({bottom, line->from.y(), line->to.y()});
        } else if (const auto* shape = std::get_if<ReportShape>(&item)) {
            // A box drawn upwards has a negative height, and its bottom() would be the upper edge;
            // normalizing gives the true lowest one.
            bottom = std::max(bottom, shape->box.normalized().bottom());
        } else if (const auto* picture = std::get_if<ReportPicture>(&item)) {
            bottom = std::max(bottom, picture->box.normalized().bottom());
        }
    }
    return bottom;
}

} // namespace

bool DesignPasses(const ReportBuild& b, const std::vector<ProfileWarning>& warnings)
{
    // One warning fails the design even when the utilisation is within the allowed value.
    return warnings.empty() && UtilisationPasses(b.ds.ProfileMaxUtil[b.p], b.ds.AllowedUtilisation);
}

void AddWarningRows(ReportBuild& b, const std::vector<ProfileWarning>& warnings, int left)
{
    ReportLayout& L = b.L;
    L.ReportCellColor = QColor(255, 0, 0);
    for (const ProfileWarning& w : warnings) {
        // A long list continues on a new page rather than into the foot.
        L.CheckPageBreak();
        L.ReportCursorY += 12;
        QString text = w.text;
        // Line breaks become spaces and runs of spaces collapse, so each warning stays on the
        // single row its 12 units allow.
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        PutCell(L, left, L.ReportCursorY, text.simplified(), L.ReportBaseFontSize - 1);
    }
    // The colour lives in the shared layout; left red, it would carry over to cells written later.
    // It is set to black, not to whatever it was before.
    L.ReportCellColor = Qt::black;
}

void AddInputData(ReportBuild& b)
{
    ReportLayout& L = b.L;
    L.StartReport();
    L.NewPage();
    InputRows(b).Write();

    // The member figure below the rows.
    L.ReportFigureTop = L.ReportCursorY + 80;
    // Remembers where the figure's items begin, so that the rows above it are not measured. An
    // index stays valid when the item list grows, unlike a pointer or iterator.
    const size_t figureFirst = L.ReportCurrentPage().items.size();
    DrawMemberFigure(b);
    L.ReportCellLeft = L.ReportLeftX;
    // The cursor still stands on the last input row here. With cursor 400, figure height 300 and
    // line gap 4 it moves to 400 + 300 + 120 + 4 = 824.
    L.ReportCursorY = static_cast<int32_t>(
        std::trunc(L.ReportCursorY + L.ReportFigureHeight + 120 + L.ReportLineGap));
    // Labels that hang below the plan view (a long chain of load distances
    // in rows, the tension labels under it) may reach past the figure's
    // height: the rows below then start a little under the lowest of them.
    constexpr double kClearOfTheFigure = 2;
    const double figureBottom = FigureBottom(L.ReportCurrentPage(), figureFirst);
    // The finite check also keeps minus infinity out of the integer cast. Items are in paper
    // coordinates, so the header height comes off to get cursor units: a bottom of 900.4 with a
    // header of 60 gives 842.4, rounded up to 843, which replaces a cursor of 824 but not one of
    // 850.
    if (std::isfinite(figureBottom))
        L.ReportCursorY = std::max(L.ReportCursorY, static_cast<int32_t>(std::ceil(
                                                        figureBottom - L.ReportPageHeader.height() + kClearOfTheFigure)));
    L.ReportCellFontSize = L.ReportBaseFontSize;

    // The overall result, judged on the unrounded maximum and the profile
    // warnings of the result window.
    const int top = L.ReportCursorY;
    PutCell(L, L.ReportLeftX, top, b.T[786], L.ReportBaseFontSize, true);
    // The same list decides the verdict and fills the rows below it, so a failure caused by a
    // warning is printed with its reason.
    const auto warnings = ProfileWarnings(b.ds, b.p, WarningInputs(b.page));
    const float u = b.ds.ProfileMaxUtil[b.p];
    // A channel whose anchors could not be laid out has no utilisation: the
    // result names no figure, the warning rows below give the reason.
    const QString result = ChannelLayoutFault::ProofsComputed(b.ds.LayoutFault[b.p])
                               ? QStringLiteral("OK (") + b.T[788] + QLatin1Char(' ')
                                     + JudgedPercent(u, b.ds.AllowedUtilisation) + QStringLiteral("%)")
                               : QStringLiteral("OK");
    const int V = static_cast<int>(std::trunc(L.ReportLeftX + L.ReportValueColumnX));
    // A failing design prints the same result text with T[787] in front, so the utilisation is
    // still named where proofs were made.
    PutCell(L, V, top, DesignPasses(b, warnings) ? result : b.T[787] + result, L.ReportBaseFontSize);
    AddWarningRows(b, warnings, V);
}

} // namespace brevanto
