// A disk that is full: for the life of the object no file of this process grows past `bytes`
// (the host's file size limit, with its signal ignored, so a write past it fails with EFBIG as
// one on a full disk fails with ENOSPC). For a killed writer, leave the signal as it is in a
// child (KilledPastLimit).
#pragma once

#include <signal.h>
#include <sys/resource.h>

class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

// In a child process about to die: the first write past `bytes` kills it with SIGXFSZ, as a
// kill at any moment of the write would.
inline void KilledPastLimit(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    rlimit core{};
    ::setrlimit(RLIMIT_CORE, &core);
    ::signal(SIGXFSZ, SIG_DFL);
}
