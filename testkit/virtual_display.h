// A virtual X display of a test's own (Xvfb): it picks a free display number itself, and it is
// stopped when the test ends. Programs started on it run in real windows that the test drives
// with xdotool and photographs with ImageMagick, as a person would use them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

namespace testkit {

class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            Stop();
            throw std::runtime_error(
                "Xvfb did not start (is it installed? scripts/install-deps.sh installs it)");
        }
        name_ = ":" + number;
    }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return name_; }

    // Runs a shell command on this display; returns its exit status and, when asked, its
    // standard output.
    int Run(const std::string& command, std::string* out = nullptr) const {
        const std::string full = "DISPLAY=" + name_ + " " + command;
        FILE* pipe = ::popen(full.c_str(), "r");
        if (!pipe) return -1;
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        const int status = ::pclose(pipe);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (out) *out = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    std::string name_;
};

// A program started in the background on a display; killed if it is still running at the end.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::string& display, const std::string& command) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            // The host's X and session-bus libraries keep some memory until the process ends;
            // the headless tests check the program's own memory.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BackgroundProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Waits for the program to end; its exit status, or -1 when it is still running after
    // `seconds`.
    int Wait(int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
    pid_t Pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

}  // namespace testkit
