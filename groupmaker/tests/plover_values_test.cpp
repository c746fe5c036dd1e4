// PLOVER's values of an item and its command block.
#include "groupmaker/plover_values.h"

#include <gtest/gtest.h>

namespace {

// Elements are not trimmed, and a trailing comma or an index past the end gives an empty string.
TEST(PloverValues, ListElementsEndAtCommasAndUsedUpListsGiveEmptyOnes) {
    EXPECT_EQ(plover::ListElement("a,b,c", 0), "a");
    EXPECT_EQ(plover::ListElement("a,b,c", 2), "c");
    EXPECT_EQ(plover::ListElement("a,b,c", 3), "");
    EXPECT_EQ(plover::ListElement("a, b", 1), " b");
    EXPECT_EQ(plover::ListElement("a,,c", 1), "");
    EXPECT_EQ(plover::ListElement("", 0), "");
    EXPECT_EQ(plover::ListElement("a,", 1), "");
}

// A trailing backslash that is already there is not doubled.
TEST(PloverValues, CommandLineDirectoryEndsWithOneBackslash) {
    EXPECT_EQ(plover::CommandLineDirectory("C:\\APP"), "C:\\APP\\");
    EXPECT_EQ(plover::CommandLineDirectory("C:\\APP\\"), "C:\\APP\\");
    EXPECT_EQ(plover::CommandLineDirectory(""), "\\");
}

// The marker matches in any letter case. A backslash after the marker carries the rest onto the
// command-line directory; anything else after it is dropped. An element that does not start with
// the whole marker is taken relative to PLOVER's directory.
TEST(PloverValues, WorkingDirectoryByTheMarker) {
    struct Case {
        const char* element;
        const char* expected;
    };
    const Case cases[] = {
        {"QUILLET20DIR\\DATA", "C:\\APP\\DATA"},
        {"QUILLET20DIR", "C:\\APP\\"},
        {"quillet20dir\\DATA", "C:\\APP\\DATA"},
        {"Quillet20Dir\\", "C:\\APP\\"},
        {"QUILLET20DIRX", "C:\\APP\\"},  // not followed by a backslash: the directory alone
        {"WORK", "C:\\TOOLS\\WORK"},
        {"", "C:\\TOOLS\\"},
        {"QUILLET2", "C:\\TOOLS\\QUILLET2"},
    };
    for (const Case& c : cases) {
        const plover::Entry e =
            plover::BuildEntry(0, "C:\\TOOLS\\", "C:\\APP\\", "APP.EXE", "App", c.element, 32);
        EXPECT_EQ(e.values.workingDirectory, c.expected) << c.element;
        EXPECT_FALSE(e.passedOver);
    }
}

// Only one name is given, so entries 1 and 2 get "."; the command-line directory "\" is unused
// because no element has the marker.
TEST(PloverValues, EntriesOfShortListsPositionsAndDots) {
    const char* files = "APP.EXE,TOOL.EXE,THIRD.EXE";
    const char* names = "App";
    for (int k = 0; k < 3; ++k) {
        const plover::Entry e = plover::BuildEntry(k, "C:\\TOOLS\\", "\\", files, names, "", 32);
        EXPECT_EQ(e.values.x, (k + 1) * 3 * 32);
        EXPECT_EQ(e.values.title, k == 0 ? "App" : ".");
    }
    const plover::Entry first = plover::BuildEntry(0, "C:\\TOOLS\\", "\\", files, names, "", 32);
    EXPECT_EQ(first.values.commandLine, "C:\\TOOLS\\APP.EXE");
    // The two empty fields after the title stand for the missing icon; the position 96,0 and the
    // working directory follow them.
    EXPECT_EQ(plover::CommandBlock("Werkzeuge", first.values),
              "[CreateGroup(Werkzeuge)][AddItem(C:\\TOOLS\\APP.EXE,App,,,96,0,C:\\TOOLS\\)]"
              "[ShowGroup(Werkzeuge,1)]");
}

TEST(PloverValues, TooLongTitleIsCutTooLongPathsPassTheEntryOver) {
    // 120 characters are cut to kTitleMax (99) with one note, and the entry is still kept.
    const std::string longName(120, 'N');
    const plover::Entry cut = plover::BuildEntry(0, "C:\\", "\\", "A.EXE", longName, "", 32);
    EXPECT_FALSE(cut.passedOver);
    EXPECT_EQ(cut.values.title, std::string(plover::kTitleMax, 'N'));
    ASSERT_EQ(cut.notes.size(), 1u);
    EXPECT_NE(cut.notes[0].find("title cut"), std::string::npos);

    const std::string file(76, 'F');  // "C:\" + 76 = 79 fits, 77 does not
    EXPECT_FALSE(plover::BuildEntry(0, "C:\\", "\\", file, "T", "", 32).passedOver);
    // 80 characters exceed kCommandLineMax, so the entry is passed over and its first note names
    // the command line.
    const plover::Entry longCommand = plover::BuildEntry(0, "C:\\", "\\", file + "F", "T", "", 32);
    EXPECT_TRUE(longCommand.passedOver);
    EXPECT_NE(longCommand.notes.at(0).find("command line"), std::string::npos);

    const std::string dir(62, 'D');  // "C:\" + 62 = 65 fits
    EXPECT_FALSE(plover::BuildEntry(0, "C:\\", "\\", "A", "T", dir, 32).passedOver);
    // 66 characters exceed kWorkingDirectoryMax (65), so the entry is passed over.
    const plover::Entry longDir = plover::BuildEntry(0, "C:\\", "\\", "A", "T", dir + "D", 32);
    EXPECT_TRUE(longDir.passedOver);
    EXPECT_NE(longDir.notes.at(0).find("working directory"), std::string::npos);
}

}  // namespace
