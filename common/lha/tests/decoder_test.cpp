// The decoders on their own: found by method in the table, and owning their windows, so that
// a member decodes to the same bytes however its caller splits it into calls.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/lha/archive_input.h"
#include "common/lha/lzh_methods.h"
#include "common/lha/tests/memory_files.h"

namespace lha::testing {
namespace {

class ThrowingSink : public LhaErrorSink {
  public:
    [[noreturn]] void ReportFault(ArchiveFault fault) override {
        throw std::runtime_error(std::string(FaultText(fault)));
    }
};

TEST(LzhMethodsTest, DecodesTheMethodsOfTheTableOnly) {
    for (const char* id : {"-lh0-", "-lh4-", "-lh5-"}) {
        const auto index = FindLzhMethod(id);
        ASSERT_TRUE(index.has_value()) << id;
        EXPECT_EQ(LzhMethods()[*index].id, id);
    }
    for (const char* id : {"-lh1-", "-lz5-", "-lhd-", "-lh5", ""}) {
        EXPECT_FALSE(FindLzhMethod(id).has_value()) << id;
        EXPECT_FALSE(FindLzhMethod(id, MethodSet::kAll).has_value()) << id;
    }
    // The wider windows only for a reader that takes every method: the installer's disks
    // never use them.
    for (const char* id : {"-lh6-", "-lh7-"}) {
        EXPECT_FALSE(FindLzhMethod(id).has_value()) << id;
        const auto index = FindLzhMethod(id, MethodSet::kAll);
        ASSERT_TRUE(index.has_value()) << id;
        EXPECT_EQ(LzhMethods()[*index].id, id);
    }
    EXPECT_EQ(FindLzhMethod("-lh5-", MethodSet::kAll), FindLzhMethod("-lh5-"));
}

std::uint32_t Dword(const Bytes& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Decodes the first member of a crafted fixture (a level-1 header without extended headers)
// in calls of at most `step` bytes.
Bytes DecodeFirstMember(const std::string& fixture, std::size_t step) {
    MemoryFiles files;
    const Bytes archive = ReadFixture(fixture);
    files.archives["A:\\X.LZH"] = archive;
    const std::size_t h = archive[0];
    const std::string method(archive.begin() + 2, archive.begin() + 7);
    const std::uint32_t packed = Dword(archive, 7);
    const std::uint32_t unpacked = Dword(archive, 11);

    ThrowingSink sink;
    const auto index = FindLzhMethod(method);
    if (!index) throw std::runtime_error("no decoder for " + method);
    const auto decoder = LzhMethods()[*index].makeDecoder(sink);
    ArchiveInput input(files.OpenArchive("A:\\X.LZH"));
    input.SeekTo(h + 2);
    decoder->Start(input, packed);
    Bytes out;
    while (out.size() < unpacked) {
        const std::size_t most = std::min<std::size_t>(step, unpacked - out.size());
        const auto chunk = decoder->Decode(most);
        EXPECT_LE(chunk.size(), most);
        if (step == kChunkSize) {
            EXPECT_EQ(chunk.size(), most);
        }
        if (chunk.empty()) {
            ADD_FAILURE() << "no bytes at " << out.size();
            break;
        }
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

class DecoderSplitTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DecoderSplitTest, AnySplitIntoCallsGivesTheSameBytes) {
    const Bytes whole = DecodeFirstMember(GetParam(), kChunkSize);
    ASSERT_GT(whole.size(), 4099u);
    for (const std::size_t step :
         {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{4099}, kChunkSize - 1}) {
        EXPECT_EQ(DecodeFirstMember(GetParam(), step), whole) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecoderSplitTest,
                         ::testing::Values("crafted_window.lzh", "crafted_lh4.lzh"));

}  // namespace
}  // namespace lha::testing
