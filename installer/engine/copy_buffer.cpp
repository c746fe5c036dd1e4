/*
 * Allocates the moveable global block in the constructor and keeps it locked for the object's
 * whole life, so data() is one fixed pointer; the destructor unlocks, then frees it.
 */
#include "installer/engine/copy_buffer.h"

#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"

namespace installer::engine {

CopyBuffer::CopyBuffer(const RunContext& run) {
    block_ = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(kCopyBufferSize));
    if (IsNull(block_)) {
        ShowRunWarning(run, kStrNotEnoughMemory);
        EndProgram(kFatalExitCode);
    }
    bytes_ = static_cast<std::uint8_t*>(GlobalLock(block_));
}

CopyBuffer::~CopyBuffer() {
    GlobalUnlock(block_);
    GlobalFree(block_);
}

}  // namespace installer::engine
