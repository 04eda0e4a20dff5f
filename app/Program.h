#pragma once
// Program start: the single-instance guard, the windows and the data module
// created once in their fixed order as global instances, and the start-up.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace brevanto {

class TForm00_Haupt;
class TDataModule1;
class TForm_FR;
class TForm_VideoLaden;
class PageRows;
class SingleInstanceGuard;

// Refuses a second copy: when `guard` found another copy running, shows the
// refusal box through `box` (text, caption) and returns true.
bool RefuseSecondStart(const SingleInstanceGuard& guard,
                       const std::function<void(const QString&, const QString&)>& box);

// The objects of the program, created in their fixed order; they fill the
// global instances and are destroyed in reverse order. `dataModule` stands
// in for the program's own data module when given (a test's recording one);
// it is wired in the same way.
class ProgramObjects {
public:
    explicit ProgramObjects(const QString& programFolder, std::unique_ptr<TDataModule1> dataModule = nullptr);
    ~ProgramObjects();

    // Shows the splash and runs the main window's first show.
    void Start();

private:
    std::unique_ptr<TForm00_Haupt> form00_;   // 1
    std::unique_ptr<TDataModule1> data_;      // 9
    std::unique_ptr<PageRows> pageRows_;      // the pages' side of the project file
    std::unique_ptr<TForm_FR> report_;        // 12
    std::unique_ptr<TForm_VideoLaden> splash_; // 24
};

// The command line of the program that follows this one in a restart:
// "--restart", then the project file to open, when there is one. A program
// started with it waits for this one to end before it takes over.
QStringList RestartArguments(const QString& projectFile);
// Starts `programFile` detached with the restart command line; its process
// id, 0 when it could not be started.
qint64 StartSuccessor(const QString& programFile, const QString& projectFile);

// The whole program: returns the exit code, 0 in every case.
int RunProgram(int argc, char** argv);

} // namespace brevanto
