// Pictures of the windows for a person to look at: PNG files in a folder, numbered in the order
// they were taken and named after the window (its dialog template, "message" for a message box,
// or its class).
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/handles.h"

namespace frontend {

class Snapshots {
  public:
    // An empty folder takes no pictures.
    explicit Snapshots(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool Enabled() const { return !folder_.empty(); }
    const std::filesystem::path& Folder() const { return folder_; }
    // The name a picture of the window carries.
    static std::string LabelOf(HWND hwnd);
    // Saves the window's surface as the next picture, labelled `label`.
    void Take(HWND hwnd, const std::string& label);
    // Saves every visible top-level window, painted up to date, labelled "...-end".
    void TakeAtEnd();
    // The next file name for a picture labelled `label`.
    std::filesystem::path NextFile(const std::string& label);

  private:
    std::filesystem::path folder_;
    int number_ = 0;
};

}  // namespace frontend
