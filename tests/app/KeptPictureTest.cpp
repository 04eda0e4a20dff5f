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
// shows the sequences strong enough to be trusted: a picture kept by a
// comparison of the records the pictures are drawn from with one input
// left out (the records of the state before with that input as it is now,
// and of the state now, compared as the tab compares them), as a picture
// that did not depend on that input would be kept, comes upon a stale
// picture in the same sequences.
#include "app/DrawingImage.h"
#include "app/FormOption.h"
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "app/NullServices.h"
#include "design/DesignState.h"
#include "design/NumberFormat.h"
#include "drawing/BracketViews.h"
#include "drawing/ChannelRedraw.h"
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
#include "widgets/VclControls.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <bit>
#include <map>
#include <tuple>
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
// The answers the pages gave to a record's questions, by question.
using PageAnswers = std::map<std::tuple<int, int, int>, QString>;
// The pages as a record of a state other than the program's sees them: it
// sets nothing there, and a question answered before (`given`) gets that
// answer again, as the pages gave it when that state was the program's;
// the answers to the other questions are noted in `asked`.
class ReadOnlyPages final : public PageServices {
public:
    ReadOnlyPages(PageServices& pages, const PageAnswers* given, PageAnswers* asked)
        : pages_(pages), given_(given), asked_(asked)
    {
    }
    int ItemIndex(ListId list) const override
    {
        return answer(0, static_cast<int>(list), 0, [&] { return QString::number(pages_.ItemIndex(list)); }).toInt();
    }
    void SetItemIndex(ListId, int) override {}
    QString Text(ListId list) const override
    {
        return answer(1, static_cast<int>(list), 0, [&] { return pages_.Text(list); });
    }
    QString ItemText(ListId list, int index) const override
    {
        return answer(2, static_cast<int>(list), index, [&] { return pages_.ItemText(list, index); });
    }
    void SetText(ListId, const QString&) override {}
    void ClearItems(ListId) override {}
    void AddItem(ListId, const QString&) override {}
    bool IsChecked(CheckId box) const override
    {
        return answer(3, static_cast<int>(box), 0, [&] { return QString::number(pages_.IsChecked(box)); }).toInt();
    }
    void SetChecked(CheckId, bool) override {}
    void SetText(EditId, const QString&) override {}
    QString CubeText() const override { return answer(4, 0, 0, [&] { return pages_.CubeText(); }); }
    QString CubeUnitText() const override { return answer(5, 0, 0, [&] { return pages_.CubeUnitText(); }); }
    void ClearPageInitialised(PageId) override {}
    void ShowResultWindow() override {}

private:
    QString answer(int kind, int control, int index, const std::function<QString()>& ask) const
    {
        const auto question = std::make_tuple(kind, control, index);
        if (given_)
            if (const auto it = given_->find(question); it != given_->end()) return it->second;
        QString a = ask();
        if (asked_) (*asked_)[question] = a;
        return a;
    }
    PageServices& pages_;
    const PageAnswers* given_;
    PageAnswers* asked_;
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
        const DrawingArea area = drawingArea();
        const float w = static_cast<float>(area.size.width()), h = static_cast<float>(area.size.height());
        freshPictures = std::make_unique<PictureCache>();
        return bracket() ? RenderBracketViews(*copy, quiet.pages, w, h, LabelTextExtent, *freshPictures, area.bars).image
                         : RenderChannelViews(*copy, quiet.pages, w, h, LabelTextExtent, *freshPictures, area.bars).image;
    }
    // The last fresh picture with what it left: its labels and the place of
    // the bracket's section.
    std::unique_ptr<PictureCache> freshPictures;

    // Whether the pointer and the clicks find on the tab in use the labels
    // of the fresh picture (and, on the bracket tab, its section where it
    // stands): else what the kept picture left is not the drawing of the
    // state either.
    bool findsTheLabelsOfTheFreshPicture() const
    {
        const PictureOutputs& shown = (bracket() ? form->bracketPictures() : form->channelPictures()).outputs();
        const PictureOutputs& fresh = freshPictures->outputs();
        if (!(shown.labels.live == fresh.labels.live)) return false;
        for (std::size_t i = 0; i < kLabelEntries; ++i) {
            if (shown.labels.live[i] != 1) continue;
            if (shown.labels.texts[i] != fresh.labels.texts[i]) return false;
            for (std::size_t k = 0; k < kLabelSlots; ++k)
                if (std::bit_cast<uint32_t>(shown.labels.rects[i][k]) != std::bit_cast<uint32_t>(fresh.labels.rects[i][k]))
                    return false;
        }
        return !bracket() || shown.sectionDrawn == fresh.sectionDrawn;
    }
    DrawingArea drawingArea() const { return bracket() ? form->bracketDrawingArea() : form->channelDrawingArea(); }
    // The record the tab in use draws a picture of `state` on `area` from;
    // the program hears nothing of it.
    void record(const DesignState& state, const DrawingArea& area, PictureInputs& into,
                const PageAnswers* given = nullptr, PageAnswers* asked = nullptr)
    {
        auto copy = std::make_unique<DesignState>(state);
        QuietShell shell;
        NullDrawingServices drawing;
        NullView3DServices view3d;
        QuietReport report;
        ReadOnlyPages pages(form->services().pages, given, asked);
        Services quiet{pages, shell, drawing, view3d, report};
        if (copy->KonBerJ > 0) DeriveBracketPicture(*copy, quiet.pages, area, LabelTextExtent, into);
        else DeriveChannelPicture(*copy, quiet.pages, area, LabelTextExtent, into);
    }

    // An input left out of what a picture depends on: the part of the state
    // it is (taken from the state now into the state of the kept picture),
    // the area, the separator, or the answers of the pages (which speak the
    // language).
    struct LeftOut {
        const char* name;
        std::function<void(DesignState& kept, const DesignState& now)> state;
        bool area = false, separator = false, pages = false;
    };
    // The picture a tab would keep with `leftOut` out of its comparison:
    // the state, area, separator and answers of the pages it was drawn
    // from, and its pixels.
    struct BlindlyKept {
        std::unique_ptr<DesignState> state;
        DrawingArea area;
        QChar separator;
        PageAnswers pages;
        bool bracket = false;
        QImage picture;
    };
    const LeftOut* leftOut = nullptr;
    std::optional<BlindlyKept> blindlyKept;
    // The picture shown by a tab that keeps it when the records of the kept
    // picture, with the input left out as it is now, and of the state now
    // are equal; `fresh` is the drawing of the state now.
    QImage shownWithInputLeftOut(const QImage& fresh)
    {
        const DesignState& now = form->ds;
        const DrawingArea area = drawingArea();
        PictureInputs recordNow;
        PageAnswers pagesNow;
        record(now, area, recordNow, nullptr, &pagesNow);
        if (blindlyKept && blindlyKept->bracket == bracket()) {
            BlindlyKept& k = *blindlyKept;
            auto before = std::make_unique<DesignState>(*k.state);
            leftOut->state(*before, now);
            PictureInputs recordBefore;
            record(*before, leftOut->area ? area : k.area, recordBefore, leftOut->pages ? nullptr : &k.pages);
            if (!leftOut->separator) recordBefore.separator = k.separator;
            if (recordBefore == recordNow) return k.picture;
        }
        blindlyKept = BlindlyKept{std::make_unique<DesignState>(now), area, recordNow.separator,
                                  std::move(pagesNow), bracket(), fresh};
        return fresh;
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
    // events are handled, the picture shown must be the fresh one and the
    // labels the pointer finds those the fresh one drew.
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
            const QImage fresh = freshPicture();
            for (const bool kept : {false, true}) {
                if (kept && !leftOut) continue;
                const QImage shown = kept ? shownWithInputLeftOut(fresh) : imageInUse()->image();
                if (shown == fresh) continue;
                return {n, true,
                        std::string(kept ? "the picture kept with " + std::string(leftOut->name) + " left out"
                                         : "the picture shown")
                            + " is not the drawing of the state: shown " + std::to_string(shown.width()) + "x"
                            + std::to_string(shown.height()) + ", fresh " + std::to_string(fresh.width()) + "x"
                            + std::to_string(fresh.height()) + (bracket() ? " (bracket tab)" : " (drawing tab)")};
            }
            if (!findsTheLabelsOfTheFreshPicture())
                return {n, true,
                        std::string("the labels found are not those of the drawing of the state")
                            + (bracket() ? " (bracket tab)" : " (drawing tab)")};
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

// The pictures a comparison of the records keeps, with nothing left out,
// are the drawings of the state as well: a stale picture that comparison
// comes upon with an input left out is that input's.
TEST_F(RandomChanges, EveryPictureShownIsTheDrawingOfTheState)
{
    const LeftOut nothing{"nothing", [](DesignState&, const DesignState&) {}};
    leftOut = &nothing;
    for (const unsigned seed : kSeeds) {
        blindlyKept.reset();
        const Outcome out = run(seed, kSteps);
        ASSERT_EQ(out.step, 0) << "seed " << seed << ", after step " << out.step << ": " << out.what
                               << lastSteps(out.step);
    }
}

void Nothing(DesignState&, const DesignState&) {}

// Those fields of the state now taken into the state kept.
template <auto... Fields>
void Taking(DesignState& kept, const DesignState& now)
{
    ((kept.*Fields = now.*Fields), ...);
}

const RandomChanges::LeftOut kLeftOut[] = {
    {"the drawing area", Nothing, true},
    {"the decimal separator", Nothing, false, true},
    {"the view mode", Taking<&DesignState::CurrentViewMode>},
    {"the load table",
     Taking<&DesignState::KraftX1, &DesignState::KraftN, &DesignState::KraftVy, &DesignState::KraftVx,
            &DesignState::LastNg, &DesignState::LastNq, &DesignState::LastVyg, &DesignState::LastVyq,
            &DesignState::LastVxg, &DesignState::LastVxq>},
    {"the member thickness", Taking<&DesignState::BetonDicke>},
    // The language, the texts it brings into the state and those of the
    // pages.
    {"the language",
     [](DesignState& kept, const DesignState& now) {
         kept.Language = now.Language;
         ApplyDesignStateTexts(kept, now.Language);
     },
     false, false, true},
    {"the bracket forces", Taking<&DesignState::KonNd, &DesignState::KonVyd, &DesignState::KonVxd>},
    // The variant and what choosing it sets: the bracket's bolts and height,
    // the loads the bolts are, results no longer valid.
    {"the bracket variant",
     Taking<&DesignState::KonBerJ, &DesignState::KonBoltAnz, &DesignState::KonBoltX, &DesignState::KonH,
            &DesignState::KonAz, &DesignState::Lasttyp, &DesignState::AnzahlLast, &DesignState::Lastabst,
            &DesignState::ResultsValid>},
    {"the sliding range", Taking<&DesignState::VerschibDefEnable, &DesignState::VerschibDef>},
};

class RandomChangesWithAnInputLeftOut : public RandomChanges,
                                        public ::testing::WithParamInterface<RandomChanges::LeftOut> {};

TEST_P(RandomChangesWithAnInputLeftOut, ComeUponAStalePicture)
{
    leftOut = &GetParam();
    Outcome out;
    for (const unsigned seed : kSeeds) {
        blindlyKept.reset();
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
                         [](const ::testing::TestParamInfo<RandomChanges::LeftOut>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace
