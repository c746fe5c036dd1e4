/*
 * Implements the Windows 3.1 profile calls over the machine's DOS paths. Each Get call resolves
 * the path, loads and parses the whole profile afresh, and copies either one value or a
 * zero-separated name list into the caller's buffer. Each Write call loads the host file, changes
 * one entry and saves the whole text back. A bare file name is placed in the machine's Windows
 * folder first, and a profile on a disk image can be read but not written. The WIN.INI variants
 * forward with that name, and a process-wide observer is told of every read that names both a
 * section and a key.
 */
#include "platform/machine/profile_api.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/profile_file.h"
#include "platform/machine/attributes.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/pending_file.h"

namespace {

constexpr const char* kWinIni = "WIN.INI";

// The DOS path of a profile: a bare name lies in the Windows folder.
std::string ProfilePath(const char* file) {
    const dos::PathParts parts = dos::SplitPath(file);
    // A name with neither drive nor directory, such as "APP.INI", becomes the Windows folder plus
    // "\APP.INI". "C:APP.INI" and "SUB\APP.INI" pass through unchanged.
    if (parts.drive.empty() && parts.dir.empty())
        return platform::CurrentMachine().windowsDirectory + "\\" + file;
    return file;
}

// A profile on a disk image is read through a DOS handle; one that cannot be read is missing.
profile::ProfileFile LoadFromImage(const std::string& path) {
    dos::File file = dos::File::OpenExisting(path, dos::kOpenRead);
    std::string text;
    char chunk[4096];
    long n = 0;
    // Reads 4096-byte chunks until Read returns 0 at the end or a negative value on error. A file
    // that failed to open skips the loop entirely.
    while (file && (n = dos::Read(file.handle(), chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(n));
    // A failed open or a read error yields an empty profile, so lookups fall back to their
    // defaults instead of parsing partial text.
    if (!file || n < 0) return profile::ProfileFile{};
    return profile::ProfileFile::Parse(text);
}

profile::ProfileFile LoadProfile(const char* file) {
    if (file == nullptr) return profile::ProfileFile{};
    const std::string path = ProfilePath(file);
    const auto resolved = dos::Resolve(path);
    // A path that cannot be resolved, or a file that does not exist, also reads as an empty
    // profile.
    if (!resolved || !resolved->exists) return profile::ProfileFile{};
    if (resolved->OnImage()) return LoadFromImage(path);
    return profile::ProfileFile::Load(resolved->host);
}

int CopyText(const std::string& text, char* buffer, int size) {
    // Callers guarantee size >= 1. For example, "hello" with size 4 copies "hel", adds the zero
    // and returns 3.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// Names each ended by a zero, the list by one more zero.
int CopyList(const std::vector<std::string>& names, char* buffer, int size) {
    const auto room = static_cast<std::size_t>(size);
    std::size_t used = 0;
    for (const std::string& name : names) {
        // The + 2 reserves this name's zero and the list's closing zero. With names "A" and "BC"
        // and size 6, "A\0BC\0" fits, the final zero goes at offset 5, and 5 is returned. With
        // size 5, "BC" does not fit: only "B" is copied at offset 2, zeros go at 3 and 4, and 3 is
        // returned.
        if (used + name.size() + 2 > room) {
            // Cut: fill what fits, then end with two zeros as Windows does.
            if (room < 2) {
                buffer[0] = '\0';
                return 0;
            }
            const std::size_t n = std::min(name.size(), room - 2 - used);
            std::memcpy(buffer + used, name.data(), n);
            buffer[room - 2] = '\0';
            buffer[room - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buffer + used, name.c_str(), name.size() + 1);
        used += name.size() + 1;
    }
    // An empty list leaves a single zero and returns 0.
    buffer[used] = '\0';
    return static_cast<int>(used);
}

// Writes the whole profile beside the old file and puts it in its place only when complete, so
// a full disk or a killed program never leaves the file cut; it keeps its mode and attributes.
bool SaveProfile(const std::string& path, const profile::ProfileFile& profile) {
    return dos::ReplaceWholeFile(path, profile.Text());
}

void NotifyRead(const char* file, const char* section, const char* key) {
    const platform::ProfileReadObserver& observer =
        platform::ProcessMachineState().profileReadObserver;
    // The observer is only called when one is set and both names are given. A null file is
    // reported as empty text.
    if (observer && section != nullptr && key != nullptr)
        observer(file != nullptr ? file : "", section, key);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer,
                            int size, const char* file) {
    // Nothing is written for a null buffer or a size of zero or less.
    if (buffer == nullptr || size <= 0) return 0;
    // The read is reported before loading, so reads of missing files are reported too.
    NotifyRead(file, section, key);
    const profile::ProfileFile profile = LoadProfile(file);
    if (section == nullptr) return CopyList(profile.SectionNames(), buffer, size);
    if (key == nullptr) return CopyList(profile.Keys(section), buffer, size);
    const auto value = profile.Get(section, key);
    // A missing key copies `def`, and a null `def` copies empty text.
    return CopyText(value ? *value : std::string(def != nullptr ? def : ""), buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
    // Null names return `def` at once, without telling the observer.
    if (section == nullptr || key == nullptr) return static_cast<UINT>(def);
    NotifyRead(file, section, key);
    const auto value = LoadProfile(file).Get(section, key);
    if (!value) return static_cast<UINT>(def);
    UINT number = 0;
    // Takes only the leading digits: "42abc" gives 42, while "-5" and "" give 0. A long number
    // wraps in UINT arithmetic rather than stopping.
    for (const char c : *value) {
        if (c < '0' || c > '9') break;
        number = static_cast<UINT>(number * 10 + static_cast<UINT>(c - '0'));
    }
    return number;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
    if (section == nullptr || file == nullptr) return FALSE;
    const std::string path = ProfilePath(file);
    const auto resolved = dos::Resolve(path);
    if (!resolved) return FALSE;
    // A profile on a disk image is never written; the call fails with a write-protect error.
    if (resolved->OnImage()) return dos::Fail(dos::Error::kWriteProtect);
    // An existing read-only host file is refused before it is read.
    if (resolved->exists && dos::IsReadOnlyFile(resolved->host))
        return dos::Fail(dos::Error::kAccessDenied);
    profile::ProfileFile profile = profile::ProfileFile::Load(resolved->host);
    // A file that is there but cannot be read would be replaced by the one change alone.
    if (!profile.ReadError().empty()) return dos::Fail(dos::Error::kAccessDenied);
    if (key == nullptr || value == nullptr) {
        const bool changed =
            key == nullptr ? profile.RemoveSection(section) : profile.RemoveKey(section, key);
        // Removing a section or key that is not there succeeds without saving, so no file is
        // created by a removal.
        return !changed || SaveProfile(path, profile) ? TRUE : FALSE;
    }
    // When Set refuses the names, the call fails without saving anything.
    if (!profile.Set(section, key, value)) return FALSE;
    return SaveProfile(path, profile) ? TRUE : FALSE;
}

int GetProfileString(const char* section, const char* key, const char* def, char* buffer,
                     int size) {
    return GetPrivateProfileString(section, key, def, buffer, size, kWinIni);
}

UINT GetProfileInt(const char* section, const char* key, int def) {
    return GetPrivateProfileInt(section, key, def, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}

namespace platform {

ProfileReadObserver SetProfileReadObserver(ProfileReadObserver observer) {
    // Swaps the observer in the process state and returns the old one. Passing an empty function
    // stops the notifications.
    return std::exchange(platform::ProcessMachineState().profileReadObserver, std::move(observer));
}

}  // namespace platform
