#pragma once
// Every test program runs in an empty working folder of its own, and the run
// fails when a test leaves anything there. A file a test (or the program
// under test) writes by a relative name would otherwise land in the build
// tree, shared by every test that runs at the same time.

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace brevanto::test {

// Makes a fresh temporary folder the working folder for its life, then goes
// back to the folder the program started in and removes it.
class WorkingFolder {
public:
    WorkingFolder() : started_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingFolder() { QDir::setCurrent(started_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    QString path() const { return dir_.path(); }
    // What the tests left in the folder, hidden entries included.
    QStringList leftovers() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

private:
    QString started_;
    QTemporaryDir dir_;
};

// After the last test: fails the run when the working folder is not empty.
class WorkingFolderCheck : public ::testing::Environment {
public:
    explicit WorkingFolderCheck(const WorkingFolder& folder) : folder_(folder) {}
    void TearDown() override
    {
        const QStringList left = folder_.leftovers();
        EXPECT_TRUE(left.isEmpty()) << "tests left files in their working folder " << folder_.path().toStdString()
                                    << ": " << left.join(", ").toStdString();
    }

private:
    const WorkingFolder& folder_;
};

// After each test: names the test after which something new is left in the
// working folder. The tests of a suite share one program run, and so one
// folder; the check above fails the run, this says which test left what.
class WorkingFolderWatch : public ::testing::EmptyTestEventListener {
public:
    explicit WorkingFolderWatch(const WorkingFolder& folder) : folder_(folder) {}
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const QStringList left = folder_.leftovers();
        if (left == seen_)
            return;
        seen_ = left;
        if (!left.isEmpty())
            std::printf("[ LEFT     ] %s.%s left in its working folder: %s\n", test.test_suite_name(), test.name(),
                        left.join(", ").toStdString().c_str());
    }

private:
    const WorkingFolder& folder_;
    QStringList seen_;
};

} // namespace brevanto::test
