#include "platform/machine/host_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/machine/machine.h"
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

// A program's lock on the folders of a machine's drives (what a second copy of the installer
// meets): two descriptions of machines that share a drive folder lock it one at a time, whichever
// letter shows the folder, and the second locks it once the first is gone. Nothing is left beside
// the folders.
TEST(HostLockTest, MachineDrivesHeldByOneCopyAtATimeAndFreedWithIt) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("d");
    dir.Folder("e");
    platform::Machine first;
    first.folder = dir / "pc";
    first.drives = {{'C', dir / "c"}, {'D', dir / "d"}};
    platform::Machine second;  // given by flags only, the shared folder as its drive E
    second.drives = {{'C', dir / "e"}, {'E', dir / "d"}};
    const auto kNo = platform::HostLock::Wait::kNo;
    {
        const platform::HostLock one(first.FolderDrives(), kNo);
        EXPECT_TRUE(one.Held());
        const platform::HostLock other(second.FolderDrives(), kNo);
        EXPECT_FALSE(other.Held());
        // All or none: the refused lock left no other folder of its machine locked.
        EXPECT_TRUE(AnotherProcessCouldLock(dir / "e"));
    }
    const platform::HostLock again(second.FolderDrives(), kNo);
    EXPECT_TRUE(again.Held());
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"c", "d", "e"}));
}

// A folder that two letters of one machine show is locked once; machines on other folders do
// not meet.
TEST(HostLockTest, OneFolderUnderTwoLettersAndSeparateMachines) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("x");
    platform::Machine machine;
    machine.drives = {{'C', dir / "c"}, {'D', dir / "c"}};
    const auto kNo = platform::HostLock::Wait::kNo;
    const platform::HostLock lock(machine.FolderDrives(), kNo);
    EXPECT_TRUE(lock.Held());
    platform::Machine other;
    other.drives = {{'C', dir / "x"}};
    EXPECT_TRUE(platform::HostLock(other.FolderDrives(), kNo).Held());
}

}  // namespace
