// File attributes and file times as DOS shows them.
//  - read-only is the host's write permission for the owner (the layer enforces it itself,
//    because the host lets root write anyway);
//  - hidden, system and archive live in the extended attribute user.DOSATTRIB as the text
//    "0xNN", the form file servers use; where the host file system keeps no extended
//    attributes they read as clear, and setting hidden or system fails there (archive, a mere
//    backup hint, is then dropped silently);
//  - date and time are the DOS words of the host's modification time in local time
//    (time = hours * 2048 + minutes * 32 + seconds / 2, date = (year - 1980) * 512 +
//    month * 32 + day), clamped to the years 1980 to 2107.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base/win_types.h"

namespace dos {

inline constexpr unsigned kAttrNormal = 0x00;
inline constexpr unsigned kAttrReadOnly = 0x01;
inline constexpr unsigned kAttrHidden = 0x02;
inline constexpr unsigned kAttrSystem = 0x04;
inline constexpr unsigned kAttrVolume = 0x08;
inline constexpr unsigned kAttrDirectory = 0x10;
inline constexpr unsigned kAttrArchive = 0x20;

struct DosTime {
    WORD date = 0;
    WORD time = 0;
};
DosTime ToDosTime(std::time_t t);
std::time_t FromDosTime(DosTime t);

// DOS-path services (the last error is set on failure).
std::optional<unsigned> GetFileAttr(std::string_view path);
// Sets read-only, hidden, system and archive; the directory and volume bits cannot be set.
bool SetFileAttr(std::string_view path, unsigned attributes);
std::optional<DosTime> GetFileTime(std::string_view path);
bool SetFileTime(std::string_view path, DosTime time);

// Host-level forms for the other services of the layer.
unsigned HostAttributes(const std::filesystem::path& host);
bool SetHostAttributes(const std::filesystem::path& host, unsigned attributes);
// A regular file without write permission: DOS programs may not write, truncate or delete it.
bool IsReadOnlyFile(const std::filesystem::path& host);
std::optional<DosTime> HostTime(const std::filesystem::path& host);
bool SetHostTime(const std::filesystem::path& host, DosTime time);

}  // namespace dos
