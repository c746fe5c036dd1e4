/*
 * Builds text from a wvsprintf-style format and an argument list. Each '%' spec is read as flags,
 * then width, then precision, then an optional 'l', and is then turned into a field. That field is
 * padded to its width and appended to the output. Digits renders the unsigned magnitudes in base
 * 10 or 16. Text that is not a known conversion is copied as written. The output is checked
 * against `limit` before each format character and cut to it at the end.
 */
#include "installer/ui/presentation/win16_format.h"

#include <cstdint>

namespace installer::ui::presentation {

// LONG and DWORD are 32 bits in this layer, so "%ld" and "%lu" take an int-sized argument.
namespace {

// Each digit is inserted at the front, so the most significant comes first: 0xAB in base 16 gives
// "b", then "ab". The do-while makes a value of 0 give "0" rather than an empty string.
std::string Digits(std::uint32_t value, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

}  // namespace

std::string FormatWin16(std::size_t limit, const char* format, std::va_list args) {
    std::string out;
    if (!format) return out;
    // The loop only stops before a new format character once the limit is reached. A single field
    // can still run past it, which is why the result is cut again at the end.
    for (const char* p = format; *p && out.size() < limit; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // `start` keeps the position of the '%' so that an unknown spec can be copied out
        // unchanged.
        const char* start = p++;
        bool left = false, alternate = false, zero = false;
        // Flags may come in any order and may repeat; the first other character ends them.
        for (;; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '#')
                alternate = true;
            else if (*p == '0')
                zero = true;
            else
                break;
        }
        std::size_t width = 0;
        while (*p >= '0' && *p <= '9') width = width * 10 + static_cast<std::size_t>(*p++ - '0');
        // npos means no precision was given. A '.' with no digits gives precision 0, so "%.s"
        // prints nothing.
        std::size_t precision = std::string::npos;
        if (*p == '.') {
            precision = 0;
            ++p;
            while (*p >= '0' && *p <= '9')
                precision = precision * 10 + static_cast<std::size_t>(*p++ - '0');
        }
        bool isLong = false;
        // 'L' is taken the same as 'l'.
        if (*p == 'l' || *p == 'L') {
            isLong = true;
            ++p;
        }
        std::string field;
        bool numeric = true;
        switch (*p) {
            case 'd':
            case 'i': {
                // Without 'l' the argument is narrowed to 16 bits and keeps its sign: 70000
                // becomes 70000 - 65536 = 4464.
                const std::int32_t v = isLong ? static_cast<std::int32_t>(va_arg(args, int))
                                              : static_cast<std::int16_t>(va_arg(args, int));
                // The value is negated as a 64-bit number, so the most negative 32-bit value does
                // not overflow before its magnitude is made unsigned.
                field =
                    v < 0 ? "-" + Digits(static_cast<std::uint32_t>(-(std::int64_t{v})), 10, false)
                          : Digits(static_cast<std::uint32_t>(v), 10, false);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                // Without 'l' only the low 16 bits are kept, so 70000 gives 4464 here too.
                const std::uint32_t v = isLong ? static_cast<std::uint32_t>(va_arg(args, unsigned))
                                               : static_cast<std::uint16_t>(va_arg(args, unsigned));
                field = Digits(v, *p == 'u' ? 10 : 16, *p == 'X');
                // Only x and X take the '#' prefix, and only when the value is not zero.
                if (alternate && *p != 'u' && v != 0) field = (*p == 'X' ? "0X" : "0x") + field;
                break;
            }
            case 'c':
                field = static_cast<char>(va_arg(args, int));
                numeric = false;
                break;
            case 's': {
                const char* s = va_arg(args, const char*);
                // A null string pointer prints as "(null)".
                field = s ? s : "(null)";
                // Precision is applied only to strings, where it cuts the text: "%.2s" of "abc"
                // gives "ab". It is ignored for numbers.
                if (precision < field.size()) field.resize(precision);
                numeric = false;
                break;
            }
            default:
                // Not a conversion: the text stands as written ("%%" gives one '%').
                if (*p == '%') {
                    out += '%';
                } else {
                    // Copies the '%' and everything parsed after it, then the character that
                    // stopped the parse, so "%q stays" comes out unchanged.
                    out.append(start, static_cast<std::size_t>(p - start));
                    // The format ended inside a spec: its text is kept, and the function returns
                    // here because the loop's ++p would step past the terminator.
                    if (!*p) return out.substr(0, limit);
                    out += *p;
                }
                continue;
        }
        // '-' pads on the right. '0' pads with zeros only for numbers, and after any minus sign:
        // "%05d" of -12 gives "-0012". Otherwise the field is padded with blanks on the left.
        if (field.size() < width) {
            const std::size_t pad = width - field.size();
            if (left)
                field.append(pad, ' ');
            else if (zero && numeric)
                field.insert(field[0] == '-' ? 1 : 0, pad, '0');
            else
                field.insert(0, pad, ' ');
        }
        out += field;
    }
    // Cuts whatever a last field added beyond the limit: "%s" of 300 characters with a limit of
    // 128 gives exactly 128.
    if (out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace installer::ui::presentation
