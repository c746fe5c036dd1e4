#include "installer/engine/copy_buffer.h"

#include "installer/resources/installer_resources.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"

namespace installer {

CopyBuffer::CopyBuffer(const InstallSession& session, HWND owner) {
    block_ = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(kCopyBufferSize));
    if (IsNull(block_)) {
        ShowWarning(session, owner, kStrNotEnoughMemory);
        EndProgram(kFatalExitCode);
    }
    bytes_ = static_cast<std::uint8_t*>(GlobalLock(block_));
}

CopyBuffer::~CopyBuffer() {
    GlobalUnlock(block_);
    GlobalFree(block_);
}

}  // namespace installer
