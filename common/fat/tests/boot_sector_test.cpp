/*
 * Checks the boot-sector codec and the layout arithmetic against fixed numbers: the standard
 * formats' areas and cluster counts, and format lookup by name and size. It also covers
 * encode/decode round trips, the fields and boot code of an encoded sector, and the refusal of
 * implausible BPBs. The last tests cover the FAT12/FAT16 choice by cluster count and ImageLayout's
 * choice between a BPB and the image size.
 */
#include "common/fat/boot_sector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/bytes/little_endian.h"
#include "common/fat/volume_layout.h"

namespace fat {
namespace {

// Where a format's root directory and data area begin, in 512-byte sectors, and how many clusters
// it has.
struct KnownLayout {
    std::string_view name;
    std::uint32_t rootSector;
    std::uint32_t dataSector;
    std::uint32_t clusters;
};

// The layouts of the standard formats as DOS's FORMAT made them.
constexpr KnownLayout kKnownLayouts[] = {
    {"160K", 3, 7, 313},  {"180K", 5, 9, 351},    {"320K", 3, 10, 315},    {"360K", 5, 12, 354},
    {"720K", 7, 14, 713}, {"1.2M", 15, 29, 2371}, {"1.44M", 19, 33, 2847}, {"2.88M", 19, 34, 2863},
};

// Every format must decode to FAT12 with one reserved sector before the FAT, and lookup by size
// must lead back to the same entry. The count check first makes sure no format goes untested.
TEST(FloppyFormats, EachStandardFormatHasTheLayoutDosGaveIt) {
    ASSERT_EQ(StandardFloppyFormats().size(), std::size(kKnownLayouts));
    for (const KnownLayout& known : kKnownLayouts) {
        const FloppyFormat* format = FloppyFormatByName(known.name);
        ASSERT_NE(format, nullptr) << known.name;
        EXPECT_EQ(format->bytes, format->bpb.totalSectors * 512u) << known.name;
        const auto layout = ComputeLayout(format->bpb);
        ASSERT_TRUE(layout) << known.name << ": " << layout.error();
        EXPECT_EQ(layout->type, FatType::kFat12) << known.name;
        EXPECT_EQ(layout->fatOffset, 512u) << known.name;
        EXPECT_EQ(layout->rootOffset, known.rootSector * 512u) << known.name;
        EXPECT_EQ(layout->dataOffset, known.dataSector * 512u) << known.name;
        EXPECT_EQ(layout->clusterCount, known.clusters) << known.name;
        EXPECT_EQ(FloppyFormatBySize(format->bytes), format) << known.name;
    }
}

// Lookup ignores case and a trailing B. "1.4M" is no alias, and one byte more than a 1.44M image
// matches no format.
TEST(FloppyFormats, NamesAreFoundWithoutRegardToCaseAndWithATrailingB) {
    ASSERT_NE(FloppyFormatByName("1.44m"), nullptr);
    EXPECT_EQ(FloppyFormatByName("1.44m")->bytes, 1474560u);
    ASSERT_NE(FloppyFormatByName("360KB"), nullptr);
    EXPECT_EQ(FloppyFormatByName("360KB")->bytes, 368640u);
    EXPECT_EQ(FloppyFormatByName("1.4M"), nullptr);
    EXPECT_EQ(FloppyFormatByName(""), nullptr);
    EXPECT_EQ(FloppyFormatBySize(1474561), nullptr);
}

TEST(BootSector, EncodeThenDecodeGivesEveryFieldBack) {
    for (const FloppyFormat& format : StandardFloppyFormats()) {
        BootSector boot;
        boot.bpb = format.bpb;
        // A nonzero hidden-sector count shows that this field survives the round trip too.
        boot.bpb.hiddenSectors = 7;
        ExtendedBootRecord extended;
        extended.volumeId = 0x12345678;
        extended.volumeLabel = {'I', 'N', 'S', 'T', 'A', 'L', 'L', ' ', ' ', ' ', '1'};
        boot.extended = extended;
        const auto bytes = EncodeBootSector(boot);
        const auto decoded = DecodeBootSector(bytes);
        ASSERT_TRUE(decoded) << format.name;
        EXPECT_EQ(*decoded, boot) << format.name;

        // Without the extended record, the sector must still decode to exactly what was encoded.
        boot.extended.reset();
        const auto plain = DecodeBootSector(EncodeBootSector(boot));
        ASSERT_TRUE(plain) << format.name;
        EXPECT_EQ(*plain, boot) << format.name;
    }
}

TEST(BootSector, LargeVolumesKeepTheirSectorCountInTheThirtyTwoBitField) {
    BootSector boot;
    // 70000 sectors exceed the 16-bit field, so the field at offset 19 stays 0 and the 32-bit
    // field at offset 32 holds the count.
    boot.bpb.totalSectors = 70000;
    boot.bpb.sectorsPerCluster = 4;
    boot.bpb.sectorsPerFat = 69;
    const auto bytes = EncodeBootSector(boot);
    EXPECT_EQ(byteorder::Le16(bytes, 19), 0);
    EXPECT_EQ(byteorder::Le32(bytes, 32), 70000u);
    ASSERT_TRUE(DecodeBootSector(bytes));
    EXPECT_EQ(DecodeBootSector(bytes)->bpb.totalSectors, 70000u);
}

TEST(BootSector, TheBootProgramIsReachedByTheJumpAndPrintsItsMessage) {
    const auto bytes = EncodeBootSector(BootSector{});
    // The 55h AAh signature ends the sector.
    EXPECT_EQ(bytes[510], 0x55);
    EXPECT_EQ(bytes[511], 0xAA);
    ASSERT_EQ(bytes[0], 0xEB);
    EXPECT_EQ(bytes[2], 0x90);
    // A short jump counts from the byte after its own two bytes, so the target is 2 plus the
    // displacement.
    const std::size_t entry = 2u + bytes[1];
    EXPECT_EQ(entry, 62u);  // just after the extended record
    // mov si,imm16 is the third instruction; its operand is the message's address at 7C00h.
    ASSERT_EQ(bytes[entry + 4], 0xBE);
    // The sector runs loaded at 7C00h, so subtracting that gives the message's offset within the
    // sector.
    const std::size_t message = byteorder::Le16(bytes, entry + 5) - 0x7C00u;
    const std::string text(reinterpret_cast<const char*>(bytes.data() + message));
    EXPECT_EQ(text.rfind("This disk is not bootable.", 0), 0u) << text;
    // The text must end before the signature.
    EXPECT_LT(message + text.size(), 510u);
}

TEST(BootSector, ImplausibleParametersAreNotTakenForABpb) {
    const auto good = EncodeBootSector(BootSector{});
    struct Damage {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    const Damage damages[] = {
        {"no bytes per sector", 11, {0, 0}},
        {"300 bytes per sector", 11, {0x2C, 0x01}},
        {"8192 bytes per sector", 11, {0x00, 0x20}},
        {"3 sectors per cluster", 13, {3}},
        {"no reserved sector", 14, {0, 0}},
        {"no FAT", 16, {0}},
        {"no root entries", 17, {0, 0}},
        {"no sectors at all", 19, {0, 0}},
        {"no FAT sectors (FAT32)", 22, {0, 0}},
        {"media byte 12h", 21, {0x12}},
    };
    // Each damage is written over a copy of a good sector at that field's offset, and on its own
    // must make decoding fail.
    for (const Damage& damage : damages) {
        auto bytes = good;
        std::copy(damage.bytes.begin(), damage.bytes.end(), bytes.begin() + damage.at);
        EXPECT_FALSE(DecodeBootSector(bytes)) << damage.what;
    }
    // 511 bytes are too few for a sector.
    EXPECT_FALSE(DecodeBootSector(std::span(good).first(511)));
    EXPECT_TRUE(DecodeBootSector(good));
}

TEST(VolumeLayout, ClusterCountDecidesBetweenFat12AndFat16) {
    BiosParameterBlock bpb;
    bpb.totalSectors = 40000;
    bpb.sectorsPerCluster = 1;
    bpb.rootEntries = 512;
    bpb.sectorsPerFat = 157;
    bpb.media = 0xF8;
    auto layout = ComputeLayout(bpb);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->type, FatType::kFat16);
    // 40000 - 1 reserved - 2 FATs of 157 - 32 root sectors (512 entries) = 39653 one-sector
    // clusters, which makes FAT16.
    EXPECT_EQ(layout->clusterCount, 40000u - 1 - 2 * 157 - 32);

    // (40000 - 347) / 16 rounds down to 2478 clusters, few enough for FAT12.
    bpb.sectorsPerCluster = 16;  // 2478 clusters
    layout = ComputeLayout(bpb);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->type, FatType::kFat12);
}

TEST(VolumeLayout, AFatTooSmallLimitsTheClustersAndAreasOutsideTheVolumeAreRefused) {
    BiosParameterBlock bpb = FloppyFormatByName("1.44M")->bpb;
    bpb.sectorsPerFat = 1;  // 341 entries
    auto layout = ComputeLayout(bpb);
    ASSERT_TRUE(layout) << layout.error();
    // One 512-byte FAT12 sector holds 341 entries, and the first two are reserved, so at most 339
    // clusters even though the area has more sectors.
    EXPECT_EQ(layout->clusterCount, 341u - 2);

    bpb = FloppyFormatByName("1.44M")->bpb;
    // 3000 reserved sectors reach past the 2880 sectors of a 1.44M disk.
    bpb.reservedSectors = 3000;
    layout = ComputeLayout(bpb);
    EXPECT_FALSE(layout);
    EXPECT_FALSE(layout.error().empty());

    bpb = FloppyFormatByName("1.44M")->bpb;
    // A 4000000-sector volume with the largest FAT size is refused as well.
    bpb.totalSectors = 4000000;
    bpb.sectorsPerFat = 0xFFFF;
    EXPECT_FALSE(ComputeLayout(bpb));
}

TEST(ImageLayout, ABpbDecidesAndWithoutOneTheSizeOfAStandardFloppy) {
    // An all-zero sector holds no BPB, so only the image size can decide.
    const std::vector<std::uint8_t> noBpb(512, 0);
    // An old 160K disk: no BPB, known by its size.
    auto layout = ImageLayout(noBpb, 163840);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->clusterCount, 313u);
    EXPECT_EQ(layout->rootEntries, 64u);

    layout = ImageLayout(noBpb, 163841);
    EXPECT_FALSE(layout);
    EXPECT_NE(layout.error().find("163841"), std::string::npos) << layout.error();
    EXPECT_FALSE(ImageLayout(std::span(noBpb).first(10), 10));

    // The BPB wins over the size: a 1.44M boot sector in a 360K-sized (cut) image.
    BootSector boot;
    // A default BootSector encodes the 1.44M parameters, as the 2847 clusters below show.
    const auto bytes = EncodeBootSector(boot);
    layout = ImageLayout(bytes, 368640);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->clusterCount, 2847u);

    // A BPB whose areas do not fit gives way to the size.
    boot.bpb.reservedSectors = 4000;
    // 4000 reserved sectors do not fit, so the 368640-byte size picks the 360K layout.
    layout = ImageLayout(EncodeBootSector(boot), 368640);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(layout->clusterCount, 354u);
}

}  // namespace
}  // namespace fat
