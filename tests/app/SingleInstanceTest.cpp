#include "app/SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using brevanto::SingleInstanceGuard;

TEST(SingleInstanceGuard, SecondCopyIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath("Veltrino-KLVA.lock");
    {
        SingleInstanceGuard first(lock);
        EXPECT_FALSE(first.otherCopyRunning());
        SingleInstanceGuard second(lock);
        EXPECT_TRUE(second.otherCopyRunning());
    }
    // The lock ends with its holder; the lock file left behind does not block.
    SingleInstanceGuard next(lock);
    EXPECT_FALSE(next.otherCopyRunning());
}

TEST(SingleInstanceGuard, UnusableLockFileLetsTheStartGoOn)
{
    SingleInstanceGuard g("/nonexistent/dir/Veltrino-KLVA.lock");
    EXPECT_FALSE(g.otherCopyRunning());
}
