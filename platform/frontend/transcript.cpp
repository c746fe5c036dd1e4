/*
 * Turns each event of a run into one JSON object on one line, built by concatenation, with every
 * text quoted through JsonString. All events pass through Write, which keeps every line in memory
 * and also appends it to the file when the path constructor opened one. Each event kind writes its
 * keys in a fixed order, and a dialog leaves out parts that are empty rather than writing them
 * empty.
 */
#include "platform/frontend/transcript.h"

#include <cstdio>
#include <stdexcept>

#include "platform/base/codepage.h"

namespace frontend {

// The file is opened in binary mode so '\n' is written as is, giving LF line ends on every host. A
// default-constructed transcript has no open file and only keeps its lines.
Transcript::Transcript(const std::filesystem::path& path) : file_(path, std::ios::binary) {
    if (!file_) throw std::runtime_error(path.string() + ": cannot write the transcript");
}

void Transcript::Write(std::string line) {
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();  // a run that ends abruptly still leaves its events
    }
    // The line is moved into memory only after the file write, which still needed it.
    lines_.push_back(std::move(line));
}

void Transcript::Dialog(std::string_view templateName, std::string_view caption,
                        const std::vector<ControlText>& controls) {
    std::string line = "{\"event\":\"dialog\",\"template\":" + JsonString(templateName) +
                       ",\"caption\":" + JsonString(caption);
    // The "controls" key is left out when there are none. Within a control, text and items are
    // each left out when empty, so a bare control is written as {"id":101}.
    if (!controls.empty()) {
        line += ",\"controls\":[";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const ControlText& control = controls[i];
            // A comma goes before every control but the first: two controls give
            // {"id":1...},{"id":2...}.
            line += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(control.id);
            if (!control.text.empty()) line += ",\"text\":" + JsonString(control.text);
            if (!control.items.empty()) {
                line += ",\"items\":[";
                for (std::size_t j = 0; j < control.items.size(); ++j)
                    line += (j ? "," : "") + JsonString(control.items[j]);
                line += "]";
            }
            line += "}";
        }
        line += "]";
    }
    Write(line + "}");
}

void Transcript::Message(std::string_view caption, std::string_view text,
                         std::string_view buttons) {
    Write("{\"event\":\"message\",\"caption\":" + JsonString(caption) +
          ",\"text\":" + JsonString(text) + ",\"buttons\":" + JsonString(buttons) + "}");
}

void Transcript::PressControl(std::string_view templateName, int control) {
    Write("{\"event\":\"press\",\"template\":" + JsonString(templateName) +
          ",\"control\":" + std::to_string(control) + "}");
}

void Transcript::ChooseMenu(std::string_view templateName, unsigned command) {
    Write("{\"event\":\"menu\",\"template\":" + JsonString(templateName) +
          ",\"command\":" + std::to_string(command) + "}");
}

void Transcript::PrintJob(std::string_view title, std::string_view hostFile, int pages) {
    // The host path arrives in UTF-8 while JsonString takes Windows-1252 texts like every other
    // field, so the path is converted first.
    Write("{\"event\":\"print\",\"title\":" + JsonString(title) + ",\"file\":" +
          JsonString(codepage::Utf8ToAnsi(hostFile)) + ",\"pages\":" + std::to_string(pages) + "}");
}

void Transcript::Help(std::string_view file, std::string_view command, bool opened) {
    // "opened" is written as a bare JSON boolean, not a quoted string.
    Write("{\"event\":\"help\",\"file\":" + JsonString(file) + ",\"command\":" +
          JsonString(command) + ",\"opened\":" + (opened ? "true" : "false") + "}");
}

void Transcript::ProgramStarted(std::string_view commandLine, std::string_view how,
                                unsigned result) {
    Write("{\"event\":\"winexec\",\"command\":" + JsonString(commandLine) +
          ",\"started\":" + JsonString(how) + ",\"result\":" + std::to_string(result) + "}");
}

// This shares the "press" event with PressControl; a reader tells them apart by the "key" or
// "control" field.
void Transcript::PressKey(std::string_view templateName, std::string_view key) {
    Write("{\"event\":\"press\",\"template\":" + JsonString(templateName) +
          ",\"key\":" + JsonString(key) + "}");
}

void Transcript::PressButton(std::string_view caption, std::string_view button) {
    Write("{\"event\":\"press\",\"caption\":" + JsonString(caption) +
          ",\"button\":" + JsonString(button) + "}");
}

void Transcript::InsertDisk(int disk) {
    Write("{\"event\":\"insert\",\"disk\":" + std::to_string(disk) + "}");
}

void Transcript::Note(std::string_view source, std::string_view text) {
    Write("{\"event\":\"note\",\"from\":" + JsonString(source) + ",\"text\":" + JsonString(text) +
          "}");
}

void Transcript::Error(std::string_view message) {
    Write("{\"event\":\"error\",\"message\":" + JsonString(message) + "}");
}

void Transcript::Exit(int code) {
    Write("{\"event\":\"exit\",\"code\":" + std::to_string(code) + "}");
}

}  // namespace frontend
