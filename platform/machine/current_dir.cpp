/*
 * Keeps the current drive and each drive's list of directory names in the current machine session,
 * which Current() reaches, and turns them into the forms DOS callers ask for. StartingDirectories
 * builds a fresh state from a machine. The setters check letters against the machine's drives.
 * GetDisk, SetDisk and GetCurDir translate between drive numbers and letters. Letters are folded
 * to capitals before any lookup, so 'c' and 'C' index the same slot of dirs.
 */
#include "platform/machine/current_dir.h"

#include <array>
#include <cstring>

#include "platform/machine/dos_error.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_state.h"

namespace dos {
namespace {

using State = CurrentDirectories;

// Only ASCII a to z are folded; every other byte passes unchanged, and IsLetter then rejects it.
char Upper(char letter) {
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
}

bool IsLetter(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

State& Current() {
    return platform::CurrentMachineSession().currentDirectories;
}

}  // namespace

// The order of preference is C:, then the machine's floppy letter, then whatever drives.begin()
// yields. With no drives at all, the drive keeps the default of a new state.
CurrentDirectories StartingDirectories(const platform::Machine& machine) {
    CurrentDirectories state;
    if (machine.HasDrive('C'))
        state.drive = 'C';
    else if (machine.floppyDrive != 0)
        state.drive = machine.floppyDrive;
    else if (!machine.drives.empty())
        state.drive = machine.drives.begin()->first;
    return state;
}

char CurrentDrive() {
    return Current().drive;
}

bool SetCurrentDrive(char letter) {
    letter = Upper(letter);
    if (!IsLetter(letter) || !platform::CurrentMachine().HasDrive(letter))
        return Fail(Error::kInvalidDrive);
    Current().drive = letter;
    return true;
}

const std::vector<std::string>& CurrentDirNames(char letter) {
    // Non-letters get this shared empty list, which means the root, so a reference can always be
    // returned.
    static const std::vector<std::string> kRoot;
    letter = Upper(letter);
    if (!IsLetter(letter)) return kRoot;
    // The letter is an index from 'A': 'C' selects dirs[2].
    return Current().dirs[static_cast<std::size_t>(letter - 'A')];
}

void SetCurrentDirNames(char letter, std::vector<std::string> names) {
    letter = Upper(letter);
    if (IsLetter(letter)) Current().dirs[static_cast<std::size_t>(letter - 'A')] = std::move(names);
}

int GetDisk() {
    // Drive C gives 2; a machine without any drive gives -1.
    return CurrentDrive() == 0 ? -1 : CurrentDrive() - 'A';
}

bool SetDisk(int drive) {
    // The range is checked here, before the cast, so that only 'A' to 'Z' reach SetCurrentDrive.
    if (drive < 0 || drive >= 26) return Fail(Error::kInvalidDrive);
    return SetCurrentDrive(static_cast<char>('A' + drive));
}

std::string CurrentDirectory(char letter) {
    letter = letter == 0 ? CurrentDrive() : Upper(letter);
    std::string text{letter, ':', '\\'};
    const auto& names = CurrentDirNames(letter);
    // The prefix already ends in a backslash, so none goes before the first name: {"SUB","DEEP"}
    // on C gives "C:\SUB\DEEP".
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "\\" : "") + names[i];
    return text;
}

bool GetCurDir(int drive, char* buffer, unsigned size) {
    // Drive numbers count from 1 here: 3 gives 'C', and 0 takes the current drive.
    const char letter = drive == 0 ? CurrentDrive() : static_cast<char>('A' + drive - 1);
    if (drive < 0 || drive > 26 || letter == 0 || !platform::CurrentMachine().HasDrive(letter))
        return Fail(Error::kInvalidDrive);
    // substr(3) drops "C:\", so the root yields an empty text.
    const std::string dir = CurrentDirectory(letter).substr(3);
    // The buffer must hold the text and its terminating zero: "SUB" needs a size of at least 4.
    if (buffer == nullptr || dir.size() + 1 > size) return Fail(Error::kInvalidFunction);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return true;
}

}  // namespace dos
