// Shared set-up of the reader's tests: an archive on drive A, the destination C:\DEST.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/lha/lha_reader.h"
#include "common/lha/tests/memory_files.h"
#include "common/lha/tests/recording_report.h"

namespace lha::testing {

// Both paths use DOS form with backslashes; tests build the expected output paths with Out.
inline constexpr char kArchive[] = "A:\\DATA.LZH";
inline constexpr char kDest[] = "C:\\DEST";
inline constexpr std::uint16_t kFixtureTime = 0x70EF;  // 14:07:30
inline constexpr std::uint16_t kFixtureDate = 0x1C65;  // 5 March 1994

class ReaderTest : public ::testing::Test {
  protected:
    // Only the destination exists; tests that need subfolders insert them.
    ReaderTest() { files.directories = {"C:\\DEST"}; }

    // The fixture is stored under kArchive. files and report persist across calls within a test,
    // so tests that extract twice clear them first.
    ExtractOutcome Extract(const std::string& fixture, ReaderOptions options = {}) {
        files.archives[kArchive] = ReadFixture(fixture);
        return ExtractBytes(options);
    }
    // A fresh LhaReader is made for each call. bare defaults to true; passing false makes the
    // reader skip a 25-byte volume header first.
    ExtractOutcome ExtractBytes(ReaderOptions options = {}, bool bare = true) {
        LhaReader reader(files, report, report, options);
        return reader.ExtractArchive(kArchive, kDest, bare);
    }
    // Joins with a backslash: Out("x") is "C:\\DEST\\x".
    static std::string Out(const std::string& name) { return std::string(kDest) + "\\" + name; }

    MemoryFiles files;
    // The same report is passed to the reader twice, for both of its report roles.
    RecordingReport report;
};

}  // namespace lha::testing
