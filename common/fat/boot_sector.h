// The boot sector of a FAT12/FAT16 disk: the BIOS parameter block (BPB) that describes the
// disk's layout, read and written, and the standard floppy formats from 160K to 2.88M.
// Disks of the first DOS versions (160K, 180K, 320K, 360K) carry no BPB; their format is
// known from the size of the image alone.
// Format code: no platform services; callers do their own file I/O.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fat {

inline constexpr std::size_t kBootSectorSize = 512;

struct BiosParameterBlock {
    std::uint16_t bytesPerSector = 512;
    std::uint8_t sectorsPerCluster = 1;
    std::uint16_t reservedSectors = 1;
    std::uint8_t fatCount = 2;
    std::uint16_t rootEntries = 224;
    std::uint32_t totalSectors = 2880;
    std::uint8_t media = 0xF0;
    std::uint16_t sectorsPerFat = 9;
    std::uint16_t sectorsPerTrack = 18;
    std::uint16_t heads = 2;
    std::uint32_t hiddenSectors = 0;

    bool operator==(const BiosParameterBlock&) const = default;
};

// The fields DOS 4 and later add after the BPB (signature 0x29 at offset 38).
struct ExtendedBootRecord {
    std::uint8_t driveNumber = 0;  // 0x00 for floppies
    std::uint32_t volumeId = 0;
    std::array<char, 11> volumeLabel{'N', 'O', ' ', 'N', 'A', 'M', 'E', ' ', ' ', ' ', ' '};
    std::array<char, 8> fileSystemType{'F', 'A', 'T', '1', '2', ' ', ' ', ' '};

    bool operator==(const ExtendedBootRecord&) const = default;
};

struct BootSector {
    std::array<char, 8> oemName{'M', 'S', 'D', 'O', 'S', '5', '.', '0'};
    BiosParameterBlock bpb;
    std::optional<ExtendedBootRecord> extended;

    bool operator==(const BootSector&) const = default;
};

// The boot sector in `sector` (at least its first 512 bytes), or nothing when it holds no
// plausible BPB: sector size a power of two from 128 to 4096, cluster size a power of two,
// at least one reserved sector and one FAT, root entries, sectors and FAT sectors present
// (FAT32 is not read), a media byte from 0xF0 up.
std::optional<BootSector> DecodeBootSector(std::span<const std::uint8_t> sector);

// The 512 bytes of a boot sector: jump, OEM name, BPB, the extended record when present, a
// small boot program that says the disk is not bootable and waits for a key, and 0x55 0xAA.
std::array<std::uint8_t, kBootSectorSize> EncodeBootSector(const BootSector& boot);

// A standard floppy format.
struct FloppyFormat {
    std::string_view name;  // "160K" ... "2.88M"
    std::uint32_t bytes;    // image size
    BiosParameterBlock bpb;
};

// The standard formats, smallest first: 160K, 180K, 320K, 360K, 720K, 1.2M, 1.44M, 2.88M.
std::span<const FloppyFormat> StandardFloppyFormats();
// The format with exactly `bytes` bytes, or nullptr.
const FloppyFormat* FloppyFormatBySize(std::uint64_t bytes);
// The format named `name` ("1.44M", "360K"; without regard to case, a trailing "B" allowed),
// or nullptr.
const FloppyFormat* FloppyFormatByName(std::string_view name);

}  // namespace fat
