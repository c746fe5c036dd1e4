// The outcome of an operation that can fail with a reason: its value, or why there is none. The
// reason is text by default (the message a caller shows or passes on as it is); an operation
// whose callers tell failures apart gives a struct with a kind and the text instead.
//
//     result::Result<Layout> ComputeLayout(...) {
//         if (tooSmall) return result::Error("the areas do not fit in the volume");
//         return layout;
//     }
//     const auto layout = ComputeLayout(...);
//     if (!layout) Report(layout.error());
//
// Result<void> is an operation that gives nothing but may fail (`return {};` is success).
// Header-only and free of project includes, so every folder may use it (cmake/layers.txt: shared).
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace result {

// The reason of a failure, on its way into a Result of any value type.
template <typename E = std::string>
class Error {
  public:
    explicit Error(E reason) : reason_(std::move(reason)) {}
    const E& reason() const& { return reason_; }
    E&& reason() && { return std::move(reason_); }

  private:
    E reason_;
};
Error(const char*)->Error<std::string>;

template <typename T, typename E = std::string>
class [[nodiscard]] Result {
  public:
    // A value: anything T can be made of (a derived pointer for a pointer to its base).
    template <typename U = T>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Result>)
        Result(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    // A failure: any reason E can be made of.
    template <typename G>
    requires std::is_constructible_v<E, G&&> Result(Error<G> error)
        : state_(std::in_place_index<1>, std::move(error).reason()) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // The value; only when there is one.
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    template <typename U>
    T value_or(U&& other) const& {
        return has_value() ? **this : static_cast<T>(std::forward<U>(other));
    }

    // The reason; only when there is no value.
    const E& error() const& { return std::get<1>(state_); }
    E&& error() && { return std::get<1>(std::move(state_)); }

  private:
    std::variant<T, E> state_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
  public:
    Result() = default;
    template <typename G>
    requires std::is_constructible_v<E, G&&> Result(Error<G> error)
        : failure_(true), reason_(std::move(error).reason()) {}

    bool has_value() const { return !failure_; }
    explicit operator bool() const { return has_value(); }

    // The reason; only when the operation failed.
    const E& error() const& { return reason_; }
    E&& error() && { return std::move(reason_); }

  private:
    bool failure_ = false;
    E reason_{};
};

}  // namespace result
