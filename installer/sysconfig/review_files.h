// The file work of a review: whole files read into a text block, the backup copy, putting a file
// back from it, and the read-only attribute. All on DOS paths of the machine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/user/global_memory.h"

namespace sysconfig {

enum class ReadStatus { kRead, kCannotOpen, kShortRead, kNoMemory };

struct WholeFile {
    ReadStatus status = ReadStatus::kCannotOpen;
    std::size_t length = 0;
    std::optional<platform::GlobalBuffer> text;  // length + 1 bytes, the last a zero, when read
};

// Opens, measures and reads the file in full, then closes it.
WholeFile ReadWholeFile(const std::string& path);

enum class BackupStatus { kWritten, kCannotCreate, kShortWrite };

// Writes `bytes` to `backupPath` (an existing file of that name is replaced). A copy that is not
// written in full is deleted. A backup path that names the file itself is refused: writing it
// would be the file's own overwriting, and removing it later would remove the file.
BackupStatus WriteBackup(const std::string& path, const std::string& backupPath, const char* bytes,
                         std::size_t length);

// Renames the backup copy to the file's name; when that fails because the file is there, makes
// the file writable, deletes it and renames again.
void RestoreFromBackup(const std::string& path, const std::string& backupPath);

bool IsReadOnlyFile(const std::string& path);
bool SetReadOnly(const std::string& path, bool readOnly);
void RemoveFile(const std::string& path);

}  // namespace sysconfig
