// The bitmap code's message formatting follows wvsprintf: "%ls" is a plain string here.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "installer/ui/presentation/win16_format.h"

namespace installer::ui::presentation {

namespace {

std::string Format(std::size_t limit, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = presentation::FormatWin16(limit, format, args);
    va_end(args);
    return text;
}

TEST(Win16Format, StringsNumbersAndFlags) {
    EXPECT_EQ(Format(128, "Can't open file '%ls'", "A:\\BILD.BMP"),
              "Can't open file 'A:\\BILD.BMP'");
    EXPECT_EQ(Format(128, "%s|%5s|%-5s|%.2s", "ab", "ab", "ab", "abc"), "ab|   ab|ab   |ab");
    EXPECT_EQ(Format(128, "%d %u %ld %lu", -5, 65535, -70000, 4000000000u),
              "-5 65535 -70000 4000000000");
    // Without 'l' a number is 16 bits wide, as on the original system.
    EXPECT_EQ(Format(128, "%d %u", 70000, 70000), "4464 4464");
    EXPECT_EQ(Format(128, "%04x %#X %c %%", 0xAB, 0xCD, 'Q'), "00ab 0XCD Q %");
    EXPECT_EQ(Format(128, "%05d|%-4d|", -12, 7), "-0012|7   |");
    EXPECT_EQ(Format(128, "trailing %"), "trailing %");
    EXPECT_EQ(Format(128, "%q stays"), "%q stays");
}

TEST(Win16Format, CutsAtTheLimit) {
    EXPECT_EQ(Format(5, "%s", "abcdefgh"), "abcde");
    EXPECT_EQ(Format(5, "abcdefgh"), "abcde");
    EXPECT_EQ(Format(128, "%s", std::string(300, 'x').c_str()).size(), 128u);
}

}  // namespace

}  // namespace installer::ui::presentation
