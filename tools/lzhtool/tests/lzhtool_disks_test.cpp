// The archive tool over a disk set: a chain that mkdisks cut across two or three floppy images
// (or disk folders) is listed, tested and extracted when the disks are named with --disk; a
// later piece given alone, a missing disk, disks out of order and a disk of another set are
// each refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "testkit/temp_folder.h"
#include "tools/lzhtool/lzhtool.h"

namespace lzhtool {
namespace {

namespace fs = std::filesystem;
// True when the folders `got` and `want` hold the same files (by relative path), byte for byte.
::testing::AssertionResult SameFiles(const fs::path& got, const fs::path& want) {
    std::size_t wanted = 0;
    for (const auto& e : fs::recursive_directory_iterator(want)) {
        if (!e.is_regular_file()) continue;
        ++wanted;
        const fs::path there = got / fs::relative(e.path(), want);
        if (testkit::TempFolder::Read(there) != testkit::TempFolder::Read(e.path()))
            return ::testing::AssertionFailure() << there << " differs from " << e.path();
    }
    std::size_t present = 0;
    for (const auto& e : fs::recursive_directory_iterator(got)) present += e.is_regular_file();
    if (present != wanted)
        return ::testing::AssertionFailure()
               << got << " holds " << present << " files, not " << wanted;
    return ::testing::AssertionSuccess();
}

std::string Random(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(random() >> 24);
    return out;
}

std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "notes line " + std::to_string(i) + "\r\n";
    return text;
}

// The products: random data does not shrink, so the packed DATA folder is cut into a chain
// over 360K disks (its first piece on disk 1 beside the program). "other" is of the same shape
// with other sizes: its pieces bear the same names as those of "three".
struct Product {
    const char* name;
    std::size_t big1;
    std::size_t big2;
    int disks;  // the disks mkdisks writes for it
};
constexpr Product kProducts[] = {
    {"two", 500000, 0, 2},
    {"three", 400000, 300000, 3},
    {"other", 350000, 330000, 3},
};

const char kScript[] =
    "[Allgemein]\r\n"
    "FensterTitel=Sample\r\n"
    "\r\n"
    "[Installation]\r\n"
    "AnzahlDisks=0\r\n"
    "Zielverzeichnis=C:\\SAMPLE\r\n";

class LzhToolDisks : public ::testing::Test {
  protected:
    // The product `name` and its disk sets, built once a test: NAME/DISKn.IMG and
    // NAME-folders/DISKn.
    const Product& Made(const std::string& name) {
        const Product* product = nullptr;
        for (const Product& p : kProducts) {
            if (p.name == name) product = &p;
        }
        if (product == nullptr || fs::exists(temp / name)) return *product;
        const fs::path source = temp / ("product-" + name);
        temp.File("product-" + name + "/SAMPLE.EXE", Random(6000, 1));
        temp.File("product-" + name + "/DATA/BIG1.DAT", Random(product->big1, 2));
        if (product->big2 > 0)
            temp.File("product-" + name + "/DATA/BIG2.DAT", Random(product->big2, 3));
        temp.File("product-" + name + "/DATA/NOTES.TXT", Lines(2000));
        temp.File("INSTALL.INI", kScript);
        for (const bool images : {true, false}) {
            const std::string output = name + (images ? "" : "-folders");
            const std::string command = std::string(MKDISKS_BINARY) + " --size 360K --pack DATA " +
                                        (images ? "--images '" : "'") + source.string() + "' '" +
                                        (temp / "INSTALL.INI").string() + "' '" +
                                        (temp / output).string() + "' >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
        EXPECT_TRUE(fs::exists(temp / name / ("DISK" + std::to_string(product->disks) + ".IMG")));
        EXPECT_FALSE(
            fs::exists(temp / name / ("DISK" + std::to_string(product->disks + 1) + ".IMG")));
        return *product;
    }

    // Runs lzhtool with `args`, in which "@" stands for the test's folder.
    int Run(std::vector<std::string> args) {
        for (std::string& a : args) {
            if (const auto at = a.find('@'); at != std::string::npos)
                a.replace(at, 1, temp.path().string());
        }
        out.str("");
        err.str("");
        return RunLzhTool(args, out, err);
    }

    // The listing of the whole archive: its pieces gathered in one host folder, as the
    // installer gathers them.
    std::string WholeListing(const Product& product) {
        const fs::path gathered = temp / (std::string(product.name) + "-whole");
        fs::create_directories(gathered);
        for (int d = 1; d <= product.disks; ++d) {
            const fs::path data = temp / (std::string(product.name) + "-folders") /
                                  ("DISK" + std::to_string(d)) / "DATA";
            for (const auto& e : fs::directory_iterator(data))
                fs::copy_file(e.path(), gathered / e.path().filename());
        }
        EXPECT_EQ(Run({"l", (gathered / "DATA.LZH").string()}), kAllFine) << err.str();
        return out.str();
    }

    testkit::TempFolder temp;
    std::ostringstream out;
    std::ostringstream err;
};

// A chain over its disks, named as images or as folders: l lists what the whole archive lists,
// t finds every member sound, x writes the product's files byte for byte.
struct WholeCase {
    const char* what;
    const char* product;
    std::vector<std::string> args;  // after the command; "@" is the test's folder
};

void PrintTo(const WholeCase& c, std::ostream* out) {
    *out << c.what;
}

class ChainOverDisks : public LzhToolDisks, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(ChainOverDisks, ListsTestsAndExtractsTheWholeArchive) {
    const WholeCase& c = GetParam();
    const Product& product = Made(c.product);
    const std::string whole = WholeListing(product);

    std::vector<std::string> args = {"l"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(Run(args), kAllFine) << err.str();
    EXPECT_EQ(out.str(), whole);
    EXPECT_EQ(err.str(), "");

    args[0] = "t";
    ASSERT_EQ(Run(args), kAllFine) << err.str();
    EXPECT_NE(out.str().find(product.big2 > 0 ? ": 3 member(s) OK" : ": 2 member(s) OK"),
              std::string::npos)
        << out.str();

    args[0] = "x";
    args.insert(args.begin() + 2, (temp / "unpacked").string());
    ASSERT_EQ(Run(args), kAllFine) << err.str();
    EXPECT_TRUE(
        SameFiles(temp / "unpacked", temp / ("product-" + std::string(c.product)) / "DATA"));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ChainOverDisks,
    ::testing::Values(WholeCase{"TwoImages",
                                "two",
                                {"@/two/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/two/DISK2.IMG"}},
                      WholeCase{"ThreeImages",
                                "three",
                                {"@/three/DISK1.IMG::data/data.lzh", "--disk", "@/three/DISK2.IMG",
                                 "--disk", "@/three/DISK3.IMG"}},
                      WholeCase{"ThreeFolders",
                                "three",
                                {"@/three-folders/DISK1/DATA/DATA.LZH", "--disk",
                                 "@/three-folders/DISK2", "--disk", "@/three-folders/DISK3"}}),
    [](const auto& test) { return std::string(test.param.what); });

// What is refused, with status 2, before anything is listed: each message names what it wants.
struct RefusedCase {
    const char* what;
    std::vector<const char*> products;
    std::vector<std::string> args;  // after "l"
    std::vector<const char*> says;  // parts of the message
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.what;
}

class RefusedChain : public LzhToolDisks, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedChain, SaysWhatIsWrongAndListsNothing) {
    const RefusedCase& c = GetParam();
    for (const char* product : c.products) Made(product);
    std::vector<std::string> args = {"l"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Run(args), kFatal) << out.str();
    for (std::string part : c.says) {
        if (const auto at = part.find('@'); at != std::string::npos)
            part.replace(at, 1, temp.path().string());
        EXPECT_NE(err.str().find(part), std::string::npos) << part << "\nin: " << err.str();
    }
    EXPECT_EQ(err.str().find("damaged"), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("member(s)"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Sets, RefusedChain,
    ::testing::Values(
        RefusedCase{"NoDiskGiven",
                    {"three"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH"},
                    {"piece DATA.0 of split archive", "(its piece 2) is missing",
                     "name that disk with --disk"}},
        RefusedCase{"LastDiskMissing",
                    {"three"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/three/DISK2.IMG"},
                    {"piece DATA.2 of split archive", "(its piece 4) is missing",
                     "no disk after it was given"}},
        RefusedCase{"LaterPieceOnAnImage",
                    {"three"},
                    {"@/three/DISK2.IMG::DATA\\DATA.0"},
                    {"@/three/DISK2.IMG::DATA\\DATA.0 is piece 2 of a chain",
                     "give the chain's first piece", "such as DATA.LZH", "--disk"}},
        RefusedCase{"LaterPieceWithTheDisksAfterIt",
                    {"three"},
                    {"@/three/DISK2.IMG::DATA\\DATA.1", "--disk", "@/three/DISK3.IMG"},
                    {"is piece 3 of a chain"}},
        RefusedCase{"LaterPieceAsAHostFile",
                    {"three"},
                    {"@/three-folders/DISK3/DATA/DATA.2"},
                    {"DATA.2 is piece 4 of a chain", "@/three-folders/DISK3/DATA"}},
        RefusedCase{"DisksOutOfOrder",
                    {"three"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/three/DISK3.IMG", "--disk",
                     "@/three/DISK2.IMG"},
                    {"piece DATA.0 of split archive", "is not on @/three/DISK3.IMG",
                     "but on @/three/DISK2.IMG", "give the disks in the order of the set"}},
        RefusedCase{"ADiskOfAnotherSet",
                    {"three", "other"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/other/DISK2.IMG", "--disk",
                     "@/three/DISK3.IMG"},
                    {"do not join into one archive", "after the member BIG1.DAT",
                     "@/other/DISK2.IMG::DATA\\DATA.0", "of another chain"}},
        RefusedCase{"TheLastDiskOfAnotherSet",
                    {"three", "other"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/three/DISK2.IMG", "--disk",
                     "@/other/DISK3.IMG"},
                    {"do not join into one archive", "runs past the end of piece 4",
                     "@/other/DISK3.IMG::DATA\\DATA.2"}},
        RefusedCase{"ADiskThatHoldsNoPiece",
                    {"two", "three"},
                    {"@/three/DISK1.IMG::DATA\\DATA.LZH", "--disk", "@/two/DISK1.IMG"},
                    {"(its piece 2) is missing", "nor on @/two/DISK1.IMG"}}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace lzhtool
