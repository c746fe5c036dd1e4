#include "tools/lzhtool/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "common/lha/member_name.h"

namespace lzhtool {

namespace fs = std::filesystem;

namespace {

std::tm DosToTm(std::uint16_t time, std::uint16_t date) {
    std::tm fields{};
    fields.tm_sec = (time & 0x1F) * 2;
    fields.tm_min = (time >> 5) & 0x3F;
    fields.tm_hour = time >> 11;
    fields.tm_mday = date & 0x1F;
    fields.tm_mon = ((date >> 5) & 0x0F) - 1;
    fields.tm_year = (date >> 9) + 80;
    fields.tm_isdst = -1;
    return fields;
}

class HostOutput : public lha::OutputFile {
  public:
    HostOutput(int fd, LocalClock& clock, std::string& writeError)
        : fd_(fd), clock_(clock), writeError_(writeError) {}
    ~HostOutput() override {
        if (stamped_) {
            const timespec times[2] = {stamp_, stamp_};
            ::futimens(fd_, times);
        }
        ::close(fd_);
    }
    HostOutput(const HostOutput&) = delete;
    HostOutput& operator=(const HostOutput&) = delete;

    // Written at once, unbuffered: a full disk must fail the chunk that meets it, not a close
    // that nobody checks.
    std::size_t Write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                writeError_ = std::strerror(n < 0 ? errno : ENOSPC);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
    void SetDosDateTime(std::uint16_t time, std::uint16_t date) override {
        stamp_ = timespec{clock_.FromDos(time, date), 0};
        stamped_ = true;
    }

  private:
    int fd_;
    LocalClock& clock_;
    std::string& writeError_;
    timespec stamp_{};
    bool stamped_ = false;
};

// Test mode: the bytes are decoded and checked, then dropped.
class DiscardOutput : public lha::OutputFile {
  public:
    std::size_t Write(std::span<const std::uint8_t> bytes) override { return bytes.size(); }
    void SetDosDateTime(std::uint16_t, std::uint16_t) override {}
};

bool IsRealDirectory(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::time_t LocalClock::FromDos(std::uint16_t time, std::uint16_t date) {
    std::tm fields = DosToTm(time, date);
    // The offset from UTC is the same within an hour of a day; mktime looks the zone up anew
    // on every call, which would cost a file system lookup per member.
    const std::uint32_t key = (static_cast<std::uint32_t>(date) << 5) | (time >> 11);
    auto found = offsets_.find(key);
    if (found == offsets_.end()) {
        std::tm local = fields;
        std::tm utc = fields;
        found = offsets_.emplace(key, timegm(&utc) - std::mktime(&local)).first;
    }
    return timegm(&fields) - found->second;
}

std::optional<std::string> MapOutputPath(const std::string& root, std::string_view readerPath) {
    constexpr std::string_view token = kDestinationToken;
    if (readerPath.size() <= token.size() || readerPath.substr(0, token.size()) != token ||
        readerPath[token.size()] != '\\') {
        return std::nullopt;
    }
    const std::string_view name = readerPath.substr(token.size() + 1);
    // The reader refuses such names already; the tool does not rely on it.
    if (!lha::IsConfinedMemberName(name)) return std::nullopt;
    // Joined as std::filesystem::path's operator/ joins a plain component: a separator unless
    // the path is empty or already ends with one.
    std::string result = root;
    std::size_t start = 0;
    bool any = false;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!result.empty() && result.back() != '/') result += '/';
            result += part;
            any = true;
        }
        start = end + 1;
    }
    if (!any) return std::nullopt;
    return result;
}

HostFiles::HostFiles(ArchiveLayout layout, fs::path root, bool writeFiles)
    : layout_(std::move(layout)), root_(root.native()), writeFiles_(writeFiles) {}

std::unique_ptr<lha::ArchiveSource> HostFiles::OpenArchive(const std::string&) {
    return OpenArchiveStream(layout_);
}

bool HostFiles::ExistsNormalFile(const std::string& path) {
    if (!writeFiles_) return false;
    const auto host = MapOutputPath(root_, path);
    struct stat info {};
    return host && ::lstat(host->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void HostFiles::ClearReadOnly(const std::string& path) {
    const auto host = MapOutputPath(root_, path);
    struct stat info {};
    if (host && ::lstat(host->c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::chmod(host->c_str(), info.st_mode | S_IWUSR);
    }
}

bool HostFiles::MakeParents(const std::string& target) {
    // `target` is the root and plain components joined by single separators, so every
    // separator past the root ends one of the directories between them.
    for (std::size_t slash = target.find('/', root_.size() + 1); slash != std::string::npos;
         slash = target.find('/', slash + 1)) {
        const std::string current = target.substr(0, slash);
        if (knownDirectories_.contains(current)) continue;
        if (!IsRealDirectory(current) &&
            (::mkdir(current.c_str(), 0777) != 0 || !IsRealDirectory(current))) {
            return false;
        }
        knownDirectories_.insert(current);
    }
    return true;
}

std::unique_ptr<lha::OutputFile> HostFiles::CreateOutput(const std::string& path) {
    const auto host = MapOutputPath(root_, path);
    if (!host) return nullptr;
    if (!writeFiles_) return std::make_unique<DiscardOutput>();
    if (!MakeParents(*host)) return nullptr;
    // Never through a symbolic link: a link planted in the destination could point anywhere.
    const int fd =
        ::open(host->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    lastOutput_ = *host;
    writeError_.clear();
    return std::make_unique<HostOutput>(fd, clock_, writeError_);
}

bool HostFiles::MakeDirectory(const std::string& path) {
    // Archivers on Unix store a symbolic link as a directory entry named "link|target"; the
    // tool makes no links, so such an entry is passed over.
    if (path.find('|') != std::string::npos) return true;
    const auto host = MapOutputPath(root_, path);
    if (!host) return false;
    if (!writeFiles_) return true;
    if (!MakeParents(*host)) return false;
    if (IsRealDirectory(*host)) return true;
    return ::mkdir(host->c_str(), 0777) == 0;
}

void HostFiles::DiscardLastOutput() {
    if (lastOutput_) ::unlink(lastOutput_->c_str());
    lastOutput_.reset();
}

}  // namespace lzhtool
