// The file work of a review: whole files read into a text block, the backup copy, whole files
// written in one step, and the read-only attribute. All on DOS paths of the machine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/user/global_memory.h"

namespace installer::sysconfig {

enum class ReadStatus { kRead, kCannotOpen, kShortRead, kNoMemory };

struct WholeFile {
    ReadStatus status = ReadStatus::kCannotOpen;
    std::size_t length = 0;
    std::optional<platform::GlobalBuffer> text;  // length + 1 bytes, the last a zero, when read
};

// Opens, measures and reads the file in full, then closes it.
WholeFile ReadWholeFile(const std::string& path);

enum class BackupStatus { kWritten, kKept, kCannotCreate, kShortWrite };

// Makes the backup copy `backupPath` of the file at `path` with `bytes`. A backup copy that
// exists already is kept as it is (kKept): it holds the oldest original, which a later run must
// never overwrite with a file it has changed or cut. The copy is written beside under a fresh
// name and takes its name only when complete; one that is not written in full is removed. A
// backup path that names the file itself is refused: writing it would be the file's own
// overwriting, and removing it later would remove the file.
BackupStatus WriteBackup(const std::string& path, const std::string& backupPath, const char* bytes,
                         std::size_t length);

// Makes `bytes` the file's whole content (its new text, or the old one put back): written beside
// the file and put in its place in one step, with the file's mode and attributes, so the file is
// never cut. False, and the file as it was, on failure.
bool WriteWholeFile(const std::string& path, const char* bytes, std::size_t length);

bool IsReadOnlyFile(const std::string& path);
bool SetReadOnly(const std::string& path, bool readOnly);
void RemoveFile(const std::string& path);

}  // namespace installer::sysconfig
