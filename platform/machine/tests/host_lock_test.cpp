#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testkit/temp_folder.h"

using testkit::TempFolder;

namespace {

// Whether a separate process could take the lock on `path` without waiting. The child locks by
// hand: a forked copy of this process would inherit what it holds.
bool AnotherProcessCouldLock(const std::filesystem::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The installer holds its drives' folders; the Program Manager's store then locks the Windows
// folder, which may be one of them. Waiting for itself, the program never ended.
TEST(HostLockTest, AThingThisProcessHoldsAlreadyIsHeldAgainWithoutWaiting) {
    TempFolder temp;
    const auto folder = temp.Folder("DRIVE_C");
    platform::HostLock drive(folder, platform::HostLock::Wait::kNo);
    ASSERT_TRUE(drive.Held());
    {
        platform::HostLock again(folder, platform::HostLock::Wait::kYes);
        EXPECT_TRUE(again.Held());
        EXPECT_FALSE(again.Busy());
    }
    // The inner object did not take the lock, so going it leaves the first one in force.
    EXPECT_FALSE(AnotherProcessCouldLock(folder));
}

TEST(HostLockTest, ALockGoesWithItsObject) {
    TempFolder temp;
    const auto folder = temp.Folder("WINDOWS");
    {
        platform::HostLock lock(folder, platform::HostLock::Wait::kYes);
        ASSERT_TRUE(lock.Held());
        EXPECT_FALSE(AnotherProcessCouldLock(folder));
    }
    EXPECT_TRUE(AnotherProcessCouldLock(folder));
    // Released here, it is taken afresh (not counted as held by this process any more).
    platform::HostLock again(folder, platform::HostLock::Wait::kNo);
    EXPECT_TRUE(again.Held());
    EXPECT_FALSE(AnotherProcessCouldLock(folder));
}

}  // namespace
