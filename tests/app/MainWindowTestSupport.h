#pragma once
// The main window with its real pages on screen, for the tests that drive
// its tabs: opened as the program opens it, 1400 x 900, with its project
// folder in a temporary directory.

#include "app/MainWindow.h"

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
    void TearDown() override { form.reset(); }

    QTemporaryDir dir;
    std::unique_ptr<TForm00_Haupt> form;
};

} // namespace brevanto::testing
