// The side bar's expand and collapse handlers and the one start of a design
// run shared by the result panel and the calculate button.
#include "app/MainWindow.h"
#include "app/LanguageTexts.h"

#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "design/DerivedValues.h"
#include "design/DesignRun.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/StringGrid.h"

#include <QLineEdit>

namespace brevanto {

void TForm00_Haupt::ConnectPanels()
{
    for (int n = 1; n <= 10; ++n) {
        if (n == 8)
            CategoryPanel8->OnExpand = [this] { CategoryPanel8Expand(); };
        else
            categoryPanel(n)->OnExpand = [this, n] { CategoryPanelExpand(n); };
    }
    CategoryPanel7->OnCollapse = [this] { CategoryPanel7Collapse(); };
}

void TForm00_Haupt::CategoryPanelExpand(int n)
{
    CategoryPanel* panel = categoryPanel(n);
    if (!panel->collapsed())
        Panel_Group->collapseOthers(panel);
    if (n != 1)
        setKeyPreview(true);
    // Opening a panel changes no input: the design stands, as it stands
    // after another position was chosen and this one again. A value the
    // engineer then changes on the panel ends it through its commit.
    // The bracket panels redraw only while a bracket is chosen.
    const bool bracketPanel = n == 9 || n == 10;
    if (!bracketPanel || ds.KonBerJ > 0) {
        RedrawChannelViews();
        if (n != 1 && ds.KonBerJ > 0)
            RedrawBracketViews();
    }
    // The edit that had the focus is left and stores its value.
    E_FocusAus->setFocus(Qt::OtherFocusReason);
}

void TForm00_Haupt::CategoryPanel7Collapse()
{
    // No block of load cells stays selected, only the current row; the rows
    // typed out of order stand in the order of their loads again.
    if (Form07_Belastung) {
        Form07_Belastung->ArrangeRowsAsLoads();
        Form07_Belastung->StrGrid->SelectColumns(Form07_Belastung->StrGrid->Row(), 11);
    }
}

void TForm00_Haupt::CategoryPanel8Expand()
{
    StartDesignRun(true);
}

bool TForm00_Haupt::StartDesignRun(bool fromResultPanel)
{
    // 0. Another program wrote other values of the position into the file
    //    than the design standing on the pages was made over, or than the
    //    program last read or wrote: the pages take those up, and the user
    //    sees them, before any run reads the pages.
    if (DataModule1)
        DataModule1->FollowFileUnderName();
    if (FileChangedUnderDesign() || RowsChangedElsewhere()) {
        if (fromResultPanel)
            CategoryPanel8->collapse();
        ReadPositionChangedElsewhere();
        return false;
    }
    // 1. The open page stores what is being typed, without redrawing; the
    //    exit handlers are called before any panel closes, since hiding the
    //    focused edit would run its handler a second time.
    const auto silently = [this](auto&& exitHandler) {
        ds.SilentCommit = 1;
        exitHandler();
    };
    if (!CategoryPanel2->collapsed() && Form02_SchieneSchraube) {
        TForm02_SchieneSchraube* f = Form02_SchieneSchraube;
        silently([f] { f->E_AnzahlAnkerExit(); });
        silently([f] { f->E_AbstandExit(); });
        silently([f] { f->E_AnbauteildickeExit(); });
        silently([f] { f->E_EinspanngradExit(f->E_Einspanngrad); });
    } else if (!CategoryPanel3->collapsed() && Form03_Beton) {
        TForm03_Beton* f = Form03_Beton;
        silently([f] { f->E_Randabstand4Exit(); });
        silently([f] { f->E_Randabstand3Exit(); });
        silently([f] { f->E_Randabstand1Exit(); });
        silently([f] { f->E_Randabstand2Exit(); });
        silently([f] { f->E_BetonDickeExit(); });
        silently([f] { f->E_BetonDeckungExit(); });
    } else if (!CategoryPanel7->collapsed() && Form07_Belastung) {
        TForm07_Belastung* f = Form07_Belastung;
        silently([f] { f->E_VerschibDefExit(); });
        silently([f] { f->E_AnzahlLastExit(); });
        silently([f] { f->E_LastabstExit(); });
        silently([f] { f->E_WertYGExit(); });
        silently([f] { f->E_WertYQExit(); });
        f->CommitGridCell(); // takes the grid over into the load table and redraws
    } else {
        // Any other page: its focused edit runs its own exit handler.
        E_FocusAus->setFocus(Qt::OtherFocusReason);
    }
    ds.SilentCommit = 0;

    // 2. The refusals, on the checks of the values just committed, with the
    //    loads where they are entered: the governing position of the last
    //    run, found for its own profile, says nothing about the next one.
    InvalidateResults(ds, sv_);
    // Over all channels the inputs are judged by the profile the pages work
    // with, not by the one the last run chose: the same inputs run, or are
    // refused, alike on every calculation.
    ds.Schienenprofil = ProfileOfPageRanges(ds, sv_);
    // The values derived from the inputs just committed (the silent commit
    // drew nothing), the loads laid out where they are entered.
    UpdateDerivedValues(ds, sv_);
    RunInputChecks(ds, sv_);
    // The smallest profile's height and anchor length plus the cover must fit
    // into the member, whichever profile is chosen.
    const int first = ChannelProfile::P28_15;
    const bool tooThin = ds.ThicknessTooSmallFlag == 1
                         || ds.ProfileTable[first][3] + ds.ProfileTable[first][6] + ds.BetonDeckung
                                > ds.BetonDicke;
    const QString refusal = ds.LoadsOutsideFlag == 1 ? ds.MsgLoadsOutsideChannel
                            : tooThin                 ? ds.MsgMemberTooThin
                                                      : QString();
    if (!refusal.isEmpty()) {
        if (fromResultPanel)
            CategoryPanel8->collapse();
        ShowErrorBox(refusal);
        // The silent commit drew nothing: the drawings show the inputs now.
        RedrawChannelViews();
        if (ds.KonBerJ > 0)
            RedrawBracketViews();
        return false;
    }

    // 3. The run.
    if (fromResultPanel && !CategoryPanel8->collapsed())
        Panel_Group->collapseOthers(CategoryPanel8);
    // The rows the run reads, as the file holds them now that the open
    // page's value is written: the design is kept under them.
    runRows_ = StoredDesignInputs();
    const DesignRunEnd end = RunDesignCalculation(ds, sv_);
    KeepDesignedInputs();
    if (end == DesignRunEnd::NothingLoaded)
        ShowErrorBox(LookUpText("Form00_Haupt", "MsgNothingToDesign", ds.Language));
    E_FocusAus->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace brevanto
