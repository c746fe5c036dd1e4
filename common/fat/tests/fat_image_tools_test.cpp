// The reader against images made by the standard tools (mtools, dosfstools), so that it reads
// what the rest of the world writes, long names and all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "common/fat/fat_image.h"
#include "common/fat/tests/image_tools.h"

namespace fat {
namespace {

namespace fs = std::filesystem;
using testing_tools::ImageTools;

// Each test works in its own directory under the test temp dir, named after the test and cleared
// before and after, so tool runs from different tests never share files; the tool commands name
// disk.img relative to it, matching image_.
class ToolImage : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("fat_tools_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        image_ = dir_ / "disk.img";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Run(const std::string& command) { return ImageTools(dir_).Run(command); }
    void Write(const std::string& name, const std::string& data) {
        ImageTools(dir_).Write(name, data);
    }
    // Fills the image the same way whatever made it.
    void Populate() {
        Write("readme.txt", "Read me first.\r\n");
        big_.resize(100000);
        for (std::size_t i = 0; i < big_.size(); ++i) big_[i] = static_cast<char>((i * 31) % 251);
        Write("big.bin", big_);
        Write("note.txt", "deep inside");
        Write("Long File Name.txt", "long");
        Write("hidden.sys", "h");
        Write("ro.txt", "r");
        // touch sets the host time first and mcopy -m keeps it, so README.TXT carries 1994-05-17
        // 13:45:20 for CheckContents.
        Run("touch -d '1994-05-17 13:45:20' readme.txt");
        // The directories must exist before note.txt is copied into SUB/DEEP.
        Run("mmd -i disk.img ::SUB ::SUB/DEEP");
        Run("mcopy -m -i disk.img readme.txt big.bin 'Long File Name.txt' hidden.sys ro.txt ::");
        Run("mcopy -i disk.img note.txt ::SUB/DEEP");
        Run("mattrib -i disk.img +h +s ::hidden.sys");
        Run("mattrib -i disk.img +r ::ro.txt");
    }
    std::unique_ptr<FatImage> Open() {
        auto source = FileSource(image_);
        EXPECT_TRUE(source) << source.error();
        if (!source) return nullptr;
        auto image = FatImage::Open(*std::move(source));
        EXPECT_TRUE(image) << image.error();
        return image ? *std::move(image) : nullptr;
    }
    std::string Read(FatImage& image, std::vector<std::string> path) {
        const auto entry = image.Lookup(path);
        if (!entry) return "<missing>";
        std::string data(entry->size, '\0');
        const auto read =
            image.ReadFile(image.OpenFile(*entry), 0,
                           std::span(reinterpret_cast<std::uint8_t*>(data.data()), data.size()));
        return read ? data : "<read error>";
    }
    // Checks what Populate put on the disk.
    void CheckContents(const std::string& label) {
        auto image = Open();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->VolumeLabel(), label);
        const auto root = image->ReadDirectory(kRootDirectory);
        ASSERT_TRUE(root);
        const std::vector<DirectoryEntry>& entries = *root;
        std::map<std::string, DirectoryEntry> byName;
        // A repeated name would be kept once in the map; the count of 7 below catches that.
        for (const auto& entry : entries) byName[DisplayName(entry.name)] = entry;
        for (const char* name :
             {"README.TXT", "BIG.BIN", "LONGFI~1.TXT", "HIDDEN.SYS", "RO.TXT", "SUB"})
            EXPECT_EQ(byName.count(name), 1u) << name;
        // The label and the six names, nothing of the long name's own entries.
        EXPECT_EQ(entries.size(), 7u);
        EXPECT_EQ(byName["HIDDEN.SYS"].attributes & (kAttrHidden | kAttrSystem),
                  kAttrHidden | kAttrSystem);
        EXPECT_EQ(byName["RO.TXT"].attributes & kAttrReadOnly, kAttrReadOnly);
        EXPECT_TRUE(byName["SUB"].IsDirectory());
        // DOS dates hold years since 1980 from bit 9, the month from bit 5 and the day below, so
        // 1994-05-17 is (14<<9)|(5<<5)|17; times hold seconds halved, so 13:45:20 stores 10.
        EXPECT_EQ(byName["README.TXT"].date, (14 << 9) | (5 << 5) | 17);
        EXPECT_EQ(byName["README.TXT"].time, (13 << 11) | (45 << 5) | 10);
        EXPECT_EQ(Read(*image, {"README.TXT"}), "Read me first.\r\n");
        EXPECT_EQ(Read(*image, {"BIG.BIN"}), big_);
        EXPECT_EQ(Read(*image, {"LONGFI~1.TXT"}), "long");
        EXPECT_EQ(Read(*image, {"SUB", "DEEP", "NOTE.TXT"}), "deep inside");

        // Free space as mtools counts it.
        EXPECT_EQ(std::uint64_t{image->FreeClusters()} * image->layout().bytesPerCluster,
                  ImageTools(dir_).FreeBytes("disk.img"));
    }

    fs::path dir_;
    fs::path image_;
    std::string big_;
};

TEST_F(ToolImage, AnHighDensityDiskMadeByMformat) {
    // -C creates disk.img, -f 1440 picks the 1440K geometry and -v sets the label CheckContents
    // expects.
    Run("mformat -i disk.img -C -f 1440 -v INSTALL1 ::");
    Populate();
    CheckContents("INSTALL1");
    EXPECT_EQ(Open()->layout().clusterCount, 2847u);
}

TEST_F(ToolImage, ADoubleDensityDiskMadeByMkfsFat) {
    // -C creates the file, 360 is its size in KiB blocks and -n sets the label.
    Run("mkfs.fat -C -n DISK2 disk.img 360");
    Populate();
    CheckContents("DISK2");
    EXPECT_EQ(Open()->layout().clusterCount, 354u);
}

TEST_F(ToolImage, ADiskWithoutABpbIsReadByItsSize) {
    // A 160K disk as the first DOS wrote it: the boot sector holds no parameters.
    const std::string zeros(62, '\0');
    const std::string text = "160K disk";
    Write("old.txt", text);
    // mtools needs the parameters, so the file goes on before they are wiped.
    Run("mformat -i disk.img -C -t 40 -h 1 -s 8 ::");
    Run("mcopy -i disk.img old.txt ::");
    // Zeroing the first 62 bytes clears the jump, OEM name and BPB fields, so the reader has only
    // the file size to go by.
    std::fstream wipe(image_, std::ios::in | std::ios::out | std::ios::binary);
    wipe.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    wipe.close();
    auto image = Open();
    ASSERT_TRUE(image);
    // The 160K layout has a 64-entry root directory.
    EXPECT_EQ(image->layout().rootEntries, 64u);
    EXPECT_EQ(Read(*image, {"OLD.TXT"}), text);
}

}  // namespace
}  // namespace fat
