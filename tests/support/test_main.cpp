// Entry point of the tests without windows: each run in an empty working
// folder of its own that must stay empty (WorkingFolder.h).
#include "support/TestTimeLimit.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    brevanto::test::WorkingFolder folder;
    ::testing::AddGlobalTestEnvironment(new brevanto::test::WorkingFolderCheck(folder));
    ::testing::UnitTest::GetInstance()->listeners().Append(new brevanto::test::WorkingFolderWatch(folder));
    if (!brevanto::test::InstallTimeLimits())
        return 2;
    return RUN_ALL_TESTS();
}
