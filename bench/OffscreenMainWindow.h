#pragma once
// The main window with all its pages on the offscreen platform, its rows
// going through the data module into the scratch project file of a program
// folder of its own, German texts. Benchmarks that time a page change or an
// Open as the user makes it build one of these.
#include "app/MainWindow.h"
#include "bench/OffscreenApplication.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form07_Belastung.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"

#include <QTemporaryDir>

#include <memory>

namespace brevanto {

// The length typed by the user, as the channel page offers it.
inline void ChooseUserLength(TForm02_SchieneSchraube* channel)
{
    channel->CB_TypLange->setCurrentIndex(1);
    emit channel->CB_TypLange->activated(1);
}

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
    // 50 any loads of N 2, Vy 1 and Vx 1 kN, 58 mm apart from x = 30 mm,
    // on a channel of a typed length of 3 m.
    void fiftyAnyLoads()
    {
        TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
        ChooseUserLength(channel);
        channel->E_Lange->setText(QStringLiteral("3000"));
        channel->E_LangeExit();
        TForm07_Belastung* loads = Form07_Belastung;
        loads->CB_Lasttyp->setCurrentIndex(3);
        loads->CB_LasttypChange();
        QList<TForm07_Belastung::StoredLoad> rows;
        for (int j = 1; j <= 50; ++j)
            rows << TForm07_Belastung::StoredLoad{2, 1, 1, 30.0f + 58.0f * (j - 1), 0, 0, 0, 0, 0, 0};
        main->ds.Lasttyp = 4;
        loads->LoadStoredLoads(rows, 50);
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
