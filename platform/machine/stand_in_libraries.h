// Stand-ins for the optional Windows libraries the installer loads by name: the multimedia
// library mmsystem.dll (sndPlaySound) and the 3-D control library ctl3dv2.dll. They are
// registered with the module registry when the platform library loads; LoadLibrary binds one only
// where the machine has its file, looked for as Windows looks: the current directory, the
// program's folder, the Windows folder and the system folder. mmsystem.dll is part of Windows 3.1,
// so it counts as present on a machine of version 3.10 unless machine.ini says [Devices]
// mmsystem=0 (and on Windows 3.0 unless it says mmsystem=1); a file MMSYSTEM.DLL in one of those
// folders is found in any case. Every call a stand-in receives goes to the multimedia event log
// (multimedia_log.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// The types of the exports, for the casts after GetProcAddress.
using SndPlaySoundProc = BOOL (*)(const char* soundName, UINT flags);  // SNDPLAYSOUND
using Ctl3dInstanceProc = BOOL (*)(HINSTANCE instance);  // CTL3DREGISTER, CTL3DAUTOSUBCLASS,
                                                         // CTL3DUNREGISTER
using Ctl3dSubclassDlgExProc = BOOL (*)(HWND dialog, DWORD flags);  // CTL3DSUBCLASSDLGEX
using Ctl3dColorChangeProc = BOOL (*)();                            // CTL3DCOLORCHANGE

// sndPlaySound flags.
inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;
inline constexpr UINT SND_LOOP = 0x0008;
inline constexpr UINT SND_NOSTOP = 0x0010;

namespace platform {

// Registers the stand-ins and the library locator (done when the platform library loads; again
// after a test replaced the locator).
void RegisterSystemStandIns();
// Whether `libraryFileName` ("ctl3dv2.dll") is where Windows would load it from on the current
// machine.
bool MachineHasLibrary(std::string_view libraryFileName);

// The sound the multimedia stand-in plays now: its DOS path ("" for the default sound, which a
// missing file gives unless SND_NODEFAULT), whether it loops, and the wave file's length in
// milliseconds (0 when unknown). Nothing when no sound plays.
struct PlayingSound {
    std::string path;
    bool looping = false;
    DWORD lengthMs = 0;
};
std::optional<PlayingSound> CurrentSound();

}  // namespace platform
