/*
 * Serves the load pages of the three bracket variants: two lever arms, three forces and, for
 * variant 3, three moments. One base class does the work; a variant supplies only its control
 * names, two pointers to the DesignState members that its lever arms edit, and whether it has
 * moments. Leaving an edit reads the value, limits it, stores it through the member pointer and
 * ends in Finish, which redraws and writes the row. The lever arm limits come from the bracket
 * dimensions in the same state, so they move when the dimension pages commit.
 */
#include "pages/Form10_KonsolenBelastung.h"

#include "widgets/ReadableColours.h"
#include "widgets/VclControls.h"
#include "design/Services.h"
#include "pages/BracketPageLayout.h"
#include "pages/common/PageKit.h"

#include <QGroupBox>
#include <QLabel>

namespace brevanto {

// These start as null, and the variant-2 dimension page tests its pointer before it writes a
// limited lever arm into the edits here.
TForm10_1_KonsolenBelastung* Form10_1_KonsolenBelastung = nullptr;
TForm10_2_KonsolenBelastung* Form10_2_KonsolenBelastung = nullptr;
TForm10_3_KonsolenBelastung* Form10_3_KonsolenBelastung = nullptr;

namespace {
// One upper limit for forces and moments alike, applied in ForceExit.
constexpr float kMaxForce = 1000;
// A force's symbol with its index; the colour is the label's (SymbolColour).
QString Sym(const char* letter, const char* index)
{
    return QStringLiteral("%1<sub>%2</sub>").arg(QLatin1String(letter), QLatin1String(index));
}
} // namespace

// `first` and `second` are pointers to members, not values: the handlers apply them to the design
// state each time they run. The same code thus edits KonAx and KonAz for variant 1, and KonAx and
// KonAy for variant 3.
TForm10_KonsolenBelastungBase::TForm10_KonsolenBelastungBase(const Names& n, int variant, float DesignState::*first,
                                                             float DesignState::*second, bool moments,
                                                             PageContext context)
    : PageForm(QLatin1String(n.page), std::move(context)), firstField(first), secondField(second), variant_(variant)
{
    const QString p = QLatin1String(n.prefix);
    GrB_KonsoleBelastung = make<QGroupBox>(this, n.box);
    // Rows 25 px apart, so that the general bracket's eight rows and the
    // fire controls fit the load panel.
    const auto rowY = [](int i) { return 18 + 25 * i; };
    // The names are put together from prefix and field: "2_" and "KonAy" give "E_2_KonAy" and
    // "L_2_KonAy".
    E_First = Row("E_" + p + n.first, "L_" + p + n.first, rowY(0), L_First, QLatin1String(n.firstSymbol));
    E_Second = Row("E_" + p + n.second, "L_" + p + n.second, rowY(1), L_Second, QLatin1String(n.secondSymbol));
    E_Nd = Row("E_" + p + "KonNd", "L_" + p + "KonNd", rowY(2), L_Nd, Sym("N", "d"), Qt::red);
    E_Vyd = Row("E_" + p + "KonVyd", "L_" + p + "KonVyd", rowY(3), L_Vyd, Sym("V", "yd"), Qt::blue);
    E_Vxd = Row("E_" + p + "KonVxd", "L_" + p + "KonVxd", rowY(4), L_Vxd, Sym("V", "xd"), Qt::darkGreen);
    // y is where the fire controls start: 18 + 25 * 5 = 143 without moments, 18 + 25 * 8 = 218
    // with them. Everything below is placed relative to it, so the box becomes 219 or 294 high.
    int y = rowY(5);
    // Only this branch creates the moment edits, so code shared by the variants has to test them
    // for null before use.
    if (moments) {
        E_Mzd = Row("E_" + p + "KonMzd", "L_" + p + "KonMzd", rowY(5), L_Mzd, Sym("M", "zd"), Qt::red);
        E_Mxd = Row("E_" + p + "KonMxd", "L_" + p + "KonMxd", rowY(6), L_Mxd, Sym("M", "xd"), Qt::darkGreen);
        E_Myd = Row("E_" + p + "KonMyd", "L_" + p + "KonMyd", rowY(7), L_Myd, Sym("M", "yd"), Qt::blue);
        y = rowY(8);
    }
    ChB_Brandbelastung = make<VclCheckBox>(GrB_KonsoleBelastung,
                                           ("ChB_" + p + "Brandbelastung").toLatin1().constData());
    ChB_Brandbelastung->setGeometry(kLabelX, y + 2, kBoxW - 16, 18);
    ChB_Brandbelastung->setEnabled(false);
    L_Feuerwiderst = makeLabel(GrB_KonsoleBelastung, ("L_" + p + "Feuerwiderst").toLatin1().constData(), kLabelX,
                               y + 23, 170);
    CB_Feuerwiderst = make<VclComboBox>(GrB_KonsoleBelastung, ("CB_" + p + "Feuerwiderst").toLatin1().constData());
    CB_Feuerwiderst->setGeometry(kEditX - 40, y + 23, kEditW + 40, 22);
    L_Beflammungs = makeLabel(GrB_KonsoleBelastung, ("L_" + p + "Beflammungs").toLatin1().constData(), kLabelX,
                              y + 48, 170);
    CB_Beflammungs = make<VclComboBox>(GrB_KonsoleBelastung, ("CB_" + p + "Beflammungs").toLatin1().constData());
    CB_Beflammungs->setGeometry(kEditX - 40, y + 48, kEditW + 40, 22);
    GrB_KonsoleBelastung->setGeometry(0, 0, kBoxW, y + 76);

    InstallExitHandler(E_First, [this] { FirstDistanceExit(); });
    InstallExitHandler(E_Second, [this] { SecondDistanceExit(); });
    // Handles the missing moment edits by returning on null. The edit and the member pointer are
    // captured by value, because the exit handler runs long after the locals of this constructor
    // are gone.
    const auto force = [this](VclEdit* e, float DesignState::*f) {
        if (!e) return;
        InstallNumberEdit(e, KeyFilter::Decimal, ds());
        InstallExitHandler(e, [this, e, f] { ForceExit(e, f); });
    };
    // Lever arms take whole numbers, whereas forces and moments take decimals. Row therefore
    // installs no key filter itself.
    InstallNumberEdit(E_First, KeyFilter::Integer, ds());
    InstallNumberEdit(E_Second, KeyFilter::Integer, ds());
    force(E_Nd, &DesignState::KonNd);
    force(E_Vyd, &DesignState::KonVyd);
    force(E_Vxd, &DesignState::KonVxd);
    force(E_Mzd, &DesignState::KonMzd);
    force(E_Mxd, &DesignState::KonMxd);
    force(E_Myd, &DesignState::KonMyd);
    CB_Feuerwiderst->OnChange = [this] { FireListChange(); };
    CB_Beflammungs->OnChange = [this] { FireListChange(); };
    InstallToolTipGate(GrB_KonsoleBelastung, ds());
}

TForm10_KonsolenBelastungBase::~TForm10_KonsolenBelastungBase()
{
    delete GrB_KonsoleBelastung;
}

VclEdit* TForm10_KonsolenBelastungBase::Row(const QString& editName, const QString& labelName, int y,
                                            QLabel*& caption, const QString& symbol, QColor colour)
{
    caption = makeLabel(GrB_KonsoleBelastung, labelName.toLatin1().constData(), kLabelX, y, kSymbolX - kLabelX - 4);
    // Swaps the leading letter of the caption's name, so "L_2_KonNd" gives "S_2_KonNd".
    QLabel* s = make<QLabel>(GrB_KonsoleBelastung, ("S" + labelName.mid(1)).toLatin1().constData());
    s->setGeometry(kSymbolX, y + 3, 30, 16);
    s->setTextFormat(Qt::RichText);
    s->setText(symbol);
    // An invalid colour leaves the symbol in the label's normal colour.
    if (colour.isValid())
        ShowInColour(s, colour);
    VclEdit* e = make<VclEdit>(GrB_KonsoleBelastung, editName.toLatin1().constData());
    e->setGeometry(kEditX, y, kEditW, 22);
    return e;
}

void TForm10_KonsolenBelastungBase::WriteRow()
{
    // Any variant other than 1 and 2 falls through to the row of variant 3.
    WritePageRow(variant_ == 1   ? &TDataModule1::Update_Menu10_1_KonsolenBelastung
                 : variant_ == 2 ? &TDataModule1::Update_Menu10_2_KonsolenBelastung
                                 : &TDataModule1::Update_Menu10_3_KonsolenBelastung);
}

void TForm10_KonsolenBelastungBase::InitPage()
{
    // Only the page of the current variant goes on; the others stay as they are.
    if (ds().KonBerJ != variant_) return;
    GrB_KonsoleBelastung->show();
    // The loads and lever arms the state holds, docked before or not: the
    // row is written from the page, the design run from the state.
    FillFromState();
    if (!docked()) DockInto(10, {GrB_KonsoleBelastung}, DockOpening::Closed);
}

void TForm10_KonsolenBelastungBase::FillFromState()
{
    const DesignState& d = ds();
    // The search is recursive and enables the fire controls as well, so they must be disabled
    // after this step and not before it.
    for (QWidget* w : GrB_KonsoleBelastung->findChildren<QWidget*>()) w->setEnabled(true);
    E_First->setText(Whole(d.*firstField));
    E_Second->setText(Whole(d.*secondField));
    E_Nd->setText(Hundredths(d.KonNd));
    E_Vyd->setText(Hundredths(d.KonVyd));
    E_Vxd->setText(Hundredths(d.KonVxd));
    // The three moment edits are created together, so testing one of them is enough.
    if (E_Mzd) {
        E_Mzd->setText(Hundredths(d.KonMzd));
        E_Mxd->setText(Hundredths(d.KonMxd));
        E_Myd->setText(Hundredths(d.KonMyd));
    }
    ChB_Brandbelastung->setChecked(false);
    ChB_Brandbelastung->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Feuerwiderst, L_Beflammungs, CB_Feuerwiderst, CB_Beflammungs})
        w->setEnabled(false);
}

float TForm10_KonsolenBelastungBase::FirstLimit() const
{
    const DesignState& d = ds();
    // For variant 2 the first lever arm is a_y, which runs along the protrusions: 100 and 80 allow
    // 180. For variants 1 and 3 it is a_x, limited by the width b.
    return variant_ == 2 ? d.KonAr1 + d.KonAr2 : d.KonB;
}

float TForm10_KonsolenBelastungBase::SecondLimit() const
{
    const DesignState& d = ds();
    // Here variant 3 is the one with a_y; the second lever arm of variants 1 and 2 is a_z, limited
    // by the height h.
    return variant_ == 3 ? d.KonAr1 + d.KonAr2 : d.KonH;
}

void TForm10_KonsolenBelastungBase::Finish()
{
    DesignState& d = ds();
    // SilentCommit is tested first and cleared afterwards, so it silences one commit only. Unlike
    // the dimension pages, no input checks run here.
    if (d.SilentCommit != 1) sv().drawing.RedrawBracketViews();
    d.SilentCommit = 0;
    WriteRow();
}

void TForm10_KonsolenBelastungBase::DistanceExit(VclEdit* edit, float DesignState::*field, float limit)
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The stored value goes along as text for input that cannot be read. An empty result leaves
    // the state unchanged and writes no row.
    const auto v = ReadIntegerEdit(d, edit, Whole(d.*field));
    if (!v) return;
    d.*field = static_cast<float>(*v);
    int again = 0;
    // A negative lever arm becomes 0, so -5 is stored and shown as 0.
    if (d.*field < 0) {
        edit->setText(QStringLiteral("0"));
        ParseInteger(edit->text(), again);
        d.*field = static_cast<float>(again);
    }
    // Tested after the lower bound, so the upper limit has the last word. With a limit of 180, a
    // typed 250 puts 180 into the edit, and the field is read back from that text so that both
    // hold the same whole number.
    if (d.*field > limit) {
        edit->setText(Whole(limit));
        ParseInteger(edit->text(), again);
        d.*field = static_cast<float>(again);
    }
    Finish();
}

// The limit is worked out when the edit is left, so it reflects the bracket dimensions of that
// moment.
void TForm10_KonsolenBelastungBase::FirstDistanceExit() { DistanceExit(E_First, firstField, FirstLimit()); }
void TForm10_KonsolenBelastungBase::SecondDistanceExit() { DistanceExit(E_Second, secondField, SecondLimit()); }

void TForm10_KonsolenBelastungBase::ForceExit(VclEdit* edit, float DesignState::*field)
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto v = ReadDecimalEdit(d, edit, Hundredths(d.*field));
    if (!v) return;
    d.*field = static_cast<float>(*v);
    // 1200 becomes 1000, while -1200 stays as typed.
    if (d.*field > kMaxForce) d.*field = kMaxForce; // no lower bound: a force may act either way
    // The text is rewritten even when nothing was cut, so typed values take the same form as those
    // set by FillFromState.
    edit->setText(Hundredths(d.*field));
    Finish();
}

void TForm10_KonsolenBelastungBase::FireListChange() { FocusSink(); }

TForm10_1_KonsolenBelastung::TForm10_1_KonsolenBelastung(PageContext context)
    : TForm10_KonsolenBelastungBase({"Form10_1_KonsolenBelastung", "GrB_KonsoleBelastung1", "", "KonAx", "KonAz",
                                     "a<sub>x</sub>", "a<sub>z</sub>"},
                                    1, &DesignState::KonAx, &DesignState::KonAz, false, std::move(context))
{
}

// The order of the two fields has to match FirstLimit and SecondLimit, which choose by variant
// number: KonAy in first place belongs to the protrusion limit of variant 2.
TForm10_2_KonsolenBelastung::TForm10_2_KonsolenBelastung(PageContext context)
    : TForm10_KonsolenBelastungBase({"Form10_2_KonsolenBelastung", "GrB_KonsoleBelastung2", "2_", "KonAy", "KonAz",
                                     "a<sub>y</sub>", "a<sub>z</sub>"},
                                    2, &DesignState::KonAy, &DesignState::KonAz, false, std::move(context))
{
}

// The only variant that passes true for the moments, and so the only one with eight rows.
TForm10_3_KonsolenBelastung::TForm10_3_KonsolenBelastung(PageContext context)
    : TForm10_KonsolenBelastungBase({"Form10_3_KonsolenBelastung", "GrB_KonsoleBelastung3", "3_", "KonAx", "KonAy",
                                     "a<sub>x</sub>", "a<sub>y</sub>"},
                                    3, &DesignState::KonAx, &DesignState::KonAy, true, std::move(context))
{
}

} // namespace brevanto
