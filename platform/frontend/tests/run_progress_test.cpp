// The progress of a headless run as a person reads it: a line for each disk change and each
// file, one line written over on a terminal, the summary with the status's meaning; quiet,
// nothing at all.
#include "platform/frontend/run_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

void ShowARun(frontend::RunProgress& progress) {
    progress.Disk('A', 1, 3);
    progress.File("C:\\APP\\A.EXE", 1000);
    progress.Disk('A', 1, 3);
    progress.File("C:\\APP\\\xC4RGER.TXT", 24);
    progress.Disk('A', 2, 3);
    progress.File("C:\\APP\\B.DAT", 2);
    progress.Summary(4);
}

TEST(RunProgress, OneLineForEachDiskChangeAndEachFileThenTheSummary) {
    std::ostringstream out;
    frontend::RunProgress progress(out, false, false, {{0, "installed"}, {4, "not completed"}});
    ShowARun(progress);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.rfind("bytes, ") + 7),
              "A: disk 1 of 3\n"
              "C:\\APP\\A.EXE  1000 bytes\n"
              "C:\\APP\\\xC3\x84RGER.TXT  24 bytes\n"
              "A: disk 2 of 3\n"
              "C:\\APP\\B.DAT  2 bytes\n"
              "3 files, 1026 bytes, ");
    EXPECT_TRUE(text.ends_with(" s; exit status 4: not completed\n")) << text;
}

TEST(RunProgress, OnATerminalEachLineIsWrittenOverAndTheSummaryStandsBelow) {
    std::ostringstream out;
    frontend::RunProgress progress(out, true, false, {});
    ShowARun(progress);
    const std::string text = out.str();
    EXPECT_EQ(text.find('\n'), text.rfind('\n', text.size() - 2)) << "one line end before the last";
    EXPECT_NE(text.find("\rC:\\APP\\B.DAT  2 bytes\x1b[K\n3 files, 1026 bytes, "),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("; exit status 4\n")) << "a status without a meaning: " << text;
}

TEST(RunProgress, QuietShowsNothing) {
    std::ostringstream out;
    frontend::RunProgress progress(out, false, true, {{4, "not completed"}});
    ShowARun(progress);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
