// The usage lines the programs print and the synopses of the README name the same options: each
// program's `--help` is run, the README is read, and neither is copied here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string ReadReadme() {
    std::ifstream in(std::filesystem::path(KIT_SOURCE_DIR) / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The README's section that begins with the line `heading`, up to the next "## " heading.
std::string Section(const std::string& readme, const std::string& heading) {
    const std::size_t start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const std::size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The first synopsis of a section: the indented lines from the one that starts with the
// program's name up to the next line that is not indented.
std::string Synopsis(const std::string& section, const std::string& program) {
    std::istringstream lines(section);
    std::string line, synopsis;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!inside && line.starts_with("    " + program + " ")) inside = true;
        if (!inside) continue;
        if (!line.starts_with("    ")) break;
        synopsis += line + "\n";
    }
    return synopsis;
}

// The program's output for `arguments` (standard output) and its exit status; run in `folder`
// when one is given.
std::pair<int, std::string> RunProgram(const std::string& program, const std::string& arguments,
                                       const std::filesystem::path& folder = {}) {
    const std::string command = (folder.empty() ? "" : "cd '" + folder.string() + "' && ") +
                                std::string(KIT_BINARY_DIR) + "/bin/" + program + " " + arguments +
                                " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pipe == nullptr ? -1 : ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The usage lines at the start of `--help`: up to the first empty line.
std::string UsageLines(const std::string& help) {
    const std::size_t end = help.find("\n\n");
    return help.substr(0, end);
}

std::set<std::string> LongOptions(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

struct Program {
    const char* name;
    const char* heading;  // the README section that shows its synopsis
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

class UsageLineTest : public ::testing::TestWithParam<Program> {};

TEST_P(UsageLineTest, NamesTheOptionsOfTheReadme) {
    const Program& p = GetParam();
    const std::string synopsis = Synopsis(Section(ReadReadme(), p.heading), p.name);
    ASSERT_FALSE(synopsis.empty()) << "no synopsis of " << p.name << " under " << p.heading;
    const auto [status, help] = RunProgram(p.name, "--help");
    ASSERT_EQ(status, 0) << help;
    const std::string usage = UsageLines(help);
    ASSERT_TRUE(usage.starts_with(std::string("usage: ") + p.name)) << help;
    EXPECT_EQ(LongOptions(usage), LongOptions(synopsis)) << "usage:\n"
                                                         << usage << "\nREADME:\n"
                                                         << synopsis;
}

// Each group of options has one heading in the help text.
TEST_P(UsageLineTest, EachHeadingOnce) {
    const auto [status, help] = RunProgram(GetParam().name, "--help");
    ASSERT_EQ(status, 0);
    std::set<std::string> seen;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.back() != ':' || line.front() == ' ') continue;
        const std::string word = line.substr(0, line.find(' '));
        EXPECT_TRUE(seen.insert(word.back() == ':' ? word.substr(0, word.size() - 1) : word).second)
            << "heading \"" << line << "\" repeats \"" << word << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, UsageLineTest,
    ::testing::Values(Program{"tessaro", "## TESSARO: installing from a set of disks"},
                      Program{"plover", "## PLOVER: adding items to a Program Manager group"},
                      Program{"grplist", "## grplist: the groups of a machine"},
                      Program{"lzhtool", "## lzhtool: listing, testing and extracting archives"},
                      Program{"mkdisks", "## mkdisks: building a disk set"}),
    [](const auto& test) { return std::string(test.param.name); });

// VOLSPLIT's usage states the smallest volume size the README gives, and that size is the one
// the tool takes: one byte less is refused with the usage text.
TEST(VolsplitUsage, GivesTheReadmesSmallestVolume) {
    const std::string section =
        Section(ReadReadme(), "## VOLSPLIT: preparing installation volumes");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(section, found, std::regex("at least ([0-9]+)"))) << section;
    const long smallest = std::stol(found[1]);
    const auto [status, usage] = RunProgram("volsplit", "");
    EXPECT_EQ(status, 2);
    EXPECT_NE(usage.find(std::to_string(smallest)), std::string::npos) << usage;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("volsplit_usage_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "IN.LZH", std::ios::binary) << std::string(3000, 'x');
    EXPECT_EQ(RunProgram("volsplit", "IN.LZH OUT.LZH -v" + std::to_string(smallest - 1), dir).first,
              2);
    EXPECT_FALSE(std::filesystem::exists(dir / "OUT.LZH"));
    EXPECT_EQ(RunProgram("volsplit", "IN.LZH OUT.LZH -v" + std::to_string(smallest), dir).first, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "OUT.0"));
    std::filesystem::remove_all(dir);
}

}  // namespace
