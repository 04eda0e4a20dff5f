#pragma once
// The one application object of the benchmark run, made by the benchmarks'
// main (BenchMain.cpp) on the offscreen platform before any benchmark runs.
#include <QApplication>

namespace brevanto {

inline QApplication& OffscreenApplication()
{
    return *static_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace brevanto
