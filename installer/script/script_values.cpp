/*
 * Pure string helpers for the setup script and DOS paths: a long parser, splitting a path at its
 * name, and a case-blind compare. None of them touches a file.
 */
#include "installer/script/script_values.h"

#include <cstdint>

namespace installer::script {

LONG ParseLongDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    // Digits add up in unsigned 32-bit arithmetic, so overflow wraps. A minus sign negates by 0u -
    // value; for example, "-5" gives 0xFFFFFFFB, which casts to -5.
    if (negative) value = 0u - value;
    return static_cast<LONG>(value);
}

namespace {

// Where the name part of a DOS path begins: after the last backslash or the drive's colon.
std::size_t NameStart(std::string_view path) {
    // A colon also ends the directory part, so the name in "A:INSTALL.EXE" starts at index 2, and
    // "INSTALL.EXE" gives 0.
    const std::size_t slash = path.find_last_of("\\:");
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string ProgramDirectory(std::string_view programPath) {
    std::string directory(programPath.substr(0, NameStart(programPath)));
    if (!directory.empty() && directory.back() == '\\') directory.pop_back();
    return directory;
}

std::string ScriptPathBeside(std::string_view programPath) {
    return std::string(programPath.substr(0, NameStart(programPath))) + "INSTALL.INI";
}

std::string FileBesideInstaller(std::string_view installerDirectory, std::string_view name) {
    // For example, "SUB\WAVER.WAV" beside "A:" becomes "A:\WAVER.WAV".
    return std::string(installerDirectory) + "\\" + std::string(name.substr(NameStart(name)));
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are shifted, by 32; all other bytes, Windows-1252 umlauts included, must
        // match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace installer::script
