// The fields of an installation run that the disk walk, the file placement, the overwrite
// question, the reassembly and the archive reader share, and the main dialog paints and decides
// Cancel and Close from. They are a part of the run's session (install_session.h).
#pragma once

#include <string>

#include "platform/base/win_types.h"

namespace installer {

inline constexpr int kTargetDirectoryMax = 298;
inline constexpr int kInstallerDirectoryMax = 199;

struct RunState {
    UINT SourceDrive = 0;              // drive of the installer program, 0 = A
    UINT CurrentDisk = 1;              // disk being read, from 1
    UINT DirectoryDepth = 1;           // 1 = the disk's root
    std::string TargetDirectory;       // at most kTargetDirectoryMax characters
    std::string InstallerDirectory;    // no trailing backslash, at most kInstallerDirectoryMax
    std::string SavedTargetDirectory;  // copy taken before each file
    LONG BytesExpected = 0;            // denominator of the total bar
    DWORD FreeBytes = 0;
    DWORD BytesInstalled = 0;  // numerator of the total bar
    BOOL RunAborted = FALSE;
    BOOL Decompressing = FALSE;
    // Something of the installation (a file, a directory, an archive or a member of one) was
    // passed over after its message: the run can no longer say that it installed everything.
    BOOL SomethingNotInstalled = FALSE;
};

}  // namespace installer
