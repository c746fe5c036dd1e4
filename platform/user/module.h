// Modules: programs and libraries with their file names and string tables. A program announces
// itself with AddModule at start; a library of ours is a real shared object that announces itself
// the same way from its load-time initialiser. Optional libraries of the original system (the 3-D
// control library, the multimedia library) are stand-ins: a later layer registers them by name,
// and LoadLibrary binds one only where the machine has the file Windows would load.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// Texts of a module's string table, Windows-1252, by id.
using StringTable = std::map<UINT, std::string>;
// An exported function, cast to its real type by the caller.
using FARPROC = void (*)();
using ExportTable = std::map<std::string, FARPROC, std::less<>>;

// Registers a module (name case-insensitive, e.g. "TESSARO"; fileName the DOS path Windows would
// report, e.g. "A:\\INSTALL.EXE") and returns its instance handle. A second AddModule of the same
// name replaces its file name and strings and returns the same handle.
HINSTANCE AddModule(std::string_view moduleName, std::string_view fileName, StringTable strings);

// Copies string `id` of the module (at most size - 1 characters and a zero); returns the number of
// characters copied, 0 when the string or module is missing.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
// Copies the module's file name; returns its length, 0 for an unknown module.
int GetModuleFileName(HINSTANCE instance, char* fileName, int size);
HINSTANCE GetModuleHandle(const char* moduleName);

// Values below 32 that LoadLibrary returns instead of a module, as Windows 3.1 does.
inline constexpr WORD kLoadLibraryFileNotFound = 2;
inline constexpr WORD kLoadLibraryInvalidFormat = 11;

// Loads a library by name ("TAMBRIL", "tambril.dll", "ctl3dv2.dll"; a directory part is ignored).
// A loaded module gains a reference. A stand-in is bound when the locator finds the file; our own
// shared objects are loaded from lib<name in small letters>.so in the program's host folder.
// Returns a value below 32 on failure: kLoadLibraryFileNotFound when no such library exists,
// kLoadLibraryInvalidFormat when the shared object exists but cannot be loaded. Test with
// platform::IsModuleHandle or `HandleWord(h) >= 32`.
HINSTANCE LoadLibrary(const char* libraryName);
// The export of that name (case-sensitive for shared objects, as their symbols are); null when
// missing.
FARPROC GetProcAddress(HINSTANCE module, const char* procName);
// Drops a reference; a stand-in is unbound at the last one. Shared objects stay mapped, since
// window classes they registered may still be in use.
void FreeLibrary(HINSTANCE module);

namespace platform {

bool IsModuleHandle(HINSTANCE instance);

// Registers a stand-in library under its file name ("ctl3dv2.dll"; matched without case, with or
// without the .dll extension) with its exports by name. `onLoad`/`onFree` run when a program
// binds and releases it.
void RegisterStandInLibrary(std::string_view fileName, ExportTable exports,
                            std::function<void()> onLoad = {}, std::function<void()> onFree = {});
// Asks the machine whether the library file exists where Windows would look for it (installer's
// folder, Windows folder, system folder). Without a locator no stand-in is found.
using LibraryLocator = std::function<bool(std::string_view libraryFileName)>;
void SetLibraryLocator(LibraryLocator locator);
// The host folder searched for our own shared objects; by default the folder of the running
// program.
void SetSharedObjectFolder(std::string hostFolder);

}  // namespace platform
