// Reads a PDF that a print job wrote back with poppler's command-line tools: the page count and
// the text of each page in its layout. Shared by the printer's tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace pdf_test {

inline std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The text of every page, lines as they stand on it (pdftotext -layout).
inline std::vector<std::string> PageTexts(const std::filesystem::path& pdf) {
    std::vector<std::string> pages;
    const std::string text = Run("pdftotext -layout '" + pdf.string() + "' -");
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

// The lines of a page's text with their trailing blanks and the empty lines removed.
inline std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = page.find('\n', start);
        if (end == std::string::npos) end = page.size();
        std::string line = page.substr(start, end - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) lines.push_back(line.substr(first));
        start = end + 1;
    }
    return lines;
}

inline std::string Title(const std::filesystem::path& pdf) {
    const std::string info = Run("pdfinfo '" + pdf.string() + "'");
    const std::size_t at = info.find("Title:");
    if (at == std::string::npos) return {};
    std::size_t start = info.find_first_not_of(' ', at + 6);
    return info.substr(start, info.find('\n', start) - start);
}

}  // namespace pdf_test
