// lzhtool a: the archives it writes extract byte for byte with lhasa, bsdtar, jlha and our own
// reader, at every header level; names, dates and attributes as LHA for DOS keeps them; nothing
// is written when an input cannot be packed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "tools/lzhtool/lzhtool.h"

namespace lzhtool {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as an empty vector, since both iterators then meet at once.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parent folders are made first so that nested names such as DOCS/DEEP/X can be written.
void WriteAll(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The same seed always gives the same bytes; each byte is the top 8 bits of one 32-bit generator
// output. Such data does not shrink, which is why the random sources expect -lh0-.
Bytes Random(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& b : out) b = static_cast<std::uint8_t>(random() >> 24);
    return out;
}

Bytes Text(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += "Line " + std::to_string(i) + ": the installer copies file " +
                std::to_string(i * 7 % 13) + " to the target\r\n";
    }
    return Bytes(text.begin(), text.end());
}

// The files the archives are made of, relative to the source folder, with what must happen.
struct SourceFile {
    // The path is relative to the source folder, with '/' between folders; `method` is the
    // five-character method the listing must show for it.
    const char* name;
    Bytes data;
    const char* method;
};

// The expected methods cover the edges: an empty file and a single byte stay stored, 70000 copies
// of 0xE5 shrink, and random data stays stored.
std::vector<SourceFile> Sources() {
    return {
        {"EMPTY.DAT", {}, "-lh0-"},
        {"ONE.BIN", {0x7F}, "-lh0-"},
        {"RUN.BIN", Bytes(70000, 0xE5), "-lh5-"},
        {"RANDOM.EXE", Random(9000, 1), "-lh0-"},
        {"README.TXT", Text(400), "-lh5-"},
        {"ABCDEFGH.IJK", Text(3), "-lh5-"},
        {"DOCS/MANUAL.TXT", Text(900), "-lh5-"},
        {"DOCS/DEEP/X", Random(100, 2), "-lh0-"},
    };
}

class LzhToolAdd : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the zone set to UTC, the DOS date and time written from the file's timestamp match
        // the value timegm gives in the level 1 test.
        setenv("TZ", "UTC", 1);
        tzset();
        // The folder is named after the process and the test, so concurrent runs do not share it;
        // anything left from an earlier run is removed first.
        base = fs::temp_directory_path() /
               ("lzhtool_add_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        source = base / "src";
        fs::create_directories(source);
        for (const SourceFile& f : Sources()) WriteAll(source / f.name, f.data);
    }
    void TearDown() override { fs::remove_all(base); }

    int Run(std::vector<std::string> args) {
        // Both streams are emptied first so that out and err hold only this run's messages.
        out.str("");
        err.str("");
        return RunLzhTool(args, out, err);
    }
    // Runs a shell command in `folder`; true when it succeeds.
    static bool Shell(const fs::path& folder, const std::string& command) {
        // The commands' own output is thrown away; only the exit status, 0 on success, is looked
        // at.
        const std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    void ExpectSources(const fs::path& root, const std::string& who) {
        for (const SourceFile& f : Sources()) {
            EXPECT_EQ(ReadAll(root / f.name), f.data) << who << ": " << f.name;
        }
    }
    // The entries of `folder` (names only).
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
        // Sorting makes the comparison independent of the order in which the folder is read.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path base;
    fs::path source;
    std::ostringstream out;
    std::ostringstream err;
};

// The parameter is the header level, passed to the tool as -0, -1 or -2.
class LzhToolAddLevels : public LzhToolAdd, public ::testing::WithParamInterface<int> {};

TEST_P(LzhToolAddLevels, EveryExtractorGivesBackTheFiles) {
    const fs::path archive = base / "OUT.LZH";
    // DOCS is named as a folder, so DOCS/MANUAL.TXT and DOCS/DEEP/X must be packed by walking into
    // it.
    const std::vector<std::string> names = {"EMPTY.DAT",  "ONE.BIN",      "RUN.BIN", "RANDOM.EXE",
                                            "README.TXT", "ABCDEFGH.IJK", "DOCS"};
    std::vector<std::string> args = {"a", "-" + std::to_string(GetParam()), "-C", source.string(),
                                     archive.string()};
    args.insert(args.end(), names.begin(), names.end());
    ASSERT_EQ(Run(args), 0) << err.str();
    // The exact list shows that the tool left no temporary file beside the archive.
    EXPECT_EQ(Entries(base), (std::vector<std::string>{"OUT.LZH", "src"}));  // no temporary left

    // Our own reader: the method each member got, then the bytes.
    ASSERT_EQ(Run({"l", archive.string()}), 0) << err.str();
    for (const SourceFile& f : Sources()) {
        const std::string name = f.name;
        const std::string listing = out.str();
        // Each listing line ends with the member's name, so " NAME\n" finds its line.
        const std::size_t at = listing.find(" " + name + "\n");
        ASSERT_NE(at, std::string::npos) << listing;
        // rfind gives the newline that ends the previous line; adding 23 skips it and 22 further
        // columns to the method field.
        EXPECT_EQ(listing.substr(listing.rfind('\n', at) + 23, 5), f.method) << name;
    }
    ASSERT_EQ(Run({"x", archive.string(), (base / "ours").string()}), 0) << err.str();
    ExpectSources(base / "ours", "lzhtool");

    struct Extractor {
        const char* who;
        const char* command;
    };
    // Each extractor unpacks ../OUT.LZH into a folder of its own, so its files are checked apart
    // from the others'.
    for (const Extractor& e :
         {Extractor{"lhasa", "lha xq ../OUT.LZH"}, Extractor{"bsdtar", "bsdtar -xf ../OUT.LZH"},
          Extractor{"jlha", "jlha x ../OUT.LZH"}}) {
        const fs::path folder = base / e.who;
        fs::create_directories(folder);
        ASSERT_TRUE(Shell(folder, e.command))
            << e.who << " failed (scripts/install-deps.sh installs it)";
        ExpectSources(folder, e.who);
    }
    // lhasa's own test of every CRC.
    EXPECT_TRUE(Shell(base, "lha t OUT.LZH"));
}

INSTANTIATE_TEST_SUITE_P(Levels, LzhToolAddLevels, ::testing::Values(0, 1, 2));

// Long runs of one byte make blocks of a single match length and distance, and streams whose
// last code may end at a byte's end: each of the three extractors must give the run back whole.
struct ByteRun {
    std::size_t size;
    std::uint8_t byte;
};

class LzhToolAddRuns : public LzhToolAdd, public ::testing::WithParamInterface<ByteRun> {};

TEST_P(LzhToolAddRuns, EveryExtractorGivesBackTheRun) {
    // The run has the parameter's size, every byte equal to the parameter's byte.
    const Bytes run(GetParam().size, GetParam().byte);
    WriteAll(source / "RUN.DAT", run);
    ASSERT_EQ(Run({"a", "-C", source.string(), (base / "RUN.LZH").string(), "RUN.DAT"}), 0)
        << err.str();
    struct Extractor {
        const char* who;
        const char* command;
    };
    for (const Extractor& e :
         {Extractor{"lhasa", "lhasa xq ../RUN.LZH"}, Extractor{"bsdtar", "bsdtar -xf ../RUN.LZH"},
          Extractor{"jlha", "jlha x ../RUN.LZH"}}) {
        const fs::path folder = base / e.who;
        fs::create_directories(folder);
        EXPECT_TRUE(Shell(folder, e.command)) << e.who << " reports an error";
        // lhasa writes the name in lower case.
        const std::vector<std::string> names = Entries(folder);
        ASSERT_EQ(names.size(), 1u) << e.who;
        const Bytes got = ReadAll(folder / names[0]);
        EXPECT_EQ(got.size(), run.size()) << e.who;
        EXPECT_TRUE(got == run) << e.who;
    }
}

// The sizes lie just below, at and just above 1 MiB (1u << 20 = 1048576), and at twice that; the
// first case is named "Byte0Times1048320".
INSTANTIATE_TEST_SUITE_P(Sizes, LzhToolAddRuns,
                         ::testing::Values(ByteRun{(1u << 20) - 256, 0}, ByteRun{(1u << 20) - 1, 0},
                                           ByteRun{1u << 20, 0}, ByteRun{(1u << 20) + 1, 0},
                                           ByteRun{(1u << 20) + 255, 0xE5}, ByteRun{1u << 20, 0xFF},
                                           ByteRun{2u << 20, 0}),
                         [](const ::testing::TestParamInfo<ByteRun>& run) {
                             return "Byte" + std::to_string(run.param.byte) + "Times" +
                                    std::to_string(run.param.size);
                         });

// Level 1 as LHA for DOS writes it: the file name in the base header (H = N + 25), the folders
// in a directory extended header, DOS date and time, the read-only bit in the attribute.
TEST_F(LzhToolAdd, LevelOneHeaderCarriesDosFields) {
    const fs::path file = source / "DOCS" / "MANUAL.TXT";
    struct tm when {};
    // tm_year counts from 1900 (101 gives 2001) and tm_mon from zero (1 gives February).
    when.tm_year = 101;  // 2001-02-03 04:05:06
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    const std::time_t stamp = timegm(&when);
    const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // Taking away every write bit makes the file read-only, which the attribute byte must show as
    // 0x01.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    ASSERT_EQ(Run({"a", "-C", source.string(), (base / "A.LZH").string(), "DOCS/MANUAL.TXT"}), 0)
        << err.str();
    const Bytes a = ReadAll(base / "A.LZH");
    ASSERT_GT(a.size(), 40u);
    EXPECT_EQ(a[20], 1);       // level
    EXPECT_EQ(a[21], 10);      // "MANUAL.TXT"
    EXPECT_EQ(a[0], 10 + 25);  // H
    EXPECT_EQ(std::string(a.begin() + 22, a.begin() + 32), "MANUAL.TXT");
    // 0x21 is the archive bit 0x20 together with the read-only bit 0x01.
    EXPECT_EQ(a[19], 0x21);       // archive and read-only
    EXPECT_EQ(a[a[0] - 1], 'M');  // MS-DOS
    // A DOS time is hour * 2048 + minute * 32 + seconds / 2: 04:05:06 gives 8192 + 160 + 3 = 8355.
    const unsigned time = a[15] | a[16] << 8;
    const unsigned date = a[17] | a[18] << 8;
    EXPECT_EQ(time, 4u * 2048 + 5 * 32 + 3);
    // A DOS date is (year - 1980) * 512 + month * 32 + day: 2001-02-03 gives 10752 + 64 + 3 =
    // 10819.
    EXPECT_EQ(date, (2001u - 1980) * 512 + 2 * 32 + 3);
    // The directory extended header: size 8 (type, "DOCS", 0xFF, next size 0).
    const std::size_t ext = a[0] + 2;
    EXPECT_EQ(a[a[0]] | a[a[0] + 1] << 8, 8);
    EXPECT_EQ(a[ext], 0x02);
    EXPECT_EQ(std::string(a.begin() + ext + 1, a.begin() + ext + 6), "DOCS\xFF");
    // The packed size counts the extended header.
    const std::uint32_t packed = a[7] | a[8] << 8 | a[9] << 16 | a[10] << 24;
    // The packed size is counted from ext, so it takes in the 8 bytes of the extension as well as
    // the data.
    EXPECT_EQ(a.size(), ext + packed + 1);  // header, extension and data, then the end byte
    EXPECT_EQ(a.back(), 0);

    ASSERT_EQ(Run({"l", (base / "A.LZH").string()}), 0);
    EXPECT_NE(out.str().find("2001-02-03 04:05:06 DOCS/MANUAL.TXT"), std::string::npos)
        << out.str();
}

// Every case must exit with status 2, give its message, and leave the folder exactly as it was: no
// new archive, and OLD.LZH unchanged.
TEST_F(LzhToolAdd, RefusesBeforeWritingAnything) {
    WriteAll(source / "long name.txt", {1});
    WriteAll(source / "TOOLONGNAME.TXT", {2});
    WriteAll(base / "OLD.LZH", {9, 9});
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string src = source.string();
    const Case cases[] = {
        {{"a", "-C", src, "NEW.LZH", "long name.txt"}, "is not a DOS name"},
        {{"a", "-C", src, "NEW.LZH", "TOOLONGNAME.TXT"}, "more than 8 characters"},
        {{"a", "-C", src, "NEW.LZH", "MISSING.TXT"}, "no such file or folder"},
        {{"a", "-C", src, "NEW.LZH", "../src/ONE.BIN"}, "relative"},
        {{"a", "-C", src, "NEW.LZH", source.string() + "/ONE.BIN"}, "relative"},
        {{"a", "-C", src, "NEW.LZH", "ONE.BIN", "./ONE.BIN"}, "named twice"},
        {{"a", "-C", src, "OLD.LZH", "ONE.BIN"}, "exists"},
        {{"a", "-7", "NEW.LZH", "ONE.BIN"}, "unknown option"},
        {{"a", "NEW.LZH"}, "at least one file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (auto& a : args) {
            // The archive names are made to point into the test's folder, so that nothing is
            // written where the test runs.
            if (a == "NEW.LZH" || a == "OLD.LZH") a = (base / a).string();
        }
        EXPECT_EQ(Run(args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(Entries(base), (std::vector<std::string>{"OLD.LZH", "src"})) << c.message;
    }
    EXPECT_EQ(ReadAll(base / "OLD.LZH"), (Bytes{9, 9}));

    // Asked for, long names and a replaced archive.
    ASSERT_EQ(Run({"a", "-f", "--long-names", "-C", src, (base / "OLD.LZH").string(),
                   "long name.txt", "TOOLONGNAME.TXT"}),
              0)
        << err.str();
    ASSERT_EQ(Run({"x", (base / "OLD.LZH").string(), (base / "x").string()}), 0) << err.str();
    EXPECT_EQ(ReadAll(base / "x" / "long name.txt"), Bytes{1});
    EXPECT_EQ(ReadAll(base / "x" / "TOOLONGNAME.TXT"), Bytes{2});
}

TEST_F(LzhToolAdd, StoreOptionKeepsEveryMemberAsItIs) {
    ASSERT_EQ(Run({"a", "-z", "-C", source.string(), (base / "S.LZH").string(), "README.TXT"}), 0);
    // The file is the header, the name README.TXT and the text left unshrunk, then the end byte,
    // so -z stores the data as it is.
    EXPECT_EQ(fs::file_size(base / "S.LZH"), 22u + 10 + 5 + Text(400).size() + 1);
    EXPECT_NE(out.str().find("-lh0-"), std::string::npos);
}

}  // namespace
}  // namespace lzhtool
