// What a headless run shows a person while it goes, on standard output: the disk in the drive
// when it changes and each file the program places, one line each (on a terminal, one line that
// is written over), and at the end a summary: files, bytes, time, the exit status and its
// meaning. Quiet, it shows nothing (errors go to standard error all the same).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace frontend {

class RunProgress {
  public:
    // `meanings`: the program's exit statuses and what each means. `overwrite`: the output is a
    // terminal, where each line replaces the one before.
    RunProgress(std::ostream& out, bool overwrite, bool quiet, std::map<int, std::string> meanings);

    // The floppy drive `drive` holds disk `disk` of `count` (shown when it changed).
    void Disk(char drive, int disk, int count);
    // The program places the file `path` (a DOS path, Windows-1252) of `bytes` bytes.
    void File(std::string_view path, std::uint64_t bytes);
    // The run ended with `status`.
    void Summary(int status);

  private:
    void Line(const std::string& text);

    std::ostream& out_;
    bool overwrite_;
    bool quiet_;
    std::map<int, std::string> meanings_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string lastDisk_;
    std::uint64_t files_ = 0;
    std::uint64_t bytes_ = 0;
    bool lineOpen_ = false;  // on a terminal: a line without its end is on the screen
};

}  // namespace frontend
