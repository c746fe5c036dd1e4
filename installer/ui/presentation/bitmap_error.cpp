#include <cstdarg>

#include "installer/ui/presentation/presentation.h"
#include "installer/ui/presentation/win16_format.h"
#include "platform/user/message_box.h"

namespace installer::ui::presentation {

namespace {
// The bitmap code's message buffer holds 128 characters.
constexpr std::size_t kBitmapMessageLimit = 128;
}  // namespace

void ShowBitmapError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text = presentation::FormatWin16(kBitmapMessageLimit, format, args);
    va_end(args);
    // No owner and no caption of its own: Windows shows "Error".
    MessageBox(HWND{}, text.c_str(), nullptr, MB_ICONEXCLAMATION);
}

}  // namespace installer::ui::presentation
