// Program-wide values of the installer that the start-up sets and every part reads: the instance,
// the language and the dialog template names of that language, and the way a fatal error ends
// the program at once.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/base/handles.h"
#include "platform/base/win_types.h"

// The installer's instance handle; every string, dialog and resource is loaded through it.
extern HINSTANCE hInstance;

// 0 for German, 100 for English: added to the id of every text loaded from the string table.
extern WORD LanguageOffset;

// The template name of each installer dialog in the chosen language (at most 19 characters).
struct DialogTemplateNameSet {
    std::string MainDialog;       // TESSARO
    std::string InstallOptions;   // INSTOPT
    std::string OptionFiles;      // INSTOPT1
    std::string Overwrite;        // OVDLG
    std::string AskForIniChange;  // ASKFORCHGINI
    std::string MakeIniChange;    // MK_INICHG
    std::string FileView;         // FILEVIEW
};
extern DialogTemplateNameSet DialogTemplateNames;

namespace installer {

// Thrown to end the program at once with `code`, without the shut-down steps (a missing script,
// no memory). The entry point catches it; nothing else may.
class ProgramEnd : public std::exception {
  public:
    explicit ProgramEnd(int code) : code_(code) {}
    int Code() const { return code_; }
    const char* what() const noexcept override { return "installer ended"; }

  private:
    int code_;
};

// The exit code of a fatal end. Windows' original returned 0 here; an unattended install that
// could not finish must tell its caller, so ours returns 1.
inline constexpr int kFatalExitCode = 1;

[[noreturn]] inline void EndProgram(int code = kFatalExitCode) {
    throw ProgramEnd(code);
}

}  // namespace installer
