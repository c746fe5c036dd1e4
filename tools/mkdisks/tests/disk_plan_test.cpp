/*
 * Tests PlanDisks on small byte-counted disks and on a 720K FAT layout. Items are built with Plain
 * and Archive, and each plan is flattened by Layout into per-disk "NAME:size" strings. The
 * expectations fix the order of the files, the DISKNO.n marker of size 0 at the head of each disk,
 * the cutting of archives into piece chains, the refusals with their messages, and which sizes
 * count toward installSize.
 */
#include "tools/mkdisks/disk_plan.h"

#include <gtest/gtest.h>

#include "common/fat/boot_sector.h"
#include "common/fat/volume_layout.h"

namespace mkdisks {
namespace {

PlanItem Plain(const std::string& name, std::uint64_t size, bool firstDisk = false) {
    PlanItem item;
    item.name = name;
    item.size = size;
    // firstDisk items must land on disk 1, as the INTRO.BMP refusal below shows.
    item.firstDisk = firstDisk;
    return item;
}

PlanItem Archive(const std::string& name, std::uint64_t size,
                 std::vector<std::string> folders = {}) {
    PlanItem item = Plain(name, size);
    item.kind = PlanItem::Kind::Archive;
    item.folders = std::move(folders);
    return item;
}

// Each disk as "NAME:size" entries.
std::vector<std::vector<std::string>> Layout(const DiskPlan& plan) {
    std::vector<std::vector<std::string>> out;
    for (const auto& disk : plan.disks) {
        out.emplace_back();
        for (const PlacedFile& f : disk) {
            // Pieces add ">" and the next piece's name, which is empty for the last one, so the
            // strings show a chain's order.
            out.back().push_back(f.name + ":" + std::to_string(f.DiskSize()) +
                                 (f.kind == PlacedFile::Kind::Piece ? ">" + f.nextName : ""));
        }
    }
    return out;
}

TEST(DiskPlan, FilesInOrderScriptFirstMarkersOnEveryDisk) {
    const auto space = ByteDiskSpace(10000);
    std::vector<std::string> problems;
    const auto plan = PlanDisks({Plain("INSTALL.INI", 500, true), Plain("A", 3000),
                                 Plain("B", 4000), Plain("C", 3000), Archive("D.LZH", 1000)},
                                *space, problems);
    ASSERT_TRUE(plan) << problems.front();
    // Disk 1 holds 500+3000+4000 = 7500; C would make 10500 of 10000, so it opens disk 2. D.LZH
    // takes 1025 on disk for its 1000 bytes, and installSize adds these disk sizes.
    EXPECT_EQ(Layout(*plan), (std::vector<std::vector<std::string>>{
                                 {"DISKNO.1:0", "INSTALL.INI:500", "A:3000", "B:4000"},
                                 {"DISKNO.2:0", "C:3000", "D.LZH:1025"}}));
    EXPECT_EQ(plan->installSize, 500u + 3000 + 4000 + 3000 + 1025);
    EXPECT_TRUE(plan->splitArchives.empty());
}

TEST(DiskPlan, ArchiveTooLargeForTheRoomLeftBecomesAChain) {
    const auto space = ByteDiskSpace(10000);
    std::vector<std::string> problems;
    // 5500 bytes left on disk 1; two pieces fill a following disk: pieces of 5000 bytes.
    const auto plan = PlanDisks({Plain("INSTALL.INI", 500, true), Plain("P", 4000),
                                 Archive("DATA.LZH", 12000, {"DATA"}), Plain("Q", 100)},
                                *space, problems);
    ASSERT_TRUE(plan) << problems.front();
    EXPECT_EQ(Layout(*plan),
              (std::vector<std::vector<std::string>>{
                  {"DISKNO.1:0", "INSTALL.INI:500", "P:4000", "DATA.LZH:5000>DATA.0"},
                  {"DISKNO.2:0", "DATA.0:5000>DATA.1", "DATA.1:2075>", "Q:100"}}));
    ASSERT_EQ(plan->splitArchives.size(), 1u);
    EXPECT_EQ(plan->splitArchives[0].name, "DATA.LZH");
    EXPECT_EQ(plan->splitArchives[0].folder, "DATA");
    EXPECT_EQ(plan->splitArchives[0].pieces, 3u);
    // 4975+4975+2050 = 12000 bytes of archive; on disk, the head and each piece take 25 bytes more
    // than their share (5000, 5000, 2075).
    EXPECT_EQ(plan->splitArchives[0].pieceSize, 4975u);
    // The pieces carry the archive in order, without gaps.
    std::uint64_t next = 0;
    for (const auto& disk : plan->disks) {
        for (const PlacedFile& f : disk) {
            if (f.kind != PlacedFile::Kind::Piece) continue;
            EXPECT_EQ(f.offset, next);
            next += f.length;
            EXPECT_EQ(f.folders, std::vector<std::string>{"DATA"});
        }
    }
    EXPECT_EQ(next, 12000u);
}

TEST(DiskPlan, LittleRoomLeftStartsTheChainOnTheNextDisk) {
    const auto space = ByteDiskSpace(10000);
    std::vector<std::string> problems;
    const auto plan = PlanDisks({Plain("INSTALL.INI", 500, true), Plain("P", 8600),
                                 Archive("BIG.LZH", 12000), Archive("SMALL.LZH", 9000)},
                                *space, problems);
    ASSERT_TRUE(plan) << problems.front();
    // 500+8600 leaves 900 bytes on disk 1, so BIG.LZH starts on disk 2 and fills it (9975 of
    // archive) and ends in BIG.0 (2025). SMALL.LZH would take 9025, more than the 7950 left on
    // disk 3, so it too becomes a chain: 4975 + 4025 = 9000.
    EXPECT_EQ(Layout(*plan), (std::vector<std::vector<std::string>>{
                                 {"DISKNO.1:0", "INSTALL.INI:500", "P:8600"},
                                 {"DISKNO.2:0", "BIG.LZH:10000>BIG.0"},
                                 {"DISKNO.3:0", "BIG.0:2050>", "SMALL.LZH:5000>SMALL.0"},
                                 {"DISKNO.4:0", "SMALL.0:4050>"}}));
}

TEST(DiskPlan, RefusesWhatCannotBePlaced) {
    struct Case {
        std::vector<PlanItem> items;
        std::uint64_t capacity;
        const char* problem;
    };
    // Each case must fail with exactly one problem holding the text: a file larger than any disk,
    // disk-1 items over capacity (100+9950 > 10000), a chain with too many volumes, and a plain
    // file named like a piece of a chain.
    const Case cases[] = {
        {{Plain("INSTALL.INI", 100, true), Plain("HUGE.EXE", 20000)},
         10000,
         "HUGE.EXE (20000 bytes) does not fit on any disk"},
        {{Plain("INSTALL.INI", 100, true), Plain("INTRO.BMP", 9950, true)},
         10000,
         "INTRO.BMP (9950 bytes) must lie on disk 1"},
        {{Plain("INSTALL.INI", 100, true), Archive("A.LZH", 3000000)},
         2000,
         "would need more than 1001 volumes"},
        {{Plain("INSTALL.INI", 9000, true), Plain("DATA.0", 10), Archive("DATA.LZH", 30000)},
         10000,
         "DATA.0: a piece of DATA.LZH and DATA.0 would meet"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(PlanDisks(c.items, *ByteDiskSpace(c.capacity), problems)) << c.problem;
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_EQ(problems[0].rfind(c.problem, 0) == 0 ||
                      problems[0].find(c.problem) != std::string::npos,
                  true)
            << problems[0];
    }
}

TEST(DiskPlan, FloppyRootEntriesAndClustersCount) {
    const auto layout = fat::ComputeLayout(fat::FloppyFormatByName("720K")->bpb);
    ASSERT_TRUE(layout);
    const auto space = FatDiskSpace(*layout);
    // The label and the marker take two of the 112 root entries: the script and 109 files fit.
    std::vector<PlanItem> items = {Plain("INSTALL.INI", 10, true)};
    for (int i = 0; i < 120; ++i) items.push_back(Plain("F" + std::to_string(i), 1));
    std::vector<std::string> problems;
    const auto plan = PlanDisks(items, *space, problems);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->disks.size(), 2u);
    // The 111 entries are the DISKNO.1 marker, the script and 109 files; the other 11 files go to
    // disk 2.
    EXPECT_EQ(plan->disks[0].size(), 111u);
    // Files take whole clusters: beside the script's cluster, one less than the data area.
    const std::uint64_t area = std::uint64_t{layout->clusterCount} * layout->bytesPerCluster;
    struct Case {
        std::uint64_t size;
        std::size_t disks;  // 0: refused
    };
    for (const Case c :
         {Case{area - 1024, 1}, Case{area - 1023, 2}, Case{area, 2}, Case{area + 1, 0}}) {
        problems.clear();
        const auto sized =
            PlanDisks({Plain("INSTALL.INI", 10, true), Plain("X", c.size)}, *space, problems);
        EXPECT_EQ(sized ? sized->disks.size() : 0, c.disks) << c.size;
    }
}

TEST(DiskPlan, InstallSizeLeavesOutWhatTheInstallerPassesOver) {
    PlanItem bitmap = Plain("INTRO.BMP", 700, true);
    bitmap.counted = false;
    std::vector<std::string> problems;
    const auto plan = PlanDisks({Plain("INSTALL.INI", 300, true), bitmap, Plain("A", 50)},
                                *ByteDiskSpace(5000), problems);
    ASSERT_TRUE(plan);
    // The 700-byte bitmap marked counted = false is left out: 300 + 50 = 350.
    EXPECT_EQ(plan->installSize, 350u);
}

}  // namespace
}  // namespace mkdisks
