// The transcript of a run in JSON Lines: one object per event, texts in UTF-8.
//   {"event":"dialog","template":"OVDLG","caption":"Datei ersetzen",
//    "controls":[{"id":101,"text":"..."},{"id":110,"items":["...","..."]}]}
//      (one line; the controls that hold a text or list items when the dialog is shown)
//   {"event":"message","caption":"Installation","text":"...","buttons":"YESNO"}
//   {"event":"press","template":"INSTOPT","control":1}
//   {"event":"press","caption":"Installation","button":"YES"}
//   {"event":"menu","template":"TESSARO","command":2222}
//   {"event":"print","title":"...","file":"/host/printed/JOB0001.PDF","pages":3}
//   {"event":"help","file":"A:\\HILFE.HLP","command":"HELP_INDEX","opened":true}
//   {"event":"winexec","command":"C:\\APP\\SETUP.EXE /Q","started":"recorded","result":33}
//   {"event":"note","from":"PROGMAN","text":"..."}
//   {"event":"error","message":"..."}
//   {"event":"exit","code":0}
#pragma once

#include "platform/base/codepage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

// What a dialog's control shows: its text, and the items of a list.
struct ControlText {
    int id = 0;
    std::string text;
    std::vector<std::string> items;
};

class Transcript {
  public:
    // Keeps the lines in memory only.
    Transcript() = default;
    // Also writes every line to `path` as it comes; throws std::runtime_error when the file
    // cannot be made.
    explicit Transcript(const std::filesystem::path& path);

    // Texts are Windows-1252 as the windows hold them.
    void Dialog(std::string_view templateName, std::string_view caption,
                const std::vector<ControlText>& controls = {});
    void Message(std::string_view caption, std::string_view text, std::string_view buttons);
    void PressControl(std::string_view templateName, int control);
    void PressKey(std::string_view templateName, std::string_view key);
    void ChooseMenu(std::string_view templateName, unsigned command);
    void PrintJob(std::string_view title, std::string_view hostFile, int pages);
    void Help(std::string_view file, std::string_view command, bool opened);
    void ProgramStarted(std::string_view commandLine, std::string_view how, unsigned result);
    void PressButton(std::string_view caption, std::string_view button);
    void InsertDisk(int disk);
    void Note(std::string_view source, std::string_view text);
    void Error(std::string_view message);
    void Exit(int code);

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    void Write(std::string line);

    std::vector<std::string> lines_;
    std::ofstream file_;
};

using codepage::JsonString;

}  // namespace frontend
