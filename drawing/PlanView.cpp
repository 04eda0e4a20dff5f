#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/EdgeStirrupRow.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include <cstdlib>

namespace brevanto {

void DrawNutPlan(ViewPainter& v, float xr, float yt)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const auto& N = ds.BoltNutTable[ds.Durchmesser[ds.Schienenprofil]];
    const float z = v.values.zoom;
    const float k = N[2] * z, n = N[1] * z, m = (N[3] / 2 - N[7]) * z, k2 = k / 2;
    c.moveTo(xr, yt + m);
    c.lineTo(xr - m, yt);
    c.lineTo(xr - k + m, yt);
    c.lineTo(xr - k, yt + m);
    c.lineTo(xr - k, yt + n - m);
    c.lineTo(xr - k + m, yt + n);
    c.lineTo(xr - m, yt + n);
    c.lineTo(xr, yt + n - m);
    c.lineTo(xr, yt + m);
    c.moveTo(xr - k2 - m, yt);
    c.lineTo(xr - k2, yt + m);
    c.lineTo(xr - k2 + m, yt);
    c.line(xr - k2, yt + m, xr - k2, yt + n - m);
    c.moveTo(xr - k2 - m, yt + n);
    c.lineTo(xr - k2, yt + n - m);
    c.lineTo(xr - k2 + m, yt + n);
}

void DrawTBoltPlan(ViewPainter& v, float x, float y)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int s = ds.Durchmesser[p];
    const auto& PT = ds.ProfileTable[p];
    const auto& BN = ds.BoltNutTable[s];
    const auto& AT = ds.AnchorTable[ds.AnchorType];
    const float z = v.values.zoom;
    const float r = BN[9] * z, rc = BN[8] * z, hw = AT[2] * z / 2;
    const float a = ds.Abstand, tf = ds.Anbauteildicke;

    c.setPenStyle(PenStyle::Dot);
    float t;
    if (ds.AnchorType == 1 || ds.AnchorType == 2) {
        t = (PT[11] - AT[4]) * z;
        const float yh = y - t;
        const float top = yh - (AT[4] + AT[3]) * z;
        c.moveTo(x - hw, yh);
        c.lineTo(x + hw, yh);
        c.lineTo(x + hw, top);
        c.lineTo(x - hw, top);
        c.lineTo(x - hw, yh);
        c.line(x - hw, yh, x + hw, yh - AT[4] * z);
    } else {
        t = PT[14] * z;
        const float yh = y - t, e = (AT[2] - AT[5]) * z / 2;
        c.moveTo(x - hw, yh);
        c.lineTo(x + hw, yh);
        c.lineTo(x + hw, yh - AT[4] * z);
        c.lineTo(x + hw - e, yh - (AT[4] + AT[3]) * z);
        c.lineTo(x - hw + e, yh - (AT[4] + AT[3]) * z);
        c.lineTo(x - hw, yh - AT[4] * z);
        c.lineTo(x - hw, yh);
        c.line(x - hw, yh - AT[4] * z, x + hw, yh - AT[4] * z);
    }
    c.line(x - r, y, x - r, y - t);
    c.line(x + r, y, x + r, y - t);
    const float yNut = y + (a + tf + BN[1]) * z;
    c.line(x - r, y, x - r, yNut);
    c.line(x + r, y, x + r, yNut);
    c.setPenStyle(PenStyle::Solid);
    const float w = ds.WasherThickness[s];
    if (2 * BN[1] + w < a) {
        for (float xs : {x - r, x + r, x - rc, x + rc})
            c.line(xs, y + (BN[1] + w) * z, xs, y + (a - BN[1]) * z);
    }
    const float yt = yNut, yE = y + (ds.BoltLength - PT[11] - PT[15]) * z, ch = (BN[9] - BN[8]) * z;
    c.moveTo(x - r, yt);
    c.lineTo(x - r, yE - ch);
    c.lineTo(x - r + ch, yE);
    c.lineTo(x + r - ch, yE);
    c.lineTo(x + r, yE - ch);
    c.lineTo(x + r, yt);
    c.line(x - r, yE - ch, x + r, yE - ch);
    c.line(x - r + ch, yt, x - r + ch, yE - ch);
    c.line(x + r - ch, yt, x + r - ch, yE - ch);
}

namespace {
// The left end nearest to `x` of a text `width` wide that no leg of the
// edge stirrups drawn across the plan view runs through.
float ClearOfStirrupLegs(const ViewPainter& v, float x0, float x, float width)
{
    const DrawnState& ds = v.ds;
    if (ds.RandBewehrung != EdgeReinforcementKind::EdgeBar
        && ds.RandBewehrung != EdgeReinforcementKind::EdgeBarWithStirrups)
        return x;
    const float z = v.values.zoom, s = ds.RandDurchmesBugUsed[ds.Schienenprofil];
    std::vector<std::pair<float, float>> legs; // the covered span of each stirrup, both legs
    for (const float e : EdgeStirrupRow(ds)) {
        const float xm = x0 + e * z + s * z / 2;
        legs.emplace_back(xm - s * z / 2 - 1.5f, xm + s * z / 2 + 1.5f);
    }
    const auto free = [&](float left) {
        return std::none_of(legs.begin(), legs.end(),
                            [&](const auto& leg) { return left < leg.second && left + width > leg.first; });
    };
    if (free(x)) return x;
    float best = x, bestShift = -1;
    for (const auto& leg : legs)
        for (const float left : {leg.first - width, leg.second})
            if (free(left) && (bestShift < 0 || std::fabs(left - x) < bestShift)) {
                best = left;
                bestShift = std::fabs(left - x);
            }
    return best;
}
} // namespace

void DrawPlanView(ViewPainter& v, float x0, float y0)
{
    const DrawnState& ds = v.ds;
    Canvas& c = v.c;
    const int p = ds.Schienenprofil;
    const int s = ds.Durchmesser[p];
    const auto& PT = ds.ProfileTable[p];
    const auto& BN = ds.BoltNutTable[s];
    const float z = v.values.zoom;
    const float c21 = ds.Randabstand1, c22 = ds.Randabstand2, d = ds.BetonDicke, L = ds.ChannelLength;
    const float a = ds.Abstand, tf = ds.Anbauteildicke, lb = ds.BoltLength, LAL = ds.LoadArrowLength;
    const float F = ds.FaceSpacerThickness;
    const float yF = y0 + d * z;
    DrawViewTitle(v, x0, y0 - 5 * v.values.labelSize, ds.TitlePlanView);

    const float W = (c21 + L + c22) * z, H = d * z;
    DrawMemberArea(c, x0, y0, x0 + W, y0 + H);
    c.setPen({Qt::black, 2, PenStyle::Solid});
    c.line(x0, y0, x0 + W, y0);
    c.line(x0, y0 + H, x0 + W, y0 + H);
    for (auto [exists, x] : {std::pair{ds.Randabstand1Enable == 1, x0}, std::pair{ds.Randabstand2Enable == 1, x0 + W}}) {
        c.setPenWidth(exists ? 2 : 1);
        c.setPenStyle(exists ? PenStyle::Solid : PenStyle::Dot);
        c.line(x, y0, x, y0 + H);
    }

    c.setPen({Qt::black, 1, PenStyle::Solid});
    const float xs = x0 + c21 * z, xe = x0 + (c21 + L) * z;
    c.moveTo(xs, yF);
    c.lineTo(xs, yF - PT[3] * z);
    c.lineTo(xe, yF - PT[3] * z);
    c.lineTo(xe, yF);

    c.setPenStyle(PenStyle::Dot);
    c.setBrushColor(kConcreteGrey);
    c.line(xs, yF - (p <= 2 ? PT[11] : PT[14]) * z, xe, yF - (p <= 2 ? PT[11] : PT[14]) * z);
    if (p > 2) c.line(xs, yF - PT[15] * z, xe, yF - PT[15] * z);
    c.line(xs, yF - (PT[3] - PT[11]) * z, xe, yF - (PT[3] - PT[11]) * z);

    c.setBrushColor(Qt::white);
    c.setPenStyle(PenStyle::Solid);
    v.anchorX = x0 + (c21 + PT[4]) * z;
    v.anchorY = yF - PT[3] * z;
    DrawAnchorsAndReinforcementPlan(v);
    if (ds.RandBewehrung == EdgeReinforcementKind::EdgeBar
        || ds.RandBewehrung == EdgeReinforcementKind::EdgeBarWithStirrups)
        DrawEdgeBarsPlan(v, x0, yF - PT[3] * z);

    const float spacing = ds.AnchorSpacing[p];
    // The anchor spacing 100 mm behind the anchors' heads; its numbers
    // stand above the line, and below the bar along the back where that
    // would run through them (as far down as the heads). Where even then
    // the back is too near, the numbers stand under the line, between the
    // anchors over the channel's back.
    float yD = yF - (PT[3] + PT[6] + 100) * z;
    bool numbersUnder = false;
    {
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
        const float cell = static_cast<float>(c.textHeight(LengthText(spacing)));
        const float highest = BackBarLowerSide(v, yF) + 2 + cell + 5, lowest = yF - (PT[3] + PT[6]) * z - 2;
        yD = std::min(std::max(yD, highest), lowest);
        numbersUnder = yD < highest && yD + 5 + cell < yF - PT[3] * z - 1;
    }
    // Each spacing dimensioned with its number, the spacing with the
    // decimals it has; where a number is wider than its spacing, so that
    // the numbers would run into each other, or where no number of up to
    // two decimals adds up to the anchors' span (three spacings over 700),
    // the equal spacings dimensioned once from the first to the last
    // anchor, "k × s" where that is the anchors' span as written, else the
    // span.
    const int spacings = ds.AnzahlAnker[p] - 1;
    const QString single = SpacingAddingUp(spacings, spacing, static_cast<double>(spacing) * spacings);
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    const bool once =
        spacings > 1 && (single.isEmpty() || static_cast<float>(c.textWidth(single)) + 4 >= spacing * z);
    float xi = x0 + (c21 + PT[4]) * z;
    for (int i = 1; i <= (once ? 1 : spacings); ++i) {
        if (i > 1) xi += spacing * z;
        const float length = (once ? static_cast<float>(spacings) : 1.0f) * spacing * z;
        DrawHorizontalDimension(v, 0, xi, yD, length);
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
        const QString text =
            once ? EqualSpacingsText(spacings, spacing, static_cast<double>(spacing) * spacings) : single;
        const QSize e = c.textExtent(text);
        const float tx = ClearOfStirrupLegs(v, x0, xi + length / 2 - e.width() / 2.0f,
                                            static_cast<float>(e.width()));
        float ty = numbersUnder ? yD + 5 : yD - e.height() - 5;
        // A member too thin at the scale for the numbers to stand in it:
        // they stand over its back, clear of its two-pixel edge.
        if (!numbersUnder && ty < y0 + 1) ty = y0 - 3 - e.height();
        LabelOut(v, tx, ty, 0, text);
        if (i == 1) v.labels.store(9, tx, ty, e.height(), e.width(), 0, text);
    }

    const bool design = LoadsAreDesignValues(ds);
    const float washerD = ds.WasherDiameter[s];
    const float lenN = (LAL / 2 + lb) * z;
    const float rangeTop = yF + (lb - 6) * z - 1, rangeBottom = rangeTop + 10 * z + 2;
    const auto VxName = [&](const LoadGroup& g) {
        return (design ? QStringLiteral("Vxd") : QStringLiteral("Vxg")) + LoadNumbers(g);
    };
    const auto VxqName = [&](const LoadGroup& g) { return QStringLiteral("Vxq") + LoadNumbers(g); };
    // Loads too close for their labels share them (ChannelViews.h); a
    // group's N labels stand in the middle of its loads.
    const std::vector<LoadGroup> groups = GroupLoads(v);
    // The Vx labels beside their bolt under the Vx arrow (a group's beside
    // its last load's bolt), below the load range's marks where these would
    // cross them. A label that would run over another load's arrow or bolt
    // goes below the arrows' ends, in the first row there that no earlier
    // label takes.
    std::vector<QPointF> vxAt(groups.size());
    float vxBottom = 0;
    {
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
        struct Taken {
            float left, right, top;
        };
        std::vector<Taken> taken;
        const float plateBottom = yF + (a + tf) * z;
        for (size_t m = 0; m < groups.size(); ++m) {
            const LoadGroup& g = groups[m];
            const QString vx = VxName(g);
            const float w = static_cast<float>(c.textWidth(vx)), cell = static_cast<float>(c.textHeight(vx));
            const float stack = design ? cell : 2 * cell;
            const float x = x0 + (c21 + ds.LoadX[g.last]) * z + 0.8f * BN[2] * z;
            float y = yF + (a + tf / 2) * z + 0.2f * LAL * z;
            if (y < rangeBottom && y + stack > rangeTop) y = rangeBottom + 1;
            // The fixture plate is as wide as two nuts, the nuts under it
            // half as wide.
            const float bolt = (y < plateBottom ? 1.0f : 0.5f) * BN[2] * z;
            bool overArrow = false;
            for (int k = 1; k <= ds.AnzahlLast; ++k) {
                if (k >= g.first && k <= g.last) continue; // left of the label
                const float xk = x0 + (c21 + ds.LoadX[k]) * z;
                if ((xk > x - 2 && xk < x + w + 2) || (xk + bolt > x && xk - bolt < x + w)) overArrow = true;
            }
            const auto clash = [&](float top) {
                return std::any_of(taken.begin(), taken.end(), [&](const Taken& t) {
                    return x < t.right + 2 && x + w + 2 > t.left && top < t.top + stack + 2 && top + stack + 2 > t.top;
                });
            };
            if (overArrow || clash(y)) {
                y = std::max({y, yF + lenN + 2, rangeBottom + 1});
                while (clash(y))
                    y += stack + 2;
            }
            taken.push_back({x, x + w, y});
            vxAt[m] = QPointF(x, y);
            vxBottom = std::max(vxBottom, y + stack);
        }
    }
    const int n = groups.empty() ? 0 : groups.back().last;
    size_t group = 0;
    for (int j = 1; j <= n; ++j) {
        while (groups[group].last < j) ++group;
        const LoadGroup& g = groups[group];
        const float xj = x0 + (c21 + ds.LoadX[j]) * z;
        c.setPenColor(kLoadRed);
        if (ds.KraftN[p][j] < 0) DrawArrowVertical(v, 1, xj, yF + lenN, lenN);
        else DrawArrowVertical(v, 0, xj, yF, lenN);
        c.setPenColor(Qt::black);
        if (F > 0) {
            c.moveTo(xj - washerD * z / 2, yF);
            c.lineTo(xj + washerD * z / 2, yF);
            c.lineTo(xj + washerD * z / 2, yF + F * z);
            c.lineTo(xj - washerD * z / 2, yF + F * z);
            c.lineTo(xj - washerD * z / 2, yF);
        }
        c.moveTo(xj - BN[2] * z, yF + a * z);
        c.lineTo(xj + BN[2] * z, yF + a * z);
        c.lineTo(xj + BN[2] * z, yF + (a + tf) * z);
        c.lineTo(xj - BN[2] * z, yF + (a + tf) * z);
        c.lineTo(xj - BN[2] * z, yF + a * z);
        const float xr = xj + BN[2] * z / 2;
        DrawNutPlan(v, xr, yF + (a + tf) * z);
        if (StackFits(BN[1] + F, a)) DrawNutPlan(v, xr, yF + (a - BN[1]) * z);
        if (StackFits(2 * BN[1] + F, a)) DrawNutPlan(v, xr, yF + F * z);
        DrawTBoltPlan(v, xj, yF);

        // A group's labels come with its last load, over all its arrows.
        const bool labelled = j == g.last;
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));

        // The upright N labels under the N arrow, under every load's Vx
        // labels and under the load range's marks.
        c.setFontColor(kLoadRed);
        const float xg = GroupX(v, g, x0);
        if (labelled) {
            const auto& tension = ds.KraftN[p];
            const QString text = design ? ForceLabel(QStringLiteral("Nd"), g, tension)
                                    : ForceLabel(QStringLiteral("Ng"), g, ds.LastNg);
            const QString nq = design ? QString() : ForceLabel(QStringLiteral("Nq"), g, ds.LastNq);
            const float k = design ? 0.5f : 1.0f;
            const QSize e = c.textExtent(text.trimmed());
            const float gap = (g.first == 1 || ds.CurrentViewMode != ViewLayout::All) ? 10.0f : -10.0f;
            const float yL = yF - 0.75f * PT[3] * z;
            const float nTop = std::max({yL + (lb + LAL + gap) * z, yF + lenN + 2, vxBottom + 2, rangeBottom + 1});
            const float ly = nTop + static_cast<float>(std::max(e.width(), design ? 0 : c.textWidth(nq)));
            const float lx = xg - k * e.height();
            LabelOut(v, lx, ly, 899, text);
            if (g.first == 1) v.labels.store(10, lx, ly, e.height(), e.width(), 899, text);
            if (!design) LabelOut(v, xg + 0.1f * e.height(), ly, 899, nq);
        }

        const float yV = yF + (a + tf / 2) * z;
        c.setPenColor(kLoadGreen);
        if (ds.KraftVx[j] < 0) DrawArrowHorizontal(v, 0, xj + LAL * z, yV, LAL * z);
        else DrawArrowHorizontal(v, 1, xj, yV, LAL * z);
        c.setPenColor(Qt::black);
        c.setFontColor(kLoadGreen);
        c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).small));
        if (!labelled) continue;
        // Measured only at the load that carries the group's label.
        const float vxX = static_cast<float>(vxAt[group].x());
        const float vxY = static_cast<float>(vxAt[group].y());
        const QString vx = VxName(g);
        const float cellVx = static_cast<float>(c.textHeight(vx));
        LabelOut(v, vxX, vxY, 0, vx);
        if (!design) LabelOut(v, vxX, vxY + cellVx, 0, VxqName(g));
    }

    c.setFontColor(Qt::black);
    DrawVerticalDimension(v, 0, x0 - 40 * z, y0, d * z);
    c.setFontHeight(std::abs(LabelFontHeightsFor(v.values.labelSize).normal));
    QString tt = LengthText(v.values.thicknessTrue);
    if (v.values.thicknessCut) tt += QLatin1Char('*');
    const QSize et = c.textExtent(tt);
    LabelOut(v, x0 - 40 * z - et.width(), y0 + d * z / 2 + et.height() / 2.0f, 899, tt);

    DrawLoadRangeMarks(v, x0, yF + (lb - 6) * z, kLoadRed);
}

} // namespace brevanto
