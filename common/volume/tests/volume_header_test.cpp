/*
 * Tests the volume header's 25-byte layout: a signature in bytes 0..9, a little-endian split flag
 * in 10..11 and a zero-terminated next name from 12. It checks encoding, decoding, round trips,
 * and how ClassifyVolume sorts files given whether they opened, the bytes read and a listed size.
 * The last test shows that the split flag alone decides whether a volume is a piece.
 */
#include "common/volume/volume_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace volume {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(VolumeHeader, EncodesTheTwentyFiveBytesInTheirPlaces) {
    const EncodedHeader bytes = EncodeVolumeHeader(VolumeHeader::Piece("DATA.0"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "2705684811");
    // Piece stores flag 1, low byte first.
    EXPECT_EQ(bytes[10], 1);
    EXPECT_EQ(bytes[11], 0);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 18), "DATA.0");
    // "DATA.0" fills bytes 12..17, and every byte after it up to 24 must be zero.
    for (std::size_t i = 18; i < kVolumeHeaderSize; ++i) EXPECT_EQ(bytes[i], 0) << i;

    const EncodedHeader whole = EncodeVolumeHeader(VolumeHeader::Whole());
    // Whole leaves the flag and the name zero, so only the signature bytes are set.
    for (std::size_t i = 10; i < kVolumeHeaderSize; ++i) EXPECT_EQ(whole[i], 0) << i;
}

TEST(VolumeHeader, DecodeReadsLittleEndianFlagAndStopsNameAtZero) {
    // Flag 256 (low byte first) is still nonzero, so a piece.
    auto bytes = Bytes(std::string("2705684811") + std::string("\x00\x01", 2) + "ABCDEFGH.123" +
                       std::string(1, '\0'));
    ASSERT_EQ(bytes.size(), kVolumeHeaderSize);
    const VolumeHeader header = DecodeVolumeHeader(std::span<const std::uint8_t, 25>(bytes));
    EXPECT_EQ(header.SplitFlag, 256);
    EXPECT_TRUE(header.IsSplit());
    EXPECT_EQ(header.NextName(), "ABCDEFGH.123");

    // Bytes after the terminator carry no meaning.
    bytes[12 + 4] = 0;
    EXPECT_EQ(DecodeVolumeHeader(std::span<const std::uint8_t, 25>(bytes)).NextName(), "ABCD");
}

TEST(VolumeHeader, RoundTrips) {
    for (const auto& header :
         {VolumeHeader::Whole(), VolumeHeader::Piece("X.999"), VolumeHeader::Piece("")}) {
        const EncodedHeader bytes = EncodeVolumeHeader(header);
        const VolumeHeader back = DecodeVolumeHeader(bytes);
        EXPECT_EQ(back.SplitFlag, header.SplitFlag);
        EXPECT_EQ(back.NextName(), header.NextName());
        EXPECT_TRUE(back.HasSignature());
    }
}

// `opened` and `bytes` are what opening and reading the file gave, `listed` is the size passed
// alongside them, and the last two fields are the expected kind and error.
struct ClassifyCase {
    const char* what;
    bool opened;
    std::string bytes;
    std::uint32_t listed;
    VolumeKind kind;
    VolumeError error;
};

class Classify : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(Classify, TellsVolumesFromPlainFiles) {
    const ClassifyCase& c = GetParam();
    const auto bytes = Bytes(c.bytes);
    const VolumeClassification result = ClassifyVolume(c.opened, bytes, c.listed);
    EXPECT_EQ(result.kind, c.kind) << c.what;
    EXPECT_EQ(result.error, c.error) << c.what;
}

const std::string kSig = "2705684811";
// The signature plus 15 zero bytes makes exactly 25: flag 0 and an empty name.
const std::string kZeros15(15, '\0');

// A file that cannot be opened, or that reads 20 bytes against a listed 30, is an Error. A 20-byte
// file, a 26-byte listing that reads only 12, or a wrong tenth digit gives PlainFile. The full
// signature gives Volume, whatever follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classify,
    ::testing::Values(ClassifyCase{"cannot open", false, "", 100, VolumeKind::Error,
                                   VolumeError::CannotOpen},
                      ClassifyCase{"exactly a header: empty payload", true, kSig + kZeros15, 25,
                                   VolumeKind::Volume, VolumeError::None},
                      ClassifyCase{"20-byte file", true, std::string(20, 'x'), 20,
                                   VolumeKind::PlainFile, VolumeError::None},
                      ClassifyCase{"listed 30, reads 20", true, std::string(20, 'x'), 30,
                                   VolumeKind::Error, VolumeError::CannotRead},
                      ClassifyCase{"listed 26, reads short with signature", true, kSig + "ab", 26,
                                   VolumeKind::PlainFile, VolumeError::None},
                      ClassifyCase{"ninth digit right, tenth wrong", true, "2705684812" + kZeros15,
                                   40, VolumeKind::PlainFile, VolumeError::None},
                      ClassifyCase{"signature then anything", true, kSig + std::string(15, 'z'), 40,
                                   VolumeKind::Volume, VolumeError::None}));

TEST(ClassifyVolume, SplitFlagAloneDecidesTheKindOfVolume) {
    auto bytes = Bytes(kSig);
    // Flag 2, low byte first.
    bytes.insert(bytes.end(), {2, 0});
    const std::string next = "DATA.1";
    bytes.insert(bytes.end(), next.begin(), next.end());
    // Zero-padded to the full 25 bytes and classified against a listed size of 5000.
    bytes.resize(kVolumeHeaderSize, 0);
    VolumeClassification r = ClassifyVolume(true, bytes, 5000);
    ASSERT_EQ(r.kind, VolumeKind::Volume);
    EXPECT_TRUE(r.header.IsSplit());  // flag 2 counts as a piece

    bytes[10] = 0;  // whole archive even though a next name stands in the field
    r = ClassifyVolume(true, bytes, 5000);
    ASSERT_EQ(r.kind, VolumeKind::Volume);
    EXPECT_FALSE(r.header.IsSplit());
    // The name field is still decoded when the flag is zero, so NextName alone does not tell a
    // piece from a whole archive.
    EXPECT_EQ(r.header.NextName(), "DATA.1");
}

}  // namespace
}  // namespace volume
