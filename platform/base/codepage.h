// Character sets of the simulated machine. Texts inside the layer are Windows-1252 ("ANSI")
// bytes; DOS files and VOLSPLIT's texts are in code page 437 ("OEM"). The conversions between the
// two go through our own tables (codepage_tables.cpp documents every choice); UTF-8 appears only
// at the edges: terminal, transcripts, error output and host file names.
#pragma once

#include <string>
#include <string_view>

// Converts a zero-terminated OEM text to ANSI. `src` and `dst` may be the same buffer.
void OemToAnsi(const char* src, char* dst);
// Converts a zero-terminated ANSI text to OEM. `src` and `dst` may be the same buffer.
void AnsiToOem(const char* src, char* dst);
// Counted forms: convert exactly `length` bytes (zero bytes included).
void OemToAnsiBuff(const char* src, char* dst, unsigned length);
void AnsiToOemBuff(const char* src, char* dst, unsigned length);

namespace codepage {

char OemToAnsiChar(char c);
char AnsiToOemChar(char c);

// Windows-1252 <-> UTF-8. The five bytes that 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+FFFD; a character outside 1252, or a malformed sequence, becomes '?'.
std::string AnsiToUtf8(std::string_view ansi);
// A JSON string literal (UTF-8) of a Windows-1252 text.
std::string JsonString(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// Like Utf8ToAnsi, but tells whether every character had its own byte in 1252.
bool Utf8ToAnsiExact(std::string_view utf8, std::string& ansi);

// Code page 437 <-> UTF-8 (the box-drawing and other graphic characters included; 0x00-0x1F and
// 0x7F stay control characters).
std::string OemToUtf8(std::string_view oem);
std::string Utf8ToOem(std::string_view utf8);

// Letter case in Windows-1252: a-z and the accented letters (à..þ without ÷, š, œ, ž, ÿ) with
// their capitals. ß has no capital and stays as it is.
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);
// Equal without regard to the case of letters.
bool AnsiEqualNoCase(std::string_view a, std::string_view b);

}  // namespace codepage
