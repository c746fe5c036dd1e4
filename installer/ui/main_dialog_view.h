// The main dialog as the install run's view: the current-file field, the two percent bars, Ok
// and Options, the lamps, and the boxes and dialogs of the run, all owned by the main dialog.
#pragma once

#include <string>

#include "installer/engine/run_view.h"

namespace installer::ui {

class MainDialog;

class MainDialogView final : public engine::RunView {
  public:
    explicit MainDialogView(MainDialog& dialog) : dialog_(dialog) {}

    std::string TypedTargetDirectory() const override;
    void ShowCurrentFile(const std::string& path) override;
    void SetFileBar(unsigned percent) override;
    void SetTotalBar(unsigned percent) override;
    void EnableStart(bool enabled) override;
    void KeepAlive() override;
    void ActivityChanged() override;
    void DecompressionAdvanced() override;

    engine::DiskPromptAnswer PromptForDisk(unsigned disk, char driveLetter) override;
    engine::OverwriteAnswer AskOverwrite(const std::string& existingPath,
                                         const std::string& newPath,
                                         engine::OverwriteSubject subject,
                                         const engine::MemberFacts& member) override;
    int ShowMessage(const std::string& text, const std::string& caption, UINT type) override;

    void PlayIntroVideo() override;
    void ResetForNewRun() override;
    void CloseAfterRun() override;

  private:
    MainDialog& dialog_;
};

}  // namespace installer::ui
