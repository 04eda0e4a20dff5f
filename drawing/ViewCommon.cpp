#include "design/DesignState.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"
#include "design/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace brevanto {

void SetViewLabelSize(DesignState& ds)
{
    const float z = ds.ZoomFactor;
    float s = ds.CurrentViewMode == ViewLayout::All ? 15 * z : 20 * z;
    if (s < 14) s = 14;
    if (s > 24) s = 24;
    ds.LabelSize = s;
}

QString LengthText(float mm, int decimals) { return FormatFixed(mm, 6, decimals); }

QString ForceLabel(const QString& name, int load, float kN)
{
    QString t = name + QString::number(load);
    if (kN != 0.0f) t += QLatin1Char('=') + FormatFixed(kN, 6, 2) + QStringLiteral("kN");
    return t;
}

float GroupX(const DesignState& ds, const LoadGroup& group, float x0)
{
    return x0 + (ds.Randabstand1 + (ds.LoadX[group.first] + ds.LoadX[group.last]) / 2) * ds.ZoomFactor;
}

QString LoadNumbers(const LoadGroup& group)
{
    QString t = QString::number(group.first);
    if (group.last != group.first) t += QChar(0x2013) + QString::number(group.last);
    return t;
}

QString GroupSpanText(const DesignState& ds, const LoadGroup& group)
{
    const float span = ds.LoadX[group.last] - ds.LoadX[group.first];
    if (group.last == group.first || std::fabs(span) < 0.5f) return {}; // at one place
    const float step = ds.LoadX[group.first + 1] - ds.LoadX[group.first];
    bool equal = true;
    for (int i = group.first + 2; i <= group.last; ++i)
        equal = equal && std::fabs(ds.LoadX[i] - ds.LoadX[i - 1] - step) < 0.01f;
    return equal ? QStringLiteral("%1 \u00d7 %2").arg(group.last - group.first).arg(LengthText(step))
                 : LengthText(span);
}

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
    SetRotatedFontChannel(v.ds, v.c, v.c.font().height, angle);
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
    const DesignState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const float z = ds.ZoomFactor, R1 = ds.Randabstand1;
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
