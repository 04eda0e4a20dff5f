#include "design/DesignState.h"
#include "design/LoadLayout.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"
#include "design/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brevanto {

float ViewLabelSize(const DrawnState& ds, float z)
{
    float s = ds.CurrentViewMode == ViewLayout::All ? 15 * z : 20 * z;
    if (s < 14) s = 14;
    if (s > 24) s = 24;
    return s;
}

void SetViewLabelSize(const DrawnState& ds, DrawingValues& values) { values.labelSize = ViewLabelSize(ds, values.zoom); }

DrawnPages ReadDrawnPages(const PageServices& pages, const DesignState& ds)
{
    DrawnPages d;
    d.edgeTicked[1] = pages.IsChecked(CheckId::Form03_ChB_Randabstand1);
    d.edgeTicked[2] = pages.IsChecked(CheckId::Form03_ChB_Randabstand2);
    d.edgeTicked[3] = pages.IsChecked(CheckId::Form03_ChB_Randabstand3);
    d.edgeTicked[4] = pages.IsChecked(CheckId::Form03_ChB_Randabstand4);
    d.plugInStirrups = pages.IsChecked(CheckId::Form06_RB_SteckerBu);
    d.closedStirrups = pages.IsChecked(CheckId::Form06_RB_GeschloseneBu);
    d.edgeStirrupShape = pages.ItemIndex(ListId::Form06_CB_Bugelform2);
    d.profileText = pages.ItemText(ListId::Form02_CB_Schienenprofil, ds.Schienenprofil);
    if (ds.KonBerJ == 0) d.loadArrangement = ShownLoadArrangement(pages);
    return d;
}

EdgePresence TickedEdges(const DrawnPages& pages)
{
    EdgePresence edges;
    for (int e = 1; e <= 4; ++e) edges.edge[e] = pages.edgeTicked[static_cast<std::size_t>(e)];
    return edges;
}

QString LengthText(float mm, int decimals) { return FormatFixed(mm, 6, decimals); }

QString ForceLabel(const QString& name, int load, float kN)
{
    QString t = name + QString::number(load);
    if (kN != 0.0f) t += QLatin1Char('=') + FormatFixed(kN, 6, 2) + QStringLiteral("kN");
    return t;
}

float GroupX(const ViewPainter& v, const LoadGroup& group, float x0)
{
    const DrawnState& ds = v.ds;
    return x0 + (ds.Randabstand1 + (ds.LoadX[group.first] + ds.LoadX[group.last]) / 2) * v.values.zoom;
}

QString LoadNumbers(const LoadGroup& group)
{
    QString t = QString::number(group.first);
    if (group.last != group.first) t += QChar(0x2013) + QString::number(group.last);
    return t;
}

namespace {
// The decimals (0 to 2) a length has: positions are typed with up to two.
// A float holds a position of up to 16 m within half a thousandth of a
// millimetre, so the difference of two lies within a thousandth of the
// length typed (whatever the length: 5007.3 - 5000.1 is 7.2 to 0.0003),
// far less than the hundredth two decimals differ by.
int DecimalsOfLength(double length)
{
    constexpr double noise = 0.002;
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double unit = std::pow(10.0, -decimals);
        if (std::fabs(length - std::round(length / unit) * unit) < noise) return decimals;
    }
    return 2;
}
} // namespace

QString LengthWithItsDecimals(float mm)
{
    const float length = std::fabs(mm);
    return LengthText(length, DecimalsOfLength(length));
}

template <class State>
double EqualSpacing(const State& ds, const LoadGroup& group)
{
    if (group.last <= group.first) return std::numeric_limits<double>::quiet_NaN();
    // Every load within 0.01 mm of its place on the even division of the
    // group, whichever way the loads were typed.
    const double step = (static_cast<double>(ds.LoadX[group.last]) - ds.LoadX[group.first]) / (group.last - group.first);
    for (int i = group.first + 1; i < group.last; ++i)
        if (!(std::fabs(static_cast<double>(ds.LoadX[i]) - ds.LoadX[group.first] - step * (i - group.first)) < 0.01))
            return std::numeric_limits<double>::quiet_NaN();
    return step;
}

QString SpacingAddingUp(int count, double spacing, double length)
{
    const double step = std::fabs(spacing), span = std::fabs(length);
    // s written with the decimals it has, up to two; it counts only where
    // k times s as written is the length (to the half hundredth two
    // decimals are written to).
    if (count < 1 || std::isnan(step)) return {};
    const int decimals = DecimalsOfLength(step);
    const double unit = std::pow(10.0, -decimals);
    const double written = std::round(step / unit) * unit;
    if (!(std::fabs(written * count - span) < 0.005)) return {};
    return LengthText(static_cast<float>(written), decimals);
}

QString EqualSpacingsText(int count, double spacing, double length)
{
    // "k × s" only where k times s as written is the length; else the
    // length itself.
    const QString step = SpacingAddingUp(count, spacing, length);
    if (step.isEmpty()) return LengthWithItsDecimals(static_cast<float>(std::fabs(length)));
    return QStringLiteral("%1 \u00d7 %2").arg(count).arg(step);
}

template <class State>
QString GroupSpanText(const State& ds, const LoadGroup& group)
{
    const double span = std::fabs(static_cast<double>(ds.LoadX[group.last]) - ds.LoadX[group.first]);
    // At one place: the group's length, written with two decimals, is zero.
    if (group.last == group.first || span < 0.005) return {};
    return EqualSpacingsText(group.last - group.first, EqualSpacing(ds, group), span);
}

// The views read the picture's record, the report's figures their own cut
// copy of the state.
template double EqualSpacing(const DrawnState&, const LoadGroup&);
template double EqualSpacing(const DesignState&, const LoadGroup&);
template QString GroupSpanText(const DrawnState&, const LoadGroup&);
template QString GroupSpanText(const DesignState&, const LoadGroup&);

QString ForceLabel(const QString& name, const LoadGroup& group, const Arr<float, kLoads>& kN)
{
    if (group.first == group.last) return ForceLabel(name, group.first, kN[group.first]);
    QString t = name + LoadNumbers(group);
    const float value = kN[group.first];
    bool same = true;
    for (int i = group.first + 1; i <= group.last; ++i) same = same && kN[i] == value;
    if (same && value != 0.0f) t += QLatin1Char('=') + FormatFixed(value, 6, 2) + QStringLiteral("kN");
    return t;
}

bool StackFits(float used, float available)
{
    // With the spacer of the middle case (F = e - nut height) the sum is e
    // up to one rounding of the float subtraction.
    return used <= available + 1e-4f * std::max(1.0f, std::fabs(available));
}

void LabelOut(ViewPainter& v, float x, float y, int angle, const QString& text)
{
    SetRotatedFontChannel(v.c, v.c.font().height, angle);
    v.c.textOut(x, y, text);
}

void DrawMemberArea(Canvas& c, float x1, float y1, float x2, float y2)
{
    c.setPen({Qt::white, 1, PenStyle::Solid});
    c.setBrushColor(kConcreteGrey);
    c.rectangle(x1, y1, x2, y2);
    c.setBrushColor(Qt::white);
    c.setPenColor(Qt::black);
}

void DrawLoadRangeMarks(ViewPainter& v, float x0, float y, const QColor& colour, int lastLoad)
{
    const int n = lastLoad > 0 ? lastLoad : v.ds.AnzahlLast;
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const float z = v.values.zoom, R1 = ds.Randabstand1;
    float A, E;
    if (ds.VerschibDefEnable == 1) {
        A = ds.LoadShiftMinX[p];
        E = (ds.LoadShiftMaxX[p] - ds.LoadShiftMinX[p]) / 2 + ds.LoadX[n];
    } else {
        A = ds.ProfileTable[p][4];
        E = ds.ChannelLength - ds.ProfileTable[p][4];
    }
    const float u = 10 * z;
    c.setPenColor(colour);
    c.line(x0 + (R1 + A) * z, y, x0 + (R1 + A) * z, y + u);
    c.line(x0 + (R1 + A) * z, y + u / 2, x0 + (R1 + ds.LoadX[1]) * z, y + u / 2);
    c.line(x0 + (R1 + E) * z, y, x0 + (R1 + E) * z, y + u);
    c.line(x0 + (R1 + E) * z, y + u / 2, x0 + (R1 + ds.LoadX[n]) * z, y + u / 2);
    c.setPenColor(Qt::black);
}

} // namespace brevanto
