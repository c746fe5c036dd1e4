// DOS error codes, as the DOS services report them. Every failing call of this folder sets the
// task's last error; callers that need more than success or failure read it with LastError().
#pragma once

namespace dos {

enum class Error : int {
    kNone = 0,
    kInvalidFunction = 1,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kInvalidAccess = 12,
    kInvalidDrive = 15,
    kCurrentDirectory = 16,  // removing the current directory
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kWriteProtect = 19,   // a change to a disk image (read only, as a write-protected disk)
    kDriveNotReady = 21,  // floppy drive without a disk
    kWriteFault = 29,
    kReadFault = 30,
    kFileExists = 80,
};

Error LastError();
void SetLastError(Error error);
// Sets the last error from a host errno value and returns false, for one-line failure paths.
bool FailFromErrno(int hostErrno);
// Sets the last error and returns false.
inline bool Fail(Error error) {
    SetLastError(error);
    return false;
}

}  // namespace dos
