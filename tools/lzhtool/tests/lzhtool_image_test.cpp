// The archive tool on archives that lie on floppy images: IMAGE::PATH.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/fat/tests/image_tools.h"
#include "common/volume/volume_header.h"
#include "tools/lzhtool/lzhtool.h"

namespace lzhtool {
namespace {

namespace fs = std::filesystem;
using fat::testing_tools::ImageTools;
using Bytes = std::vector<std::uint8_t>;

// Fixture archives and their unpacked sources are read from the source tree, not from the build
// folder.
const fs::path kFixtures = fs::path(KIT_SOURCE_DIR) / "common/lha/tests/fixtures";

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the encoded volume header and then the payload, so the file reads as one piece of a
// chain.
void WriteVolume(const fs::path& path, const volume::VolumeHeader& header, const Bytes& payload) {
    const auto encoded = volume::EncodeVolumeHeader(header);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    out.write(reinterpret_cast<const char*>(payload.data()),
              static_cast<std::streamsize>(payload.size()));
}

fs::path TestFolder() {
    return fs::temp_directory_path() /
           ("lzhtool_image_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
}

class LzhToolImage : public testing::Test {
  protected:
    // Clears whatever an earlier crashed run left behind, then formats a fresh 1440 KB image. The
    // mtools commands name their files relative to base_.
    void SetUp() override {
        fs::remove_all(base_);
        fs::create_directories(base_);
        tools_.Run("mformat -i disk.img -C -f 1440 ::");
    }
    void TearDown() override { fs::remove_all(base_); }
    // Both streams are emptied first, so each check sees only the output of this one call.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return RunLzhTool(args, out_, err_);
    }

    // Declared before image_ and tools_, which are initialized from it in declaration order.
    fs::path base_ = TestFolder();
    std::string image_ = (base_ / "disk.img").string();
    ImageTools tools_{base_};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(LzhToolImage, ArchivesAndSplitChainsOnAnImageExtractAsFromAFolder) {
    const Bytes archive = ReadAll(kFixtures / "jlha_level1.lzh");
    fs::copy_file(kFixtures / "jlha_level1.lzh", base_ / "bare.lzh");
    // Piece k holds bytes k*2000 up to k*2000+2000, cut at the archive's end. The three pieces
    // written below cover only the first 6000 bytes.
    const auto piece = [&](std::size_t k) {
        return Bytes(archive.begin() + static_cast<std::ptrdiff_t>(k * 2000),
                     archive.begin() +
                         static_cast<std::ptrdiff_t>(std::min(archive.size(), k * 2000 + 2000)));
    };
    WriteVolume(base_ / "DATA.LZH", volume::VolumeHeader::Piece("DATA.0"), piece(0));
    WriteVolume(base_ / "DATA.0", volume::VolumeHeader::Piece("DATA.1"), piece(1));
    WriteVolume(base_ / "DATA.1", volume::VolumeHeader::Piece(""), piece(2));
    tools_.Run("mmd -i disk.img ::SUB");
    tools_.Run("mcopy -i disk.img bare.lzh ::");
    tools_.Run("mcopy -i disk.img DATA.LZH DATA.0 DATA.1 ::SUB");
    // Snapshot of the whole image, compared at the end to show that listing, testing and
    // extracting leave it unchanged.
    const Bytes before = ReadAll(image_);

    ASSERT_EQ(Run({"l", image_ + "::BARE.LZH"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("4 member(s)"), std::string::npos) << out_.str();
    // Lower case with backslashes here and capitals with a forward slash below: both must reach
    // the same file in SUB.
    ASSERT_EQ(Run({"t", image_ + "::\\sub\\data.lzh"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("4 member(s) OK"), std::string::npos) << out_.str();
    ASSERT_EQ(Run({"x", image_ + "::SUB/DATA.LZH", (base_ / "out").string()}), 0) << err_.str();
    for (const char* name : {"text.txt", "small.txt", "empty.dat", "docs/readme.txt"})
        EXPECT_EQ(ReadAll(base_ / "out" / name), ReadAll(kFixtures / "src" / name)) << name;
    EXPECT_EQ(ReadAll(image_), before);
}

TEST_F(LzhToolImage, MissingFilesAndDamagedOrForeignImagesEndWithAMessage) {
    EXPECT_EQ(Run({"l", image_ + "::NONE.LZH"}), 2);
    EXPECT_NE(err_.str().find("no such file on the disk image"), std::string::npos) << err_.str();
    // An image path with nothing after the two colons names no file, so it is refused with status
    // 2.
    EXPECT_EQ(Run({"l", image_ + "::"}), 2);
    EXPECT_NE(err_.str().find("names no file"), std::string::npos) << err_.str();
    {
        std::ofstream junk(base_ / "junk.img", std::ios::binary);
        junk << std::string(3000, 'j');
    }
    // A file of 3000 'j' bytes is no FAT image. The message must carry the image's path.
    EXPECT_EQ(Run({"l", (base_ / "junk.img").string() + "::A.LZH"}), 2);
    EXPECT_NE(err_.str().find("junk.img"), std::string::npos) << err_.str();

    // A file whose FAT chain loops: the reader ends with a message, never reads elsewhere.
    fs::copy_file(kFixtures / "jlha_level1.lzh", base_ / "bare.lzh");
    tools_.Run("mcopy -i disk.img bare.lzh ::");
    {
        std::fstream disk(image_, std::ios::in | std::ios::out | std::ios::binary);
        // The first file has clusters 2 onward: 2 -> 3 becomes 2 -> 2 (a loop) in both FATs.
        for (const std::streamoff fat : {512, 512 + 9 * 512}) {
            // FAT12 packs cluster 2's entry into byte 3 and the low nibble of byte 4. Writing 0x02
            // there and keeping byte 4's high nibble, which belongs to cluster 3, leaves cluster 2
            // pointing at itself. The two FATs begin at sector 1 and nine sectors later.
            disk.seekp(fat + 3);
            const char low = 0x02;
            disk.write(&low, 1);
            disk.seekg(fat + 4);
            char high = 0;
            disk.read(&high, 1);
            disk.seekp(fat + 4);
            high = static_cast<char>(high & 0xF0);
            disk.write(&high, 1);
        }
    }
    // The looped chain must end the test with status 2 and some message on the error stream.
    EXPECT_EQ(Run({"t", image_ + "::BARE.LZH"}), 2) << out_.str();
    EXPECT_FALSE(err_.str().empty());
}

}  // namespace
}  // namespace lzhtool
