/*
 * Checks the byteorder helpers against hand-laid byte arrays: fields read at odd offsets, written
 * fields that leave their neighbours untouched and read back unchanged, and appended fields that
 * land after what the vector already held.
 */
#include "common/bytes/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Offset 1 reads 34h,12h as 1234h; offset 3 reads 78h,56h,BCh,9Ah as 9ABC5678h, the low byte first
// each time.
TEST(LittleEndianTest, LowByteFirstAtAnyOffset) {
    const std::array<std::uint8_t, 7> bytes{0xFF, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A};
    EXPECT_EQ(byteorder::Le16(bytes, 1), 0x1234);
    EXPECT_EQ(byteorder::Le16(bytes, 5), 0x9ABC);
    EXPECT_EQ(byteorder::Le32(bytes, 1), 0x56781234u);
    EXPECT_EQ(byteorder::Le32(bytes, 3), 0x9ABC5678u);
}

TEST(LittleEndianTest, WrittenWordReadsBack) {
    std::array<std::uint8_t, 4> bytes{};
    byteorder::PutLe16(bytes, 1, 0xA55A);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0x00, 0x5A, 0xA5, 0x00}));
    EXPECT_EQ(byteorder::Le16(bytes, 1), 0xA55A);
}

TEST(LittleEndianTest, WrittenDwordReadsBack) {
    std::array<std::uint8_t, 6> bytes{};
    byteorder::PutLe32(bytes, 1, 0x89ABCDEFu);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 6>{0x00, 0xEF, 0xCD, 0xAB, 0x89, 0x00}));
    EXPECT_EQ(byteorder::Le32(bytes, 1), 0x89ABCDEFu);
}

TEST(LittleEndianTest, AppendedFieldsFollowEachOther) {
    std::vector<std::uint8_t> out{0x11};
    byteorder::AppendLe16(out, 0x2233);
    byteorder::AppendLe32(out, 0x44556677u);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x11, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44}));
    EXPECT_EQ(byteorder::Le16(out, 1), 0x2233);
    EXPECT_EQ(byteorder::Le32(out, 3), 0x44556677u);
}

}  // namespace
