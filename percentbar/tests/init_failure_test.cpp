// A library whose initialisation fails says so: here the class name is already taken by another
// module's global class when the library loads.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/user/module.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"

namespace {

TEST(TambrilInit, ATakenClassNameFailsTheInitialisationObservably) {
    WNDCLASS squatter{};
    squatter.style = CS_GLOBALCLASS;
    squatter.lpfnWndProc = DefWindowProc;
    squatter.hInstance = AddModule("SQUATTER", "SQUATTER.DLL", {});
    squatter.lpszClassName = "SH_PERCENTBAR";
    ASSERT_NE(RegisterClass(&squatter), 0);

    // Loaded by name, the library is refused, now and at the next attempt.
    EXPECT_LT(HandleWord(LoadLibrary("TAMBRIL")), 32);
    EXPECT_LT(HandleWord(LoadLibrary("tambril.dll")), 32);

    const auto path = std::filesystem::path(KIT_BINARY_DIR) / "bin" / "libtambril.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto initialized = reinterpret_cast<int (*)()>(dlsym(library, "KitLibraryInitialized"));
    ASSERT_NE(initialized, nullptr);
    EXPECT_EQ(initialized(), 0);

    // The class is still the other module's.
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(HINSTANCE{}, "SH_PERCENTBAR", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &DefWindowProc);
    EXPECT_EQ(wc.hInstance, squatter.hInstance);
}

}  // namespace
