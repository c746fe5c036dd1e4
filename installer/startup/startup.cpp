#include "installer/startup/startup.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/script/script_values.h"
#include "installer/script/setup_script.h"
#include "installer/startup/installer_app.h"
#include "installer/startup/language.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "installer/ui/main_dialog.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/find.h"
#include "platform/machine/machine.h"
#include "platform/machine/mci.h"
#include "platform/machine/pending_file.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/stand_in_libraries.h"
#include "platform/machine/win_files.h"
#include "platform/machine/windows_info.h"
#include "platform/user/environment.h"
#include "platform/user/message_box.h"
#include "platform/user/module.h"

namespace installer::startup {

namespace {

bool Loaded(HINSTANCE module) {
    return HandleWord(module) >= 32;
}

// The four keys read before the main dialog; its initialisation reads the rest.
SetupScriptRecord ReadEarlyKeys(const std::string& script) {
    SetupScriptRecord s;
    char text[16] = {};
    GetPrivateProfileString("Allgemein", "WavDateiName", "waver.wav", text, 13, script.c_str());
    s.WavDateiName = text;
    s.UseCtl3D = GetPrivateProfileInt("Allgemein", "UseCtl3D", 0, script.c_str());
    GetPrivateProfileString("Allgemein", "SetLanguage", "DEU", text, 10, script.c_str());
    s.SetLanguage = text;
    s.PlayWav = GetPrivateProfileInt("Allgemein", "PlayWav", 1, script.c_str());
    return s;
}

// Copies ctl3dv2.dl_ beside the installer byte for byte to ctl3dv2.dll in the system folder.
// Only a source that opens and fits one buffer is copied; a target that cannot be made gets
// nothing, and one that cannot be written whole keeps what it had.
void CopyCtl3dLibrary(const InstallSession& session) {
    const std::string source = script::InstallerDirectory(session) + "\\ctl3dv2.dl_";
    const HFILE in = _lopen(source.c_str(), OF_READ);
    if (in == HFILE_ERROR) return;
    const LONG size = _llseek(in, 0, 2);
    _llseek(in, 0, 0);
    std::vector<char> buffer;
    if (size < 0 || size >= 0x10000) {
        _lclose(in);
        return;
    }
    buffer.resize(static_cast<std::size_t>(size));
    const UINT read = _lread(in, buffer.data(), static_cast<UINT>(size));
    _lclose(in);
    if (read != static_cast<UINT>(size)) return;
    char system[81] = {};
    GetSystemDirectory(system, sizeof system);
    const std::string target = std::string(system) + "\\ctl3dv2.dll";
    // Beside the library a user may have, which keeps its bytes until the copy is whole.
    dos::ReplaceWholeFile(target, std::string_view(buffer.data(), buffer.size()));
}

// The session's ctl3dLibrary stays null when the library cannot be loaded.
void InstallCtl3d(InstallSession& session) {
    CopyCtl3dLibrary(session);
    SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const HINSTANCE library = LoadLibrary("ctl3dv2.dll");
    SetErrorMode(0);
    if (!Loaded(library)) return;
    session.ctl3dLibrary = library;
    for (const char* name : {"CTL3DREGISTER", "CTL3DAUTOSUBCLASS"})
        if (auto call = reinterpret_cast<Ctl3dInstanceProc>(GetProcAddress(library, name)))
            call(session.instance);
}

// Starts the start sound; returns the multimedia library when it was loaded.
HINSTANCE StartSound(const InstallSession& session) {
    const HINSTANCE library = LoadLibrary("mmsystem.dll");
    if (!Loaded(library)) return HINSTANCE{};
    const SetupScriptRecord& s = session.Script();
    const std::string path =
        script::FileBesideInstaller(script::InstallerDirectory(session), s.WavDateiName);
    if (auto play = reinterpret_cast<SndPlaySoundProc>(GetProcAddress(library, "SNDPLAYSOUND")))
        play(path.c_str(), s.PlayWav == 1 ? SND_ASYNC : SND_ASYNC | SND_LOOP);
    return library;
}

void ChooseLanguage(InstallSession& session) {
    const std::string& setLanguage = session.Script().SetLanguage;
    char winIni[10] = {};
    if (script::EqualIgnoringAsciiCase(setLanguage, "DETECT"))
        GetProfileString("Intl", "sLanguage", "", winIni, sizeof winIni);
    SelectLanguage(session, ChoosesGerman(setLanguage, winIni));
}

void ProbeVideoDevice(InstallSession& session) {
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "avivideo";
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, reinterpret_cast<LPARAM>(&open)) != 0)
        session.videoDeviceMissing = true;
}

// `instance` and `ctl3d` are the ended session's.
void ShutDown(HINSTANCE instance, HINSTANCE ctl3d, HINSTANCE multimedia) {
    if (Loaded(multimedia)) {
        if (auto play =
                reinterpret_cast<SndPlaySoundProc>(GetProcAddress(multimedia, "SNDPLAYSOUND")))
            play(nullptr, 0);
        FreeLibrary(multimedia);
    }
    if (Loaded(ctl3d)) {
        if (auto unregister =
                reinterpret_cast<Ctl3dInstanceProc>(GetProcAddress(ctl3d, "CTL3DUNREGISTER")))
            unregister(instance);
        FreeLibrary(ctl3d);
    }
}

// A plan reads the setup script of disk 1 while a later disk is in the drive: when the installer
// lies on the floppy drive, disk 1 is shown on a spare drive letter as well (the last free one),
// and the script is read there; otherwise the script beside the installer stays readable.
std::string FirstDiskScript(const std::string& script) {
    platform::Machine machine = platform::CurrentMachine();
    if (script.size() < 2 || script[1] != ':' || !machine.IsFloppy(script[0]) ||
        machine.disks.empty())
        return script;
    for (char letter = 'Z'; letter > 'C'; --letter) {
        if (machine.HasDrive(letter)) continue;
        machine.drives[letter] = machine.disks.front();
        platform::SetCurrentMachine(std::move(machine));
        return letter + script.substr(1);
    }
    return script;
}

int RunInstaller(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show,
                 std::optional<installer::PlanRequest> plan) {
    // Everything this run knows starts afresh with it, so that one process can run the installer
    // more than once (tests do).
    auto session = std::make_unique<InstallSession>(instance);
    session->plan = std::move(plan);
    if (session->plan)
        session->plan->firstDiskScript = FirstDiskScript(script::SetupScriptPath(*session));
    if (!IsNull(previous)) {
        resources::ShowWarning(*session, HWND{}, kStrAlreadyRunning);
        return 0;
    }
    HINSTANCE multimedia{};
    if (HasWindows31Features(LOWORD(GetVersion()))) {
        const std::string script = script::SetupScriptPath(*session);
        dos::FindRecord found;
        if (!dos::FindFirst(script, found, dos::kAttrNormal)) {
            MessageBeep(0);
            const std::string text = resources::LoadInstallerString(*session, kStrScriptMissing);
            MessageBox(HWND{}, text.c_str(), "", MB_OK);
            if (session->plan)
                std::cerr << "tessaro: no plan: " << codepage::AnsiToUtf8(text) << " (" << script
                          << ")\n";
            return kFatalExitCode;
        }
        session->TakeScript(ReadEarlyKeys(script));
        // A plan writes nothing, and plays nothing.
        if (session->Script().UseCtl3D && !session->plan) InstallCtl3d(*session);
        if (!session->plan) multimedia = StartSound(*session);
    }
    ChooseLanguage(*session);
    ProbeVideoDevice(*session);
    int status = 0;
    int runExitStatus = kExitLeftBeforeInstall;
    HINSTANCE ctl3d{};
    {
        InstallerApp app(std::move(session), previous, commandLine ? commandLine : "", show);
        status = app.Run();
        runExitStatus = app.Session().runExitStatus;
        ctl3d = app.Session().ctl3dLibrary;
    }
    ShutDown(instance, ctl3d, multimedia);
    // A main window that could not be made is a failed start, whatever negative status the
    // application base reports for it.
    if (status < 0) return kFatalExitCode;
    // A normal end tells how far the installation came.
    return status != 0 ? status : runExitStatus;
}

}  // namespace

int TessaroMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
    return RunInstaller(instance, previous, commandLine, show, std::nullopt);
}

int TessaroPlanMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
    return RunInstaller(instance, previous, commandLine, show, PlanRequest{});
}

int TessaroPlanJsonMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show) {
    return RunInstaller(instance, previous, commandLine, show, PlanRequest{true, {}});
}

}  // namespace installer::startup
