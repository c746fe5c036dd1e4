/*
 * Holds icons for the whole process in the user state: a handle table of pictures and a map from
 * the module's handle word plus the upper-cased name to the icon's handle. AddModuleIcon fills
 * both, LoadIcon only reads the map, and DrawIcon copies a picture pixel by pixel onto a device
 * context's surface.
 */
#include "platform/user/icon.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/handle_table.h"
#include "platform/gdi/device_context.h"
#include "platform/user/module.h"
#include "platform/user/user_state.h"

namespace {

using platform::IconResources;
using Icon = platform::IconPicture;

IconResources& Resources() {
    return platform::ProcessUserState().icons;
}

}  // namespace

bool AddModuleIcon(HINSTANCE module, std::string_view name, std::vector<COLORREF> pixels) {
    if (!platform::IsModuleHandle(module) || name.empty() ||
        pixels.size() != static_cast<std::size_t>(kIconWidth * kIconHeight))
        return false;
    IconResources& r = Resources();
    // Upper-casing the name makes "App" and "APP" one key.
    const auto key = std::make_pair(HandleWord(module), codepage::AnsiUpper(name));
    if (const auto it = r.byName.find(key); it != r.byName.end()) {
        // Replacing the pixels in place keeps the handle earlier LoadIcon calls returned.
        r.icons.Find(it->second)->pixels = std::move(pixels);
        return true;
    }
    const HICON icon = r.icons.Add(std::make_unique<Icon>(Icon{std::move(pixels)}));
    if (IsNull(icon)) return false;
    r.byName.emplace(key, icon);
    return true;
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
    if (!name) return HICON{};
    const IconResources& r = Resources();
    // The module is not checked here; an unknown one simply finds no key.
    const auto it = r.byName.find(std::make_pair(HandleWord(instance), codepage::AnsiUpper(name)));
    return it == r.byName.end() ? HICON{} : it->second;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    const Icon* picture = Resources().icons.Find(icon);
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!picture || !dc) return FALSE;
    x = gdi::Coordinate(x), y = gdi::Coordinate(y);
    for (int row = 0; row < kIconHeight; ++row)
        for (int column = 0; column < kIconWidth; ++column) {
            const COLORREF colour =
                picture->pixels[static_cast<std::size_t>(row * kIconWidth + column)];
            if (colour == kIconTransparent) continue;
            // Each pixel passes through ToSurface as a one-pixel rectangle; an empty result means
            // it lies outside the clip.
            const RECT at = gdi::ToSurface(*dc, {x + column, y + row, x + column + 1, y + row + 1});
            // The mask keeps only the RGB bytes of the colour.
            if (!at.IsEmpty()) dc->surface->SetPixel(at.left, at.top, colour & 0xFFFFFF);
        }
    return TRUE;
}
