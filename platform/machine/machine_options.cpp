/*
 * Turns the machine options of the command line into the current machine. TakeMachineOptions
 * removes --machine, --disk, --drive and --windows from the arguments, MachineFromOptions builds a
 * Machine from them on top of the one --machine describes or an empty one, and
 * SetUpMachineFromArgs runs both and installs the result. The options take effect in a fixed
 * order, machine folder, disks, drives, then the Windows folder, so each step sees what the
 * earlier ones set.
 */
#include "platform/machine/machine_options.h"
#include "platform/base/codepage.h"

#include <cctype>

namespace platform {

namespace fs = std::filesystem;

result::Result<MachineOptions> TakeMachineOptions(std::vector<std::string>& args) {
    MachineOptions options;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The first argument, the program's own name, and every argument not starting with "--"
        // pass through untouched.
        if (i == 0 || arg.rfind("--", 0) != 0) {
            rest.push_back(arg);
            continue;
        }
        // "--" ends the scan: it and everything after it pass through unchanged, so the program
        // still sees the "--".
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        const auto equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        // Any other "--" option is left for the program.
        if (name != "--machine" && name != "--disk" && name != "--drive" && name != "--windows") {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        // Both "--disk=DIR" and "--disk DIR" are taken; in the second form the next argument is
        // consumed.
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return result::Error(name + " needs a folder");
        }
        // E.g. "--disk=" with nothing after the sign is refused.
        if (value.empty()) return result::Error(name + " needs a folder");
        if (name == "--windows") {
            options.windowsDirectory = codepage::Utf8ToAnsi(value);
        } else if (name == "--machine") {
            if (options.machineFolder) return result::Error("--machine given twice");
            options.machineFolder = fs::path(value);
        } else if (name == "--disk") {
            options.disks.emplace_back(value);
        } else {
            // E.g. "d=games" gives drive 'D' and folder "games"; "d=" is too short and refused.
            if (value.size() < 3 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
                value[1] != '=')
                return result::Error("--drive " + value +
                                     ": expected a drive letter, '=' and a folder, as C=dir");
            options.drives.emplace_back(codepage::AnsiUpperChar(value[0]),
                                        fs::path(value.substr(2)));
        }
    }
    // The arguments are replaced only on success; every error above returns before this and leaves
    // them as they were.
    args = std::move(rest);
    return options;
}

namespace {

// The machine with the Windows folder that --windows names (on one of its drives).
result::Result<Machine> WithWindowsFolder(Machine machine, const MachineOptions& options) {
    if (!options.windowsDirectory) return machine;
    const std::string& given = *options.windowsDirectory;
    const auto folder = DosFolder(given);
    if (!folder)
        return result::Error("--windows " + given + ": expected a DOS path like C:\\WINDOWS");
    // The drive has to exist on the machine already built, which is why the Windows folder is
    // applied last.
    if (!machine.HasDrive((*folder)[0]))
        return result::Error("--windows " + given + ": the machine has no drive " +
                             folder->substr(0, 2));
    machine.windowsDirectory = *folder;
    // The system folder is always SYSTEM below the given folder, replacing whatever machine.ini
    // set.
    machine.systemDirectory = *folder + "\\SYSTEM";
    return machine;
}

}  // namespace

result::Result<Machine> MachineFromOptions(const MachineOptions& options) {
    // When Given is false the default machine is used, with --windows still applied to it.
    if (!options.Given()) return WithWindowsFolder(Machine::Default(), options);
    // Without --machine the machine starts with no drives, so it has only those given with
    // --drive.
    Machine machine;
    if (options.machineFolder) {
        auto loaded = Machine::LoadFromFolder(*options.machineFolder);
        if (!loaded) return result::Error(std::move(loaded).error());
        machine = std::move(*loaded);
    }
    if (!options.disks.empty()) {
        // --disk puts the floppy on A: unless machine.ini named a letter, and the given disks
        // replace the file's disk set.
        if (machine.floppyDrive == 0) machine.floppyDrive = 'A';
        machine.disks.clear();
        for (std::size_t n = 0; n < options.disks.size(); ++n) {
            const auto folder =
                machine.AddMedium(options.disks[n], "--disk " + std::to_string(n + 1));
            if (!folder) return result::Error(folder.error());
            machine.disks.push_back(*folder);
        }
        machine.insertedDisk = 1;
    }
    for (const auto& [letter, path] : options.drives) {
        // The floppy letter is refused here, while a fixed drive from machine.ini with the same
        // letter is replaced.
        if (machine.IsFloppy(letter))
            return result::Error(std::string("--drive ") + letter + ": " + letter +
                                 ": is the floppy drive, whose disks are given with --disk");
        const auto folder = machine.AddMedium(path, std::string("--drive ") + letter);
        if (!folder) return result::Error(folder.error());
        machine.drives[letter] = *folder;
    }
    return WithWindowsFolder(std::move(machine), options);
}

result::Result<void> SetUpMachineFromArgs(std::vector<std::string>& args) {
    const auto options = TakeMachineOptions(args);
    if (!options) return result::Error(options.error());
    auto machine = MachineFromOptions(*options);
    if (!machine) return result::Error(std::move(machine).error());
    // The current machine changes only when every option was accepted.
    SetCurrentMachine(*std::move(machine));
    return {};
}

const char* MachineOptionsHelp() {
    return "Machine options:\n"
           "  --machine DIR    use the machine described by DIR/machine.ini\n"
           "  --disk DIR       a disk of the floppy drive A: (repeatable, in disk order;\n"
           "                   disk 1 is in the drive at start); DIR may also be a floppy\n"
           "                   image file (.img, .ima, .vfd: FAT12/FAT16, read only)\n"
           "  --drive L=DIR    drive L: shows the host folder DIR, or a disk image\n"
           "                   (repeatable)\n"
           "  --windows DOSDIR the Windows folder, as C:\\WIN31 (default: the machine's, else\n"
           "                   C:\\WINDOWS), with its SYSTEM folder below it\n"
           "Without --machine the machine has only the drives given; with no machine option\n"
           "at all, drive C: shows the current folder.\n";
}

}  // namespace platform
