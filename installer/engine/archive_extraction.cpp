/*
 * Connects the installer run to the LHA reader. ExtractArchive gives the reader DOS-style file
 * access and one ViewExtraction object, which serves as both its progress sink and its policy.
 * Progress calls update the current file, the bar and the lamp, and keep the view responsive. A
 * member failure marks the run as not installed and shows an "Error" box. An archive fault shows
 * its text in an "LHA-Error" box and then ends the program. Whether to ask before overwriting
 * comes from the session.
 */
#include "installer/engine/archive_extraction.h"

#include "common/lha/extraction_policy.h"
#include "common/lha/extraction_progress.h"
#include "common/lha/lha_reader.h"
#include "installer/engine/archive_messages.h"
#include "installer/engine/dos_archive_files.h"
#include "installer/engine/run_messages.h"
#include "installer/state/ids.h"
#include "installer/state/install_session.h"
#include "platform/user/message_box.h"

namespace installer::engine {

namespace {

// The status with which the program ends after an archive fault.
constexpr UINT kArchiveExitStatus = 1;

// What the run shows of an extraction and how it answers the reader's questions, through the
// run's view: the current file and its bar, the decompression lamp, the overwrite question for a
// member, the member messages in "Error" boxes and a fatal fault in an "LHA-Error" box that ends
// the program.
class ViewExtraction : public lha::ExtractionProgress, public lha::ExtractionPolicy {
  public:
    explicit ViewExtraction(RunContext& run) : view_(run.view), run_(run) {}

    void ShowOutputName(const std::string& outputPath) override {
        view_.ShowCurrentFile(outputPath);
    }
    void SetPercent(unsigned percent) override { view_.SetFileBar(percent); }
    void ChunkStarting() override {
        view_.DecompressionAdvanced();
        view_.KeepAlive();
    }
    void DataDone() override { view_.KeepAlive(); }

    void MemberFailed(lha::MemberProblem problem, const std::string& argument) override {
        // The run is marked as not installed before any box appears, whatever the problem is.
        RecordNotInstalled(run_.state);
        const UINT id = MemberProblemStringId(problem);
        // Only the two open failures put the member's argument into the text; they differ in icon.
        // Every other problem shows its string plainly.
        switch (problem) {
            case lha::MemberProblem::CannotOpen:
                Show(FormatInstallerString(run_.session, id, 199, argument.c_str()),
                     MB_ICONINFORMATION);
                break;
            case lha::MemberProblem::CannotOpenArchive:
                Show(FormatInstallerString(run_.session, id, 199, argument.c_str()),
                     MB_ICONEXCLAMATION);
                break;
            default:
                Show(resources::LoadInstallerString(run_.session, id, 199), MB_OK);
                break;
        }
    }
    void ArchiveFailed(lha::ArchiveFault fault) override {
        view_.ShowMessage(std::string(lha::FaultText(fault)), kLhaErrorCaption, MB_OK);
        // The box comes first, so the user sees the fault text before the program ends.
        EndProgram(kArchiveExitStatus);
    }

    bool AskForOverwrite() override { return run_.session.AsksBeforeOverwrite(); }
    bool AskOverwrite(const std::string& existingPath, const std::string& newPath,
                      const lha::LhaMemberHeader& member) override {
        const MemberFacts facts{member.UnpackedSize, member.Time, member.Date};
        // Only a Replace answer overwrites the file; any other answer keeps the existing one.
        return view_.AskOverwrite(existingPath, newPath, OverwriteSubject::ArchiveMember, facts) ==
               OverwriteAnswer::Replace;
    }
    // Only a nonzero StopRequested flag counts as a stop request.
    bool StopRequested() override { return run_.session.flags.StopRequested != FALSE; }

  private:
    void Show(const std::string& text, UINT type) { view_.ShowMessage(text, "Error", type); }

    RunView& view_;
    RunContext& run_;
};

}  // namespace

void ExtractArchive(RunContext& run, const std::string& archivePath,
                    const std::string& destinationDir, bool bareArchive) {
    DosArchiveFiles files;
    ViewExtraction extraction(run);
    // The same object is passed as both progress and policy; the file access, the object and the
    // reader are all locals, so they live exactly as long as this call.
    lha::LhaReader reader(files, extraction, extraction);
    reader.ExtractArchive(archivePath, destinationDir, bareArchive);
}

}  // namespace installer::engine
