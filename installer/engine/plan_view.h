// The view of a run that is only planned: it gives the target directory the user typed, puts
// each disk the run asks for into the drive itself (from the machine's set of disks), answers
// every box with its first button (Yes to a question) and records the box's text in the plan,
// and shows nothing.
#pragma once

#include <string>

#include "installer/engine/install_plan.h"
#include "installer/engine/run_view.h"

namespace installer::engine {

class PlanView final : public RunView {
  public:
    PlanView(std::string typedTargetDirectory, InstallPlan& plan);

    std::string TypedTargetDirectory() const override { return typedTarget_; }
    void ShowCurrentFile(const std::string&) override {}
    void SetFileBar(unsigned) override {}
    void SetTotalBar(unsigned) override {}
    void EnableStart(bool) override {}
    void KeepAlive() override {}
    void ActivityChanged() override {}
    void DecompressionAdvanced() override {}
    DiskPromptAnswer PromptForDisk(unsigned disk, char driveLetter) override;
    // Never asked: a plan writes no file.
    OverwriteAnswer AskOverwrite(const std::string&, const std::string&, OverwriteSubject,
                                 const MemberFacts&) override {
        return OverwriteAnswer::Replace;
    }
    int ShowMessage(const std::string& text, const std::string& caption, UINT type) override;
    void PlayIntroVideo() override {}
    void ResetForNewRun() override {}
    void CloseAfterRun() override { closed_ = true; }

    // Whether the run ended (rather than going back to the main dialog).
    bool Closed() const { return closed_; }

  private:
    std::string typedTarget_;
    InstallPlan& plan_;
    unsigned lastInserted_ = 0;
    bool closed_ = false;
};

}  // namespace installer::engine
