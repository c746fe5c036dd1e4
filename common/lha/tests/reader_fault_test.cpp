// Damaged archives and unusable outputs: what is reported, what is written, what follows.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/lha/tests/reader_fixture.h"

namespace lha::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(ReaderTest, CrcErrorIsReportedAndTheNextMemberFollows) {
    ASSERT_EQ(Extract("crafted_crc_error.lzh"), ExtractOutcome::Completed);
    EXPECT_EQ(report.Only("message"), (Strings{"33:", "33:"}));
    EXPECT_EQ(files.Text(Out("damaged.txt")), "the quick brown fox");  // kept as written
    EXPECT_EQ(files.Text(Out("next.txt")), "still here\n");
}

// A raised unpacked size would let the decoder turn the zero bits after the packed data into
// gigabytes: the member ends as soon as it needs bits beyond its data, with its CRC error, and
// what follows it is read as usual.
TEST_F(ReaderTest, RaisedUnpackedSizeEndsTheMemberAtItsData) {
    Bytes archive = ReadFixture("jlha_level1.lzh");
    const std::uint32_t raised = 0x7FFFFFF0;
    for (int i = 0; i < 4; ++i) archive[11 + i] = static_cast<std::uint8_t>(raised >> (8 * i));
    unsigned sum = 0;
    for (std::size_t i = 2; i < 2 + std::size_t{archive[0]}; ++i) sum += archive[i];
    archive[1] = static_cast<std::uint8_t>(sum);
    files.archives[kArchive] = archive;
    ASSERT_EQ(ExtractBytes(), ExtractOutcome::Completed);
    EXPECT_LE(files.files[Out("text.txt")].data.size(), 38915u);
    EXPECT_EQ(report.Only("message").front(), "33:");
    EXPECT_EQ(files.files[Out("small.txt")].data.size(), 21u);
}

// The output is created before the method is examined, so an unknown method leaves an empty
// stamped file; the CRC comparison then runs on no data.
TEST_F(ReaderTest, UnknownMethodLeavesItsEmptyFile) {
    ASSERT_EQ(Extract("crafted_unknown_method.lzh"), ExtractOutcome::Completed);
    EXPECT_EQ(report.Only("message"), (Strings{"32:", "33:", "32:"}));
    for (const char* name : {"lh1.bin", "lz5.bin"}) {
        ASSERT_EQ(files.files.count(Out(name)), 1u) << name;
        EXPECT_TRUE(files.files[Out(name)].data.empty()) << name;
        EXPECT_EQ(files.files[Out(name)].date, kFixtureDate) << name;
    }
    EXPECT_EQ(files.Text(Out("next.txt")), "still here\n");
}

// Code descriptions that are not a complete prefix code, or that name more lengths than the
// alphabet holds, end the extraction with "Bad table"; the decoder never steps outside its
// tables (the sanitizers watch that) and the next member is never reached.
class BadTables : public ReaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadTables, EndWithBadTable) {
    ASSERT_EQ(Extract(std::string("bad_table_") + GetParam() + ".lzh"), ExtractOutcome::Fatal);
    EXPECT_EQ(report.Only("fatal"), Strings{"Bad table"});
    EXPECT_EQ(files.files.count(Out("bad.bin")), 1u);  // created before decoding began
    EXPECT_EQ(files.files.count(Out("never.txt")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Streams, BadTables,
                         ::testing::Values("oversubscribed", "sum_wraps", "incomplete", "all_zero",
                                           "small_count", "symbol_count", "zero_run", "long_length",
                                           "single_symbol_range", "distance_range"));

struct HeaderFault {
    const char* fixture;
    const char* fatal;
};

// Headers that cannot be taken as they stand end the extraction after the sound first member.
class HeaderFaults : public ReaderTest, public ::testing::WithParamInterface<HeaderFault> {};

TEST_P(HeaderFaults, AreFatalAfterTheSoundMember) {
    ASSERT_EQ(Extract(GetParam().fixture), ExtractOutcome::Fatal);
    EXPECT_EQ(report.Only("fatal"), Strings{GetParam().fatal});
    EXPECT_EQ(files.Text(Out("first.txt")), "first member\n");
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderFaults,
    ::testing::Values(HeaderFault{"header_h_below_25.lzh", "Header sum error"},
                      HeaderFault{"header_name_past_crc.lzh", "Header sum error"},
                      HeaderFault{"header_bad_sum.lzh", "Header sum error"},
                      HeaderFault{"header_level3.lzh", "Header sum error"},
                      HeaderFault{"header_no_end_byte.lzh", "Header sum error"},
                      HeaderFault{"header_ext_chain_eof.lzh", "Can't read"}));

// The chain is followed after the output is created; with names taken from the extended
// headers it is read with the header, before anything is created.
TEST_F(ReaderTest, ExtendedChainCutShortIsReadWhenTheNamesAreWanted) {
    ASSERT_EQ(Extract("header_ext_chain_eof.lzh"), ExtractOutcome::Fatal);
    EXPECT_EQ(files.files.count(Out("chain.txt")), 1u);

    files.files.clear();
    report.events.clear();
    ASSERT_EQ(Extract("header_ext_chain_eof.lzh", {.extendedHeaderNames = true}),
              ExtractOutcome::Fatal);
    EXPECT_EQ(report.Only("fatal"), Strings{"Can't read"});
    EXPECT_EQ(files.files.count(Out("chain.txt")), 0u);
}

// Names that would leave the destination through ".." are treated like outputs that cannot be
// created: MemberProblem::CannotOpen with the name, nothing looked up or written, the next member
// follows. A drive or leading separators are taken off instead, as other archive tools do, and the
// member is written below the destination; an empty name is refused.
TEST_F(ReaderTest, HostileNamesAreNeverWritten) {
    ASSERT_EQ(Extract("crafted_hostile_names.lzh"), ExtractOutcome::Completed);
    const Strings expected = {"16:..\\evil1.txt",          "16:../evil2.txt",
                              "16:sub\\..\\..\\evil6.txt", "16:sub/../../evil7.txt",
                              "16:...\\evil8.txt",         "16:"};
    EXPECT_EQ(report.Only("message"), expected);
    Strings log;
    for (const char* name : {"evil3.txt", "evil4.txt", "evil5.txt", "evil9.txt", "good.txt"}) {
        log.push_back("exists:" + Out(name));
        log.push_back("create:" + Out(name));
    }
    EXPECT_EQ(files.log, log);
    EXPECT_EQ(files.files.size(), 5u);
    EXPECT_EQ(files.Text(Out("good.txt")), "inside\n");
}

TEST_F(ReaderTest, MissingDirectoryGivesMessage16AndTheMemberIsSkipped) {
    // Level 0 keeps the directory in the name; C:\DEST\docs does not exist.
    ASSERT_EQ(Extract("jlha_level0.lzh"), ExtractOutcome::Completed);
    EXPECT_EQ(report.Only("message"), Strings{"16:docs\\readme.txt"});
    EXPECT_EQ(files.files.size(), 3u);
}

TEST_F(ReaderTest, OutputPathOverTheDosLimitCannotBeCreated) {
    files.archives[kArchive] = ReadFixture("crafted_single.lzh");
    LhaReader reader(files, report, report, {.maxPathLength = 17});  // "C:\DEST\single.bin" is 18
    ASSERT_EQ(reader.ExtractArchive(kArchive, kDest, true), ExtractOutcome::Completed);
    EXPECT_EQ(report.Only("message"), (Strings{"16:single.bin", "16:single.raw"}));
    EXPECT_TRUE(files.files.empty());
}

TEST_F(ReaderTest, ArchiveThatCannotBeOpenedGivesMessage34) {
    LhaReader reader(files, report, report);
    EXPECT_EQ(reader.ExtractArchive("A:\\NONE.LZH", kDest, true),
              ExtractOutcome::CannotOpenArchive);
    EXPECT_EQ(report.events, Strings{"message:34:A:\\NONE.LZH"});
}

TEST_F(ReaderTest, FullDiskIsFatalWithUnableToWrite) {
    files.writeLimit = 10000;
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Fatal);
    EXPECT_EQ(report.Only("fatal"), Strings{"Unable to write"});
    EXPECT_EQ(files.files.at(Out("text.txt")).data.size(), 10000u);  // what was written stays
}

TEST_F(ReaderTest, StoredMemberCutShortIsFatalWithCantRead) {
    Bytes archive = ReadFixture("jlha_level1.lzh");
    const std::string hello = "Hello, floppy";
    const auto at = std::search(archive.begin(), archive.end(), hello.begin(), hello.end());
    ASSERT_NE(at, archive.end());
    archive.erase(at + 5, archive.end());
    files.archives[kArchive] = archive;
    ASSERT_EQ(ExtractBytes(), ExtractOutcome::Fatal);
    EXPECT_EQ(report.Only("fatal"), Strings{"Can't read"});
}

// Any prefix of a sound archive ends in an orderly way: completed, or one fatal report.
TEST_F(ReaderTest, EveryTruncationEndsWithOneReport) {
    const Bytes archive = ReadFixture("crafted_crc_error.lzh");
    for (std::size_t length = 0; length < archive.size(); length += 7) {
        files.archives[kArchive] = Bytes(archive.begin(), archive.begin() + length);
        files.files.clear();
        report.events.clear();
        const ExtractOutcome outcome = ExtractBytes();
        EXPECT_EQ(outcome, ExtractOutcome::Fatal) << length;
        EXPECT_EQ(report.Only("fatal").size(), 1u) << length;
    }
}

}  // namespace
}  // namespace lha::testing
