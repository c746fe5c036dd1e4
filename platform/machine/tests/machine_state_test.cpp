// A new machine starts with a fresh session (current directories on its own starting drive, an
// empty stand-in log, no host folder listings), while what belongs to the process (open files)
// stays.
#include <gtest/gtest.h>

#include "platform/machine/current_dir.h"
#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/machine.h"
#include "platform/machine/multimedia_log.h"
#include "testkit/machine_test.h"

class MachineStateTest : public testkit::MachineTest {};

TEST_F(MachineStateTest, ANewMachineGetsAFreshSessionAndOpenFilesStay) {
    ASSERT_TRUE(dos::MkDir("C:\\WORK"));
    ASSERT_TRUE(dos::ChDir("C:\\WORK"));
    ASSERT_TRUE(dos::SetCurrentDrive('A'));
    platform::LogStandInCall("PROBE", "before the change");
    const int handle = dos::Create("C:\\KEPT.TXT");
    ASSERT_NE(handle, dos::kNoHandle);
    ASSERT_EQ(dos::Write(handle, "abc", 3), 3);
    ASSERT_EQ(dos::CurrentDirNames('C').size(), 1u);

    platform::Machine next;
    next.drives['C'] = std::filesystem::canonical(C());
    next.drives['D'] = std::filesystem::canonical(Disk1());
    platform::SetCurrentMachine(std::move(next));

    EXPECT_EQ(dos::CurrentDrive(), 'C');
    EXPECT_TRUE(dos::CurrentDirNames('C').empty());
    EXPECT_TRUE(platform::StandInCalls().empty());
    EXPECT_EQ(dos::FileLength(handle), 3);
    EXPECT_TRUE(dos::Close(handle));
}
