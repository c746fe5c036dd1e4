#include "common/bytes/little_endian.h"

#include <gtest/gtest.h>

#include <array>

namespace {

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

}  // namespace
