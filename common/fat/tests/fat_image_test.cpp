/*
 * Builds small FAT volumes in memory and checks what FatImage makes of them. TestDisk starts from
 * a formatted 360K image and keeps the allocation table apart from the image bytes. It hands out
 * clusters in a row from the first data cluster, so a test knows which cluster holds what and can
 * break exactly one link or entry. Only Bytes() copies the table into the FAT copies, so every
 * change must come before Open(). ReadAll turns a lookup plus a whole-file read into one string,
 * marks a failure with a text in angle brackets and keeps the ImageError for the check.
 */
#include "common/fat/fat_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace fat {
namespace {

// A small disk made in memory with the format code, so that each test can damage exactly the
// structure it is about.
class TestDisk {
  public:
    // The image is a zero-filled vector of the format's size with only an encoded boot sector at
    // offset 0, so every directory slot not yet written is all zeros; the table starts with every
    // cluster free.
    explicit TestDisk(const char* format = "360K")
        : format_(FloppyFormatByName(format)),
          layout_(Layout(format_->bpb)),
          table_(FatTable::Formatted(layout_, format_->bpb.media)),
          bytes_(format_->bytes) {
        BootSector boot;
        boot.bpb = format_->bpb;
        const auto sector = EncodeBootSector(boot);
        std::copy(sector.begin(), sector.end(), bytes_.begin());
    }

    // Takes `count` free clusters in a row and chains them.
    std::uint32_t Allocate(std::uint32_t count) {
        // next_ only grows, so cluster numbers follow the order of calls: on a fresh disk
        // Allocate(3) returns 2 and links 2→3→4→end, and the next call starts at 5.
        const std::uint32_t first = next_;
        for (std::uint32_t i = 0; i < count; ++i)
            table_.SetEntry(first + i, i + 1 == count ? table_.EndOfChain() : first + i + 1);
        next_ += count;
        return first;
    }
    // Overwrites one table entry; the damage cases use it on chains that are already built.
    void Link(std::uint32_t from, std::uint32_t to) { table_.SetEntry(from, to); }

    void AddEntry(std::uint32_t directory, const DirectoryEntry& entry) {
        const auto slot = EncodeDirectoryEntry(entry);
        AddSlot(directory, slot);
    }
    void AddSlot(std::uint32_t directory, const std::array<std::uint8_t, 32>& slot) {
        // Slots are written in call order, the per-directory count in used_ picking the next
        // 32-byte slot: the root area for kRootDirectory, otherwise the start of the directory's
        // one cluster.
        const std::uint64_t base =
            directory == kRootDirectory ? layout_.rootOffset : layout_.ClusterOffset(directory);
        std::copy(slot.begin(), slot.end(), bytes_.begin() + base + 32 * used_[directory]++);
    }
    std::uint32_t AddFile(std::uint32_t directory, const char* name, std::string_view data,
                          std::uint8_t attributes = kAttrArchive) {
        // Rounds the size up to whole clusters, e.g. 5000 bytes at 1024 per cluster gives 5; an
        // empty file takes none and gets first cluster 0.
        const std::uint32_t clusters = static_cast<std::uint32_t>(
            (data.size() + layout_.bytesPerCluster - 1) / layout_.bytesPerCluster);
        const std::uint32_t first = clusters == 0 ? 0 : Allocate(clusters);
        // Allocate hands out the clusters in a row, so the data can be written as one run from the
        // first one.
        for (std::size_t i = 0; i < data.size(); ++i)
            bytes_[layout_.ClusterOffset(first) + i] = static_cast<std::uint8_t>(data[i]);
        AddEntry(directory,
                 Entry(name, attributes, first, static_cast<std::uint32_t>(data.size())));
        return first;
    }
    std::uint32_t AddDirectory(std::uint32_t parent, const char* name) {
        // A new directory takes one cluster and gets '.' pointing at itself and '..' pointing at
        // the parent as its first two slots.
        const std::uint32_t cluster = Allocate(1);
        AddEntry(parent, Entry(name, kAttrDirectory, cluster, 0));
        AddEntry(cluster, Entry(".", kAttrDirectory, cluster, 0));
        AddEntry(cluster, Entry("..", kAttrDirectory, parent, 0));
        return cluster;
    }
    static DirectoryEntry Entry(const char* name, std::uint8_t attributes, std::uint32_t first,
                                std::uint32_t size) {
        DirectoryEntry entry;
        // The name must be one StoredName accepts, since its result is dereferenced directly.
        entry.name = *StoredName(name);
        entry.attributes = attributes;
        entry.time = 0x6000;
        entry.date = 0x1A21;
        // Only the low 16 bits of the cluster number are kept.
        entry.firstCluster = static_cast<std::uint16_t>(first);
        entry.size = size;
        return entry;
    }

    std::vector<std::uint8_t> Bytes() const {
        // The table reaches the FAT copies only here, on a copy of the image, so Link and Allocate
        // calls show in every image made afterwards and never in bytes_ itself.
        std::vector<std::uint8_t> bytes = bytes_;
        for (std::uint32_t copy = 0; copy < layout_.fatCount; ++copy)
            std::copy(table_.bytes().begin(), table_.bytes().end(),
                      bytes.begin() + layout_.fatOffset + copy * layout_.fatBytes);
        return bytes;
    }
    std::unique_ptr<FatImage> Open() const {
        auto image = FatImage::Open(MemorySource(Bytes()));
        EXPECT_TRUE(image) << image.error();
        // A failed open is recorded as a test failure and yields null, so callers assert on the
        // pointer.
        return image ? *std::move(image) : nullptr;
    }
    const VolumeLayout& layout() const { return layout_; }

  private:
    static VolumeLayout Layout(const BiosParameterBlock& bpb) { return *ComputeLayout(bpb); }

    const FloppyFormat* format_;
    VolumeLayout layout_;
    FatTable table_;
    std::vector<std::uint8_t> bytes_;
    // Clusters are handed out from kFirstCluster upward; the damage test relies on its first
    // directory landing in cluster 2.
    std::uint32_t next_ = kFirstCluster;
    // Slots written so far in each directory, keyed by its cluster or kRootDirectory.
    std::map<std::uint32_t, int> used_;
};

std::string Pattern(std::size_t size) {
    std::string data(size, '\0');
    // Without the i / 251 term the text would repeat every 26 bytes, and a read from an offset off
    // by a multiple of 26 would still match; the term shifts the sequence every 251 bytes.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
    return data;
}

// Why a read failed, or nothing when it did not.
template <typename T>
std::optional<ImageError> ErrorOf(const result::Result<T, ImageError>& read) {
    if (read) return std::nullopt;
    return read.error();
}

// The whole file at `path`, or a text in angle brackets with the reason kept in `error`.
std::string ReadAll(FatImage& image, const std::vector<std::string>& path,
                    std::optional<ImageError>& error) {
    // A failed lookup and a failed read give different markers, so a test sees at which step the
    // path failed.
    const auto entry = image.Lookup(path);
    if (!entry) {
        error = entry.error();
        return "<no entry>";
    }
    const ImageFile file = image.OpenFile(*entry);
    // The buffer is sized from the directory entry, then cut to the count ReadFile returns, so a
    // short read shows as a shorter string.
    std::string data(entry->size, '\0');
    const auto read = image.ReadFile(
        file, 0, std::span(reinterpret_cast<std::uint8_t*>(data.data()), data.size()));
    if (!read) {
        error = read.error();
        return "<read error>";
    }
    data.resize(*read);
    return data;
}

TEST(FatImage, FilesInTheRootAndInSubdirectoriesReadBackExactly) {
    TestDisk disk;
    const std::string big = Pattern(5000);  // five clusters of 1024 bytes
    disk.AddFile(kRootDirectory, "BIG.DAT", big);
    disk.AddFile(kRootDirectory, "EMPTY.TXT", "");
    const std::uint32_t sub = disk.AddDirectory(kRootDirectory, "SUB");
    const std::uint32_t deeper = disk.AddDirectory(sub, "DEEPER");
    disk.AddFile(deeper, "NOTE.TXT", "hello");
    auto image = disk.Open();
    ASSERT_TRUE(image);

    std::optional<ImageError> error;
    EXPECT_EQ(ReadAll(*image, {"BIG.DAT"}, error), big);
    // 'empty.txt' and 'Deeper' differ in case from the stored names and still match.
    EXPECT_EQ(ReadAll(*image, {"empty.txt"}, error), "");
    EXPECT_EQ(ReadAll(*image, {"SUB", "Deeper", "NOTE.TXT"}, error), "hello");

    // Reads that start inside a cluster and cross into the next.
    const auto entry = image->Lookup(std::vector<std::string>{"BIG.DAT"});
    ASSERT_TRUE(entry);
    const ImageFile file = image->OpenFile(*entry);
    std::vector<std::uint8_t> out(1500);
    // Each read asks for 1500 bytes and must get what remains of the 5000: offset 1023 gives 1500
    // bytes across the cluster boundaries at 1024 and 2048, 4000 gives 1000, and 5000 or 9000 give
    // 0.
    for (const std::uint64_t offset : {0ul, 1000ul, 1023ul, 4000ul, 4999ul, 5000ul, 9000ul}) {
        const auto read = image->ReadFile(file, offset, out);
        ASSERT_TRUE(read) << offset;
        EXPECT_EQ(*read, std::min<std::uint64_t>(1500, offset >= 5000 ? 0 : 5000 - offset));
        // The start is clamped to 5000 so that offsets past the end still name a valid iterator;
        // the compared range is then empty.
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*read),
                               big.begin() + static_cast<std::ptrdiff_t>(std::min(offset, 5000ul))))
            << offset;
    }
}

TEST(FatImage, DirectoriesListDotEntriesAndLabelsButPassOverLongNamesAndDeletedEntries) {
    TestDisk disk;
    // Root slots in order: the label, a long-name slot (byte 11, the attribute byte, set to
    // kAttrLongName), a hidden read-only file, an entry marked deleted by 0xE5 in its first byte,
    // and a subdirectory.
    disk.AddEntry(kRootDirectory, TestDisk::Entry("DISK1", kAttrVolume, 0, 0));
    std::array<std::uint8_t, 32> longName{};
    longName[0] = 0x41;
    longName[11] = kAttrLongName;
    disk.AddSlot(kRootDirectory, longName);
    disk.AddFile(kRootDirectory, "LONGNA~1.TXT", "x", kAttrHidden | kAttrReadOnly);
    auto deleted = EncodeDirectoryEntry(TestDisk::Entry("GONE.TXT", kAttrArchive, 0, 0));
    deleted[0] = 0xE5;
    disk.AddSlot(kRootDirectory, deleted);
    const std::uint32_t sub = disk.AddDirectory(kRootDirectory, "SUB");
    auto image = disk.Open();
    ASSERT_TRUE(image);

    const auto root = image->ReadDirectory(kRootDirectory);
    ASSERT_TRUE(root);
    std::vector<DirectoryEntry> entries = *root;
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(DisplayName(entry.name));
    // Only the long-name slot and the deleted entry are left out; the label is listed.
    EXPECT_EQ(names, (std::vector<std::string>{"DISK1", "LONGNA~1.TXT", "SUB"}));
    EXPECT_EQ(entries[1].attributes, kAttrHidden | kAttrReadOnly);
    EXPECT_EQ(entries[1].date, 0x1A21);
    EXPECT_EQ(entries[1].time, 0x6000);
    EXPECT_EQ(image->VolumeLabel(), "DISK1");
    // The label is no file.
    const auto label = image->Lookup(std::vector<std::string>{"DISK1"});
    EXPECT_FALSE(label);
    EXPECT_EQ(ErrorOf(label), ImageError::kNotFound);

    const auto inSub = image->ReadDirectory(sub);
    ASSERT_TRUE(inSub);
    entries = *inSub;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(DisplayName(entries[0].name), ".");
    EXPECT_EQ(DisplayName(entries[1].name), "..");
    // Only LONGNA~1.TXT and SUB took a cluster; the label and the deleted entry have first cluster
    // 0.
    EXPECT_EQ(image->FreeClusters(), disk.layout().clusterCount - 2);
}

TEST(FatImage, MissingNamesSayWhetherTheFileOrTheDirectoryIsMissing) {
    TestDisk disk;
    disk.AddFile(kRootDirectory, "FILE.TXT", "x");
    auto image = disk.Open();
    // A missing last name gives kNotFound, while a missing earlier name gives kPathNotFound.
    auto entry = image->Lookup(std::vector<std::string>{"NONE.TXT"});
    EXPECT_FALSE(entry);
    EXPECT_EQ(ErrorOf(entry), ImageError::kNotFound);
    entry = image->Lookup(std::vector<std::string>{"NODIR", "X"});
    EXPECT_FALSE(entry);
    EXPECT_EQ(ErrorOf(entry), ImageError::kPathNotFound);
    // FILE.TXT exists but is a file, so using it as a directory counts as a missing path.
    entry = image->Lookup(std::vector<std::string>{"FILE.TXT", "X"});
    EXPECT_FALSE(entry);
    EXPECT_EQ(ErrorOf(entry), ImageError::kPathNotFound);
}

TEST(FatImage, DamageGivesAnErrorForWhatItTouchesAndLeavesTheRestReadable) {
    struct Case {
        const char* what;
        void (*damage)(TestDisk& disk, std::uint32_t first);
        std::vector<std::string> path;
        ImageError error;
    };
    // With the disk built below, DIR is cluster 2, INNER.TXT 3, VICTIM.DAT (3000 bytes) 4 to 6 and
    // SOUND.TXT 7, so f is 4: linking 5 back to 4 makes a loop, linking 5 to 0xFFF ends the chain
    // after 2048 of 3000 bytes, and linking 4 to 0 puts a free cluster in the chain.
    const Case cases[] = {
        {"chain loops",
         [](TestDisk& d, std::uint32_t f) { d.Link(f + 1, f); },
         {"VICTIM.DAT"},
         ImageError::kDamaged},
        {"chain leaves the volume",
         [](TestDisk& d, std::uint32_t f) { d.Link(f + 1, 0xF00); },
         {"VICTIM.DAT"},
         ImageError::kDamaged},
        {"chain ends before the size",
         [](TestDisk& d, std::uint32_t f) { d.Link(f + 1, 0xFFF); },
         {"VICTIM.DAT"},
         ImageError::kDamaged},
        {"free cluster in the chain",
         [](TestDisk& d, std::uint32_t f) { d.Link(f, 0); },
         {"VICTIM.DAT"},
         ImageError::kDamaged},
        {"directory chain loops",
         [](TestDisk& d, std::uint32_t) { d.Link(2, 2); },
         {"DIR", "INNER.TXT"},
         ImageError::kDamaged},
        {"directory names its parent",
         [](TestDisk& d, std::uint32_t) {
             // UP points at cluster 0, the value a '..' entry uses for the root, so DIR/UP/DIR
             // walks back up into DIR.
             d.AddEntry(2, TestDisk::Entry("UP", kAttrDirectory, 0, 0));
         },
         {"DIR", "UP", "DIR", "INNER.TXT"},
         ImageError::kDamaged},
        {"directory names itself",
         [](TestDisk& d, std::uint32_t) {
             // SELF points at DIR's own cluster 2, so DIR/SELF is DIR again.
             d.AddEntry(2, TestDisk::Entry("SELF", kAttrDirectory, 2, 0));
         },
         {"DIR", "SELF", "INNER.TXT"},
         ImageError::kDamaged},
    };
    for (const Case& c : cases) {
        TestDisk disk;
        const std::uint32_t dir = disk.AddDirectory(kRootDirectory, "DIR");  // cluster 2
        disk.AddFile(dir, "INNER.TXT", "inner");
        const std::uint32_t first = disk.AddFile(kRootDirectory, "VICTIM.DAT", Pattern(3000));
        disk.AddFile(kRootDirectory, "SOUND.TXT", "sound");
        // Damage must come before Open, since Link changes only the table, which reaches the image
        // in Bytes().
        c.damage(disk, first);
        auto image = disk.Open();
        ASSERT_TRUE(image) << c.what;
        std::optional<ImageError> error;
        // Some cases fail at Lookup and some at ReadFile, so only the leading '<' shared by both
        // markers is checked here; the kept error is compared next.
        EXPECT_EQ(ReadAll(*image, c.path, error).front(), '<') << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(ReadAll(*image, {"SOUND.TXT"}, error), "sound") << c.what;
    }
}

// Damaged entries are not listed: a stored name DOS cannot use (it could lead out of its
// directory), a name used twice, and a second entry for a directory another entry already leads
// to (shared clusters, a way back up), so that every directory is listed under one path only.
TEST(FatImage, DamagedEntriesAreNotListed) {
    TestDisk disk;
    const std::uint32_t dir = disk.AddDirectory(kRootDirectory, "DIR");
    disk.AddFile(dir, "INNER.TXT", "inner");
    // TWIN is a second root entry for DIR's cluster; UP, ROOT and FAR inside DIR point at DIR
    // itself, at kRootDirectory and at 0xFF0. None of them may be listed.
    disk.AddEntry(kRootDirectory, TestDisk::Entry("TWIN", kAttrDirectory, dir, 0));
    disk.AddEntry(dir, TestDisk::Entry("UP", kAttrDirectory, dir, 0));
    disk.AddEntry(dir, TestDisk::Entry("ROOT", kAttrDirectory, kRootDirectory, 0));
    disk.AddEntry(dir, TestDisk::Entry("FAR", kAttrDirectory, 0xFF0, 0));
    // The first 11 bytes of each literal overwrite the stored name directly, so StoredName never
    // sees them: a backslash with dots, a slash, a tab, a leading space, an asterisk and a control
    // byte.
    for (const char* bad : {"X\\..\\..   ", "A/B        ", "TAB\t       ", " LEAD      ",
                            "A*         ", "NUL\x01       "}) {
        DirectoryEntry entry = TestDisk::Entry("X", kAttrDirectory, dir, 0);
        std::copy_n(bad, 11, entry.name.begin());
        disk.AddEntry(kRootDirectory, entry);
    }
    disk.AddFile(kRootDirectory, "OK.TXT", "ok");
    // A second file whose name differs only in case; only the first is listed and read.
    disk.AddFile(kRootDirectory, "ok.txt", "a second of the same name");
    auto image = disk.Open();
    ASSERT_TRUE(image);
    auto names = [&](std::uint32_t cluster) {
        const auto entries = image->ReadDirectory(cluster);
        EXPECT_TRUE(entries);
        std::vector<std::string> shown;
        for (const DirectoryEntry& e : entries.value_or(std::vector<DirectoryEntry>{}))
            shown.push_back(DisplayName(e.name));
        return shown;
    };
    EXPECT_EQ(names(kRootDirectory), (std::vector<std::string>{"DIR", "OK.TXT"}));
    // '.' and '..' stay listed, although they too lead to DIR and to its parent.
    EXPECT_EQ(names(dir), (std::vector<std::string>{".", "..", "INNER.TXT"}));
    std::optional<ImageError> error;
    // A directory left out of the listing is still reported as damaged, not as missing.
    const auto twin = image->FindDirectory(std::vector<std::string>{"TWIN"});
    EXPECT_FALSE(twin);
    EXPECT_EQ(ErrorOf(twin), ImageError::kDamaged);
    EXPECT_EQ(ReadAll(*image, {"DIR", "INNER.TXT"}, error), "inner");
    EXPECT_EQ(ReadAll(*image, {"OK.TXT"}, error), "ok");
}

TEST(FatImage, ACutImageGivesReadFaultsPastItsEndAndNoImageWithoutItsFat) {
    TestDisk disk;
    disk.AddFile(kRootDirectory, "FIRST.TXT", "first");
    // FIRST.TXT takes cluster 2 at the start of the data area; the 100000 bytes take clusters from
    // 3 on, well past the 50000 data bytes kept below.
    disk.AddFile(kRootDirectory, "LATER.DAT", Pattern(100000));
    std::vector<std::uint8_t> bytes = disk.Bytes();
    // A cut inside the data area still opens; the fault shows only when a read reaches past the
    // end.
    bytes.resize(disk.layout().dataOffset + 50000);
    auto image = FatImage::Open(MemorySource(bytes));
    ASSERT_TRUE(image) << image.error();
    std::optional<ImageError> readError;
    EXPECT_EQ(ReadAll(**image, {"FIRST.TXT"}, readError), "first");
    EXPECT_EQ(ReadAll(**image, {"LATER.DAT"}, readError), "<read error>");
    EXPECT_EQ(readError, ImageError::kReadFault);

    // One byte short of the end of the first FAT copy is too little to open.
    bytes.resize(disk.layout().fatOffset + disk.layout().fatBytes - 1);
    image = FatImage::Open(MemorySource(bytes));
    EXPECT_FALSE(image);
    EXPECT_FALSE(image.error().empty());
    EXPECT_FALSE(FatImage::Open(MemorySource({})));
    // An empty source and 1000 copies of one byte are refused as well.
    EXPECT_FALSE(FatImage::Open(MemorySource(std::vector<std::uint8_t>(1000, 0xF6))));
}

TEST(FatImage, FileSourceReadsAHostFileAndRefusesAMissingOne) {
    TestDisk disk;
    disk.AddFile(kRootDirectory, "A.TXT", "on the host");
    const auto path = std::filesystem::path(testing::TempDir()) / "fat_image_test.img";
    {
        const auto bytes = disk.Bytes();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    auto source = FileSource(path);
    ASSERT_TRUE(source) << source.error();
    // A 360K image is 368640 bytes: a 4-byte read at 368638 would run 2 bytes past the end and
    // fails, while one at 368636 ends exactly at it.
    EXPECT_EQ((*source)->Size(), 368640u);
    std::array<std::uint8_t, 4> out{};
    EXPECT_FALSE((*source)->ReadAt(368638, out));
    EXPECT_TRUE((*source)->ReadAt(368636, out));
    auto image = FatImage::Open(*std::move(source));
    ASSERT_TRUE(image) << image.error();
    std::optional<ImageError> readError;
    EXPECT_EQ(ReadAll(**image, {"A.TXT"}, readError), "on the host");
    std::filesystem::remove(path);
    // With the file gone, opening fails with an error that names the path.
    source = FileSource(path);
    EXPECT_FALSE(source);
    EXPECT_NE(source.error().find("fat_image_test.img"), std::string::npos);
}

}  // namespace
}  // namespace fat
