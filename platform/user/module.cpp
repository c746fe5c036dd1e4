#include "platform/user/module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/user/task.h"

using platform::CurrentTask;
using platform::Module;

namespace {

using codepage::AnsiLower;
using codepage::AnsiUpper;

// "C:\WINDOWS\SYSTEM\CTL3DV2.DLL" -> "CTL3DV2": the module name Windows would give the file.
std::string BaseName(std::string_view name) {
    // Strips everything up to the last backslash, slash or drive colon, then only the last
    // extension: "a.b.dll" gives "A.B".
    const auto slash = name.find_last_of("\\/:");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return AnsiUpper(name);
}

Module* FindModuleByName(std::string_view upperName, WORD* handle = nullptr) {
    // A linear search comparing stored upper-case names, so callers must pass the name already
    // upper-cased.
    for (auto& [h, m] : CurrentTask().modules)
        if (m.name == upperName) {
            if (handle) *handle = h;
            return &m;
        }
    return nullptr;
}

Module* FindModule(HINSTANCE instance) {
    auto& modules = CurrentTask().modules;
    const auto it = modules.find(HandleWord(instance));
    return it == modules.end() ? nullptr : &it->second;
}

WORD NewModule(Module m) {
    platform::Task& task = CurrentTask();
    // Each new module takes the next counter value as its handle.
    const WORD h = task.nextModule++;
    task.modules.emplace(h, std::move(m));
    return h;
}

std::filesystem::path SharedObjectFolder() {
    const std::string& folder = CurrentTask().sharedObjectFolder;
    // A folder set by SetSharedObjectFolder wins; otherwise the executable's folder from
    // /proc/self/exe, or "." when that link cannot be read.
    if (!folder.empty()) return folder;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(".") : self.parent_path();
}

HINSTANCE Failure(WORD code) {
    // The error code itself becomes the handle value returned to the caller.
    return HandleFromWord<HINSTANCE>(code);
}

}  // namespace

HINSTANCE AddModule(std::string_view moduleName, std::string_view fileName, StringTable strings) {
    const std::string name = AnsiUpper(moduleName);
    WORD h = 0;
    // Adding a known name replaces its file name and strings but keeps its handle and reference
    // count; a new module starts at one reference.
    if (Module* m = FindModuleByName(name, &h)) {
        m->fileName = std::string(fileName);
        m->strings = std::move(strings);
        return HandleFromWord<HINSTANCE>(h);
    }
    Module m;
    m.name = name;
    m.fileName = std::string(fileName);
    m.strings = std::move(strings);
    m.references = 1;
    return HandleFromWord<HINSTANCE>(NewModule(std::move(m)));
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    const Module* m = FindModule(instance);
    if (!m) return 0;
    const auto it = m->strings.find(id);
    if (it == m->strings.end()) return 0;
    // Copies at most size - 1 bytes and always terminates the buffer: a 10-character string with
    // size 4 gives 3 characters and returns 3.
    const int n = std::min<int>(size - 1, static_cast<int>(it->second.size()));
    std::memcpy(buffer, it->second.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int GetModuleFileName(HINSTANCE instance, char* fileName, int size) {
    if (!fileName || size <= 0) return 0;
    fileName[0] = '\0';
    const Module* m = FindModule(instance);
    if (!m) return 0;
    // Truncates like LoadString; an unknown module leaves an empty string and returns 0.
    const int n = std::min<int>(size - 1, static_cast<int>(m->fileName.size()));
    std::memcpy(fileName, m->fileName.data(), static_cast<std::size_t>(n));
    fileName[n] = '\0';
    return n;
}

HINSTANCE GetModuleHandle(const char* moduleName) {
    if (!moduleName) return HINSTANCE{};
    WORD h = 0;
    // Only the base name counts, so "C:\X\FOO.DLL" and "foo" find the same module; no reference is
    // added.
    return FindModuleByName(BaseName(moduleName), &h) ? HandleFromWord<HINSTANCE>(h) : HINSTANCE{};
}

HINSTANCE LoadLibrary(const char* libraryName) {
    if (!libraryName || !*libraryName) return Failure(kLoadLibraryFileNotFound);
    platform::Task& task = CurrentTask();
    const std::string name = BaseName(libraryName);
    WORD h = 0;
    if (Module* m = FindModuleByName(name, &h)) {
        // A repeat load returns the same handle with one more reference, whatever kind of module
        // it is.
        ++m->references;
        return HandleFromWord<HINSTANCE>(h);
    }
    const std::string key = AnsiLower(name);
    if (const auto it = task.standIns.find(key); it != task.standIns.end()) {
        std::string file(libraryName);
        const auto slash = file.find_last_of("\\/:");
        if (slash != std::string::npos) file.erase(0, slash + 1);
        // The file name keeps its own extension, and one without an extension gets ".dll"; loading
        // fails unless the locator accepts it.
        if (file.find('.') == std::string::npos) file += ".dll";
        if (!task.libraryLocator || !task.libraryLocator(file))
            return Failure(kLoadLibraryFileNotFound);
        Module m;
        m.name = name;
        m.fileName = AnsiUpper(file);
        m.references = 1;
        m.exports = &it->second.exports;
        m.standInKey = key;
        const WORD created = NewModule(std::move(m));
        // onLoad runs after the module is registered, so it can already find the module.
        if (it->second.onLoad) it->second.onLoad();
        return HandleFromWord<HINSTANCE>(created);
    }
    // For example, "CTL3DV2.DLL" looks for libctl3dv2.so in that folder.
    const auto path = SharedObjectFolder() / ("lib" + key + ".so");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Failure(kLoadLibraryFileNotFound);
    void* so = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!so) return Failure(kLoadLibraryInvalidFormat);
    // A library of ours whose initialisation failed (its class name taken, say) says so; like a
    // library whose start-up code answered 0, it is then not loaded, and what it announced of
    // itself is forgotten, so that a later load fails the same way.
    using Initialized = int (*)();
    if (const auto initialized = reinterpret_cast<Initialized>(dlsym(so, "KitLibraryInitialized"));
        initialized && !initialized()) {
        // Drops any module the initialiser had already added under this name before failing.
        if (FindModuleByName(name, &h)) task.modules.erase(h);
        return Failure(kLoadLibraryInvalidFormat);
    }
    // The library announces itself with AddModule from its initialiser; one that does not still
    // becomes a module under its file's name.
    if (Module* m = FindModuleByName(name, &h)) {
        // The module AddModule created gets the shared object and one more reference on top of the
        // count it already had.
        m->sharedObject = so;
        ++m->references;
        return HandleFromWord<HINSTANCE>(h);
    }
    Module m;
    m.name = name;
    // ".DLL" is appended whatever extension the requested name had.
    m.fileName = name + ".DLL";
    m.references = 1;
    m.sharedObject = so;
    return HandleFromWord<HINSTANCE>(NewModule(std::move(m)));
}

FARPROC GetProcAddress(HINSTANCE instance, const char* procName) {
    const Module* m = FindModule(instance);
    if (!m || !procName) return nullptr;
    if (m->exports) {
        const auto it = m->exports->find(std::string_view(procName));
        return it == m->exports->end() ? nullptr : it->second;
    }
    void* symbol = dlsym(m->sharedObject ? m->sharedObject : RTLD_DEFAULT, procName);
    return reinterpret_cast<FARPROC>(symbol);
}

void FreeLibrary(HINSTANCE instance) {
    platform::Task& task = CurrentTask();
    Module* m = FindModule(instance);
    if (!m || m->references <= 0) return;
    if (--m->references > 0 || m->standInKey.empty()) return;
    // Copied because erase destroys the module that holds the key.
    const std::string key = m->standInKey;
    task.modules.erase(HandleWord(instance));
    if (const auto it = task.standIns.find(key); it != task.standIns.end() && it->second.onFree)
        it->second.onFree();
}

namespace platform {

bool IsModuleHandle(HINSTANCE instance) {
    return FindModule(instance) != nullptr;
}

void RegisterStandInLibrary(std::string_view fileName, ExportTable exports,
                            std::function<void()> onLoad, std::function<void()> onFree) {
    // A second registration under the same lower-case base name replaces the first.
    CurrentTask().standIns[AnsiLower(BaseName(fileName))] =
        StandInLibrary{std::move(exports), std::move(onLoad), std::move(onFree)};
}

void SetLibraryLocator(LibraryLocator locator) {
    CurrentTask().libraryLocator = std::move(locator);
}

void SetSharedObjectFolder(std::string hostFolder) {
    // An empty folder makes SharedObjectFolder fall back to the executable's folder.
    CurrentTask().sharedObjectFolder = std::move(hostFolder);
}

}  // namespace platform
