/*
 * Builds test inputs from std::mt19937 seeds: uniform random bytes, CRLF-separated lines of text
 * from a fixed vocabulary, and a byte mix whose counts follow the Fibonacci numbers. mt19937's
 * output is fixed by the standard, so a given seed gives the same bytes on every platform.
 */
#include "common/lha/tests/sample_data.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace lha::testing {

Bytes RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes out(size);
    // Keeps the top 8 bits of each 32-bit output.
    for (auto& b : out) b = static_cast<std::uint8_t>(random() >> 24);
    return out;
}

Bytes SampleText(std::size_t size, std::uint32_t seed) {
    static const char* const kWords[] = {
        "the",   "disk",   "installer", "program", "file",  "of",      "and",   "to",
        "copy",  "group",  "window",    "press",   "Enter", "archive", "drive", "target",
        "Setup", "manual", "chapter",   "is",      "a",     "with",    "when",  "options"};
    std::mt19937 random(seed);
    std::string text;
    unsigned column = 0;
    while (text.size() < size) {
        const std::string word = kWords[random() % std::size(kWords)];
        text += word;
        column += static_cast<unsigned>(word.size()) + 1;
        // A line ends once its length passes a random limit between 60 and 71, and about one line
        // end in five gets a period first.
        if (column > 60 + random() % 12) {
            text += random() % 5 == 0 ? ".\r\n" : "\r\n";
            column = 0;
        } else {
            text += ' ';
        }
    }
    // The loop can overshoot by a word and a line end, so the text is cut back to exactly `size`,
    // possibly in the middle of a word.
    text.resize(size);
    return Bytes(text.begin(), text.end());
}

Bytes FibonacciBytes(unsigned symbols) {
    Bytes out;
    std::uint32_t a = 1;
    std::uint32_t b = 1;
    for (unsigned s = 0; s < symbols; ++s) {
        // Spread out, so that the matcher finds few strings and the literals keep their counts.
        for (std::uint32_t k = 0; k < a; ++k) out.push_back(static_cast<std::uint8_t>(s));
        const std::uint32_t next = a + b;
        a = b;
        b = next;
    }
    // The shuffle always uses seed 7, so the result depends on `symbols` alone.
    std::mt19937 random(7);
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

}  // namespace lha::testing
