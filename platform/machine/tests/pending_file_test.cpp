// Files written beside the file they are to become: exclusive creation under fresh names in the
// destination's folder, the replacement in one step, and a destination that keeps its old bytes
// whatever happens before that step, a killed process among it.
#include "platform/machine/pending_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "testkit/machine_test.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;

class PendingFileTest : public testkit::MachineTest {
  protected:
    // The names of the entries of a host folder below C:, sorted.
    std::vector<std::string> Names(std::string_view folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(C(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Put(const dos::PendingFile& file, std::string_view bytes) {
        return dos::Write(file.handle(), bytes.data(), bytes.size()) ==
               static_cast<long>(bytes.size());
    }
};

TEST_F(PendingFileTest, WrittenBesideAndPutInPlaceOnlyWhenReplaced) {
    dir_.File("c/SUB/A.TXT", "old bytes");
    dos::PendingFile file = dos::PendingFile::Beside("C:\\SUB\\A.TXT");
    ASSERT_TRUE(file);
    const std::string name = file.path().substr(file.path().rfind('\\') + 1);
    EXPECT_EQ(file.path(), "C:\\SUB\\" + name);
    EXPECT_NE(name, "A.TXT");
    ASSERT_TRUE(Put(file, "new bytes, longer"));
    EXPECT_EQ(TempFolder::Read(C("SUB/A.TXT")), "old bytes");
    EXPECT_EQ(Names("SUB"), (std::vector<std::string>{"A.TXT", name}));

    ASSERT_TRUE(file.Replace());
    EXPECT_FALSE(file);
    EXPECT_EQ(TempFolder::Read(C("SUB/A.TXT")), "new bytes, longer");
    EXPECT_EQ(Names("SUB"), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(dos::OpenHandleCount(), 0);

    // A destination that is not there yet is made.
    dos::PendingFile fresh = dos::PendingFile::Beside("C:\\SUB\\B.TXT");
    ASSERT_TRUE(fresh && Put(fresh, "b") && fresh.Replace());
    EXPECT_EQ(TempFolder::Read(C("SUB/B.TXT")), "b");
}

// A name that was free when the file was begun but is taken when it is placed: the file that
// appeared is replaced as any other, in one step, not given up nor left beside it.
TEST_F(PendingFileTest, ADestinationThatAppearsMeanwhileIsReplacedWhole) {
    dir_.Folder("c/SUB");
    dos::PendingFile file = dos::PendingFile::Beside("C:\\SUB\\A.TXT");
    ASSERT_TRUE(file && Put(file, "new bytes"));
    dir_.File("c/SUB/A.TXT", "appeared");
    ASSERT_TRUE(file.Replace());
    EXPECT_EQ(TempFolder::Read(C("SUB/A.TXT")), "new bytes");
    EXPECT_EQ(Names("SUB"), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(dos::OpenHandleCount(), 0);
}

// The time set through the handle is the file's time when it is placed, at a free name or in
// the place of a file that was there.
TEST_F(PendingFileTest, ThePlacedFileHasTheTimeSetThroughItsHandle) {
    dir_.File("c/OLD.TXT", "old");
    const dos::DosTime stamp{0x2A21, 0x6000};  // 1 January 2001, 12:00
    for (const char* name : {"C:\\NEW.TXT", "C:\\OLD.TXT"}) {
        dos::PendingFile file = dos::PendingFile::Beside(name);
        ASSERT_TRUE(file && Put(file, "bytes"));
        ASSERT_TRUE(dos::SetFileTime(file.handle(), stamp));
        ASSERT_TRUE(Put(file, " more"));
        ASSERT_TRUE(file.Replace());
        dos::File placed = dos::File::OpenExisting(name, dos::kOpenRead);
        ASSERT_TRUE(placed);
        const auto time = dos::GetFileTime(placed.handle());
        ASSERT_TRUE(time);
        EXPECT_EQ(time->date, stamp.date) << name;
        EXPECT_EQ(time->time, stamp.time) << name;
    }
}

// A temporary without a name: no entry shows it while it is written, dropping it leaves
// nothing, and it takes a free name or the place of a file that is there as a named one does.
TEST_F(PendingFileTest, AnUnnamedFileShowsNoEntryUntilItIsPlaced) {
    dir_.File("c/SUB/OLD.TXT", "old bytes");
    {
        dos::PendingFile dropped = dos::PendingFile::Unnamed("C:\\SUB\\NEW.TXT");
        ASSERT_TRUE(dropped && Put(dropped, "dropped"));
    }
    EXPECT_EQ(Names("SUB"), std::vector<std::string>{"OLD.TXT"});
    for (const char* name : {"NEW.TXT", "OLD.TXT"}) {
        dos::PendingFile file = dos::PendingFile::Unnamed(std::string("C:\\SUB\\") + name);
        ASSERT_TRUE(file && Put(file, std::string("new ") + name));
        EXPECT_EQ(Names("SUB").size(), std::string(name) == "NEW.TXT" ? 1u : 2u) << name;
        ASSERT_TRUE(file.Replace()) << name;
        EXPECT_EQ(TempFolder::Read(C("SUB/" + std::string(name))), std::string("new ") + name);
    }
    EXPECT_EQ(Names("SUB"), (std::vector<std::string>{"NEW.TXT", "OLD.TXT"}));
    EXPECT_EQ(TempFolder::Read(C("SUB/OLD.TXT")), "new OLD.TXT");
    EXPECT_EQ(dos::OpenHandleCount(), 0);
}

TEST_F(PendingFileTest, DiscardedOrDroppedTheDestinationStaysAsItWas) {
    dir_.File("c/A.TXT", "old");
    {
        dos::PendingFile dropped = dos::PendingFile::Beside("C:\\A.TXT");
        ASSERT_TRUE(dropped && Put(dropped, "never seen"));
        dos::PendingFile discarded = dos::PendingFile::Beside("C:\\A.TXT");
        ASSERT_TRUE(discarded && Put(discarded, "never seen either"));
        EXPECT_NE(dropped.path(), discarded.path());
        discarded.Discard();
        EXPECT_EQ(Names(""), (std::vector<std::string>{"A.TXT", dropped.path().substr(3)}));
    }
    EXPECT_EQ(Names(""), std::vector<std::string>{"A.TXT"});
    EXPECT_EQ(TempFolder::Read(C("A.TXT")), "old");
    EXPECT_EQ(dos::OpenHandleCount(), 0);
}

// Many temporaries in one folder at once: every name is new, on the destination's drive, and
// none of them opened a file that was there.
TEST_F(PendingFileTest, EveryNameIsFresh) {
    std::vector<dos::PendingFile> files;
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) {
        files.push_back(dos::PendingFile::Beside("C:\\A.TXT"));
        ASSERT_TRUE(files.back());
        EXPECT_TRUE(files.back().path().starts_with("C:\\"));
        names.insert(files.back().path());
    }
    EXPECT_EQ(names.size(), 100u);
    files.clear();
    EXPECT_TRUE(fs::is_empty(C()));
}

struct TakenCase {
    const char* name;
    const char* what;  // "file", "lower-case file", "link out", "dangling link"
};

class CreateNewFileTest : public PendingFileTest,
                          public ::testing::WithParamInterface<TakenCase> {};

// A name that is taken in any way is never opened, cut or written through.
TEST_P(CreateNewFileTest, RefusesANameThatIsTaken) {
    const std::string what = GetParam().what;
    const fs::path outside = dir_ / "outside.txt";
    if (what == "file") dir_.File("c/X.TMP", "kept");
    if (what == "lower-case file") dir_.File("c/x.tmp", "kept");
    if (what == "link out") {
        dir_.File("outside.txt", "kept");
        fs::create_symlink(outside, C("X.TMP"));
    }
    if (what == "dangling link") fs::create_symlink(outside, C("X.TMP"));

    EXPECT_EQ(dos::CreateNewFile("C:\\X.TMP"), dos::kNoHandle);
    EXPECT_NE(dos::LastError(), dos::Error::kNone);
    // What was in the way is as it was; a link's target was not made.
    const fs::path kept = what == "file"              ? C("X.TMP")
                          : what == "lower-case file" ? C("x.tmp")
                                                      : outside;
    EXPECT_EQ(fs::exists(kept), what != "dangling link");
    if (fs::exists(kept)) {
        EXPECT_EQ(TempFolder::Read(kept), "kept");
    }

    // A free name is made, empty.
    const int handle = dos::CreateNewFile("C:\\Y.TMP");
    ASSERT_NE(handle, dos::kNoHandle);
    EXPECT_TRUE(dos::Close(handle));
    EXPECT_EQ(fs::file_size(C("Y.TMP")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateNewFileTest,
                         ::testing::Values(TakenCase{"File", "file"},
                                           TakenCase{"LowerCaseFile", "lower-case file"},
                                           TakenCase{"LinkOut", "link out"},
                                           TakenCase{"DanglingLink", "dangling link"}),
                         [](const auto& c) { return std::string(c.param.name); });

// A destination that may not be replaced stays; the temporary goes.
TEST_F(PendingFileTest, ReadOnlyFilesAndDirectoriesAreNotReplaced) {
    dir_.File("c/RO.TXT", "read only");
    ASSERT_TRUE(dos::SetFileAttr("C:\\RO.TXT", dos::kAttrReadOnly));
    dir_.Folder("c/DIR.TXT");
    for (const char* destination : {"C:\\RO.TXT", "C:\\DIR.TXT"}) {
        dos::PendingFile file = dos::PendingFile::Beside(destination);
        ASSERT_TRUE(file && Put(file, "new"));
        EXPECT_FALSE(file.Replace()) << destination;
        EXPECT_EQ(dos::LastError(), dos::Error::kAccessDenied);
    }
    EXPECT_EQ(TempFolder::Read(C("RO.TXT")), "read only");
    EXPECT_TRUE(fs::is_directory(C("DIR.TXT")));
    EXPECT_EQ(Names(""), (std::vector<std::string>{"DIR.TXT", "RO.TXT"}));
}

// PlaceNew never replaces: a name that is taken (before or while the file is written) keeps
// its file, and the temporary goes.
TEST_F(PendingFileTest, PlaceNewNeverReplacesAFileThatIsThere) {
    dir_.File("c/OLD.PAG", "first original");
    dos::PendingFile taken = dos::PendingFile::Beside("C:\\OLD.PAG");
    ASSERT_TRUE(taken && Put(taken, "cut"));
    EXPECT_FALSE(taken.PlaceNew());
    EXPECT_EQ(dos::LastError(), dos::Error::kFileExists);
    EXPECT_EQ(TempFolder::Read(C("OLD.PAG")), "first original");

    dos::PendingFile fresh = dos::PendingFile::Beside("C:\\NEW.PAG");
    ASSERT_TRUE(fresh && Put(fresh, "copy"));
    dir_.File("c/NEW.PAG", "appeared meanwhile");
    EXPECT_FALSE(fresh.PlaceNew());
    EXPECT_EQ(TempFolder::Read(C("NEW.PAG")), "appeared meanwhile");
    fs::remove(C("NEW.PAG"));

    dos::PendingFile free = dos::PendingFile::Beside("C:\\NEW.PAG");
    ASSERT_TRUE(free && Put(free, "copy") && free.PlaceNew());
    EXPECT_EQ(TempFolder::Read(C("NEW.PAG")), "copy");
    EXPECT_EQ(Names(""), (std::vector<std::string>{"NEW.PAG", "OLD.PAG"}));
}

// A rewritten file keeps its permissions and DOS attributes when asked to.
TEST_F(PendingFileTest, TheReplacementTakesTheModeOfTheDestination) {
    dir_.File("c/WIN.INI", "old");
    fs::permissions(C("WIN.INI"), fs::perms::owner_read | fs::perms::owner_write);
    const bool attributes = dos::SetFileAttr("C:\\WIN.INI", dos::kAttrHidden | dos::kAttrArchive);
    dos::PendingFile file = dos::PendingFile::Beside("C:\\WIN.INI");
    ASSERT_TRUE(file && Put(file, "new"));
    file.TakeModeOfDestination();
    ASSERT_TRUE(file.Replace());
    EXPECT_EQ(TempFolder::Read(C("WIN.INI")), "new");
    EXPECT_EQ(fs::status(C("WIN.INI")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Where the host keeps no extended attributes there is nothing to keep.
    if (attributes) {
        EXPECT_EQ(dos::GetFileAttr("C:\\WIN.INI"), dos::kAttrHidden | dos::kAttrArchive);
    }
}

// A process killed in the middle of writing the new bytes leaves the old file whole.
TEST_F(PendingFileTest, KilledWhileWritingTheOldFileIsWhole) {
    const std::string old(100000, 'o');
    dir_.File("c/A.TXT", old);
    EXPECT_EXIT(
        {
            dos::PendingFile file = dos::PendingFile::Beside("C:\\A.TXT");
            if (file && Put(file, std::string(60000, 'n'))) ::kill(::getpid(), SIGKILL);
            ::_exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(TempFolder::Read(C("A.TXT")), old);
}

// The temporaries a killed run left go the first time a file is written in their folder again;
// names of another form, other folders, and temporaries made after that first time (this
// program's own) stay.
TEST_F(PendingFileTest, LeftoversOfAKilledRunGoWhenTheFolderIsWrittenAgain) {
    dir_.File("c/SUB/~0123ABV.$$$", "left by a kill");
    dir_.File("c/SUB/~0123ABW.$$$", "W is no digit of the names");
    dir_.File("c/SUB/~NOTE.$$$", "the user's");
    dir_.File("c/OTHER/~AAAAAAA.$$$", "another folder");
    dos::PendingFile file = dos::PendingFile::Beside("C:\\SUB\\A.TXT");
    ASSERT_TRUE(file);
    std::vector<std::string> expected{"~0123ABW.$$$", file.path().substr(7), "~NOTE.$$$"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names("SUB"), expected);
    EXPECT_TRUE(fs::exists(C("OTHER/~AAAAAAA.$$$")));
    dir_.File("c/SUB/~BBBBBBB.$$$", "made meanwhile");
    dos::PendingFile second = dos::PendingFile::Beside("C:\\SUB\\B.TXT");
    ASSERT_TRUE(file.Replace() && second.Replace());
    EXPECT_EQ(Names("SUB"), (std::vector<std::string>{"A.TXT", "B.TXT", "~0123ABW.$$$",
                                                      "~BBBBBBB.$$$", "~NOTE.$$$"}));
}

}  // namespace
