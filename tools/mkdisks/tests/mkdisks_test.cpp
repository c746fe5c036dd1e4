// The builder end to end on a small product: folders and images with the same files, volumes
// that join and extract to the product's files, the script filled in, refusals before writing.
#include "tools/mkdisks/mkdisks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "tools/mkdisks/profile_text.h"

namespace mkdisks {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    WriteAll(path, std::string(bytes.begin(), bytes.end()));
}

Bytes Random(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    for (auto& b : out) b = static_cast<std::uint8_t>(random() >> 24);
    return out;
}

std::string Lines(int count, const char* what) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(what) + " line " + std::to_string(i) + "\r\n";
    return text;
}

const char kScript[] =
    "; Sample product\r\n"
    "[Allgemein]\r\n"
    "FensterTitel=Sample\r\n"
    "ShowBitmap=1\r\n"
    "\r\n"
    "[Installation]\r\n"
    "; filled in by mkdisks\r\n"
    "AnzahlDisks=0\r\n"
    "Zielverzeichnis=C:\\SAMPLE\r\n";

// Runs a shell command; its standard output.
std::string Shell(const std::string& command, int& status) {
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        status = ::pclose(pipe);
    }
    return output;
}

// Every file below `root` by relative path.
std::map<std::string, Bytes> Tree(const fs::path& root) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = ReadAll(e.path());
    }
    return files;
}

class Mkdisks : public ::testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("mkdisks_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        product = base / "product";
        WriteAll(product / "README.TXT", Lines(50, "readme"));
        WriteAll(product / "SAMPLE.EXE", Random(6000, 1));
        WriteAll(product / "INTRO.BMP", Random(3000, 2));
        WriteAll(product / "DOCS" / "MANUAL.TXT", Lines(120, "manual"));
        // Random data does not shrink: the packed archive is larger than a 360K disk.
        WriteAll(product / "DATA" / "BIG1.DAT", Random(200000, 3));
        WriteAll(product / "DATA" / "BIG2.DAT", Random(200000, 4));
        WriteAll(product / "DATA" / "NOTES.TXT", Lines(300, "notes"));
        WriteAll(base / "INSTALL.INI", std::string(kScript));
    }
    void TearDown() override { fs::remove_all(base); }

    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunMkdisks(args, out, err);
    }
    std::vector<std::string> Args(const std::string& output, bool images,
                                  const std::string& size = "360K") {
        std::vector<std::string> args = {"--size", size, "--pack", "DATA"};
        if (images) args.push_back("--images");
        for (const std::string& a :
             {product.string(), (base / "INSTALL.INI").string(), (base / output).string()}) {
            args.push_back(a);
        }
        return args;
    }

    fs::path base;
    fs::path product;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Mkdisks, FoldersCarryTheProductAndAChainThatExtractsToIt) {
    ASSERT_EQ(Run(Args("set", false)), kDone) << err.str();
    const fs::path set = base / "set";
    std::vector<fs::path> disks;
    for (int d = 1; fs::exists(set / ("DISK" + std::to_string(d))); ++d) {
        disks.push_back(set / ("DISK" + std::to_string(d)));
        EXPECT_TRUE(fs::exists(disks.back() / ("DISKNO." + std::to_string(d))));
    }
    ASSERT_EQ(disks.size(), 2u) << out.str();  // 400 KB of random data over 360K disks

    // The script: filled in, everything else as written.
    const Bytes scriptBytes = ReadAll(disks[0] / "INSTALL.INI");
    const std::string script(scriptBytes.begin(), scriptBytes.end());
    EXPECT_EQ(ProfileValue(script, "Installation", "AnzahlDisks").value_or(""), "2");
    EXPECT_EQ(ProfileValue(script, "ArcDateien", "AnzahlArchive").value_or(""), "1");
    EXPECT_EQ(ProfileValue(script, "ArcDateien", "Archivdateinamen").value_or(""), "DATA.LZH");
    EXPECT_EQ(ProfileValue(script, "ArcDateien", "PfadFuerArchive").value_or(""), "DATA");
    EXPECT_EQ(script.rfind(std::string(kScript, 0, 60), 0), 0u);
    EXPECT_NE(script.find("; filled in by mkdisks\r\n"), std::string::npos);

    // Installgroesse: every file the installer copies, the bitmap and the markers left out.
    std::uint64_t total = 0;
    for (const fs::path& disk : disks) {
        for (const auto& e : fs::recursive_directory_iterator(disk)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && name.rfind("DISKNO.", 0) != 0 && name != "INTRO.BMP") {
                total += fs::file_size(e.path());
            }
        }
    }
    EXPECT_EQ(ProfileValue(script, "Installation", "Installgroesse").value_or(""),
              std::to_string(total));
    // The bitmap lies beside the installer on disk 1; plain files as they are.
    EXPECT_EQ(ReadAll(disks[0] / "INTRO.BMP"), ReadAll(product / "INTRO.BMP"));
    EXPECT_EQ(ReadAll(disks[0] / "README.TXT"), ReadAll(product / "README.TXT"));
    // DOCS comes after the packed DATA, whose chain ends on disk 2.
    EXPECT_EQ(ReadAll(disks[1] / "DOCS" / "MANUAL.TXT"), ReadAll(product / "DOCS" / "MANUAL.TXT"));

    // The chain's pieces, gathered in one folder as the installer gathers them, extract to the
    // packed folder's files.
    const fs::path gathered = base / "gathered";
    fs::create_directories(gathered);
    for (const fs::path& disk : disks) {
        if (!fs::exists(disk / "DATA")) continue;
        for (const auto& e : fs::directory_iterator(disk / "DATA")) {
            fs::copy_file(e.path(), gathered / e.path().filename());
        }
    }
    int status = 0;
    const std::string listing =
        Shell(std::string(LZHTOOL_BINARY) + " x '" + (gathered / "DATA.LZH").string() + "' '" +
                  (base / "unpacked").string() + "'",
              status);
    ASSERT_EQ(status, 0) << listing;
    EXPECT_EQ(Tree(base / "unpacked"), Tree(product / "DATA"));
}

TEST_F(Mkdisks, ImagesHoldWhatTheFoldersHoldAndMtoolsListsThem) {
    ASSERT_EQ(Run(Args("folders", false)), kDone) << err.str();
    ASSERT_EQ(Run(Args("images", true)), kDone) << err.str();
    for (int d = 1; d <= 2; ++d) {
        const std::string image =
            (base / "images" / ("DISK" + std::to_string(d) + ".IMG")).string();
        int status = 0;
        const std::string listing = Shell("MTOOLS_SKIP_CHECK=1 mdir -i '" + image + "' ::", status);
        EXPECT_EQ(status, 0) << listing;
        EXPECT_NE(listing.find("DISK" + std::to_string(d)), std::string::npos) << listing;
        EXPECT_NE(listing.find("DISKNO   " + std::to_string(d)), std::string::npos) << listing;
        const fs::path copied = base / ("copied" + std::to_string(d));
        fs::create_directories(copied);
        const std::string copy = Shell(
            "MTOOLS_SKIP_CHECK=1 mcopy -s -m -i '" + image + "' ::* '" + copied.string() + "'",
            status);
        EXPECT_EQ(status, 0) << copy;
        auto folder = Tree(base / "folders" / ("DISK" + std::to_string(d)));
        EXPECT_EQ(Tree(copied), folder) << "disk " << d;
    }
}

// What the installer reads beside itself goes on disk 1 even when the disk is full by then; a
// menu file's conversion mark (",1", ",0") is not part of its name.
TEST_F(Mkdisks, FilesTheInstallerReadsBesideItLieOnDiskOne) {
    struct Case {
        const char* section;
        const char* line;
    };
    for (const Case& c : {Case{"Allgemein", "Menu1_FName1=ZREAD.TXT"},
                          Case{"Allgemein", "Menu1_FName2=ZREAD.TXT,1"},
                          Case{"Allgemein", "Menu2_FName1=ZREAD.TXT,0"},
                          Case{"Installation", "Hilfedatei=ZREAD.TXT"}}) {
        SCOPED_TRACE(c.line);
        const fs::path menus = base / "menus";
        fs::remove_all(menus);
        // A.DAT nearly fills a 360K disk; ZREAD.TXT comes after it by name.
        WriteAll(menus / "A.DAT", Random(355000, 5));
        WriteAll(menus / "ZREAD.TXT", Lines(600, "read me"));
        WriteAll(base / "MENUS.INI", "[" + std::string(c.section) + "]\r\n" + c.line + "\r\n");
        fs::remove_all(base / "menuset");
        ASSERT_EQ(Run({"--size", "360K", menus.string(), (base / "MENUS.INI").string(),
                       (base / "menuset").string()}),
                  kDone)
            << err.str();
        EXPECT_TRUE(fs::exists(base / "menuset" / "DISK1" / "ZREAD.TXT")) << out.str();
        EXPECT_TRUE(fs::exists(base / "menuset" / "DISK2" / "A.DAT")) << out.str();
    }
}

TEST_F(Mkdisks, RefusesBeforeWritingAnything) {
    struct Case {
        std::function<void()> arrange;
        std::string size;
        bool images;
        const char* message;
    };
    const Case cases[] = {
        {[&] { WriteAll(product / "HUGE.BIN", Random(400000, 5)); }, "360K", false,
         "HUGE.BIN (400000 bytes) does not fit on any disk"},
        {[&] { WriteAll(product / "long name.txt", std::string("x")); }, "360K", false,
         "is not a DOS name"},
        {[&] { WriteAll(product / "INSTALL.INI", std::string("x")); }, "360K", false,
         "must not hold"},
        {[] {}, "1000x", false, "unknown disk size"},
        {[] {}, "100000", true, "images need a standard floppy size"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        EXPECT_EQ(Run(Args("set", c.images, c.size)), kRefused) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(base / "set")) << c.message;
    }
    // An output folder that holds something is left alone.
    SetUp();
    WriteAll(base / "set" / "KEEP.TXT", std::string("keep"));
    EXPECT_EQ(Run(Args("set", false)), kRefused);
    EXPECT_NE(err.str().find("not an empty folder"), std::string::npos);
    EXPECT_EQ(Tree(base / "set").size(), 1u);
}

// A full disk (the shell's file-size limit: writes past it come back short) while writing: the
// run fails with the path and the system's reason, and no file or image is left part-written
// under its name: whatever is there is as a complete run writes it (the set is built beside the
// output and takes its name only when complete, so the output is not made at all), and no
// temporary file or folder stays.
TEST_F(Mkdisks, AFullDiskLeavesNoPartWrittenFile) {
    for (const bool images : {false, true}) {
        SCOPED_TRACE(images ? "images" : "folders");
        ASSERT_EQ(Run(Args("whole", images)), kDone) << err.str();
        std::string command = "trap '' XFSZ; ulimit -f 100; exec " + std::string(MKDISKS_BINARY);
        for (const std::string& a : Args("full", images)) command += " '" + a + "'";
        int status = 0;
        const std::string output = Shell(command, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kWriteFailed) << output;
        EXPECT_NE(output.find("cannot write " + (base / "full").string()), std::string::npos)
            << output;
        EXPECT_NE(output.find(": File too large"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(base / "full"));
        for (const auto& entry : fs::directory_iterator(base))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        const auto whole = Tree(base / "whole");
        for (const auto& [name, bytes] :
             fs::exists(base / "full") ? Tree(base / "full") : decltype(whole){}) {
            EXPECT_EQ(fs::path(name).filename().string()[0] == '.', false) << name;
            const auto found = whole.find(name);
            ASSERT_NE(found, whole.end()) << name;
            EXPECT_TRUE(found->second == bytes) << name << " is cut";
        }
        fs::remove_all(base / "whole");
        fs::remove_all(base / "full");
    }
}

}  // namespace
}  // namespace mkdisks
