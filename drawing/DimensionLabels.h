#pragma once
// The value labels of the two drawing tabs are live: the label under the
// mouse is painted fuchsia, and a click on it opens the side panel and the
// input that sets the value. The views record each label they write (its
// reference point, text height and width, angle and text) under a fixed
// index into the labels of their picture, which stay with that picture;
// this file holds the hit test, the hover repaint, the click and the two
// mappings from a label to its input, kept as plain data. None of them
// writes the design state.
//
// A label counts only while it is live: a picture's labels are those its
// views recorded. A value not drawn (an edge without its tick, a view not
// shown, a bracket variant left) is neither found nor repainted.

#include <QColor>
#include <QString>

#include <string_view>

namespace brevanto {

class Canvas;
class PageServices;
struct DesignState;
struct DrawnState;
struct ViewLabels;
struct DrawingValues;

// ---- Label tables -----------------------------------------------------------

// The labels of a picture as the pointer meets them: those its views wrote,
// what it read of the state (DrawnState), which holds how many entries the hit test
// searches, the view mode and the values that decide which labels stand,
// and its drawing values with the label size.
struct ShownLabels {
    const DrawnState& drawn;
    const DrawingValues& values;
    const ViewLabels& labels;
};

// Hit rectangle of a label written at (x, y) with text height h, width w and
// angle a: horizontal text spans x..x+w and y..y+h; upright text (any angle
// other than 0) x..x+h and y-w..y. Bounds count as inside.
bool LabelRectContains(float x, float y, float h, float w, float angle, float px, float py);

// The entries the pointer meets: labels 1..15 of the drawing tab and 1..25
// of the bracket tab (the drawing tab's later entries stand for no input).
inline constexpr int kChannelLabelsSearched = 15;
inline constexpr int kBracketLabelsSearched = 25;

// The first live entry 1..count whose rectangle holds (px, py); 0 for none.
int FindChannelLabel(const ShownLabels& shown, float px, float py);
int FindBracketLabel(const ShownLabels& shown, float px, float py);

// ---- Painters ------------------------------------------------------------------

// The fourth arrangement of the load list (any loads) is shown: the list's
// text equals its fourth entry.
bool FourthLoadTypeShown(const PageServices& pages);

// Own colour, height and condition of a repainted label.
struct LabelPaintRule {
    int index;
    QColor colour;
    bool small; // the small label height (load texts)
};

// Rewrite the recorded live labels of one view in place, the label
// `highlight` in fuchsia (0: none), each only while its view records it in
// the state the picture was drawn from, in the label heights of its
// label size. Texts only, each on its opaque box of the canvas brush.
void DrawFrontViewLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int highlight);
void DrawPlanViewLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int highlight);
void DrawSectionViewLabels(const ShownLabels& shown, Canvas& c, int highlight);
void DrawBracketLabelsFirstView(const ShownLabels& shown, Canvas& c, int highlight);
void DrawBracketLabelsSecondView(const ShownLabels& shown, Canvas& c, int highlight);

inline const QColor kLabelHighlight(255, 0, 255);

// ---- Hover -----------------------------------------------------------------------

// The pointer at (x, y) canvas pixels over the picture of `shown`: the
// labels of the views shown are repainted with the lowest live label under
// it highlighted; returns that label (0 for none). The search examines
// every entry in turn and repaints after each; one repaint with the final
// highlight gives the same picture. Nothing is repainted in a view mode the
// tab does not know.
int HoverChannelLabels(const ShownLabels& shown, Canvas& c, const PageServices& pages, int x, int y);
int HoverBracketLabels(const ShownLabels& shown, Canvas& c, int x, int y);

// ---- Focus mappings ---------------------------------------------------------------

// Where a label leads, as data: the side panel to open and the steps on its
// page, each naming its control. An empty name skips the step; panel 0 means
// the label leads nowhere.
struct LabelTarget {
    enum class Tick {
        None,
        OnChange,   // tick the box; its click handler runs when the tick changes
        AndRunAgain // the same, then its click handler once more directly
    };
    int panel = 0;
    // Drawing tab: after opening, side panel 1 is collapsed as well.
    bool collapsePanel1 = false;
    // Only while the load list shows its fourth entry; otherwise nothing
    // happens, the panel included.
    bool fourthLoadTypeOnly = false;
    // The focus step, on a panel open already, only while the results are
    // not valid; a click that opens the panel always takes it.
    bool focusOnlyWithoutResults = false;
    // A list set to an item, then its change handler run.
    std::string_view list;
    int listItem = -1;
    // Controls enabled before the tick.
    std::string_view enable1, enable2;
    std::string_view tick;
    Tick tickMode = Tick::None;
    // The control focused, its whole text selected; `focusHidden` instead
    // while `focus` is hidden.
    std::string_view focus;
    std::string_view focusHidden;
    // A cell of the grid `focus` made current before the focus: row, and the
    // column with design values entered (box ChB_Bemes ticked) or with
    // characteristic values. Row 0: no cell.
    int gridRow = 0;
    int gridColDesign = 0;
    int gridColCharacteristic = 0;

    bool leadsNowhere() const { return panel == 0; }
    int gridCol(bool designValues) const { return designValues ? gridColDesign : gridColCharacteristic; }
};

// The target of a drawing-tab label; indices without an input lead nowhere.
LabelTarget ChannelLabelTarget(int index);
// The target of a bracket-tab label in bracket variant 1, 2 or 3. The panel
// opens in every variant; a variant that names no control focuses nothing.
LabelTarget BracketLabelTarget(int index, int variant);

// Carries out a target on the real pages (the main window) or records it
// (tests).
class LabelTargetExecutor {
public:
    virtual ~LabelTargetExecutor() = default;
    virtual void Execute(const LabelTarget& target) = 0;
};

// Runs the mapping of label `hit` (of bracket variant `variant`); a load
// label without the fourth load type does nothing.
void FocusInputForChannelLabel(int hit, const PageServices& pages, LabelTargetExecutor& executor);
void FocusInputForBracketLabel(int hit, int variant, LabelTargetExecutor& executor);

// A click at (x, y) canvas pixels on the picture of `shown`: the lowest
// live label there runs its mapping (a bracket label that of the variant
// the picture shows). Returns that label, 0 for none.
int ClickChannelLabel(const ShownLabels& shown, const PageServices& pages, LabelTargetExecutor& executor,
                      float x, float y);
int ClickBracketLabel(const ShownLabels& shown, LabelTargetExecutor& executor, float x, float y);

} // namespace brevanto
