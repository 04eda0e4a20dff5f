#pragma once
// The main window with its pages and the project file, wired as the program
// start wires them, over a project folder in a temporary directory under a
// pinned locale: the file's dialogs answer with `chosen` and "No", and every
// message the window or the file shows is kept in `messages`.

#include "app/MainWindow.h"
#include "pages/PageRows.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace brevanto::testing {

struct WiredProjectFile {
    explicit WiredProjectFile(const char* localeName) : locale(localeName) {}

    LocaleScope locale;
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    TDataModule1 data;
    std::unique_ptr<TForm00_Haupt> form;
    std::unique_ptr<PageRows> rows;
    QStringList messages;
    QString chosen;

    // Makes the window and wires it; the window is not shown yet.
    void WireProgram()
    {
        DataModule1 = &data;
        form = std::make_unique<TForm00_Haupt>(folder);
        form->seams.checkInternetConnection = [] { return 1; };
        form->seams.showMessage = [this](const QString& m) { messages << m; };
        rows = std::make_unique<PageRows>(form->ds, form->services(),
                                          [this](int n) { return form->categoryPanel(n); });
        rows->fillInputForms = [this](bool newProject) { form->FillInputFormsFromState(newProject); };
        rows->bracketVariant = [this](int variant) { form->ApplyStoredBracketVariant(variant); };
        data.attach(&form->ds, rows.get());
        data.seams.showMessage = [this](const QString& m) { messages << m; };
        data.seams.saveFileName = [this](const QString&, const QString&, const QString&) { return chosen; };
        data.seams.openFileName = [this](const QString&, const QString&) { return chosen; };
        data.seams.askYesNoCancel = [](const QString&, const QString&) { return mrNo; };
    }
    void CloseProgram()
    {
        form.reset();
        DataModule1 = nullptr;
    }
};

} // namespace brevanto::testing
