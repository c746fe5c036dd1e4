// The state of an installation run that the disk walk, the file placement, the overwrite
// question, the reassembly and the archive reader share, and the main dialog paints and decides
// Cancel and Close from. The fields live in the main dialog object (it derives from RunState);
// the flags are program-wide.
#pragma once

#include <string>

#include "installer/engine/run_view.h"
#include "installer/state/program.h"
#include "platform/base/handles.h"
#include "platform/base/win_types.h"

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

// The program-wide flags of the run (InstallRunning, CancelRequested, StopRequested,
// FollowUpStarted, CurrentDiskCopy, TargetDirectoryCopy) are in installer/state/program.h.

// The value the total bar is sent: BytesInstalled * 100 / BytesExpected in double precision, both
// taken as unsigned 32-bit numbers, capped at 100, then its integer part plus 1.
WORD TotalBarValue(DWORD bytesInstalled, LONG bytesExpected);
// Shows TotalBarValue of `state` on the total bar of `view`.
void UpdateTotalBar(installer::RunView& view, const RunState& state);

// Records that something of the installation was passed over after its message; the end of the
// run then reports the installation as not completed.
void RecordNotInstalled(RunState& state);

// Puts the program-wide flags back to their initial values (a new program run in the process).
void ResetRunFlags();
