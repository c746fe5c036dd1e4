// The window frontend's parts that need no host window: the composed display, what the pointer
// is over, the drawn menus, the key map, the frontend's options and the choice of frontend.
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/frontend/headless_frontend.h"
#include "platform/frontend/program_runner.h"
#include "platform/frontend/window/key_map.h"
#include "platform/frontend/window/menu_tracker.h"
#include "platform/frontend/window/pointer_target.h"
#include "platform/frontend/window/screen.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"
#include "platform/user/menu.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/paint.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_parts.h"

namespace {

// Pure red and pure green, so a pixel read back from a surface tells which of the two windows
// painted it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Paints its client area in the colour its window word 0 names: 1 red, 2 green.
LRESULT ColourProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        // Word 0 is read afresh on every paint, and any value other than 1 gives green, not only
        // 2.
        const HBRUSH brush = CreateSolidBrush(GetWindowWord(hwnd, 0) == 1 ? kRed : kGreen);
        RECT r;
        GetClientRect(hwnd, &r);
        // The whole client rectangle is filled, so every client pixel carries the window's colour,
        // which the display tests read back.
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Every message but WM_PAINT goes to DefWindowProc, including the ones that draw the frame,
    // caption and menu bar.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowPartsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test starts from an empty task, so windows, classes and modules made by an earlier
        // test cannot show up in this one's display or pointer lookups.
        platform::ResetTask();
        module_ = AddModule("WINPARTS", "C:\\W.EXE", {});
        WNDCLASS wc;
        wc.lpfnWndProc = ColourProc;
        // Two extra bytes give room for the one WORD at offset 0 that ColourProc reads and
        // TopLevel writes.
        wc.cbWndExtra = 2;
        wc.hInstance = module_;
        wc.lpszClassName = "COLOURED";
        RegisterClass(&wc);
    }
    void TearDown() override { platform::ResetTask(); }

    // `r` is in screen coordinates. The default style gives the caption and system menu box that
    // the pointer test looks for.
    HWND TopLevel(int colour, RECT r, DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU) {
        const HWND hwnd = CreateWindow("COLOURED", "Fenster", style, r.left, r.top, r.Width(),
                                       r.Height(), HWND{}, HMENU{}, module_, nullptr);
        // The colour is stored before ShowWindow and UpdateWindow, so the very first paint already
        // reads it and the surface holds the fill when the test reads pixels.
        SetWindowWord(hwnd, 0, static_cast<WORD>(colour));
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        return hwnd;
    }

    // A menu bar "&Datei" (Neu, a separator, a greyed Ende) and "&Hilfe" (Info) on `hwnd`.
    static void GiveMenu(HWND hwnd) {
        const HMENU bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 10, "&Neu");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_GRAYED, 11, "&Ende");
        const HMENU help = CreatePopupMenu();
        AppendMenu(help, MF_STRING, 20, "&Info\tF1");
        // A pop-up entry passes its submenu handle through the id argument. The ids 10, 11 and 20
        // are the WM_COMMAND values the menu tests expect.
        AppendMenu(bar, MF_POPUP, HandleWord(file), "&Datei");
        AppendMenu(bar, MF_POPUP, HandleWord(help), "&Hilfe");
        SetMenu(hwnd, bar);
        // Repainting after SetMenu draws the bar onto the window's surface before any test reads
        // its pixels.
        UpdateWindow(hwnd);
    }

    // The commands posted so far.
    static std::vector<WPARAM> Commands() {
        std::vector<WPARAM> ids;
        MSG msg;
        // Every ready message is taken and the non-commands are dropped, so each call sees only
        // the commands posted since the previous call.
        while (platform::TakeReadyMessage(&msg))
            if (msg.message == WM_COMMAND) ids.push_back(msg.wParam);
        return ids;
    }

    HINSTANCE module_{};
};

TEST_F(WindowPartsTest, TheDisplayShowsTheDesktopAndTheWindowsInTheirOrder) {
    // `below` spans 10..110 by 10..90 and `above` spans 60..160 by 40..120. They overlap from
    // 60..110 by 40..90, and `above`, made later, lies on top.
    const HWND below = TopLevel(1, RECT{10, 10, 110, 90});
    const HWND above = TopLevel(2, RECT{60, 40, 160, 120});
    gdi::RasterSurface screen(gdi::kScreenWidth, gdi::kScreenHeight);
    frontend::ComposeScreen(screen);
    // (5,5) and (639,479) lie outside both windows, so only the desktop colour shows there.
    EXPECT_EQ(screen.GetPixel(5, 5), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(screen.GetPixel(639, 479), GetSysColor(COLOR_BACKGROUND));
    // Every pixel of a window is its surface's, frame and caption included.
    const platform::Window* w = platform::LookUpWindow(below);
    // The offsets are relative to the window's top-left at (10,10), so the test compares screen
    // pixels with the window surface pixel for pixel.
    for (const POINT p : {POINT{0, 0}, POINT{50, 5}, POINT{30, 40}})
        EXPECT_EQ(screen.GetPixel(10 + p.x, 10 + p.y), w->surface->GetPixel(p.x, p.y));
    // (30,50) lies in `below` but left of x 60, where `above` begins.
    EXPECT_EQ(screen.GetPixel(30, 50), kRed);
    EXPECT_EQ(screen.GetPixel(100, 80), kGreen) << "the later window lies on top";
    // A window that goes off the display is cut, and a hidden one is not shown.
    MoveWindow(above, 600, 450, 100, 80, TRUE);
    UpdateWindow(above);
    ShowWindow(below, SW_HIDE);
    frontend::ComposeScreen(screen);
    // With `below` hidden and `above` moved away, (30,50) shows the desktop again.
    EXPECT_EQ(screen.GetPixel(30, 50), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(screen.GetPixel(639, 479), kGreen);
}

TEST_F(WindowPartsTest, ThePointerFindsCaptionBoxMenuBarAndTheInnermostChild) {
    const HWND hwnd = TopLevel(1, RECT{100, 100, 400, 300}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    GiveMenu(hwnd);
    // A child's menu argument carries its id, here 7. It sits at client (10,10) with a size of 50
    // by 30.
    const HWND child = CreateWindow("COLOURED", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, hwnd,
                                    HandleFromWord<HMENU>(7), module_, nullptr);
    // These rectangles are relative to the window's top-left at (100,100), which is why each case
    // below adds 100.
    const RECT box = platform::SystemMenuBoxRect(hwnd);
    const RECT caption = platform::CaptionRect(hwnd);
    const auto items = platform::MenuBarItems(hwnd);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Datei");
    // The mnemonic is an index into the text without the '&', so 0 marks the "D" of "&Datei".
    EXPECT_EQ(items[0].mnemonic, 0);
    EXPECT_EQ(items[1].rect.left, items[0].rect.right) << "the items stand side by side";
    // The bar underlines the mnemonic: the "D" of "Datei", not the "a" after it.
    const platform::Window* w = platform::LookUpWindow(hwnd);
    // The underline row is the last row of a system-font line below the item's top. `d` is 3
    // pixels into the first glyph after the inset, and one glyph width further on lands in the
    // "a", which must show menu background on that row.
    const int underline = items[0].rect.top + gdi::kSystemFontHeight - 1;
    const int d = items[0].rect.left + platform::kMenuBarTextInset + 3;
    EXPECT_EQ(w->surface->GetPixel(d, underline), GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(w->surface->GetPixel(d + gdi::kSystemFontWidth, underline), GetSysColor(COLOR_MENU));
    // Client cases are measured from the client origin, which lies below the caption and the menu
    // bar.
    const POINT origin = platform::ClientOriginOnScreen(hwnd);
    struct Case {
        POINT at;
        frontend::WindowPart part;
        HWND window;
        int menuItem;
    };
    const Case cases[] = {
        {{50, 50}, frontend::WindowPart::kNone, HWND{}, -1},
        {{100 + box.left + 2, 100 + box.top + 2}, frontend::WindowPart::kSystemMenuBox, HWND{}, -1},
        {{100 + caption.right - 5, 100 + caption.top + 5},
         frontend::WindowPart::kCaption,
         HWND{},
         -1},
        {{100 + items[1].rect.left + 3, 100 + items[1].rect.top + 3},
         frontend::WindowPart::kMenuBar,
         HWND{},
         1},
        {{origin.x + 200, origin.y + 100}, frontend::WindowPart::kClient, hwnd, -1},
        {{origin.x + 15, origin.y + 12}, frontend::WindowPart::kClient, child, -1},
    };
    // The top level is checked only when something is hit, and the inner window only for client
    // hits. Every part but the menu bar expects menuItem -1.
    for (const Case& c : cases) {
        const frontend::PointerTarget t = frontend::FindPointerTarget(c.at);
        EXPECT_EQ(t.part, c.part) << c.at.x << "," << c.at.y;
        if (c.part != frontend::WindowPart::kNone) {
            EXPECT_EQ(t.topLevel, hwnd);
        }
        if (c.part == frontend::WindowPart::kClient) {
            EXPECT_EQ(t.window, c.window);
        }
        EXPECT_EQ(t.menuItem, c.menuItem);
    }
    const frontend::PointerTarget inChild =
        frontend::FindPointerTarget(POINT{origin.x + 15, origin.y + 12});
    // (origin+15, origin+12) lies in the child, which starts at client (10,10), so its client
    // point is (5,2).
    EXPECT_EQ(inChild.client.x, 5);
    EXPECT_EQ(inChild.client.y, 2);
}

TEST_F(WindowPartsTest, TheKeyboardWalksTheMenusAndChoosesAnItem) {
    const HWND hwnd = TopLevel(1, RECT{100, 100, 400, 300});
    GiveMenu(hwnd);
    frontend::MenuTracker menu;
    // With false the bar item is selected without opening it, which is why a Down is needed to
    // open "Hilfe".
    ASSERT_TRUE(menu.Enter(hwnd, 0, false));
    menu.Key(VK_RIGHT);  // "Hilfe"
    menu.Key(VK_DOWN);   // opens it on "Info"
    menu.Key(VK_RETURN);
    // Choosing closes the tracker and posts exactly one WM_COMMAND carrying the item id.
    EXPECT_FALSE(menu.Active());
    EXPECT_EQ(Commands(), std::vector<WPARAM>{20});
    // Down past the separator and the greyed item wraps round to "Neu".
    menu.Enter(hwnd, 0, true);
    menu.Key(VK_DOWN);
    menu.Key(VK_RETURN);
    // The first Down moves from "Neu" to the greyed "Ende", skipping only the separator. Return
    // there posts nothing and leaves the menu open.
    EXPECT_TRUE(menu.Active()) << "a greyed item cannot be chosen";
    menu.Key(VK_DOWN);
    menu.Key(VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{10});
    // Escape closes the pop-up, a second Escape leaves the bar; nothing is chosen.
    menu.Enter(hwnd, 0, true);
    // With a pop-up open, the first Escape closes only the pop-up and keeps the bar selected.
    menu.Key(VK_ESCAPE);
    EXPECT_TRUE(menu.Active());
    menu.Key(VK_ESCAPE);
    EXPECT_FALSE(menu.Active());
    // The underlined letters open a pop-up and choose in it.
    EXPECT_EQ(frontend::MenuTracker::BarItemWithMnemonic(hwnd, 'H'), 1);
    EXPECT_EQ(frontend::MenuTracker::BarItemWithMnemonic(hwnd, 'X'), -1);
    menu.Enter(hwnd, 0, false);
    // With only the bar active, 'D' opens "Datei" and 'N' then chooses "Neu", posting 10.
    menu.Key('D');
    menu.Key('N');
    EXPECT_EQ(Commands(), std::vector<WPARAM>{10});
}

TEST_F(WindowPartsTest, TheMouseOpensAPopUpAndChoosesOnRelease) {
    const HWND hwnd = TopLevel(1, RECT{100, 100, 400, 300});
    GiveMenu(hwnd);
    const auto items = platform::MenuBarItems(hwnd);
    // This is a screen point 4 pixels inside the "Hilfe" bar item.
    const POINT onHelp{100 + items[1].rect.left + 4, 100 + items[1].rect.top + 4};
    frontend::MenuTracker menu;
    ASSERT_TRUE(menu.Enter(hwnd, 1, true));
    gdi::RasterSurface screen(gdi::kScreenWidth, gdi::kScreenHeight);
    frontend::ComposeScreen(screen);
    // The menu is drawn over an already composed screen, so the highlight colours read below come
    // from the tracker's drawing.
    menu.Draw(screen);
    // The bar item is highlighted and its pop-up drawn below it, its first item selected.
    EXPECT_EQ(screen.GetPixel(onHelp.x, onHelp.y), GetSysColor(COLOR_HIGHLIGHT));
    // 6 pixels below the bar item's bottom lies the pop-up's first row, "Info", already selected.
    const POINT onInfo{onHelp.x + 2, 100 + items[1].rect.bottom + 6};
    EXPECT_EQ(screen.GetPixel(onInfo.x, onInfo.y), GetSysColor(COLOR_HIGHLIGHT));
    menu.Button(onInfo, true);
    EXPECT_TRUE(Commands().empty()) << "pressing does not choose yet";
    menu.Button(onInfo, false);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{20});
    // A press away from the menu leaves it without a command.
    menu.Enter(hwnd, 1, true);
    // (5,470) lies far from the window and from the open pop-up.
    menu.Button(POINT{5, 470}, true);
    EXPECT_FALSE(menu.Active());
    EXPECT_TRUE(Commands().empty());
    // A press on the open bar item closes it again.
    menu.Enter(hwnd, 1, true);
    // A press on the bar item whose pop-up is open closes the menu rather than reopening it.
    menu.Button(onHelp, true);
    EXPECT_FALSE(menu.Active());
}

TEST(KeyMapTest, HostKeysBecomeVirtualKeys) {
    const std::pair<SDL_Keycode, WPARAM> cases[] = {
        {SDLK_a, 'A'},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_F1, VK_F1},
        {SDLK_F10, VK_F1 + 9},
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_TAB, VK_TAB},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RALT, VK_MENU},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_CAPSLOCK, 0},
    };
    // Letters map to upper-case keys, F10 to VK_F1+9, both Enter keys to VK_RETURN, and left and
    // right modifiers to the shared key. CapsLock has no mapping and gives 0.
    for (const auto& [key, vk] : cases) EXPECT_EQ(frontend::VirtualKeyOf(key), vk) << key;
}

TEST(FrontendChoiceTest, OptionsNameTheFrontendAndTheScale) {
    // Both the separate form "--ui window" and the joined form "--scale=3" are recognised and
    // removed, leaving only "/S" for the program.
    std::vector<std::string> args{"--ui", "window", "--scale=3", "/S"};
    const auto options = frontend::TakeFrontendOptions(args);
    EXPECT_EQ(options.ui, "window");
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(args, std::vector<std::string>{"/S"});
    // Each bad case is an unknown frontend, a scale of 0, a scale that is no number, or an option
    // with no value. Each must throw std::invalid_argument.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ui", "terminal"},
                                                {"--scale", "0"},
                                                {"--scale=x"},
                                                {"--scale"}})
        EXPECT_THROW(
            {
                std::vector<std::string> copy = bad;
                frontend::TakeFrontendOptions(copy);
            },
            std::invalid_argument)
            << bad[0];
}

// Sets an environment variable for one test and restores it afterwards.
class Environment {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // literals.
    Environment(const char* name, const char* value) : name_(name) {
        // The old value is copied now, because setenv may invalidate the pointer getenv returned.
        // An empty old_ means the variable was unset.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FrontendChoiceTest, WithoutDisplayAndAnswersTheRunEndsWithTwoNamingTheOptions) {
    // Unsetting both DISPLAY and WAYLAND_DISPLAY leaves the run with no display at all.
    const Environment display("DISPLAY", nullptr);
    const Environment wayland("WAYLAND_DISPLAY", nullptr);
    int runs = 0;
    // `runs` counts how often RunProgram actually ran the body, and 7 shows its result was passed
    // through.
    const auto body = [&] {
        ++runs;
        return 7;
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(frontend::RunProgram(frontend::FrontendOptions{}, body),
              frontend::kFrontendErrorExit);
    const std::string error = testing::internal::GetCapturedStderr();
    // The run ends before the body is called, and its message names every way out.
    EXPECT_EQ(runs, 0);
    for (const char* part : {"--answers", "--accept-defaults", "--ui window"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    // A window asked for where there is no display cannot be opened either.
    frontend::FrontendOptions window;
    window.ui = "window";
    testing::internal::CaptureStderr();
    EXPECT_EQ(frontend::RunProgram(window, body), frontend::kFrontendErrorExit);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("display"), std::string::npos);
    EXPECT_EQ(runs, 0);
    // A program that asks nothing runs headless without a display; it still gets no window
    // where none can be opened.
    EXPECT_EQ(frontend::RunProgram(frontend::FrontendOptions{}, body, frontend::Asks::kNothing), 7);
    EXPECT_EQ(runs, 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(frontend::RunProgram(window, body, frontend::Asks::kNothing),
              frontend::kFrontendErrorExit);
    // The captured text is thrown away; capturing only keeps the error off the test's output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, 1);
    // Answers (or accepting defaults) run headless, display or not.
    frontend::FrontendOptions unattended;
    unattended.acceptDefaults = true;
    EXPECT_EQ(frontend::RunProgram(unattended, body), 7);
    // `some` is destroyed first, unsetting DISPLAY again, before `display` restores the value it
    // found.
    const Environment some("DISPLAY", ":12345");
    EXPECT_EQ(frontend::RunProgram(unattended, body), 7);
    EXPECT_EQ(runs, 3);
}

}  // namespace
