#include "platform/machine/win_exec.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/machine/machine.h"
#include "platform/machine/win_files.h"
#include "platform/user/frontend.h"

namespace {

constexpr UINT kStarted = 33;
constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;
constexpr UINT kInvalidDrive = 15;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string BareName(std::string_view program) {
    const std::size_t end = program.find_last_of("\\:");
    return std::string(end == std::string_view::npos ? program : program.substr(end + 1));
}

// Starts `argv` on the host without waiting for it, and without leaving a child behind to be
// reaped: an intermediate child starts the program and ends at once. False when it cannot be
// started (the program is missing or not executable).
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execvp(args[0], args.data());
            const int error = errno;
            [[maybe_unused]] const auto n = ::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int error = 0;
    const ssize_t n = ::read(report[0], &error, sizeof error);
    ::close(report[0]);
    return n == 0;  // the pipe closed on exec: the program runs
}

std::filesystem::path RunningProgramFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

// The machine options that describe the current machine to another of our programs.
std::vector<std::string> MachineArguments() {
    const platform::Machine& m = platform::CurrentMachine();
    std::vector<std::string> args;
    if (!m.folder.empty()) args.push_back("--machine=" + m.folder.string());
    for (const auto& [letter, folder] : m.drives)
        args.push_back(std::string("--drive=") + letter + "=" + folder.string());
    for (const auto& disk : m.disks) args.push_back("--disk=" + disk.string());
    return args;
}

UINT Report(std::string_view commandLine, std::string_view how, UINT result) {
    platform::CurrentFrontend().ProgramStarted(commandLine, how, result);
    return result;
}

}  // namespace

UINT WinExec(const char* commandLine, UINT) {
    const std::string line = commandLine ? commandLine : "";
    const std::size_t blank = line.find(' ');
    std::string program = line.substr(0, blank);
    const std::string arguments = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (program.empty()) return Report(line, "not found", kFileNotFound);
    if (BareName(program).find('.') == std::string::npos) program += ".EXE";
    const std::string bare = codepage::AnsiUpper(BareName(program));

    // Windows starts only a program file that is there: the file is looked for first, and only
    // a program found on the machine is mapped to what runs it.
    OFSTRUCT info;
    if (OpenFile(program.c_str(), &info, OF_EXIST) == HFILE_ERROR) {
        // A missing folder or drive is "path not found"; everything else "file not found".
        const UINT error = info.nErrCode == kPathNotFound || info.nErrCode == kInvalidDrive
                               ? kPathNotFound
                               : kFileNotFound;
        return Report(line, "not found", error);
    }

    const platform::Machine& machine = platform::CurrentMachine();
    for (const auto& [key, value] : machine.settings.Entries("Programs")) {
        const std::string name = codepage::AnsiUpper(key);
        const bool byPath = name.find_first_of("\\:") != std::string::npos;
        if (byPath ? name != codepage::AnsiUpper(program) : name != bare) continue;
        std::vector<std::string> argv = Words(value);
        for (std::string& word : Words(arguments)) argv.push_back(codepage::AnsiToUtf8(word));
        return SpawnDetached(argv) ? Report(line, "host", kStarted)
                                   : Report(line, "not found", kFileNotFound);
    }

    if (bare == "PLOVER.EXE") {
        const std::filesystem::path plover = RunningProgramFolder() / "plover";
        std::error_code ec;
        if (std::filesystem::exists(plover, ec)) {
            std::vector<std::string> argv{plover.string()};
            for (std::string& a : MachineArguments()) argv.push_back(std::move(a));
            // PLOVER reads PLOVER.INI from its own folder: it is told where its file was found.
            argv.push_back("--program=" +
                           codepage::AnsiToUtf8(codepage::AnsiUpper(info.szPathName)));
            argv.push_back("--");
            for (std::string& word : Words(arguments)) argv.push_back(codepage::AnsiToUtf8(word));
            if (SpawnDetached(argv)) return Report(line, "plover", kStarted);
        }
    }

    return Report(line, "recorded", kStarted);
}
