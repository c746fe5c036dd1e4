// The Program Manager group step of the install run: for entry j of the script's group list, one
// DDE conversation with the Program Manager that creates the group, adds the entry's program
// item and shows the group, ended at once without waiting for the acknowledgement. The main
// dialog's WM_DDE_ACK and WM_DDE_TERMINATE handlers take the answers on the same link.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "installer/state/install_session.h"
#include "installer/state/setup_script_record.h"
#include "platform/base/handles.h"
#include "platform/machine/dde_conversation.h"

namespace installer::progman {

// The values of the script's [Programmgruppe] that the step uses; list element j belongs to
// entry j, an absent element is nothing.
struct GroupSettings {
    std::string name;                                     // GruppenName
    std::vector<std::optional<std::string>> files;        // GruppenDateien
    std::vector<std::optional<std::string>> titles;       // Namen
    std::vector<std::optional<std::string>> iconIndexes;  // IcoPos
    std::vector<std::optional<std::string>> workingDirs;  // WorkingDir
    std::string iconName;                                 // IcoName
    std::string iconPath;                                 // IcoPath
};

// The group values of the script.
GroupSettings GroupSettingsOf(const SetupScriptRecord& script);

// The program item of entry `entry` (from 0) for the installation in `targetDirectory`: the
// values the step hands the Program Manager. An entry without a program file gets no item.
struct GroupItem {
    std::optional<std::string> file;  // GruppenDateien element
    std::string title;
    std::string commandLine;
    std::string workingDirectory;
    std::optional<int> iconIndex;  // with an icon only
    std::string iconFile;
    // A value longer than its buffer would overrun it: why the item is left out (the command line
    // or the working directory, the first that is too long), or why it goes without its icon;
    // empty when it fits.
    std::string leftOutBecause;
    std::string iconLeftOutBecause;
};
GroupItem GroupItemFor(const GroupSettings& group, int entry, const std::string& targetDirectory);

// The group step for entry `entry` (from 0), from the main dialog `dialog` with its DDE link and
// target directory. kStrNoProgramManager when no Program Manager answers, kStrNotEnoughMemory when
// the command block cannot be had, kStrProgmanRefused when the item does not fit its command; each
// of these returns false (the entry's item is missing). An entry whose program file is missing gets
// no item, silently. The session gives the texts' language and the message boxes' title.
bool RunGroupStep(const installer::InstallSession& session, HWND dialog, platform::DdeLink link,
                  const std::string& targetDirectory, const GroupSettings& group, int entry);

}  // namespace installer::progman
