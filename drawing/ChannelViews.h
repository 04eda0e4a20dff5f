#pragma once
// The three views of the drawing tab and their sub-painters. A view reads
// what the picture reads of the design state (DrawnState) as the picture's
// derive step left it (the cut and the derived values in place), the
// values only the drawings work out
// (DrawingValues) and what that step read of the input pages, paints
// through the canvas and writes its dimension labels into the picture's
// labels; it writes nothing into the state.

#include "design/Arrays.h"
#include "design/DesignState.h"
#include "drawing/DrawnState.h"
#include "drawing/LoadColours.h"

#include <QColor>

#include <array>
#include <vector>

namespace brevanto {

class Canvas;
class PageServices;
struct DesignState;
struct EdgePresence;

// How the section shapes (channel, T-bolt head, nut) are placed: as in the
// channel section, transposed for the channel upright in a slab top, or a
// quarter turn for the nut standing on a bracket plate.
enum class SectionTurn { Upright, Transposed, QuarterTurn };

// What a picture reads of the input pages, asked once before it is derived:
// the edge ticks of the concrete page, the edge stirrups' kind and shape,
// the channel list's name of the profile drawn and the arrangement the load
// page shows, which places the loads drawn.
struct DrawnPages {
    std::array<bool, 5> edgeTicked{}; // [1] c2,1, [2] c2,2, [3] c1,2, [4] c1,1
    bool plugInStirrups = false;
    bool closedStirrups = false;
    int edgeStirrupShape = 0; // entry of the edge stirrup shape list
    QString profileText;
    int loadArrangement = 0; // ShownLoadArrangement
    bool operator==(const DrawnPages&) const = default;
};
// The answers for the state `ds` (its profile; the arrangement only without
// a bracket, whose arrangement its analysis sets).
DrawnPages ReadDrawnPages(const PageServices& pages, const DesignState& ds);
// The edges the concrete page ticks, as the design rules take them.
EdgePresence TickedEdges(const DrawnPages& pages);

constexpr std::size_t kLabelEntries = 31; // dimension labels 1..30
constexpr std::size_t kLabelSlots = 6;    // x, y, text height, text width, vertical

// The dimension labels a picture's views wrote, which the pointer finds and
// the click opens afterwards; they stay with the picture. Per entry its
// place, text height and width, angle and text; live when the views wrote
// it, so a label the picture does not show is never found.
struct ViewLabels {
    using Rects = Arr2<float, kLabelEntries, kLabelSlots>; // [label][slot]
    Rects rects{};
    Arr<QString, kLabelEntries> texts;
    Arr<int32_t, kLabelEntries> live{};
    void store(int entry, float x, float y, int h, int w, int angle, const QString& text);
    bool operator==(const ViewLabels&) const = default;
};

// What only the drawings work out, kept in a picture's record beside the
// state its derive step read: the scale the views are drawn at (px per mm),
// fitted to the area or the user's zoom (DesignState::UserZoom), the
// margins of the view mode and the gaps between the views, the size of the
// dimension labels at that scale, what the cut
// (CutForDrawing) held aside of the edges and the member, and the cover and
// edge bars the reinforcement is drawn with. The state holds none of them.
struct DrawingValues {
    float zoom = 0;
    float marginLeft = 0;   // px, x of the first view
    float marginRight = 0;  // px, right margin when fitting
    float marginTop = 0;    // px, y of the first view
    float marginBottom = 0; // px, bottom margin when fitting
    float gapX = 0;         // mm, gap between the views side by side
    float gapY = 0;         // mm, gap between the views one over the other
    float labelSize = 0;    // dimension-label font size at the scale
    // The edge distances c2,1 c2,2 c1,2 c1,1 ([1]..[4]) and the member
    // thickness before the cut, which the dimension texts give, whether the
    // cut shortened each (its text then carries a "*"), and the member depth
    // drawn, beyond which the thickness is cut.
    Arr<float, 5> edgeTrue{};
    Arr<bool, 5> edgeCut{};
    float thicknessTrue = 0;
    bool thicknessCut = false;
    float drawnDepth = 0;
    float coverExcess = 0; // mm, cover beyond the channel height
    int32_t edgeBarCount = 0; // edge bars laid along the channel
    bool operator==(const DrawingValues&) const = default;
};

// A view painter reads what the picture reads of the design state
// (DrawnState) as the derive step left it (cut and derived values in
// place) and the drawing values
// beside it, and writes only to the canvas and to the labels of the picture.
struct ViewPainter {
    const DrawnState& ds;
    const DrawingValues& values;
    Canvas& c;
    const DrawnPages& pages;
    ViewLabels& labels;
    SectionTurn turn = SectionTurn::Upright;
    // Where the channel's anchors stand in a view (its first anchor's
    // axis at its back), handed from a view to its reinforcement painter.
    float anchorX = 0, anchorY = 0;
};

inline const QColor kConcreteGrey(168, 169, 171);
// The outlines of the member, the channel and the bracket in the sections.
inline const QColor kOutlineColour = QColor::fromRgb(static_cast<QRgb>(0));
inline const QColor kAnchorGrey(160, 160, 164);
inline const QColor kLight3D(227, 227, 227);

// The label size for a view at `zoom` px per mm: 20 x zoom, 15 x zoom with all
// views shown, held within 14..24.
float ViewLabelSize(const DrawnState& ds, float zoom);
// The same at the scale of `values`, into `values`.
void SetViewLabelSize(const DrawnState& ds, DrawingValues& values);

void DrawFrontView(ViewPainter& v, float x0, float y0);
// How far (px) the front view's load labels reach below the member's lower
// edge at the current zoom and label size: the upright Vy labels and the
// Vx labels that stand under them where the member holds no room for them.
float FrontLabelsBelowMember(ViewPainter& v);
// The distance (px) two loads along the channel need for their upright
// labels (N under the plan view, Vy under the front view) to stand side by
// side at the current label size.
float LoadLabelsApart(ViewPainter& v);
// The scale (px per mm) at which the closest two loads along the channel
// lie LoadLabelsApart apart; 0 for the section view alone and where fewer
// than two loads stand 1 mm or more apart.
float ReadableLoadScale(ViewPainter& v);
// Consecutive loads whose upright labels cannot stand side by side at the
// current scale and label size: each load less than LoadLabelsApart from
// the one before it (at one place, or closer than any readable scale sets
// apart) joins that load's group. A group carries one label of each kind,
// named by its first and last load, in the middle of its loads (the plan
// view's Vx label beside its last bolt), and one dimension over them; a
// load apart from its neighbours is a group of its own and labelled as it
// always was.
struct LoadGroup {
    int first = 0, last = 0;
};
std::vector<LoadGroup> GroupLoads(ViewPainter& v);
// The middle of a group's loads (px) along a view whose member begins at x0.
float GroupX(const ViewPainter& v, const LoadGroup& group, float x0);
void DrawPlanView(ViewPainter& v, float x0, float y0);
// `right`: the right edge of the picture, which the title keeps within.
void DrawSectionView(ViewPainter& v, float x0, float y0, float right);
// How far (px) the section view's load labels reach left of the member's
// face at the current zoom and label size (they stand left of the
// attachment plate, over and under the bolt).
float SectionLabelsLeftOfFace(ViewPainter& v);

// Section shapes shared with the bracket section views.
void DrawChannelSectionUpTo6(ViewPainter& v, float x, float y);
void DrawChannelSectionFrom7(ViewPainter& v, float x, float y);
void DrawTBoltSection(ViewPainter& v, float x, float y);
// The hammer head of the T-bolt under the lips, without its shank.
void DrawTBoltHeadSection(ViewPainter& v, float x, float y);
void DrawNutSection(ViewPainter& v, float x, float y);

void DrawTBoltPlan(ViewPainter& v, float x, float y);
void DrawNutPlan(ViewPainter& v, float xr, float yt);

// Reinforcement in the plan and section views.
void DrawAnchorsAndReinforcementPlan(ViewPainter& v);
void DrawEdgeBarsPlan(ViewPainter& v, float x0, float yB);
// In the plan view with the member face at yF: the axis of the edge bar
// along the member's back, and the lower side of its outline (the back
// face where no edge bars are drawn).
float BackBarAxis(const ViewPainter& v, float yF);
// The values the plan view's reinforcement follows: the cover beyond the
// channel's height and the edge bars along the member into `values`, and
// the stirrup turned along the channel (on the true edges the cut held in
// `values`), which the 3D model reads as well, on the state the views draw;
// before they draw it.
void SetReinforcementDrawingValues(DrawnState& ds, DrawingValues& values, const DrawnPages& pages);
float BackBarLowerSide(const ViewPainter& v, float yF);
void DrawAnchorAndReinforcementSection(ViewPainter& v);
void DrawSupplementaryBarPlan(ViewPainter& v, float x, float y, float d, int shape, float l);
void DrawSupplementaryStirrupPlan(ViewPainter& v, float x, float y, float d, int shape, float l);
void DrawSupplementaryBarSection(ViewPainter& v, float x, float y, float d, int shape, float l);
void DrawSupplementaryStirrupSection(ViewPainter& v, float x, float y, float d, int shape, float l);

// Label text helpers: a number in the drawings' fixed-point format, a force
// "name + number [= value kN]" with the value left out when it is zero.
QString LengthText(float mm, int decimals = 0);
QString ForceLabel(const QString& name, int load, float kN);
// The same for a group of loads: that of its load for a load alone; else
// the name, the first and last load's number ("Vyd3–12") and the value
// where every load of the group carries the same.
QString ForceLabel(const QString& name, const LoadGroup& group, const Arr<float, kLoads>& kN);
// A group's load numbers: "3", or "3–12".
QString LoadNumbers(const LoadGroup& group);
// A length as a length (no sign), with the decimals it has (positions
// are typed with up to two): 50 -> "50", 2.5 -> "2,5", -0.4 -> "0,4".
QString LengthWithItsDecimals(float mm);
// The spacing (mm, negative for loads typed right to left) at which the
// loads of a group of more than one stand, each within 0.01 mm of its
// place on the even division of the group; NaN where they do not.
template <class State>
double EqualSpacing(const State& ds, const LoadGroup& group);
// The number of a dimension over `count` equal spacings `spacing` that
// together make `length` (mm): "k × s", s with the decimals it has, where
// k times s as written is that length, so that a chain of dimensions adds
// up to the lengths it spans; else the length itself with its decimals
// ("6950" for 35 spacings of 198.571...). A NaN spacing (unequal ones)
// gives the length.
QString EqualSpacingsText(int count, double spacing, double length);
// The number of one of `count` equal spacings `spacing` that together make
// `length` (mm): s with the decimals it has where k times s as written is
// that length ("212,5" for 4 of 212.5), so that a chain of single spacings
// adds up to their span; empty where no number of up to two decimals does
// (233.33... for 3 spacings over 700), or for a NaN spacing.
QString SpacingAddingUp(int count, double spacing, double length);
// The dimension over a group of loads at more than one place, from its
// first to its last load: EqualSpacingsText of its spacings and its
// length. Empty for a load alone or loads at one place.
template <class State>
QString GroupSpanText(const State& ds, const LoadGroup& group);

// The view title in bold at twice the label size; the font height is the
// label size afterwards.
void DrawViewTitle(ViewPainter& v, float x, float y, const QString& title);
// The title of a channel view at the top of the drawing (y 10), or higher
// where the dimension line at `lineY` above the view, its ticks and its text
// would reach into it (a large scale): the picture grows upwards to hold it.
// Returns the title's top.
float DrawViewTitleAbove(ViewPainter& v, float x, float lineY, const QString& title);

// A stack of nuts and spacer of height `used` fits into the stand-off
// `available`; equal heights fit, whatever the float rounding of the sum.
bool StackFits(float used, float available);

// The member face or band: grey, outlined in white; leaves the brush white
// and the pen black.
void DrawMemberArea(Canvas& c, float x1, float y1, float x2, float y2);
// The range over which the loads may lie (sliding range, or the span of the
// outer anchors), its ticks at height y joined to the first and to the last
// load (AnzahlLast, or `lastLoad` when given).
void DrawLoadRangeMarks(ViewPainter& v, float x0, float y, const QColor& colour, int lastLoad = 0);

// Sets the label font of that height and angle, writes the text at (x, y).
void LabelOut(ViewPainter& v, float x, float y, int angle, const QString& text);

} // namespace brevanto
