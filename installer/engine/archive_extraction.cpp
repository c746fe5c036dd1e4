#include "installer/engine/archive_extraction.h"

#include "common/lha/archive_report.h"
#include "common/lha/lha_reader.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/dos_archive_files.h"
#include "installer/engine/overwrite_question.h"
#include "installer/engine/run_messages.h"
#include "installer/startup/program.h"
#include "installer/startup/setup_script.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"

namespace installer {

namespace {

constexpr int kCurrentFile = 666;
constexpr int kCurrentFileBar = 106;
constexpr UINT kArchiveExitStatus = 1;

class DialogArchiveReport : public archive::ArchiveReport {
  public:
    explicit DialogArchiveReport(const RunContext& run) : dialog_(run.dialog), run_(run) {}

    void ShowOutputName(const std::string& outputPath) override {
        SetDlgItemText(dialog_, kCurrentFile, ShortenPath(outputPath, kDisplayPathWidth).c_str());
    }
    void SetPercent(unsigned percent) override {
        SendDlgItemMessage(dialog_, kCurrentFileBar, WM_USER, percent, 0);
    }
    void MoveLamp() override {
        if (run_.moveDecompressLamp) run_.moveDecompressLamp();
    }
    void PumpMessages() override { PumpPendingMessages(); }
    bool AskForOverwrite() override { return SetupScript.AskForOverwrite != 0; }
    bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                      const archive::LhaMemberHeader& member) override {
        const MemberFacts facts{member.UnpackedSize, member.Time, member.Date};
        return AskOverwriteDuringRun(dialog_, existingPath, newPath, 1, facts) != 0;
    }
    bool StopRequested() override { return ::StopRequested != FALSE; }

    void ReportMemberError(archive::MemberMessage message, const std::string& argument) override {
        const UINT id = static_cast<UINT>(message);
        switch (message) {
            case archive::MemberMessage::CannotOpen:
                Show(FormatInstallerString(id, 199, argument.c_str()), MB_ICONINFORMATION);
                break;
            case archive::MemberMessage::CannotOpenArchive:
                Show(FormatInstallerString(id, 199, argument.c_str()), MB_ICONEXCLAMATION);
                break;
            default:
                Show(LoadInstallerString(id, 199), MB_OK);
                break;
        }
    }
    void ReportFatal(std::string_view message) override {
        const std::string text(message.substr(0, 300));
        MessageBox(dialog_, text.c_str(), "LHA-Error", MB_OK);
        EndProgram(kArchiveExitStatus);
    }

  private:
    void Show(const std::string& text, UINT type) {
        MessageBox(dialog_, text.c_str(), "Error", type);
    }

    HWND dialog_;
    const RunContext& run_;
};

}  // namespace

void ExtractArchive(RunContext& run, const std::string& archivePath,
                    const std::string& destinationDir, bool bareArchive) {
    DosArchiveFiles files;
    DialogArchiveReport report(run);
    archive::LhaReader reader(files, report);
    reader.ExtractArchive(archivePath, destinationDir, bareArchive);
}

}  // namespace installer
