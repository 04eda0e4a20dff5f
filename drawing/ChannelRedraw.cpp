#include "drawing/ChannelRedraw.h"

#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "design/ReinforcementRules.h"
#include "design/Services.h"
#include "drawing/ChannelViews.h"
#include "drawing/DimensionLabels.h"
#include "drawing/DrawingKit.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace brevanto {

template <class State>
void CutForDrawing(State& ds, DrawingValues& values, CutFor tab)
{
    CutForDrawing(ds, values, tab, ds.Schienenprofil);
}

template <class State>
void CutForDrawing(State& ds, DrawingValues& values, CutFor tab, int p)
{
    values.edgeTrue[1] = ds.Randabstand1;
    values.edgeTrue[2] = ds.Randabstand2;
    values.edgeTrue[3] = ds.Randabstand3;
    values.edgeTrue[4] = ds.Randabstand4;
    values.thicknessTrue = ds.BetonDicke;

    // Where the three cuts differ, and why:
    //  - the edges: the drawing tab draws them to EdgeDrawCap (the state's,
    //    250 mm unless a file says otherwise); the bracket tab to 400 mm,
    //    the edges its bracket analysis counts with, so that the compressed
    //    zone it draws is the one analysed; the report's figure to 150 mm,
    //    which leaves the member view room on a printed page;
    //  - the reinforcement legs: only the drawing tab draws them to scale
    //    beside the cut edges and member, so only it shortens them with the
    //    cut; the bracket tab and the report draw no leg to scale;
    //  - the depth of the member drawn: the drawing tab shows the channel,
    //    the cover beyond it and the tension bars' leg (at least 1 m) under
    //    the cover, the bracket tab the channel and the bracket's 400 mm
    //    reach under the cover (240 mm at least), the report the channel,
    //    the cover beyond it and the leg with 100 mm to spare.
    const bool channelTab = tab == CutFor::ChannelTab;
    const float cap = tab == CutFor::BracketTab ? kBracketEdgeDrawCap
                      : tab == CutFor::Report   ? kReportEdgeDrawCap
                                                : ds.EdgeDrawCap;
    values.edgeCut = {};
    // The edge-reinforcement leg shrinks part by part: what lies inside edge
    // c1,1 with that edge, the rest with edge c1,2.
    float a = ds.Randabstand4 - ds.BetonDeckung;
    float b = ds.minSchenkelLgQ[p] - a;
    if (ds.Randabstand4 > cap) {
        values.edgeCut[4] = true;
        ds.Randabstand4 = cap;
        a = a * cap / values.edgeTrue[4];
    }
    if (ds.Randabstand3 > cap) {
        values.edgeCut[3] = true;
        ds.Randabstand3 = cap;
        b = b * cap / values.edgeTrue[3];
    }
    if (channelTab) ds.minSchenkelLgQ[p] = a + b;
    if (ds.Randabstand1 > cap) {
        values.edgeCut[1] = true;
        ds.Randabstand1 = cap;
    }
    if (ds.Randabstand2 > cap) {
        values.edgeCut[2] = true;
        ds.Randabstand2 = cap;
    }

    switch (tab) {
    case CutFor::ChannelTab:
        values.drawnDepth = std::max(1000.0f, ds.ProfileTable[p][3] + values.coverExcess
                                                    + std::max(1000.0f, ds.minSchenkelLgZ[p]) + ds.BetonDeckung);
        break;
    case CutFor::BracketTab:
        values.drawnDepth = std::max(240.0f, ds.ProfileTable[p][3] + kBracketEdgeDrawCap + ds.BetonDeckung);
        break;
    case CutFor::Report:
        values.drawnDepth =
            std::max(1000.0f, ds.ProfileTable[p][3] + CoverExcessOf(ds, p) + ds.minSchenkelLgZ[p] + 100);
        break;
    }
    values.thicknessCut = false;
    if (ds.BetonDicke > values.drawnDepth) {
        values.thicknessCut = true;
        ds.BetonDicke = values.drawnDepth;
        if (channelTab) ds.minSchenkelLgZ[p] = ds.minSchenkelLgZ[p] * values.drawnDepth / values.thicknessTrue;
    }
}

// The pictures cut what they draw, the report's figures a copy of the state.
template void CutForDrawing(DrawnState&, DrawingValues&, CutFor);
template void CutForDrawing(DrawnState&, DrawingValues&, CutFor, int);
template void CutForDrawing(DesignState&, DrawingValues&, CutFor);
template void CutForDrawing(DesignState&, DrawingValues&, CutFor, int);

float DrawingMarginLeftOf(int viewMode) { return viewMode != ViewLayout::All ? 300 : 100; }

void SetDrawingMargins(DrawingValues& values, int viewMode)
{
    values.marginTop = values.marginRight = 100;
    if (viewMode > 0) values.marginTop = 150;
    values.marginLeft = DrawingMarginLeftOf(viewMode);
    values.marginBottom = 130;
    values.gapX = values.gapY = kViewGap;
}

float BracketViewGapY(const DrawingValues& values) { return std::min(values.gapY, kViewGap); }

namespace {
struct Extents {
    float x, y;
};
// Extent of the drawing in mm; `fitting` counts the bottom margin of the
// plan view alone as mm, as the fit always did.
Extents ExtentsOf(const DrawnState& ds, const DrawingValues& values, bool fitting)
{
    const float R1 = ds.Randabstand1, R2 = ds.Randabstand2, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    const float L = ds.ChannelLength, t = ds.BetonDicke, B = ds.BoltLength;
    switch (ds.CurrentViewMode) {
    case ViewLayout::Front: return {R1 + L + R2, R3 + R4};
    case ViewLayout::Plan: return {R1 + L + R2, fitting ? t + B + values.marginBottom : t + B};
    case ViewLayout::Section: return {t + B, R3 + R4};
    default: return {R1 + L + R2 + values.gapX + B + t, R3 + R4 + values.gapY + t + B};
    }
}
} // namespace

namespace {
// The gap (mm) between two views that holds `needed` px. Where the fitted
// scale comes from this direction, `room` px over the extent of `extent`
// mm of which `gap` mm are the gap, a wider gap lowers the scale as well:
// the gap g that holds it at the scale it leaves solves
// g * room / (extent - gap + g) = needed. Elsewhere (the other direction
// sets the scale, or a raised or zoomed scale stands) the scale stays.
float GapHolding(float needed, float z, bool fitted, float room, float extent, float gap)
{
    const float rest = extent - gap;
    if (fitted && std::fabs(z - room / extent) <= 1e-4f * z && room > needed && rest > 0)
        return needed * rest / (room - needed);
    return needed / z;
}

// The panel of a zoomed drawing at scale z: the views' extent and margins
// and 150 px, in double so that a far-off value cannot overflow.
struct ZoomedPanel {
    double w, h;
    bool allowed() const { return w <= kLargestZoomedSide && h <= kLargestZoomedSide && w * h <= kLargestZoomedArea; }
};
// A scale raised on its own to set close loads' labels apart makes a picture
// no larger than a large screen: beyond that it would be scrolled through
// rather than read, and every change would paint many screens' pixels.
constexpr double kLargestRaisedArea = 3840.0 * 2400.0;
ZoomedPanel ZoomedPanelAt(const DrawnState& ds, const DrawingValues& values, float z)
{
    const Extents e = ExtentsOf(ds, values, false);
    return {(static_cast<double>(e.x) + values.marginRight) * z + values.marginLeft + 150,
            (static_cast<double>(e.y) + values.marginBottom) * z + values.marginTop + 150};
}
} // namespace

namespace {
// How far (px) the plan view's drawing reaches below its extent, the member
// and the bolts: the tension arrows and, under the Vx labels' rows, the
// upright N labels, drawn on the measuring canvas and cleared again.
float PlanReachBelowExtent(ViewPainter& v, RecordingCanvas& measuring)
{
    measuring.clear();
    DrawPlanView(v, v.values.marginLeft, 0);
    const QRect drawn = measuring.bounds();
    measuring.clear();
    if (drawn.isNull()) return 0;
    return static_cast<float>(drawn.bottom() + 1) - (v.ds.BetonDicke + v.ds.BoltLength) * v.values.zoom;
}
} // namespace

QSize PanelWithScrollBars(QSize needed, QSize area, QSize bars)
{
    // As the scroll box decides: a bar for a side the drawing overruns, and
    // one for the other side too when the drawing overruns what the first
    // bar leaves of it.
    const int barW = std::max(0, bars.width()), barH = std::max(0, bars.height()); // QSize() is -1 x -1
    const bool wideAlone = needed.width() > area.width(), tallAlone = needed.height() > area.height();
    const bool wide = wideAlone || (tallAlone && needed.width() > area.width() - barW);
    const bool tall = tallAlone || (wideAlone && needed.height() > area.height() - barH);
    return QSize(std::max(needed.width(), area.width() - (tall ? barW : 0)),
                 std::max(needed.height(), area.height() - (wide ? barH : 0)));
}

QSize PanelHoldingDrawing(QSize panel, const QRect& drawn, const DrawingArea& area)
{
    if (drawn.isNull()) return panel;
    // The image holds the drawing moved right and down by what reaches
    // left of or above the corner.
    const QSize holds(drawn.right() + 1 + std::max(0, -drawn.left()), drawn.bottom() + 1 + std::max(0, -drawn.top()));
    if (holds.width() <= panel.width() && holds.height() <= panel.height()) return panel;
    // A side the panel was only padded to the box on needs no more than the
    // drawing; a side it overran the box on keeps its size.
    const QSize box(static_cast<int>(area.size.width()), static_cast<int>(area.size.height()));
    const QSize needed(std::max(holds.width(), panel.width() > box.width() ? panel.width() : 0),
                       std::max(holds.height(), panel.height() > box.height() ? panel.height() : 0));
    return PanelWithScrollBars(needed, box, area.bars);
}

QSize ScaleChannelViews(const DrawnState& ds, DrawingValues& values, float availW, float availH, float readable,
                        QSize bars)
{
    if (ds.DrawManualZoom != 0) values.zoom = ds.UserZoom;
    if (ds.DrawManualZoom == 0) {
        const int W = static_cast<int>(availW), H = static_cast<int>(availH);
        const Extents e = ExtentsOf(ds, values, true);
        const float zx = (static_cast<float>(W) - values.marginLeft - values.marginRight) / e.x;
        const float zy = (static_cast<float>(H) - values.marginBottom - values.marginTop) / e.y;
        values.zoom = zy < zx ? zy : zx;
        const ZoomedPanel raised = ZoomedPanelAt(ds, values, readable);
        if (!(readable > values.zoom) || !std::isfinite(readable) || !raised.allowed()
            || raised.w * raised.h > kLargestRaisedArea)
            return QSize(W, H);
        values.zoom = readable;
    }
    const float z = values.zoom;
    const Extents e = ExtentsOf(ds, values, false);
    const float w = (e.x + values.marginRight) * z + values.marginLeft + 150;
    const float h = (e.y + values.marginBottom) * z + values.marginTop + 150;
    return PanelWithScrollBars(QSize(toPixel(w), toPixel(h)),
                               QSize(static_cast<int>(availW), static_cast<int>(availH)), bars);
}

bool ZoomStepAllowed(const DesignState& ds, float zoom)
{
    if (!(zoom >= kSmallestZoom)) return false; // NaN fails as well
    // The panel as the redraw sizes it: margins and cut.
    const auto drawn = std::make_unique<DrawnState>();
    TakeDrawnFields(*drawn, ds);
    DrawingValues values;
    SetDrawingMargins(values, drawn->CurrentViewMode);
    CutForDrawing(*drawn, values, CutFor::ChannelTab);
    return ZoomedPanelAt(*drawn, values, zoom).allowed();
}

ViewOrigins ChannelViewOrigins(const DrawnState& ds, const DrawingValues& values)
{
    const float z = values.zoom, ML = values.marginLeft, MT = values.marginTop;
    const float R1 = ds.Randabstand1, R2 = ds.Randabstand2, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    ViewOrigins o;
    switch (ds.CurrentViewMode) {
    case ViewLayout::Front:
        o.front = true;
        o.frontAt = {ML, MT};
        break;
    case ViewLayout::Plan:
        o.plan = true;
        o.planAt = {ML, MT};
        break;
    case ViewLayout::Section:
        o.section = true;
        o.sectionAt = {ML + ds.BoltLength * z, MT};
        break;
    default:
        o.front = o.plan = o.section = true;
        o.frontAt = {ML, MT};
        o.planAt = {ML, MT + (R3 + R4 + values.gapY) * z};
        o.sectionAt = {ML + (R1 + ds.ChannelLength + R2 + values.gapX + ds.BoltLength) * z, MT};
        break;
    }
    return o;
}

int PickViewAt(const DrawnState& ds, const DrawingValues& values, const QRect& sectionDrawn, int mode, float x,
               float y)
{
    const float z = values.zoom, ML = values.marginLeft, MT = values.marginTop;
    const float R1 = ds.Randabstand1, R2 = ds.Randabstand2, R3 = ds.Randabstand3, R4 = ds.Randabstand4;
    const float L = ds.ChannelLength, t = ds.BetonDicke, GX = values.gapX, GY = values.gapY;
    const auto inside = [&](float x1, float x2, float y1, float y2) {
        return x1 <= x && x <= x2 && y1 <= y && y <= y2;
    };
    if (inside(ML, ML + (R1 + L + R2) * z, MT, MT + (R3 + R4) * z)) mode = ViewLayout::Front;
    if (ds.KonBerJ == BracketVariant::None) {
        if (inside(ML, ML + (R1 + L + R2) * z, MT + (R3 + R4 + GY) * z, MT + (R3 + R4 + GY + t) * z))
            mode = ViewLayout::Plan;
    } else {
        // The bracket tab's section lies where its picture drew it: the
        // redraw moves it down and right of a crowded plan view.
        const QRect& s = sectionDrawn;
        if (!s.isEmpty() && inside(static_cast<float>(s.left()), static_cast<float>(s.right()),
                                   static_cast<float>(s.top()), static_cast<float>(s.bottom())))
            mode = ViewLayout::BracketSection;
    }
    if (inside(ML + (R1 + L + R2 + GX) * z, ML + (R1 + L + R2 + GX + t) * z, MT, MT + (R3 + R4) * z))
        mode = ViewLayout::Section;
    return mode;
}

// The fields of the working copy the derive step writes: the values derived
// from the inputs (DeriveValuesForDrawing: the bracket's T-bolt loads, the
// channel's values, the load layout, the design loads, the stirrups'
// direction) and the edges and member depth the bracket tab's analysis
// reads as cut. Each of them is put back as read: a field written and not
// put back would compare as written, and a state holding that value would
// keep a picture drawn from another. What no picture reads
// (UndrawnFieldsOf) is taken from the state compared with.
#define BREVANTO_DERIVED_FIELDS(X) \
    X(AnchorType) X(BoltLength) X(BoltLengthChosen) X(AnchorSpacing) X(Lasttyp) X(AnzahlLast) X(LoadX) X(KraftN) \
    X(KraftVx) X(KraftVy) X(LastNg) X(LastNq) X(LastVxg) X(LastVxq) X(LastVyg) X(LastVyq) X(FaceSpacerThickness) \
    X(StirrupTurned) X(Randabstand1) X(Randabstand2) X(Randabstand3) X(Randabstand4) X(BetonDicke) \
    X(BracketNeutralAxis) X(BracketBoltXRel) X(BracketPeakCompression) X(BracketBoltForces) X(KonLoadArmX) \
    X(KonLoadArmY) X(KonLoadArmZ) X(KonAr2OverEdge) X(KonDepthInMember) X(KonMxdEnd) X(KonMydEnd) X(KonMzdEnd)

struct DerivedFields {
#define BREVANTO_FIELD(name) decltype(DesignState::name) name{};
    BREVANTO_DERIVED_FIELDS(BREVANTO_FIELD)
#undef BREVANTO_FIELD
    void takeFrom(const DesignState& s)
    {
#define BREVANTO_FIELD(name) name = s.name;
        BREVANTO_DERIVED_FIELDS(BREVANTO_FIELD)
#undef BREVANTO_FIELD
    }
    void giveBack(DesignState& s) const
    {
#define BREVANTO_FIELD(name) s.name = name;
        BREVANTO_DERIVED_FIELDS(BREVANTO_FIELD)
#undef BREVANTO_FIELD
    }
};
#undef BREVANTO_DERIVED_FIELDS

void TakeDrawnFields(DrawnState& drawn, const DesignState& ds)
{
#define BREVANTO_DRAWN_FIELD(name) drawn.name = ds.name;
    BREVANTO_DRAWN_FIELDS(BREVANTO_DRAWN_FIELD)
#undef BREVANTO_DRAWN_FIELD
}

DrawnState DrawnFieldsOf(const DesignState& ds)
{
    DrawnState drawn;
    TakeDrawnFields(drawn, ds);
    return drawn;
}

PictureInputs::PictureInputs()
    : drawn_(std::make_unique<DrawnState>()), work_(std::make_unique<DesignState>()),
      asRead_(std::make_unique<DerivedFields>())
{
}
PictureInputs::~PictureInputs() = default;
PictureInputs::PictureInputs(PictureInputs&&) noexcept = default;
PictureInputs& PictureInputs::operator=(PictureInputs&&) noexcept = default;

bool operator==(const PictureInputs& a, const PictureInputs& b)
{
    return a.values == b.values && a.area == b.area && a.separator == b.separator && a.panel == b.panel
           && a.floored == b.floored && a.zone == b.zone && a.pages == b.pages && *a.drawn_ == *b.drawn_;
}

namespace {
// The fields no picture reads take those of `from`: the result cells of the
// routines (each writes them before it reads them), the window's widths and
// the 3D view's own state.
void UndrawnFieldsOf(DesignState& s, const DesignState& from)
{
    s.ScratchText = from.ScratchText;
    s.ScratchInt = from.ScratchInt;
    s.RangeMin = from.RangeMin;
    s.RangeMax = from.RangeMax;
    s.PaintClientWidth = from.PaintClientWidth;
    s.ResizeClientWidth = from.ResizeClientWidth;
    s.ProgramTitleText = from.ProgramTitleText;
    s.FileCaptionText = from.FileCaptionText;
    s.CaptionBase = from.CaptionBase;
    s.SceneScale = from.SceneScale;
    s.SceneMouseX = from.SceneMouseX;
    s.SceneMouseY = from.SceneMouseY;
    s.PickedObject = from.PickedObject;
    s.Scene3DObjects = from.Scene3DObjects;
    s.ModelResourceNames = from.ModelResourceNames;
}
} // namespace

DesignState& PictureInputs::startFrom(const DesignState& ds)
{
    DesignState& s = *work_;
    s = ds;
    asRead_->takeFrom(s);
    return s;
}

DrawnState& PictureInputs::takeDrawn()
{
    TakeDrawnFields(*drawn_, *work_);
    return *drawn_;
}

void PictureInputs::putBackAsRead()
{
    asRead_->giveBack(*work_);
}

bool PictureInputs::startedFrom(const DesignState& ds)
{
    DesignState& s = *work_;
    UndrawnFieldsOf(s, ds);
    return s == ds;
}

DesignState& StartDrawingCopy(PictureInputs& into, const DesignState& ds, const PageServices& pages)
{
    DesignState& d = into.startFrom(ds);
    // Zoomed, a picture is drawn at the user's scale; fitted, its derive
    // step works the scale out.
    into.values = DrawingValues{};
    into.values.zoom = ds.UserZoom;
    into.separator = DecimalSeparator();
    SetDrawingMargins(into.values, d.CurrentViewMode);
    into.pages = ReadDrawnPages(pages, d);
    return d;
}

void DeriveChannelPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area, const TextMetrics& metrics,
                          PictureInputs& into)
{
    const float availW = static_cast<float>(area.size.width()), availH = static_cast<float>(area.size.height());
    const QSize bars = area.bars;
    DesignState& work = StartDrawingCopy(into, ds, pages);
    // The values derived from the inputs as the core derives them: the
    // picture is the same whether the core has brought the state up to
    // date since its last change or not.
    DeriveValuesForDrawing(work, into.pages.loadArrangement, TickedEdges(into.pages));
    DrawnState& d = into.takeDrawn();
    into.putBackAsRead();
    // The member is drawn as deep as the cover beyond the channel's height
    // takes it.
    into.values.coverExcess = CoverExcessOf(d, d.Schienenprofil);
    CutForDrawing(d, into.values, CutFor::ChannelTab);
    SetReinforcementDrawingValues(d, into.values, into.pages);
    QSize panel = ScaleChannelViews(d, into.values, availW, availH, 0, bars);
    // The labels are measured as the canvas measures them.
    RecordingCanvas measuring(metrics, 1);
    ViewLabels unused;
    ViewPainter v{d, into.values, measuring, into.pages, unused};
    // Loads so close at the fitted scale that their upright labels would
    // run into each other: the picture is drawn at the scale that sets them
    // side by side, and no wider gap below takes the scale under it. The
    // label font follows the scale in a few steps, and a raised scale may
    // take it a step up and so need a larger scale again: the scale rises
    // until the font stays, at most once per step. A scale whose panel
    // would be too large is not taken; the fitted one stays.
    float readable = 0;
    for (int round = 0; round < kLabelFontSteps && d.DrawManualZoom == 0 && into.values.zoom > 0
                        && std::isfinite(into.values.zoom);
         ++round) {
        SetViewLabelSize(d, into.values);
        readable = ReadableLoadScale(v);
        if (!(readable > into.values.zoom)) break;
        panel = ScaleChannelViews(d, into.values, availW, availH, readable, bars);
        if (into.values.zoom != readable) break;
    }
    if (d.CurrentViewMode == ViewLayout::All) {
        // The gap under the front view holds the load labels hanging below
        // it and, under them, the plan view's title, which stands five label
        // sizes above the plan view; the gap between the front view and the
        // section's face holds the section's bolt and its load labels left
        // of it, a few pixels clear of the front view's far edge. A wider gap
        // takes room from the scale, which shrinks what the gap has to hold
        // no further than the smallest label size. The first rounds widen
        // the gap under the front view to what it holds at the last scale;
        // where that still leaves it more than a pixel short (a gap that
        // takes much of the height sets the scale down round by round), the
        // later rounds take the gap that holds it at the scale it leaves
        // (GapHolding), as the gap beside the section always does, unless
        // that gap would leave the views less than a quarter of the height:
        // drawn that small they would not read, and the gap stays as the
        // first rounds left it. Before them, where the fixed bottom margin of
        // a fitted picture does not hold what hangs below the plan view (the N
        // arrows, and the N labels under the rows of Vx labels) a few pixels
        // clear of the tab's edge, it is widened to hold it: those grow with
        // the scale and with the loads' rows, and a margin of fixed pixels
        // leaves them to a scroll bar. A scale raised to set close loads apart scrolls already. Only
        // a positive scale is refitted: a window smaller than its margins
        // gives none, and the gaps stay nominal there.
        DrawingValues& values = into.values;
        const float roomW = static_cast<float>(static_cast<int>(availW)) - values.marginLeft - values.marginRight;
        if (d.DrawManualZoom == 0 && values.zoom > 0 && std::isfinite(values.zoom) && values.zoom != readable) {
            // Measured at the scale before the gaps widen, which only lowers
            // it; no more than a quarter of the views' height is given up.
            SetViewLabelSize(d, values);
            const float under = PlanReachBelowExtent(v, measuring) + 4;
            const float room = static_cast<float>(static_cast<int>(availH)) - values.marginTop;
            if (std::isfinite(under) && under > values.marginBottom
                && room - under >= 0.75f * (room - values.marginBottom)) {
                values.marginBottom = under;
                panel = ScaleChannelViews(d, into.values, availW, availH, readable, bars);
            }
        }
        const float roomH = static_cast<float>(static_cast<int>(availH)) - values.marginBottom - values.marginTop;
        constexpr int kStepRounds = 4;
        // What the labels reach below the front view follows from the state,
        // the scale and the label size alone: a round that left the scale
        // as it was (a gap beside the section widened, the height sets the
        // scale) takes what the round before measured.
        float measuredZoom = std::numeric_limits<float>::quiet_NaN(), measuredSize = measuredZoom, reach = 0;
        for (int round = 0; round < 2 * kStepRounds && into.values.zoom > 0 && std::isfinite(into.values.zoom); ++round) {
            SetViewLabelSize(d, into.values);
            const float z = into.values.zoom, B = d.BoltLength;
            if (!(z == measuredZoom && values.labelSize == measuredSize)) {
                reach = FrontLabelsBelowMember(v);
                measuredZoom = z;
                measuredSize = values.labelSize;
            }
            const float below = reach + 4 + 5 * values.labelSize;
            const float beside = SectionLabelsLeftOfFace(v) + 4;
            const bool stepping = round < kStepRounds;
            const bool tall = !std::isfinite(below) || values.gapY * z >= below - (stepping ? 0 : 1)
                              || (!stepping && !(roomH - below >= roomH / 4));
            const bool wide = !std::isfinite(beside) || (values.gapX + B) * z >= beside;
            if (tall && wide) break;
            const Extents e = ExtentsOf(d, values, true);
            const bool fitted = d.DrawManualZoom == 0;
            if (!tall)
                values.gapY = stepping ? below / z : GapHolding(below, z, fitted, roomH, e.y, values.gapY);
            if (!wide)
                values.gapX = std::max(values.gapX, GapHolding(beside, z, fitted, roomW, e.x, values.gapX + B) - B);
            panel = ScaleChannelViews(d, into.values, availW, availH, readable, bars);
        }
    }
    SetViewLabelSize(d, into.values);
    into.panel = panel;
    into.area = area;
}

QSize PaintChannelPicture(const PictureInputs& in, Canvas& canvas, PictureOutputs& out)
{
    const DrawnState& ds = in.state();
    ViewPainter v{ds, in.values, canvas, in.pages, out.labels};
    const ViewOrigins o = ChannelViewOrigins(ds, in.values);
    if (o.front) DrawFrontView(v, static_cast<float>(o.frontAt.x()), static_cast<float>(o.frontAt.y()));
    if (o.plan) DrawPlanView(v, static_cast<float>(o.planAt.x()), static_cast<float>(o.planAt.y()));
    if (o.section)
        DrawSectionView(v, static_cast<float>(o.sectionAt.x()), static_cast<float>(o.sectionAt.y()),
                        static_cast<float>(in.panel.width()));
    return in.panel;
}

QSize PaintViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                 const PictureSteps& steps, PictureOutputs& out)
{
    PictureInputs in;
    steps.derive(ds, pages, area, [&canvas](const QString& text, const CanvasFont& font) { return canvas.measure(text, font); },
                 in);
    return steps.paint(in, canvas, out);
}

QSize PaintChannelViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, float availW, float availH,
                        QSize bars)
{
    PictureOutputs out;
    return PaintViews(ds, pages, canvas, {QSizeF(availW, availH), bars}, kChannelPicture, out);
}

QSize PaintChannelViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                        PictureOutputs& out)
{
    return PaintViews(ds, pages, canvas, area, kChannelPicture, out);
}

namespace {
// The image never grows beyond this many pixels a side, whatever a damaged
// state puts far away.
constexpr int kLargestImageSide = 16000;
// Pictures up to a large screen's size keep a second buffer for the next
// change; a zoomed picture beyond it is made anew each time.
constexpr qint64 kLargestSpareArea = 3840 * 2400;

// Whether pictures of `size` keep a second buffer for the next change.
bool KeepsSecondBuffer(QSize size)
{
    return static_cast<qint64>(size.width()) * size.height() <= kLargestSpareArea;
}

// Where a drawing whose primitives lie in `drawn` lies in its image, and
// the image's size.
struct PictureFrame {
    QPoint shift;
    QSize size;
};

PictureFrame FrameOfRecording(QRect drawn, QSize panel)
{
    const QRect area(QPoint(0, 0), panel.expandedTo(QSize(1, 1)));
    const QRect limit(-kLargestImageSide / 2, -kLargestImageSide / 2, kLargestImageSide, kLargestImageSide);
    drawn = drawn.isNull() ? area : drawn.intersected(limit);
    PictureFrame f;
    f.shift = QPoint(std::max(0, -drawn.left()), std::max(0, -drawn.top()));
    f.size = QSize(std::min(kLargestImageSide, std::max(area.width(), drawn.right() + 1 + f.shift.x())),
                   std::min(kLargestImageSide, std::max(area.height(), drawn.bottom() + 1 + f.shift.y())));
    return f;
}

// The recording replayed on a white `image`, whatever it held before.
void PaintRecording(const RecordingCanvas& rec, QImage& image, QPoint shift)
{
    image.fill(Qt::white);
    PainterCanvas painter(image, shift.x(), shift.y());
    rec.replayOnto(painter);
}

constexpr qsizetype kPixelBytes = 4; // RGB32

qsizetype BytesOf(QSize size)
{
    return static_cast<qsizetype>(size.width()) * kPixelBytes * size.height();
}

// A picture of the next change is mostly a few pixels wider or taller or
// narrower than the last: its buffer is made with an eighth to spare.
qsizetype BytesWithRoom(QSize size)
{
    const qsizetype bytes = BytesOf(size);
    return bytes + bytes / 8;
}

// Whether `block` is there for a picture of `size`: it holds it and is not
// some times larger, as the buffer of a zoomed picture would be once the
// zoom is undone; that memory goes back.
bool Serves(const std::shared_ptr<PixelBlock>& block, QSize size)
{
    return block && block->holds(size) && block->capacity() <= 4 * BytesWithRoom(size);
}

void ReleaseBlock(void* info)
{
    delete static_cast<std::shared_ptr<PixelBlock>*>(info);
}
} // namespace

namespace {
// The pixels of blocks whose pictures are gone (a tab's cache ended, a
// picture made once and dropped), kept for the next block of any cache: a
// new window or a one-off picture then paints into memory already mapped.
// A window's picture, the one before and those of a few one-off pictures:
// blocks of up to a large screen's picture with room, together no more
// than two of those; a zoomed picture's memory goes back.
class SparePixels {
public:
    struct Bytes {
        std::unique_ptr<uchar[]> bytes;
        qsizetype capacity = 0;
    };
    // Bytes of at least `bytes` and not some times more, when any are kept.
    Bytes take(qsizetype bytes)
    {
        const std::lock_guard lock(mutex_);
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->capacity >= bytes && it->capacity <= 4 * bytes) {
                Bytes out = std::move(*it);
                kept_.erase(it);
                keptBytes_ -= out.capacity;
                return out;
            }
        return {};
    }
    void give(Bytes&& b)
    {
        if (!b.bytes || b.capacity > kLargestKept) return;
        const std::lock_guard lock(mutex_);
        keptBytes_ += b.capacity;
        kept_.push_back(std::move(b));
        // The oldest go first.
        while (kept_.size() > kKept || keptBytes_ > 2 * kLargestKept) {
            keptBytes_ -= kept_.front().capacity;
            kept_.erase(kept_.begin());
        }
    }

private:
    static constexpr std::size_t kKept = 6;
    static constexpr qsizetype kLargestKept = kLargestSpareArea * kPixelBytes * 9 / 8;
    std::mutex mutex_;
    std::vector<Bytes> kept_;
    qsizetype keptBytes_ = 0;
};

// Never destroyed: a block may end after the program's static objects.
SparePixels& Spares()
{
    static auto* spares = new SparePixels;
    return *spares;
}
} // namespace

PixelBlock::~PixelBlock()
{
    Spares().give({std::move(bytes_), capacity_});
}

std::shared_ptr<PixelBlock> PixelBlock::make(qsizetype bytes, bool touched)
{
    auto block = std::make_shared<PixelBlock>();
    bytes = std::max<qsizetype>(bytes, kPixelBytes);
    if (SparePixels::Bytes kept = Spares().take(bytes); kept.bytes) {
        // Memory earlier pictures were painted into: its pages are mapped.
        block->bytes_ = std::move(kept.bytes);
        block->capacity_ = kept.capacity;
        return block;
    }
    block->bytes_ = std::make_unique_for_overwrite<uchar[]>(static_cast<std::size_t>(bytes));
    block->capacity_ = bytes;
    // Written white through, every page is mapped now rather than while
    // the next picture is painted.
    if (touched) std::memset(block->bytes_.get(), 0xff, static_cast<std::size_t>(bytes));
    return block;
}

bool PixelBlock::holds(QSize size) const
{
    return BytesOf(size) <= capacity_;
}

QImage PixelBlock::imageOver(const std::shared_ptr<PixelBlock>& self, QSize size)
{
    Q_ASSERT(self && self->holds(size));
    return QImage(self->bytes_.get(), size.width(), size.height(), size.width() * kPixelBytes,
                  QImage::Format_RGB32, ReleaseBlock, new std::shared_ptr<PixelBlock>(self));
}

ChannelPicture PictureOfRecording(const RecordingCanvas& rec, QSize panel)
{
    const PictureFrame f = FrameOfRecording(rec.bounds(), panel);
    ChannelPicture pic;
    pic.shift = f.shift;
    pic.image = QImage(f.size, QImage::Format_RGB32);
    PaintRecording(rec, pic.image, f.shift);
    return pic;
}

namespace {
// Room for a recording about as long as one of `n` primitives.
qsizetype RecordingRoomFor(qsizetype n)
{
    return std::max<qsizetype>(4096, n + n / 8);
}
} // namespace

const ChannelPicture& PictureCache::pictureOf(RecordingCanvas&& rec, QSize panel)
{
    const QRect drawn = rec.bounds();
    return pictureOf(std::move(rec), panel, drawn);
}

const ChannelPicture& PictureCache::pictureOf(RecordingCanvas&& rec, QSize panel, QRect drawn)
{
    if (valid_ && panel == panel_ && rec.primitives() == recorded_) {
        spareRecording_ = rec.takePrimitives();
        return picture_;
    }
    const PictureFrame f = FrameOfRecording(drawn, panel);
    // The buffer of the picture before last is painted over when no one
    // holds it any more (the image shows the last picture by then): a new
    // buffer of some megabytes lands in memory the process has not touched,
    // and filling it costs a page fault every few kilobytes.
    // A block is free when no image over it is left: the cache holds its
    // pointer, each image made over it one more (its copies share that).
    std::shared_ptr<PixelBlock> block = std::exchange(spareBlock_, {});
    if (!Serves(block, f.size) || block.use_count() > 1) {
        block = PixelBlock::make(BytesWithRoom(f.size), false);
        ++buffers_;
    }
    picture_.image = PixelBlock::imageOver(block, f.size);
    spareBlock_ = std::exchange(pictureBlock_, std::move(block));
    picture_.shift = f.shift;
    PaintRecording(rec, picture_.image, f.shift);
    // A buffer beyond a large screen's picture (a zoomed one) is not kept
    // for a second, nor one far too large for this picture (a zoom undone).
    if (!KeepsSecondBuffer(f.size) || !Serves(spareBlock_, f.size)) spareBlock_.reset();
    spareRecording_ = std::exchange(recorded_, rec.takePrimitives());
    panel_ = panel;
    valid_ = true;
    ++renders_;
    return picture_;
}

void PictureCache::prepareSpare()
{
    PrepareLabelStamps();
    const qsizetype room = RecordingRoomFor(recorded_.size());
    if (valid_ && spareRecording_.capacity() < room) {
        // Made full and emptied: every page of the room is touched.
        QVector<Primitive> touched(room);
        touched.clear();
        spareRecording_ = std::move(touched);
    }
    const QSize size = picture_.image.size();
    if (!valid_ || !KeepsSecondBuffer(size)) return;
    if (Serves(spareBlock_, size) && spareBlock_.use_count() == 1) return;
    spareBlock_ = PixelBlock::make(BytesWithRoom(size), true);
    ++buffers_;
}

PictureCache::PictureCache() = default;
PictureCache::~PictureCache() = default;

bool PictureCache::readsAsLast(const DesignState& ds, const PageServices& pages, const DrawingArea& area)
{
    // The record of the last derive step holds what it read: the cheap
    // parts first, the state last.
    return held_ && area == drawnFrom_.area && DecimalSeparator() == drawnFrom_.separator
           && ReadDrawnPages(pages, ds) == drawnFrom_.pages && drawnFrom_.startedFrom(ds);
}

const ChannelPicture& RenderPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area,
                                    const TextMetrics& metrics, PictureCache& pictures, const PictureSteps& steps)
{
    // A paint, a resize to the same area, an exit handler that left its
    // field as it was and a second redraw of one change all ask for the
    // picture of what the last one read: it stands as it is, and nothing
    // is derived again.
    if (pictures.readsAsLast(ds, pages, area)) return pictures.picture();
    PictureInputs& in = pictures.nextInputs();
    steps.derive(ds, pages, area, metrics, in);
    // A change the picture does not show (a result cell, a value the
    // derive step works out anew) gives an equal record: the picture
    // stands, and the new record, which holds what this step read, is kept.
    if (pictures.drawnFromNext()) {
        pictures.keptForNext();
    } else {
        RecordingCanvas rec(metrics, pictures.takeRecordingRoom(), RecordingRoomFor(pictures.recorded()));
        PictureOutputs out;
        const QSize panel = steps.paint(in, rec, out);
        // Every primitive's box is united once: the panel and the image
        // are both sized by it.
        const QRect drawn = rec.bounds();
        const QSize shown = PanelHoldingDrawing(panel, drawn, area);
        pictures.pictureOf(std::move(rec), shown, drawn);
        pictures.recorded(std::move(out));
    }
    return pictures.picture();
}

const ChannelPicture& RenderChannelViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures, QSize bars)
{
    return RenderPicture(ds, pages, {QSizeF(availW, availH), bars}, metrics, pictures, kChannelPicture);
}

ChannelPicture RenderChannelViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars)
{
    PictureCache once;
    return RenderChannelViews(ds, pages, availW, availH, metrics, once, bars);
}

} // namespace brevanto
