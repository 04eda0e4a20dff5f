// The redraw of the bracket tab. The derive step copies the state into its
// record's working copy, derives the values the core derives (the T-bolt
// loads first) on it, takes what the picture reads into the record, cuts its
// edges at 400 mm and its member depth for drawing,
// fits the scale to the panel or keeps it after a zoom and reads the bracket
// analysis; the painting draws the plan and section view by view mode from
// its record.

#include "design/BracketAnalysis.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "drawing/BracketViews.h"
#include "drawing/DimensionLabels.h"
#include "drawing/DrawingKit.h"
#include "drawing/RecordingCanvas.h"

#include <algorithm>
#include <cstdlib>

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
QRect SectionCover(const PictureInputs& in, const Canvas& target, int mode, float y)
{
    RecordingCanvas trial = ScratchFor(target);
    ViewLabels unused;
    BracketPainter b{{in.state(), in.values, trial, in.pages, unused}, mode, in.zone};
    DrawSectionOfVariant(b, 0, y);
    return trial.bounds();
}

// The x that puts the section's leftmost drawing, labels included, at
// 2 x the left margin.
float SectionAloneX(const PictureInputs& in, const Canvas& target, int mode, float y)
{
    const QRect r = SectionCover(in, target, mode, y);
    return 2 * in.values.marginLeft - static_cast<float>(r.isNull() ? 0 : r.left());
}

// Labels keep their least size however small the drawing gets. The rows of
// dimensions over the bracket in the plan view stand 40 mm apart: below the
// scale at which that holds a label with its gap and strokes, the texts
// would lie on each other, so the fitted scale goes no lower and the tab
// scrolls instead.
constexpr float kLabelRowPitch = 40;

float ReadableScale(const TextMetrics& metrics)
{
    RecordingCanvas trial(metrics, 1); // measures one text
    trial.setFontHeight(std::abs(LabelFontHeightsFor(14).normal)); // the least label size
    trial.setFontAngle(0);
    const float h = static_cast<float>(trial.textExtent(QStringLiteral("0")).height());
    return (h + 6) / kLabelRowPitch;
}
} // namespace

void DeriveBracketPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area, const TextMetrics& metrics,
                          PictureInputs& into)
{
    DesignState& work = StartDrawingCopy(into, ds, pages);
    // The values derived from the inputs as the core derives them, the
    // T-bolt loads of the bracket first: the picture is the same whether
    // the core has brought the state up to date since its last change or
    // not.
    DeriveValuesForDrawing(work, into.pages.loadArrangement, TickedEdges(into.pages));
    DrawnState& d = into.takeDrawn();
    CutForDrawing(d, into.values, CutFor::BracketTab);
    const int mode = BracketViewMode(d.CurrentViewMode);
    into.floored = false;
    if (d.DrawManualZoom == 0) {
        const DrawingValues& values = into.values;
        const float ML = values.marginLeft, MR = values.marginRight, MT = values.marginTop, MB = values.marginBottom;
        const float GY = BracketViewGapY(values);
        const float c12 = d.Randabstand3, c21 = d.Randabstand1, c22 = d.Randabstand2;
        const float L = d.ChannelLength, dd = d.BetonDicke, lb = d.BoltLength;
        const float ar1 = d.KonAr1, ar2 = d.KonAr2, h = d.KonH;
        const float o = std::max(c12, ar1);
        const QSize panel(static_cast<int>(area.size.width()), static_cast<int>(area.size.height()));
        const float W = static_cast<float>(panel.width()), H = static_cast<float>(panel.height());
        float sx = (W - 2 * ML - MR) / (c21 + L + c22), sy = 0;
        switch (mode) {
        case ViewLayout::All: sy = (H - MB - 2 * MT) / (1.5f * GY + o + ar2 + h + dd); break;
        case ViewLayout::BracketPlan: sy = (H - MB - 2 * MT) / (o + ar2 + GY); break;
        case ViewLayout::BracketSection:
            sx = (W - 2 * ML - MR) / (ar2 + o);
            sy = (H - MB - 2 * MT) / (dd + lb + h);
            break;
        default: sy = sx; break;
        }
        // A fit that is no number (a drawing of no extent) takes the
        // readable scale as well.
        const float fitted = sy < sx ? sy : sx, readable = ReadableScale(metrics);
        into.floored = !(fitted >= readable);
        into.values.zoom = into.floored ? readable : fitted;
    }
    if (mode == ViewLayout::All || mode == ViewLayout::BracketPlan || mode == ViewLayout::BracketSection)
        into.values.labelSize = BracketLabelSize(into.values.zoom, mode);
    // The outline of the compressed zone belongs to the plan view: the
    // analysis of the bracket as drawn (edges and member cut) on the
    // working copy, read and not stored.
    work.Randabstand1 = d.Randabstand1;
    work.Randabstand2 = d.Randabstand2;
    work.Randabstand3 = d.Randabstand3;
    work.Randabstand4 = d.Randabstand4;
    work.BetonDicke = d.BetonDicke;
    into.zone = BracketZoneOnCanvas(work, into.values.zoom, QPointF(into.values.marginLeft, into.values.marginTop),
                                    AnalyseBracket(work));
    into.putBackAsRead();
    into.area = area;
    into.panel = QSize();
}

QSize PaintBracketPicture(const PictureInputs& in, Canvas& canvas, PictureOutputs& out)
{
    const DrawnState& ds = in.state();
    const float availW = static_cast<float>(in.area.size.width()), availH = static_cast<float>(in.area.size.height());
    const QSize bars = in.area.bars;
    const int mode = BracketViewMode(ds.CurrentViewMode);
    const DrawingValues& values = in.values;
    const float ML = values.marginLeft, MR = values.marginRight, MT = values.marginTop, MB = values.marginBottom;
    const float GX = values.gapX, GY = BracketViewGapY(values);
    const float c11 = ds.Randabstand4, c12 = ds.Randabstand3, c21 = ds.Randabstand1, c22 = ds.Randabstand2;
    const float L = ds.ChannelLength, d = ds.BetonDicke, lb = ds.BoltLength;
    const float ar1 = ds.KonAr1, ar2 = ds.KonAr2, h = ds.KonH;
    const float o = std::max(c12, ar1);

    QSize panel;
    if (ds.DrawManualZoom == 0) {
        panel = QSize(static_cast<int>(availW), static_cast<int>(availH));
    } else {
        const float Z = in.values.zoom;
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

    const float Z = in.values.zoom;
    // Drawn first into a recording, so that the panel can be made to hold
    // all of it before it goes onto the canvas.
    RecordingCanvas rec = ScratchFor(canvas);
    BracketPainter b{{ds, in.values, rec, in.pages, out.labels}, mode, in.zone};
    if (mode == ViewLayout::All || mode == ViewLayout::BracketPlan) DrawBracketPlanView(b, 2 * ML, 2 * MT);
    if (mode == ViewLayout::All) {
        float xs = ds.DrawManualZoom == 0 ? 2 * ML + Z * (L / 2 + c21 + ar2 - c11) : 2 * ML + Z * L / 2;
        float ys = ds.DrawManualZoom == 0 ? 2 * MT + Z * (o + ar2 + h + 1.25f * GY) : 2 * MT + Z * (o + ar2 + GY);
        if (ds.DrawManualZoom == 0) {
            // The section starts no further left than the plan view and
            // with its title and dimensions a label's height below all the
            // plan view drew.
            const QRect plan = rec.bounds(), section = SectionCover(in, canvas, mode, 0);
            if (!section.isNull()) {
                xs = std::max(xs, 2 * ML - static_cast<float>(section.left()));
                if (!plan.isNull())
                    ys = std::max(ys, static_cast<float>(plan.bottom() + 1 + 2 * values.labelSize - section.top()));
            }
        }
        const qsizetype from = rec.primitives().size();
        DrawSectionOfVariant(b, xs, ys);
        out.sectionDrawn = rec.bounds(from);
    } else if (mode == ViewLayout::BracketSection) {
        const float ys = 2 * MT + Z * h;
        DrawSectionOfVariant(b, SectionAloneX(in, canvas, mode, ys), ys);
        out.sectionDrawn = rec.bounds();
    }
    // A scale kept readable can draw beyond the room: the panel grows to
    // hold the drawing with the right and bottom margins, and the tab scrolls.
    if (const QRect drawn = rec.bounds(); in.floored && !drawn.isNull())
        panel = PanelWithScrollBars(QSize(toPixel(static_cast<float>(drawn.right() + 1) + MR),
                                          toPixel(static_cast<float>(drawn.bottom() + 1) + MB)),
                                    QSize(static_cast<int>(availW), static_cast<int>(availH)), bars);
    rec.replayOnto(canvas);
    return panel;
}

namespace {
constexpr PictureSteps kBracketPicture{DeriveBracketPicture, PaintBracketPicture};
} // namespace

QSize PaintBracketViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, float availW, float availH,
                        QSize bars)
{
    PictureOutputs out;
    return PaintViews(ds, pages, canvas, {QSizeF(availW, availH), bars}, kBracketPicture, out);
}

QSize PaintBracketViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                        PictureOutputs& out)
{
    return PaintViews(ds, pages, canvas, area, kBracketPicture, out);
}

const ChannelPicture& RenderBracketViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures, QSize bars)
{
    return RenderPicture(ds, pages, {QSizeF(availW, availH), bars}, metrics, pictures, kBracketPicture);
}

ChannelPicture RenderBracketViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars)
{
    PictureCache once;
    return RenderBracketViews(ds, pages, availW, availH, metrics, once, bars);
}

} // namespace brevanto
