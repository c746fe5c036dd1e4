// What archivers on other systems write and the reader takes as other archive tools do: full
// paths, level-3 headers, -lhd- entries without a name, and (for the archive tool) -lh6- and
// -lh7-. The fixtures come from make_real_archive_fixtures.py and make_wide_window_fixtures.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/lha/tests/reader_fixture.h"

namespace lha::testing {
namespace {

using Strings = std::vector<std::string>;

std::string Source(const std::string& name) {
    const Bytes bytes = ReadFixture("src/" + name);
    return std::string(bytes.begin(), bytes.end());
}

const ReaderOptions kTool{.extendedHeaderNames = true,
                          .makeDirectories = true,
                          .maxPathLength = 4096,
                          .methods = MethodSet::kAll};

class RealArchives : public ReaderTest {
  protected:
    void SetUp() override {
        // Levels 2 and 3 store Unix times; the fixtures hold 14:07:30 UTC.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// A drive and leading separators are taken off and the member goes below the destination; ".."
// is still refused as MemberProblem::CannotOpen, in the installer as in the tool.
TEST_F(RealArchives, FullPathsGoBelowTheDestination) {
    for (const bool tool : {false, true}) {
        files = MemoryFiles{};
        files.directories = {"C:\\DEST"};
        report.events.clear();
        ASSERT_EQ(Extract("real_rooted_names.lzh", tool ? kTool : ReaderOptions{}),
                  ExtractOutcome::Completed);
        const std::pair<const char*, const char*> written[] = {
            {"root1.txt", "one\n"},  {"root2.txt", "two\n"},  {"root3.txt", "three\n"},
            {"root4.txt", "four\n"}, {"root5.txt", "five\n"}, {"good.txt", "inside\n"}};
        for (const auto& [name, text] : written) EXPECT_EQ(files.Text(Out(name)), text) << name;
        EXPECT_EQ(files.Text(Out("docs/rooted.txt")), "in docs\n");
        EXPECT_EQ(report.Only("message"), (Strings{"16:../out1.txt", "16:..\\out2.txt"}))
            << (tool ? "tool" : "installer");
        EXPECT_EQ(files.files.size(), 7u);
    }
}

TEST_F(RealArchives, LevelThreeHeadersAreRead) {
    files.directories.insert(Out("docs"));
    ASSERT_EQ(Extract("real_level3.lzh"), ExtractOutcome::Completed);
    EXPECT_TRUE(report.Only("message").empty());
    EXPECT_EQ(files.Text(Out("level3.txt")), "level three\n");
    EXPECT_EQ(files.Text(Out("docs\\text.txt")), Source("text.txt"));
    EXPECT_EQ(files.files[Out("level3.txt")].time, kFixtureTime);
    EXPECT_EQ(files.files[Out("level3.txt")].date, kFixtureDate);

    // Listed with the size of the packed data alone.
    LhaReader reader(files, report, report, kTool);
    Strings listed;
    ASSERT_EQ(reader.ListArchive(kArchive, true,
                                 [&](const LhaMemberHeader& member) {
                                     listed.push_back(member.Name + " " +
                                                      std::to_string(member.HeaderLevel) + " " +
                                                      std::to_string(member.PackedSize));
                                 }),
              ExtractOutcome::Completed);
    EXPECT_EQ(listed, (Strings{"level3.txt 3 12", "docs\\text.txt 3 4773"}));
}

TEST_F(RealArchives, DirectoryEntriesWithoutANameArePassedOver) {
    for (const ReaderOptions& options : {ReaderOptions{}, kTool}) {
        files = MemoryFiles{};
        files.directories = {"C:\\DEST"};
        report.events.clear();
        ASSERT_EQ(Extract("real_empty_dir.lzh", options), ExtractOutcome::Completed);
        EXPECT_TRUE(report.Only("message").empty());
        EXPECT_EQ(files.Text(Out("after.txt")), "after the empty directory entries\n");
        EXPECT_EQ(files.files.size(), 1u);
        EXPECT_EQ(files.directories, (std::set<std::string>{"C:\\DEST"}));
    }
}

// -lh6- and -lh7- reach back beyond -lh5-'s window: the tool decodes them; the installer keeps
// to the methods its disks use and reports them as unknown (MemberProblem::UnknownMethod, then
// CrcError).
TEST_F(RealArchives, WideWindowsForTheToolOnly) {
    for (const char* fixture : {"jlha_lh6.lzh", "jlha_lh7.lzh"}) {
        files = MemoryFiles{};
        files.directories = {"C:\\DEST"};
        report.events.clear();
        ASSERT_EQ(Extract(fixture, kTool), ExtractOutcome::Completed) << fixture;
        EXPECT_TRUE(report.Only("message").empty()) << fixture;
        EXPECT_EQ(files.Text(Out("wide.txt")), Source("wide.txt")) << fixture;

        report.events.clear();
        ASSERT_EQ(Extract(fixture), ExtractOutcome::Completed) << fixture;
        EXPECT_EQ(report.Only("message"), (Strings{"32:", "33:"})) << fixture;
        EXPECT_EQ(files.Text(Out("wide.txt")), "") << fixture;
    }
}

}  // namespace
}  // namespace lha::testing
