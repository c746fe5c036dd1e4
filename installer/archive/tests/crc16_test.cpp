/*
 * Checks the table and update against the known check value for "123456789", and checks that
 * folding the input in two calls gives the same value as one call.
 */
#include "installer/archive/crc16.h"

#include <gtest/gtest.h>

#include <string_view>

namespace archive {
namespace {

TEST(Crc16, MatchesTheCheckValueOfTheReflectedPolynomial) {
    const Crc16Lookup table = BuildCrc16Table();
    constexpr std::string_view check = "123456789";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
    // Starting from 0 with no final XOR, this value matches the common ARC/LHA CRC-16 check.
    EXPECT_EQ(UpdateCrc16(table, 0, bytes), 0xBB3D);
    // Folding in two steps gives the same value.
    EXPECT_EQ(UpdateCrc16(table, UpdateCrc16(table, 0, bytes.first(4)), bytes.subspan(4)), 0xBB3D);
}

}  // namespace
}  // namespace archive
