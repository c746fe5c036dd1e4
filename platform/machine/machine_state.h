// Everything the machine layer keeps in one object: the current machine, what belongs to it
// (a fresh MachineSession for each new machine) and what belongs to the process (open files,
// searches, the DOS error, the Program Manager's conversation, the observers of the stand-in
// log and of profile reads).
// Internal to the machine layer.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/fat/fat_image.h"
#include "platform/base/win_types.h"
#include "platform/machine/attributes.h"
#include "platform/machine/dos_error.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/host_folder_cache.h"
#include "platform/machine/machine.h"
#include "platform/machine/multimedia_log.h"
#include "platform/machine/per_machine.h"
#include "platform/machine/profile_api.h"
#include "platform/machine/progman_commands.h"
#include "platform/machine/stand_in_libraries.h"
#include "platform/machine/video_device.h"

namespace dos {

// The current drive and, per drive letter, the names of the current directory below the root.
struct CurrentDirectories {
    char drive = 0;
    std::array<std::vector<std::string>, 26> dirs;
};
// Where a new machine starts: on C:, else on its floppy drive, else on its first drive, each
// at its root.
CurrentDirectories StartingDirectories(const platform::Machine& machine);

struct FoundEntry {
    std::string name;
    BYTE attrib;
    DosTime time;
    DWORD size;
};

struct Search {
    std::vector<FoundEntry> entries;
    std::uint64_t lastUse = 0;
};

// The listings of the searches in progress.
struct Searches {
    std::map<WORD, Search> open;
    WORD lastId = 0;
    std::uint64_t clock = 0;
};

constexpr int kFirstHandle = 5;
constexpr int kLastHandle = 254;

struct OpenFile {
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    int fd = -1;
    int mode = kOpenRead;
    std::optional<DosTime> time;   // set through the handle, applied on close
    std::time_t hostTime = 0;      // `time` as the host's time
    bool written = false;          // something was written through the handle
    bool timeOverwritten = false;  // written to after `time` was set, so it is set again on close
    // A file on a disk image (fd is then -1): the image stays with the handle, so that a file
    // opened before a disk change goes on reading its own disk.
    std::shared_ptr<fat::FatImage> image;
    fat::ImageFile imageFile;
    std::uint64_t position = 0;
};

}  // namespace dos

namespace platform {

namespace mci {
struct OpenDevices {
    std::map<MCIDEVICEID, VideoDevice> open;
    MCIDEVICEID nextId = 1;
};
}  // namespace mci

struct SoundPlaying {
    PlayingSound sound;
    DWORD started = 0;
    bool endless = false;  // looping, or a length that is not known
};

// What belongs to one machine: a new machine starts with a fresh one.
struct MachineSession {
    dos::CurrentDirectories currentDirectories;
    mci::OpenDevices mciDevices;
    std::optional<SoundPlaying> sound;
    std::vector<StandInCall> standInCalls;
    dos::HostFolderCache folders;  // the machine's host folder listings
    // The folders (DOS paths) cleared of the temporaries of pending files a killed program left.
    std::set<std::string> sweptFolders;
};
// The session of a new machine (the current one).
MachineSession FreshMachineSession();

struct MachineState {
    Machine machine = Machine::Default();
    std::uint32_t generation = 0;  // counts the changes of the machine
    PerMachine<MachineSession> session{FreshMachineSession};

    // The process's, kept when the machine changes.
    dos::Error lastError = dos::Error::kNone;
    // Open files stay open across a change of machine or disk.
    std::vector<std::unique_ptr<dos::OpenFile>> files =
        std::vector<std::unique_ptr<dos::OpenFile>>(dos::kLastHandle - dos::kFirstHandle + 1);
    dos::Searches searches;
    progman::Session programManager;  // one Program Manager per task
    StandInObserver standInObserver;
    ProfileReadObserver profileReadObserver;  // a test aid (profile_api.h)
    // What the host showed of giving files made without a name a name (file_handles.cpp):
    // whether /proc lists open files (not known until the first such file), and whether a link
    // can be made from the handle itself (takes a privilege; false after the first refusal).
    std::optional<bool> procListsOpenFiles;
    bool linksFromHandles = true;
};

// The process's machine state (made at its first use, kept until the process ends).
MachineState& ProcessMachineState();

// The current machine's session (a fresh one after SetCurrentMachine).
inline MachineSession& CurrentMachineSession() {
    return ProcessMachineState().session.Get();
}

}  // namespace platform
