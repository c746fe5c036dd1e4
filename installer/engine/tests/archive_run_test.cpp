// Archives in the install run: whole-archive volumes unpacked where they lie, split archives
// collected from several disks and joined after the last one, and the faults of a chain and of
// its subdirectory.
#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::Pattern;
using testkit::Piece;
using testkit::StoredArchive;
using testkit::WholeVolume;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

constexpr char kAnswers[] =
    "[Dialog TESSARO]\nPress=1\n"
    "[Message Diskette]\nInsert=next\nPress=OK\n"
    "[Message Erfolgreich]\nPress=OK\n"
    "[Message Fehler beim]\nPress=OK\n"
    "[Message unvollst]\nPress=OK\n"
    "[Message Verzeichnis]\nPress=OK\n";

std::string Script(int disks, std::string_view archives) {
    return "[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\nAnzahlDisks=" +
           std::to_string(disks) + "\n[ArcDateien]\n" + std::string(archives);
}

// An archive of exactly 2500 bytes: one stored member of 2465 bytes (34 bytes of header with
// its 7-character name, 1 end byte).
std::string Archive2500(unsigned seed = 7) {
    const std::string archive = StoredArchive({{"BIG.DAT", Pattern(2465, seed)}});
    EXPECT_EQ(archive.size(), 2500u);
    return archive;
}

// Puts the three pieces of 1000, 1000 and 500 bytes on disks 2 and 3.
void ThreePieces(InstallerMachine& m, const std::string& archive,
                 const std::string& base = "DATA") {
    m.DiskFile(2, base + ".LZH", Piece(archive.substr(0, 1000), base + ".0"));
    m.DiskFile(3, base + ".0", Piece(archive.substr(1000, 1000), base + ".1"));
    m.DiskFile(3, base + ".1", Piece(archive.substr(2000), ""));
}

TEST(ArchiveRunTest, WholeVolumeInASubdirectoryIsUnpackedThere) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, ""));
    m.DiskFile(1, "SUB/PACK.LZH",
               WholeVolume(StoredArchive({{"ONE.TXT", "one"}, {"TWO.TXT", Pattern(20000)}})));
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"SUB/ONE.TXT", "SUB/TWO.TXT"}));
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/SUB/TWO.TXT")), Pattern(20000));
}

TEST(ArchiveRunTest, ThreePiecesJoinedIntoAMissingSubdirectory) {
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3, "AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"));
    ThreePieces(m, Archive2500());
    EXPECT_EQ(m.Run(kAnswers), 0);
    // No piece, no TEMP.INS, no joined archive: only the member.
    EXPECT_EQ(m.Tree(), std::vector<std::string>{"ARC/BIG.DAT"});
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/ARC/BIG.DAT")), Pattern(2465, 7));
}

TEST(ArchiveRunTest, TwoArchivesAndAnEmptySubdirectoryEntry) {
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3,
                    "AnzahlArchive=2\nArchivdateinamen=DATA.LZH,MORE.LZH\n"
                    "PfadFuerArchive=ARC,\n"));
    ThreePieces(m, Archive2500(7));
    const std::string more = StoredArchive({{"MORE.DAT", Pattern(1800, 9)}});
    m.DiskFile(2, "MORE.LZH", Piece(more.substr(0, 1000), "MORE.0"));
    m.DiskFile(3, "MORE.0", Piece(more.substr(1000), ""));
    // A file in the target of the name the join once used is the user's, and stays.
    m.TargetFile("APP/TEMP.INS", "the user's");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"ARC/BIG.DAT", "MORE.DAT", "TEMP.INS"}));
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/MORE.DAT")), Pattern(1800, 9));
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/TEMP.INS")), "the user's");
}

// The fixed list sends a plain file into the Windows directory, but never a piece of a split
// archive (it must lie beside its fellows); an entry past the end of a short Dir list means
// neither.
TEST(ArchiveRunTest, FixedListEntriesForPiecesAndShortDirLists) {
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3,
                    "AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"
                    "[InstallOptions]\nFile=DATA.LZH,DATA.0,WINFILE.DLL,SHORT.TXT\n"
                    "Dir=WINDOWS,WINDOWS,WINDOWS\n"));
    ThreePieces(m, Archive2500());
    m.DiskFile(1, "SUB/WINFILE.DLL", "to the Windows directory");
    m.DiskFile(1, "SHORT.TXT", "stays in the target");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"ARC/BIG.DAT", "SHORT.TXT"}));
    EXPECT_EQ(InstallerMachine::Read(m.C("WINDOWS/WINFILE.DLL")), "to the Windows directory");
    EXPECT_FALSE(std::filesystem::exists(m.C("WINDOWS/DATA.LZH")));
}

// A name too long for a DOS path below the target is refused with kStrCannotOpen and passed over;
// the run then ends as not completed, with status 1.
TEST(ArchiveRunTest, NamesTooLongForADosPathArePassedOver) {
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, ""));
    const std::string deep =
        "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH/";
    m.DiskFile(1, deep + "LONGNAME.DAT", "too deep");
    m.DiskFile(1, "README.TXT", "fine");
    EXPECT_EQ(m.Run(kAnswers), 1);
    EXPECT_EQ(m.CountLines("Fehler beim"), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
    EXPECT_EQ(m.Tree(), std::vector<std::string>{"README.TXT"});
}

struct ArchiveFault {
    const char* name;
    const char* lastNext;           // NextVolumeName of DATA.0
    bool dropLast;                  // DATA.1 is not on the disk
    const char* subdirectory;       // PfadFuerArchive
    const char* shown;              // the message naming the fault
    std::vector<std::string> left;  // the files below C:\APP afterwards
};

class ArchiveFaultTest : public ::testing::TestWithParam<ArchiveFault> {};

// An archive that cannot be joined or placed shows its message and unpacks nothing; the run then
// ends as not completed, with status 1, and never says it installed everything. A refused
// subdirectory leaves the pieces as they lay, and a chain never reaches the user's files.
TEST_P(ArchiveFaultTest, NothingIsUnpackedAndTheRunIsNotCompleted) {
    const ArchiveFault& c = GetParam();
    InstallerMachine m(InstallationDisks(3));
    m.Script(Script(3, std::string("AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=") +
                           c.subdirectory + "\n"));
    m.TargetFile("README.TXT", "the user's");
    const std::string archive = Archive2500();
    m.DiskFile(2, "DATA.LZH", Piece(archive.substr(0, 1000), "DATA.0"));
    m.DiskFile(3, "DATA.0", Piece(archive.substr(1000, 1000), c.lastNext));
    if (!c.dropLast) m.DiskFile(3, "DATA.1", Piece(archive.substr(2000), ""));
    EXPECT_EQ(m.Run(kAnswers), 1);
    EXPECT_EQ(m.CountLines(c.shown), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
    EXPECT_EQ(m.Tree(), c.left);
    EXPECT_EQ(InstallerMachine::Read(m.C("README.TXT")), "the user's");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveFaultTest,
    ::testing::Values(ArchiveFault{"MissingLastPiece",
                                   "DATA.1",
                                   true,
                                   "ARC",
                                   "Fehler beim Lesen von C:\\\\APP\\\\DATA.1",
                                   {"DATA.0", "DATA.LZH"}},
                      ArchiveFault{"LoopBackToTheFirst",
                                   "DATA.LZH",
                                   false,
                                   "ARC",
                                   "Fehler beim Lesen von C:\\\\APP\\\\DATA.0",
                                   {"DATA.0", "DATA.1", "DATA.LZH"}},
                      ArchiveFault{"NextNameOutsideTheTarget",
                                   "..\\README.TXT",
                                   false,
                                   "ARC",
                                   "Fehler beim Lesen von C:\\\\APP\\\\DATA.0",
                                   {"DATA.0", "DATA.1", "DATA.LZH"}},
                      // Refused before the pieces are joined: they stay as the disks brought them.
                      ArchiveFault{"SubdirectoryAboveTheTarget",
                                   "DATA.1",
                                   false,
                                   "..\\OUT",
                                   "Das Verzeichnis C:\\\\APP\\\\..\\\\OUT konnte nicht",
                                   {"DATA.0", "DATA.1", "DATA.LZH"}},
                      ArchiveFault{"SubdirectoryOnADrive",
                                   "DATA.1",
                                   false,
                                   "C:\\X",
                                   "Das Verzeichnis C:\\\\APP\\\\C:\\\\X konnte nicht",
                                   {"DATA.0", "DATA.1", "DATA.LZH"}}),
    [](const auto& c) { return std::string(c.param.name); });

struct NameCase {
    const char* name;
    const char* archiveName;  // the entry of Archivdateinamen
    const char* userFile;     // a file of the user's below C:\ that the name leads to
    const char* shown;
};

class ArchiveNameTest : public ::testing::TestWithParam<NameCase> {};

// An archive name that is not a plain DOS name inside the target is refused with kStrCannotRead
// before any file is touched; the run ends as not completed, with status 1.
TEST_P(ArchiveNameTest, RefusedBeforeAnyFileIsTouched) {
    const NameCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(1, std::string("AnzahlArchive=1\nArchivdateinamen=") + c.archiveName +
                           "\nPfadFuerArchive=ARC\n"));
    m.DiskFile(1, "README.TXT", "installed");
    const std::string users = "the user's own data, longer than a volume header";
    m.TargetFile(c.userFile, users);
    EXPECT_EQ(m.Run(kAnswers), 1);
    EXPECT_EQ(m.CountLines(c.shown), 1);
    EXPECT_EQ(m.CountLines("Erfolgreich"), 0);
    EXPECT_EQ(m.CountLines("Installation erfolgte unvollst"), 1);
    EXPECT_EQ(InstallerMachine::Read(m.C(c.userFile)), users);
    EXPECT_EQ(m.Tree(), std::vector<std::string>{"README.TXT"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveNameTest,
    ::testing::Values(NameCase{"UpToTheDrive", "..\\USER.DAT", "USER.DAT",
                               "Fehler beim Lesen von C:\\\\APP\\\\..\\\\USER.DAT"},
                      NameCase{"IntoAnotherFolder", "..\\WINDOWS\\WIN.INI", "WINDOWS/WIN.INI",
                               "Fehler beim Lesen von "
                               "C:\\\\APP\\\\..\\\\WINDOWS\\\\WIN.INI"},
                      NameCase{"WithADrive", "C:\\USER.DAT", "USER.DAT",
                               "Fehler beim Lesen von C:\\\\APP\\\\C:\\\\USER.DAT"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
