/*
 * Implements the KERNEL file calls by passing each one to the dos:: services of the current
 * machine and turning their negative results into HFILE_ERROR. OpenFile first resolves the name
 * with OpenFilePath and fills the OFSTRUCT with the full path, the fixed-disk flag and any error.
 * It then parses, deletes, creates, opens or only tests the file, as `style` says. GetDriveType
 * answers from the machine's drive table, and OpenFile uses it for the fixed-disk flag.
 */
#include "platform/machine/win_files.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "platform/machine/directory.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/machine.h"

namespace {

// The full DOS path OpenFile uses for `path`: a bare name is looked for in the current
// directory, then the Windows and system folders; the first that holds it wins (the current
// directory when none does).
std::string OpenFilePath(const char* path, bool search) {
    const dos::PathParts parts = dos::SplitPath(path);
    std::string candidate = path;
    // Only a name with neither drive nor directory is searched for, and OpenFile turns the search
    // off for OF_CREATE and OF_PARSE.
    if (search && parts.drive.empty() && parts.dir.empty()) {
        const platform::Machine& machine = platform::CurrentMachine();
        for (const std::string& folder : {machine.windowsDirectory, machine.systemDirectory}) {
            // A name that exists in the current directory stops the search and keeps the bare
            // `path`. For example, "NOTEPAD.EXE" missing there but present in C:\WINDOWS becomes
            // "C:\WINDOWS\NOTEPAD.EXE".
            if (dos::Exists(path)) break;
            const std::string there = folder + "\\" + path;
            if (dos::Exists(there)) {
                candidate = there;
                break;
            }
        }
    }
    // An unparsable candidate is returned as given, and OpenFile then fails on its own parse of
    // it.
    const auto full = dos::ParseFullPath(candidate);
    return full ? full->Text() : candidate;
}

}  // namespace

HFILE _lopen(const char* path, int mode) {
    return dos::Open(path, mode);
}

HFILE _lcreat(const char* path, int attribute) {
    static constexpr unsigned kAttributes[] = {dos::kAttrNormal, dos::kAttrReadOnly,
                                               dos::kAttrHidden, dos::kAttrSystem};
    // Indexes 0 to 3 map the ATTR_* values to DOS attributes; any other value fails before the
    // table is read.
    if (attribute < 0 || attribute > 3) return HFILE_ERROR;
    return dos::Create(path, kAttributes[attribute]);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    const long n = dos::Read(file, buffer, count);
    // A negative result from dos::Read is reported as HFILE_ERROR cast to UINT, and any other
    // result is the byte count.
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    const long n = dos::Write(file, buffer, count);
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hread(HFILE file, void* buffer, LONG count) {
    // Negative counts are rejected here, because the cast to size_t below would turn them into
    // huge sizes.
    if (count < 0) return HFILE_ERROR;
    const long n = dos::Read(file, buffer, static_cast<std::size_t>(count));
    return n < 0 ? HFILE_ERROR : static_cast<LONG>(n);
}

LONG _hwrite(HFILE file, const void* buffer, LONG count) {
    if (count < 0) return HFILE_ERROR;
    const long n = dos::Write(file, buffer, static_cast<std::size_t>(count));
    return n < 0 ? HFILE_ERROR : static_cast<LONG>(n);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    const long position = dos::Seek(file, offset, origin);
    return position < 0 ? HFILE_ERROR : static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
    return dos::Close(file) ? 0 : HFILE_ERROR;
}

HFILE OpenFile(const char* path, OFSTRUCT* info, UINT style) {
    OFSTRUCT local;
    // With a null `info`, a local struct takes the writes, so the code below never needs a null
    // check.
    OFSTRUCT& of = info != nullptr ? *info : local;
    // OF_REOPEN ignores `path` and uses the full path that an earlier call stored in szPathName.
    const std::string given = (style & OF_REOPEN) != 0 ? std::string(of.szPathName) : path;
    const bool create = (style & OF_CREATE) != 0;
    const std::string full = OpenFilePath(given.c_str(), !create && (style & OF_PARSE) == 0);
    of.cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
    const auto parsed = dos::ParseFullPath(full);
    // Subtracting 'A' turns the parsed drive letter into GetDriveType's zero-based number.
    of.fFixedDisk = parsed && GetDriveType(parsed->drive - 'A') == DRIVE_FIXED ? 1 : 0;
    of.nErrCode = 0;
    // The path is cut to fit, at most 127 characters plus the zero, and it is stored even when the
    // call then fails.
    const std::size_t length = std::min(full.size(), sizeof of.szPathName - 1);
    std::memcpy(of.szPathName, full.data(), length);
    of.szPathName[length] = '\0';
    // Copies the error of the last dos call into nErrCode and returns HFILE_ERROR.
    auto failed = [&of]() {
        of.nErrCode = static_cast<UINT>(dos::LastError());
        return HFILE_ERROR;
    };
    if (!parsed) return failed();
    if ((style & OF_PARSE) != 0) return 0;
    if ((style & OF_DELETE) != 0) return dos::Remove(full) ? 1 : failed();
    // Masking with 0x73 keeps only the access bits (0x03) and share bits (0x70), leaving out the
    // action flags.
    const HFILE file = create ? dos::Create(full) : dos::Open(full, style & 0x73);
    if (file == HFILE_ERROR) return failed();
    // OF_EXIST really opens the file, then closes it and returns 1 in place of the handle.
    if ((style & OF_EXIST) != 0) {
        dos::Close(file);
        return 1;
    }
    return file;
}

UINT GetDriveType(int drive) {
    // Numbers outside 0 to 25 give 1, the same as a letter the machine has no drive for.
    if (drive < 0 || drive >= 26) return 1;
    const char letter = static_cast<char>('A' + drive);
    const platform::Machine& machine = platform::CurrentMachine();
    if (!machine.HasDrive(letter)) return 1;
    return machine.IsRemovable(letter) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}
