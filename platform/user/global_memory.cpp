/*
 * Keeps global blocks as zero-filled byte vectors in the task's memory table, counts their bytes
 * in memoryUsed against memoryLimit, and gives each a lock count that GlobalLock raises and
 * GlobalUnlock lowers. The Local functions forward to the Global ones, so local and global handles
 * share one table and one limit. GlobalBuffer allocates with GHND, locks once on construction, and
 * unlocks and frees the block when released or destroyed; a moved-from buffer holds nothing.
 */
#include "platform/user/global_memory.h"

#include <cstring>
#include <utility>

#include "platform/user/task.h"

using platform::CurrentTask;

namespace {

// The largest block a 16-bit program can ask for.
constexpr DWORD kMaxBlock = 16u * 1024u * 1024u;

// A limit of 0 means no limit; with a limit of 1000 and 900 used, 100 more fits and 101 does not.
bool Affordable(std::size_t extra) {
    const platform::Task& task = CurrentTask();
    return task.memoryLimit == 0 || task.memoryUsed + extra <= task.memoryLimit;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (bytes > kMaxBlock || !Affordable(bytes)) return HGLOBAL{};
    auto block = std::make_unique<platform::GlobalBlock>();
    // Blocks are always zeroed: a program that forgets GMEM_ZEROINIT reads zeros, not garbage.
    block->bytes.assign(bytes, 0);
    block->flags = flags;
    platform::Task& task = CurrentTask();
    const HGLOBAL h = task.memory.Add(std::move(block));
    // Bytes are counted only when the table gave a handle, so a failed Add leaves memoryUsed
    // unchanged.
    if (!IsNull(h)) task.memoryUsed += bytes;
    return h;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, DWORD bytes, UINT flags) {
    platform::Task& task = CurrentTask();
    platform::GlobalBlock* b = task.memory.Find(handle);
    if (!b) return HGLOBAL{};
    // GMEM_MODIFY changes only the discardable bit and leaves the size alone, whatever bytes says.
    if (flags & GMEM_MODIFY) {
        b->flags = (b->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
        return handle;
    }
    const std::size_t old = b->bytes.size();
    // Only growth is checked, by the difference: going from 100 to 150 bytes asks Affordable(50),
    // and shrinking is always allowed.
    if (bytes > kMaxBlock || (bytes > old && !Affordable(bytes - old))) return HGLOBAL{};
    b->bytes.resize(bytes, 0);
    task.memoryUsed = task.memoryUsed - old + bytes;
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    platform::GlobalBlock* b = CurrentTask().memory.Find(handle);
    if (!b) return nullptr;
    ++b->locks;
    // A block of 0 bytes still has an address, distinct from null.
    static BYTE empty;
    // The address points into the block's vector, which a resize by GlobalReAlloc may move.
    return b->bytes.empty() ? &empty : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    platform::GlobalBlock* b = CurrentTask().memory.Find(handle);
    if (!b) return FALSE;
    if (b->locks > 0) --b->locks;
    // Unlocking a block with no locks keeps the count at 0 and returns FALSE.
    return b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    platform::Task& task = CurrentTask();
    // The block is removed whatever its lock count.
    auto b = task.memory.Remove(handle);
    if (!b) return handle;
    task.memoryUsed -= b->bytes.size();
    return HGLOBAL{};
}

DWORD GlobalSize(HGLOBAL handle) {
    const platform::GlobalBlock* b = CurrentTask().memory.Find(handle);
    return b ? static_cast<DWORD>(b->bytes.size()) : 0;
}

UINT GlobalFlags(HGLOBAL handle) {
    const platform::GlobalBlock* b = CurrentTask().memory.Find(handle);
    if (!b) return 0;
    // Keeps the high byte of the flags (GMEM_DISCARDABLE, GMEM_DDESHARE) and only the low eight
    // bits of the lock count.
    return static_cast<UINT>((b->flags & 0xFF00) | (b->locks & 0xFF));
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    return GlobalAlloc(flags, bytes);
}

void* LocalLock(HLOCAL block) {
    return GlobalLock(block);
}

BOOL LocalUnlock(HLOCAL block) {
    return GlobalUnlock(block);
}

HLOCAL LocalFree(HLOCAL block) {
    return GlobalFree(block);
}

namespace platform {

void SetGlobalMemoryLimit(std::size_t bytes) {
    CurrentTask().memoryLimit = bytes;
}

}  // namespace platform

namespace platform {

std::optional<GlobalBuffer> GlobalBuffer::Allocate(std::size_t bytes) {
    // Sizes that do not fit a DWORD are refused before the cast could truncate them.
    if (bytes > 0xFFFFFFFFu) return std::nullopt;
    const HGLOBAL block = GlobalAlloc(GHND, static_cast<DWORD>(bytes));
    if (IsNull(block)) return std::nullopt;
    return GlobalBuffer(block, bytes);
}

GlobalBuffer::GlobalBuffer(HGLOBAL block, std::size_t size)
    : block_(block), data_(static_cast<char*>(GlobalLock(block))), size_(size) {}

// The source is left with a null handle, so its destructor's Release does nothing.
GlobalBuffer::GlobalBuffer(GlobalBuffer&& other) noexcept
    : block_(std::exchange(other.block_, HGLOBAL{})),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

GlobalBuffer& GlobalBuffer::operator=(GlobalBuffer&& other) noexcept {
    if (this != &other) {
        Release();
        block_ = std::exchange(other.block_, HGLOBAL{});
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

GlobalBuffer::~GlobalBuffer() {
    Release();
}

std::string_view GlobalBuffer::Text() const {
    if (!data_) return {};
    // Because blocks start zeroed, the text of a buffer nobody has written is empty.
    const void* zero = std::memchr(data_, 0, size_);
    return {data_, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data_) : size_};
}

void GlobalBuffer::Release() {
    if (IsNull(block_)) return;
    GlobalUnlock(block_);
    GlobalFree(block_);
    block_ = HGLOBAL{};
    data_ = nullptr;
    size_ = 0;
}

}  // namespace platform
