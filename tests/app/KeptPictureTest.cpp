// A drawing tab keeps its picture when what the drawing read is unchanged.
// That holds only while the comparison takes in everything the drawing
// reads: long random sequences of changes, through the program's own
// handlers, over every input the drawing reads (the page values, the load
// grid and the sliding range, the positions added, chosen, renamed and
// removed, New and Open, design runs, the options, the language, the number
// format, the window's size, zoom, view mode, a click into the picture, a
// hover, the bracket variants, their dimensions, forces, sliding tolerance
// and bolt grid), and after each step the picture the tab in use shows
// is, pixel for pixel, the one a drawing of the state makes on its own.
//
// The sequences are drawn from fixed seeds: a failure names the seed and
// the steps that led to it, and runs again the same way. The second test
// shows the sequences strong enough to be trusted: with one part of what
// the drawing reads left out of the comparison, as a forgotten input would
// be, the same sequences come upon a stale picture.
#include "app/DrawingImage.h"
#include "app/FormOption.h"
#include "app/MainWindow.h"
#include "app/NullServices.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/DrawingInputs.h"
#include "drawing/PainterCanvas.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"
#include "pages/FormErgebnis.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"
#include "support/EventLoopIdle.h"
#include "support/ProgramFixture.h"
#include "tests/drawing/support/BlindSpot.h"
#include "widgets/VclControls.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace brevanto;

namespace {

// The windows a drawing made on its own reaches besides the pages: none of
// them hears of it.
class QuietShell final : public ShellServices {
public:
    void ClearMessageList() override {}
    void AddMessage(const QString&) override {}
    void SetReportCommandsEnabled(bool) override {}
    void SetCategoryPanelHeight(int, int) override {}
    void AdvanceProgress(int) override {}
    void SetAdditionalConcreteTick(bool) override {}
    void ClearOptionPagesFilled() override {}
};
class QuietReport final : public ReportServices {
public:
    void ClearPageInitialised() override {}
};

struct RandomChanges : test::ProgramFixture {
    std::mt19937 rng;
    std::vector<std::string> steps; // the steps taken so far
    std::optional<LocaleScope> numbers;
    int named = 0;   // names and files made so far
    QString project; // the project file saved last

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        // The result window of a design run shown and left with "Weiter".
        form->seams.showResultWindow = [] {
            FormErgebnis->FormShow();
            FormErgebnis->BitBtn_WeiterClick();
        };
        // The position dialogs answered as by the engineer: the new
        // position as offered, a new name for a renamed one, yes to a
        // removal.
        Form01_Projektverwaltung->showModal = [this](QWidget* d) {
            if (auto* add = qobject_cast<TForm01_PositionHinzufugen*>(d)) {
                add->FormActivate();
                add->BitBtn_PosHin_OKClick();
            } else if (auto* edit = qobject_cast<TForm01_EditPosition*>(d)) {
                edit->FormActivate();
                edit->E_PosNames->setText(QStringLiteral("Pos %1").arg(++named));
                edit->BitBtn_EditPosition_OKClick();
            } else if (auto* remove = qobject_cast<TForm01_PositionEntfernen*>(d)) {
                remove->FormActivate();
                remove->BitBtn_PosEnt_OKClick();
            }
        };
        // New and Open take files of the test's folder, without a save
        // question.
        data->seams.saveFileName = [this](const QString&, const QString&, const QString&) {
            return project = dir.filePath(QStringLiteral("p%1.qzp").arg(++named));
        };
        data->seams.openFileName = [this](const QString&, const QString&) { return project; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
        ASSERT_TRUE(test::ProcessEventsUntilIdle());
    }
    void TearDown() override
    {
        numbers.reset();
        test::ProgramFixture::TearDown();
    }

    int below(int n) { return n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0; }
    template <class T>
    const T& oneOf(std::initializer_list<T> values)
    {
        return values.begin()[below(static_cast<int>(values.size()))];
    }
    bool bracket() const { return form->ds.KonBerJ > 0; }

    // ---- the user's hands ---------------------------------------------------
    // Another entry of `list`, chosen as the user chooses it; nothing where
    // the list is disabled or holds one entry.
    bool choose(VclComboBox* list)
    {
        if (!list || !list->isEnabled() || list->count() < 2) return false;
        int item = below(list->count() - 1);
        if (item >= list->currentIndex()) ++item;
        list->setCurrentIndex(item);
        if (list->OnChange) list->OnChange();
        return true;
    }
    bool toggle(QAbstractButton* box)
    {
        if (!box || !box->isEnabled()) return false;
        box->click();
        return true;
    }
    // `text` typed into `edit` and the edit left.
    bool type(QLineEdit* edit, const QString& text, const std::function<void()>& exit)
    {
        if (!edit || !edit->isEnabled() || edit->isReadOnly()) return false;
        edit->setText(text);
        exit();
        return true;
    }
    bool typeNumber(QLineEdit* edit, std::initializer_list<int> values, const std::function<void()>& exit)
    {
        return type(edit, QString::number(oneOf(values)), exit);
    }
    // A click into column `column` of a position's node in the position
    // list (0 chooses it, 2 removes it); nothing with one position alone.
    bool clickPosition(int column)
    {
        const int rows = Form01_Projektverwaltung->StrGrid.RowCount();
        if (rows < 3) return false;
        Form01_Projektverwaltung->VST_Form01ColumnClick(column, 1 + below(rows - 1));
        return true;
    }
    // One of the main window's commands.
    void call(std::initializer_list<void (TForm00_Haupt::*)()> commands) { (form->*oneOf(commands))(); }
    // The pointer anywhere on the picture of the tab in use, released there
    // (a click) or moved there.
    void pointAtThePicture(bool click)
    {
        const QSize s = imageInUse()->image().size();
        const QPoint at(below(std::max(1, s.width())), below(std::max(1, s.height())));
        if (click && bracket()) form->Image2MouseUp(Qt::LeftButton, Qt::NoButton, at);
        else if (click) form->Image1MouseUp(Qt::LeftButton, Qt::NoButton, at);
        else if (bracket()) form->Image2MouseMove(at);
        else form->Image1MouseMove(at);
    }

    struct Step {
        const char* name;
        std::function<bool(RandomChanges&)> apply; // false: not open to the user now
    };
    static const std::vector<Step>& Steps();

    // ---- the pictures --------------------------------------------------------
    // The dimension page of bracket variant 1 or 2.
    TForm09_KonsolenabmessungenBase* dimensionPage() const
    {
        return form->ds.KonBerJ == 1 ? static_cast<TForm09_KonsolenabmessungenBase*>(Form09_1_Konsolenabmessungen)
                                     : Form09_2_Konsolenabmessungen;
    }
    DrawingImage* imageInUse() const { return bracket() ? form->Image2 : form->Image1; }
    // The picture a drawing of the state makes on its own, on the area the
    // tab in use has now; the program hears nothing of it.
    QImage freshPicture()
    {
        auto copy = std::make_unique<DesignState>(form->ds);
        QuietShell shell;
        NullDrawingServices drawing;
        NullView3DServices view3d;
        QuietReport report;
        Services quiet{form->services().pages, shell, drawing, view3d, report};
        const DrawingArea area = bracket() ? form->bracketDrawingArea() : form->channelDrawingArea();
        const float w = static_cast<float>(area.size.width()), h = static_cast<float>(area.size.height());
        return bracket() ? RenderBracketViews(*copy, quiet, w, h, LabelTextExtent, area.bars).image
                         : RenderChannelViews(*copy, quiet, w, h, LabelTextExtent, area.bars).image;
    }

    // Where a sequence stopped: the number of the step after which it
    // stopped (0: it ran to its end), whether a stale picture stopped it
    // (else the window did not settle), and what was seen.
    struct Outcome {
        int step = 0;
        bool stalePicture = false;
        std::string what;
    };
    // Runs `count` random steps drawn from `seed`; after each, once the
    // events are handled, the picture shown must be the fresh one.
    Outcome run(unsigned seed, int count)
    {
        rng.seed(seed);
        steps.clear();
        const std::vector<Step>& all = Steps();
        for (int n = 1; n <= count; ++n) {
            const Step* step = nullptr;
            for (int tries = 0; tries < 20 && !step; ++tries) {
                const Step& s = all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
                if (s.apply(*this)) step = &s;
            }
            steps.push_back(step ? step->name : "nothing open");
            if (!test::ProcessEventsUntilIdle())
                return {n, false, "the window did not come to rest"};
            if (!imageInUse()->isVisible())
                return {n, false, "the tab in use is not on screen"};
            const QImage shown = imageInUse()->image();
            const QImage fresh = freshPicture();
            if (shown == fresh) continue;
            return {n, true,
                    "the picture shown is not the drawing of the state: shown " + std::to_string(shown.width()) + "x"
                        + std::to_string(shown.height()) + ", fresh " + std::to_string(fresh.width()) + "x"
                        + std::to_string(fresh.height()) + (bracket() ? " (bracket tab)" : " (drawing tab)")};
        }
        return {};
    }
    // The last steps up to step `n`, for the failure message.
    std::string lastSteps(int n) const
    {
        std::string s;
        for (int i = std::max(1, n - 8); i <= n && i <= static_cast<int>(steps.size()); ++i)
            s += "\n  " + std::to_string(i) + ": " + steps[static_cast<std::size_t>(i - 1)];
        return s;
    }
};

const std::vector<RandomChanges::Step>& RandomChanges::Steps()
{
    using R = RandomChanges;
    static const std::vector<Step> steps = {
        // The channel page.
        {"channel profile", [](R& r) { return r.choose(Form02_SchieneSchraube->CB_Schienenprofil); }},
        {"channel material", [](R& r) { return r.choose(Form02_SchieneSchraube->CB_Material); }},
        {"standard length", [](R& r) { return r.choose(Form02_SchieneSchraube->CB_Lange); }},
        {"length kind", [](R& r) { return r.choose(Form02_SchieneSchraube->CB_TypLange); }},
        {"typed length",
         [](R& r) {
             return r.typeNumber(Form02_SchieneSchraube->E_Lange, {150, 250, 475, 1200, 3000},
                                 [] { Form02_SchieneSchraube->E_LangeExit(); });
         }},
        {"bolt size", [](R& r) { return r.choose(Form02_SchieneSchraube->CB_Durchmesser); }},
        {"stand-off tick", [](R& r) { return r.toggle(Form02_SchieneSchraube->ChB_AbstMont); }},
        {"stand-off",
         [](R& r) {
             return r.typeNumber(Form02_SchieneSchraube->E_Abstand, {5, 20, 60},
                                 [] { Form02_SchieneSchraube->E_AbstandExit(); });
         }},
        // The concrete page.
        {"concrete class", [](R& r) { return r.choose(Form03_Beton->CB_Beton); }},
        {"member thickness",
         [](R& r) {
             return r.typeNumber(Form03_Beton->E_BetonDicke, {100, 160, 240, 400, 2500},
                                 [] { Form03_Beton->E_BetonDickeExit(); });
         }},
        {"cover",
         [](R& r) {
             return r.typeNumber(Form03_Beton->E_BetonDeckung, {15, 25, 50, 90},
                                 [] { Form03_Beton->E_BetonDeckungExit(); });
         }},
        {"edge tick",
         [](R& r) {
             TForm03_Beton* f = Form03_Beton;
             return r.toggle(r.oneOf<QAbstractButton*>(
                 {f->ChB_Randabstand1, f->ChB_Randabstand2, f->ChB_Randabstand3, f->ChB_Randabstand4}));
         }},
        {"edge distance",
         [](R& r) {
             TForm03_Beton* f = Form03_Beton;
             const int edge = r.below(4);
             QLineEdit* edits[] = {f->E_Randabstand1, f->E_Randabstand2, f->E_Randabstand3, f->E_Randabstand4};
             const std::function<void()> exits[] = {[f] { f->E_Randabstand1Exit(); },
                                                     [f] { f->E_Randabstand2Exit(); },
                                                     [f] { f->E_Randabstand3Exit(); },
                                                     [f] { f->E_Randabstand4Exit(); }};
             return r.typeNumber(edits[edge], {40, 75, 150, 600, 2000}, exits[edge]);
         }},
        // The reinforcement pages.
        {"supplementary reinforcement", [](R& r) { return r.toggle(Form05_Zulagebewehrung->ChB_Zbewehrung); }},
        {"supplementary bar", [](R& r) { return r.choose(Form05_Zulagebewehrung->CB_DurchmesBug); }},
        {"stirrup shape", [](R& r) { return r.choose(Form05_Zulagebewehrung->CB_Bugelform); }},
        {"edge reinforcement", [](R& r) { return r.choose(Form06_Randbewehrung->CB_RandBewehrung); }},
        {"edge stirrup kind",
         [](R& r) {
             TForm06_Randbewehrung* f = Form06_Randbewehrung;
             QAbstractButton* b = f->RB_SteckerBu->isChecked() ? static_cast<QAbstractButton*>(f->RB_GeschloseneBu)
                                                               : f->RB_SteckerBu;
             return r.toggle(b);
         }},
        {"edge stirrup shape", [](R& r) { return r.choose(Form06_Randbewehrung->CB_Bugelform2); }},
        // The load page and its grid.
        {"load arrangement", [](R& r) { return r.choose(Form07_Belastung->CB_Lasttyp); }},
        {"design or characteristic loads", [](R& r) { return r.toggle(Form07_Belastung->ChB_Bemes); }},
        {"load count",
         [](R& r) {
             return r.typeNumber(Form07_Belastung->E_AnzahlLast, {1, 2, 3, 6},
                                 [] { Form07_Belastung->E_AnzahlLastExit(); });
         }},
        {"load spacing",
         [](R& r) {
             return r.typeNumber(Form07_Belastung->E_Lastabst, {1, 20, 60, 150},
                                 [] { Form07_Belastung->E_LastabstExit(); });
         }},
        {"load grid cell",
         [](R& r) {
             StringGrid* grid = Form07_Belastung->StrGrid;
             if (!grid->isEnabled() || grid->RowCount() < 2) return false;
             const int row = 1 + r.below(grid->RowCount() - 1), col = 1 + r.below(grid->ColCount() - 1);
             grid->SetCells(col, row, QString::number(r.oneOf({0, 1, 3, 12, 45, 140})));
             grid->SetCol(col);
             grid->SetRow(row);
             Form07_Belastung->CommitGridCell();
             return true;
         }},
        {"sliding range tick", [](R& r) { return r.toggle(Form07_Belastung->ChB_VerschibDef); }},
        {"sliding range",
         [](R& r) {
             return r.typeNumber(Form07_Belastung->E_VerschibDef, {0, 5, 40, 200},
                                 [] { Form07_Belastung->E_VerschibDefExit(); });
         }},
        {"load added",
         [](R&) {
             QPushButton* add = Form07_Belastung->BitBtn_Hinzufugen;
             if (!add->isEnabled() || Form07_Belastung->StrGrid->RowCount() > 8) return false;
             Form07_Belastung->BitBtn_HinzufugenClick();
             return true;
         }},
        // The positions of the project.
        {"position added",
         [](R&) {
             if (Form01_Projektverwaltung->StrGrid.RowCount() > 4) return false;
             Form01_Projektverwaltung->VST_Form01ColumnClick(2, 0);
             Form01_Projektverwaltung->VST_Form01ColumnClick(0, Form01_Projektverwaltung->StrGrid.RowCount() - 1);
             return true;
         }},
        {"position renamed",
         [](R& r) {
             const int rows = Form01_Projektverwaltung->StrGrid.RowCount();
             if (rows < 2) return false;
             Form01_Projektverwaltung->VST_Form01ColumnDblClick(1 + r.below(rows - 1));
             return true;
         }},
        {"position removed",
         [](R& r) { return r.clickPosition(2); }},
        // The project: a new one, and the one in hand saved and opened again.
        {"new project", [](R& r) { r.form->SpBtn_PrjNewClick(); return true; }},
        {"project saved and opened",
         [](R& r) {
             r.form->SpBtn_SaveAsClick();
             r.form->SpBtn_PrjOpenClick();
             return true;
         }},
        // Design runs, which may find the position passing or failing (or
        // refuse to compute a first load without a force).
        {"design run", [](R& r) { r.form->SpBtn_CalcClick(); return true; }},
        {"position chosen",
         [](R& r) { return r.clickPosition(0); }},
        // The options window and the language.
        {"additional concrete classes",
         [](R& r) {
             FormOption->show();
             FormOption->FormActivate();
             const bool done = r.toggle(FormOptionStWerte->ChB_zusBeton);
             FormOption->hide();
             return done;
         }},
        {"language",
         [](R& r) {
             r.call({&TForm00_Haupt::Deutsch1Click, &TForm00_Haupt::English1Click, &TForm00_Haupt::Chinesisch1Click});
             return true;
         }},
        // The user's number format changed (a decimal comma or point), which
        // the labels follow; the window is painted again.
        {"number format",
         [](R& r) {
             const bool comma = DecimalSeparator() == QLatin1Char(',');
             r.numbers.reset();
             r.numbers.emplace(comma ? "C" : "de_DE");
             r.form->update();
             return true;
         }},
        // The window and the views.
        {"window size",
         [](R& r) {
             if (r.below(4) == 0) {
                 r.form->showMaximized();
             } else {
                 r.form->showNormal();
                 r.form->resize(1024 + r.below(577), 768 + r.below(233));
             }
             return true;
         }},
        {"zoom in", [](R& r) { r.form->SpBtn_ZoomIn->click(); return true; }},
        {"zoom out", [](R& r) { r.form->SpBtn_ZoomOut->click(); return true; }},
        {"one view after the other", [](R& r) { r.form->SpBtn_Einz->click(); return true; }},
        {"all views", [](R& r) { r.form->SpBtn_Drei->click(); return true; }},
        {"click into the picture",
         [](R& r) {
             r.pointAtThePicture(true);
             return true;
         }},
        // A label highlighted under the pointer, then the window painted.
        {"hover and paint",
         [](R& r) {
             r.pointAtThePicture(false);
             r.form->update();
             return true;
         }},
        // The bracket variants and the bracket pages.
        // No bracket half the time: the sequences stay on both tabs.
        {"bracket variant",
         [](R& r) {
             r.call({&TForm00_Haupt::KonsoleV0Click, &TForm00_Haupt::KonsoleV0Click, &TForm00_Haupt::KonsoleV0Click,
                     &TForm00_Haupt::KonsoleV1Click, &TForm00_Haupt::KonsoleV2Click, &TForm00_Haupt::KonsoleV3Click});
             return true;
         }},
        {"bracket force",
         [](R& r) {
             TForm10_KonsolenBelastungBase* pages[] = {nullptr, Form10_1_KonsolenBelastung,
                                                       Form10_2_KonsolenBelastung, Form10_3_KonsolenBelastung};
             if (!r.bracket()) return false;
             TForm10_KonsolenBelastungBase* p = pages[r.form->ds.KonBerJ];
             const int which = r.below(3);
             VclEdit* edit = which == 0 ? p->E_Nd : which == 1 ? p->E_Vyd : p->E_Vxd;
             float DesignState::*field = which == 0 ? &DesignState::KonNd
                                         : which == 1 ? &DesignState::KonVyd
                                                      : &DesignState::KonVxd;
             return r.typeNumber(edit, {0, 2, 9, 25}, [p, edit, field] { p->ForceExit(edit, field); });
         }},
        {"bracket width",
         [](R& r) {
             TForm09_KonsolenabmessungenBase* pages[] = {nullptr, Form09_1_Konsolenabmessungen,
                                                         Form09_2_Konsolenabmessungen, nullptr};
             if (!r.bracket() || !pages[r.form->ds.KonBerJ]) return false;
             TForm09_KonsolenabmessungenBase* p = pages[r.form->ds.KonBerJ];
             return r.typeNumber(p->E_KonB, {120, 200, 320}, [p] { p->E_KonBExit(); });
         }},
        {"bracket sliding tick",
         [](R& r) {
             if (!r.bracket()) return false;
             return r.toggle(r.form->ds.KonBerJ == 3 ? Form09_3_Konsolenabmessungen->ChB_3_Kon_Dx
                                                      : r.dimensionPage()->ChB_Kon_Dx);
         }},
        {"bracket sliding tolerance",
         [](R& r) {
             if (!r.bracket()) return false;
             if (r.form->ds.KonBerJ == 3)
                 return r.typeNumber(Form09_3_Konsolenabmessungen->E_3_Kon_Dx, {0, 3, 25, 90},
                                     [] { Form09_3_Konsolenabmessungen->E_3_Kon_DxExit(); });
             TForm09_KonsolenabmessungenBase* p = r.dimensionPage();
             return r.typeNumber(p->E_Kon_Dx, {0, 3, 25, 90}, [p] { p->E_Kon_DxExit(); });
         }},
        {"bracket dimension",
         [](R& r) {
             if (!r.bracket()) return false;
             const int which = r.below(4);
             if (r.form->ds.KonBerJ == 3) {
                 TForm09_3_Konsolenabmessungen* p = Form09_3_Konsolenabmessungen;
                 VclEdit* edits[] = {p->E_3_KonX, p->E_3_KonAr1, p->E_3_KonAr2, p->E_3_KonB};
                 const std::function<void()> exits[] = {[p] { p->E_3_KonXExit(); }, [p] { p->E_3_KonAr1Exit(); },
                                                        [p] { p->E_3_KonAr2Exit(); }, [p] { p->E_3_KonBExit(); }};
                 return r.typeNumber(edits[which], {20, 60, 150, 400}, exits[which]);
             }
             TForm09_KonsolenabmessungenBase* p = r.dimensionPage();
             VclEdit* edits[] = {p->E_KonAr1, p->E_KonH, p->E_KonDS, p->E_KonAnz};
             const std::function<void()> exits[] = {[p] { p->E_KonAr1Exit(); }, [p] { p->E_KonHExit(); },
                                                    [p] { p->E_KonDSExit(); }, [p] { p->E_KonAnzExit(); }};
             return r.typeNumber(edits[which], {2, 40, 90, 250}, exits[which]);
         }},
        {"bolt grid cell",
         [](R& r) {
             if (r.form->ds.KonBerJ != 3) return false;
             StringGrid* grid = Form09_3_Konsolenabmessungen->StrGrid_3_Kon;
             if (grid->RowCount() < 2) return false;
             const int row = 1 + r.below(grid->RowCount() - 1);
             grid->SetCells(1, row, QString::number(r.oneOf({0, 30, 95, 220, 390})));
             grid->SetCol(1);
             grid->SetRow(row);
             Form09_3_Konsolenabmessungen->CommitBoltCell();
             return true;
         }},
        {"bolt added",
         [](R& r) {
             QPushButton* add = Form09_3_Konsolenabmessungen->BitBtn_3_Hinzufugen;
             if (r.form->ds.KonBerJ != 3 || !add->isEnabled()
                 || Form09_3_Konsolenabmessungen->StrGrid_3_Kon->RowCount() > 6)
                 return false;
             Form09_3_Konsolenabmessungen->BitBtn_3_HinzufugenClick();
             return true;
         }},
    };
    return steps;
}

constexpr int kSteps = 160;
constexpr unsigned kSeeds[] = {58, 4711, 90210};

TEST_F(RandomChanges, EveryPictureShownIsTheDrawingOfTheState)
{
    for (const unsigned seed : kSeeds) {
        const Outcome out = run(seed, kSteps);
        ASSERT_EQ(out.step, 0) << "seed " << seed << ", after step " << out.step << ": " << out.what
                               << lastSteps(out.step);
    }
}

// What the drawings write into the state and no drawing reads back (the
// label tables, margins and label size of the fit, the true values of what
// the cut shortened), left out with an input that they follow: the input
// alone is then what could tell the pictures apart. Left out alone they
// bring no stale picture.
void LeaveOutWhatTheDrawingsWrite(DesignState& kept, const DesignState& now)
{
    kept.LabelSize = now.LabelSize;
    kept.LabelFontHeightSmall = now.LabelFontHeightSmall;
    kept.DrawViewGapY = now.DrawViewGapY;
    kept.DrawMarginLeft = now.DrawMarginLeft;
    kept.DrawMarginRight = now.DrawMarginRight;
    kept.DrawMarginTop = now.DrawMarginTop;
    kept.DrawMarginBottom = now.DrawMarginBottom;
    kept.ChannelLabelRects = now.ChannelLabelRects;
    kept.ChannelLabelTexts = now.ChannelLabelTexts;
    kept.BracketLabelRects = now.BracketLabelRects;
    kept.BracketLabelTexts = now.BracketLabelTexts;
    kept.BracketSectionDrawn = now.BracketSectionDrawn;
    kept.RotatedLogFont = now.RotatedLogFont;
    kept.DrawnMemberDepth = now.DrawnMemberDepth;
    kept.MemberThicknessTrue = now.MemberThicknessTrue;
    kept.MemberThicknessCapped = now.MemberThicknessCapped;
    kept.EdgeDistanceTrue = now.EdgeDistanceTrue;
    kept.ScratchText = now.ScratchText;
}

// One part of what the drawings read, left out of the comparison.
struct LeftOut {
    const char* name;
    DrawnInputsBlindSpot spot;
};

const LeftOut kLeftOut[] = {
    {"the drawing area", [](DrawnInputs& kept, const DrawnInputs& now) { kept.area = now.area; }},
    {"the decimal separator", [](DrawnInputs& kept, const DrawnInputs& now) { kept.separator = now.separator; }},
    {"the view mode",
     [](DrawnInputs& kept, const DrawnInputs& now) { kept.state->CurrentViewMode = now.state->CurrentViewMode; }},
    {"the load table",
     [](DrawnInputs& kept, const DrawnInputs& now) {
         kept.state->KraftX1 = now.state->KraftX1;
         kept.state->KraftN = now.state->KraftN;
         kept.state->KraftVy = now.state->KraftVy;
         kept.state->LastNg = now.state->LastNg;
         kept.state->LastVyg = now.state->LastVyg;
     }},
    {"the member thickness",
     [](DrawnInputs& kept, const DrawnInputs& now) {
         kept.state->BetonDicke = now.state->BetonDicke;
         LeaveOutWhatTheDrawingsWrite(*kept.state, *now.state);
     }},
};

class RandomChangesWithAnInputLeftOut : public RandomChanges, public ::testing::WithParamInterface<LeftOut> {};

TEST_P(RandomChangesWithAnInputLeftOut, ComeUponAStalePicture)
{
    const test::BlindSpotScope blind(GetParam().spot);
    Outcome out;
    for (const unsigned seed : kSeeds) {
        out = run(seed, kSteps);
        if (out.step > 0) break;
    }
    // Only a stale picture counts: a window that did not settle proves
    // nothing of the comparison.
    EXPECT_TRUE(out.stalePicture) << "with " << GetParam().name
                                  << " left out of the comparison, no sequence showed a stale picture"
                                  << (out.step > 0 ? ": " + out.what + lastSteps(out.step) : std::string());
}

INSTANTIATE_TEST_SUITE_P(Inputs, RandomChangesWithAnInputLeftOut, ::testing::ValuesIn(kLeftOut),
                         [](const ::testing::TestParamInfo<LeftOut>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace
