// Archives in the install run: whole-archive volumes unpacked where they lie, split archives
// collected from several disks and joined after the last one, and the faults of a chain.
#include <gtest/gtest.h>

#include <filesystem>

#include "installer/engine/tests/run_machine.h"

namespace installer::testing {
namespace {

constexpr char kAnswers[] =
    "[Dialog TESSARO]\nPress=1\n"
    "[Message Diskette]\nInsert=next\nPress=OK\n"
    "[Message Erfolgreich]\nPress=OK\n"
    "[Message Fehler beim]\nPress=OK\n";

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
void ThreePieces(RunMachine& m, const std::string& archive, const std::string& base = "DATA") {
    m.DiskFile(2, base + ".LZH", Piece(archive.substr(0, 1000), base + ".0"));
    m.DiskFile(3, base + ".0", Piece(archive.substr(1000, 1000), base + ".1"));
    m.DiskFile(3, base + ".1", Piece(archive.substr(2000), ""));
}

TEST(ArchiveRunTest, WholeVolumeInASubdirectoryIsUnpackedThere) {
    RunMachine m;
    m.Script(Script(1, ""));
    m.DiskFile(1, "SUB/PACK.LZH",
               WholeVolume(StoredArchive({{"ONE.TXT", "one"}, {"TWO.TXT", Pattern(20000)}})));
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"SUB/ONE.TXT", "SUB/TWO.TXT"}));
    EXPECT_EQ(RunMachine::Read(m.C("APP/SUB/TWO.TXT")), Pattern(20000));
}

TEST(ArchiveRunTest, ThreePiecesJoinedIntoAMissingSubdirectory) {
    RunMachine m(3);
    m.Script(Script(3, "AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"));
    ThreePieces(m, Archive2500());
    EXPECT_EQ(m.Run(kAnswers), 0);
    // No piece, no TEMP.INS, no joined archive: only the member.
    EXPECT_EQ(m.Tree(), std::vector<std::string>{"ARC/BIG.DAT"});
    EXPECT_EQ(RunMachine::Read(m.C("APP/ARC/BIG.DAT")), Pattern(2465, 7));
}

TEST(ArchiveRunTest, TwoArchivesAndAnEmptySubdirectoryEntry) {
    RunMachine m(3);
    m.Script(Script(3,
                    "AnzahlArchive=2\nArchivdateinamen=DATA.LZH,MORE.LZH\n"
                    "PfadFuerArchive=ARC,\n"));
    ThreePieces(m, Archive2500(7));
    const std::string more = StoredArchive({{"MORE.DAT", Pattern(1800, 9)}});
    m.DiskFile(2, "MORE.LZH", Piece(more.substr(0, 1000), "MORE.0"));
    m.DiskFile(3, "MORE.0", Piece(more.substr(1000), ""));
    // A TEMP.INS left by an interrupted run is cleared away first.
    m.TargetFile("APP/TEMP.INS", "left over");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"ARC/BIG.DAT", "MORE.DAT"}));
    EXPECT_EQ(RunMachine::Read(m.C("APP/MORE.DAT")), Pattern(1800, 9));
}

// The fixed list sends a plain file into the Windows directory, but never a piece of a split
// archive (it must lie beside its fellows); an entry past the end of a short Dir list means
// neither.
TEST(ArchiveRunTest, FixedListEntriesForPiecesAndShortDirLists) {
    RunMachine m(3);
    m.Script(Script(3,
                    "AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"
                    "[InstallOptions]\nFile=DATA.LZH,DATA.0,WINFILE.DLL,SHORT.TXT\n"
                    "Dir=WINDOWS,WINDOWS,WINDOWS\n"));
    ThreePieces(m, Archive2500());
    m.DiskFile(1, "SUB/WINFILE.DLL", "to the Windows directory");
    m.DiskFile(1, "SHORT.TXT", "stays in the target");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"ARC/BIG.DAT", "SHORT.TXT"}));
    EXPECT_EQ(RunMachine::Read(m.C("WINDOWS/WINFILE.DLL")), "to the Windows directory");
    EXPECT_FALSE(std::filesystem::exists(m.C("WINDOWS/DATA.LZH")));
}

// A name too long for a DOS path below the target is refused with string 16 and passed over.
TEST(ArchiveRunTest, NamesTooLongForADosPathArePassedOver) {
    RunMachine m;
    m.Script(Script(1, ""));
    const std::string deep =
        "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH/";
    m.DiskFile(1, deep + "LONGNAME.DAT", "too deep");
    m.DiskFile(1, "README.TXT", "fine");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.CountLines("Fehler beim"), 1);
    EXPECT_EQ(m.Tree(), std::vector<std::string>{"README.TXT"});
}

struct ChainFault {
    const char* name;
    const char* lastNext;   // NextVolumeName of DATA.0
    bool dropLast;          // DATA.1 is not on the disk
    const char* piecePath;  // the piece string 17 names
};

class ChainFaultTest : public ::testing::TestWithParam<ChainFault> {};

// A broken chain shows string 17 naming the piece and unpacks nothing.
TEST_P(ChainFaultTest, NothingIsUnpacked) {
    const ChainFault& c = GetParam();
    RunMachine m(3);
    m.Script(Script(3, "AnzahlArchive=1\nArchivdateinamen=DATA.LZH\nPfadFuerArchive=ARC\n"));
    const std::string archive = Archive2500();
    m.DiskFile(2, "DATA.LZH", Piece(archive.substr(0, 1000), "DATA.0"));
    m.DiskFile(3, "DATA.0", Piece(archive.substr(1000, 1000), c.lastNext));
    if (!c.dropLast) m.DiskFile(3, "DATA.1", Piece(archive.substr(2000), ""));
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.CountLines(std::string("Fehler beim Lesen von ") + c.piecePath), 1);
    EXPECT_FALSE(std::filesystem::exists(m.C("APP/ARC/BIG.DAT")));
    EXPECT_TRUE(std::filesystem::exists(m.C("APP/TEMP.INS")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainFaultTest,
    ::testing::Values(ChainFault{"MissingLastPiece", "DATA.1", true, "C:\\\\APP\\\\DATA.1"},
                      ChainFault{"LoopBackToTheFirst", "DATA.LZH", false, "C:\\\\APP\\\\DATA.0"},
                      ChainFault{"NameOutsideTheTarget", "..\\DATA.1", false,
                                 "C:\\\\APP\\\\DATA.0"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
