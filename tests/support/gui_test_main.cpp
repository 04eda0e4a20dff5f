// Entry point of the window tests: one QApplication for the whole run.
// Without a display the tests run on Qt's "offscreen" platform, on a screen
// of the same size as the test X server's (1600 x 1000), whose windows get a
// thin frame of their own; with DISPLAY set they run on that X server.
// Every test binary run (ctest runs each suite in a process of its own) gets
// a home of its own for what Qt keeps there, and an empty working folder of
// its own that must stay empty (WorkingFolder.h).
#include "support/ChildProcess.h"
#include "support/TestTimeLimit.h"
#include "support/WorkingFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#define BREVANTO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANTO_LEAK_CHECK 1
#endif
#endif
#ifdef BREVANTO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    // Qt's own settings (the file dialog's history), its caches and the
    // program's data fall back to folders of this run, never the user's.
    // A child process a test starts shares its parent's.
    std::optional<QTemporaryDir> home;
    if (qEnvironmentVariableIsEmpty("BREVANTO_TEST_HOME")) {
        home.emplace();
        qputenv("BREVANTO_TEST_HOME", home->path().toLocal8Bit());
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            qputenv(variable, (home->path() + "/" + variable).toLocal8Bit());
        // Without a runtime folder Qt would make one under /tmp; the home
        // folder is the user's alone, as a runtime folder must be.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", home->path().toLocal8Bit());
    }
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && screens.open()) {
        screens.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0,)"
                      R"( "width": 1600, "height": 1000, "logicalDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
#ifdef BREVANTO_LEAK_CHECK
    // On an X server Qt opens its accessibility bridge at the first
    // accessibility query, and the bridge opens the session bus through a
    // thread of Qt's own that Qt does not join when the program ends: what
    // it holds then may show as a leak, depending on how far that thread
    // got. The bridge is opened here, before any test, with its own
    // allocations left out of the leak check; all a test allocates is
    // checked.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        __lsan_disable();
        QAccessible::isActive();
        __lsan_enable();
    }
#endif
    if (const auto childExit = brevanto::test::RunChildMain())
        return *childExit;
    ::testing::InitGoogleTest(&argc, argv);
    brevanto::test::WorkingFolder folder;
    ::testing::AddGlobalTestEnvironment(new brevanto::test::WorkingFolderCheck(folder));
    ::testing::UnitTest::GetInstance()->listeners().Append(new brevanto::test::WorkingFolderWatch(folder));
    if (!brevanto::test::InstallTimeLimits())
        return 2;
    return RUN_ALL_TESTS();
}
