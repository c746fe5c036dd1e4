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
#include "installer/engine/tests/run_machine.h"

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

// Gives the directory entry named `stored` (11 characters, as stored) the size `size`: the file
// then claims more than its clusters hold.
void RaiseSize(std::vector<std::uint8_t>& image, const char* stored, std::uint32_t size) {
    for (std::size_t at = 0; at + 32 <= image.size(); at += 32)
        if (std::memcmp(image.data() + at, stored, 11) == 0) {
            for (int i = 0; i < 4; ++i)
                image[at + 28 + static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(size >> (8 * i));
            return;
        }
    ADD_FAILURE() << "no entry " << stored;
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
// with status 1 after string 17 or 18; a file whose first bytes cannot be read is passed over
// after string 17, and the run ends as not completed with status 1. The file that was to be
// replaced is as it was.
TEST_P(CopyFaultTest, TheReplacedFileStaysWhole) {
    const CopyFault& c = GetParam();
    RunMachine m;
    const std::string script = Script(1);
    const std::string big = Pattern(c.claimedSize ? c.readmeSize : 120000, 3);
    if (c.claimedSize) {
        WriteImage(m.Host("disk1.img"),
                   {ImageFile({}, "INSTALL.INI",
                              "[Allgemein]\r\nSetLanguage=DEU\r\n[Installation]"
                              "\r\nZielverzeichnis=C:\\APP\r\nAnzahlDisks=1"
                              "\r\nAskForOverwrite=0\r\n"),
                    ImageFile({}, "DISKNO.1", ""), ImageFile({}, "README.TXT", big)},
                   [&](std::vector<std::uint8_t>& image) {
                       RaiseSize(image, "README  TXT", c.claimedSize);
                   });
        ShowImage('A', m.Host("disk1.img"));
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
    EXPECT_EQ(RunMachine::Read(m.C("APP/README.TXT")), "the old one");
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

// A join that cannot write the joined archive shows string 18 and unpacks nothing; every piece
// is kept whole under its own name, and nothing half-joined is left. The run then ends as not
// completed, with status 1. A folder of the name the join once used is no hindrance.
TEST_P(JoinFaultTest, NothingIsUnpackedAndThePiecesAreKept) {
    const JoinFault& c = GetParam();
    RunMachine m(3);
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
        EXPECT_EQ(RunMachine::Read(m.C("APP/DATA.LZH")), first);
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
    int questions;       // how often string 14 is shown
    int status;
    int writeErrors;  // the target image is write-protected: a copy fails there
};

class FreeSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

// The question comes only when the target drive is short of MinFree; No goes back to the main
// dialog before anything is placed, Yes installs all the same.
TEST_P(FreeSpaceTest, TheQuestionAndItsAnswers) {
    const SpaceCase& c = GetParam();
    RunMachine m;
    m.Script(Script(1, "MinFree=" + std::to_string(c.minFreeKb) + "\n"));
    m.DiskFile(1, "README.TXT", "hello");
    WriteImage(m.Host("c.img"), {ImageFile({"APP"}, "KEEP.TXT", "kept"),
                                 ImageFile({"WINDOWS", "SYSTEM"}, "X.DLL", "")});
    ShowImage('C', m.Host("c.img"));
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

}  // namespace
}  // namespace installer::testing
