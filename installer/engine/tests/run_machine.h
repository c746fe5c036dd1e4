// A machine for the install run's tests in a temporary folder: a set of floppy disks in drive A
// (each with its marker diskno.N), drive C with the Windows and system folders, the installer
// announced as A:\INSTALL.EXE, and a headless frontend answering from rules. Archives and volumes
// for the disks are made here: stored (-lh0-) level-1 archives, which is all the run needs to see
// members pass through the reader.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/lha/crc16.h"
#include "common/volume/volume_header.h"
#include "installer/resources/installer_resources.h"
#include "installer/startup/startup.h"
#include "platform/frontend/answer_rules.h"
#include "platform/frontend/automation.h"
#include "platform/machine/machine.h"
#include "platform/machine/tests/temp_folder.h"
#include "platform/user/frontend.h"
#include "platform/user/program_end.h"
#include "platform/user/window.h"

namespace installer::testing {

struct Member {
    std::string name;
    std::string bytes;
    std::uint16_t time = 0x70EF;  // 14:07:30
    std::uint16_t date = 0x1C65;  // 5 March 1994
};

// A bare LHA archive of stored members with level-1 headers, ended by a zero byte.
inline std::string StoredArchive(const std::vector<Member>& members) {
    const lha::Crc16Lookup table = lha::BuildCrc16Table();
    std::string out;
    const auto put16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    const auto put32 = [&](std::string& s, std::uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    for (const Member& m : members) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(m.bytes.data());
        const std::uint16_t crc = lha::UpdateCrc16(table, 0, {data, m.bytes.size()});
        std::string h = "-lh0-";
        put32(h, static_cast<std::uint32_t>(m.bytes.size()));
        put32(h, static_cast<std::uint32_t>(m.bytes.size()));
        put16(h, m.time);
        put16(h, m.date);
        h += '\x20';
        h += '\x01';
        h += static_cast<char>(m.name.size());
        h += m.name;
        put16(h, crc);
        h += 'M';
        put16(h, 0);
        unsigned sum = 0;
        for (const char c : h) sum += static_cast<unsigned char>(c);
        out += static_cast<char>(h.size());
        out += static_cast<char>(sum & 0xFF);
        out += h;
        out += m.bytes;
    }
    out += '\0';
    return out;
}

inline std::string HeaderBytes(const volume::VolumeHeader& header) {
    const volume::EncodedHeader bytes = volume::EncodeVolumeHeader(header);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A whole-archive volume of `archive`.
inline std::string WholeVolume(const std::string& archive) {
    return HeaderBytes(volume::VolumeHeader::Whole()) + archive;
}

// One piece of a split archive: `payload` with a header naming `next` ("" for the last piece).
// A name may fill the whole field, 13 characters without a terminating zero, as a hostile disk
// can.
inline std::string Piece(const std::string& payload, std::string_view next) {
    volume::VolumeHeader header = volume::VolumeHeader::Piece("");
    std::copy_n(next.begin(), std::min(next.size(), header.NextVolumeName.size()),
                header.NextVolumeName.begin());
    return HeaderBytes(header) + payload;
}

// Bytes that are not all alike, so that a piece in the wrong place shows.
inline std::string Pattern(std::size_t size, unsigned seed = 1) {
    std::string bytes(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

class RunMachine {
  public:
    explicit RunMachine(int disks = 1) {
        dir_.Folder("c/WINDOWS/SYSTEM");
        platform::Machine machine;
        machine.drives['C'] = std::filesystem::canonical(dir_ / "c");
        machine.floppyDrive = 'A';
        for (int n = 1; n <= disks; ++n) {
            const std::string name = "disk" + std::to_string(n);
            dir_.Folder(name);
            dir_.File(name + "/diskno." + std::to_string(n), "");
            machine.disks.push_back(std::filesystem::canonical(dir_ / name));
        }
        machine.insertedDisk = 1;
        platform::SetCurrentMachine(std::move(machine));
    }
    ~RunMachine() { platform::SetCurrentMachine(platform::Machine{}); }
    RunMachine(const RunMachine&) = delete;
    RunMachine& operator=(const RunMachine&) = delete;

    // INSTALL.INI on disk 1, lines ended with CR LF.
    void Script(std::string_view text) const { DiskFile(1, "INSTALL.INI", Dos(text)); }
    void DiskFile(int disk, const std::string& name, std::string_view bytes) const {
        const std::filesystem::path path = dir_ / ("disk" + std::to_string(disk)) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void TargetFile(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path path = C(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The host path of a DOS path below C:\ given with forward slashes ("APP/README.TXT").
    std::filesystem::path C(const std::string& name) const { return dir_ / "c" / name; }
    std::filesystem::path Host(const std::string& name) const { return dir_ / name; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names of the regular files below C:\APP (or `folder`), relative, sorted.
    std::vector<std::string> Tree(const std::string& folder = "APP") const {
        std::vector<std::string> names;
        const std::filesystem::path root = C(folder);
        if (!std::filesystem::exists(root)) return names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file())
                names.push_back(std::filesystem::relative(e.path(), root).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the installer headless with the answers `rules`; the frontend's end of a run counts as
    // its exit status 2. `prepare` may add handlers before the run.
    int Run(std::string_view rules,
            const std::function<void(frontend::Automation&)>& prepare = {}) {
        frontend::HeadlessFrontend::Options options;
        options.rules = frontend::ParseAnswerRules(rules);
        automation_.reset();  // one frontend at a time
        automation_ = std::make_unique<frontend::Automation>(std::move(options));
        if (prepare) prepare(*automation_);
        const HINSTANCE instance = AnnounceInstallerModule("A:\\INSTALL.EXE");
        try {
            return platform::RunWinMain(&TessaroMain, instance, HINSTANCE{}, "", SW_SHOWNORMAL);
        } catch (const platform::RunEnded&) {
            return 2;
        }
    }
    // The transcript lines of the last run.
    const std::vector<std::string>& Log() const { return automation_->Log().Lines(); }
    // The message-box lines of the last run, their text in UTF-8 as the transcript holds it.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const std::string& line : Log())
            if (line.find("\"event\":\"message\"") != std::string::npos) out.push_back(line);
        return out;
    }
    int CountLines(std::string_view part) const {
        int n = 0;
        for (const std::string& line : Log())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

  private:
    static std::string Dos(std::string_view text) {
        std::string dos;
        for (const char c : text) {
            if (c == '\n') dos += '\r';
            dos += c;
        }
        return dos;
    }

    TempFolder dir_;
    std::unique_ptr<frontend::Automation> automation_;
};

}  // namespace installer::testing
