/*
 * Reads and writes the 512-byte FAT boot sector and keeps the table of standard floppy formats.
 * DecodeBootSector takes each BPB field from its fixed offset, rejects implausible values, and
 * adds the extended record only when its signature byte is there. EncodeBootSector puts the same
 * fields at the same offsets in a zeroed array and adds a small boot program, its message and the
 * 55h AAh signature, so a plausible BPB it writes decodes back to the same fields. The floppy
 * lookups search one constant table by exact size or by normalised name.
 */
#include "common/fat/boot_sector.h"

#include <algorithm>
#include <cctype>

#include "common/bytes/little_endian.h"

namespace fat {
namespace {

// Offsets in the boot sector.
constexpr std::size_t kOemName = 3;
// Each offset is the previous one plus that field's width, e.g. kReservedSectors 14 plus two bytes
// gives kFatCount 16; byte 37, between the drive number and the signature, is left unused.
constexpr std::size_t kBytesPerSector = 11;
constexpr std::size_t kSectorsPerCluster = 13;
constexpr std::size_t kReservedSectors = 14;
constexpr std::size_t kFatCount = 16;
constexpr std::size_t kRootEntries = 17;
constexpr std::size_t kTotalSectors16 = 19;
constexpr std::size_t kMedia = 21;
constexpr std::size_t kSectorsPerFat = 22;
constexpr std::size_t kSectorsPerTrack = 24;
constexpr std::size_t kHeads = 26;
constexpr std::size_t kHiddenSectors = 28;
constexpr std::size_t kTotalSectors32 = 32;
constexpr std::size_t kDriveNumber = 36;
constexpr std::size_t kExtendedSignature = 38;
constexpr std::size_t kVolumeId = 39;
constexpr std::size_t kVolumeLabel = 43;
constexpr std::size_t kFileSystemType = 54;
constexpr std::size_t kBootCode = 62;
constexpr std::uint8_t kExtendedMark = 0x29;

// The boot program, loaded at 0000:7C00 and entered at kBootCode through the jump at offset 0:
//   xor ax,ax / mov ds,ax / mov si,message
//   next: lodsb / or al,al / jz wait / mov ah,0Eh / mov bx,7 / int 10h / jmp next
//   wait: xor ax,ax / int 16h / int 19h
// It prints the message that follows it and restarts the boot when a key is pressed.
constexpr std::uint8_t kBootProgram[] = {0x31, 0xC0, 0x8E, 0xD8, 0xBE, 0x59, 0x7C, 0xAC, 0x08,
                                         0xC0, 0x74, 0x09, 0xB4, 0x0E, 0xBB, 0x07, 0x00, 0xCD,
                                         0x10, 0xEB, 0xF2, 0x31, 0xC0, 0xCD, 0x16, 0xCD, 0x19};
constexpr std::string_view kBootMessage =
    "This disk is not bootable.\r\nInsert a system disk and press any key.\r\n";
// Adding or removing a byte of kBootProgram moves the message away from the address the program
// uses and fails this assert; the second keeps the message and its zero terminator clear of the
// signature at 510.
static_assert(kBootCode + sizeof(kBootProgram) == 0x59, "the message address in the program");
static_assert(kBootCode + sizeof(kBootProgram) + kBootMessage.size() + 1 <= 510);

// A power of two has one bit set, so value & (value - 1) clears it to zero: 8 & 7 = 0, but 6 & 5 =
// 4. Zero is ruled out first.
bool IsPowerOfTwo(unsigned value) {
    return value != 0 && (value & (value - 1)) == 0;
}

template <std::size_t N>
std::array<char, N> Chars(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::array<char, N> chars{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), N, chars.begin());
    return chars;
}

template <std::size_t N>
void PutChars(std::span<std::uint8_t> bytes, std::size_t at, const std::array<char, N>& chars) {
    std::transform(chars.begin(), chars.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char c) { return static_cast<std::uint8_t>(c); });
}

// Only the fields that differ between floppies are set; bytes per sector, reserved sectors, FAT
// count and hidden sectors keep the defaults 512, 1, 2 and 0.
constexpr BiosParameterBlock Format(std::uint8_t sectorsPerCluster, std::uint16_t rootEntries,
                                    std::uint32_t totalSectors, std::uint8_t media,
                                    std::uint16_t sectorsPerFat, std::uint16_t sectorsPerTrack,
                                    std::uint16_t heads) {
    BiosParameterBlock bpb;
    bpb.sectorsPerCluster = sectorsPerCluster;
    bpb.rootEntries = rootEntries;
    bpb.totalSectors = totalSectors;
    bpb.media = media;
    bpb.sectorsPerFat = sectorsPerFat;
    bpb.sectorsPerTrack = sectorsPerTrack;
    bpb.heads = heads;
    return bpb;
}

// Each size is totalSectors times 512, e.g. 2880 × 512 = 1474560 for 1.44M.
constexpr FloppyFormat kFloppyFormats[] = {
    {"160K", 163840, Format(1, 64, 320, 0xFE, 1, 8, 1)},
    {"180K", 184320, Format(1, 64, 360, 0xFC, 2, 9, 1)},
    {"320K", 327680, Format(2, 112, 640, 0xFF, 1, 8, 2)},
    {"360K", 368640, Format(2, 112, 720, 0xFD, 2, 9, 2)},
    {"720K", 737280, Format(2, 112, 1440, 0xF9, 3, 9, 2)},
    {"1.2M", 1228800, Format(1, 224, 2400, 0xF9, 7, 15, 2)},
    {"1.44M", 1474560, Format(1, 224, 2880, 0xF0, 9, 18, 2)},
    {"2.88M", 2949120, Format(2, 240, 5760, 0xF0, 9, 36, 2)},
};

}  // namespace

std::optional<BootSector> DecodeBootSector(std::span<const std::uint8_t> sector) {
    if (sector.size() < kBootSectorSize) return std::nullopt;
    BootSector boot;
    boot.oemName = Chars<8>(sector, kOemName);
    BiosParameterBlock& bpb = boot.bpb;
    bpb.bytesPerSector = byteorder::Le16(sector, kBytesPerSector);
    bpb.sectorsPerCluster = sector[kSectorsPerCluster];
    bpb.reservedSectors = byteorder::Le16(sector, kReservedSectors);
    bpb.fatCount = sector[kFatCount];
    bpb.rootEntries = byteorder::Le16(sector, kRootEntries);
    const std::uint16_t total16 = byteorder::Le16(sector, kTotalSectors16);
    // A zero 16-bit count sends the read to the 32-bit field at 32: 0 here and 100000 there gives
    // 100000.
    bpb.totalSectors = total16 != 0 ? total16 : byteorder::Le32(sector, kTotalSectors32);
    bpb.media = sector[kMedia];
    bpb.sectorsPerFat = byteorder::Le16(sector, kSectorsPerFat);
    bpb.sectorsPerTrack = byteorder::Le16(sector, kSectorsPerTrack);
    bpb.heads = byteorder::Le16(sector, kHeads);
    bpb.hiddenSectors = byteorder::Le32(sector, kHiddenSectors);
    // E.g. 512 bytes per sector passes, 500 fails as no power of two and 8192 as above 4096; a
    // sectorsPerCluster of 0 fails through IsPowerOfTwo.
    const bool plausible = IsPowerOfTwo(bpb.bytesPerSector) && bpb.bytesPerSector >= 128 &&
                           bpb.bytesPerSector <= 4096 && IsPowerOfTwo(bpb.sectorsPerCluster) &&
                           bpb.reservedSectors != 0 && bpb.fatCount != 0 && bpb.rootEntries != 0 &&
                           bpb.totalSectors != 0 && bpb.sectorsPerFat != 0 && bpb.media >= 0xF0;
    if (!plausible) return std::nullopt;
    if (sector[kExtendedSignature] == kExtendedMark) {
        ExtendedBootRecord extended;
        extended.driveNumber = sector[kDriveNumber];
        extended.volumeId = byteorder::Le32(sector, kVolumeId);
        extended.volumeLabel = Chars<11>(sector, kVolumeLabel);
        extended.fileSystemType = Chars<8>(sector, kFileSystemType);
        boot.extended = extended;
    }
    return boot;
}

std::array<std::uint8_t, kBootSectorSize> EncodeBootSector(const BootSector& boot) {
    std::array<std::uint8_t, kBootSectorSize> sector{};
    // The short jump counts from the end of its two bytes, so a displacement of 62 - 2 = 60 lands
    // on kBootCode.
    sector[0] = 0xEB;  // jmp short kBootCode
    sector[1] = static_cast<std::uint8_t>(kBootCode - 2);
    sector[2] = 0x90;  // nop
    PutChars(sector, kOemName, boot.oemName);
    const BiosParameterBlock& bpb = boot.bpb;
    byteorder::PutLe16(sector, kBytesPerSector, bpb.bytesPerSector);
    sector[kSectorsPerCluster] = bpb.sectorsPerCluster;
    byteorder::PutLe16(sector, kReservedSectors, bpb.reservedSectors);
    sector[kFatCount] = bpb.fatCount;
    byteorder::PutLe16(sector, kRootEntries, bpb.rootEntries);
    // Up to 65535 sectors the 16-bit field holds the count; larger volumes use the 32-bit one.
    if (bpb.totalSectors <= 0xFFFF) {
        byteorder::PutLe16(sector, kTotalSectors16, static_cast<std::uint16_t>(bpb.totalSectors));
    } else {
        // The 16-bit field stays zero, which is what makes DecodeBootSector take this 32-bit
        // count.
        byteorder::PutLe32(sector, kTotalSectors32, bpb.totalSectors);
    }
    sector[kMedia] = bpb.media;
    byteorder::PutLe16(sector, kSectorsPerFat, bpb.sectorsPerFat);
    byteorder::PutLe16(sector, kSectorsPerTrack, bpb.sectorsPerTrack);
    byteorder::PutLe16(sector, kHeads, bpb.heads);
    byteorder::PutLe32(sector, kHiddenSectors, bpb.hiddenSectors);
    // Without a record bytes 36 to 61 stay zero, so byte 38 is not 29h and a decode reports no
    // record either.
    if (boot.extended) {
        sector[kDriveNumber] = boot.extended->driveNumber;
        sector[kExtendedSignature] = kExtendedMark;
        byteorder::PutLe32(sector, kVolumeId, boot.extended->volumeId);
        PutChars(sector, kVolumeLabel, boot.extended->volumeLabel);
        PutChars(sector, kFileSystemType, boot.extended->fileSystemType);
    }
    auto out = std::copy(std::begin(kBootProgram), std::end(kBootProgram),
                         sector.begin() + static_cast<std::ptrdiff_t>(kBootCode));
    // The byte after the message stays zero from the initialised array; that zero ends the
    // program's print loop.
    std::copy(kBootMessage.begin(), kBootMessage.end(), out);
    sector[510] = 0x55;
    sector[511] = 0xAA;
    return sector;
}

std::span<const FloppyFormat> StandardFloppyFormats() {
    return kFloppyFormats;
}

const FloppyFormat* FloppyFormatBySize(std::uint64_t bytes) {
    for (const FloppyFormat& format : kFloppyFormats)
        if (format.bytes == bytes) return &format;
    return nullptr;
}

const FloppyFormat* FloppyFormatByName(std::string_view name) {
    std::string upper;
    for (const char c : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Drops one trailing B: "1.44mb" becomes "1.44M", "360kb" becomes "360K"; a lone "b" stays "B"
    // and matches nothing.
    if (upper.size() > 1 && upper.back() == 'B') upper.pop_back();
    for (const FloppyFormat& format : kFloppyFormats)
        if (format.name == upper) return &format;
    return nullptr;
}

}  // namespace fat
