// Extraction of sound archives: real ones made by jlha and hand-encoded streams aimed at single
// decoder paths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/lha/tests/reader_fixture.h"

namespace lha::testing {
namespace {

std::string Source(const std::string& name) {
    const Bytes bytes = ReadFixture("src/" + name);
    return std::string(bytes.begin(), bytes.end());
}

class JlhaLevels : public ReaderTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        // Level 2 stores a Unix time; the fixtures were made at UTC.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// Levels 0, 1 and 2 of the same files extract alike, names, dates and bytes.
TEST_P(JlhaLevels, ExtractLikeTheirLevelOneTwin) {
    files.directories.insert(Out("docs"));
    const ReaderOptions tool{.extendedHeaderNames = true};
    ASSERT_EQ(Extract("jlha_level" + std::to_string(GetParam()) + ".lzh", tool),
              ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("message").empty());
    EXPECT_TRUE(report.Only("fatal").empty());
    for (const char* name : {"text.txt", "small.txt", "empty.dat"}) {
        EXPECT_EQ(files.Text(Out(name)), Source(name)) << name;
        EXPECT_EQ(files.files[Out(name)].time, kFixtureTime) << name;
        EXPECT_EQ(files.files[Out(name)].date, kFixtureDate) << name;
    }
    EXPECT_EQ(files.Text(Out("docs\\readme.txt")), Source("docs/readme.txt"));
}

INSTANTIATE_TEST_SUITE_P(Levels, JlhaLevels, ::testing::Values(0, 1, 2));

// A stored level-2 member written by hand: its name in a file-name extended header, its folder
// in a directory one. LHA for OS-9/68k (OS id 'K') puts the length of the header after the
// length field in that field, two bytes short of the whole; every other system the whole.
Bytes Level2Member(char os, const std::string& folder, const std::string& name,
                   const std::string& data) {
    auto le = [](Bytes& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    std::uint16_t crc = 0;
    for (unsigned char c : data) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    const std::string directory = "\x02" + folder + "\xFF";
    const std::string fileName = "\x01" + name;
    const std::size_t total = 26 + directory.size() + 2 + fileName.size() + 2;
    Bytes out;
    le(out, static_cast<std::uint32_t>(os == 'K' ? total - 2 : total), 2);
    for (char c : std::string("-lh0-")) out.push_back(static_cast<std::uint8_t>(c));
    le(out, static_cast<std::uint32_t>(data.size()), 4);  // packed
    le(out, static_cast<std::uint32_t>(data.size()), 4);  // unpacked
    le(out, 763000000, 4);                                // Unix time
    out.push_back(0x20);                                  // reserved
    out.push_back(2);                                     // level
    le(out, crc, 2);
    out.push_back(static_cast<std::uint8_t>(os));
    le(out, static_cast<std::uint32_t>(directory.size() + 2), 2);
    out.insert(out.end(), directory.begin(), directory.end());
    le(out, static_cast<std::uint32_t>(fileName.size() + 2), 2);
    out.insert(out.end(), fileName.begin(), fileName.end());
    le(out, 0, 2);
    EXPECT_EQ(out.size(), total);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

class Level2Systems : public ReaderTest, public ::testing::WithParamInterface<char> {};

// Level-2 members of several systems, two in a row: each extracts whole under its names, and
// the second header is found right after the first member.
TEST_P(Level2Systems, ExtractUnderTheirNames) {
    files.directories.insert(Out("docs"));
    Bytes archive = Level2Member(GetParam(), "docs", "os9.txt", "Made on OS-9/68k\n");
    const Bytes second = Level2Member(GetParam(), "docs", "two.txt", "second member\n");
    archive.insert(archive.end(), second.begin(), second.end());
    archive.push_back(0);
    files.archives[kArchive] = archive;
    ASSERT_EQ(ExtractBytes({.extendedHeaderNames = true}), ExtractOutcome::Completed)
        << ::testing::PrintToString(report.Only("fatal"));
    EXPECT_TRUE(report.Only("message").empty());
    EXPECT_EQ(files.Text(Out("docs\\os9.txt")), "Made on OS-9/68k\n");
    EXPECT_EQ(files.Text(Out("docs\\two.txt")), "second member\n");
}

INSTANTIATE_TEST_SUITE_P(OsIds, Level2Systems, ::testing::Values('U', 'M', 'K'),
                         [](const ::testing::TestParamInfo<char>& os) {
                             return std::string(1, os.param);
                         });

// The installer takes a level-1 name as it stands and leaves the extended headers unread.
TEST_F(ReaderTest, InstallerModeKeepsTheBaseNameOfALevelOneMember) {
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    EXPECT_EQ(files.Text(Out("readme.txt")), Source("docs/readme.txt"));
    EXPECT_EQ(files.files.count(Out("docs\\readme.txt")), 0u);
}

// The percentage per 8192-byte chunk: 38915 bytes give 21, 42, 63, 84, 100, then 100 twice
// (after the loop and after the member).
TEST_F(ReaderTest, PercentMovesOncePerChunkAndLampWithIt) {
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    const auto percents = report.Only("percent");
    const std::vector<std::string> textMember = {"0", "21", "42", "63", "84", "100", "100", "100"};
    ASSERT_GE(percents.size(), textMember.size());
    EXPECT_EQ(std::vector<std::string>(percents.begin(), percents.begin() + 8), textMember);
    // One lamp move per chunk: 5 + 1 + 0 + 1 chunks in the four members.
    EXPECT_EQ(report.lampMoves, 7);
    EXPECT_EQ(report.Only("show").front(), "C:\\DEST\\text.txt");
}

// An empty member is an empty file with its date; the bar goes straight to 100.
TEST_F(ReaderTest, EmptyMemberGivesEmptyStampedFile) {
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    const MemoryFile& empty = files.files.at(Out("empty.dat"));
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(empty.date, kFixtureDate);
    const auto percents = report.Only("percent");
    // Members: text (8 events), small (0, 100, 100, 100), empty (0, 100, 100).
    EXPECT_EQ(std::vector<std::string>(percents.begin() + 12, percents.begin() + 15),
              (std::vector<std::string>{"0", "100", "100"}));
}

// Hand-encoded streams, each with a stored twin of the bytes it must decode to: a match that
// straddles the chunk boundary and one whose source wraps round the window; a -lh4- member;
// blocks with a single-symbol literal code and a distance code of class 0 alone; an empty
// -lh5- member that still primes the bit reader without taking the next header's bytes.
class CraftedTwins : public ReaderTest,
                     public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(CraftedTwins, DecodeToTheirStoredTwin) {
    const auto [fixture, stem] = GetParam();
    ASSERT_EQ(Extract(fixture), ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("message").empty());
    const std::string decoded = files.Text(Out(std::string(stem) + ".bin"));
    EXPECT_EQ(decoded, files.Text(Out(std::string(stem) + ".raw")));
    EXPECT_GT(decoded.size(), 300u);
}

INSTANTIATE_TEST_SUITE_P(Streams, CraftedTwins,
                         ::testing::Values(std::pair{"crafted_window.lzh", "window"},
                                           std::pair{"crafted_lh4.lzh", "lh4"},
                                           std::pair{"crafted_single.lzh", "single"}));

// The bit reader takes packed bytes only as its 16-bit window needs them, so a member whose
// packed size claims bytes the stream never needs leaves the stream right after the last byte
// taken: here on a zero byte, which ends the archive before the stored twin.
TEST_F(ReaderTest, NextHeaderIsReadRightAfterTheBytesTheDecoderTook) {
    Bytes archive = ReadFixture("crafted_single.lzh");
    const std::size_t h = archive[0];
    std::uint32_t packed =
        archive[7] | (archive[8] << 8) | (archive[9] << 16) | (archive[10] << 24);
    archive.insert(archive.begin() + static_cast<std::ptrdiff_t>(h + 2 + packed), 3, 0);
    packed += 3;
    for (int i = 0; i < 4; ++i) archive[7 + i] = static_cast<std::uint8_t>(packed >> (8 * i));
    unsigned sum = 0;
    for (std::size_t i = 2; i < h + 2; ++i) sum += archive[i];
    archive[1] = static_cast<std::uint8_t>(sum);
    files.archives[kArchive] = archive;

    ASSERT_EQ(ExtractBytes(), ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("message").empty());
    EXPECT_EQ(files.files.count(Out("single.bin")), 1u);
    EXPECT_EQ(files.files.count(Out("single.raw")), 0u);
}

TEST_F(ReaderTest, EmptyCompressedMemberLetsTheNextHeaderThrough) {
    ASSERT_EQ(Extract("crafted_empty_lh5.lzh"), ExtractOutcome::Completed);
    EXPECT_TRUE(files.files.at(Out("empty.bin")).data.empty());
    EXPECT_EQ(files.Text(Out("after.txt")), "after the empty member\n");
    EXPECT_TRUE(report.Only("message").empty());
}

// A whole-archive volume: the first 25 bytes are skipped unread.
TEST_F(ReaderTest, WholeArchiveVolumeSkipsItsHeader) {
    Bytes volume(25, 0xEE);
    const Bytes archive = ReadFixture("crafted_single.lzh");
    volume.insert(volume.end(), archive.begin(), archive.end());
    files.archives[kArchive] = volume;
    ASSERT_EQ(ExtractBytes({}, false), ExtractOutcome::Completed);
    EXPECT_EQ(files.Text(Out("single.bin")), files.Text(Out("single.raw")));
}

TEST_F(ReaderTest, ArchiveWithOnlyTheEndByteExtractsNothing) {
    files.archives[kArchive] = Bytes{0};
    ASSERT_EQ(ExtractBytes(), ExtractOutcome::Completed);
    EXPECT_TRUE(report.events.empty());
    EXPECT_TRUE(files.files.empty());
}

TEST_F(ReaderTest, ListVisitsEveryMemberWithItsFields) {
    files.archives[kArchive] = ReadFixture("jlha_level1.lzh");
    LhaReader reader(files, report, report, {.extendedHeaderNames = true});
    std::vector<std::string> seen;
    ASSERT_EQ(reader.ListArchive(kArchive, true,
                                 [&](const LhaMemberHeader& m) {
                                     seen.push_back(m.Name + " " + std::string(m.MethodText()) +
                                                    " " + std::to_string(m.UnpackedSize));
                                 }),
              ExtractOutcome::Completed);
    EXPECT_EQ(seen, (std::vector<std::string>{"text.txt -lh5- 38915", "small.txt -lh0- 21",
                                              "empty.dat -lh0- 0", "docs\\readme.txt -lh5- 600"}));
    EXPECT_TRUE(files.files.empty());
}

TEST_F(ReaderTest, DirectoryEntriesMakeTheirDirectoryWhenAsked) {
    const ReaderOptions tool{.extendedHeaderNames = true, .makeDirectories = true};
    ASSERT_EQ(Extract("jlha_dir.lzh", tool), ExtractOutcome::Completed);
    EXPECT_TRUE(files.directories.contains(Out("docs")));
    EXPECT_EQ(files.Text(Out("docs\\readme.txt")), Source("docs/readme.txt"));
    EXPECT_TRUE(report.Only("message").empty());
}

}  // namespace
}  // namespace lha::testing
