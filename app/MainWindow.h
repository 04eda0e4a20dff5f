#pragma once
// The main window: tool bar, side bar of ten collapsible panels, the view
// tabs, the zoom column and the red message list. It holds the one design
// state of the program and carries the start-up, the window layout and
// closing.

#include "app/KeptDesigns.h"
#include "app/NullServices.h"
#include "app/Settings.h"
#include "design/DesignState.h"
#include "design/Services.h"
#include "drawing/ChannelRedraw.h"
#include "pages/PageControls.h"
#include "report/ReportWindow.h"

#include <QMargins>
#include <QVariant>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace brevanto {

class CategoryPanel;
struct ConcreteClassChange;
class DrawingImage;
class CategoryPanelGroup;
class KeyPreview;
class LabelInputOpener;
class VclListBox;
class TForm01_Projektverwaltung;
class TForm01_PositionHinzufugen;
class TForm01_EditPosition;
class TForm01_PositionEntfernen;
class TForm01_Projektdaten;
class TForm02_SchieneSchraube;
class TForm03_Beton;
class TForm04_Bewehrung;
class TForm05_Zulagebewehrung;
class TForm06_Randbewehrung;
class TForm07_Belastung;
class TForm08_Ergebnis;
class TFormErgebnis;
class TFormProgressBar;
class TFormOption;
class TFormUber;
class TFormHint;
class TFormUpdate;
class ServerDownload;
class TForm09_1_Konsolenabmessungen;
class TForm09_2_Konsolenabmessungen;
class TForm09_3_Konsolenabmessungen;
class TForm10_1_KonsolenBelastung;
class TForm10_2_KonsolenBelastung;
class TForm10_3_KonsolenBelastung;
struct PageContext;
namespace view3d {
class View3DPanel;
}

// The 3D model service of the main window, handed to the calculation before
// the viewer exists; forwards to the viewer once it is made.
class View3DForward : public View3DServices {
public:
    View3DServices* target = nullptr;
    void Clear3DModel() override
    {
        if (target) target->Clear3DModel();
    }
    void Build3DModel() override
    {
        if (target) target->Build3DModel();
    }
};

// Answers of the Yes/No/Cancel question, as the system numbers them.
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrCancel = 2;

enum class TCloseAction { caNone, caFree };

class TForm00_Haupt : public QWidget, public ShellServices, public DrawingServices {
    Q_OBJECT
public:
    // Builds the controls, loads the resource libraries from `programFolder`
    // and runs the creation handler.
    explicit TForm00_Haupt(const QString& programFolder, QWidget* parent = nullptr);
    ~TForm00_Haupt() override;

    DesignState ds{};
    Services& services() { return sv_; }
    const QString& programFolder() const { return programFolder_; }

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormKeyPress(char16_t& key);
    void FormClose(TCloseAction& action);
    void FormResize();
    void SpBtn_ExitClick();
    void Image_LogoClick();
    // DXF export (MainWindowDxf.cpp): the button asks for a file name in
    // Dxf_Pfad and exports; ExportDxf writes the drawing of the design state
    // and reports a failure in a warning box. True when the file was written.
    void SpBtn_DxfClick();
    bool ExportDxf(const QString& fileName);

    // Tool bar and menus (MainWindowCommands.cpp).
    void SpBtn_PrjNewClick();
    void SpBtn_PrjOpenClick();
    void SpBtn_SaveClick();
    void SpBtn_SaveAsClick();
    void SpBtn_KonsolenClick();
    void SpBtn_CalcClick();
    void SpBtn_PrintClick();
    void SpBtn_DocClick();
    void SpBtn_CadClick();
    void SpBtn_OptionClick();
    void SpBtn_UpdateClick();
    void SpBtn_InfoClick();
    void SpBtn_HelpClick();
    void SpBtn_WWWClick();
    void KurzformClick();
    void LangformClick();
    // The report window for a report kind, maximised and modal; refused with
    // a box saying why and what to do while there is no confirmed design
    // ("Bitte zuerst berechnen") or the inputs differ from those the last
    // design run designed.
    void OpenReport(int kind);
    // Keeps a copy of the inputs at the end of a design run that produced
    // results (forgets it otherwise); a run the result window confirmed is
    // kept as the position's design, under the rows its file held when the
    // run read them, as long as the file still holds them.
    void KeepDesignedInputs();
    // After the rows of a position came onto the pages (chosen, opened, the
    // current one removed): the position's kept design is taken up when
    // its inputs are those the design ran over, so that it shows the
    // profile that run chose and prints without another run; otherwise the
    // position stands undesigned.
    void TakeUpKeptDesign();
    // After Save wrote the current position's rows anew (from the pages and
    // the profile the design chose): a design that still holds is kept by
    // those rows.
    void KeepDesignOfRewrittenPosition();
    // A value on a page changed after a run: the loads stand where they are
    // entered again, not at the places the run found for other inputs.
    void LeaveDesignOfChangedInputs();
    // A row or an option that enters the design changed: where no design
    // stands, the one kept for the position's rows under the options now
    // stands again.
    void TakeUpDesignOfInputs();
    // The same with the rows the file holds for the position, read.
    void TakeUpDesignOfInputs(const std::optional<std::vector<QVariant>>& stored);
    // The same once a page change is written whole, by the rows its last
    // write noted.
    void TakeUpDesignOfWrittenRows();
    // Before a page writes its row: whether another program changed the
    // position's rows since the program last read or wrote them.
    void CheckRowsBeforePageWrite();
    // True while the report commands may print (after a confirmed design).
    bool ReportCommandsReady() const { return reportCommandsReady_; }
    void Dxf1Click();
    void Pdf1Click();
    void Pdf2Click();
    // True while a document or the drawings archive is being downloaded.
    bool DownloadRunning() const;

    // Bracket variants (MainWindowBracket.cpp): 0 no bracket, 1 on the slab
    // top, 2 on the slab edge, 3 general. Chosen from the menu they write the
    // position's rows of the variant and record it; run under the data
    // module's write guard (a stored variant being restored) they write
    // nothing and keep the concrete page's edges.
    void KonsoleV0Click();
    void KonsoleV1Click();
    void KonsoleV2Click();
    void KonsoleV3Click();

    // Side bar (MainWindowPanels.cpp). Expanding panel n (1..7, 9, 10) means
    // going back to editing; expanding the result panel 8 starts a design run.
    void CategoryPanelExpand(int n);
    void CategoryPanel8Expand();
    void CategoryPanel7Collapse();
    // The one start of a design run, for the calculate button and the result
    // panel: commits the open page, refuses loads outside the channel and a
    // member too thin (an error box, one redraw), else runs the design.
    // Returns false when it refused.
    bool StartDesignRun(bool fromResultPanel);

    // Puts every input page into its starting state from the design state
    // (MainWindowFill.cpp); `newProject` also empties the project data and
    // cuts the position list to its first position.
    void FillInputFormsFromState(bool newProject);
    // Step 8 of the fill: the bracket pages.
    void FillBracketPagesFromState();
    // The bracket variant command for a position's stored variant (choosing
    // a position, Open, after a removal), between the page rows and the rows
    // the variant uses.
    void ApplyStoredBracketVariant(int variant);
    // The main window's caption for the current position.
    void SetPositionCaption(const QString& caption);

    void LoadEditionLogo();
    // Writes the settings file. A failed write keeps the old file and is
    // reported once, in the interface language, naming the file and the
    // reason; the program goes on. Failures during the start are reported at
    // the end of the first show, and a further failure only after a write
    // has succeeded in between. False when the write failed.
    bool SaveSettings();
    // Assign every text of one language to the windows and the text fields
    // (MainWindowLanguage.cpp). They set texts only: lists already filled
    // keep their entries until RefreshLanguageLists.
    void ApplyTextsGerman();
    void ApplyTextsEnglish();
    void ApplyTextsChinese();
    // Language button and menu (MainWindowLanguage.cpp). The menu opens at
    // LanguageMenuPoint(); each command switches the whole interface to its
    // language, keeping the project, the position and every input.
    void SpBtn_LngClick();
    QPoint LanguageMenuPoint() const;
    void Deutsch1Click();
    void English1Click();
    void Chinesisch1Click();
    // The texts already on screen in the new language: the message list,
    // the position tree and the pages' lists, each on the entry it stood on.
    void RefreshLanguageLists();
    void LayoutMainWindow();

    // Key preview: the window sees every key first (Enter moves on).
    void setKeyPreview(bool on);
    bool keyPreview() const;

    // What the start-up and closing ask of other windows and of the user.
    // Unset functions do nothing (internet check: offline, no message).
    struct Seams {
        std::function<int(const QString& text, const QString& caption)> askYesNoCancel;
        std::function<void(const QString& text)> showMessage;
        std::function<void()> terminate;
        std::function<void()> showSplash;
        std::function<void(int language)> applyLanguageTexts;
        std::function<int()> checkInternetConnection; // 0 online, 1 offline
        std::function<void()> updateCheck;
        // The DXF save dialog opened in a folder: the chosen file, empty when
        // cancelled. The warning box: text and caption.
        std::function<QString(const QString& initialFolder)> askDxfFileName;
        std::function<void(const QString& text, const QString& caption)> showWarning;
        // Opens a web address in the browser (and, in tests, a downloaded
        // file's address in place of the desktop's program).
        std::function<void(const QString& address)> openAddress;
        // In place of the modal result window (tests press Continue in it).
        std::function<void()> showResultWindow;
        // Shows the report window, modal (tests replace it).
        std::function<void()> showReportWindow;
        // Writes a bracket variant into the position list's column 2 at the
        // current position (the position page sets it).
        std::function<void(int variant)> setPositionVariant;
        // The internet and update checks at the end of the first show, run
        // without waiting; when set, they replace the two seams above there.
        std::function<void()> startChecks;
        // Starts the program that follows this one (a restart), handing it
        // the project file that is open (empty: none on disk). It waits
        // for this program to end before it takes over.
        std::function<void(const QString& projectFile)> startSuccessor;
        // Ends the program's run at once: no window is asked to close.
        std::function<void()> exitProgram;
    } seams;

    // A restart (a stored visual style): the settings written, the program
    // that follows started with the project that is open, and this one
    // ended without the close question. Nothing is lost: the pages' values
    // are in the project file, and the scratch file stays for the next.
    void RestartProgram();
    // Ends the program without the close question (a restart, an update's
    // setup program started): the settings are written, the project file
    // stays as it is, the scratch file included.
    void EndWithoutQuestion();
    // The project file a restart handed over, opened at the end of the
    // first show; a scratch file is taken over as the unnamed project.
    void ReopenAtStart(const QString& projectFile) { reopenAtStart_ = projectFile; }

    // ShellServices
    void ClearMessageList() override;
    void AddMessage(const QString& text) override;
    void SetReportCommandsEnabled(bool enabled) override;
    void SetCategoryPanelHeight(int panel, int heightPx) override;
    void AdvanceProgress(int step) override;
    void SetAdditionalConcreteTick(bool checked) override;
    void ClearOptionPagesFilled() override;

    // DrawingServices: the drawing tab and the bracket tab are drawn here.
    // Every change of an input ends in one of them: the T-bolt loads follow
    // the bracket's inputs (a core step), then the tab is drawn.
    void RedrawChannelViews() override;
    void RedrawBracketViews() override;
    // The tabs drawn from the state as it stands, reading it only: a paint,
    // a resize, a zoom or another view mode changes no input.
    void ShowChannelPicture();
    void ShowBracketPicture();
    // The 3D model built anew where its inputs changed since its last build.
    void Follow3DInputs();
    // One redraw of the drawing tab once the events in hand are handled; a
    // resized scroll box or a tab switch asks for it, several asks give one
    // redraw.
    void RequestChannelRedraw();
    // The same for the bracket tab, and for the tab that shows the drawing
    // now (the bracket tab with a bracket, else the drawing tab).
    void RequestBracketRedraw();
    void RequestRedrawOfTabInUse();
    // The scroll box of the drawing or the bracket tab has a new size.
    void DrawingAreaResized(QWidget* box);
    // Drawing view interaction (MainWindowDrawing.cpp). Positions are the
    // images' pixels; the handlers take off the shift of a drawing that
    // reaches past the top-left corner to get canvas pixels.
    // Every paint: the client width, then the drawing tab is redrawn once
    // the events in hand are handled.
    void FormPaint();
    // Pointer over an image: the label under it is highlighted.
    void Image1MouseMove(QPoint at);
    void Image2MouseMove(QPoint at);
    // Release on an image: a left click opens the input of the label under
    // it; with all views shown a click beside the labels shows one view.
    void Image1MouseUp(Qt::MouseButton button, Qt::MouseButtons held, QPoint at);
    void Image2MouseUp(Qt::MouseButton button, Qt::MouseButtons held, QPoint at);
    // View and zoom buttons of the zoom column.
    void SpBtn_EinzClick();
    void SpBtn_DreiClick();
    void SpBtn_ZoomInClick();
    void SpBtn_ZoomOutClick();
    // A press on the frame of a drawing panel (outside its image) starts a
    // drag that scrolls the panel's box with the mouse; `at` in the panel's
    // pixels.
    void Panel_ImageMouseDown(QWidget* panel, QPoint at);
    void Panel_ImageMouseMove(QWidget* panel, QPoint at);
    void Panel_ImageMouseUp(QWidget* panel);
    // Every right-button release in any window of the program: all views
    // again, and the drawing tab redrawn.
    void AppMessageHook();
    // 3D view (MainWindow3D.cpp). Tab change: the zoom column (with the DXF
    // button) is hidden on the 3D tab. Wheel steps reaching the main window
    // scale the 3D scene, whichever tab is shown. A press on the 3D viewer
    // opens the input of the part it hit.
    void PageControl1Change(int tab);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void GLSceneViewer1Picked(const std::string& pickTag);
    view3d::View3DPanel* viewer3D() const { return viewer3D_; }
    // Redraws of the drawing tab so far, asked for by a handler, a paint or
    // the tab itself.
    int channelRedrawCount() const { return channelRedraws_; }
    // Redraws of the bracket tab so far.
    int bracketRedrawCount() const { return bracketRedraws_; }
    // Recordings of the drawing tab's views: a redraw that finds every input
    // of the last recording as it was records nothing.
    int channelRecordingCount() const { return channelPictures_.recordings(); }
    // Pictures made of the views of the drawing and bracket tabs: a redraw
    // whose views record what the picture shown was made of keeps it.
    int channelRenderCount() const { return channelPictures_.renders(); }
    int bracketRenderCount() const { return bracketPictures_.renders(); }
    // Image buffers the drawing tab's pictures took so far, and whether the
    // tabs still wait for their drawing areas to keep their sizes before
    // they prepare the buffers of the next change.
    int channelPictureBuffers() const { return channelPictures_.buffers(); }
    // The pictures the drawing and bracket tabs show, with what they left
    // besides their pixels (their labels, the bracket's section).
    const PictureCache& channelPictures() const { return channelPictures_; }
    const PictureCache& bracketPictures() const { return bracketPictures_; }
    // The room the drawing and bracket tabs fit their drawings to now.
    DrawingArea channelDrawingArea() const;
    DrawingArea bracketDrawingArea() const;
    bool picturesSettling() const { return picturesSettle_ && picturesSettle_->isActive(); }

    // Controls, by their names.
    QWidget* Panel_SpBtn;
    QToolButton *SpBtn_PrjNew, *SpBtn_PrjOpen, *SpBtn_Save, *SpBtn_SaveAs, *SpBtn_Konsolen,
        *SpBtn_Calc, *SpBtn_Print, *SpBtn_Doc, *SpBtn_Cad, *SpBtn_Option, *SpBtn_Lng,
        *SpBtn_Update, *SpBtn_Info, *SpBtn_Help, *SpBtn_WWW, *SpBtn_Exit;
    QLabel* Image_Logo;
    QLabel* L_ETA;
    QLineEdit* E_FocusAus;
    CategoryPanelGroup* Panel_Group;
    CategoryPanel *CategoryPanel1, *CategoryPanel2, *CategoryPanel3, *CategoryPanel4,
        *CategoryPanel5, *CategoryPanel6, *CategoryPanel7, *CategoryPanel8, *CategoryPanel9,
        *CategoryPanel10;
    // Side panel n, 1..10.
    CategoryPanel* categoryPanel(int n) const { return panels_.at(n); }
    QWidget* Panel_Group_Blink_Aus;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QScrollArea *ScrollBox1, *ScrollBox2;
    QWidget *Panel_Image, *Panel_Image2;
    DrawingImage *Image1, *Image2;
    QWidget* GLSceneViewer1;
    QWidget* Panel_Zoom;
    QToolButton *SpBtn_Einz, *SpBtn_Drei, *SpBtn_ZoomIn, *SpBtn_ZoomOut, *SpBtn_Dxf;
    QWidget* Panel_Meldung;
    VclListBox* LB_Feler_Meldungen;
    QMenu *PopupMenu_Konsolen, *PopupMenu_Print, *PopupMenu_Doc, *PopupMenu_Cad, *PopupMenu_Lng;
    QAction *KonsoleV0, *KonsoleV1, *KonsoleV2, *KonsoleV3, *Kurzform, *Langform, *Pdf1, *Pdf2,
        *Dxf1, *Deutsch1, *English1, *Chinesisch1;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void BuildControls();
    void ConnectCommands();
    void ConnectPanels();
    void PopUpBelow(QMenu* menu, QToolButton* button);
    // Opens a web or mail address with the desktop's program; when nothing
    // opens it, the message `notOpenedKey` (with the address as %1) says so.
    void OpenAddress(const QString& address, const char* notOpenedKey = "MsgAddressNotOpened");
    bool Online();
    // Fetches a file of the download server (at most `maxBytes` of it) into
    // a folder of the program folder without holding up the window, then
    // opens the local copy.
    void DownloadAndOpen(const char* serverPath, const char* folderName, qint64 maxBytes);
    // Opens a downloaded file with the desktop's program for its kind; when
    // there is none, says where the file was saved.
    void OpenDownloadedFile(const QString& localFile);
    void LayoutPanels();
    void SetUpScratchProject();
    void RunStartChecks();
    void LoadButtonPictures();
    int Ask(const QString& text, const QString& caption);
    void RunFirstShow();
    bool NoteSettingsWrite(const std::optional<SettingsWriteError>& error);
    // A message text of the main window in the current language, also before
    // the language texts have been applied to the window.
    QString MessageText(const char* target) const;
    void ReportSettingsFailure();
    // After the additional-concrete option changed: the stored concrete class
    // of every position follows the new list, and a class the list lost is
    // named with the class that replaces it.
    void MoveStoredConcreteClasses(bool fromAdditional, bool toAdditional, const ConcreteClassChange& change);
    // The settings the start replaced by their defaults, told once at its end.
    void ReportSettingsResets();
    // Window frame (title bar and borders) as the window manager draws it;
    // empty before the window is shown or without a window manager.
    QMargins FrameMargins() const;
    // Places the outer window, frame included, on `outer`.
    void PlaceFrame(const QRect& outer);
    void FollowFrame();

    QString programFolder_;
    QPoint image1Shift_, image2Shift_;
    bool channelRedrawPending_ = false;
    bool bracketRedrawPending_ = false;
    int channelRedraws_ = 0;
    int bracketRedraws_ = 0;
    PictureCache channelPictures_, bracketPictures_;
    QTimer* picturesSettle_ = nullptr;
    std::unique_ptr<LabelInputOpener> labelOpener_;
    // Drag of a drawing panel: the panel pressed and the press position.
    QWidget* dragPanel_ = nullptr;
    QPoint dragStart_;
    void ZoomBy(double step);
    void ConnectDrawingTabs();
    PageControlServices pages_;
    View3DForward view3d_;
    view3d::View3DPanel* viewer3D_ = nullptr;
    int wheelRemainder_ = 0; // wheel travel short of a whole step (120)
    ReportWindowServices report_;
    Services sv_;
    KeyPreview* keyPreview_ = nullptr;
    void CreatePages();
    void SetCaptionBase();
    void SwitchLanguage(int language);
    void RebuildPositionTreeForLanguage();
    void CreateBracketPages(const PageContext& context);
    void ForgetBracketPages();
    void InitBracketPages();
    void SetBracketMenu(int variant);
    void ChooseBracketVariant(int variant);
    void RecordPositionVariant(int variant);
    // The load page takes the position's load rows from its file again.
    void TakeStoredLoadRows();
    std::unique_ptr<TForm09_1_Konsolenabmessungen> bracket91_;
    std::unique_ptr<TForm09_2_Konsolenabmessungen> bracket92_;
    std::unique_ptr<TForm09_3_Konsolenabmessungen> bracket93_;
    std::unique_ptr<TForm10_1_KonsolenBelastung> bracket101_;
    std::unique_ptr<TForm10_2_KonsolenBelastung> bracket102_;
    std::unique_ptr<TForm10_3_KonsolenBelastung> bracket103_;
    void RebuildPageLanguageLists();
    std::unique_ptr<TForm01_Projektverwaltung> form01_;
    std::unique_ptr<TForm01_PositionHinzufugen> form01Add_;
    std::unique_ptr<TForm01_EditPosition> form01Edit_;
    std::unique_ptr<TForm01_PositionEntfernen> form01Remove_;
    std::unique_ptr<TForm01_Projektdaten> form01Data_;
    std::unique_ptr<TForm02_SchieneSchraube> form02_;
    std::unique_ptr<TForm03_Beton> form03_;
    std::unique_ptr<TForm04_Bewehrung> form04_;
    std::unique_ptr<TForm05_Zulagebewehrung> form05_;
    std::unique_ptr<TForm06_Randbewehrung> form06_;
    std::unique_ptr<TForm07_Belastung> form07_;
    std::unique_ptr<TForm08_Ergebnis> form08_;
    std::unique_ptr<TFormErgebnis> formErgebnis_;
    std::unique_ptr<TFormProgressBar> progress_;
    // Options, about, hint and update windows (MainWindowShellWindows.cpp).
    void CreateShellWindows();
    void ForgetShellWindows();
    QList<QWidget*> HintControls() const;
    std::unique_ptr<TFormOption> formOption_;
    std::unique_ptr<TFormUber> formUber_;
    std::unique_ptr<TFormHint> formHint_;
    std::unique_ptr<TFormUpdate> formUpdate_;
    std::array<CategoryPanel*, 11> panels_{};
    std::optional<SettingsWriteError> settingsFailure_; // not reported yet
    std::vector<QVariant> CurrentDesignInputs();
    std::optional<std::vector<QVariant>> designedInputs_; // inputs of the last design run
    // The current position's rows as its file held them when the running
    // design run read the pages, and those the design standing on the pages
    // was made over: a file another program changed since no longer holds them.
    std::optional<std::vector<QVariant>> runRows_, designedRows_;
    // The current position's rows as the program last read or wrote them,
    // with the file's mark of other programs' commits then, and whether a
    // page about to write found them changed by another program.
    std::optional<std::vector<QVariant>> knownRows_;
    std::optional<std::pair<QString, qint64>> knownMark_;
    bool changedBeforePageWrite_ = false;
    void NoteRowsKnown();
    std::optional<std::pair<QString, qint64>> OthersCommitMark() const;
    // True when another program committed to the file since the program
    // last read or wrote the current position, and the position's rows
    // differ from those it knew.
    bool RowsChangedElsewhere();
    KeptDesigns keptDesigns_;          // the confirmed design of each position
    bool writingChosenVariant_ = false; // the menu's bracket variant is being written
    bool takeUpPending_ = false;        // a page change's rows are looked up once it is written
    // The position the standing design belongs to, and, for each position
    // left while its design stood, the rows that design was made over: a
    // position chosen again whose file holds other rows then lost its
    // design to another program's change, which the user is told.
    QString designedPosition_;
    QHash<QString, std::vector<QVariant>> leftDesigns_;
    bool reportCommandsReady_ = false; // set by the result window's "Weiter"
    QString CurrentPositionName() const;
    // The current position's rows as its file holds them, as one list of
    // values: what a kept design is found by.
    std::optional<std::vector<QVariant>> StoredDesignInputs() const;
    // True when the pages hold the inputs of the design standing on them
    // and the file other values of them, written by another program.
    bool FileChangedUnderDesign();
    // The file holds other values of the current position than the design
    // standing on the pages was made over (another program wrote them): the
    // position is read anew, so that the pages show what the file holds and
    // stand undesigned, and a box says so and asks for a run.
    void ReadPositionChangedElsewhere();
    SettingsReadNotes settingsNotes_;                   // not reported yet
    bool settingsFailureReported_ = false;
    bool startRunning_ = true; // settings failures wait for the end of the start
    int showDepth_ = 0;
    QRect framePlacement_; // outer rectangle of the layout, until the frame is known
    QMargins placedFrame_; // frame the window's size was last fitted to
    std::unique_ptr<ServerDownload> download_; // made at the first download
    QString reopenAtStart_;
    bool ReopensScratchFile() const;
    // A value still being typed when a command ends the program is stored
    // and written by its field's own exit, as before any other command.
    void LeaveTypedValue();
};

extern TForm00_Haupt* Form00_Haupt;

// Home page of an edition (1 maker national, 2 maker international,
// 3 distributor); empty for any other edition.
QString HomePageAddress(int edition);

} // namespace brevanto
