#pragma once
// The bracket tab: the plan view of member, channel and bracket with its
// bolts (which ends with the compressed zone of the bracket analysis), the
// section view of the bracket on the slab top or of the general bracket, and
// the section view of the bracket on the slab edge; and the redraw that cuts, scales and shows
// them. The views record their dimension labels in the bracket label table.

#include "drawing/ChannelRedraw.h"
#include "drawing/ChannelViews.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>

namespace brevanto {

struct Services;

// A painter of the bracket tab: the view painter plus the view mode the tab
// draws in (mode 3, the front view of the drawing tab, draws as mode 0) and
// the outline of the compressed zone the bracket analysis found (canvas
// pixels).
struct BracketPainter {
    ViewPainter v;
    int mode = 0;
    QList<QPoint> zone;
};

// The view mode the bracket tab draws for CurrentViewMode: 0, 1 or 2; the
// drawing tab's front-view mode 3 counts as 0; anything else gives -1 (no
// view).
int BracketViewMode(int currentViewMode);

// The label size of the bracket views in view mode `mode` at `zoom` px per mm: 15 x zoom with both
// views shown, else 20 x zoom, held within 14..24.
float BracketLabelSize(float zoom, int mode);
// Selects the label font (normal or small height of the label size), upright, and
// returns the extent of the text in it.
QSize BracketLabelExtent(BracketPainter& b, const QString& text, bool small = false);
// Writes the text at (x, y) turned by `angle` in the current font height and
// records it as bracket label `entry` (0 records nothing).
void BracketLabelOut(BracketPainter& b, int entry, float x, float y, int angle, const QString& text,
                     QSize extent);
// Origin of an upright label `gap` pixels left of a vertical dimension at
// xLine that runs down from yTop over `length`: centred along it, or, where
// the text is longer than the dimension (it would cross the end strokes),
// beyond its upper end (`beyondTop`) or its lower end.
QPointF UprightLabelAt(float xLine, float gap, QSize extent, float yTop, float length, bool beyondTop);
// "Vyd = 2.00kN": name, blanks round "=", two decimals, unit without blank.
QString BracketLoadText(const char* name, float value, const char* unit);

// Plan view, origin the member's top-left corner, with the outline of the
// compressed zone.
void DrawBracketPlanView(BracketPainter& b, float x, float y);
// Section view of variants 1 and 3: x of the member's left face (edge c1,1),
// y of its upper face.
void DrawBracketSection(BracketPainter& b, float x, float y);
// Section view of variant 2: x of the slab's edge face, y of its upper face.
void DrawBracketSectionSlabEdge(BracketPainter& b, float x, float y);

// The compressed-zone outline: closed polyline through the points, red,
// dotted, width 1 (the pen stays so).
void DrawCompressedZoneOutline(Canvas& c, const QList<QPoint>& points);

// The derive step of the bracket tab: `into` gets the record the views
// draw, what it reads of `ds` (DrawnState) with the cut at 400 mm in place,
// its drawing values (the margins, the scale fitted to `area` or kept after
// a zoom, the label size, what the cut held aside), and the outline of the
// compressed zone from the analysis of the bracket as
// drawn. `ds` and the input pages are only read. The T-bolt loads, the
// loads' layout and the channel's values are derived on the record's
// working copy (StartDrawingCopy) by the
// core's rule (DeriveValuesForDrawing), as the drawing tab derives them.
void DeriveBracketPicture(const DesignState& ds, const PageServices& pages, const DrawingArea& area, const TextMetrics& metrics,
                          PictureInputs& into);
// The views of the record by mode on `canvas`, their labels and the place of
// the section into `out`. Returns the panel size.
QSize PaintBracketPicture(const PictureInputs& in, Canvas& canvas, PictureOutputs& out);
// Both steps at once on `canvas`; what the picture left besides its pixels
// into `out` (or nowhere). `bars`: the scroll bars' thickness, as for
// PanelWithScrollBars.
QSize PaintBracketViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, float availW, float availH,
                        QSize bars = QSize(0, 0));
QSize PaintBracketViews(const DesignState& ds, const PageServices& pages, Canvas& canvas, const DrawingArea& area,
                        PictureOutputs& out);

// The whole redraw into an image (as the drawing tab's, kept when nothing
// drawn changed).
const ChannelPicture& RenderBracketViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                         const TextMetrics& metrics, PictureCache& pictures,
                                         QSize bars = QSize(0, 0));
ChannelPicture RenderBracketViews(const DesignState& ds, const PageServices& pages, float availW, float availH,
                                  const TextMetrics& metrics, QSize bars = QSize(0, 0));

} // namespace brevanto
