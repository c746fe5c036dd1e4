/*
 * Translates SDL key codes into the layer's virtual keys. Letters and digits map by their offset
 * from a or 0 onto the capital letter or digit character, and F1 to F12 onto the VK_F range. A
 * fixed set of editing, navigation and modifier keys map one by one, and any other key gives 0.
 */
#include "platform/frontend/window/key_map.h"

#include <SDL_keycode.h>

#include "platform/user/messages.h"

namespace frontend {

WPARAM VirtualKeyOf(std::int32_t key) {
    // SDL's letter codes are lower case while the virtual key is the capital, so SDLK_c, two past
    // SDLK_a, gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WPARAM>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WPARAM>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<WPARAM>(key - SDLK_F1);
    switch (key) {
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        // Left and right modifiers share one virtual key, so the programs cannot tell them apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        default:
            return 0;
    }
}

}  // namespace frontend
