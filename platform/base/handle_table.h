// A table of objects named by 16-bit handles. New handles are taken from a cursor that moves on
// through the value range, so a released value is not given out again until every other value
// has been used: a stale handle finds an empty slot (or, after 65534 allocations, a different
// object), never freed memory. 0 and 0xFFFF are never given out. The slots are made as the
// cursor reaches them, so that a table of a few objects takes the memory of a few slots, not
// that of the whole range.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

template <class H, class T>
class HandleTable {
  public:
    HandleTable() = default;

    // Stores `object` and returns its handle, or the null handle when the table is full.
    H Add(std::unique_ptr<T> object) {
        for (std::uint32_t tries = 0; tries < kSlots; ++tries) {
            cursor_ = cursor_ + 1 >= kSlots - 1 ? 1 : cursor_ + 1;
            if (cursor_ >= slots_.size()) slots_.resize(cursor_ + 1);
            if (!slots_[cursor_]) {
                slots_[cursor_] = std::move(object);
                ++count_;
                return static_cast<H>(cursor_);
            }
        }
        return H{};
    }

    // The object of a live handle, or nullptr for a null, stale or foreign handle.
    T* Find(H handle) const {
        const auto index = static_cast<std::uint16_t>(handle);
        return index < slots_.size() ? slots_[index].get() : nullptr;
    }

    bool Contains(H handle) const { return Find(handle) != nullptr; }

    // Takes the object out of the table; the handle becomes stale.
    std::unique_ptr<T> Remove(H handle) {
        const auto index = static_cast<std::uint16_t>(handle);
        if (index == 0 || index >= slots_.size() || index == kSlots - 1 || !slots_[index])
            return nullptr;
        --count_;
        return std::move(slots_[index]);
    }

    std::size_t Count() const { return count_; }

    // Visits every live entry in handle order.
    template <class F>
    void ForEach(F&& visit) const {
        for (std::uint32_t i = 1; i < slots_.size() && i < kSlots - 1; ++i)
            if (slots_[i]) visit(static_cast<H>(i), *slots_[i]);
    }

  private:
    static constexpr std::uint32_t kSlots = 0x10000;
    std::vector<std::unique_ptr<T>> slots_;
    std::uint32_t cursor_ = 0;
    std::size_t count_ = 0;
};
