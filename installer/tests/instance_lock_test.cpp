#include "installer/program/instance_lock.h"

#include <gtest/gtest.h>

#include "platform/machine/tests/temp_folder.h"

namespace {

TEST(InstanceLockTest, WhereTheLockLies) {
    platform::Machine machine;
    machine.folder = "/machines/pc";
    machine.disks = {"/sets/demo/disk1"};
    EXPECT_EQ(tessaro::LockFileFor(machine), "/machines/pc/tessaro.lock");
    machine.folder.clear();
    EXPECT_EQ(tessaro::LockFileFor(machine), "/sets/demo/disk1.tessaro.lock");
    machine.disks.clear();
    machine.drives['C'] = "/pcs/c/";
    EXPECT_EQ(tessaro::LockFileFor(machine), "/pcs/c.tessaro.lock");
}

TEST(InstanceLockTest, HeldByOneCopyAtATimeAndFreedWithIt) {
    TempFolder dir;
    const auto file = dir / "tessaro.lock";
    {
        const tessaro::InstanceLock first(file);
        EXPECT_TRUE(first.Held());
        const tessaro::InstanceLock second(file);
        EXPECT_FALSE(second.Held());
    }
    const tessaro::InstanceLock again(file);
    EXPECT_TRUE(again.Held());
}

}  // namespace
