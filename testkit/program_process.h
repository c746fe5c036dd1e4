// Programs of the build run as processes of their own, as a person starts them from a shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/temp_folder.h"

namespace testkit {

// The path of the built program `name` (the build's bin folder).
inline std::string BuiltProgram(std::string_view name) {
    return std::string(KIT_BINARY_DIR) + "/bin/" + std::string(name);
}

// The exit status of a shell command (-1 when it did not exit).
inline int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Captured {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out;  // what it wrote to its standard output
};
// Runs a shell command and captures its standard output.
inline Captured Capture(const std::string& command) {
    Captured result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The lines of a text file (a transcript), without their line ends.
inline std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    const std::string text = TempFolder::Read(file);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace testkit
