/*
 * Copies the current machine's Windows and system folder names into a caller's buffer, both
 * through the shared CopyFolder size check.
 */
#include "platform/machine/windows_info.h"

#include <cstring>
#include <string>

#include "platform/machine/machine.h"

namespace {

UINT CopyFolder(const std::string& folder, char* buffer, UINT size) {
    // "C:\WINDOWS" has 10 characters and needs 11 bytes. A size of 10 copies nothing and returns
    // 11, while a size of 11 copies it and returns 10.
    if (buffer == nullptr || folder.size() + 1 > size) return static_cast<UINT>(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<UINT>(folder.size());
}

}  // namespace

UINT GetWindowsDirectory(char* buffer, UINT size) {
    return CopyFolder(platform::CurrentMachine().windowsDirectory, buffer, size);
}

UINT GetSystemDirectory(char* buffer, UINT size) {
    return CopyFolder(platform::CurrentMachine().systemDirectory, buffer, size);
}
