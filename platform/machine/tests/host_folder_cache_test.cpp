#include "platform/machine/host_folder_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/directory.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/machine.h"
#include "testkit/machine_test.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kEverything = 0x37;  // read-only, hidden, system, directory, archive

// The names a search for `pattern` finds, without "." and "..".
std::set<std::string> Found(const std::string& pattern) {
    std::set<std::string> names;
    dos::FindRecord record;
    for (bool more = dos::FindFirst(pattern, record, kEverything); more;
         more = dos::FindNext(record))
        if (std::string(record.name) != "." && std::string(record.name) != "..")
            names.insert(record.name);
    return names;
}

std::string Contents(const std::string& path) {
    dos::File file = dos::File::OpenExisting(path, dos::kOpenRead);
    if (!file) return "(cannot open)";
    char buffer[64];
    const long got = dos::Read(file.handle(), buffer, sizeof buffer);
    return got < 0 ? "(cannot read)" : std::string(buffer, static_cast<std::size_t>(got));
}

// A change to C:\DIR (host names in small letters, so that every lookup needs the listing),
// made after the machine has listed the folder and looked up names in it.
struct FolderChange {
    const char* what;
    std::function<void(const fs::path& dir, const fs::path& outside)> change;
    std::set<std::string> expected;  // the DOS names in C:\DIR afterwards
};

void PrintTo(const FolderChange& change, std::ostream* out) {
    *out << change.what;
}

class HostFolderCacheTest : public testkit::MachineTest {};

class KeptListingTest : public testkit::MachineTest,
                        public testing::WithParamInterface<FolderChange> {};

TEST_P(KeptListingTest, EveryChangeIsSeenAtTheNextLookup) {
    dir_.File("c/dir/keep.txt", "keep");
    dir_.File("c/dir/old.txt", "old");
    dir_.File("outside/secret.txt", "secret");
    // The listing is kept after these, and the names' answers with it.
    ASSERT_EQ(Found("C:\\DIR\\*.*"), (std::set<std::string>{"KEEP.TXT", "OLD.TXT"}));
    ASSERT_TRUE(dos::Exists("C:\\DIR\\OLD.TXT"));
    ASSERT_FALSE(dos::Exists("C:\\DIR\\NEW.TXT"));
    ASSERT_FALSE(dos::Exists("C:\\DIR\\SUB"));

    GetParam().change(C("dir"), dir_ / "outside");

    EXPECT_EQ(Found("C:\\DIR\\*.*"), GetParam().expected);
    for (const char* name : {"KEEP.TXT", "OLD.TXT", "NEW.TXT", "SUB"}) {
        const bool expected = GetParam().expected.count(name) != 0;
        EXPECT_EQ(dos::Exists(std::string("C:\\DIR\\") + name), expected) << name;
        EXPECT_EQ(Found(std::string("C:\\DIR\\") + name).size(), expected ? 1u : 0u) << name;
    }
}

void MakeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptListingTest,
    testing::Values(
        // Behind the machine's back: the host, another program, a part of this one.
        FolderChange{"HostMadeAFile",
                     [](const fs::path& dir, const fs::path&) { MakeFile(dir / "new.txt", "n"); },
                     {"KEEP.TXT", "NEW.TXT", "OLD.TXT"}},
        FolderChange{"HostRemovedAFile",
                     [](const fs::path& dir, const fs::path&) { fs::remove(dir / "old.txt"); },
                     {"KEEP.TXT"}},
        FolderChange{"HostRenamedAFile",
                     [](const fs::path& dir, const fs::path&) {
                         fs::rename(dir / "old.txt", dir / "New.Txt");
                     },
                     {"KEEP.TXT", "NEW.TXT"}},
        FolderChange{
            "HostMadeAFolder",
            [](const fs::path& dir, const fs::path&) { fs::create_directory(dir / "sub"); },
            {"KEEP.TXT", "OLD.TXT", "SUB"}},
        FolderChange{"HostPutALinkOutOfTheDriveInAFilesPlace",
                     [](const fs::path& dir, const fs::path& outside) {
                         fs::remove(dir / "old.txt");
                         fs::create_symlink(outside / "secret.txt", dir / "old.txt");
                         fs::create_symlink(outside / "secret.txt", dir / "new.txt");
                     },
                     {"KEEP.TXT"}},
        FolderChange{"HostMadeANameDosCannotHold",
                     [](const fs::path& dir, const fs::path&) {
                         MakeFile(dir / "a name too long.text", "x");
                     },
                     {"KEEP.TXT", "OLD.TXT"}},
        // Through the machine.
        FolderChange{"MachineMadeAFile",
                     [](const fs::path&, const fs::path&) {
                         ASSERT_TRUE(dos::File::CreateNew("C:\\DIR\\NEW.TXT"));
                     },
                     {"KEEP.TXT", "NEW.TXT", "OLD.TXT"}},
        FolderChange{
            "MachineRemovedAFile",
            [](const fs::path&, const fs::path&) { ASSERT_TRUE(dos::Remove("C:\\DIR\\OLD.TXT")); },
            {"KEEP.TXT"}},
        FolderChange{"MachineRenamedAFile",
                     [](const fs::path&, const fs::path&) {
                         ASSERT_TRUE(dos::Rename("C:\\DIR\\OLD.TXT", "C:\\DIR\\NEW.TXT"));
                     },
                     {"KEEP.TXT", "NEW.TXT"}},
        FolderChange{"MachineMadeAndRemovedAFolder",
                     [](const fs::path&, const fs::path&) {
                         ASSERT_TRUE(dos::MkDir("C:\\DIR\\SUB"));
                         ASSERT_TRUE(dos::Exists("C:\\DIR\\SUB"));
                         ASSERT_TRUE(dos::RmDir("C:\\DIR\\SUB"));
                         ASSERT_TRUE(dos::MkDir("C:\\DIR\\SUB"));
                     },
                     {"KEEP.TXT", "OLD.TXT", "SUB"}}),
    [](const testing::TestParamInfo<FolderChange>& change) {
        return std::string(change.param.what);
    });

// A folder renamed away and made again under its old name is a different folder: nothing kept
// of the old one's entries may answer for the new one, whoever renamed it.
TEST_F(HostFolderCacheTest, AFolderRenamedAndMadeAgainIsListedAfresh) {
    const std::vector<std::function<void()>> renames = {
        [this] {
            fs::rename(C("a"), C("b"));
            fs::create_directory(C("a"));
        },
        [] {
            ASSERT_TRUE(dos::Rename("C:\\A", "C:\\B"));
            ASSERT_TRUE(dos::MkDir("C:\\A"));
        }};
    for (std::size_t i = 0; i < renames.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "on the host" : "through the machine");
        fs::remove_all(C("b"));
        fs::remove_all(C("a"));
        fs::remove_all(C("A"));
        dir_.File("c/a/inner/x.txt", "x");
        ASSERT_TRUE(dos::Exists("C:\\A\\INNER\\X.TXT"));
        ASSERT_EQ(Found("C:\\A\\INNER\\*.*"), std::set<std::string>{"X.TXT"});

        renames[i]();

        EXPECT_FALSE(dos::Exists("C:\\A\\INNER\\X.TXT"));
        EXPECT_FALSE(dos::Exists("C:\\A\\INNER"));
        EXPECT_TRUE(Found("C:\\A\\*.*").empty());
        EXPECT_TRUE(dos::Exists("C:\\B\\INNER\\X.TXT"));
        EXPECT_EQ(Found("C:\\B\\INNER\\*.*"), std::set<std::string>{"X.TXT"});
    }
}

// Two host spellings of one DOS name: the one in capitals answers; when it goes, the other does.
TEST_F(HostFolderCacheTest, AnotherSpellingAnswersWhenTheChosenOneGoes) {
    dir_.File("c/dir/FOO.TXT", "capitals");
    dir_.File("c/dir/foo.txt", "small");
    dir_.File("c/dir/other.txt", "o");
    ASSERT_TRUE(dos::Exists("C:\\DIR\\OTHER.TXT"));  // the listing is kept from here on
    EXPECT_EQ(Contents("C:\\DIR\\FOO.TXT"), "capitals");
    fs::remove(C("dir/FOO.TXT"));
    EXPECT_EQ(Contents("C:\\DIR\\FOO.TXT"), "small");
    ASSERT_TRUE(dos::Remove("C:\\DIR\\FOO.TXT"));
    EXPECT_FALSE(dos::Exists("C:\\DIR\\FOO.TXT"));
    EXPECT_TRUE(fs::exists(C("dir/other.txt")));
}

// What made installs slow: every name made in a folder of many entries, each looked up before
// it is made, listed the whole folder again. A kept listing follows the changes instead.
TEST_F(HostFolderCacheTest, MakingManyNamesListsTheFolderOnce) {
    dir_.File("c/many/lower.txt", "x");
    ASSERT_TRUE(dos::Exists("C:\\MANY\\LOWER.TXT"));
    const std::uint64_t before = platform::MachineFolderCache().Listings();
    for (int i = 0; i < 300; ++i) {
        const std::string name = "C:\\MANY\\F" + std::to_string(i) + ".DAT";
        dos::FindRecord record;
        ASSERT_FALSE(dos::FindFirst(name, record, 0));
        ASSERT_TRUE(dos::File::CreateNew(name));
        ASSERT_TRUE(dos::Exists("C:\\MANY\\LOWER.TXT"));
    }
    EXPECT_EQ(platform::MachineFolderCache().Listings(), before);
    EXPECT_EQ(Found("C:\\MANY\\*.DAT").size(), 300u);
    EXPECT_TRUE(dos::Exists("C:\\MANY\\LOWER.TXT"));
}

// A new machine keeps nothing of the one before.
TEST_F(HostFolderCacheTest, ANewMachineStartsWithoutListings) {
    dir_.File("c/dir/file.txt", "x");
    ASSERT_TRUE(dos::Exists("C:\\DIR\\FILE.TXT"));
    ASSERT_GT(platform::MachineFolderCache().Listings(), 0u);
    platform::Machine machine = platform::CurrentMachine();
    platform::SetCurrentMachine(std::move(machine));
    EXPECT_EQ(platform::MachineFolderCache().Listings(), 0u);
    EXPECT_TRUE(dos::Exists("C:\\DIR\\FILE.TXT"));
}

}  // namespace
