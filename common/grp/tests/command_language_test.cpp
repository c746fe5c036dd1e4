/*
 * Checks the bracketed command language in both directions. Text is either split into commands
 * with their arguments or refused whole with a non-empty message. The command builders produce
 * text that the parser reads back into the same arguments.
 */
#include "common/grp/command_language.h"

#include <gtest/gtest.h>

namespace {

using grp::Command;

TEST(CommandLanguage, BlocksSplitIntoCommandsAndArguments) {
    struct Case {
        const char* text;
        std::vector<Command> expected;
    };
    // Each case pins one parsing rule. Empty arguments between commas are kept. Quotes keep
    // commas, brackets and spaces. Unquoted arguments lose their outer spaces but keep inner
    // spaces and balanced parentheses. "()" gives no arguments, while a quoted empty string gives
    // one empty argument. Empty text gives no commands.
    const Case cases[] = {
        {"[CreateGroup(Tools)]", {{"CreateGroup", {"Tools"}}}},
        {"[CreateGroup(Tools)][ShowGroup(Tools,1)]",
         {{"CreateGroup", {"Tools"}}, {"ShowGroup", {"Tools", "1"}}}},
        {"[AddItem(C:\\APP\\A.EXE,App,,,0,0,)]",
         {{"AddItem", {"C:\\APP\\A.EXE", "App", "", "", "0", "0", ""}}}},
        {"[AddItem(x,\"Editor, big\")]", {{"AddItem", {"x", "Editor, big"}}}},
        {"[AddItem(x,\"a)]b\")]", {{"AddItem", {"x", "a)]b"}}}},
        {"  [ A ( one , two words ) ]\r\n[B]", {{"A", {"one", "two words"}}, {"B", {}}}},
        {"[AddItem(x,\" padded \")]", {{"AddItem", {"x", " padded "}}}},
        {"[AddItem(x,Read me (English))]", {{"AddItem", {"x", "Read me (English)"}}}},
        {"[AddItem(,)]", {{"AddItem", {"", ""}}}},
        {"[ShowGroup()]", {{"ShowGroup", {}}}},
        {"[AddItem(\"\")]", {{"AddItem", {""}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const auto got = grp::ParseCommands(c.text);
        ASSERT_TRUE(got) << c.text << ": " << got.error();
        EXPECT_EQ(*got, c.expected) << c.text;
    }
}

TEST(CommandLanguage, MalformedBlocksAreRefusedWhole) {
    // Each text breaks one rule: a missing opening or closing bracket, an unclosed parenthesis, an
    // empty command name, an unclosed quote, text after or between blocks, an opening bracket
    // inside an argument, or words after the closing parenthesis.
    const char* cases[] = {
        "CreateGroup(Tools)", "[CreateGroup(Tools)", "[CreateGroup(Tools]", "[(Tools)]",
        "[A(\"open)]",        "[A(x)]junk",          "[A(x)][B(y)",         "[A(x[y)]",
        "[A(x) y]",
    };
    for (const char* text : cases) {
        const auto parsed = grp::ParseCommands(text);
        EXPECT_FALSE(parsed) << text;
        EXPECT_FALSE(parsed.error().empty()) << text;
    }
}

TEST(CommandLanguage, CommandsInTheFormatsOfTheProgramManager) {
    EXPECT_EQ(grp::CreateGroupCommand("Spiele"), "[CreateGroup(Spiele)]");
    EXPECT_EQ(grp::AddItemCommand("C:\\APP\\A.EXE", "App", grp::ItemIcon{"C:\\APP\\A.ICO", 2}, 96,
                                  0, "C:\\APP"),
              "[AddItem(C:\\APP\\A.EXE,App,C:\\APP\\A.ICO,2,96,0,C:\\APP)]");
    // Without an icon, both the icon path and its index are written empty, and the empty working
    // directory leaves a trailing comma. That gives "App,,,0,0,".
    EXPECT_EQ(grp::AddItemCommand("C:\\APP\\A.EXE", "App", std::nullopt, 0, 0, ""),
              "[AddItem(C:\\APP\\A.EXE,App,,,0,0,)]");
    EXPECT_EQ(grp::ShowGroupCommand("Spiele", 1), "[ShowGroup(Spiele,1)]");
    // What is built is what the Program Manager reads back.
    const auto parsed =
        grp::ParseCommands(grp::AddItemCommand("C:\\A.EXE", "A", std::nullopt, 5, 6, "C:\\W"));
    ASSERT_TRUE(parsed) << parsed.error();
    // Four empty arguments would also pass a builder that dropped them, so the whole list of seven
    // is compared, including the two empty icon fields.
    EXPECT_EQ(parsed->at(0).arguments,
              (std::vector<std::string>{"C:\\A.EXE", "A", "", "", "5", "6", "C:\\W"}));
}

}  // namespace
