#include "platform/machine/group_store.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/machine/attributes.h"
#include "platform/machine/directory.h"
#include "platform/machine/dos_path.h"
#include "platform/machine/file_handles.h"
#include "platform/machine/host_path.h"
#include "platform/machine/machine.h"
#include "platform/machine/pending_file.h"

namespace platform::progman {

namespace {

constexpr char kIniName[] = "PROGMAN.INI";

// The number of a key "GroupN", or nothing.
std::optional<int> GroupNumber(std::string_view key) {
    if (key.size() < 6 || key.size() > 10) return std::nullopt;
    if (!codepage::AnsiEqualNoCase(key.substr(0, 5), "GROUP")) return std::nullopt;
    int n = 0;
    for (char c : key.substr(5)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

std::vector<int> ParseOrder(std::string_view text) {
    std::vector<int> order;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        try {
            order.push_back(std::stoi(word));
        } catch (const std::exception&) {
        }
    }
    return order;
}

std::string JoinOrder(const std::vector<int>& order) {
    std::string text;
    for (int n : order) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

}  // namespace

std::optional<std::string> ReadDosFile(std::string_view dosPath, std::size_t limit) {
    // Through the machine's DOS files only: a link that leads out of the drive is never read.
    const dos::File file = dos::File::OpenExisting(dosPath, dos::kOpenRead);
    if (!file) return std::nullopt;
    const std::optional<long> length = dos::FileLength(file.handle());
    if (!length || *length < 0 || static_cast<std::size_t>(*length) > limit) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(*length), '\0');
    if (dos::Read(file.handle(), bytes.data(), bytes.size()) != *length) return std::nullopt;
    return bytes;
}

result::Result<GroupStore, GroupStore::OpenFailure> GroupStore::Open() {
    using Kind = OpenFailure::Kind;
    const std::string windows = CurrentMachine().windowsDirectory;
    const auto folder = dos::Resolve(windows);
    std::error_code ec;
    if (!folder || !folder->exists || !std::filesystem::is_directory(folder->host, ec))
        return result::Error(
            OpenFailure{Kind::kNoWindowsFolder, "the machine has no Windows folder " + windows});
    // The lock is on the Windows folder itself: no lock file appears on the machine's drive.
    auto lock = std::make_unique<HostLock>(folder->host, HostLock::Wait::kYes);
    if (!lock->Held())
        return result::Error(
            OpenFailure{Kind::kNotLocked, "the Windows folder " + windows + " cannot be locked"});
    // PROGMAN.INI is read through the drive like every other file. One that is there but cannot
    // be read (a folder, no permission, a link out of the drive) is never replaced by a new
    // list: groups written over it would lose the groups it lists.
    const std::string iniPath = windows + "\\" + kIniName;
    const auto ini = dos::Resolve(iniPath);
    std::optional<std::string> text = std::string();
    if (!ini || ini->exists) text = ReadDosFile(iniPath);
    if (!text) {
        std::string reason = "it leads out of the drive";
        if (ini)
            reason = std::strerror(
                std::filesystem::is_directory(std::filesystem::symlink_status(ini->host, ec))
                    ? EISDIR
                    : EACCES);
        return result::Error(
            OpenFailure{Kind::kUnreadableIni, iniPath + " cannot be read: " + reason});
    }
    return GroupStore(std::move(lock), windows, iniPath, profile::ProfileFile::Parse(*text));
}

GroupStore::GroupStore(std::unique_ptr<HostLock> lock, std::string windowsDirectory,
                       std::string iniPath, profile::ProfileFile ini)
    : lock_(std::move(lock)),
      windowsDirectory_(std::move(windowsDirectory)),
      iniPath_(std::move(iniPath)),
      ini_(std::move(ini)) {}

std::vector<GroupEntry> GroupStore::Groups() const {
    std::vector<GroupEntry> all;
    for (const auto& [key, value] : ini_.Entries("Groups")) {
        const auto n = GroupNumber(key);
        if (!n || value.empty()) continue;
        if (std::any_of(all.begin(), all.end(),
                        [&](const GroupEntry& e) { return e.number == *n; }))
            continue;
        all.push_back({*n, value});
    }
    std::vector<GroupEntry> ordered;
    for (int n : ParseOrder(ini_.Get("Settings", "Order").value_or(""))) {
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const GroupEntry& e) { return e.number == n; });
        if (it == all.end()) continue;
        ordered.push_back(*it);
        all.erase(it);
    }
    ordered.insert(ordered.end(), all.begin(), all.end());
    return ordered;
}

result::Result<grp::Group> GroupStore::Read(std::string_view dosPath) const {
    // Group files are small: the format's offsets reach 64 KiB, the tags a little beyond.
    const auto bytes = ReadDosFile(dosPath, 1u << 20);
    if (!bytes) return result::Error("cannot read " + std::string(dosPath));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto group = grp::ReadGroupFile({data, bytes->size()});
    if (!group) return result::Error(std::string(dosPath) + ": " + group.error());
    return group;
}

namespace {

bool IsReadOnly(std::string_view dosPath) {
    const std::optional<unsigned> attributes = dos::GetFileAttr(dosPath);
    return attributes && (*attributes & dos::kAttrReadOnly) != 0;
}

}  // namespace

result::Result<void> GroupStore::Unlocked(std::string_view dosPath) const {
    if (IsReadOnly(dosPath))
        return result::Error("the group file " + std::string(dosPath) +
                             " is read-only: the group is locked");
    return {};
}

result::Result<void> GroupStore::ListUnlocked() const {
    if (IsReadOnly(iniPath_))
        return result::Error(windowsDirectory_ + "\\" + kIniName +
                             " is read-only: no group is added or removed");
    return {};
}

result::Result<void> GroupStore::Write(std::string_view dosPath, const grp::Group& group) {
    if (auto unlocked = Unlocked(dosPath); !unlocked) return unlocked;
    const auto bytes = grp::WriteGroupFile(group);
    if (!bytes) return result::Error("the group " + group.name + " would not fit a group file");
    if (!dos::ReplaceWholeFile(dosPath,
                               {reinterpret_cast<const char*>(bytes->data()), bytes->size()})) {
        return result::Error("cannot write " + std::string(dosPath));
    }
    return {};
}

std::string GroupStore::NewGroupFilePath(std::string_view groupName,
                                         std::string_view wanted) const {
    std::set<std::string> taken;
    for (const GroupEntry& e : Groups()) taken.insert(codepage::AnsiUpper(e.path));
    // A name is free when no file has it, or when the file is a group of this name that
    // PROGMAN.INI does not list: what a run killed after writing the group file and before
    // adding its entry leaves, and is made again now.
    const auto free = [&](const std::string& path) {
        const auto resolved = dos::Resolve(path);
        if (!resolved || taken.contains(codepage::AnsiUpper(path))) return false;
        if (!resolved->exists) return true;
        const auto group = Read(path);
        return group && group->name == groupName;
    };
    // Whatever directory the name comes with, a new group file lies in the Windows folder.
    const dos::PathParts parts = dos::SplitPath(wanted);
    if (const auto name = dos::NormalizeName(parts.name + parts.ext)) {
        const std::string path = windowsDirectory_ + "\\" + *name;
        if (free(path)) return path;
    }
    std::string base;
    for (char c : codepage::AnsiUpper(groupName))
        if (std::isalnum(static_cast<unsigned char>(c)) && base.size() < 8) base += c;
    if (base.empty()) base = "GROUP";
    for (int n = 0; n < 10000; ++n) {
        std::string name = base;
        if (n > 0) {
            const std::string digits = std::to_string(n);
            name = base.substr(0, std::min(base.size(), 8 - digits.size())) + digits;
        }
        const std::string path = windowsDirectory_ + "\\" + name + ".GRP";
        if (free(path)) return path;
    }
    return windowsDirectory_ + "\\GROUP.GRP";
}

result::Result<void> GroupStore::AddEntry(std::string_view dosPath) {
    std::set<int> used;
    for (const auto& [key, value] : ini_.Entries("Groups"))
        if (const auto n = GroupNumber(key)) used.insert(*n);
    int number = 1;
    while (used.contains(number)) ++number;
    std::vector<int> order = ParseOrder(ini_.Get("Settings", "Order").value_or(""));
    std::erase(order, number);
    order.push_back(number);
    ini_.Set("Groups", "Group" + std::to_string(number), dosPath);
    ini_.Set("Settings", "Order", JoinOrder(order));
    return SaveIni();
}

result::Result<void> GroupStore::RemoveEntry(const GroupEntry& entry) {
    if (auto unlocked = ListUnlocked(); !unlocked) return unlocked;
    if (auto unlocked = Unlocked(entry.path); !unlocked) return unlocked;
    ini_.RemoveKey("Groups", "Group" + std::to_string(entry.number));
    std::vector<int> order = ParseOrder(ini_.Get("Settings", "Order").value_or(""));
    std::erase(order, entry.number);
    ini_.Set("Settings", "Order", JoinOrder(order));
    if (auto saved = SaveIni(); !saved) return saved;
    // The entry goes first: a Windows that finds an entry without its file complains, a file
    // without an entry is merely left over.
    dos::Remove(entry.path);
    return {};
}

result::Result<void> GroupStore::SaveIni() {
    if (auto unlocked = ListUnlocked(); !unlocked) return unlocked;
    if (!dos::ReplaceWholeFile(iniPath_, ini_.Text()))
        return result::Error("cannot write " + windowsDirectory_ + "\\" + kIniName);
    return {};
}

}  // namespace platform::progman
