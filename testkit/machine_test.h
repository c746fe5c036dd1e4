// A test on a machine with drive C: and a floppy drive A: holding two disks, the current machine
// for the time of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "testkit/test_machine.h"

namespace testkit {

class MachineTest : public ::testing::Test {
  protected:
    std::filesystem::path C(std::string_view name = "") const { return machine_.C(name); }
    std::filesystem::path Disk1(std::string_view name = "") const { return machine_.Disk(1, name); }

    TestMachine machine_{MachineShape().Disks(2)};
    const TempFolder& dir_ = machine_.Dir();
};

}  // namespace testkit
