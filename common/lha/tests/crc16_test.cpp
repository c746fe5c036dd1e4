/*
 * Checks the byte-table CRC-16 against its standard check value, and the sliced tables against the
 * byte table.
 */
#include "common/lha/crc16.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace lha {
namespace {

TEST(Crc16, MatchesTheCheckValueOfTheReflectedPolynomial) {
    const Crc16Lookup table = BuildCrc16Table();
    constexpr std::string_view check = "123456789";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
    // 0xBB3D is the well-known check value of the reflected CRC-16, started from zero, over these
    // nine digits.
    EXPECT_EQ(UpdateCrc16(table, 0, bytes), 0xBB3D);
    // Folding in two steps gives the same value.
    EXPECT_EQ(UpdateCrc16(table, UpdateCrc16(table, 0, bytes.first(4)), bytes.subspan(4)), 0xBB3D);
}

TEST(Crc16, SlicesFoldLikeTheByteTableAtEveryLengthAndStart) {
    const Crc16Lookup table = BuildCrc16Table();
    const Crc16Slices slices = BuildCrc16Slices(table);
    std::vector<std::uint8_t> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // Every length from empty to 100 leaves each possible tail after whole slices, and the nonzero
    // seed would expose a lost initial CRC.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const auto part = std::span(bytes).first(length);
        EXPECT_EQ(UpdateCrc16(slices, 0x1234, part), UpdateCrc16(table, 0x1234, part)) << length;
    }
}

}  // namespace
}  // namespace lha
