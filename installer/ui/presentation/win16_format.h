// Formatting with the rules of Windows' wvsprintf: %[-][#][0][width][.precision][l] followed by
// d, i, u, x, X, c or s. The 'l' marks a 32-bit number, or, with s, a (far) string: "%ls" takes a
// plain string, as the original programs pass it. The result is cut to `limit` characters.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace installer::ui::presentation {

std::string FormatWin16(std::size_t limit, const char* format, std::va_list args);

}  // namespace installer::ui::presentation
