// Drives that show floppy images made by the standard tools: everything the programs do through
// the DOS layer, read only.
#include "platform/machine/image_drive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "common/fat/tests/image_tools.h"
#include "platform/machine/current_dir.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/find.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_options.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/stream.h"
#include "platform/machine/win_files.h"
#include "testkit/temp_folder.h"

using testkit::TempFolder;

namespace {

namespace fs = std::filesystem;
using fat::testing_tools::ImageTools;

// Binary mode keeps every byte as it is, so two reads of an image compare exactly.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Found {
    std::string name;
    unsigned attributes;
    DWORD size;
    WORD date;
    WORD time;
    bool operator<(const Found& other) const { return name < other.name; }
};

// Collects names in the order FindFirst and FindNext return them, which is directory-entry order,
// and not sorted. A mask of 0 matches only plain files (read-only ones included), and a failed
// first search leaves the vector empty.
std::vector<std::string> FindNames(const std::string& pattern, unsigned mask) {
    std::vector<std::string> names;
    dos::FindRecord record;
    for (bool found = dos::FindFirst(pattern, record, mask); found; found = dos::FindNext(record))
        names.push_back(record.name);
    return names;
}

// A machine whose floppy A: holds two images (a 1.44M disk with a label, subdirectories, hidden,
// system and read-only files, a long name; a 360K disk) and whose drive D: is a third image.
class ImageDriveTest : public testing::Test {
  protected:
    // The order of these steps fixes the on-disk layout. Disk1 is formatted first, and SUB and
    // DEEP are made before any file is copied, so they take the first clusters; the damage test
    // depends on this.
    void SetUp() override {
        tools_.Run("mformat -i disk1.img -C -f 1440 -v INSTALL1 ::");
        big_.resize(30000);
        // The pattern repeats every 253 bytes, which does not divide 512, so bytes read from a
        // wrong sector or offset would not match. For example, i = 20 gives 260 % 253 = 7.
        for (std::size_t i = 0; i < big_.size(); ++i) big_[i] = static_cast<char>((i * 13) % 253);
        tools_.Write("big.bin", big_);
        tools_.Write("install.ini", "[Setup]\r\nTitel=Vom Abbild\r\n");
        // The text after the 0x1A byte is there to show that a text-mode stream stops at ^Z.
        tools_.Write("lines.txt", "one\r\ntwo\r\n\x1Ahidden after ^Z");
        tools_.Write("note.txt", "deep inside");
        tools_.Write("Long File Name.txt", "long");
        tools_.Write("hidden.sys", "h");
        tools_.Write("ro.txt", "r");
        // `mcopy -m` keeps this modification time. That is why the date and time checked in the
        // search and handle tests come from this line.
        tools_.Run("touch -d '1994-05-17 13:45:20' big.bin");
        tools_.Run("mmd -i disk1.img ::SUB ::SUB/DEEP");
        tools_.Run(
            "mcopy -m -i disk1.img big.bin install.ini lines.txt 'Long File Name.txt' "
            "hidden.sys ro.txt ::");
        tools_.Run("mcopy -i disk1.img note.txt ::SUB/DEEP");
        // HIDDEN.SYS gets both hidden and system, so a search finds it only when its mask names
        // those bits.
        tools_.Run("mattrib -i disk1.img +h +s ::hidden.sys");
        tools_.Run("mattrib -i disk1.img +r ::ro.txt");
        // A 360K disk labelled DISK2 becomes floppy disk 2. The unlabelled 720K data.img becomes
        // fixed drive D:.
        tools_.Run("mkfs.fat -C -n DISK2 disk2.img 360");
        tools_.Write("second.txt", "disk two");
        tools_.Run("mcopy -i disk2.img second.txt ::");
        tools_.Run("mkfs.fat -C data.img 720");
        tools_.Write("data.txt", "data");
        tools_.Run("mcopy -i data.img data.txt ::");
        // The machine is loaded only after all three images exist, because loading a machine
        // checks each image it names.
        UseMachine();
    }
    // An empty machine is made current again so no later test sees these drives.
    void TearDown() override { platform::SetCurrentMachine(platform::Machine{}); }

    // The machine.ini names C: as a folder, D: as an image, and two floppy images. The folder
    // machine/c must exist for the load to succeed. The damage test calls this again after
    // patching disk1.img, so a fresh machine is built over the changed bytes.
    void UseMachine() {
        dir_.File("machine/machine.ini", "[Drives]\nC=c\nD=" + (dir_ / "data.img").string() +
                                             "\n[Floppy]\nDisk1=" + (dir_ / "disk1.img").string() +
                                             "\nDisk2=" + (dir_ / "disk2.img").string() + "\n");
        dir_.Folder("machine/c");
        std::string error;
        auto machine = platform::Machine::LoadFromFolder(dir_ / "machine", error);
        ASSERT_TRUE(machine) << error;
        platform::SetCurrentMachine(std::move(*machine));
    }

    // dir_ must be declared before tools_, because tools_ is built from dir_.path() and members
    // are initialised in declaration order.
    TempFolder dir_;
    ImageTools tools_{dir_.path()};
    // The exact contents written to BIG.BIN, kept so handle reads can be compared with them.
    std::string big_;
};

TEST_F(ImageDriveTest, SearchesShowEntriesWithTheirAttributesAsDosDoes) {
    using S = std::vector<std::string>;
    // With mask 0 only plain files show. SUB, HIDDEN.SYS and the volume label are left out, and
    // the long name appears as its short alias.
    EXPECT_EQ(FindNames("A:\\*.*", 0),
              (S{"BIG.BIN", "INSTALL.INI", "LINES.TXT", "LONGFI~1.TXT", "RO.TXT"}));
    // SUB comes first because mmd ran before mcopy. HIDDEN.SYS sits between the other files in the
    // order they were copied.
    EXPECT_EQ(
        FindNames("A:\\*.*", dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory),
        (S{"SUB", "BIG.BIN", "INSTALL.INI", "LINES.TXT", "LONGFI~1.TXT", "HIDDEN.SYS", "RO.TXT"}));
    // The volume label is found only when asked for with kAttrVolume, and then alone.
    EXPECT_EQ(FindNames("A:\\*.*", dos::kAttrVolume), (S{"INSTALL1"}));
    // A subdirectory lists "." and ".." before its own entries.
    EXPECT_EQ(FindNames("A:\\SUB\\*.*", dos::kAttrDirectory), (S{".", "..", "DEEP"}));
    // Drive letter, path and pattern match regardless of case.
    EXPECT_EQ(FindNames("a:\\sub\\deep\\*.TXT", 0), (S{"NOTE.TXT"}));
    EXPECT_EQ(FindNames("A:\\*.TXT", 0), (S{"LINES.TXT", "LONGFI~1.TXT", "RO.TXT"}));

    dos::FindRecord record;
    ASSERT_TRUE(dos::FindFirst("A:\\BIG.BIN", record, 0));
    EXPECT_EQ(record.size, 30000u);
    // A DOS date packs (year - 1980) << 9 | month << 5 | day. For 1994-05-17 that is 14 << 9 =
    // 7168, plus 160, plus 17, giving 7345.
    EXPECT_EQ(record.wr_date, (14 << 9) | (5 << 5) | 17);
    // A DOS time stores seconds halved, so 20 s becomes 10. 13 << 11 = 26624, plus 45 << 5 = 1440,
    // plus 10 gives 28074.
    EXPECT_EQ(record.wr_time, (13 << 11) | (45 << 5) | 10);
    ASSERT_TRUE(dos::FindFirst("A:\\RO.TXT", record, 0));
    EXPECT_EQ(record.attrib & dos::kAttrReadOnly, dos::kAttrReadOnly);
    ASSERT_TRUE(dos::FindFirst("A:\\HIDDEN.SYS", record, dos::kAttrHidden | dos::kAttrSystem));
    // 0x07 keeps the read-only, hidden and system bits, so this also checks that read-only is not
    // set.
    EXPECT_EQ(record.attrib & 0x07, dos::kAttrHidden | dos::kAttrSystem);
    EXPECT_EQ(dos::GetFileAttr("A:\\SUB").value_or(0) & dos::kAttrDirectory, dos::kAttrDirectory);

    // A missing directory and a pattern with no match fail with different errors.
    EXPECT_FALSE(dos::FindFirst("A:\\NOPE\\*.*", record, 0));
    EXPECT_EQ(dos::LastError(), dos::Error::kPathNotFound);
    EXPECT_FALSE(dos::FindFirst("A:\\*.XYZ", record, 0));
    EXPECT_EQ(dos::LastError(), dos::Error::kNoMoreFiles);
}

TEST_F(ImageDriveTest, FilesReadByHandleAndByStream) {
    dos::File file = dos::File::OpenExisting("A:\\BIG.BIN", dos::kOpenRead);
    ASSERT_TRUE(file);
    EXPECT_EQ(dos::FileLength(file.handle()), 30000);
    std::string data(40000, '\0');
    // Asking for 40000 bytes returns only the 30000 that the file holds.
    EXPECT_EQ(dos::Read(file.handle(), data.data(), data.size()), 30000);
    data.resize(30000);
    EXPECT_EQ(data, big_);
    // A read at end of file returns 0, not an error.
    EXPECT_EQ(dos::Read(file.handle(), data.data(), 10), 0);
    // The third argument selects the origin: 0 is the start, 1 the current position and 2 the end.
    // Here 30000 - 5 = 29995.
    EXPECT_EQ(dos::Seek(file.handle(), -5, 2), 29995);
    char tail[8] = {};
    EXPECT_EQ(dos::Read(file.handle(), tail, 8), 5);
    EXPECT_EQ(std::string(tail, 5), big_.substr(29995));
    EXPECT_EQ(dos::Seek(file.handle(), 1000, 0), 1000);
    EXPECT_EQ(dos::Seek(file.handle(), 24, 1), 1024);
    EXPECT_EQ(dos::Read(file.handle(), tail, 4), 4);
    EXPECT_EQ(std::string(tail, 4), big_.substr(1024, 4));
    // The position is 1028 after the 4-byte read, so -2000 would go before the start; the seek
    // returns -1.
    EXPECT_EQ(dos::Seek(file.handle(), -2000, 1), -1);
    const auto time = dos::GetFileTime(file.handle());
    ASSERT_TRUE(time);
    EXPECT_EQ(time->date, (14 << 9) | (5 << 5) | 17);
    // Closes the handle before the stream part.
    file.Reset();

    auto stream = dos::Stream::Open("A:\\LINES.TXT", "r");
    ASSERT_TRUE(stream);
    char line[32];
    // The stream opened with "r" turns CRLF into "\n". The third GetS returns null because the ^Z
    // ends the text.
    ASSERT_NE(stream->GetS(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "one\n");
    ASSERT_NE(stream->GetS(line, sizeof line), nullptr);
    EXPECT_STREQ(line, "two\n");
    EXPECT_EQ(stream->GetS(line, sizeof line), nullptr);

    // Relative paths from a current directory on the image.
    ASSERT_TRUE(dos::ChDir("A:\\SUB\\DEEP"));
    EXPECT_EQ(dos::CurrentDirectory('A'), "A:\\SUB\\DEEP");
    // "A:NOTE.TXT" has no backslash after the drive, so it resolves against A:'s current directory
    // set just above.
    dos::File note = dos::File::OpenExisting("A:NOTE.TXT", dos::kOpenRead);
    ASSERT_TRUE(note);
    EXPECT_FALSE(dos::ChDir("A:\\BIG.BIN"));

    char title[40];
    // The profile reader goes through the same DOS layer, so it reads from the image too.
    GetPrivateProfileString("Setup", "Titel", "", title, sizeof title, "A:\\INSTALL.INI");
    EXPECT_STREQ(title, "Vom Abbild");
}

// Each write-type call must fail with kWriteProtect, leave no handle open, and leave the image
// file byte-for-byte unchanged.
TEST_F(ImageDriveTest, EveryChangeFailsAsOnAWriteProtectedDiskAndTheImageStaysAsItWas) {
    const std::string before = Slurp(dir_ / "disk1.img");
    struct Change {
        const char* what;
        bool (*attempt)();
    };
    const Change changes[] = {
        {"open for writing",
         [] { return dos::Open("A:\\BIG.BIN", dos::kOpenWrite) != dos::kNoHandle; }},
        {"open for both",
         [] { return dos::Open("A:\\RO.TXT", dos::kOpenReadWrite) != dos::kNoHandle; }},
        {"create new", [] { return dos::Create("A:\\NEW.TXT") != dos::kNoHandle; }},
        {"create over", [] { return dos::Create("A:\\BIG.BIN") != dos::kNoHandle; }},
        {"stream w", [] { return dos::Stream::Open("A:\\NEW.TXT", "w").has_value(); }},
        {"stream a", [] { return dos::Stream::Open("A:\\BIG.BIN", "ab").has_value(); }},
        {"mkdir", [] { return dos::MkDir("A:\\NEWDIR"); }},
        {"rmdir", [] { return dos::RmDir("A:\\SUB\\DEEP"); }},
        {"delete", [] { return dos::Remove("A:\\BIG.BIN"); }},
        {"rename", [] { return dos::Rename("A:\\BIG.BIN", "A:\\OTHER.BIN"); }},
        {"attributes", [] { return dos::SetFileAttr("A:\\BIG.BIN", dos::kAttrHidden); }},
        {"time",
         [] {
             return dos::SetFileTime("A:\\BIG.BIN", dos::DosTime{0x2000, 0});
         }},
        {"profile",
         [] {
             return WritePrivateProfileString("Setup", "Titel", "neu", "A:\\INSTALL.INI") != FALSE;
         }},
    };
    for (const Change& change : changes) {
        // The error is cleared first so the kWriteProtect checked below comes from this attempt,
        // not an earlier one.
        dos::SetLastError(dos::Error::kNone);
        EXPECT_FALSE(change.attempt()) << change.what;
        EXPECT_EQ(dos::LastError(), dos::Error::kWriteProtect) << change.what;
    }
    // Failed opens and creates leave no handle behind.
    EXPECT_EQ(dos::OpenHandleCount(), 0);
    EXPECT_EQ(Slurp(dir_ / "disk1.img"), before);
    // A missing file is still reported as missing.
    EXPECT_FALSE(dos::Remove("A:\\NONE.TXT"));
    // The missing name is reported before write protection, so the lookup happens first.
    EXPECT_EQ(dos::LastError(), dos::Error::kFileNotFound);
}

TEST_F(ImageDriveTest, FreeSpaceAndDriveTypeAreThoseOfAFloppy) {
    // GetDiskFree numbers drives from 1, so 1 is A: and 4 is D:. GetDriveType below numbers from
    // 0, so 0 is A:, 2 is C: and 3 is D:.
    const auto free = dos::GetDiskFree(1);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->bytesPerSector, 512);
    EXPECT_EQ(free->sectorsPerCluster, 1);
    // A 1.44M disk has 2880 sectors. Take away 1 boot sector, 2 × 9 FAT sectors and 14 root
    // sectors, and 2847 one-sector clusters remain.
    EXPECT_EQ(free->totalClusters, 2847);
    // One sector per cluster, so free clusters × 512 must equal the free bytes the image tool
    // reports.
    EXPECT_EQ(std::uint64_t{free->availableClusters} * 512, tools_.FreeBytes("disk1.img"));
    const auto data = dos::GetDiskFree(4);
    ASSERT_TRUE(data);
    // The 720K image has 1440 sectors. Take away 1 boot sector, 2 × 3 FAT sectors and 7 root
    // sectors to get 1426, and at 2 sectors per cluster that is 713 clusters.
    EXPECT_EQ(data->totalClusters, 713);
    EXPECT_EQ(GetDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType(3), DRIVE_REMOVABLE);  // D:, an image on a fixed letter
    EXPECT_EQ(GetDriveType(2), DRIVE_FIXED);
}

TEST_F(ImageDriveTest, ChangingTheDiskShowsTheNextImage) {
    EXPECT_TRUE(dos::Exists("A:\\BIG.BIN"));
    dos::File open = dos::File::OpenExisting("A:\\BIG.BIN", dos::kOpenRead);
    // Disks are numbered from 1, so this inserts disk2.img; 0 empties the drive, as the end of
    // this test shows.
    ASSERT_TRUE(platform::InsertDisk(2));
    EXPECT_FALSE(dos::Exists("A:\\BIG.BIN"));
    EXPECT_EQ(FindNames("A:\\*.*", dos::kAttrVolume), (std::vector<std::string>{"DISK2"}));
    dos::File second = dos::File::OpenExisting("A:\\SECOND.TXT", dos::kOpenRead);
    ASSERT_TRUE(second);
    char text[16] = {};
    EXPECT_EQ(dos::Read(second.handle(), text, sizeof text), 8);
    EXPECT_STREQ(text, "disk two");
    // A file opened before the change still reads from its own disk.
    EXPECT_EQ(dos::Read(open.handle(), text, 4), 4);
    ASSERT_TRUE(platform::InsertDisk(0));
    EXPECT_FALSE(dos::Exists("A:\\SECOND.TXT"));
    // With no disk inserted, A: reports kDriveNotReady rather than a missing file.
    EXPECT_EQ(dos::LastError(), dos::Error::kDriveNotReady);
}

// The FAT entry `cluster` of a FAT12 image set to `value` in both FATs.
void PatchFat12(const fs::path& image, std::uint32_t cluster, std::uint32_t value,
                std::uint32_t fatSectors) {
    // FAT12 packs two 12-bit entries into 3 bytes, so entry n starts at byte n * 3 / 2. Byte 512
    // skips the single boot sector, and the second FAT follows fatSectors sectors after the first.
    std::fstream file(image, std::ios::in | std::ios::out | std::ios::binary);
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        const std::streamoff at = 512 + copy * fatSectors * 512 + cluster * 3 / 2;
        unsigned char pair[2];
        file.seekg(at);
        file.read(reinterpret_cast<char*>(pair), 2);
        unsigned word = pair[0] | (pair[1] << 8);
        // An odd entry uses the top 12 bits of the little-endian word, an even one the bottom 12.
        // Cluster 3 starts at byte 4 and is shifted left 4, keeping the low nibble, which belongs
        // to entry 2. Cluster 6 starts at byte 9 and keeps the top nibble, which belongs to entry
        // 7. `value` must fit in 12 bits.
        word = (cluster & 1) != 0 ? (word & 0x000F) | (value << 4) : (word & 0xF000) | value;
        pair[0] = static_cast<unsigned char>(word & 0xFF);
        pair[1] = static_cast<unsigned char>(word >> 8);
        file.seekp(at);
        file.write(reinterpret_cast<char*>(pair), 2);
    }
}

TEST_F(ImageDriveTest, DamagedImagesGiveReadFaultsForWhatTheyTouch) {
    // SUB and DEEP were made first and took clusters 2 and 3; BIG.BIN, the first file, has 4
    // onward.
    PatchFat12(dir_ / "disk1.img", 6, 5, 9);      // BIG.BIN loops back
    // 0xF00 is far past the last cluster of a 2847-cluster volume. DEEP fills one cluster, so its
    // end marker becomes a link out of the volume.
    PatchFat12(dir_ / "disk1.img", 3, 0xF00, 9);  // DEEP's chain leaves the volume
    // Loads a new machine over the patched image.
    UseMachine();
    dos::FindRecord record;
    dos::File big = dos::File::OpenExisting("A:\\BIG.BIN", dos::kOpenRead);
    ASSERT_TRUE(big);
    std::string data(30000, '\0');
    // A full read runs into the loop from cluster 6 back to 5 and fails as a whole with
    // kReadFault.
    EXPECT_EQ(dos::Read(big.handle(), data.data(), data.size()), -1);
    EXPECT_EQ(dos::LastError(), dos::Error::kReadFault);
    EXPECT_EQ(dos::Seek(big.handle(), 0, 0), 0);
    // With one sector per cluster, the first 512 bytes are cluster 4 alone, before the damaged
    // link.
    EXPECT_EQ(dos::Read(big.handle(), data.data(), 512), 512);  // the sound start reads
    EXPECT_EQ(data.substr(0, 512), big_.substr(0, 512));

    // Listing DEEP and opening a file inside it both need DEEP's broken chain, so both fault.
    EXPECT_FALSE(dos::FindFirst("A:\\SUB\\DEEP\\*.*", record, 0));
    EXPECT_EQ(dos::LastError(), dos::Error::kReadFault);
    EXPECT_FALSE(dos::File::OpenExisting("A:\\SUB\\DEEP\\NOTE.TXT", dos::kOpenRead));
    EXPECT_EQ(dos::LastError(), dos::Error::kReadFault);
    // A file whose chain is untouched still opens.
    EXPECT_TRUE(dos::File::OpenExisting("A:\\INSTALL.INI", dos::kOpenRead));
}

TEST_F(ImageDriveTest, MachinesNameImagesWhereTheyNameFoldersAndRefuseWhatIsNoImage) {
    platform::MachineOptions options;
    // The first disk in the list is inserted at start, so A: shows disk2.img.
    options.disks = {dir_ / "disk2.img", dir_ / "disk1.img"};
    options.drives = {{'E', dir_ / "data.img"}};
    std::string error;
    auto machine = platform::MachineFromOptions(options, error);
    ASSERT_TRUE(machine) << error;
    platform::SetCurrentMachine(std::move(*machine));
    EXPECT_TRUE(dos::Exists("A:\\SECOND.TXT"));
    EXPECT_TRUE(dos::Exists("E:\\DATA.TXT"));

    // Five thousand 'x' bytes form no FAT volume, so the machine is refused with the file's name
    // in the error.
    dir_.File("junk.img", std::string(5000, 'x'));
    options.disks = {dir_ / "junk.img"};
    EXPECT_FALSE(platform::MachineFromOptions(options, error));
    EXPECT_NE(error.find("junk.img"), std::string::npos) << error;
    options.disks = {dir_ / "missing.img"};
    EXPECT_FALSE(platform::MachineFromOptions(options, error));
    EXPECT_NE(error.find("missing.img"), std::string::npos) << error;

    dir_.File("bad/machine.ini", "[Floppy]\nDisk1=" + (dir_ / "junk.img").string() + "\n");
    EXPECT_FALSE(platform::Machine::LoadFromFolder(dir_ / "bad", error));
    EXPECT_NE(error.find("junk.img"), std::string::npos) << error;
}

}  // namespace
