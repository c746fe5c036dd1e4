/*
 * Maps message box button names to command ids and back through one table searched in order. Names
 * must match exactly, in upper case; an unknown name gives 0 and an unknown id gives an empty
 * string.
 */
#include "platform/frontend/message_box_buttons.h"

#include <array>
#include <utility>

#include "platform/user/dialog.h"

namespace frontend {

namespace {

// Each name and each id appears once, so the two lookups undo each other.
constexpr std::array<std::pair<std::string_view, int>, 7> kButtons{{{"OK", IDOK},
                                                                    {"CANCEL", IDCANCEL},
                                                                    {"YES", IDYES},
                                                                    {"NO", IDNO},
                                                                    {"ABORT", IDABORT},
                                                                    {"RETRY", IDRETRY},
                                                                    {"IGNORE", IDIGNORE}}};

}  // namespace

int MessageBoxButtonId(std::string_view name) {
    for (const auto& [n, id] : kButtons)
        if (n == name) return id;
    return 0;
}

std::string MessageBoxButtonName(int id) {
    for (const auto& [n, i] : kButtons)
        if (i == id) return std::string(n);
    return {};
}

}  // namespace frontend
