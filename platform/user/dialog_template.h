// Dialog templates as data: what a resource file holds for a dialog. Positions and sizes are in
// dialog units of the dialog's font: the font the template names (with DS_SETFONT), else the
// System font (x units * 8 / 4 and y units * 16 / 8 pixels). A program adds its templates to its
// module at start; DialogBox and CreateDialog find them there by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"
#include "platform/gdi/display.h"

struct DialogItemTemplate {
    int id = 0;
    // "BUTTON", "EDIT", "STATIC", "LISTBOX" or a registered class such as "SH_PERCENTBAR".
    std::string className;
    std::string text;  // Windows-1252
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // The control's own style bits; WS_CHILD and WS_VISIBLE are always added, as the resource
    // compiler adds them.
    DWORD style = 0;
};

struct DialogTemplate {
    std::string name;  // "TESSARO", "INSTOPT_ALT" ...
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;  // client size
    int cy = 0;
    std::string caption;
    std::string className;  // empty: the system's dialog class
    std::string fontName;   // with DS_SETFONT: the dialog's font ("System", "Helv", "Courier")
    int pointSize = 0;
    std::vector<DialogItemTemplate> items;
};

// Adds templates to a module's resources; a template of the same name (without regard to case)
// replaces the earlier one.
void AddDialogTemplates(HINSTANCE instance, std::vector<DialogTemplate> templates);
// The template of that name in the module's resources, or null.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, std::string_view name);

// Dialog units to pixels with a font's base units (by default the System font's).
inline constexpr int DialogUnitsToPixelsX(int du, int baseUnitX = gdi::kDialogBaseUnitX) {
    return du * baseUnitX / 4;
}
inline constexpr int DialogUnitsToPixelsY(int du, int baseUnitY = gdi::kDialogBaseUnitY) {
    return du * baseUnitY / 8;
}
