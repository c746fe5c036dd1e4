// The archive reader's member problems as the installer's texts.
#include <gtest/gtest.h>

#include <string>

#include "installer/engine/archive_messages.h"
#include "installer/resources/installer_resources.h"

namespace {

// Ties one archive problem to its string id, to whether its text takes a %s argument, and to its
// expected English text.
struct ProblemCase {
    lha::MemberProblem problem;
    unsigned id;
    bool takesArgument;  // the member name or the archive path
    const char* english;
};

class ArchiveMessagesTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ArchiveMessagesTest, ProblemShowsItsStringWithItsArgument) {
    const ProblemCase& c = GetParam();
    // Checks that the problem maps to the expected id.
    EXPECT_EQ(installer::engine::MemberProblemStringId(c.problem), c.id);
    const StringTable table = installer::resources::InstallerStringTable();
    // table.at throws when an id is absent, so a missing string fails the test rather than passing
    // with an empty text. The German text sits at the id itself and the English one at id + 100.
    const std::string& german = table.at(c.id);
    const std::string& english = table.at(c.id + 100);
    EXPECT_EQ(english, c.english);
    // Only the German text is checked for %s, and it must contain one exactly when the case says
    // it takes an argument.
    EXPECT_EQ(german.find("%s") != std::string::npos, c.takesArgument) << german;
}

// CannotOpen and CannotOpenArchive take a name; the other two problems stand without one.
INSTANTIATE_TEST_SUITE_P(
    Problems, ArchiveMessagesTest,
    ::testing::Values(ProblemCase{lha::MemberProblem::CannotOpen, 16, true, "Error opening %s !"},
                      ProblemCase{lha::MemberProblem::UnknownMethod, 32, false,
                                  "Unknown compression method !"},
                      ProblemCase{lha::MemberProblem::CrcError, 33, false, "CRC-error !"},
                      ProblemCase{lha::MemberProblem::CannotOpenArchive, 34, true,
                                  "Error opening archive %s !"}));

}  // namespace
