// The built library as a loader sees it: a shared object with its exports by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/user/messages.h"
#include "platform/user/module.h"
#include "platform/user/window_class.h"

namespace {

// Loads the built shared object itself and checks that the four ordinal exports and
// KitLibraryInitialized resolve by name and return what their declarations promise.
TEST(TambrilExports, TheLibraryExportsItsEntryPointsByName) {
    const auto path = std::filesystem::path(KIT_BINARY_DIR) / "bin" / "libtambril.so";
    // RTLD_NOW resolves every symbol during dlopen, so an unresolved reference fails here rather
    // than at a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();

    for (const char* name :
         {"PERCENTBARPROC", "WEP", "PERCENTBARGETVERSION", "PERCENTBARGETCLASSNAME"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;

    auto version = reinterpret_cast<WORD (*)()>(dlsym(library, "PERCENTBARGETVERSION"));
    auto className =
        reinterpret_cast<WORD (*)(char*, WORD)>(dlsym(library, "PERCENTBARGETCLASSNAME"));
    auto wep = reinterpret_cast<int (*)(int)>(dlsym(library, "WEP"));
    auto initialized = reinterpret_cast<int (*)()>(dlsym(library, "KitLibraryInitialized"));
    ASSERT_TRUE(version && className && wep && initialized);
    EXPECT_EQ(version(), 0x0100);
    EXPECT_EQ(wep(0), 1);
    // 1 means the load-time constructor registered the class.
    EXPECT_EQ(initialized(), 1);
    char name[81] = {};
    // 13 is the length of "SH_PERCENTBAR" without the zero.
    EXPECT_EQ(className(name, sizeof name), 13);
    EXPECT_STREQ(name, "SH_PERCENTBAR");

    // Loading registered the global class in this program's registry, with the library's procedure.
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(HINSTANCE{}, "SH_PERCENTBAR", &wc));
    // The class's procedure must be the same address this object exports under PERCENTBARPROC.
    EXPECT_EQ(reinterpret_cast<void*>(wc.lpfnWndProc), dlsym(library, "PERCENTBARPROC"));
    EXPECT_FALSE(IsNull(GetModuleHandle("TAMBRIL")));
}

}  // namespace
