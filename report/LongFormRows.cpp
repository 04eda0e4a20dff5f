/*
 * Turns the long form's rows, symbols, figures and verdicts into cells on the report page. Every
 * cell helper ends in Put, which fills the cell fields of the shared ReportLayout and adds the
 * cell at an offset from the cursor; none of them moves the cursor itself, so a caller has to
 * start a row before writing into it. The resistance helpers pick their decimals by comparing
 * printed strings, so that recalculating from the printed figures leads to the printed result as
 * far as the digit limits allow.
 */
#include "report/LongFormRows.h"

#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/ProofFigures.h"
#include "report/ReportModel.h"

#include <cmath>

namespace brevanto::longform {

void Row(ReportLayout& L)
{
    // The check sees the cursor where the previous row left it, before the advance.
    L.CheckPageBreak();
    L.ReportCursorY += L.ReportBaseFontSize + 2 * L.ReportLineGap;
}

// Makes no page-break check of its own; the table loops call CheckPageBreak beside it.
void TableRowAdvance(ReportLayout& L) { L.ReportCursorY += L.ReportBaseFontSize + L.ReportLineGap; }

void KeepTogether(ReportLayout& L, int height)
{
    // A block that ends exactly on the break line stays on the page, whereas ProofHeading tests
    // with >= and moves on in that case.
    if (L.ReportCursorY + height > kReportPageBreakY)
        L.NewPage();
}

namespace {
void Put(ReportLayout& L, int x, const QString& text, int dy, int size, bool bold, bool symbol)
{
    L.ReportCellLeft = L.ReportLeftX + x;
    L.ReportCellTop = L.ReportCursorY + dy;
    L.ReportCellWidth = static_cast<int>(kReportPageWidth);
    L.ReportCellHeight = 2 * L.ReportBaseFontSize;
    L.ReportCellFontSize = size;
    L.ReportCellFontName = symbol ? QStringLiteral("Symbol") : QStringLiteral("Arial");
    L.ReportCellText = text;
    if (bold)
        L.AddCellBold();
    else
        L.AddCell();
    // The font name is state shared through the layout. Without this reset, a cell added later
    // without Put could come out in the symbol font.
    L.ReportCellFontName = QStringLiteral("Arial");
}
} // namespace

void Cell(ReportLayout& L, int x, const QString& text, int dy, int sizeDelta, bool bold)
{
    Put(L, x, text, dy, L.ReportBaseFontSize + sizeDelta, bold, false);
}

void Bold(ReportLayout& L, int x, const QString& text, int sizeDelta) { Cell(L, x, text, 0, sizeDelta, true); }
void Sub(ReportLayout& L, int x, const QString& text) { Cell(L, x, text, 4, -2); }
void Sup(ReportLayout& L, int x, const QString& text) { Cell(L, x, text, -4, -2); }

void Symbol(ReportLayout& L, int x, char latin, int dy, int sizeDelta, bool blank)
{
    const QString glyph = SymbolFontText(QString(QLatin1Char(latin)));
    Put(L, x, blank ? QStringLiteral(" ") + glyph : glyph, dy, L.ReportBaseFontSize + sizeDelta, false, true);
}

void LessEqual(ReportLayout& L, int x) { Put(L, x, QStringLiteral(" ≤"), 0, L.ReportBaseFontSize, false, true); }

void Ref(ReportLayout& L, const QString& text) { Sub(L, 500, text); }

void ProofHeading(LongForm& f, const QString& heading, int number, const QString& ref)
{
    // A heading whose first row would start the next page goes there with it.
    ReportLayout& L = f.L;
    if (L.ReportCursorY + L.ReportBaseFontSize + 2 * L.ReportLineGap >= kReportPageBreakY)
        L.NewPage();
    Row(L);
    Bold(f.L, 50, heading + I(number) + QStringLiteral(")"));
    if (!ref.isEmpty())
        Ref(f.L, ref);
}

void NotDecisive(LongForm& f)
{
    Row(f.L);
    Cell(f.L, 50, Text(f, 766));
}

void VerdictCells(LongForm& f, float u, const QString& greater, const QString& suffix, int signX, int limitX)
{
    // One comparison drives both the sign and the word, so the two cannot contradict each other.
    // No row is started here.
    const float allowed = f.ds.AllowedUtilisation;
    // Sign, limit and word, in reading order.
    const bool passes = UtilisationPasses(u, allowed);
    if (passes)
        LessEqual(f.L, signX);
    else
        Cell(f.L, signX, greater);
    Cell(f.L, limitX, QStringLiteral(" ") + F2(allowed));
    Cell(f.L, 638, (passes ? QStringLiteral("OK") : Text(f, 767)) + suffix);
}

QString F2(double v) { return FormatFixed(v, 15, 2); }

namespace {

double RoundedTo(double v, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

} // namespace

int LipSharingDigits(float psi, float rk, float gamma, float design)
{
    // The printed factor times the printed characteristic value over the
    // printed partial factor gives the printed resistance.
    const double rkShown = RoundedTo(rk, 2), gammaShown = RoundedTo(gamma, 2);
    // Example: psi 0.83333, 75.00 kN and 1.80 give 34.72. Three decimals print 0.833 and lead to
    // 34.71, four print 0.8333 and lead to 34.72, so the result is 4. A partial factor that rounds
    // to zero is never divided by and ends at six.
    for (int digits = 3; digits < 6; ++digits)
        if (gammaShown != 0.0 && F2(RoundedTo(psi, digits) * rkShown / gammaShown) == ProofForce(design))
            return digits;
    return 6;
}

QString ResistanceFormula(float rk, float gamma, float design, float reduction)
{
    QString text = QStringLiteral("= ");
    if (reduction != 1.0f)
        text += Fd(reduction, LipSharingDigits(reduction, rk, gamma, design)) + QStringLiteral(" * ");
    return text + F2(rk) + QStringLiteral(" kN / ") + F2(gamma) + QStringLiteral(" = ") + ProofForce(design)
           + QStringLiteral(" kN");
}

int ResistanceSymbols(ReportLayout& L, const QString& letter, const QString& rk, const QString& sup,
                      const QString& gamma, bool reduced)
{
    // A reduced resistance puts psi_s,l first and moves the rest along.
    int shift = 0;
    // The numbers start at 168 for a plain resistance and at 200 for a reduced one; the caller
    // must use the returned x or the figures overlap the symbols.
    if (reduced) {
        Cell(L, 86, QStringLiteral("="));
        Symbol(L, 96, 'y', -2, 0);
        Sub(L, 104, QStringLiteral("s,l"));
        Cell(L, 118, QStringLiteral("* ") + letter);
        shift = 32;
    } else {
        Cell(L, 86, QStringLiteral("= ") + letter);
    }
    Sub(L, 104 + shift, rk);
    if (!sup.isEmpty())
        Sup(L, 104 + shift, sup);
    Cell(L, 128 + shift, QStringLiteral("/"));
    Symbol(L, 136 + shift, 'g', -4, 2);
    Sub(L, 142 + shift, gamma);
    return 168 + shift;
}

void LipSharingRow(LongForm& f, const LipSharing& s, int digits)
{
    // The spacing with the fewest decimals (from one on) from which the
    // printed factor follows.
    const QString psi = Fd(s.factor, digits);
    const double failure = RoundedTo(s.failureSpacing, 1);
    int spacingDigits = 1;
    // Example: a spacing of 66.66 over 100.0 with the factor 0.8333 prints as 66.66, because 66.7
    // would lead to 0.8335. The search stops at four decimals, and a failure spacing that rounds
    // to zero keeps one decimal and avoids the division.
    while (spacingDigits < 4 && failure != 0.0
           && Fd((1.0 + RoundedTo(s.spacing, spacingDigits) / failure) / 2.0, digits) != psi)
        ++spacingDigits;
    const QString spacing = Fd(s.spacing, spacingDigits);
    ReportLayout& L = f.L;
    Row(L);
    Symbol(L, 50, 'y', -2, 0);
    Sub(L, 58, QStringLiteral("s,l"));
    Cell(L, 86, QStringLiteral("= (1 + s / s"));
    Sub(L, 140, QStringLiteral("l,N"));
    Cell(L, 156, QStringLiteral(") / 2 = (1 + ") + spacing + QStringLiteral(" mm / ") + Fd(s.failureSpacing, 1)
                     + QStringLiteral(" mm) / 2 = ") + psi);
    Row(L);
    Cell(L, 86, Text(f, 968) + spacing + QStringLiteral(" mm"), 0, -2);
}

QString Fd(double v, int digits) { return FormatFixed(v, 15, digits); }
QString G(float v) { return FormatReportGeneral(v); }
QString I(int v) { return QString::number(v); }

} // namespace brevanto::longform
