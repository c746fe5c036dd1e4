#include "installer/sysconfig/review_files.h"

#include "installer/script/script_values.h"
#include "installer/sysconfig/change_script.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/win_files.h"

namespace sysconfig {

WholeFile ReadWholeFile(const std::string& path) {
    WholeFile result;
    const HFILE file = _lopen(path.c_str(), OF_READ);
    if (file == HFILE_ERROR) return result;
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
    result.status = read == length ? ReadStatus::kRead : ReadStatus::kShortRead;
    if (result.status != ReadStatus::kRead) result.text.reset();
    return result;
}

BackupStatus WriteBackup(const std::string& path, const std::string& backupPath, const char* bytes,
                         std::size_t length) {
    if (installer::EqualIgnoringAsciiCase(path, backupPath)) return BackupStatus::kCannotCreate;
    const HFILE file = _lcreat(backupPath.c_str(), 0);
    if (file == HFILE_ERROR) return BackupStatus::kCannotCreate;
    const LONG written = _hwrite(file, bytes, static_cast<LONG>(length));
    _lclose(file);
    if (written != static_cast<LONG>(length)) {
        dos::Remove(backupPath);
        return BackupStatus::kShortWrite;
    }
    return BackupStatus::kWritten;
}

void RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    if (dos::Rename(backupPath, path)) return;
    if (!dos::Exists(backupPath)) return;  // nothing to put back: never delete the file for it
    SetReadOnly(path, false);
    dos::Remove(path);
    dos::Rename(backupPath, path);
}

bool IsReadOnlyFile(const std::string& path) {
    const std::optional<unsigned> attributes = dos::GetFileAttr(path);
    return attributes && (*attributes & dos::kAttrReadOnly);
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    const std::optional<unsigned> attributes = dos::GetFileAttr(path);
    if (!attributes) return false;
    const unsigned kept = *attributes & (dos::kAttrHidden | dos::kAttrSystem | dos::kAttrArchive);
    return dos::SetFileAttr(path, kept | (readOnly ? dos::kAttrReadOnly : 0));
}

void RemoveFile(const std::string& path) {
    dos::Remove(path);
}

}  // namespace sysconfig
