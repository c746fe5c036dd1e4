// Faults that only media show, not an ordinary folder: a damaged floppy (a file longer than its
// clusters), a full disk (the process's file-size limit stands in for it: writes past it come
// back short), a target drive short of space (a small disk image as drive C:), and a folder in
// the way of the join.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/fat/fat_image_writer.h"
#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::Pattern;
using testkit::Piece;
using testkit::StoredArchive;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

// Writes past `bytes` into any file come back short, as on a full disk, while this lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Without this the write past the limit would end the process.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

fat::FileToWrite ImageFile(std::vector<std::string> folders, std::string name,
                           const std::string& bytes) {
    fat::FileToWrite file;
    file.folders = std::move(folders);
    file.name = std::move(name);
    file.data.assign(bytes.begin(), bytes.end());
    file.date = 0x1C65;
    return file;
}

// A 360K image of `files` at `path`; `damage` may change its bytes first.
void WriteImage(const std::filesystem::path& path, const std::vector<fat::FileToWrite>& files,
                const std::function<void(std::vector<std::uint8_t>&)>& damage = {}) {
    std::string error;
    auto image = fat::WriteFatImage(*fat::FloppyFormatByName("360K"), files, {}, error);
    ASSERT_TRUE(image) << error;
    if (damage) damage(*image);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()),
               static_cast<std::streamsize>(image->size()));
}

// Calls `change` with the offset of each directory entry named `stored` (11 characters, as
// stored) in the image; a failure when there is none.
void EachEntry(std::vector<std::uint8_t>& image, const char* stored,
               const std::function<void(std::size_t)>& change) {
    int found = 0;
    for (std::size_t at = 0; at + 32 <= image.size(); at += 32)
        if (std::memcmp(image.data() + at, stored, 11) == 0) {
            change(at);
            ++found;
        }
    if (found == 0) ADD_FAILURE() << "no entry " << stored;
}

// Gives the directory entry named `stored` the size `size`: the file then claims more than its
// clusters hold.
void RaiseSize(std::vector<std::uint8_t>& image, const char* stored, std::uint32_t size) {
    EachEntry(image, stored, [&](std::size_t at) {
        for (std::size_t i = 0; i < 4; ++i)
            image[at + 28 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    });
}

// Drive `letter` shows the image at `path`; 'A' puts it as disk 1 of the floppy set.
void ShowImage(char letter, const std::filesystem::path& path) {
    platform::Machine machine = platform::CurrentMachine();
    std::string error;
    const auto medium = machine.AddMedium(path, "image", error);
    ASSERT_TRUE(medium) << error;
    if (letter == 'A')
        machine.disks[0] = *medium;
    else
        machine.drives[letter] = *medium;
    platform::SetCurrentMachine(std::move(machine));
}

std::string Script(int disks, std::string_view more = "") {
    return "[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\nAnzahlDisks=" +
           std::to_string(disks) + "\nAskForOverwrite=0\n" + std::string(more);
}

struct CopyFault {
    const char* name;
    // Disk 1 is an image whose README.TXT claims `claimedSize` bytes but holds only `readmeSize`
    // (an empty file has no cluster at all); claimedSize 0: disk 1 is a folder.
    std::uint32_t readmeSize;
    std::uint32_t claimedSize;
    rlim_t fileSizeLimit;  // 0: none
    const char* shown;     // the message the run ends with
};

class CopyFaultTest : public ::testing::TestWithParam<CopyFault> {};

// A copy that cannot read its source to the end, or cannot write all of it, ends the program
// with status 1 after kStrCannotRead or kStrCannotWrite; a file whose first bytes cannot be read is
// passed over after kStrCannotRead, and the run ends as not completed with status 1. The file that
// was to be replaced is as it was.
TEST_P(CopyFaultTest, TheReplacedFileStaysWhole) {
    const CopyFault& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    const std::string script = Script(1);
    const std::string big = Pattern(c.claimedSize ? c.readmeSize : 120000, 3);
    if (c.claimedSize) {
        WriteImage(m.Path("disk1.img"),
                   {ImageFile({}, "INSTALL.INI",
                              "[Allgemein]\r\nSetLanguage=DEU\r\n[Installation]"
                              "\r\nZielverzeichnis=C:\\APP\r\nAnzahlDisks=1"
                              "\r\nAskForOverwrite=0\r\n"),
                    ImageFile({}, "DISKNO.1", ""), ImageFile({}, "README.TXT", big)},
                   [&](std::vector<std::uint8_t>& image) {
                       RaiseSize(image, "README  TXT", c.claimedSize);
                   });
        ShowImage('A', m.Path("disk1.img"));
    } else {
        m.Script(script);
        m.DiskFile(1, "README.TXT", big);
    }
    m.TargetFile("APP/README.TXT", "the old one");
    int code = 0;
    {
        std::unique_ptr<FileSizeLimit> limit;
        code = m.Run(
            "[Dialog TESSARO]\nPress=1\n[Message Fehler beim]\nPress=OK\n"
            "[Message unvollst]\nPress=OK\n[Message Erfolgreich]\nPress=OK\n",
            [&](frontend::Automation&) {
                if (c.fileSizeLimit) limit = std::make_unique<FileSizeLimit>(c.fileSizeLimit);
            });
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(m.CountLines(c.shown), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), "the old one");
    EXPECT_FALSE(std::filesystem::exists(m.C("APP/INSTALL.$$$")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFaultTest,
    ::testing::Values(
        CopyFault{"DamagedFloppy", 120000, 200000, 0, "Fehler beim Lesen von A:\\\\README.TXT"},
        CopyFault{"FirstBytesUnreadable", 0, 100, 0, "Fehler beim Lesen von A:\\\\README.TXT"},
        CopyFault{"DiskFull", 0, 0, 60000, "Fehler beim Schreiben von C:\\\\APP\\\\README.TXT"}),
    [](const auto& c) { return std::string(c.param.name); });

struct JoinFault {
    const char* name;
    rlim_t fileSizeLimit;  // 0: none
    const char* inTheWay;  // a folder of the user's in the target ("": none)
    const char* shown;
    std::vector<std::string> left;  // the files below C:\APP afterwards
};

class JoinFaultTest : public ::testing::TestWithParam<JoinFault> {};

// A join that cannot write the joined archive shows kStrCannotWrite and unpacks nothing; every
// piece is kept whole under its own name, and nothing half-joined is left. The run then ends as not
// completed, with status 1. A folder of the name the join once used is no hindrance.
TEST_P(JoinFaultTest, NothingIsUnpackedAndThePiecesAreKept) {
    const JoinFault& c = GetParam();
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3,
                    "[ArcDateien]\nAnzahlArchive=1\nArchivdateinamen=DATA.LZH\n"
                    "PfadFuerArchive=ARC\n"));
    const std::string archive = StoredArchive({{"BIG.DAT", Pattern(2465, 7)}});
    const std::string first = Piece(archive.substr(0, 1000), "DATA.0");
    m.DiskFile(2, "DATA.LZH", first);
    m.DiskFile(3, "DATA.0", Piece(archive.substr(1000, 1000), "DATA.1"));
    m.DiskFile(3, "DATA.1", Piece(archive.substr(2000), ""));
    const bool fails = c.shown[0] != 0;
    if (c.inTheWay[0] != 0) m.TargetFile(std::string("APP/") + c.inTheWay + "/KEEP", "");
    int code = 0;
    {
        std::unique_ptr<FileSizeLimit> limit;
        code = m.Run(
            "[Dialog TESSARO]\nPress=1\n[Message Diskette]\nInsert=next\nPress=OK\n"
            "[Message Erfolgreich]\nPress=OK\n[Message Fehler beim]\nPress=OK\n"
            "[Message unvollst]\nPress=OK\n",
            [&](frontend::Automation&) {
                if (c.fileSizeLimit) limit = std::make_unique<FileSizeLimit>(c.fileSizeLimit);
            });
    }
    EXPECT_EQ(code, fails ? 1 : 0);
    if (fails) {
        EXPECT_EQ(m.CountLines(c.shown), 1);
        EXPECT_EQ(InstallerMachine::Read(m.C("APP/DATA.LZH")), first);
    }
    EXPECT_EQ(m.CountLines("Fehler beim"), fails ? 1 : 0);
    EXPECT_EQ(m.CountLines("Erfolgreich"), fails ? 0 : 1);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), fails ? 1 : 0);
    EXPECT_EQ(m.Tree(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinFaultTest,
    ::testing::Values(
        // The join never takes a name that is there: the archive is joined and unpacked.
        JoinFault{"FolderNamedTempIns", 0, "TEMP.INS", "", {"ARC/BIG.DAT", "TEMP.INS/KEEP"}},
        // The joined archive's second piece does not fit: the pieces stay, DATA.LZH whole.
        JoinFault{"DiskFullWhileJoining",
                  1500,
                  "",
                  "Fehler beim Schreiben von C:\\\\APP\\\\DATA.LZH",
                  {"DATA.0", "DATA.1", "DATA.LZH"}}),
    [](const auto& c) { return std::string(c.param.name); });

struct SpaceCase {
    const char* name;
    int minFreeKb;       // the script's MinFree; the 360K target has about 350 KB free
    const char* answer;  // to the free-space question
    int questions;       // how often kStrLowDiskSpace is shown
    int status;
    int writeErrors;  // the target image is write-protected: a copy fails there
};

class FreeSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

// The question comes only when the target drive is short of MinFree; No goes back to the main
// dialog before anything is placed, Yes installs all the same.
TEST_P(FreeSpaceTest, TheQuestionAndItsAnswers) {
    const SpaceCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, "MinFree=" + std::to_string(c.minFreeKb) + "\n"));
    m.DiskFile(1, "README.TXT", "hello");
    WriteImage(m.Path("c.img"), {ImageFile({"APP"}, "KEEP.TXT", "kept"),
                                 ImageFile({"WINDOWS", "SYSTEM"}, "X.DLL", "")});
    ShowImage('C', m.Path("c.img"));
    const int code =
        m.Run(std::string("[Dialog TESSARO]\nPress=1,2\n[Message Speicherplatz]\nPress=") +
              c.answer + "\n[Message Fehler beim]\nPress=OK\n");
    EXPECT_EQ(code, c.status);
    EXPECT_EQ(m.CountLines("Der verfügbare Speicherplatz auf Laufwerk C: reicht nicht"),
              c.questions);
    EXPECT_EQ(m.CountLines("Fehler beim Schreiben von C:\\\\APP\\\\README.TXT"), c.writeErrors);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeSpaceTest,
                         ::testing::Values(SpaceCase{"EnoughSpaceAsksNothing", 100, "NO", 0, 1, 1},
                                           SpaceCase{"ShortOfSpaceNo", 1000, "NO", 1, 3, 0},
                                           SpaceCase{"ShortOfSpaceYes", 1000, "YES", 1, 1, 1}),
                         [](const auto& c) { return std::string(c.param.name); });

// Points every entry named `stored` at the first cluster of the entry named `target`.
void Redirect(std::vector<std::uint8_t>& image, const char* stored, const char* target) {
    std::uint8_t cluster[2] = {};
    EachEntry(image, target, [&](std::size_t at) { std::memcpy(cluster, &image[at + 26], 2); });
    EachEntry(image, stored, [&](std::size_t at) { std::memcpy(&image[at + 26], cluster, 2); });
}

constexpr char kHostileScript[] =
    "[Allgemein]\r\nSetLanguage=DEU\r\n[Installation]\r\nZielverzeichnis=C:\\APP\\T\r\n"
    "AnzahlDisks=1\r\nAskForOverwrite=0\r\n";

// Disk 1 as an image of the script, the marker, README.TXT and `more`, changed by `damage`.
void HostileImage(InstallerMachine& m, std::vector<fat::FileToWrite> more,
                  const std::function<void(std::vector<std::uint8_t>&)>& damage) {
    more.insert(more.begin(), {ImageFile({}, "INSTALL.INI", kHostileScript),
                               ImageFile({}, "DISKNO.1", ""), ImageFile({}, "README.TXT", "r")});
    WriteImage(m.Path("disk1.img"), more, damage);
    ShowImage('A', m.Path("disk1.img"));
}

struct HostileCase {
    const char* name;
    std::function<void(InstallerMachine&)> makeDisk;
    std::vector<std::string> installed;  // below C:\APP
};

class HostileDiskTest : public ::testing::TestWithParam<HostileCase> {};

// A disk whose entries lead out of their directory or round in circles installs each of its
// directories once, below the target alone, and the run ends.
TEST_P(HostileDiskTest, EachDirectoryOnceAndNothingOutsideTheTarget) {
    InstallerMachine m(InstallationDisks(1));
    GetParam().makeDisk(m);
    EXPECT_EQ(m.Run("[Dialog TESSARO]\nPress=1\n[Message Erfolgreich]\nPress=OK\n"), 0);
    EXPECT_EQ(m.Tree(), GetParam().installed);
    EXPECT_FALSE(std::filesystem::exists(m.C("README.TXT")));
    EXPECT_EQ(m.CountLines("Erfolgreich"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDiskTest,
    ::testing::Values(
        // A directory entry whose name holds "X\..\..": no DOS name, so no entry at all.
        HostileCase{"NameWithBackslashesAndDots",
                    [](InstallerMachine& m) {
                        HostileImage(m, {ImageFile({"SUB"}, "A.DAT", "a")}, [](auto& image) {
                            EachEntry(image, "SUB        ", [&](std::size_t at) {
                                std::memcpy(&image[at], "X\\..\\..    ", 11);
                            });
                        });
                    },
                    {"T/README.TXT"}},
        // Fourteen entries in D lead back to D, and D2 shares D's cluster: D is walked once.
        HostileCase{"SharedAndCircularDirectories",
                    [](InstallerMachine& m) {
                        std::vector<fat::FileToWrite> files{ImageFile({"D"}, "A.DAT", "a"),
                                                            ImageFile({"D2"}, "G.DAT", "g")};
                        std::vector<std::string> names;
                        for (int i = 1; i <= 14; ++i) {
                            const std::string n = (i < 10 ? "E0" : "E") + std::to_string(i);
                            files.push_back(ImageFile({"D", n}, "F.DAT", "f"));
                            names.push_back(n + "        ");
                        }
                        HostileImage(m, files, [names](auto& image) {
                            for (const std::string& n : names)
                                Redirect(image, n.c_str(), "D          ");
                            Redirect(image, "D2         ", "D          ");
                        });
                    },
                    {"T/D/A.DAT", "T/README.TXT"}},
        // Host links in a disk folder that lead back up are not followed.
        HostileCase{"LinksInADiskFolder",
                    [](InstallerMachine& m) {
                        m.DiskFile(1, "INSTALL.INI", kHostileScript);
                        m.DiskFile(1, "README.TXT", "r");
                        m.DiskFile(1, "SUB/A.DAT", "a");
                        std::filesystem::create_directory_symlink(".", m.Path("disk1/SUB/L1"));
                        std::filesystem::create_directory_symlink("SUB", m.Path("disk1/L2"));
                    },
                    {"T/README.TXT", "T/SUB/A.DAT"}}),
    [](const auto& c) { return std::string(c.param.name); });

// A disk deeper than any DOS path can reach (41 levels of folders) ends its walk at the bound
// with the read message for the place reached; what lies below is not installed, and the run
// ends as not completed with status 1.
TEST(DiskWalkBoundTest, ADiskTooDeepEndsTheRunAsNotCompleted) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1));
    std::string deep;
    for (int i = 0; i < 41; ++i) deep += "A/";
    m.DiskFile(1, deep + "X.DAT", "x");
    std::string shown = "A:";
    for (int i = 0; i < 41; ++i) shown += "\\\\A";
    EXPECT_EQ(m.Run("[Dialog TESSARO]\nPress=1\n[Message konnte nicht angelegt]\nPress=OK\n"
                    "[Message Fehler beim Lesen]\nPress=OK\n[Message unvollst]\nPress=OK\n"),
              1);
    EXPECT_EQ(m.CountLines("Fehler beim Lesen von " + shown + " !"), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
}

}  // namespace
}  // namespace installer::testing
