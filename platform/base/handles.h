// Typed handles. Each is a 16-bit value that names an entry of a table owned by the platform
// layer; program code never holds a pointer into the layer. 0 is the null handle of every kind.
// A handle travels in a 16-bit wParam or in a word of lParam exactly as on the original system.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/base/win_types.h"

enum class HWND : std::uint16_t {};
enum class HMENU : std::uint16_t {};
enum class HINSTANCE : std::uint16_t {};
using HMODULE = HINSTANCE;
enum class HGLOBAL : std::uint16_t {};
using HLOCAL = HGLOBAL;
enum class HDC : std::uint16_t {};
// GDI objects share one table; the kinds are distinct types over the same numbers.
enum class HGDIOBJ : std::uint16_t {};
enum class HBRUSH : std::uint16_t {};
enum class HPEN : std::uint16_t {};
enum class HFONT : std::uint16_t {};
enum class HPALETTE : std::uint16_t {};
enum class HBITMAP : std::uint16_t {};
enum class HCURSOR : std::uint16_t {};
enum class HICON : std::uint16_t {};

inline constexpr HWND HWND_BROADCAST = HWND{0xFFFF};

template <class H>
concept Handle = std::is_enum_v<H> && std::is_same_v<std::underlying_type_t<H>, std::uint16_t>;

// The 16-bit value of a handle, for wParam and the words of lParam.
template <Handle H>
constexpr WORD HandleWord(H h) {
    return static_cast<WORD>(h);
}

// A handle of kind H from a 16-bit value taken from a message.
template <Handle H>
constexpr H HandleFromWord(WORD w) {
    return static_cast<H>(w);
}

// Converts between handle kinds that share a table (GDI objects).
template <Handle To, Handle From>
constexpr To HandleCast(From h) {
    return static_cast<To>(static_cast<std::uint16_t>(h));
}

template <Handle H>
constexpr bool IsNull(H h) {
    return static_cast<std::uint16_t>(h) == 0;
}
