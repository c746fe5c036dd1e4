// Images written for the disk-set builder read back with our own image reader and with mtools,
// and the space estimate agrees with what the writer uses.
#include "common/fat/fat_image_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/fat/byte_source.h"
#include "common/fat/fat_image.h"

namespace fat {
namespace {

// Byte i is i*seed + seed/3 cut to 8 bits, so samples with different seeds differ.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * seed + seed / 3);
    return out;
}

// The folder lists make the writer create DOCS and DOCS/DEEP; DISKNO.1 has no data. The time and
// attribute of each sample are checked after reading back.
std::vector<FileToWrite> SampleFiles() {
    return {
        {{}, "INSTALL.INI", Pattern(700, 3), 0x6000, 0x3A21, 0x20},
        {{}, "DISKNO.1", {}, 0x6000, 0x3A21, 0x20},
        {{"DOCS"}, "MANUAL.TXT", Pattern(5000, 7), 0x6001, 0x3A21, 0x21},
        {{"DOCS", "DEEP"}, "X.BIN", Pattern(1, 5), 0x6002, 0x3A21, 0x20},
        {{}, "DATA.LZH", Pattern(20000, 11), 0x6003, 0x3A21, 0x20},
    };
}

// Reads the whole file; a missing entry or a short read fails the test, returning an empty or
// partly filled vector.
std::vector<std::uint8_t> ReadBack(FatImage& image, std::vector<std::string> path) {
    const auto entry = image.Lookup(path);
    EXPECT_TRUE(entry.has_value()) << path.back();
    if (!entry) return {};
    std::vector<std::uint8_t> out(entry->size);
    const auto got = image.ReadFile(image.OpenFile(*entry), 0, out);
    EXPECT_EQ(got.value_or(0), out.size());
    return out;
}

TEST(FatImageWriter, EveryFormatReadsBackWithOurReader) {
    for (const FloppyFormat& format : StandardFloppyFormats()) {
        if (format.bytes < 300000) continue;  // 160K and 180K disks are too small for the sample
        const auto bytes = WriteFatImage(format, SampleFiles(), {"DISK1", 0x1234, 0, 0x3A21});
        ASSERT_TRUE(bytes) << format.name << ": " << bytes.error();
        EXPECT_EQ(bytes->size(), format.bytes);
        auto opened = FatImage::Open(MemorySource(*bytes));
        ASSERT_TRUE(opened) << opened.error();
        FatImage* image = opened->get();
        EXPECT_EQ(image->VolumeLabel().value_or(""), "DISK1");
        for (const FileToWrite& f : SampleFiles()) {
            std::vector<std::string> path = f.folders;
            path.push_back(f.name);
            EXPECT_EQ(ReadBack(*image, path), f.data) << format.name << " " << f.name;
            const auto entry = image->Lookup(path);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->time, f.time);
            EXPECT_EQ(entry->attributes, f.attributes);
        }
        // What the writer used is what the estimate said.
        std::vector<FileShape> shapes;
        // The estimate gets the same folders and sizes; its cluster count must equal the clusters
        // the written image uses, counted as total minus free.
        for (const FileToWrite& f : SampleFiles()) shapes.push_back({f.folders, f.data.size()});
        const SpaceUse use = SpaceFor(shapes, image->layout().bytesPerCluster, true);
        EXPECT_EQ(image->FreeClusters(), image->layout().clusterCount - use.clusters)
            << format.name;
    }
}

TEST(FatImageWriter, MtoolsListsTheImage) {
    const auto bytes =
        WriteFatImage(*FloppyFormatByName("720K"), SampleFiles(), {"SAMPLE", 7, 0, 0x3A21});
    ASSERT_TRUE(bytes) << bytes.error();
    // The process id keeps concurrent runs from writing the same file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("fat_writer_" + std::to_string(::getpid()) + ".img");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
    }
    // MTOOLS_SKIP_CHECK=1 tells mtools to skip its geometry checks, and -/ lists subdirectories
    // too.
    const std::string command = "MTOOLS_SKIP_CHECK=1 mdir -/ -i '" + path.string() + "' ::";
    std::string listing;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) listing += buffer;
        EXPECT_EQ(::pclose(pipe), 0) << listing;
    }
    // fsck.vfat -n checks the image without changing it; exit status 0 means it found no errors.
    const std::string fsck = "fsck.vfat -n '" + path.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(fsck.c_str()), 0);
    std::filesystem::remove(path);
    // mdir prints short names as the name padded to eight characters followed by the extension,
    // hence the spaces.
    for (const char* text :
         {"SAMPLE", "INSTALL  INI", "MANUAL   TXT", "X        BIN", "DATA     LZH", "DEEP"}) {
        EXPECT_NE(listing.find(text), std::string::npos) << text << "\n" << listing;
    }
}

TEST(FatImageWriter, RefusesWhatDoesNotFit) {
    std::vector<FileToWrite> files = SampleFiles();
    // 800000 bytes alone exceed the 737280 bytes of a 720K disk.
    files.push_back({{}, "BIG.BIN", Pattern(800000, 1), 0, 0, 0x20});
    const auto refused = WriteFatImage(*FloppyFormatByName("720K"), files, {});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("do not fit"), std::string::npos) << refused.error();
    // 112 root entries on a 720K disk: the label and 111 files fit, one more does not.
    std::vector<FileShape> shapes(111, FileShape{{}, 10});
    const auto layout = ComputeLayout(FloppyFormatByName("720K")->bpb);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(Fits(SpaceFor(shapes, layout->bytesPerCluster, true), *layout));
    shapes.push_back({{}, 10});
    EXPECT_FALSE(Fits(SpaceFor(shapes, layout->bytesPerCluster, true), *layout));
    // A folder of many entries grows by clusters, not by root entries.
    std::vector<FileShape> deep(200, FileShape{{"SUB"}, 10});
    const SpaceUse use = SpaceFor(deep, layout->bytesPerCluster, true);
    EXPECT_EQ(use.rootEntries, 2u);
    // 200 one-cluster files plus SUB's own clusters for 202 slots (the files, '.' and '..'): 6464
    // bytes round up to 7 clusters of 1024, 207 in all; the root holds only the label and SUB.
    EXPECT_EQ(use.clusters, 200u + (202 * 32 + 1023) / 1024);
}

}  // namespace
}  // namespace fat
