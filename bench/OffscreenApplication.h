#pragma once
// The one application object of the benchmark run, on the offscreen
// platform; every benchmark with windows calls this first.
#include <QApplication>

namespace brevanto {

inline QApplication& OffscreenApplication()
{
    static int argc = 1;
    static char name[] = "brevanto_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

} // namespace brevanto
