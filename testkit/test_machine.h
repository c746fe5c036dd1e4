// A simulated machine in a temporary folder, made the current machine for its lifetime: drive C:
// is the folder c, a floppy drive A: holds the disks disk1 ... diskN (disk 1 inserted). Tests say
// what the machine has in a MachineShape (the machine builder), then write files into its folders.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/profile_file.h"
#include "platform/machine/machine.h"
#include "testkit/temp_folder.h"

namespace testkit {

// What a test machine has besides its drive C:, said step by step:
//     TestMachine machine{MachineShape().Disks(2).Folder("c/WINDOWS").Settings("[Devices]...")};
class MachineShape {
  public:
    // `count` floppy disks in drive A: (folders disk1 ... diskN), each with the empty marker file
    // diskno.N when `markers`, as installation disks carry.
    MachineShape& Disks(int count, bool markers = false) {
        disks = count;
        diskMarkers = markers;
        return *this;
    }
    // A folder made below the temporary folder before the machine is set up ("c/WINDOWS").
    MachineShape& Folder(std::string name) {
        folders.push_back(std::move(name));
        return *this;
    }
    MachineShape& Settings(std::string machineIni) {
        settings = std::move(machineIni);
        return *this;
    }
    MachineShape& WindowsVersion(WORD version) {
        windowsVersion = version;
        return *this;
    }
    // The temporary folder is the machine's own folder (where its printer writes).
    MachineShape& OwnFolder() {
        machineFolder = true;
        return *this;
    }

  private:
    friend class TestMachine;
    int disks = 0;
    bool diskMarkers = false;
    std::vector<std::string> folders;
    std::string settings;
    WORD windowsVersion = 0x0A03;  // 3.10
    bool machineFolder = false;
};

class TestMachine {
  public:
    explicit TestMachine(const MachineShape& shape = MachineShape()) {
        dir_.Folder("c");
        for (const std::string& folder : shape.folders) dir_.Folder(folder);
        platform::Machine machine;
        machine.drives['C'] = std::filesystem::canonical(dir_ / "c");
        if (shape.disks > 0) {
            machine.floppyDrive = 'A';
            for (int n = 1; n <= shape.disks; ++n) {
                const std::string name = "disk" + std::to_string(n);
                dir_.Folder(name);
                if (shape.diskMarkers) dir_.File(name + "/diskno." + std::to_string(n), "");
                machine.disks.push_back(std::filesystem::canonical(dir_ / name));
            }
            machine.insertedDisk = 1;
        }
        machine.windowsVersion = shape.windowsVersion;
        machine.settings = profile::ProfileFile::Parse(shape.settings);
        if (shape.machineFolder) machine.folder = dir_.path();
        platform::SetCurrentMachine(std::move(machine));
    }
    ~TestMachine() { platform::SetCurrentMachine(platform::Machine{}); }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // Changes of the current machine: its machine.ini, its Windows version, anything else.
    void Settings(std::string_view text) const {
        Change([&](platform::Machine& m) { m.settings = profile::ProfileFile::Parse(text); });
    }
    void WindowsVersion(WORD version) const {
        Change([&](platform::Machine& m) { m.windowsVersion = version; });
    }
    void Change(const std::function<void(platform::Machine&)>& change) const {
        platform::Machine machine = platform::CurrentMachine();
        change(machine);
        platform::SetCurrentMachine(std::move(machine));
    }

    const TempFolder& Dir() const { return dir_; }
    // Host paths: below the temporary folder, below drive C: ("APP/README.TXT" for
    // C:\APP\README.TXT) and on disk n.
    std::filesystem::path Path(std::string_view name) const { return dir_ / name; }
    std::filesystem::path C(std::string_view name = "") const { return dir_ / "c" / name; }
    std::filesystem::path Disk(int n, std::string_view name = "") const {
        return dir_ / ("disk" + std::to_string(n)) / name;
    }

    // Writes a file below the temporary folder (its folders made): bytes as given, or text with
    // CR LF line ends.
    std::filesystem::path File(std::string_view name, std::string_view bytes) const {
        return dir_.File(name, bytes);
    }
    std::filesystem::path DosFile(std::string_view name, std::string_view text) const {
        return dir_.File(name, DosText(text));
    }
    void DiskFile(int disk, std::string_view name, std::string_view bytes) const {
        File("disk" + std::to_string(disk) + "/" + std::string(name), bytes);
    }
    void TargetFile(std::string_view name, std::string_view bytes) const {
        File("c/" + std::string(name), bytes);
    }

    static std::string Read(const std::filesystem::path& path) { return TempFolder::Read(path); }
    // The names of the regular files below C:\`folder`, relative, sorted.
    std::vector<std::string> Tree(std::string_view folder) const {
        std::vector<std::string> names;
        const std::filesystem::path root = C(folder);
        if (!std::filesystem::exists(root)) return names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file())
                names.push_back(std::filesystem::relative(e.path(), root).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    TempFolder dir_;
};

}  // namespace testkit
