// The KERNEL file calls of Windows 3.1 over the DOS services of this folder. Paths are DOS paths
// of the current machine (ANSI bytes).
#pragma once

#include "platform/base/win_types.h"

using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// _lopen and OpenFile access and share modes.
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
// OpenFile actions.
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_VERIFY = 0x0400;
inline constexpr UINT OF_CANCEL = 0x0800;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_PROMPT = 0x2000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

inline constexpr int OFS_MAXPATHNAME = 128;
struct OFSTRUCT {
    BYTE cBytes = 0;
    BYTE fFixedDisk = 0;
    UINT nErrCode = 0;  // DOS error code of a failure
    BYTE reserved[4] = {};
    char szPathName[OFS_MAXPATHNAME] = {};  // full DOS path of the file
};

// _lcreat attributes.
inline constexpr int ATTR_NORMAL = 0;
inline constexpr int ATTR_READONLY = 1;
inline constexpr int ATTR_HIDDEN = 2;
inline constexpr int ATTR_SYSTEM = 3;

HFILE _lopen(const char* path, int mode);
HFILE _lcreat(const char* path, int attribute);
// Bytes read or written, or HFILE_ERROR as UINT (0xFFFF). _lwrite of 0 bytes cuts the file at
// the current position.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _hread(HFILE file, void* buffer, LONG count);
LONG _hwrite(HFILE file, const void* buffer, LONG count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// Opens, creates, tests, deletes or parses a file name as `style` says. A name without drive or
// directory is looked for in the current directory, the Windows folder and the system folder.
// Returns the handle (or 1 for OF_EXIST and OF_DELETE, 0 for OF_PARSE), or HFILE_ERROR with the
// DOS error in `info->nErrCode`. OF_PROMPT, OF_CANCEL and OF_VERIFY are accepted and ignored.
HFILE OpenFile(const char* path, OFSTRUCT* info, UINT style);

inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
// `drive`: 0 = A:. A letter without a drive is type 1; the floppy and drives that show a disk
// image are removable, the rest fixed.
UINT GetDriveType(int drive);
