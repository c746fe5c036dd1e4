#include "installer/engine/archive_extraction.h"

#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"
#include "common/lha/lha_reader.h"
#include "installer/engine/archive_messages.h"
#include "installer/engine/display_paths.h"
#include "installer/engine/dos_archive_files.h"
#include "installer/engine/overwrite_question.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/program.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"

namespace installer {

namespace {

constexpr UINT kArchiveExitStatus = 1;

// What the run shows of an extraction and how it answers the reader's questions: the dialog's
// current-file field and bar, the decompression lamp, the overwrite question in mode 1, the
// member messages in "Error" boxes and a fatal fault in an "LHA-Error" box that ends the program.
class DialogExtraction : public lha::ExtractionProgress, public lha::ExtractionPolicy {
  public:
    explicit DialogExtraction(const RunContext& run) : dialog_(run.dialog), run_(run) {}

    void ShowOutputName(const std::string& outputPath) override {
        SetDlgItemText(dialog_, kCurrentFileControl,
                       ShortenPath(outputPath, kDisplayPathWidth).c_str());
    }
    void SetPercent(unsigned percent) override {
        SendDlgItemMessage(dialog_, kCurrentFileBar, WM_USER, percent, 0);
    }
    void ChunkStarting() override {
        if (run_.moveDecompressLamp) run_.moveDecompressLamp();
        PumpPendingMessages();
    }
    void DataDone() override { PumpPendingMessages(); }

    void MemberFailed(lha::MemberProblem problem, const std::string& argument) override {
        RecordNotInstalled(run_.state);
        const UINT id = MemberProblemStringId(problem);
        switch (problem) {
            case lha::MemberProblem::CannotOpen:
                Show(FormatInstallerString(id, 199, argument.c_str()), MB_ICONINFORMATION);
                break;
            case lha::MemberProblem::CannotOpenArchive:
                Show(FormatInstallerString(id, 199, argument.c_str()), MB_ICONEXCLAMATION);
                break;
            default:
                Show(LoadInstallerString(id, 199), MB_OK);
                break;
        }
    }
    void ArchiveFailed(lha::ArchiveFault fault) override {
        const std::string text(lha::FaultText(fault));
        MessageBox(dialog_, text.c_str(), kLhaErrorCaption, MB_OK);
        EndProgram(kArchiveExitStatus);
    }

    bool AskForOverwrite() override { return SetupScript.AskForOverwrite != 0; }
    bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                      const lha::LhaMemberHeader& member) override {
        const MemberFacts facts{member.UnpackedSize, member.Time, member.Date};
        return AskOverwriteDuringRun(dialog_, existingPath, newPath, 1, facts) != 0;
    }
    bool StopRequested() override { return ::StopRequested != FALSE; }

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
    DialogExtraction extraction(run);
    lha::LhaReader reader(files, extraction, extraction);
    reader.ExtractArchive(archivePath, destinationDir, bareArchive);
}

}  // namespace installer
