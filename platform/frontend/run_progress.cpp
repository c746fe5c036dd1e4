/*
 * Writes a headless run's progress lines and its closing summary. Disk and File each build one
 * line and hand it to Line, which either rewrites the current terminal line or prints a complete
 * line. File also adds to the file and byte totals, which Summary prints with the time since
 * construction and the status's meaning from the map.
 */
#include "platform/frontend/run_progress.h"

#include <cstdio>

#include "platform/base/codepage.h"

namespace frontend {

RunProgress::RunProgress(std::ostream& out, bool overwrite, bool quiet,
                         std::map<int, std::string> meanings)
    : out_(out), overwrite_(overwrite), quiet_(quiet), meanings_(std::move(meanings)) {}

void RunProgress::Line(const std::string& text) {
    if (quiet_) return;
    if (overwrite_) {
        // Back to the start of the line, the text, and the rest of the old line cleared.
        out_ << '\r' << text << "\x1b[K" << std::flush;
        lineOpen_ = true;
    } else {
        out_ << text << '\n' << std::flush;
    }
}

void RunProgress::Disk(char drive, int disk, int count) {
    const std::string text =
        std::string(1, drive) + ": disk " + std::to_string(disk) + " of " + std::to_string(count);
    // A disk reported again prints nothing; only a change shows.
    if (text == lastDisk_) return;
    lastDisk_ = text;
    Line(text);
}

void RunProgress::File(std::string_view path, std::uint64_t bytes) {
    // The totals grow even when quiet, though nothing is printed then.
    ++files_;
    bytes_ += bytes;
    Line(codepage::AnsiToUtf8(path) + "  " + std::to_string(bytes) + " bytes");
}

void RunProgress::Summary(int status) {
    if (quiet_) return;
    // A line left open by rewriting is ended first, so the summary starts on a line of its own.
    if (lineOpen_) out_ << '\n';
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    const auto meaning = meanings_.find(status);
    out_ << files_ << (files_ == 1 ? " file, " : " files, ") << bytes_ << " bytes, " << time
         << "; exit status " << status;
    if (meaning != meanings_.end()) out_ << ": " << meaning->second;
    out_ << '\n' << std::flush;
}

}  // namespace frontend
