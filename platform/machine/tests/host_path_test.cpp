/*
 * Tests how DOS paths on the machine's drives resolve to host paths. Resolve gives the host path,
 * the DOS path in capitals and whether the name exists, and the file, folder and search calls are
 * checked against what the host holds afterwards. The cases cover case-blind matching, new names
 * in capitals, `..` and links that would lead out of the drive, host names DOS cannot hold, drive
 * letters and the floppy's inserted disk. ChangedWayTest alters folders on a path after the
 * machine has walked it and checks that the next call sees the change.
 */
#include "platform/machine/host_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/win_files.h"
#include "testkit/machine_test.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;

class HostPathTest : public testkit::MachineTest {};

// The host folder and file use mixed and small letters, yet the DOS path in capitals finds them.
// Resolve reports the canonical host path and gives the DOS side back in capitals.
TEST_F(HostPathTest, NamesMatchWithoutRegardToCase) {
    dir_.File("c/Setup/readme.txt", "x");
    const auto resolved = dos::Resolve("C:\\SETUP\\README.TXT");
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(resolved->exists);
    EXPECT_EQ(resolved->host, fs::canonical(C("Setup/readme.txt")));
    EXPECT_EQ(resolved->dos.Text(), "C:\\SETUP\\README.TXT");
}

TEST_F(HostPathTest, NewNamesAreMadeInCapitals) {
    // A name that does not exist is still resolved, with exists false. Its host name is made in
    // capitals, the non-ASCII letter included, as the expected filename shows.
    const auto resolved = dos::Resolve("c:\\new\xE4.txt");
    ASSERT_TRUE(resolved);
    EXPECT_FALSE(resolved->exists);
    EXPECT_EQ(resolved->host.filename(), "NEWÄ.TXT");
    ASSERT_TRUE(dos::MkDir("c:\\sub"));
    EXPECT_TRUE(fs::is_directory(C("SUB")));
    dos::File file = dos::File::CreateNew("c:\\sub\\file.dat");
    ASSERT_TRUE(file);
    EXPECT_TRUE(fs::exists(C("SUB/FILE.DAT")));
}

TEST_F(HostPathTest, DotDotNeverLeavesTheDrive) {
    dir_.File("secret.txt", "outside");
    // The `..` at the root stays at the root, so the new file is made as C:\SECRET.TXT and the
    // host file of that name beside the drive keeps its text.
    dos::File file = dos::File::CreateNew("C:\\..\\secret.txt");
    ASSERT_TRUE(file);
    EXPECT_TRUE(fs::exists(C("SECRET.TXT")));
    EXPECT_EQ(TempFolder::Read(dir_ / "secret.txt"), "outside");
}

TEST_F(HostPathTest, LinksOutOfTheDriveAreNotFollowed) {
    const fs::path outside = dir_.Folder("outside");
    dir_.File("outside/victim.txt", "keep");
    // Three links lead out of the drive: a folder link, a link to an existing file, and a dangling
    // link whose target does not exist yet.
    fs::create_directory_symlink(outside, C("OUT"));
    fs::create_symlink(outside / "victim.txt", C("VICTIM.TXT"));
    fs::create_symlink(outside / "new.txt", C("DANGLE.TXT"));

    EXPECT_FALSE(dos::Resolve("C:\\OUT\\VICTIM.TXT"));
    // A path through the folder link fails as access denied rather than as a missing path.
    EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    EXPECT_EQ(dos::Open("C:\\VICTIM.TXT", dos::kOpenRead), dos::kNoHandle);
    EXPECT_EQ(dos::Create("C:\\VICTIM.TXT"), dos::kNoHandle);
    // Creating through the dangling link must not make its target; the check below confirms that
    // outside/new.txt is still absent.
    EXPECT_EQ(dos::Create("C:\\DANGLE.TXT"), dos::kNoHandle);
    EXPECT_FALSE(dos::Remove("C:\\VICTIM.TXT"));
    EXPECT_FALSE(dos::ChDir("C:\\OUT"));
    EXPECT_EQ(TempFolder::Read(outside / "victim.txt"), "keep");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));

    dos::FindRecord record;
    // The root holds only the three links and the search lists none of them, so it ends at once
    // with kNoMoreFiles.
    ASSERT_FALSE(dos::FindFirst("C:\\*.*", record, 0x37));
    EXPECT_EQ(dos::LastError(), dos::Error::kNoMoreFiles);
}

TEST_F(HostPathTest, LinksInsideTheDriveWork) {
    dir_.File("c/real/data.txt", "inside");
    fs::create_directory_symlink(C("real"), C("LINK"));
    const auto resolved = dos::Resolve("C:\\LINK\\DATA.TXT");
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(resolved->exists);
    EXPECT_TRUE(dos::ChDir("C:\\LINK"));
}

TEST_F(HostPathTest, HostNamesDosCannotHoldAreInvisible) {
    dir_.File("c/a_long_host_name.txt", "x");
    dir_.File(
        "c/\xC3\xBC"
        "ber.txt",
        "x");                          // über.txt in UTF-8
    dir_.File("c/\xCF\x80.txt", "x");  // π.txt: not in Windows-1252
    dos::FindRecord record;
    ASSERT_TRUE(dos::FindFirst("C:\\*.*", record, 0));
    // Of the three names only the UTF-8 one fits. The search returns it as a single byte in
    // capitals, and FindNext has nothing more to give.
    EXPECT_STREQ(record.name,
                 "\xDC"
                 "BER.TXT");
    EXPECT_FALSE(dos::FindNext(record));
    // A name too long for DOS stays invisible even when asked for by its exact spelling.
    EXPECT_FALSE(dos::Exists("C:\\A_LONG_HOST_NAME.TXT"));
    EXPECT_TRUE(
        dos::Exists("C:\\\xFC"
                    "BER.TXT"));
}

TEST_F(HostPathTest, DrivesAndTheirTypes) {
    // A letter with no drive fails with kInvalidDrive, and a missing folder on the way fails with
    // kPathNotFound.
    EXPECT_FALSE(dos::Resolve("D:\\X"));
    EXPECT_EQ(dos::LastError(), dos::Error::kInvalidDrive);
    EXPECT_FALSE(dos::Resolve("C:\\NODIR\\X"));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    // Index 0 is the A: floppy and 2 is the fixed C:. Indexes 1 and 3 and the negative index have
    // no drive, and each gives 1.
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(1), 1u);
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(3), 1u);
    EXPECT_EQ(GetDriveType(-1), 1u);
}

TEST_F(HostPathTest, TheFloppyShowsTheInsertedDisk) {
    dir_.File("disk1/diskno.1", "");
    dir_.File("disk2/diskno.2", "");
    // Disk 1 is in the drive from the start. InsertDisk(2) swaps in disk 2, and InsertDisk(0)
    // empties the drive, which then reports kDriveNotReady while staying removable.
    EXPECT_TRUE(dos::Exists("A:\\DISKNO.1"));
    ASSERT_TRUE(platform::InsertDisk(2));
    EXPECT_FALSE(dos::Exists("A:\\DISKNO.1"));
    EXPECT_TRUE(dos::Exists("A:\\DISKNO.2"));
    ASSERT_TRUE(platform::InsertDisk(0));
    EXPECT_FALSE(dos::Resolve("A:\\DISKNO.2"));
    EXPECT_EQ(dos::LastError(), dos::Error::kDriveNotReady);
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
}

// A folder on the way of a path, changed on the host after the machine has walked through it:
// the next call walks again and sees the change, so a folder swapped for a link never leads out
// of the drive and a spelling that now answers first is the one used.
struct WayChange {
    const char* what;
    // Receives the host folder of C: and a folder beside it whose b/file.txt holds text the drive
    // must never reach.
    std::function<void(const fs::path& drive, const fs::path& outside)> change;
    const char* expected;  // what C:\A\B\FILE.TXT holds afterwards; nullptr: not reachable
};

void PrintTo(const WayChange& change, std::ostream* out) {
    *out << change.what;
}

class ChangedWayTest : public testkit::MachineTest,
                       public testing::WithParamInterface<WayChange> {};

TEST_P(ChangedWayTest, TheNextCallSeesTheChange) {
    dir_.File("c/a/b/file.txt", "old");
    dir_.File("outside/b/file.txt", "secret");
    const fs::path outside = dir_ / "outside";
    // Walked through (with a new name, an existing one and the folder itself) before the change.
    ASSERT_FALSE(dos::Exists("C:\\A\\B\\NEW.TXT"));
    ASSERT_TRUE(dos::Exists("C:\\A\\B\\FILE.TXT"));
    ASSERT_TRUE(dos::Exists("C:\\A\\B"));

    GetParam().change(C(), outside);

    const char* expected = GetParam().expected;
    dos::File file = dos::File::OpenExisting("C:\\A\\B\\FILE.TXT", dos::kOpenRead);
    ASSERT_EQ(static_cast<bool>(file), expected != nullptr);
    if (expected != nullptr) {
        char buffer[16];
        const long got = dos::Read(file.handle(), buffer, sizeof buffer);
        // A failed read counts as empty, so the comparison fails instead of a string being built
        // from a negative length.
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(got < 0 ? 0 : got)), expected);
    }
    // Nothing is made outside the drive through the changed way.
    dos::File::CreateNew("C:\\A\\B\\NEW.TXT");
    // The results are ignored on purpose: only the checks below on the outside folder matter.
    dos::MkDir("C:\\A\\B\\SUB");
    EXPECT_FALSE(fs::exists(outside / "b" / "NEW.TXT"));
    EXPECT_FALSE(fs::exists(outside / "b" / "SUB"));
    EXPECT_EQ(TempFolder::Read(outside / "b" / "file.txt"), "secret");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedWayTest,
    testing::Values(WayChange{"FirstFolderSwappedForALinkOut",
                              [](const fs::path& drive, const fs::path& outside) {
                                  // The old folder moves away and a link out of the drive takes
                                  // its name. Following that link would reach outside/b/file.txt,
                                  // so the file must become unreachable.
                                  fs::rename(drive / "a", drive / "moved");
                                  fs::create_directory_symlink(outside, drive / "a");
                              },
                              nullptr},
                    WayChange{"LastFolderSwappedForALinkOut",
                              [](const fs::path& drive, const fs::path& outside) {
                                  fs::rename(drive / "a" / "b", drive / "moved");
                                  fs::create_directory_symlink(outside / "b", drive / "a" / "b");
                              },
                              nullptr},
                    WayChange{
                        "FolderRemoved",
                        [](const fs::path& drive, const fs::path&) { fs::remove_all(drive / "a"); },
                        nullptr},
                    WayChange{"FolderRenamed",
                              [](const fs::path& drive, const fs::path&) {
                                  fs::rename(drive / "a" / "b", drive / "a" / "c");
                              },
                              nullptr},
                    WayChange{"ASpellingInCapitalsMade",
                              [](const fs::path& drive, const fs::path&) {
                                  // The small-letter spelling is left in place. The expected text
                                  // shows that the new capital spelling is the one that answers.
                                  fs::create_directories(drive / "A" / "B");
                                  std::ofstream(drive / "A" / "B" / "FILE.TXT") << "capitals";
                              },
                              "capitals"},
                    WayChange{"FolderSwappedForAnother",
                              [](const fs::path& drive, const fs::path&) {
                                  // A new folder made under the old name, with fresh contents, is
                                  // the one read, not the folder that was moved away.
                                  fs::rename(drive / "a", drive / "moved");
                                  fs::create_directories(drive / "a" / "b");
                                  std::ofstream(drive / "a" / "b" / "file.txt") << "other";
                              },
                              "other"}),
    [](const testing::TestParamInfo<WayChange>& change) { return std::string(change.param.what); });

}  // namespace
