/*
 * Maps DOS file attributes and times onto host files and serves the DOS-path calls. Each call
 * resolves the DOS path and fails with file-not-found when the resolved entry does not exist.
 * Entries on a disk image go to the image functions for reading and are refused by the setters;
 * host entries go to the host forms. These combine the owner write bit, the user.DOSATTRIB
 * extended attribute and the modification time, converted through the packed DOS date and time
 * words.
 */
#include "platform/machine/attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/machine/dos_error.h"
#include "platform/machine/host_path.h"
#include "platform/machine/image_drive.h"

namespace dos {
namespace {

constexpr const char* kXattrName = "user.DOSATTRIB";
// Only these three bits are kept in the extended attribute; read-only and directory come from
// stat.
constexpr unsigned kXattrBits = kAttrHidden | kAttrSystem | kAttrArchive;

unsigned StoredBits(const std::filesystem::path& host) {
    char text[32] = {};
    // One byte is held back for the terminator written below, and a missing attribute or an empty
    // value reads as no bits.
    const ssize_t length = ::getxattr(host.c_str(), kXattrName, text, sizeof text - 1);
    if (length <= 0) return 0;
    text[length] = '\0';
    // The text is parsed as hex, so "0x22" gives 0x22, which the mask keeps as hidden plus
    // archive.
    return static_cast<unsigned>(std::strtoul(text, nullptr, 16)) & kXattrBits;
}

// The entry a DOS path names, which must exist.
std::optional<Resolved> Existing(std::string_view path) {
    auto resolved = Resolve(path);
    if (resolved && !resolved->exists) {
        SetLastError(Error::kFileNotFound);
        return std::nullopt;
    }
    return resolved;
}

}  // namespace

DosTime ToDosTime(std::time_t t) {
    std::tm tm{};
    // Times before 1980, or that localtime_r cannot convert, become 1 January 1980 at midnight:
    // date 0x0021 is year 0, month 1, day 1.
    if (::localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) return DosTime{0x0021, 0};
    // Years after 2107 are clamped to the last DOS moment: 0xFF9F is 2107-12-31 and 0xBF7D is
    // 23:59:58.
    if (tm.tm_year > 207) return DosTime{0xFF9F, 0xBF7D};
    // For example, 1995-06-15 14:30:07 gives date (15<<9)|(6<<5)|15 = 0x1ECF and time
    // (14<<11)|(30<<5)|3 = 0x73C3; odd seconds round down.
    return DosTime{
        static_cast<WORD>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday),
        static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2))};
}

std::time_t FromDosTime(DosTime t) {
    std::tm tm{};
    tm.tm_year = (t.date >> 9) + 80;
    tm.tm_mon = ((t.date >> 5) & 0x0F) - 1;
    tm.tm_mday = t.date & 0x1F;
    tm.tm_hour = t.time >> 11;
    tm.tm_min = (t.time >> 5) & 0x3F;
    tm.tm_sec = (t.time & 0x1F) * 2;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

unsigned HostAttributes(const std::filesystem::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return 0;
    unsigned attributes = StoredBits(host);
    // A directory never takes read-only from the write bit; for a file, a missing owner write bit
    // means read-only.
    if (S_ISDIR(st.st_mode))
        attributes |= kAttrDirectory;
    else if ((st.st_mode & S_IWUSR) == 0)
        attributes |= kAttrReadOnly;
    return attributes;
}

bool IsReadOnlyFile(const std::filesystem::path& host) {
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

bool SetHostAttributes(const std::filesystem::path& host, unsigned attributes) {
    // Any bit beyond hidden, system, archive and read-only, such as directory or volume, is
    // refused.
    if ((attributes & ~(kXattrBits | kAttrReadOnly)) != 0) return Fail(Error::kAccessDenied);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return FailFromErrno(errno);
    const unsigned bits = attributes & kXattrBits;
    if (bits != 0) {
        char text[8];
        // The bits fit in two hex digits, so the value is four characters, for example 0x06 for
        // hidden plus system; only those four are stored, with no terminator.
        std::snprintf(text, sizeof text, "0x%02X", bits);
        // ENOTSUP is forgiven only when archive is the sole bit; with hidden or system the call
        // fails.
        if (::setxattr(host.c_str(), kXattrName, text, 4, 0) != 0 &&
            (errno != ENOTSUP || (bits & (kAttrHidden | kAttrSystem)) != 0))
            return FailFromErrno(errno);
    } else if (::removexattr(host.c_str(), kXattrName) != 0 && errno != ENODATA &&
               errno != ENOTSUP) {
        // Removal failed for a reason other than a missing attribute or missing support.
        return FailFromErrno(errno);
    }
    // Read-only applies to files; DOS keeps no such rule for directories.
    if (S_ISREG(st.st_mode)) {
        // Setting read-only clears write for owner, group and others; clearing it restores only
        // the owner's bit, which is the one HostAttributes reads.
        const mode_t mode = (attributes & kAttrReadOnly) != 0
                                ? st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)
                                : st.st_mode | S_IWUSR;
        // chmod runs only when the mode actually changes, and 07777 strips the file type bits from
        // st_mode.
        if (mode != st.st_mode && ::chmod(host.c_str(), mode & 07777) != 0)
            return FailFromErrno(errno);
    }
    return true;
}

std::optional<DosTime> HostTime(const std::filesystem::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        FailFromErrno(errno);
        return std::nullopt;
    }
    return ToDosTime(st.st_mtime);
}

bool SetHostTime(const std::filesystem::path& host, DosTime time) {
    // UTIME_OMIT leaves the access time as it is, while the modification time gets whole seconds
    // from the DOS words, which hold only even seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {FromDosTime(time), 0}};
    if (::utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) return FailFromErrno(errno);
    return true;
}

std::optional<unsigned> GetFileAttr(std::string_view path) {
    const auto resolved = Existing(path);
    if (!resolved) return std::nullopt;
    if (resolved->OnImage()) return ImageAttributes(*resolved);
    return HostAttributes(resolved->host);
}

bool SetFileAttr(std::string_view path, unsigned attributes) {
    const auto resolved = Existing(path);
    // Image entries can be read but not changed, so setters fail with write-protect; an unresolved
    // path returns false without touching the host.
    if (resolved && resolved->OnImage()) return Fail(Error::kWriteProtect);
    return resolved && SetHostAttributes(resolved->host, attributes);
}

std::optional<DosTime> GetFileTime(std::string_view path) {
    const auto resolved = Existing(path);
    if (!resolved) return std::nullopt;
    if (resolved->OnImage()) return ImageTime(*resolved);
    return HostTime(resolved->host);
}

bool SetFileTime(std::string_view path, DosTime time) {
    const auto resolved = Existing(path);
    if (resolved && resolved->OnImage()) return Fail(Error::kWriteProtect);
    return resolved && SetHostTime(resolved->host, time);
}

}  // namespace dos
