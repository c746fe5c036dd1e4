/*
 * Drives RunVolsplit in-process with string sinks, each test in a temporary folder made the
 * current directory, and checks every volume byte by byte: header fields, zero padding of the name
 * field and the exact payload slice. Parameterised suites cover split chains, name-length limits,
 * outputs that are the input, and writes cut short. Two tests run the built program through the
 * shell, to see real exit statuses and behaviour under a file-size limit. SetUp must change into
 * the folder before the tool runs, and TearDown leaves it before removing it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/volume/volume_header.h"
#include "volsplit/splitter.h"

namespace fs = std::filesystem;

namespace {

// Equal to the texts::kUsage pieces joined in order, because the out sink receives them one after
// another.
const std::string kUsageText =
    "\nVerwendung:\n\nVOLSPLIT Infilename Outfilename [-vXXXX]"
    "\n\nInfilename   : Name der mit LHA gepackten Datei\n"
    "Outfilename  : Name der Zieldatei\n"
    "-vXXXX       : Größe der Zieldateien in Bytes (mindestens 1025)\n";

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs each test in a fresh folder of its own, because follow-on volumes land in the current
// directory.
class VolsplitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("volsplit_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // Clears leftovers of an earlier interrupted run that had the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The folder is left first, so it is not removed while it is the current directory.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    // An input of `size` bytes of varied content, so that misplaced bytes show.
    std::vector<std::uint8_t> MakeInput(const std::string& name, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        // Seeding with the size makes each input reproducible for a given size.
        std::mt19937 random(static_cast<unsigned>(size));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    int Run(std::vector<std::string> args) {
        // Emptied so that each check sees only the texts of this one run.
        out_.str("");
        err_.str("");
        return volsplit::RunVolsplit(
            args, [this](std::string_view text) { out_ << text; },
            [this](std::string_view text) { err_ << text; });
    }

    // Checks one volume: its header and that its payload is `expected`.
    void ExpectVolume(const fs::path& path, std::uint16_t splitFlag, const std::string& next,
                      const std::vector<std::uint8_t>& expected) {
        SCOPED_TRACE(path.string());
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        ASSERT_GE(bytes.size(), volume::kVolumeHeaderSize);
        const auto header =
            volume::DecodeVolumeHeader(std::span<const std::uint8_t, 25>(bytes.data(), 25));
        EXPECT_TRUE(header.HasSignature());
        EXPECT_EQ(header.SplitFlag, splitFlag);
        EXPECT_EQ(header.NextName(), next);
        // Every byte of the name field after the name is zero, as the splitter writes it.
        for (std::size_t i = 12 + next.size(); i < 25; ++i) EXPECT_EQ(bytes[i], 0) << i;
        // The four-iterator form also compares lengths, so a missing or extra payload byte fails.
        EXPECT_TRUE(std::equal(bytes.begin() + 25, bytes.end(), expected.begin(), expected.end()));
    }

    static std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& v, std::size_t from,
                                           std::size_t count) {
        return std::vector<std::uint8_t>(v.begin() + static_cast<std::ptrdiff_t>(from),
                                         v.begin() + static_cast<std::ptrdiff_t>(from + count));
    }

    fs::path dir_;
    fs::path previous_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(VolsplitTest, WrongArgumentsPrintTheUsageTextAndFail) {
    MakeInput("IN.LZH", 3000);
    // -v1024 leaves 999 payload bytes, below the 1000 minimum; -vabc parses as 0 and -v-5000 as
    // negative, both below it; -V and /v are rejected by the letter check.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"IN.LZH"},
        {"IN.LZH", "OUT.LZH", "-v2000", "extra"},
        {"IN.LZH", "OUT.LZH", "-V2000"},
        {"IN.LZH", "OUT.LZH", "/v2000"},
        {"IN.LZH", "OUT.LZH", "-v1024"},
        {"IN.LZH", "OUT.LZH", "-vabc"},
        {"IN.LZH", "OUT.LZH", "-v-5000"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(out_.str(), kUsageText);
        EXPECT_EQ(err_.str(), "");
        EXPECT_FALSE(fs::exists("OUT.LZH"));
    }
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out_.str(), kUsageText);
}

TEST_F(VolsplitTest, WholeVolumeCopiesTheArchiveBehindAZeroHeader) {
    const auto input = MakeInput("IN.LZH", 120000);
    ASSERT_EQ(Run({"IN.LZH", "OUT.LZH"}), 0);
    // 120000 payload bytes plus the 25-byte header.
    EXPECT_EQ(fs::file_size("OUT.LZH"), 120025u);
    ExpectVolume("OUT.LZH", 0, "", input);
    EXPECT_EQ(err_.str(), "");
}

struct SplitCase {
    const char* what;
    std::size_t inputSize;
    const char* option;
    std::vector<std::size_t> payloads;  // per volume, in chain order
};

class SplitExamples : public VolsplitTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitExamples, CutsIntoAChainNamedBaseDotNumber) {
    const SplitCase& c = GetParam();
    const auto input = MakeInput("IN.LZH", c.inputSize);
    // -v1025 minus the 25 header bytes gives 1000 payload bytes per volume.
    ASSERT_EQ(Run({"IN.LZH", "DATA.LZH", c.option}), 0) << err_.str();
    std::vector<std::string> names = {"DATA.LZH"};
    // Followers are numbered from 0 after the first volume, so n payloads mean n - 1 followers.
    for (std::size_t k = 0; k + 1 < c.payloads.size(); ++k)
        names.push_back("DATA." + std::to_string(k));
    std::size_t offset = 0;
    for (std::size_t v = 0; v < names.size(); ++v) {
        const std::string next = v + 1 < names.size() ? names[v + 1] : "";
        EXPECT_EQ(fs::file_size(names[v]), c.payloads[v] + 25) << names[v];
        ExpectVolume(names[v], 1, next, Slice(input, offset, c.payloads[v]));
        offset += c.payloads[v];
    }
    // No follower beyond the end of the chain may be created.
    EXPECT_FALSE(fs::exists("DATA." + std::to_string(names.size() - 1)));
}

// With -v100025 each share of 100000 bytes exceeds the 50000-byte buffer, so it needs two pieces
// whenever the kernel copy is not used; "-v 1025" works because leading blanks are skipped, and
// 2001 bytes leave a last volume of 1.
INSTANTIATE_TEST_SUITE_P(
    Examples, SplitExamples,
    ::testing::Values(SplitCase{"three of 1000", 3000, "-v1025", {1000, 1000, 1000}},
                      SplitCase{"two", 2000, "-v1025", {1000, 1000}},
                      SplitCase{"last shorter", 2500, "-v1025", {1000, 1000, 500}},
                      SplitCase{"two pieces of the buffer per volume",
                                250000,
                                "-v100025",
                                {100000, 100000, 50000}},
                      SplitCase{"blank before the number", 2001, "-v 1025", {1000, 1000, 1}}));

TEST_F(VolsplitTest, InputNoLargerThanOneShareGivesTheSizeMessageAndAnEmptyOutput) {
    MakeInput("IN.LZH", 1000);
    EXPECT_EQ(Run({"IN.LZH", "OUT.LZH", "-v1025"}), 1);
    // 1000 bytes are not more than the 1000-byte share, so the size message, status 1 and an empty
    // output follow.
    EXPECT_EQ(err_.str(), "Fehler: Dateigröße von IN.LZH = 1000 ; cutsize = 1000");
    ASSERT_TRUE(fs::exists("OUT.LZH"));
    EXPECT_EQ(fs::file_size("OUT.LZH"), 0u);

    MakeInput("EMPTY.LZH", 0);
    // Without -v the cut size is 0, and an empty input meets 0 <= 0 in the same way.
    EXPECT_EQ(Run({"EMPTY.LZH", "OUT2.LZH"}), 1);
    EXPECT_EQ(err_.str(), "Fehler: Dateigröße von EMPTY.LZH = 0 ; cutsize = 0");
}

TEST_F(VolsplitTest, FollowersGoToTheCurrentDirectoryAndAreNamedWithoutOne) {
    const auto input = MakeInput("IN.LZH", 2500);
    fs::create_directory("out");
    // The first volume goes where named; its followers take the base name DATA and go to the
    // current directory.
    ASSERT_EQ(Run({"IN.LZH", "out/DATA.LZH", "-v1025"}), 0);
    ExpectVolume("out/DATA.LZH", 1, "DATA.0", Slice(input, 0, 1000));
    ExpectVolume("DATA.0", 1, "DATA.1", Slice(input, 1000, 1000));
    ExpectVolume("DATA.1", 1, "", Slice(input, 2000, 500));
    EXPECT_FALSE(fs::exists("out/DATA.0"));
}

TEST_F(VolsplitTest, OpenFailuresNameTheFileAndFail) {
    EXPECT_EQ(Run({"MISSING.LZH", "OUT.LZH"}), 1);
    EXPECT_EQ(err_.str(), "\nFehler beim Öffnen der Eingabedatei MISSING.LZH.\n");
    EXPECT_FALSE(fs::exists("OUT.LZH"));

    MakeInput("IN.LZH", 3000);
    // The folder nodir does not exist, so the output cannot be created.
    EXPECT_EQ(Run({"IN.LZH", "nodir/OUT.LZH"}), 1);
    EXPECT_EQ(err_.str(), "\nFehler beim Öffnen der Ausgabedatei nodir/OUT.LZH.\n");

    // A follower that cannot be created: a directory stands where DATA.0 would go.
    fs::create_directory("DATA.0");
    // CheckOutputs finds the folder before anything is written and reports it with the open
    // message.
    EXPECT_EQ(Run({"IN.LZH", "DATA.LZH", "-v1025"}), 1);
    EXPECT_EQ(err_.str(), "\nFehler beim Öffnen der Ausgabedatei DATA.0.\n");
}

struct NameCase {
    const char* output;
    std::size_t inputSize;  // with -v1025: one volume per 1000 bytes
    bool fits;
};

class NameLimits : public VolsplitTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameLimits, ChainsWhoseNamesDoNotFitAreRefusedBeforeAnyOutput) {
    const NameCase& c = GetParam();
    MakeInput("IN.LZH", c.inputSize);
    const int status = Run({"IN.LZH", c.output, "-v1025"});
    if (c.fits) {
        EXPECT_EQ(status, 0) << err_.str();
        EXPECT_TRUE(fs::exists(c.output));
    } else {
        EXPECT_EQ(status, 1);
        EXPECT_NE(err_.str().find("höchstens 12 Zeichen"), std::string::npos) << err_.str();
        // Refused before any output, so the folder holds only the input.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1)
            << "only the input may exist";
    }
}

// With -v1025, 2000 bytes give one follower, "ABCDEFGHIJ.0" at 12 characters; one more letter
// makes 13; 101000 bytes give 101 volumes whose last follower is "ABCDEFGHI.99", and 102000 bytes
// reach ".100" at 13 characters.
INSTANTIATE_TEST_SUITE_P(Cases, NameLimits,
                         ::testing::Values(NameCase{"ABCDEFGHIJ.LZH", 2000, true},      // .0
                                           NameCase{"ABCDEFGHIJK.LZH", 2000, false},    // 13
                                           NameCase{"ABCDEFGHI.LZH", 101000, true},     // .99
                                           NameCase{"ABCDEFGHI.LZH", 102000, false}));  // .100

TEST_F(VolsplitTest, InputsOfTwoGibibytesOrMoreAreRefusedBeforeAnyOutput) {
    { std::ofstream("BIG.LZH", std::ios::binary).put('x'); }
    std::error_code error;
    // 2^31 bytes is 2147483648, one more than INT32_MAX, the largest size accepted.
    fs::resize_file("BIG.LZH", std::uintmax_t{1} << 31, error);  // sparse where possible
    if (error) GTEST_SKIP() << "cannot make a 2 GiB file here: " << error.message();
    EXPECT_EQ(Run({"BIG.LZH", "OUT.LZH"}), 1);
    EXPECT_NE(err_.str().find("2147483648"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists("OUT.LZH"));
}

TEST_F(VolsplitTest, TheProgramReportsItsStatusToTheCaller) {
    MakeInput("IN.LZH", 3000);
    // VOLSPLIT_BINARY holds the path of the built program.
    const std::string binary = VOLSPLIT_BINARY;
    auto status = [&](const std::string& args) {
        const int raw = std::system((binary + " " + args + " >/dev/null 2>&1").c_str());
        // A run ended by a signal gives -1, which matches no expected status.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status(""), 2);
    EXPECT_EQ(status("--help"), 0);
    EXPECT_EQ(status("MISSING.LZH OUT.LZH"), 1);
    EXPECT_EQ(status("IN.LZH DATA.LZH -v1025"), 0);
    // 3000 bytes in shares of 1000 give DATA.LZH, DATA.0 and DATA.1, the last holding bytes 2000
    // to 2999 and naming no follower.
    ExpectVolume("DATA.1", 1, "", Slice(ReadAll("IN.LZH"), 2000, 1000));
}

struct SameFileCase {
    const char* name;
    const char* input;
    const char* output;
    const char* link;  // a symbolic link of this name to the input, or nothing
    const char* cut;   // "" for one whole volume
    const char* refused;
};

class SameFile : public VolsplitTest, public ::testing::WithParamInterface<SameFileCase> {};

// An output that is the input, under its own name, through a link or as a follower, is refused
// before anything is opened for writing: the input stays as it was and nothing else appears.
TEST_P(SameFile, IsRefusedBeforeAnythingIsWritten) {
    const SameFileCase& c = GetParam();
    const auto input = MakeInput(c.input, 3000);
    // The link is made under c.link and points at the input.
    if (c.link[0] != 0) fs::create_symlink(c.input, c.link);
    std::vector<std::string> args{c.input, c.output};
    if (c.cut[0] != 0) args.push_back(c.cut);
    EXPECT_EQ(Run(args), 1);
    EXPECT_EQ(err_.str(), std::string("\nFehler: Die Ausgabedatei ") + c.refused +
                              " ist die Eingabedatei " + c.input + ".\n");
    EXPECT_EQ(ReadAll(c.input), input);
    // Only the input, and the link when one was made, may be present.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()),
              c.link[0] != 0 ? 2 : 1);
}

// In AsAFollower, 3000 bytes with -v1025 make the chain DATA.LZH, DATA.0, DATA.1, and that last
// follower is the input.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameFile,
    ::testing::Values(SameFileCase{"Itself", "X", "X", "", "", "X"},
                      SameFileCase{"ItselfSplit", "X", "X", "", "-v1025", "X"},
                      SameFileCase{"ThroughALink", "IN.LZH", "L.LZH", "L.LZH", "", "L.LZH"},
                      SameFileCase{"ThroughADotPath", "IN.LZH", "./IN.LZH", "", "", "./IN.LZH"},
                      SameFileCase{"AsAFollower", "DATA.1", "DATA.LZH", "", "-v1025", "DATA.1"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(VolsplitTest, AFolderAsInputCannotBeOpened) {
    fs::create_directory("FOLDER");
    EXPECT_EQ(Run({"FOLDER", "OUT.LZH"}), 1);
    EXPECT_EQ(err_.str(), "\nFehler beim Öffnen der Eingabedatei FOLDER.\n");
    EXPECT_FALSE(fs::exists("OUT.LZH"));
}

struct FullDiskCase {
    const char* name;
    const char* cut;
    const char* failing;  // the volume whose write fails
};

class FullDisk : public VolsplitTest, public ::testing::WithParamInterface<FullDiskCase> {};

// A volume that cannot be written whole never appears under its name, and an older file of that
// name stays as it was.
TEST_P(FullDisk, LeavesNoPartWrittenVolume) {
    const FullDiskCase& c = GetParam();
    MakeInput("IN.LZH", 300000);
    // This older file must survive the failed run unchanged.
    std::ofstream(c.failing, std::ios::binary) << "older file";
    // The shell's file-size limit stands in for a full disk: writes past it come back short
    // (the signal that would end the program is ignored).
    const std::string command = "trap '' XFSZ; ulimit -f 100; exec " +
                                std::string(VOLSPLIT_BINARY) + " IN.LZH OUT.LZH " + c.cut +
                                " 2>errors.txt";
    const int raw = std::system(("sh -c \"" + command + "\"").c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    {
        std::ifstream errors("errors.txt");
        err_.str(std::string(std::istreambuf_iterator<char>(errors), {}));
    }
    fs::remove("errors.txt");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err_.str(),
              std::string("\nFehler beim Schreiben der Ausgabedatei ") + c.failing + ".\n");
    const std::vector<std::uint8_t> older{'o', 'l', 'd', 'e', 'r', ' ', 'f', 'i', 'l', 'e'};
    EXPECT_EQ(ReadAll(c.failing), older);
    // Only IN.LZH and the older file may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
        << "no temporary file may stay";
}

// With -v150025, 300000 bytes make two volumes of 150000, and the write limit is reached while the
// first one is written.
INSTANTIATE_TEST_SUITE_P(Cases, FullDisk,
                         ::testing::Values(FullDiskCase{"Whole", "", "OUT.LZH"},
                                           FullDiskCase{"FirstOfTwo", "-v150025", "OUT.LZH"}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
