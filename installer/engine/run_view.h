// What an install run shows and asks while it works, as the run sees it: the file being placed,
// the two percent bars, the start buttons, the lamps, the prompt for the next disk, the question
// before a file is replaced, and message boxes. The main dialog implements it (installer/ui), so
// the run never touches a window; a test can drive the run through a view of its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/win_types.h"

namespace installer::engine {

enum class DiskPromptAnswer { Inserted, Cancelled };

// What the new file of an overwrite question is: a file on the disk, described as the directory
// search finds it, or an archive member about to be written, described by its header's facts.
enum class OverwriteSubject { DiskFile, ArchiveMember };

// The answer to an overwrite question: the new file is written, or the existing one is kept.
// "Overwrite all" answers Replace and switches the question off for the rest of the program run;
// Cancel answers Keep and stops the run (StopRequested).
enum class OverwriteAnswer { Keep, Replace };

// The new file's facts when it is an archive member.
struct MemberFacts {
    std::uint32_t size = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
};

class RunView {
  public:
    virtual ~RunView() = default;

    // The target directory as the user typed it.
    virtual std::string TypedTargetDirectory() const = 0;
    // The file being written (a DOS path; the view fits it to its field), or "" for none.
    virtual void ShowCurrentFile(const std::string& path) = 0;
    // The bar of the current file and the bar of the whole installation, 0 to 100 (more counts
    // as 100).
    virtual void SetFileBar(unsigned percent) = 0;
    virtual void SetTotalBar(unsigned percent) = 0;
    // Whether the user may start the run (Ok) and change the options.
    virtual void EnableStart(bool enabled) = 0;
    // Lets the view handle what is waiting for it (paint, timers, buttons) between two steps of
    // the run, so that it stays alive and Cancel reaches the run.
    virtual void KeepAlive() = 0;
    // The run started, stopped, or moved between copying and decompressing: the lamps show it.
    virtual void ActivityChanged() = 0;
    // Decompression moved on by one piece: its lamp blinks once.
    virtual void DecompressionAdvanced() = 0;

    // Asks for disk `disk` (from 1) in drive `driveLetter`.
    virtual DiskPromptAnswer PromptForDisk(unsigned disk, char driveLetter) = 0;
    // Asks whether `existingPath` is replaced by `newPath` (an archive member: `member`).
    virtual OverwriteAnswer AskOverwrite(const std::string& existingPath,
                                         const std::string& newPath, OverwriteSubject subject,
                                         const MemberFacts& member) = 0;
    // A message box over the view with `caption` and the MB_ flags of `type`; the button pressed.
    virtual int ShowMessage(const std::string& text, const std::string& caption, UINT type) = 0;

    // Starts the script's introduction video.
    virtual void PlayIntroVideo() = 0;
    // Puts the view's own state of a run back (after a stopped run, for another Ok).
    virtual void ResetForNewRun() = 0;
    // The run is over: the view closes, and the program ends.
    virtual void CloseAfterRun() = 0;
};

}  // namespace installer::engine
