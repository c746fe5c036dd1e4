/*
 * Converts bytes between the machine's OEM and ANSI sets, converts either set to and from UTF-8,
 * and maps letter case within Windows-1252. OEM/ANSI conversion indexes one of two 256-byte maps.
 * Each map is built once, on first use, from the upper-half Unicode tables plus a replacement
 * list. The UTF-8 paths read the same tables directly and search them linearly when encoding back
 * to a single-byte set. The C-style buffer functions at the end just loop over the per-character
 * converters.
 */
#include "platform/base/codepage.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/base/codepage_tables.h"

namespace codepage {
namespace {

using Map = std::array<std::uint8_t, 256>;

// Builds the byte map from one set to the other: identity below 0x80, the shared characters to
// themselves, the rest from the replacement list ('?' if a character were missing from it).
Map BuildMap(const std::array<char16_t, 128>& from, const std::array<char16_t, 128>& to,
             const tables::Replacement* only, std::size_t onlyCount) {
    Map map{};
    // Bytes below 0x80 are shared by both sets, so they map to themselves, and so does the
    // terminating zero.
    for (int b = 0; b < 0x80; ++b) map[b] = static_cast<std::uint8_t>(b);
    // An upper byte keeps '?' unless its Unicode value occurs in the target's upper half; the scan
    // does not stop at a match, so a value listed twice takes the later position. A 0 in `from`
    // skips the search, which would otherwise match the 0 entries of `to`.
    for (int b = 0x80; b < 0x100; ++b) {
        map[b] = '?';
        const char16_t u = from[b - 0x80];
        for (int t = 0; u != 0 && t < 0x80; ++t)
            if (to[t] == u) map[b] = static_cast<std::uint8_t>(0x80 + t);
    }
    // Replacements run last and override whatever the loops above chose for their `from` bytes.
    for (std::size_t i = 0; i < onlyCount; ++i) map[only[i].from] = only[i].to;
    return map;
}

// Built on the first call and kept for the program's lifetime; the language runs this
// initialization once even if first calls happen concurrently.
const Map& OemToAnsiMap() {
    static const Map map =
        BuildMap(tables::kOemUpper, tables::kAnsiUpper, tables::kOemOnly, tables::kOemOnlyCount);
    return map;
}

const Map& AnsiToOemMap() {
    static const Map map =
        BuildMap(tables::kAnsiUpper, tables::kOemUpper, tables::kAnsiOnly, tables::kAnsiOnlyCount);
    return map;
}

std::uint8_t Byte(char c) {
    return static_cast<std::uint8_t>(c);
}

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 character at `pos`; a malformed sequence yields U+FFFD and one byte.
char32_t NextUtf8(std::string_view s, std::size_t& pos) {
    // The lead byte's high bits give the number of continuation bytes and its low bits the first
    // payload; each continuation byte adds six bits. For 0xC3 0xA9: u = 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9. A bad lead, a truncated sequence or a bad continuation consumes only the lead
    // byte.
    const std::uint8_t lead = Byte(s[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t u = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        u = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        u = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        u = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (pos + static_cast<std::size_t>(extra) > s.size()) return 0xFFFD;
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t b = Byte(s[pos + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra);
    // Overlong forms such as 0xC0 0x80 (0 is below the two-byte minimum 0x80), surrogates and
    // values above U+10FFFF are refused after pos has passed the whole sequence, so they yield one
    // U+FFFD for all their bytes.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (u < kMin[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0xFFFD;
    return u;
}

// Encodes from a set whose upper half is `upper` (lower half ASCII).
std::string ToUtf8(std::string_view text, const std::array<char16_t, 128>& upper) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const std::uint8_t b = Byte(c);
        if (b < 0x80) {
            out += c;
        } else {
            // A 0 entry marks an undefined byte and becomes U+FFFD, written as 0xEF 0xBF 0xBD.
            const char16_t u = upper[b - 0x80];
            AppendUtf8(out, u != 0 ? u : 0xFFFD);
        }
    }
    return out;
}

// Clears `out` first; the conversion always runs to the end, and the result only tells whether any
// character fell back to '?'.
bool FromUtf8(std::string_view utf8, const std::array<char16_t, 128>& upper, std::string& out) {
    out.clear();
    out.reserve(utf8.size());
    bool exact = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t u = NextUtf8(utf8, pos);
        // Code points below 0x80, U+0000 included, pass as one byte; any other, including a U+FFFD
        // from a malformed sequence, is searched in the upper half, where the first match wins and
        // 0 entries can never match.
        if (u < 0x80) {
            out += static_cast<char>(u);
            continue;
        }
        char mapped = '?';
        bool found = false;
        for (int t = 0; t < 0x80 && !found; ++t) {
            if (upper[t] == u) {
                mapped = static_cast<char>(0x80 + t);
                found = true;
            }
        }
        exact = exact && found;
        out += mapped;
    }
    return exact;
}

}  // namespace

char OemToAnsiChar(char c) {
    return static_cast<char>(OemToAnsiMap()[Byte(c)]);
}
char AnsiToOemChar(char c) {
    return static_cast<char>(AnsiToOemMap()[Byte(c)]);
}

std::string AnsiToUtf8(std::string_view ansi) {
    return ToUtf8(ansi, tables::kAnsiUpper);
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    FromUtf8(utf8, tables::kAnsiUpper, out);
    return out;
}

bool Utf8ToAnsiExact(std::string_view utf8, std::string& ansi) {
    return FromUtf8(utf8, tables::kAnsiUpper, ansi);
}

std::string OemToUtf8(std::string_view oem) {
    return ToUtf8(oem, tables::kOemUpper);
}

std::string Utf8ToOem(std::string_view utf8) {
    std::string out;
    FromUtf8(utf8, tables::kOemUpper, out);
    return out;
}

char AnsiUpperChar(char c) {
    const std::uint8_t b = Byte(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    // Lower-case accented letters lie exactly 0x20 above their capitals, so 0xE9 becomes 0xC9;
    // 0xF7 is left out, and 0xDF lies outside the range and stays unchanged.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            return c;
    }
}

char AnsiLowerChar(char c) {
    const std::uint8_t b = Byte(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 0x20);
    switch (b) {
        case 0x8A:
            return static_cast<char>(0x9A);
        case 0x8C:
            return static_cast<char>(0x9C);
        case 0x8E:
            return static_cast<char>(0x9E);
        case 0x9F:
            return static_cast<char>(0xFF);
        default:
            return c;
    }
}

std::string AnsiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiUpperChar(c);
    return out;
}

std::string AnsiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AnsiLowerChar(c);
    return out;
}

bool AnsiEqualNoCase(std::string_view a, std::string_view b) {
    // Case mapping never changes the byte count, so differing lengths fail at once; after that,
    // 0xE9 and 0xC9 compare equal through their common upper-case form.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
    return true;
}

std::string JsonString(std::string_view ansi) {
    // Escaping runs over the UTF-8 bytes, so multi-byte sequences pass through unchanged.
    const std::string utf8 = codepage::AnsiToUtf8(ansi);
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace codepage

void OemToAnsiBuff(const char* src, char* dst, unsigned length) {
    for (unsigned i = 0; i < length; ++i) dst[i] = codepage::OemToAnsiChar(src[i]);
}

void AnsiToOemBuff(const char* src, char* dst, unsigned length) {
    for (unsigned i = 0; i < length; ++i) dst[i] = codepage::AnsiToOemChar(src[i]);
}

// The byte is converted before the terminator test, so the zero is written to dst as well; with
// src == dst, each byte is read before it is overwritten.
void OemToAnsi(const char* src, char* dst) {
    for (;; ++src, ++dst) {
        *dst = codepage::OemToAnsiChar(*src);
        if (*src == '\0') break;
    }
}

void AnsiToOem(const char* src, char* dst) {
    for (;; ++src, ++dst) {
        *dst = codepage::AnsiToOemChar(*src);
        if (*src == '\0') break;
    }
}
