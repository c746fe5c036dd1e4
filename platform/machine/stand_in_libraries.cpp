#include "platform/machine/stand_in_libraries.h"

#include <cstdio>
#include <string>

#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/device_settings.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/riff_headers.h"
#include "platform/user/message_queue.h"
#include "platform/user/module.h"
#include "platform/user/task.h"

namespace platform {
namespace {

// Formats `value` in upper-case hex after "0x", padded to at least `digits` digits, so Hex(0x1F,
// 4) gives "0x001F"; the 16-byte buffer holds "0x", eight digits and the terminating zero.
std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

// True only when the attributes can be read and mark neither a directory nor a volume label, so a
// folder named like a DLL does not count as the library.
bool IsFile(const std::string& dosPath) {
    const auto attributes = dos::GetFileAttr(dosPath);
    return attributes && (*attributes & (dos::kAttrDirectory | dos::kAttrVolume)) == 0;
}

// The folder of the running program ("A:"): that of the module announced last whose file is an
// .EXE (a test process may have announced others before).
std::optional<std::string> ProgramFolder() {
    // Later matches overwrite earlier ones, so the result comes from the last .EXE in the task's
    // module order. "A:\SETUP\INSTALL.EXE" gives "A:\SETUP", and "A:INSTALL.EXE" gives "A:". An
    // .EXE with neither a backslash nor a drive letter leaves the earlier value in place.
    std::optional<std::string> folder;
    for (const auto& [handle, module] : CurrentTask().modules) {
        const std::string& file = module.fileName;
        // The suffix is lowered before the comparison, so INSTALL.EXE and install.exe both
        // qualify; names shorter than four characters are skipped.
        if (file.size() < 4 || codepage::AnsiLower(file.substr(file.size() - 4)) != ".exe")
            continue;
        const auto slash = file.find_last_of('\\');
        if (slash != std::string::npos)
            folder = file.substr(0, slash);
        else if (file.size() > 1 && file[1] == ':')
            folder = file.substr(0, 2);
    }
    return folder;
}

// --- The multimedia library ----------------------------------------------------------------------

using Sound = SoundPlaying;
// The sound playing belongs to the machine.
std::optional<Sound>& SoundNow() {
    return CurrentMachineSession().sound;
}

// Renders an argument for the log: the text in double quotes, or null for a null pointer.
std::string Quoted(const char* text) {
    return text ? "\"" + std::string(text) + "\"" : std::string("null");
}

// The cases are checked in order. A null name stops the sound, SND_MEMORY is refused, and
// SND_NOSTOP fails while something plays; only then is the file head parsed. A readable wave file
// sets the path and length. Without one, SND_NODEFAULT fails and clears the slot; otherwise the
// default sound plays with an empty path. Only asynchronous or looping sounds stay in the slot.
BOOL SndPlaySound(const char* soundName, UINT flags) {
    std::string details = Quoted(soundName) + ", flags " + std::to_string(flags);
    std::optional<Sound>& now = SoundNow();
    if (!soundName) {
        LogStandInCall("SNDPLAYSOUND", details + ": stops the sound");
        now.reset();
        return TRUE;
    }
    if (flags & SND_MEMORY) {
        LogStandInCall("SNDPLAYSOUND", details + ": sounds in memory are not supported");
        return FALSE;
    }
    // CurrentSound is asked rather than the slot itself, so a timed sound that has already run out
    // does not block the new one.
    if ((flags & SND_NOSTOP) && CurrentSound()) {
        LogStandInCall("SNDPLAYSOUND", details + ": another sound plays");
        return FALSE;
    }
    std::optional<WaveInfo> wave;
    if (const auto head = ReadFileHead(soundName)) wave = ParseWaveHeader(*head);
    Sound sound;
    // The start tick is what CurrentSound measures lengthMs against.
    sound.started = GetTickCount();
    sound.sound.looping = (flags & SND_LOOP) != 0;
    if (wave) {
        sound.sound.path = soundName;
        sound.sound.lengthMs = static_cast<DWORD>(wave->LengthMs());
        details += ": " + std::to_string(wave->samplesPerSec) + " Hz, " +
                   std::to_string(wave->bitsPerSample) + " bits, " +
                   std::to_string(wave->channels) + " channel(s), " +
                   std::to_string(sound.sound.lengthMs) + " ms";
    } else if (flags & SND_NODEFAULT) {
        LogStandInCall("SNDPLAYSOUND", details + ": no wave file, nothing played");
        now.reset();
        return FALSE;
    } else {
        details += ": no wave file, the default sound";
    }
    // A length of 0 covers the default sound, a wave file with no data chunk and one with no byte
    // rate. Such a sound never expires by time; it ends only when a later call replaces or clears
    // the slot, or when the library is freed.
    sound.endless = sound.sound.looping || sound.sound.lengthMs == 0;
    if (sound.sound.looping) details += ", looping";
    LogStandInCall("SNDPLAYSOUND", details);
    // A synchronous sound has played to its end when the call returns.
    if (!(flags & SND_ASYNC) && !sound.sound.looping) {
        // Clearing the slot here also ends any sound started earlier, because the synchronous one
        // has already finished by the time the call returns.
        now.reset();
        return TRUE;
    }
    now = sound;
    return TRUE;
}

// --- The 3-D control library ---------------------------------------------------------------------

BOOL Ctl3dRegister(HINSTANCE instance) {
    LogStandInCall("CTL3DREGISTER", "instance " + Hex(HandleWord(instance), 4));
    return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
    LogStandInCall("CTL3DAUTOSUBCLASS", "instance " + Hex(HandleWord(instance), 4));
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
    LogStandInCall("CTL3DUNREGISTER", "instance " + Hex(HandleWord(instance), 4));
    return TRUE;
}

BOOL Ctl3dSubclassDlgEx(HWND dialog, DWORD flags) {
    LogStandInCall("CTL3DSUBCLASSDLGEX",
                   "dialog " + Hex(HandleWord(dialog), 4) + ", flags " + Hex(flags, 8));
    return TRUE;
}

BOOL Ctl3dColorChange() {
    LogStandInCall("CTL3DCOLORCHANGE", "");
    return TRUE;
}

// Casts any export to FARPROC for the table; callers cast it back with the matching Proc type from
// the header.
template <class F>
FARPROC Export(F function) {
    return reinterpret_cast<FARPROC>(function);
}

// The comma expression runs the registration during static initialisation of this file; the bool
// itself is never read.
[[maybe_unused]] const bool kRegisteredAtLoad = (RegisterSystemStandIns(), true);

}  // namespace

// Expires a timed sound lazily, only when it is asked about. For example, with started 1000 and
// lengthMs 250, tick 1249 still returns the sound; at tick 1250 the slot is cleared and nothing is
// returned.
std::optional<PlayingSound> CurrentSound() {
    std::optional<Sound>& now = SoundNow();
    if (!now) return std::nullopt;
    if (!now->endless && GetTickCount() - now->started >= now->sound.lengthMs) {
        now.reset();
        return std::nullopt;
    }
    return now->sound;
}

// Tries the bare name (the current directory), the program folder when one is known, then the
// Windows and system directories, and returns true at the first path that is a file. Only
// mmsystem.dll has a fallback when no file is found.
bool MachineHasLibrary(std::string_view libraryFileName) {
    const std::string name(libraryFileName);
    std::vector<std::string> candidates{name};  // the current directory
    if (const auto program = ProgramFolder()) candidates.push_back(*program + "\\" + name);
    const Machine& machine = CurrentMachine();
    candidates.push_back(machine.windowsDirectory + "\\" + name);
    candidates.push_back(machine.systemDirectory + "\\" + name);
    for (const std::string& path : candidates)
        if (IsFile(path)) return true;
    if (codepage::AnsiLower(name) == "mmsystem.dll") {
        // Part of Windows since 3.1; on 3.0 only with the multimedia extensions.
        const WORD version = machine.windowsVersion;
        // The version word keeps the major number in its low byte; swapping the bytes gives major
        // and minor as one number, so 3.10 becomes 0x030A and 3.0 becomes 0x0300.
        const bool windows31 = ((LOBYTE(version) << 8) | HIBYTE(version)) >= 0x030A;
        // A [Devices] mmsystem entry in the machine settings overrides the version rule in either
        // direction.
        return MachineDeviceSetting("mmsystem").value_or(windows31);
    }
    return false;
}

// Each factory copies the library name into the callback it returns, so the callbacks do not
// depend on this call's arguments. Only the free callback for mmsystem.dll clears the playing
// sound.
void RegisterSystemStandIns() {
    auto loaded = [](std::string library) {
        return [library] { LogStandInCall("LoadLibrary", library); };
    };
    auto freed = [](std::string library, bool stopsSound) {
        return [library, stopsSound] {
            LogStandInCall("FreeLibrary", library);
            if (stopsSound) SoundNow().reset();
        };
    };
    RegisterStandInLibrary("mmsystem.dll", ExportTable{{"SNDPLAYSOUND", Export(&SndPlaySound)}},
                           loaded("mmsystem.dll"), freed("mmsystem.dll", true));
    RegisterStandInLibrary("ctl3dv2.dll",
                           ExportTable{{"CTL3DREGISTER", Export(&Ctl3dRegister)},
                                       {"CTL3DAUTOSUBCLASS", Export(&Ctl3dAutoSubclass)},
                                       {"CTL3DUNREGISTER", Export(&Ctl3dUnregister)},
                                       {"CTL3DSUBCLASSDLGEX", Export(&Ctl3dSubclassDlgEx)},
                                       {"CTL3DCOLORCHANGE", Export(&Ctl3dColorChange)}},
                           loaded("ctl3dv2.dll"), freed("ctl3dv2.dll", false));
    // The locator is installed last; calling this function again restores it after a test has
    // replaced it.
    SetLibraryLocator(&MachineHasLibrary);
}

}  // namespace platform
