// Files the install writes into the target: each is written beside its destination under a name
// no file has and takes the destination's place only when whole. No name of the installer's own
// meets a user's file or a file of the disks, a damaged member never takes the place of a file
// that was there, and a process killed in the middle of a write leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/stored_archive.h"
#include "testkit/tessaro/installer_machine.h"

using testkit::Member;
using testkit::Pattern;
using testkit::StoredArchive;
using testkit::WholeVolume;
using testkit::tessaro::InstallationDisks;
using testkit::tessaro::InstallerMachine;

namespace installer::testing {
namespace {

constexpr char kAnswers[] =
    "[Dialog TESSARO]\nPress=1\n"
    "[Dialog OVDLG]\nPress=1\n"
    "[Message Erfolgreich]\nPress=OK\n"
    "[Message unvollst]\nPress=OK\n"
    "[Message CRC-Fehler]\nPress=OK\n"
    "[Message Unbekannte]\nPress=OK\n";

std::string Script(bool ask) {
    return std::string(
               "[Allgemein]\nSetLanguage=DEU\n[Installation]\nZielverzeichnis=C:\\APP\n"
               "AnzahlDisks=1\nAskForOverwrite=") +
           (ask ? "1" : "0") + "\n";
}

struct NameCase {
    const char* name;
    bool userFile;  // the target holds a file of the user's named INSTALL.$$$
    bool diskFile;  // the disk holds a file named INSTALL.$$$
};

class OwnNameTest : public ::testing::TestWithParam<NameCase> {};

// The name a file is written under until it is complete belongs to nobody else: a user's file
// of the name once used for it stays, and a disk file of that name is installed like any other.
TEST_P(OwnNameTest, NeitherAUserFileNorADiskFileMeetsIt) {
    const NameCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(false));
    m.DiskFile(1, "README.TXT", "new readme");
    m.TargetFile("APP/README.TXT", "old readme");
    if (c.diskFile) m.DiskFile(1, "INSTALL.$$$", "from the disk");
    if (c.userFile) m.TargetFile("APP/INSTALL.$$$", "the user's own");
    EXPECT_EQ(m.Run(kAnswers), 0);
    EXPECT_EQ(m.CountLines("Fehler beim"), 0);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/README.TXT")), "new readme");
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/INSTALL.$$$")),
              c.diskFile ? "from the disk" : "the user's own");
    // Nothing written on the way is left.
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"INSTALL.$$$", "README.TXT"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OwnNameTest,
                         ::testing::Values(NameCase{"UserFileInTheTarget", true, false},
                                           NameCase{"FileOnTheDisk", false, true},
                                           NameCase{"Both", true, true}),
                         [](const auto& c) { return std::string(c.param.name); });

struct DamageCase {
    const char* name;
    const char* damage;  // "data": one byte of the member changed; "method": -lh1-
    bool existed;        // C:\APP\M1.TXT was there before
    const char* shown;   // the member message
};

// One stored member M1.TXT, damaged as `damage` says, then a sound member M2.TXT.
std::string DamagedArchive(std::string_view damage) {
    std::string archive = StoredArchive({{"M1.TXT", "member bytes"}, {"M2.TXT", "second"}});
    if (damage == "data") {
        archive[archive.find("member bytes")] ^= 0x20;
    } else {
        // The method digit and the header checksum (byte 1) that covers it.
        archive[archive.find("-lh0-") + 3] = '1';
        archive[1] = static_cast<char>(archive[1] + 1);
    }
    return archive;
}

class DamagedMemberTest : public ::testing::TestWithParam<DamageCase> {};

// Answered Yes, a member that turns out damaged leaves the file it was to replace as it was; a
// damaged member of a new name stays as written, after its message.
TEST_P(DamagedMemberTest, TheOldFileStays) {
    const DamageCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(true));
    m.DiskFile(1, "PACK.LZH", WholeVolume(DamagedArchive(c.damage)));
    if (c.existed) m.TargetFile("APP/M1.TXT", "the old file");
    m.Run(kAnswers);
    EXPECT_EQ(m.CountLines(c.shown), 1);
    EXPECT_EQ(m.CountLines("OVDLG") > 0, c.existed);
    std::string expected = "the old file";
    if (!c.existed) expected = std::string(c.damage) == "data" ? "Member bytes" : "";
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/M1.TXT")), expected);
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/M2.TXT")), "second");
    EXPECT_EQ(m.Tree(), (std::vector<std::string>{"M1.TXT", "M2.TXT"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMemberTest,
    ::testing::Values(DamageCase{"WrongCrcOverAFile", "data", true, "CRC-Fehler"},
                      DamageCase{"UnknownMethodOverAFile", "method", true, "Unbekannte"},
                      DamageCase{"WrongCrcOfANewName", "data", false, "CRC-Fehler"},
                      DamageCase{"UnknownMethodOfANewName", "method", false, "Unbekannte"}),
    [](const auto& c) { return std::string(c.param.name); });

struct KillCase {
    const char* name;
    bool member;      // BIG.DAT comes out of a whole-archive volume, else it is copied
    rlim_t killedAt;  // the file size at which the next write kills the process
};

class KilledWriteTest : public ::testing::TestWithParam<KillCase> {};

// The installer killed in the middle of writing a file that replaces one: the process's
// file-size limit with its signal at the default action kills it at the first write past the
// limit, after whole chunks have gone out. The old file is whole.
TEST_P(KilledWriteTest, TheOldFileIsWhole) {
    const KillCase& c = GetParam();
    InstallerMachine m(InstallationDisks(1));
    m.Script(Script(false));
    const std::string fresh = Pattern(120000, 5);
    if (c.member)
        m.DiskFile(1, "PACK.LZH", WholeVolume(StoredArchive({{"BIG.DAT", fresh}})));
    else
        m.DiskFile(1, "BIG.DAT", fresh);
    const std::string old = Pattern(90000, 6);
    m.TargetFile("APP/BIG.DAT", old);
    const auto runUntilKilled = [&] {
        rlimit limit{};
        ::setrlimit(RLIMIT_CORE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        m.Run(kAnswers, [&](frontend::Automation&) {
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = c.killedAt;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        std::_Exit(0);
    };
    EXPECT_EXIT(runUntilKilled(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(InstallerMachine::Read(m.C("APP/BIG.DAT")), old);
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledWriteTest,
                         ::testing::Values(KillCase{"PlainCopy", false, 50000},
                                           KillCase{"ArchiveMember", true, 2 * 8192}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace installer::testing
