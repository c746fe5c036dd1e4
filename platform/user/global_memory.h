// Global (and local) memory blocks named by handles, as DDE and bitmaps use them. A block is
// addressed through GlobalLock, which counts its locks; the handle stays valid until GlobalFree.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_NOCOMPACT = 0x0010;
inline constexpr UINT GMEM_NODISCARD = 0x0020;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_NOT_BANKED = 0x1000;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// Null when the block cannot be had (size above the limit, or more than the task's memory allows).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Null when the new size cannot be had; the old block is then unchanged.
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked after this unlock.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success, the handle itself when it was not a block.
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);
// The flags of the block (GMEM_DDESHARE ...) with the lock count in the low byte.
UINT GlobalFlags(HGLOBAL block);

HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL block);
BOOL LocalUnlock(HLOCAL block);
HLOCAL LocalFree(HLOCAL block);

namespace platform {

// A global memory block owned by its holder, locked for as long as it lives: for buffers whose
// allocation a program checks (the task's memory limit can make it fail).
class GlobalBuffer {
  public:
    // A zero-filled block of `bytes` bytes, or nothing when the memory cannot be had.
    static std::optional<GlobalBuffer> Allocate(std::size_t bytes);
    GlobalBuffer(GlobalBuffer&& other) noexcept;
    GlobalBuffer& operator=(GlobalBuffer&& other) noexcept;
    ~GlobalBuffer();

    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // The text up to the first zero byte (or the whole block).
    std::string_view Text() const;

  private:
    GlobalBuffer(HGLOBAL block, std::size_t size);
    void Release();

    HGLOBAL block_{};
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Limits the bytes all global blocks of the task may take together (0: no limit), so that tests
// can make an allocation fail.
void SetGlobalMemoryLimit(std::size_t bytes);
}  // namespace platform
