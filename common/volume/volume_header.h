// The 25-byte header that wraps an LHA archive (or one piece of it) in an installation volume.
// Format code: no platform services; callers do their own file I/O and messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace volume {

inline constexpr std::size_t kVolumeHeaderSize = 25;
inline constexpr std::size_t kSignatureSize = 10;
inline constexpr std::size_t kNextNameFieldSize = 13;
// The longest name the 13-byte field can hold with its terminating zero.
inline constexpr std::size_t kMaxNextNameLength = kNextNameFieldSize - 1;
inline constexpr std::string_view kVolumeSignature = "2705684811";

struct VolumeHeader {
    std::array<std::uint8_t, kSignatureSize> VolumeSignature{};
    std::uint16_t SplitFlag = 0;
    std::array<std::uint8_t, kNextNameFieldSize> NextVolumeName{};

    // A header for a volume that holds a whole archive.
    static VolumeHeader Whole();
    // A header for one piece of a split archive; an empty `next` marks the last piece.
    // `next` must not be longer than kMaxNextNameLength.
    static VolumeHeader Piece(std::string_view next);

    // Readers test only zero against nonzero.
    bool IsSplit() const { return SplitFlag != 0; }
    // The name up to its terminating zero; empty in the last piece and in a whole volume.
    std::string NextName() const;
    bool HasSignature() const;
};

using EncodedHeader = std::array<std::uint8_t, kVolumeHeaderSize>;

EncodedHeader EncodeVolumeHeader(const VolumeHeader& header);
VolumeHeader DecodeVolumeHeader(std::span<const std::uint8_t, kVolumeHeaderSize> bytes);

// True when `bytes` begins with the ten signature digits. Nothing else of a header is tested.
bool BeginsWithSignature(std::span<const std::uint8_t> bytes);

// What the installer makes of a file it meets on a disk.
enum class VolumeKind { Error, PlainFile, Volume };
enum class VolumeError { None, CannotOpen, CannotRead };

struct VolumeClassification {
    VolumeKind kind = VolumeKind::PlainFile;
    VolumeError error = VolumeError::None;
    VolumeHeader header{};  // valid when kind is Volume
};

// Classifies a file from the outcome of opening it and of reading its first 25 bytes.
// `firstBytes` holds what the read delivered (at most 25 bytes); `listedSize` is the size the
// directory search reported. A short read is an error only for a file listed larger than 26
// bytes; a smaller file that reads short is a plain file.
VolumeClassification ClassifyVolume(bool opened, std::span<const std::uint8_t> firstBytes,
                                    std::uint32_t listedSize);

}  // namespace volume
