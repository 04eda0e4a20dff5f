/*
 * Serves the dimension pages of bracket variants 1 and 2: it builds their edits, shows the design
 * state in them and commits what is typed. An exit handler reads one edit, limits the value,
 * stores it in DesignState, lets dependent values such as bolt positions, loads and the lever arms
 * of the load page follow, and ends with the drawing and the page's row. The row is written from
 * the edits while the design runs from the state, so both have to agree before WriteRow is called.
 * SilentCommit, a flag in the shared state, suppresses the redraw of one commit.
 */
#include "pages/Form09_Konsolenabmessungen.h"

#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"
#include "pages/BracketPageLayout.h"
#include "pages/BracketPlacement.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/common/PageKit.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace brevanto {

TForm09_1_Konsolenabmessungen* Form09_1_Konsolenabmessungen = nullptr;
TForm09_2_Konsolenabmessungen* Form09_2_Konsolenabmessungen = nullptr;

namespace {
// Sets the edit and the field from a replacement, so both agree.
void Replace(VclEdit* edit, float& field, float value)
{
    edit->setText(Whole(value));
    // The field takes the integer read back from the edit and not `value` itself, so a limit such
    // as 333.3 cannot leave a fraction in the state that the edit does not show.
    int v = 0;
    ParseInteger(edit->text(), v);
    field = static_cast<float>(v);
}
} // namespace

// prefix_ has to be set before Build runs, because Build names its controls through name(). Build
// may not call the variant hooks: during the base constructor the derived object does not exist
// yet. The variants therefore add their own rows in their own constructors, to the GrB_Konsole
// made here.
TForm09_KonsolenabmessungenBase::TForm09_KonsolenabmessungenBase(const QString& objectName, int variant,
                                                                 const char* prefix, PageContext context)
    : PageForm(objectName, std::move(context)), variant_(variant), prefix_(QLatin1String(prefix))
{
    Build();
}

// Deletes the two boxes only; the labels and edits are made as children of a box, and Qt deletes
// children together with their parent.
TForm09_KonsolenabmessungenBase::~TForm09_KonsolenabmessungenBase()
{
    delete GrB_Konsole;
    delete GrB_Schrauben;
}

QString TForm09_KonsolenabmessungenBase::name(const char* base) const
{
    // "E_KonAr1" -> "E_2_KonAr1" on the variant-2 page.
    const QString b = QLatin1String(base);
    // Without an underscore indexOf gives -1, so cut is 0 and the prefix lands in front of the
    // whole name. On the variant-1 page the prefix is empty and the name comes back unchanged.
    const int cut = b.indexOf(QLatin1Char('_')) + 1;
    return b.left(cut) + prefix_ + b.mid(cut);
}

VclEdit* TForm09_KonsolenabmessungenBase::Row(QGroupBox* box, const QString& editName, int y, QLabel*& caption,
                                              QLabel*& symbol, const QString& symbolText)
{
    // Label names are derived from the edit's name: "E_2_KonAr1" gives "KonAr1", and with the
    // prefix "2_" the labels become "L_2_KonAr1" and "S_2_KonAr1". An edit name passed in must
    // therefore contain "Kon".
    const QString bare = editName.mid(editName.indexOf(QLatin1String("Kon")));
    caption = make<QLabel>(box, ("L_" + prefix_ + bare).toLatin1().constData());
    caption->setGeometry(kLabelX, y + 3, kSymbolX - kLabelX - 4, 16);
    symbol = make<QLabel>(box, ("S_" + prefix_ + bare).toLatin1().constData());
    symbol->setGeometry(kSymbolX, y + 3, 28, 16);
    symbol->setTextFormat(Qt::RichText);
    symbol->setText(symbolText);
    VclEdit* e = make<VclEdit>(box, editName.toLatin1().constData());
    e->setGeometry(kEditX, y, kEditW, 22);
    InstallNumberEdit(e, KeyFilter::Integer, ds());
    return e;
}

void TForm09_KonsolenabmessungenBase::Build()
{
    GrB_Konsole = make<QGroupBox>(this, variant_ == 1 ? "GrB_Konsole1" : "GrB_Konsole2");
    GrB_Schrauben = make<QGroupBox>(this, variant_ == 1 ? "GrB_Schrauben1" : "GrB_Schrauben2");
    E_KonAr1 = Row(GrB_Konsole, name("E_KonAr1"), 20, L_KonAr1, S_KonAr1, QStringLiteral("a<sub>r1</sub>"));
    E_KonAr2 = Row(GrB_Konsole, name("E_KonAr2"), 48, L_KonAr2, S_KonAr2, QStringLiteral("a<sub>r2</sub>"));
    E_KonH = Row(GrB_Konsole, name("E_KonH"), 76, L_KonH, S_KonH, QStringLiteral("h"));
    E_KonB = Row(GrB_Konsole, name("E_KonB"), 104, L_KonB, S_KonB, QStringLiteral("b"));
    // The last shared row ends at 104 + 22 = 126, which leaves 8 px of margin. Both variants put
    // further controls below it and resize the box themselves.
    GrB_Konsole->setGeometry(0, 0, kBoxW, 134);

    E_KonDS = Row(GrB_Schrauben, name("E_KonDS"), 20, L_KonDS, S_KonDS, QStringLiteral("d<sub>s</sub>"));
    E_KonAnz = Row(GrB_Schrauben, name("E_KonAnz"), 48, L_KonAnz, S_KonAnz, QStringLiteral("n"));
    ChB_Kon_Dx = make<VclCheckBox>(GrB_Schrauben, name("ChB_Kon_Dx").toLatin1().constData());
    ChB_Kon_Dx->setGeometry(kLabelX, 79, kSymbolX - kLabelX, 18);
    Label21 = make<QLabel>(GrB_Schrauben, "Label21");
    Label21->setGeometry(kSymbolX, 79, 28, 16);
    E_Kon_Dx = make<VclEdit>(GrB_Schrauben, name("E_Kon_Dx").toLatin1().constData());
    E_Kon_Dx->setGeometry(kEditX, 76, kEditW, 22);
    InstallNumberEdit(E_Kon_Dx, KeyFilter::Integer, ds());
    GrB_Schrauben->setGeometry(0, 0, kBoxW, 108);

    InstallExitHandler(E_KonAr1, [this] { E_KonAr1Exit(); });
    InstallExitHandler(E_KonAr2, [this] { E_KonAr2Exit(); });
    InstallExitHandler(E_KonH, [this] { E_KonHExit(); });
    InstallExitHandler(E_KonB, [this] { E_KonBExit(); });
    InstallExitHandler(E_KonDS, [this] { E_KonDSExit(); });
    InstallExitHandler(E_KonAnz, [this] { E_KonAnzExit(); });
    InstallExitHandler(E_Kon_Dx, [this] { E_Kon_DxExit(); });
    ChB_Kon_Dx->OnClick = [this] { ChB_Kon_DxClick(); };
    InstallToolTipGate(GrB_Konsole, ds());
    InstallToolTipGate(GrB_Schrauben, ds());
}

// Lets the shared handlers write either variant's row through one call. The edits must already
// hold their final, limited values here.
void TForm09_KonsolenabmessungenBase::WriteRow()
{
    WritePageRow(variant_ == 1 ? &TDataModule1::Update_Menu09_1_Konsolenabmessungen
                               : &TDataModule1::Update_Menu09_2_Konsolenabmessungen);
}

void TForm09_KonsolenabmessungenBase::SetSlidingEnabled(bool on)
{
    Label21->setEnabled(on);
    E_Kon_Dx->setEnabled(on);
}

void TForm09_KonsolenabmessungenBase::InitPage()
{
    // KonBerJ holds the current variant, so InitPage of the other page returns before it shows,
    // fills or docks anything.
    if (ds().KonBerJ != variant_) return;
    GrB_Konsole->show();
    GrB_Schrauben->show();
    // Every choice of the variant shows the values it has just set, docked
    // before or not: the position's rows are written from the page and the
    // design is run from the state, so the two never part.
    FillFromState();
    if (!docked()) DockInto(9, {GrB_Schrauben, GrB_Konsole}, DockOpening::Closed);
}

void TForm09_KonsolenabmessungenBase::FillFromState()
{
    DesignState& d = ds();
    for (QWidget* w : std::initializer_list<QWidget*>{L_KonAr1, S_KonAr1, E_KonAr1, L_KonAr2, S_KonAr2, E_KonAr2,
                                                      L_KonH, S_KonH, E_KonH, L_KonB, S_KonB, E_KonB})
        w->setEnabled(true);
    E_KonAr1->setText(Whole(d.KonAr1));
    E_KonAr2->setText(Whole(d.KonAr2));
    E_KonH->setText(Whole(d.KonH));
    E_KonB->setText(Whole(d.KonB));
    // Virtual step: variant 1 fills its pressure strip controls here, variant 2 its lip distance.
    FillOwnControls();
    for (QWidget* w : std::initializer_list<QWidget*>{L_KonDS, S_KonDS, E_KonDS, L_KonAnz, S_KonAnz, E_KonAnz})
        w->setEnabled(true);
    E_KonDS->setText(Whole(d.KonBoltDs));
    E_KonAnz->setText(QString::number(d.KonBoltAnz));
    // A fill starts with the sliding tolerance switched off: the tick is cleared and the edit
    // disabled, though it still shows KonDx.
    ChB_Kon_Dx->setChecked(false);
    SetSlidingEnabled(false);
    Label21->setText(QStringLiteral("\u2206x"));
    E_Kon_Dx->setText(Whole(d.KonDx));
}

void TForm09_KonsolenabmessungenBase::Finish(bool checks)
{
    DesignState& d = ds();
    // The flag is read before it is cleared: a value of 1 skips this one redraw, and the 0 lets
    // the next commit draw again. Handlers pass `checks` as true after a change of width, bolt
    // spacing, bolt count or lip distance, and false after protrusion, height and strip changes.
    if (d.SilentCommit != 1) sv().drawing.RedrawBracketViews();
    d.SilentCommit = 0;
    if (checks) RunInputChecks(d, sv());
    WriteRow();
}

void TForm09_KonsolenabmessungenBase::E_KonAr1Exit()
{
    DesignState& d = ds();
    // The guard covers the early return below, which never reaches Finish: SilentCommit would
    // otherwise stay set and silence the next commit's redraw too.
    SilentCommitReset reset(d);
    // The lower limit is half the channel width, so a channel 50 wide asks for an a_r1 of about
    // 25. When the commit fails, neither the lever arm nor the drawing nor the row follows.
    if (!CommitBracketLength(d, E_KonAr1, d.KonAr1, LengthLimit{ChannelWidth(d) / 2, true},
                             LengthLimit{kMaxProtrusionBack, false}))
        return;
    // Has to come before Finish, so that the redraw already sees a lever arm limited to the new
    // protrusion. Only variant 2 overrides this hook.
    AfterProtrusion();
    Finish(false);
}

void TForm09_KonsolenabmessungenBase::E_KonAr2Exit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    if (!CommitBracketLength(d, E_KonAr2, d.KonAr2, std::nullopt, LengthLimit{kMaxProtrusionFront, false}))
        return;
    AfterProtrusion();
    Finish(false);
}

void TForm09_KonsolenabmessungenBase::E_KonHExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The lower limit is read from Anbauteildicke at each commit, so it follows that value instead
    // of being fixed like kMaxHeight.
    if (!CommitBracketLength(d, E_KonH, d.KonH, LengthLimit{d.Anbauteildicke, true}, LengthLimit{kMaxHeight, false}))
        return;
    AfterHeight();
    Finish(false);
}

// Brings bolts and loads in line with the bracket after a change. `spacing` and `count` say which
// bolt value was changed and must be copied to the loads; with both false the bolts and loads are
// only placed again.
void TForm09_KonsolenabmessungenBase::PlaceAndLayout(bool spacing, bool count)
{
    DesignState& d = ds();
    PlaceBracketBolts(d);
    if (count) {
        // Each bolt carries one load, so the load count follows the bolt count. The load page's
        // edit is set along with the state, if that page exists, and the copy comes before
        // PlaceBracketLoads so that the placing sees the new count.
        d.AnzahlLast = d.KonBoltAnz;
        if (Form07_Belastung) Form07_Belastung->E_AnzahlLast->setText(QString::number(d.AnzahlLast));
    }
    if (spacing) {
        d.Lastabst = d.KonBoltDs;
        if (Form07_Belastung) Form07_Belastung->E_Lastabst->setText(Whole(d.Lastabst));
    }
    PlaceBracketLoads(d);
    if (spacing || count) {
        // Exactly two bolts are laid out as a pair, any other count as a continuous row. Lasttyp
        // must be set before the layout is updated, and the sliding range is computed last, from
        // the loads in their new arrangement.
        d.Lasttyp = d.KonBoltAnz == 2 ? LoadArrangement::Pair : LoadArrangement::Continuous;
        UpdateLoadLayout(d, sv());
        ComputeLoadSlidingRange(d, sv(), d.Schienenprofil, 1);
    }
}

void TForm09_KonsolenabmessungenBase::E_KonBExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The bracket must be at least two minimum bolt spacings wide: a minimum of 50 gives a least
    // width of 100. The minimum is asked for anew on each commit because it depends on the current
    // design state.
    const float least = 2 * SetPageMinBoltSpacing(d, sv());
    if (!CommitBracketLength(d, E_KonB, d.KonB, LengthLimit{least, false}, LengthLimit{kMaxWidth, false})) return;
    PlaceAndLayout(false, false);
    Finish(true);
}

void TForm09_KonsolenabmessungenBase::E_KonDSExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const float least = SetPageMinBoltSpacing(d, sv());
    // The group must still fit the longest channel: a spacing beyond that
    // would only overflow the layout's whole-millimetre steps.
    const float most = MaxBracketBoltSpacing(d, d.KonBoltAnz);
    if (!CommitBracketLength(d, E_KonDS, d.KonBoltDs, LengthLimit{least, false}, LengthLimit{most, false})) return;
    PlaceAndLayout(true, false);
    Finish(true);
}

void TForm09_KonsolenabmessungenBase::E_KonAnzExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // An emptied edit counts as two bolts and so never reaches ReadIntegerEdit as empty text.
    if (E_KonAnz->text().isEmpty()) E_KonAnz->setText(QStringLiteral("2"));
    const auto v = ReadIntegerEdit(d, E_KonAnz, QString::number(d.KonBoltAnz));
    if (!v) return;
    int n = *v;
    // Both tests use the number as typed and correct only the edit; the count is then read back
    // from it, so edit and KonBoltAnz agree. The count has to be within its limits before the
    // largest spacing is worked out from it.
    if (n < kMinBracketBolts) E_KonAnz->setText(QString::number(kMinBracketBolts));
    if (n > kMaxCentredBracketBolts) E_KonAnz->setText(QString::number(kMaxCentredBracketBolts));
    ParseInteger(E_KonAnz->text(), n);
    d.KonBoltAnz = n;
    // A larger count may push the spacing past what the longest channel holds.
    const float most = MaxBracketBoltSpacing(d, d.KonBoltAnz);
    // Lowers the spacing but never raises it: with a limit of 400, a spacing of 500 becomes 400 in
    // edit and state, while 300 stays.
    if (d.KonBoltDs > most) Replace(E_KonDS, d.KonBoltDs, most);
    PlaceAndLayout(false, true);
    Finish(true);
}

void TForm09_KonsolenabmessungenBase::ChB_Kon_DxClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const bool on = ChB_Kon_Dx->isChecked();
    // The tick is stored before the layout runs, since the layout works from the design state and
    // not from the check box.
    d.VerschibDefEnable = on ? 1 : 0;
    SetSlidingEnabled(on);
    LayOutAfterSlidingTick(d, sv(), d.KonBoltAnz == 2 ? LoadArrangement::Pair : LoadArrangement::Continuous);
    // Ends the silent state now instead of on leaving the method, so the flag is cleared before
    // the checks, as in Finish.
    reset.now();
    RunInputChecks(d, sv()); // the checks read the loads that moved
    WriteRow();
}

void TForm09_KonsolenabmessungenBase::E_Kon_DxExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    if (!CommitSlidingTolerance(d, sv(), E_Kon_Dx)) return;
    // Redraws whatever SilentCommit says, which is why this handler does not end in Finish.
    sv().drawing.RedrawBracketViews();
    reset.now();
    RunInputChecks(d, sv());
    WriteRow();
}

// ---------------------------------------------------------------- variant 1

TForm09_1_Konsolenabmessungen::TForm09_1_Konsolenabmessungen(PageContext context)
    : TForm09_KonsolenabmessungenBase(QStringLiteral("Form09_1_Konsolenabmessungen"), 1, "", std::move(context))
{
    ChB_Druckpunkt = make<VclCheckBox>(GrB_Konsole, "ChB_Druckpunkt");
    ChB_Druckpunkt->setGeometry(kLabelX, 135, kBoxW - 16, 18);
    ChB_Druckpunkt->setEnabled(false); // set from the bracket view's strip labels only
    E_KonBp = Row(GrB_Konsole, QStringLiteral("E_KonBp"), 158, L_KonBp, Label5, QStringLiteral("b<sub>p</sub>"));
    E_KonCp = Row(GrB_Konsole, QStringLiteral("E_KonCp"), 186, L_KonCp, Label6, QStringLiteral("c<sub>p</sub>"));
    // Row has named these two symbol labels "S_KonBp" and "S_KonCp"; the new names match the
    // members that hold them.
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label10 = make<QLabel>(GrB_Konsole, "Label10");
    Label11 = make<QLabel>(GrB_Konsole, "Label11");
    Label10->hide();
    Label11->hide();
    // The c_p row ends at 186 + 22 = 208, plus the same 8 px margin.
    GrB_Konsole->resize(kBoxW, 216);
    InstallExitHandler(E_KonBp, [this] { E_KonBpExit(); });
    InstallExitHandler(E_KonCp, [this] { E_KonCpExit(); });
    ChB_Druckpunkt->OnClick = [this] { ChB_DruckpunktClick(); };
}

void TForm09_1_Konsolenabmessungen::SetStripEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{L_KonBp, Label5, Label10, E_KonBp, L_KonCp, Label6, Label11, E_KonCp})
        w->setEnabled(on);
}

void TForm09_1_Konsolenabmessungen::FillOwnControls()
{
    // The strip starts switched off on each fill, with its values shown but not editable until the
    // tick is set.
    ChB_Druckpunkt->setChecked(false);
    SetStripEnabled(false);
    E_KonBp->setText(Whole(ds().KonBp));
    E_KonCp->setText(Whole(ds().KonCp));
}

void TForm09_1_Konsolenabmessungen::ChB_DruckpunktClick()
{
    DesignState& d = ds();
    const bool on = ChB_Druckpunkt->isChecked();
    d.DruckpunktEnable = on ? 1 : 0;
    SetStripEnabled(on);
    sv().drawing.RedrawBracketViews();
    WriteRow();
}

void TForm09_1_Konsolenabmessungen::E_KonBpExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // b_p and c_p bound each other: each one's upper limit is worked out with the other's current
    // value, so the order in which they are entered can matter.
    if (!CommitBracketLength(d, E_KonBp, d.KonBp, LengthLimit{10, false}, LengthLimit{StripLimit(d, d.KonCp), true}))
        return;
    Finish(false);
}

void TForm09_1_Konsolenabmessungen::E_KonCpExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // Unlike b_p, which starts at 10, c_p may be 0.
    if (!CommitBracketLength(d, E_KonCp, d.KonCp, LengthLimit{0, false}, LengthLimit{StripLimit(d, d.KonBp), true}))
        return;
    Finish(false);
}

// ---------------------------------------------------------------- variant 2

TForm09_2_Konsolenabmessungen::TForm09_2_Konsolenabmessungen(PageContext context)
    : TForm09_KonsolenabmessungenBase(QStringLiteral("Form09_2_Konsolenabmessungen"), 2, "2_", std::move(context))
{
    E_2_KonA = Row(GrB_Konsole, QStringLiteral("E_2_KonA"), 132, L_2_KonA, S_2_KonA, QStringLiteral("a"));
    GrB_Konsole->resize(kBoxW, 162);
    InstallExitHandler(E_2_KonA, [this] { E_2_KonAExit(); });
}

void TForm09_2_Konsolenabmessungen::FillOwnControls()
{
    E_2_KonA->setEnabled(true);
    S_2_KonA->setEnabled(true);
    // The field behind this edit is KonRiAb, the same one that E_2_KonAExit commits to.
    E_2_KonA->setText(Whole(ds().KonRiAb));
}

void TForm09_2_Konsolenabmessungen::AfterProtrusion()
{
    // The load point stays on the bracket face: a_y at most a_r1 + a_r2.
    DesignState& d = ds();
    if (!Form10_2_KonsolenBelastung) return;
    VclEdit* ay = Form10_2_KonsolenBelastung->E_First;
    // With protrusions of 100 and 80, an a_y of 200 is cut to 180; one of 150 stays.
    if (d.KonAr1 + d.KonAr2 < d.KonAy) ay->setText(Whole(d.KonAr1 + d.KonAr2));
    int v = 0;
    // Runs whether or not the text was replaced, so KonAy ends up equal to what the load page
    // shows. Text that is not a number leaves KonAy as it was.
    if (ParseInteger(ay->text(), v)) d.KonAy = static_cast<float>(v);
    // The load page's edit may have changed without its own exit handler running, so its row is
    // written from here.
    WritePageRow(&TDataModule1::Update_Menu10_2_KonsolenBelastung);
}

// The counterpart for the height: a_z may be at most h, so lowering h from 200 to 150 pulls an a_z
// of 180 down to 150, in the load page's edit, the state and that page's row.
void TForm09_2_Konsolenabmessungen::AfterHeight()
{
    DesignState& d = ds();
    if (!Form10_2_KonsolenBelastung) return;
    VclEdit* az = Form10_2_KonsolenBelastung->E_Second;
    if (d.KonAz > d.KonH) az->setText(Whole(d.KonH));
    int v = 0;
    if (ParseInteger(az->text(), v)) d.KonAz = static_cast<float>(v);
    WritePageRow(&TDataModule1::Update_Menu10_2_KonsolenBelastung);
}

void TForm09_2_Konsolenabmessungen::E_2_KonAExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The upper limit depends on two other values: a width of 200 and an Anbauteildicke of 10 give
    // 190.
    if (!CommitBracketLength(d, E_2_KonA, d.KonRiAb, std::nullopt, LengthLimit{d.KonB - d.Anbauteildicke, true}))
        return;
    Finish(true);
}

} // namespace brevanto
