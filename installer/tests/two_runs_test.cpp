// Two installations in one process, of two different setup scripts, show what two fresh
// processes show: the second run starts with a session of its own, so nothing of the first (its
// language, its "Overwrite all", its target) reaches it. The runs in this process go through
// the same entry as the program (host options, the installer's module, the headless frontend
// writing the transcript file); the fresh processes are tessaro itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/frontend/program_options.h"
#include "platform/frontend/program_runner.h"
#include "platform/machine/machine.h"
#include "platform/user/window.h"
#include "testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testkit::TempFolder;

// What one installation starts from: the script and files of disk 1, the files the user already
// has below C:\, and the answers.
struct Installation {
    std::string script;
    std::map<std::string, std::string> disk;
    std::map<std::string, std::string> target;
    std::string answers;
};

// German, into C:\APP over two files of the user's: "Overwrite all" at the first question.
const Installation kFirst{
    "[Allgemein]\r\nSetLanguage=DEU\r\nMessageBoxTitel=Erste\r\n"
    "[Installation]\r\nZielverzeichnis=C:\\APP\r\nAnzahlDisks=1\r\n",
    {{"PROG.EXE", "program, new"}, {"README.TXT", "read me, new"}},
    {{"APP/PROG.EXE", "program, old"}, {"APP/README.TXT", "read me, old"}},
    "[Dialog TESSARO]\nPress=1\n[Dialog OVDLG]\nPress=106\n[Message Installation]\nPress=OK\n"
    "[Message Erfolgreich]\nPress=OK\n"};

// English, into C:\TOOLS over one file of the user's, which is kept: its question must come.
const Installation kSecond{
    "[Allgemein]\r\nSetLanguage=ENG\r\nMessageBoxTitel=Second\r\n"
    "[Installation]\r\nZielverzeichnis=C:\\TOOLS\r\nAnzahlDisks=1\r\n",
    {{"TOOL.EXE", "tool"}, {"NOTES.TXT", "notes, new"}},
    {{"TOOLS/NOTES.TXT", "notes of the user"}},
    "[Dialog TESSARO_ALT]\nPress=1\n[Dialog OVDLG_ALT]\nPress=107\n[Message Installation]\n"
    "Press=OK\n[Message installed]\nPress=OK\n"};

// A machine of its own for one installation, laid out before its run.
class InstallMachine {
  public:
    explicit InstallMachine(const Installation& installation) {
        dir_.Folder("c/WINDOWS/SYSTEM");
        dir_.File("disk1/diskno.1", "");
        dir_.File("disk1/INSTALL.INI", installation.script);
        for (const auto& [name, bytes] : installation.disk) dir_.File("disk1/" + name, bytes);
        for (const auto& [name, bytes] : installation.target) dir_.File("c/" + name, bytes);
        dir_.File("answers.ini", installation.answers);
        // The overwrite question shows the files' times: the same times on every machine, so
        // machines laid out seconds apart show the same transcript.
        using namespace std::chrono;
        const auto fixedTime =
            file_clock::from_sys(sys_seconds{sys_days{year{1994} / 6 / 1}} + hours{12});
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
            if (entry.is_regular_file()) fs::last_write_time(entry.path(), fixedTime);
    }

    // The host options of tessaro for this machine, its answers and its transcript.
    std::vector<std::string> Options() const {
        return {"--disk",       (dir_ / "disk1").string(),
                "--drive",      "C=" + (dir_ / "c").string(),
                "--answers",    (dir_ / "answers.ini").string(),
                "--transcript", (dir_ / "transcript.jsonl").string()};
    }

    // tessaro as a process of its own.
    int RunProcess() const {
        std::string command = TESSARO_BINARY;
        for (const std::string& option : Options()) command += " " + option;
        command += " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The installer in this process, entered as the program enters it.
    int RunHere() const {
        std::vector<std::string> args{"tessaro"};
        for (const std::string& option : Options()) args.push_back(option);
        frontend::ProgramOptions options;
        options.program = "A:\\INSTALL.EXE";
        frontend::FrontendOptions frontendOptions;
        if (const auto code =
                frontend::TakeHostOptions(args, options, frontendOptions, "tessaro", "", [] {}))
            return *code;
        const HINSTANCE instance = installer::resources::AnnounceInstallerModule(options.program);
        const int code = frontend::RunHeadless(frontendOptions, [&] {
            return installer::startup::TessaroMain(instance, HINSTANCE{},
                                                   options.commandLine.c_str(), SW_SHOWNORMAL);
        });
        platform::SetCurrentMachine(platform::Machine{});
        return code;
    }

    std::string Transcript() const { return TempFolder::Read(dir_ / "transcript.jsonl"); }

    // Every file below C:\ with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_ / "c"))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), dir_ / "c").generic_string()] =
                    TempFolder::Read(entry.path());
        return files;
    }

  private:
    TempFolder dir_;
};

TEST(TwoRunsTest, TwoInstallsInOneProcessShowWhatTwoFreshProcessesShow) {
    const InstallMachine firstHere(kFirst);
    const InstallMachine secondHere(kSecond);
    const int firstCode = firstHere.RunHere();
    const int secondCode = secondHere.RunHere();

    const InstallMachine firstAlone(kFirst);
    const InstallMachine secondAlone(kSecond);
    EXPECT_EQ(firstAlone.RunProcess(), firstCode);
    EXPECT_EQ(secondAlone.RunProcess(), secondCode);

    EXPECT_EQ(firstHere.Transcript(), firstAlone.Transcript());
    EXPECT_EQ(secondHere.Transcript(), secondAlone.Transcript());
    EXPECT_EQ(firstHere.Files(), firstAlone.Files());
    EXPECT_EQ(secondHere.Files(), secondAlone.Files());

    // The runs did what their answers ask: the first replaced both files after one question,
    // the second asked again in its own language and kept the user's file.
    EXPECT_EQ(firstCode, 0) << firstHere.Transcript();
    EXPECT_EQ(secondCode, 0) << secondHere.Transcript();
    EXPECT_EQ(firstHere.Files().at("APP/README.TXT"), "read me, new");
    EXPECT_EQ(firstHere.Files().at("APP/PROG.EXE"), "program, new");
    EXPECT_EQ(secondHere.Files().at("TOOLS/NOTES.TXT"), "notes of the user");
    EXPECT_NE(secondHere.Transcript().find("\"template\":\"OVDLG_ALT\""), std::string::npos);
}

}  // namespace
