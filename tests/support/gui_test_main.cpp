// Entry point of the window tests: one QApplication for the whole run.
// Without a display the tests run on Qt's "offscreen" platform, on a screen
// of the same size as the test X server's (1600 x 1000), whose windows get a
// thin frame of their own; with DISPLAY set they run on that X server.
#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && screens.open()) {
        screens.write(R"({"screens": [{"name": "offscreen", "x": 0, "y": 0,)"
                      R"( "width": 1600, "height": 1000, "logicalDpi": 96}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
