/*
 * Builds and holds the simulated machine. LoadFromFolder reads machine.ini into drives, floppy
 * disks and Windows settings, taking each medium through AddMedium, which canonicalizes folders
 * and opens each image file once into `images`; DriveFolder and DriveImage then look a letter up
 * in these maps, the floppy drive through the inserted disk number. The current machine lives in
 * the process-wide MachineState; SetCurrentMachine replaces it, passes its Windows version on and
 * bumps the generation counter, so state tied to the old machine can notice the change.
 */
#include "platform/machine/machine.h"

#include <cctype>
#include <system_error>

#include "platform/base/codepage.h"
#include "platform/machine/machine_state.h"
#include "platform/machine/program_manager.h"
#include "platform/user/environment.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The host folder or image `value` names, taken from `base` when relative.
result::Result<fs::path> HostMedium(Machine& machine, const fs::path& base,
                                    const std::string& value, const std::string& what) {
    // Relative values are taken from `base`, the machine folder, not from the process's current
    // folder.
    if (value.empty()) return result::Error(what + " names no folder");
    fs::path path(value);
    if (path.is_relative()) path = base / path;
    return machine.AddMedium(path, what);
}

// Accepts "c" or "c:" and gives the capital letter, e.g. "d:" becomes 'D'; "cd", "1" or "" give
// nothing.
std::optional<char> DriveLetter(std::string_view text) {
    if (text.size() == 2 && text[1] == ':') text.remove_suffix(1);
    if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return codepage::AnsiUpperChar(text[0]);
}

MachineState& Current() {
    return ProcessMachineState();
}

}  // namespace

std::optional<std::string> DosFolder(std::string_view text) {
    // The first two characters must be a letter and a colon, the third a backslash; e.g.
    // "c:\win31\\" becomes "C:\WIN31", and trimming stops at "C:\".
    if (text.size() < 3 || !DriveLetter(text.substr(0, 2)) || text[2] != '\\') return std::nullopt;
    std::string folder(text);
    folder[0] = *DriveLetter(text.substr(0, 1));
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return folder;
}

result::Result<fs::path> ExistingHostFolder(const fs::path& path, const std::string& what) {
    std::error_code ec;
    // Checked first so a missing folder gets the plain "does not exist" message rather than the
    // system error from canonical.
    if (!fs::is_directory(path, ec))
        return result::Error(what + ": folder " + path.string() + " does not exist");
    fs::path canonical = fs::canonical(path, ec);
    if (ec) return result::Error(what + ": " + path.string() + ": " + ec.message());
    return canonical;
}

// E.g. "3.1" gives major 3 and minor 1 * 10 = 10, so 0x0A03; "3" and "3.0" give 0x0003. Each part
// has at most two digits, so stoi cannot overflow and the minor, at most 99, fits the high byte.
std::optional<WORD> ParseWindowsVersion(std::string_view text) {
    const auto dot = text.find('.');
    const std::string_view major = text.substr(0, dot);
    const std::string_view minor = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    auto digits = [](std::string_view s) {
        if (s.empty() || s.size() > 2) return false;
        for (const char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    };
    if (!digits(major) || (!minor.empty() && !digits(minor))) return std::nullopt;
    // "3.1" is 3.10 as Windows writes it: the minor part is a two-digit fraction.
    int minorValue = minor.empty() ? 0 : std::stoi(std::string(minor));
    if (minor.size() == 1) minorValue *= 10;
    return static_cast<WORD>(std::stoi(std::string(major)) | (minorValue << 8));
}

result::Result<Machine> Machine::LoadFromFolder(const fs::path& dir) {
    std::error_code ec;
    const fs::path base = fs::absolute(dir, ec);
    const fs::path iniPath = base / "machine.ini";
    Machine machine;
    machine.settings = profile::ProfileFile::Load(iniPath);
    // An empty ReadError means the file is simply absent.
    if (!machine.settings.Exists()) {
        const std::string& reason = machine.settings.ReadError();
        return result::Error(iniPath.string() + ": " + (reason.empty() ? "no such file" : reason));
    }
    machine.folder = base;
    const std::string where = iniPath.string() + ": ";
    // Each key must be a drive letter with or without a colon; "C" and "C:" both name 'C', and the
    // later one read wins.
    for (const auto& [key, value] : machine.settings.Entries("Drives")) {
        const auto letter = DriveLetter(key);
        if (!letter) return result::Error(where + "[Drives] " + key + " is not a drive letter");
        const auto folder = HostMedium(machine, base, value, where + "drive " + *letter + ":");
        if (!folder) return result::Error(folder.error());
        machine.drives[*letter] = *folder;
    }
    // The section alone makes a floppy drive, on A: unless Drive names another letter.
    if (machine.settings.HasSection("Floppy")) {
        const std::string drive = machine.settings.Get("Floppy", "Drive").value_or("A");
        const auto letter = DriveLetter(drive);
        if (!letter)
            return result::Error(where + "[Floppy] Drive=" + drive + " is not a drive letter");
        if (machine.drives.count(*letter) != 0)
            return result::Error(where + *letter + ": is both a fixed drive and the floppy drive");
        machine.floppyDrive = *letter;
        // Disk1, Disk2 and so on are read up to the first missing number, so the disks keep their
        // numbering.
        for (int n = 1;; ++n) {
            const auto disk = machine.settings.Get("Floppy", "Disk" + std::to_string(n));
            if (!disk) break;
            const auto folder =
                HostMedium(machine, base, *disk, where + "Disk" + std::to_string(n));
            if (!folder) return result::Error(folder.error());
            machine.disks.push_back(*folder);
        }
        // Every key is checked afterwards: e.g. Disk1 and Disk3 without Disk2 leave one disk, and
        // Disk3 then fails because 3 exceeds that count.
        for (const std::string& key : machine.settings.Keys("Floppy")) {
            const std::string upper = codepage::AnsiUpper(key);
            if (upper == "DRIVE") continue;
            const bool isDisk = upper.rfind("DISK", 0) == 0 && upper.size() > 4 &&
                                upper.find_first_not_of("0123456789", 4) == std::string::npos;
            if (!isDisk) return result::Error(where + "[Floppy] unknown key " + key);
            if (std::stoul(upper.substr(4, 6)) > machine.disks.size())
                return result::Error(where + "[Floppy] " + key +
                                     " given without the disks before it");
        }
        // Disk 1 starts in the drive when any disk is given; otherwise the drive is empty.
        machine.insertedDisk = machine.disks.empty() ? 0 : 1;
    }
    // Each key is paired with the member it fills, so both folders go through the same DosFolder
    // check.
    for (const auto& [key, field] : {std::pair{"Directory", &machine.windowsDirectory},
                                     std::pair{"SystemDirectory", &machine.systemDirectory}}) {
        const auto value = machine.settings.Get("Windows", key);
        if (!value) continue;
        const auto folder = DosFolder(*value);
        if (!folder)
            return result::Error(where + "[Windows] " + key + "=" + *value +
                                 " is not a DOS path like C:\\WINDOWS");
        *field = *folder;
    }
    // A Windows folder given without a system folder keeps the usual SYSTEM below it.
    if (machine.settings.Get("Windows", "Directory") &&
        !machine.settings.Get("Windows", "SystemDirectory"))
        machine.systemDirectory = machine.windowsDirectory + "\\SYSTEM";
    // Without Version the default 3.10 stays.
    if (const auto version = machine.settings.Get("Windows", "Version")) {
        const auto parsed = ParseWindowsVersion(*version);
        if (!parsed)
            return result::Error(where + "[Windows] Version=" + *version +
                                 " is not a version like 3.10");
        machine.windowsVersion = *parsed;
    }
    return machine;
}

// If either the current folder or its canonical form cannot be had, ec is set and the machine is
// left with no drives at all.
Machine Machine::Default() {
    Machine machine;
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    if (!ec) machine.drives['C'] = fs::canonical(here, ec);
    if (ec) machine.drives.clear();
    return machine;
}

bool Machine::HasDrive(char letter) const {
    // The floppy drive counts as present even when no disk is inserted.
    return drives.count(letter) != 0 || (floppyDrive != 0 && letter == floppyDrive);
}

bool Machine::IsFloppy(char letter) const {
    return floppyDrive != 0 && letter == floppyDrive;
}

std::optional<fs::path> Machine::DriveFolder(char letter) const {
    if (IsFloppy(letter)) {
        // insertedDisk 0 (empty drive) or an out-of-range number gives nothing.
        if (insertedDisk < 1 || insertedDisk > DiskCount()) return std::nullopt;
        return disks[static_cast<std::size_t>(insertedDisk - 1)];
    }
    const auto found = drives.find(letter);
    if (found == drives.end()) return std::nullopt;
    return found->second;
}

std::vector<fs::path> Machine::FolderDrives() const {
    std::vector<fs::path> folders;
    for (const auto& [letter, medium] : drives)
        if (!images.contains(medium)) folders.push_back(medium);
    return folders;
}

std::shared_ptr<fat::FatImage> Machine::DriveImage(char letter) const {
    const auto medium = DriveFolder(letter);
    if (!medium) return nullptr;
    const auto found = images.find(*medium);
    // For the floppy drive this follows the inserted disk, so changing disks can switch between a
    // folder and an image.
    return found == images.end() ? nullptr : found->second;
}

bool Machine::IsRemovable(char letter) const {
    if (IsFloppy(letter)) return true;
    const auto found = drives.find(letter);
    // A fixed drive is removable only when it shows an image.
    return found != drives.end() && images.count(found->second) != 0;
}

result::Result<fs::path> Machine::AddMedium(const fs::path& path, const std::string& what) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return result::Error(what + ": " + path.string() +
                             " does not exist (as a folder or a disk image)");
    // Anything that exists but is not a regular file goes to ExistingHostFolder, which accepts
    // only a directory.
    if (!fs::is_regular_file(path, ec)) return ExistingHostFolder(path, what);
    fs::path canonical = fs::canonical(path, ec);
    if (ec) return result::Error(what + ": " + path.string() + ": " + ec.message());
    // A file already opened, by canonical path, is reused, so two drives or disks naming it share
    // one FatImage.
    if (images.count(canonical) != 0) return canonical;
    auto source = fat::FileSource(canonical);
    auto image =
        source ? fat::FatImage::Open(*std::move(source)) : result::Error(std::move(source).error());
    if (!image)
        return result::Error(what + ": " + path.string() +
                             " is no disk image we can read: " + image.error());
    images[canonical] = *std::move(image);
    return canonical;
}

bool Machine::InsertDisk(int number) {
    // Number 0 is accepted and takes the disk out; numbers beyond the disk set are refused and
    // leave the drive as it was.
    if (floppyDrive == 0 || number < 0 || number > DiskCount()) return false;
    insertedDisk = number;
    return true;
}

const Machine& CurrentMachine() {
    return Current().machine;
}

void SetCurrentMachine(Machine machine) {
    // GetVersion reports the version of the machine the task runs on.
    SetWindowsVersion(machine.windowsVersion);
    Current().machine = std::move(machine);
    // The counter moves on every call, even when the new machine equals the old one.
    ++Current().generation;
    EnableProgramManager();
}

bool InsertDisk(int number) {
    return Current().machine.InsertDisk(number);
}

dos::HostFolderCache& MachineFolderCache() {
    return CurrentMachineSession().folders;
}

std::uint32_t MachineGeneration() {
    return Current().generation;
}

}  // namespace platform
