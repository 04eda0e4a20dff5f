// The redraw of the bracket tab: edges cut at 400 mm and the member depth
// cut for drawing (put back however the painters end), the scale fitted to
// the panel or kept after a zoom, the plan and section view by view mode,
// the bracket analysis on every redraw, then the 3D model.

#include "design/BracketAnalysis.h"
#include "design/DesignState.h"
#include "design/Services.h"
#include "drawing/BracketViews.h"
#include "drawing/DimensionLabels.h"
#include "drawing/RecordingCanvas.h"

#include <algorithm>

namespace brevanto {

namespace {
void DrawSectionOfVariant(BracketPainter& b, float x, float y)
{
    if (b.v.ds.KonBerJ == BracketVariant::SlabEdge) DrawBracketSectionSlabEdge(b, x, y);
    else DrawBracketSection(b, x, y);
}

// A scratch recording that measures texts as the target canvas does, with
// room made for `expected` primitives.
RecordingCanvas ScratchFor(const Canvas& target, qsizetype expected = 4096)
{
    return RecordingCanvas([&target](const QString& text, const CanvasFont& font) { return target.measure(text, font); },
                           expected);
}

// What the section view covers, labels included, drawn with its origin at
// (0, y) into a scratch recording.
QRect SectionCover(DesignState& ds, const PageServices& pages, const Canvas& target, int mode, float y)
{
    RecordingCanvas trial = ScratchFor(target);
    BracketPainter b{{ds, trial, pages}, mode};
    DrawSectionOfVariant(b, 0, y);
    return trial.bounds();
}

// The x that puts the section's leftmost drawing, labels included, at
// 2 x the left margin.
float SectionAloneX(DesignState& ds, const PageServices& pages, const Canvas& target, int mode, float y)
{
    const QRect r = SectionCover(ds, pages, target, mode, y);
    return 2 * ds.DrawMarginLeft - static_cast<float>(r.isNull() ? 0 : r.left());
}

// Labels keep their least size however small the drawing gets. The rows of
// dimensions over the bracket in the plan view stand 40 mm apart: below the
// scale at which that holds a label with its gap and strokes, the texts
// would lie on each other, so the fitted scale goes no lower and the tab
// scrolls instead.
constexpr float kLabelRowPitch = 40;

float ReadableScale(DesignState& ds, const PageServices& pages, const Canvas& target, int mode)
{
    RecordingCanvas trial = ScratchFor(target, 1); // measures one text
    BracketPainter b{{ds, trial, pages}, mode};
    const float size = ds.LabelSize;
    ds.LabelSize = 14; // the least label size
    const float h = static_cast<float>(BracketLabelExtent(b, QStringLiteral("0")).height());
    ds.LabelSize = size;
    return (h + 6) / kLabelRowPitch;
}
} // namespace

QSize PaintBracketViews(DesignState& ds, Services& sv, Canvas& canvas, float availW, float availH, QSize bars)
{
    ds.OutlinePenColor = 0; // black
    // Only what this drawing records can be hovered or clicked.
    MarkBracketLabelsDead(ds);
    ds.BracketSectionDrawn = QRect();
    DrawingCutGuard cut(ds, CutFor::BracketTab);
    const int mode = BracketViewMode(ds.CurrentViewMode);
    const float ML = ds.DrawMarginLeft, MR = ds.DrawMarginRight, MT = ds.DrawMarginTop, MB = ds.DrawMarginBottom;
    const float GX = ds.DrawViewGapX, GY = BracketViewGapY(ds);
    const float c11 = ds.Randabstand4, c12 = ds.Randabstand3, c21 = ds.Randabstand1, c22 = ds.Randabstand2;
    const float L = ds.ChannelLength, d = ds.BetonDicke, lb = ds.BoltLength;
    const float ar1 = ds.KonAr1, ar2 = ds.KonAr2, h = ds.KonH;
    const float o = std::max(c12, ar1);

    QSize panel;
    bool floored = false;
    if (ds.DrawManualZoom == 0) {
        panel = QSize(static_cast<int>(availW), static_cast<int>(availH));
        const float W = static_cast<float>(panel.width()), H = static_cast<float>(panel.height());
        float sx = (W - 2 * ML - MR) / (c21 + L + c22), sy = 0;
        switch (mode) {
        case ViewLayout::All: sy = (H - MB - 2 * MT) / (1.5f * GY + o + ar2 + h + d); break;
        case ViewLayout::BracketPlan: sy = (H - MB - 2 * MT) / (o + ar2 + GY); break;
        case ViewLayout::BracketSection:
            sx = (W - 2 * ML - MR) / (ar2 + o);
            sy = (H - MB - 2 * MT) / (d + lb + h);
            break;
        default: sy = sx; break;
        }
        // A fit that is no number (a drawing of no extent) takes the
        // readable scale as well.
        const float fitted = sy < sx ? sy : sx, readable = ReadableScale(ds, sv.pages, canvas, mode);
        floored = !(fitted >= readable);
        ds.ZoomFactor = floored ? readable : fitted;
    } else {
        const float Z = ds.ZoomFactor;
        float w = 2 * ML + Z * (c21 + L + c22 + MR) + 150, hh = 0;
        switch (mode) {
        case ViewLayout::All:
            w = 2 * ML + Z * (c21 + L + c22 + GX + lb + d + MR) + 150;
            hh = 2 * MT + Z * (o + ar2 + GY + d + lb + MB) + 150;
            break;
        case ViewLayout::BracketPlan: hh = 2 * MT + Z * (o + ar2 + MB) + 150; break;
        default: hh = 2 * MT + Z * (d + lb + MB) + 150; break;
        }
        panel = PanelWithScrollBars(QSize(toPixel(w), toPixel(hh)),
                                    QSize(static_cast<int>(availW), static_cast<int>(availH)), bars);
    }

    const float Z = ds.ZoomFactor;
    // Drawn first into a recording, so that the panel can be made to hold
    // all of it before it goes onto the canvas.
    RecordingCanvas rec = ScratchFor(canvas);
    BracketPainter b{{ds, rec, sv.pages}, mode};
    if (mode == ViewLayout::All || mode == ViewLayout::BracketPlan) DrawBracketPlanView(b, sv, 2 * ML, 2 * MT);
    if (mode == ViewLayout::All) {
        float xs = ds.DrawManualZoom == 0 ? 2 * ML + Z * (L / 2 + c21 + ar2 - c11) : 2 * ML + Z * L / 2;
        float ys = ds.DrawManualZoom == 0 ? 2 * MT + Z * (o + ar2 + h + 1.25f * GY) : 2 * MT + Z * (o + ar2 + GY);
        if (ds.DrawManualZoom == 0) {
            // The section starts no further left than the plan view and
            // with its title and dimensions a label's height below all the
            // plan view drew.
            const QRect plan = rec.bounds(), section = SectionCover(ds, sv.pages, canvas, mode, 0);
            if (!section.isNull()) {
                xs = std::max(xs, 2 * ML - static_cast<float>(section.left()));
                if (!plan.isNull())
                    ys = std::max(ys, static_cast<float>(plan.bottom() + 1 + 2 * ds.LabelSize - section.top()));
            }
        }
        const qsizetype from = rec.primitives().size();
        DrawSectionOfVariant(b, xs, ys);
        ds.BracketSectionDrawn = rec.bounds(from);
    } else if (mode == ViewLayout::BracketSection) {
        const float ys = 2 * MT + Z * h;
        DrawSectionOfVariant(b, SectionAloneX(ds, sv.pages, canvas, mode, ys), ys);
        ds.BracketSectionDrawn = rec.bounds();
    }
    // Without the plan view the analysis still runs, so that the T-bolt
    // loads follow the bracket loads; its outline belongs to the plan view.
    if (mode != ViewLayout::All && mode != ViewLayout::BracketPlan) ComputeBracketBoltLoads(ds, sv);
    // A scale kept readable can draw beyond the room: the panel grows to
    // hold the drawing with the right and bottom margins, and the tab scrolls.
    if (const QRect drawn = rec.bounds(); floored && !drawn.isNull())
        panel = PanelWithScrollBars(QSize(toPixel(static_cast<float>(drawn.right() + 1) + MR),
                                          toPixel(static_cast<float>(drawn.bottom() + 1) + MB)),
                                    QSize(static_cast<int>(availW), static_cast<int>(availH)), bars);
    rec.replayOnto(canvas);
    return panel;
}

const ChannelPicture& RenderBracketViews(DesignState& ds, Services& sv, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures, QSize bars)
{
    return RenderAndRebuild(ds, sv, {QSizeF(availW, availH), bars}, metrics, pictures,
                            [&](Canvas& c, Services& asking) {
                                return PaintBracketViews(ds, asking, c, availW, availH, bars);
                            });
}

ChannelPicture RenderBracketViews(DesignState& ds, Services& sv, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars)
{
    PictureCache once;
    return RenderBracketViews(ds, sv, availW, availH, metrics, once, bars);
}

} // namespace brevanto
