// A file written beside the one it is to become, so that a file already there is never cut
// short: the new bytes go into a temporary of a fresh random name in the destination's folder,
// made exclusively through the machine's DOS files (so it stays on the destination's drive and
// never opens an existing entry or a link), and take the destination's name in one step only
// when they are complete. A file that takes the place of an existing one is written through to
// the disk first, so that not even a crash of the host can leave the name with fewer bytes than
// the old file had; a free name is taken without that, as nothing there can be lost. Until
// then, and whenever the program ends or is killed, the destination keeps its old bytes (or
// stays free).
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/file_handles.h"

namespace dos {

class PendingFile {
  public:
    // Creates the temporary for `destination` (a DOS path). Not open, with the last error set,
    // when the folder cannot take a new file.
    static PendingFile Beside(std::string_view destination);
    // Like Beside, for a file that is most likely new: where the host can, the temporary has no
    // name at all until it is placed (path() is empty), so that a program killed meanwhile
    // leaves nothing behind, and placing it at a free name is one step.
    static PendingFile Unnamed(std::string_view destination);

    PendingFile() = default;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    // Removes the temporary unless it has taken the destination's place.
    ~PendingFile() { Discard(); }

    explicit operator bool() const { return file_.IsOpen(); }
    // Open for reading and writing.
    int handle() const { return file_.handle(); }
    // The DOS path of the temporary; empty while it has no name (Unnamed).
    const std::string& path() const { return path_; }

    // Closes the file and puts it in the destination's place (an existing destination must be
    // neither read-only nor a directory, and is replaced only after the file is written through
    // to the disk). False, with the last error set and the temporary removed, when any step
    // fails: the destination is then as it was.
    bool Replace();
    // Like Replace, for a destination that must not exist: an entry of its name that is there
    // (or appears meanwhile) is never replaced, and the call fails with kFileExists. The file is
    // written through to the disk all the same (it holds a copy of the user's bytes).
    bool PlaceNew();
    // Gives the temporary the permissions and the DOS attributes (hidden, system, archive) of
    // the destination, so that a file rewritten through Replace keeps them. Nothing happens when
    // the destination does not exist or is not a regular file.
    void TakeModeOfDestination();
    // Closes and removes the temporary; the destination stays as it is.
    void Discard();

  private:
    // Takes `destination` (and its folder) as the place to go; false, with the last error set,
    // for a path that names no file.
    bool Aim(std::string_view destination);
    // Gives a temporary without a name a fresh one beside the destination.
    bool TakeName();
    // Writes the file through, closes it and moves it to the destination with `place`.
    bool Finish(bool (*place)(std::string_view, std::string_view));

    File file_;
    std::string path_;
    std::string folder_;  // the destination's folder, ending in a backslash
    std::string destination_;
};

// Writes `bytes` as the whole new content of `destination` through a PendingFile: the old file
// (whose permissions and DOS attributes the new one takes) stays as it was until the new one is
// complete. False, with the last error set, when any step fails.
bool ReplaceWholeFile(std::string_view destination, std::string_view bytes);

}  // namespace dos
