#pragma once
// Row and cell mechanics of the long form's proof sections: a row checks
// for the page break and advances the cursor; cells stand at an offset from
// the left edge and the row's top; sub- and superscripts are two points
// smaller, 4 units lower or higher; Greek letters and the sign <= are
// symbol cells.

#include "design/ProofFigures.h"
#include "report/LongForm.h"
#include "report/ReportLayout.h"

#include <QString>

namespace brevanto::longform {

// Texts of the current language by key.
inline const QString& Text(const LongForm& f, int key) { return f.T[key]; }

// Advances to the next row: page-break check, then base + 2 gaps (28).
void Row(ReportLayout& L);
// A table row: base + one gap (18).
void TableRowAdvance(ReportLayout& L);
// Starts a new page when a block whose last line stands `height` below the
// cursor would pass the page-break line.
void KeepTogether(ReportLayout& L, int height);

// A cell at x from the left edge, dy from the row's top.
void Cell(ReportLayout& L, int x, const QString& text, int dy = 0, int sizeDelta = 0, bool bold = false);
void Bold(ReportLayout& L, int x, const QString& text, int sizeDelta = 0);
void Sub(ReportLayout& L, int x, const QString& text);
void Sup(ReportLayout& L, int x, const QString& text);
// A symbol cell: `latin` is the symbol font's letter ("g" for gamma, "a"
// alpha, "y" psi, "p" pi); `blank` puts a blank before it.
void Symbol(ReportLayout& L, int x, char latin, int dy, int sizeDelta, bool blank = false);
// The sign <= as a symbol cell (a blank before it).
void LessEqual(ReportLayout& L, int x);
// A reference text at x 500, as a subscript.
void Ref(ReportLayout& L, const QString& text);
// Heading row of a proof block: row, bold heading + number + ")" at 50.
void ProofHeading(LongForm& f, const QString& heading, int number, const QString& ref = {});
// The single row "nicht maßgebend".
void NotDecisive(LongForm& f);
// The verdict of a proof on the current row: the sign at signX, the limit
// at limitX, the word at 638 with `suffix`.
void VerdictCells(LongForm& f, float u, const QString& greater, const QString& suffix, int signX = 220,
                  int limitX = 228);

// The basic cone resistance N0_Rk,c = 8.5 alpha_ch fck,cube^0.5 hef^1.5
// (kN) and the characteristic cone resistance of anchor k, N0 * alpha_s,N *
// alpha_c,N * alpha_e,N * psi_re,N * psi_ucr,N, in double precision from the
// stored values.
double BasicConeResistance(const DesignState& ds, int p);
double ConeResistance(const DesignState& ds, int p, int k);
// The row of N0_Rk,c with its formula; superX places the exponent of h_ef.
void AddBasicConeRow(LongForm& f, int superX);

// The numbers of a resistance row, "= 31.00 kN / 1.80 = 17.22 kN": the
// characteristic value over its partial factor, ending in the resistance the
// design run divided by. A reduction factor of the lips beside a close
// neighbouring T-bolt stands first, "= 0.875 * 75.00 kN / 1.80 = 36.46 kN",
// where the symbols name it (ResistanceSymbols) and the row below
// gives its origin (LipSharingRow).
QString ResistanceFormula(float rk, float gamma, float design, float reduction = 1.0f);
// The symbols of a resistance after its symbol at x 50, "= V_Rk / gamma_M"
// (`letter` N or V, `sup` over the characteristic value), reduced lips
// "= psi_s,l * N_Rk,s,l / gamma_Ms,l"; returns the x where its numbers
// start.
int ResistanceSymbols(ReportLayout& L, const QString& letter, const QString& rk, const QString& sup,
                      const QString& gamma, bool reduced);
// The decimals of a printed lip-sharing factor (three, up to six): the
// fewest with which factor x N_Rk / gamma, as printed, gives the printed
// design resistance.
int LipSharingDigits(float psi, float rk, float gamma, float design);
// The row that names the lip-sharing factor and where it comes from:
// "psi_s,l = (1 + s / s_l,N) / 2 = (1 + 75.0 mm / 100.0 mm) / 2 = 0.875"
// (the factor with `digits` decimals), then the neighbouring bolt's spacing
// in words.
void LipSharingRow(LongForm& f, const LipSharing& sharing, int digits);

// Numbers: fixed with d decimals, the general format, integers.
QString F2(double v);
QString Fd(double v, int digits);
QString G(float v);
QString I(int v);

} // namespace brevanto::longform
