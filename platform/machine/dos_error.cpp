/*
 * Keeps the DOS last error in the process machine state and maps host errno values to DOS codes;
 * failing paths set it through Fail or FailFromErrno.
 */
#include "platform/machine/dos_error.h"

#include "platform/machine/machine_state.h"

#include <cerrno>

namespace dos {
namespace {

Error& Last() {
    return platform::ProcessMachineState().lastError;
}

}  // namespace

Error LastError() {
    return Last();
}

void SetLastError(Error error) {
    Last() = error;
}

// Any errno without a closer DOS code, such as EACCES or ENOTEMPTY, falls to kAccessDenied. A full
// disk and an I/O error both become kWriteFault.
bool FailFromErrno(int hostErrno) {
    switch (hostErrno) {
        case ENOENT:
            return Fail(Error::kFileNotFound);
        case ENOTDIR:
            return Fail(Error::kPathNotFound);
        case EEXIST:
            return Fail(Error::kFileExists);
        case EMFILE:
        case ENFILE:
            return Fail(Error::kTooManyOpenFiles);
        case EBADF:
            return Fail(Error::kInvalidHandle);
        case EXDEV:
            return Fail(Error::kNotSameDevice);
        case ENOSPC:
        case EIO:
            return Fail(Error::kWriteFault);
        default:
            return Fail(Error::kAccessDenied);
    }
}

}  // namespace dos
