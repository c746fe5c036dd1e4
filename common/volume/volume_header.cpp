/*
 * Builds, serializes and recognizes the 25-byte volume header: ten signature bytes, a
 * little-endian 16-bit split flag at offset 10, and a 13-byte next-volume name at offset 12. Whole
 * and Piece construct headers in memory, and EncodeVolumeHeader and DecodeVolumeHeader map them to
 * and from that fixed layout. ClassifyVolume judges a file from its open result, its first bytes
 * and its listed size, and decodes a header only when the file begins with the signature.
 */
#include "common/volume/volume_header.h"

#include <algorithm>
#include <cassert>

#include "common/bytes/little_endian.h"

namespace volume {

namespace {

// Copies the signature's ten characters with no terminating zero, since the field is exactly
// kSignatureSize bytes wide.
std::array<std::uint8_t, kSignatureSize> SignatureBytes() {
    std::array<std::uint8_t, kSignatureSize> bytes{};
    std::copy(kVolumeSignature.begin(), kVolumeSignature.end(), bytes.begin());
    return bytes;
}

}  // namespace

VolumeHeader VolumeHeader::Whole() {
    VolumeHeader header;
    header.VolumeSignature = SignatureBytes();
    return header;
}

VolumeHeader VolumeHeader::Piece(std::string_view next) {
    assert(next.size() <= kMaxNextNameLength);
    VolumeHeader header;
    header.VolumeSignature = SignatureBytes();
    header.SplitFlag = 1;
    // The min keeps the copy inside the field even when the assert is compiled out: a 15-character
    // name keeps its first 12 bytes. The 13th byte stays zero from value-initialisation, so
    // NextName always finds a terminator in a header built here.
    std::copy_n(next.begin(), std::min(next.size(), kMaxNextNameLength),
                header.NextVolumeName.begin());
    return header;
}

std::string VolumeHeader::NextName() const {
    // A decoded field may hold no zero at all; find then returns end and all 13 bytes become the
    // name.
    const auto end = std::find(NextVolumeName.begin(), NextVolumeName.end(), std::uint8_t{0});
    return std::string(NextVolumeName.begin(), end);
}

bool VolumeHeader::HasSignature() const {
    return BeginsWithSignature(VolumeSignature);
}

EncodedHeader EncodeVolumeHeader(const VolumeHeader& header) {
    EncodedHeader bytes{};
    std::copy(header.VolumeSignature.begin(), header.VolumeSignature.end(), bytes.begin());
    // The signature fills bytes 0 to 9, the flag bytes 10 and 11, and the name bytes 12 to 24,
    // which are the 25 bytes of the header.
    byteorder::PutLe16(bytes, 10, header.SplitFlag);
    std::copy(header.NextVolumeName.begin(), header.NextVolumeName.end(), bytes.begin() + 12);
    return bytes;
}

VolumeHeader DecodeVolumeHeader(std::span<const std::uint8_t, kVolumeHeaderSize> bytes) {
    VolumeHeader header;
    std::copy_n(bytes.begin(), kSignatureSize, header.VolumeSignature.begin());
    header.SplitFlag = byteorder::Le16(bytes, 10);
    std::copy_n(bytes.begin() + 12, kNextNameFieldSize, header.NextVolumeName.begin());
    return header;
}

bool BeginsWithSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSignatureSize &&
           std::equal(kVolumeSignature.begin(), kVolumeSignature.end(), bytes.begin());
}

VolumeClassification ClassifyVolume(bool opened, std::span<const std::uint8_t> firstBytes,
                                    std::uint32_t listedSize) {
    VolumeClassification result;
    if (!opened) {
        result.kind = VolumeKind::Error;
        result.error = VolumeError::CannotOpen;
        return result;
    }
    // Example: a file listed at 20 bytes that reads 20 is a plain file, while one listed at 100
    // that reads 20 is CannotRead. A file listed at 25 or 26 bytes that reads short still counts
    // as plain.
    if (firstBytes.size() < kVolumeHeaderSize) {
        if (listedSize > kVolumeHeaderSize + 1) {
            result.kind = VolumeKind::Error;
            result.error = VolumeError::CannotRead;
        }
        return result;  // a small file that reads short is an ordinary file
    }
    // Without the signature the default result, a plain file with no error, is returned.
    if (!BeginsWithSignature(firstBytes)) return result;
    result.kind = VolumeKind::Volume;
    // The fixed-extent view is sound because the size check above guarantees at least 25 bytes.
    result.header = DecodeVolumeHeader(firstBytes.first<kVolumeHeaderSize>());
    return result;
}

}  // namespace volume
