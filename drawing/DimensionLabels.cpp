/*
 * Finds which recorded dimension label lies under a point, repaints labels with that one
 * highlighted, and turns a clicked label into the input field it leads to. The searches and
 * painters read the rectangles, texts and live flags in ShownLabels, which the view painters must
 * have filled beforehand; nothing here changes them. A hover runs search and repaint in one go and
 * returns the hit. A click searches, maps the label number to a LabelTarget (panel, tick, list,
 * focus) and hands it to the LabelTargetExecutor. Label numbers start at 1, so 0 means no label,
 * and channel and bracket pictures number their labels differently.
 */
#include "drawing/DimensionLabels.h"

#include "design/DesignState.h"
#include "design/Services.h"
#include "drawing/Canvas.h"
#include "drawing/ChannelViews.h"
#include "drawing/DrawingKit.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace brevanto {

// ---- Label tables -----------------------------------------------------------

bool LabelRectContains(float x, float y, float h, float w, float angle, float px, float py)
{
    // Level text occupies w to the right and h downwards from its anchor, borders included. With x
    // 100, y 50, h 12, w 40 the box is 100..140 by 50..62.
    if (angle == 0.0f) return x <= px && px <= x + w && y <= py && py <= y + h;
    // A non-zero angle counts as upright text whatever its size: the text runs upwards from y, so
    // width and height swap axes. The same numbers (x 100, y 50, h 12, w 40) now give 100..112 by
    // 10..50.
    return x <= px && px <= x + h && y - w <= py && py <= y;
}

namespace {

using Rects = ViewLabels::Rects;
using Live = Arr<int32_t, kLabelEntries>;

// The entries a search examines: 1..count, within the table.
int SearchedEntries(int count) { return std::clamp(count, 0, static_cast<int>(kLabelEntries) - 1); }

// The test shared by click and hover, so both agree on what lies under the pointer.
bool LiveHit(const Rects& r, const Live& live, int i, float px, float py)
{
    // The live flag is tested first, so a rectangle left at zero or not written by the views
    // cannot match. The slots are 1-based: x, y, height, width, angle; slot 0 is not read.
    return live[i] == 1 && LabelRectContains(r[i][1], r[i][2], r[i][3], r[i][4], r[i][5], px, py);
}

// Where labels overlap, the lowest number wins, as it does in HoverSearch for a known mode.
// Returns 0 when nothing is hit.
int FindLabel(const Rects& r, const Live& live, int count, float px, float py)
{
    // The clamp keeps the index within the table: with 31 entries a count above 30 searches 1..30,
    // and a negative count searches nothing.
    const int n = SearchedEntries(count);
    for (int i = 1; i <= n; ++i)
        if (LiveHit(r, live, i, px, py)) return i;
    return 0;
}

} // namespace

// The channel picture's search. It looks at the live labels of the whole picture, whatever the
// view mode or the load type, so the conditions of the painters play no part here.
int FindChannelLabel(const ShownLabels& shown, float px, float py)
{
    return FindLabel(shown.labels.rects, shown.labels.live, kChannelLabelsSearched, px, py);
}

// The same search with the bracket picture's own count; the number found has to be read with the
// bracket tables, since label 5, for one, is an edge distance in the channel picture and another
// input in the bracket picture.
int FindBracketLabel(const ShownLabels& shown, float px, float py)
{
    return FindLabel(shown.labels.rects, shown.labels.live, kBracketLabelsSearched, px, py);
}

// ---- Painters ------------------------------------------------------------------

bool FourthLoadTypeShown(const PageServices& pages)
{
    // Compares the displayed text with that of the list's fourth entry (index 3), so the answer
    // follows what the page shows at this moment and not the drawn state.
    return pages.Text(ListId::Form07_CB_Lasttyp) == pages.ItemText(ListId::Form07_CB_Lasttyp, 3);
}

namespace {

// One label to repaint and whether it applies now. The conditions are evaluated while the list is
// built, before the first label is painted.
struct Painted {
    LabelPaintRule rule;
    bool when;
};

// Writes each label whose condition holds and that the picture recorded,
// at its recorded place and angle, on a white box.
void RepaintLabels(const ShownLabels& shown, Canvas& c, std::initializer_list<Painted> labels, int highlight)
{
    const Rects& rects = shown.labels.rects;
    // Set once for the whole list: the texts are written over the old ones, and the white box
    // covers what stood there.
    c.setBrushColor(Qt::white);
    for (const Painted& p : labels) {
        const int i = p.rule.index;
        // Both gates are needed: the condition follows the current inputs, while the live flag
        // tells whether the picture has a place and text for this label at all.
        if (!p.when || shown.labels.live[i] != 1) continue;
        // A highlight of 0 matches no label, so such a repaint gives the labels back their own
        // colours and thereby removes an earlier highlight.
        c.setFontColor(i == highlight ? kLabelHighlight : p.rule.colour);
        const LabelFontHeights heights = LabelFontHeightsFor(shown.values.labelSize);
        // The height is passed on without its sign, whichever sign the font heights carry.
        const int h = std::abs(p.rule.small ? heights.small : heights.normal);
        SetRotatedFontChannel(c, h, toPixel(rects[i][5]));
        c.textOut(rects[i][1], rects[i][2], shown.labels.texts[i]);
    }
}

const QColor kBlack(0, 0, 0);

} // namespace

// Covers labels 1 to 8 of the channel picture. The label numbers are not the edge numbers: label 2
// depends on edge 3, label 3 on edge 4 and label 5 on edge 2. ChannelTargetOf uses the same
// pairing, so a change here has to be made there too.
void DrawFrontViewLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int highlight)
{
    const DrawnState& ds = shown.drawn;
    const bool anyLoads = FourthLoadTypeShown(pages);
    RepaintLabels(shown, c,
                  {{{1, kBlack, false}, ds.Randabstand1Enable == 1},
                   {{2, kBlack, false}, ds.Randabstand3Enable == 1},
                   {{3, kBlack, false}, ds.Randabstand4Enable == 1},
                   {{4, kBlack, false}, true},
                   {{5, kBlack, false}, ds.Randabstand2Enable == 1},
                   {{6, kLoadBlue, true}, anyLoads},
                   {{7, kLoadGreen, true}, anyLoads},
                   {{8, kBlack, false}, anyLoads}},
                  highlight);
}

// Labels 9 and 10. Like the load labels of the front view, label 10 is repainted only while the
// fourth load type is chosen, which is also the condition for its click to lead anywhere.
void DrawPlanViewLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int highlight)
{
    RepaintLabels(shown, c,
                  {{{9, kBlack, false}, true}, {{10, kLoadRed, true}, FourthLoadTypeShown(pages)}},
                  highlight);
}

// Labels 11 and 12; the second needs a stand-off above zero.
void DrawSectionViewLabels(const ShownLabels& shown, Canvas& c, int highlight)
{
    const DrawnState& ds = shown.drawn;
    RepaintLabels(shown, c,
                  {{{11, kBlack, false}, true}, {{12, kBlack, false}, ds.Abstand > 0}}, highlight);
}

// Together with DrawBracketLabelsSecondView this covers labels 1 to 24, each in exactly one of the
// two. A label missing from both would still be found by the search but not highlighted.
void DrawBracketLabelsFirstView(const ShownLabels& shown, Canvas& c, int highlight)
{
    const DrawnState& ds = shown.drawn;
    // The bracket variant, 1 to 3, the same value that ClickBracketLabel uses to choose the column
    // of kBracketRows.
    const int v = ds.KonBerJ;
    RepaintLabels(shown, c,
                  {{{3, kBlack, false}, ds.Randabstand4Enable == 1},
                   {{4, kBlack, false}, true},
                   {{5, kBlack, false}, true},
                   {{7, kLoadGreen, false}, true},
                   {{8, kBlack, false}, ds.KonBoltAnz >= 2},
                   {{9, kBlack, false}, true},
                   {{13, kBlack, false}, true},
                   {{14, kBlack, false}, v == 1 || v == 3},
                   {{19, kBlack, false}, v == 3 && ds.ResultsValid == 0},
                   {{22, kLoadGreen, false}, v == 3},
                   {{23, kBlack, false}, ds.Randabstand3Enable == 1},
                   {{24, kBlack, false}, v == 2}},
                  highlight);
}

// The variant conditions go with the empty cells of kBracketRows: label 18, for example, is
// painted for variants 2 and 3, and its row has no field for variant 1.
void DrawBracketLabelsSecondView(const ShownLabels& shown, Canvas& c, int highlight)
{
    const DrawnState& ds = shown.drawn;
    const int v = ds.KonBerJ;
    const bool onTopOrGeneral = v == 1 || v == 3;
    RepaintLabels(shown, c,
                  {{{1, kBlack, false}, true},
                   {{2, kBlack, false}, v == 1 || v == 2},
                   {{6, kLoadBlue, false}, true},
                   {{10, kLoadRed, true}, true},
                   {{11, kBlack, false}, true},
                   {{12, kBlack, false}, onTopOrGeneral && ds.LanglochEnable == 1},
                   {{15, kBlack, false}, v == 1 || v == 2},
                   {{16, kBlack, false}, onTopOrGeneral && ds.DruckpunktEnable == 1},
                   {{17, kBlack, false}, onTopOrGeneral && ds.DruckpunktEnable == 1},
                   {{18, kBlack, false}, v == 2 || v == 3},
                   {{20, kLoadRed, true}, v == 3},
                   {{21, kLoadBlue, false}, v == 3}},
                  highlight);
}

// ---- Hover -----------------------------------------------------------------------

namespace {

// The search of the hover: entries in ascending order; a live label under
// the pointer becomes the hit and ends the search with a repaint that
// highlights it, any other entry sets the hit to 0 and repaints without
// highlight. In a mode the tab does not know nothing is repainted and a
// label under the pointer does not end the search. Returns the highlight of
// the last repaint, -1 when there was none.
int HoverSearch(const Rects& rects, const Live& live, int count, int32_t& hit,
                bool modeKnown, int x, int y)
{
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    const int n = SearchedEntries(count);
    // Stays -1 if no entry was searched or the mode is unknown, which tells the caller to leave
    // the canvas alone.
    int repainted = -1;
    for (int i = 1; i <= n; ++i) {
        if (LiveHit(rects, live, i, px, py)) {
            hit = i;
            if (modeKnown) return i;
        } else {
            // Overwrites an earlier hit, which matters in an unknown mode, where the search runs
            // on: after a hit on entry 4 and a miss on entry 5 the result is 0. In a known mode
            // the search has already returned at the hit.
            hit = 0;
            if (modeKnown) repainted = 0;
        }
    }
    return repainted;
}

} // namespace

// The returned number is the label under the pointer, 0 for none. The repaint also happens on a
// miss, because that is what clears the previous highlight.
int HoverChannelLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int x, int y)
{
    const int mode = shown.drawn.CurrentViewMode;
    // A range test, so it relies on the channel modes lying between All and Section in ViewLayout.
    const bool known = mode >= ViewLayout::All && mode <= ViewLayout::Section;
    int32_t hit = 0;
    const int highlight =
        HoverSearch(shown.labels.rects, shown.labels.live, kChannelLabelsSearched, hit, known, x, y);
    if (highlight < 0) return hit;
    // The same highlight goes to each view shown; as the views share no label number, at most one
    // of them finds it in its list.
    if (mode == ViewLayout::All || mode == ViewLayout::Front) DrawFrontViewLabels(shown, c, pages, highlight);
    if (mode == ViewLayout::All || mode == ViewLayout::Plan) DrawPlanViewLabels(shown, c, pages, highlight);
    if (mode == ViewLayout::All || mode == ViewLayout::Section) DrawSectionViewLabels(shown, c, highlight);
    return hit;
}

// Works as HoverChannelLabels does, with two views and the bracket's label count. It needs no
// pages, since the bracket painters take their conditions from the drawn state alone.
int HoverBracketLabels(const ShownLabels& shown, Canvas& c, int x, int y)
{
    const int mode = shown.drawn.CurrentViewMode;
    const bool known = mode >= ViewLayout::All && mode <= ViewLayout::BracketSection;
    int32_t hit = 0;
    const int highlight =
        HoverSearch(shown.labels.rects, shown.labels.live, kBracketLabelsSearched, hit, known, x, y);
    if (highlight < 0) return hit;
    if (mode == ViewLayout::All || mode == ViewLayout::BracketPlan) DrawBracketLabelsFirstView(shown, c, highlight);
    if (mode == ViewLayout::All || mode == ViewLayout::BracketSection)
        DrawBracketLabelsSecondView(shown, c, highlight);
    return hit;
}

// ---- Focus mappings ---------------------------------------------------------------

namespace {

using Tick = LabelTarget::Tick;

// An edge distance: its tick set and its click handler run once more, which
// fills and focuses the edit; then the edit is focused.
LabelTarget EdgeTarget(int panel, std::string_view tick, std::string_view edit)
{
    // The tick is needed as well as the focus: the edge's edit belongs to a ticked edge, and
    // running the handler again makes this work even when the tick was already set.
    LabelTarget t;
    t.panel = panel;
    t.tick = tick;
    t.tickMode = Tick::AndRunAgain;
    t.focus = edit;
    return t;
}

// A cell of the first load in the load grid.
LabelTarget LoadCellTarget(int designCol, int characteristicCol)
{
    // Two columns are given because the grid has different ones for design and characteristic
    // entry; label 6, for example, leads to column 2 or 7. The fourthLoadTypeOnly mark makes
    // FocusInputForChannelLabel drop the click while another load type is shown.
    LabelTarget t;
    t.panel = 7;
    t.fourthLoadTypeOnly = true;
    t.focus = "StrGrid";
    t.gridRow = 1;
    t.gridColDesign = designCol;
    t.gridColCharacteristic = characteristicCol;
    return t;
}

// Maps channel labels 1 to 12; another index, 0 included, gives an untouched target, which the
// callers test with leadsNowhere.
LabelTarget ChannelTargetOf(int index)
{
    LabelTarget t;
    switch (index) {
    case 1: return EdgeTarget(3, "ChB_Randabstand1", "E_Randabstand1");
    case 2: return EdgeTarget(3, "ChB_Randabstand3", "E_Randabstand3");
    case 3: return EdgeTarget(3, "ChB_Randabstand4", "E_Randabstand4");
    case 4:
        t.panel = 2;
        t.focus = "CB_Lange";
        t.focusHidden = "E_Lange";
        return t;
    case 5: return EdgeTarget(3, "ChB_Randabstand2", "E_Randabstand2");
    case 6: return LoadCellTarget(2, 7);
    case 7: return LoadCellTarget(3, 9);
    case 8:
        // The position of the first load: the fourth arrangement chosen again
        // through its change handler, then column "x" in either entry mode.
        t = LoadCellTarget(4, 4);
        // Added on top of the load cell, whose fourthLoadTypeOnly mark stays set.
        t.list = "CB_Lasttyp";
        t.listItem = 3;
        return t;
    case 9:
        // The anchor spacing follows from a user-defined anchor count, which
        // exists only with a user-defined length: the length type is switched
        // through its change handler, so the page shows that mode.
        t.panel = 2;
        t.list = "CB_TypLange";
        t.listItem = 1;
        t.enable1 = "ChB_AnzahlAnker";
        t.enable2 = "E_AnzahlAnker";
        t.tick = "ChB_AnzahlAnker";
        t.tickMode = Tick::OnChange;
        t.focus = "E_AnzahlAnker";
        return t;
    case 10: return LoadCellTarget(1, 5);
    case 11:
        t.panel = 3;
        t.focus = "E_BetonDicke";
        return t;
    case 12:
        // The stand-off; the anchor-count box stays as the length mode has it.
        t.panel = 2;
        t.tick = "ChB_AbstMont";
        t.tickMode = Tick::OnChange;
        t.focus = "E_Abstand";
        return t;
    default: return t;
    }
}

// What one bracket label leads to: the panel is shared by the variants, while the field and the
// tick are chosen per variant. An empty string means that the variant has no such field or tick.
struct BracketRow {
    int panel;
    std::string_view focus[3];
    std::string_view tickAndRun[3]; // per variant; empty: no tick
    // Set for label 19 alone, matching DrawBracketLabelsFirstView, which repaints that label only
    // while ResultsValid is 0.
    bool focusOnlyWithoutResults = false;
};

// Rows by label index 1..24, columns by variant 1..3.
const BracketRow kBracketRows[25] = {
    {0, {}, {}},
    {2, {"E_Anbauteildicke", "E_Anbauteildicke", "E_Anbauteildicke"}, {}},
    {9, {"E_KonH", "E_2_KonH", ""}, {}},
    {3, {"E_Randabstand4", "E_Randabstand4", "E_Randabstand4"},
     {"ChB_Randabstand4", "ChB_Randabstand4", "ChB_Randabstand4"}},
    {9, {"E_KonAr1", "E_2_KonAr1", "E_3_KonAr1"}, {}},
    {9, {"E_KonAr2", "E_2_KonAr2", "E_3_KonAr2"}, {}},
    {10, {"E_KonVyd", "E_2_KonVyd", "E_3_KonVyd"}, {}},
    {10, {"E_KonVxd", "E_2_KonVxd", "E_3_KonVxd"}, {}},
    {9, {"E_KonDS", "E_2_KonDS", ""}, {}},
    {9, {"E_KonAnz", "E_2_KonAnz", ""}, {}},
    {10, {"E_KonNd", "E_2_KonNd", "E_3_KonNd"}, {}},
    {3, {"E_BetonDicke", "E_BetonDicke", "E_BetonDicke"}, {}},
    {2, {"E_Zahnschebendicke", "E_Zahnschebendicke", "E_Zahnschebendicke"},
     {"ChB_Langloch", "ChB_Langloch", "ChB_Langloch"}},
    {9, {"E_KonB", "E_2_KonB", "E_3_KonB"}, {}},
    {10, {"E_KonAx", "", "E_3_KonAx"}, {}},
    {10, {"E_KonAz", "E_2_KonAz", ""}, {}},
    {9, {"E_KonBp", "", "E_3_KonBp"}, {"ChB_Druckpunkt", "", "ChB_3_Druckpunkt"}},
    {9, {"E_KonCp", "", "E_3_KonCp"}, {"ChB_Druckpunkt", "", "ChB_3_Druckpunkt"}},
    {10, {"", "E_2_KonAy", "E_3_KonAy"}, {}},
    {9, {"", "", "E_3_KonX"}, {}, true},
    {10, {"", "", "E_3_KonMzd"}, {}},
    {10, {"", "", "E_3_KonMyd"}, {}},
    {10, {"", "", "E_3_KonMxd"}, {}},
    {3, {"E_Randabstand3", "E_Randabstand3", "E_Randabstand3"},
     {"ChB_Randabstand3", "ChB_Randabstand3", "ChB_Randabstand3"}},
    {9, {"", "E_2_KonA", ""}, {}},
};

} // namespace

// Adds to the bare mapping what the channel labels have in common. A label without a target leaves
// panel 1 as it is.
LabelTarget ChannelLabelTarget(int index)
{
    LabelTarget t = ChannelTargetOf(index);
    // The drawing tab's labels lead from the position list to the page.
    t.collapsePanel1 = !t.leadsNowhere();
    return t;
}

// Looks up row and column: label 16 with variant 3 gives panel 9, field E_3_KonBp and tick
// ChB_3_Druckpunkt.
LabelTarget BracketLabelTarget(int index, int variant)
{
    LabelTarget t;
    // Guards both table accesses. Row 0 is a filler that lets the label number serve directly as
    // the index.
    if (index < 1 || index > 24 || variant < 1 || variant > 3) return t;
    const BracketRow& row = kBracketRows[index];
    const int v = variant - 1;
    t.panel = row.panel;
    t.focus = row.focus[v];
    t.tick = row.tickAndRun[v];
    // Without a tick name the tick mode keeps its default, so no handler is asked to run.
    if (!t.tick.empty()) t.tickMode = Tick::AndRunAgain;
    t.focusOnlyWithoutResults = row.focusOnlyWithoutResults;
    return t;
}

void FocusInputForChannelLabel(int hit, const PageServices& pages, LabelTargetExecutor& executor)
{
    const LabelTarget t = ChannelLabelTarget(hit);
    if (t.leadsNowhere()) return;
    // The load type is asked at the click and not taken from the picture, as it may have been
    // changed since the picture was drawn.
    if (t.fourthLoadTypeOnly && !FourthLoadTypeShown(pages)) return;
    executor.Execute(t);
}

void FocusInputForBracketLabel(int hit, int variant, LabelTargetExecutor& executor)
{
    const LabelTarget t = BracketLabelTarget(hit, variant);
    if (!t.leadsNowhere()) executor.Execute(t);
}

// Returns the label found even if it led nowhere, so a non-zero result does not mean that the
// executor was called.
int ClickChannelLabel(const ShownLabels& shown, const PageServices& pages, LabelTargetExecutor& executor,
                      float x, float y)
{
    const int hit = FindChannelLabel(shown, x, y);
    if (hit >= 1) FocusInputForChannelLabel(hit, pages, executor);
    return hit;
}

int ClickBracketLabel(const ShownLabels& shown, LabelTargetExecutor& executor, float x, float y)
{
    const int hit = FindBracketLabel(shown, x, y);
    // The variant comes from the drawn state, so the field opened belongs to the bracket in the
    // picture. A value outside 1..3 gives an empty target.
    if (hit >= 1) FocusInputForBracketLabel(hit, shown.drawn.KonBerJ, executor);
    return hit;
}

} // namespace brevanto
