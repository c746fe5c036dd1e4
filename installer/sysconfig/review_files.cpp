/*
 * File helpers used by a review. The review reads the whole file, writes the backup, and later
 * writes the whole file back. ReadWholeFile uses the _lopen and _hread calls to fill a global
 * buffer. Backups and whole-file writes go through the dos pending-file helpers, which write
 * beside the target first. The attribute helpers let a read-only file be changed and then
 * restored.
 */
#include "installer/sysconfig/review_files.h"

#include "installer/script/script_values.h"
#include "installer/sysconfig/change_script.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/pending_file.h"
#include "platform/machine/win_files.h"

namespace installer::sysconfig {

WholeFile ReadWholeFile(const std::string& path) {
    WholeFile result;
    const HFILE file = _lopen(path.c_str(), OF_READ);
    // A file that cannot be opened leaves the default status, kCannotOpen.
    if (file == HFILE_ERROR) return result;
    // Seeking to the end (origin 2) measures the file, and origin 0 rewinds it. A negative result
    // means the seek failed and is reported as a short read.
    const LONG length = _llseek(file, 0, 2);
    _llseek(file, 0, 0);
    if (length < 0) {
        _lclose(file);
        result.status = ReadStatus::kShortRead;
        return result;
    }
    result.length = static_cast<std::size_t>(length);
    result.text = platform::GlobalBuffer::Allocate(result.length + 1);
    if (!result.text) {
        _lclose(file);
        result.status = ReadStatus::kNoMemory;
        return result;
    }
    const LONG read = _hread(file, result.text->Data(), length);
    _lclose(file);
    // The text is kept only on kRead, so callers may rely on text being present exactly when the
    // status is kRead.
    result.status = read == length ? ReadStatus::kRead : ReadStatus::kShortRead;
    if (result.status != ReadStatus::kRead) result.text.reset();
    return result;
}

BackupStatus WriteBackup(const std::string& path, const std::string& backupPath, const char* bytes,
                         std::size_t length) {
    // The comparison ignores case. "C:\CONFIG.SYS" with the extension "SYS" gives a backup path of
    // "C:\CONFIG.SYS", which is refused.
    if (script::EqualIgnoringAsciiCase(path, backupPath)) return BackupStatus::kCannotCreate;
    // An existing directory of that name is refused. An existing file is kept without being read
    // or compared.
    if (const std::optional<unsigned> attributes = dos::GetFileAttr(backupPath))
        return (*attributes & dos::kAttrDirectory) != 0 ? BackupStatus::kCannotCreate
                                                        : BackupStatus::kKept;
    dos::PendingFile copy = dos::PendingFile::Beside(backupPath);
    if (!copy) return BackupStatus::kCannotCreate;
    if (dos::Write(copy.handle(), bytes, length) != static_cast<long>(length))
        return BackupStatus::kShortWrite;  // the partial copy goes with `copy`
    if (copy.PlaceNew()) return BackupStatus::kWritten;
    // A file-exists error means another copy took the name first, so it counts as kept. Any other
    // placing error counts as a short write.
    return dos::LastError() == dos::Error::kFileExists ? BackupStatus::kKept
                                                       : BackupStatus::kShortWrite;
}

bool WriteWholeFile(const std::string& path, const char* bytes, std::size_t length) {
    return dos::ReplaceWholeFile(path, std::string_view(bytes, length));
}

bool IsReadOnlyFile(const std::string& path) {
    const std::optional<unsigned> attributes = dos::GetFileAttr(path);
    return attributes && (*attributes & dos::kAttrReadOnly);
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    const std::optional<unsigned> attributes = dos::GetFileAttr(path);
    if (!attributes) return false;
    // Only hidden, system and archive survive, plus read-only when asked. For example, read-only
    // plus archive, cleared, becomes archive alone, and any other bits are dropped.
    const unsigned kept = *attributes & (dos::kAttrHidden | dos::kAttrSystem | dos::kAttrArchive);
    return dos::SetFileAttr(path, kept | (readOnly ? dos::kAttrReadOnly : 0));
}

void RemoveFile(const std::string& path) {
    // The result is ignored, so a missing file and a failed removal both pass silently.
    dos::Remove(path);
}

}  // namespace installer::sysconfig
