#include "installer/program/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "testkit/temp_folder.h"

using testkit::TempFolder;

namespace {

// Two descriptions of machines that share a drive folder: the second copy is refused while the
// first runs, whichever letter shows the folder, and runs once the first is gone. Nothing is
// left beside the folders.
TEST(InstanceLockTest, HeldByOneCopyOfTheDrivesAtATimeAndFreedWithIt) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("d");
    dir.Folder("e");
    platform::Machine first;
    first.folder = dir / "pc";
    first.drives = {{'C', dir / "c"}, {'D', dir / "d"}};
    platform::Machine second;  // given by flags only, the shared folder as its drive E
    second.drives = {{'C', dir / "e"}, {'E', dir / "d"}};
    {
        const tessaro::InstanceLock one(first);
        EXPECT_TRUE(one.Held());
        const tessaro::InstanceLock other(second);
        EXPECT_FALSE(other.Held());
    }
    const tessaro::InstanceLock again(second);
    EXPECT_TRUE(again.Held());
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"c", "d", "e"}));
}

// A folder that two letters of one machine show is locked once; machines on other folders do
// not meet.
TEST(InstanceLockTest, OneFolderUnderTwoLettersAndSeparateMachines) {
    TempFolder dir;
    dir.Folder("c");
    dir.Folder("x");
    platform::Machine machine;
    machine.drives = {{'C', dir / "c"}, {'D', dir / "c"}};
    const tessaro::InstanceLock lock(machine);
    EXPECT_TRUE(lock.Held());
    platform::Machine other;
    other.drives = {{'C', dir / "x"}};
    EXPECT_TRUE(tessaro::InstanceLock(other).Held());
}

}  // namespace
