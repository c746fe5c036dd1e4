// A test machine in a temporary folder: drive C: and a floppy A: with two disks, made the
// current machine for the time of the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/tests/temp_folder.h"

class MachineFixture : public testing::Test {
  protected:
    void SetUp() override {
        platform::Machine machine;
        machine.drives['C'] = std::filesystem::canonical(dir_.Folder("c"));
        machine.floppyDrive = 'A';
        machine.disks = {std::filesystem::canonical(dir_.Folder("disk1")),
                         std::filesystem::canonical(dir_.Folder("disk2"))};
        machine.insertedDisk = 1;
        platform::SetCurrentMachine(std::move(machine));
    }
    void TearDown() override { platform::SetCurrentMachine(platform::Machine{}); }

    std::filesystem::path C(std::string_view name = "") const { return dir_ / "c" / name; }
    std::filesystem::path Disk1(std::string_view name = "") const { return dir_ / "disk1" / name; }

    TempFolder dir_;
};
