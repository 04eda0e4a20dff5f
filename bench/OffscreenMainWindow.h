#pragma once
// The main window with all its pages on the offscreen platform, its rows
// going through the data module into the scratch project file of a program
// folder of its own, German texts. Benchmarks that time a page change or an
// Open as the user makes it build one of these.
#include "app/MainWindow.h"
#include "bench/OffscreenApplication.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"

#include <QTemporaryDir>

#include <memory>

namespace brevanto {

struct OffscreenMainWindow {
    QTemporaryDir programDir;
    TDataModule1 data;
    std::unique_ptr<TForm00_Haupt> main;
    std::unique_ptr<PageRows> rows;

    OffscreenMainWindow()
    {
        OffscreenApplication();
        DataModule1 = &data;
        main = std::make_unique<TForm00_Haupt>(programDir.path() + "/");
        rows = std::make_unique<PageRows>(main->ds, main->services(),
                                          [this](int n) { return main->categoryPanel(n); });
        data.attach(&main->ds, rows.get());
        main->ApplyTextsGerman();
        main->FormShow();
    }
    ~OffscreenMainWindow()
    {
        // The window goes before the rows that read its pages.
        main.reset();
        DataModule1 = nullptr;
    }
    OffscreenMainWindow(const OffscreenMainWindow&) = delete;
    OffscreenMainWindow& operator=(const OffscreenMainWindow&) = delete;
};

} // namespace brevanto
