// The archive tool on host folders: real archives, volumes and chains, damaged archives and
// names that try to leave the destination.
#include "tools/lzhtool/lzhtool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/volume/volume_header.h"

namespace lzhtool {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Fixture archives and their unpacked sources are read from the source tree.
const fs::path kFixtures = fs::path(KIT_SOURCE_DIR) / "common/lha/tests/fixtures";

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes exactly as given, replacing any file already at path.
void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Builds a volume file in memory, the encoded header followed by the payload, for both whole
// volumes and pieces.
Bytes Volume(const volume::VolumeHeader& header, const Bytes& payload) {
    const auto encoded = volume::EncodeVolumeHeader(header);
    Bytes bytes(encoded.begin(), encoded.end());
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

class LzhTool : public ::testing::Test {
  protected:
    // TZ is set to UTC before each test. The dates the tool prints and the times it sets on
    // extracted files then match fixed UTC values whatever the host zone.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        base = fs::temp_directory_path() /
               ("lzhtool_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // dest is only named here, not created, because tests check whether the tool creates it.
        fs::remove_all(base);
        fs::create_directories(base);
        dest = base / "dest";
    }
    // Owner rights are added back first so remove_all can clear anything a test made read-only.
    // The error_code overloads keep teardown from throwing.
    void TearDown() override {
        std::error_code error;
        fs::permissions(base, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(base, error);
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunLzhTool(args, out, err);
    }
    // Compares the four files every jlha fixture packs against their sources, byte for byte.
    void ExpectSources(const fs::path& root) {
        for (const char* name : {"text.txt", "small.txt", "empty.dat", "docs/readme.txt"}) {
            EXPECT_EQ(ReadAll(root / name), ReadAll(kFixtures / "src" / name)) << name;
        }
    }

    fs::path base;
    fs::path dest;
    std::ostringstream out;
    std::ostringstream err;
};

// Runs the extraction test once for each header level: 0, 1 and 2.
class LzhToolLevels : public LzhTool, public ::testing::WithParamInterface<int> {};

// Archives made by jlha at every header level extract to the files it packed, with their
// directories and dates.
TEST_P(LzhToolLevels, ExtractsWhatTheArchiverPacked) {
    const fs::path archive = kFixtures / ("jlha_level" + std::to_string(GetParam()) + ".lzh");
    ASSERT_EQ(Run({"x", archive.string(), dest.string()}), 0) << err.str();
    ExpectSources(dest);
    // The packed time of text.txt, 1994-03-05 14:07:30, is checked in UTC through gmtime_r. The
    // last check compares seconds of the day: 14*3600+7*60+30 = 50850.
    struct stat info {};
    ASSERT_EQ(::stat((dest / "text.txt").c_str(), &info), 0);
    std::tm when{};
    const std::time_t seconds = info.st_mtime;
    gmtime_r(&seconds, &when);
    EXPECT_EQ(when.tm_year + 1900, 1994);
    EXPECT_EQ(when.tm_mon + 1, 3);
    EXPECT_EQ(when.tm_mday, 5);
    EXPECT_EQ(when.tm_hour * 3600 + when.tm_min * 60 + when.tm_sec, 14 * 3600 + 7 * 60 + 30);
}

INSTANTIATE_TEST_SUITE_P(Levels, LzhToolLevels, ::testing::Values(0, 1, 2));

TEST_F(LzhTool, ListShowsSizesMethodCrcDateAndName) {
    ASSERT_EQ(Run({"l", (kFixtures / "jlha_level1.lzh").string()}), 0) << err.str();
    const std::string text = out.str();
    // One listing line holds two right-aligned sizes, the method, the CRC in four hex digits, the
    // date, the time and the name.
    EXPECT_NE(text.find("      4773      38915 -lh5- db1f 1994-03-05 14:07:30 text.txt"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("docs/readme.txt"), std::string::npos);
    EXPECT_NE(text.find("4 member(s)"), std::string::npos);
    // Listing must not create the destination.
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(LzhTool, TestDecodesEverythingAndWritesNothing) {
    // The working folder is moved into base, so any file the test command wrote there would make
    // base non-empty.
    fs::current_path(base);
    ASSERT_EQ(Run({"t", (kFixtures / "crafted_window.lzh").string()}), 0) << err.str();
    EXPECT_NE(out.str().find("2 member(s) OK"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(base));
}

TEST_F(LzhTool, WholeVolumeAndSplitChainExtractLikeTheBareArchive) {
    const Bytes archive = ReadAll(kFixtures / "jlha_level1.lzh");
    // A whole volume is the full archive behind one header and must extract like the bare fixture.
    WriteAll(base / "WHOLE.LZH", Volume(volume::VolumeHeader::Whole(), archive));
    ASSERT_EQ(Run({"x", (base / "WHOLE.LZH").string(), (base / "whole").string()}), 0) << err.str();
    ExpectSources(base / "whole");

    // Three pieces of 2000 bytes and the rest; the later ones stored in lower case, as disks
    // copied to a host often are.
    const auto piece = [&](std::size_t k) {
        const std::size_t from = k * 2000;
        return Bytes(archive.begin() + from,
                     archive.begin() + std::min(archive.size(), from + 2000));
    };
    // The chain runs DATA.LZH -> DATA.0 -> DATA.1 and ends at the empty next name. The headers
    // name the followers in capitals while the host files are lower case, so followers must be
    // found without regard to case.
    WriteAll(base / "DATA.LZH", Volume(volume::VolumeHeader::Piece("DATA.0"), piece(0)));
    WriteAll(base / "data.0", Volume(volume::VolumeHeader::Piece("DATA.1"), piece(1)));
    WriteAll(base / "data.1", Volume(volume::VolumeHeader::Piece(""), piece(2)));
    ASSERT_EQ(Run({"x", (base / "DATA.LZH").string(), dest.string()}), 0) << err.str();
    ExpectSources(dest);
}

TEST_F(LzhTool, ChainThatLoopsOrLacksAPieceIsRefused) {
    const Bytes payload(1500, 0);
    WriteAll(base / "DATA.LZH", Volume(volume::VolumeHeader::Piece("DATA.0"), payload));
    // DATA.0 names the first piece as its follower, so the chain is refused as a loop with status
    // 2.
    WriteAll(base / "DATA.0", Volume(volume::VolumeHeader::Piece("DATA.LZH"), payload));
    EXPECT_EQ(Run({"x", (base / "DATA.LZH").string(), dest.string()}), 2);
    EXPECT_NE(err.str().find("loops back to piece DATA.LZH"), std::string::npos) << err.str();

    // DATA.0 is rewritten to point at DATA.1, which never exists. Even listing then fails with
    // status 2 and names the missing piece.
    WriteAll(base / "DATA.0", Volume(volume::VolumeHeader::Piece("DATA.1"), payload));
    EXPECT_EQ(Run({"l", (base / "DATA.LZH").string()}), 2);
    EXPECT_NE(err.str().find("piece DATA.1 of split archive"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("is missing"), std::string::npos);
    // Neither refused chain created the destination.
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(LzhTool, CrcErrorNamesArchiveAndMemberAndExitsOne) {
    const std::string archive = (kFixtures / "crafted_crc_error.lzh").string();
    // Damage inside members gives status 1. The message carries the archive path and the member
    // name, and the count reports 2 of the 3 members failed.
    EXPECT_EQ(Run({"x", archive, dest.string()}), 1);
    EXPECT_NE(err.str().find(archive + ": damaged.txt: CRC error"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("2 of 3 member(s) failed"), std::string::npos) << err.str();
    // The member after the damaged one is still extracted in full.
    EXPECT_EQ(ReadAll(dest / "next.txt"),
              (Bytes{'s', 't', 'i', 'l', 'l', ' ', 'h', 'e', 'r', 'e', '\n'}));
}

TEST_F(LzhTool, UnsupportedMethodIsReportedAndLeavesNoFile) {
    // An unknown method is reported as such, not as a CRC error. Neither unsupported member leaves
    // a file, while next.txt is still written.
    EXPECT_EQ(Run({"x", (kFixtures / "crafted_unknown_method.lzh").string(), dest.string()}), 1);
    EXPECT_NE(err.str().find("lh1.bin: compression method not supported"), std::string::npos);
    EXPECT_EQ(err.str().find("CRC"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dest / "lh1.bin"));
    EXPECT_FALSE(fs::exists(dest / "lz5.bin"));
    EXPECT_TRUE(fs::exists(dest / "next.txt"));
}

// A damaged fixture and a piece of the message it must produce.
struct Damaged {
    const char* fixture;
    const char* message;
};

class LzhToolDamaged : public LzhTool, public ::testing::WithParamInterface<Damaged> {};

// Both extract and test must end with status 2, with a message that starts with the archive path
// and contains the expected text.
TEST_P(LzhToolDamaged, EndsWithAMessageAndStatusTwo) {
    const std::string archive = (kFixtures / GetParam().fixture).string();
    for (const auto& args : {std::vector<std::string>{"x", archive, dest.string()},
                             std::vector<std::string>{"t", archive}}) {
        EXPECT_EQ(Run(args), 2) << args[0];
        EXPECT_NE(err.str().find(archive + ": "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, LzhToolDamaged,
                         ::testing::Values(Damaged{"bad_table_sum_wraps.lzh", "bad.bin: Bad table"},
                                           Damaged{
                                               "header_bad_sum.lzh",
                                               "header after member first.txt: Header sum error"},
                                           Damaged{"header_ext_chain_eof.lzh", "Can't read"}));

TEST_F(LzhTool, HostileNamesStayOutsideNothing) {
    // Refused names make the run end with status 1.
    EXPECT_EQ(Run({"x", (kFixtures / "crafted_hostile_names.lzh").string(), dest.string()}), 1);
    // Only the destination was made in the test folder: the names with ".." are refused, those
    // with a drive or a leading separator are written below it without them.
    std::vector<std::string> inBase;
    // Every path below base, made relative and sorted, must be exactly the destination plus the
    // five files listed.
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        inBase.push_back(entry.path().lexically_relative(base).string());
    }
    std::sort(inBase.begin(), inBase.end());
    EXPECT_EQ(inBase,
              (std::vector<std::string>{"dest", "dest/evil3.txt", "dest/evil4.txt",
                                        "dest/evil5.txt", "dest/evil9.txt", "dest/good.txt"}));
    // Also checks that the name with a leading separator was not written at the filesystem root.
    EXPECT_FALSE(fs::exists("/evil5.txt"));
}

// What archivers on other systems write: full paths, level-3 headers, a -lhd- entry without a
// name, -lh6- and -lh7-.
TEST_F(LzhTool, ArchivesOfOtherArchiversExtractAsTheyDo) {
    // Rooted names are extracted under dest with the root removed, yet the run still ends with
    // status 1. out1.txt must not appear beside dest.
    ASSERT_EQ(Run({"x", (kFixtures / "real_rooted_names.lzh").string(), dest.string()}), 1);
    EXPECT_EQ(ReadAll(dest / "docs/rooted.txt"), (Bytes{'i', 'n', ' ', 'd', 'o', 'c', 's', '\n'}));
    EXPECT_TRUE(fs::exists(dest / "root5.txt"));
    EXPECT_FALSE(fs::exists(base / "out1.txt"));

    ASSERT_EQ(Run({"x", (kFixtures / "real_level3.lzh").string(), dest.string()}), 0) << err.str();
    EXPECT_EQ(ReadAll(dest / "docs/text.txt"), ReadAll(kFixtures / "src/text.txt"));
    // The -lhd- entry without a name counts as one of the 3 members tested.
    ASSERT_EQ(Run({"t", (kFixtures / "real_empty_dir.lzh").string()}), 0) << err.str();
    EXPECT_NE(out.str().find("3 member(s) OK"), std::string::npos) << out.str();

    // Each of -lh6- and -lh7- is listed with its method shown, then extracted into its own folder
    // named by the digit.
    for (const char* method : {"6", "7"}) {
        const fs::path archive = kFixtures / (std::string("jlha_lh") + method + ".lzh");
        ASSERT_EQ(Run({"l", archive.string()}), 0) << err.str();
        EXPECT_NE(out.str().find(std::string("-lh") + method + "-"), std::string::npos);
        ASSERT_EQ(Run({"x", archive.string(), (base / method).string()}), 0) << err.str();
        EXPECT_EQ(ReadAll(base / method / "wide.txt"), ReadAll(kFixtures / "src/wide.txt"));
    }
}

TEST_F(LzhTool, SymbolicLinkInTheDestinationIsNotFollowed) {
    fs::create_directories(dest);
    fs::create_directories(base / "outside");
    // dest/docs is a symbolic link to a folder outside dest. The member docs/readme.txt must fail
    // there and leave outside empty, while the other members are still written and the run ends
    // with status 1.
    fs::create_symlink(base / "outside", dest / "docs");
    EXPECT_EQ(Run({"x", (kFixtures / "jlha_level0.lzh").string(), dest.string()}), 1);
    EXPECT_NE(err.str().find("docs/readme.txt: cannot create"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_empty(base / "outside"));
    EXPECT_TRUE(fs::exists(dest / "text.txt"));
}

TEST_F(LzhTool, ExistingReadOnlyFileIsReplaced) {
    fs::create_directories(dest);
    WriteAll(dest / "small.txt", Bytes{'o', 'l', 'd'});
    // The old file is made readable only by its owner. Extraction must still replace it and finish
    // with status 0.
    fs::permissions(dest / "small.txt", fs::perms::owner_read);
    ASSERT_EQ(Run({"x", (kFixtures / "jlha_level1.lzh").string(), dest.string()}), 0) << err.str();
    ExpectSources(dest);
}

TEST_F(LzhTool, DirectoryEntriesMakeDirectories) {
    // jlha_dir.lzh holds a directory entry for docs as well as the file inside it.
    ASSERT_EQ(Run({"x", (kFixtures / "jlha_dir.lzh").string(), dest.string()}), 0) << err.str();
    EXPECT_TRUE(fs::is_directory(dest / "docs"));
    EXPECT_EQ(ReadAll(dest / "docs/readme.txt"), ReadAll(kFixtures / "src/docs/readme.txt"));
}

TEST_F(LzhTool, UsageErrorsAndHelp) {
    // Usage errors give status 2: no arguments, an unknown command, a surplus argument, and a
    // missing archive (reported as "cannot open"). Help gives status 0 and describes the exit
    // statuses.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"q", "a.lzh"}), 2);
    EXPECT_EQ(Run({"l", "a.lzh", "extra"}), 2);
    EXPECT_EQ(Run({"x", (base / "missing.lzh").string()}), 2);
    EXPECT_NE(err.str().find("cannot open"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("Exit status"), std::string::npos);
}

// A full disk while extracting (the shell's file-size limit: writes past it come back short) is
// a write error, not damage: the output path and the system's reason, status 1, and no cut file.
TEST_F(LzhTool, AFullDiskIsAWriteError) {
    // The built binary runs in a shell so ulimit caps file size for it alone. trap '' XFSZ ignores
    // the signal, so writes past the limit come back short with "File too large" instead of
    // killing the process. stderr goes to errors.txt.
    const std::string command = "trap '' XFSZ; ulimit -f 30; exec " + std::string(LZHTOOL_BINARY) +
                                " x '" + (kFixtures / "jlha_level1.lzh").string() + "' '" +
                                dest.string() + "' 2>'" + (base / "errors.txt").string() + "'";
    const int raw = std::system(("sh -c \"" + command + "\" >/dev/null").c_str());
    // std::system returns a wait status, so the exit code is read through WIFEXITED and
    // WEXITSTATUS.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    const Bytes errorBytes = ReadAll(base / "errors.txt");
    const std::string errors(errorBytes.begin(), errorBytes.end());
    EXPECT_NE(
        errors.find("text.txt: cannot write " + (dest / "text.txt").string() + ": File too large"),
        std::string::npos)
        << errors;
    // The failure must not be reported as archive damage.
    EXPECT_EQ(errors.find("damaged"), std::string::npos) << errors;
    // Every regular file left in dest must match its source exactly, so a file cut off by the
    // limit must have been removed.
    for (const auto& entry : fs::recursive_directory_iterator(dest)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadAll(entry.path()),
                  ReadAll(kFixtures / "src" / entry.path().lexically_relative(dest)))
            << entry.path();
    }
}

TEST_F(LzhTool, AnEmptyFileIsSaidToBeEmpty) {
    // A zero-byte archive is reported as empty by every command, not as a header sum error.
    WriteAll(base / "EMPTY.LZH", {});
    for (const char* command : {"l", "t", "x"}) {
        EXPECT_EQ(Run({command, (base / "EMPTY.LZH").string()}), 2) << command;
        EXPECT_NE(err.str().find("EMPTY.LZH is empty: no archive"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("Header sum"), std::string::npos) << err.str();
    }
}

// Control characters in member names are shown escaped: the listing cannot act on the terminal.
TEST_F(LzhTool, ControlCharactersInNamesAreEscaped) {
    fs::create_directories(base / "in");
    // The file name contains a terminal clear-screen escape sequence and a bell character.
    WriteAll(base / "in" / "\x1b[2Jred\x07.txt", {'x'});
    // The add command runs with -C on the input folder and stores the name as given. Its own
    // output must already show the name escaped.
    ASSERT_EQ(Run({"a", "--long-names", "-C", (base / "in").string(), (base / "C.LZH").string(),
                   "\x1b[2Jred\x07.txt"}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("\\x1b[2Jred\\x07.txt"), std::string::npos) << out.str();
    ASSERT_EQ(Run({"l", (base / "C.LZH").string()}), 0) << err.str();
    EXPECT_NE(out.str().find("\\x1b[2Jred\\x07.txt"), std::string::npos) << out.str();
    // Neither the raw escape byte nor the bell byte may reach the listing output.
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
    EXPECT_EQ(out.str().find('\x07'), std::string::npos);
}

}  // namespace
}  // namespace lzhtool
