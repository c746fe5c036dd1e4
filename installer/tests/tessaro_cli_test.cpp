// tessaro as a user starts it: a separate process on a machine in a temporary folder, answered
// from a rules file, with its transcript and exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/tessaro/tessaro_process.h"

using testkit::TempFolder;
using testkit::tessaro::TessaroProcessTest;

namespace {

using TessaroCliTest = TessaroProcessTest;

TEST_F(TessaroCliTest, HelpSaysAllOfIt) {
    const std::string command =
        std::string(TESSARO_BINARY) + " --help > " + (dir_ / "out.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string help = TempFolder::Read(dir_ / "out.txt");
    for (const char* part :
         {"--machine", "--disk", "--drive", "--ui headless", "--answers", "--transcript",
          "--snapshots", "--program", "A:\\INSTALL.EXE", "Exit codes", "1  a fatal error",
          "3  the user left before any installation started",
          "4  the installation was not completed"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST_F(TessaroCliTest, MissingScriptIsAFailure) {
    Answers("[Message install.ini]\nPress=OK\n");
    EXPECT_EQ(Run(), 1);
    const std::vector<std::string> lines = Transcript();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              R"({"event":"message","caption":"","text":"Die Konfigurationsdatei install.ini )"
              R"(konnte nicht gefunden werden !\nProgramm wird abgebrochen.","buttons":"OK"})");
    EXPECT_EQ(lines[2], R"({"event":"exit","code":1})");
}

TEST_F(TessaroCliTest, CancelBeforeTheRunEndsWithThree) {
    Script("[Allgemein]\r\nSetLanguage=ENG\r\nFensterTitel=Demo\r\n");
    Answers("[Dialog TESSARO_ALT]\nPress=2\n");
    EXPECT_EQ(Run(), 3) << Errors();
    EXPECT_EQ(Transcript(), (std::vector<std::string>{
                                R"({"event":"dialog","template":"TESSARO_ALT","caption":"Demo",)"
                                R"("controls":[{"id":105,"text":"C:\\PROGRAMM"},)"
                                R"({"id":106,"text":"0%"},{"id":103,"text":"0%"},)"
                                R"({"id":1,"text":"Ok"},{"id":2,"text":"Cancel"},)"
                                R"({"id":104,"text":"&Options..."},{"id":998,"text":"&Help"}]})",
                                R"({"event":"press","template":"TESSARO_ALT","control":2})",
                                R"({"event":"exit","code":3})"}));
}

// The same disk as a floppy image: the installer reads its script from it and runs alike.
TEST_F(TessaroCliTest, RunsFromAFloppyImageAsFromAFolder) {
    Script("[Allgemein]\r\nSetLanguage=ENG\r\nFensterTitel=Vom Abbild\r\n");
    Answers("[Dialog TESSARO_ALT]\nPress=2\n");
    const int folderStatus = Run();
    const std::vector<std::string> fromFolder = Transcript();
    ASSERT_FALSE(fromFolder.empty()) << Errors();
    const std::string make = "cd '" + dir_.path().string() +
                             "' && MTOOLS_SKIP_CHECK=1 mformat -i disk1.img -C -f 1440 :: && "
                             "MTOOLS_SKIP_CHECK=1 mcopy -i disk1.img disk1/INSTALL.INI ::";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::filesystem::remove_all(dir_ / "disk1");
    disk_ = dir_ / "disk1.img";
    EXPECT_EQ(Run(), folderStatus) << Errors();
    EXPECT_EQ(Transcript(), fromFolder);
    EXPECT_NE(fromFolder[0].find("Vom Abbild"), std::string::npos) << fromFolder[0];
}

TEST_F(TessaroCliTest, SecondCopyWhileOneRuns) {
    Script("[Allgemein]\r\nSetLanguage=ENG\r\n");
    Answers("[Message einmal]\nPress=OK\n[Dialog TESSARO_ALT]\nPress=2\n");
    // The first copy holds drive C's folder itself.
    const int fd = ::open((dir_ / "c").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Run(), 0) << Errors();
    std::vector<std::string> lines = Transcript();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              R"({"event":"message","caption":"Installation","text":"Installation kann nur )"
              R"(einmal ausgeführt werden !","buttons":"OK"})");
    ::close(fd);
    // Once the first copy is gone, the installer runs again.
    EXPECT_EQ(Run(), 3) << Errors();
    lines = Transcript();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(R"("template":"TESSARO_ALT")"), std::string::npos) << lines[0];
}

// Two installs into one drive at once, the machine described once by a machine folder and once
// by flags: the second is refused while the first runs, and no lock file appears anywhere.
TEST_F(TessaroCliTest, TwoCopiesOnOneDriveDescribedTwoWays) {
    Script("[Allgemein]\r\nSetLanguage=ENG\r\n");
    Answers("[Message einmal]\nPress=OK\n[Dialog TESSARO_ALT]\nPress=2\n");
    dir_.File("pc/machine.ini", "[Drives]\r\nC=" + (dir_ / "c").string() +
                                    "\r\n[Floppy]\r\nDrive=A\r\nDisk1=" + disk_.string() + "\r\n");
    // The first copy writes its transcript into a pipe nobody reads yet: it stays at its start,
    // its drives taken, until the pipe is opened.
    const std::filesystem::path pipe = dir_ / "first.jsonl";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string machine = (dir_ / "pc").string();
    const std::string answers = (dir_ / "answers.ini").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(TESSARO_BINARY, TESSARO_BINARY, "--machine", machine.c_str(), "--answers",
                answers.c_str(), "--transcript", pipe.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // However the test ends, the first copy does not outlive it.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (::waitpid(pid, nullptr, WNOHANG) == 0) ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaper{child};
    // Wait until the first copy holds drive C (a bounded wait: a copy that locks something
    // else never does, and the second copy below then runs).
    const int probe = ::open((dir_ / "c").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(probe, 0);
    for (int tries = 0; tries < 2000 && ::flock(probe, LOCK_EX | LOCK_NB) == 0; ++tries) {
        ::flock(probe, LOCK_UN);
        ::usleep(10000);
    }
    ::close(probe);

    EXPECT_EQ(Run(), 0) << Errors();
    const std::vector<std::string> lines = Transcript();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Installation kann nur einmal"), std::string::npos) << lines[0];

    // Let the first copy go on; it runs to its end as usual.
    ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the first copy ended before its start";
    const int reader = ::open(pipe.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    std::string firstTranscript;
    char buffer[4096];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        firstTranscript.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    EXPECT_NE(firstTranscript.find(R"({"event":"exit","code":3})"), std::string::npos)
        << firstTranscript;
    EXPECT_EQ(firstTranscript.find("nur einmal"), std::string::npos) << firstTranscript;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().string().find("lock"), std::string::npos) << entry.path();
}

struct LanguageCase {
    const char* name;
    const char* setLanguage;
    const char* winIni;
    const char* templateName;
};

class TessaroLanguageTest : public TessaroCliTest,
                            public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TessaroLanguageTest, ChoosesTheTemplates) {
    Script(std::string("[Allgemein]\r\nSetLanguage=") + GetParam().setLanguage + "\r\n");
    if (*GetParam().winIni)
        dir_.File("c/WINDOWS/WIN.INI",
                  std::string("[Intl]\r\nsLanguage=") + GetParam().winIni + "\r\n");
    Answers("[Dialog TESSARO]\nPress=2\n[Dialog TESSARO_ALT]\nPress=2\n");
    EXPECT_EQ(Run(), 3) << Errors();
    const std::vector<std::string> lines = Transcript();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(std::string(R"("template":")") + GetParam().templateName + "\""),
              std::string::npos)
        << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, TessaroLanguageTest,
                         ::testing::Values(LanguageCase{"Deu", "DEU", "", "TESSARO"},
                                           LanguageCase{"Eng", "ENG", "deu", "TESSARO_ALT"},
                                           LanguageCase{"DetectDeu", "DETECT", "deu", "TESSARO"},
                                           LanguageCase{"DetectEnu", "DETECT", "enu",
                                                        "TESSARO_ALT"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(TessaroCliTest, ProgramPathChoosesTheScriptsFolder) {
    dir_.File("c/SETUP/INSTALL.INI", "[Allgemein]\r\nFensterTitel=Von C\r\n");
    Answers("[Dialog TESSARO]\nPress=2\n");
    EXPECT_EQ(Run("--program C:\\\\SETUP\\\\SETUP.EXE"), 3) << Errors();
    const std::vector<std::string> lines = Transcript();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], R"({"event":"dialog","template":"TESSARO","caption":"Von C",)"
                        R"("controls":[{"id":105,"text":"C:\\PROGRAMM"},{"id":106,"text":"0%"},)"
                        R"({"id":103,"text":"0%"},{"id":1,"text":"Ok"},{"id":2,"text":"Abbruch"},)"
                        R"({"id":104,"text":"&Optionen..."},{"id":998,"text":"&Hilfe"}]})");
}

TEST_F(TessaroCliTest, UnansweredMainDialogEndsWithTwo) {
    Script("[Allgemein]\r\n");
    Answers("");
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(Errors().find("TESSARO"), std::string::npos) << Errors();
}

// Answers that can only bring the main dialog and its refusal back end the run within a few
// rounds, with status 2 and the round named: Ok by default with the target on a missing drive,
// and a target on a missing drive given again.
TEST_F(TessaroCliTest, AnswersGoingRoundWithoutProgressEndWithTwo) {
    struct Case {
        const char* answers;
        const char* options;
    };
    for (const Case& c :
         {Case{"", "--accept-defaults"},
          Case{"[Dialog TESSARO]\nSet105=Q:\\APP\nPress=1\n[Message existiert]\nPress=OK\n", ""}}) {
        SCOPED_TRACE(c.options);
        Script("[Installation]\r\nZielverzeichnis=Q:\\APP\r\n");
        Answers(c.answers);
        EXPECT_EQ(Run(c.options), 2) << Errors();
        EXPECT_NE(Errors().find("cycle"), std::string::npos) << Errors();
        EXPECT_NE(Errors().find("the dialog TESSARO: pressed 1 -> the message box "
                                "\"Das Laufwerk Q: existiert nicht !\": OK"),
                  std::string::npos)
            << Errors();
        EXPECT_LT(Transcript().size(), 100u);
    }
}

TEST_F(TessaroCliTest, BadOptionsEndWithTwo) {
    Answers("");
    EXPECT_EQ(Run("--ui terminal"), 2);
    EXPECT_NE(Errors().find("unknown frontend 'terminal'"), std::string::npos) << Errors();
    EXPECT_EQ(Run("--program"), 2);
    EXPECT_EQ(Run("--frobnicate"), 2);
    EXPECT_NE(Errors().find("--frobnicate"), std::string::npos) << Errors();
}

// A rules file that is a folder is no rules file: the run does not start as if it had no rules.
TEST_F(TessaroCliTest, AnswersFolderIsRefused) {
    Script("[Allgemein]\r\n");
    dir_.Folder("answers.ini");
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(Errors().find("cannot read the answers file: Is a directory"), std::string::npos)
        << Errors();
    EXPECT_EQ(Errors().find("TESSARO"), std::string::npos) << Errors();
}

}  // namespace
