// A machine with drive C: in a temporary folder, a headless frontend that answers every message
// box with its default button and remembers what it showed, and a fresh session whose
// presentation state the tests work on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "installer/script/setup_script.h"
#include "installer/ui/presentation/presentation.h"
#include "platform/frontend/headless_frontend.h"
#include "platform/machine/machine.h"
#include "platform/user/frontend.h"
#include "platform/user/task.h"
#include "platform/user/window.h"
#include "testkit/test_machine.h"

namespace installer::ui::presentation::presentation_test {

struct ShownBox {
    platform::MessageBoxInfo info;
    HWND owner{};
};

class RecordingFrontend : public frontend::HeadlessFrontend {
  public:
    explicit RecordingFrontend(frontend::Transcript& transcript)
        : HeadlessFrontend(Defaults(), transcript) {}
    void MessageBoxShown(HWND box, const platform::MessageBoxInfo& info) override {
        boxes.push_back(ShownBox{info, GetWindow(box, GW_OWNER)});
        HeadlessFrontend::MessageBoxShown(box, info);
    }
    std::vector<ShownBox> boxes;

  private:
    static Options Defaults() {
        Options options;
        options.acceptDefaults = true;
        return options;
    }
};

class PresentationTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::ResetTask();
        session_ = std::make_unique<InstallSession>(HINSTANCE{});
        UseMachine("");
        previous_ = platform::SetFrontend(&frontend_);
    }
    void TearDown() override {
        FreeIntroBitmap(session_->bitmap);
        session_.reset();
        platform::ResetTask();
        platform::SetFrontend(previous_);
    }

    void UseMachine(const std::string& settings) { machine_.Settings(settings); }
    void WriteFile(const std::string& name, const std::string& bytes) {
        dir_.File("c/" + name, bytes);
    }

    // Changes the session's script as a reader would have read it.
    template <class Change>
    void EditScript(Change change) {
        SetupScriptRecord script = session_->Script();
        change(script);
        session_->TakeScript(std::move(script));
    }

    std::unique_ptr<InstallSession> session_;
    testkit::TestMachine machine_;
    const testkit::TempFolder& dir_ = machine_.Dir();
    frontend::Transcript transcript_;
    RecordingFrontend frontend_{transcript_};
    platform::Frontend* previous_ = nullptr;
};

}  // namespace installer::ui::presentation::presentation_test
