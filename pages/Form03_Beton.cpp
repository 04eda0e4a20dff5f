/*
 * Runs the page on which the concrete member is entered: class, condition, thickness, cover and up
 * to four edge distances. The constructor builds the controls, connects them and registers some
 * with PageControlServices; InitPage later fills them from the shared DesignState and docks the
 * group. Leaving a number field takes the text through reading, limiting and storing, then redraws
 * unless SilentCommit is set, writes the page's row and runs the input checks. The four edges are
 * rows of one table, edges_, so a single pair of routines, EdgeExit and EdgeTicked, serves them
 * all. The list handlers only store the choice, write the row and move the focus away.
 */
#include "pages/Form03_Beton.h"

#include "design/Defaults.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace brevanto {

// Stays null until it is assigned from outside; the constructor does not set it.
TForm03_Beton* Form03_Beton = nullptr;

namespace {
// Hint pictures: concrete class, anchorage base, edges.
constexpr int kHintClass = 31, kHintBase = 32, kHintEdges = 33;
// Entries of a list that InitPage fills but leaves disabled with nothing selected.
const char* const kDensities[] = {"1000", "1200", "1400", "1600", "1800", "2000"};
} // namespace

// The order matters: ConnectHandlers walks the edges_ table, and the registrations pass on control
// pointers, so BuildControls has to run first.
TForm03_Beton::TForm03_Beton(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form03_Beton"), std::move(context))
{
    BuildControls();
    ConnectHandlers();
    controls.RegisterList(ListId::Form03_CB_Beton, CB_Beton);
    controls.RegisterCheck(CheckId::Form03_ChB_Randabstand1, ChB_Randabstand1);
    controls.RegisterCheck(CheckId::Form03_ChB_Randabstand2, ChB_Randabstand2);
    controls.RegisterCheck(CheckId::Form03_ChB_Randabstand3, ChB_Randabstand3);
    controls.RegisterCheck(CheckId::Form03_ChB_Randabstand4, ChB_Randabstand4);
    controls.RegisterEdit(EditId::Form03_E_Randabstand3, E_Randabstand3);
    controls.RegisterPage(PageId::Form03_Beton, [this] { clearDocked(); });
    // The lambda reads CubeStrengthTexts at the time of the call, so texts replaced by
    // setTextField are picked up without registering again. An entry outside the list gives an
    // empty string.
    controls.cubeText = [this](int entry) { return CubeStrengthTexts.value(entry); };
}

// Deleting the group box deletes the controls in it and takes it out of whatever parent it has at
// that moment, so this works whether or not the page is docked.
TForm03_Beton::~TForm03_Beton()
{
    delete GrB_Beton;
}

void TForm03_Beton::BuildControls()
{
    constexpr int kLabelX = 8, kControlX = 150, kControlW = 182, kEditX = 200, kEditW = 80;
    const auto label = [this](const char* name, int x, int y, int w, const QString& text = QString()) {
        return makeLabel(GrB_Beton, name, x, y, w, text);
    };
    const auto list = [this](const char* name, int y) {
        return makeAt<VclComboBox>(GrB_Beton, name, kControlX, y, kControlW);
    };
    const auto edit = [this](const char* name, int y) {
        return makeAt<VclEdit>(GrB_Beton, name, kEditX, y, kEditW);
    };
    const auto tick = [this](const char* name, int y) {
        return makeAt<VclCheckBox>(GrB_Beton, name, kLabelX, y, 150);
    };

    GrB_Beton = make<QGroupBox>(this, "GrB_Beton");
    GrB_Beton->setGeometry(0, 0, 340, 306);
    RB_BetonNormal = makeAt<VclRadioButton>(GrB_Beton, "RB_BetonNormal", kLabelX, 20, 140);
    // No OnClick handler is connected yet, so this sets the starting state without running
    // RB_BetonNormalClick.
    RB_BetonNormal->setChecked(true);
    RB_BetonLeicht = makeAt<VclRadioButton>(GrB_Beton, "RB_BetonLeicht", kControlX, 20, kControlW);
    RB_BetonLeicht->setEnabled(false); // lightweight concrete is not offered
    L_Betongute = label("L_Betongute", kLabelX, 48, 140);
    CB_Beton = list("CB_Beton", 48);
    L_BetonRohdichte = label("L_BetonRohdichte", kLabelX, 76, 140);
    CB_BetonRohdichte = list("CB_BetonRohdichte", 76);
    L_Vgrund = label("L_Vgrund", kLabelX, 104, 140);
    CB_Vgrund = list("CB_Vgrund", 104);
    L_BetonDicke = label("L_BetonDicke", kLabelX, 132, 170);
    Label14 = label("Label14", kEditX - 14, 132, 12, QStringLiteral("d"));
    E_BetonDicke = edit("E_BetonDicke", 132);
    L_BetonDeckung = label("L_BetonDeckung", kLabelX, 160, 170);
    Label13 = label("Label13", kEditX - 14, 160, 12, QStringLiteral("c"));
    E_BetonDeckung = edit("E_BetonDeckung", 160);

    // Edges top to bottom: c1,1, c1,2, c2,1, c2,2. The symbol is "c" with
    // its index, for c2,x "c2,x - x1" (the edge measured from the channel
    // end, less the outer anchor's end distance).
    QFont small = font();
    small.setPixelSize(9);
    // Makes a letter with a subscript out of two labels: the index starts 8 pixels to the right
    // and 5 lower, in the small font. Both string parameters are object names; the index texts are
    // set further down, once the labels are in their members.
    const auto symbol = [&](const char* c, const char* index, int y, int x) {
        QLabel* letter = label(c, x, y, 8, QStringLiteral("c"));
        QLabel* sub = label(index, x + 8, y + 5, 20);
        sub->setFont(small);
        return QList<QLabel*>{letter, sub};
    };
    ChB_Randabstand4 = tick("ChB_Randabstand4", 190);
    const auto c11 = symbol("Label1", "Label2", 190, 158);
    E_Randabstand4 = edit("E_Randabstand4", 190);
    ChB_Randabstand3 = tick("ChB_Randabstand3", 218);
    const auto c12 = symbol("Label3", "Label4", 218, 158);
    E_Randabstand3 = edit("E_Randabstand3", 218);
    ChB_Randabstand1 = tick("ChB_Randabstand1", 246);
    auto c21 = symbol("Label5", "Label6", 246, 152);
    E_Randabstand1 = edit("E_Randabstand1", 246);
    ChB_Randabstand2 = tick("ChB_Randabstand2", 274);
    auto c22 = symbol("Label7", "Label8", 274, 152);
    E_Randabstand2 = edit("E_Randabstand2", 274);
    // Here too the parameters are object names. The pair spans 174 to 198, which ends two pixels
    // before the edit at 200.
    const auto minusX = [&](const char* x, const char* one, int y) {
        QLabel* mx = label(x, 174, y, 16, QStringLiteral("- x"));
        QLabel* sub = label(one, 190, y + 5, 8, QStringLiteral("1"));
        sub->setFont(small);
        return QList<QLabel*>{mx, sub};
    };
    // The suffix labels have to be appended before edges_ is filled, because the table holds its
    // own copy of each list. Labels added later would not be greyed or enabled with their edge.
    c21 += minusX("Label9", "Label10", 246);
    c22 += minusX("Label11", "Label12", 274);
    Label1 = c11[0]; Label2 = c11[1]; Label3 = c12[0]; Label4 = c12[1];
    Label5 = c21[0]; Label6 = c21[1]; Label9 = c21[2]; Label10 = c21[3];
    Label7 = c22[0]; Label8 = c22[1]; Label11 = c22[2]; Label12 = c22[3];
    Label2->setText(QStringLiteral("1,1"));
    Label4->setText(QStringLiteral("1,2"));
    Label6->setText(QStringLiteral("2,1"));
    Label8->setText(QStringLiteral("2,2"));

    // Rows stand in screen order, not by the number in the names: positions 0, 1, 2, 3 hold
    // Randabstand4, 3, 1, 2. The exit and click handlers and FitToProfile use these positions
    // directly, so moving a row means changing them too. The two flags at the end are
    // acrossChannel, which picks the lower limit in EdgeExit, and firstEnd, which makes it update
    // the load layout.
    edges_ = {{
        {ChB_Randabstand4, E_Randabstand4, c11, &DesignState::Randabstand4, &DesignState::Randabstand4Enable, true, false},
        {ChB_Randabstand3, E_Randabstand3, c12, &DesignState::Randabstand3, &DesignState::Randabstand3Enable, true, false},
        {ChB_Randabstand1, E_Randabstand1, c21, &DesignState::Randabstand1, &DesignState::Randabstand1Enable, false, true},
        {ChB_Randabstand2, E_Randabstand2, c22, &DesignState::Randabstand2, &DesignState::Randabstand2Enable, false, false},
    }};
    // Matches the ticks, which start cleared; EdgeTicked switches the edit and its symbol on
    // together.
    for (const Edge& e : edges_) {
        e.edit->setEnabled(false);
        for (QLabel* l : e.symbols) l->setEnabled(false);
    }
}

void TForm03_Beton::ConnectHandlers()
{
    DesignState& d = ds();
    RB_BetonNormal->OnClick = [this] { RB_BetonNormalClick(); };
    CB_Beton->OnChange = [this] { CB_BetonChange(); };
    CB_Vgrund->OnChange = [this] { CB_VgrundChange(); };
    // Whole millimetres only: digits and backspace.
    for (VclEdit* e : {E_BetonDicke, E_BetonDeckung, E_Randabstand4, E_Randabstand3, E_Randabstand1, E_Randabstand2})
        InstallNumberEdit(e, KeyFilter::Integer, d);
    InstallExitHandler(E_Randabstand4, [this] { E_Randabstand4Exit(); });
    InstallExitHandler(E_Randabstand3, [this] { E_Randabstand3Exit(); });
    InstallExitHandler(E_Randabstand1, [this] { E_Randabstand1Exit(); });
    InstallExitHandler(E_Randabstand2, [this] { E_Randabstand2Exit(); });
    InstallExitHandler(E_BetonDicke, [this] { E_BetonDickeExit(); });
    InstallExitHandler(E_BetonDeckung, [this] { E_BetonDeckungExit(); });
    ChB_Randabstand4->OnClick = [this] { ChB_Randabstand4Click(); };
    ChB_Randabstand3->OnClick = [this] { ChB_Randabstand3Click(); };
    ChB_Randabstand1->OnClick = [this] { ChB_Randabstand1Click(); };
    ChB_Randabstand2->OnClick = [this] { ChB_Randabstand2Click(); };
    // Leaving any of them hides the window (with picture 31, show 0).
    InstallHintPicture(L_Betongute, kHintClass, d, kHintClass);
    InstallHintPicture(CB_Beton, kHintClass, d, kHintClass);
    InstallHintPicture(L_Vgrund, kHintBase, d, kHintClass);
    InstallHintPicture(CB_Vgrund, kHintBase, d, kHintClass);
    for (const Edge& e : edges_) InstallHintPicture(e.tick, kHintEdges, d, kHintClass);
    InstallToolTipGate(GrB_Beton, d);
}

// Only stores the text and returns false for an unknown name or an index outside the list. The
// lists on screen keep their old words until RebuildLanguageLists or InitPage fills them again.
bool TForm03_Beton::setTextField(const QString& name, int index, const QString& text)
{
    QStringList* list = name == QLatin1String("CubeStrengthTexts")            ? &CubeStrengthTexts
                        : name == QLatin1String("ConcreteConditionItemTexts") ? &ConcreteConditionItemTexts
                                                                              : nullptr;
    if (!list || index < 0 || index >= list->size()) return false;
    (*list)[index] = text;
    return true;
}

// Passes on only which update routine to use, not the values, so handlers store their change in
// DesignState before calling this.
void TForm03_Beton::WriteRow()
{
    WritePageRow(&TDataModule1::Update_Menu03_Beton);
}

// Does nothing once the page is docked, so a repeated call does not overwrite what the controls
// show.
void TForm03_Beton::InitPage()
{
    if (docked()) return;
    DesignState& d = ds();
    FillConcreteClasses(d, sv());
    L_BetonRohdichte->setEnabled(false);
    CB_BetonRohdichte->setEnabled(false);
    CB_BetonRohdichte->clear();
    for (const char* density : kDensities) CB_BetonRohdichte->addItem(QLatin1String(density));
    // Adding to an empty combo box selects its first entry, so the selection has to be cleared
    // after filling.
    CB_BetonRohdichte->setCurrentIndex(-1);
    CB_Vgrund->clear();
    CB_Vgrund->addItems(ConcreteConditionItemTexts);
    CB_Vgrund->setCurrentIndex(0);
    E_BetonDicke->setText(Whole(d.BetonDicke));
    E_BetonDeckung->setText(Whole(d.BetonDeckung));
    for (const Edge& e : edges_) e.edit->setText(Whole(d.*e.value));
    DockInto(3, {GrB_Beton});
}

void TForm03_Beton::RebuildLanguageLists()
{
    // The two cube-strength classes carry words of the language; the list
    // shows the position's class again.
    if (CB_Beton->count() > 0) FillConcreteClasses(ds(), sv());
    // Clearing the list loses the selection, so the index is saved first. It is the position that
    // is kept, not the text, which relies on both languages listing the entries in the same order.
    // Before InitPage has run it is -1, and nothing is selected afterwards either.
    const int keep = CB_Vgrund->currentIndex();
    CB_Vgrund->clear();
    CB_Vgrund->addItems(ConcreteConditionItemTexts);
    CB_Vgrund->setCurrentIndex(keep);
}

// Puts the entered values through their exit handling again, as if each field had just been left,
// so that they are held to the limits of the current profile. Edges that are not ticked are passed
// over; the thickness is always included.
void TForm03_Beton::FitToProfile()
{
    // Order c1,1, c1,2, c2,2, c2,1, then the thickness.
    for (int i : {0, 1, 3, 2})
        if (edges_[i].tick->isChecked()) EdgeExit(edges_[i]);
    E_BetonDickeExit();
}

// Takes over an edge distance. If no number can be read, it returns early and the stored value,
// the drawings and the row stay as they were.
void TForm03_Beton::EdgeExit(const Edge& edge)
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    float& value = d.*edge.value;
    const auto typed = ReadNumberEdit(d, edge.edit, Whole(value));
    if (!typed) return;
    float v = static_cast<float>(*typed);
    // The limits come back in RangeMin and RangeMax of the state. The thickness field uses
    // RangeMax as well, so they have to be set afresh here and not assumed from an earlier call.
    SetEdgeDistanceRange(d, sv());
    // Beyond a channel end the edge is measured from the end, which lies the
    // outer anchor's end distance before the anchor.
    const float lowest = edge.acrossChannel ? d.RangeMin : d.RangeMin - d.ChannelEndOffset[d.Schienenprofil];
    // With a RangeMin of 100 and an end offset of 25, the lowest value is 100 across the channel
    // and 75 beyond its end, so 60 typed there becomes 75. The upper limit is the same for both
    // kinds and is applied last, so it wins if the two ever cross.
    if (v < lowest) v = lowest;
    if (v > d.RangeMax) v = d.RangeMax;
    // `value` refers to the field in DesignState, so the reinforcement and drawing calls below
    // already work with the new distance.
    value = v;
    edge.edit->setText(Whole(v));
    if (edge.acrossChannel && d.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor) {
        UpdateShearReinforcementLeg(d, sv(), d.Schienenprofil);
        // With c1,2 ticked, its distance is the user's own entry and is not fitted to the leg
        // here.
        if (sv().pages.IsChecked(CheckId::Form06_RB_SteckerBu) && !ChB_Randabstand3->isChecked())
            FitEdgeDistanceToShearReinforcementLeg(d, sv(), d.Schienenprofil);
    }
    if (d.SilentCommit == 0) {
        if (d.KonBerJ > 0) {
            // Only the edge at the first channel end feeds the load layout, which must be up to
            // date before the bracket views are drawn.
            if (edge.firstEnd) UpdateLoadLayout(d, sv());
            sv().drawing.RedrawBracketViews();
        }
        sv().drawing.RedrawChannelViews();
    }
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

// The number in each name is not the table position: 4, 3, 1, 2 map to 0, 1, 2, 3.
void TForm03_Beton::E_Randabstand4Exit() { EdgeExit(edges_[0]); }
void TForm03_Beton::E_Randabstand3Exit() { EdgeExit(edges_[1]); }
void TForm03_Beton::E_Randabstand1Exit() { EdgeExit(edges_[2]); }
void TForm03_Beton::E_Randabstand2Exit() { EdgeExit(edges_[3]); }

// Limits the thickness from above only: with a RangeMax of 500, an entry of 800 becomes 500, while
// 20 is kept as typed.
void TForm03_Beton::E_BetonDickeExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto typed = ReadNumberEdit(d, E_BetonDicke, Whole(d.BetonDicke));
    if (!typed) return;
    SetMemberThicknessRange(d, sv());
    // No lower limit here: a member too thin is reported by the checks.
    d.BetonDicke = std::min(static_cast<float>(*typed), d.RangeMax);
    E_BetonDicke->setText(Whole(d.BetonDicke));
    RedrawUnlessSilent(d, sv(), true);
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm03_Beton::E_BetonDeckungExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto typed = ReadNumberEdit(d, E_BetonDeckung, Whole(d.BetonDeckung));
    if (!typed) return;
    // The cover has fixed limits, so no range routine is needed: 15 becomes 20, 120 becomes 100
    // and 35 stays.
    d.BetonDeckung = std::clamp(static_cast<float>(*typed), 20.0f, 100.0f);
    E_BetonDeckung->setText(Whole(d.BetonDeckung));
    RedrawUnlessSilent(d, sv(), false);
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

// Switches an edge on or off in the state and on screen. The distance itself is kept when the tick
// is cleared, so ticking again brings back the last value. Redrawing, the row and the checks are
// left to the click handlers.
void TForm03_Beton::EdgeTicked(const Edge& edge)
{
    DesignState& d = ds();
    const bool on = edge.tick->isChecked();
    d.*edge.present = on ? 1 : 0;
    // Has to come before the focus is requested, since a disabled control cannot take it.
    edge.edit->setEnabled(on);
    for (QLabel* l : edge.symbols) l->setEnabled(on);
    if (on) {
        FocusIfShown(edge.edit);
        edge.edit->setText(FormatGeneral(d.*edge.value));
        // Selected after the text is set, so that the first digit typed replaces the old number.
        edge.edit->selectAll();
    } else if (edge.edit == E_Randabstand3 && d.RandBewehrung == EdgeReinforcementKind::CalculatedAtAnchor
               && sv().pages.IsChecked(CheckId::Form06_RB_SteckerBu)) {
        // Without the edge c1,2 the plug-in stirrup's leg must still fit.
        FitEdgeDistanceToShearReinforcementLeg(d, sv(), d.Schienenprofil);
    }
}

// EdgeTicked comes first in all four click handlers, so what follows sees the new state. In this
// one the checks run before the redraw and the row; in the others they come last.
void TForm03_Beton::ChB_Randabstand4Click()
{
    EdgeTicked(edges_[0]);
    RunInputChecks(ds(), sv());
    if (ds().KonBerJ > 0) sv().drawing.RedrawBracketViews();
    sv().drawing.RedrawChannelViews();
    WriteRow();
}

void TForm03_Beton::ChB_Randabstand3Click()
{
    EdgeTicked(edges_[1]);
    if (ds().KonBerJ > 0) sv().drawing.RedrawBracketViews();
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(ds(), sv());
}

void TForm03_Beton::ChB_Randabstand1Click()
{
    EdgeTicked(edges_[2]);
    if (ds().KonBerJ > 0) {
        // Counterpart of the firstEnd case in EdgeExit: the other three ticks redraw without
        // touching the load layout.
        UpdateLoadLayout(ds(), sv());
        sv().drawing.RedrawBracketViews();
    }
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(ds(), sv());
}

void TForm03_Beton::ChB_Randabstand2Click()
{
    EdgeTicked(edges_[3]);
    if (ds().KonBerJ > 0) sv().drawing.RedrawBracketViews();
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(ds(), sv());
}

// Fills the class list again and puts the density list back to disabled and empty, as InitPage
// does.
void TForm03_Beton::RB_BetonNormalClick()
{
    FillConcreteClasses(ds(), sv());
    L_BetonRohdichte->setEnabled(false);
    CB_BetonRohdichte->setEnabled(false);
    CB_BetonRohdichte->setCurrentIndex(-1);
    WriteRow();
}

void TForm03_Beton::CB_BetonChange()
{
    // The state counts classes from 1 while the list counts from 0, so the first entry is stored
    // as 1; with nothing selected the result would be 0.
    ds().Betongute = CB_Beton->currentIndex() + 1;
    WriteRow();
    FocusSink();
}

void TForm03_Beton::CB_VgrundChange()
{
    // The stored value runs opposite to the list position: the first entry gives 1, the second
    // gives 0.
    ds().Vgrund = CB_Vgrund->currentIndex() == 0 ? 1 : 0;
    WriteRow();
    FocusSink();
}

} // namespace brevanto
