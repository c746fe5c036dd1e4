#include <gtest/gtest.h>

#include <string>

#include "platform/user/environment.h"
#include "platform/user/global_memory.h"
#include "platform/user/module.h"
#include "platform/user/task.h"

namespace {

// Counts the calls that reach StandInRegister through the pointer returned by GetProcAddress.
int g_registered = 0;
void StandInRegister() {
    ++g_registered;
}

// "Installation" has 12 characters, and the buffer is 8 bytes, so 7 characters and the terminator
// are copied and 7 is returned. A missing id, and a handle word 1 that names no module, both
// return 0. "A:\INSTALL.EXE" is 14 characters long.
TEST(ModuleTest, LoadStringCopiesAtMostSizeMinusOneCharacters) {
    const HINSTANCE m = AddModule("STRTEST", "A:\\INSTALL.EXE", {{1, "Installation"}, {2, ""}});
    char buffer[8];
    EXPECT_EQ(LoadString(m, 1, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Install");
    EXPECT_EQ(LoadString(m, 3, buffer, sizeof buffer), 0) << "missing string";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(LoadString(HandleFromWord<HINSTANCE>(1), 1, buffer, sizeof buffer), 0);
    char path[80];
    EXPECT_EQ(GetModuleFileName(m, path, sizeof path), 14);
    EXPECT_STREQ(path, "A:\\INSTALL.EXE");
    EXPECT_EQ(GetModuleHandle("strtest"), m);
    EXPECT_EQ(AddModule("StrTest", "B:\\X.EXE", {}), m) << "announcing again keeps the handle";
}

TEST(ModuleTest, StandInLibrariesLoadOnlyWhereTheMachineHasTheFile) {
    platform::RegisterStandInLibrary(
        "ctl3dtest.dll", {{"CTL3DREGISTER", reinterpret_cast<FARPROC>(&StandInRegister)}});
    platform::SetLibraryLocator({});
    EXPECT_EQ(HandleWord(LoadLibrary("ctl3dtest.dll")), kLoadLibraryFileNotFound);

    std::string asked;
    platform::SetLibraryLocator([&](std::string_view name) {
        asked = std::string(name);
        return true;
    });
    const HINSTANCE lib = LoadLibrary("C:\\WINDOWS\\SYSTEM\\CTL3DTEST.DLL");
    ASSERT_GE(HandleWord(lib), 32);
    EXPECT_EQ(asked, "CTL3DTEST.DLL");
    const FARPROC proc = GetProcAddress(lib, "CTL3DREGISTER");
    ASSERT_NE(proc, nullptr);
    reinterpret_cast<void (*)()>(proc)();
    EXPECT_EQ(g_registered, 1);
    EXPECT_EQ(GetProcAddress(lib, "CTL3DMISSING"), nullptr);
    EXPECT_EQ(LoadLibrary("ctl3dtest"), lib) << "a second load shares the module";
    FreeLibrary(lib);
    EXPECT_TRUE(platform::IsModuleHandle(lib));
    FreeLibrary(lib);
    EXPECT_FALSE(platform::IsModuleHandle(lib)) << "the last reference unbinds a stand-in";
    // Clears the locator so that later tests start with none.
    platform::SetLibraryLocator({});
}

TEST(ModuleTest, MissingSharedObjectFailsWithFileNotFound) {
    platform::SetSharedObjectFolder("/nonexistent-folder");
    EXPECT_EQ(HandleWord(LoadLibrary("NOSUCHLIB")), kLoadLibraryFileNotFound);
    // Sets the folder back to empty so that later loads are not sent to the missing folder.
    platform::SetSharedObjectFolder("");
}

// GetVersion reports the value set here in its low word. SetErrorMode returns the previous mode,
// which is 0 at the first call.
TEST(EnvironmentTest, VersionAndErrorMode) {
    platform::SetWindowsVersion(0x0003);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0003);
    platform::SetWindowsVersion(0x0A03);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03);
    EXPECT_EQ(SetErrorMode(SEM_NOOPENFILEERRORBOX), 0);
    EXPECT_EQ(SetErrorMode(0), SEM_NOOPENFILEERRORBOX);
}

class GlobalMemoryTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::ResetTask(); }
};

// GMEM_ZEROINIT makes even the last of the 3000 bytes 0. The low byte of GlobalFlags holds the
// lock count, 1 after one lock. GlobalUnlock returns FALSE once that count drops to 0. A
// successful GlobalFree returns null, and freeing the stale handle returns it unchanged.
TEST_F(GlobalMemoryTest, BlocksLockUnlockAndFree) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 3000);
    ASSERT_FALSE(IsNull(h));
    auto* bytes = static_cast<BYTE*>(GlobalLock(h));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[2999], 0);
    bytes[0] = 'X';
    EXPECT_EQ(GlobalFlags(h) & 0xFF, 1u);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(static_cast<BYTE*>(GlobalLock(h))[0], 'X');
    EXPECT_EQ(GlobalSize(h), 3000u);
    EXPECT_TRUE(IsNull(GlobalFree(h)));
    EXPECT_EQ(GlobalLock(h), nullptr) << "a freed handle is stale";
    EXPECT_EQ(GlobalFree(h), h);
}

// Under a limit of 4000, a second block of 3000 would make 6000 and fails. Freeing the first block
// makes room again.
TEST_F(GlobalMemoryTest, TheLimitMakesAllocationsFail) {
    platform::SetGlobalMemoryLimit(4000);
    const HGLOBAL a = GlobalAlloc(GHND, 3000);
    EXPECT_FALSE(IsNull(a));
    EXPECT_TRUE(IsNull(GlobalAlloc(GHND, 3000)));
    GlobalFree(a);
    EXPECT_FALSE(IsNull(GlobalAlloc(GHND, 3000)));
}

}  // namespace
