#include "installer/state/program.h"

namespace installer {
namespace {

ProgramValues values;

}  // namespace

ProgramValues& ProgramState() {
    return values;
}

void ResetProgramState() {
    values = ProgramValues{};
}

DialogTemplateNameSet TemplateNamesFor(bool german) {
    const char* suffix = german ? "" : "_ALT";
    const auto name = [&](const char* base) { return std::string(base) + suffix; };
    return {name("TESSARO"),      name("INSTOPT"),   name("INSTOPT1"), name("OVDLG"),
            name("ASKFORCHGINI"), name("MK_INICHG"), name("FILEVIEW")};
}

}  // namespace installer

// Bound once to the fields of the one object; ResetProgramState assigns the object, not them.
HINSTANCE& hInstance = installer::values.instance;
WORD& LanguageOffset = installer::values.languageOffset;
DialogTemplateNameSet& DialogTemplateNames = installer::values.dialogTemplateNames;
SetupScriptRecord& SetupScript = installer::values.setupScript;
HINSTANCE& Ctl3dLibrary = installer::values.ctl3dLibrary;
HWND& MainWindowHandle = installer::values.mainWindowHandle;
RECT& CopyLampRect = installer::values.copyLampRect;
RECT& DecompressLampRect = installer::values.decompressLampRect;
BOOL& HelpWindowOpened = installer::values.helpWindowOpened;
BOOL& InstallRunning = installer::values.run.InstallRunning;
BOOL& CancelRequested = installer::values.run.CancelRequested;
BOOL& StopRequested = installer::values.run.StopRequested;
BOOL& FollowUpStarted = installer::values.run.FollowUpStarted;
UINT& CurrentDiskCopy = installer::values.run.CurrentDiskCopy;
std::string& TargetDirectoryCopy = installer::values.run.TargetDirectoryCopy;
