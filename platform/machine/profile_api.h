// The profile calls of Windows 3.1. `file` is a DOS path of the current machine; a name without
// drive and directory lies in the Windows folder, as on Windows. The Get calls read the file as
// it is on disk at the moment of the call; the Write calls change only the line concerned and
// keep the rest of the file byte for byte (profile_file.h has the reading and writing rules).
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/win_types.h"

// Copies the value of `key` in `section` (or `def` when the key or the file is missing; a null
// `def` is empty) into `buffer`, cut to size - 1 characters and ended by a zero; returns the
// number of characters copied. A null `key` gives the section's keys, a null `section` the
// section names, each ended by a zero and the list by one more; a list cut to fit the buffer
// ends with two zeros and returns size - 2.
int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buffer,
                            int size, const char* file);
// The unsigned 16-bit value of the decimal digits at the start of the value (0 when it starts
// with anything else, the value modulo 65536 when it is larger), or `def` for a missing key.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
// Sets `key` in `section` (creating the file, the section or the key as needed); a null `value`
// removes the key, a null `key` the whole section. FALSE when the file cannot be written
// (read-only, a missing folder, no such drive) or the names cannot form an entry.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);

// The same on WIN.INI in the machine's Windows folder.
int GetProfileString(const char* section, const char* key, const char* def, char* buffer, int size);
UINT GetProfileInt(const char* section, const char* key, int def);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

namespace platform {

// Called with the file (as the caller named it), the section and the key of every Get call that
// asks for one key (null: nobody); tests learn through it what a program reads of its profiles.
// Returns the previous observer.
using ProfileReadObserver =
    std::function<void(std::string_view file, std::string_view section, std::string_view key)>;
ProfileReadObserver SetProfileReadObserver(ProfileReadObserver observer);

}  // namespace platform
