// The files the machine's services rewrite (profiles through the profile API, the Program
// Manager's PROGMAN.INI and group files): on a full disk the write fails and the old file stays
// whole with nothing left beside it; a writer killed in the middle leaves the old file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine/group_store.h"
#include "platform/machine/pending_file.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/tests/full_disk.h"
#include "testkit/machine_test.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;

struct WriterCase {
    const char* name;
    const char* file;             // below c/WINDOWS
    std::function<bool()> write;  // writes more than the limit lets through
};

// The old file is 5000 bytes; the disk takes 6000 bytes of any one file.
constexpr rlim_t kLimit = 6000;

class ReplacedFileTest : public testkit::MachineTest,
                         public ::testing::WithParamInterface<WriterCase> {
  protected:
    void SetUp() override {
        testkit::MachineTest::SetUp();
        old_ = "[Old]\r\n";
        while (old_.size() < 5000) old_ += "Key" + std::to_string(old_.size()) + "=value\r\n";
        dir_.File(std::string("c/WINDOWS/") + GetParam().file, old_);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(C("WINDOWS")))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::string Old() const { return TempFolder::Read(C("WINDOWS") / GetParam().file); }

    std::string old_;
};

TEST_P(ReplacedFileTest, OnAFullDiskTheWriteFailsAndTheOldFileStaysWhole) {
    {
        const FullDisk full(kLimit);
        EXPECT_FALSE(GetParam().write());
    }
    EXPECT_EQ(Old(), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{GetParam().file});
}

TEST_P(ReplacedFileTest, AWriterKilledInTheMiddleLeavesTheOldFileWhole) {
    EXPECT_EXIT(
        {
            KilledPastLimit(kLimit);
            GetParam().write();
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Old(), old_);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedFileTest,
                         ::testing::Values(WriterCase{"ProfileApi", "WIN.INI",
                                                      [] {
                                                          return WritePrivateProfileString(
                                                                     "New", "Key",
                                                                     std::string(3000, 'v').c_str(),
                                                                     "WIN.INI") != FALSE;
                                                      }},
                                           WriterCase{"ProgmanIni", "PROGMAN.INI",
                                                      [] {
                                                          return dos::ReplaceWholeFile(
                                                              "C:\\WINDOWS\\PROGMAN.INI",
                                                              std::string(8000, 'p'));
                                                      }}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
