#include "app/Program.h"

#include "app/LanguageTexts.h"
#include "app/FormUpdate.h"
#include "app/InternetCheck.h"
#include "app/MainWindow.h"
#include "app/OnlineSettings.h"
#include "app/Settings.h"
#include "app/ProgramFolder.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "widgets/ErrorBox.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QToolButton>

#include <cstdio>

namespace brevanto {

bool RefuseSecondStart(const SingleInstanceGuard& guard,
                       const std::function<void(const QString&, const QString&)>& box)
{
    if (!guard.otherCopyRunning())
        return false;
    box(QString::fromLatin1(kSecondStartText), QString::fromLatin1(kSecondStartCaption));
    return true;
}

ProgramObjects::ProgramObjects(const QString& programFolder, std::unique_ptr<TDataModule1> dataModule)
{
    // Creation order: main window first (it holds the design state), the
    // data module ninth, the report window twelfth, the splash window
    // twenty-fourth. Windows of later parts of the program join this order.
    form00_ = std::make_unique<TForm00_Haupt>(programFolder);
    Form00_Haupt = form00_.get();
    data_ = dataModule ? std::move(dataModule) : std::make_unique<TDataModule1>();
    DataModule1 = data_.get();
    report_ = std::make_unique<TForm_FR>();
    Form_FR = report_.get();
    report_->ds = &form00_->ds;
    splash_ = std::make_unique<TForm_VideoLaden>(form00_->ds);
    Form_VideoLaden = splash_.get();

    TForm00_Haupt* main = form00_.get();
    TForm_VideoLaden* splash = splash_.get();
    splash->showMainWindow = [main] { main->show(); };
    main->seams.showSplash = [splash] {
        if (splash->isVisible() || !splash->Timer_VideoLaden.isActive())
            return;
        splash->show();
        splash->raise();
        // Paint it now: the start-up work that follows keeps the loop busy.
        QCoreApplication::processEvents();
    };
    main->seams.showMessage = [splash](const QString& text) {
        // During the start the box belongs to the splash, so it stays in front.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Veltrino"), text, QMessageBox::Ok,
                        splash->isVisible() ? splash : nullptr);
        box.exec();
    };
    main->seams.terminate = [] { QCoreApplication::quit(); };
    // exit, not quit: quit would close the main window, which asks whether
    // to save; every event loop ends, a modal window's included.
    main->seams.exitProgram = [] { QCoreApplication::exit(0); };
    main->seams.startSuccessor = [](const QString& projectFile) {
        StartSuccessor(QCoreApplication::applicationFilePath(), projectFile);
    };
    // The internet check: the splash collapses before the no-internet box.
    const OnlineSettings online = ReadOnlineSettings(programFolder);
    const OfflineNotice offline{
        [splash] {
            splash->setFixedSize(0, 0);
        },
        [](const QString& text) { ShowErrorBox(text); }};
    main->seams.checkInternetConnection = [main, online, offline] {
        return CheckInternetConnection(online.probeHost, online.probePort, main->ds.Language, offline);
    };
    if (FormUpdate) {
        FormUpdate->seams.offlineNotice = [main, offline] { offline(main->ds.Language); };
        FormUpdate->seams.closeSplash = [splash] {
            splash->setFixedSize(0, 0);
            splash->close();
        };
        // At start nothing waits for the network: the check runs on.
        // It begins once the start-up in hand is done.
        main->seams.startChecks = [] {
            if (FormUpdate)
                QTimer::singleShot(0, FormUpdate, [] { FormUpdate->StartCheck(); });
        };
    }
    // The data module reaches the design state, the pages' rows and the main
    // window's caption, messages and settings.
    TDataModule1* data = data_.get();
    pageRows_ = std::make_unique<PageRows>(main->ds, main->services(),
                                           [main](int n) { return main->categoryPanel(n); });
    pageRows_->fillInputForms = [main](bool newProject) { main->FillInputFormsFromState(newProject); };
    pageRows_->bracketVariant = [main](int variant) { main->ApplyStoredBracketVariant(variant); };
    data->attach(&main->ds, pageRows_.get());
    data->seams.showMessage = [main](const QString& text) {
        if (main->seams.showMessage)
            main->seams.showMessage(text);
    };
    data->seams.setCaption = [main](const QString& caption) { main->setWindowTitle(caption); };
    data->seams.writeSettings = [main] { main->SaveSettings(); };
    data->seams.openTitle = [main] { return main->SpBtn_PrjOpen->toolTip(); };
    data->seams.saveAsTitle = [main] { return main->SpBtn_SaveAs->toolTip(); };
    data->seams.text = DataModuleText;
    data->seams.positionLoaded = [main] { main->TakeUpKeptDesign(); };
    data->seams.positionWritten = [main] { main->KeepDesignOfRewrittenPosition(); };
    data->seams.pageRowWriting = [main] { main->CheckRowsBeforePageWrite(); };
    data->seams.pageRowWritten = [main] { main->LeaveDesignOfChangedInputs(); };
    main->seams.applyLanguageTexts = [main, splash](int language) {
        if (language == 0) main->ApplyTextsGerman();
        else if (language == 1) main->ApplyTextsEnglish();
        else if (language == 2) main->ApplyTextsChinese();
        // The splash came up before the settings were read: give it the
        // title of the language read.
        if (splash->isVisible())
            splash->FormShow();
    };
}

ProgramObjects::~ProgramObjects()
{
    Form_VideoLaden = nullptr;
    splash_.reset();
    Form_FR = nullptr;
    report_.reset();
    DataModule1 = nullptr;
    data_.reset();
    pageRows_.reset();
    form00_.reset();
}

void ProgramObjects::Start()
{
    RunGuarded([this] {
        form00_->FormShow();
        return true;
    });
}

namespace {

// With BREVANTO_STARTUP_REPORT set the program measures its start: the
// splash goes as soon as the start-up work is done instead of after its
// fixed delay, the time from here to the first paint of the main window is
// written to standard output ("startup_ms=..."), and the program ends.
class StartupReport : public QObject {
public:
    StartupReport() { clock_.start(); }
    static bool wanted() { return qEnvironmentVariableIsSet("BREVANTO_STARTUP_REPORT"); }
    void watch(QApplication& app)
    {
        if (Form_VideoLaden) Form_VideoLaden->Timer_VideoLaden.setInterval(0);
        app.installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!done_ && e->type() == QEvent::Paint && o->isWidgetType()
            && static_cast<QWidget*>(o)->window() == Form00_Haupt) {
            done_ = true;
            const qint64 ns = clock_.nsecsElapsed();
            // After this paint has finished.
            QTimer::singleShot(0, qApp, [ns] {
                // Read by the start-up benchmark: a point whatever the
                // user's number setting (printf would write a German comma).
                const QByteArray line =
                    "startup_ms=" + QByteArray::number(static_cast<double>(ns) * 1e-6, 'f', 3) + '\n';
                std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
                std::fflush(stdout);
                // exit, not quit: quit would close the main window, which
                // asks whether to save.
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    bool done_ = false;
};

} // namespace

QStringList RestartArguments(const QString& projectFile)
{
    QStringList arguments{QStringLiteral("--restart")};
    if (!projectFile.isEmpty())
        arguments << projectFile;
    return arguments;
}

qint64 StartSuccessor(const QString& programFile, const QString& projectFile)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(programFile, RestartArguments(projectFile), QDir::currentPath(), &pid))
        return 0;
    return pid;
}

int RunProgram(int argc, char** argv)
{
    std::unique_ptr<StartupReport> startup;
    if (StartupReport::wanted()) startup = std::make_unique<StartupReport>();
    BrevantoApplication app(argc, argv);
    // A restarted program takes the guard only once the one before has
    // ended, so the two never run side by side on one folder and project.
    const QStringList arguments = app.arguments();
    const qsizetype restart = arguments.indexOf(QStringLiteral("--restart"));
    SingleInstanceGuard guard(SingleInstanceGuard::DefaultLockPath(), restart > 0 ? kRestartWaitMs : 0);
    if (RefuseSecondStart(guard, [](const QString& text, const QString& caption) {
            QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok);
            box.exec();
        }))
        return 0;
    // The main window stays hidden until the splash has gone: closing the
    // splash must not end the program, closing the main window does.
    app.setQuitOnLastWindowClosed(false);
    try {
        ProgramObjects objects(ProgramFolder());
        if (startup) startup->watch(app);
        if (restart > 0 && restart + 1 < arguments.size())
            Form00_Haupt->ReopenAtStart(arguments.at(restart + 1));
        objects.Start();
        app.exec();
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return 0;
}

} // namespace brevanto
