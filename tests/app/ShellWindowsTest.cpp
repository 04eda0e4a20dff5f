// The internet check, the options window, the about box and the hint window
// on a main window of its own.
#include "app/FormHint.h"
#include "app/FormOption.h"
#include "app/FormUber.h"
#include "app/FormUpdate.h"
#include "app/IniFile.h"
#include "app/InternetCheck.h"
#include "app/MainWindow.h"
#include "app/PictureLibrary.h"
#include "app/Settings.h"
#include "design/DesignState.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"
#include "pages/Form07_Belastung.h"
#include "project/DataModule.h"
#include "widgets/ErrorBox.h"
#include "support/ModalDialogWatcher.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include "design/Defaults.h"
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

// Runs `command` and closes every modal window it opens; returns what they
// were: a message box as "title: text", another window by its object name.
QStringList ModalWindowsOf(const std::function<void()>& command)
{
    QStringList texts;
    brevanto::test::ModalDialogWatcher watcher;
    // The predicate below accepts a message box as well, so the message box answer is registered
    // first. NoInternetBoxOfTheRealProgram expects one entry for its box, as "title: text", not a
    // second one by object name.
    watcher.answer<QMessageBox>([&](QMessageBox* box) {
        texts << box->windowTitle() + QLatin1String(": ") + box->text();
        // Closing the box ends its modal loop; until then an exec() inside `command` doesn't
        // return and the test would hang.
        box->close();
    });
    watcher.answerIf([](QWidget*) { return true; },
                     [&](QWidget* w) {
                         texts << w->objectName();
                         w->close();
                     });
    // Both answers must be registered before the command runs, because a modal window blocks
    // inside this call. They write to `texts` by reference.
    watcher.run(command);
    return texts;
}
// Fixture that builds a main window on a temporary folder and replaces its outside effects
// (network check, browser, message boxes, restart) with recorders the tests read.
struct ShellWindows : ::testing::Test {
    QTemporaryDir dir;
    // Members initialise in declaration order, so `dir` has to stay above `folder`, which reads
    // its path. It also has to outlive `form`, which works in that folder.
    QString folder = dir.path() + "/";
    std::unique_ptr<TForm00_Haupt> form;
    // `boxes` collects both the error box texts and the showMessage texts, so one check that it is
    // empty covers both.
    QStringList boxes, opened;
    // `online` is the raw result of the faked check, where 0 means connected and 1 means offline.
    // It reads the wrong way round: `online = 1` makes the commands refuse.
    int online = 0, restarts = 0;

    void SetUp() override
    {
        // This pointer is global, so it is cleared before the form is built instead of keeping
        // what an earlier test left in it.
        DataModule1 = nullptr;
        // Installed before the form is constructed, so an error reported by the constructor is
        // already recorded rather than shown in a blocking box.
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        form = std::make_unique<TForm00_Haupt>(folder);
        auto& s = form->seams;
        // Language numbers are 0 German, 1 English and 2 Chinese; another number leaves the texts
        // as they are.
        s.applyLanguageTexts = [this](int language) {
            if (language == 0) form->ApplyTextsGerman();
            if (language == 1) form->ApplyTextsEnglish();
            if (language == 2) form->ApplyTextsChinese();
        };
        // The lambda reads the member at each call, so a test can switch between offline and
        // connected after SetUp.
        s.checkInternetConnection = [this] { return online; };
        s.openAddress = [this](const QString& a) { opened << a; };
        s.showMessage = [this](const QString& m) { boxes << m; };
        s.startSuccessor = [this](const QString&) { ++restarts; };
        // The seams are filled before this call, so whatever it does through them reaches the
        // recorders.
        form->FormShow();
        // The hint pictures come from this library, found relative to the test program's own
        // directory, so the app directory has to stand beside it in the build tree.
        form->ds.BibDllHandle = LoadResourceLibrary(
            kPictureLibraryFile, QCoreApplication::applicationDirPath() + "/../app/");
    }
    void TearDown() override
    {
        // The form goes first, while the error box recorder still works. The recorder captures
        // this fixture, so it is then removed before the fixture itself is destroyed.
        form.reset();
        SetErrorBoxForTesting({});
    }
    DesignState& ds() { return form->ds; }
    QString iniValue(const char* section, const char* key) const
    {
        return IniFile::Load(SettingsFilePath(folder)).value(section, key).value_or("<none>");
    }
    // Goes through the menu handlers instead of setting the language in the design state, so the
    // texts and whatever else the handlers do change with it.
    void switchLanguage(int language)
    {
        if (language == 0) form->Deutsch1Click();
        if (language == 1) form->English1Click();
        if (language == 2) form->Chinesisch1Click();
    }
};

// ---- Internet check ---------------------------------------------------------

TEST(InternetCheck, ClosedPortIsOfflineWithTheMessageOfTheLanguage)
{
    int closed = 0;
    {
        QTcpServer s;
        // Port 0 lets the system pick a free port. The server closes at the end of this block,
        // which leaves a port number nobody listens on.
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        closed = s.serverPort();
    }
    // Language 2 expects the English sentence: there is no Chinese text for this message.
    const struct {
        int language;
        const char* text;
    } cases[] = {{0, "Der Rechner zur Zeit kein Internet-Zugang hat"},
                 {1, "The computer currently has no Internet access"},
                 {2, "The computer currently has no Internet access"}};
    for (const auto& c : cases) {
        QStringList events;
        const OfflineNotice notice{[&] { events << "splash collapsed"; },
                                   [&](const QString& t) { events << t; }};
        EXPECT_EQ(CheckInternetConnection("127.0.0.1", closed, c.language, notice), 1);
        // Comparing the whole list also fixes the order and the count: the splash collapses once,
        // before the message, so it can't cover the text.
        EXPECT_EQ(events, QStringList({"splash collapsed", c.text}));
    }
}

TEST(InternetCheck, ListeningPortIsOnlineWithoutAMessage)
{
    QTcpServer s;
    // Listening is enough for the check to connect: the system completes the TCP handshake, and
    // the test never has to accept the connection.
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    int notices = 0;
    // Both callbacks raise the same counter, so 0 proves that neither ran.
    const OfflineNotice notice{[&] { ++notices; }, [&](const QString&) { ++notices; }};
    EXPECT_EQ(CheckInternetConnection("127.0.0.1", s.serverPort(), 0, notice), 0);
    EXPECT_EQ(notices, 0);
}

TEST(InternetCheck, NoInternetBoxOfTheRealProgram)
{
    // The box the program shows: caption "Veltrino", error icon.
    QMessageBox box(QMessageBox::Critical, "Veltrino", NoInternetText(0), QMessageBox::Ok);
    const QStringList texts = ModalWindowsOf([&] { box.exec(); });
    EXPECT_EQ(texts, QStringList({"Veltrino: Der Rechner zur Zeit kein Internet-Zugang hat"}));
}

TEST_F(ShellWindows, OnlineCommandsOpenNothingWhenOffline)
{
    online = 1;
    form->SpBtn_HelpClick();
    form->SpBtn_WWWClick();
    form->Pdf1Click();
    form->Pdf2Click();
    form->Dxf1Click();
    form->Image_LogoClick();
    FormUber->Label19Click();
    EXPECT_TRUE(opened.isEmpty());
    // From here the check reports a connection. The list below holds exactly two addresses, so the
    // seven refused calls above left nothing behind.
    online = 0;
    form->Image_LogoClick();
    FormUber->Label22Click();
    EXPECT_EQ(opened, QStringList({HomePageAddress(ds().Firma_Nom), TFormUber::ContactAddress("Label22")}));
}

TEST_F(ShellWindows, AClickOnTheLogoOpensTheHomePageOnce)
{
    online = 0;
    // A real click passes through the event delivery and the signal connections, unlike a direct
    // handler call. A handler connected twice would give two entries.
    QTest::mouseClick(form->Image_Logo, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({HomePageAddress(ds().Firma_Nom)}));
}

TEST_F(ShellWindows, UpdateButtonShowsTheWindowOnlyOnline)
{
    // The window's own check goes to a closed local port.
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    FormUpdate->online.updateHost = "127.0.0.1";
    // The port is read before close(), since a server that no longer listens reports port 0.
    FormUpdate->online.updatePort = s.serverPort();
    s.close();
    // This drives the main window's check through the seam. It is separate from the update
    // window's own check, which was pointed at the closed port above.
    online = 1;
    EXPECT_TRUE(ModalWindowsOf([&] { form->SpBtn_UpdateClick(); }).isEmpty());
    online = 0;
    EXPECT_EQ(ModalWindowsOf([&] { form->SpBtn_UpdateClick(); }), QStringList({"FormUpdate"}));
}

// ---- Options window -----------------------------------------------------------

TEST_F(ShellWindows, OptionsOpenOnTheStandardValuesPage)
{
    FormOption->show();
    // Starting on the second page makes the return to row 0 by FormActivate visible; from row 0
    // the checks below would prove nothing about the switch.
    FormOption->LB_Option->setCurrentRow(1);
    EXPECT_TRUE(FormOptionSkin->LB_Skins->isVisible());
    EXPECT_TRUE(FormOption->BitBtn_Save->isVisible());
    EXPECT_FALSE(FormOptionStWerte->GrB_StWerte->isVisible());
    EXPECT_EQ(FormOptionSkin->LB_Skins->count(), 7);
    EXPECT_EQ(FormOptionSkin->LB_Skins->currentRow(), ds().SkinN);
    FormOption->FormActivate(); // every activation
    EXPECT_EQ(FormOption->LB_Option->currentRow(), 0);
    EXPECT_FALSE(FormOptionSkin->LB_Skins->isVisible());
    EXPECT_FALSE(FormOption->BitBtn_Save->isVisible());
    EXPECT_TRUE(FormOptionStWerte->GrB_StWerte->isVisible());
    EXPECT_EQ(FormOptionStWerte->CB_Streckgrenze->count(), 8);
    EXPECT_EQ(FormOptionStWerte->CB_Streckgrenze->currentText(), "500 N/mm²");
    EXPECT_FALSE(FormOptionStWerte->CB_Streckgrenze->isEnabled());
    FormOption->hide();
}

TEST_F(ShellWindows, OptionPagesStandWholeInTheirHost)
{
    // Each page in the page host, and each control in its page, ends
    // inside its host's frame: no frame, scroll bar or text of it is cut
    // off, and the host's own frame line stays.
    FormOption->show();
    FormOption->LB_Option->setCurrentRow(1);
    FormOption->FormActivate();
    // right() is x + width - 1, so in a host 100 wide a control may end at 97 at most, leaving
    // columns 98 and 99 for the host's frame line.
    const auto expectInside = [](const QWidget* w) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_GT(w->x(), 0);
        EXPECT_LT(w->geometry().right(), w->parentWidget()->width() - 2);
    };
    expectInside(FormOptionSkin->LB_Skins);
    expectInside(FormOptionStWerte->GrB_StWerte);
    // Only direct children are compared, because a widget's position is relative to its parent.
    // Child windows, such as popups, have positions of their own and are skipped.
    for (const QWidget* box : {static_cast<QWidget*>(FormOptionStWerte->GrB_StWerte),
                               static_cast<QWidget*>(FormOptionStWerte->GB_Options)})
        for (const QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow()) expectInside(w);
    FormOption->hide();
}

TEST_F(ShellWindows, TicksTakeEffectAtOnce)
{
    FormOption->show();
    FormOption->FormActivate();
    auto* page = FormOptionStWerte;
    // Each click() toggles the box. The extra concretes start off, so the list goes 14, 16, 14 and
    // the file "1", then "0".
    page->ChB_zusBeton->click();
    EXPECT_EQ(Form03_Beton->CB_Beton->count(), 16);
    EXPECT_EQ(iniValue("Standard", "ZusBetonEnab"), "1");
    page->ChB_zusBeton->click();
    EXPECT_EQ(Form03_Beton->CB_Beton->count(), 14);
    EXPECT_EQ(iniValue("Standard", "ZusBetonEnab"), "0");

    page->ChB_HintEnab->click();
    EXPECT_EQ(ds().HintEnab, 0);
    EXPECT_EQ(iniValue("Standard", "HintEnab"), "0");
    const QList<QWidget*> tips{form->SpBtn_PrjOpen, form->SpBtn_PrjNew, form->SpBtn_Save,
        form->SpBtn_SaveAs, form->SpBtn_Calc, form->SpBtn_Print, form->SpBtn_Doc, form->SpBtn_Cad,
        form->SpBtn_Option, form->SpBtn_Lng, form->SpBtn_Update, form->SpBtn_Info, form->SpBtn_Help,
        form->SpBtn_WWW, form->SpBtn_Exit, form->SpBtn_ZoomIn, form->SpBtn_ZoomOut, form->SpBtn_Dxf,
        form->SpBtn_Konsolen, Form02_SchieneSchraube->ChB_ZusSchAnker};
    for (QWidget* w : tips)
        EXPECT_EQ(w->property("ShowHint").toBool(), false) << w->objectName().toStdString();
    // A tool tip of a switched-off control does not come up.
    const auto tipShown = [&] {
        // The event is sent directly to the button, so the result is there on return without a
        // real pointer or the hover delay.
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), form->SpBtn_Calc->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(form->SpBtn_Calc, &tip);
        return QToolTip::isVisible();
    };
    form->show();
    EXPECT_FALSE(tipShown());
    page->ChB_HintEnab->click();
    EXPECT_TRUE(tipShown());
    for (QWidget* w : tips)
        EXPECT_EQ(w->property("ShowHint").toBool(), true) << w->objectName().toStdString();

    page->ChB_AuslastZul->click();
    // The literal needs its f: 1.03f widened to double differs from 1.03, so an exact comparison
    // with the double would fail.
    EXPECT_EQ(ds().AllowedUtilisation, 1.03f);
    page->RB_Options2->click();
    EXPECT_EQ(ds().CalcOption, 2);
    page->RB_Options1->click();
    EXPECT_EQ(ds().CalcOption, 1);
    // Leaves option 2 and the 1.03 limit set, so the defaults below have something to undo.
    page->RB_Options2->click();

    // A new project's defaults show in the controls at the next display.
    SetDefaultDesignState(ds(), form->services());
    // The defaults change only the state; this call brings the controls in line. The state is
    // checked again afterwards, so the refresh must not write the old ticks back.
    FormOption->FormActivate();
    EXPECT_FALSE(page->ChB_AuslastZul->isChecked());
    EXPECT_TRUE(page->RB_Options1->isChecked());
    EXPECT_EQ(ds().CalcOption, 1);
    EXPECT_EQ(ds().AllowedUtilisation, 1.0f);
    FormOption->hide();
}

TEST_F(ShellWindows, CloseWritesTheSettingsFile)
{
    // With the old file gone, the value read below can only come from the close button.
    QFile::remove(SettingsFilePath(folder));
    FormOption->BitBtn_Close->click();
    EXPECT_EQ(iniValue("Skin", "Skin"), ds().Skin);
}

TEST_F(ShellWindows, RestoreButtonRestoresTheOriginalConfiguration)
{
    FormOption->show();
    FormOption->FormActivate();
    auto* page = FormOptionStWerte;
    page->ChB_zusBeton->click();
    page->ChB_HintEnab->click();
    page->ChB_AuslastZul->click();
    page->RB_Options2->click();
    // Four settings stand off their defaults here. The checks then cover the state, the controls,
    // the dependent concrete list and the file, since each could be restored without the others.
    page->BitBtn_KonfWiederher->click();
    EXPECT_EQ(ds().HintEnab, 1);
    EXPECT_EQ(ds().ZusBetonEnab, 0);
    EXPECT_EQ(ds().AllowedUtilisation, 1.0f);
    EXPECT_EQ(ds().CalcOption, 1);
    EXPECT_TRUE(page->ChB_HintEnab->isChecked());
    EXPECT_FALSE(page->ChB_zusBeton->isChecked());
    EXPECT_FALSE(page->ChB_AuslastZul->isChecked());
    EXPECT_TRUE(page->RB_Options1->isChecked());
    EXPECT_EQ(Form03_Beton->CB_Beton->count(), 14);
    EXPECT_EQ(FormOptionSkin->LB_Skins->currentItem()->text(), "Veltrino_Standard");
    EXPECT_EQ(iniValue("Standard", "HintEnab"), "1");
    EXPECT_EQ(iniValue("Standard", "ZusBetonEnab"), "0");
    FormOption->hide();
}

TEST_F(ShellWindows, SaveStoresTheStyleAndRestarts)
{
    FormOption->show();
    FormOption->FormActivate();
    // No style selected: nothing stored, the window stays, no box.
    FormOptionSkin->LB_Skins->setCurrentRow(-1);
    // Row 0 is showing, where the save button is hidden, so the handler is called directly.
    FormOption->BitBtn_SaveClick();
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(FormOption->isVisible());
    EXPECT_TRUE(boxes.isEmpty());

    FormOption->LB_Option->setCurrentRow(1);
    FormOptionSkin->LB_Skins->setCurrentRow(4);
    FormOption->BitBtn_Save->click();
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(FormOption->isVisible());
    // The style is stored twice, as its row in the list and as its name; here row 4 is
    // "SapphireKamri".
    EXPECT_EQ(iniValue("Skin", "SkinN"), "4");
    EXPECT_EQ(iniValue("Skin", "Skin"), "SapphireKamri");

    // The next program reads and applies that style.
    form.reset();
    // Built on the same folder, so its style comes from the file the save just wrote.
    TForm00_Haupt next(folder);
    EXPECT_EQ(next.ds.Skin, "SapphireKamri");
    EXPECT_EQ(next.ds.SkinN, 4);
    form = nullptr;
}

// ---- About box -------------------------------------------------------------------

TEST_F(ShellWindows, AboutBoxLayoutByEditionAndLanguage)
{
    // The English panel adds 274 to both columns: 224 + 274 = 498 for the height and 158 + 274 =
    // 432 for the button. Edition 3 has its own layout and shows the panel in German too.
    const struct {
        int edition, language, height, button;
        bool english;
    } cases[] = {{1, 0, 224, 158, false}, {2, 1, 498, 432, true}, {1, 2, 498, 432, true},
                 {3, 0, 704, 671, true}};
    for (const auto& c : cases) {
        // Trace number: the tens are the edition and the units the language, so 21 is edition 2 in
        // English.
        SCOPED_TRACE(c.edition * 10 + c.language);
        TFormUber box(ds());
        // Set after the box is constructed, so the box has to read edition and language from the
        // state when it is activated.
        ds().Firma_Nom = c.edition;
        ds().Language = c.language;
        box.show();
        box.FormActivate();
        // The designed layout is a client area; the others count the frame.
        EXPECT_EQ(c.edition == 3 ? box.height() : box.frameGeometry().height(), c.height);
        EXPECT_EQ(box.Button1->y(), c.button);
        EXPECT_EQ(box.Label39->y(), c.button);
        EXPECT_TRUE(box.Panel_Hersteller->isVisible());
        EXPECT_EQ(box.Panel_En->isVisible(), c.english);
        if (c.edition != 3 && c.english) {
            EXPECT_EQ(box.Panel_En->y(), 161);
        }
        EXPECT_EQ(box.Label39->text().left(5), "Ver. ");
        EXPECT_FALSE(box.Image2->pixmap().isNull());
    }
}

TEST_F(ShellWindows, AboutBoxLinesShowTheHandAndOpenOnlyOnline)
{
    FormUber->show();
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(FormUber->Label20, &move);
    EXPECT_EQ(FormUber->Label20->cursor().shape(), Qt::PointingHandCursor);
    online = 1;
    QTest::mouseClick(FormUber->Label20, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    online = 0;
    QTest::mouseClick(FormUber->Label19, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"mailto:info@veltrino.example"}));
    FormUber->hide();
}

// ---- Hint window -------------------------------------------------------------------

TEST_F(ShellWindows, HintPicturesBesideTheCallersInGermanAndEnglish)
{
    const struct {
        const char* control;
        // A function instead of a pointer, so the control is looked up through its page's global
        // at the moment of use.
        std::function<QWidget*()> widget;
        int id;
    } callers[] = {
        {"ChB_AbstMont", [] { return Form02_SchieneSchraube->ChB_AbstMont; }, 21},
        {"CB_Beton", [] { return Form03_Beton->CB_Beton; }, 31},
        {"CB_Vgrund", [] { return Form03_Beton->CB_Vgrund; }, 32},
        {"ChB_Randabstand1", [] { return Form03_Beton->ChB_Randabstand1; }, 33},
        {"ChB_Randabstand4", [] { return Form03_Beton->ChB_Randabstand4; }, 33},
        {"RB_Normal", [] { return Form04_Bewehrung->RB_Normal; }, 41},
        {"RB_Dicht", [] { return Form04_Bewehrung->RB_Dicht; }, 42},
        {"ChB_Zbewehrung", [] { return Form05_Zulagebewehrung->ChB_Zbewehrung; }, 51},
        {"CB_RandBewehrung", [] { return Form06_Randbewehrung->CB_RandBewehrung; }, 61},
        {"ChB_VerschibDef", [] { return Form07_Belastung->ChB_VerschibDef; }, 74},
    };
    for (int language : {0, 1}) {
        switchLanguage(language);
        for (const auto& c : callers) {
            SCOPED_TRACE(std::string(c.control) + (language ? " en" : " de"));
            QCursor::setPos(400, 300);
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(c.widget(), &enter);
            ASSERT_TRUE(FormHint->isVisible());
            // The name joins id and language, as in "PngImage_33_De"; the edge distance boxes 1
            // and 4 share picture 33.
            EXPECT_EQ(FormHint->pictureName(),
                      QString("PngImage_%1_%2").arg(c.id).arg(language ? "En" : "De"));
            // The offset keeps the window clear of the pointer: with the cursor at 400, 300 it
            // stands at 405, 305.
            EXPECT_EQ(FormHint->pos(), QCursor::pos() + QPoint(5, 5));
            EXPECT_EQ(FormHint->size(), QSize(256, 256));
            EXPECT_FALSE(FormHint->Image_Hint->pixmap().isNull());
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(c.widget(), &leave);
            EXPECT_FALSE(FormHint->isVisible());
        }
    }
    // These three pictures have no language suffix and are requested by id, without a calling
    // control.
    for (int id : {71, 72, 73}) {
        FormHint->ShowHintPicture(id, 1);
        EXPECT_EQ(FormHint->pictureName(), QString("PngImage_%1").arg(id));
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ShellWindows, NoHintPictureInChineseOrWithHintsOff)
{
    switchLanguage(2);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Form03_Beton->ChB_Randabstand2, &enter);
    EXPECT_FALSE(FormHint->isVisible());
    // Back to German first, so that the switched-off hints are the only reason left for no
    // picture.
    switchLanguage(0);
    ds().HintEnab = 0;
    QApplication::sendEvent(Form03_Beton->ChB_Randabstand2, &enter);
    EXPECT_FALSE(FormHint->isVisible());
}

TEST_F(ShellWindows, MissingHintPictureHidesTheWindow)
{
    // The window has to be visible first; otherwise the final check would pass without anything
    // being hidden.
    FormHint->ShowHintPicture(33, 1);
    ASSERT_TRUE(FormHint->isVisible());
    // A library without the pictures.
    ds().BibDllHandle = nullptr;
    FormHint->ShowHintPicture(41, 1);
    EXPECT_FALSE(FormHint->isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}
} // namespace
