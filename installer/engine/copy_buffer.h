// The copy buffer of the plain copy and the reassembly: 50000 bytes of global memory, taken for
// one operation and released when it goes. No memory for it ends the program after
// kStrNotEnoughMemory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "installer/engine/run_context.h"
#include "platform/base/handles.h"
#include "platform/user/global_memory.h"

namespace installer::engine {

inline constexpr std::size_t kCopyBufferSize = 50000;

class CopyBuffer {
  public:
    // Takes the buffer; when the heap cannot supply it, shows kStrNotEnoughMemory over the run's
    // view and ends the program with the fatal status.
    explicit CopyBuffer(const RunContext& run);
    ~CopyBuffer();
    CopyBuffer(const CopyBuffer&) = delete;
    CopyBuffer& operator=(const CopyBuffer&) = delete;

    std::uint8_t* data() { return bytes_; }
    static constexpr std::size_t size() { return kCopyBufferSize; }

  private:
    HGLOBAL block_{};
    std::uint8_t* bytes_ = nullptr;
};

}  // namespace installer::engine
