#pragma once
// The main window with its real pages on screen, for the tests that drive
// its tabs: opened as the program opens it, 1400 x 900, with its project
// folder in a temporary directory.

#include "app/MainWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace brevanto::testing {

struct MainWindowTest : ::testing::Test {
    // Opens the window and waits until it is exposed; a fatal failure when
    // it never is.
    void ShowMainWindow()
    {
        form = std::make_unique<TForm00_Haupt>(dir.path() + "/");
        form->FormShow();
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Shown, then a few rounds of events for the layouts and the first paint.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
        settle();
    }
    void TearDown() override { form.reset(); }
    static void settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm00_Haupt> form;
};

} // namespace brevanto::testing
