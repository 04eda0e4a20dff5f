/*
 * Runs the side-panel page for the channel and its bolt: a handler takes a list, tick or edit into
 * the shared DesignState, brings it into range and shows the value kept. Depending on the input,
 * it then derives anchor counts and spacing, redraws the channel views and, with a bracket
 * (KonBerJ above 0), the bracket views, writes the page's row and runs the input checks. InitPage
 * fills the controls from the state before docking them. The edits' exit handlers work under a
 * silent-commit flag in the state, which holds back drawing and is reset before the row is
 * written.
 */
#include "pages/Form02_SchieneSchraube.h"

#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "design/ProductRules.h"
#include "design/Services.h"
#include "pages/Form03_Beton.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace brevanto {

TForm02_SchieneSchraube* Form02_SchieneSchraube = nullptr;

namespace {
// Profiles of the two materials, in list order (item i is profile i).
const char* const kGalvanisedProfiles[] = {"KLVA 28/15-", "KLVA 38/17-", "KLVA 40/25-",
                                           "KLVA 49/30-", "KLVA 54/33-", "KLVA 72/49-",
                                           "KLVA 40/22-", "KLVA 50/30-", "KLVA 52/34-"};
// The first six galvanised profiles stand here in the same order, so a profile number from 1 to 6
// means the same section in both materials. These names are complete, while the galvanised ones
// get their ending in FillProfileList.
const char* const kStainlessProfiles[] = {"KLVA 28/15-A4", "KLVA 38/17-A4", "KLVA 40/25-A4",
                                          "KLVA 49/30-A4", "KLVA 54/33-A4", "KLVA 72/49-A4"};
// CB_LangeChange parses these texts as numbers, and the position returned by
// RoundChannelLengthToStandard is used as an index into them, so order and spelling matter.
const char* const kStandardLengths[] = {"100", "150", "200", "250", "300", "350", "400", "450",
                                        "550", "650", "800", "850", "900", "1050", "3050", "6050"};
// The index of an item goes into the state as the bolt size, so the order is fixed: "M16" is
// stored as 4, and 0 leaves the choice to the design run.
const char* const kBoltSizes[] = {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"};

QString Restraint(float v) { return FormatFixed(v, 5, 1); }

void Refill(QComboBox* list, const QStringList& items)
{
    // The choice is kept by index because the texts change with the language. If the new list is
    // shorter, the last item is taken: index 2 becomes 1 in a list of two, and an empty list gives
    // -1.
    const int keep = list->currentIndex();
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(std::min(keep, static_cast<int>(items.size()) - 1));
}
} // namespace

TForm02_SchieneSchraube::TForm02_SchieneSchraube(PageContext context, PageControlServices& controls)
    : PageForm(QStringLiteral("Form02_SchieneSchraube"), std::move(context))
{
    // The controls must exist before handlers are attached to them and their pointers are
    // registered below.
    BuildControls();
    ConnectHandlers();
    controls.RegisterList(ListId::Form02_CB_Schienenprofil, CB_Schienenprofil);
    controls.RegisterList(ListId::Form02_CB_Durchmesser, CB_Durchmesser);
    controls.RegisterList(ListId::Form02_CB_Material, CB_Material);
    controls.RegisterList(ListId::Form02_CB_Werkstoffgute, CB_Werkstoffgute);
    controls.RegisterList(ListId::Form02_CB_TypLange, CB_TypLange);
    controls.RegisterCheck(CheckId::Form02_ChB_ZusSchAnker, ChB_ZusSchAnker);
    controls.RegisterCheck(CheckId::Form02_ChB_AnzahlAnker, ChB_AnzahlAnker);
    controls.RegisterEdit(EditId::Form02_E_Lange, E_Lange);
    controls.RegisterEdit(EditId::Form02_E_AnzahlAnker, E_AnzahlAnker);
    controls.RegisterPage(PageId::Form02_SchieneSchraube, [this] { clearDocked(); });
}

TForm02_SchieneSchraube::~TForm02_SchieneSchraube()
{
    // The group boxes live in the side bar once docked; they go with the page.
    delete GrB_Schiene;
    delete GrB_Schraube;
}

void TForm02_SchieneSchraube::BuildControls()
{
    // Labels start at 8 and controls at 160; a full-width control ends at 332, inside the group's
    // 340 px. The helpers below fix these columns, so a row mostly needs only its y.
    constexpr int kLabelX = 8, kControlX = 160, kControlW = 172, kEditW = 80;
    // Edits of the indented stand-off and bracket rows, right of their symbols.
    constexpr int kIndentedEditX = kControlX + 16;
    const auto label = [this](QWidget* parent, const char* name, int x, int y, int w,
                              const QString& text = QString()) {
        return makeLabel(parent, name, x, y, w, text);
    };
    const auto list = [this](QWidget* parent, const char* name, int y) {
        return makeAt<VclComboBox>(parent, name, kControlX, y, kControlW);
    };
    const auto edit = [this](QWidget* parent, const char* name, int x, int y) {
        return makeAt<VclEdit>(parent, name, x, y, kEditW);
    };
    const auto tick = [this](QWidget* parent, const char* name, int x, int y, int w) {
        return makeAt<VclCheckBox>(parent, name, x, y, w);
    };

    GrB_Schiene = make<QGroupBox>(this, "GrB_Schiene");
    GrB_Schiene->setGeometry(0, 0, 340, 196);
    L_Material = label(GrB_Schiene, "L_Material", kLabelX, 22, 140);
    CB_Material = list(GrB_Schiene, "CB_Material", 22);
    L_Schienenprofil = label(GrB_Schiene, "L_Schienenprofil", kLabelX, 50, 140);
    CB_Schienenprofil = list(GrB_Schiene, "CB_Schienenprofil", 50);
    L_TypLange = label(GrB_Schiene, "L_TypLange", kLabelX, 78, 140);
    CB_TypLange = list(GrB_Schiene, "CB_TypLange", 78);
    L_Lange = label(GrB_Schiene, "L_Lange", kLabelX, 106, 140);
    // List and free-length edit share one place; CB_TypLangeChange shows one and hides the other.
    CB_Lange = list(GrB_Schiene, "CB_Lange", 106);
    CB_Lange->setFixedWidth(kEditW + 20);
    E_Lange = edit(GrB_Schiene, "E_Lange", kControlX, 106);
    E_Lange->hide();
    ChB_AnzahlAnker = tick(GrB_Schiene, "ChB_AnzahlAnker", kLabelX, 134, 130);
    // A count of one's own is offered only with a free length, so the tick waits for
    // CB_TypLangeChange or CB_LangeChange to enable it.
    ChB_AnzahlAnker->setEnabled(false);
    Label3 = label(GrB_Schiene, "Label3", kControlX - 14, 134, 12, QStringLiteral("n"));
    Label3->setEnabled(false);
    E_AnzahlAnker = edit(GrB_Schiene, "E_AnzahlAnker", kControlX, 134);
    E_AnzahlAnker->setEnabled(false);
    ChB_ZusSchAnker = tick(GrB_Schiene, "ChB_ZusSchAnker", kControlX + kEditW + 12, 134, 24);
    L_Anbauteildicke = label(GrB_Schiene, "L_Anbauteildicke", kLabelX, 162, 140);
    E_Anbauteildicke = edit(GrB_Schiene, "E_Anbauteildicke", kControlX, 162);

    GrB_Schraube = make<QGroupBox>(this, "GrB_Schraube");
    // The top of 196 is the height of the channel group, so the two boxes meet without a gap.
    GrB_Schraube->setGeometry(0, 196, 340, 152);
    L_Werkstoffgute = label(GrB_Schraube, "L_Werkstoffgute", kLabelX, 22, 140);
    CB_Werkstoffgute = list(GrB_Schraube, "CB_Werkstoffgute", 22);
    L_Durchmesser = label(GrB_Schraube, "L_Durchmesser", kLabelX, 48, 140);
    CB_Durchmesser = list(GrB_Schraube, "CB_Durchmesser", 48);
    CB_Durchmesser->setFixedWidth(kEditW + 20);
    // Stand-off installation.
    ChB_AbstMont = tick(GrB_Schraube, "ChB_AbstMont", kLabelX, 75, 200);
    L_Abstand = label(GrB_Schraube, "L_Abstand", kLabelX + 16, 100, 124);
    Label2 = label(GrB_Schraube, "Label2", kIndentedEditX - 14, 100, 12, QStringLiteral("e"));
    E_Abstand = edit(GrB_Schraube, "E_Abstand", kIndentedEditX, 98);
    L_Einspanngrad = label(GrB_Schraube, "L_Einspanngrad", kLabelX + 16, 126, 124);
    // Restraint degree alpha_M: the Greek letter with its index.
    Label4 = label(GrB_Schraube, "Label4", kIndentedEditX - 22, 124, 10, QStringLiteral("\u03B1"));
    Label5 = label(GrB_Schraube, "Label5", kIndentedEditX - 13, 130, 12, QStringLiteral("M"));
    E_Einspanngrad = edit(GrB_Schraube, "E_Einspanngrad", kIndentedEditX, 125);
    // Bracket through slotted holes (placed by SetBracketLayout).
    ChB_Langloch = tick(GrB_Schraube, "ChB_Langloch", kLabelX, 75, 220);
    L_Zahnschebendicke = label(GrB_Schraube, "L_Zahnschebendicke", kLabelX + 16, 103, 124);
    Label9 = label(GrB_Schraube, "Label9", kIndentedEditX - 14, 97, 12, QStringLiteral("e"));
    E_Zahnschebendicke = edit(GrB_Schraube, "E_Zahnschebendicke", kIndentedEditX, 98);
    L_KonsoleEinspanngrad = label(GrB_Schraube, "L_KonsoleEinspanngrad", kLabelX + 16, 131, 124);
    Label10 = label(GrB_Schraube, "Label10", kIndentedEditX - 22, 121, 10, QStringLiteral("\u03B1"));
    Label11 = label(GrB_Schraube, "Label11", kIndentedEditX - 13, 129, 12, QStringLiteral("M"));
    E_KonsoleEinspanngrad = edit(GrB_Schraube, "E_KonsoleEinspanngrad", kIndentedEditX, 125);
    QFont small = Label5->font();
    small.setPixelSize(9);
    Label5->setFont(small);
    Label11->setFont(small);
    // The tick must come first in both lists, since mid(1) is used for the controls that depend on
    // it. The order of the bracket set must also match the table of tops in SetBracketLayout.
    standOffControls_ = {ChB_AbstMont, L_Abstand, Label2, E_Abstand,
                         L_Einspanngrad, Label4, Label5, E_Einspanngrad};
    slottedControls_ = {ChB_Langloch, L_Zahnschebendicke, Label9, E_Zahnschebendicke,
                        L_KonsoleEinspanngrad, Label10, Label11, E_KonsoleEinspanngrad};
    // Everything below a tick waits for it; the bracket set waits for a bracket.
    for (QWidget* w : standOffControls_.mid(1) + slottedControls_.mid(1)) w->setEnabled(false);
    for (QWidget* w : slottedControls_) w->hide();
}

void TForm02_SchieneSchraube::ConnectHandlers()
{
    DesignState& d = ds();
    CB_Material->OnChange = [this] { CB_MaterialChange(); };
    CB_Schienenprofil->OnChange = [this] { CB_SchienenprofilChange(); };
    CB_TypLange->OnChange = [this] { CB_TypLangeChange(); };
    CB_Lange->OnChange = [this] { CB_LangeChange(); };
    CB_Werkstoffgute->OnChange = [this] { CB_WerkstoffguteChange(); };
    CB_Durchmesser->OnChange = [this] { CB_DurchmesserChange(); };
    ChB_AnzahlAnker->OnClick = [this] { ChB_AnzahlAnkerClick(); };
    ChB_ZusSchAnker->OnClick = [this] { ChB_ZusSchAnkerClick(); };
    ChB_AbstMont->OnClick = [this] { ChB_AbstMontClick(); };
    ChB_Langloch->OnClick = [this] { ChB_LanglochClick(); };
    // These five take whole numbers; the two restraint degrees below take decimals.
    for (VclEdit* e : {E_Lange, E_AnzahlAnker, E_Anbauteildicke, E_Abstand, E_Zahnschebendicke})
        InstallNumberEdit(e, KeyFilter::Integer, d);
    InstallNumberEdit(E_Einspanngrad, KeyFilter::Decimal, d);
    InstallNumberEdit(E_KonsoleEinspanngrad, KeyFilter::Decimal, d);
    InstallExitHandler(E_Lange, [this] { E_LangeExit(); });
    InstallExitHandler(E_AnzahlAnker, [this] { E_AnzahlAnkerExit(); });
    InstallExitHandler(E_Anbauteildicke, [this] { E_AnbauteildickeExit(); });
    InstallExitHandler(E_Abstand, [this] { E_AbstandExit(); });
    // Both restraint edits share one handler, which tells the field to write by the edit passed to
    // it.
    InstallExitHandler(E_Einspanngrad, [this] { E_EinspanngradExit(E_Einspanngrad); });
    InstallExitHandler(E_KonsoleEinspanngrad, [this] { E_EinspanngradExit(E_KonsoleEinspanngrad); });
    InstallExitHandler(E_Zahnschebendicke, [this] { E_ZahnschebendickeExit(); });
    InstallHintPicture(ChB_AbstMont, 21, d);
    InstallToolTipGate(GrB_Schiene, d);
    InstallToolTipGate(GrB_Schraube, d);
}

bool TForm02_SchieneSchraube::setTextField(const QString& name, int index, const QString& text)
{
    // Only an existing entry is replaced, because an item's index carries its meaning in the
    // handlers. An index out of range returns false. The lists on screen keep their old texts
    // until RebuildLanguageLists runs.
    QStringList* list = name == QLatin1String("MaterialItemTexts")      ? &MaterialItemTexts
                        : name == QLatin1String("LengthTypeItemTexts")  ? &LengthTypeItemTexts
                        : name == QLatin1String("SteelGradeItemTexts")  ? &SteelGradeItemTexts
                                                                        : nullptr;
    if (list && index >= 0 && index < list->size()) {
        (*list)[index] = text;
        return true;
    }
    if (name == QLatin1String("AllChannelsText")) {
        AllChannelsText = text;
        return true;
    }
    return false;
}

// Index 0 stands for the standard lengths; anything else, also the -1 of an empty list, counts as
// a free length.
bool TForm02_SchieneSchraube::UserDefinedLength() const
{
    return CB_TypLange->currentIndex() != 0;
}

// Counts are kept per profile, so this must follow a change of Schienenprofil or of the counts to
// show the right one.
void TForm02_SchieneSchraube::ShowAnchorCount()
{
    E_AnzahlAnker->setText(QString::number(ds().AnzahlAnker[ds().Schienenprofil]));
}

void TForm02_SchieneSchraube::StoreSpacing()
{
    StoreAnchorSpacing(ds(), ds().Schienenprofil);
}

// Called before reset.now() in the exit handlers, while the flag of the commit in progress can
// still be read.
void TForm02_SchieneSchraube::RedrawChannelThenBracketUnlessSilent()
{
    // The channel views first; then, with a bracket, the bracket views (whose
    // plan view reruns the bracket analysis).
    if (ds().SilentCommit != 0) return;
    sv().drawing.RedrawChannelViews();
    if (ds().KonBerJ > 0) sv().drawing.RedrawBracketViews();
}

void TForm02_SchieneSchraube::WriteRow()
{
    WritePageRow(&TDataModule1::Update_Menu02_Schieneschraube);
}

void TForm02_SchieneSchraube::InitPage()
{
    // The page is filled only while it is not docked; a second call would put the lists back to
    // their first items.
    if (docked()) return;
    DesignState& d = ds();
    E_Abstand->setText(Whole(d.Abstand));
    E_Einspanngrad->setText(Restraint(d.Einspanngrad));
    E_Anbauteildicke->setText(Whole(d.Anbauteildicke));
    E_Zahnschebendicke->setText(Whole(d.Zahnschebendicke));
    E_KonsoleEinspanngrad->setText(Restraint(d.KonsoleEinspanngrad));
    CB_Material->clear();
    CB_Material->addItems(MaterialItemTexts);
    CB_Material->setCurrentIndex(0);
    // Comes after the material is selected, because the profile names are picked by the index of
    // CB_Material.
    FillProfileList();
    CB_TypLange->clear();
    CB_TypLange->addItems(LengthTypeItemTexts);
    CB_TypLange->setCurrentIndex(0);
    CB_Lange->clear();
    for (const char* length : kStandardLengths) CB_Lange->addItem(QLatin1String(length));
    // The list shows the length the position has (200 mm by default), so
    // that a position added now copies that length, not the list's 150.
    const int shown = CB_Lange->findText(Whole(d.ChannelLength));
    // A length of 200 is found at index 2. A length such as 225 is not in the list, so index 1 is
    // shown there while E_Lange still shows 225.
    CB_Lange->setCurrentIndex(shown >= 0 ? shown : 1);
    E_Lange->setText(Whole(d.ChannelLength));
    ShowAnchorCount();
    CB_Durchmesser->clear();
    for (const char* size : kBoltSizes) CB_Durchmesser->addItem(QLatin1String(size));
    CB_Durchmesser->setCurrentIndex(0);
    CB_Werkstoffgute->clear();
    CB_Werkstoffgute->addItems(SteelGradeItemTexts);
    // Follows the filling of the list, here as in RebuildLanguageLists, so that the font is fitted
    // to the texts now in it.
    FitListFont(CB_Werkstoffgute);
    CB_Werkstoffgute->setCurrentIndex(0);
    GrB_Schraube->setFixedHeight(152);
    SetBracketLayout(false);
    DockInto(2, {GrB_Schiene, GrB_Schraube});
}

// Ends on item 0, "all channels", so a caller that wants to keep the chosen profile must save its
// index first, as RebuildLanguageLists does.
void TForm02_SchieneSchraube::FillProfileList()
{
    CB_Schienenprofil->clear();
    CB_Schienenprofil->addItem(AllChannelsText);
    if (CB_Material->currentIndex() == 1) {
        for (const char* name : kStainlessProfiles) CB_Schienenprofil->addItem(QLatin1String(name));
    } else {
        // The names end in a hyphen, and the suffix text from the state completes them.
        for (const char* name : kGalvanisedProfiles)
            CB_Schienenprofil->addItem(QLatin1String(name) + ds().MaterialSuffixText);
    }
    CB_Schienenprofil->setCurrentIndex(0);
}

void TForm02_SchieneSchraube::RebuildLanguageLists()
{
    // Saved before the refill resets it. The material list goes first and regains its index,
    // because FillProfileList reads that index to pick the names.
    const int profile = CB_Schienenprofil->currentIndex();
    Refill(CB_Material, MaterialItemTexts);
    FillProfileList();
    CB_Schienenprofil->setCurrentIndex(profile);
    Refill(CB_TypLange, LengthTypeItemTexts);
    Refill(CB_Werkstoffgute, SteelGradeItemTexts);
    FitListFont(CB_Werkstoffgute);
}

void TForm02_SchieneSchraube::SetBracketLayout(bool bracket)
{
    const QList<QWidget*>& standOff = standOffControls_;
    const QList<QWidget*>& slotted = slottedControls_;
    if (bracket) {
        // One top per control of slottedControls_, by index: 75 for the tick, 106, 100 and 98 for
        // the thickness row, 134, 124, 132 and 125 for the restraint row. A control added to the
        // list needs a value here.
        static const int tops[] = {75, 106, 100, 98, 134, 124, 132, 125};
        for (int i = 0; i < slotted.size(); ++i) slotted[i]->move(slotted[i]->x(), tops[i]);
        // The set about to be hidden is unticked, so that no option stays ticked out of sight.
        ChB_AbstMont->setChecked(false);
    } else {
        ChB_Langloch->setChecked(false);
    }
    for (QWidget* w : standOff) w->setVisible(!bracket);
    for (QWidget* w : slotted) w->setVisible(bracket);
}

// Takes the list's profile into the state and brings what depends on it into line. The order
// matters: the length is raised to the profile's minimum first, the anchor counts follow the
// length, and the spacing is stored from the count.
void TForm02_SchieneSchraube::ApplyProfileChoice()
{
    DesignState& d = ds();
    const int i = CB_Schienenprofil->currentIndex();
    // While the design run chooses, the pages work with profile 1.
    const int p = i >= 1 ? i : ChannelProfile::P28_15;
    d.Schienenprofil = p;
    // A chosen profile is designed alone: item 4 gives profile 4 and one profile to design. Item 0
    // gives profile 1 for the pages and all ProfileCount profiles for the run.
    d.ProfilesToDesign = i >= 1 ? 1 : d.ProfileCount;
    if (d.ChannelLength <= d.MinChannelLength[p]) d.ChannelLength = d.MinChannelLength[p];
    E_Lange->setText(Whole(d.ChannelLength));
    if (Form03_Beton) Form03_Beton->FitToProfile();
    // With "auto" there is no chosen size to limit.
    if (CB_Durchmesser->currentIndex() != 0) LimitBoltSizeChoice(d, sv());
    SetStandardAnchorCounts(d, sv());
    ShowAnchorCount();
    StoreSpacing();
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::CB_MaterialChange()
{
    DesignState& d = ds();
    const bool stainless = CB_Material->currentIndex() == 1;
    d.Material = stainless ? ChannelMaterial::Stainless : ChannelMaterial::Galvanised;
    // The steel grade follows the material, so a new material replaces a grade picked before; the
    // grade list is set to match further down.
    d.Werkstoffgute = d.Material;
    // Must be set before ApplyProfileChoice, which copies it into ProfilesToDesign when all
    // channels are chosen.
    d.ProfileCount = stainless ? ChannelProfile::StainlessCount : ChannelProfile::GalvanisedCount;
    FillProfileList();
    CB_Werkstoffgute->setCurrentIndex(stainless ? 1 : 0);
    // The profile list stands on "all channels" now: its rule applies, so
    // that no profile of the other material stays chosen.
    ApplyProfileChoice();
    FocusSink();
}

void TForm02_SchieneSchraube::CB_SchienenprofilChange()
{
    ApplyProfileChoice();
    FocusSink();
}

void TForm02_SchieneSchraube::CB_TypLangeChange()
{
    DesignState& d = ds();
    if (!UserDefinedLength()) {
        // Changes the length in the state to a standard one and returns its list position, which
        // serves as the index if the text is not found.
        const int position = RoundChannelLengthToStandard(d);
        const int shown = CB_Lange->findText(Whole(d.ChannelLength));
        CB_Lange->setCurrentIndex(shown >= 0 ? shown : position);
        // The free-length edit follows at once: unticking the anchor count
        // below commits that edit again.
        E_Lange->setText(Whole(d.ChannelLength));
        SetStandardAnchorCounts(d, sv());
        ShowAnchorCount();
        StoreSpacing();
        RunInputChecks(d, sv());
        CB_Lange->show();
        // A standard length has standard counts, so the tick for a typed count is switched off and
        // locked.
        ChB_AnzahlAnker->setEnabled(false);
        ChB_AnzahlAnker->setChecked(false);
        E_Lange->hide();
    } else {
        ChB_AnzahlAnker->setEnabled(true);
        CB_Lange->hide();
        E_Lange->show();
    }
    E_Lange->setText(Whole(d.ChannelLength));
    int length = 0;
    // Reads the shown text back, so the state holds the same whole number as the edit and no
    // hidden fraction.
    if (ParseInteger(E_Lange->text(), length)) d.ChannelLength = static_cast<float>(length);
    sv().drawing.RedrawChannelViews();
    WriteRow();
    FocusSink();
}

void TForm02_SchieneSchraube::CB_LangeChange()
{
    DesignState& d = ds();
    int length = 0;
    // If the text is no integer, nothing is changed, written or redrawn.
    if (!ParseInteger(CB_Lange->currentText(), length)) return;
    d.ChannelLength = static_cast<float>(length);
    E_Lange->setText(Whole(d.ChannelLength));
    if (UserDefinedLength()) {
        // A count the user has typed is left alone; without the tick it is updated for the new
        // length.
        if (!ChB_AnzahlAnker->isChecked()) UpdateAnchorCount(d, sv());
    } else {
        SetStandardAnchorCounts(d, sv());
        ShowAnchorCount();
        StoreSpacing();
    }
    ChB_AnzahlAnker->setEnabled(UserDefinedLength());
    // The load layout and the sliding range are renewed after the length is set and before the
    // channel views are drawn.
    UpdateLoadLayout(d, sv());
    ComputeLoadSlidingRange(d, sv(), d.Schienenprofil, 1);
    sv().drawing.RedrawChannelViews();
    if (d.KonBerJ > 0 && d.SilentCommit == 0) sv().drawing.RedrawBracketViews();
    WriteRow();
    RunInputChecks(d, sv());
    FocusSink();
}

void TForm02_SchieneSchraube::E_LangeExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto typed = ReadIntegerEdit(d, E_Lange, Whole(d.ChannelLength));
    // Without a usable number the handler leaves before the state, the row or the views are
    // touched.
    if (!typed) return;
    float length = static_cast<float>(*typed);
    const int i = CB_Schienenprofil->currentIndex();
    // With the profile left to the run the length must suit every profile.
    const float shortest = d.MinChannelLength[i >= 1 ? i : ChannelProfile::P54_33];
    if (length <= shortest) length = shortest;
    // The upper limit is applied last and so wins over the lower one. With a shortest length of
    // 100, a typed 80 becomes 100, and the edit below shows the corrected value.
    length = std::min(length, MaxUserChannelLength(d));
    d.ChannelLength = length;
    E_Lange->setText(Whole(length));
    // Every count not typed follows the length, as the run will count it:
    // the spacing the checks judge is that of this length, and a profile
    // chosen next shows the count the run would give it, whether or not a
    // run came in between. Over all channels the count typed is the first
    // profile's, whichever profile the last run chose and shows.
    CountAnchorsNotTyped(d, sv(), ProfileOfPageRanges(d, sv()));
    // With the tick set the edit holds the user's own number, which must not be overwritten.
    if (CB_TypLange->currentIndex() != 0 && !ChB_AnzahlAnker->isChecked()) ShowAnchorCount();
    StoreSpacing();
    if (d.KonBerJ > 0 && d.SilentCommit == 0) sv().drawing.RedrawBracketViews();
    if (d.SilentCommit == 0) {
        UpdateLoadLayout(d, sv());
        ComputeLoadSlidingRange(d, sv(), d.Schienenprofil, 1);
        sv().drawing.RedrawChannelViews();
    }
    // Ends the silent commit before the row is written and the checks run.
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::ChB_AnzahlAnkerClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const bool on = ChB_AnzahlAnker->isChecked();
    E_AnzahlAnker->setEnabled(on);
    Label3->setEnabled(on);
    if (on) UpdateAnchorCount(d, sv());
    StoreSpacing();
    // Commits the length again, which also renews the counts that are not typed: after unticking
    // with a free length, the edit goes back to the counted number.
    E_LangeExit();
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::E_AnzahlAnkerExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const int p = d.Schienenprofil;
    // An emptied edit means the smallest count allowed.
    if (E_AnzahlAnker->text().isEmpty()) E_AnzahlAnker->setText(QStringLiteral("2"));
    const auto typed = ReadIntegerEdit(d, E_AnzahlAnker, QString::number(d.AnzahlAnker[p]));
    if (!typed) return;
    // Two anchors at least (the spacing divides by n - 1), fifty at most
    // (the per-anchor arrays).
    const int count = std::clamp(*typed, 2, kMaxAnchors);
    // The edit is corrected only if the limits changed the number: a typed 1 becomes 2 and a typed
    // 60 becomes 50.
    if (count != *typed) E_AnzahlAnker->setText(QString::number(count));
    // The count goes into the state before StoreSpacing derives the spacing from it.
    TakeAnchorCountFromPage(d, sv(), count);
    StoreSpacing();
    if (d.KonBerJ > 0 && d.SilentCommit == 0) sv().drawing.RedrawBracketViews();
    if (d.SilentCommit == 0) sv().drawing.RedrawChannelViews();
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::ChB_ZusSchAnkerClick()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // The tick itself is not read in this handler; the box was registered with the page controls
    // in the constructor, where other code can ask for it.
    SetStandardAnchorCounts(d, sv());
    ShowAnchorCount();
    StoreSpacing();
    RedrawChannelThenBracketUnlessSilent();
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::E_AnbauteildickeExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto typed = ReadIntegerEdit(d, E_Anbauteildicke, Whole(d.Anbauteildicke));
    if (!typed) return;
    // Zero is a valid thickness here, unlike for the washer in E_ZahnschebendickeExit; a negative
    // number becomes 0.
    d.Anbauteildicke = static_cast<float>(std::max(*typed, 0));
    E_Anbauteildicke->setText(Whole(d.Anbauteildicke));
    RedrawChannelThenBracketUnlessSilent();
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::CB_WerkstoffguteChange()
{
    // The first item is stored as 1 and the other as 2. Nothing is redrawn or checked for the
    // grade, only the row is written.
    ds().Werkstoffgute = CB_Werkstoffgute->currentIndex() != 0 ? 2 : 1;
    WriteRow();
    FocusSink();
}

void TForm02_SchieneSchraube::CB_DurchmesserChange()
{
    DesignState& d = ds();
    const int i = CB_Durchmesser->currentIndex();
    // "auto": the design run chooses; the state holds M8 meanwhile.
    for (int p = 1; p < static_cast<int>(kProfiles); ++p) d.Durchmesser[p] = i >= 1 ? i : BoltSize::M8;
    // The size has just been written for all profiles; it is limited only when one profile is
    // chosen, since "all channels" leaves that profile open.
    if (CB_Schienenprofil->currentIndex() != 0) LimitBoltSizeChoice(d, sv());
    sv().drawing.RedrawChannelViews();
    if (d.KonBerJ > 0) sv().drawing.RedrawBracketViews();
    WriteRow();
    RunInputChecks(d, sv());
    FocusSink();
}

void TForm02_SchieneSchraube::ChB_AbstMontClick()
{
    DesignState& d = ds();
    const bool on = ChB_AbstMont->isChecked();
    for (QWidget* w : standOffControls_.mid(1)) w->setEnabled(on);
    if (on) {
        FocusIfShown(E_Abstand);
        E_Abstand->selectAll();
        E_Abstand->setText(Whole(d.Abstand));
        int e = 0;
        if (ParseInteger(E_Abstand->text(), e)) d.Abstand = static_cast<float>(e);
    } else {
        // Zero stands for no stand-off. The earlier distance is not kept, so ticking the box again
        // starts from 0.
        E_Abstand->setText(QStringLiteral("0"));
        d.Abstand = 0.0f;
    }
    sv().drawing.RedrawChannelViews();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::E_AbstandExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    const auto typed = ReadIntegerEdit(d, E_Abstand, Whole(d.Abstand));
    if (!typed) return;
    // A negative distance becomes 0, and the edit then shows the value kept.
    d.Abstand = static_cast<float>(std::max(*typed, 0));
    E_Abstand->setText(Whole(d.Abstand));
    RedrawUnlessSilent(d, sv(), false);
    reset.now();
    WriteRow();
    RunInputChecks(d, sv());
}

void TForm02_SchieneSchraube::E_EinspanngradExit(VclEdit* edit)
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // A reference into the state, so the reading, the clamping and the display below serve
    // whichever of the two edits was left.
    float& field = edit == E_KonsoleEinspanngrad ? d.KonsoleEinspanngrad : d.Einspanngrad;
    if (edit->text().isEmpty()) edit->setText(QStringLiteral("1.0"));
    const auto typed = ReadDecimalEdit(d, edit, Restraint(field));
    if (!typed) return;
    // The degree lies between 1 and 2: 0.5 becomes 1.0 and 2.5 becomes 2.0. An empty edit was
    // already set to the lower limit above.
    field = static_cast<float>(std::clamp(*typed, 1.0, 2.0));
    edit->setText(Restraint(field));
    RedrawUnlessSilent(d, sv(), false);
    reset.now();
    WriteRow();
}

void TForm02_SchieneSchraube::ChB_LanglochClick()
{
    DesignState& d = ds();
    const bool on = ChB_Langloch->isChecked();
    // The flag alone says whether slotted holes apply; unticking keeps the washer thickness, so
    // ticking again brings it back, unlike the stand-off distance.
    d.LanglochEnable = on ? 1 : 0;
    for (QWidget* w : slottedControls_.mid(1)) w->setEnabled(on);
    if (on) {
        FocusIfShown(E_Zahnschebendicke);
        E_Zahnschebendicke->selectAll();
        E_Zahnschebendicke->setText(Whole(d.Zahnschebendicke));
        int t = 0;
        if (ParseInteger(E_Zahnschebendicke->text(), t)) d.Zahnschebendicke = static_cast<float>(t);
    }
    // The tick belongs to the bracket, so only the bracket views are redrawn, and only if there is
    // a bracket.
    if (d.KonBerJ > 0 && d.SilentCommit == 0) sv().drawing.RedrawBracketViews();
    WriteRow();
}

void TForm02_SchieneSchraube::E_ZahnschebendickeExit()
{
    DesignState& d = ds();
    SilentCommitReset reset(d);
    // Kept before reading, as both the text offered to the reader and the value to fall back on:
    // with 5 stored, a typed 0 leaves 5 and a typed 8 gives 8.
    const float previous = d.Zahnschebendicke;
    const auto typed = ReadIntegerEdit(d, E_Zahnschebendicke, Whole(previous));
    if (!typed) return;
    // A washer must have a thickness: zero or less brings the old one back.
    d.Zahnschebendicke = *typed > 0 ? static_cast<float>(*typed) : previous;
    E_Zahnschebendicke->setText(Whole(d.Zahnschebendicke));
    RedrawChannelThenBracketUnlessSilent();
    reset.now();
    WriteRow();
}

} // namespace brevanto
