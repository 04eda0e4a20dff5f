#pragma once
// What the calculation needs of the windows around it. The design state holds
// the numbers; these small interfaces reach the controls of the input pages,
// the main window, the drawings, the 3D view and the report window. The real
// windows implement them; tests use a recording fake. The calculation never
// reaches a window any other way.
//
// Controls are named by enums whose names are the page and the control's own
// name (Form02_CB_Schienenprofil is CB_Schienenprofil of the channel page);
// ControlName() gives the qualified name "Form02_SchieneSchraube.CB_Schienenprofil".

#include <QList>
#include <QPoint>
#include <QString>

namespace brevanto {

// Drop-down lists read or set by the calculation.
enum class ListId {
    Form02_CB_Schienenprofil, // profiles; item 0 "Alle Schienen" leaves the choice to the run
    Form02_CB_Durchmesser,    // bolt sizes; item 0 "auto", item i = bolt size i
    Form02_CB_Material,       // channel material; item 0 galvanised, 1 stainless
    Form02_CB_Werkstoffgute,  // bolt material; item 0 galvanised, 1 stainless
    Form03_CB_Beton,          // concrete classes
    Form05_CB_DurchmesBug,    // tension bar diameters; item 0 chosen by the run
    Form05_CB_Bugelform,      // tension bar shape; item 1 hook of 7 d
    Form06_CB_RandBewehrung,  // edge reinforcement kind, items 0..3
    Form06_CB_DurchmesBug,    // edge stirrup diameters; item 0 chosen by the run
    Form06_CB_Bugelform2,     // edge stirrup shape; item 1 hook of 7 d
    Form07_CB_Lasttyp,        // load arrangement; item = Lasttyp - 1
    Form02_CB_TypLange,       // length mode; item 0 standard lengths, any other a free length
};

// Check boxes and radio buttons of the input pages.
enum class CheckId {
    Form02_ChB_ZusSchAnker,   // additional channel anchors
    Form03_ChB_Randabstand1,  // edge c2,1 present
    Form03_ChB_Randabstand2,  // edge c2,2 present
    Form03_ChB_Randabstand3,  // edge c1,2 present
    Form03_ChB_Randabstand4,  // edge c1,1 present
    Form05_ChB_Zbewehrung,    // supplementary tension reinforcement present
    Form06_RB_GeschloseneBu,  // closed stirrups
    Form06_RB_SteckerBu,      // plug-in stirrups
    Form02_ChB_AnzahlAnker,   // the user typed the anchor count of the current profile
};

// Edits whose text the calculation writes.
enum class EditId {
    Form02_E_Lange,           // free channel length
    Form02_E_AnzahlAnker,     // anchor count
    Form03_E_Randabstand3,    // edge distance c1,2
    Form05_E_SchenkelLgZ,     // leg of the tension reinforcement
    Form06_E_SchenkelLgQ,     // leg of the edge reinforcement
    Form07_E_VerschibDef,     // sliding range of the load group
    Form09_1_E_Kon_Dx,        // bracket sliding tolerance, variant 1
    Form09_2_E_2_Kon_Dx,      // bracket sliding tolerance, variant 2
    Form09_3_E_3_Kon_Dx,      // bracket sliding tolerance, variant 3
};

// Input pages with a one-time set-up that the defaults make them repeat.
enum class PageId {
    Form01_Projektverwaltung,
    Form02_SchieneSchraube,
    Form03_Beton,
    Form04_Bewehrung,
    Form05_Zulagebewehrung,
    Form06_Randbewehrung,
    Form07_Belastung,
    Form08_Ergebnis,
    Form09_1_Konsolenabmessungen,
    Form10_1_KonsolenBelastung,
};

QString ControlName(ListId id);
QString ControlName(CheckId id);
QString ControlName(EditId id);
QString PageName(PageId id);

// Input pages and the result window.
class PageServices {
public:
    virtual ~PageServices() = default;

    virtual int ItemIndex(ListId list) const = 0;
    // Selects an item; runs none of the list's change handlers.
    virtual void SetItemIndex(ListId list, int index) = 0;
    virtual QString Text(ListId list) const = 0;           // text the list shows
    virtual QString ItemText(ListId list, int index) const = 0;
    virtual void SetText(ListId list, const QString& text) = 0;
    virtual void ClearItems(ListId list) = 0;
    virtual void AddItem(ListId list, const QString& text) = 0;

    virtual bool IsChecked(CheckId box) const = 0;
    // A change of the tick runs the control's click handler.
    virtual void SetChecked(CheckId box, bool checked) = 0;

    virtual void SetText(EditId edit, const QString& text) = 0;

    // Language texts of the concrete page from which the two additional
    // cube-strength entries are joined: "Würfel" and " N/mm²" in German.
    virtual QString CubeText() const = 0;
    virtual QString CubeUnitText() const = 0;

    // The page repeats its one-time set-up at its next initialisation.
    virtual void ClearPageInitialised(PageId page) = 0;

    // Shows the result window of a design run modally; returns when the user
    // pressed "continue" (which takes over the bolt size, enables the report
    // commands, places the bolts and reruns the checks) or closed it.
    virtual void ShowResultWindow() = 0;
};

// Main window (message list, report commands, side bar, progress window) and
// the standard-values page of the options window.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    // Red message list LB_Feler_Meldungen below the drawings.
    virtual void ClearMessageList() = 0;
    virtual void AddMessage(const QString& text) = 0;

    // Menu items Langform and Kurzform (long and short report).
    virtual void SetReportCommandsEnabled(bool enabled) = 0;

    // Height in pixels of side-bar category panel 1..10 (CategoryPanelN).
    virtual void SetCategoryPanelHeight(int panel, int heightPx) = 0;

    // Moves the bar of the progress window on by step (of 100).
    virtual void AdvanceProgress(int step) = 0;

    // Tick ChB_zusBeton of the standard-values page; a change of the tick
    // runs its click handler, which rebuilds the concrete class list.
    virtual void SetAdditionalConcreteTick(bool checked) = 0;

    // The visual-style and standard-values pages of the options window fill
    // their lists again at their next display.
    virtual void ClearOptionPagesFilled() = 0;
};

// 2D drawings of the drawing tab and of the bracket tab.
class DrawingServices {
public:
    virtual ~DrawingServices() = default;

    // Brings the derived values (with a bracket its T-bolt loads too) up to
    // date (UpdateDerivedValues) and redraws the drawing tab, then rebuilds
    // the 3D model.
    virtual void RedrawChannelViews() = 0;
    // The same for the bracket tab.
    virtual void RedrawBracketViews() = 0;
};

// 3D model view.
class View3DServices {
public:
    virtual ~View3DServices() = default;

    virtual void Clear3DModel() = 0;
    virtual void Build3DModel() = 0;
};

// Report window.
class ReportServices {
public:
    virtual ~ReportServices() = default;

    // The report window repeats its one-time set-up when it is next shown.
    virtual void ClearPageInitialised() = 0;
};

// Everything the calculation may ask of the windows, handed to each
// operation that touches them.
struct Services {
    PageServices& pages;
    ShellServices& shell;
    DrawingServices& drawing;
    View3DServices& view3d;
    ReportServices& report;
};

} // namespace brevanto
