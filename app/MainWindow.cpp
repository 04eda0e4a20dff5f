#include "app/MainWindow.h"

#include "app/DrawingImage.h"
#include "app/FormHint.h"
#include "app/FormOption.h"
#include "app/FormUber.h"
#include "app/FormUpdate.h"
#include "app/LabelInputOpener.h"
#include "app/LanguageTexts.h"

#include "app/PictureLibrary.h"
#include "app/ServerDownload.h"
#include "app/Settings.h"
#include "app/VersionInfo.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "widgets/KeyPreview.h"
#include "widgets/VclControls.h"
#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DerivedValues.h"
#include "design/ProductRules.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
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
#include "pages/FormErgebnis.h"
#include "widgets/ProgressWindow.h"
#include "project/DataModule.h"
#include "view3d/View3DPanel.h"

#include <utility>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWheelEvent>
#include <cstdlib>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace brevanto {

TForm00_Haupt* Form00_Haupt = nullptr;

namespace {
constexpr int kToolBarHeight = 50;
constexpr int kSideBarWidth = 350;
constexpr int kMessageHeight = 50;
constexpr int kZoomWidth = kToolBarHeight - 2;
// Smallest outer window, title bar and borders included.
constexpr QSize kMinimumOuterSize(1024, 768);

// Font of the windows: DejaVu Sans where the program was drawn with Tahoma,
// with a CJK font behind it for the Chinese texts.
QFont ProgramFont(int pixelSize, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QToolButton* SpeedButton(QWidget* parent, const char* name, int left, int top)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, 40, 40);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus); // a speed button takes no focus
    return b;
}

QAction* MenuItem(QMenu* menu, const char* name, const QString& caption = QString())
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

QString HomePageAddress(int edition)
{
    switch (edition) {
    case 1: return QStringLiteral("https://www.veltrino.example/de/");
    case 2: return QStringLiteral("https://www.veltrino.example/en/");
    case 3: return QStringLiteral("https://www.jvu-distribution.example/");
    default: return {};
    }
}

TForm00_Haupt::TForm00_Haupt(const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      programFolder_(programFolder),
      sv_{pages_, *this, *this, view3d_, report_}
{
    setObjectName(QStringLiteral("Form00_Haupt"));
    progress_ = std::make_unique<TFormProgressBar>();
    FormProgressBar = progress_.get();
    BuildControls();
    CreatePages();
    ConnectCommands();
    ConnectPanels();
    ConnectDrawingTabs();
    ds.BibDllHandle = LoadResourceLibrary(kPictureLibraryFile, programFolder_);
    ds.Bib3DDllHandle = LoadResourceLibrary(kLibrary3DFile, programFolder_);
    CreateShellWindows(); // the about box takes its picture from the library
    RunGuarded([this] {
        FormCreate();
        return true;
    });
    // One filter on the whole program sees the events of every widget it
    // watches (the logo, the drawing tabs' scroll boxes and panels, the
    // window's releases and wheel steps); a filter on a widget as well
    // would hand each of its events to eventFilter() a second time.
    qApp->installEventFilter(this);
    RequestChannelRedraw(); // the first drawing, once the window is up
}

TForm00_Haupt::~TForm00_Haupt()
{
    if (Form01_Projektverwaltung == form01_.get()) Form01_Projektverwaltung = nullptr;
    if (Form01_PositionHinzufugen == form01Add_.get()) Form01_PositionHinzufugen = nullptr;
    if (Form01_EditPosition == form01Edit_.get()) Form01_EditPosition = nullptr;
    if (Form01_PositionEntfernen == form01Remove_.get()) Form01_PositionEntfernen = nullptr;
    if (Form01_Projektdaten == form01Data_.get()) Form01_Projektdaten = nullptr;
    if (Form02_SchieneSchraube == form02_.get()) Form02_SchieneSchraube = nullptr;
    if (Form03_Beton == form03_.get()) Form03_Beton = nullptr;
    if (Form04_Bewehrung == form04_.get()) Form04_Bewehrung = nullptr;
    if (Form05_Zulagebewehrung == form05_.get()) Form05_Zulagebewehrung = nullptr;
    if (Form06_Randbewehrung == form06_.get()) Form06_Randbewehrung = nullptr;
    if (Form07_Belastung == form07_.get()) Form07_Belastung = nullptr;
    if (Form08_Ergebnis == form08_.get()) Form08_Ergebnis = nullptr;
    if (FormErgebnis == formErgebnis_.get()) FormErgebnis = nullptr;
    if (FormProgressBar == progress_.get()) FormProgressBar = nullptr;
    ForgetBracketPages();
    ForgetShellWindows();
    if (Form00_Haupt == this)
        Form00_Haupt = nullptr;
}

void TForm00_Haupt::BuildControls()
{
    setFont(ProgramFont(11));
    // Until the window manager has drawn the frame, the inner area alone
    // keeps the outer minimum; FollowFrame takes the frame off again.
    setMinimumSize(kMinimumOuterSize);
    resize(1009, 729);

    Panel_SpBtn = new QWidget(this);
    Panel_SpBtn->setObjectName(QStringLiteral("Panel_SpBtn"));
    Panel_SpBtn->setAutoFillBackground(true);
    const int top = 5;
    SpBtn_PrjNew = SpeedButton(Panel_SpBtn, "SpBtn_PrjNew", 2, top);
    SpBtn_PrjOpen = SpeedButton(Panel_SpBtn, "SpBtn_PrjOpen", 48, top);
    SpBtn_Save = SpeedButton(Panel_SpBtn, "SpBtn_Save", 94, top);
    SpBtn_SaveAs = SpeedButton(Panel_SpBtn, "SpBtn_SaveAs", 138, top);
    SpBtn_Konsolen = SpeedButton(Panel_SpBtn, "SpBtn_Konsolen", 184, top);
    SpBtn_Calc = SpeedButton(Panel_SpBtn, "SpBtn_Calc", 230, top);
    SpBtn_Print = SpeedButton(Panel_SpBtn, "SpBtn_Print", 276, top);
    SpBtn_Doc = SpeedButton(Panel_SpBtn, "SpBtn_Doc", 322, top);
    SpBtn_Cad = SpeedButton(Panel_SpBtn, "SpBtn_Cad", 372, top);
    SpBtn_Option = SpeedButton(Panel_SpBtn, "SpBtn_Option", 418, top);
    SpBtn_Lng = SpeedButton(Panel_SpBtn, "SpBtn_Lng", 464, top);
    SpBtn_Update = SpeedButton(Panel_SpBtn, "SpBtn_Update", 510, top);
    SpBtn_Info = SpeedButton(Panel_SpBtn, "SpBtn_Info", 556, top);
    SpBtn_Help = SpeedButton(Panel_SpBtn, "SpBtn_Help", 602, top);
    SpBtn_WWW = SpeedButton(Panel_SpBtn, "SpBtn_WWW", 648, top);
    SpBtn_Exit = SpeedButton(Panel_SpBtn, "SpBtn_Exit", 694, top);
    connect(SpBtn_Exit, &QToolButton::clicked, this, [this] { SpBtn_ExitClick(); });

    Image_Logo = new QLabel(Panel_SpBtn);
    Image_Logo->setObjectName(QStringLiteral("Image_Logo"));
    Image_Logo->setCursor(Qt::PointingHandCursor);
    L_ETA = new QLabel(Panel_SpBtn);
    L_ETA->setObjectName(QStringLiteral("L_ETA"));
    L_ETA->hide();
    // The focus sink lies just below the visible part of the tool bar.
    E_FocusAus = new QLineEdit(Panel_SpBtn);
    E_FocusAus->setObjectName(QStringLiteral("E_FocusAus"));
    E_FocusAus->setGeometry(740, kToolBarHeight, 40, 20);

    PopupMenu_Konsolen = new QMenu(this);
    PopupMenu_Konsolen->setObjectName(QStringLiteral("PopupMenu_Konsolen"));
    KonsoleV0 = MenuItem(PopupMenu_Konsolen, "KonsoleV0");
    KonsoleV1 = MenuItem(PopupMenu_Konsolen, "KonsoleV1");
    KonsoleV2 = MenuItem(PopupMenu_Konsolen, "KonsoleV2");
    KonsoleV3 = MenuItem(PopupMenu_Konsolen, "KonsoleV3");
    PopupMenu_Print = new QMenu(this);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    Kurzform = MenuItem(PopupMenu_Print, "Kurzform");
    Kurzform->setShortcut(Qt::Key_F2);
    Langform = MenuItem(PopupMenu_Print, "Langform");
    Langform->setShortcut(Qt::Key_F3);
    PopupMenu_Doc = new QMenu(this);
    PopupMenu_Doc->setObjectName(QStringLiteral("PopupMenu_Doc"));
    Pdf1 = MenuItem(PopupMenu_Doc, "Pdf1", QStringLiteral("ETA-19!7421_de.pdf"));
    Pdf2 = MenuItem(PopupMenu_Doc, "Pdf2", QStringLiteral("ETA-19!7421_en.pdf"));
    PopupMenu_Cad = new QMenu(this);
    PopupMenu_Cad->setObjectName(QStringLiteral("PopupMenu_Cad"));
    Dxf1 = MenuItem(PopupMenu_Cad, "Dxf1", QStringLiteral("KLVA-ETA-Querschnitte.zip"));
    PopupMenu_Lng = new QMenu(this);
    PopupMenu_Lng->setObjectName(QStringLiteral("PopupMenu_Lng"));
    Deutsch1 = MenuItem(PopupMenu_Lng, "Deutsch1", QStringLiteral("Deutsch"));
    English1 = MenuItem(PopupMenu_Lng, "English1", QStringLiteral("English"));
    Chinesisch1 = MenuItem(PopupMenu_Lng, "Chinesisch1", QStringLiteral("Chinese"));

    Panel_Group = new CategoryPanelGroup(this);
    Panel_Group->setObjectName(QStringLiteral("Panel_Group"));
    // Captions of the form; the language routines replace them.
    static const char* const captions[] = {
        "", "Projektverwaltung", "Schiene und Schraube", "Beton, Betondeckung", "Bewehrung",
        "Zulagebewehrung Zug", "Randbewehrung Querzug", "Belastung", "Ergebnis",
        "Konsolenabmessungen", "Konsolen Belastung"};
    for (int n = 1; n <= 10; ++n) {
        panels_[n] = Panel_Group->addPanel(QStringLiteral("CategoryPanel%1").arg(n));
        panels_[n]->setCaption(QString::fromUtf8(captions[n]));
    }
    CategoryPanel1 = panels_[1];
    CategoryPanel2 = panels_[2];
    CategoryPanel3 = panels_[3];
    CategoryPanel4 = panels_[4];
    CategoryPanel5 = panels_[5];
    CategoryPanel6 = panels_[6];
    CategoryPanel7 = panels_[7];
    CategoryPanel8 = panels_[8];
    CategoryPanel9 = panels_[9];
    CategoryPanel10 = panels_[10];
    CategoryPanel9->hide();
    CategoryPanel10->hide();
    Panel_Group_Blink_Aus = new QWidget(this);
    Panel_Group_Blink_Aus->setObjectName(QStringLiteral("Panel_Group_Blink_Aus"));
    Panel_Group_Blink_Aus->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto drawingTab = [](const char* tab, const char* box, const char* panel,
                               const char* image, QScrollArea*& boxOut, QWidget*& panelOut,
                               DrawingImage*& imageOut) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(tab));
        auto* lay = new QVBoxLayout(sheet);
        lay->setContentsMargins(0, 0, 0, 0);
        boxOut = new QScrollArea(sheet);
        boxOut->setObjectName(QLatin1String(box));
        // The redraw sizes the panel; the box scrolls when it is larger.
        boxOut->setWidgetResizable(false);
        boxOut->setFrameShape(QFrame::NoFrame);
        boxOut->setBackgroundRole(QPalette::Base);
        lay->addWidget(boxOut);
        panelOut = new QWidget;
        panelOut->setObjectName(QLatin1String(panel));
        imageOut = new DrawingImage(panelOut);
        imageOut->setObjectName(QLatin1String(image));
        // The image leaves a frame of one pixel round it, where a press
        // starts a drag of the panel.
        imageOut->move(1, 1);
        boxOut->setWidget(panelOut);
        return sheet;
    };
    TabSheet1 = drawingTab("TabSheet1", "ScrollBox1", "Panel_Image", "Image1", ScrollBox1,
                           Panel_Image, Image1);
    TabSheet2 = drawingTab("TabSheet2", "ScrollBox2", "Panel_Image2", "Image2", ScrollBox2,
                           Panel_Image2, Image2);
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* l3 = new QVBoxLayout(TabSheet3);
    l3->setContentsMargins(0, 0, 0, 0);
    viewer3D_ = new view3d::View3DPanel(ds, TabSheet3);
    GLSceneViewer1 = viewer3D_;
    GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
    viewer3D_->onPick = [this](const std::string& tag) { GLSceneViewer1Picked(tag); };
    viewer3D_->readControls = [this](view3d::ModelInputs& in) {
        in.edgeHairpins = sv_.pages.IsChecked(CheckId::Form06_RB_SteckerBu);
        in.loadPanelExpanded = panels_[7] == nullptr || !panels_[7]->collapsed();
    };
    view3d_.target = viewer3D_;
    l3->addWidget(GLSceneViewer1);
    PageControl1->addTab(TabSheet1, QStringLiteral("2D"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Konsole"));
    PageControl1->addTab(TabSheet3, QStringLiteral("3D"));
    PageControl1->setTabVisible(1, false);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        PageControl1Change(tab);
        if (tab == 0) RequestChannelRedraw();
    });

    Panel_Zoom = new QWidget(this);
    Panel_Zoom->setObjectName(QStringLiteral("Panel_Zoom"));
    Panel_Zoom->setAutoFillBackground(true);
    SpBtn_Einz = SpeedButton(Panel_Zoom, "SpBtn_Einz", 4, 6);
    SpBtn_Drei = SpeedButton(Panel_Zoom, "SpBtn_Drei", 4, 52);
    SpBtn_ZoomIn = SpeedButton(Panel_Zoom, "SpBtn_ZoomIn", 4, 98);
    SpBtn_ZoomOut = SpeedButton(Panel_Zoom, "SpBtn_ZoomOut", 4, 144);
    SpBtn_Dxf = SpeedButton(Panel_Zoom, "SpBtn_Dxf", 4, 190);
    connect(SpBtn_Dxf, &QToolButton::clicked, this, [this] { SpBtn_DxfClick(); });
    connect(SpBtn_Einz, &QToolButton::clicked, this, [this] { SpBtn_EinzClick(); });
    connect(SpBtn_Drei, &QToolButton::clicked, this, [this] { SpBtn_DreiClick(); });
    connect(SpBtn_ZoomIn, &QToolButton::clicked, this, [this] { SpBtn_ZoomInClick(); });
    connect(SpBtn_ZoomOut, &QToolButton::clicked, this, [this] { SpBtn_ZoomOutClick(); });

    Panel_Meldung = new QWidget(this);
    Panel_Meldung->setObjectName(QStringLiteral("Panel_Meldung"));
    auto* ml = new QVBoxLayout(Panel_Meldung);
    ml->setContentsMargins(0, 0, 0, 0);
    LB_Feler_Meldungen = new VclListBox(Panel_Meldung);
    LB_Feler_Meldungen->setObjectName(QStringLiteral("LB_Feler_Meldungen"));
    LB_Feler_Meldungen->setFont(ProgramFont(11, true));
    // A style sheet of its own, so that no visual style can turn the messages
    // from red.
    LB_Feler_Meldungen->setStyleSheet(QStringLiteral("color: red;"));
    ml->addWidget(LB_Feler_Meldungen);

    keyPreview_ = new KeyPreview(this, [this](char16_t& key) { FormKeyPress(key); });
    LayoutPanels();
}

void TForm00_Haupt::CreatePages()
{
    const PageContext context{ds, sv_, [this](int n) { return categoryPanel(n); },
                              // A list choice gives the focus away: its value
                              // may change what the drawing shows (the concrete
                              // class moves the bracket's compressed zone),
                              // which the redraw after it takes in, and the
                              // bracket's T-bolt forces, which follow it now.
                              [this] {
                                  E_FocusAus->setFocus(Qt::OtherFocusReason);
                                  UpdateDerivedValues(ds, sv_);
                                  RequestRedrawOfTabInUse();
                              },
                              [this](bool on) { setKeyPreview(on); }};
    form01_ = std::make_unique<TForm01_Projektverwaltung>(context);
    Form01_Projektverwaltung = form01_.get();
    form01_->repaintMain = [this] { update(); };
    form01_->setCaption = [this](const QString& caption) { SetPositionCaption(caption); };
    form01_->positionCopied = [this](const QString& from, const QString& to) { keptDesigns_.Copy(from, to); };
    form01_->positionRenamed = [this](const QString& from, const QString& to) {
        keptDesigns_.Copy(from, to);
        keptDesigns_.Forget(from);
    };
    form01Add_ = std::make_unique<TForm01_PositionHinzufugen>(ds, *form01_);
    Form01_PositionHinzufugen = form01Add_.get();
    form01Edit_ = std::make_unique<TForm01_EditPosition>(ds, *form01_);
    Form01_EditPosition = form01Edit_.get();
    form01Remove_ = std::make_unique<TForm01_PositionEntfernen>(ds, *form01_);
    Form01_PositionEntfernen = form01Remove_.get();
    form01Remove_->fillInputForms = [this](bool newProject) { FillInputFormsFromState(newProject); };
    form01Data_ = std::make_unique<TForm01_Projektdaten>(ds, *form01_);
    Form01_Projektdaten = form01Data_.get();
    form02_ = std::make_unique<TForm02_SchieneSchraube>(context, pages_);
    Form02_SchieneSchraube = form02_.get();
    form03_ = std::make_unique<TForm03_Beton>(context, pages_);
    Form03_Beton = form03_.get();
    form04_ = std::make_unique<TForm04_Bewehrung>(context, pages_);
    Form04_Bewehrung = form04_.get();
    form05_ = std::make_unique<TForm05_Zulagebewehrung>(context, pages_);
    Form05_Zulagebewehrung = form05_.get();
    form06_ = std::make_unique<TForm06_Randbewehrung>(context, pages_);
    Form06_Randbewehrung = form06_.get();
    form07_ = std::make_unique<TForm07_Belastung>(context, pages_);
    Form07_Belastung = form07_.get();
    CreateBracketPages(context);
    form08_ = std::make_unique<TForm08_Ergebnis>(context);
    Form08_Ergebnis = form08_.get();
    formErgebnis_ = std::make_unique<TFormErgebnis>(ds, sv_, this);
    FormErgebnis = formErgebnis_.get();
    pages_.resultWindow = [this] {
        if (seams.showResultWindow)
            seams.showResultWindow();
        else
            formErgebnis_->ShowModal();
    };
}

void TForm00_Haupt::setKeyPreview(bool on)
{
    keyPreview_->enabled = on;
}

bool TForm00_Haupt::keyPreview() const
{
    return keyPreview_->enabled;
}

void TForm00_Haupt::FormCreate()
{
    ds.SceneScale = 1.0f;
    const QString ini = SettingsFilePath(programFolder_);
    const auto firstStart = [&] {
        // A folder without write access keeps the defaults in memory; the
        // failure is reported at the end of the first show.
        NoteSettingsWrite(WriteDefaultSettings(ds, programFolder_));
        ReadSettings(ds, programFolder_);
        LoadEditionLogo();
    };
    try {
        if (QFileInfo::exists(ini))
            ReadStyleSettings(ds, programFolder_);
        else
            firstStart();
    } catch (const std::exception&) {
        if (QFileInfo::exists(ini))
            throw;
        firstStart(); // once more; an error now leaves the handler
    }
    ApplyVisualStyle(ds.BibDllHandle, ds.Skin);
}

bool TForm00_Haupt::SaveSettings()
{
    return NoteSettingsWrite(WriteSettings(ds, programFolder_));
}

bool TForm00_Haupt::NoteSettingsWrite(const std::optional<SettingsWriteError>& error)
{
    if (!error) {
        settingsFailure_.reset();
        settingsFailureReported_ = false;
        return true;
    }
    if (!settingsFailureReported_)
        settingsFailure_ = error;
    if (!startRunning_)
        ReportSettingsFailure();
    return false;
}

QString TForm00_Haupt::MessageText(const char* target) const
{
    const QString text = property(target).toString();
    if (!text.isEmpty())
        return text;
    // Before the language texts were applied.
    return LookUpText("Form00_Haupt", target, ds.Language >= 0 && ds.Language <= 2 ? ds.Language : 0);
}

void TForm00_Haupt::ReportSettingsFailure()
{
    if (!settingsFailure_ || settingsFailureReported_)
        return;
    settingsFailureReported_ = true;
    const QString text =
        MessageText("MsgSettingsNotWritten").arg(settingsFailure_->file, settingsFailure_->reason);
    settingsFailure_.reset();
    if (seams.showMessage)
        seams.showMessage(text);
}

void TForm00_Haupt::ReportSettingsResets()
{
    const SettingsReadNotes notes = std::exchange(settingsNotes_, SettingsReadNotes{});
    QString text;
    if (notes.fileUnreadable)
        text = MessageText("MsgSettingsFileReplaced")
                   .arg(QDir::toNativeSeparators(SettingsFilePath(programFolder_)),
                        QDir::toNativeSeparators(programFolder_ + QLatin1String(kBadSettingsFileName)));
    else if (!notes.resetKeys.isEmpty())
        text = MessageText("MsgSettingsReset").arg(notes.resetKeys.join(QStringLiteral(", ")));
    if (!text.isEmpty() && seams.showMessage)
        seams.showMessage(text);
}

void TForm00_Haupt::LoadEditionLogo()
{
    if (ds.Firma_Nom < 1 || ds.Firma_Nom > 3)
        return;
    const QPixmap icon = LoadPicture(ds.BibDllHandle, QStringLiteral("ICON"),
                                     QStringLiteral("Veltrino_Icon"), QSize(64, 64));
    if (!icon.isNull()) {
        setWindowIcon(QIcon(icon));
        QApplication::setWindowIcon(QIcon(icon));
    }
    const QString logo = ds.Firma_Nom == 3 ? QStringLiteral("Veltrino_jvu_Logo")
                                           : QStringLiteral("Veltrino_Logo");
    Image_Logo->setPixmap(LoadPicture(ds.BibDllHandle, QStringLiteral("PNG"), logo, QSize()));
}

void TForm00_Haupt::FormShow()
{
    // Settings failures of the start are reported once, at its very end,
    // when the texts of the language read are in place.
    ++showDepth_;
    const auto endOfShow = [this] {
        if (--showDepth_ > 0)
            return;
        startRunning_ = false;
        ReportSettingsFailure();
        ReportSettingsResets();
    };
    try {
        RunFirstShow();
    } catch (...) {
        endOfShow();
        throw;
    }
    endOfShow();
}

void TForm00_Haupt::RunFirstShow()
{
    if (seams.showSplash)
        seams.showSplash();
    // No settings file here means the creation handler could not write it
    // (a folder without write access): try once more, and start with the
    // defaults all the same, so that the window gets its texts and layout.
    if (!QFileInfo::exists(SettingsFilePath(programFolder_)))
        NoteSettingsWrite(WriteDefaultSettings(ds, programFolder_));
    SettingsReadNotes notes;
    ReadSettings(ds, programFolder_, &notes);
    settingsNotes_.fileUnreadable |= notes.fileUnreadable;
    settingsNotes_.resetKeys << notes.resetKeys;
    settingsNotes_.resetKeys.removeDuplicates();
    // The second pass after a dropped last project: a settings file that
    // could not be rewritten still names it, and must not start a third.
    if (showDepth_ > 1)
        ds.LeztePrj_Pfad.clear();
    LoadEditionLogo();
    if (seams.applyLanguageTexts && ds.Language >= 0 && ds.Language <= 2)
        seams.applyLanguageTexts(ds.Language);
    if (ds.LeztePrj_Pfad.isEmpty()) {
        SetUpScratchProject();
        // The project of the program a restart ended.
        if (!reopenAtStart_.isEmpty() && DataModule1) {
            const bool scratch = ReopensScratchFile();
            const QString project = std::exchange(reopenAtStart_, QString());
            // A scratch file that cannot be taken over has been named in the
            // refusal; the project that began in memory gets a scratch file
            // of its own, as at any start.
            if (!DataModule1->OpenProjectFile(project, scratch) && scratch)
                SetUpScratchProject();
        }
        reopenAtStart_.clear();
        RunStartChecks();
        return;
    }
    // A last project is not reopened: forget it and start with a scratch
    // project; the second pass makes the internet and update checks.
    ds.LeztePrj_Pfad.clear();
    SaveSettings();
    FormShow();
    CategoryPanel1->expand();
}

void TForm00_Haupt::SetUpScratchProject()
{
    if (FormOptionStWerte)
        FormOptionStWerte->ApplyHintSetting();
    SetDefaultDesignState(ds, sv_);
    LayoutMainWindow();
    ds.Prj_Pfad = programFolder_ + QLatin1String("Projects/");
    ds.LeztePrj_Pfad.clear();
    SaveSettings();
    // The project folder may have been removed since the last start.
    QDir().mkpath(ds.Prj_Pfad);
    // Copies of a Save As whose program was ended before it finished.
    ProjectFile::RemoveStaleSaveTemporaries(ds.Prj_Pfad);
    ProjectFile::RemoveStaleSaveTemporaries(programFolder_);
    if (DataModule1 && ReopensScratchFile()) {
        // The scratch file the program before left is taken over, never made
        // anew: the first rows go into memory until it is opened.
        DataModule1->StartInMemory();
    } else if (DataModule1) {
        try {
            DataModule1->CreateScratchProject();
        } catch (const std::exception& e) {
            // The project then lives in memory until Save As writes it out;
            // the first position's rows go in all the same.
            if (seams.showMessage)
                seams.showMessage(QString::fromUtf8(e.what()));
        }
    }
    // Each page is set up before its row is inserted: the row is written
    // from the page's controls. Without a scratch file the project lives in
    // memory until Save As writes it out, and the rows go in all the same.
    const bool rows = DataModule1 != nullptr;
    if (rows)
        DataModule1->Insert_Menu01_Projektverwaltung();
    form01_->InitPage();
    if (rows)
        DataModule1->Insert_Menu01_Position();
    form02_->InitPage();
    if (rows) DataModule1->Insert_Menu02_Schieneschraube();
    form03_->InitPage();
    if (rows) DataModule1->Insert_Menu03_Beton();
    form04_->InitPage();
    if (rows) DataModule1->Insert_Menu04_Bewehrung();
    form05_->InitPage();
    if (rows) DataModule1->Insert_Menu05_Zulagebewehrung();
    form06_->InitPage();
    if (rows) DataModule1->Insert_Menu06_Rbewehrung();
    form07_->InitPage();
    if (rows) {
        DataModule1->Insert_Menu07_Belastung();
        DataModule1->InsertRow_Menu07_LastGrid();
    }
    form08_->InitPage();
    InitBracketPages();
    if (DataModule1) {
        // The first position stands as its rows give it, as choosing it again
        // or opening the saved file reads it: the page set-ups and the
        // state's defaults differ in values the pages show otherwise.
        DataModule1->LoadCurrentPosition();
        DataModule1->CloseConnection();
    }
}

bool TForm00_Haupt::ReopensScratchFile() const
{
    if (reopenAtStart_.isEmpty())
        return false;
    const QString scratch = QFileInfo(ds.Prj_Pfad + ds.DefaultProjectName + QLatin1String(".qzp1"))
                                .absoluteFilePath();
    return QFileInfo(reopenAtStart_).absoluteFilePath() == scratch;
}

void TForm00_Haupt::SetPositionCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TForm00_Haupt::RunStartChecks()
{
    if (seams.startChecks) {
        seams.startChecks();
        return;
    }
    if (!seams.checkInternetConnection || seams.checkInternetConnection() != 0)
        return;
    if (seams.updateCheck)
        seams.updateCheck();
}

void TForm00_Haupt::SetCaptionBase()
{
    ds.CaptionBase = ds.ProgramTitleText + GetVersionInfoString(QStringLiteral("FileVersion"))
                     + ds.FileCaptionText;
    setWindowTitle(ds.CaptionBase);
}

void TForm00_Haupt::LayoutMainWindow()
{
    SetCaptionBase();
    // The outer window, title bar included, fills the desktop's available
    // area (beside task bars and panels). The frame is known only once the
    // window manager has drawn it: FollowFrame fits the window again then.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        framePlacement_ = screen->availableGeometry();
        PlaceFrame(framePlacement_);
    }
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabVisible(2, true);
    Image_Logo->setFixedSize(ds.Firma_Nom == 3 ? 250 : 199, 42);
    LayoutPanels();
    LoadButtonPictures();
}

void TForm00_Haupt::LoadButtonPictures()
{
    const int edition = ds.Firma_Nom;
    ModuleHandle lib = ds.BibDllHandle;
    if (edition >= 1 && edition <= 3) {
        const QString suffix = edition == 3 ? QStringLiteral("_jvu") : QStringLiteral("_QZP");
        const auto glyph = [&](QToolButton* b, const char* base) {
            b->setIcon(LoadGlyph(lib, QLatin1String(base) + suffix));
        };
        glyph(SpBtn_PrjNew, "01_new");
        glyph(SpBtn_PrjOpen, "02_open");
        glyph(SpBtn_Save, "03_save");
        if (edition != 3) {
            glyph(SpBtn_Konsolen, "04_V0_konsole");
            KonsoleV0->setEnabled(false); // no bracket is the current choice
        } else {
            // The distributor's edition has no bracket picture of its own:
            // show the one the bracket commands use for every edition.
            SpBtn_Konsolen->setIcon(LoadGlyph(lib, QStringLiteral("04_V0_konsole_QZP")));
        }
        glyph(SpBtn_SaveAs, "04_saveas");
        glyph(SpBtn_Calc, "05_calculate");
        glyph(SpBtn_Print, "06_print");
        InvalidateResults(ds, sv_);
        glyph(SpBtn_Doc, "07_docs");
        glyph(SpBtn_Cad, "08_cad");
        glyph(SpBtn_Option, "09_settings");
        glyph(SpBtn_Lng, "10_language");
        glyph(SpBtn_Update, "11_update");
        glyph(SpBtn_Info, "12_info");
        glyph(SpBtn_Help, "13_help");
        glyph(SpBtn_WWW, "14_web");
        glyph(SpBtn_Exit, "15_exitapp");
    }
    Deutsch1->setIcon(LoadGlyph(lib, QStringLiteral("DE_Flag")));
    English1->setIcon(LoadGlyph(lib, QStringLiteral("EN_Flag")));
    Chinesisch1->setIcon(LoadGlyph(lib, QStringLiteral("CH_Flag")));
    SpBtn_ZoomIn->setIcon(LoadGlyph(lib, QStringLiteral("zoomin")));
    SpBtn_ZoomOut->setIcon(LoadGlyph(lib, QStringLiteral("zoomout")));
    SpBtn_Dxf->setIcon(LoadGlyph(lib, QStringLiteral("dxf")));
    SpBtn_Einz->setIcon(LoadGlyph(lib, QStringLiteral("expand")));
    SpBtn_Drei->setIcon(LoadGlyph(lib, QStringLiteral("collapse")));
}

void TForm00_Haupt::LayoutPanels()
{
    // Tool bar along the top, side bar on the left down to the bottom, the
    // message list below the tabs, the zoom column at the right edge.
    const int w = width();
    const int h = height();
    Panel_SpBtn->setGeometry(0, 0, w, kToolBarHeight);
    const int logoW = Image_Logo->width() > 0 ? Image_Logo->width() : 199;
    Image_Logo->setGeometry(w - logoW - 4, 4, logoW, 42);
    const int groupH = h - kToolBarHeight - 2;
    Panel_Group->setGeometry(2, kToolBarHeight + 2, kSideBarWidth, groupH);
    Panel_Group_Blink_Aus->setGeometry(0, kToolBarHeight, kSideBarWidth, groupH);
    Panel_Meldung->setGeometry(kSideBarWidth + 4, h - kMessageHeight, w - kSideBarWidth - 4,
                               kMessageHeight);
    PageControl1->setGeometry(kSideBarWidth + 2, kToolBarHeight - 2,
                              w - kSideBarWidth - kToolBarHeight - 2,
                              h - kToolBarHeight - kMessageHeight);
    Panel_Zoom->setGeometry(w - kZoomWidth, kToolBarHeight, kZoomWidth,
                            h - kToolBarHeight - kMessageHeight);
}

QMargins TForm00_Haupt::FrameMargins() const
{
    const QWindow* window = windowHandle();
    return window && isVisible() ? window->frameMargins() : QMargins();
}

void TForm00_Haupt::PlaceFrame(const QRect& outer)
{
    const QMargins frame = FrameMargins();
    placedFrame_ = frame;
    setMinimumSize(kMinimumOuterSize.shrunkBy(frame));
    resize(outer.size().shrunkBy(frame));
    move(outer.topLeft()); // a top-level window's position is its frame's
}

void TForm00_Haupt::FollowFrame()
{
    const QMargins frame = FrameMargins();
    if (frame == placedFrame_)
        return;
    if (!framePlacement_.isNull() && windowState() == Qt::WindowNoState) {
        // The first frame the window manager draws: the layout's placement,
        // now with the frame inside the available area. Later changes of
        // the frame leave the user's placement alone.
        PlaceFrame(framePlacement_);
        if (!frame.isNull())
            framePlacement_ = QRect();
        return;
    }
    placedFrame_ = frame;
    setMinimumSize(kMinimumOuterSize.shrunkBy(frame));
}

bool TForm00_Haupt::event(QEvent* e)
{
    const bool handled = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        FollowFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TForm00_Haupt::FormResize()
{
    ds.ResizeClientWidth = static_cast<float>(width());
    LayoutPanels();
    // The 3D scene follows the window: narrower since the last paint shrinks
    // it, wider or the same grows it.
    if (ds.PaintClientWidth > ds.ResizeClientWidth)
        ds.SceneScale -= 0.04f;
    else
        ds.SceneScale += 0.03f;
    if (viewer3D_) viewer3D_->SceneScaleChanged();
}

void TForm00_Haupt::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

void TForm00_Haupt::FormKeyPress(char16_t& key)
{
    if (key != 13)
        return;
    key = 0;
    if (Panel_Group->allCollapsed())
        CategoryPanel1->expand();
    focusNextChild();
}

int TForm00_Haupt::Ask(const QString& text, const QString& caption)
{
    if (seams.askYesNoCancel)
        return seams.askYesNoCancel(text, caption);
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: return mrCancel;
    }
}

void TForm00_Haupt::FormClose(TCloseAction& action)
{
    action = TCloseAction::caNone;
    // The question is about the pages as shown, a value being typed included.
    LeaveTypedValue();
    const int answer = Ask(ds.MsgSaveProject, QStringLiteral("Veltrino-KLVA"));
    if (answer != mrYes && answer != mrNo)
        return;
    if (answer == mrYes) {
        const bool unnamed = ds.LeztePrj_Pfad.isEmpty() || ds.LeztePrj_Pfad == ds.DefaultProjectName;
        if (unnamed) {
            // Ending now would delete the scratch file, the only copy of an
            // unnamed project: a cancelled save keeps the program open.
            if (!DataModule1 || !DataModule1->SaveProjectAs())
                return;
        } else if (DataModule1) {
            DataModule1->SaveProject();
        }
    }
    // A settings file that cannot be written is reported and the program
    // ends all the same: the answer to the project question is kept.
    SaveSettings();
    // Only the scratch file this program made goes; other "*.qzp1" files of
    // the folder may belong to someone else.
    if (DataModule1)
        DataModule1->DeleteScratchFiles();
    action = TCloseAction::caFree;
    if (seams.terminate)
        seams.terminate();
}

void TForm00_Haupt::closeEvent(QCloseEvent* e)
{
    // Stays open unless the handler lets it close, also when it fails.
    e->ignore();
    TCloseAction action = TCloseAction::caNone;
    FormClose(action);
    if (action != TCloseAction::caNone)
        e->accept();
}

bool TForm00_Haupt::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Image_Logo && e->type() == QEvent::MouseButtonRelease)
        Image_LogoClick();
    if ((obj == ScrollBox1 || obj == ScrollBox2) && e->type() == QEvent::Resize)
        DrawingAreaResized(static_cast<QWidget*>(obj));
    if (obj == Panel_Image || obj == Panel_Image2) {
        auto* panel = static_cast<QWidget*>(obj);
        const auto at = [e] { return static_cast<QMouseEvent*>(e)->position().toPoint(); };
        if (e->type() == QEvent::MouseButtonPress) Panel_ImageMouseDown(panel, at());
        else if (e->type() == QEvent::MouseMove) Panel_ImageMouseMove(panel, at());
        else if (e->type() == QEvent::MouseButtonRelease) Panel_ImageMouseUp(panel);
    }
    // The message hook: a window takes each physical release first and
    // hands it on to its widget and that widget's parents, so the window
    // level sees it once. The event goes on unchanged.
    if (obj->isWindowType() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        AppMessageHook();
    // Wheel steps over the main window, seen once at the window level; the
    // event goes on unhandled to the widget under the mouse.
    if (obj->isWindowType() && obj == windowHandle() && e->type() == QEvent::Wheel) {
        // A fine wheel or touchpad moves in parts of a step; they add up.
        wheelRemainder_ += static_cast<QWheelEvent*>(e)->angleDelta().y();
        const int steps = wheelRemainder_ / 120;
        wheelRemainder_ -= steps * 120;
        for (int i = 0; i < std::abs(steps); ++i) {
            if (steps < 0) FormMouseWheelDown();
            else FormMouseWheelUp();
        }
    }
    return QWidget::eventFilter(obj, e);
}

void TForm00_Haupt::SpBtn_ExitClick()
{
    close();
}

void TForm00_Haupt::Image_LogoClick()
{
    if (Online())
        OpenAddress(HomePageAddress(ds.Firma_Nom));
}

void TForm00_Haupt::ClearMessageList()
{
    LB_Feler_Meldungen->clear();
}

void TForm00_Haupt::AddMessage(const QString& text)
{
    LB_Feler_Meldungen->addItem(text);
}

void TForm00_Haupt::SetReportCommandsEnabled(bool enabled)
{
    // The items and their keys F2 and F3 stay enabled: without a confirmed
    // design they say why they print nothing and what to do.
    reportCommandsReady_ = enabled;
}

void TForm00_Haupt::SetCategoryPanelHeight(int panel, int heightPx)
{
    if (panel >= 1 && panel <= 10)
        panels_[panel]->setPanelHeight(heightPx);
}


void TForm00_Haupt::AdvanceProgress(int step)
{
    if (FormProgressBar)
        FormProgressBar->ProgressBar1->StepBy(step);
}

} // namespace brevanto
