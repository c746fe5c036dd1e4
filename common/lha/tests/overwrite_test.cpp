// The overwrite question for members that already exist in the destination.
#include <gtest/gtest.h>

#include "common/lha/tests/reader_fixture.h"

namespace lha::testing {
namespace {

using Strings = std::vector<std::string>;

// Each test starts with a read-only "old" small.txt in the destination and asking turned on;
// report.answers supplies the replies in turn.
class OverwriteTest : public ReaderTest {
  protected:
    void SetUp() override {
        report.askForOverwrite = true;
        files.files[Out("small.txt")] = MemoryFile{.data = {'o', 'l', 'd'}, .readOnly = true};
    }
};

TEST_F(OverwriteTest, NoKeepsTheFileAndGoesOn) {
    report.answers = {Answer::No};
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    // The question carries the output path, the member's name and 21, the unpacked size of
    // small.txt.
    EXPECT_EQ(report.Only("ask"), Strings{"C:\\DEST\\small.txt|A:\\small.txt|21"});
    EXPECT_EQ(files.Text(Out("small.txt")), "old");
    EXPECT_TRUE(files.files[Out("small.txt")].readOnly);
    // empty.dat comes after small.txt, so its presence shows that extraction went on.
    EXPECT_EQ(files.files.count(Out("empty.dat")), 1u);
    EXPECT_TRUE(report.Only("message").empty());
}

TEST_F(OverwriteTest, YesClearsReadOnlyAndReplaces) {
    report.answers = {Answer::Yes};
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    EXPECT_EQ(files.Text(Out("small.txt")), "Hello, floppy world!\n");
    // Yes must clear the read-only attribute before the file can be recreated.
    EXPECT_FALSE(files.files[Out("small.txt")].readOnly);
}

TEST_F(OverwriteTest, CancelSkipsTheMemberAndEndsTheExtraction) {
    report.answers = {Answer::Cancel};
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Stopped);
    EXPECT_EQ(files.Text(Out("small.txt")), "old");
    // No empty.dat shows that no later member was reached.
    EXPECT_EQ(files.files.count(Out("empty.dat")), 0u);
    // The bar was set to 0 for the cancelled member and not moved again.
    EXPECT_EQ(report.Only("percent").back(), "0");
}

TEST_F(OverwriteTest, WithoutTheSettingReadOnlyFileIsReplacedWithoutAQuestion) {
    // Overrides the setting made in SetUp.
    report.askForOverwrite = false;
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("ask").empty());
    EXPECT_EQ(files.Text(Out("small.txt")), "Hello, floppy world!\n");
}

TEST_F(OverwriteTest, HiddenFileIsNotFoundAndCannotBeCreated) {
    files.files[Out("small.txt")].hidden = true;
    ASSERT_EQ(Extract("jlha_level1.lzh"), ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("ask").empty());
    // ExistsNormalFile treats the hidden file as absent, so no question is asked; CreateOutput
    // then refuses it, giving message 16 with the name.
    EXPECT_EQ(report.Only("message"), Strings{"16:small.txt"});
    EXPECT_EQ(files.Text(Out("small.txt")), "old");
}

}  // namespace
}  // namespace lha::testing
