// A saved project designs exactly as before: each position is set up through
// the real pages, designed through the calculate button, saved under a new
// name, the program reset by New, the file opened and the position designed
// again. Every result field of the run and every text the result window and
// the side-bar summary show must come back unchanged. The bolt designation
// is the same on the first run, the next and after the round trip. Bracket
// bolts pressed onto the concrete load the channel with no tension.
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/PageRows.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "support/ActiveWindow.h"
#include "app/FormOption.h"
#include "tests/design/support/StateFingerprint.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace brevanto;

namespace {

// What one run leaves: the texts shown (result tree, designations, bolt
// lengths offered, summary) and the result fields of the design state.
struct RunRecord {
    std::vector<std::string> shown;
    std::vector<std::string> fields;
    QString channel, bolt; // the summary's designations
};

void AddTree(std::vector<std::string>& out, QTreeWidgetItem* item, int depth)
{
    QString line(depth, QLatin1Char('>'));
    for (int c = 0; c < item->columnCount(); ++c) line += QLatin1Char('|') + item->text(c);
    out.push_back(line.toStdString());
    for (int i = 0; i < item->childCount(); ++i) AddTree(out, item->child(i), depth + 1);
}

// A float as its exact text; NaN equals NaN here, so a field that turns NaN
// in one run only shows as a difference.
std::string Exact(double v) { return QString::number(v, 'g', 17).toStdString(); }

std::vector<std::string> ResultFields(const DesignState& d)
{
    std::vector<std::string> f;
    const auto one = [&f](const char* name, double v) { f.push_back(std::string(name) + "=" + Exact(v)); };
    const auto at = [&f](const char* name, int i, int j, double v) {
        f.push_back(std::string(name) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]=" + Exact(v));
    };
    one("Schienenprofil", d.Schienenprofil);
    one("SelectedProfile", d.SelectedProfile);
    one("BoltLength", d.BoltLength);
    one("Anbauteildicke", d.Anbauteildicke);
    one("Abstand", d.Abstand);
    one("LanglochEnable", d.LanglochEnable);
    one("Zahnschebendicke", d.Zahnschebendicke);
    one("AnzahlLast", d.AnzahlLast);
    one("ResultsValid", d.ResultsValid);
    for (int k = 1; k <= d.AnzahlLast; ++k) {
        at("LoadX", k, 0, d.LoadX[k]);
        at("KraftVy", k, 0, d.KraftVy[k]);
        at("KraftVx", k, 0, d.KraftVx[k]);
    }
    // The profiles the run designed: all of the material's, or the chosen.
    const bool all = d.ProfilesToDesign > 1;
    for (int p = all ? 1 : d.Schienenprofil; p <= (all ? d.ProfilesToDesign : d.Schienenprofil); ++p) {
        at("AnzahlAnker", p, 0, d.AnzahlAnker[p]);
        at("AnchorSpacing", p, 0, d.AnchorSpacing[p]);
        at("Durchmesser", p, 0, d.Durchmesser[p]);
        at("BoltGrade", p, 0, d.BoltGrade[p]);
        at("ProfileMaxUtil", p, 0, d.ProfileMaxUtil[p]);
        at("ProfileMaxUtilLoads", p, 0, d.ProfileMaxUtilLoads[p]);
        at("ProfileMaxUtilAnchors", p, 0, d.ProfileMaxUtilAnchors[p]);
        at("UtilChannelFlexure", p, 0, d.UtilChannelFlexure[p]);
        at("MaxAnchorTension", p, 0, d.MaxAnchorTension[p]);
        at("MaxAnchorShear", p, 0, d.MaxAnchorShear[p]);
        at("GoverningLoadX", p, 0, d.GoverningLoadX[p]);
        at("DecisiveAnchor", p, 0, d.DecisiveAnchor[p]);
        at("DecisiveLoad", p, 0, d.DecisiveLoad[p]);
        at("UtilReinforcementSteelN", p, 0, d.UtilReinforcementSteelN[p]);
        at("UtilReinforcementSteelV", p, 0, d.UtilReinforcementSteelV[p]);
        // Per point: [point][profile] arrays and [profile][point] arrays.
        using PointProfile = DesignState::PerPointProfile DesignState::*;
        using ProfilePoint = DesignState::PerProfilePoint DesignState::*;
        const auto points = [&](int count, std::initializer_list<std::pair<const char*, PointProfile>> byPoint,
                                std::initializer_list<std::pair<const char*, ProfilePoint>> byProfile) {
            for (int k = 1; k <= count; ++k) {
                for (const auto& [name, field] : byPoint) at(name, p, k, (d.*field)[k][p]);
                for (const auto& [name, field] : byProfile) at(name, p, k, (d.*field)[p][k]);
            }
        };
        for (int k = 1; k <= d.AnzahlLast; ++k) at("KraftN", p, k, d.KraftN[p][k]);
        points(d.AnzahlLast,
               {{"UtilBoltN", &DesignState::UtilBoltN}, {"UtilLipsN", &DesignState::UtilLipsN},
                {"UtilBoltVy", &DesignState::UtilBoltVy}},
               {{"UtilLoadPoint", &DesignState::UtilLoadPoint},
                {"UtilInteractionBolt", &DesignState::UtilInteractionBolt}});
        const int anchors = std::clamp(d.AnzahlAnker[p], 0, kMaxAnchors);
        points(anchors,
               {{"AnchorTension", &DesignState::AnchorTension}, {"AnchorShearY", &DesignState::AnchorShearY},
                {"UtilAnchorSteelN", &DesignState::UtilAnchorSteelN},
                {"UtilAnchorChannelN", &DesignState::UtilAnchorChannelN},
                {"UtilPulloutN", &DesignState::UtilPulloutN}, {"UtilConeN", &DesignState::UtilConeN},
                {"UtilPryout", &DesignState::UtilPryout},
                {"UtilTensionReinfSteel", &DesignState::UtilTensionReinfSteel}},
               {{"UtilAnchorMax", &DesignState::UtilAnchorMax}});
        for (int j = 1; j <= anchors; ++j)
            for (int e = 1; e <= 3; ++e) at("UtilEdgeFailure", p, j * 10 + e, d.UtilEdgeFailure[j][e][p]);
    }
    return f;
}

struct RoundTrip : ::testing::Test {
    std::unique_ptr<LocaleScope> locale;
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    TDataModule1 data;
    std::unique_ptr<TForm00_Haupt> form;
    std::unique_ptr<PageRows> rows;
    QStringList boxes;
    QString chosen;
    std::vector<std::string> shownInWindow;
    int resultWindows = 0;

    void Start(const char* localeName)
    {
        locale = std::make_unique<LocaleScope>(localeName);
        DataModule1 = &data;
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        SetWarningBoxForTesting([this](const QString& m) { boxes << m; });
        form = std::make_unique<TForm00_Haupt>(folder);
        auto& s = form->seams;
        s.applyLanguageTexts = [this](int) { form->ApplyTextsGerman(); };
        s.checkInternetConnection = [] { return 1; };
        s.showMessage = [this](const QString& m) { boxes << m; };
        // The result window as the user sees it, then Continue.
        s.showResultWindow = [this] {
            ++resultWindows;
            FormErgebnis->FormShow();
            shownInWindow.clear();
            for (int i = 0; i < FormErgebnis->VST->topLevelItemCount(); ++i)
                AddTree(shownInWindow, FormErgebnis->VST->topLevelItem(i), 0);
            QStringList lengths;
            for (int i = 0; i < FormErgebnis->CB_Lange->count(); ++i) lengths << FormErgebnis->CB_Lange->itemText(i);
            shownInWindow.push_back("lengths " + lengths.join(' ').toStdString() + " shown "
                                    + FormErgebnis->CB_Lange->currentText().toStdString());
            shownInWindow.push_back("channel " + FormErgebnis->L_Schiene_Bez->text().toStdString());
            shownInWindow.push_back("bolt " + FormErgebnis->L_Schraube_Bez->text().toStdString());
            FormErgebnis->BitBtn_WeiterClick();
        };
        // The pages and the project file wired as the program start wires them.
        rows = std::make_unique<PageRows>(form->ds, form->services(),
                                          [this](int n) { return form->categoryPanel(n); });
        rows->fillInputForms = [this](bool newProject) { form->FillInputFormsFromState(newProject); };
        rows->bracketVariant = [this](int variant) { form->ApplyStoredBracketVariant(variant); };
        data.attach(&form->ds, rows.get());
        data.seams.showMessage = [this](const QString& m) { boxes << m; };
        data.seams.saveFileName = [this](const QString&, const QString&, const QString&) { return chosen; };
        data.seams.openFileName = [this](const QString&, const QString&) { return chosen; };
        data.seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
        // The main window follows the position's rows as the program's start
        // wires it: a design is kept, taken up and left with them.
        data.seams.positionLoaded = [this] { form->TakeUpKeptDesign(); };
        data.seams.positionWritten = [this] { form->KeepDesignOfRewrittenPosition(); };
        data.seams.pageRowWritten = [this] { form->LeaveDesignOfChangedInputs(); };
        form->FormShow();
        // Under a window manager the window is placed and sized after it is
        // shown: the runs start once it has its size.
        ASSERT_TRUE(test::ShowSettled(form.get()));
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        rows.reset();
        DataModule1 = nullptr;
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
        locale.reset();
    }
    DesignState& ds() { return form->ds; }

    // ---- the user's hands -------------------------------------------------
    // A number as the user types it: the locale's decimal separator, no
    // thousands separator.
    static QString Num(double v, int decimals)
    {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(v, 'f', decimals);
    }
    template <class Exit>
    static void Type(QLineEdit* edit, const QString& text, Exit exit)
    {
        edit->setText(text);
        exit();
    }
    static void Choose(VclComboBox* list, int item)
    {
        ASSERT_GE(item, 0);
        list->setCurrentIndex(item);
        list->OnChange();
    }
    static void ChooseText(VclComboBox* list, const QString& text) { Choose(list, list->findText(text)); }
    static void Cell(int col, int row, double v, int decimals)
    {
        TForm07_Belastung* f7 = Form07_Belastung;
        f7->StrGrid->SetCells(col, row, Num(v, decimals));
        f7->StrGrid->SetCol(col);
        f7->StrGrid->SetRow(row);
        f7->CommitGridCell();
    }
    static void StandOff(int distance, double restraint)
    {
        TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
        f2->ChB_AbstMont->setChecked(true);
        Type(f2->E_Abstand, QString::number(distance), [f2] { f2->E_AbstandExit(); });
        Type(f2->E_Einspanngrad, Num(restraint, 1), [f2] { f2->E_EinspanngradExit(f2->E_Einspanngrad); });
    }
    static void StandardLength(int length)
    {
        Choose(Form02_SchieneSchraube->CB_TypLange, 0);
        ChooseText(Form02_SchieneSchraube->CB_Lange, QString::number(length));
    }
    static void UserLength(int length)
    {
        TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
        Choose(f2->CB_TypLange, 1);
        Type(f2->E_Lange, QString::number(length), [f2] { f2->E_LangeExit(); });
    }
    static void Fixture(int thickness)
    {
        TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
        Type(f2->E_Anbauteildicke, QString::number(thickness), [f2] { f2->E_AnbauteildickeExit(); });
    }
    static void EdgeC11(int distance)
    {
        TForm03_Beton* f3 = Form03_Beton;
        f3->ChB_Randabstand4->setChecked(true);
        Type(f3->E_Randabstand4, QString::number(distance), [f3] { f3->E_Randabstand4Exit(); });
    }
    static void Supplementary(const QString& diameter, int perAnchorItem)
    {
        TForm05_Zulagebewehrung* f5 = Form05_Zulagebewehrung;
        f5->ChB_Zbewehrung->setChecked(true);
        ChooseText(f5->CB_DurchmesBug, diameter);
        Choose(f5->CB_AnzAnker, perAnchorItem);
    }
    static void Characteristic() { Form07_Belastung->ChB_Bemes->setChecked(false); }
    static void Edges(int c21, int c22, int c12, int c11)
    {
        TForm03_Beton* f3 = Form03_Beton;
        for (VclCheckBox* b : {f3->ChB_Randabstand1, f3->ChB_Randabstand2, f3->ChB_Randabstand3, f3->ChB_Randabstand4})
            b->setChecked(true);
        Type(f3->E_Randabstand1, QString::number(c21), [f3] { f3->E_Randabstand1Exit(); });
        Type(f3->E_Randabstand2, QString::number(c22), [f3] { f3->E_Randabstand2Exit(); });
        Type(f3->E_Randabstand3, QString::number(c12), [f3] { f3->E_Randabstand3Exit(); });
        Type(f3->E_Randabstand4, QString::number(c11), [f3] { f3->E_Randabstand4Exit(); });
    }
    static void Sliding(int range)
    {
        TForm07_Belastung* f7 = Form07_Belastung;
        f7->ChB_VerschibDef->setChecked(true);
        Type(f7->E_VerschibDef, QString::number(range), [f7] { f7->E_VerschibDefExit(); });
    }
    static void ContinuousLoads(int count, int spacing, double n, double vy)
    {
        TForm07_Belastung* f7 = Form07_Belastung;
        Choose(f7->CB_Lasttyp, 2);
        Type(f7->E_AnzahlLast, QString::number(count), [f7] { f7->E_AnzahlLastExit(); });
        Type(f7->E_Lastabst, QString::number(spacing), [f7] { f7->E_LastabstExit(); });
        Cell(1, 1, n, 2);
        Cell(2, 1, vy, 2);
    }
    static void GeneralBracketLoad(double nd, double vyd, double ay)
    {
        TForm10_KonsolenBelastungBase* f = Form10_3_KonsolenBelastung;
        Type(f->E_Second, Num(ay, 0), [f] { f->SecondDistanceExit(); });
        Type(f->E_Nd, Num(nd, 2), [f] { f->ForceExit(f->E_Nd, &DesignState::KonNd); });
        Type(f->E_Vyd, Num(vyd, 2), [f] { f->ForceExit(f->E_Vyd, &DesignState::KonVyd); });
    }

    // ---- the program's commands ---------------------------------------------
    RunRecord Design() { return DesignFrom([this] { form->SpBtn_CalcClick(); }); }
    // The same start from the side bar: the result panel opens, commits the
    // open page and runs; it is closed again afterwards.
    RunRecord DesignFromResultPanel()
    {
        const RunRecord r = DesignFrom([this] { form->CategoryPanel8->expand(); });
        form->CategoryPanel8->collapse();
        return r;
    }
    RunRecord DesignFrom(const std::function<void()>& start)
    {
        const int before = resultWindows;
        start();
        EXPECT_EQ(resultWindows, before + 1) << "no result window: " << boxes.join('\n').toStdString();
        RunRecord r{shownInWindow, ResultFields(ds()), Form08_Ergebnis->L_Schiene_Bez->text(),
                    Form08_Ergebnis->L_Schraube_Bez->text()};
        r.shown.push_back("summary " + r.channel.toStdString() + " / " + r.bolt.toStdString() + " / "
                          + Form08_Ergebnis->L_BerechnungOption_Bez->text().toStdString());
        return r;
    }
    // Save As, New, Open: the program's state comes from the file alone.
    void SaveNewOpen()
    {
        chosen = folder + "position.qzp";
        form->SpBtn_SaveAsClick();
        ASSERT_TRUE(QFile::exists(chosen));
        chosen = folder + "other.qzp";
        form->SpBtn_PrjNewClick();
        chosen = folder + "position.qzp";
        form->SpBtn_PrjOpenClick();
        // The engineer looks through the input pages before designing.
        for (int n = 1; n <= 7; ++n) {
            if (!form->categoryPanel(n)->isVisibleTo(form.get())) continue;
            form->categoryPanel(n)->expand();
            form->categoryPanel(n)->collapse();
        }
    }
};

// The shared result cells, which each routine writes before it reads them:
// what the last handler left there. Which of them ran last follows the
// window manager, not the design.
void ClearDrawingScratch(DesignState& s)
{
    s.ScratchText.clear();
    s.ScratchInt = 0;
    s.RangeMin = s.RangeMax = 0;
}

// The whole state a run leaves but for the drawings' scratch.
uint64_t RunStateFingerprint(const DesignState& d)
{
    auto s = std::make_unique<DesignState>(d);
    ClearDrawingScratch(*s);
    return StateFingerprint::Of(*s);
}

// The design state a run leaves, without what no design reads: the folder
// of the project files, the view of the 3D scene, the drawings' scratch and
// hover texts, the restraint degree of a bracket bolt (loaded and shown
// only), the characteristic parts while design values are entered (the grid
// hides them then), and what redraws or the entry of a leg (of either
// reinforcement) left for the profiles the run did not design (the tenth
// profile among them, which no list offers; a run raises the leg of a
// profile it designs anyway).
uint64_t DesignStateFingerprint(const DesignState& d)
{
    auto s = std::make_unique<DesignState>(d);
    s->Prj_Pfad.clear();
    s->LeztePrj_Pfad.clear();
    s->SceneScale = 0;
    ClearDrawingScratch(*s);
    s->SceneMouseX = s->SceneMouseY = 0;
    s->KonsoleEinspanngrad = 0;
    if (s->BemesEnable == 1)
        for (auto* parts : {&s->LastNg, &s->LastNq, &s->LastVyg, &s->LastVyq, &s->LastVxg, &s->LastVxq})
            parts->fill(0.0f);
    const bool all = s->ProfilesToDesign > 1;
    for (int q = 1; q < static_cast<int>(kProfiles); ++q) {
        const bool designed = all ? q <= s->ProfilesToDesign : q == s->Schienenprofil;
        if (designed) continue;
        s->AnchorSpacing[q] = s->LoadShiftMinX[q] = s->LoadShiftMaxX[q] = 0;
        s->minSchenkelLgZ[q] = s->minSchenkelLgQ[q] = 0;
        s->Durchmesser[q] = 0;
    }
    return StateFingerprint::Of(*s);
}

// Reports the first few lines that differ, not the whole record.
void ExpectSameLines(const std::vector<std::string>& a, const std::vector<std::string>& b, const char* what)
{
    EXPECT_EQ(a.size(), b.size()) << what;
    int reported = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()) && reported < 8; ++i)
        if (a[i] != b[i]) {
            ADD_FAILURE() << what << " line " << i << "\n  before: " << a[i] << "\n  after:  " << b[i];
            ++reported;
        }
}

void ExpectSameRun(const RunRecord& a, const RunRecord& b)
{
    ExpectSameLines(a.shown, b.shown, "shown");
    ExpectSameLines(a.fields, b.fields, "field");
}

struct RoundTripPosition {
    const char* name;
    const char* locale;
    std::function<void(RoundTrip&)> setUp;
    // Checks of the first run against values the engineer knows.
    std::function<void(RoundTrip&, const RunRecord&)> firstRun;
    // Choices of the program rather than of the project, which a new project
    // resets and the engineer makes again after opening.
    std::function<void(RoundTrip&)> afterReopen = nullptr;
};

void PrintTo(const RoundTripPosition& p, std::ostream* os) { *os << p.name; }

struct RoundTrips : RoundTrip, ::testing::WithParamInterface<RoundTripPosition> {};

TEST_P(RoundTrips, ReopenedPositionDesignsAsBefore)
{
    Start(GetParam().locale);
    GetParam().setUp(*this);
    const RunRecord first = Design();
    if (GetParam().firstRun) GetParam().firstRun(*this, first);
    const uint64_t designed = DesignStateFingerprint(ds());
    SaveNewOpen();
    if (GetParam().afterReopen) GetParam().afterReopen(*this);
    const RunRecord reopened = Design();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ExpectSameRun(first, reopened);
    EXPECT_EQ(DesignStateFingerprint(ds()), designed) << "the reopened design state";
}

void CharacteristicEntry(RoundTrip& t)
{
    t.form->CategoryPanel2->expand();
    RoundTrip::StandOff(20, 1.5);
    // The load page open when the run starts: its edits are committed.
    t.form->CategoryPanel7->expand();
    RoundTrip::Characteristic();
}
void CharacteristicLoadsTaken(RoundTrip& t, const RunRecord& r)
{
    // 1.35 x 3 + 1.5 x 4 kN on every profile.
    EXPECT_FLOAT_EQ(t.ds().KraftN[t.ds().Schienenprofil][1], 10.05f);
    EXPECT_FLOAT_EQ(t.ds().KraftVy[1], 10.05f);
    EXPECT_TRUE(r.channel.contains(" 49/30-")) << r.channel.toStdString();
    EXPECT_TRUE(r.bolt.contains("M16x")) << r.bolt.toStdString();
}

void DenseStandardLength(RoundTrip& t)
{
    RoundTrip::StandardLength(1050);
    RoundTrip::Choose(Form03_Beton->CB_Beton, 0); // C12/15
    Form04_Bewehrung->RB_Dicht->setChecked(true);
    RoundTrip::EdgeC11(100);
    RoundTrip::Choose(Form07_Belastung->CB_Lasttyp, 1); // load pair
    RoundTrip::Cell(1, 1, 9, 2);
    RoundTrip::Cell(2, 1, 3, 2);
    RoundTrip::Supplementary("10", 1);
    (void)t;
}

// Fifty loads through the add button, each at a position and with forces of
// its own. The add button puts a load halfway between the last one and the
// channel end; the positions typed here lie below all of those, so the
// grid's sort by position keeps rows 1..r in place while they are typed.
void AnyLoads(int count, double spacing)
{
    RoundTrip::Choose(Form07_Belastung->CB_Lasttyp, 3);
    while (Form07_Belastung->StrGrid->RowCount() - 1 < count) Form07_Belastung->BitBtn_HinzufugenClick();
    for (int r = 1; r <= count; ++r) RoundTrip::Cell(4, r, 80 + (r - 1) * spacing, 0);
    for (int r = 1; r <= count; ++r) {
        RoundTrip::Cell(1, r, 1 + r % 4, 2);
        RoundTrip::Cell(2, r, r % 3, 2);
    }
}

// Four continuous loads 60 mm apart, N 3 / Vy -2, sliding 310 mm on a
// standard 850 mm channel in C20/25, 200 mm thick, with all four edges and
// the second calculation option.
void SlidingContinuousLoads(RoundTrip&)
{
    RoundTrip::StandardLength(850);
    TForm03_Beton* f3 = Form03_Beton;
    RoundTrip::ChooseText(f3->CB_Beton, "C20/25");
    RoundTrip::Type(f3->E_BetonDicke, "200", [f3] { f3->E_BetonDickeExit(); });
    RoundTrip::Edges(120, 180, 90, 300);
    RoundTrip::ContinuousLoads(4, 60, 3, -2);
    RoundTrip::Sliding(310);
    FormOptionStWerte->RB_Options2->click();
}

// A bracket of variant 1 or 2 with its sliding tolerance ticked and typed.
template <class Page>
void CentredBracketSliding(RoundTrip& t, void (TForm00_Haupt::*variant)(), Page* page, int tolerance)
{
    (t.form.get()->*variant)();
    RoundTrip::UserLength(1000);
    page->ChB_Kon_Dx->setChecked(true);
    RoundTrip::Type(page->E_Kon_Dx, QString::number(tolerance), [page] { page->E_Kon_DxExit(); });
}

const RoundTripPosition kPositions[] = {
    {"SlidingContinuousLoads", "de_DE", SlidingContinuousLoads,
     [](RoundTrip& t, const RunRecord&) {
         // The group, first load at (850 - 180) / 2 = 335 mm, slides 310 mm
         // at most: the worst position lies within 25..645 and on the channel.
         const DesignState& d = t.ds();
         EXPECT_EQ(d.CalcOption, 2);
         EXPECT_GE(d.LoadX[1], 25.0f);
         EXPECT_LE(d.LoadX[4], 825.0f);
     },
     [](RoundTrip&) {
         // The radio buttons still show the last choice: choose it anew.
         FormOptionStWerte->RB_Options1->click();
         FormOptionStWerte->RB_Options2->click();
     }},
    {"CharacteristicEntryDecimalComma", "de_DE", CharacteristicEntry, CharacteristicLoadsTaken},
    {"CharacteristicEntryDecimalPoint", "C", CharacteristicEntry, CharacteristicLoadsTaken},
    {"CharacteristicFactorsTyped", "de_DE",
     [](RoundTrip&) {
         RoundTrip::Characteristic();
         TForm07_Belastung* f7 = Form07_Belastung;
         RoundTrip::Type(f7->E_WertYG, RoundTrip::Num(1.2, 2), [f7] { f7->E_WertYGExit(); });
         RoundTrip::Type(f7->E_WertYQ, RoundTrip::Num(1.6, 2), [f7] { f7->E_WertYQExit(); });
     },
     [](RoundTrip& t, const RunRecord&) {
         EXPECT_FLOAT_EQ(t.ds().KraftN[t.ds().Schienenprofil][1], 1.2f * 3 + 1.6f * 4);
     }},
    {"StandardLengthAllChannelsDenseSupplementary", "de_DE", DenseStandardLength,
     [](RoundTrip&, const RunRecord& r) { EXPECT_TRUE(r.channel.endsWith(" 54/33-1050-5A-")) << r.channel.toStdString(); }},
    {"StandardLengthAllChannelsPoint", "C", DenseStandardLength, nullptr},
    {"UserLengthAllChannels", "C",
     [](RoundTrip&) {
         RoundTrip::UserLength(1250);
         RoundTrip::Choose(Form07_Belastung->CB_Lasttyp, 2); // continuous loads
     },
     nullptr},
    {"UserLengthTypedAnchorCount", "de_DE",
     [](RoundTrip&) {
         RoundTrip::UserLength(1250);
         TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
         f2->ChB_AnzahlAnker->setChecked(true);
         RoundTrip::Type(f2->E_AnzahlAnker, "7", [f2] { f2->E_AnzahlAnkerExit(); });
     },
     nullptr},
    {"OneProfileStainlessFixedBolt", "de_DE",
     [](RoundTrip&) {
         TForm02_SchieneSchraube* f2 = Form02_SchieneSchraube;
         RoundTrip::Choose(f2->CB_Material, 1);
         RoundTrip::Choose(f2->CB_Schienenprofil, 3);
         RoundTrip::ChooseText(f2->CB_Durchmesser, "M12");
         RoundTrip::Fixture(15);
         RoundTrip::StandardLength(550);
     },
     nullptr},
    {"EdgeReinforcementAtAnchors", "de_DE",
     [](RoundTrip&) {
         RoundTrip::EdgeC11(120);
         RoundTrip::Choose(Form06_Randbewehrung->CB_RandBewehrung, 2);
         RoundTrip::Choose(Form03_Beton->CB_Beton, 2);
     },
     nullptr},
    {"BothReinforcements", "C",
     [](RoundTrip&) {
         RoundTrip::EdgeC11(150);
         RoundTrip::Supplementary("12", 0);
         RoundTrip::Choose(Form06_Randbewehrung->CB_RandBewehrung, 1);
         Form04_Bewehrung->RB_Dicht->setChecked(true);
     },
     nullptr},
    {"FiftyLoads", "de_DE",
     [](RoundTrip&) {
         RoundTrip::StandardLength(6050);
         AnyLoads(50, 58);
     },
     [](RoundTrip& t, const RunRecord&) {
         EXPECT_EQ(t.ds().AnzahlLast, 50);
         EXPECT_EQ(t.ds().KraftN[t.ds().Schienenprofil][50], 3.0f);
         for (int k = 1; k <= 50; ++k)
             EXPECT_EQ(Form07_Belastung->StrGrid->Cells(4, k), RoundTrip::Num(80 + (k - 1) * 58, 0)) << k;
     }},
    {"SlabTopBracket", "de_DE", [](RoundTrip& t) { t.form->KonsoleV1Click(); }, nullptr},
    {"SlabEdgeBracket", "C", [](RoundTrip& t) { t.form->KonsoleV2Click(); }, nullptr},
    {"GeneralBracket", "de_DE", [](RoundTrip& t) { t.form->KonsoleV3Click(); }, nullptr},
    {"GeneralBracketStandardLength", "de_DE",
     [](RoundTrip& t) {
         t.form->KonsoleV3Click();
         RoundTrip::StandardLength(1050);
         RoundTrip::Choose(Form03_Beton->CB_Beton, 0);
         Form04_Bewehrung->RB_Dicht->setChecked(true);
         RoundTrip::EdgeC11(100);
         RoundTrip::Supplementary("10", 1);
     },
     nullptr},
    {"SlabTopBracketSliding", "de_DE",
     [](RoundTrip& t) { CentredBracketSliding(t, &TForm00_Haupt::KonsoleV1Click, Form09_1_Konsolenabmessungen, 30); },
     nullptr},
    {"SlabEdgeBracketSliding", "C",
     [](RoundTrip& t) { CentredBracketSliding(t, &TForm00_Haupt::KonsoleV2Click, Form09_2_Konsolenabmessungen, 40); },
     nullptr},
    {"GeneralBracketSliding", "de_DE",
     [](RoundTrip& t) {
         t.form->KonsoleV3Click();
         RoundTrip::UserLength(1000);
         TForm09_3_Konsolenabmessungen* p = Form09_3_Konsolenabmessungen;
         RoundTrip::Type(p->E_3_KonX, "350", [p] { p->E_3_KonXExit(); });
         p->ChB_3_Kon_Dx->setChecked(true);
         RoundTrip::Type(p->E_3_Kon_Dx, "30", [p] { p->E_3_Kon_DxExit(); });
         RoundTrip::GeneralBracketLoad(-12, 3, 110);
     },
     [](RoundTrip& t, const RunRecord&) { EXPECT_EQ(t.ds().VerschibDef, 30.0f); }},
    {"AnyLoadsSliding", "de_DE",
     [](RoundTrip&) {
         RoundTrip::UserLength(1400);
         AnyLoads(4, 120);
         RoundTrip::Sliding(40);
     },
     nullptr},
    {"PairCharacteristicSliding", "C",
     [](RoundTrip&) {
         RoundTrip::UserLength(900);
         RoundTrip::Choose(Form07_Belastung->CB_Lasttyp, 1);
         RoundTrip::Characteristic();
         RoundTrip::Sliding(120);
     },
     nullptr},
    {"EdgeStirrupsCalculatedAtAnchors", "de_DE",
     [](RoundTrip&) {
         RoundTrip::EdgeC11(120);
         RoundTrip::Choose(Form06_Randbewehrung->CB_RandBewehrung, 3);
     },
     nullptr},
    // A leg of the stirrups at the anchor typed longer than any profile
    // needs stays the leg of every profile.
    {"EdgeStirrupLegTyped", "de_DE",
     [](RoundTrip&) {
         RoundTrip::EdgeC11(120);
         RoundTrip::Choose(Form06_Randbewehrung->CB_RandBewehrung, 3);
         TForm06_Randbewehrung* f6 = Form06_Randbewehrung;
         RoundTrip::Type(f6->E_SchenkelLgQ, "400", [f6] { f6->E_SchenkelLgQExit(); });
     },
     nullptr},
    {"SupplementaryWithoutEdgeReinforcement", "de_DE",
     [](RoundTrip&) { RoundTrip::Supplementary("10", 1); }, nullptr},
    {"GeneralBracketBoltsInCompression", "C",
     [](RoundTrip& t) {
         t.form->KonsoleV3Click();
         RoundTrip::GeneralBracketLoad(60, 5, 110);
     },
     nullptr},
};

// Calculate pressed again, then the result panel, with nothing changed: the
// same result window, the same results and the same design state, bit for
// bit; the worst position of a run never becomes the start of the next.
TEST_P(RoundTrips, CalculateAgainAndTheResultPanelDesignAsTheFirstRun)
{
    Start(GetParam().locale);
    GetParam().setUp(*this);
    const RunRecord first = Design();
    const uint64_t state = RunStateFingerprint(ds());
    const RunRecord again = Design();
    ExpectSameRun(first, again);
    EXPECT_EQ(RunStateFingerprint(ds()), state) << "after Calculate again";
    const RunRecord panel = DesignFromResultPanel();
    ExpectSameRun(first, panel);
    EXPECT_EQ(RunStateFingerprint(ds()), state) << "after the result panel";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Positions, RoundTrips, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one set of inputs, one bolt designation ----------------------------------

// The standard bolt lengths and the allowed range of each profile family and
// size: the next standard length at or above fixture + stand-off + the
// profile's allowance + the bolt's nut allowance, raised into the range.
float DesignedBoltLength(const DesignState& d, int p, int size)
{
    static const float kStandard[] = {15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65,
                                      70, 75, 80, 100, 125, 150, 200, 250, 300};
    const float required = d.Anbauteildicke + d.Abstand + d.ProfileTable[p][15] + d.BoltNutTable[size][0];
    float length = 0;
    for (float l : kStandard)
        if (l >= required) {
            length = l;
            break;
        }
    // Shortest allowed length by family (profile 1; 2, 3, 7; 4, 5, 8, 9;
    // 6, 10) and size M8..M30.
    static const float kShortest[4][8] = {{0, 15, 20, 20, 0, 0, 0, 0},
                                          {0, 20, 20, 20, 30, 0, 0, 0},
                                          {0, 0, 20, 20, 20, 30, 0, 0},
                                          {0, 0, 0, 0, 0, 50, 50, 70}};
    const int family = p == 1 ? 0 : (p == 2 || p == 3 || p == 7) ? 1 : (p == 6 || p == 10) ? 3 : 2;
    return std::max(length, kShortest[family][std::clamp(size, 0, 7)]);
}

struct Designation {
    const char* size; // item of the bolt list
    int fixture;
    int standOff;     // 0: none
    bool characteristic30;
};

void PrintTo(const Designation& d, std::ostream* os) { *os << d.size << " fixture " << d.fixture; }

struct Designations : RoundTrip, ::testing::WithParamInterface<Designation> {};

TEST_P(Designations, FirstRunNextRunAndReopenedNameTheDesignedBolt)
{
    const Designation& c = GetParam();
    Start("de_DE");
    ChooseText(Form02_SchieneSchraube->CB_Durchmesser, c.size);
    Fixture(c.fixture);
    if (c.standOff > 0) StandOff(c.standOff, 1.0);
    if (c.characteristic30) {
        Choose(Form07_Belastung->CB_Lasttyp, 3); // any loads
        Characteristic();
        Cell(5, 1, 30, 2);
    }
    const RunRecord first = Design();
    const int p = ds().Schienenprofil;
    const int size = ds().Durchmesser[p];
    const float length = DesignedBoltLength(ds(), p, size);
    const QString designed = "x" + QString::number(length) + " ";
    EXPECT_TRUE(first.bolt.contains(designed)) << first.bolt.toStdString() << " wants " << designed.toStdString();
    // The length list offers 20 mm and more: a 15 mm bolt is named, not
    // offered.
    const std::string offered = "shown " + (length >= 20 ? QString::number(length).toStdString() : std::string());
    EXPECT_TRUE(std::any_of(first.shown.begin(), first.shown.end(), [&](const std::string& l) {
        return l.rfind("lengths ", 0) == 0 && l.size() >= offered.size()
               && l.compare(l.size() - offered.size(), offered.size(), offered) == 0;
    })) << "the bolt length list shows the designed length " << first.shown[first.shown.size() - 4];
    const RunRecord second = Design();
    EXPECT_EQ(second.bolt, first.bolt);
    EXPECT_EQ(second.channel, first.channel);
    ExpectSameRun(first, second);
    SaveNewOpen();
    const RunRecord reopened = Design();
    EXPECT_EQ(reopened.bolt, first.bolt);
    ExpectSameRun(first, reopened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BoltSizesAndFixtures, Designations,
                         ::testing::Values(Designation{"auto", 0, 0, true}, Designation{"auto", 10, 0, false},
                                           Designation{"auto", 25, 20, false}, Designation{"M8", 0, 0, false},
                                           Designation{"M10", 12, 0, false}, Designation{"M12", 40, 0, false},
                                           Designation{"M16", 5, 0, true}, Designation{"auto", 90, 0, false}),
                         [](const auto& info) {
                             return std::string(info.param.size) + "_" + std::to_string(info.param.fixture) + "_"
                                    + std::to_string(info.param.standOff)
                                    + (info.param.characteristic30 ? "_Ng30" : "");
                         });

// ---- bracket bolts pressed onto the concrete --------------------------------------

struct CompressedBolts : RoundTrip {
    // Every tension utilisation of the designed range, of the bolts and of
    // the anchors, is a number of at least 0; the loads' design tension too.
    void ExpectNoNegativeTension()
    {
        const DesignState& d = ds();
        for (int p = 1; p <= 10; ++p) {
            for (int k = 1; k <= d.AnzahlLast; ++k) {
                EXPECT_GE(d.KraftN[p][k], 0.0f) << p << "/" << k;
                EXPECT_GE(d.UtilBoltN[k][p], 0.0f) << p << "/" << k;
                EXPECT_GE(d.UtilLipsN[k][p], 0.0f) << p << "/" << k;
                EXPECT_GE(d.UtilInteractionBolt[p][k], 0.0f) << p << "/" << k;
            }
            for (int j = 1; j <= d.AnzahlAnker[p]; ++j) {
                EXPECT_GE(d.AnchorTension[j][p], 0.0f) << p << "/" << j;
                EXPECT_GE(d.UtilAnchorSteelN[j][p], 0.0f) << p << "/" << j;
                EXPECT_GE(d.UtilAnchorChannelN[j][p], 0.0f) << p << "/" << j;
                EXPECT_GE(d.UtilPulloutN[j][p], 0.0f) << p << "/" << j;
                EXPECT_GE(d.UtilConeN[j][p], 0.0f) << p << "/" << j;
            }
        }
        // No negative utilisation or tension among the shown values.
        const QRegularExpression negative(QStringLiteral("\\|-\\d|= -\\d"));
        for (const std::string& line : shownInWindow)
            EXPECT_FALSE(QString::fromStdString(line).contains(negative)) << line;
    }
    bool SomeBracketBoltPressed() const
    {
        const DesignState& d = form->ds;
        for (int k = 1; k <= d.AnzahlLast; ++k)
            if (d.BracketBoltForces[d.Durchmesser[d.Schienenprofil]][k] < 0.0f) return true;
        return false;
    }
};

TEST_F(CompressedBolts, PressedBoltsLoadTheChannelWithNoTension)
{
    Start("de_DE");
    form->KonsoleV3Click();
    GeneralBracketLoad(60, 5, 110);
    Design();
    // The bracket analysis keeps its compressed bolts.
    EXPECT_TRUE(SomeBracketBoltPressed());
    ExpectNoNegativeTension();
    const int p = ds().Schienenprofil;
    const int size = ds().Durchmesser[p];
    for (int k = 1; k <= ds().AnzahlLast; ++k)
        EXPECT_EQ(ds().KraftN[p][k], std::max(ds().BracketBoltForces[size][k], 0.0f)) << k;
}

TEST_F(CompressedBolts, GeneralBracketDefaultsHaveNoNegativeUtilisation)
{
    Start("C");
    form->KonsoleV3Click();
    Design();
    ExpectNoNegativeTension();
}

TEST_F(CompressedBolts, BoltsAllInTensionPassUnchanged)
{
    Start("de_DE");
    form->KonsoleV3Click();
    GeneralBracketLoad(60, 0, 0);
    Design();
    const DesignState& d = ds();
    const int p = d.Schienenprofil;
    const int size = d.Durchmesser[p];
    ASSERT_GE(d.AnzahlLast, 2);
    for (int k = 1; k <= d.AnzahlLast; ++k) {
        EXPECT_GT(d.BracketBoltForces[size][k], 0.0f) << k;
        EXPECT_EQ(d.KraftN[p][k], d.BracketBoltForces[size][k]) << k;
    }
}

} // namespace
